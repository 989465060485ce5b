// The walkthrough panel: its price by completed levels, its three pages, the
// beginner's free level 1, and the video page opened once paid.
#include <gtest/gtest.h>

#include "economy/economy.h"
#include "levelflow/levelflow.h"
#include "runtime/stage.h"
#include "tests/shell/support/shell_fixture.h"

namespace bv::test {
namespace {

class Walkthrough : public ShellTest {
protected:
    // Makes a launch at the home screen with the real art and an expert player. The second call in
    // a test starts again over the same saved data.
    Launch& home() {
        Launch& a = relaunch(realAssets());
        // Index 0 is a filler so that level n finds its link at index n: level 4 opens the one
        // ending in 4.
        std::vector<std::string> links{""};
        for (int n = 1; n <= 100; ++n)
            links.push_back("https://example.com/walk/" + std::to_string(n));
        EXPECT_TRUE(a.settings.setList("arrWalkthroughUrl_Russia", links));
        a.start();
        a.toHome();
        ShellRoot& s = *a.shell;
        // The question may or may not be up, so it is answered if shown and the two flags are then
        // set by hand, giving the same state either way.
        if (VisualPtr pop = s.panel("beginner_pop"); pop->visible()) s.levelFlow().expertFun();
        s.economy().Beginner_var = false;
        s.economy().Expert_var = true;
        return a;
    }
    const std::vector<std::string>& opened(Launch& a) { return a.fakes.urlOpener->opened(); }
};

TEST_F(Walkthrough, ThePriceFollowsTheCompletedLevels) {
    Launch& a = home();
    ShellRoot& s = *a.shell;
    VisualPtr p = s.panel("mcWalkthrough");
    s.ssst = 3;
    // More than the highest price of 50, so each round lands on page 1, the page that asks for
    // payment.
    s.totalCoins = 100;
    // The pairs sit on the steps: 14 completed levels still cost 25, 15 and 29 cost 30, and 30
    // costs 35.
    for (auto [completed, price] :
         {std::pair{14, 25}, {15, 30}, {29, 30}, {30, 35}, {50, 40}, {75, 50}}) {
        SCOPED_TRACE(completed);
        s.levels_completed_totally = completed;
        // Reads the completed count when called, so each round closes the panel and asks again to
        // get the new price.
        s.deductWalkthroughCoins1();
        ASSERT_TRUE(p->visibleOnStage());
        EXPECT_EQ(p->currentFrame(), 1);
        EXPECT_EQ(p->path("txt1/num")->shownText(), std::to_string(price));
        a.tap(p->child("btnClose"));
        EXPECT_FALSE(p->visible());
    }
    EXPECT_TRUE(opened(a).empty());
}

TEST_F(Walkthrough, PayingOpensTheVideoAndThenItIsFree) {
    Launch& a = home();
    ShellRoot& s = *a.shell;
    VisualPtr p = s.panel("mcWalkthrough");
    s.ssst = 4;
    // With no completed levels the price is 25, which leaves 5 after paying.
    s.totalCoins = 30;
    Value spentBefore = s.levelFlow().SpentCount;
    s.deductWalkthroughCoins1();
    a.tap(p->child("btnConfirm"));
    EXPECT_EQ(s.totalCoins, 5);
    EXPECT_FALSE(p->visible());
    EXPECT_EQ(opened(a), std::vector<std::string>{"https://example.com/walk/4"});
    EXPECT_EQ(s.levelFlow().SpentCount, spentBefore) << "a walkthrough is not a hint";
    // The tap ended its frame, so the purchase is already on disk: level 4 is stored as the number
    // 4 at index 4.
    EXPECT_EQ(readRecord("brisvane.conf").get("arrWalkthroughEnabled").at(4), Value(int64_t(4)));
    // Paid for, even with no coins left: page 3 opens it free.
    s.totalCoins = 0;
    s.deductWalkthroughCoins1();
    EXPECT_EQ(p->currentFrame(), 3);
    a.tap(p->child("btnConfirm2"));
    // The second opening adds a second entry, while the coins stay at 0 because page 3 charges
    // nothing.
    EXPECT_EQ(opened(a).size(), 2u);
    EXPECT_EQ(s.totalCoins, 0);
}

TEST_F(Walkthrough, ShortOfCoinsThePanelSendsToTheEarnPanelAndWaits) {
    Launch& a = home();
    ShellRoot& s = *a.shell;
    VisualPtr p = s.panel("mcWalkthrough");
    s.ssst = 5;
    // 10 coins against a price of 25 gives page 2, whose confirm button leads to the earn panel
    // instead of paying.
    s.totalCoins = 10;
    s.deductWalkthroughCoins1();
    EXPECT_EQ(p->currentFrame(), 2);
    EXPECT_EQ(p->path("txt1/num")->shownText(), "25");
    a.tap(p->child("btnConfirm"));
    VisualPtr earn = s.panel("mcEarnCoins");
    EXPECT_TRUE(earn->visibleOnStage());
    EXPECT_EQ(s.economy().selectedState, 5);
    // Stands for coins earned while the earn panel is open. Closing it refreshes only the coin
    // text: page 2 stays although 40 now covers 25, until the walkthrough is closed and asked for
    // again.
    s.totalCoins = 40;
    a.tap(earn->child("btnClose"));
    EXPECT_TRUE(p->visible()) << "its page is not rebuilt";
    EXPECT_EQ(p->currentFrame(), 2);
    EXPECT_EQ(p->child("txtCoins")->shownText(), "40");
    EXPECT_EQ(s.totalCoins, 40);
    a.tap(p->child("btnClose"));
    s.deductWalkthroughCoins1();
    EXPECT_EQ(p->currentFrame(), 1);
}

TEST_F(Walkthrough, ABeginnerGetsLevelOnesVideoFreeAndAnExpertPays) {
    for (bool beginner : {false, true}) {  // the expert first: a free video counts as paid
        SCOPED_TRACE(beginner ? "beginner" : "expert");
        Launch& a = home();
        ShellRoot& s = *a.shell;
        s.economy().Beginner_var = beginner;
        s.economy().Expert_var = !beginner;
        s.ssst = 1;
        s.totalCoins = 50;
        s.deductWalkthroughCoins1();
        VisualPtr p = s.panel("mcWalkthrough");
        // The free video skips the panel altogether: no page is shown and the 50 coins stay, yet
        // the level is marked as paid.
        if (beginner) {
            EXPECT_FALSE(p->visible());
            EXPECT_EQ(s.totalCoins, 50);
            // Each launch has its own fakes, so the list holds just this round's openings.
            EXPECT_EQ(opened(a), std::vector<std::string>{"https://example.com/walk/1"});
            EXPECT_TRUE(s.economy().walkthroughPaid());
        } else {
            EXPECT_TRUE(p->visibleOnStage());
            ASSERT_EQ(p->currentFrame(), 1);
            EXPECT_EQ(p->path("txt1/num")->shownText(), "25");
            EXPECT_TRUE(opened(a).empty());
        }
    }
}

TEST_F(Walkthrough, TheCheckBoxTogglesAndIsSaved) {
    Launch& a = home();
    ShellRoot& s = *a.shell;
    VisualPtr p = s.panel("mcWalkthrough");
    s.ssst = 6;
    s.totalCoins = 100;
    s.deductWalkthroughCoins1();
    // Frame 2 is the ticked box and frame 1 the clear one. The first tap is checked in the saved
    // file, the second in memory.
    a.tap(p->child("chk_box"));
    EXPECT_EQ(p->child("chk_box")->currentFrame(), 2);
    EXPECT_EQ(readRecord("brisvane.conf").get("dontshow_videovar"), Value(true));
    a.tap(p->child("chk_box"));
    EXPECT_EQ(p->child("chk_box")->currentFrame(), 1);
    EXPECT_FALSE(s.economy().dontshow_videovar);
}

}  // namespace
}  // namespace bv::test
