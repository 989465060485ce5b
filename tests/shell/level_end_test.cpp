// What follows a completed level: one popup at a time over the
// level-complete screen, the reward box and what it pays, the reward popup
// of a watched video, and the sparkle.
#include <gtest/gtest.h>

#include "economy/economy.h"
#include "levelflow/levelflow.h"
#include "runtime/stage.h"
#include "tests/shell/support/fixture_level.h"
#include "tests/shell/support/shell_fixture.h"

namespace bv::test {
namespace {

// The reward box's coin flight, then its 300 ms.
constexpr int64_t kBoxClosesMs = 30 * 1000 / 30 + 400;

class LevelEnd : public ShellTest {
protected:
    std::shared_ptr<FixtureLog> levelLog = std::make_shared<FixtureLog>();
    FixtureLevel* level = nullptr;

    Launch& home(bool fresh = true) {
        if (fresh) {
            app.reset();
            std::filesystem::remove_all(dir);
            std::filesystem::create_directories(dir);
        }
        Launch& a = relaunch(realAssets());
        a.levelLoader = [this](const LevelSource&) -> Result<std::unique_ptr<LevelRoot>> {
            auto l = std::make_unique<FixtureLevel>(levelLog);
            level = l.get();
            return std::unique_ptr<LevelRoot>(std::move(l));
        };
        a.start();
        a.toHome();
        a.dismissStartPopups();
        return a;
    }
    // Level n escaped: its room on the end scene with a level-complete screen.
    void complete(Launch& a, int n) {
        a.playLevel(std::min(n, 10));
        a.shell->ssst = n;
        FixtureRoom& room = level->room();
        room.label = "end";
        room.cong = Visual::make("mcGameCong");
        room.cong->addChild(Visual::make("txtCoins"));
        a.shell->shared_object(n);
    }
    // Which of the completion's popups show.
    std::vector<std::string> shown(ShellRoot& s) {
        std::vector<std::string> out;
        for (const char* p : {"RewardBox", "ratemepanel", "socialPopUps", "loginpopup"})
            if (s.panel(p)->visible()) out.push_back(p);
        return out;
    }
    using Names = std::vector<std::string>;
};

// Level 28 brings all four: the reward box, then the rate-me question, then
// the social links, then the sign-in invitation, each alone and each taking
// its own taps.
TEST_F(LevelEnd, ThePopupsOfACompletionComeOneAtATime) {
    Launch& a = home();
    ShellRoot& s = *a.shell;
    complete(a, 28);
    EXPECT_EQ(shown(s), Names{"RewardBox"});
    a.tap(s.panel("RewardBox")->child("clm"));
    a.advance(kBoxClosesMs);
    EXPECT_EQ(shown(s), Names{"ratemepanel"});
    a.tap(s.panel("ratemepanel")->child("no"));
    EXPECT_EQ(shown(s), Names{"socialPopUps"});
    a.tap(s.panel("socialPopUps")->child("mcClose"));
    a.advance(1);
    EXPECT_EQ(shown(s), Names{"loginpopup"});
    a.tap(s.panel("loginpopup")->child("clbtn"));
    a.advance(1);
    EXPECT_EQ(shown(s), Names{});
}

TEST_F(LevelEnd, WithoutARewardBoxTheQuestionComesAtOnceAndLeavingDropsTheRest) {
    Launch& a = home();
    ShellRoot& s = *a.shell;
    s.completedMap().put("Rew7", Value(true));
    complete(a, 7);
    EXPECT_EQ(shown(s), Names{"ratemepanel"});
    // Home before answering: nothing of this completion follows later.
    s.MainMenu();
    s.panel("ratemepanel")->setVisible(false);
    s.levelFlow().nextCompletionPopup();
    EXPECT_EQ(shown(s), Names{});
}

// The reward counts the coins really charged for hints, and the count waits
// for the claim: a stop with the box still open keeps it for the next time.
TEST_F(LevelEnd, TheSpentCountWaitsForTheClaim) {
    Launch& a = home();
    ShellRoot& s = *a.shell;
    a.playLevel(3);
    level->room().label = "main1";
    s.totalCoins = 100;
    for (int i = 0; i < 12; ++i)
        s.deductHint1PuzzleCoins([](bool) {}, 3, std::to_string(100 + i), 2);
    // A hint asked for on the end scene is granted but not charged.
    level->room().label = "end";
    s.deductHint1PuzzleCoins([](bool) {}, 3, "999", 2);
    EXPECT_EQ(s.totalCoins, 40);
    EXPECT_EQ(s.levelFlow().SpentCount.at(3), Value(int64_t(60)));
    complete(a, 3);
    EXPECT_EQ(s.panel("RewardBox")->child("r2")->shownText(), "6");
    EXPECT_EQ(readRecord("brisvane.conf").get("SpentCount").at(3), Value(int64_t(60)));

    // The app stops with the box open; the next completion pays the same.
    Launch& b = home(false);
    ShellRoot& t = *b.shell;
    EXPECT_EQ(t.levelFlow().SpentCount.at(3), Value(int64_t(60)));
    EXPECT_FALSE(t.completedMap().has("Rew3"));
    complete(b, 3);
    VisualPtr box = t.panel("RewardBox");
    EXPECT_EQ(box->child("r2")->shownText(), "6");
    const int64_t before = t.totalCoins;
    b.tap(box->child("clm"));
    EXPECT_EQ(t.totalCoins, before + 6);
    // Every display but the box's own shows the claim at once.
    EXPECT_EQ(level->room().cong->child("txtCoins")->shownText(), std::to_string(before + 6));
    EXPECT_EQ(box->child("coinTxt")->shownText(), std::to_string(before));
    b.advance(kBoxClosesMs);
    EXPECT_EQ(box->child("coinTxt")->shownText(), std::to_string(before + 6));
    EXPECT_EQ(t.levelFlow().SpentCount.at(3), Value(int64_t(0)));
    Value rec = readRecord("brisvane.conf");
    EXPECT_EQ(rec.get("SpentCount").at(3), Value(int64_t(0)));
    EXPECT_EQ(rec.get("completed").get("Rew3"), Value(true));
}

// ---- the reward popup

TEST_F(LevelEnd, TheRewardPopupPaysWhatItOfferedOnceAndThenGoes) {
    Launch& a = home();
    ShellRoot& s = *a.shell;
    s.economy().earnCoins2(0);  // the keys page, last shown
    s.economy().showCoinsPanel(false);
    s.economy().NewTotalKeyCount = 2;
    s.economy().doWatchVideoAction();
    VisualPtr pop = s.panel("rewardpop");
    ASSERT_TRUE(pop->visibleOnStage());
    EXPECT_EQ(pop->currentFrame(), 2);
    EXPECT_EQ(pop->child("TtxtKey")->shownText(), "2");
    // The earn panel's page changes while the popup waits: the offer stands.
    s.earnCoins(0);
    s.economy().showCoinsPanel(false);
    a.advance(60000);
    ASSERT_TRUE(pop->visibleOnStage()) << "only the claim closes it";
    const int64_t coins = s.totalCoins;
    a.tap(pop->child("clm1"));
    a.tap(pop->child("clm1"));
    EXPECT_EQ(s.economy().NewTotalKeyCount, 3);
    EXPECT_EQ(s.totalCoins, coins);
    EXPECT_TRUE(pop->child("key1")->isPlaying());
    a.advance(11 * 1000 / 30 + 50);
    EXPECT_EQ(pop->child("TtxtKey")->shownText(), "3");
    EXPECT_TRUE(pop->visible());
    a.advance(800);
    EXPECT_FALSE(pop->visible());
    EXPECT_EQ(s.economy().NewTotalKeyCount, 3);
    EXPECT_EQ(readRecord("brisvane.conf").get("NewTotalKeyCount").asReal(), 3);
}

// ---- the sparkle

TEST_F(LevelEnd, TheSparklePlaysOnceAndMarksTheNewsOnTheLevelSelectOnly) {
    for (const char* screen : {"title1", "gameselection"}) {
        SCOPED_TRACE(screen);
        Launch& a = home();
        ShellRoot& s = *a.shell;
        s.gotoPosition(screen);
        VisualPtr marker = s.panel("news_btn")->child("exm");
        marker->setVisible(false);
        VisualPtr layer = s.panel("GL");
        s.economy().glitterFun();
        ASSERT_EQ(layer->children().size(), 1u);
        EXPECT_TRUE(layer->visibleOnStage());
        a.advance(500);
        EXPECT_TRUE(s.economy().glitter_mc && s.economy().glitter_mc->visible());
        a.advance(2000);
        EXPECT_TRUE(layer->children().empty()) << "nothing of it is left";
        EXPECT_EQ(s.economy().glitter_mc, nullptr);
        EXPECT_EQ(marker->visible(), std::string(screen) == "gameselection");
    }
}

}  // namespace
}  // namespace bv::test
