// Paid hints: charged at once when the balance covers them, free for ever
// after under their key, and the not-enough page when coins are short.
#include <gtest/gtest.h>

#include "economy/economy.h"
#include "levelflow/levelflow.h"
#include "runtime/stage.h"
#include "tests/shell/support/fixture_level.h"
#include "tests/shell/support/shell_fixture.h"

namespace bv::test {
namespace {

// Asks for hints inside a level and follows the coins, the lists of paid keys and the answer given
// back. ask() collects each answer in answers, so an empty list means the request was never
// answered, which differs from a no. inLevel() starts a new launch on the same save folder, which
// lets a test check what a restart keeps. Balances are set by hand before each request, so the
// price of five shows in what is left.
class PaidHints : public ShellTest {
protected:
    std::shared_ptr<FixtureLog> levelLog = std::make_shared<FixtureLog>();
    std::vector<bool> answers;

    Launch& inLevel(int n = 1) {
        Launch& a = relaunch(realAssets());
        a.levelLoader = [this](const LevelSource&) -> Result<std::unique_ptr<LevelRoot>> {
            return std::unique_ptr<LevelRoot>(std::make_unique<FixtureLevel>(levelLog));
        };
        a.start();
        a.toHome();
        a.dismissStartPopups();
        a.playLevel(n);
        return a;
    }
    // The level is taken from ssst, so a level must have been started first. kind chooses the list
    // that remembers the key: in these tests 2 goes to ZSarrShownHint and 0 to SarrShownHint.
    void ask(ShellRoot& s, const std::string& key, int kind = 2) {
        s.deductHint1PuzzleCoins([this](bool ok) { answers.push_back(ok); }, s.ssst, key, kind);
    }
    VisualPtr hintPanel(ShellRoot& s) {
        return s.panel("mcHint11PuzzleContainer")->child("mcHint11Puzzle");
    }
    static bool holds(const Value& list, const std::string& key) {
        for (size_t i = 0; i < list.size(); ++i)
            if (list.at(i) == Value(key)) return true;
        return false;
    }
};

TEST_F(PaidHints, FiveCoinsPayAtOnceAndTheSameHintIsFreeAfterARestart) {
    Launch& a = inLevel(1);
    ShellRoot& s = *a.shell;
    s.totalCoins = 5;
    ask(s, "121");
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_EQ(s.totalCoins, 0);
    EXPECT_FALSE(s.panel("mcHint11PuzzleContainer")->visible());
    EXPECT_TRUE(s.hintvar);
    EXPECT_EQ(s.levelFlow().SpentCount.at(1), Value(int64_t(5)));
    // Read without calling MainStorage first, so the payment must have saved the new balance and
    // the key by itself.
    Value rec = readRecord("brisvane.conf");
    EXPECT_EQ(rec.get("tcoin"), Value(int64_t(0)));
    EXPECT_TRUE(holds(rec.get("ZSarrShownHint"), "121"));
    // After a restart the key still holds: nothing more is charged.
    Launch& b = inLevel(1);
    ShellRoot& t = *b.shell;
    // Enough for four hints, so a second charge for the same key would show as 15.
    t.totalCoins = 20;
    answers.clear();
    ask(t, "121");
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_EQ(t.totalCoins, 20);
}

TEST_F(PaidHints, KindZeroKeepsItsOwnList) {
    Launch& a = inLevel(1);
    ShellRoot& s = *a.shell;
    // Ten coins cover exactly two hints. The 0 at the end proves that both requests were charged,
    // since a free second one would leave 5.
    s.totalCoins = 10;
    ask(s, "1300", 0);
    EXPECT_TRUE(holds(s.economy().SarrShownHint, "1300"));
    EXPECT_FALSE(holds(s.ZSarrShownHint, "1300"));
    ask(s, "1300", 2);  // the other list does not know it: charged again
    EXPECT_EQ(s.totalCoins, 0);
}

TEST_F(PaidHints, ShortOfCoinsTheNotEnoughPageShowsAndClosingAnswersNo) {
    Launch& a = inLevel(1);
    ShellRoot& s = *a.shell;
    // One coin below the price, the closest balance that must be refused.
    s.totalCoins = 4;
    ask(s, "122");
    VisualPtr page = hintPanel(s);
    ASSERT_TRUE(page && page->visibleOnStage());
    EXPECT_EQ(page->currentFrame(), 2);
    EXPECT_EQ(page->child("txtCoins")->shownText(), "4");
    // While the page is up the request is still open. The no arrives when the page is closed.
    EXPECT_TRUE(answers.empty());
    a.tap(page->child("btnClose"));
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_EQ(s.totalCoins, 4);
    EXPECT_FALSE(s.panel("mcHint11PuzzleContainer")->visible());
    // A refused hint must not be remembered, or it would be free the next time.
    EXPECT_FALSE(holds(s.ZSarrShownHint, "122"));
}

TEST_F(PaidHints, CoinsEarnedMeanwhileEndTheRequestUnanswered) {
    for (const char* button : {"btnConfirm", "btnConfirm1"}) {
        SCOPED_TRACE(button);
        // answers belongs to the test and not to the launch, so it is emptied for each button.
        answers.clear();
        Launch& a = inLevel(1);
        ShellRoot& s = *a.shell;
        s.totalCoins = 2;
        ask(s, "123");
        a.tap(hintPanel(s)->child(button));
        VisualPtr earn = s.panel("mcEarnCoins");
        ASSERT_TRUE(earn->visibleOnStage());
        // The two buttons lead to the same panel and differ in the state they leave: 11 for
        // btnConfirm, 10 for btnConfirm1.
        EXPECT_EQ(s.economy().selectedState, std::string(button) == "btnConfirm" ? 11 : 10);
        // Now enough for the hint, so the unchanged 7 below shows that closing the panel does not
        // charge for it after all.
        s.totalCoins = 7;  // a video's reward
        a.tap(earn->child("btnClose"));
        EXPECT_FALSE(s.panel("mcHint11PuzzleContainer")->visible());
        EXPECT_TRUE(answers.empty()) << "the player asks again with the hint button";
        EXPECT_EQ(s.totalCoins, 7);
    }
}

}  // namespace
}  // namespace bv::test
