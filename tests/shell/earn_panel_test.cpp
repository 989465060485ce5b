// The earn panel's pages and its close, and the invite popup's close: every
// panel the home screen opens can be closed again.
#include <gtest/gtest.h>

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
        if (VisualPtr pop = a.shell->panel("beginner_pop"); pop->visible()) a.shell->begginerFun();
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
        EXPECT_EQ(s.selectedState, 0);
        press(a, panel->child("btnClose"));
        EXPECT_FALSE(panel->visible());
        EXPECT_EQ(readRecord("brisvane.conf").get("tcoin"), Value(int64_t(73)));
        // Its dispatcher goes with it: a press where the close was does nothing now.
        s.earnCoins(0);
        s.showCoinsPanel(false);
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

}  // namespace
}  // namespace bv::test
