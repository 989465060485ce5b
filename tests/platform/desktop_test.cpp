/*
 * Runs the desktop versions of the platform services against real files in a temporary folder and
 * a clock that moves only when a test advances it. A restart is played by building a second
 * instance on the same folder, which must find what the first one left. The device tests also put
 * damaged text in the id file beforehand, and the analytics tests parse the lines that were
 * written. The bundle tests build all services together; an asynchronous answer waits on the
 * clock, so they check that nothing came inside the call and then use advance(0) to let it arrive.
 */
#include "platform/desktop.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/fakes.h"
#include "runtime/clock.h"
#include "runtime/random.h"
#include "runtime/settings.h"
#include "tests/platform/support/temp_dir.h"

namespace bv {
namespace {

using test::TempDir;
using ::testing::ElementsAre;
using ::testing::SizeIs;

// Binary mode keeps the bytes as they are, so newlines can be compared exactly. A missing file
// gives an empty string.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Replaces the whole file. The temporary stream closes at the end of the statement, so the text is
// there for whatever reads next; the parent folder must already exist.
void writeFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// A final newline adds no empty line: "a\nb\n" gives two entries, so the count equals the number
// of events written.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::stringstream ss(text);
    for (std::string l; std::getline(ss, l);) out.push_back(l);
    return out;
}

// ---- device id

TEST(DesktopDevice, IdIsMadeOnceAndKeptAcrossStarts) {
    TempDir dir;
    // The id is two 64-bit draws, each as 16 lower-case hex digits with leading zeros kept, the
    // first draw in front.
    ScriptedRandom first({0x0123456789abcdefULL, 0xfedcba9876543210ULL});
    DesktopDevice a(dir.path(), &first, "brisvane", "1.0.0");
    EXPECT_EQ(a.uniqueId(), "0123456789abcdeffedcba9876543210");

    // A later start with a different random source still reads the kept id.
    ScriptedRandom second({1, 2});
    DesktopDevice b(dir.path(), &second, "brisvane", "1.0.0");
    EXPECT_EQ(b.uniqueId(), a.uniqueId());
    // The kept form is the 32 digits and a single newline; a second newline already counts as
    // damage in the cases below.
    EXPECT_EQ(readFile(dir.file(DesktopDevice::kFileName)), a.uniqueId() + "\n");
}

TEST(DesktopDevice, SystemRandomIdsAreValidAndDiffer) {
    // Two folders, since in a shared one the second device would read the first one's id and the
    // two could not differ.
    TempDir one, two;
    DesktopDevice a(one.path(), nullptr, "brisvane", "1.0.0");
    DesktopDevice b(two.path(), nullptr, "brisvane", "1.0.0");
    EXPECT_TRUE(DesktopDevice::validId(a.uniqueId()));
    EXPECT_TRUE(DesktopDevice::validId(b.uniqueId()));
    EXPECT_NE(a.uniqueId(), b.uniqueId());
}

class DesktopDeviceCorrupt : public ::testing::TestWithParam<std::string> {};

TEST_P(DesktopDeviceCorrupt, DamagedFileGetsANewIdThatIsKept) {
    TempDir dir;
    writeFile(dir.file(DesktopDevice::kFileName), GetParam());
    ScriptedRandom r({0x1111111111111111ULL, 0x2222222222222222ULL});
    DesktopDevice a(dir.path(), &r, "brisvane", "1.0.0");
    EXPECT_EQ(a.uniqueId(), "11111111111111112222222222222222");

    // Were the file still unusable, these draws would give an id ending in 7 and 8; equal ids show
    // that the replacement was written back.
    ScriptedRandom other({7, 8});
    DesktopDevice b(dir.path(), &other, "brisvane", "1.0.0");
    EXPECT_EQ(b.uniqueId(), a.uniqueId());
}

// Each case is the full content of the id file before the start. The NUL case passes its length of
// 32 explicitly, because a plain literal would end at the first NUL and test a short id instead:
// it is 16 good digits and 16 NULs, right in length only.
INSTANTIATE_TEST_SUITE_P(Cases, DesktopDeviceCorrupt,
                         ::testing::Values("", "\n", "not an id", std::string(31, 'a'),  // short
                                           std::string(33, 'a'),                         // long
                                           std::string(32, 'A'),           // upper case
                                           std::string(32, 'a') + "\n\n",  // extra line
                                           std::string(32, 'a') + " ",     // trailing blank
                                           std::string("0123456789abcdef\0\0\0\0\0\0\0\0"
                                                       "\0\0\0\0\0\0\0\0",
                                                       32),             // NUL bytes
                                           std::string(100000, '0')));  // huge

TEST(DesktopDevice, AGoodFileWithoutNewlineIsAccepted) {
    TempDir dir;
    writeFile(dir.file(DesktopDevice::kFileName), std::string(32, 'c'));
    // These draws must stay unused: a new id would be mostly zeros, not the 32 c's of the file.
    ScriptedRandom r({5, 6});
    DesktopDevice a(dir.path(), &r, "brisvane", "1.0.0");
    EXPECT_EQ(a.uniqueId(), std::string(32, 'c'));
}

TEST(DesktopDevice, MissingStorageDirIsCreated) {
    TempDir dir;
    // None of the three folders exists yet. The second instance finding the same id shows that the
    // path was made and the file written in it.
    std::string nested = dir.file("a/b/storage");
    DesktopDevice a(nested, nullptr, "brisvane", "2.1.0");
    DesktopDevice b(nested, nullptr, "brisvane", "2.1.0");
    EXPECT_EQ(a.uniqueId(), b.uniqueId());
    EXPECT_EQ(a.appVersion(), "2.1.0");
}

TEST(DesktopDevice, UnusableStorageStillGivesAnIdForTheRun) {
    TempDir dir;
    // A plain file in the place of the folder makes writes beneath it fail whatever rights the
    // user has, which permission bits would not do for root.
    std::string notADir = dir.file("plain-file");
    writeFile(notADir, "x");
    DesktopDevice a(notADir, nullptr, "brisvane", "1.0.0");
    EXPECT_TRUE(DesktopDevice::validId(a.uniqueId()));
}

// ---- analytics

class DesktopAnalyticsTest : public ::testing::Test {
protected:
    // Must be declared before wall, which is built from it; members are initialised in the order
    // they are declared.
    Clock clock;
    std::shared_ptr<FakeDeviceClock> wall = std::make_shared<FakeDeviceClock>(clock);
    TempDir dir;
};

TEST_F(DesktopAnalyticsTest, AppendsOneParseableLinePerEventWithTheDeviceTime) {
    wall->setNow(1'720'000'000'000);
    DesktopAnalytics a(dir.path(), wall);
    a.logEvent("LEVEL_START", {{"LEVEL_NAME", "3"}, {"CONTENT_TYPE", "LEVEL_STARTED"}});
    // The fake device clock moves along with the virtual one, so the second event is stamped
    // 1'720'000'000'000 + 1500.
    clock.advance(1500);
    a.logEvent(analytics::kAppOpen, {{"VALUE", "Player_Entry"}});

    // A second instance (the next start) appends to the same file.
    DesktopAnalytics b(dir.path(), wall);
    b.logEvent("RATE", {});

    auto ls = lines(readFile(dir.file(DesktopAnalytics::kFileName)));
    ASSERT_THAT(ls, SizeIs(3));
    auto first = nlohmann::json::parse(ls[0]);
    EXPECT_EQ(first["name"], "LEVEL_START");
    EXPECT_EQ(first["time"], 1'720'000'000'000);
    EXPECT_EQ(first["params"]["LEVEL_NAME"], "3");
    EXPECT_EQ(first["params"]["CONTENT_TYPE"], "LEVEL_STARTED");
    auto second = nlohmann::json::parse(ls[1]);
    EXPECT_EQ(second["name"], "APP_OPEN");
    EXPECT_EQ(second["time"], 1'720'000'001'500);
    auto third = nlohmann::json::parse(ls[2]);
    // An event without parameters still carries an empty object, so a reader need not handle null
    // or a missing key.
    EXPECT_TRUE(third["params"].is_object());
    EXPECT_TRUE(third["params"].empty());
}

TEST_F(DesktopAnalyticsTest, AwkwardTextStaysOnOneLine) {
    DesktopAnalytics a(dir.path(), wall);
    // The line break inside the value has to be escaped when written; a raw one would split the
    // event over two lines and neither would parse.
    a.logEvent("TITLE_MOREGAMES", {{"ITEM_ID", "a \"quoted\"\nsecond line\t\\"},
                                   {"LEVEL_NAME", std::string("bad utf8 \xff\xfe")}});
    auto ls = lines(readFile(dir.file(DesktopAnalytics::kFileName)));
    ASSERT_THAT(ls, SizeIs(1));
    auto j = nlohmann::json::parse(ls[0]);
    EXPECT_EQ(j["params"]["ITEM_ID"], "a \"quoted\"\nsecond line\t\\");
    // The bytes ff and fe never occur in UTF-8, and the JSON library's dump throws on them by
    // default. The test asks only that the value is still a string, not what replaced the bytes.
    EXPECT_TRUE(j["params"]["LEVEL_NAME"].is_string());
}

TEST_F(DesktopAnalyticsTest, UnwritableStorageLosesTheEventQuietly) {
    std::string notADir = dir.file("plain-file");
    writeFile(notADir, "x");
    DesktopAnalytics a(notADir, wall);
    a.logEvent("LEVEL_END", {{"LEVEL_NAME", "1"}});
    EXPECT_EQ(readFile(notADir), "x");
}

// ---- the bundle and the services that are absent here

class DesktopServicesTest : public ::testing::Test {
protected:
    // Each call builds a new bundle over the same folder, clock and settings, as a restart would.
    // Headless is forced on whatever the caller passes; the caller's own options stay unchanged,
    // being taken by value.
    Services make(DesktopOptions options = {}) {
        options.headless = true;
        return makeDesktopServices(dir.path(), clock, settings, options);
    }
    Clock clock;
    Settings settings;
    TempDir dir;
};

TEST_F(DesktopServicesTest, EveryServiceIsThere) {
    Services s = make();
    EXPECT_TRUE(s.ads && s.analytics && s.database && s.gameServices && s.shareSheet &&
                s.reviewPrompt && s.installReferrer && s.appUpdate && s.device && s.urlOpener &&
                s.deviceClock);
    EXPECT_TRUE(s.device->supported());
    EXPECT_TRUE(DesktopDevice::validId(s.device->uniqueId()));
    EXPECT_EQ(s.device->appId(), "brisvane");
    EXPECT_FALSE(s.ads->supported());
    EXPECT_FALSE(s.ads->interstitialReady());
    EXPECT_FALSE(s.ads->rewardedVideoAvailable());
    EXPECT_FALSE(s.database->supported());
    // Supported and available but not signed in: the player and saved game requests still fail, as
    // a later test shows.
    EXPECT_TRUE(s.gameServices->supported()) << "the local provider";
    EXPECT_TRUE(s.gameServices->availability().ok);
    EXPECT_FALSE(s.gameServices->signedIn());
    EXPECT_FALSE(s.shareSheet->supported());
    EXPECT_FALSE(s.reviewPrompt->supported());
    EXPECT_FALSE(s.appUpdate->supported());
    // Passes only with a time later than the fake clock's default start, so the bundle must not
    // report that fixed start.
    EXPECT_GT(s.deviceClock->nowMs(), FakeDeviceClock::kDefaultStartMs);

    // The same storage gives the same device on the next start.
    Services again = make();
    EXPECT_EQ(again.device->uniqueId(), s.device->uniqueId());
}

TEST_F(DesktopServicesTest, ReferrerComesFromTheOptionsAndAnswersLater) {
    DesktopOptions o;
    o.referrer = "BvRf0123abcd";
    Services s = make(o);
    EXPECT_TRUE(s.installReferrer->supported());
    // The optional tells "no answer yet" from "answered with a failure", which a plain result
    // could not.
    std::optional<Result<std::string>> got;
    s.installReferrer->request([&](Result<std::string> r) { got = r; });
    EXPECT_FALSE(got);
    clock.advance(0);
    ASSERT_TRUE(got && got->ok());
    EXPECT_EQ(got->value(), "BvRf0123abcd");
}

TEST_F(DesktopServicesTest, WithoutAReferrerOptionTheServiceIsAbsent) {
    Services s = make();
    EXPECT_FALSE(s.installReferrer->supported());
    std::optional<Result<std::string>> got;
    s.installReferrer->request([&](Result<std::string> r) { got = r; });
    EXPECT_FALSE(got);
    clock.advance(0);
    ASSERT_TRUE(got);
    EXPECT_FALSE(got->ok());
}

// Each absent service still answers its requests, with a failure, and only on
// a later advance.
TEST_F(DesktopServicesTest, AbsentServicesFailLaterNeverInsideTheCall) {
    Services s = make();
    // The services hand back results of different types; ask reduces each to one bool so that a
    // single loop can check them alike.
    struct Case {
        const char* name;
        std::function<void(std::function<void(bool ok)>)> ask;
    };
    // The inner callbacks capture done by value, because the answer arrives after ask has returned
    // and its parameter is gone.
    std::vector<Case> cases = {
        {"database read",
         [&](auto done) {
             s.database->readOnce("referrals/x/Coin", [done](Result<Value> r) { done(r.ok()); });
         }},
        {"database write",
         [&](auto done) {
             s.database->set("status/x", Value(), [done](Status r) { done(r.ok()); });
         }},
        {"player",
         [&](auto done) {
             s.gameServices->loadPlayer([done](Result<GamePlayer> r) { done(r.ok()); });
         }},
        {"saved games list",
         [&](auto done) {
             s.gameServices->listSavedGames(
                 true, [done](Result<std::vector<SavedGame>> r) { done(r.ok()); });
         }},
        {"saved game create",
         [&](auto done) {
             s.gameServices->createSavedGame("brisvane",
                                             [done](Result<SavedGame> r) { done(r.ok()); });
         }},
        {"saved game save",
         [&](auto done) {
             // Here the outcome is an enum, not a result: anything other than Saved counts as a
             // failure.
             s.gameServices->saveSavedGame(
                 {"brisvane", "d", "{}"},
                 [done](SaveOutcome o, const std::string&) { done(o == SaveOutcome::Saved); });
         }},
        {"update check",
         [&](auto done) { s.appUpdate->check([done](Result<bool> r) { done(r.ok()); }); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh for each case, and still alive when advance delivers the answer that writes to it
        // by reference.
        std::optional<bool> got;
        c.ask([&](bool ok) { got = ok; });
        EXPECT_FALSE(got) << "answered inside the call";
        clock.advance(0);
        ASSERT_TRUE(got);
        EXPECT_FALSE(*got);
    }
    // These two report through their return value: false means nothing was started, so the
    // callback must stay silent. The advance at the end gives a late answer its chance to show up
    // as a failure.
    EXPECT_FALSE(s.gameServices->submitScore("board", 3));
    EXPECT_FALSE(s.gameServices->openSavedGame({"brisvane", "", ""}, [](auto) {
        ADD_FAILURE() << "an open that cannot start must not answer";
    }));
    clock.advance(0);
}

// The share sheet and the review prompt work through the game: a share is
// the link shown (and finished on the next turn), a review the store page
// opened. Without the game's help neither is supported.
TEST_F(DesktopServicesTest, ShareAndReviewWorkThroughTheGame) {
    settings.setText("_GameUrl", "https://store.example/brisvane");
    std::vector<std::string> shown, opened;
    bool showWorks = true;
    DesktopOptions o;
    // The returned bool decides whether the share counts as shown, and so whether the completion
    // handler runs on the next turn.
    o.showShare = [&](const std::string& text, const std::string& link) {
        shown.push_back(text + " " + link);
        return showWorks;
    };
    o.openPage = [&](const std::string& url) {
        opened.push_back(url);
        return true;
    };
    Services s = make(o);
    ASSERT_TRUE(s.shareSheet->supported());
    ASSERT_TRUE(s.reviewPrompt->supported());
    int finished = 0;
    // The handler replaces itself while it is running, so the callable must be kept alive by its
    // caller until it returns.
    s.shareSheet->setOnComplete([&] {
        ++finished;
        s.shareSheet->setOnComplete({});  // as the game's handler detaches itself
    });
    s.shareSheet->share("Download now", "https://store.example/brisvane");
    EXPECT_EQ(shown, std::vector<std::string>{"Download now https://store.example/brisvane"});
    EXPECT_EQ(finished, 0) << "finished on the next turn, never inside the call";
    clock.advance(0);
    EXPECT_EQ(finished, 1);
    // A share the game could not show (no link) does not finish.
    showWorks = false;
    // Attached again because the first handler removed itself; without this the count would stay
    // at 1 even if the failed share did finish.
    s.shareSheet->setOnComplete([&] { ++finished; });
    s.shareSheet->share("Download now", "");
    clock.advance(0);
    EXPECT_EQ(finished, 1);
    // Unlike the share, the page is opened inside the call: it is checked with no advance in
    // between.
    s.reviewPrompt->requestReview();
    EXPECT_EQ(opened, std::vector<std::string>{"https://store.example/brisvane"});

    Services alone = make();
    EXPECT_FALSE(alone.shareSheet->supported());
    EXPECT_FALSE(alone.reviewPrompt->supported());
    // Calls made in spite of supported() being false must simply return, and the advance lets
    // anything they queued run.
    alone.shareSheet->share("Download now", "https://store.example/brisvane");
    alone.reviewPrompt->requestReview();
    clock.advance(0);
}

// Asked to update, the desktop says it cannot, once, and opens the store page.
TEST_F(DesktopServicesTest, AnUpdateOpensTheStorePageOnce) {
    settings.setText("_GameUrl", "https://store.example/brisvane");
    Services s = make();
    // The concrete type is needed to see the recorded requests; the assertion stops the test
    // before a failed cast is used.
    auto* links = dynamic_cast<DesktopUrlOpener*>(s.urlOpener.get());
    ASSERT_TRUE(links);
    s.appUpdate->startUpdate();
    s.appUpdate->startUpdate();
    ASSERT_EQ(links->requests().size(), 1u);
    EXPECT_EQ(links->requests()[0].url, "https://store.example/brisvane");

    std::vector<std::string> said;
    // Shares the opener above but has an empty store page, so the message still comes once while
    // the opener's count stays at 1.
    DesktopAppUpdate quiet(clock, s.urlOpener, "", [&](const std::string& l) { said.push_back(l); });
    quiet.startUpdate();
    quiet.startUpdate();
    EXPECT_EQ(said.size(), 1u);
    EXPECT_EQ(links->requests().size(), 1u);  // no store page set: nothing to open
}

}  // namespace
}  // namespace bv
