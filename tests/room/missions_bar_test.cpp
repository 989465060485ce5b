// Every mission done, the progress bar is full whichever comes first: the
// progress count of a navigation or a take, or the missions panel a mission
// opens (a mission done as a scene shows, before its navigation's count; or
// by a take's landing, after the take's count).
#include "tests/room/support/tiny_room.h"

namespace bv::test {
namespace {

class MissionsBar : public TinyRoom {
protected:
    void base() override {
        t.symbol("T_Btn", boxSymbol(1, 80, 60));
        t.symbol("T_Missions",
                 R"({"children": [{"name": "btclose", "symbol": "T_Btn", "at": [900, 120]}]})");
        t.setting("missions", R"("T_Missions")");
        t.setting("mission1", R"("obj_taken2")");
        t.level.put("milestones", parseJson(R"({"bound": 10, "percent": 9.9,
            "marks": ["obj_taken1", "obj_taken2", "obj_hit1"]})")
                                      .value());
        // The room a mission is done in as it shows.
        t.scene("main2", R"({"do": [{"if": "obj_hit1", "do": ["mission 1"]}]})");
        t.place("main1", "main2", "T_Btn", 40, 300);
        t.place("main1", "object2", "T_Btn", 300, 100);
    }
    int bar() { return room->gameMc().mcGamePlayUI()->find("lbar")->currentFrame(); }
};

TEST_F(MissionsBar, BothMissionsDoneFillTheBarInEitherOrder) {
    struct Case {
        const char* what;
        std::vector<std::string> flags;
        bool take;  // object2 taken (its landing does mission 1), else the way to main2
        int bar;
    } cases[] = {
        {"mission 1 as a room shows, mission 2 done before",
         {"obj_hit1", "task2", "task2_show"},
         false,
         100},
        {"mission 1 as a room shows, mission 2 still open", {"obj_hit1"}, false, 9},
        {"mission 1 by a take, mission 2 done before", {"task2", "task2_show"}, true, 100},
        {"mission 1 by a take, mission 2 still open", {}, true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        resume("main1", {}, c.flags);
        if (c.take)
            takeObject("object2");
        else
            tap("main2");
        advance(40);
        EXPECT_TRUE(flag("task1"));
        EXPECT_TRUE(room->roomClip()->find("taskcompl")->visible());
        EXPECT_EQ(bar(), c.bar);
        if (c.bar == 100) {
            room->loaderinc();
            room->hintloadfun();
            EXPECT_EQ(bar(), 100) << "a later count keeps it full";
        }
    }
}

}  // namespace
}  // namespace bv::test
