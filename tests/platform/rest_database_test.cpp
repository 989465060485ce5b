// The realtime database over REST against a loopback database: reads,
// writes and removals, version tags and conditional writes, and paths that
// never leave the game.
#include "platform/rest_database.h"

#include <gtest/gtest.h>

#include <optional>

#include "runtime/clock.h"
#include "runtime/http.h"
#include "tests/runtime/support/rest_db_server.h"

namespace bv {
namespace {

// Each request goes from db through the HTTP client to a server in the same process. db is
// declared last because it is given the client and the clock, so it is also the first to be
// destroyed.
class RestDb : public ::testing::Test {
protected:
    Clock clock;
    HttpClient http;
    test::RestDbServer server;
    // The blank and the ampersand would break a query string if they went out as they are; the
    // server keeps the token as it arrives, for a test to compare.
    RestDatabase db{&http, clock, "tok en&x"};

    void SetUp() override {
        ASSERT_TRUE(server.ok());
        db.connect(server.url() + "/");
    }
    // Waits in two steps, as the other helpers do: the clock turn delivers answers that need no
    // network, such as a refused path, and pumpUntil then drives the client until an answer is
    // there. If none comes, the result is a failure.
    Result<Value> read(const std::string& path) {
        std::optional<Result<Value>> got;
        db.readOnce(path, [&](Result<Value> r) { got = r; });
        clock.advance(0);
        test::pumpUntil(http, [&] { return got.has_value(); });
        return got.value_or(Result<Value>::fail("no answer"));
    }
    Status write(const std::string& path, const Value& v) {
        std::optional<Status> got;
        db.set(path, v, [&](Status s) { got = s; });
        clock.advance(0);
        test::pumpUntil(http, [&] { return got.has_value(); });
        return got.value_or(Status::fail("no answer"));
    }
    // Gives the value together with its tag, which writeIf takes to make sure the node has not
    // changed since.
    Result<Versioned> versioned(const std::string& path) {
        std::optional<Result<Versioned>> got;
        db.readVersioned(path, [&](Result<Versioned> r) { got = r; });
        clock.advance(0);
        test::pumpUntil(http, [&] { return got.has_value(); });
        return got.value_or(Result<Versioned>::fail("no answer"));
    }
    // The string in the answer is the node's tag now, both after Written and after Changed, so a
    // caller can try again without another read.
    std::pair<ConditionalWrite, std::string> writeIf(const std::string& path, const Value& v,
                                                     const std::string& tag) {
        std::optional<std::pair<ConditionalWrite, std::string>> got;
        db.setIf(path, v, tag, [&](ConditionalWrite w, const std::string& t) { got = {w, t}; });
        clock.advance(0);
        test::pumpUntil(http, [&] { return got.has_value(); });
        return got.value_or(std::pair{ConditionalWrite::Failed, std::string("no answer")});
    }
};

TEST_F(RestDb, NodesAreReadWrittenAndRemovedWithEverythingUnderThem) {
    EXPECT_TRUE(write("referrals/BvRfabc/Coin", Value(int64_t(10))));
    EXPECT_EQ(server.node("referrals/BvRfabc/Coin"), 10);
    auto r = read("referrals/BvRfabc");
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.value().get("Coin"), Value(int64_t(10)));
    auto missing = read("referrals/nobody/Coin");
    // A node that is not there is a successful read of an absent value, not an error.
    ASSERT_TRUE(missing.ok());
    EXPECT_FALSE(missing.value().isPresent());
    // Writing an empty Value removes the node and what lies under it. As referrals then has no
    // children left, it is gone too.
    EXPECT_TRUE(write("referrals/BvRfabc", Value()));
    EXPECT_TRUE(server.node("referrals").is_null());
    ASSERT_FALSE(server.auths.empty());
    EXPECT_EQ(server.auths.back(), "tok en&x") << "the token goes as the auth parameter, escaped";
}

// The node goes from absent to 10, to 20 by someone else, and back to absent. An absent node has a
// tag as well, so the first write succeeds only if nobody has created it since.
TEST_F(RestDb, AConditionalWriteLosesToAWriteThatCameInBetween) {
    auto seen = versioned("referrals/BvRfabc/Coin");
    ASSERT_TRUE(seen.ok());
    EXPECT_FALSE(seen->value.isPresent());
    auto [w1, tag1] = writeIf("referrals/BvRfabc/Coin", Value(int64_t(10)), seen->etag);
    EXPECT_EQ(w1, ConditionalWrite::Written);
    EXPECT_FALSE(tag1.empty());
    // Someone else writes; the old tag no longer fits.
    server.setNode("referrals/BvRfabc/Coin", 20);
    // The tag decides, not the value: the write is refused although the node already holds the
    // same 20.
    auto [w2, tag2] = writeIf("referrals/BvRfabc/Coin", Value(int64_t(20)), tag1);
    EXPECT_EQ(w2, ConditionalWrite::Changed);
    EXPECT_EQ(server.node("referrals/BvRfabc/Coin"), 20);
    auto [w3, tag3] = writeIf("referrals/BvRfabc/Coin", Value(), tag2);
    EXPECT_EQ(w3, ConditionalWrite::Written) << "the tag the refusal gave is the node's now";
    EXPECT_TRUE(server.node("referrals").is_null());
    (void)tag3;
}

// Among these paths, a question mark would start a query, a hash would cut the address short, and
// %2F would decode to a slash.
TEST_F(RestDb, PathsThatWouldAddressSomethingElseNeverLeaveTheGame) {
    for (const char* path : {"", "a//b", "/a", "a/", "a/../b", "a/.b", "a#b", "a$b", "a[0]",
                             "a?x=1", "a%2Fb", "a\nb"}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(RestDatabase::validPath(path));
        EXPECT_FALSE(read(path).ok());
        EXPECT_FALSE(write(path, Value(int64_t(1))).ok());
    }
    // Not one request arrived, so the refusal happens before anything is sent.
    EXPECT_TRUE(server.seen().empty());
}

TEST_F(RestDb, ErrorsAndAnUnreachableDatabaseAreFailuresThatComeLater) {
    test::BareSocket refused(false);
    ASSERT_TRUE(refused.ok());
    RestDatabase off(&http, clock);
    off.connect(refused.url("/db"));
    std::optional<Result<Value>> got;
    off.readOnce("a/b", [&](Result<Value> r) { got = r; });
    EXPECT_FALSE(got.has_value());
    test::pumpUntil(http, [&] { return got.has_value(); });
    ASSERT_TRUE(got.has_value());
    EXPECT_FALSE(got->ok());
    RestDatabase nowhere(&http, clock);
    std::optional<Status> wrote;
    // This database was never connected, so its failure needs only the clock; the one above has an
    // address to try, so its failure comes through the HTTP client.
    nowhere.set("a/b", Value(int64_t(1)), [&](Status s) { wrote = s; });
    EXPECT_FALSE(wrote.has_value()) << "never inside the call";
    clock.advance(0);
    ASSERT_TRUE(wrote.has_value());
    EXPECT_FALSE(wrote->ok());
}

TEST_F(RestDb, OnDisconnectValuesAreWrittenWhenTheClientLeaves) {
    // Registered before the ordinary write, yet that write stands until disconnect() sends the
    // registered value.
    db.setOnDisconnect("status/BvRfabc", Value("disconnected"));
    EXPECT_TRUE(write("status/BvRfabc", Value("connected")));
    db.disconnect();
    // No callback reports this write, so the test watches the server's node instead.
    test::pumpUntil(http, [&] { return server.node("status/BvRfabc") == "disconnected"; });
    EXPECT_EQ(server.node("status/BvRfabc"), "disconnected");
}

}  // namespace
}  // namespace bv
