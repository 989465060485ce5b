// What the window makes while it waits: the level a level page is about to
// load is read and checked ahead, and lands whole at the end of the page's
// animation; left before that, it leaves nothing behind; the sounds of what
// is loaded are made ahead of their first play.
#include "app/core/preparation.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <sstream>

#include "app/core/host.h"
#include "app/core/runner.h"
#include "render/render.h"
#include "room/room_runtime.h"
#include "runtime/sound.h"
#include "runtime/strings.h"
#include "shell/shell_root.h"
#include "tests/e2e/support/test_dir.h"

namespace bv {
namespace {

namespace fs = std::filesystem;

struct Ahead : ::testing::Test {
    fs::path dir;
    std::unique_ptr<Host> host;
    std::unique_ptr<ScriptRunner> runner;
    Renderer window;
    std::unique_ptr<Preparation> ahead;

    void SetUp() override {
        dir = test::freshTestDir("bv-ahead-");
        HostOptions o;
        o.headless = true;
        o.storageDir = (dir / "storage").string();
        host = std::make_unique<Host>(o);
        Status s = host->start();
        ASSERT_TRUE(s) << s.error();
        runner = std::make_unique<ScriptRunner>(*host);
        host->addCommands(*runner);
        ahead = std::make_unique<Preparation>(*host, window);
    }
    void TearDown() override {
        ahead.reset();
        runner.reset();
        host.reset();
        strings().setCurrent("english");
        fs::remove_all(dir);
    }
    // Frames as the window has them, each followed by what comes next made
    // until nothing is left.
    void play(const std::string& script) {
        std::istringstream in(script);
        std::string line;
        while (std::getline(in, line)) {
            if (line.rfind("wait ", 0) == 0) {
                int64_t until = host->clock().now() + std::stoll(line.substr(5));
                while (host->clock().now() < until) {
                    host->clock().advance(1000 / 30 + 1);
                    host->update();
                    window.update(*host->stage().root());
                    settle();
                }
                continue;
            }
            std::ostringstream out;
            ASSERT_EQ(runner->run(line + "\n", out).exitCode, 0) << line << ": " << out.str();
        }
    }
    void settle() {
        for (int i = 0; i < 1000 && ahead->pending(); ++i)
            ahead->run(std::chrono::steady_clock::now() + std::chrono::milliseconds(20));
    }
    RoomRuntime* room() { return host->room(); }
};

TEST_F(Ahead, TheLevelAPageLoadsIsReadAheadAndLandsWhole) {
    play("wait 7500\ntap beginer\nwait 1500\ntap play_mc\nwait 1500\ntap L1\nwait 500");
    // Mid-animation: read, checked and its library made, not yet attached.
    EXPECT_FALSE(host->loadingAhead().empty());
    EXPECT_TRUE(host->classes().hasLibrary("level01"));
    EXPECT_FALSE(room());
    // Its sounds are made ahead too.
    EXPECT_FALSE(host->sound().preparing());
    play("wait 2500");
    ASSERT_TRUE(room());
    EXPECT_EQ(room()->scene(), "start");
    EXPECT_TRUE(host->loadingAhead().empty());
    play("tap play_btn\nwait 1000");
    EXPECT_EQ(room()->scene(), "main1");
    EXPECT_FALSE(ahead->pending()) << "still making things on a still screen";
}

TEST_F(Ahead, ALevelReadAheadForAPageLeftLeavesNothing) {
    play("wait 7500\ntap beginer\nwait 1500\ntap play_mc\nwait 1500\ntap L1\nwait 1700");
    ASSERT_TRUE(host->classes().hasLibrary("level01"));
    ASSERT_FALSE(room());
    play("tap Homebtn\nwait 1000");
    EXPECT_FALSE(room());
    EXPECT_TRUE(host->loadingAhead().empty());
    EXPECT_FALSE(host->classes().hasLibrary("level01")) << "the level stayed loaded";
    // And the level loads again as before when it is asked for again.
    play("tap L1\nwait 3500");
    ASSERT_TRUE(room());
    EXPECT_EQ(room()->scene(), "start");
}

}  // namespace
}  // namespace bv
