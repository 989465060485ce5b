// The daily gift: due by server time only, its first opening without any
// network, and what its slots give.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>

#include "runtime/stage.h"
#include "tests/runtime/support/loopback_server.h"
#include "tests/shell/support/shell_fixture.h"

namespace bv::test {
namespace {

// The date script: answers the time it is told, and counts the asks.
struct DateScript {
    // The handler runs on a thread of the HTTP server while the test thread changes the reply and
    // reads the count, so both sides take `m`. `hadId` stays true once one request has carried an
    // id.
    DateScript() {
        server.http().Get("/GetDate1.php",
                          [this](const httplib::Request& req, httplib::Response& res) {
                              std::lock_guard<std::mutex> l(m);
                              ++asks;
                              hadId = hadId || req.has_param("id");
                              res.set_content(reply, "text/plain");
                          });
        EXPECT_TRUE(server.start());
    }
    // The handler uses `this`, and the members declared after `server` are destroyed before it.
    // Stopping here ends the requests while the mutex and the reply still exist.
    ~DateScript() { server.stop(); }
    void answer(const std::string& r) {
        std::lock_guard<std::mutex> l(m);
        reply = r;
    }
    int count() {
        std::lock_guard<std::mutex> l(m);
        return asks;
    }
    LoopbackServer server;
    std::mutex m;
    std::string reply = "1000000";
    int asks = 0;
    bool hadId = false;
};

// Runs the daily gift against a local date script, so that a test decides what the server time is.
// The script outlives the launches made within one test, and its ask count carries on across them.
class DailyGift : public ShellTest {
protected:
    DateScript script;

    Launch& launch() {
        Launch& a = relaunch(realAssets());
        // The address is put in before `start`, so the app has the local script from its first
        // step on.
        EXPECT_TRUE(a.settings.setText("serverDateUrl", script.server.url("/GetDate1.php")));
        a.start();
        return a;
    }
    // Lets the date script answer (real time for the loopback reply).
    void settle(Launch& a) {
        // Real time passes in `pumpUntil` and app time in `advance`, so the two alternate until no
        // request is open. After 100 rounds the loop gives up without failing; the expectations
        // that follow have to notice a missing reply.
        for (int i = 0; i < 100 && a.http.busy(); ++i) {
            pumpUntil(
                a.http, [&] { return !a.http.busy(); }, 20);
            a.advance(1);
        }
        a.advance(1);
    }
    VisualPtr gift(Launch& a) { return a.shell->panel("Daily_Gift"); }
    // Leaving for the level select and coming back counts as a new visit to the home screen, which
    // is the moment the gift is considered.
    void homeAgain(Launch& a) {
        a.shell->gotoPosition("gameselection");
        a.shell->gotoPosition("title1");
        settle(a);
    }
};

// Follows three visits: the first shows the beginner question and asks nothing, the second opens
// the gift and makes one request for its stamp, and the third asks again. That last reply is still
// 1000000, so no time has passed and the gift stays closed.
TEST_F(DailyGift, ANewInstallationOpensItAtTheSecondHomeScreenWithoutAsking) {
    Launch& a = launch();
    a.toHome();
    a.advance(1000);
    EXPECT_FALSE(gift(a)->visible()) << "the first home screen asks beginner or expert first";
    ASSERT_TRUE(a.shell->panel("beginner_pop")->visible());
    a.shell->begginerFun();
    EXPECT_EQ(script.count(), 0);
    homeAgain(a);
    EXPECT_TRUE(gift(a)->visibleOnStage());
    // The opening stamps the server time.
    EXPECT_EQ(script.count(), 1);
    EXPECT_TRUE(script.hadId);
    EXPECT_DOUBLE_EQ(a.shell->gift_opened_server_Time, 1000000);
    EXPECT_FALSE(a.shell->gift_Timer_checked);
    a.tap(gift(a)->child("btnClose"));
    // The third home screen asks, and a day has not passed.
    homeAgain(a);
    EXPECT_EQ(script.count(), 2);
    EXPECT_FALSE(gift(a)->visible());
}

// A day is 86400 seconds. From a stamp of 1000000 the reply 1086400 is exactly one day and not yet
// due, while 1086401 is one second more and opens the gift. A reply that is no number leaves it
// closed.
TEST_F(DailyGift, ItIsDueOnlyAfterMoreThanADayOfServerTime) {
    struct Case {
        const char* reply;
        bool opens;
    } cases[] = {{"1086400", false}, {"1086401", true}, {"soon", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        // The script still holds the previous case's reply, so it is reset before the new launch
        // can ask.
        script.answer("1000000");
        Launch& a = launch();
        a.toHome();
        ShellRoot& s = *a.shell;
        s.gift_Timer_checked = false;
        s.gift_opened_server_Time = 1000000;
        script.answer(c.reply);
        s.dailyreward();
        settle(a);
        EXPECT_EQ(gift(a)->visible(), c.opens);
    }
}

TEST_F(DailyGift, SlotOneGivesItsRewardOnceAndSlotTwoOnlyANote) {
    Launch& a = launch();
    a.toHome();
    a.advance(1000);
    ShellRoot& s = *a.shell;
    s.begginerFun();
    homeAgain(a);
    ASSERT_TRUE(gift(a)->visibleOnStage());
    VisualPtr p = gift(a);
    const int64_t coins = s.totalCoins;
    const double keys = s.NewTotalKeyCount;
    const std::string before = std::to_string(coins);
    a.tap(p->child("c1"));
    // The balance grows at the tap itself, while the counters and the saved record wait for the
    // flight to end. The second tap below falls into that gap and must not grant again.
    EXPECT_EQ(s.totalCoins, coins + 5);
    EXPECT_EQ(p->child("c1")->currentFrame(), 3);
    EXPECT_EQ(p->child("c2")->currentFrame(), 2);
    EXPECT_EQ(p->child("coinloader")->currentFrame(), 2);
    // The counters and the file take the grant when the coin has flown.
    EXPECT_EQ(p->child("txtCoins")->shownText(), before);
    EXPECT_EQ(s.panel("txtCoins")->shownText(), before);
    EXPECT_EQ(readRecord("brisvane.conf").get("tcoin"), Value(coins));
    a.tap(p->child("c1"));  // taken: only the click
    EXPECT_EQ(s.totalCoins, coins + 5);
    a.advance(1500);
    EXPECT_EQ(p->child("txtCoins")->shownText(), std::to_string(coins + 5));
    EXPECT_EQ(s.panel("txtCoins")->shownText(), std::to_string(coins + 5));
    EXPECT_EQ(readRecord("brisvane.conf").get("tcoin"), Value(coins + 5));
    // The key slot follows the same order: the count rises at once, its text after the flight.
    a.tap(p->child("k1"));
    EXPECT_DOUBLE_EQ(s.NewTotalKeyCount, keys + 1);
    EXPECT_EQ(p->child("txtKeys")->shownText(), ShellRoot::keyText(keys));
    a.advance(1500);
    EXPECT_EQ(p->child("txtKeys")->shownText(), ShellRoot::keyText(keys + 1));
    EXPECT_EQ(s.panel("txtCoins2")->shownText(), ShellRoot::keyText(keys + 1));
    // The second slot answers with the note `load1`, which goes away by itself, and its frame and
    // the balance stay as they were. The locked slot does not even show the note.
    a.tap(p->child("c2"));
    EXPECT_TRUE(p->child("load1")->visible());
    EXPECT_EQ(s.totalCoins, coins + 5);
    EXPECT_EQ(p->child("c2")->currentFrame(), 2);
    a.advance(2000);
    EXPECT_FALSE(p->child("load1")->visible());
    a.tap(p->child("c4"));  // locked
    EXPECT_FALSE(p->child("load1")->visible());
}

}  // namespace
}  // namespace bv::test
