// A target's `replay`: a door that two statues' drops open, shown again after
// the level was left during its animation, plays on and still ends the level;
// a target with a stage still to do replays that stage.
#include "tests/room/support/room_fixture.h"
#include "tests/room/support/tiny_level.h"

namespace bv::test {
namespace {

// A box symbol that stops only where its animations end.
std::string animated(int frames, const std::string& stops) {
    Value v = parseJson(boxSymbol(frames)).value();
    v.put("stop", parseJson(stops).value());
    return toJson(v);
}

class TargetReplay : public RoomTest {
protected:
    TinyLevel t;

    void SetUp() override {
        RoomTest::SetUp();
        defineEngineSounds(sound);
        shell.ssst = 7;
        t.symbol("T_Statue", boxSymbol(2));
        t.symbol("T_Door", animated(5, "[1, 5]"));
        t.symbol("T_Gate", animated(9, "[1, 4, 9]"));
        t.setting("startEndsWhenDone", "false");  // the door's room shows under the panel
        t.place("main1", "man1", "T_Statue", 100, 200);
        t.place("main1", "man2", "T_Statue", 300, 200);
        t.place("main1", "door1", "T_Door", 600, 200);
        t.row("props", R"(["man1", "target", {"hit": "obj_hit1", "anim": [0, 0, 2]}])");
        t.row("props", R"(["man2", "target", {"hit": "obj_hit2", "anim": [0, 0, 2]}])");
        t.row("props", R"(["door1", "exit", {"hit": "task2", "anim": [2, 4, 5],
                                              "replay": "obj_hit1 && obj_hit2"}])");
    }
    void resume(std::vector<std::string> flags) {
        load(t.level, t.library);
        Value r = Value::newMap();
        r.put("saveCheck", Value(true));
        r.put("currentlabel", Value("main1"));
        for (const auto& f : flags) r.put(f, Value(true));
        shell.games[7] = r;
        play("continue_btn");
        ASSERT_EQ(room->scene(), "main1");
    }
};

TEST_F(TargetReplay, TheDoorPlaysAgainOnlyWhileItsConditionHoldsAndItIsNotDone) {
    struct Case {
        const char* what;
        std::vector<std::string> flags;
        int shown;     // the door's picture right after the scene shows
        bool playing;  // it goes on by itself
    } cases[] = {
        {"neither statue", {}, 1, false},
        {"one statue", {"obj_hit1"}, 1, false},
        {"both statues, the door not yet open", {"obj_hit1", "obj_hit2"}, 2, true},
        {"the door done", {"obj_hit1", "obj_hit2", "task1", "task2"}, 5, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        resume(c.flags);
        // Shown again (as the glow switch does), looked at before any time passes.
        room->showScene("main1");
        VisualPtr door = find("door1");
        ASSERT_TRUE(door);
        EXPECT_EQ(door->currentFrame(), c.shown);
        EXPECT_EQ(door->isPlaying(), c.playing);
        EXPECT_EQ(room->data().locked(), c.playing) << "the replay locks as the first showing did";
    }
}

TEST_F(TargetReplay, AReplayedDoorEndsTheLevelAsTheFirstShowingWould) {
    resume({"obj_hit1", "obj_hit2", "task1"});
    advance(400);
    EXPECT_EQ(find("door1")->currentFrame(), 5);
    EXPECT_TRUE(room->data().flag("task2"));
    EXPECT_EQ(rec("task2"), Value(true));
    EXPECT_TRUE(room->roomClip()->find("taskcompl")->visible());
    // Shown once more (the glow switch re-enters the room): it rests open, not again.
    room->showScene("main1");
    EXPECT_EQ(find("door1")->currentFrame(), 5);
    EXPECT_FALSE(find("door1")->isPlaying());
}

TEST_F(TargetReplay, ATwoStageTargetReplaysTheStageStillToDo) {
    t.place("main1", "gate", "T_Gate", 800, 200);
    t.flags({"open1"});
    // Stage two has no lock picture of its own: it plays from the picture after stage one.
    t.row("props", R"(["gate", "target", {"stages": [{"hit": "obj_hit3", "anim": [2, 3, 4]},
                                                     {"hit": "obj_hit4", "anim": [0, 8, 9]}],
                                          "replay": "open1"}])");
    struct Case {
        const char* what;
        std::vector<std::string> flags;
        int shown;
        bool playing;
    } cases[] = {
        {"no stage done", {"open1"}, 2, true},
        {"stage one done", {"obj_hit3", "open1"}, 5, true},
        {"both done", {"obj_hit3", "obj_hit4", "open1"}, 9, false},
        {"stage one done, no replay", {"obj_hit3"}, 4, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        resume(c.flags);
        room->showScene("main1");
        VisualPtr gate = find("gate");
        ASSERT_TRUE(gate);
        EXPECT_EQ(gate->currentFrame(), c.shown);
        EXPECT_EQ(gate->isPlaying(), c.playing);
    }
}

TEST_F(TargetReplay, AReplayThatDoesNotParseRefusesTheLevel) {
    t.level.get("props").at(2).at(2).put("replay", Value("obj_hit1 &&"));
    auto r = loadRoom(packageOf(t.level, t.library), ctx);
    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.error().find("props[2]"), std::string::npos) << r.error();
    EXPECT_NE(r.error().find("replay"), std::string::npos) << r.error();
}

}  // namespace
}  // namespace bv::test
