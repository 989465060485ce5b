/*
 * Turns reads and writes of database nodes into single HTTP requests and turns each reply back
 * into a result for the caller's callback. The calls that take a callback share one path: check
 * that a client, an address and a valid path are there, build the URL, send, then let a static
 * reply function or the status judge the answer. connect() must come first, since an empty base
 * address makes these calls refuse. On-disconnect values stay in memory until disconnect() sends
 * them as ordinary writes.
 */
#include "platform/rest_database.h"

#include "runtime/clock.h"
#include "runtime/http.h"

namespace bv {

namespace {

constexpr size_t kMaxReplyBytes = 256 * 1024;
constexpr int64_t kTimeoutMs = 20'000;

HttpOptions options() {
    HttpOptions o;
    o.timeoutMs = kTimeoutMs;
    o.maxBodyBytes = kMaxReplyBytes;
    o.maxRedirects = 0;  // a database answers where it is asked
    return o;
}

bool ok(int status) {
    return status >= 200 && status < 300;
}

std::string describe(const HttpResponse& r) {
    return "the database answered " + std::to_string(r.status);
}

}  // namespace

// The status is checked before the body is parsed, so a JSON error message is not mistaken for the
// node's value.
Result<Value> RestDatabase::readReply(const HttpResponse& r) {
    if (!ok(r.status)) return Result<Value>::fail(describe(r));
    auto v = parseJson(r.body);
    if (!v) return Result<Value>::fail("the database's answer is not JSON");
    return v.value();
}

// A missing or empty tag fails the whole read even when the value parsed, because setIf refuses an
// empty tag and the caller could not go on to a conditional write.
Result<Versioned> RestDatabase::versionedReply(const HttpResponse& r) {
    if (!ok(r.status)) return Result<Versioned>::fail(describe(r));
    auto v = parseJson(r.body);
    auto tag = r.headers.find("etag");
    if (!v || tag == r.headers.end() || tag->second.empty())
        return Result<Versioned>::fail("the database's answer carries no version");
    return Versioned{v.value(), tag->second};
}

std::pair<ConditionalWrite, std::string> RestDatabase::conditionalReply(const HttpResponse& r) {
    auto tag = r.headers.find("etag");
    std::string now = tag == r.headers.end() ? "" : tag->second;
    // 412 is tested before the general status check, which would otherwise turn a lost race into
    // Failed. The tag may be empty here, unlike in versionedReply.
    if (r.status == 412) return {ConditionalWrite::Changed, now};
    if (!ok(r.status)) return {ConditionalWrite::Failed, describe(r)};
    return {ConditionalWrite::Written, now};
}

RestDatabase::RestDatabase(HttpClient* http, Clock& clock, std::string authToken)
    : http_(http), clock_(clock), auth_(std::move(authToken)) {}

bool RestDatabase::validPath(const std::string& path) {
    if (path.empty() || path.size() > 700) return false;
    size_t start = 0;
    // Walks the segments between slashes: "a/b" gives "a" and "b", while "/a", "a//b" and "a/"
    // each give an empty segment and are refused.
    while (true) {
        size_t end = path.find('/', start);
        std::string seg =
            path.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (seg.empty()) return false;
        // The bytes are read as unsigned so that those of UTF-8 letters, 0x80 and up, do not
        // compare as below 0x20.
        for (unsigned char c : seg)
            if (c < 0x20 || c == 0x7F || c == '.' || c == '#' || c == '$' || c == '[' || c == ']' ||
                c == '?' || c == '%' || c == '&' || c == '\\')
                return false;
        if (end == std::string::npos) return true;
        start = end + 1;
    }
}

void RestDatabase::connect(const std::string& databaseUrl) {
    // urlOf adds its own slash, so trailing ones are dropped here. An address made only of slashes
    // ends up empty and counts as not connected.
    base_ = databaseUrl;
    while (!base_.empty() && base_.back() == '/') base_.pop_back();
}

std::string RestDatabase::urlOf(const std::string& path) const {
    // The path goes in unescaped, which is why callers run validPath first: a '?' in it would
    // start the query early and cut off ".json".
    std::string url = base_ + "/" + path + ".json";
    if (!auth_.empty()) url += "?" + HttpClient::encodeForm({{"auth", auth_}});
    return url;
}

// A request that cannot be made still answers later, like every other.
void RestDatabase::fail(std::function<void()> answer) {
    // Going through the clock keeps the callback from running inside the call that was refused, so
    // callers meet the same order of events on failure as on success.
    clock_.after(0, Owner(life_), std::move(answer));
}

void RestDatabase::readOnce(const std::string& path, ReadDone done) {
    if (!done) return;
    if (!http_ || base_.empty() || !validPath(path)) {
        fail([done] { done(Result<Value>::fail("the database cannot be asked for that")); });
        return;
    }
    HttpHandlers h;
    h.onComplete = [done](HttpResponse r) { done(readReply(r)); };
    h.onError = [done](const std::string& why) { done(Result<Value>::fail(why)); };
    http_->get(urlOf(path), std::move(h), Owner(life_), options());
}

void RestDatabase::readVersioned(const std::string& path, VersionedDone done) {
    if (!done) return;
    if (!http_ || base_.empty() || !validPath(path)) {
        fail([done] { done(Result<Versioned>::fail("the database cannot be asked for that")); });
        return;
    }
    HttpRequest q;
    q.url = urlOf(path);
    q.headers = {{"X-Firebase-ETag", "true"}};
    HttpHandlers h;
    h.onComplete = [done](HttpResponse r) { done(versionedReply(r)); };
    h.onError = [done](const std::string& why) { done(Result<Versioned>::fail(why)); };
    http_->send(q, std::move(h), Owner(life_), options());
}

void RestDatabase::set(const std::string& path, const Value& value, WriteDone done) {
    if (!http_ || base_.empty() || !validPath(path)) {
        if (done) fail([done] { done(Status::fail("the database cannot be written there")); });
        return;
    }
    HttpRequest q;
    q.url = urlOf(path);
    if (value.isPresent()) {
        q.method = "PUT";
        q.body = toJson(value);
        q.contentType = "application/json";
    } else {
        q.method = "DELETE";
    }
    HttpHandlers h;
    h.onComplete = [done](HttpResponse r) {
        // Only the status decides the outcome; the reply's body is not looked at.
        if (done) done(ok(r.status) ? Status() : Status::fail(describe(r)));
    };
    h.onError = [done](const std::string& why) {
        if (done) done(Status::fail(why));
    };
    http_->send(q, std::move(h), Owner(life_), options());
}

void RestDatabase::setIf(const std::string& path, const Value& value, const std::string& etag,
                         ConditionalDone done) {
    // The callback is optional, so its test sits here once for the refusal, the reply and the
    // error.
    auto answer = [done](ConditionalWrite w, const std::string& text) {
        if (done) done(w, text);
    };
    if (!http_ || base_.empty() || !validPath(path) || etag.empty()) {
        fail(
            [answer] { answer(ConditionalWrite::Failed, "the database cannot be written there"); });
        return;
    }
    HttpRequest q;
    q.url = urlOf(path);
    // The first header makes the write depend on the tag, and the second asks for the node's tag
    // in the reply, which conditionalReply passes on for a following write.
    q.headers = {{"if-match", etag}, {"X-Firebase-ETag", "true"}};
    if (value.isPresent()) {
        q.method = "PUT";
        q.body = toJson(value);
        q.contentType = "application/json";
    } else {
        q.method = "DELETE";
    }
    HttpHandlers h;
    h.onComplete = [answer](HttpResponse r) {
        auto [w, text] = conditionalReply(r);
        answer(w, text);
    };
    h.onError = [answer](const std::string& why) { answer(ConditionalWrite::Failed, why); };
    http_->send(q, std::move(h), Owner(life_), options());
}

void RestDatabase::setOnDisconnect(const std::string& path, const Value& value) {
    if (!validPath(path)) return;
    for (auto& [p, v] : onDisconnect_)
        if (p == path) {
            // A path has one entry at most, so a later value replaces the earlier one in its
            // place. The deep copy keeps the caller's later edits out of it.
            v = value.deepCopy();
            return;
        }
    onDisconnect_.emplace_back(path, value.deepCopy());
}

void RestDatabase::disconnect() {
    // The list is emptied before anything is sent, so a second disconnect() does not repeat the
    // writes. They go out in the order their paths were first given, with no callback to report a
    // failure.
    auto pending = std::move(onDisconnect_);
    onDisconnect_.clear();
    for (const auto& [path, value] : pending) set(path, value);
}

}  // namespace bv
