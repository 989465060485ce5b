// settings.mission1AtStart on a tiny level: the start of play tests the
// mission-1 condition too, so a record whose condition holds without its
// mission done (left between a take and its test) has it done and shown.
#include "tests/room/support/room_fixture.h"
#include "tests/room/support/tiny_level.h"

namespace bv::test {
namespace {

// Lays a hand-made record in the shell and presses Continue, so what is tested is the start of
// play and not a take. The condition of mission 1 is the flag obj_taken1, and the cases vary the
// flags the record carries.
class MissionAtStart : public RoomTest {
protected:
    TinyLevel t;

    void SetUp() override {
        RoomTest::SetUp();
        defineEngineSounds(sound);
        shell.ssst = 7;
        t.setting("mission1", R"("obj_taken1")");
    }
    void resume(std::vector<std::string> flags) {
        load(t.level, t.library);
        Value r = Value::newMap();
        r.put("saveCheck", Value(true));
        r.put("currentlabel", Value("main1"));
        for (const auto& f : flags) r.put(f, Value(true));
        // The number must match shell.ssst, set to 7 in SetUp, and the record must be in place
        // before Continue is pressed.
        shell.games[7] = r;
        play("continue_btn");
        ASSERT_EQ(room->scene(), "main1");
    }
    bool panelShows() const { return room->roomClip()->find("taskcompl")->visible(); }
};

TEST_F(MissionAtStart, ARecordWhoseConditionHoldsHasItsMissionDoneAtTheStart) {
    // done is the mission flag after the start, panel whether the missions panel shows. They
    // differ in the third case, where task1_show is already in the record.
    struct Case {
        const char* what;
        bool option;
        std::vector<std::string> flags;
        bool done, panel;
    } cases[] = {
        {"the condition holds", true, {"obj_taken1"}, true, true},
        {"it does not hold", true, {"obj_taken2"}, false, false},
        {"the mission was done and seen", true, {"obj_taken1", "task1", "task1_show"}, true, false},
        {"without the setting", false, {"obj_taken1"}, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The first case has no room yet; later ones detach the old room's visual and tear the
        // fixture down before loading again.
        if (room) {
            room->visual()->removeFromParent();
            TearDown();
        }
        t.setting("mission1AtStart", c.option ? "true" : "false");
        resume(c.flags);
        EXPECT_EQ(room->data().flag("task1"), c.done);
        EXPECT_EQ(rec("task1") == Value(true), c.done) << "written into the record";
        EXPECT_EQ(panelShows(), c.panel);
    }
}

TEST_F(MissionAtStart, NeedsAMissionOneCondition) {
    // Put in before the copy below, so the option survives while mission1, the condition it needs,
    // is left out.
    t.level.get("settings").put("mission1AtStart", Value(true));
    Value s = t.level.get("settings");
    Value kept = Value::newMap();
    for (const auto& [k, v] : *s.map())
        if (k != "mission1") kept.put(k, v);
    t.level.put("settings", kept);
    auto r = loadRoom(packageOf(t.level, t.library), ctx);
    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.error().find("settings.mission1AtStart"), std::string::npos) << r.error();
}

}  // namespace
}  // namespace bv::test
