// Every display of the two balances follows them at once: the screens'
// counters, the panels that show them, the running level's coin text and the
// level-complete screen.
#include <gtest/gtest.h>

#include "runtime/stage.h"
#include "tests/shell/support/fixture_level.h"
#include "tests/shell/support/shell_fixture.h"

namespace bv::test {
namespace {

class CoinDisplays : public ShellTest {
protected:
    std::shared_ptr<FixtureLog> levelLog = std::make_shared<FixtureLog>();
    FixtureLevel* level = nullptr;

    Launch& home() {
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
    // A stand-in for a display the room makes: a holder with earnbtn1/txtCoins.
    static VisualPtr coinHolder(const char* name) {
        VisualPtr holder = Visual::make(name);
        VisualPtr button = Visual::make("earnbtn1");
        button->addChild(Visual::make("txtCoins"));
        holder->addChild(button);
        VisualPtr text = Visual::make("txtCoins");
        holder->addChild(text);
        return holder;
    }
    static std::string shown(const VisualPtr& root, const std::string& path) {
        VisualPtr v = root->path(path);
        return v ? v->shownText() : "(none)";
    }
};

TEST_F(CoinDisplays, EveryShowingDisplayTakesTheNewBalances) {
    struct Case {
        const char* what;
        std::string screen;
        std::function<void(ShellRoot&)> setUp;
        std::vector<std::string> coins, keys;  // shell paths that show them
    } cases[] = {
        {"home counters", "title1", {}, {"txtCoins"}, {"txtCoins2"}},
        {"daily gift",
         "title1",
         [](ShellRoot& s) { s.panel("Daily_Gift")->setVisible(true); },
         {"Daily_Gift/txtCoins"},
         {"Daily_Gift/txtKeys"}},
        {"earn panel on home",
         "title1",
         [](ShellRoot& s) { s.earnCoins(0); },
         {"mcEarnCoins/txtCoins"},
         {"mcEarnCoins/txtCoins2"}},
        {"level select counters", "gameselection", {}, {"coinTxt"}, {"keyTxt"}},
        {"earn panel on the level select",
         "gameselection",
         [](ShellRoot& s) { s.earnCoins2(0); },
         {"mcEarnCoins/txtCoins"},
         {"mcEarnCoins/txtCoins2"}},
        {"hint panel, shown or not",
         "gameselection",
         {},
         {"mcHint11PuzzleContainer/mcHint11Puzzle/txtCoins"},
         {}},
        {"walkthrough panel",
         "title1",
         [](ShellRoot& s) { s.panel("mcWalkthrough")->setVisible(true); },
         {"mcWalkthrough/txtCoins"},
         {}},
        {"reward box before its claim",
         "title1",
         [](ShellRoot& s) { s.newrewardfun(); },
         {"RewardBox/coinTxt"},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Launch& a = home();
        ShellRoot& s = *a.shell;
        s.gotoPosition(c.screen);
        if (c.setUp) c.setUp(s);
        s.totalCoins = 123;
        s.NewTotalKeyCount = 7;
        s.updateCoins();
        for (const auto& p : c.coins) EXPECT_EQ(shown(s.view(), p), "123") << p;
        for (const auto& p : c.keys) EXPECT_EQ(shown(s.view(), p), "7") << p;
        Value rec = readRecord("brisvane.conf");
        EXPECT_EQ(rec.get("tcoin"), Value(int64_t(123)));
        EXPECT_EQ(rec.get("NewTotalKeyCount").asReal(), 7);
    }
}

// In a level the running level's coin text follows the balance; once the
// room is on its end scene, the level-complete screen's does instead.
TEST_F(CoinDisplays, TheRunningLevelOrItsCompleteScreenShowsTheBalance) {
    struct Case {
        int level;
        std::string label;
        const char* shows;  // what takes the balance
    } cases[] = {
        {1, "main1", "hud"}, {1, "end", "cong"}, {10, "game", "hud"}, {11, "main2", "room"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + " " + c.label);
        Launch& a = home();
        ShellRoot& s = *a.shell;
        a.playLevel(std::min(c.level, 10));
        s.ssst = c.level;  // past the online count, the room clip carries its own coin text
        FixtureRoom& room = level->room();
        room.label = c.label;
        room.hud = coinHolder("mcGamePlayUI");
        room.cong = coinHolder("mcGameCong");
        VisualPtr own = coinHolder("own");
        room.visual()->addChild(own->child("earnbtn1"));
        levelLog->updateCoinsCalls = 0;
        s.totalCoins = 77;
        s.updateCoins();
        const std::string want = c.shows;
        EXPECT_EQ(shown(room.hud, "earnbtn1/txtCoins"), want == "hud" ? "77" : "");
        EXPECT_EQ(shown(room.visual(), "earnbtn1/txtCoins"), want == "room" ? "77" : "");
        EXPECT_EQ(shown(room.cong, "txtCoins"), want == "cong" ? "77" : "");
        EXPECT_EQ(levelLog->updateCoinsCalls, want == "cong" ? 0 : 1)
            << "the room refreshes its own";
    }
}

// A balance changed at home after the screen was set up (keys turned into
// coins) shows on the level page's plate when a level opens; the start card
// of a replay carries the plate as the first one does.
TEST_F(CoinDisplays, TheLevelPagesPlateShowsTheBalanceOnEveryStartCard) {
    Launch& a = relaunch(realAssets());
    a.levelLoader = [this](const LevelSource&) -> Result<std::unique_ptr<LevelRoot>> {
        auto l = std::make_unique<FixtureLevel>(levelLog);
        level = l.get();
        return std::unique_ptr<LevelRoot>(std::move(l));
    };
    a.start();
    a.shell->NewTotalKeyCount = 3;
    a.shell->totalCoins = 40;
    a.toHome();
    a.dismissStartPopups();
    ShellRoot& s = *a.shell;
    VisualPtr pop = s.panel("key_converter_popup");
    ASSERT_TRUE(pop->visible());
    a.tap(pop->child("convert_btn"));
    a.advance(3000);
    ASSERT_EQ(s.totalCoins, 55);
    a.playLevel(1);
    VisualPtr plate = s.panel("earnbtn1");
    EXPECT_TRUE(plate->visibleOnStage()) << "the first start card";
    EXPECT_EQ(plate->shownText(), "55");
    // Played to its end, where the complete screen has a plate of its own.
    level->room().label = "end";
    s.shared_object(1);
    a.advance(5000);
    EXPECT_FALSE(plate->visible());
    s.totalCoins = 70;  // earned on the complete screen
    s.updateCoins();
    s.Lplayagnfn();
    a.advance(100);
    EXPECT_EQ(level->room().label, "start");
    EXPECT_TRUE(plate->visible()) << "the replay's start card";
    EXPECT_EQ(plate->shownText(), "70");
}

// The gift's claim flies to its counter: the counts take it as it lands.
TEST_F(CoinDisplays, TheDailyGiftShowsAClaimAsItsFlightLands) {
    Launch& a = home();
    ShellRoot& s = *a.shell;
    s.openDailyGift();
    VisualPtr gift = s.panel("Daily_Gift");
    ASSERT_TRUE(gift->visibleOnStage());
    const int64_t coins = s.totalCoins;
    a.tap(gift->child("c1"));
    a.tap(gift->child("k1"));
    EXPECT_EQ(gift->child("txtCoins")->shownText(), std::to_string(coins));
    EXPECT_EQ(gift->child("txtKeys")->shownText(), "0");
    a.advance(2000);
    EXPECT_EQ(gift->child("txtCoins")->shownText(), std::to_string(coins + 5));
    EXPECT_EQ(gift->child("txtKeys")->shownText(), "1");
    EXPECT_EQ(s.panel("txtCoins")->shownText(), std::to_string(coins + 5));
}

}  // namespace
}  // namespace bv::test
