// The test level played from its start menu to its end through the headless
// runner's script language and the room's commands.
#include <sstream>

#include "app/core/room_commands.h"
#include "app/core/runner.h"
#include "tests/room/support/room_fixture.h"

namespace bv::test {
namespace {

// Hands the script runner the fixture's own stage and clock, so the taps and waits of a script act
// on the same room the test inspects afterwards. Both are held by reference and must outlive the
// host.
class Host : public RunnerHost {
public:
    Host(Stage& stage, Clock& clock) : stage_(stage), clock_(clock) {}
    Stage& stage() override { return stage_; }
    Clock& clock() override { return clock_; }
    Status screenshot(const std::string&) override {
        return Status::fail("no screen in this test");
    }

private:
    Stage& stage_;
    Clock& clock_;
};

// Runs scripts given as text, one command to a line, and checks the exit code, the room and the
// shell afterwards. The room commands get the room through a callback, so they can be registered
// in SetUp before a room is loaded.
class Playthrough : public RoomTest {
protected:
    // The order of these members matters: the host refers to the stage and clock of the base
    // class, and the runner refers to the host, so each is built after what it uses.
    Host host{stage, clock};
    ScriptRunner runner{host};
    std::ostringstream out;

    void SetUp() override {
        RoomTest::SetUp();
        addRoomCommands(
            runner, [this] { return room.get(); },
            [this](int level) -> Value {
                // The live record of the level in play, else what the shell holds.
                if (room && level == room->WalkThrough_url_no) return room->record();
                // Reached when there is no room or when the script asks for another level, such as
                // 98 while 99 is in play.
                return shell.Game(level);
            });
    }
    RunResult run(const std::string& script) { return runner.run(script, out); }
};

TEST_F(Playthrough, FromTheStartMenuToTheEnd) {
    load();
    enter();
    std::string coins;
    // These are 25 objects, number 3 and the 24 from 31 to 54, which is why the script then
    // expects item 3 to be held 25 times. The wait after each tap lets one take land before the
    // next begins.
    for (int n : {3,  31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42,
                  43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54})
        coins += "tap object" + std::to_string(n) + "\nwait 510\n";
    std::string script = R"(
        expect scene start
        tap play_btn
        wait 60
        expect scene main1
        expect item 1 0
        tap zoom1
        expect scene zoom1
        expect level-record 99 Clue2_saw true
        tap object1
        wait 510
        expect item 1 1
        expect level-record 99 obj_taken1 true
        tap backbtn
        expect hidden zoom1
        drag-item 1 door
        wait 300
        expect item 1 0
        expect level-record 99 obj_hit1 true
        tap mc
        wait 200
        expect level-record 99 open1 true
        tap object2
        wait 510
        expect level-record 99 task1 true
        tap btclose
        tap main2
        expect scene main2
    )" + coins + R"(
        expect item 3 25
        tap object4
        wait 510
        expect item 4 1
        tap pos3
        expect scene iner1
        tap mc
        wait 400
        tap object5
        wait 510
        tap closeBtn1
        expect scene main2
        expect item 4 0
        expect item 5 1
        tap main1
        drag-item 5 lamp
        wait 500
        expect level-record 99 Clue1_saw true
        expect visible clueText
        tap main2
        drag-item 2 machine
        wait 300
        expect frame machine 6
        drag-item 3 machine
        wait 300
        expect item 3 0
        expect level-record 99 task2 true
        expect visible taskcompl
        tap btclose
        expect scene end
    )";
    RunResult r = run(script);
    EXPECT_EQ(r.exitCode, 0) << r.message << "\n" << out.str();
    EXPECT_EQ(shell.count("shared_object 99"), 1);
    ASSERT_FALSE(shell.stored.empty());
    // The last record stored on reaching the end is empty: the finished level leaves no progress
    // behind in it.
    EXPECT_EQ(shell.stored.back().size(), 0u);
    EXPECT_EQ(shell.reports.back(), (std::pair<int64_t, int64_t>{99, 100}));
}

TEST_F(Playthrough, DragItemPagesTheInventoryAsAPlayerWould) {
    // Six items, the sixth on the second page; the lamp takes it.
    Value level = levelJson(), lib = libraryJson();
    // The edits here and below go through the values that get returns and are not put back, so
    // they count on those sharing their contents with level and lib.
    level.get("items").push(parseJson("[6, \"Bolt\"]").value());
    level.get("drops").push(parseJson(R"(["main1", 6, "lamp", {"hit": "obj_hit4"}])").value());
    Value pics = lib.get("symbols").get("TL_Items");
    pics.put("frames", Value(7));
    pics.get("shapes").push(
        parseJson(R"({"circle": [0, 0, 16], "fill": "#9aa4ad", "frames": [6, 6]})").value());
    Value r = Value::newMap();
    r.put("saveCheck", Value(true));
    r.put("saved", Value("saved"));
    r.put("currentlabel", Value("main1"));
    for (int n = 1; n <= 6; ++n) {
        // For n = 6 the text is [true, 6, 6, 1], stored under inv6, so the record starts with all
        // six items held.
        Value s =
            parseJson("[true, " + std::to_string(n) + ", " + std::to_string(n) + ", 1]").value();
        r.put("inv" + std::to_string(n), s);
    }
    shell.games[99] = r;
    load(level, lib);
    enter();
    RunResult result = run(R"(
        tap continue_btn
        wait 60
        drag-item 6 lamp
        expect item 6 0
        expect level-record 99 obj_hit4 true
        expect frame lamp 2
    )");
    EXPECT_EQ(result.exitCode, 0) << result.message << "\n" << out.str();
    // Pages count from 0, so 1 is the second page. The script has no paging command of its own:
    // drag-item turned the page to reach item 6.
    EXPECT_EQ(room->page(), 1);
    EXPECT_EQ(played("but1"), 2);  // Continue, then one page down
}

TEST_F(Playthrough, CommandsSayWhatTheyFound) {
    play();
    // Code 1 means the command was understood but what it asked for was not found; code 2 means
    // the line itself could not be read, as with a missing count or broken JSON.
    struct Case {
        const char* line;
        int code;
        const char* message;
    } cases[] = {
        {"expect scene main2", 1, "expected scene main2, found main1"},
        {"expect item 1 1", 1, "expected item 1 held 1 times, found it not held"},
        {"expect level-record 99 obj_taken1 true", 1, "expected obj_taken1 = true, found nothing"},
        {"expect level-record 99 currentlabel \"main1\"", 0, ""},
        {"expect level-record 98 currentlabel \"main1\"", 1,
         "expected currentlabel = \"main1\", found nothing"},
        {"drag-item 4 lamp", 1, "item 4 is not in the inventory"},
        {"drag-item x lamp", 2, "bad command"},
        {"expect item 1", 2, "bad command"},
        {"expect level-record 99 currentlabel {", 2, "bad command"},
    };
    for (const auto& c : cases) {
        out.str("");
        RunResult r = run(c.line);
        EXPECT_EQ(r.exitCode, c.code) << c.line << ": " << r.message;
        // Searching for an empty string always succeeds, so the line that passes is checked by its
        // exit code alone.
        EXPECT_NE(r.message.find(c.message), std::string::npos) << c.line << ": " << r.message;
    }
}

}  // namespace
}  // namespace bv::test
