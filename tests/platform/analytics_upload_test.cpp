// The desktop analytics file and its collector: the file keeps the newest
// events, a batch leaves it only when the collector answered 2xx, and what an
// earlier run left goes with the next start.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/desktop.h"
#include "platform/fakes.h"
#include "runtime/clock.h"
#include "runtime/http.h"
#include "tests/platform/support/temp_dir.h"
#include "tests/runtime/support/loopback_server.h"

namespace bv {
namespace {

using test::TempDir;

// Reads the file back, one JSON object per line. A line that does not parse throws and fails the
// test, while a missing file reads the same as an empty one: no events.
std::vector<nlohmann::json> fileEvents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<nlohmann::json> out;
    for (std::string l; std::getline(in, l);) out.push_back(nlohmann::json::parse(l));
    return out;
}

std::vector<std::string> names(const std::vector<nlohmann::json>& events) {
    std::vector<std::string> out;
    for (const auto& e : events) out.push_back(e["name"]);
    return out;
}

// A collector that answers with the statuses it is given, in turn (then 200),
// and keeps the batches it took.
class Collector {
public:
    Collector() {
        // The handler runs on a thread of the server, so what it shares with the test is touched
        // under the mutex.
        server.http().Post("/collect", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard<std::mutex> l(m);
            // One status is used up per request: {500} refuses the first and lets the second
            // through with 200.
            res.status = statuses.empty() ? 200 : statuses.front();
            if (!statuses.empty()) statuses.erase(statuses.begin());
            ++requests;
            if (res.status >= 200 && res.status < 300)
                batches.push_back(nlohmann::json::parse(req.get_param_value("events")));
        });
        EXPECT_TRUE(server.start());
    }
    ~Collector() { server.stop(); }
    int requestCount() {
        std::lock_guard<std::mutex> l(m);
        return requests;
    }
    // Returns a copy made under the lock, so the test can look through it while the server goes
    // on.
    std::vector<nlohmann::json> taken() {
        std::lock_guard<std::mutex> l(m);
        return batches;
    }
    test::LoopbackServer server;
    // Fill this before the first request: the test writes it without the mutex that the handler
    // holds when reading.
    std::vector<int> statuses;

private:
    std::mutex m;
    int requests = 0;
    std::vector<nlohmann::json> batches;
};

class AnalyticsUpload : public ::testing::Test {
protected:
    Clock clock;
    HttpClient http;
    std::shared_ptr<FakeDeviceClock> wall = std::make_shared<FakeDeviceClock>(clock);
    TempDir dir;
    std::string file() const { return dir.file(DesktopAnalytics::kFileName); }

    DesktopAnalytics::Options options(const std::string& collector) {
        // The times in the tests follow from these: two waiting events go at once, a lone one
        // after 1000 ms, a refused batch again after 5000 ms.
        DesktopAnalytics::Options o;
        o.collectorUrl = collector;
        o.batchSize = 2;
        o.batchDelayMs = 1000;
        o.retryMs = 5000;
        return o;
    }
    // Lets the clock run ms and the requests it starts come back.
    void run(DesktopAnalytics& a, int64_t ms) {
        // Moving the virtual clock only starts requests; their answers come over a real socket, so
        // the client is pumped until the post is over.
        clock.advance(ms);
        test::pumpUntil(http, [&] { return !a.posting(); });
    }
    void log(DesktopAnalytics& a, const std::string& name) {
        a.logEvent(name, {{"ITEM_ID", name}});
    }
};

TEST_F(AnalyticsUpload, TheFileKeepsTheNewestEventsAndTheNextStartNumbersOn) {
    DesktopAnalytics::Options o;
    o.maxEvents = 3;
    {
        DesktopAnalytics a(dir.path(), wall, &clock, &http, o);
        // Five events against a limit of three: A and B drop out, and F later pushes out C.
        for (const char* n : {"A", "B", "C", "D", "E"}) log(a, n);
        EXPECT_EQ(a.waiting(), 3u);
    }
    EXPECT_EQ(names(fileEvents(file())), (std::vector<std::string>{"C", "D", "E"}));
    DesktopAnalytics b(dir.path(), wall, &clock, &http, o);
    log(b, "F");
    auto events = fileEvents(file());
    EXPECT_EQ(names(events), (std::vector<std::string>{"D", "E", "F"}));
    // The second instance must go on from the numbers in the file; starting afresh could put F
    // below E.
    EXPECT_GT(events[2]["seq"].get<uint64_t>(), events[1]["seq"].get<uint64_t>());
}

TEST_F(AnalyticsUpload, ABatchLeavesTheFileOnlyWhenTheCollectorTookIt) {
    Collector collector;
    collector.statuses = {500};
    DesktopAnalytics a(dir.path(), wall, &clock, &http, options(collector.server.url("/collect")));
    log(a, "A");
    log(a, "B");  // a whole batch: it goes at once
    log(a, "C");
    // Three events wait but a batch holds two, so only A and B are posted; the 500 leaves them in
    // the file next to C.
    run(a, 0);
    EXPECT_EQ(collector.requestCount(), 1);
    EXPECT_EQ(names(fileEvents(file())), (std::vector<std::string>{"A", "B", "C"}))
        << "refused: all kept";

    run(a, 4999);
    EXPECT_EQ(collector.requestCount(), 1) << "waits its retry";
    run(a, 1);
    ASSERT_EQ(collector.taken().size(), 1u);
    EXPECT_EQ(names(collector.taken()[0].get<std::vector<nlohmann::json>>()),
              (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(names(fileEvents(file())), std::vector<std::string>{"C"});

    // The rest is less than a batch: it goes after the batch delay.
    run(a, 999);
    // C has waited 5999 ms by now, yet nothing goes: the 1000 ms count from the end of the first
    // batch, not from when C was logged.
    EXPECT_EQ(collector.taken().size(), 1u);
    run(a, 1);
    ASSERT_EQ(collector.taken().size(), 2u);
    EXPECT_TRUE(fileEvents(file()).empty());
    EXPECT_EQ(a.waiting(), 0u);
}

TEST_F(AnalyticsUpload, EventsLoggedWhileABatchIsOnItsWayStayForTheNext) {
    Collector collector;
    DesktopAnalytics a(dir.path(), wall, &clock, &http, options(collector.server.url("/collect")));
    log(a, "A");
    log(a, "B");
    // advance rather than run: the post is started but its answer is not fetched, so C is logged
    // while A and B are in flight.
    clock.advance(0);
    ASSERT_TRUE(a.posting());
    log(a, "C");
    test::pumpUntil(http, [&] { return !a.posting(); });
    EXPECT_EQ(names(fileEvents(file())), std::vector<std::string>{"C"});
}

TEST_F(AnalyticsUpload, AnUnreachableCollectorLosesNothingAndWhatIsLeftGoesWithTheNextStart) {
    test::BareSocket refused(false);
    ASSERT_TRUE(refused.ok());
    {
        DesktopAnalytics a(dir.path(), wall, &clock, &http, options(refused.url("/collect")));
        for (const char* n : {"A", "B", "C"}) log(a, n);
        run(a, 0);
        run(a, 5000);
        EXPECT_EQ(a.waiting(), 3u);
    }
    EXPECT_EQ(fileEvents(file()).size(), 3u);

    Collector collector;
    DesktopAnalytics b(dir.path(), wall, &clock, &http, options(collector.server.url("/collect")));
    run(b, 1000);
    run(b, 0);
    run(b, 1000);
    EXPECT_TRUE(fileEvents(file()).empty());
    // Three events need two posts at this batch size; the sum checks that three went out without
    // fixing which step sent them.
    size_t sent = 0;
    for (const auto& batch : collector.taken()) sent += batch.size();
    EXPECT_EQ(sent, 3u);
}

TEST_F(AnalyticsUpload, WithoutACollectorNothingIsSentAndNothingLeavesTheFile) {
    DesktopAnalytics a(dir.path(), wall, &clock, &http, options(""));
    for (const char* n : {"A", "B", "C"}) log(a, n);
    // A minute covers the batch delay and the retry many times over, so a request would have
    // shown.
    clock.advance(60'000);
    EXPECT_FALSE(http.busy());
    EXPECT_EQ(fileEvents(file()).size(), 3u);
}

}  // namespace
}  // namespace bv
