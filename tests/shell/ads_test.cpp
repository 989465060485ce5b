// Ads in the shell, against the scripted ad service: the in-level ad timer
// and its loading popup, what an open and a close do to the game, reports in
// every order, and what a watched video pays by where it was asked for.
#include <gtest/gtest.h>

#include <algorithm>

#include "runtime/stage.h"
#include "tests/shell/support/fixture_level.h"
#include "tests/shell/support/shell_fixture.h"

namespace bv::test {
namespace {

constexpr int64_t kTickMs = 60000;

class AdsTest : public ShellTest {
protected:
    std::shared_ptr<FixtureLog> levelLog = std::make_shared<FixtureLog>();
    FixtureLevel* level = nullptr;

    // The home screen of a start with the ad service as `script` sets it up.
    Launch& home(const std::function<void(FakeAds&)>& script = {}) {
        // Every start is a new installation.
        app.reset();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        Launch& a = relaunch(realAssets());
        a.levelLoader = [this](const LevelSource&) -> Result<std::unique_ptr<LevelRoot>> {
            auto l = std::make_unique<FixtureLevel>(levelLog);
            level = l.get();
            return std::unique_ptr<LevelRoot>(std::move(l));
        };
        if (script) script(*a.fakes.ads);
        a.start();
        a.toHome();
        a.dismissStartPopups();
        return a;
    }
    // A level in play, its page entered once before (so entries request ads).
    Launch& inLevel(const std::function<void(FakeAds&)>& script = {}) {
        Launch& a = home(script);
        timerStart = a.clock.now();  // the first level page starts the timer
        a.playLevel(1);
        level->room().label = "main1";
        a.fakes.ads->calls.clear();
        return a;
    }
    // Right up to the timer's next tick, and through it.
    void toNextTick(Launch& a) {
        const int64_t now = a.clock.now();
        a.advance(timerStart + ((now - timerStart) / kTickMs + 1) * kTickMs - now);
    }
    int64_t timerStart = 0;
    // Long enough for every scripted report, short of the timer's next tick.
    static constexpr int64_t kReportsMs = 40000;

    static int stopsIn(const Launch& a) {
        int n = 0;
        for (const auto& e : a.sound.log()) n += e.type == SoundEvent::Type::StopAll;
        return n;
    }
    static bool adLoadShowing(ShellRoot& s) { return s.adload && s.adload->visibleOnStage(); }
    int64_t coinsAfterVideo(Launch& a, std::function<void()> ask) {
        const int64_t before = a.shell->totalCoins;
        ask();
        a.advance(60000);
        return a.shell->totalCoins - before;
    }
};

// ---- the in-level ad timer

TEST_F(AdsTest, TheTimerCountsOnlyWithALevelAttachedAndOutOfTheBackground) {
    Launch& a = home([](FakeAds& ads) { ads.loads.setDefault({.ok = false}); });
    ShellRoot& s = *a.shell;
    a.advance(5 * kTickMs);
    EXPECT_EQ(s.ads_count, 0) << "the timer starts with the first level page";
    a.playLevel(1);
    a.advance(4 * kTickMs);
    EXPECT_EQ(s.ads_count, 4);
    // The level select counts nothing; the count carries into the next level.
    s.MainMenu();
    a.advance(3 * kTickMs);
    EXPECT_EQ(s.ads_count, 4);
    a.playLevel(2);
    EXPECT_EQ(s.ads_count, 4);
    // In the background nothing is counted.
    s.deActivate();
    a.advance(2 * kTickMs);
    EXPECT_EQ(s.ads_count, 4);
    s.Activate();
    a.advance(kTickMs);
    EXPECT_EQ(s.ads_count, 5);
    EXPECT_EQ(a.fakes.ads->calls.count("showInterstitial"), 1)
        << "only the second page entry asked";
}

// With none ready, the count stays at ten and more: every counted tick asks
// again; each request silences the game, and the refusal gives the level its
// music back.
TEST_F(AdsTest, WithNoAdReadyEveryTickFromTheTenthAsksAgain) {
    Launch& a = inLevel([](FakeAds& ads) { ads.loads.setDefault({.ok = false}); });
    ShellRoot& s = *a.shell;
    s.ads_count = 8;
    toNextTick(a);
    a.advance(2000);
    EXPECT_EQ(a.fakes.ads->calls.count("showInterstitial"), 0);
    a.sound.clearLog();
    levelLog->calls.clear();
    for (int tick = 10; tick <= 13; ++tick) {
        SCOPED_TRACE(tick);
        toNextTick(a);
        EXPECT_FALSE(adLoadShowing(s)) << "no popup without an ad";
        EXPECT_EQ(s.ads_count, tick);
    }
    a.advance(2000);
    EXPECT_EQ(a.fakes.ads->calls.count("showInterstitial"), 4);
    EXPECT_GE(stopsIn(a), 4) << "every request stops the sound";
    EXPECT_EQ(std::count(levelLog->calls.begin(), levelLog->calls.end(), "sounseting"), 4)
        << "and every refusal brings the level's music back";
    EXPECT_FALSE(s._isAppInBackground);
}

// Wherever the request comes, it stops the sound at once, ad or no ad; a
// request that ends without an ad gives back the music of the place, and one
// whose ad opens leaves it to the ad's close.
TEST_F(AdsTest, EveryInterstitialRequestStopsTheSound) {
    struct Case {
        const char* what;
        std::function<void(FakeAds&)> script;
        const char* screen;  // where the request comes
        bool musicBack;      // bgSnd plays again once the request is over
    } cases[] = {
        {"none ready, home", [](FakeAds& ads) { ads.loads.setDefault({.ok = false}); }, "title1",
         true},
        {"none ready, level select", [](FakeAds& ads) { ads.loads.setDefault({.ok = false}); },
         "gameselection", true},
        {"no ad service", [](FakeAds& ads) { ads.setSupported(false); }, "title1", true},
        {"an ad opens", [](FakeAds& ads) { ads.interstitialShows.setDefault({.openMs = 30000}); },
         "title1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Launch& a = home(c.script);
        ShellRoot& s = *a.shell;
        s.gotoPosition(c.screen);
        a.advance(100);
        a.sound.clearLog();
        s.ShowIronsourceInterstitials();
        ASSERT_FALSE(a.sound.log().empty());
        EXPECT_EQ(a.sound.log().front().type, SoundEvent::Type::StopAll)
            << "stopped at the request";
        a.advance(1000);
        bool played = false;
        for (const auto& e : a.sound.log())
            played = played || (e.type == SoundEvent::Type::Play && e.name == "bgSnd");
        EXPECT_EQ(played, c.musicBack);
    }
}

// The tenth tick with an ad ready: the loading popup at once, the ad two
// seconds later; its open is a trip to the background, its close the way
// back, and the count starts again.
TEST_F(AdsTest, TheTenthTickShowsThePopupAndTheAdTwoSecondsLater) {
    Launch& a = inLevel([](FakeAds& ads) { ads.interstitialShows.setDefault({.openMs = 30000}); });
    ShellRoot& s = *a.shell;
    ASSERT_TRUE(a.fakes.ads->interstitialReady());
    s.languge = "german";
    s.ads_count = 9;
    toNextTick(a);
    ASSERT_TRUE(adLoadShowing(s));
    EXPECT_EQ(s.adload->currentFrame(), 1);
    EXPECT_EQ(s.adload->child("txt1")->currentLabel(), "german");
    EXPECT_EQ(s.view()->children().back(), s.adload) << "over every panel";
    a.advance(1999);
    EXPECT_EQ(a.fakes.ads->calls.count("showInterstitial"), 0);
    a.sound.clearLog();
    a.advance(1);
    EXPECT_EQ(a.fakes.ads->calls.count("showInterstitial"), 1);
    a.advance(1);
    EXPECT_TRUE(s._isAppInBackground);
    EXPECT_TRUE(s.panel("popupMc")->visible());
    EXPECT_GE(stopsIn(a), 1) << "the open silences the game";
    EXPECT_EQ(a.fakes.analytics->names().back(), "INTERSTITIAL_AD_SUCCESS");
    a.advance(30000);
    EXPECT_FALSE(adLoadShowing(s));
    EXPECT_FALSE(s.panel("popupMc")->visible());
    EXPECT_FALSE(s._isAppInBackground);
    EXPECT_EQ(s.ads_count, 0);
    EXPECT_EQ(a.fakes.ads->calls.count("loadInterstitial"), 1) << "the next one loads";
    // The timer goes on counting after the close.
    toNextTick(a);
    EXPECT_EQ(s.ads_count, 1);
}

// ---- reports in every order

TEST_F(AdsTest, InterstitialReportsInAnyOrderLeaveTheGameWhereItShouldBe) {
    struct Case {
        const char* what;
        FakeAds::Show show;
        bool background;  // the game is in the background after a minute
        bool countReset;
    } cases[] = {
        {"opens and closes", {.openMs = 5000}, false, true},
        {"closes before it opens",
         {.events = {"closed", "opened", "showSucceeded"}, .stepMs = 10},
         false,
         true},
        {"fails to show", {.ok = false}, false, false},
        {"fails once open", {.events = {"opened", "showFailed"}, .stepMs = 10}, false, false},
        {"closes twice", {.events = {"opened", "closed", "closed"}, .stepMs = 10}, false, true},
        {"never answers", {.answers = false}, false, false},
        {"stays open", {.closes = false}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Launch& a = inLevel([&](FakeAds& ads) { ads.interstitialShows.then(c.show); });
        ShellRoot& s = *a.shell;
        s.ads_count = 7;
        s.showAdPopUp(true, 1);
        s.ShowIronsourceInterstitials();
        a.advance(kReportsMs);
        EXPECT_EQ(s._isAppInBackground, c.background);
        EXPECT_EQ(s.panel("popupMc")->visible(), c.background);
        EXPECT_EQ(s.ads_count, c.countReset ? 0 : 7);
        EXPECT_EQ(adLoadShowing(s), c.background) << "hidden by every close and failure";
        if (!c.background) {
            // Nothing is left waiting: the next request reaches the service.
            s.ShowIronsourceInterstitials();
            EXPECT_EQ(a.fakes.ads->calls.count("showInterstitial"), 2);
        }
    }
}

// A stray close or failure, with no ad asked for, changes nothing but the
// loading popup.
TEST_F(AdsTest, StrayReportsChangeNothing) {
    for (const char* report : {"interstitial.closed", "interstitial.opened", "rewarded.closed",
                               "rewarded.opened", "rewarded.rewarded", "interstitial.showFailed"}) {
        SCOPED_TRACE(report);
        Launch& a = inLevel();
        ShellRoot& s = *a.shell;
        s.ads_count = 7;
        const int64_t coins = s.totalCoins;
        s.showAdPopUp(true, 1);
        a.fakes.ads->send(report);
        a.advance(100);
        EXPECT_EQ(s.ads_count, 7);
        EXPECT_FALSE(s._isAppInBackground);
        EXPECT_EQ(s.totalCoins, coins);
        EXPECT_FALSE(s.panel("rewardpop")->visible());
        const bool hides = std::string(report).find("closed") != std::string::npos ||
                           std::string(report).find("Failed") != std::string::npos;
        EXPECT_EQ(adLoadShowing(s), !hides);
    }
}

// A video asked for from the hint panel pays 5 coins straight away: what it
// pays in each order of reports, and what the game is left in.
TEST_F(AdsTest, AVideoPaysOnceWhateverTheOrderOfItsReports) {
    struct Case {
        const char* what;
        FakeAds::Show show;
        int64_t paid;
        bool background;    // still in the background a minute later
        bool countReset;    // a video closed
        bool hintHidden;    // the video opened over the hint panel
        bool inLevelAfter;  // a reward may still come for the hint panel
    } cases[] = {
        {"rewarded, then closed", {.openMs = 30000}, 5, false, true, true, false},
        {"closed, then rewarded",
         {.openMs = 30000, .rewardAfterClose = true},
         5,
         false,
         true,
         true,
         false},
        {"rewarded twice", {.openMs = 30000, .rewardTwice = true}, 5, false, true, true, false},
        {"closed early", {.openMs = 3000, .reward = false}, 0, false, true, true, true},
        {"rewarded before it opened",
         {.events = {"rewarded", "opened", "closed"}, .stepMs = 10},
         5,
         false,
         true,
         true,
         false},
        {"closed before it opened",
         {.events = {"closed", "opened", "rewarded"}, .stepMs = 10},
         5,
         false,
         true,
         true,
         false},
        {"fails to show", {.ok = false}, 0, false, false, false, false},
        {"fails once open",
         {.events = {"opened", "showFailed", "rewarded"}, .stepMs = 10},
         0,
         false,
         false,
         true,
         false},
        {"never answers", {.answers = false}, 0, false, false, false, false},
        {"stays open", {.closes = false}, 0, true, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Launch& a = inLevel([&](FakeAds& ads) {
            ads.setRewardedAvailable(true);
            ads.rewardedShows.then(c.show);
        });
        ShellRoot& s = *a.shell;
        s.totalCoins = 2;
        s.ads_count = 7;
        s.deductHint1PuzzleCoins([](bool) {}, 1, "15", 2);
        VisualPtr hint = s.panel("mcHint11PuzzleContainer");
        ASSERT_TRUE(hint->visibleOnStage());
        a.tap(hint->child("mcHint11Puzzle")->child("btnConfirm_ADS"));
        a.advance(kReportsMs);
        EXPECT_EQ(s.totalCoins, 2 + c.paid);
        EXPECT_FALSE(s.panel("rewardpop")->visible()) << "the hint panel's video has no popup";
        EXPECT_EQ(s._isAppInBackground, c.background);
        EXPECT_EQ(s.panel("popupMc")->visible(), c.background);
        EXPECT_EQ(s.ads_count, c.countReset ? 0 : 7);
        EXPECT_EQ(hint->visible(), !c.hintHidden);
        EXPECT_EQ(s.InLevel, c.inLevelAfter);
    }
}

// ---- what a video pays, by where it was asked for

TEST_F(AdsTest, WhatAVideoPaysFollowsWhereItWasAskedFor) {
    enum class From {
        EarnCoins,
        EarnKeys,
        Hint,
        RewardBoxAfterKeys,
        EarnKeysAfterAHintWithoutVideo,
        HintClosedBeforeTheVideoOpened
    };
    struct Case {
        const char* what;
        From from;
        bool popup;
        int look;  // of the popup
        int64_t coins, keys;
    } cases[] = {
        {"earn panel, coins page", From::EarnCoins, true, 1, 5, 0},
        {"earn panel, keys page", From::EarnKeys, true, 2, 0, 1},
        {"hint panel", From::Hint, false, 0, 5, 0},
        {"reward box after the keys page", From::RewardBoxAfterKeys, true, 1, 5, 0},
        {"keys page after a hint request found no video", From::EarnKeysAfterAHintWithoutVideo,
         true, 2, 0, 1},
        {"hint panel closed before its video opened", From::HintClosedBeforeTheVideoOpened, true, 1,
         5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Launch& a = inLevel([](FakeAds& ads) { ads.rewardedShows.setDefault({.openMs = 20000}); });
        ShellRoot& s = *a.shell;
        FakeAds& ads = *a.fakes.ads;
        s.totalCoins = 2;
        const double keys = s.NewTotalKeyCount;
        VisualPtr earn = s.panel("mcEarnCoins");
        if (c.from == From::EarnKeysAfterAHintWithoutVideo) {
            s.deductHint1PuzzleCoins([](bool) {}, 1, "15", 2);
            a.tap(s.panel("mcHint11PuzzleContainer")
                      ->child("mcHint11Puzzle")
                      ->child("btnConfirm_ADS"));
            a.advance(100);
            s.panel("mcHint11PuzzleContainer")->setVisible(false);
        }
        ads.setRewardedAvailable(true);
        a.advance(1);
        switch (c.from) {
            case From::EarnCoins:
                s.earnCoins(0);
                a.tap(earn->child("mcWatchVideo"));
                break;
            case From::EarnKeys:
            case From::EarnKeysAfterAHintWithoutVideo:
                s.earnCoins2(0);
                a.tap(earn->child("mcWatchVideo"));
                break;
            case From::Hint:
                s.earnCoins2(0);
                s.showCoinsPanel(false);
                s.deductHint1PuzzleCoins([](bool) {}, 1, "15", 2);
                a.tap(s.panel("mcHint11PuzzleContainer")
                          ->child("mcHint11Puzzle")
                          ->child("btnConfirm_ADS"));
                break;
            case From::HintClosedBeforeTheVideoOpened: {
                // The video comes late; the player has closed the panel by then.
                ads.rewardedShows.then({.delayMs = 3000, .openMs = 17000});
                s.deductHint1PuzzleCoins([](bool) {}, 1, "15", 2);
                VisualPtr hint = s.panel("mcHint11PuzzleContainer")->child("mcHint11Puzzle");
                a.tap(hint->child("btnConfirm_ADS"));
                a.advance(1000);
                a.tap(hint->child("btnClose"));
                break;
            }
            case From::RewardBoxAfterKeys:
                s.earnCoins2(0);
                s.showCoinsPanel(false);
                level->room().label = "end";
                s._numRewards = 5;
                s.newrewardfun();
                a.tap(s.panel("RewardBox")->child("watchAD"));
                break;
        }
        a.advance(20000);
        VisualPtr pop = s.panel("rewardpop");
        ASSERT_EQ(pop->visibleOnStage(), c.popup);
        if (c.popup) {
            EXPECT_EQ(pop->currentFrame(), c.look);
            EXPECT_EQ(pop->child("xtxt")->shownText(), c.look == 2 ? "1" : "5");
            EXPECT_EQ(s.totalCoins, 2) << "nothing is paid before the claim";
            a.tap(pop->child("clm1"));
        }
        EXPECT_EQ(s.totalCoins, 2 + c.coins);
        EXPECT_EQ(s.NewTotalKeyCount, keys + double(c.keys));
        Value rec = readRecord("brisvane.conf");
        EXPECT_EQ(rec.get("tcoin"), Value(int64_t(2 + c.coins)));
        EXPECT_EQ(rec.get("NewTotalKeyCount").asReal(), keys + double(c.keys));
    }
}

// ---- the service's start, the level page and the network coming back

TEST_F(AdsTest, WithoutTheServiceNothingIsAskedAndTheTimerStillRuns) {
    Launch& a = inLevel([](FakeAds& ads) { ads.setSupported(false); });
    ShellRoot& s = *a.shell;
    EXPECT_FALSE(a.fakes.ads->initialised());
    EXPECT_EQ(a.fakes.ads->calls.count("setInterstitialEvents"), 0);
    s.ads_count = 9;
    toNextTick(a);
    a.advance(2000);
    EXPECT_EQ(s.ads_count, 10);
    EXPECT_FALSE(adLoadShowing(s));
    s.earnCoins(0);
    a.tap(s.panel("mcEarnCoins")->child("mcWatchVideo"));
    a.advance(1000);
    EXPECT_FALSE(s.panel("rewardpop")->visible());
    EXPECT_EQ(a.fakes.ads->calls.count("showInterstitial") +
                  a.fakes.ads->calls.count("showRewardedVideo"),
              0);
}

TEST_F(AdsTest, TheServiceStartsWithItsHandlersAndAFirstLoad) {
    Launch& a = home();
    const auto& calls = a.fakes.ads->calls.all();
    std::vector<std::string> names;
    for (const auto& c : calls) names.push_back(c.name);
    EXPECT_EQ(names, (std::vector<std::string>{"initialise", "validateIntegration",
                                               "setInterstitialEvents", "loadInterstitial",
                                               "setRewardedVideoEvents"}));
    EXPECT_TRUE(a.fakes.ads->initialised());
}

TEST_F(AdsTest, LevelPagesAskForAnAdOnceALevelHasLoadedBefore) {
    Launch& a = home();
    ShellRoot& s = *a.shell;
    a.playLevel(1);
    EXPECT_EQ(a.fakes.ads->calls.count("showInterstitial"), 0)
        << "the first level page of an install";
    s.MainMenu();
    for (int n : {2, 3}) {
        a.playLevel(n);
        s.MainMenu();
    }
    EXPECT_EQ(a.fakes.ads->calls.count("showInterstitial"), 2);
}

TEST_F(AdsTest, TheNetworkComingBackReloadsAnAdAndTheQueuedDownload) {
    Launch& a = home([](FakeAds& ads) { ads.loads.setDefault({.ok = false}); });
    ShellRoot& s = *a.shell;
    // A level host is set, so the line blames the network (without one it
    // says that downloads are off by the settings).
    s.server_path = "http://127.0.0.1:9/";
    // The download popup's no-internet line (a stand-in where the art has none yet).
    VisualPtr note = s.panel("download_popup")->child("txtInfo1");
    if (!note) {
        note = Visual::make("txtInfo1");
        s.panel("download_popup")->addChild(note);
    }
    s.panel("download_popup")->setVisible(true);
    note->setVisible(false);
    a.fakes.ads->calls.clear();
    s.onConnection(false);
    EXPECT_TRUE(s.isNetworkFailed);
    EXPECT_TRUE(note->visible());
    s.onConnection(true);
    EXPECT_FALSE(s.isNetworkFailed);
    EXPECT_FALSE(note->visible());
    EXPECT_EQ(a.fakes.ads->calls.count("loadInterstitial"), 1);
    // Only after a reported failure, and only with none ready.
    s.onConnection(true);
    EXPECT_EQ(a.fakes.ads->calls.count("loadInterstitial"), 1);
    // On the level select the queued download starts again.
    s.gotoPosition("gameselection");
    s.download_progressArr = Value::newList();
    s.download_progressArr.push(Value(int64_t(14)));
    s.onConnection(false);
    EXPECT_TRUE(s.panel("nointernet_popup")->visible());
    s.onConnection(true);
    EXPECT_EQ(s.level_download, 14);
}

}  // namespace
}  // namespace bv::test
