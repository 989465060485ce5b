// The cloud copy and its sync decision, with the game-services double (late,
// silent or out-of-order answers) behind a real network probe on loopback:
// who wins, what an adoption restores, the choice popup, the retrieve popup,
// time-outs, conflicts and the sign-in decisions that lead there.
#include <gtest/gtest.h>

#include "platform/local_game_services.h"
#include "runtime/stage.h"
#include "tests/runtime/support/loopback_server.h"
#include "tests/shell/support/fixture_level.h"
#include "tests/shell/support/shell_fixture.h"

namespace bv::test {
namespace {

// The level count goes in as quoted text and the coins as a bare number, so cloudRecord(3, 40)
// yields {"levels_completed_totally":"3","tcoin":40}. The extra text is spliced in raw before the
// closing brace: it must be complete key:value pairs with no leading comma.
std::string cloudRecord(int levels, int coins, const std::string& extra = "") {
    return R"({"levels_completed_totally":")" + std::to_string(levels) + R"(","tcoin":)" +
           std::to_string(coins) + (extra.empty() ? "" : "," + extra) + "}";
}

// Two kinds of time meet in this fixture. Service answers follow the launch's own clock, so a
// fixed advance() covers them, while the connectivity probe is a real HTTP request whose answer
// takes real time and has to be polled for with waitFor. Scripted replies and cloud contents are
// reached through games().
class CloudSave : public ShellTest {
protected:
    // Launches reach this server through their probePage setting, so it has to be listening before
    // a launch starts and has to outlive it.
    LoopbackServer probe;
    // Shared by the levels that home()'s loader creates, so it outlives any single level.
    std::shared_ptr<FixtureLog> levelLog = std::make_shared<FixtureLog>();

    void SetUp() override {
        ShellTest::SetUp();
        // The route is registered before start(), so that the first probe already finds a page
        // answering 200.
        probe.http().Get("/",
                         [](const httplib::Request&, httplib::Response& res) { res.status = 200; });
        ASSERT_TRUE(probe.start());
    }
    void TearDown() override {
        // The launch goes first, while the server its probe points at is still up; the base class
        // tears down what is left.
        app.reset();
        probe.stop();
        ShellTest::TearDown();
    }
    Launch& home(const std::function<void(Launch&)>& before = {}) {
        Launch& a = relaunch(realAssets());
        // The settings and the loader must be in place before start(), because booting already
        // probes the network.
        a.settings.setText("probePage", probe.url("/"));
        a.levelLoader = [this](const LevelSource&) -> Result<std::unique_ptr<LevelRoot>> {
            return std::unique_ptr<LevelRoot>(std::make_unique<FixtureLevel>(levelLog));
        };
        // Runs after the defaults above and before start(), so a test can override them, as the
        // case without a network does with probePage, or script the reply to an initialisation
        // that is asked for during the boot.
        if (before) before(a);
        a.start();
        a.toHome();
        a.dismissStartPopups();
        a.advance(200);  // the start's own connectivity probe
        return a;
    }
    FakeGameServices& games(Launch& a) { return *a.fakes.gameServices; }
    // The device's progress: levels 1..n completed and a balance.
    void setLocal(Launch& a, int levels, int coins) {
        // Levels are only added here: a call with a smaller n than an earlier one does not take
        // completions out of the map.
        ShellRoot& s = *a.shell;
        for (int n = 1; n <= levels; ++n)
            s.completedMap().put("Game" + std::to_string(n), Value(true));
        // The total is worked out after the map is filled, so that the shell's own count agrees
        // with it. The stored count below is text, the form in which an upload later carries it.
        s.Calc_total_levels();
        s.sharedobj3.put("levels_completed_totally", Value(std::to_string(levels)));
        s.totalCoins = coins;
        // Comes last, so that the record written holds the levels, the count and the new balance
        // together.
        s.MainStorage();
    }
    // Runs the clock in small steps until cond holds (the probe is real).
    bool waitFor(Launch& a, const std::function<bool()>& cond, int64_t maxMs = 2500) {
        // The condition is tested before each 10 ms step and once more after the last, so the
        // default limit allows 250 steps. How many are needed depends on when the real probe
        // answers, which is why tests do not use a fixed advance() here.
        for (int64_t t = 0; t < maxMs && !cond(); t += 10) a.advance(10);
        return cond();
    }
    // The player signs in; the automatic check (if it is due) passes the
    // gate and its answers come.
    void signIn(Launch& a) {
        // The counter is read before login(), so a second sign-in on the same launch waits for a
        // check of its own and is not satisfied by an earlier one. The assertions below only leave
        // this helper; callers wrap it in ASSERT_NO_FATAL_FAILURE to stop the test as well.
        int checks = a.shell->autoCheckCalls;
        a.shell->login();
        a.advance(1);
        ASSERT_FALSE(a.shell->isSignInFailed);
        // With CloudCheck1 already set no check is due, and the helper returns right after the
        // sign-in. Tests set the flag beforehand when they want to be signed in with no cloud
        // traffic yet.
        if (a.shell->isAutoCheck) {
            ASSERT_TRUE(waitFor(a, [&] { return a.shell->autoCheckCalls > checks; }));
            a.advance(50);
        }
    }
    // An installation of its own over the games directory `shared`, player Ada.
    std::unique_ptr<Launch> installation(const std::string& name, const std::string& shared) {
        // The record lives in a directory named after the installation, while the saved games live
        // in the shared one. Using the same name again therefore brings back the same device, and
        // a new name gives a fresh one.
        auto l = std::make_unique<Launch>((dir / name).string(), realAssets());
        l->settings.setText("probePage", probe.url("/"));
        // Takes the place of the scripted double and has to be set before start(). The helper
        // games() looks at the double, so tests on such a launch check the shared files or the
        // shell instead.
        l->services.gameServices = std::make_shared<LocalGameServices>(
            l->clock, (dir / name).string(), shared, "Ada", &l->stage);
        l->start();
        l->toHome();
        l->dismissStartPopups();
        l->advance(200);
        return l;
    }
    // The player signs in there and the automatic check runs to its end.
    void signInHere(Launch& l) {
        l.shell->login();
        l.advance(1);
        ASSERT_FALSE(l.shell->isSignInFailed);
        // Waits for the first check of this launch. An installation whose record says the check
        // has been made would time out here, so it has to call login() directly.
        ASSERT_TRUE(waitFor(l, [&] { return l.shell->autoCheckCalls > 0; }));
        l.advance(50);
        ASSERT_FALSE(busy(*l.shell));
    }
    // An operation counts as over when all four flags are down; one left standing is enough to
    // report busy.
    bool busy(ShellRoot& s) { return s.isLoading || s.isSaving || s.LoadAndSave || s.isAutoCheck; }
    // Counts the upload requests made, whether or not they were answered or accepted.
    int saves(Launch& a) { return games(a).calls.count("saveSavedGame"); }
    // Reads whatever the first cloud entry holds now, which is the untouched copy if nothing was
    // uploaded. There must be an entry, since at(0) throws otherwise; text that does not parse
    // comes back as an empty Value.
    Value uploaded(Launch& a) {
        auto v = parseJson(games(a).cloud.at(0).data);
        return v ? v.value() : Value();
    }
};

struct DecisionCase {
    const char* what;
    int cloudLevels, cloudCoins, localLevels, localCoins;
    // Selects every expected value in the test: the cloud's figures and no upload when true, the
    // device's figures and one upload when false.
    bool adopts;
};

TEST_F(CloudSave, TheAutomaticCheckUploadsUnlessTheCloudHasMoreLevels) {
    // The cloud has more coins in every row, 900 against 40, so a decision that looked at the
    // balance would fail the first two. With 3 levels against 3 the device uploads and 900 becomes
    // 40; with 5 against 3 the copy is adopted.
    for (const DecisionCase& c : {DecisionCase{"a tie goes to the device", 3, 900, 3, 40, false},
                                  DecisionCase{"the device is ahead", 2, 900, 3, 40, false},
                                  DecisionCase{"the cloud is ahead", 5, 900, 3, 40, true}}) {
        SCOPED_TRACE(c.what);
        Launch& a = home();
        ShellRoot& s = *a.shell;
        setLocal(a, c.localLevels, c.localCoins);
        games(a).cloud.push_back({"brisvane", "", cloudRecord(c.cloudLevels, c.cloudCoins)});
        ASSERT_NO_FATAL_FAILURE(signIn(a));
        EXPECT_FALSE(busy(s));
        EXPECT_EQ(s.totalCoins, c.adopts ? c.cloudCoins : c.localCoins);
        EXPECT_EQ(s.levels_completed_totally, c.adopts ? c.cloudLevels : c.localLevels);
        EXPECT_EQ(saves(a), c.adopts ? 0 : 1);
        Value cloud = uploaded(a);
        EXPECT_EQ(cloud.get("tcoin").asInt(), c.adopts ? c.cloudCoins : c.localCoins);
        // The copy is planted with an empty description, so this text is a second sign of whether
        // an upload replaced it.
        EXPECT_EQ(games(a).cloud.at(0).description, c.adopts ? "" : "Saved game of Quennick");
        // Silently: no choice, no notice.
        EXPECT_FALSE(s.panel("SYNC_POP")->visible());
        EXPECT_TRUE(s.CloudCheck1);
        // The outcome must also be on disk and not just in the running shell, or the next start
        // would bring the old balance back.
        EXPECT_EQ(readRecord("brisvane.conf").get("tcoin").asInt(), s.totalCoins);
    }
}

// Progress comes from the copy; this device's language and sound stay, and
// keys this game does not save stay out of the record.
TEST_F(CloudSave, AnAdoptedCopyIsRestoredThroughTheSavedKeysOnly) {
    Launch& a = home();
    ShellRoot& s = *a.shell;
    // Each setting is changed in the running shell and in sharedobj3, so both places disagree with
    // the copy planted below.
    s.languge = "german";
    s.sharedobj3.put("languge", Value("german"));
    s.bgsoundoff = true;
    s.effectsoundoff = false;
    s.sharedobj3.put("bgsoundoff", Value(true));
    s.sharedobj3.put("effectsoundoff", Value(false));
    writeFile("File1to20.conf", R"({"Game2":{"saved":"saved"}})");
    // No levels are set on the device, so the copy's 4 are ahead and it is adopted. It mixes keys
    // to take over (coins, keys, completed levels), keys the device keeps (language, sound), a
    // number sent as text, and a key unknown to the game.
    games(a).cloud.push_back(
        {"brisvane", "",
         cloudRecord(
             4, 777,
             R"("NewTotalKeyCount":6.0,"languge":"french","bgsoundoff":false,"effectsoundoff":true,"SessionNumber":"many","completed":{"Game1":true,"Game2":true,"Game3":true,"Game4":true},"sneaky":{"run":"this"},"CloudCheck1":false)")});
    // Read before the sign-in, so the comparison below is with the count this start arrived at.
    int64_t sessions = s.SessionNumber;
    ASSERT_NO_FATAL_FAILURE(signIn(a));
    EXPECT_EQ(s.totalCoins, 777);
    EXPECT_EQ(s.NewTotalKeyCount, 6.0);
    EXPECT_EQ(s.levels_completed_totally, 4);
    EXPECT_EQ(s.completedMap().get("Game3"), Value(true));
    EXPECT_EQ(s.languge, "german") << "the running language stays";
    EXPECT_TRUE(s.bgsoundoff) << "and the sound settings";
    EXPECT_FALSE(s.effectsoundoff);
    EXPECT_EQ(s.SessionNumber, sessions) << "a value of the wrong kind is not taken";
    // In the other tests the automatic check leaves this flag true. False here shows that adoption
    // restored it from the copy like the other saved keys.
    EXPECT_FALSE(s.CloudCheck1) << "the copy's own flag";
    Value saved = readRecord("brisvane.conf");
    EXPECT_FALSE(saved.has("sneaky")) << "a key this game does not save stays out";
    EXPECT_EQ(saved.get("SessionNumber").asInt(), sessions);
    EXPECT_EQ(saved.get("languge"), Value("german"));
    EXPECT_EQ(saved.get("bgsoundoff"), Value(true));
    EXPECT_EQ(saved.get("effectsoundoff"), Value(false));
    EXPECT_EQ(saved.get("tcoin").asInt(), 777);
    EXPECT_EQ(readFile("File1to20.conf"), R"({"Game2":{"saved":"saved"}})")
        << "block files stay as they are";
}

struct UnusableCase {
    const char* what;
    std::string data;
    int localLevels;
};

TEST_F(CloudSave, ACopyThatCannotDecideChangesNothingAndTheManualLoadSaysSo) {
    // Each text fails at a later point than the one before: parsing, being an object, having a
    // count, the count being a number. The last row has 9 levels against 1 and would win on the
    // count alone, but without a coin balance it still may not be adopted.
    for (const UnusableCase& c :
         {UnusableCase{"not JSON", "{\"tcoin\":", 1}, UnusableCase{"not a record", "[1,2]", 1},
          UnusableCase{"no level count", R"({"tcoin":9000})", 1},
          UnusableCase{"a count that is no number",
                       R"({"tcoin":9,"levels_completed_totally":"lots"})", 1},
          UnusableCase{"ahead without coins", R"({"levels_completed_totally":"9"})", 1}}) {
        for (bool manual : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (manual ? ", loaded by hand" : ", automatic check"));
            Launch& a = home();
            ShellRoot& s = *a.shell;
            setLocal(a, c.localLevels, 40);
            games(a).cloud.push_back({"brisvane", "", c.data});
            // Both routes read the same copy and must leave the same state behind. They differ in
            // what the player sees: the manual load ends in the retrieve popup with its failure
            // text and a close button.
            if (manual) {
                s.CloudCheck1 = true;  // the automatic check is behind us
                ASSERT_NO_FATAL_FAILURE(signIn(a));
                s.CheckSnapShots();
                a.advance(50);
                VisualPtr rt = s.panel("RT_POP");
                EXPECT_TRUE(rt->visibleOnStage());
                EXPECT_TRUE(rt->child("txt2")->visible());
                EXPECT_TRUE(rt->child("btnClose")->visible());
                EXPECT_FALSE(s.panel("SYNC_POP")->visible());
            } else {
                ASSERT_NO_FATAL_FAILURE(signIn(a));
            }
            EXPECT_FALSE(busy(s));
            EXPECT_EQ(s.totalCoins, 40);
            EXPECT_EQ(s.levels_completed_totally, c.localLevels);
            // A copy that cannot be judged is not treated as missing. The device's record must not
            // be uploaded over it, even though the device has a level completed.
            EXPECT_EQ(saves(a), 0);
            EXPECT_EQ(games(a).cloud.at(0).data, c.data);
        }
    }
}

TEST_F(CloudSave, ASaveChainThatMeetsTheAutomaticCheckTurnsItsAnswerIntoTheChoice) {
    Launch& a = home();
    ShellRoot& s = *a.shell;
    setLocal(a, 1, 40);
    games(a).cloud.push_back({"brisvane", "", cloudRecord(6, 300)});
    // Holding the open back for 2000 ms leaves a gap in which the save chain can arrive while the
    // check is still loading.
    FakeReply slow;
    slow.delayMs = 2000;
    games(a).opens.then(slow);
    s.login();
    a.advance(1);
    ASSERT_TRUE(waitFor(a, [&] { return s.isLoading; }));
    ASSERT_TRUE(s.isAutoCheck);
    // A level completion's save chain arrives while the check waits.
    s.AutoSave();
    // The save chain takes over the running operation by swapping the flags. What happens to the
    // answer depends on the flags standing when it arrives, so 6 levels against 1 now lead to a
    // question and not to a silent adoption.
    EXPECT_FALSE(s.isAutoCheck);
    EXPECT_TRUE(s.LoadAndSave);
    a.advance(2100);
    VisualPtr pop = s.panel("SYNC_POP");
    ASSERT_TRUE(pop->visibleOnStage()) << "no level is open: the player chooses";
    // Frame 2 goes with the cloud being ahead, here 6 levels to 1; the manual load test further
    // down expects frame 1 when the device leads 3 to 1.
    EXPECT_EQ(pop->child("cloud_alert")->currentFrame(), 2);
    EXPECT_EQ(pop->child("lvl_count")->shownText(), "6");
    EXPECT_EQ(pop->child("lvl_count_local")->shownText(), "1");
    EXPECT_EQ(pop->child("coin_count")->shownText(), "300");
    EXPECT_EQ(pop->child("coin_count_local")->shownText(), "40");
    EXPECT_EQ(s.totalCoins, 40) << "nothing adopted behind the player's back";
    EXPECT_FALSE(busy(s));
}

TEST_F(CloudSave, AtALevelEndTheCloudAheadLeadsToNothing) {
    Launch& a = home();
    ShellRoot& s = *a.shell;
    s.CloudCheck1 = true;
    ASSERT_NO_FATAL_FAILURE(signIn(a));
    // Planted after the sign-in and ahead by 6 levels. With a level open the save chain may
    // neither interrupt play with the popup nor upload over the further copy.
    games(a).cloud.push_back({"brisvane", "", cloudRecord(6, 300)});
    a.playLevel(2);
    a.advance(3500);  // the save chain of the first level load is over
    // Taken once the level load's own chain has finished, so the wait below can only be ended by
    // the chain that the level's completion starts.
    int before = s.autoSaveCalls;
    s.shared_object(2);
    ASSERT_TRUE(waitFor(a, [&] { return s.autoSaveCalls > before; }));
    a.advance(50);
    EXPECT_FALSE(s.panel("SYNC_POP")->visible());
    EXPECT_EQ(saves(a), 0);
    EXPECT_FALSE(busy(s));
}

TEST_F(CloudSave, AManualLoadTakesOverTheListingThatRuns) {
    Launch& a = home();
    ShellRoot& s = *a.shell;
    setLocal(a, 3, 40);
    games(a).cloud.push_back({"brisvane", "", cloudRecord(1, 10)});
    FakeReply slow;
    // The listing has to be still unanswered when the manual load is asked for. That load then
    // joins the running request, and the call count stays at 1.
    slow.delayMs = 1000;
    games(a).lists.then(slow);
    s.login();
    a.advance(1);
    ASSERT_TRUE(waitFor(a, [&] { return s.isLoading; }));
    s.CheckSnapShots();
    EXPECT_TRUE(s.panel("RT_POP")->visibleOnStage());
    EXPECT_EQ(games(a).calls.count("listSavedGames"), 1) << "no second listing";
    a.advance(1100);
    VisualPtr pop = s.panel("SYNC_POP");
    ASSERT_TRUE(pop->visibleOnStage());
    EXPECT_EQ(pop->child("cloud_alert")->currentFrame(), 1);
    EXPECT_FALSE(s.panel("RT_POP")->visible());
    // With 3 levels against 1 the automatic check alone would have uploaded. Once the manual load
    // has taken over, the same answer has to wait for the player.
    EXPECT_EQ(saves(a), 0) << "the device is ahead, yet the player decides";
}

TEST_F(CloudSave, TheChoicePopupConfirmsAndTakesTheCopyItShowed) {
    Launch& a = home();
    ShellRoot& s = *a.shell;
    s.CloudCheck1 = true;
    setLocal(a, 2, 40);
    ASSERT_NO_FATAL_FAILURE(signIn(a));
    a.advance(3000);  // the sign-in notice is back up
    games(a).cloud.push_back({"brisvane", "", cloudRecord(1, 111)});
    s.CheckSnapShots();
    a.advance(50);
    VisualPtr pop = s.panel("SYNC_POP");
    ASSERT_TRUE(pop->visibleOnStage());
    // A later answer must not change what yes takes.
    games(a).cloud[0].data = cloudRecord(1, 999);
    // The stored copy and sharedobj4 both say 999 coins by now, so the 111 expected after yes can
    // come only from the copy the popup was opened with.
    s.sharedobj4 = parseJson(games(a).cloud[0].data).value();

    VisualPtr alert = pop->child("alert");
    a.tap(pop->child("LoadcloudSave"));
    ASSERT_TRUE(alert->visibleOnStage());
    // The question shows frame 2 for taking the cloud copy and frame 1 for keeping the device's
    // progress.
    EXPECT_EQ(alert->child("sure_txt")->currentFrame(), 2);
    a.tap(alert->child("no"));
    EXPECT_FALSE(alert->visible());
    EXPECT_TRUE(pop->visible()) << "both choices stay";
    // Answering no withdraws the pending choice as well as the question, so the next tap on either
    // button starts afresh.
    EXPECT_EQ(s.CloudOrLocal, 0);

    a.tap(pop->child("LoadcloudSave"));
    a.tap(alert->child("yes"));
    EXPECT_FALSE(pop->visible());
    EXPECT_EQ(s.totalCoins, 111) << "the copy that was shown, fewer levels and all";
    EXPECT_EQ(s.levels_completed_totally, 1);
    EXPECT_EQ(saves(a), 0);
    // The restore notice slides down and back.
    a.advance(500);
    // The notice needs 500 ms to slide in, stays for 1800 ms and needs another 500 ms to leave,
    // hence the two advances.
    EXPECT_DOUBLE_EQ(s.panel("RS_POP")->y(), 110);
    a.advance(1800 + 500);
    EXPECT_DOUBLE_EQ(s.panel("RS_POP")->y(), -120);

    // Keeping the device's progress uploads it.
    setLocal(a, 5, 60);
    // The device now has 5 levels against the cloud's 1, and its 60 coins differ from both earlier
    // balances, so the upload below can be recognised by its coins.
    s.CheckSnapShots();
    a.advance(50);
    ASSERT_TRUE(pop->visibleOnStage());
    a.tap(pop->child("LoadlocalSave"));
    EXPECT_EQ(alert->child("sure_txt")->currentFrame(), 1);
    a.tap(alert->child("yes"));
    a.advance(50);
    EXPECT_EQ(saves(a), 1);
    EXPECT_EQ(uploaded(a).get("tcoin").asInt(), 60);
    EXPECT_FALSE(busy(s));
    // Close leaves everything as it is.
    s.CheckSnapShots();
    a.advance(50);
    a.tap(pop->child("btnClose"));
    EXPECT_FALSE(pop->visible());
    // Still the one upload from the choice before; closing the popup adds none.
    EXPECT_EQ(saves(a), 1);
}

struct SilentCase {
    const char* what;
    std::function<void(FakeGameServices&)> silence;
    // False for the creation case, because a saved game is created when the listing finds none.
    // The other steps need one to be there.
    bool cloudHasAGame;
};

TEST_F(CloudSave, AServiceThatNeverAnswersEndsTheOperationAndTheAutomaticCheckIsNotArmedAgain) {
    FakeReply never;
    // The request is accepted but no answer follows, unlike a reply with ok set to false, which
    // reports an error.
    never.answers = false;
    FakeGameServices::Save neverSaves;
    neverSaves.answers = false;
    const std::vector<SilentCase> cases = {
        {"listing", [&](FakeGameServices& g) { g.lists.then(never); }, true},
        {"open", [&](FakeGameServices& g) { g.opens.then(never); }, true},
        {"creation", [&](FakeGameServices& g) { g.creates.then(never); }, false},
        {"upload", [&](FakeGameServices& g) { g.saves.then(neverSaves); }, true},
    };
    for (const SilentCase& c : cases) {
        for (bool manual : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (manual ? ", loaded by hand" : ", automatic check"));
            Launch& a = home();
            ShellRoot& s = *a.shell;
            // Zero levels tie with a device that has completed none, so the automatic check goes
            // on to upload and the upload case reaches the silent step.
            if (c.cloudHasAGame) games(a).cloud.push_back({"brisvane", "", cloudRecord(0, 10)});
            bool upload = std::string(c.what) == "upload";
            if (manual) {
                s.CloudCheck1 = true;
                ASSERT_NO_FATAL_FAILURE(signIn(a));
                // Silenced after the sign-in: with CloudCheck1 set the sign-in makes no request,
                // so the scripted reply is left for the manual load.
                c.silence(games(a));
                s.CheckSnapShots();
                if (upload) {
                    // By hand an upload follows the player's choice.
                    a.advance(50);
                    VisualPtr pop = s.panel("SYNC_POP");
                    a.tap(pop->child("LoadlocalSave"));
                    a.tap(pop->path("alert/yes"));
                }
            } else {
                c.silence(games(a));
                s.login();
                a.advance(1);
                ASSERT_TRUE(waitFor(a, [&] { return s.autoCheckCalls > 0; }));
            }
            // Brackets the time limit: 100 ms before kCloudWaitMs the shell must still be waiting,
            // and 100 ms after it the operation must be over. The margin absorbs the few steps
            // that passed since the request went out.
            a.advance(ShellRoot::kCloudWaitMs - 100);
            EXPECT_TRUE(busy(s)) << "still waiting";
            a.advance(200);
            EXPECT_FALSE(busy(s));
            // Who is told depends on the step and the route: a lost upload shows the failure mark
            // of the save display, a manual load gets a closable popup, and the automatic check
            // otherwise ends with its flag set.
            if (upload) {
                EXPECT_TRUE(s.panel("saveMc")->child("failed")->visibleOnStage())
                    << "the player sees it";
            } else if (manual) {
                VisualPtr rt = s.panel("RT_POP");
                EXPECT_TRUE(rt->child("btnClose")->visibleOnStage()) << "a way out";
                EXPECT_TRUE(rt->child("txt2")->visible());
            } else {
                EXPECT_TRUE(s.CloudCheck1) << "the one automatic check has had its turn";
            }
            // Another request goes through now.
            games(a).lists.then(FakeReply{});
            // A true result together with exactly one more listing call shows that nothing left by
            // the ended operation holds the next one back.
            int before = games(a).calls.count("listSavedGames");
            EXPECT_TRUE(s.LoadSavedGames());
            EXPECT_EQ(games(a).calls.count("listSavedGames"), before + 1);
        }
    }
}

struct MissedCheckCase {
    const char* what;
    // Passed to home() as its hook, so it takes effect before the launch starts.
    std::function<void(Launch&)> spoil;
    // Long enough for the outcome of that row: a reported error needs 100 ms, a silent service the
    // whole cloud wait, and a missing network the probe's window.
    int64_t waitMs;
};

// Whatever ends the automatic check, it does not come again: a later start
// never adopts a copy behind the player's back; loading it stays the
// player's own choice.
TEST_F(CloudSave, TheAutomaticCheckRunsOncePerRecordWhateverItsOutcome) {
    FakeReply fails;
    fails.ok = false;
    FakeReply never;
    never.answers = false;
    const std::vector<MissedCheckCase> cases = {
        {"no network within the probe's window",
         [](Launch& l) { l.settings.setText("probePage", "http://127.0.0.1:1/"); }, 3500},
        {"a listing error", [&](Launch& l) { l.fakes.gameServices->lists.then(fails); }, 100},
        {"a listing that never answers",
         [&](Launch& l) { l.fakes.gameServices->lists.then(never); },
         ShellRoot::kCloudWaitMs + 100},
        {"an open error", [&](Launch& l) { l.fakes.gameServices->opens.then(fails); }, 100},
    };
    for (const MissedCheckCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The flag under test is kept in the record, so each row needs an empty directory, and the
        // previous launch has to be gone before its files are deleted.
        app.reset();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        Launch& a = home(c.spoil);
        ShellRoot& s = *a.shell;
        setLocal(a, 1, 40);
        games(a).cloud.push_back({"brisvane", "", cloudRecord(6, 300)});
        s.login();
        a.advance(1);
        ASSERT_FALSE(s.isSignInFailed);
        a.advance(c.waitMs);
        EXPECT_FALSE(s.isLoading || s.isSaving || s.LoadAndSave);
        EXPECT_EQ(s.totalCoins, 40);
        EXPECT_TRUE(s.CloudCheck1);
        // Writes the flag to disk, where the next start reads it; without this the second half
        // would not test what a later start knows.
        s.MainStorage();
        EXPECT_EQ(readRecord("brisvane.conf").get("CloudCheck1"), Value(true));

        // The next start signs in with the network there and a copy ahead.
        Launch& b = home([](Launch& l) { l.fakes.gameServices->setSignedIn(true); });
        ShellRoot& t = *b.shell;
        games(b).cloud.push_back({"brisvane", "", cloudRecord(6, 300)});
        t.login();
        // Nothing is expected to happen, so there is no condition to wait for. The clock runs for
        // as long as the row without a network was given, time enough for a check to show itself.
        // The copy's 6 levels against 1 would then be adopted and change the coins.
        b.advance(3500);
        EXPECT_FALSE(t.isSignInFailed);
        EXPECT_EQ(t.autoCheckCalls, 0);
        EXPECT_EQ(t.totalCoins, 40) << "nothing adopted silently";
        EXPECT_EQ(t.levels_completed_totally, 1);
    }
}

TEST_F(CloudSave, AConflictEndsTheUploadAndTheNextListingOpensTheNewerCopy) {
    Launch& a = home();
    ShellRoot& s = *a.shell;
    setLocal(a, 2, 40);
    games(a).cloud.push_back({"brisvane", "", cloudRecord(1, 10)});
    // The answer takes 100 ms, which leaves time to change the copy while the upload is under way.
    games(a).saves.then({SaveOutcome::Saved, 100});
    s.login();
    a.advance(1);
    ASSERT_TRUE(waitFor(a, [&] { return s.isSaving; }));
    // Another installation saves first.
    games(a).cloud[0].revision += 1;
    // The revision has moved on since the copy was opened, so the upload no longer matches it and
    // is turned down, although the scripted outcome is Saved. The 70 coins must survive.
    games(a).cloud[0].data = cloudRecord(2, 70);
    a.advance(200);
    EXPECT_FALSE(busy(s));
    EXPECT_EQ(uploaded(a).get("tcoin").asInt(), 70) << "nothing written over it";
    EXPECT_TRUE(s.panel("saveMc")->child("failed")->visible()) << "the player sees it did not go";
    // The next save chain opens the newer copy (a tie: the device uploads).
    s.AutoSave();
    a.advance(50);
    // Both sides have 2 levels, and a tie goes to the device, so its 40 coins now replace the 70.
    // This works because the chain opened the copy again, the second open counted below, and saved
    // against the newer revision.
    EXPECT_EQ(uploaded(a).get("tcoin").asInt(), 40);
    EXPECT_EQ(games(a).calls.count("openSavedGame"), 2);
}

TEST_F(CloudSave, TheFirstUploadMakesTheSavedGameAndWritesItOnce) {
    Launch& a = home();
    ShellRoot& s = *a.shell;
    setLocal(a, 1, 45);
    ASSERT_NO_FATAL_FAILURE(signIn(a));
    // Extra time in which a second create or a repeated upload would show up in the counts.
    a.advance(1000);
    EXPECT_EQ(games(a).calls.count("createSavedGame"), 1);
    EXPECT_EQ(saves(a), 1);
    ASSERT_EQ(games(a).cloud.size(), 1u);
    EXPECT_EQ(games(a).cloud[0].uniqueName, "brisvane");
    EXPECT_EQ(games(a).cloud[0].description, "Saved game of Quennick");
    EXPECT_EQ(uploaded(a).get("tcoin").asInt(), 45);
    EXPECT_EQ(uploaded(a).get("levels_completed_totally"), Value("1"));
    EXPECT_FALSE(busy(s));
}

// A saved game whose first upload never went holds nothing: the device's
// record goes into it, at the automatic check and at every save after.
TEST_F(CloudSave, ASavedGameThatWasNeverWrittenTakesTheDevicesRecord) {
    Launch& a = home();
    ShellRoot& s = *a.shell;
    setLocal(a, 2, 45);
    games(a).cloud.push_back({"brisvane", "", ""});
    ASSERT_NO_FATAL_FAILURE(signIn(a));
    a.advance(1000);
    EXPECT_FALSE(busy(s));
    // Empty data is the exception to the rule that an undecidable copy is left alone: there is
    // nothing in it to lose, so the device's record is uploaded.
    EXPECT_EQ(saves(a), 1);
    EXPECT_EQ(uploaded(a).get("tcoin").asInt(), 45);
    EXPECT_EQ(uploaded(a).get("levels_completed_totally"), Value("2"));
    EXPECT_EQ(s.totalCoins, 45);
}

// Another installation makes and writes the copy after this one's listing
// found none: the create hands it back, and it is decided on like a listed
// one instead of being written over.
TEST_F(CloudSave, ACopyWrittenElsewhereWhileThisOneCreatesIsDecidedOnNotWrittenOver) {
    Launch& a = home();
    ShellRoot& s = *a.shell;
    setLocal(a, 1, 45);
    // The create is held for 500 ms, the gap in which the other installation's copy appears.
    games(a).creates.then(FakeReply{true, 500});
    s.login();
    a.advance(1);
    ASSERT_TRUE(waitFor(a, [&] { return games(a).calls.count("createSavedGame") > 0; }));
    // Added after the create was requested and before its answer. The copy that comes back has 9
    // levels against 1, so it is adopted, and no upload follows the create.
    games(a).cloud.push_back({"brisvane", "", cloudRecord(9, 5000), 3});
    a.advance(2000);
    EXPECT_EQ(saves(a), 0);
    EXPECT_EQ(uploaded(a).get("tcoin").asInt(), 5000);
    EXPECT_EQ(s.totalCoins, 5000);
    EXPECT_EQ(s.levels_completed_totally, 9);
    EXPECT_FALSE(busy(s));
}

struct StartCase {
    const char* what;
    int64_t earlierStarts;       // SessionNumber saved before this start
    int64_t initialisedAfterMs;  // when the service reports, from the boot step that asks
    bool confirmed;
};

TEST_F(CloudSave, ARememberedSignInIsConfirmedFromTheSecondStartOnByThisStartsCount) {
    // The saved count is raised by one at each start, and a remembered sign-in is confirmed from 2
    // upwards: 0 becomes 1 and is not confirmed, 1 becomes 2 and is. The 900 ms row makes the
    // service report after the count, to show that the order of the two does not matter.
    for (const StartCase& c : {StartCase{"first start", 0, 0, false},
                               StartCase{"second start, answer before the count", 1, 0, true},
                               StartCase{"second start, answer after the count", 1, 900, true},
                               StartCase{"third start", 2, 0, true}}) {
        SCOPED_TRACE(c.what);
        // The previous launch must be gone before the record is replaced, so that it cannot write
        // its own values over the new one.
        app.reset();
        writeFile("brisvane.conf",
                  R"({"tcoin":50,"SessionNumber":)" + std::to_string(c.earlierStarts) + "}");
        Launch& a = home([&](Launch& l) {
            l.fakes.gameServices->setSignedIn(true);
            FakeReply init;
            init.delayMs = c.initialisedAfterMs;
            l.fakes.gameServices->initialises.then(init);
        });
        ShellRoot& s = *a.shell;
        EXPECT_EQ(s.SessionNumber, c.earlierStarts + 1);
        EXPECT_EQ(!s.isSignInFailed, c.confirmed);
        EXPECT_EQ(s.isConnectedToGames, c.confirmed);
        // Confirming the sign-in submits the score once; an unconfirmed start submits nothing.
        EXPECT_EQ(games(a).calls.count("submitScore"), c.confirmed ? 1 : 0);
        EXPECT_EQ(games(a).calls.count("loadPlayer"), 0)
            << "only a player's own sign-in loads the profile";
        EXPECT_EQ(s.panel("settMC")->child("switchAcc")->visible(), c.confirmed);
    }
}

TEST_F(CloudSave, ASignInStartedBeforeTheInitialisationIsNotHeard) {
    // Scripted in the hook because the service is asked to initialise during the start; after
    // home() it would be too late.
    Launch& a = home([](Launch& l) {
        FakeReply never;
        never.answers = false;
        l.fakes.gameServices->initialises.then(never);
    });
    a.shell->login();
    a.advance(100);
    EXPECT_TRUE(a.shell->isSignInFailed);
    EXPECT_FALSE(a.shell->isConnectedToGames);
}

TEST_F(CloudSave, TheLeaderboardAskedForWhileSignedOutOpensAfterTheFirstSignInOfTheRun) {
    Launch& a = home();
    ShellRoot& s = *a.shell;
    // Keeps the automatic cloud check out of a test that is about the leaderboard.
    s.CloudCheck1 = true;
    s.gamestart_fun();
    a.tap(s.panel("mcgameSelect1"));
    VisualPtr login = s.panel("loginpopup");
    ASSERT_TRUE(login->visibleOnStage());
    // The tap is remembered in this flag while the player is asked to sign in. The score
    // submission that follows the first sign-in then opens the leaderboard.
    EXPECT_TRUE(s.leaderclick);
    EXPECT_EQ(games(a).calls.count("showLeaderboard"), 0);
    a.tap(login->child("loginBtn"));
    a.advance(1);
    EXPECT_FALSE(login->visible());
    EXPECT_EQ(games(a).calls.count("showLeaderboard"), 1);
    EXPECT_EQ(games(a).calls.count("submitScore"), 1);
    // Signed in, the button opens it at once.
    a.tap(s.panel("mcgameSelect1"));
    EXPECT_EQ(games(a).calls.count("showLeaderboard"), 2);

    // After a switch of account the sign-in of the same run submits nothing
    // and the wish waits for the next submission: a level's completion.
    s.signout();
    a.advance(300);
    ASSERT_FALSE(s.isSignInFailed);
    // Set by hand to stand for a wish made before the account switch. It must outlast the sign-in,
    // which submits nothing this time, and be used up by the submission at the end of level 4.
    s.leaderclick = true;
    s.signout();
    a.advance(300);
    EXPECT_EQ(games(a).calls.count("submitScore"), 1);
    EXPECT_EQ(games(a).calls.count("showLeaderboard"), 2);
    EXPECT_TRUE(s.leaderclick);
    a.playLevel(4);
    s.shared_object(4);
    EXPECT_EQ(games(a).calls.count("submitScore"), 2);
    EXPECT_EQ(games(a).calls.count("showLeaderboard"), 3);
    EXPECT_FALSE(s.leaderclick);
}

TEST_F(CloudSave, WhoThePlayerIsNeverReachesTheLogOrTheEvents) {
    Launch& a = home([](Launch& l) {
        l.fakes.gameServices->player = {"g07-secret-id", "Secret Name", "secret-alias"};
    });
    FakeReply fails;
    fails.ok = false;
    // Only the first profile request fails, so the two sign-ins below go through the error path
    // and the successful one, and the log is searched after both.
    games(a).players.then(fails);
    ASSERT_NO_FATAL_FAILURE(signIn(a));
    ASSERT_NO_FATAL_FAILURE(signIn(a));  // and the profile answers this time
    for (const auto& line : a.log)
        for (const char* secret : {"g07-secret-id", "Secret Name", "secret-alias"})
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
    for (const auto& e : a.fakes.analytics->events())
        for (const auto& [k, v] : e.params) EXPECT_EQ(v.find("Secret"), std::string::npos);
}

// Two installations over one games directory: the second adopts what the
// first saved, plays on, and the first takes it back by hand, coins and all.
TEST_F(CloudSave, TwoInstallationsSharingTheDirectoryHandTheProgressOn) {
    std::string shared = (dir / "games").string();
    auto first = installation("phone", shared);
    setLocal(*first, 3, 120);
    ASSERT_NO_FATAL_FAILURE(signInHere(*first));  // nothing there yet: its record goes up
    first->shell->deActivate();                   // quitting takes the background path
    // The first installation is closed before the second opens the same directory, so what the
    // second sees has come through the files.
    first.reset();

    auto second = installation("tablet", shared);
    ShellRoot& b = *second->shell;
    // The balance a fresh installation starts with, which makes the 120 after the sign-in a
    // visible change.
    EXPECT_EQ(b.totalCoins, 50);
    ASSERT_NO_FATAL_FAILURE(signInHere(*second));
    EXPECT_EQ(b.totalCoins, 120) << "the fresh installation took the further copy";
    EXPECT_EQ(b.levels_completed_totally, 3);
    // 120 + 30 gives 150 while the level count stays at 3. The tie lets the save chain upload, and
    // the coins alone tell the two copies apart later on.
    b.totalCoins += 30;  // and earned some more
    b.MainStorage();
    b.AutoSave();  // a tie: the device's record goes up
    second->advance(50);
    ASSERT_FALSE(busy(b));
    second->shell->deActivate();
    second.reset();

    auto again = installation("phone", shared);
    ShellRoot& a = *again->shell;
    ASSERT_TRUE(a.CloudCheck1) << "the automatic check was this installation's already";
    // Signs in directly: signInHere would wait for an automatic check that this installation's
    // record no longer allows.
    a.login();
    again->advance(50);
    a.CheckSnapShots();
    again->advance(50);
    VisualPtr pop = a.panel("SYNC_POP");
    ASSERT_TRUE(pop->visibleOnStage());
    // Levels are equal at 3, so an automatic decision would have kept the device's 120 coins. The
    // manual load lets the player take the 150.
    EXPECT_EQ(pop->child("coin_count")->shownText(), "150");
    EXPECT_EQ(pop->child("coin_count_local")->shownText(), "120");
    again->tap(pop->child("LoadcloudSave"));
    again->tap(pop->path("alert/yes"));
    EXPECT_EQ(a.totalCoins, 150);
    again.reset();
}

struct UnreadableCase {
    const char* what;
    // Receives the intact file text and returns what is written in its place.
    std::function<std::string(const std::string& good)> damage;
};

// A cloud copy the provider cannot read is not "no copy": a fresh
// installation signing in uploads nothing and adopts nothing, its save chain
// and a manual load neither, and the copy stays byte for byte.
TEST_F(CloudSave, ACloudCopyThatCannotBeReadIsNeverWrittenOver) {
    std::string shared = (dir / "games").string();
    auto phone = installation("phone", shared);
    // Far from a fresh installation's 0 levels and 50 coins, so an adoption would show in either
    // figure.
    setLocal(*phone, 9, 5000);
    ASSERT_NO_FATAL_FAILURE(signInHere(*phone));
    phone->shell->deActivate();
    phone.reset();
    std::string file =
        shared + "/players/" + LocalGameServices::playerIdOf("Ada") + "/brisvane.json";
    const std::string good = readFile(file);
    auto envelope = parseJson(good);
    // Makes sure there is a real upload to damage; otherwise the rows below could pass with no
    // copy at all.
    ASSERT_TRUE(envelope && envelope->get("revision").asInt() >= 1) << "the phone's copy went up";

    // The two rows fail for different reasons. Cutting 3 bytes leaves JSON without its end, while
    // the second adds 4194305 spaces, which keeps the JSON valid and makes size the sole
    // objection.
    const std::vector<UnreadableCase> cases = {
        {"cut by 3 bytes", [](const std::string& g) { return g.substr(0, g.size() - 3); }},
        {"over the size a saved game may have",
         [](const std::string& g) { return g + std::string((4 << 20) + 1, ' '); }},
    };
    int n = 0;
    for (const UnreadableCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string damaged = c.damage(good);
        writeFile(file, damaged);
        // A new name for each row gives a device with no levels and its automatic check still to
        // come.
        auto fresh = installation("tablet" + std::to_string(++n), shared);
        ShellRoot& t = *fresh->shell;
        ASSERT_NO_FATAL_FAILURE(signInHere(*fresh));
        EXPECT_EQ(t.totalCoins, 50);
        EXPECT_EQ(t.levels_completed_totally, 0);
        EXPECT_EQ(readFile(file), damaged) << "the automatic check wrote over it";
        // The check has been used up even though the copy could not be read, so a later start will
        // not try again on its own.
        EXPECT_TRUE(t.CloudCheck1);

        t.AutoSave();  // a level's completion
        fresh->advance(50);
        EXPECT_FALSE(busy(t));
        EXPECT_EQ(readFile(file), damaged) << "the save chain wrote over it";

        t.CheckSnapShots();
        fresh->advance(50);
        VisualPtr rt = t.panel("RT_POP");
        // The failure text is expected and not the choice popup, because there are no readable
        // figures to put beside the device's.
        EXPECT_TRUE(rt->child("txt2")->visibleOnStage()) << "the manual load says it failed";
        EXPECT_FALSE(t.panel("SYNC_POP")->visible());
        EXPECT_EQ(readFile(file), damaged);
        EXPECT_EQ(t.totalCoins, 50);
    }
}

}  // namespace
}  // namespace bv::test
