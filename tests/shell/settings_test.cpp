// The settings panel: the sound switches and what they sound and save, the
// texts it brings to the language, its contact page, and the game-service
// controls with the login popup, the account switch and the cloud load.
#include <gtest/gtest.h>

#include "runtime/stage.h"
#include "tests/shell/support/shell_fixture.h"

namespace bv::test {
namespace {

class Settings : public ShellTest {
protected:
    // The home screen on the real art, with the first-start question answered.
    Launch& home(bool servicesSupported = true) {
        Launch& a = relaunch(realAssets());
        a.fakes.gameServices->setSupported(servicesSupported);
        a.start();
        a.toHome();
        a.dismissStartPopups();  // a later start may also open the day's gift
        return a;
    }
    Launch& levelSelect(bool servicesSupported = true) {
        Launch& a = home(servicesSupported);
        a.shell->gamestart_fun();
        return a;
    }
    VisualPtr panel(Launch& a) { return a.shell->panel("settMC"); }
    VisualPtr control(Launch& a, const std::string& name) { return panel(a)->child(name); }
    // Opens the panel with the screen's own settings button.
    void open(Launch& a) {
        bool select = a.shell->positionLabel() == "gameselection";
        a.tap(a.shell->panel(select ? "settingmc" : "set_mc"));
        ASSERT_TRUE(panel(a)->visibleOnStage());
    }
    int plays(Launch& a, const std::string& name) {
        int n = 0;
        for (const auto& e : a.sound.log())
            if (e.type == SoundEvent::Type::Play && e.name == name) ++n;
        return n;
    }
    void signIn(Launch& a) {
        a.shell->login();
        a.advance(1);
        ASSERT_TRUE(a.shell->isConnectedToGames);
    }
};

struct SwitchCase {
    const char* what;
    const char* control;
    bool music;  // which field the switch holds
    bool before;
    int clicks;
};

TEST_F(Settings, SwitchesFollowTheirFieldsClickAsTheyShouldAndReachTheSaveFile) {
    for (SwitchCase c : {SwitchCase{"effects off", "btnMute", false, true, 1},
                         SwitchCase{"effects on", "btnMute", false, false, 0},
                         SwitchCase{"music off", "btnSound", true, true, 0},
                         SwitchCase{"music on", "btnSound", true, false, 0}}) {
        SCOPED_TRACE(c.what);
        Launch& a = home();
        ShellRoot& s = *a.shell;
        (c.music ? s.bgsoundoff : s.effectsoundoff) = c.before;
        open(a);
        VisualPtr sw = control(a, c.control);
        EXPECT_EQ(sw->currentFrame(), c.before ? 1 : 2) << "the switch shows the field";
        a.sound.clearLog();
        a.tap(sw);
        EXPECT_EQ(plays(a, "clickingSnd"), c.clicks);
        bool after = c.music ? s.bgsoundoff : s.effectsoundoff;
        EXPECT_EQ(after, !c.before);
        EXPECT_EQ(sw->currentFrame(), after ? 1 : 2);
        const char* key = c.music ? "bgsoundoff" : "effectsoundoff";
        EXPECT_EQ(readRecord("brisvane.conf").get(key), Value(after));
        // The other switch is left alone.
        EXPECT_TRUE(c.music ? s.effectsoundoff : s.bgsoundoff);
    }
}

TEST_F(Settings, MusicOffCutsAnEffectThatIsStillPlaying) {
    Launch& a = home();
    ShellRoot& s = *a.shell;
    open(a);
    s.Playsound("spingift");
    ASSERT_GE(a.sound.channels().size(), 2u) << "the menu music and the effect";
    a.tap(control(a, "btnSound"));
    EXPECT_TRUE(a.sound.channels().empty());
}

TEST_F(Settings, MusicOnStartsTheMenuMusicFromItsBeginningOnBothScreens) {
    for (bool select : {false, true}) {
        SCOPED_TRACE(select ? "level select" : "home");
        Launch& a = select ? levelSelect() : home();
        ShellRoot& s = *a.shell;
        open(a);
        a.tap(control(a, "btnSound"));  // off
        a.advance(1000);
        a.sound.clearLog();
        a.tap(control(a, "btnSound"));  // on again
        ASSERT_EQ(plays(a, "bgSnd"), 1);
        const SoundEvent* play = nullptr;
        for (const auto& e : a.sound.log())
            if (e.type == SoundEvent::Type::Play) play = &e;
        EXPECT_DOUBLE_EQ(play->startMs, 0);
        EXPECT_EQ(play->loops, -1);
        EXPECT_DOUBLE_EQ(play->volume, 0.3);
        EXPECT_TRUE(a.sound.playing(s.mySoundChanel));
    }
}

TEST_F(Settings, OpeningBringsTheLabelsToTheLanguageAndTheLevelSelectTextsOnOpenAndClose) {
    Launch& a = levelSelect();
    ShellRoot& s = *a.shell;
    // The language changed without the continue button's re-localising.
    s.languge = "german";
    VisualPtr earn = s.panel("earntxt"), title = s.panel("mcgameSelect");
    ASSERT_EQ(earn->currentLabel(), "english");
    open(a);
    for (const char* name : {"txt1", "txt101", "languag", "privacy", "contact", "rateus", "playbtn",
                             "LoadcloudSave", "gplayLogin", "switchAcc"})
        EXPECT_EQ(control(a, name)->currentLabel(), "german") << name;
    EXPECT_EQ(control(a, "btnMute")->child("contact")->currentLabel(), "german");
    EXPECT_EQ(control(a, "btnSound")->child("txt1")->currentLabel(), "german");
    EXPECT_EQ(earn->currentLabel(), "german");
    EXPECT_EQ(title->currentLabel(), "german");
    // Closing switches them again.
    s.languge = "french";
    a.sound.clearLog();
    a.tap(control(a, "clos"));
    EXPECT_FALSE(panel(a)->visible());
    EXPECT_EQ(plays(a, "clickingSnd"), 1);
    EXPECT_EQ(earn->currentLabel(), "french");
    EXPECT_EQ(title->currentLabel(), "french");
}

TEST_F(Settings, TheContactPageReturnsToPageOneWithTheSwitchesAndSignInReadAgain) {
    Launch& a = home();
    ShellRoot& s = *a.shell;
    open(a);
    ASSERT_TRUE(control(a, "gplayLogin")->visible());
    a.tap(control(a, "contact"));
    EXPECT_EQ(panel(a)->currentFrame(), 2);
    EXPECT_EQ(control(a, "btnMute"), nullptr) << "page 1's controls are gone";
    VisualPtr page = control(a, "mailpop");
    ASSERT_TRUE(page && page->visibleOnStage());
    // The page sends the support mail like the shell's own contact panel.
    a.settings.setText("supportMail", "help@example.com");
    a.fakes.urlOpener->clear();
    a.tap(page->child("mailostrel"));
    ASSERT_EQ(a.fakes.urlOpener->opened().size(), 1u);
    EXPECT_EQ(a.fakes.urlOpener->opened()[0], s.supportMailLink());
    // While the page shows, the fields and the sign-in change.
    s.effectsoundoff = false;
    signIn(a);
    a.tap(page->child("btnClose"));
    EXPECT_EQ(panel(a)->currentFrame(), 1);
    EXPECT_TRUE(panel(a)->visible());
    EXPECT_EQ(control(a, "btnMute")->currentFrame(), 2);
    EXPECT_EQ(control(a, "btnSound")->currentFrame(), 1);
    EXPECT_FALSE(control(a, "gplayLogin")->visible());
    EXPECT_TRUE(control(a, "switchAcc")->visible());
    // The new page-1 controls are wired again.
    a.tap(control(a, "btnMute"));
    EXPECT_TRUE(s.effectsoundoff);
}

struct OverrideCase {
    const char* what;
    bool supported;
    bool signedIn;
    bool signInShown, switchShown;
};

TEST_F(Settings, TheSignInAndSwitchButtonsFollowTheServicesAndTheSignIn) {
    for (OverrideCase c : {OverrideCase{"signed out", true, false, true, false},
                           OverrideCase{"signed in", true, true, false, true},
                           OverrideCase{"no game services", false, false, true, false}}) {
        SCOPED_TRACE(c.what);
        Launch& a = home(c.supported);
        if (c.signedIn) {
            ASSERT_NO_FATAL_FAILURE(signIn(a));
        }
        open(a);
        EXPECT_EQ(control(a, "gplayLogin")->visible(), c.signInShown);
        EXPECT_EQ(control(a, "switchAcc")->visible(), c.switchShown);
        a.tap(control(a, "clos"));
        // Every entry of the level select sets them again.
        control(a, "switchAcc")->setVisible(!c.switchShown);
        a.shell->gamestart_fun();
        EXPECT_EQ(control(a, "switchAcc")->visible(), c.switchShown);
    }
}

struct SignedOutCase {
    const char* what;
    const char* control;
    bool wantsLeaderboard;
};

TEST_F(Settings, SignedOutPlayersGetTheLoginPopupInTheirLanguageAndASignInThere) {
    for (SignedOutCase c : {SignedOutCase{"cloud load", "LoadcloudSave", false},
                            SignedOutCase{"leaderboard", "leader_mc", true}}) {
        SCOPED_TRACE(c.what);
        Launch& a = home();
        ShellRoot& s = *a.shell;
        s.languge = "french";
        open(a);
        a.tap(control(a, c.control));
        VisualPtr login = s.panel("loginpopup");
        ASSERT_TRUE(login->visibleOnStage());
        EXPECT_FALSE(s.panel("RT_POP")->visible());
        EXPECT_EQ(login->child("txt1")->currentLabel(), "french");
        EXPECT_EQ(login->child("txt2")->currentLabel(), "french");
        EXPECT_EQ(login->child("loginBtn")->child("txt")->currentLabel(), "french");
        EXPECT_EQ(s.leaderclick, c.wantsLeaderboard);
        EXPECT_EQ(a.fakes.gameServices->calls.count("showLeaderboard"), 0);
        a.tap(login->child("loginBtn"));
        a.advance(1);
        EXPECT_TRUE(s.isConnectedToGames);
        EXPECT_FALSE(login->visible());
        EXPECT_TRUE(control(a, "switchAcc")->visible());
        // The leaderboard the player asked for opens after the sign-in.
        EXPECT_EQ(a.fakes.gameServices->calls.count("showLeaderboard"), c.wantsLeaderboard ? 1 : 0);
        EXPECT_FALSE(s.leaderclick);
        EXPECT_EQ(a.fakes.gameServices->calls.count("loadPlayer"), 1);
        EXPECT_TRUE(s.CloudCheck1);
    }
}

TEST_F(Settings, TheLoginPopupClosesWithAClickAndWithoutGameServicesTheCloudLoadDoesNothing) {
    Launch& a = home(false);
    ShellRoot& s = *a.shell;
    open(a);
    a.tap(control(a, "LoadcloudSave"));
    EXPECT_FALSE(s.panel("loginpopup")->visible());
    EXPECT_FALSE(s.panel("RT_POP")->visible());
    // The switch-account action, where the button is hidden, asks to sign in.
    s.SwitchBetweenAccounts();
    VisualPtr login = s.panel("loginpopup");
    ASSERT_TRUE(login->visibleOnStage());
    a.tap(login->child("loginBtn"));
    a.advance(100);
    EXPECT_FALSE(s.isConnectedToGames) << "nothing to sign in to";
    a.sound.clearLog();
    a.tap(login->child("clbtn"));
    EXPECT_FALSE(login->visible());
    EXPECT_EQ(plays(a, "clickingSnd"), 1);
}

struct SwitchAccountCase {
    const char* what;
    std::vector<FakeGameServices::Disconnect> disconnects;  // then the default: yes, signed out
    int disconnectCalls;
    int signOutCalls;
};

TEST_F(Settings, SwitchAccountSignsOutAndSignsInAgainAQuarterSecondLater) {
    for (const SwitchAccountCase& c :
         {SwitchAccountCase{"the disconnect signs out", {{true, true}}, 1, 0},
          SwitchAccountCase{"the second disconnect signs out", {{true, false}}, 2, 0},
          SwitchAccountCase{"disconnects say no: a sign-out",
                            {{false, false}, {false, false}, {false, false}},
                            3,
                            1}}) {
        SCOPED_TRACE(c.what);
        Launch& a = home();
        ShellRoot& s = *a.shell;
        FakeGameServices& g = *a.fakes.gameServices;
        ASSERT_NO_FATAL_FAILURE(signIn(a));
        for (const auto& d : c.disconnects) g.disconnects.then(d);
        open(a);
        g.calls.clear();
        a.sound.clearLog();
        a.tap(control(a, "switchAcc"));
        EXPECT_EQ(plays(a, "clickingSnd"), 1);
        EXPECT_EQ(g.calls.count("disconnect"), c.disconnectCalls);
        EXPECT_EQ(g.calls.count("signOut"), c.signOutCalls);
        a.advance(1);  // the sign-out is reported
        EXPECT_TRUE(s.isConnectedToGames) << "connected in this run; the sign-in failed";
        EXPECT_TRUE(s.isSignInFailed);
        EXPECT_TRUE(control(a, "gplayLogin")->visible());
        EXPECT_FALSE(control(a, "switchAcc")->visible());
        EXPECT_EQ(g.calls.count("signIn"), 0);
        a.advance(248);
        EXPECT_EQ(g.calls.count("signIn"), 0);
        a.advance(1);
        EXPECT_EQ(g.calls.count("signIn"), 1);
        a.advance(1);
        EXPECT_FALSE(s.isSignInFailed);
        EXPECT_TRUE(control(a, "switchAcc")->visible());
        // One score submission a run, however often the player signs in.
        EXPECT_EQ(g.calls.count("submitScore"), 0);
    }
}

TEST_F(Settings, ASignInThatCannotStartShowsThePlatformsDialogOnlyWhenThePlayerCanFixIt) {
    for (bool recoverable : {true, false}) {
        SCOPED_TRACE(recoverable ? "recoverable" : "not recoverable");
        Launch& a = home();
        FakeGameServices& g = *a.fakes.gameServices;
        g.setAvailability({false, recoverable, "play services missing"});
        open(a);
        a.tap(control(a, "gplayLogin"));
        a.advance(100);
        EXPECT_EQ(g.calls.count("showAvailabilityDialog"), recoverable ? 1 : 0);
        EXPECT_EQ(g.calls.count("signIn"), 0);
        EXPECT_FALSE(a.shell->isConnectedToGames);
    }
}

struct CloudLoadCase {
    const char* what;
    FakeReply list;
    bool cloudHasAGame;
    int64_t waitMs;
    bool endsInError;
};

TEST_F(Settings, TheCloudLoadShowsTheRetrievePopupAndEndsItWhenNothingCanBeLoaded) {
    FakeReply never;
    never.answers = false;
    FakeReply fails, answers;
    fails.ok = false;
    fails.delayMs = answers.delayMs = 10;
    for (CloudLoadCase c : {CloudLoadCase{"listing fails", fails, true, 10, true},
                            CloudLoadCase{"nothing saved yet", answers, false, 10, true},
                            CloudLoadCase{"no answer", never, true, ShellRoot::kCloudWaitMs, true},
                            CloudLoadCase{"a saved game", answers, true, 10, false}}) {
        SCOPED_TRACE(c.what);
        Launch& a = home();
        ShellRoot& s = *a.shell;
        FakeGameServices& g = *a.fakes.gameServices;
        ASSERT_NO_FATAL_FAILURE(signIn(a));
        a.advance(3100);  // the automatic check after the sign-in found no network
        a.dismissStartPopups();
        if (c.cloudHasAGame)
            g.cloud.push_back({"brisvane", "", R"({"levels_completed_totally":"0","tcoin":50})"});
        g.lists.then(c.list);
        s.isAutoCheck = s.LoadAndSave = true;
        open(a);
        a.tap(control(a, "LoadcloudSave"));
        VisualPtr rt = s.panel("RT_POP");
        ASSERT_TRUE(rt->visibleOnStage());
        EXPECT_FALSE(s.isAutoCheck);
        EXPECT_FALSE(s.LoadAndSave);
        EXPECT_TRUE(rt->child("txt1")->visible());
        EXPECT_FALSE(rt->child("txt2")->visible());
        EXPECT_FALSE(rt->child("btnClose")->visible());
        EXPECT_TRUE(rt->child("pros")->isPlaying());
        EXPECT_GE(rt->child("pros")->currentFrame(), 2);
        a.advance(c.waitMs - 1);
        EXPECT_FALSE(rt->child("btnClose")->visible()) << "still waiting";
        a.advance(1);
        EXPECT_EQ(rt->child("txt2")->visible(), c.endsInError);
        EXPECT_EQ(rt->child("btnClose")->visible(), c.endsInError);
        if (!c.endsInError) {
            // The choice between the copies takes its place; no time-out cuts in.
            EXPECT_FALSE(rt->visible());
            EXPECT_TRUE(s.panel("SYNC_POP")->visibleOnStage());
            a.advance(ShellRoot::kCloudWaitMs);
            EXPECT_TRUE(s.panel("SYNC_POP")->visible());
            continue;
        }
        EXPECT_FALSE(rt->child("txt1")->visible());
        EXPECT_FALSE(rt->child("pros")->isPlaying());
        EXPECT_FALSE(s.isLoading || s.isSaving || s.LoadAndSave || s.isAutoCheck)
            << "no busy flag stays";
        a.sound.clearLog();
        a.tap(rt->child("btnClose"));
        EXPECT_FALSE(rt->visible());
        EXPECT_EQ(plays(a, "clickingSnd"), 1);
    }
}

TEST_F(Settings, RateHelpAndLanguageDoTheirOneThing) {
    Launch& a = home();
    ShellRoot& s = *a.shell;
    open(a);
    a.fakes.analytics->clear();
    a.sound.clearLog();
    a.tap(control(a, "rateus"));
    EXPECT_EQ(plays(a, "clickingSnd"), 1);
    ASSERT_EQ(a.fakes.analytics->events().size(), 1u);
    EXPECT_EQ(a.fakes.analytics->events()[0].name, "RATE");
    EXPECT_EQ(a.fakes.analytics->events()[0].params,
              (EventParams{{"ITEM_ID", "Setting"}, {"CONTENT_TYPE", "RATING_EVENT"}}));
    // Help: the click and nothing else.
    a.sound.clearLog();
    a.fakes.analytics->clear();
    a.tap(control(a, "playbtn"));
    EXPECT_EQ(plays(a, "clickingSnd"), 1);
    EXPECT_TRUE(a.fakes.analytics->events().empty());
    EXPECT_TRUE(panel(a)->visibleOnStage());
    s.effectsoundoff = false;
    a.sound.clearLog();
    a.tap(control(a, "playbtn"));
    EXPECT_EQ(plays(a, "clickingSnd"), 0);
    // Language: its panel opens over the settings, which stay open beneath.
    a.tap(control(a, "languag"));
    EXPECT_TRUE(s.panel("languagePanel")->visibleOnStage());
    EXPECT_TRUE(s.panel("Titlecontinue5")->visibleOnStage());
    EXPECT_TRUE(panel(a)->visible());
}

}  // namespace
}  // namespace bv::test
