/*
 * Runs an HttpClient against a loopback server and checks which callbacks a request makes, in what
 * order and with what data. A request only gets anywhere while the client is pumped, so the tests
 * start it, pump until a Recorder has seen a completion or an error, and then inspect the record.
 * The routes set up by the fixture produce the awkward replies: unknown length, a body cut short,
 * redirects and arbitrary status codes. Bare sockets stand in for servers that refuse or never
 * answer. The later tests cancel requests, drop their owners or destroy the client, and expect
 * silence from then on.
 */
#include "runtime/http.h"

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "tests/runtime/support/loopback_server.h"

namespace bv {
namespace {

using test::BareSocket;
using test::LoopbackServer;
using test::pumpUntil;

// Everything one request reported, in order.
struct Recorder {
    std::vector<std::string> events;
    // Each pair is (bytes loaded so far, expected total), where a total of 0 means the length is
    // not known.
    std::vector<std::pair<uint64_t, uint64_t>> progress;
    std::vector<int> statuses;
    std::optional<HttpResponse> response;
    std::optional<std::string> error;

    // A request ends in either a response or an error. Cancelled requests and those whose owner is
    // gone reach neither, so waiting for this on them would only run out the time.
    bool done() const { return response || error; }
    // The callbacks hold this recorder's address, so it must neither move nor go away while its
    // request can still report.
    HttpHandlers handlers() {
        HttpHandlers h;
        h.onStatus = [this](int s) {
            statuses.push_back(s);
            events.push_back("status");
        };
        h.onProgress = [this](uint64_t loaded, uint64_t total) {
            progress.emplace_back(loaded, total);
            events.push_back("progress");
        };
        h.onComplete = [this](HttpResponse r) {
            response = std::move(r);
            events.push_back("complete");
        };
        h.onError = [this](std::string why) {
            error = std::move(why);
            events.push_back("error");
        };
        return h;
    }
};

std::string makeBlob(size_t n) {
    std::string s(n, '\0');
    // The term i * 7 alone repeats every 256 bytes, so pieces swapped by a multiple of 256 would
    // go unnoticed. Adding i / 251 shifts the pattern along: byte 0 is 0, while byte 256 is 1792 +
    // 1, which leaves 1. The data also holds zero bytes, so a body treated as a C string would
    // come out short.
    for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>((i * 7 + i / 251) & 0xff);
    return s;
}

class HttpTest : public ::testing::Test {
protected:
    static constexpr size_t kBlobSize = 300'000;

    void SetUp() override {
        blob_ = makeBlob(kBlobSize);
        // 2.5 MiB plus 7 bytes, or 2,621,447, so that the end does not fall on a round boundary
        // either.
        long_ = makeBlob((size_t{5} << 19) + 7);
        auto& s = server_.http();
        s.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello world", "text/plain");
        });
        // Known length.
        s.Get("/blob", [this](const httplib::Request&, httplib::Response& res) {
            res.set_content(blob_, "application/octet-stream");
        });
        // Unknown length: chunked, in several pieces.
        s.Get("/stream", [this](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider(
                "application/octet-stream", [this](size_t offset, httplib::DataSink& sink) {
                    // httplib calls the provider again and again with the number of bytes already
                    // written. For the 300,000 byte blob that makes nine writes of 32,768 and a
                    // last one of 5,088, then this branch ends the chunked body. Without done()
                    // the reply would never finish.
                    if (offset >= blob_.size()) {
                        sink.done();
                        return true;
                    }
                    size_t n = std::min<size_t>(32'768, blob_.size() - offset);
                    return sink.write(blob_.data() + offset, n);
                });
        });
        // Unknown length, larger than the pieces the client keeps it in, in
        // writes of an odd size that straddle their edges.
        s.Get("/longstream", [this](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider(
                "application/octet-stream", [this](size_t offset, httplib::DataSink& sink) {
                    if (offset >= long_.size()) {
                        sink.done();
                        return true;
                    }
                    // Forty writes of 65,521 bytes and a last one of 607. As 65,521 is 15 short of
                    // 64 KiB, the write edges drift away from any power-of-two boundary.
                    size_t n = std::min<size_t>(65'521, long_.size() - offset);
                    return sink.write(long_.data() + offset, n);
                });
        });
        s.Get(R"(/code/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            res.status = std::stoi(req.matches[1]);
            // A 204 reply may not carry a body, and the test for status codes expects an empty
            // one.
            if (res.status != 204) res.set_content("code body", "text/plain");
        });
        // Promises 1000 bytes, sends 100, then hangs up.
        s.Get("/cut", [](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(1000, "application/octet-stream",
                                     [](size_t, size_t, httplib::DataSink& sink) {
                                         std::string part(100, 'x');
                                         sink.write(part.data(), part.size());
                                         // Returning false makes httplib give up on the reply, so
                                         // the connection closes with 900 of the promised bytes
                                         // unsent.
                                         return false;
                                     });
        });
        s.Get("/redir",
              [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hello"); });
        s.Get("/loop",
              [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop"); });
        s.Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("file:///etc/passwd");
        });
        // curl would follow ftp by default.
        s.Get("/to-ftp", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("ftp://127.0.0.1:1/x");
        });
        s.Post("/form", [this](const httplib::Request& req, httplib::Response& res) {
            // This runs on a server thread while the test thread reads the same fields, so both
            // sides take the lock.
            std::lock_guard<std::mutex> lock(mu_);
            formBody_ = req.body;
            formType_ = req.get_header_value("Content-Type");
            formParams_ = req.params;
            res.set_content("ok", "text/plain");
        });
        ASSERT_TRUE(server_.start());
    }

    std::string blob_, long_;
    std::mutex mu_;
    std::string formBody_;
    std::string formType_;
    httplib::Params formParams_;
    // Declared after the blobs, the mutex and the form fields, so it is destroyed before them. The
    // route handlers use those members and must not outlive them.
    LoopbackServer server_;
    HttpClient http_;  // declared last: closes its connections before the server stops
};

TEST_F(HttpTest, TextGetReportsStatusThenCompletes) {
    Recorder rec;
    http_.get(server_.url("/hello"), rec.handlers());
    ASSERT_TRUE(pumpUntil(http_, [&] { return rec.done(); }));
    // Reading the error here is sound: the message is only built when the assertion fails, and by
    // then done() has shown that one of the two is set.
    ASSERT_TRUE(rec.response) << *rec.error;
    EXPECT_EQ(rec.response->status, 200);
    EXPECT_EQ(rec.response->body, "hello world");
    EXPECT_EQ(rec.statuses, std::vector<int>{200});
    EXPECT_EQ(rec.events.front(), "status");
    EXPECT_EQ(rec.events.back(), "complete");
    EXPECT_FALSE(http_.busy());
}

TEST_F(HttpTest, BinaryBodyArrivesIntactWithProgressUpToTheEnd) {
    struct Case {
        const char* path;
        uint64_t total;  // what progress reports as the total
    };
    // The same bytes are served with and without a Content-Length. Only the first can report a
    // real total; the chunked reply reports 0 all the way through.
    for (Case c : {Case{"/blob", kBlobSize}, Case{"/stream", 0}}) {
        SCOPED_TRACE(c.path);
        Recorder rec;
        http_.get(server_.url(c.path), rec.handlers());
        ASSERT_TRUE(pumpUntil(http_, [&] { return rec.done(); }));
        ASSERT_TRUE(rec.response) << *rec.error;
        // Compared inside EXPECT_TRUE because EXPECT_EQ would print both 300,000 byte bodies on a
        // mismatch.
        EXPECT_TRUE(rec.response->body == blob_)
            << "body differs, size " << rec.response->body.size();
        ASSERT_FALSE(rec.progress.empty());
        uint64_t last = 0;
        for (auto [loaded, total] : rec.progress) {
            // Strictly greater, starting from 0: a progress call must always bring new bytes, so
            // neither an empty first call nor a repeated count is allowed.
            EXPECT_GT(loaded, last);
            EXPECT_EQ(total, c.total);
            last = loaded;
        }
        EXPECT_EQ(last, kBlobSize);
        // Status first, completion last, progress in between.
        EXPECT_EQ(rec.events.front(), "status");
        EXPECT_EQ(rec.events.back(), "complete");
        EXPECT_EQ(std::count(rec.events.begin(), rec.events.end(), "status"), 1);
    }
}

TEST_F(HttpTest, AnyHttpStatusCompletesAfterReportingIt) {
    // A level download must see 404 as a status, not as a transport failure.
    for (int code : {200, 201, 204, 404, 410, 500, 503}) {
        SCOPED_TRACE(code);
        Recorder rec;
        http_.get(server_.url("/code/" + std::to_string(code)), rec.handlers());
        ASSERT_TRUE(pumpUntil(http_, [&] { return rec.done(); }));
        // Error codes such as 404 and 500 still end in onComplete. onError is kept for requests
        // that got no whole reply, so callers have to look at the status themselves.
        ASSERT_TRUE(rec.response) << *rec.error;
        EXPECT_EQ(rec.response->status, code);
        EXPECT_EQ(rec.response->body, code == 204 ? "" : "code body");
        EXPECT_EQ(rec.statuses, std::vector<int>{code});
        EXPECT_EQ(rec.events.front(), "status");
    }
}

TEST_F(HttpTest, FormPostFieldsArriveEscapedAndDecodeBack) {
    // The values contain the characters that have a meaning in a form body: separators, a plus, a
    // percent sign, spaces and bytes outside ASCII. An empty value and a name with a space are
    // there too, since names need escaping as much as values do.
    HttpClient::FormFields fields = {
        {"name", "Anna Maria"}, {"q", "a&b=c"}, {"city", "Zürich 日本"},
        {"plus", "1+1=2 100%"}, {"empty", ""},  {"key with space", "v"},
    };
    Recorder rec;
    http_.postForm(server_.url("/form"), fields, rec.handlers());
    ASSERT_TRUE(pumpUntil(http_, [&] { return rec.done(); }));
    ASSERT_TRUE(rec.response) << *rec.error;
    EXPECT_EQ(rec.response->status, 200);

    std::lock_guard<std::mutex> lock(mu_);
    EXPECT_EQ(formType_, "application/x-www-form-urlencoded");
    EXPECT_EQ(formBody_.find(' '), std::string::npos) << formBody_;
    // Six fields need five separators. An unescaped "a&b=c" would bring the count to six and split
    // that value in two.
    EXPECT_EQ(std::count(formBody_.begin(), formBody_.end(), '&'), 5) << formBody_;
    for (const auto& [name, value] : fields) {
        SCOPED_TRACE(name);
        auto it = formParams_.find(name);
        ASSERT_NE(it, formParams_.end()) << formBody_;
        // httplib has decoded the body by itself, so this checks the encoding against an
        // independent reader rather than against the client's own rules.
        EXPECT_EQ(it->second, value);
    }
}

TEST(HttpFormTest, EncodingEscapesNamesAndValues) {
    // A space becomes %20, and a literal plus must become %2B because form decoders read a bare
    // plus as a space. The letter ü is escaped byte by byte as its two UTF-8 bytes, and an empty
    // value keeps its name and equals sign.
    EXPECT_EQ(HttpClient::encodeForm({{"a b", "x&y=z"}, {"ü", "+"}, {"n", ""}}),
              "a%20b=x%26y%3Dz&%C3%BC=%2B&n=");
    EXPECT_EQ(HttpClient::encodeForm({}), "");
}

TEST_F(HttpTest, BodyCutOffMidwayIsAnError) {
    Recorder rec;
    http_.get(server_.url("/cut"), rec.handlers());
    ASSERT_TRUE(pumpUntil(http_, [&] { return rec.done(); }));
    ASSERT_TRUE(rec.error);
    EXPECT_FALSE(rec.response);
    EXPECT_NE(rec.error->find("cut off"), std::string::npos) << *rec.error;
    // The headers arrived intact, so the status was reported before the failure. A handler must
    // therefore not take onStatus with 200 as proof that the body will follow.
    EXPECT_EQ(rec.statuses, std::vector<int>{200});
}

TEST(HttpSocketTest, SilentServerTimesOut) {
    BareSocket silent(/*listening=*/true);
    ASSERT_TRUE(silent.ok());
    HttpClient http;
    HttpOptions o;
    o.timeoutMs = 300;
    Recorder rec;
    // The {} is an empty owner, needed to reach the options behind it. A request without an owner
    // runs normally, unlike one whose owner has gone.
    http.get(silent.url("/x"), rec.handlers(), {}, o);
    ASSERT_TRUE(pumpUntil(http, [&] { return rec.done(); }));
    ASSERT_TRUE(rec.error);
    EXPECT_NE(rec.error->find("timed out"), std::string::npos) << *rec.error;
    // The connection opens but no reply line ever comes, so there is no status to report before
    // the error.
    EXPECT_TRUE(rec.statuses.empty());
}

TEST(HttpSocketTest, RefusedConnectionIsAnError) {
    BareSocket closed(/*listening=*/false);
    ASSERT_TRUE(closed.ok());
    HttpClient http;
    Recorder rec;
    http.get(closed.url("/x"), rec.handlers());
    ASSERT_TRUE(pumpUntil(http, [&] { return rec.done(); }));
    ASSERT_TRUE(rec.error);
    EXPECT_NE(rec.error->find("could not connect"), std::string::npos) << *rec.error;
    // The error is the only event: with no connection there can be neither status nor progress.
    EXPECT_TRUE(rec.events == std::vector<std::string>{"error"});
}

TEST_F(HttpTest, BodyOverTheCapFails) {
    struct Case {
        const char* path;
        size_t cap;
        bool fails;
    };
    // The cap is inclusive: a body of exactly 300,000 bytes passes a cap of 300,000 and fails one
    // of 299,999. Both routes are tried, because a declared length can be judged up front while a
    // chunked body can only be counted as it arrives.
    for (Case c : {Case{"/blob", 1000, true}, Case{"/stream", 1000, true},
                   Case{"/blob", kBlobSize - 1, true}, Case{"/stream", kBlobSize - 1, true},
                   Case{"/blob", kBlobSize, false}, Case{"/stream", kBlobSize, false}}) {
        SCOPED_TRACE(std::string(c.path) + " cap " + std::to_string(c.cap));
        HttpOptions o;
        o.maxBodyBytes = c.cap;
        Recorder rec;
        http_.get(server_.url(c.path), rec.handlers(), {}, o);
        ASSERT_TRUE(pumpUntil(http_, [&] { return rec.done(); }));
        if (c.fails) {
            ASSERT_TRUE(rec.error);
            EXPECT_NE(rec.error->find("limit of " + std::to_string(c.cap)), std::string::npos)
                << *rec.error;
            // Bytes beyond the cap must not show up in progress either, even if the piece that
            // crossed the limit was received.
            for (auto [loaded, total] : rec.progress) EXPECT_LE(loaded, c.cap);
        } else {
            ASSERT_TRUE(rec.response) << *rec.error;
            EXPECT_EQ(rec.response->body.size(), kBlobSize);
        }
    }
}

TEST_F(HttpTest, AReplyOfUnknownLengthArrivesWholeInAnyNumberOfPieces) {
    // Three caps: the exact size, which passes, one byte less, which fails only at the very end,
    // and 1 MiB, which fails partway through the 2.5 MiB body.
    for (size_t cap : {long_.size(), long_.size() - 1, size_t{1} << 20}) {
        SCOPED_TRACE("cap " + std::to_string(cap));
        HttpOptions o;
        o.maxBodyBytes = cap;
        Recorder rec;
        http_.get(server_.url("/longstream"), rec.handlers(), {}, o);
        ASSERT_TRUE(pumpUntil(http_, [&] { return rec.done(); }));
        if (cap < long_.size()) {
            ASSERT_TRUE(rec.error);
            for (auto [loaded, total] : rec.progress) EXPECT_LE(loaded, cap);
            // Only the exact cap gets past this point, where the whole body is compared.
            continue;
        }
        ASSERT_TRUE(rec.response) << *rec.error;
        EXPECT_TRUE(rec.response->body == long_)
            << "the bytes, in order, " << rec.response->body.size();
    }
}

TEST_F(HttpTest, RedirectsAreFollowedWithinBoundsAndOnlyToHttp) {
    struct Case {
        const char* path;
        int maxRedirects;
        int status;         // expected completion status, or 0 for an error
        const char* error;  // part of the reason
    };
    // A limit of 0 means redirects are not followed, so the 302 itself is the completed reply.
    // With a limit above 0, running out of hops is an error instead, as the loop shows after 3.
    for (Case c : {Case{"/redir", 5, 200, ""}, Case{"/redir", 0, 302, ""},
                   Case{"/loop", 3, 0, "too many redirects"}, Case{"/to-file", 5, 0, "protocol"},
                   Case{"/to-ftp", 5, 0, "protocol"}}) {
        SCOPED_TRACE(std::string(c.path) + " max " + std::to_string(c.maxRedirects));
        HttpOptions o;
        o.maxRedirects = c.maxRedirects;
        Recorder rec;
        http_.get(server_.url(c.path), rec.handlers(), {}, o);
        ASSERT_TRUE(pumpUntil(http_, [&] { return rec.done(); }));
        if (c.status) {
            ASSERT_TRUE(rec.response) << *rec.error;
            EXPECT_EQ(rec.response->status, c.status);
            // Only the final reply's status, never the hop's.
            EXPECT_EQ(rec.statuses, std::vector<int>{c.status});
            if (c.status == 200) {
                EXPECT_EQ(rec.response->body, "hello world");
            }
        } else {
            ASSERT_TRUE(rec.error);
            // The refused schemes must fail with a reason that mentions the protocol. For ftp this
            // tells a refusal by rule apart from a mere failure to connect to that port.
            EXPECT_NE(rec.error->find(c.error), std::string::npos) << *rec.error;
        }
    }
}

TEST_F(HttpTest, BadAddressesFailOnTheNextPumpNeverAtOnce) {
    // Offline runs have empty host settings; nothing may be fetched but http(s).
    for (const char* url : {"", "ftp://127.0.0.1/x", "file:///etc/passwd", "127.0.0.1/x", "http://",
                            "gopher://127.0.0.1/"}) {
        SCOPED_TRACE(url);
        Recorder rec;
        auto id = http_.get(url, rec.handlers());
        // get() returns normally even for a hopeless address, so the caller has the id in hand
        // before any callback runs. Until the next pump delivers the error the request counts as
        // pending and the client as busy, which keeps a loop that pumps only while busy from
        // skipping it.
        EXPECT_TRUE(rec.events.empty());
        EXPECT_TRUE(http_.busy());
        EXPECT_TRUE(http_.pending(id));
        http_.pump(0);
        EXPECT_TRUE(rec.events == std::vector<std::string>{"error"});
        // An error without a text would also fail here, since value_or turns a missing one into an
        // empty string.
        EXPECT_FALSE(rec.error.value_or("").empty());
        EXPECT_FALSE(http_.busy());
    }
}

TEST_F(HttpTest, CallbacksRunOnlyInsidePump) {
    bool inPump = false;
    int outside = 0;
    int calls = 0;
    // Every callback goes through this check, and inPump is true only around the pump call below.
    // A callback made directly from get() or cancel() would be counted as outside.
    auto watch = [&] {
        ++calls;
        if (!inPump) ++outside;
    };
    HttpHandlers h;
    h.onStatus = [&](int) { watch(); };
    h.onProgress = [&](uint64_t, uint64_t) { watch(); };
    h.onComplete = [&](HttpResponse) { watch(); };
    h.onError = [&](std::string) { watch(); };

    // Requests are started, cancelled and finished between pumps, as the game does.
    std::vector<HttpClient::RequestId> ids;
    // Bounded at about 10 s of pumping.
    for (int round = 0; round < 200 && (round < 5 || http_.busy()); ++round) {
        if (round < 5) {
            ids.push_back(http_.get(server_.url(round % 2 ? "/blob" : "/hello"), h));
            ids.push_back(http_.get(round % 2 ? "" : "ftp://x/", h));
            // This id belongs to the ftp request of round 0, which had already failed in that
            // round's pump. Cancelling a finished request must therefore be harmless.
            if (round == 3) http_.cancel(ids[1]);
        }
        inPump = true;
        http_.pump(50);
        inPump = false;
    }
    ASSERT_FALSE(http_.busy());
    // Without this the check below would also pass if no callback had run at all.
    EXPECT_GT(calls, 0);
    EXPECT_EQ(outside, 0);
}

TEST_F(HttpTest, CancelledRequestReportsNothing) {
    Recorder early;
    auto id = http_.get(server_.url("/blob"), early.handlers());
    // Cancelled before any pump, so the request never gets the chance to report.
    http_.cancel(id);
    EXPECT_FALSE(http_.pending(id));
    EXPECT_FALSE(http_.busy());

    // Cancelled from its own status handler: no progress, no completion.
    Recorder inStatus;
    // Captured by reference and filled in after the handler is built. That works because no
    // callback runs inside get(), so the id is set by the time the status arrives.
    HttpClient::RequestId second = 0;
    auto h = inStatus.handlers();
    // The init-capture copies the recording handler before the assignment replaces it, so the new
    // handler can still call the old one.
    h.onStatus = [&, record = h.onStatus](int s) {
        record(s);
        http_.cancel(second);
    };
    second = http_.get(server_.url("/blob"), h);

    // A witness request that finishes after the others had every chance to report.
    Recorder witness;
    http_.get(server_.url("/hello"), witness.handlers());
    ASSERT_TRUE(pumpUntil(http_, [&] { return witness.done() && !http_.pending(second); }));
    // Goes on pumping after everything has ended, so that a late callback from a cancelled request
    // would show up in the records.
    http_.pumpFor(200);

    EXPECT_TRUE(early.events.empty());
    EXPECT_TRUE(inStatus.events == std::vector<std::string>{"status"});
    EXPECT_FALSE(http_.busy());
}

TEST_F(HttpTest, HandlersMayStartAndCancelRequests) {
    BareSocket silent(/*listening=*/true);
    ASSERT_TRUE(silent.ok());
    Recorder hanging;
    auto hangingId = http_.get(silent.url("/x"), hanging.handlers());

    Recorder chained;
    bool startedInside = false;
    bool chainedRanInside = false;
    Recorder first;
    auto h = first.handlers();
    // Runs in the middle of a pump and changes the set of requests twice: it cancels one that is
    // still waiting and starts another. The client's walk over its requests has to survive both.
    h.onComplete = [&, record = h.onComplete](HttpResponse r) {
        record(std::move(r));
        http_.cancel(hangingId);
        http_.get(server_.url("/blob"), chained.handlers());
        startedInside = true;
        // Read straight after get() returns, still inside the handler. Any event recorded by now
        // would mean that the new request had reported from within the call that started it.
        chainedRanInside = !chained.events.empty();
    };
    http_.get(server_.url("/hello"), h);

    ASSERT_TRUE(pumpUntil(http_, [&] { return chained.done(); }));
    EXPECT_TRUE(startedInside);
    EXPECT_FALSE(chainedRanInside);
    ASSERT_TRUE(chained.response);
    EXPECT_TRUE(chained.response->body == blob_);
    EXPECT_TRUE(hanging.events.empty());
    EXPECT_FALSE(http_.pending(hangingId));
}

TEST_F(HttpTest, RequestsDieWithTheirOwner) {
    auto gone = std::make_shared<int>(1);
    auto dropped = std::make_shared<int>(2);
    auto kept = std::make_shared<int>(3);
    Recorder a, b, c;
    http_.get(server_.url("/hello"), a.handlers(), gone);
    http_.get(server_.url("/blob"), b.handlers(), dropped);
    http_.get(server_.url("/hello"), c.handlers(), kept);
    // Here the owner itself goes away. The next line cancels by address while its owner is still
    // alive, so only cancelOwned can silence the second request.
    gone.reset();
    http_.cancelOwned(dropped.get());

    ASSERT_TRUE(pumpUntil(http_, [&] { return c.done(); }));
    http_.pumpFor(200);
    EXPECT_TRUE(a.events.empty());
    EXPECT_TRUE(b.events.empty());
    // The third request shares the client and even the address of the first, but its owner lives
    // on, so it must complete as usual.
    EXPECT_TRUE(c.response);
    EXPECT_FALSE(http_.busy());
}

TEST_F(HttpTest, OwnerGoneDuringAStatusHandlerStopsTheRest) {
    auto owner = std::make_shared<int>(0);
    Recorder rec;
    auto h = rec.handlers();
    // The owner dies inside the request's own callback, with the body still to come. Checking the
    // owner once at the start of a pump would not be enough: it has to be checked again before
    // each later callback.
    h.onStatus = [&, record = h.onStatus](int s) {
        record(s);
        owner.reset();
    };
    http_.get(server_.url("/blob"), h, owner);
    // Waits for the status rather than for done(), which never turns true for a request that falls
    // silent.
    ASSERT_TRUE(pumpUntil(http_, [&] { return !rec.statuses.empty(); }));
    http_.pumpFor(200);
    EXPECT_TRUE(rec.events == std::vector<std::string>{"status"});
    EXPECT_FALSE(http_.busy());
}

TEST_F(HttpTest, ManyRequestsSideBySideEachGetTheirOwnReply) {
    struct Case {
        const char* path;
        int status;
        std::string body;
    };
    // Equal paths appear twice and sizes differ widely, so the replies finish in no fixed order.
    // Each recorder must still end up with the status and body of its own request.
    std::vector<Case> cases = {{"/hello", 200, "hello world"},
                               {"/blob", 200, blob_},
                               {"/code/404", 404, "code body"},
                               {"/stream", 200, blob_},
                               {"/hello", 200, "hello world"}};
    // Held by pointer because the handlers keep each recorder's address, and a vector of plain
    // recorders would move them as it grows.
    std::vector<std::unique_ptr<Recorder>> recs;
    for (const auto& c : cases) {
        recs.push_back(std::make_unique<Recorder>());
        http_.get(server_.url(c.path), recs.back()->handlers());
    }
    http_.pumpFor(10'000);
    EXPECT_FALSE(http_.busy());
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].path);
        ASSERT_TRUE(recs[i]->response);
        EXPECT_EQ(recs[i]->response->status, cases[i].status);
        EXPECT_TRUE(recs[i]->response->body == cases[i].body);
    }
}

TEST_F(HttpTest, DestroyingTheClientMidTransferReportsNothing) {
    BareSocket silent(/*listening=*/true);
    ASSERT_TRUE(silent.ok());
    // Declared outside the block so that they outlive the client, and a callback made from its
    // destructor would still be recorded.
    Recorder a, b;
    {
        HttpClient local;
        local.get(silent.url("/x"), a.handlers());
        local.get(server_.url("/blob"), b.handlers());
        // One pump without waiting sets the transfers going, so the client is destroyed with work
        // in flight and not just with queued requests.
        local.pump(0);
        a.events.clear();  // whatever came in that one pump is not the point
        b.events.clear();
    }
    EXPECT_TRUE(a.events.empty());
    EXPECT_TRUE(b.events.empty());
}

}  // namespace
}  // namespace bv
