// The earn panel's pages and its close, and the invite popup's close: every
// panel the home screen opens can be closed again.
#include <gtest/gtest.h>

#include "economy/economy.h"
#include "online/online.h"
#include "runtime/stage.h"
#include "tests/shell/support/shell_fixture.h"

namespace bv::test {
namespace {

class EarnPanel : public ShellTest {
protected:
    Launch& home() {
        Launch& a = relaunch(realAssets());
        a.start();
        a.toHome();
        if (VisualPtr pop = a.shell->panel("beginner_pop"); pop->visible())
            a.shell->economy().begginerFun();
        return a;
    }
    void press(Launch& a, const VisualPtr& v) {
        ASSERT_TRUE(v && v->visibleOnStage()) << (v ? v->name() : "null");
        Point p = v->bounds().centre();
        a.stage.pointerDown(p);
        a.stage.pointerUp(p);
    }
};

TEST_F(EarnPanel, OpensOnEitherPageAndClosesWithItsButton) {
    Launch& a = home();
    ShellRoot& s = *a.shell;
    VisualPtr panel = s.panel("mcEarnCoins");
    struct Case {
        const char* opener;
        int page;
    } cases[] = {{"earncoin_mc", 1}, {"earncoin_mc2", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opener);
        s.totalCoins = 73;
        press(a, s.panel(c.opener));
        ASSERT_TRUE(panel->visibleOnStage());
        EXPECT_EQ(panel->currentFrame(), c.page);
        EXPECT_EQ(panel->child("p1")->currentFrame(), c.page == 1 ? 2 : 1);
        EXPECT_EQ(panel->child("p2")->currentFrame(), c.page == 2 ? 2 : 1);
        EXPECT_EQ(panel->child("txtCoins")->shownText(), "73");
        EXPECT_EQ(s.economy().selectedState, 0);
        press(a, panel->child("btnClose"));
        EXPECT_FALSE(panel->visible());
        EXPECT_EQ(readRecord("brisvane.conf").get("tcoin"), Value(int64_t(73)));
        // Its dispatcher goes with it: a press where the close was does nothing now.
        s.earnCoins(0);
        s.economy().showCoinsPanel(false);
        EXPECT_FALSE(panel->hasHandler(EventType::Press, "earnCoinsActivity"));
    }
    // The tabs switch pages while it is open.
    press(a, s.panel("earncoin_mc"));
    press(a, panel->child("p2"));
    EXPECT_EQ(panel->currentFrame(), 2);
    press(a, panel->child("p1"));
    EXPECT_EQ(panel->currentFrame(), 1);
}

TEST_F(EarnPanel, TheInvitePopupClosesAgain) {
    Launch& a = home();
    ShellRoot& s = *a.shell;
    press(a, s.panel("inviteshare"));
    VisualPtr pop = s.panel("Invitepopup");
    ASSERT_TRUE(pop->visibleOnStage());
    EXPECT_EQ(pop->child("coinbox")->shownText(), "10");
    press(a, pop->child("closebtn"));
    EXPECT_FALSE(pop->visible());
}

// The wheel, gift and invite buttons open their panels over the earn panel,
// which stays open under them.
TEST_F(EarnPanel, ItsButtonsOpenTheirPanelsOverIt) {
    Launch& a = home();
    ShellRoot& s = *a.shell;
    VisualPtr panel = s.panel("mcEarnCoins");
    struct Case {
        const char* opener;  // home counter
        const char* button;  // of the earn panel
        const char* opens;   // the shell panel that shows on top
    } cases[] = {{"earncoin_mc", "spwheel", "spinmc"},
                 {"earncoin_mc2", "spwheel", "spinmc"},
                 {"earncoin_mc", "inviteshare", "Invitepopup"},
                 {"earncoin_mc", "bonus", "mcGiftNotFound"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.opener) + " " + c.button);
        press(a, s.panel(c.opener));
        VisualPtr b = panel->child(c.button);
        ASSERT_TRUE(b);
        Point at = b->bounds().centre();
        press(a, b);
        VisualPtr top = s.panel(c.opens);
        ASSERT_TRUE(top->visibleOnStage());
        EXPECT_TRUE(panel->visible());
        // The new panel lies above the earn panel where the button was.
        if (std::string(c.opens) != "mcGiftNotFound") {
            Visual* hit = s.view()->hitTest(at);
            bool over = false;
            for (Visual* v = hit; v; v = v->parent()) over |= v == top.get();
            EXPECT_TRUE(over);
        }
        top->setVisible(false);
        s.economy().showCoinsPanel(false);
    }
}

TEST_F(EarnPanel, EveryGiftTapShowsTheNoGiftNoteAndTheNextRewardIsFifteen) {
    Launch& a = home();
    ShellRoot& s = *a.shell;
    a.advance(1000);  // the beginner question comes 800 ms in
    if (s.panel("beginner_pop")->visible()) s.economy().begginerFun();
    VisualPtr note = s.panel("mcGiftNotFound");
    EXPECT_EQ(s.panel("mcGiftBox")->child("Nxt_Reward_txt")->shownText(), "15");
    const int64_t coins = s.totalCoins;
    for (int i = 0; i < 2; ++i) {
        press(a, s.panel("bonus"));
        EXPECT_TRUE(note->visibleOnStage());
        a.advance(1000);
        EXPECT_TRUE(note->visible());
        a.advance(1000);
        EXPECT_FALSE(note->visible()) << "the note goes by itself";
    }
    EXPECT_EQ(s.totalCoins, coins);
    // The level select shows its gift timer and button.
    s.gotoPosition("gameselection");
    EXPECT_TRUE(s.panel("GiftTimer")->visibleOnStage());
    EXPECT_TRUE(s.panel("bonus")->visibleOnStage());
    EXPECT_EQ(s.panel("mcGiftBox")->child("Nxt_Reward_txt")->shownText(), "15");
    press(a, s.panel("bonus"));
    EXPECT_TRUE(note->visibleOnStage());
}

// Closing after the walkthrough's second earn button hides the gift display
// for good; switching tabs first forgets that reason.
TEST_F(EarnPanel, TheGiftDisplayHidesAfterAWalkthroughOpeningUnlessTheTabChanged) {
    for (bool switchTab : {true, false}) {
        SCOPED_TRACE(switchTab);
        Launch& a = home();
        ShellRoot& s = *a.shell;
        VisualPtr panel = s.panel("mcEarnCoins");
        s.earnCoins(8);
        if (switchTab) press(a, panel->child("p2"));
        press(a, panel->child("btnClose"));
        EXPECT_EQ(s.panel("mcGiftBox")->visible(), switchTab);
        s.gotoPosition("gameselection");
        EXPECT_EQ(s.panel("mcGiftBox")->visible(), switchTab);
    }
}

TEST_F(EarnPanel, AVideoFromTheHintPanelPaysFiveCoinsAtOnce) {
    Launch& a = home();
    ShellRoot& s = *a.shell;
    s.economy().earnCoins2(0);  // whatever page the panel showed last
    s.totalCoins = 30;
    s.economy().InLevel = true;
    s.economy().doWatchVideoAction();
    EXPECT_EQ(s.totalCoins, 35);
    EXPECT_FALSE(s.economy().InLevel);
    EXPECT_EQ(readRecord("brisvane.conf").get("tcoin"), Value(int64_t(35)));
    // Any other video goes through the reward popup: nothing paid here.
    s.economy().doWatchVideoAction();
    EXPECT_EQ(s.totalCoins, 35);
    EXPECT_TRUE(s.panel("rewardpop")->visibleOnStage());
    s.panel("rewardpop")->setVisible(false);
    // The watch-video button asks for a video and leaves the panel open.
    press(a, s.panel("earncoin_mc"));
    press(a, s.panel("mcEarnCoins")->child("mcWatchVideo"));
    EXPECT_TRUE(s.economy().IWantToSeeVideoNow);
    EXPECT_TRUE(s.panel("mcEarnCoins")->visible());
}

TEST_F(EarnPanel, TheSocialPromptComesEverySeventhLevelWhileAPageIsUnopened) {
    struct Case {
        int64_t level;
        bool a, b, c, shows;
    } cases[] = {{7, false, false, false, true},  {14, true, true, false, true},
                 {21, true, false, true, true},   {7, true, true, true, false},
                 {8, false, false, false, false}, {13, false, false, false, false}};
    Launch& a = home();
    ShellRoot& s = *a.shell;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        s.panel("socialPopUps")->setVisible(false);
        s.ssst = c.level;
        s.online().socA = c.a, s.online().socB = c.b, s.online().socC = c.c;
        s.economy().socialPop();
        EXPECT_EQ(s.panel("socialPopUps")->visible(), c.shows);
        EXPECT_EQ(s.panel("socialPopUps")->path("popMc/txt1")->currentLabel(), s.languge);
    }
}

}  // namespace
}  // namespace bv::test
