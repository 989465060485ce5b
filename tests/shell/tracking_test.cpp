// Tracking reports and the cloud-save gate against real servers on loopback.
#include <gtest/gtest.h>

#include <mutex>

#include "runtime/connectivity.h"
#include "tests/runtime/support/loopback_server.h"
#include "tests/shell/support/shell_fixture.h"

namespace bv::test {
namespace {

// One report as the server got it; a field sent twice keeps its last value.
struct Received {
    std::string path;
    std::map<std::string, std::string> fields;
};

// A tracking host and a geolocation service in one loopback server.
class Tracker {
public:
    explicit Tracker(std::string country = "Norway") {
        // Runs on the server's threads while the test reads from its own, so both sides take m_.
        auto keep = [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard<std::mutex> l(m_);
            Received r{req.path, {}};
            for (const auto& [k, v] : req.params) r.fields[k] = v;
            got_.push_back(r);
            res.set_content("ok", "text/plain");
        };
        for (const char* p : {"/install", "/login", "/level", "/progress"}) server.http().Post(p, keep);
        server.http().Get("/geo", [country](const httplib::Request&, httplib::Response& res) {
            res.set_content("{\"country\": \"" + country + "\", \"ip\": \"127.0.0.1\"}", "application/json");
        });
        server.http().Get("/probe", [](const httplib::Request&, httplib::Response& res) { res.status = 204; });
        EXPECT_TRUE(server.start());
    }
    // Call this between relaunch and start, so that the reports sent by the start itself already
    // come here. The server is running by then, as the constructor started it.
    void configure(Settings& s) {
        s.setText("databaseURL_install", server.url("/install"));
        s.setText("databaseURL_login", server.url("/login"));
        s.setText("databaseURL_level", server.url("/level"));
        s.setText("databaseURL", server.url("/progress"));
        s.setText("geoLocationUrl", server.url("/geo"));
    }
    ~Tracker() { server.stop(); }  // its threads write got_
    // Hands out a copy, so a test can walk the reports without holding the lock.
    std::vector<Received> got() {
        std::lock_guard<std::mutex> l(m_);
        return got_;
    }
    LoopbackServer server;

private:
    std::mutex m_;
    std::vector<Received> got_;
};

class Tracking : public ShellTest {};

// The reports share one field set that only grows: the login and the install
// carry the three fields written so far; from the first level load on every
// report carries all eight, each with the value its last writer gave it.
TEST_F(Tracking, EveryReportSendsTheOneFieldSetAsItHasGrown) {
    Tracker host;
    Launch& a = relaunch();
    host.configure(a.settings);
    a.start();
    a.toHome();
    // The login and install reports are waited for first, so they are sent before the level fields
    // are added.
    pumpUntil(a.http, [&] { return host.got().size() >= 2; });
    a.shell->ssst = 12;
    // The progress report adds four fields to the first three, making seven. DatabaseRequest1 then
    // adds the action as the eighth.
    a.shell->DatabaseRequest(12, 1);
    a.shell->DatabaseRequest1(12, "started");
    a.advance(100);
    pumpUntil(a.http, [&] { return host.got().size() >= 4; });
    // Overwrites progress, 1 becoming 40, while the action left by the level report stays in the
    // set.
    a.shell->DatabaseRequest(12, 40);
    a.advance(100);
    pumpUntil(a.http, [&] { return host.got().size() >= 5; });

    auto got = host.got();
    ASSERT_EQ(got.size(), 5u);
    // Requests sent together may arrive in either order; each is found by its
    // path (the nth report to it).
    auto at = [&](const std::string& path, int nth = 1) {
        // The countdown moves only on a matching path, because the right side of && is skipped
        // otherwise. For nth 2, the first match leaves 1 and the second reaches 0.
        for (const auto& r : got)
            if (r.path == path && --nth == 0) return r.fields;
        ADD_FAILURE() << "no report to " << path;
        return std::map<std::string, std::string>{};
    };
    std::string id = a.fakes.device->uniqueId();
    using Fields = std::map<std::string, std::string>;
    const Fields first{{"username", id}, {"game", "brisvane"}, {"country", "Norway"}};
    EXPECT_EQ(at("/login"), first);
    EXPECT_EQ(at("/install"), first);
    Fields progress = first;
    progress.insert({{"player_id", id}, {"level", "12"}, {"progress", "1"}, {"game_name", "brisvane"}});
    EXPECT_EQ(at("/progress"), progress);
    Fields started = progress;
    started["action"] = "started";
    EXPECT_EQ(at("/level"), started) << "the level action also carries the progress report's fields";
    Fields later = started;
    later["progress"] = "40";
    EXPECT_EQ(at("/progress", 2), later) << "a progress report in play carries the action too";
}

TEST_F(Tracking, TheInstallReportGoesOncePerInstallation) {
    Tracker host;
    // Both launches use the same storage folder, so the second is a later start of the same
    // installation, and one host collects the reports of both.
    for (int launch = 0; launch < 2; ++launch) {
        Launch& a = relaunch();
        host.configure(a.settings);
        a.start();
        a.toHome();
        a.shell->enterHome();  // a second visit in the same run
        a.shell->MainStorage();
        a.advance(100);
        // The condition never holds, so this pumps until the limit runs out and gives an unwanted
        // second report time to arrive.
        pumpUntil(a.http, [&] { return false; }, 300);
    }
    int installs = 0;
    for (const auto& r : host.got()) installs += r.path == "/install";
    EXPECT_EQ(installs, 1);
}

TEST_F(Tracking, NoDeviceIdMeansNoReportsAtAll) {
    Tracker host;
    Launch& a = relaunch();
    host.configure(a.settings);
    // Set before start, so the launch finds no device id from its first report on.
    a.fakes.device->setSupported(false);
    a.start();
    a.toHome();
    a.shell->DatabaseRequest(3, 50);
    a.advance(100);
    pumpUntil(a.http, [&] { return false; }, 300);
    // Naming each stray report tells more on failure than a bare count would.
    for (const auto& r : host.got()) ADD_FAILURE() << "sent " << r.path;
    EXPECT_TRUE(a.shell->UniqueDatabaseVar);
}

TEST_F(Tracking, AReplyThatIsNotJsonLeavesTheCountryNull) {
    // Only the geolocation address is replaced here; the page it serves arrives as a normal reply
    // but cannot be parsed as JSON.
    LoopbackServer geo;
    geo.http().Get("/geo", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("<html>nope</html>", "text/html");
    });
    ASSERT_TRUE(geo.start());
    Launch& a = relaunch();
    a.settings.setText("geoLocationUrl", geo.url("/geo"));
    a.start();
    a.toHome();
    pumpUntil(a.http, [&] { return false; }, 300);
    EXPECT_EQ(a.shell->country_Name, "Null");
}

// ---- the cloud-save gate

class CloudGate : public ShellTest {
protected:
    // Brings a launch to the home screen with the cloud gate open. The probe address goes in
    // before start, so the run's own monitor asks the same page as the gate does.
    Launch& signedIn(const std::string& probe) {
        Launch& a = relaunch();
        a.settings.setText("probePage", probe);
        a.start();
        a.toHome();
        // Let the run's own connectivity monitor finish its first probe.
        pumpUntil(a.http, [&] { return !a.http.busy(); });
        // Without this flag the gate drops a request before probing; it is set last, once the
        // start's own traffic has settled.
        a.shell->isConnectedToGames = true;
        return a;
    }
};

TEST_F(CloudGate, RequestsInOneWindowShareOneSave) {
    LoopbackServer probe;
    probe.http().Get("/", [](const httplib::Request&, httplib::Response& res) { res.status = 200; });
    ASSERT_TRUE(probe.start());
    Launch& a = signedIn(probe.url("/"));
    // The names cross over: CheckNetBeforeSave counts in autoSaveCalls, CheckNetBeforeAutoSave in
    // autoCheckCalls.
    a.shell->CheckNetBeforeSave();
    a.shell->CheckNetBeforeSave();  // joins the open window
    pumpUntil(a.http, [&] { return a.shell->autoSaveCalls > 0; });
    // Long enough for a second save to show up if the two requests were not joined, and for the
    // window to close before the next request.
    a.advance(5000);
    EXPECT_EQ(a.shell->autoSaveCalls, 1);
    // After the window closed a new request opens a new one.
    a.shell->CheckNetBeforeSave();
    pumpUntil(a.http, [&] { return a.shell->autoSaveCalls > 1; });
    EXPECT_EQ(a.shell->autoSaveCalls, 2);
    EXPECT_EQ(a.shell->autoCheckCalls, 0);  // the check gate is apart
}

TEST_F(CloudGate, NotSignedInStartsNoProbe) {
    LoopbackServer probe;
    // Atomic because the handler counts on a server thread while the test reads.
    std::atomic<int> hits = 0;
    probe.http().Get("/", [&](const httplib::Request&, httplib::Response& res) {
        ++hits;
        res.status = 200;
    });
    ASSERT_TRUE(probe.start());
    Launch& a = signedIn(probe.url("/"));
    a.shell->isConnectedToGames = false;
    // The start's own monitor has already asked this page, so the count is compared with this
    // value and not with zero.
    int before = hits;
    a.shell->CheckNetBeforeSave();
    a.shell->CheckNetBeforeAutoSave();
    a.advance(4000);
    EXPECT_EQ(hits, before);
    EXPECT_EQ(a.shell->autoSaveCalls + a.shell->autoCheckCalls, 0);
}

TEST_F(CloudGate, AProbeThatNeverAnswersDropsTheRequestAfterItsWindow) {
    BareSocket silent(true);
    ASSERT_TRUE(silent.ok());
    Launch& a = signedIn(silent.url("/"));
    a.shell->CheckNetBeforeAutoSave();
    // The window fits within these 3,000 ms; a request still unanswered at its end is dropped, not
    // kept for a later answer.
    a.advance(3000);
    EXPECT_EQ(a.shell->DelayDrive2, 0u);  // the window closed
    EXPECT_EQ(a.shell->autoCheckCalls, 0);
    // A late "available" finds no handler.
    a.shell->CloudMonitor2->probeNow();
    a.advance(100);
    EXPECT_EQ(a.shell->autoCheckCalls, 0);
}

TEST_F(CloudGate, UnavailableThenAvailableWithinTheWindowStillSaves) {
    LoopbackServer probe;
    std::atomic<int> hits = 0;
    probe.http().Get("/", [&](const httplib::Request&, httplib::Response& res) {
        // Counts before choosing: the first request since the last reset gets 503, later ones 200.
        res.status = ++hits == 1 ? 503 : 200;
    });
    ASSERT_TRUE(probe.start());
    Launch& a = signedIn(probe.url("/"));
    // The launch's own probe used up the first 503. Starting the count again makes the gate's
    // first probe the one that is refused.
    hits = 0;
    a.shell->CheckNetBeforeAutoSave();
    // The count rises before the reply is sent, so hits alone is not enough: the client must also
    // be idle, meaning it has taken in the 503.
    pumpUntil(a.http, [&] { return hits >= 1 && !a.http.busy(); });
    EXPECT_EQ(a.shell->autoCheckCalls, 0);  // first answer: unavailable
    a.advance(1000);                        // the probe asks again inside the window
    pumpUntil(a.http, [&] { return a.shell->autoCheckCalls > 0; });
    EXPECT_EQ(a.shell->autoCheckCalls, 1);
}

}  // namespace
}  // namespace bv::test
