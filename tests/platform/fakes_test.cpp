/*
 * Pins down how the scripted platform doubles behave, so that tests of the game can build on them.
 * A test takes a bundle from makeTestServices tied to a Clock, queues replies with then(), makes a
 * request and advances the clock; the answer runs from the advance, not from inside the request. A
 * table of requests goes through one common timing check first, and the tests after it take ads,
 * database, game services and the smaller services in turn. Since a bundle answers on the clock it
 * was made with, a test that makes its own Clock has to advance that one.
 */
#include "platform/fakes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "runtime/clock.h"

namespace bv {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::SizeIs;

// Each test gets a fresh clock and a fresh bundle, so scripts, handlers and stored data from one
// test cannot reach another.
class FakesTest : public ::testing::Test {
protected:
    // The database answers reads with a failure until it has an address, so the shared bundle is
    // connected up front. Tests that make a bundle of their own have to repeat whichever of these
    // calls they need.
    void SetUp() override {
        t.ads->initialise("a1b2c3d4e");
        t.database->connect("https://db.example");
    }
    // Declared before the bundle because members are built in this order and destroyed in reverse:
    // the clock exists when makeTestServices takes it and is still there while the doubles are
    // torn down.
    Clock clock;
    TestServices t = makeTestServices(clock);
};

// Every request of every double: it is asked with a scripted delay of 250 ms,
// and its answer must come neither inside the call nor before its time.
struct Asked {
    // Goes into SCOPED_TRACE, so a failure in the shared loop says which request it came from.
    const char* name;
    // Scripts a 250 ms reply, then asks; the callback records the answer.
    std::function<void(TestServices&, std::function<void()> answered)> ask;
};

// Changes the delay alone. The other fields keep their defaults, so the request is still answered
// and counts as a success, which the cases listening only for a "succeeded" event depend on.
FakeReply in250() {
    FakeReply r;
    r.delayMs = 250;
    return r;
}

// The table is built on the first call and kept for the rest of the run, so its entries hold no
// state: whatever a case changes lies in the bundle it is handed. Where an answer depends on some
// condition, such as being signed in, the entry sets that up before it asks.
const std::vector<Asked>& askedCases() {
    static const std::vector<Asked> cases = {
        {"interstitial load",
         [](TestServices& t, auto answered) {
             // Loads have a reply type of their own, filled by position here: success first, then
             // the delay. That is why in250() does not serve for this case.
             t.ads->loads.then({true, 250, ""});
             t.ads->setInterstitialEvents({.ready = answered});
             t.ads->loadInterstitial();
         }},
        {"rewarded availability",
         [](TestServices& t, auto answered) {
             // Availability arrives as an event and not through a callback of the request, so the
             // handler has to be in place first. The flag it carries is dropped, as the table only
             // counts that something came.
             t.ads->setRewardedVideoEvents(
                 {.availabilityChanged = [answered](bool) { answered(); }});
             // The delay is an argument of this call; there is no script to queue it on.
             t.ads->setRewardedAvailable(true, 250);
         }},
        {"database read",
         [](TestServices& t, auto answered) {
             t.database->reads.then(in250());
             t.database->readOnce("a/b", [answered](Result<Value>) { answered(); });
         }},
        {"database write",
         [](TestServices& t, auto answered) {
             t.database->writes.then(in250());
             t.database->set("a/b", Value(int64_t(1)), [answered](Status) { answered(); });
         }},
        {"game services initialise",
         [](TestServices& t, auto answered) {
             t.gameServices->initialises.then(in250());
             t.gameServices->setEvents({.initialised = answered});
             t.gameServices->initialise(true);
         }},
        {"sign-in",
         [](TestServices& t, auto answered) {
             t.gameServices->signIns.then(in250());
             t.gameServices->setEvents({.signInSucceeded = answered});
             t.gameServices->signIn();
         }},
        {"sign-out",
         [](TestServices& t, auto answered) {
             // Sets the state directly instead of going through signIn(), so the sign-out's delay
             // is the only one this case waits for.
             t.gameServices->setSignedIn(true);
             t.gameServices->signOuts.then(in250());
             t.gameServices->setEvents({.signOutSucceeded = answered});
             t.gameServices->signOut();
         }},
        {"player",
         [](TestServices& t, auto answered) {
             t.gameServices->setSignedIn(true);
             t.gameServices->players.then(in250());
             t.gameServices->loadPlayer([answered](Result<GamePlayer>) { answered(); });
         }},
        {"leaderboard closed",
         [](TestServices& t, auto answered) {
             // What is timed here is the closing of the board: the callback given to
             // showLeaderboard runs when the player would have left it.
             t.gameServices->leaderboardCloses.then(in250());
             t.gameServices->showLeaderboard("board", answered);
         }},
        {"saved games list",
         [](TestServices& t, auto answered) {
             t.gameServices->setSignedIn(true);
             t.gameServices->lists.then(in250());
             t.gameServices->listSavedGames(true, [answered](auto) { answered(); });
         }},
        {"saved game open",
         [](TestServices& t, auto answered) {
             // Puts a game of the same name into the cloud list, so the open has something to
             // find.
             t.gameServices->cloud.push_back({"brisvane", "", "{}"});
             t.gameServices->opens.then(in250());
             // An open reports twice: the returned status says whether it could start, and the
             // callback brings the games later. Only the second is timed, but a start that failed
             // would mean no answer at all, so it is checked as well.
             EXPECT_TRUE(t.gameServices->openSavedGame({"brisvane", "", ""},
                                                       [answered](auto) { answered(); }));
         }},
        {"saved game create",
         [](TestServices& t, auto answered) {
             t.gameServices->creates.then(in250());
             t.gameServices->createSavedGame("brisvane", [answered](auto) { answered(); });
         }},
        {"saved game save",
         [](TestServices& t, auto answered) {
             // Saves are scripted with an outcome instead of a plain success flag, followed by the
             // delay. The callback below ignores the outcome, since this case is about when the
             // answer comes.
             t.gameServices->saves.then({SaveOutcome::Saved, 250, true, ""});
             t.gameServices->saveSavedGame(
                 {"brisvane", "d", "{}"},
                 [answered](SaveOutcome, const std::string&) { answered(); });
         }},
        {"share completion",
         [](TestServices& t, auto answered) {
             t.shareSheet->completions.then(in250());
             // share() takes no callback, so the completion can only be seen through the handler
             // set here.
             t.shareSheet->setOnComplete(answered);
             t.shareSheet->share("Reffer and Get Reward", "https://store.example/?id=x");
         }},
        {"install referrer",
         [](TestServices& t, auto answered) {
             t.installReferrer->replies.then(in250());
             t.installReferrer->request([answered](Result<std::string>) { answered(); });
         }},
        {"update check",
         [](TestServices& t, auto answered) {
             t.appUpdate->checks.then(in250());
             t.appUpdate->check([answered](Result<bool>) { answered(); });
         }},
    };
    return cases;
}

// The delay is pinned from both sides: no answer at 0 or 249 ms, one at 250 ms, and still one at
// 10,250 ms. A reply that came early, late or a second time would break one of the four checks.
TEST_F(FakesTest, EveryAnswerWaitsForItsTimeOnTheClock) {
    for (const auto& c : askedCases()) {
        SCOPED_TRACE(c.name);
        // A clock and bundle for each case, in place of the fixture's, so that a handler or reply
        // left over from one request cannot add to the count of the next.
        Clock local;
        TestServices s = makeTestServices(local);
        s.ads->initialise("key");
        s.database->connect("https://db.example");
        int answers = 0;
        c.ask(s, [&] { ++answers; });
        EXPECT_EQ(answers, 0) << "answered inside the call";
        local.advance(249);
        EXPECT_EQ(answers, 0) << "answered early";
        local.advance(1);
        EXPECT_EQ(answers, 1);
        local.advance(10000);
        EXPECT_EQ(answers, 1) << "answered twice";
    }
}

// A reply without a delay is still put on the clock: request() returns with nothing received, and
// even an advance of 0 ms delivers it. Code under test can therefore finish its own step before
// its callback runs, as it would with a real service.
TEST_F(FakesTest, ZeroDelayStillWaitsForTheNextAdvance) {
    std::optional<Result<std::string>> got;
    t.installReferrer->referrer = "BvRfabc";
    t.installReferrer->request([&](Result<std::string> r) { got = r; });
    EXPECT_FALSE(got);
    clock.advance(0);
    // Stops the test here if nothing came or the reply failed, before value() is read below.
    ASSERT_TRUE(got && got->ok());
    EXPECT_EQ(got->value(), "BvRfabc");
}

// Both doubles go out of scope with a request still waiting on a clock that outlives them.
// Advancing it afterwards must run neither callback; otherwise a pending reply would be working
// for an object that has been destroyed.
TEST_F(FakesTest, NoAnswerArrivesAfterTheDoubleIsGone) {
    int answers = 0;
    {
        FakeInstallReferrer gone(clock);
        gone.request([&](Result<std::string>) { ++answers; });
        FakeAds ads(clock);
        ads.initialise("k");
        ads.setInterstitialEvents({.ready = [&] { ++answers; }});
        ads.loadInterstitial();
    }
    clock.advance(1000);
    EXPECT_EQ(answers, 0);
}

// Replies are used up in the order they were queued. The first request gets "service down", the
// second is swallowed, and the third finds the script empty and gets the default, a success
// carrying the referrer. Three requests thus leave two entries in the list, while requests()
// counts the unanswered one too.
TEST_F(FakesTest, ScriptedRepliesComeInOrderThenTheDefault) {
    t.installReferrer->referrer = "r";
    FakeReply fail;
    fail.ok = false;
    fail.why = "service down";
    FakeReply never;
    never.answers = false;
    t.installReferrer->replies.then(fail).then(never);
    std::vector<std::string> got;
    auto ask = [&] {
        t.installReferrer->request(
            [&](Result<std::string> r) { got.push_back(r.ok() ? "ok:" + r.value() : r.error()); });
    };
    ask();
    ask();
    ask();
    clock.advance(0);
    EXPECT_THAT(got, ElementsAre("service down", "ok:r"));
    EXPECT_EQ(t.installReferrer->requests(), 3);
}

// ---- ads

TEST_F(FakesTest, InterstitialRunsReadyOpenedShownClosed) {
    // The handlers write to one list, so the check at the end proves the order across different
    // events and also that no loadFailed slipped in.
    std::vector<std::string> seen;
    t.ads->setInterstitialEvents({
        .ready = [&] { seen.push_back("ready"); },
        .loadFailed = [&](const std::string&) { seen.push_back("loadFailed"); },
        .opened = [&] { seen.push_back("opened"); },
        .closed = [&] { seen.push_back("closed"); },
        .showSucceeded = [&] { seen.push_back("shown"); },
        .showFailed = [&](const std::string& why) { seen.push_back("showFailed:" + why); },
    });
    // A show with nothing loaded is not ignored: it is reported as failed, with a reason, on the
    // next advance.
    t.ads->showInterstitial();  // nothing loaded yet
    clock.advance(0);
    t.ads->loadInterstitial();
    clock.advance(0);
    EXPECT_TRUE(t.ads->interstitialReady());
    // The ad comes up 10 ms after the call and stays open for 5000 ms. Advancing by 10 therefore
    // finds it showing, and advancing by 5000 more reaches its close.
    t.ads->interstitialShows.then({.delayMs = 10, .openMs = 5000});
    t.ads->showInterstitial();
    EXPECT_FALSE(t.ads->interstitialReady()) << "a shown ad is used up";
    clock.advance(10);
    EXPECT_TRUE(t.ads->showing());
    clock.advance(5000);
    EXPECT_THAT(seen, ElementsAre("showFailed:no interstitial ready", "ready", "opened", "shown",
                                  "closed"));
    // The call log counts requests and not successes, so the show that failed is included.
    EXPECT_EQ(t.ads->calls.count("showInterstitial"), 2);
    EXPECT_EQ(t.ads->appKey(), "a1b2c3d4e");
}

// The reason given in the script reaches the handler unchanged, and a failed load leaves nothing
// to show.
TEST_F(FakesTest, InterstitialLoadFailureIsReported) {
    std::string failed;
    t.ads->setInterstitialEvents({.loadFailed = [&](const std::string& w) { failed = w; }});
    t.ads->loads.then({.ok = false, .why = "no fill"});
    t.ads->loadInterstitial();
    clock.advance(0);
    EXPECT_EQ(failed, "no fill");
    EXPECT_FALSE(t.ads->interstitialReady());
}

// On an unsupported platform even failures are silent: neither the load nor the shows report
// anything. Game code must not wait for an ad event there, because none will come.
TEST_F(FakesTest, UnsupportedAdsNeverAnswer) {
    Clock c;
    TestServices s = makeTestServices(c);
    s.ads->setSupported(false);
    int events = 0;
    s.ads->setInterstitialEvents({.ready = [&] { ++events; },
                                  .loadFailed = [&](const std::string&) { ++events; },
                                  .showFailed = [&](const std::string&) { ++events; }});
    s.ads->initialise("k");
    s.ads->loadInterstitial();
    s.ads->showInterstitial();
    s.ads->showRewardedVideo();
    c.advance(1000);
    EXPECT_EQ(events, 0);
    EXPECT_FALSE(s.ads->interstitialReady());
}

// One row of the parameterised test: how the script treats the reward, and the complete list of
// events that must follow. Each list starts with "showFailed" because the test first asks for a
// video when there is none.
struct RewardOrder {
    bool reward;
    bool rewardAfterClose;
    std::vector<std::string> events;
};

class FakeRewarded : public ::testing::TestWithParam<RewardOrder> {};

TEST_P(FakeRewarded, EventsComeInTheScriptedOrder) {
    Clock clock;
    TestServices t = makeTestServices(clock);
    t.ads->initialise("k");
    std::vector<std::string> seen;
    t.ads->setRewardedVideoEvents({
        .opened = [&] { seen.push_back("opened"); },
        .closed = [&] { seen.push_back("closed"); },
        .rewarded = [&] { seen.push_back("rewarded"); },
        .showFailed = [&](const std::string&) { seen.push_back("showFailed"); },
    });
    t.ads->showRewardedVideo();  // none available yet
    t.ads->setRewardedAvailable(true);
    // Delivers the pending showFailed before the real show is asked for, which puts it at the head
    // of the list.
    clock.advance(0);
    t.ads->rewardedShows.then({.openMs = 30000,
                               .reward = GetParam().reward,
                               .rewardAfterClose = GetParam().rewardAfterClose});
    t.ads->showRewardedVideo();
    // The show has no delay of its own, so this one step, as long as openMs, has to bring the
    // opening, the close and a reward on either side of it.
    clock.advance(30000);
    EXPECT_EQ(seen, GetParam().events);
}

// The reward comes before the close, after it, or not at all, as game code has to cope with each.
INSTANTIATE_TEST_SUITE_P(
    Cases, FakeRewarded,
    ::testing::Values(RewardOrder{true, false, {"showFailed", "opened", "rewarded", "closed"}},
                      RewardOrder{true, true, {"showFailed", "opened", "closed", "rewarded"}},
                      RewardOrder{false, false, {"showFailed", "opened", "closed"}}));

// Scripted shows for the tests of the game's ad handling: late, out of
// order, twice, or never.
TEST(FakeAdsScripts, AShowReportsExactlyWhatItsScriptSays) {
    // In showingAfter a row says whether the double still counts the ad as on screen after the
    // minute. Without a close or a failure it does, even when the show never answered. In the
    // "closes, then opens" row the late "opened" is reported but does not make the ad count as
    // showing again.
    struct Case {
        const char* what;
        FakeAds::Show show;
        std::vector<std::string> events;  // within a minute
        bool showingAfter;
    } cases[] = {
        {"never answers", {.answers = false}, {}, true},
        {"opens and never closes", {.closes = false}, {"opened"}, true},
        {"rewards twice",
         {.openMs = 100, .rewardTwice = true},
         {"opened", "rewarded", "rewarded", "closed"},
         false},
        {"closes, then opens",
         {.events = {"closed", "opened", "rewarded"}, .stepMs = 10},
         {"closed", "opened", "rewarded"},
         false},
        {"fails after opening",
         {.events = {"opened", "showFailed"}},
         {"opened", "showFailed:show failed"},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Clock clock;
        TestServices t = makeTestServices(clock);
        std::vector<std::string> seen;
        t.ads->initialise("k");
        // The reason is kept in the recorded text, so a bare "showFailed" in an event list can be
        // seen to arrive with the default reason "show failed".
        t.ads->setRewardedVideoEvents({
            .opened = [&] { seen.push_back("opened"); },
            .closed = [&] { seen.push_back("closed"); },
            .rewarded = [&] { seen.push_back("rewarded"); },
            .showFailed = [&](const std::string& why) { seen.push_back("showFailed:" + why); },
        });
        t.ads->setRewardedAvailable(true);
        clock.advance(0);
        t.ads->rewardedShows.then(c.show);
        t.ads->showRewardedVideo();
        clock.advance(60000);
        EXPECT_EQ(seen, c.events);
        EXPECT_EQ(t.ads->showing(), c.showingAfter);
    }
}

TEST(FakeAdsScripts, StrayReportsComeWhenSentAndALoadCanHangForever) {
    Clock clock;
    TestServices t = makeTestServices(clock);
    std::vector<std::string> seen;
    t.ads->initialise("k");
    t.ads->setInterstitialEvents(
        {.ready = [&] { seen.push_back("ready"); }, .closed = [&] { seen.push_back("closed"); }});
    t.ads->setRewardedVideoEvents({.rewarded = [&] { seen.push_back("rewarded"); }});
    // Reports can be sent by name with no load or show behind them. The first is due at 50 ms and
    // the second at once, so they arrive in the reverse of the order they were sent.
    t.ads->send("interstitial.closed", 50);
    t.ads->send("rewarded.rewarded");
    EXPECT_TRUE(seen.empty());
    clock.advance(50);
    EXPECT_THAT(seen, ElementsAre("rewarded", "closed"));
    // Only one unanswered load is scripted. If the second call below started a request of its own,
    // it would get the default reply, and a "ready" would turn up in the list.
    t.ads->loads.then({.answers = false});
    t.ads->loadInterstitial();
    t.ads->loadInterstitial();  // still loading: no second request
    clock.advance(600000);
    EXPECT_FALSE(t.ads->interstitialReady());
    EXPECT_THAT(seen, ElementsAre("rewarded", "closed"));
}

// ---- realtime database

TEST_F(FakesTest, DatabaseIsATreeOfNodes) {
    auto& db = *t.database;
    db.set("referrals/BvRfdev1/Coin", Value(int64_t(10)));
    db.set("status/BvRfdev1", Value("connected"));
    clock.advance(0);

    std::optional<Result<Value>> parent;
    // Slashes at the ends make no difference: this is the node "referrals/BvRfdev1", and it reads
    // as a map with the value written at ".../Coin" as its child.
    db.readOnce("/referrals/BvRfdev1/", [&](Result<Value> r) { parent = r; });
    clock.advance(0);
    ASSERT_TRUE(parent && parent->ok());
    EXPECT_EQ(parent->value().get("Coin").asInt(), 10);

    // Removing a node takes everything under it and leaves no empty parent.
    db.set("referrals/BvRfdev1", Value());
    clock.advance(0);
    EXPECT_TRUE(db.node("referrals/BvRfdev1/Coin").isNull());
    EXPECT_TRUE(db.node("referrals").isNull());
    EXPECT_EQ(db.node("status/BvRfdev1").asText(), "connected");
}

// putNode() and node() reach the tree directly, without a request or the clock. If node() handed
// out the stored map itself, the put below would turn the 1 in the tree into 99.
TEST_F(FakesTest, DatabaseReadsAreCopies) {
    t.database->putNode("a", Value::newMap());
    t.database->putNode("a/b", Value(int64_t(1)));
    Value read = t.database->node("a");
    read.put("b", Value(int64_t(99)));
    EXPECT_EQ(t.database->node("a/b").asInt(), 1);
}

TEST_F(FakesTest, OnDisconnectValuesAreWrittenWhenTheConnectionDrops) {
    // Only registers the value. The node reads "connected" after the advance, and dropConnection()
    // then writes the registered value at once, with no further advance.
    t.database->setOnDisconnect("status/me", Value("disconnected"));
    t.database->set("status/me", Value("connected"));
    clock.advance(0);
    EXPECT_EQ(t.database->node("status/me").asText(), "connected");
    t.database->dropConnection();
    EXPECT_EQ(t.database->node("status/me").asText(), "disconnected");
}

TEST_F(FakesTest, DatabaseRefusesBadPathsAndMissingAddress) {
    // The refused paths hold a dot, an empty part between slashes, one of # $ [ ], or a control
    // character. The refusal comes through the callback on the next advance, like any other
    // answer, so a caller needs no separate path for it.
    for (const char* path : {"a.b", "a//b", "a#1", "$x", "a[0]", "a]", "tab\there"}) {
        SCOPED_TRACE(path);
        std::optional<Status> wrote;
        t.database->set(path, Value(int64_t(1)), [&](Status s) { wrote = s; });
        clock.advance(0);
        ASSERT_TRUE(wrote);
        EXPECT_FALSE(wrote->ok());
    }
    Clock c;
    // Made without connect(), unlike the fixture's. The path is a good one, so the failure comes
    // from the missing address, and it is an answer and not silence.
    FakeRealtimeDatabase unconnected(c);
    std::optional<Result<Value>> read;
    unconnected.readOnce("a", [&](Result<Value> r) { read = r; });
    c.advance(0);
    ASSERT_TRUE(read);
    EXPECT_FALSE(read->ok());
}

// Withholding the answer also withholds the write, so the node stays null. A test can use this for
// a write that was lost on its way.
TEST_F(FakesTest, ALostWriteIsNeitherAnsweredNorApplied) {
    FakeReply lost;
    lost.answers = false;
    t.database->writes.then(lost);
    bool answered = false;
    t.database->set("a", Value(int64_t(1)), [&](Status) { answered = true; });
    clock.advance(1000);
    EXPECT_FALSE(answered);
    EXPECT_TRUE(t.database->node("a").isNull());
}

// ---- game services

TEST_F(FakesTest, SignInResultsGoToTheHandlersSetWhenTheyArrive) {
    // The handler is looked up when the result arrives and not when signIn() is called, so the one
    // replaced in between never runs. Code that changes its handlers during a sign-in gets the
    // result in the new ones.
    auto& gs = *t.gameServices;
    int early = 0, late = 0;
    gs.setEvents({.signInSucceeded = [&] { ++early; }});
    gs.signIn();
    gs.setEvents({.signInSucceeded = [&] { ++late; }});
    clock.advance(0);
    EXPECT_EQ(early, 0);
    EXPECT_EQ(late, 1);
    EXPECT_TRUE(gs.signedIn());

    FakeReply refused;
    refused.ok = false;
    refused.why = "cancelled";
    // The player is still signed in from the first half, yet the second request goes through and
    // its scripted refusal is reported.
    gs.signIns.then(refused);
    std::string why;
    gs.setEvents({.signInFailed = [&](const std::string& w) { why = w; }});
    gs.signIn();
    clock.advance(0);
    EXPECT_EQ(why, "cancelled");
}

// The state changes inside the call but the event waits for the clock. Between the two, signedIn()
// is already false while the handler has not run.
TEST_F(FakesTest, DisconnectSignsOutAndReportsIt) {
    auto& gs = *t.gameServices;
    gs.setSignedIn(true);
    int signedOut = 0;
    gs.setEvents({.signOutSucceeded = [&] { ++signedOut; }});
    EXPECT_TRUE(gs.disconnect());
    EXPECT_FALSE(gs.signedIn());
    EXPECT_EQ(signedOut, 0);
    clock.advance(0);
    EXPECT_EQ(signedOut, 1);
}

// submitScore() answers through its return value, without the clock. Of the three submits that
// follow one another here, signed out, signed in and scripted to fail, only the middle one is
// recorded, so the list holds the 3 and not the 4.
TEST_F(FakesTest, ScoresNeedASignedInPlayerAndCanThrow) {
    auto& gs = *t.gameServices;
    EXPECT_FALSE(gs.submitScore("CgkI0123456789ab", 3));
    gs.setSignedIn(true);
    EXPECT_TRUE(gs.submitScore("CgkI0123456789ab", 3));
    gs.scoreSubmits.then({.ok = false, .why = "throws"});
    EXPECT_FALSE(gs.submitScore("CgkI0123456789ab", 4));
    EXPECT_THAT(gs.scores, ElementsAre(std::pair<std::string, int64_t>{"CgkI0123456789ab", 3}));
}

TEST_F(FakesTest, SavedGamesListOpenCreateSave) {
    auto& gs = *t.gameServices;
    gs.setSignedIn(true);

    // Takes one game through a whole round: an empty listing, create, save, a listing that now has
    // it, and an open that returns what was saved. The create has to come before the save, since a
    // save of an unknown game fails.
    std::optional<Result<std::vector<SavedGame>>> listed;
    gs.listSavedGames(true, [&](auto r) { listed = r; });
    clock.advance(0);
    ASSERT_TRUE(listed && listed->ok());
    EXPECT_THAT(listed->value(), IsEmpty());

    std::optional<Result<SavedGame>> made;
    gs.createSavedGame("brisvane", [&](auto r) { made = r; });
    clock.advance(0);
    ASSERT_TRUE(made && made->ok());
    SavedGame g = made->value();
    g.description = "Saved game of Quennick";
    g.data = "{\"tcoin\":50}";
    std::optional<SaveOutcome> saved;
    gs.saveSavedGame(g, [&](SaveOutcome o, const std::string&) { saved = o; });
    clock.advance(0);
    EXPECT_EQ(saved, SaveOutcome::Saved);

    // A listing carries handles; the data comes with the open.
    gs.listSavedGames(true, [&](auto r) { listed = r; });
    clock.advance(0);
    ASSERT_TRUE(listed && listed->ok());
    ASSERT_THAT(listed->value(), SizeIs(1));
    EXPECT_EQ(listed->value()[0].data, "");
    // An open answers with a list of games even though a single one was asked for.
    std::optional<Result<std::vector<SavedGame>>> opened;
    EXPECT_TRUE(gs.openSavedGame(listed->value()[0], [&](auto r) { opened = r; }));
    clock.advance(0);
    ASSERT_TRUE(opened && opened->ok());
    ASSERT_THAT(opened->value(), SizeIs(1));
    EXPECT_EQ(opened->value()[0].data, "{\"tcoin\":50}");
    EXPECT_EQ(opened->value()[0].description, "Saved game of Quennick");
}

TEST_F(FakesTest, SaveConflictsAndFailuresLeaveTheCloudCopy) {
    auto& gs = *t.gameServices;
    gs.cloud.push_back({"brisvane", "old", "{\"tcoin\":1}"});
    // Both outcomes are passed on as scripted, and in both the stored data must still read 1 and
    // not the 2 that was sent.
    for (SaveOutcome outcome : {SaveOutcome::Conflict, SaveOutcome::Failed}) {
        gs.saves.then({.outcome = outcome});
        std::optional<SaveOutcome> got;
        gs.saveSavedGame({"brisvane", "new", "{\"tcoin\":2}"},
                         [&](SaveOutcome o, const std::string&) { got = o; });
        clock.advance(0);
        EXPECT_EQ(got, outcome);
        EXPECT_EQ(gs.cloud[0].data, "{\"tcoin\":1}");
    }
    // Saving a game the service never made fails.
    std::optional<SaveOutcome> got;
    gs.saveSavedGame({"other", "", "{}"}, [&](SaveOutcome o, const std::string&) { got = o; });
    clock.advance(0);
    EXPECT_EQ(got, SaveOutcome::Failed);
}

// Two scripts govern an open: openStarts decides the returned status, and opens decides the later
// answer. When the start fails, the status carries the reason and the callback never runs, so a
// caller that waits only for the callback would hang.
TEST_F(FakesTest, AnOpenThatCannotStartNeverAnswers) {
    auto& gs = *t.gameServices;
    gs.cloud.push_back({"brisvane", "", "{}"});
    gs.openStarts.then({.ok = false, .why = "throws"});
    bool answered = false;
    Status s = gs.openSavedGame({"brisvane", "", ""}, [&](auto) { answered = true; });
    EXPECT_FALSE(s);
    EXPECT_EQ(s.error(), "throws");
    clock.advance(1000);
    EXPECT_FALSE(answered);
}

TEST_F(FakesTest, WithoutGameServicesEveryRequestFails) {
    auto& gs = *t.gameServices;
    gs.setSupported(false);
    EXPECT_FALSE(gs.availability().ok);
    // An optional keeps "no answer yet" apart from "answered with a failure"; the listing must
    // give the latter. The open fails through its returned status instead, and the two events
    // watched below stay silent.
    std::optional<bool> listed;
    gs.listSavedGames(true, [&](auto r) { listed = r.ok(); });
    EXPECT_FALSE(gs.openSavedGame({"brisvane", "", ""}, [](auto) {}));
    int events = 0;
    gs.setEvents({.initialised = [&] { ++events; }, .signInSucceeded = [&] { ++events; }});
    gs.initialise(true);
    gs.signIn();
    clock.advance(1000);
    EXPECT_EQ(listed, false);
    EXPECT_EQ(events, 0);
}

// ---- the rest

TEST_F(FakesTest, ShareCompletionGoesToTheAttachedHandlerOnly) {
    // The completion goes to whichever handler is set when it arrives, so clearing it before the
    // advance drops the report. The share itself is still recorded.
    int done = 0;
    t.shareSheet->setOnComplete([&] { ++done; });
    t.shareSheet->share("Reffer and Get Reward", "https://store.example/?id=x&referrer=abc");
    t.shareSheet->setOnComplete({});  // detached before the report comes
    clock.advance(0);
    EXPECT_EQ(done, 0);
    EXPECT_THAT(t.shareSheet->shared(),
                ElementsAre(FakeShareSheet::Shared{"Reffer and Get Reward",
                                                   "https://store.example/?id=x&referrer=abc"}));
}

// setNow() fixes the wall time for the present moment, and the game clock carries it on from
// there: 86,400,000 + 1,500 = 86,401,500 ms.
TEST_F(FakesTest, DeviceClockFollowsTheGameClock) {
    t.deviceClock->setNow(86'400'000);
    clock.advance(1500);
    EXPECT_EQ(t.deviceClock->nowMs(), 86'401'500);
}

TEST_F(FakesTest, UnsupportedDeviceHasNoId) {
    EXPECT_FALSE(t.device->uniqueId().empty());
    t.device->setSupported(false);
    EXPECT_EQ(t.device->uniqueId(), "");
}

// services() hands out the very same objects under their interface types. Calls the game makes
// through it can therefore be read back from the bundle, as the pointer comparison at the end
// confirms.
TEST_F(FakesTest, TheBundleSharesTheDoubles) {
    Services s = t.services();
    s.urlOpener->open("market://details?id=x");
    s.analytics->logEvent("RATE", {{"ITEM_ID", "Setting"}});
    s.reviewPrompt->setApplicationId("com.example.brisvane");
    EXPECT_THAT(t.urlOpener->opened(), ElementsAre("market://details?id=x"));
    EXPECT_THAT(t.analytics->names(), ElementsAre("RATE"));
    EXPECT_EQ(t.reviewPrompt->applicationId(), "com.example.brisvane");
    EXPECT_EQ(s.gameServices.get(), t.gameServices.get());
}

}  // namespace
}  // namespace bv
