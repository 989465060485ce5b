// Level 1 in the whole game, headless: from the level select into the shipped
// level, a run that leaves half way, a restart of the program over the same
// storage, and the resume where it was left.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "app/core/host.h"
#include "app/core/runner.h"
#include "economy/economy.h"
#include "levelflow/levelflow.h"
#include "room/room_runtime.h"
#include "runtime/strings.h"
#include "shell/shell_root.h"
#include "tests/e2e/support/test_dir.h"

namespace bv {
namespace {

namespace fs = std::filesystem;

struct Level1Run : ::testing::Test {
    fs::path dir;
    std::unique_ptr<Host> host;
    std::unique_ptr<ScriptRunner> runner;
    std::ostringstream out;

    void SetUp() override {
        dir = test::freshTestDir("bv-l1-");
        boot();
    }
    void TearDown() override {
        runner.reset();
        host.reset();
        strings().setCurrent("english");
        fs::remove_all(dir);
    }
    // A start of the program over the test's storage, to the home screen.
    void boot() {
        runner.reset();
        host.reset();
        HostOptions o;
        o.headless = true;
        o.storageDir = (dir / "storage").string();
        host = std::make_unique<Host>(o);
        Status s = host->start();
        ASSERT_TRUE(s) << s.error();
        runner = std::make_unique<ScriptRunner>(*host);
        host->addCommands(*runner);
        host->clock().advance(8000);
        // The first home screen asks beginner or expert once.
        if (VisualPtr pop = host->shell()->panel("beginner_pop"); pop && pop->visible())
            host->shell()->economy().begginerFun();
        // A later start opens the day's gift over the home screen; the player closes it.
        if (VisualPtr gift = host->shell()->panel("Daily_Gift"); gift && gift->visible()) {
            Point p = gift->child("btnClose")->bounds().centre();
            host->stage().pointerDown(p);
            host->stage().pointerUp(p);
            ASSERT_FALSE(gift->visible());
        }
    }
    RoomRuntime* level() { return host->room(); }
    void openLevel1() {
        ShellRoot& s = *host->shell();
        s.gotoPosition("gameselection");
        s.levelFlow().drawGridPage(1);
        VisualPtr cell = s.levelFlow().grid() ? s.levelFlow().grid()->child("L1") : nullptr;
        ASSERT_TRUE(cell && cell->visibleOnStage())
            << s.positionLabel() << " grid " << bool(s.levelFlow().grid()) << " cell "
            << bool(cell);
        Point p = cell->bounds().centre();
        host->stage().pointerDown(p);
        host->stage().pointerUp(p);
        for (int i = 0; i < 400 && !(level() && level()->scene() == "start"); ++i)
            host->clock().advance(50);
        ASSERT_TRUE(level()) << "level 1 did not load; at " << s.positionLabel() << " attached "
                             << s.levelFlow().levelAttached();
        ASSERT_EQ(level()->scene(), "start");
    }
    void run(const std::string& script) {
        RunResult r = runner->run(script, out);
        ASSERT_EQ(r.exitCode, 0) << r.message << "\n" << out.str();
    }
};

TEST_F(Level1Run, LeavesHalfWayAndResumesAfterARestart) {
    openLevel1();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_FALSE(level()->findOnScene("continue_btn")->visible());
    run(R"(
tap play_btn
wait 100
expect scene main1
tap note/btn
wait 50
tap btclose
wait 1000
tap object31
wait 600
tap zoom1
wait 100
expect scene zoom1
tap object5
wait 600
tap backbtn
wait 100
drag-item 5 door1
wait 1500
tap main8
wait 100
expect scene main8
tap object9
wait 600
expect item 9 1
)");
    // Objects 31 and 5 and the door; the Plier lands after the last recount.
    EXPECT_EQ(level()->data().pcount(), 8);
    // Each recount was reported to the shell, the last one too.
    EXPECT_EQ(host->shell()->progressbarcount, 8);
    // Leave to the home screen: the shell takes the level's record and saves it.
    host->shell()->MainMenu();
    host->clock().advance(500);
    run(R"(
expect level-record 1 obj_hit5 true
expect level-record 1 currentlabel "main8"
expect level-record 1 saveCheck true
)");
    boot();
    openLevel1();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(level()->findOnScene("continue_btn")->visible())
        << "the started game offers Continue";
    run(R"(
tap continue_btn
wait 200
expect scene main8
expect item 9 1
expect item 5 0
expect item 3 1
)");
    EXPECT_TRUE(level()->data().flag("obj_hit5"));
    EXPECT_TRUE(level()->data().flag("open10"));
    EXPECT_FALSE(level()->findOnScene("object9")->visible()) << "a taken object stays taken";
    EXPECT_EQ(level()->data().pcount(), 14) << "the Plier counts twice at the start of play";
}

}  // namespace
}  // namespace bv
