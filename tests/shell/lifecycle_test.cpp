// A level's end, leaving it, the next level, the background and the Back key
// (an ad on show keeps it).
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>

#include "runtime/stage.h"
#include "runtime/storage.h"
#include "tests/shell/support/fixture_level.h"
#include "tests/shell/support/shell_fixture.h"

namespace bv::test {
namespace {

class Lifecycle : public ShellTest {
protected:
    std::shared_ptr<FixtureLog> levelLog = std::make_shared<FixtureLog>();
    FixtureLevel* level = nullptr;

    Launch& home(std::shared_ptr<FileOps> ops = nullptr) {
        Launch& a = relaunch({}, std::move(ops));
        a.levelLoader = [this](const LevelSource&) -> Result<std::unique_ptr<LevelRoot>> {
            auto l = std::make_unique<FixtureLevel>(levelLog);
            level = l.get();
            return std::unique_ptr<LevelRoot>(std::move(l));
        };
        a.start();
        a.toHome();
        return a;
    }
    // Opens level n (shipped levels only: 1-10) and waits for its hand-over.
    void play(Launch& a, int n) {
        a.shell->ssst = n;
        a.shell->urlstr = ShellRoot::levelFileName(n);
        a.shell->gotoPosition("game page");
        for (int i = 0; i < 200 && !a.shell->MainRefMc; ++i) a.advance(50);
        ASSERT_TRUE(a.shell->MainRefMc);
    }
    void press(Launch& a, const VisualPtr& v) {
        ASSERT_TRUE(v && v->visibleOnStage()) << (v ? v->name() : "null");
        Point p = v->bounds().centre();
        a.stage.pointerDown(p);
        a.stage.pointerUp(p);
    }
    std::vector<std::string> events(Launch& a) { return a.fakes.analytics->names(); }
    // The file as it is on disk now, without ending the frame first.
    Value onDisk(const std::string& file) const {
        auto bytes = readWholeFile(path(file), FileLimit::kSaveRecord);
        auto v = parseJson(bytes ? bytes.value() : std::string());
        return v ? v.value() : Value();
    }
};

// Counts the writes that replace each file, by name.
class CountingOps : public FileOps {
public:
    std::map<std::string, int> written;
    int rename(const std::string& from, const std::string& to) override {
        ++written[std::filesystem::path(to).filename().string()];
        return FileOps::rename(from, to);
    }
};

TEST_F(Lifecycle, ACompletionIsBookedInItsOrder) {
    Launch& a = home();
    play(a, 7);
    ShellRoot& s = *a.shell;
    s.SpentCount.set(7, Value(25));
    s.DeleteCheckArray.push(Value(3));
    a.fakes.analytics->clear();
    s.shared_object(7);
    EXPECT_EQ(s.completedMap().get("Game7"), Value(true));
    EXPECT_EQ(s.levels_completed_totally, 1);
    Value rec = readRecord("brisvane.conf");
    EXPECT_EQ(rec.get("levels_completed_totally"), Value("1"));  // saved as text
    EXPECT_EQ(rec.get("completed").get("Game7"), Value(true));
    // The spent count waits for the claim of the reward box that opened.
    EXPECT_EQ(s.SpentCount.at(7), Value(25));
    EXPECT_EQ(s._numRewards, 5);
    EXPECT_EQ(s.DeleteCheckArray, parseJson("[3, 7]").value());
    EXPECT_TRUE(s.reward_available);
    auto names = events(a);
    ASSERT_EQ(names, (std::vector<std::string>{"COINS_SPENT", "LEVEL_END"}));
    EXPECT_EQ(a.fakes.analytics->events()[0].params.at("ITEM_ID"), "25_in_L7");
    EXPECT_TRUE(s.panel("RewardBox")->visible());
    // Level 7 with the social pages not opened: the prompt waits behind the box.
    EXPECT_FALSE(s.panel("socialPopUps")->visible());
    // The congratulation music follows 300 ms later.
    a.sound.clearLog();
    a.advance(300);
    bool cong = false;
    for (const auto& e : a.sound.log()) cong |= e.type == SoundEvent::Type::Play && e.name == "congg_1";
    EXPECT_TRUE(cong);
}

struct RewardCase {
    int64_t spent, reward;
};

TEST_F(Lifecycle, TheEndRewardIsATenthOfTheSpentCoinsAndAtLeastFive) {
    for (RewardCase c : {RewardCase{0, 5}, RewardCase{59, 5}, RewardCase{60, 6}, RewardCase{125, 12},
                         RewardCase{130, 13}})
        EXPECT_EQ(ShellRoot::NumofRewardsGiven(c.spent), c.reward) << c.spent;
}

TEST_F(Lifecycle, ClaimingTheRewardPaysOnceAndASecondCompletionOffersNoBox) {
    Launch& a = home();
    play(a, 4);
    ShellRoot& s = *a.shell;
    s.SpentCount.set(4, Value(130));
    s.shared_object(4);
    VisualPtr box = s.panel("RewardBox");
    EXPECT_EQ(box->child("r2")->shownText(), "13");
    EXPECT_EQ(box->child("r3")->shownText(), "18");
    int64_t before = s.totalCoins;
    // The rate-me question and the sign-in invitation (level 4) are answered first.
    s.panel("ratemepanel")->setVisible(false);
    s.panel("loginpopup")->setVisible(false);
    press(a, box->child("clm"));
    press(a, box->child("clm"));  // the button is disarmed after the first press
    EXPECT_EQ(s.totalCoins, before + 13);
    EXPECT_EQ(readRecord("brisvane.conf").get("completed").get("Rew4"), Value(true));
    a.advance(28 * 34 + 300);
    EXPECT_FALSE(box->visible());
    // Again: the completion stands, no second box.
    s.shared_object(4);
    EXPECT_FALSE(box->visible());
    EXPECT_FALSE(s.reward_available);
    EXPECT_EQ(s.levels_completed_totally, 1);
}

TEST_F(Lifecycle, LevelOneHundredHasNoRewardBox) {
    Launch& a = home();
    play(a, 2);
    ShellRoot& s = *a.shell;
    s.ssst = 100;
    s.shared_object(100);
    EXPECT_FALSE(s.panel("RewardBox")->visible());
    EXPECT_TRUE(s.reward_available);
}

TEST_F(Lifecycle, SignedOutPlayersAreAskedToSignInEveryFourthLevel) {
    for (int n : {8, 9}) {
        Launch& a = home();
        play(a, 1);
        a.shell->ssst = n;
        a.shell->ratemeshowyes = true;
        a.shell->completedMap().put("Rew" + std::to_string(n), Value(true));  // no box to wait for
        a.shell->shared_object(n);
        EXPECT_EQ(a.shell->panel("loginpopup")->visible(), n == 8) << n;
    }
}

TEST_F(Lifecycle, LeavingStoresTheRecordAndAsksForACloudSaveOnlyFromPlay) {
    struct Case {
        const char* label;
        bool cloud;
    };
    for (Case c : {Case{"start", false}, Case{"end", false}, Case{"add", false}, Case{"empty", false},
                   Case{"inst", false}, Case{"game", true}, Case{"main3", true}, Case{"zoom2", true}}) {
        Launch& a = home();
        play(a, 5);
        ShellRoot& s = *a.shell;
        s.isConnectedToGames = true;
        level->room().label = c.label;
        level->room().data.put("open1", Value(true));
        s.MainMenu();
        EXPECT_EQ(s.DelayDrive != 0, c.cloud) << c.label;
        EXPECT_FALSE(s.MainRefMc);
        EXPECT_EQ(s.positionLabel(), "gameselection");
        EXPECT_EQ(readRecord("File1to20.conf").get("Game5").get("open1"), Value(true)) << c.label;
        EXPECT_EQ(levelLog->calls.back(), "unload");
    }
}

TEST_F(Lifecycle, LeavingBeforeTheStartSceneRanStoresNothing) {
    Launch& a = home();
    play(a, 6);
    level->room().holder = false;
    a.shell->MainMenu();
    EXPECT_FALSE(readRecord("File1to20.conf").has("Game6"));
    EXPECT_EQ(a.shell->positionLabel(), "gameselection");
}

TEST_F(Lifecycle, GoingToTheBackgroundBeforeTheRoomHasASaveHolderKeepsTheOldRecord) {
    Launch& a = home();
    // What the level stored in an earlier run.
    Value earlier = parseJson(R"({"obj_taken2": true, "saved": true})").value();
    a.shell->ssst = 6;
    a.shell->storeData1(&earlier);
    play(a, 6);
    ShellRoot& s = *a.shell;
    level->room().holder = false;  // attached, its start scene not run yet
    s.totalCoins = 61;
    a.stage.fireApp(AppEvent::Deactivate);
    EXPECT_TRUE(s.panel("popupMc")->visible());
    EXPECT_EQ(readRecord("brisvane.conf").get("tcoin"), Value(int64_t(61)));
    EXPECT_EQ(readRecord("File1to20.conf").get("Game6"), earlier);
    EXPECT_EQ(s.Game(6), earlier);
    a.stage.fireApp(AppEvent::Activate);
    press(a, s.panel("popupMc")->child("continu"));
    EXPECT_FALSE(s.panel("popupMc")->visible());
    EXPECT_TRUE(s.MainRefMc);
}

TEST_F(Lifecycle, NextGoesToThePageOfTheFollowingLevel) {
    Launch& a = home();
    play(a, 10);
    ShellRoot& s = *a.shell;
    s.ssst = 15;
    s.onclickNextFun();
    EXPECT_EQ(s.ssst, 16);
    EXPECT_EQ(s.Fframe, 2);
    EXPECT_EQ(s.ssnum, 16);
    EXPECT_EQ(s.positionLabel(), "game page");
    EXPECT_NE(std::find(s.isAllreadyEnter_level.list()->begin(), s.isAllreadyEnter_level.list()->end(), Value(16)),
              s.isAllreadyEnter_level.list()->end());
}

TEST_F(Lifecycle, ReplayEmptiesTheRecordAndShowsTheStartMenu) {
    Launch& a = home();
    play(a, 3);
    ShellRoot& s = *a.shell;
    level->room().data.put("saved", Value("saved"));
    level->room().data.put("open4", Value(true));
    level->room().label = "end";
    s.Lplayagnfn();
    EXPECT_EQ(level->room().label, "start");
    EXPECT_EQ(s.Game(3).size(), 0u);
    EXPECT_EQ(readRecord("File1to20.conf").get("Game3").size(), 0u);
}

struct Background {
    const char* where;
    bool popup;
};

TEST_F(Lifecycle, GoingToTheBackgroundSavesEverywhereAndShowsThePopupFromHomeOn) {
    // During the boot chain: no popup, the record is saved, the chain goes on.
    Launch& a = relaunch();
    a.start();
    a.toPosition2();
    a.advance(600);
    a.stage.fireApp(AppEvent::Deactivate);
    EXPECT_FALSE(a.shell->panel("popupMc")->visible());
    EXPECT_TRUE(a.shell->_isAppInBackground);
    a.advance(kChainMs);
    EXPECT_EQ(a.shell->positionLabel(), "title1");
    a.stage.fireApp(AppEvent::Activate);
    EXPECT_FALSE(a.shell->_isAppInBackground);

    // On the home screen: popup up, music silent until continue.
    a.stage.fireApp(AppEvent::Deactivate);
    a.stage.fireApp(AppEvent::Activate);
    EXPECT_TRUE(a.shell->panel("popupMc")->visible());
    EXPECT_TRUE(a.sound.channels().empty());
    press(a, a.shell->panel("popupMc")->child("continu"));
    EXPECT_FALSE(a.shell->panel("popupMc")->visible());
    EXPECT_TRUE(a.sound.playing(a.shell->mySoundChanel));
}

TEST_F(Lifecycle, QuittingTakesTheBackgroundPathAndWritesAtOnce) {
    struct Case {
        const char* where;  // "" for the home screen, else the room's scene
        bool removel;
    };
    for (Case c : {Case{"", false}, Case{"start", false}, Case{"zoom3", true}}) {
        SCOPED_TRACE(*c.where ? c.where : "home");
        Launch& a = home();
        ShellRoot& s = *a.shell;
        if (*c.where) {
            play(a, 2);
            level->room().label = c.where;
            level->room().data.put("obj_taken7", Value(true));
        }
        s.sharedobj3.put("ssnum", Value(42));  // only put into the record
        levelLog->calls.clear();
        a.stage.fireApp(AppEvent::Quit);
        // On disk before anything else runs: the program may end right now.
        EXPECT_EQ(onDisk("brisvane.conf").get("ssnum"), Value(42));
        if (*c.where) {
            EXPECT_EQ(onDisk("File1to20.conf").get("Game2").get("obj_taken7"), Value(true));
        }
        EXPECT_EQ(!levelLog->calls.empty() && levelLog->calls.front() == "removel", c.removel);
        EXPECT_TRUE(a.sound.channels().empty());
    }
}

TEST_F(Lifecycle, TheRunningLevelsRecordIsStoredAtTheEndOfEachFrameThatChangesIt) {
    auto ops = std::make_shared<CountingOps>();
    Launch& a = home(ops);
    play(a, 3);
    ShellRoot& s = *a.shell;
    FixtureRoom& room = level->room();
    room.label = "main1";
    a.advance(100);
    ops->written.clear();
    a.advance(1000);  // nothing changed
    EXPECT_EQ(ops->written["File1to20.conf"], 0);

    // A take writes several keys; the frame stores them once.
    room.data.put("obj_taken3", Value(true));
    room.data.put("inv1", parseJson("[true, 1, 3, 1]").value());
    room.data.put("saved", Value("saved"));
    EXPECT_FALSE(onDisk("File1to20.conf").get("Game3").has("obj_taken3"));
    a.endFrame();
    EXPECT_EQ(ops->written["File1to20.conf"], 1);
    Value stored = onDisk("File1to20.conf").get("Game3");
    EXPECT_EQ(stored.get("obj_taken3"), Value(true));
    EXPECT_EQ(stored.get("inv1").at(2), Value(3));
    a.advance(1000);
    EXPECT_EQ(ops->written["File1to20.conf"], 1);
    EXPECT_EQ(ops->written["brisvane.conf"], 0);  // the level's record goes to its block

    // A record the room started afresh becomes the level's record.
    room.data = Value::newMap();
    room.data.put("saveCheck", Value(true));
    a.endFrame();
    EXPECT_TRUE(s.Game(3).sameRef(room.data));
    EXPECT_EQ(onDisk("File1to20.conf").get("Game3"), room.data);

    // Before the start scene has made its holder nothing is stored.
    room.holder = false;
    room.data.put("open1", Value(true));
    a.endFrame();
    EXPECT_FALSE(onDisk("File1to20.conf").get("Game3").has("open1"));
}

TEST_F(Lifecycle, InPlayTheRoomLosesItsInputAndGetsItBackOnceOnContinue) {
    Launch& a = home();
    play(a, 2);
    ShellRoot& s = *a.shell;
    level->room().label = "main1";
    s.pauseMc()->setVisible(true);
    a.stage.fireApp(AppEvent::Deactivate);
    EXPECT_FALSE(s.pauseMc()->visible());
    EXPECT_TRUE(s.panel("popupMc")->visible());
    EXPECT_EQ(levelLog->calls.back(), "removel");
    EXPECT_TRUE(readRecord("File1to20.conf").has("Game2"));
    levelLog->calls.clear();
    a.stage.fireApp(AppEvent::Activate);
    s.continueFun();
    EXPECT_EQ(levelLog->calls, (std::vector<std::string>{"rehookInput", "sounseting"}));
    EXPECT_FALSE(a.sound.playing(s.mySoundChanel));  // a level plays its own music

    // On the start menu nothing of the room is touched.
    level->room().label = "start";
    levelLog->calls.clear();
    s.deActivate();
    s.continueFun();
    EXPECT_TRUE(levelLog->calls.empty());
}

TEST_F(Lifecycle, BackOpensAndClosesTheExitPanelWithTheRightCaption) {
    Launch& a = home();
    ShellRoot& s = *a.shell;
    VisualPtr exit = s.panel("exit_panel");
    s.promoyesfun();
    a.stage.fireApp(AppEvent::Back);
    EXPECT_TRUE(exit->visible());
    EXPECT_FALSE(s.panel("promoyes")->visible());
    EXPECT_TRUE(exit->child("skp")->visible());
    EXPECT_FALSE(exit->child("skip1")->visible());
    a.stage.fireApp(AppEvent::Back);
    EXPECT_FALSE(exit->visible());

    play(a, 1);
    a.stage.fireApp(AppEvent::Back);
    EXPECT_TRUE(exit->child("skip1")->visible());
    press(a, exit->child("exit_btn"));
    EXPECT_FALSE(s.MainRefMc);
    EXPECT_EQ(s.positionLabel(), "title1");
    EXPECT_FALSE(exit->visible());
}

// An ad on show lies in front of the game: Back is the ad's and leaves the
// exit panel under it as it was, shut or open; once the ad has closed, Back
// works the panel again.
TEST_F(Lifecycle, BackWhileAnAdShowsLeavesTheExitPanelAsItWas) {
    for (bool open : {false, true}) {
        SCOPED_TRACE(open ? "panel open" : "panel shut");
        Launch& a = home();
        ShellRoot& s = *a.shell;
        FakeAds& ads = *a.fakes.ads;
        VisualPtr exit = s.panel("exit_panel");
        if (open) a.stage.fireApp(AppEvent::Back);
        ASSERT_EQ(exit->visible(), open);
        ads.rewardedShows.setDefault({.openMs = 20000});
        ads.setRewardedAvailable(true);
        a.advance(1);
        ads.showRewardedVideo();
        a.advance(1000);
        ASSERT_TRUE(ads.showing());
        a.stage.fireApp(AppEvent::Back);
        a.stage.fireApp(AppEvent::Back);
        a.stage.fireApp(AppEvent::Back);
        EXPECT_EQ(exit->visible(), open);
        a.advance(20000);
        ASSERT_FALSE(ads.showing());
        a.stage.fireApp(AppEvent::Back);
        EXPECT_EQ(exit->visible(), !open);
    }
}

// Back opens the exit panel over whatever shows: its buttons take the taps,
// staying brings back the panel under it as it was, and closing that one
// leaves no panel open.
TEST_F(Lifecycle, BackOpensTheExitPanelOverThePanelThatShows) {
    struct Case {
        const char* panel;
        std::function<void(Launch&)> open;
        const char* closer;
    } cases[] = {
        {"pauseMc",
         [this](Launch& a) {
             play(a, 1);
             a.shell->pauseMc()->setVisible(true);  // the level's pause button
         },
         "MC"},
        {"beginner_pop", [](Launch& a) { a.shell->Begpop_Fun(); }, "beginer"},
        {"key_converter_popup",
         [](Launch& a) {
             a.shell->NewTotalKeyCount = 2;
             a.shell->key_converter_popup_Visible();
         },
         "convert_btn"},
        // Back to the game after a look elsewhere: its Continue waits above all.
        {"popupMc", [](Launch& a) { a.shell->deActivate(); }, "continu"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panel);
        Launch& a = relaunch(realAssets());
        a.levelLoader = [this](const LevelSource&) -> Result<std::unique_ptr<LevelRoot>> {
            return std::unique_ptr<LevelRoot>(std::make_unique<FixtureLevel>(levelLog));
        };
        a.start();
        a.toHome();
        a.advance(1000);  // the beginner question has come
        a.dismissStartPopups();
        ShellRoot& s = *a.shell;
        c.open(a);
        VisualPtr under = s.panel(c.panel), exit = s.panel("exit_panel");
        ASSERT_TRUE(under->visibleOnStage());
        // Whatever the pointer meets at a point lies in this panel.
        auto topmostIn = [&](const VisualPtr& v, const VisualPtr& panel) {
            Visual* hit = a.stage.root()->hitTest(v->bounds().centre());
            for (Visual* p = hit; p; p = p->parent())
                if (p == panel.get()) return true;
            return false;
        };
        a.stage.fireApp(AppEvent::Back);
        ASSERT_TRUE(exit->visibleOnStage());
        EXPECT_TRUE(topmostIn(exit->child("enter_inside"), exit));
        EXPECT_TRUE(topmostIn(exit->child("exit_btn"), exit));
        EXPECT_FALSE(topmostIn(under->child(c.closer), under)) << "the panel under it takes no tap";
        a.tap(exit->child("enter_inside"));
        EXPECT_FALSE(exit->visible());
        ASSERT_TRUE(under->visibleOnStage());
        EXPECT_TRUE(topmostIn(under->child(c.closer), under));
        // Back twice: open and shut again, the panel under it untouched.
        a.stage.fireApp(AppEvent::Back);
        a.stage.fireApp(AppEvent::Back);
        EXPECT_FALSE(exit->visible());
        a.tap(under->child(c.closer));
        a.advance(3000);
        EXPECT_FALSE(under->visible());
        EXPECT_FALSE(exit->visible()) << "nothing is left open";
    }
}

TEST_F(Lifecycle, QuittingFromTheExitPanelWritesTheRecordFirst) {
    Launch& b = home();
    ShellRoot& s = *b.shell;
    s.sharedobj3.put("ssnum", Value(42));  // only put into the record
    b.stage.fireApp(AppEvent::Back);
    press(b, s.panel("exit_panel")->child("exit_btn"));
    EXPECT_EQ(readRecord("brisvane.conf").get("ssnum"), Value(42));
}

}  // namespace
}  // namespace bv::test
