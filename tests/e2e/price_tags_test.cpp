// The in-level display's price tags against what a press on each priced
// button really charges, in the whole game: the first level a player opens
// (its glow free, a beginner's walkthrough free) and a later one, and a build
// with no walkthrough links, whose film button says so and takes nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/core/host.h"
#include "app/core/runner.h"
#include "economy/economy.h"
#include "room/room_runtime.h"
#include "runtime/strings.h"
#include "shell/shell_root.h"
#include "tests/e2e/support/test_dir.h"

namespace bv {
namespace {

namespace fs = std::filesystem;

struct PriceTags : ::testing::Test {
    fs::path dir;
    std::unique_ptr<Host> host;
    std::unique_ptr<ScriptRunner> runner;
    std::ostringstream out;

    void SetUp() override { dir = test::freshTestDir("bv-tags-"); }
    void TearDown() override {
        runner.reset();
        host.reset();
        strings().setCurrent("english");
        fs::remove_all(dir);
    }
    ShellRoot& shell() { return *host->shell(); }
    // A start of the game with or without walkthrough links, to the home
    // screen, the beginner question answered.
    void boot(bool walkthroughLinks, const char* answer = "beginer") {
        std::ifstream in(std::string(BRISVANE_SOURCE_DIR) + "/assets/settings.json");
        std::stringstream ss;
        ss << in.rdbuf();
        Value settings = parseJson(ss.str()).value();
        Value links = Value::newList();
        links.push(Value(""));
        for (int n = 1; n <= 100; ++n)
            links.push(
                Value(walkthroughLinks ? "https://example.com/walk/" + std::to_string(n) : ""));
        settings.put("arrWalkthroughUrl_Russia", links);
        std::ofstream((dir / "settings.json").string()) << toJson(settings);
        HostOptions o;
        o.headless = true;
        o.storageDir = (dir / "storage").string();
        o.settingsPath = (dir / "settings.json").string();
        host = std::make_unique<Host>(o);
        Status s = host->start();
        ASSERT_TRUE(s) << s.error();
        runner = std::make_unique<ScriptRunner>(*host);
        host->addCommands(*runner);
        host->clock().advance(8000);
        run(std::string("tap ") + answer + "\nwait 200\n");
    }
    void run(const std::string& script) {
        RunResult r = runner->run(script, out);
        ASSERT_EQ(r.exitCode, 0) << r.message << "\n" << out.str();
    }
    // Level n from the grid to its first room, its opening notes closed.
    void play(int n, const std::string& notes) {
        run("tap play_mc\nwait 500\ntap L" + std::to_string(n) + "\nwait 3000\n");
        // A level page after the first shows an advertisement first.
        if (host->stage().root()->child("houseAd")) run("wait 5000\ntap adClose\nwait 500\n");
        run("expect scene start\ntap play_btn\nwait 300\n" + notes);
    }
    VisualPtr display() {
        RoomRuntime* room = host->room();
        return room ? room->gameMc().mcGamePlayUI() : nullptr;
    }
    // What the tag says: its number, or 0 when it shows none.
    int64_t tag(const char* path) {
        VisualPtr t = display()->path(path);
        if (!t || !t->visibleOnStage()) return 0;
        return std::stoll(t->child("txt")->shownText());
    }
    // What pressing the button (and saying yes on its panel) took.
    int64_t charge(const std::string& button) {
        const int64_t before = shell().totalCoins;
        run("tap " + button + "\nwait 300\n");
        VisualPtr glow = shell().panel("GliterMC"), walk = shell().panel("mcWalkthrough");
        if (glow->visible())
            run(glow->currentFrame() == 3 ? "tap btnConfirm3\n" : "tap btnConfirm\n");
        if (walk->visible())
            run(walk->currentFrame() == 3 ? "tap btnConfirm2\n" : "tap btnConfirm\n");
        run("wait 2000\n");
        return before - shell().totalCoins;
    }
    void tagsAreCharges(const char* what) {
        SCOPED_TRACE(what);
        ASSERT_TRUE(display());
        struct Button {
            const char* name;
            const char* tag;
        } buttons[] = {{"walk_btn", "walk_btn/jk"},
                       {"Glow_btn", "Glow_btn/gtxt"},
                       {"hint_btn", "hint_btn/jk"}};
        for (const Button& b : buttons) {
            SCOPED_TRACE(b.name);
            const int64_t shown = tag(b.tag);
            EXPECT_EQ(charge(b.name), shown);
            // Once paid for, a press costs nothing and the tag says so.
            if (std::string(b.name) != "hint_btn") {
                EXPECT_EQ(tag(b.tag), 0);
            }
        }
    }
};

TEST_F(PriceTags, EachTagIsWhatAPressChargesInTheFirstLevelAndALaterOne) {
    boot(true);
    shell().totalCoins = 500;
    play(1, "tap note/btn\nwait 100\ntap btclose\nwait 1400\n");
    // The first level: its glow was given, and a beginner's walkthrough is free.
    EXPECT_EQ(tag("Glow_btn/gtxt"), 0);
    EXPECT_EQ(tag("walk_btn/jk"), 0);
    EXPECT_EQ(tag("hint_btn/jk"), 5);
    tagsAreCharges("level 1");
    shell().MainMenu();
    host->clock().advance(1000);
    run("tap hme\nwait 500\n");
    // The second home screen of an installation opens the day's gift.
    if (shell().panel("Daily_Gift")->visible()) run("tap btnClose\nwait 100\n");
    play(2, "tap Symbol7copy3_105/btn\nwait 100\ntap btclose\nwait 1400\n");
    EXPECT_EQ(tag("Glow_btn/gtxt"), 25);
    EXPECT_EQ(tag("walk_btn/jk"), 25);
    tagsAreCharges("level 2");
}

TEST_F(PriceTags, WithoutAWalkthroughLinkTheButtonSaysSoAndTakesNothing) {
    for (const char* answer : {"beginer", "expert"}) {
        SCOPED_TRACE(answer);
        TearDown();
        SetUp();
        boot(false, answer);
        shell().totalCoins = 500;
        play(1, "tap note/btn\nwait 100\ntap btclose\nwait 1400\n");
        EXPECT_EQ(tag("walk_btn/jk"), 0) << "no tag: a press charges nothing";
        run("tap walk_btn\nwait 100\n");
        EXPECT_TRUE(shell().panel("walk_note")->visibleOnStage());
        EXPECT_FALSE(shell().panel("mcWalkthrough")->visible());
        EXPECT_EQ(shell().totalCoins, 500);
        EXPECT_FALSE(shell().economy().walkthroughPaid())
            << "nothing was had, so nothing is the player's";
        run("wait 3000\n");
        EXPECT_FALSE(shell().panel("walk_note")->visible());
    }
}

}  // namespace
}  // namespace bv
