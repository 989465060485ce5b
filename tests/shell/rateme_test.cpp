// The rate-me popup after a completed level: yes, no, and when it stops asking.
#include <gtest/gtest.h>

#include "economy/economy.h"
#include "levelflow/levelflow.h"
#include "runtime/stage.h"
#include "tests/shell/support/shell_fixture.h"

namespace bv::test {
namespace {

// Each launch starts on the home screen. The popup is then asked for through mrate(), the step a
// completed level takes, so no level has to be played.
class RateMe : public ShellTest {
protected:
    // Review support is set before the start, so the whole run sees the same answer.
    Launch& home(bool reviewSupported) {
        Launch& a = relaunch(realAssets());
        a.fakes.reviewPrompt->setSupported(reviewSupported);
        a.start();
        a.toHome();
        a.dismissStartPopups();
        return a;
    }
    // Later RATE events overwrite earlier ones, so the last rating wins. It is empty when none was
    // logged.
    std::string lastRating(Launch& a) {
        std::string item;
        for (const auto& e : a.fakes.analytics->events())
            if (e.name == "RATE")
                for (const auto& [k, v] : e.params)
                    if (k == "ITEM_ID") item = v;
        return item;
    }
};

struct AnswerCase {
    const char* what;
    bool reviewSupported;
    const char* answer;  // "yes" or "no"
    const char* logged;
    bool stopsAsking;
};

// The cases share one saved record, so the answer that stops the asking has to come last; placed
// earlier, it would keep the popup from the cases after it.
TEST_F(RateMe, OnlyAYesWhereReviewsWorkStopsTheAsking) {
    for (AnswerCase c : {AnswerCase{"no", true, "no", "RATEUS_NO", false},
                         AnswerCase{"yes without review", false, "yes", "RATEUS_YES", false},
                         AnswerCase{"yes with review", true, "yes", "RATEUS_YES", true}}) {
        SCOPED_TRACE(c.what);
        Launch& a = home(c.reviewSupported);
        ShellRoot& s = *a.shell;
        VisualPtr pop = s.panel("ratemepanel");
        s.levelFlow().mrate();
        ASSERT_TRUE(pop->visibleOnStage());
        // Frame 2 is the open popup, and closing it must return it to frame 1.
        EXPECT_EQ(pop->currentFrame(), 2);
        // A press on a button's label reaches the button.
        a.tap(pop->child(c.answer)->child("txt"));
        EXPECT_EQ(lastRating(a), c.logged);
        EXPECT_FALSE(pop->visible());
        EXPECT_EQ(pop->currentFrame(), 1);
        EXPECT_EQ(s.economy().ratemeshowyes, c.stopsAsking);
        EXPECT_EQ(a.fakes.reviewPrompt->requests(), c.stopsAsking ? 1 : 0);
        s.MainStorage();
        // A missing field and a false one both count as still asking.
        EXPECT_EQ(readRecord("brisvane.conf").get("ratemeshowyes") == Value(true), c.stopsAsking);
        s.levelFlow().mrate();  // the next completed level
        EXPECT_EQ(pop->visible(), !c.stopsAsking);
    }
}

// Going away and returning to the title closes the popup without an answer, so nothing is stored
// and the next mrate() shows it again.
TEST_F(RateMe, AnUnansweredPopupGoesWithTheNextHomeVisitAndComesBack) {
    Launch& a = home(true);
    ShellRoot& s = *a.shell;
    s.languge = "german";
    s.levelFlow().mrate();
    VisualPtr pop = s.panel("ratemepanel");
    EXPECT_EQ(pop->child("txt2")->currentLabel(), "german");
    EXPECT_EQ(pop->child("no")->child("txt")->currentLabel(), "german");
    s.gotoPosition("gameselection");
    s.gotoPosition("title1");
    EXPECT_FALSE(pop->visible());
    EXPECT_EQ(pop->currentFrame(), 1);
    EXPECT_FALSE(s.economy().ratemeshowyes);
    s.levelFlow().mrate();
    EXPECT_TRUE(pop->visible());
}

}  // namespace
}  // namespace bv::test
