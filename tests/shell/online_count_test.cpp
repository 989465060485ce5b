// The online-level count and the country lookup against real hosts on
// loopback: what a reply changes, what it never changes, and what the next
// start without a network keeps.
#include <gtest/gtest.h>

#include <mutex>

#include "levelflow/levelflow.h"
#include "online/online.h"
#include "tests/runtime/support/loopback_server.h"
#include "tests/shell/support/shell_fixture.h"

namespace bv::test {
namespace {

// A level host whose count document and a geolocation service whose reply
// the test sets, and a tracking endpoint that keeps what it was sent.
class Hosts {
public:
    // The server runs its handlers on its own threads, so each takes the lock before touching the
    // members. They read the status and bodies at the time of the request, so a later set()
    // changes the next reply without a restart.
    Hosts() {
        server.http().Get("/levels/OnlineReleaseLevel.xml",
                          [this](const httplib::Request&, httplib::Response& res) {
                              std::lock_guard<std::mutex> l(m);
                              // Counted whatever the status is, so a refused request is also seen
                              // as an attempt.
                              ++countRequests;
                              res.status = countStatus;
                              res.set_content(countBody, "text/xml");
                          });
        server.http().Get("/geo", [this](const httplib::Request&, httplib::Response& res) {
            std::lock_guard<std::mutex> l(m);
            res.set_content(geoBody, "application/json");
        });
        server.http().Post("/progress", [this](const httplib::Request& req, httplib::Response&) {
            std::lock_guard<std::mutex> l(m);
            countries.push_back(req.get_param_value("country"));
        });
        // EXPECT and not ASSERT, because ASSERT returns from the function and a constructor does
        // not allow that. A failed start is recorded and the test goes on.
        EXPECT_TRUE(server.start());
    }
    // The server has to stop here. It is declared first and so destroyed last, and a handler still
    // running would otherwise use the mutex and texts after they are gone.
    ~Hosts() { server.stop(); }
    // Replaces both replies under one lock. Leaving out geo does not keep the earlier country
    // reply but puts "{}" back.
    void set(int status, std::string count, std::string geo = "{}") {
        std::lock_guard<std::mutex> l(m);
        countStatus = status;
        countBody = std::move(count);
        geoBody = std::move(geo);
    }
    int requests() {
        std::lock_guard<std::mutex> l(m);
        return countRequests;
    }
    // Returns a copy made under the lock, so the caller can read it while more reports arrive.
    std::vector<std::string> sentCountries() {
        std::lock_guard<std::mutex> l(m);
        return countries;
    }
    LoopbackServer server;

private:
    std::mutex m;
    int countStatus = 200;
    std::string countBody, geoBody = "{}";
    int countRequests = 0;
    std::vector<std::string> countries;
};

// The id goes in as it is, without escaping, so a test can pass blanks or words. A quote or an
// ampersand in it would change the document itself.
std::string countDoc(const std::string& id) {
    return "<?xml version=\"1.0\"?><levels><onlinelevel_released id=\"" + id + "\"/></levels>";
}

class OnlineCount : public ShellTest {
protected:
    Hosts hosts;
    // With online false the three addresses are not set, which is how these tests play a start
    // without a network. Callers read the count straight after this returns, so they rely on the
    // replies having been handled by the end of toHome().
    Launch& start(bool online = true) {
        Launch& a = relaunch();
        if (online) {
            a.settings.setText("server_path", hosts.server.url("/levels/"));
            a.settings.setText("geoLocationUrl", hosts.server.url("/geo"));
            a.settings.setText("databaseURL", hosts.server.url("/progress"));
        }
        a.start();
        a.toHome();
        return a;
    }
    void TearDown() override {
        // The app goes first. hosts is a member and is destroyed after TearDown, so the server is
        // still there while the app shuts down.
        app.reset();
        ShellTest::TearDown();
    }
};

// count and processed are separate results: "soon" counts as a processed reply and yet leaves the
// count at 10, while broken XML leaves both unchanged.
struct CountCase {
    const char* what;
    int status;
    std::string body;
    int64_t count;  // after the reply; 10 is the shipped levels' count
    bool processed;
};

// The rows show the limits: 12.7 becomes 12, 250 is held at 100, and 5 does not bring the count
// below 10.
TEST_F(OnlineCount, AReplyRaisesTheCountOnlyWithAUsableNumber) {
    // 80 KiB of blanks, placed in an XML comment after a valid count of 30. The document is well
    // formed, so its size is the one reason to refuse it.
    std::string big(80 * 1024, ' ');
    const std::vector<CountCase> cases = {
        {"a count", 200, countDoc("25"), 25, true},
        {"a fraction is cut", 200, countDoc("12.7"), 12, true},
        {"blanks around it", 200, countDoc(" 40 "), 40, true},
        {"more than there are levels", 200, countDoc("250"), 100, true},
        {"not a number", 200, countDoc("soon"), 10, true},
        {"empty", 200, countDoc(""), 10, true},
        {"below the shipped levels", 200, countDoc("5"), 10, true},
        {"no such element", 200, "<levels><other id=\"30\"/></levels>", 10, true},
        {"not XML", 200, "<levels><onlinelevel_released id=\"30\"", 10, false},
        {"a document type with entities", 200,
         "<!DOCTYPE levels [<!ENTITY n \"30\">]><levels><onlinelevel_released "
         "id=\"&n;\"/></levels>",
         10, false},
        {"too large", 200, countDoc("30") + "<!--" + big + "-->", 10, false},
        {"an error page", 404, countDoc("30"), 10, false},
    };
    for (const CountCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Drops the app, then empties its folder, so every row begins as a new installation.
        // Otherwise the 25 saved by the first row would still be there in the rows that expect 10.
        app.reset();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        hosts.set(c.status, c.body);
        Launch& a = start();
        ShellRoot& s = *a.shell;
        EXPECT_EQ(s.onlineLevel_released, c.count);
        EXPECT_EQ(s.online().IsOnlineLevelSheetLoaded, c.processed);
        s.MainStorage();
        Value saved = readRecord("brisvane.conf").get("onlineLevel_released");
        EXPECT_EQ(saved.asInt(10), c.count);
    }
}

TEST_F(OnlineCount, ACountKeptBeforeSurvivesABadReplyAndAStartWithoutNetwork) {
    hosts.set(200, countDoc("25"));
    Launch& a = start();
    ASSERT_EQ(a.shell->onlineLevel_released, 25);
    // Saved before the next launch, which gets the 25 from the file because the folder is not
    // emptied in this test.
    a.shell->MainStorage();

    // The next start asks again and gets nonsense: 25 stays.
    hosts.set(200, countDoc("soon"));
    Launch& b = start();
    EXPECT_EQ(b.shell->onlineLevel_released, 25);

    Launch& c = start(false);
    EXPECT_EQ(c.shell->onlineLevel_released, 25);
    EXPECT_EQ(c.shell->country_Name, "Null");
}

TEST_F(OnlineCount, AMissedCountIsAskedForAgainAtTheNextLevelChoiceUntilOneArrives) {
    hosts.set(500, "");
    Launch& a = start();
    ShellRoot& s = *a.shell;
    EXPECT_FALSE(s.online().IsOnlineLevelSheetLoaded);
    // Taken after the failed start, so the requests made then are left out and the check below
    // asks for exactly one more.
    int before = hosts.requests();
    hosts.set(200, countDoc("30"));
    s.levelFlow().gamestart_fun();
    s.levelFlow().fun(nullptr);  // a level button's tap asks first
    // Gives the reply time to arrive and be handled before the count is read.
    a.advance(200);
    EXPECT_EQ(hosts.requests(), before + 1);
    EXPECT_TRUE(s.online().IsOnlineLevelSheetLoaded);
    EXPECT_EQ(s.onlineLevel_released, 30);
}

// Nothing was saved and no reply can come, so the count is the shipped one and the loaded flag
// stays false.
TEST_F(OnlineCount, ANewInstallationWithoutNetworkKeepsTheShippedCountAndNoCountry) {
    Launch& a = start(false);
    EXPECT_EQ(a.shell->onlineLevel_released, 10);
    EXPECT_FALSE(a.shell->online().IsOnlineLevelSheetLoaded);
    EXPECT_EQ(a.shell->country_Name, "Null");
}

struct CountryCase {
    const char* what;
    std::string reply;
    std::string country;
};

TEST_F(OnlineCount, TheCountryReplyReachesTheTrackingFormCappedAndEncoded) {
    // 64 bytes end inside the "Ö": the cut keeps whole characters.
    std::string kept = "x";
    for (int i = 0; i < 31; ++i) kept += "Å";
    std::string longName = kept + "Öland";
    const std::vector<CountryCase> cases = {
        {"a country", R"({"country":"Bosnia & Herzegovina","city":"x"})", "Bosnia & Herzegovina"},
        {"not JSON", "Norway", "Null"},
        {"no country in it", R"({"city":"Oslo"})", "Null"},
        {"not a text", R"({"country":47})", "Null"},
        {"too long", "{\"country\":\"" + longName + "\"}", kept},
    };
    for (const CountryCase& c : cases) {
        SCOPED_TRACE(c.what);
        hosts.set(200, countDoc("25"), c.reply);
        Launch& a = start();
        EXPECT_EQ(a.shell->country_Name, c.country);
        // Counted before the report is sent, so the wait below ends with this row's report and not
        // with an earlier one.
        size_t before = hosts.sentCountries().size();
        a.shell->DatabaseRequest(3, 40);
        ASSERT_TRUE(pumpUntil(a.http, [&] { return hosts.sentCountries().size() > before; }));
        // The server has decoded the form by now. An ampersand sent unencoded would have ended the
        // field after "Bosnia ".
        EXPECT_EQ(hosts.sentCountries().back(), c.country);
    }
}

}  // namespace
}  // namespace bv::test
