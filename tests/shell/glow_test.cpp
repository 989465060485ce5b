// The glow: free on the first level ever loaded, 25 coins once on any other,
// then on and off free; the running level follows each change.
#include <gtest/gtest.h>

#include "economy/economy.h"
#include "runtime/stage.h"
#include "tests/shell/support/fixture_level.h"
#include "tests/shell/support/shell_fixture.h"

namespace bv::test {
namespace {

// Runs the shell with fixture levels: a test loads levels, opens the GliterMC panel with
// gliteronofffun(), taps its confirm button and looks at glitter_on, the coins, the saved record
// or the room. The panel's page tells what is asked: 1 to pay, 2 to switch on free, 3 to switch
// off. home() has to come first, since it installs the loader that fills level.
class Glow : public ShellTest {
protected:
    std::shared_ptr<FixtureLog> levelLog = std::make_shared<FixtureLog>();
    FixtureLevel* level = nullptr;

    Launch& home() {
        Launch& a = relaunch(realAssets());
        a.levelLoader = [this](const LevelSource&) -> Result<std::unique_ptr<LevelRoot>> {
            auto l = std::make_unique<FixtureLevel>(levelLog);
            // Taken before the move gives the level away. The pointer owns nothing and each load
            // overwrites it, so use it just for the level loaded last.
            level = l.get();
            return std::unique_ptr<LevelRoot>(std::move(l));
        };
        a.start();
        a.toHome();
        a.dismissStartPopups();
        return a;
    }
    std::vector<std::string> glowEvents(Launch& a) {
        std::vector<std::string> out;
        for (const auto& n : a.fakes.analytics->names())
            if (n.find("GLITTER") != std::string::npos) out.push_back(n);
        return out;
    }
};

TEST_F(Glow, TheFirstLevelEverLoadedHasItFreeOnAndOff) {
    Launch& a = home();
    ShellRoot& s = *a.shell;
    a.playLevel(4);
    EXPECT_TRUE(s.glitter_on);
    EXPECT_EQ(s.freeGlow, 4);
    // With no coins the paid route could not succeed, so both switches below have to be free: page
    // 3 for off, then page 2 for on.
    s.totalCoins = 0;
    VisualPtr p = s.panel("GliterMC");
    s.gliteronofffun();
    EXPECT_EQ(p->currentFrame(), 3);
    a.tap(p->child("btnConfirm3"));
    EXPECT_FALSE(s.glitter_on);
    EXPECT_FALSE(p->visible());
    s.gliteronofffun();
    EXPECT_EQ(p->currentFrame(), 2);
    a.tap(p->child("btnConfirm"));
    EXPECT_TRUE(s.glitter_on);
    EXPECT_EQ(s.totalCoins, 0);
}

TEST_F(Glow, AnotherLevelCostsTwentyFiveCoinsOnce) {
    Launch& a = home();
    ShellRoot& s = *a.shell;
    a.playLevel(2);  // the free one
    a.playLevel(3);
    EXPECT_FALSE(s.glitter_on);
    VisualPtr p = s.panel("GliterMC");
    // 24 coins: no panel, the earn panel instead; closing it leaves the glow off.
    s.totalCoins = 24;
    s.gliteronofffun();
    EXPECT_FALSE(p->visible());
    VisualPtr earn = s.panel("mcEarnCoins");
    ASSERT_TRUE(earn->visibleOnStage());
    EXPECT_EQ(s.economy().selectedState, 25);
    a.tap(earn->child("btnClose"));
    EXPECT_FALSE(s.glitter_on);
    // 25 coins: page 1, and confirming pays and switches on.
    s.totalCoins = 25;
    // Drops whatever the refused try with 24 coins logged, so the comparison below covers the paid
    // opening alone.
    a.fakes.analytics->clear();
    s.gliteronofffun();
    EXPECT_EQ(p->currentFrame(), 1);
    a.tap(p->child("btnConfirm"));
    EXPECT_EQ(s.totalCoins, 0);
    EXPECT_TRUE(s.glitter_on);
    EXPECT_EQ(glowEvents(a), (std::vector<std::string>{"CLICK_GLITTER", "PURCHASE_YES_GLITTER"}));
    Value rec = readRecord("brisvane.conf");
    // Level 2, which had the glow free, is not in the list; level 3, which paid, is.
    EXPECT_EQ(rec.get("arrGlitercoindeducted"), parseJson("[3]").value());
    // Off, then on again: free, page 2.
    s.gliteronofffun();
    a.tap(p->child("btnConfirm3"));
    s.gliteronofffun();
    EXPECT_EQ(p->currentFrame(), 2);
    a.tap(p->child("btnConfirm"));
    EXPECT_TRUE(s.glitter_on);
    EXPECT_EQ(s.totalCoins, 0);
}

TEST_F(Glow, ARoomSceneIsBuiltAgainWithANoticeACloseUpIsLeftAlone) {
    struct Case {
        const char* scene;
        bool rebuilt;
    } cases[] = {{"main3", true}, {"main12", true}, {"main13", true}, {"zoom2", false}};
    Launch& a = home();
    ShellRoot& s = *a.shell;
    a.playLevel(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        level->room().label = c.scene;
        s.panel("glitterpopup")->setVisible(false);
        s.gliteronofffun();
        VisualPtr p = s.panel("GliterMC");
        // glitter_on changes with this tap, not with the opening, so it still tells which button
        // the page has. Level 1 starts with the glow on, so the four cases switch it off, on, off,
        // on.
        a.tap(p->child(s.glitter_on ? "btnConfirm3" : "btnConfirm"));
        EXPECT_EQ(s.panel("glitterpopup")->visible(), c.rebuilt);
        // A rebuilt fixture room comes back labelled game1; an unchanged zoom2 shows that the
        // close-up was not built again.
        EXPECT_EQ(level->room().label, c.rebuilt ? "game1" : c.scene);
    }
    // The notice goes by itself.
    a.advance(2000);
    EXPECT_FALSE(s.panel("glitterpopup")->visible());
}

}  // namespace
}  // namespace bv::test
