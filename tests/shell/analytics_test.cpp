// The analytics events: each log operation sends its event's exact name and
// parameters, a completion logs its two events in order with what was spent
// since the last one, and a downloaded level names the host that served it.
#include <gtest/gtest.h>

#include <mutex>

#include "economy/economy.h"
#include "levelflow/levelflow.h"
#include "online/online.h"
#include "runtime/package.h"
#include "tests/runtime/support/loopback_server.h"
#include "tests/shell/support/fixture_level.h"
#include "tests/shell/support/shell_fixture.h"

namespace bv::test {
namespace {

using Event = FakeAnalytics::Event;

class Analytics : public ShellTest {
protected:
    // Handed to each FixtureLevel the loaders below build.
    std::shared_ptr<FixtureLog> levelLog = std::make_shared<FixtureLog>();
    // Set by the level loaders at the moment the shell asks for a level, so a test can wait for a
    // download to end in a load. It stays true until a test resets it.
    bool attached = false;

    // Starts a launch, brings it to the home screen and returns it with an empty event list. The
    // loader is put in place before start(), so no level can be asked for without it.
    Launch& home() {
        Launch& a = relaunch();
        // Ignores the level source and always succeeds, so these tests do not depend on what a
        // level package contains.
        a.levelLoader = [this](const LevelSource&) -> Result<std::unique_ptr<LevelRoot>> {
            attached = true;
            // Converted to the base pointer first, so that Result is given exactly its own value
            // type.
            return std::unique_ptr<LevelRoot>(std::make_unique<FixtureLevel>(levelLog));
        };
        a.start();
        a.toHome();
        // Cleared last because the launch itself logs APP_OPEN; without this, the indexes the
        // tests use would be shifted by one.
        a.fakes.analytics->clear();
        return a;
    }
};

// One row: a label for failure output, the call to make on the shell, and the one event it must
// produce.
struct OperationCase {
    const char* what;
    std::function<void(ShellRoot&)> log;
    Event want;
};

// Calls each operation by itself and requires exactly its row's event, then repeats one call with
// the service unsupported.
TEST_F(Analytics, EachOperationSendsItsEventWithItsParameters) {
    // Details that are easy to break: a numeric level is sent as text (12 becomes "12"), coins and
    // level are joined into one ITEM_ID ("30" and "4" give "30_in_L4") without a CONTENT_TYPE, and
    // the failed interstitial is named INTERSTITIAL_AD_FAIL while its CONTENT_TYPE ends in FAILED.
    // The two interstitial operations are reached through economy(), the others through online().
    const std::vector<OperationCase> cases = {
        {"entry",
         [](ShellRoot& s) { s.online().logPlayerEntryEvent(); },
         {"APP_OPEN", {{"VALUE", "Player_Entry"}}}},
        {"level start",
         [](ShellRoot& s) { s.online().logLevelStartEvent(12); },
         {"LEVEL_START", {{"LEVEL_NAME", "12"}, {"CONTENT_TYPE", "LEVEL_STARTED"}}}},
        {"coins spent",
         [](ShellRoot& s) { s.online().logSpendCoinsEvent("30", "4"); },
         {"COINS_SPENT", {{"ITEM_ID", "30_in_L4"}}}},
        {"level end",
         [](ShellRoot& s) { s.online().logLevelEndEvent(4); },
         {"LEVEL_END", {{"LEVEL_NAME", "4"}, {"CONTENT_TYPE", "LEVEL_ENDED"}}}},
        {"rate",
         [](ShellRoot& s) { s.online().logRatingEvent("Setting"); },
         {"RATE", {{"ITEM_ID", "Setting"}, {"CONTENT_TYPE", "RATING_EVENT"}}}},
        {"more games",
         [](ShellRoot& s) { s.online().logMoreGamesEvent("Title_Page"); },
         {"MORE_GAMES", {{"ITEM_ID", "Title_Page"}, {"CONTENT_TYPE", "MORE_GAMES"}}}},
        {"new release",
         [](ShellRoot& s) { s.online().logNewReleaseEvent("Moon Tower"); },
         {"NEW_RELEASE", {{"ITEM_ID", "Moon Tower"}, {"CONTENT_TYPE", "NEW_RELEASE"}}}},
        {"new game popup",
         [](ShellRoot& s) { s.online().logMoreGameTitlePage("Moon Tower DAY dont_show"); },
         {"TITLE_MOREGAMES", {{"ITEM_ID", "Moon Tower DAY dont_show"}}}},
        {"glow button",
         [](ShellRoot& s) { s.online().logGliterGlowClicked("Gliter Button Clicked 3"); },
         {"CLICK_GLITTER",
          {{"LEVEL_NAME", "Gliter Button Clicked 3"}, {"CONTENT_TYPE", "CLICK_GLITTER"}}}},
        {"glow paid",
         [](ShellRoot& s) { s.online().logGliterGlowYes("Gliter On Level 3"); },
         {"PURCHASE_YES_GLITTER",
          {{"LEVEL_NAME", "Gliter On Level 3"}, {"CONTENT_TYPE", "PURCHASE_YES_GLITTER"}}}},
        {"glow closed",
         [](ShellRoot& s) { s.online().logGliterGlowNo("Gliter Pop Closed 3"); },
         {"PURCHASE_NO_GLITTER",
          {{"LEVEL_NAME", "Gliter Pop Closed 3"}, {"CONTENT_TYPE", "PURCHASE_NO_GLITTER"}}}},
        {"glow off",
         [](ShellRoot& s) { s.online().logGliterGlowOFF("Gliter OFF 3"); },
         {"CLICK_GLITTER_OFF",
          {{"LEVEL_NAME", "Gliter OFF 3"}, {"CONTENT_TYPE", "CLICK_GLITTER_OFF"}}}},
        {"daily reward",
         [](ShellRoot& s) { s.online().logDailyRewardAdEvent("DAILYREWARD_FREEKEY"); },
         {"Daily_RewardAd",
          {{"ITEM_ID", "DAILYREWARD_FREEKEY"}, {"CONTENT_TYPE", "Daily_RewardAd"}}}},
        {"level download",
         [](ShellRoot& s) { s.online().logLeveldownload("level_download :14"); },
         {"LEVEL_DOWNLOAD",
          {{"ITEM_ID", "level_download :14"}, {"CONTENT_TYPE", "LEVEL_DOWNLOAD"}}}},
        {"pack download",
         [](ShellRoot& s) { s.online().logLevelbulkdownload("level_bulk_download :2"); },
         {"LEVEL_BULK_DOWNLOAD",
          {{"ITEM_ID", "level_bulk_download :2"}, {"CONTENT_TYPE", "LEVEL_BULK_DOWNLOAD"}}}},
        {"cloud host",
         [](ShellRoot& s) { s.online().logGameCLOUDserver("Level11"); },
         {"CLOUD_SERVER", {{"LEVEL_NAME", "Level11"}, {"CONTENT_TYPE", "CLOUD_SERVER"}}}},
        {"maker's host",
         [](ShellRoot& s) { s.online().logGamePALVENserver("ingamepromotion"); },
         {"PALVEN_GAME_SERVER",
          {{"LEVEL_NAME", "ingamepromotion"}, {"CONTENT_TYPE", "PALVEN_GAME_SERVER"}}}},
        {"interstitial opened",
         [](ShellRoot& s) { s.economy().logFullVideoSuccessEvent(); },
         {"INTERSTITIAL_AD_SUCCESS",
          {{"ITEM_ID", "INTERSTITIAL_AD"}, {"CONTENT_TYPE", "INTERSTITIAL_AD_SUCCESS"}}}},
        {"interstitial failed",
         [](ShellRoot& s) { s.economy().logFullVideoRequestFailed(); },
         {"INTERSTITIAL_AD_FAIL",
          {{"ITEM_ID", "INTERSTITIAL_AD"}, {"CONTENT_TYPE", "INTERSTITIAL_AD_FAILED"}}}},
        {"invite",
         [](ShellRoot& s) { s.online().loginvitefrends(); },
         {"INVITE_FRENDS", {{"ITEM_ID", "INVITE_FRENDS"}, {"CONTENT_TYPE", "INVITE_FRENDS"}}}},
        {"share",
         [](ShellRoot& s) { s.online().logsharecomplete(); },
         {"SHARE_COMPLETE", {{"ITEM_ID", "SHARE_COMPLETE"}, {"CONTENT_TYPE", "SHARE_COMPLETE"}}}},
        {"referral claim",
         [](ShellRoot& s) { s.online().logreferalrewardclaim(); },
         {"REFERRAL_REWARD_CLAIMED",
          {{"ITEM_ID", "REFERRAL_REWARD_CLAIMED"}, {"CONTENT_TYPE", "REFERRAL_REWARD_CLAIMED"}}}},
        {"level-end promotion",
         [](ShellRoot& s) { s.online().logGamecongrate_promo("Moon Tower"); },
         {"CONG_PROMO", {{"LEVEL_NAME", "Moon Tower"}, {"CONTENT_TYPE", "CONG_PROMO"}}}},
        {"exit promotion",
         [](ShellRoot& s) { s.online().logGameExit_promo("Moon Tower"); },
         {"EXIT_PROMO", {{"LEVEL_NAME", "Moon Tower"}, {"CONTENT_TYPE", "EXIT_PROMO"}}}},
        {"offline promotion",
         [](ShellRoot& s) { s.online().logGameoffline_promo("Lighthouse"); },
         {"OFFLINE_PROMO", {{"LEVEL_NAME", "Lighthouse"}, {"CONTENT_TYPE", "OFFLINE_PROMO"}}}},
        {"reward box promotion",
         [](ShellRoot& s) { s.online().logLevelendrewardpromo(); },
         {"LEVELENDREWARD_PROMO",
          {{"ITEM_ID", "LEVELENDREWARD_PROMO"}, {"CONTENT_TYPE", "LEVELENDREWARD_PROMO"}}}},
        {"daily gift promotion",
         [](ShellRoot& s) { s.online().logDailyrewardpromo(); },
         {"DAILYREWARD_PROMO",
          {{"ITEM_ID", "DAILYREWARD_PROMO"}, {"CONTENT_TYPE", "DAILYREWARD_PROMO"}}}},
    };
    // One launch serves all rows, which is why the list is emptied before each of them.
    Launch& a = home();
    for (const OperationCase& c : cases) {
        SCOPED_TRACE(c.what);
        a.fakes.analytics->clear();
        c.log(*a.shell);
        // Compared with a list of one, so an operation that logs nothing, or logs twice, fails as
        // well as one with wrong contents.
        EXPECT_EQ(a.fakes.analytics->events(), std::vector<Event>{c.want});
    }
    // Where the service is missing nothing is sent, and the caller goes on.
    a.fakes.analytics->setSupported(false);
    // Removes the last row's event, which would otherwise still be there for the emptiness check.
    a.fakes.analytics->clear();
    // The same call produced a LEVEL_END in the table, so the support flag is what makes the
    // difference here.
    a.shell->online().logLevelEndEvent(4);
    EXPECT_TRUE(a.fakes.analytics->events().empty());
}

// What players do reaches the operations with the texts the table gives.
TEST_F(Analytics, CallersBuildTheTextsTheirEventsCarry) {
    Launch& a = home();
    ShellRoot& s = *a.shell;
    // Takes no text from the test: "LevelSetting" in the first expected event is supplied by the
    // shell's own code.
    s.rFun();
    s.online().moregamesvisibleFun();
    // Must be set before gotoGliterOFF(), which puts this level number into its text: 6 gives
    // "Gliter OFF 6".
    s.ssst = 6;
    s.economy().gotoGliterOFF();
    std::vector<Event> got = a.fakes.analytics->events();
    // An ASSERT, because the indexing below would run past the end of a shorter list.
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0],
              (Event{"RATE", {{"ITEM_ID", "LevelSetting"}, {"CONTENT_TYPE", "RATING_EVENT"}}}));
    EXPECT_EQ(got[1],
              (Event{"MORE_GAMES", {{"ITEM_ID", "Title_Page"}, {"CONTENT_TYPE", "MORE_GAMES"}}}));
    EXPECT_EQ(got[2],
              (Event{"CLICK_GLITTER_OFF",
                     {{"LEVEL_NAME", "Gliter OFF 6"}, {"CONTENT_TYPE", "CLICK_GLITTER_OFF"}}}));
}

// Coins spent, then the end, once per completion and with only what was
// spent since the completion before; the score goes between the two.
TEST_F(Analytics, ACompletionLogsCoinsSpentThenLevelEndWithWhatWasSpentSinceTheLastOne) {
    Launch& a = home();
    ShellRoot& s = *a.shell;
    a.playLevel(7);
    // Drops whatever playing the level logged, so index 0 below is the first completion's coin
    // event.
    a.fakes.analytics->clear();
    s.online().isConnectedToGames = true;  // signed in: the score is submitted too
    // Its reward was claimed before: the count clears at once.
    s.completedMap().put("Rew7", Value(true));
    // 15 coins spent on level 7 must appear as "15_in_L7" in the first completion and be gone by
    // the second, which expects "0_in_L7". Nothing in the test resets the count between the two
    // calls, so shared_object() has to.
    s.levelFlow().SpentCount.set(7, Value(15));
    s.shared_object(7);
    s.shared_object(7);  // a replay straight after spends nothing
    std::vector<Event> got = a.fakes.analytics->events();
    // Two completions with two events each. The score submissions add no analytics event of their
    // own.
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[0], (Event{"COINS_SPENT", {{"ITEM_ID", "15_in_L7"}}}));
    // Only the name is checked here; the second completion's LEVEL_END is compared in full below.
    EXPECT_EQ(got[1].name, "LEVEL_END");
    EXPECT_EQ(got[2], (Event{"COINS_SPENT", {{"ITEM_ID", "0_in_L7"}}}));
    EXPECT_EQ(got[3], (Event{"LEVEL_END", {{"LEVEL_NAME", "7"}, {"CONTENT_TYPE", "LEVEL_ENDED"}}}));
    // One submission for each completion, the replay included.
    EXPECT_EQ(a.fakes.gameServices->calls.count("submitScore"), 2);
    // Events never carry who the player is.
    for (const Event& e : got)
        for (const auto& [k, v] : e.params)
            EXPECT_EQ(v.find(a.fakes.device->uniqueId()), std::string::npos) << k;
}

// ---- which host a level came from

struct Signer {
    // A fresh key pair for each Signer. Packages from level() match only the publicHex() of the
    // same Signer, so both must come from one object.
    KeyPair keys = generateKeyPair();
    std::string publicHex() const {
        // The length is passed explicitly because a raw key may contain a zero byte, which would
        // end a C string early.
        return hexEncode(
            std::string_view(reinterpret_cast<const char*>(keys.publicKey.bytes.data()), 32));
    }
    // Builds a package with a single data entry, level.json, and signs it with the secret key. For
    // n = 11 the entry reads {"level": 11}.
    std::string level(int n) const {
        auto pkg = buildPackage(
            {{"level.json", EntryKind::Data, "{\"level\": " + std::to_string(n) + "}"}});
        return signPackage(pkg.value(), keys.secretKey).value();
    }
};

// onPrimary tells which of the two servers has the file; event is the one host event expected in
// that case.
struct HostCase {
    const char* what;
    bool onPrimary;
    const char* event;
};

// Runs the same download twice, each time with the file on only one of two local servers, and
// checks that the server that delivered it is the only one named.
TEST_F(Analytics, ADownloadedLevelNamesOnlyTheHostThatServedIt) {
    Signer signer;
    for (HostCase c : {HostCase{"level file host", true, "CLOUD_SERVER"},
                       HostCase{"fallback after a 404", false, "PALVEN_GAME_SERVER"}}) {
        SCOPED_TRACE(c.what);
        // Declared inside the loop, so each case has its own pair with its own handlers.
        LoopbackServer primary, fallback;
        std::string bytes = signer.level(11);
        for (LoopbackServer* srv : {&primary, &fallback}) {
            // True for exactly one server. With onPrimary true, the primary gives true == true and
            // the fallback false == true; with onPrimary false, the primary gives true == false
            // and the fallback false == false.
            bool serves = (srv == &primary) == c.onPrimary;
            // The handler captures by value because it runs later, when this iteration's "serves"
            // no longer exists.
            srv->http().Get("/Game11",
                            [serves, bytes](const httplib::Request&, httplib::Response& res) {
                                if (!serves) {
                                    res.status = 404;
                                    return;
                                }
                                res.set_content(bytes, "application/octet-stream");
                            });
            ASSERT_TRUE(srv->start());
        }
        // Without this reset the second case would see the first case's flag and skip its wait.
        attached = false;
        // The running app is destroyed before the directory it uses is deleted.
        app.reset();
        std::filesystem::remove_all(dir);  // a fresh installation, without the file
        std::filesystem::create_directories(dir);
        // home() cannot be used here: the key and both server addresses have to be set between
        // relaunch() and start().
        Launch& a = relaunch();
        // The key that matches the Signer, so that the signed package can be verified.
        a.settings.setText("modulePublicKey", signer.publicHex());
        a.settings.setText("server_path", primary.url("/"));
        a.settings.setText("new_server_path", fallback.url("/"));
        a.levelLoader = [this](const LevelSource&) -> Result<std::unique_ptr<LevelRoot>> {
            attached = true;
            return std::unique_ptr<LevelRoot>(std::make_unique<FixtureLevel>(levelLog));
        };
        a.start();
        a.toHome();
        a.fakes.analytics->clear();
        // The level number and its file name are both set before the page that loads the level is
        // opened.
        a.shell->ssst = 11;
        a.shell->levelFlow().urlstr = LevelFlow::levelFileName(11);
        a.shell->gotoPosition("game page");
        // Waits for at most 400 steps of 50 ms, 20,000 ms of the launch's time, and stops as soon
        // as the loader has been called.
        for (int i = 0; i < 400 && !attached; ++i) a.advance(50);
        ASSERT_TRUE(attached);
        std::vector<std::string> hosts;
        // Picks out the two host events, so other events logged on the way do not disturb the
        // comparison.
        for (const auto& name : a.fakes.analytics->names())
            if (name == "CLOUD_SERVER" || name == "PALVEN_GAME_SERVER") hosts.push_back(name);
        // A list of exactly one: naming both hosts, or the right one twice, fails.
        EXPECT_EQ(hosts, std::vector<std::string>{c.event});
        for (const auto& e : a.fakes.analytics->events()) {
            // The check above already requires one matching event, so this loop does not pass
            // merely by finding none.
            if (e.name != c.event) continue;
            EXPECT_EQ(e.params.at("LEVEL_NAME"), "Level11");
        }
        app.reset();  // before the servers go
    }
}

}  // namespace
}  // namespace bv::test
