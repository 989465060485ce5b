// From the home screen through level select to a level handed the shell:
// the grid, where each level's module comes from, downloads with the
// fallback host, the loading view, the version list and the hand-over.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>

#include "runtime/package.h"
#include "runtime/stage.h"
#include "tests/runtime/support/loopback_server.h"
#include "tests/shell/support/fixture_level.h"
#include "tests/shell/support/shell_fixture.h"

namespace bv::test {
namespace {

// Signed level files, and the key the game checks them with.
struct Signer {
    // Each Signer makes its own pair, so a file signed by one Signer does not verify under
    // another's public key. The tests with a stranger's signature rest on this.
    KeyPair keys = generateKeyPair();
    // The key's 32 raw bytes become 64 hex digits, the form in which the modulePublicKey setting
    // gets it.
    std::string publicHex() const {
        return hexEncode(std::string_view(reinterpret_cast<const char*>(keys.publicKey.bytes.data()), 32));
    }
    // Builds a package with a single entry, level.json, and signs it with this Signer's secret
    // key. For n = 11 the entry reads {"level": 11}. The result is the byte string that a host
    // serves or that storage holds.
    std::string level(int n) const {
        auto pkg = buildPackage({{"level.json", EntryKind::Data, "{\"level\": " + std::to_string(n) + "}"}});
        return signPackage(pkg.value(), keys.secretKey).value();
    }
};

class LevelFlow : public ShellTest {
protected:
    // One key serves all launches of a test, so a file stored before a relaunch still verifies
    // after it.
    Signer signer;
    // Shared with each level the loader makes, so a test can still read the calls after the level
    // itself is gone.
    std::shared_ptr<FixtureLog> levelLog = std::make_shared<FixtureLog>();
    std::vector<std::string> loads;  // "shipped 9", "stored 11"
    FixtureLevel* attached = nullptr;

    // Starts a launch and brings it to the home screen. The key, the hosts and the loader must be
    // in place before start(). An empty host argument leaves that setting as relaunch() made it.
    Launch& atHome(const std::string& primary = "", const std::string& fallback = "") {
        Launch& a = relaunch();
        a.settings.setText("modulePublicKey", signer.publicHex());
        if (!primary.empty()) a.settings.setText("server_path", primary);
        if (!fallback.empty()) a.settings.setText("new_server_path", fallback);
        // Stands in for the real module loading. A source with a package came from storage, one
        // without ships with the game; the text put in loads keeps that difference for the tests
        // to compare.
        a.levelLoader = [this](const LevelSource& src) -> Result<std::unique_ptr<LevelRoot>> {
            loads.push_back((src.package ? "stored " : "shipped ") + std::to_string(src.level));
            auto level = std::make_unique<FixtureLevel>(levelLog);
            attached = level.get();
            // The pointer is turned into one to the base class first, so that wrapping it in the
            // Result takes a single implicit conversion.
            return std::unique_ptr<LevelRoot>(std::move(level));
        };
        a.start();
        a.toHome();
        return a;
    }
    // Taps a visual of the shell through the stage, as a player would.
    void tap(Launch& a, const VisualPtr& v) {
        // A hidden or absent button fails here and is not tapped. The assertion leaves this helper
        // alone, so the calling test runs on after it.
        ASSERT_TRUE(v && v->visibleOnStage()) << (v ? v->name() : "null");
        Point p = v->bounds().centre();
        a.stage.pointerDown(p);
        a.stage.pointerUp(p);
    }
    // Goes through the grid as a player would. A page holds 15 levels, so the page is (n + 14) /
    // 15 in whole numbers: 15 gives 29 / 15 = 1, 16 gives 30 / 15 = 2 and 40 gives 54 / 15 = 3.
    void openLevel(Launch& a, int n) {
        a.shell->gotoPosition("gameselection");
        a.shell->drawGridPage(int((n + 14) / 15));
        tap(a, a.shell->grid()->child("L" + std::to_string(n)));
    }
    // Moves the virtual clock in steps of 50 ms, at most 200 of them by default, and lets a busy
    // HTTP client work in between. Running out of time is no failure here: the caller has to check
    // the condition itself afterwards. A condition that already holds costs no time.
    void waitFor(Launch& a, const std::function<bool()>& done, int64_t maxVirtualMs = 10000) {
        for (int64_t t = 0; t < maxVirtualMs && !done(); t += 50) {
            a.advance(50);
            if (a.http.busy()) pumpUntil(a.http, done, 200);
        }
    }
};

struct GridCase {
    int page;
    int level;
    int state;  // 1 new, 2 entered, 3 completed
    // Whether the mark of the last chosen level, GMC, is expected to show.
    bool marker;
};

TEST_F(LevelFlow, TheGridShowsEachLevelsStateAndTheLastChoice) {
    Launch& a = atHome();
    ShellRoot& s = *a.shell;
    for (int n : {3, 20}) s.completedMap().put("Game" + std::to_string(n), Value(true));
    for (int n : {5, 17}) s.isAllreadyEnter_level.push(Value(n));
    // Level 20 is the last choice. It is completed as well, so its case expects state 3 and the
    // marker together.
    s.ssnum = 20;
    s.gotoPosition("gameselection");
    for (GridCase c : {GridCase{1, 3, 3, false}, GridCase{1, 5, 1, false},  // page 1 shows no "entered"
                       GridCase{2, 17, 2, false}, GridCase{2, 20, 3, true}, GridCase{2, 21, 1, false}}) {
        s.drawGridPage(c.page);
        VisualPtr mark = s.grid()->child("L" + std::to_string(c.level))->child("Mc");
        EXPECT_EQ(mark->currentFrame(), c.state) << "level " << c.level;
        EXPECT_EQ(mark->child("GMC")->visible(), c.marker) << "level " << c.level;
    }
    // The last case left page 2 drawn, which is why level 17 can be looked up without drawing
    // again.
    EXPECT_EQ(s.grid()->child("L17")->child("Txt")->shownText(), "17");
    EXPECT_TRUE(s.IEntered);
    EXPECT_EQ(s.LevelOpenedArr.size(), 100u);
    s.gotoPosition("gameselection");  // every entry: each level still once
    EXPECT_EQ(s.LevelOpenedArr.size(), 100u);
}

TEST_F(LevelFlow, PagesTurnThroughSevenPagesAndTheEndPage) {
    Launch& a = atHome();
    ShellRoot& s = *a.shell;
    tap(a, s.panel("play_mc"));
    ASSERT_EQ(s.positionLabel(), "gameselection");
    EXPECT_EQ(s.grid()->currentFrame(), 1);
    EXPECT_FALSE(s.panel("prevBtn")->visible());
    // Pages 1 to 7 cover the 100 levels, the seventh holding 91 to 100. The end page lies on frame
    // 15, so the step after 7 goes to 15 and not to 8.
    for (int expect : {2, 3, 4, 5, 6, 7, 15}) {
        tap(a, s.panel("nextBtn"));
        EXPECT_EQ(s.grid()->currentFrame(), expect);
    }
    EXPECT_FALSE(s.panel("nextBtn")->visible());
    tap(a, s.panel("prevBtn"));
    EXPECT_EQ(s.grid()->currentFrame(), 7);
    // A tap on the end page's text "d" is no download icon.
    tap(a, s.panel("nextBtn"));
    tap(a, s.grid()->child("d"));
    EXPECT_EQ(s.positionLabel(), "gameselection");
    // The grid opens again on the page it was left on.
    s.gotoPosition("title1");
    s.gotoPosition("gameselection");
    EXPECT_EQ(s.grid()->currentFrame(), 15);
}

TEST_F(LevelFlow, ShippedLevelsLoadAfterTheirAnimationAndStoredOnesAtOnce) {
    Launch& a = atHome();
    ShellRoot& s = *a.shell;
    openLevel(a, 9);
    EXPECT_EQ(s.positionLabel(), "game page");
    // A shipped level leaves its name in urlstr; for the stored level 12 further down the string
    // is empty.
    EXPECT_EQ(s.urlstr, "Game9");
    a.advance(1000);
    EXPECT_TRUE(loads.empty());  // the animation is still running
    waitFor(a, [&] { return !loads.empty(); }, 4000);
    EXPECT_EQ(loads, std::vector<std::string>{"shipped 9"});
    ASSERT_TRUE(s.MainRefMc);
    // Level 9 lies on grid page 1.
    EXPECT_EQ(s.Fframe, 1);

    // A stored, signed level 12 loads from storage without a download.
    ASSERT_TRUE(a.storage->writeBytes("Game12", signer.level(12)));
    // The test goes from level 9 straight to the grid without pressing Home, so it lets go of the
    // attached level itself.
    s.MainRefMc.reset();
    openLevel(a, 12);
    EXPECT_EQ(s.urlstr, "");
    waitFor(a, [&] { return loads.size() == 2; });
    EXPECT_EQ(loads.back(), "stored 12");
}

TEST_F(LevelFlow, TheHandOverRunsInItsOrder) {
    Launch& a = atHome();
    ShellRoot& s = *a.shell;
    openLevel(a, 3);
    // Waits for the attached level and not for loads, because the loader fills loads before it has
    // even returned the level.
    waitFor(a, [&] { return s.MainRefMc != nullptr; });
    ASSERT_TRUE(s.MainRefMc);
    // The whole list is compared, so a missing call, an extra one or a swapped order would each
    // fail.
    EXPECT_EQ(levelLog->calls, (std::vector<std::string>{"setObjCommon", "getAccess"}));
    EXPECT_EQ(levelLog->seenLevelNumber, 3);
    EXPECT_TRUE(levelLog->recordWasReady);
    EXPECT_TRUE(levelLog->rootAccessWasSet);
    EXPECT_TRUE(levelLog->wasOnStageAtEntry);
    EXPECT_EQ(levelLog->seenLanguage, "english");
    // The first level ever gets its glow free.
    EXPECT_EQ(s.freeGlow, 3);
    EXPECT_TRUE(s.glitter_on);
    EXPECT_TRUE(s.initial_level_loaded);
    EXPECT_TRUE(s.OTL_Complete);
    // LEVEL_START has to be the last event sent, after whatever the start and the way to the level
    // reported.
    EXPECT_EQ(a.fakes.analytics->names().back(), "LEVEL_START");
}

TEST_F(LevelFlow, ALevelThatLoadsAfterThePlayerLeftIsNotAttached) {
    Launch& a = atHome();
    ShellRoot& s = *a.shell;
    openLevel(a, 2);
    // 1,700 ms is late enough for the Home button to be visible, which tap() demands, and early
    // enough that the animation has not reached its load.
    a.advance(1700);  // Home shows after 1,600 ms
    tap(a, s.panel("Homebtn"));
    a.advance(600);
    EXPECT_EQ(s.positionLabel(), "gameselection");
    // Long enough for the animation to have loaded the level, had it gone on: the shipped-level
    // test gives it 5 s in all.
    a.advance(5000);
    EXPECT_TRUE(loads.empty());  // the animation was stopped before it loaded
    EXPECT_FALSE(s.MainRefMc);
}

TEST_F(LevelFlow, AModuleArrivingOffThePageSpendsNoFreeGlow) {
    Launch& a = atHome();
    ShellRoot& s = *a.shell;
    // A level is chosen but its page is not open, which is the state a late module finds after the
    // player has left.
    s.ssst = 6;
    s.loadComple(std::make_unique<FixtureLevel>(levelLog));  // the shell is on the home screen
    EXPECT_FALSE(s.MainRefMc);
    EXPECT_FALSE(s.initialGliter_show);
    EXPECT_FALSE(s.initial_level_loaded);
    EXPECT_EQ(s.freeGlow, 0);
    // The refused level gets an unload and nothing else: neither setObjCommon nor getAccess ran.
    // The log is shared with the level, so it can be read although the level was moved into the
    // shell.
    EXPECT_EQ(levelLog->calls, std::vector<std::string>{"unload"});
}

// ---- downloads

class LevelHosts {
public:
    LevelHosts() {
        // Both servers get the same handler. The captured srv tells it which host was asked, and
        // so which file list to look in.
        for (LoopbackServer* srv : {&primary, &fallback})
            srv->http().Get(R"(/Game(\d+))", [this, srv](const httplib::Request& req, httplib::Response& res) {
                // Handlers run on the servers' threads while the test reads hits and may add
                // files, so one mutex covers the hits and both file lists.
                std::lock_guard<std::mutex> l(m);
                // Noted before the file is looked up, so requests that end in a 404 count as well.
                hits.push_back((srv == &primary ? "primary " : "fallback ") + req.path);
                auto it = (srv == &primary ? primaryFiles : fallbackFiles).find(req.path);
                if (it == (srv == &primary ? primaryFiles : fallbackFiles).end()) {
                    res.status = 404;
                    return;
                }
                res.set_content(it->second, "application/octet-stream");
            });
        // A constructor cannot use the ASSERT macros, which return from the function, so a failed
        // start is reported with EXPECT.
        EXPECT_TRUE(primary.start());
        EXPECT_TRUE(fallback.start());
    }
    // The servers stop first: their threads touch the lists below.
    ~LevelHosts() {
        // Members are destroyed in reverse order of declaration. The mutex and the lists would
        // thus go before the servers, whose handlers could still be using them.
        primary.stop();
        fallback.stop();
    }
    // Returns a copy made under the lock, so the caller can compare it while further requests come
    // in.
    std::vector<std::string> seen() {
        std::lock_guard<std::mutex> l(m);
        return hits;
    }
    LoopbackServer primary, fallback;
    std::map<std::string, std::string> primaryFiles, fallbackFiles;
    std::mutex m;
    std::vector<std::string> hits;
};

TEST_F(LevelFlow, A404MovesTheDownloadToTheFallbackHostOnce) {
    LevelHosts hosts;
    // No lock is needed yet: nothing asks the hosts before the launch starts.
    hosts.fallbackFiles["/Game11"] = signer.level(11);
    Launch& a = atHome(hosts.primary.url("/"), hosts.fallback.url("/"));
    openLevel(a, 11);
    waitFor(a, [&] { return !loads.empty(); });
    EXPECT_EQ(loads, std::vector<std::string>{"stored 11"});
    EXPECT_TRUE(a.storage->exists("Game11"));
    auto seen = hosts.seen();
    // There may be more than two, since the prefetch of level 12 can follow once level 11 is
    // attached. The check comes first because the next lines index into the list.
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(seen[0], "primary /Game11");
    EXPECT_EQ(seen[1], "fallback /Game11");
    auto names = a.fakes.analytics->names();
    EXPECT_NE(std::find(names.begin(), names.end(), "PALVEN_GAME_SERVER"), names.end());
    EXPECT_FALSE(a.shell->panel("txtInfo1")->visible());
}

TEST_F(LevelFlow, A404OnBothHostsShowsOneErrorAndRetryAsksThePrimaryAgain) {
    LevelHosts hosts;
    Launch& a = atHome(hosts.primary.url("/"), hosts.fallback.url("/"));
    ShellRoot& s = *a.shell;
    openLevel(a, 40);
    waitFor(a, [&] { return s.panel("txtInfo1")->visible(); });
    EXPECT_TRUE(s.panel("refresBtn")->visible());
    EXPECT_FALSE(s.panel("loadTxt")->visible());
    // Each host was asked once. A 404 from the fallback ends the attempt and does not send it
    // round again.
    EXPECT_EQ(hosts.seen().size(), 2u);
    // The level's file appears on the primary host; Retry fetches it there.
    {
        // The hosts are running by now, so the list is changed under their lock.
        std::lock_guard<std::mutex> l(hosts.m);
        hosts.primaryFiles["/Game40"] = signer.level(40);
    }
    tap(a, s.panel("refresBtn"));
    waitFor(a, [&] { return !loads.empty(); });
    ASSERT_GE(hosts.seen().size(), 3u);
    // Retry starts over with the primary host although the last attempt ended on the fallback.
    EXPECT_EQ(hosts.seen()[2], "primary /Game40");
    EXPECT_EQ(loads, std::vector<std::string>{"stored 40"});
}

TEST_F(LevelFlow, ADownloadCutShortLeavesNoFile) {
    // A server that promises more bytes than it sends.
    LoopbackServer cut;
    cut.http().Get("/Game13", [](const httplib::Request&, httplib::Response& res) {
        res.set_content_provider(
            100000, "application/octet-stream",
            [](size_t offset, size_t, httplib::DataSink& sink) {
                // The length was announced as 100,000 bytes but 1,000 have gone out. Returning
                // false ends the reply there, so the client sees a broken transfer and not a short
                // but complete file.
                if (offset > 0) return false;  // hang up after the first piece
                std::string part(1000, 'x');
                sink.write(part.data(), part.size());
                return true;
            });
    });
    ASSERT_TRUE(cut.start());
    Launch& a = atHome(cut.url("/"));
    openLevel(a, 13);
    waitFor(a, [&] { return a.shell->panel("txtInfo1")->visible(); });
    // waitFor() gives up silently, so the condition is checked again to make a timeout fail the
    // test.
    EXPECT_TRUE(a.shell->panel("txtInfo1")->visible());
    EXPECT_FALSE(a.storage->exists("Game13"));
    EXPECT_TRUE(loads.empty());
}

// A server that sends the headers and 1 KiB of a 100,000-byte file, then
// one more piece (30,000 bytes unless the test says) each time the test
// asks, and else nothing.
class StallingHost {
public:
    StallingHost() {
        server.http().Get("/Game13", [this](const httplib::Request&, httplib::Response& res) {
            // Counted when a request comes in, before any byte is sent, so the tests can tell a
            // retry from the first attempt.
            ++requests;
            res.set_content_provider(100000, "application/octet-stream",
                                     [this](size_t offset, size_t, httplib::DataSink& sink) {
                                         size_t size = 1024;
                                         if (offset > 0) {
                                             std::unique_lock<std::mutex> l(m);
                                             // Blocks the server's thread until the test queues a
                                             // piece or the host is torn down. The condition also
                                             // covers a piece queued before the wait began and
                                             // wake-ups without a cause.
                                             cv.wait(l,
                                                     [&] { return !pieces.empty() || released; });
                                             // Tested before the queue, so on teardown the reply
                                             // ends even if pieces are still waiting.
                                             if (released) return false;
                                             // Pieces go out in the order they were queued.
                                             // Nothing limits their sum to the promised 100,000
                                             // bytes, so a test must stay below that; the largest
                                             // total here is 37,024.
                                             size = pieces.front();
                                             pieces.erase(pieces.begin());
                                         }
                                         std::string part(size, 'x');
                                         sink.write(part.data(), part.size());
                                         return true;
                                     });
        });
        EXPECT_TRUE(server.start());
    }
    ~StallingHost() {
        {
            // Set under the lock, so a provider that is about to wait cannot miss it.
            std::lock_guard<std::mutex> l(m);
            released = true;
        }
        cv.notify_all();
        // The waiting provider is woken first and the server stopped after. This has to happen
        // here, because the mutex and the condition variable are declared later than the server
        // and would be destroyed before it.
        server.stop();
    }
    void sendPiece(size_t bytes = 30000) {
        {
            std::lock_guard<std::mutex> l(m);
            pieces.push_back(bytes);
        }
        cv.notify_all();
    }
    LoopbackServer server;
    // Written on the server's thread and read on the test's, without the mutex.
    std::atomic<int> requests = 0;

private:
    std::mutex m;
    std::condition_variable cv;
    std::vector<size_t> pieces;
    bool released = false;
};

TEST_F(LevelFlow, ADownloadThatStopsSendingFailsIntoRetryFortySecondsAfterItsLastByte) {
    StallingHost host;
    Launch& a = atHome(host.server.url("/"));
    ShellRoot& s = *a.shell;
    openLevel(a, 13);
    VisualPtr bar = s.panel("LoaderBar");
    // The clock is left alone until the request is under way. The bar's frame is the whole
    // percentage: 1,024 of 100,000 bytes give 1.
    ASSERT_TRUE(pumpUntil(
        a.http, [&] { return host.requests == 1 && bar->currentFrame() == 1 && a.http.busy(); }));
    // The virtual clock runs on while the reply stays silent.
    a.clock.advance(25000);
    EXPECT_TRUE(s.panel("weak")->visible()) << "the slow-load notice at its own time";
    a.clock.advance(5000);
    EXPECT_FALSE(s.panel("txtInfo1")->visible());
    // A piece arrives at 30 s: the 40 s count starts again from it.
    host.sendPiece();
    // 1,024 + 30,000 = 31,024 bytes make frame 31. The piece must have arrived before the clock
    // moves on, or its time of arrival would not be 30 s.
    ASSERT_TRUE(pumpUntil(a.http, [&] { return bar->currentFrame() == 31; }));
    // This is 69 s after the start but 39 s after the last byte, so a count from the start would
    // have failed long before. The first minute brought 31,024 bytes, which is enough for the rule
    // on slow downloads.
    a.clock.advance(39000);
    EXPECT_FALSE(s.panel("txtInfo1")->visible());
    EXPECT_TRUE(s.panel("loadTxt")->visible());
    // 39,000 + 1,100 ms is just past 40 s of silence.
    a.clock.advance(1100);
    EXPECT_TRUE(s.panel("txtInfo1")->visible());
    EXPECT_TRUE(s.panel("refresBtn")->visible());
    EXPECT_FALSE(s.panel("loadTxt")->visible());
    EXPECT_FALSE(s.panel("weak")->visible()) << "the error view replaces the slow-load note";
    EXPECT_FALSE(a.http.busy()) << "the stalled request is dropped";
    EXPECT_FALSE(a.storage->exists("Game13"));
    EXPECT_TRUE(a.logged("nothing arrived for 40 s"));
    // Retry asks again.
    tap(a, s.panel("refresBtn"));
    ASSERT_TRUE(pumpUntil(a.http, [&] { return host.requests == 2; }));
    EXPECT_FALSE(s.panel("txtInfo1")->visible());
}

// A download that never goes silent but only drips fails all the same, on the
// virtual clock: each minute must bring 16 KiB.
TEST_F(LevelFlow, ADownloadThatOnlyDripsFailsIntoRetryWhenAMinuteBringsTooLittle) {
    StallingHost host;
    Launch& a = atHome(host.server.url("/"));
    ShellRoot& s = *a.shell;
    openLevel(a, 13);
    VisualPtr bar = s.panel("LoaderBar");
    ASSERT_TRUE(pumpUntil(
        a.http, [&] { return host.requests == 1 && bar->currentFrame() == 1 && a.http.busy(); }));
    // Never 40 s without a byte: 2,000 bytes every 5 s make a first minute
    // of 25,024 bytes, and it goes on; 1,000 bytes every 5 s make 12,000.
    int frame = 1;
    // Sends one piece and waits until the bar shows it, so each piece is counted at the virtual
    // time it was sent. Sizes are whole thousands, and each thousand bytes moves the bar by one
    // frame.
    auto piece = [&](size_t bytes) {
        host.sendPiece(bytes);
        frame += int(bytes / 1000);
        ASSERT_TRUE(pumpUntil(a.http, [&] { return bar->currentFrame() == frame; })) << frame;
    };
    // Twelve pieces, at 0 to 55 s: with the first 1,024 bytes that is 25,024, above the 16,384 a
    // minute must bring.
    for (int t = 0; t < 60000; t += 5000) {
        piece(2000);
        a.clock.advance(5000);
    }
    EXPECT_FALSE(s.panel("txtInfo1")->visible());
    // Eleven pieces, sent at 60 to 110 s, take the clock to 115 s. The second minute is not over,
    // so nothing may fail yet, little as has come.
    for (int t = 0; t < 55000; t += 5000) {
        piece(1000);
        a.clock.advance(5000);
        EXPECT_FALSE(s.panel("txtInfo1")->visible()) << "at " << t;
    }
    // The twelfth piece goes out at 115 s and the clock then reaches 120.1 s. The second minute
    // brought 12,000 bytes, too few, while the last byte is just 5.1 s old, so the rule on silence
    // cannot be the cause.
    piece(1000);
    a.clock.advance(5100);
    EXPECT_TRUE(s.panel("txtInfo1")->visible());
    EXPECT_TRUE(s.panel("refresBtn")->visible());
    EXPECT_FALSE(a.http.busy()) << "the request is dropped";
    EXPECT_FALSE(a.storage->exists("Game13"));
    EXPECT_TRUE(a.logged("too slow: less than 16 KiB in 60 s"));
    tap(a, s.panel("refresBtn"));
    ASSERT_TRUE(pumpUntil(a.http, [&] { return host.requests == 2; }));
}

TEST_F(LevelFlow, HomeWhileAStoredLevelLoadsDeletesItsFile) {
    Launch& a = atHome();
    ShellRoot& s = *a.shell;
    ASSERT_TRUE(a.storage->writeBytes("Game25", signer.level(25)));
    openLevel(a, 25);
    // Home before the load completes (the load reports on the next turn).
    s.homebtn_fun();
    a.advance(600);
    // The file was complete and rightly signed; leaving during the load is enough to have it
    // deleted.
    EXPECT_FALSE(a.storage->exists("Game25"));
    EXPECT_EQ(s.positionLabel(), "gameselection");
    EXPECT_TRUE(loads.empty());
}

TEST_F(LevelFlow, ATamperedStoredFileIsRefusedDeletedAndFetchedAgainOnRetry) {
    LevelHosts hosts;
    hosts.primaryFiles["/Game30"] = signer.level(30);
    Launch& a = atHome(hosts.primary.url("/"));
    ShellRoot& s = *a.shell;
    std::string bytes = signer.level(30);
    // XOR with a non-zero value is sure to change the byte, so the signature no longer fits. The
    // length stays the same.
    bytes[bytes.size() / 2] ^= 0x5a;
    ASSERT_TRUE(a.storage->writeBytes("Game30", bytes));
    openLevel(a, 30);
    waitFor(a, [&] { return s.panel("txtInfo1")->visible(); });
    EXPECT_TRUE(loads.empty());
    // The refused file has to go, or Retry would find it in storage again and not download.
    EXPECT_FALSE(a.storage->exists("Game30"));
    tap(a, s.panel("refresBtn"));
    waitFor(a, [&] { return !loads.empty(); });
    EXPECT_EQ(loads, std::vector<std::string>{"stored 30"});
    auto seen = hosts.seen();  // the prefetch of 31 may follow
    // Exactly one request: the first attempt read from storage without asking the host, and Retry
    // asked once.
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "primary /Game30"), 1);
}

TEST_F(LevelFlow, AFileSignedWithAnotherKeyIsNeverWritten) {
    LevelHosts hosts;
    Signer stranger;
    // The package is well formed and its signature is genuine, but for a key other than the one in
    // the settings.
    hosts.primaryFiles["/Game14"] = stranger.level(14);
    Launch& a = atHome(hosts.primary.url("/"));
    openLevel(a, 14);
    waitFor(a, [&] { return a.shell->panel("txtInfo1")->visible(); });
    EXPECT_TRUE(a.shell->panel("txtInfo1")->visible());
    EXPECT_FALSE(a.storage->exists("Game14"));
}

TEST_F(LevelFlow, TheNextLevelIsFetchedAheadWhenItIsDownloadable) {
    LevelHosts hosts;
    hosts.primaryFiles["/Game11"] = signer.level(11);
    hosts.primaryFiles["/Game12"] = signer.level(12);
    Launch& a = atHome(hosts.primary.url("/"));
    openLevel(a, 10);  // level 10 attached: 11 is fetched ahead
    waitFor(a, [&] { return a.storage->exists("Game11"); });
    EXPECT_TRUE(a.storage->exists("Game11"));
    // The prefetch reaches one level ahead and does not go on from 11 to 12.
    EXPECT_FALSE(a.storage->exists("Game12"));

    a.shell->MainRefMc.reset();
    openLevel(a, 9);  // 10 ships with the game: nothing is fetched
    waitFor(a, [&] { return loads.size() == 2; });
    // Gives a prefetch that should not happen the time to show up in the list of requests.
    a.advance(500);
    EXPECT_EQ(hosts.seen(), std::vector<std::string>{"primary /Game11"});
}

TEST_F(LevelFlow, TheVersionListDeletesOlderFilesAndIgnoresWhatItCannotRead) {
    LoopbackServer host;
    host.http().Get("/LevelVersionCheck.xml", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("<versions><L5>3</L5><L15>2</L15><L16>1</L16><L17>two</L17><L18> 4 </L18></versions>",
                        "text/xml");
    });
    ASSERT_TRUE(host.start());
    // atHome() is not used here, because the files have to be in storage before the start.
    Launch& a = relaunch();
    a.settings.setText("server_path", host.url("/"));
    // A single byte is no level package, but the version check goes by the listed numbers and
    // never needs the content.
    for (int n : {15, 16, 17, 18, 19}) ASSERT_TRUE(a.storage->writeBytes("Game" + std::to_string(n), "x"));
    a.start();
    a.toPosition2();
    pumpUntil(a.http, [&] { return !a.storage->exists("Game15"); });
    // Level 15 going shows that the list has arrived; the extra time lets the rest of it take
    // effect.
    a.advance(100);
    EXPECT_FALSE(a.storage->exists("Game15"));  // listed 2, stored 1
    EXPECT_TRUE(a.storage->exists("Game16"));   // equal versions
    EXPECT_TRUE(a.storage->exists("Game17"));   // not a number
    // The blanks around the 4 are tolerated, so the entry counts as version 4 against the stored
    // 1.
    EXPECT_FALSE(a.storage->exists("Game18"));
    EXPECT_TRUE(a.storage->exists("Game19"));   // not listed
    EXPECT_EQ(a.shell->LevelVersionCheck[15], 2);
    EXPECT_EQ(a.shell->L[15], 1);  // raised only by the next download
}

TEST_F(LevelFlow, KeysBecomeCoinsOnTheHomeScreen) {
    Launch& a = relaunch();
    a.start();
    // The balances are set after start() and before the home screen, which is where the popup
    // looks at them.
    a.shell->NewTotalKeyCount = 3;
    a.shell->totalCoins = 40;
    a.toHome();
    ShellRoot& s = *a.shell;
    VisualPtr pop = s.panel("key_converter_popup");
    ASSERT_TRUE(pop->visible());
    EXPECT_EQ(pop->child("txtCoins")->shownText(), "40");
    EXPECT_EQ(pop->child("txtKeys")->shownText(), "3");
    tap(a, pop->child("convert_btn"));
    a.advance(14 * 34);
    // Three keys bring 15 coins, five for each: 40 + 15 = 55.
    EXPECT_EQ(s.totalCoins, 55);
    EXPECT_EQ(s.NewTotalKeyCount, 0);
    EXPECT_TRUE(pop->visible());
    // The balance lives under tcoin alone, in the record as in the file.
    EXPECT_EQ(s.sharedobj3.get("tcoin"), Value(55));
    EXPECT_FALSE(s.sharedobj3.has("totalCoins"));
    a.advance(1500);
    EXPECT_FALSE(pop->visible());
    Value saved = readRecord("brisvane.conf");
    EXPECT_EQ(saved.get("tcoin"), Value(55));
    EXPECT_FALSE(saved.has("totalCoins"));
}

TEST_F(LevelFlow, KeyBalancesShowTheirFractions) {
    struct Case {
        // 1.1 has no exact binary form, so it shows that the text is rounded to what a player
        // expects and not printed with all its digits.
        double keys;
        const char* shown;
    } cases[] = {{0, "0"}, {3, "3"}, {0.5, "0.5"}, {2.25, "2.25"}, {1.1, "1.1"}, {12.75, "12.75"}};
    for (const Case& c : cases) EXPECT_EQ(ShellRoot::keyText(c.keys), c.shown) << c.keys;
    Launch& a = relaunch(realAssets());
    a.start();
    a.toHome();
    ShellRoot& s = *a.shell;
    s.NewTotalKeyCount = 2.5;
    s.gotoPosition("gameselection");
    EXPECT_EQ(s.panel("keyTxt")->shownText(), "2.5");
    s.gotoPosition("title1");
    // On the home screen the key balance stands in txtCoins2, despite that field's name.
    EXPECT_EQ(s.panel("txtCoins2")->shownText(), "2.5");
}

TEST_F(LevelFlow, TheSupportMailArrivesWholeInEveryLanguage) {
    Launch& a = relaunch(realAssets());
    a.settings.setText("supportMail", "help@example.com");
    a.start();
    a.toHome();
    ShellRoot& s = *a.shell;
    s.ContactDetails();
    EXPECT_EQ(s.subj, "Regarding Issue/Feedback");
    std::string link = s.supportMailLink();
    // rfind with position 0 matches at the very start or not at all, so this compares the link's
    // beginning. The slash in the subject must be escaped as %2F and blanks as %20.
    EXPECT_EQ(link.rfind("mailto:help@example.com?cc=&subject=Regarding%20Issue%2FFeedback&body=", 0), 0u) << link;
    // Line breaks in the body travel as %0D%0A, which is why no raw newline may be left in the
    // link.
    EXPECT_NE(link.find("Device%20OS%20%3A%20%0D%0ADevice%20Manufacturer"), std::string::npos) << link;
    EXPECT_EQ(link.find('\n'), std::string::npos);
    s.languge = "japanese";
    s.ContactDetails();
    EXPECT_NE(s.subj, "Regarding Issue/Feedback");
    EXPECT_EQ(s.supportMailLink().find_first_of(" \n&#", std::string("mailto:").size() + 20),
              s.supportMailLink().find("&subject="));
}

}  // namespace
}  // namespace bv::test
