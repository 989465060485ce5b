// The game's screens drawn as the window draws them, frame by frame on the
// virtual clock: once a screen is still it draws nothing at all, one that
// runs an animation draws only that again, and the frame made of partial
// redraws is the frame a whole drawing gives.
#include <cairo.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <sstream>

#include "app/core/host.h"
#include "app/core/preparation.h"
#include "app/core/runner.h"
#include "render/render.h"
#include "runtime/strings.h"
#include "tests/e2e/support/test_dir.h"

namespace bv {
namespace {

namespace fs = std::filesystem;

int differingPixels(cairo_surface_t* a, cairo_surface_t* b) {
    int stride = cairo_image_surface_get_stride(a), n = 0;
    for (int y = 0; y < Renderer::kHeight; ++y) {
        auto ra =
            reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(a) + size_t(y) * stride);
        auto rb =
            reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(b) + size_t(y) * stride);
        for (int x = 0; x < Renderer::kWidth; ++x) n += ra[x] != rb[x];
    }
    return n;
}

struct StillScreens : ::testing::Test {
    fs::path dir;
    std::unique_ptr<Host> host;
    std::unique_ptr<ScriptRunner> runner;
    Renderer window, whole;

    void SetUp() override {
        dir = test::freshTestDir("bv-still-");
        HostOptions o;
        o.headless = true;
        o.storageDir = (dir / "storage").string();
        host = std::make_unique<Host>(o);
        Status s = host->start();
        ASSERT_TRUE(s) << s.error();
        runner = std::make_unique<ScriptRunner>(*host);
        host->addCommands(*runner);
    }
    void TearDown() override {
        runner.reset();
        host.reset();
        strings().setCurrent("english");
        fs::remove_all(dir);
    }
    // One frame as the window has it: the clock moves a frame's time on, and
    // what changed is drawn; with `ahead`, what comes next is made after it.
    void frame() {
        host->clock().advance(1000 / 30 + 1);
        host->update();
        window.update(*host->stage().root());
        if (ahead) ahead->run(std::chrono::steady_clock::now() + std::chrono::milliseconds(30));
    }
    std::unique_ptr<Preparation> ahead;
    // Script lines; waits pass frame by frame.
    void play(const std::string& script) {
        std::istringstream in(script);
        std::string line;
        while (std::getline(in, line)) {
            if (line.rfind("wait ", 0) == 0) {
                int64_t until = host->clock().now() + std::stoll(line.substr(5));
                while (host->clock().now() < until) frame();
                continue;
            }
            std::ostringstream out;
            RunResult r = runner->run(line + "\n", out);
            ASSERT_EQ(r.exitCode, 0) << line << ": " << out.str();
            window.update(*host->stage().root());
            if (ahead) ahead->run(std::chrono::steady_clock::now() + std::chrono::milliseconds(30));
        }
    }
};

// The window makes what comes next in the time it waits: the level ahead of
// its load, sounds, texts, the pictures of the screens and rooms one step
// away. The frames are still exact, and once it is all made a still screen
// costs nothing again.
TEST_F(StillScreens, WithWhatComesNextMadeAheadStayExactAndCostNothingOnceMade) {
    ahead = std::make_unique<Preparation>(*host, window);
    const char* route[] = {
        "wait 7500\ntap beginer\nwait 1500",
        "tap play_mc\nwait 1500",
        "tap L1\nwait 3500",
        "tap play_btn\nwait 1000\ntap note/btn\nwait 100\ntap btclose\nwait 2000",
        "tap Glow_btn\nwait 500\ntap GliterMC/btnConfirm3\nwait 1500",
        "tap zoom1\nwait 1500",
        "tap backbtn\nwait 1500",
    };
    for (const char* step : route) {
        play(step);
        if (HasFatalFailure()) return;
        EXPECT_EQ(differingPixels(window.frame(), whole.drawToSurface(*host->stage().root())), 0)
            << step;
    }
    // Still now: made ahead to the end, then nothing more is drawn or made.
    for (int i = 0; i < 300 && ahead->pending(); ++i) frame();
    EXPECT_FALSE(ahead->pending()) << "still making things after ten seconds";
    int64_t redraws = window.stats().redraws;
    for (int i = 0; i < 5 * 30; ++i) frame();
    EXPECT_EQ(window.stats().redraws, redraws) << "a still screen kept drawing";
    EXPECT_FALSE(ahead->pending());
    EXPECT_FALSE(window.pending(*host->stage().root()));
}

TEST_F(StillScreens, DrawNothingOnceStillAndMatchAWholeDrawing) {
    struct Screen {
        const char* name;
        const char* reach;  // from the screen before
        bool still;         // else it runs an animation: only that is drawn again
    };
    const Screen screens[] = {
        {"the home screen", "wait 7500\ntap beginer\nwait 1500", true},
        {"the settings popup", "tap set_mc\nwait 1500", true},
        {"the level select", "tap settMC/clos\nwait 1000\ntap play_mc\nwait 1500", true},
        {"the level page", "tap L1\nwait 3500", true},
        // A level starts with its glow on: what the player may use sparkles.
        {"a room, sparkling",
         "tap play_btn\nwait 1000\ntap note/btn\nwait 100\ntap btclose\nwait 2000", false},
        {"the room with its glow off",
         "tap Glow_btn\nwait 500\ntap GliterMC/btnConfirm3\nwait 1500", true},
        {"a close-up", "tap zoom1\nwait 3000", true},
        {"the room again", "tap backbtn\nwait 1500", true},
    };
    const int64_t stage = int64_t(Renderer::kWidth) * Renderer::kHeight;
    for (const Screen& s : screens) {
        play(s.reach);
        if (HasFatalFailure()) return;
        EXPECT_EQ(differingPixels(window.frame(), whole.drawToSurface(*host->stage().root())), 0)
            << s.name;
        int64_t redraws = window.stats().redraws, pixels = window.stats().pixels;
        for (int i = 0; i < 10 * 30; ++i) frame();
        if (s.still) {
            EXPECT_EQ(window.stats().redraws, redraws) << s.name << " kept drawing";
            EXPECT_EQ(host->stage().ticking(), 0u) << s.name << " has timelines ticking";
        } else {
            // Every frame draws again, but only the sparkles' few spots.
            EXPECT_GT(window.stats().redraws, redraws) << s.name;
            EXPECT_LT((window.stats().pixels - pixels) / 300, stage / 20) << s.name;
            EXPECT_EQ(differingPixels(window.frame(), whole.drawToSurface(*host->stage().root())),
                      0)
                << s.name << ", animated";
        }
    }
}

}  // namespace
}  // namespace bv
