/*
 * Checks how a ConnectivityMonitor turns probes of one address into reports of available or not.
 * The probes travel through an HttpClient to a loopback server whose reply code each test picks,
 * while the interval between them runs on a hand-driven Clock. A test therefore has two things to
 * drive: clock_.advance makes a probe due, and pumping http_ lets its reply arrive and be
 * reported. Reports collect in reports_, and hits_ counts the requests that really reached the
 * server.
 */
#include "runtime/connectivity.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "tests/runtime/support/loopback_server.h"

namespace bv {
namespace {

using test::BareSocket;
using test::LoopbackServer;
using test::pumpUntil;

class ConnectivityTest : public ::testing::Test {
protected:
    void SetUp() override {
        server_.http().Get("/probe", [this](const httplib::Request&, httplib::Response& res) {
            ++hits_;
            res.status = code_;
            // Nothing is registered at /elsewhere, so a monitor that followed the redirect would
            // meet a 404. The 301 and 302 cases expect available, which means the redirect reply
            // itself is what counts.
            if (code_ >= 300 && code_ < 400) res.set_header("Location", "/elsewhere");
            // A 204 reply has no body by definition, so none is set.
            if (code_ != 204) res.set_content("probe page", "text/plain");
        });
        ASSERT_TRUE(server_.start());
    }

    // Makes a monitor that records every report.
    std::unique_ptr<ConnectivityMonitor> monitor(const std::string& url,
                                                 int64_t intervalMs = 30'000,
                                                 int64_t timeoutMs = 5'000) {
        auto m = std::make_unique<ConnectivityMonitor>(http_, clock_, url, intervalMs, timeoutMs);
        m->onStatus([this](bool up) { reports_.push_back(up); });
        return m;
    }
    bool waitReports(size_t n) {
        // Returns as soon as n reports are in, so it cannot show that there were no more. Tests
        // that care compare the exact list or count afterwards.
        return pumpUntil(http_, [&] { return reports_.size() >= n; });
    }

    // Atomic because httplib runs the route handler on a server thread while the test thread
    // changes the code and reads the hits.
    std::atomic<int> code_ = 200;
    std::atomic<int> hits_ = 0;
    std::vector<bool> reports_;
    LoopbackServer server_;
    Clock clock_;
    HttpClient http_;
};

TEST_F(ConnectivityTest, StatusClassDecidesAvailability) {
    struct Case {
        int code;
        bool available;
    };
    for (Case c : {Case{200, true}, Case{204, true}, Case{301, true}, Case{302, true},
                   Case{404, false}, Case{500, false}, Case{503, false}}) {
        SCOPED_TRACE(c.code);
        code_ = c.code;
        reports_.clear();
        auto m = monitor(server_.url("/probe"));
        m->start();
        EXPECT_TRUE(reports_.empty());  // never from inside start()
        ASSERT_TRUE(waitReports(1));
        EXPECT_EQ(reports_, std::vector<bool>{c.available});
        EXPECT_EQ(m->available(), c.available);
    }
}

TEST_F(ConnectivityTest, UnreachablePagesAreUnavailable) {
    // Two ways to be unreachable: one port refuses the connection at once, the other lets it open
    // but never answers, so only the 300 ms timeout can end that probe.
    BareSocket refused(/*listening=*/false);
    BareSocket silent(/*listening=*/true);
    ASSERT_TRUE(refused.ok() && silent.ok());
    for (const std::string& url : {refused.url("/probe"), silent.url("/probe")}) {
        SCOPED_TRACE(url);
        reports_.clear();
        auto m = monitor(url, 30'000, /*timeoutMs=*/300);
        m->start();
        ASSERT_TRUE(waitReports(1));
        EXPECT_EQ(reports_, std::vector<bool>{false});
        EXPECT_FALSE(m->available());
    }
}

TEST_F(ConnectivityTest, ProbesAgainEveryIntervalOnTheClock) {
    auto m = monitor(server_.url("/probe"), 30'000);
    m->start();
    ASSERT_TRUE(waitReports(1));
    EXPECT_EQ(hits_, 1);

    clock_.advance(29'999);
    EXPECT_FALSE(http_.busy());
    // Changed while no probe is in flight, so the first reply stays a 200 and the one sent in the
    // next millisecond, at 30,000, gets the 503.
    code_ = 503;
    clock_.advance(1);
    // The probe starts inside advance(), but its report still has to wait for the client to be
    // pumped.
    EXPECT_TRUE(http_.busy());
    ASSERT_TRUE(waitReports(2));
    EXPECT_EQ(hits_, 2);

    code_ = 200;
    clock_.advance(30'000);
    ASSERT_TRUE(waitReports(3));
    // Every probe reports, changed or not.
    EXPECT_EQ(reports_, (std::vector<bool>{true, false, true}));
}

TEST_F(ConnectivityTest, ProbeNowFollowsTheServer) {
    auto m = monitor(server_.url("/probe"));
    m->start();
    ASSERT_TRUE(waitReports(1));
    EXPECT_TRUE(m->available());
    code_ = 500;
    m->probeNow();
    m->probeNow();  // one in flight already: no second probe
    ASSERT_TRUE(waitReports(2));
    // Gives a wrongly sent second probe time to arrive. The expected two hits are one from start()
    // and one from the pair of probeNow() calls.
    http_.pumpFor(200);
    EXPECT_FALSE(m->available());
    EXPECT_EQ(reports_.size(), 2u);
    EXPECT_EQ(hits_, 2);
}

TEST_F(ConnectivityTest, StoppedMonitorReportsNothing) {
    auto m = monitor(server_.url("/probe"), 1'000);
    m->start();
    // Stops with the first probe already started, so that request has to be dropped too. The later
    // probeNow() and ten intervals of 1,000 ms must not start another.
    m->stop();
    m->probeNow();
    EXPECT_FALSE(http_.busy());
    clock_.advance(10'000);
    http_.pumpFor(200);
    EXPECT_TRUE(reports_.empty());

    // It can be started again.
    m->start();
    ASSERT_TRUE(waitReports(1));
    EXPECT_EQ(reports_, std::vector<bool>{true});
}

// With no address there is nothing to send, yet the result must still come after start() returns.
// Pumping the client or advancing the clock may deliver it, whichever happens first, so both
// orders are tried.
TEST_F(ConnectivityTest, EmptyUrlIsUnavailableOnTheNextPumpOrAdvance) {
    enum class Drive { Pump, Advance };
    for (Drive d : {Drive::Pump, Drive::Advance}) {
        SCOPED_TRACE(d == Drive::Pump ? "pump" : "advance");
        reports_.clear();
        auto m = monitor("");
        m->start();
        EXPECT_TRUE(reports_.empty());
        if (d == Drive::Pump) {
            http_.pump(0);
        } else {
            clock_.advance(0);
        }
        EXPECT_EQ(reports_, std::vector<bool>{false});
        // The other path must not report the same probe again.
        http_.pump(0);
        clock_.advance(0);
        EXPECT_EQ(reports_.size(), 1u);
        EXPECT_FALSE(http_.busy());
        EXPECT_FALSE(m->available());
    }
}

TEST_F(ConnectivityTest, DestroyedMonitorLeavesNothingBehind) {
    {
        auto m = monitor(server_.url("/probe"), 1'000);
        m->start();
    }
    EXPECT_FALSE(http_.busy());
    clock_.advance(5'000);
    EXPECT_FALSE(http_.busy());
    EXPECT_TRUE(reports_.empty());
}

}  // namespace
}  // namespace bv
