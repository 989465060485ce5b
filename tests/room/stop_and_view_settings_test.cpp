// Two settings of a level on a tiny level of their own: a stop of the room's
// input that keeps its taps (an exit that leaves the rooms walkable), and an
// inner view whose item's slot stays blank until the view is left; and a
// hint that shows a scene from an inner view, which always gives the slot
// its look back.
#include "tests/room/support/room_fixture.h"
#include "tests/room/support/tiny_level.h"

namespace bv::test {
namespace {

class StopAndViewSettings : public RoomTest {
protected:
    TinyLevel t;

    void SetUp() override {
        RoomTest::SetUp();
        defineEngineSounds(sound);
        shell.ssst = 7;
        shell.totalCoins = 50;
        t.scene("main2");
        t.scene("iner1");
        t.symbol("T_Way", boxSymbol(1, 100, 100));
        t.symbol("T_Obj", boxSymbol(1, 64, 64));
        t.symbol("T_Exit", boxSymbol(3));
        t.place("main1", "main2", "T_Way", 1100, 300);
        t.place("main1", "exit", "T_Exit", 400, 200);
        t.place("main1", "object1", "T_Obj", 700, 200);
        t.place("main2", "main1", "T_Way", 32, 300);
        t.place("iner1", "closeBtn1", "T_Way", 1100, 100);
        t.flags({"open1", "Clue1_saw"});
        t.level.put("views", parseJson(R"([[4, "iner1"], [2, "iner1"]])").value());
        t.row("props", R"(["exit", "opener", {"flag": "open1", "anim": [0, 0, 3], "handle": "",
                            "once": true, "end": ["escape"]}])");
        t.level.put("hints", parseJson(R"({"iner1": [["!Clue1_saw", "glow 4"],
                                                     ["else", "show main2; page 1"]]})")
                                 .value());
    }
    void resume(const std::string& scene, std::vector<std::pair<int, int>> held = {},
                std::vector<std::string> flags = {}) {
        load(t.level, t.library);
        Value r = Value::newMap();
        r.put("saveCheck", Value(true));
        r.put("saved", Value("saved"));
        r.put("currentlabel", Value(scene));
        for (const auto& f : flags) r.put(f, Value(true));
        for (size_t i = 0; i < held.size(); ++i) {
            Value slot = Value::newList();
            for (int64_t x :
                 {int64_t(1), int64_t(i + 1), int64_t(held[i].first), int64_t(held[i].second)})
                slot.push(Value(x));
            slot.set(0, Value(true));
            r.put("inv" + std::to_string(i + 1), slot);
        }
        shell.games[7] = r;
        play("continue_btn");
        ASSERT_EQ(room->scene(), scene);
    }
    bool blank(int slot) const {
        VisualPtr icon = room->slotView(slot)->find("icon");
        return icon->currentFrame() == icon->totalFrames();
    }
    void pressHint() { tapVisual(room->gameMc().mcGamePlayUI()->child("hint_btn")); }
};

TEST_F(StopAndViewSettings, AnEscapeThatKeepsTheTapsLeavesTheRoomsWalkable) {
    struct Case {
        bool keeps;
        bool walks;  // the way to main2 and the object still answer
    } cases[] = {{false, false}, {true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keeps);
        if (room) {
            room->unload();
            room.reset();
        }
        if (c.keeps) t.setting("removelKeepsTaps", "true");
        resume("main1", {{2, 1}});
        tap("exit");
        advance(200);
        ASSERT_TRUE(room->data().flag("task2"));
        // The inventory is dead either way: its slot opens no inner view.
        tapVisual(room->slotView(1));
        EXPECT_EQ(room->scene(), "main1");
        tap("object1");
        advance(600);
        EXPECT_EQ(room->data().flag("obj_taken1"), c.walks);
        tap("main2");
        advance(40);
        EXPECT_EQ(room->scene(), c.walks ? "main2" : "main1");
    }
    // Back from the background the room is wired again, and a tap is one navigation.
    room->rehookInput();
    int before = played("fx_but");
    tap("main1");
    advance(40);
    EXPECT_EQ(room->scene(), "main1");
    EXPECT_EQ(played("fx_but"), before + 1);
}

TEST_F(StopAndViewSettings, TheViewedSlotStaysBlankUntilTheViewIsLeft) {
    struct Case {
        bool staysBlank;
    } cases[] = {{false}, {true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.staysBlank);
        if (room) {
            room->unload();
            room.reset();
        }
        shell.hintRequests.clear();
        shell.ZSarrShownHint = Value::newList();
        if (c.staysBlank) t.setting("innerSlotStaysBlank", "true");
        resume("main1", {{4, 1}, {2, 1}});
        tapVisual(room->slotView(1));
        advance(40);
        ASSERT_EQ(room->scene(), "iner1");
        ASSERT_TRUE(blank(1));
        // Another viewed item's slot pressed here only gets its look back.
        tapVisual(room->slotView(2));
        EXPECT_EQ(room->scene(), "iner1");
        EXPECT_FALSE(blank(2));
        // The viewed slot pressed again, then a scene glow drawn.
        tapVisual(room->slotView(1));
        EXPECT_EQ(blank(1), c.staysBlank);
        tapVisual(room->slotView(1));
        pressHint();
        ASSERT_EQ(shell.hintRequests.size(), 1u);
        shell.payHint();
        advance(600);
        EXPECT_EQ(room->scene(), "iner1");
        EXPECT_TRUE(room->hintOverlay("FreeZoomHintpath_mc")->visible());
        EXPECT_EQ(blank(1), c.staysBlank);
    }
}

TEST_F(StopAndViewSettings, AHintThatShowsASceneFromAnInnerViewGivesTheSlotItsLookBack) {
    t.setting("innerSlotStaysBlank", "true");
    resume("main1", {{4, 1}}, {"Clue1_saw"});
    tapVisual(room->slotView(1));
    ASSERT_EQ(room->scene(), "iner1");
    pressHint();
    EXPECT_EQ(room->scene(), "main2");
    EXPECT_FALSE(blank(1));
    EXPECT_EQ(room->slotOf(4), 1);
}

}  // namespace
}  // namespace bv::test
