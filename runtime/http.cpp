/*
 * Runs HTTP requests on a libcurl multi handle, with network progress and handler calls both
 * happening inside pump(). start() builds a Request, ties it to an easy handle and stores it under
 * an id; libcurl's callbacks then just record headers, status and body in it. Once
 * curl_multi_perform() has returned, collectFinished() marks the ended transfers and dispatch()
 * calls the handlers, so no handler runs inside a libcurl callback. A request leaves the map when
 * it is delivered, cancelled or found without its owner.
 */
#include "runtime/http.h"

#include <curl/curl.h>
#include <strings.h>
#include <sys/mman.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstring>

namespace bv {

namespace {

void initCurlOnce() {
    // curl_global_init is not thread-safe itself; a function-local static is.
    static const bool done = [] {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        return true;
    }();
    (void)done;
}

CURLM* multiOf(void* p) {
    return static_cast<CURLM*>(p);
}

// prefix must be in lower case, since just the characters of s are folded. The folding is plain
// ASCII and does not depend on the locale.
bool startsWithNoCase(const std::string& s, const char* prefix) {
    size_t n = std::strlen(prefix);
    if (s.size() < n) return false;
    for (size_t i = 0; i < n; ++i) {
        char c = s[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

// Only http(s); curl enforces the same for redirects, this gives the clearer message.
std::optional<std::string> checkUrl(const std::string& url) {
    if (url.empty()) return std::string("no address set");
    bool http = startsWithNoCase(url, "http://") && url.size() > 7;
    bool https = startsWithNoCase(url, "https://") && url.size() > 8;
    if (!http && !https) return "not an http(s) address: " + url;
    // libcurl gets the address through c_str(), which would end at the NUL and silently drop the
    // rest.
    if (url.find('\0') != std::string::npos) return std::string("address holds a NUL byte");
    return std::nullopt;
}

// Fits a millisecond count into the long that libcurl options take, which is 32 bits wide on some
// platforms. A negative count becomes 0, which libcurl reads as no limit for the whole transfer
// and as its built-in default for connecting.
long clampLong(int64_t v) {
    if (v < 0) return 0;
    return v > LONG_MAX ? LONG_MAX : static_cast<long>(v);
}

// Other 3xx codes, such as 304, are final replies even when a Location header comes with them.
bool isRedirectCode(long code) {
    return code == 301 || code == 302 || code == 303 || code == 307 || code == 308;
}

// detail is the request's error buffer, which libcurl may leave empty; then the short reason
// stands alone. Otherwise it follows in brackets, as in "timed out (detail)".
std::string describe(CURLcode rc, const char* detail) {
    std::string why;
    switch (rc) {
        case CURLE_COULDNT_RESOLVE_HOST:
            why = "host not found";
            break;
        case CURLE_COULDNT_CONNECT:
            why = "could not connect";
            break;
        case CURLE_OPERATION_TIMEDOUT:
            why = "timed out";
            break;
        case CURLE_PARTIAL_FILE:
            why = "body cut off: the connection closed before all of it arrived";
            break;
        case CURLE_GOT_NOTHING:
            why = "the server closed the connection without replying";
            break;
        case CURLE_TOO_MANY_REDIRECTS:
            why = "too many redirects";
            break;
        case CURLE_UNSUPPORTED_PROTOCOL:
            why = "unsupported or disallowed protocol";
            break;
        default:
            why = curl_easy_strerror(rc);
            break;
    }
    if (detail && *detail) {
        why += " (";
        why += detail;
        why += ")";
    }
    return why;
}

}  // namespace

// The body of a reply whose length is not known ahead (chunked): it arrives
// into pieces of memory of their own, and each piece goes back to the system
// as soon as it is copied out, so the whole body never costs twice its size.
class PiecedBody {
public:
    PiecedBody() = default;
    // A copy would unmap the same pieces a second time.
    PiecedBody(const PiecedBody&) = delete;
    PiecedBody& operator=(const PiecedBody&) = delete;
    ~PiecedBody() { clear(); }

    size_t size() const { return size_; }
    // Fills the last piece before mapping another, so one call may be split. With 1,000,000 bytes
    // held and 100,000 arriving, 48,576 complete the first piece and 51,424 start the next. When
    // mapping fails it returns false, and the bytes copied until then stay counted.
    bool append(const char* data, size_t n) {
        while (n > 0) {
            if (pieces_.empty() || pieces_.back().used == kPiece) {
                void* p = ::mmap(nullptr, kPiece, PROT_READ | PROT_WRITE,
                                 MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
                if (p == MAP_FAILED) return false;
                pieces_.push_back({static_cast<char*>(p), 0});
            }
            Piece& last = pieces_.back();
            size_t take = std::min(n, kPiece - last.used);
            std::memcpy(last.data + last.used, data, take);
            last.used += take;
            size_ += take;
            data += take;
            n -= take;
        }
        return true;
    }
    // The whole body; the pieces are gone afterwards.
    std::string take() {
        std::string out;
        // Reserving first keeps append() from growing the string, which would hold an old and a
        // new buffer side by side.
        out.reserve(size_);
        for (Piece& p : pieces_) {
            out.append(p.data, p.used);
            ::munmap(p.data, kPiece);
            p.data = nullptr;
        }
        pieces_.clear();
        size_ = 0;
        return out;
    }
    void clear() {
        for (Piece& p : pieces_)
            if (p.data) ::munmap(p.data, kPiece);
        pieces_.clear();
        size_ = 0;
    }

private:
    static constexpr size_t kPiece = size_t{1} << 20;
    struct Piece {
        char* data;
        size_t used;
    };
    std::vector<Piece> pieces_;
    size_t size_ = 0;
};

// One transfer and what its handlers have yet to be told. The libcurl callbacks fill it in, and
// dispatch() compares it with the delivered marks to see which handlers are due. libcurl holds the
// address of this object and of errbuf, so it must not move while the transfer lives; that is why
// it cannot be copied and sits behind a unique_ptr.
struct HttpClient::Request {
    CURL* easy = nullptr;
    HttpHandlers handlers;
    Owner owner;
    const void* ownerKey = nullptr;
    // Tells a request that was given no owner from one whose owner has gone, as the weak_ptr is
    // expired in both cases.
    bool owned = false;
    int maxRedirects = 0;
    size_t maxBody = 0;
    char errbuf[CURL_ERROR_SIZE] = {};

    bool sawLocation = false;  // in the header block being read
    // libcurl does not copy this list, so it is kept until the Request goes, after the easy handle
    // has been cleaned up.
    curl_slist* sentHeaders = nullptr;
    std::map<std::string, std::string> headers;  // of the header block being read
    bool statusQueued = false;
    bool statusDelivered = false;
    int status = 0;
    // 0 while the length is unknown, which is also what onProgress is then given.
    uint64_t total = 0;
    uint64_t loaded = 0;
    // Progress is due while this differs from loaded, so several chunks arriving in one pump give
    // a single onProgress call.
    uint64_t loadedDelivered = 0;
    std::string body;   // a reply of known length, reserved once
    PiecedBody pieced;  // one of unknown length
    bool lengthKnown = false;

    std::string failReason;  // our own reason for aborting a transfer (size cap)
    bool finished = false;
    std::optional<std::string> error;

    Request() = default;
    Request(const Request&) = delete;
    Request& operator=(const Request&) = delete;
    ~Request() {
        if (sentHeaders) curl_slist_free_all(sentHeaders);
    }

    bool orphaned() const { return owned && owner.expired(); }
    bool hasWork() const {
        return finished || (statusQueued && !statusDelivered) || loaded != loadedDelivered;
    }

    // Settles status and length at the end of the final headers, the first body byte or the end of
    // the transfer, whichever comes first. Later calls change nothing, which matters because
    // lengthKnown chooses the body buffer and must not flip once bytes are stored.
    void queueStatus() {
        if (statusQueued) return;
        long code = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &code);
        curl_off_t length = -1;
        curl_easy_getinfo(easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        status = static_cast<int>(code);
        total = length > 0 ? static_cast<uint64_t>(length) : 0;
        lengthKnown = length > 0;
        statusQueued = true;
    }

    // Called once per header line; false aborts the transfer.
    bool onHeaderLine(const char* data, size_t n) {
        // A status line opens a new header block, as after an interim reply or a followed
        // redirect. Forgetting the previous block leaves the handlers with the headers of the last
        // reply alone.
        if (n >= 5 && std::memcmp(data, "HTTP/", 5) == 0) {
            sawLocation = false;
            headers.clear();
            return true;
        }
        if (const void* colon = std::memchr(data, ':', n)) {
            size_t k = static_cast<const char*>(colon) - data;
            // Names are stored in lower case and values trimmed: "Content-Type: text/html" becomes
            // "content-type" with "text/html".
            std::string name(data, k);
            for (char& c : name)
                if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            std::string value(data + k + 1, n - k - 1);
            while (!value.empty() && (value.front() == ' ' || value.front() == '\t'))
                value.erase(0, 1);
            while (!value.empty() &&
                   (value.back() == '\r' || value.back() == '\n' || value.back() == ' '))
                value.pop_back();
            // A repeated header keeps its last value. Once 100 names are held nothing more is
            // stored, not even a new value for a known name.
            if (headers.size() < 100) headers[name] = value;
        }
        if (n >= 9 && strncasecmp(data, "location:", 9) == 0) {
            sawLocation = true;
            return true;
        }
        // Just the blank line that closes a header block gets past this point.
        if (!(n == 2 && data[0] == '\r' && data[1] == '\n') && !(n == 1 && data[0] == '\n')) {
            return true;
        }
        long code = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &code);
        if (code < 200) return true;  // interim reply, the real one follows
        // curl follows this one; a redirect it does not follow is reported at
        // its first body byte or at the end instead.
        if (maxRedirects > 0 && sawLocation && isRedirectCode(code)) return true;
        queueStatus();
        // An announced length over the limit ends the transfer before any of the body is stored.
        if (total > maxBody) {
            failReason = "reply of " + std::to_string(total) + " bytes is over the limit of " +
                         std::to_string(maxBody) + " bytes";
            return false;
        }
        if (lengthKnown) body.reserve(static_cast<size_t>(total));
        return true;
    }

    bool onBody(const char* data, size_t n) {
        // Usually a repeat, but it is the first call for a redirect that onHeaderLine() left open,
        // and lengthKnown must be settled before a buffer is chosen.
        queueStatus();
        // Stops at the limit, holding no more than the limit.
        if (n > maxBody || loaded > maxBody - n) {
            // With a limit of 100, 90 bytes loaded and 20 arriving, 90 > 100 - 20 leads here.
            // Testing n against the limit first keeps the unsigned subtraction from wrapping.
            failReason = "reply is over the limit of " + std::to_string(maxBody) + " bytes";
            pieced.clear();
            body = std::string();
            return false;
        }
        if (lengthKnown) {
            body.append(data, n);
        } else if (!pieced.append(data, n)) {
            failReason = "out of memory for the reply";
            return false;
        }
        loaded += n;
        return true;
    }

    // The body as the handlers get it.
    std::string takeBody() { return lengthKnown ? std::move(body) : pieced.take(); }

    // libcurl aborts a transfer when a callback returns a count other than the one it was given,
    // so 0 stands for a refusal. user is the Request set through CURLOPT_HEADERDATA.
    static size_t headerCallback(char* data, size_t size, size_t count, void* user) {
        size_t n = size * count;
        return static_cast<Request*>(user)->onHeaderLine(data, n) ? n : 0;
    }
    static size_t writeCallback(char* data, size_t size, size_t count, void* user) {
        size_t n = size * count;
        return static_cast<Request*>(user)->onBody(data, n) ? n : 0;
    }
};

HttpClient::HttpClient(HttpOptions defaults) : defaults_(defaults) {
    initCurlOnce();
    // When this gives null, start() turns requests into failed ones.
    multi_ = curl_multi_init();
}

HttpClient::~HttpClient() {
    // Each easy handle leaves the multi handle before either is cleaned up, as libcurl requires.
    // No handler is called for the requests dropped here.
    for (auto& [id, r] : requests_) {
        if (r->easy) {
            curl_multi_remove_handle(multiOf(multi_), r->easy);
            curl_easy_cleanup(r->easy);
            r->easy = nullptr;
        }
    }
    requests_.clear();
    if (multi_) curl_multi_cleanup(multiOf(multi_));
}

// Options given here replace the defaults as a whole; the two are not merged field by field.
HttpClient::RequestId HttpClient::get(const std::string& url, HttpHandlers handlers, Owner owner,
                                      std::optional<HttpOptions> options) {
    HttpRequest r;
    r.url = url;
    return start(r, std::move(handlers), std::move(owner), options.value_or(defaults_));
}

HttpClient::RequestId HttpClient::postForm(const std::string& url, const FormFields& fields,
                                           HttpHandlers handlers, Owner owner,
                                           std::optional<HttpOptions> options) {
    HttpRequest r;
    r.method = "POST";
    r.url = url;
    r.body = encodeForm(fields);
    r.contentType = "application/x-www-form-urlencoded";
    return start(r, std::move(handlers), std::move(owner), options.value_or(defaults_));
}

HttpClient::RequestId HttpClient::send(const HttpRequest& request, HttpHandlers handlers,
                                       Owner owner, std::optional<HttpOptions> options) {
    return start(request, std::move(handlers), std::move(owner), options.value_or(defaults_));
}

// Joins the fields in their given order, escaping names and values: a with "1" and b with "x y"
// give a=1&b=x%20y. A space becomes %20 and not a plus sign.
std::string HttpClient::encodeForm(const FormFields& fields) {
    initCurlOnce();
    auto escape = [](const std::string& s) {
        std::string out;
        // curl_easy_escape() takes length 0 as a request to measure the string itself, so empty
        // strings are answered here.
        if (s.empty()) return out;
        char* e = curl_easy_escape(nullptr, s.data(), static_cast<int>(s.size()));
        if (e) {
            out = e;
            curl_free(e);
        }
        return out;
    };
    std::string out;
    for (const auto& [name, value] : fields) {
        if (!out.empty()) out += '&';
        out += escape(name);
        out += '=';
        out += escape(value);
    }
    return out;
}

namespace {

// Takes 1 to 64 ASCII letters, digits and hyphens. Colons and line breaks are refused, so a name
// cannot end early or begin another header line.
bool headerNameOk(const std::string& n) {
    if (n.empty() || n.size() > 64) return false;
    for (char c : n)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
              c == '-'))
            return false;
    return true;
}

// The explicit length 3 makes the NUL one of the characters searched for. A line break would split
// the header, and a NUL would cut it short at c_str(). An empty value passes.
bool headerValueOk(const std::string& v) {
    return v.size() <= 4096 && v.find_first_of(std::string("\r\n\0", 3)) == std::string::npos;
}

}  // namespace

// Gives back an id even when the set-up fails: such a request is stored as finished with an error,
// and dispatch() hands it to onError. The caller therefore holds the id before any handler runs.
HttpClient::RequestId HttpClient::start(const HttpRequest& request, HttpHandlers handlers,
                                        Owner owner, const HttpOptions& options) {
    const std::string& url = request.url;
    // The comparison is exact, so "get" in lower case is refused.
    static const char* methods[] = {"GET", "PUT", "POST", "PATCH", "DELETE"};
    bool knownMethod = std::any_of(std::begin(methods), std::end(methods),
                                   [&](const char* m) { return request.method == m; });
    bool headersOk = headerValueOk(request.contentType);
    for (const auto& [n, v] : request.headers)
        headersOk = headersOk && headerNameOk(n) && headerValueOk(v);
    auto r = std::make_unique<Request>();
    r->handlers = std::move(handlers);
    // Just a key for cancelOwned() to compare; the lock ends with this statement and does not keep
    // the owner alive.
    r->ownerKey = owner.lock().get();
    r->owned = r->ownerKey != nullptr;
    r->owner = std::move(owner);
    r->maxRedirects = std::max(options.maxRedirects, 0);
    r->maxBody = options.maxBodyBytes;

    // Failures found here are reported on the next pump, like any other.
    auto failLater = [&](std::string why) {
        // The handle is not in the multi handle at any point where this is called, so cleaning it
        // up is enough.
        if (r->easy) curl_easy_cleanup(r->easy);
        r->easy = nullptr;
        r->finished = true;
        r->error = std::move(why);
    };

    if (auto bad = checkUrl(url)) {
        failLater(*bad);
    } else if (!knownMethod || !headersOk) {
        failLater("not a request this client sends");
    } else if (!multi_ || !(r->easy = curl_easy_init())) {
        failLater("could not set up the request");
    } else {
        CURL* e = r->easy;
        bool ok = true;
        // Remembers any refusal, so the whole run of options can be checked once at the end.
        auto set = [&](CURLcode rc) { ok = ok && rc == CURLE_OK; };
        set(curl_easy_setopt(e, CURLOPT_URL, url.c_str()));
        set(curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https"));
        set(curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https"));
        set(curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, r->maxRedirects > 0 ? 1L : 0L));
        set(curl_easy_setopt(e, CURLOPT_MAXREDIRS, static_cast<long>(r->maxRedirects)));
        set(curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, clampLong(options.timeoutMs)));
        set(curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, clampLong(options.connectTimeoutMs)));
        set(curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L));
        set(curl_easy_setopt(e, CURLOPT_ERRORBUFFER, r->errbuf));
        set(curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &Request::headerCallback));
        set(curl_easy_setopt(e, CURLOPT_HEADERDATA, r.get()));
        set(curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Request::writeCallback));
        set(curl_easy_setopt(e, CURLOPT_WRITEDATA, r.get()));
        set(curl_easy_setopt(e, CURLOPT_PRIVATE, r.get()));
        // The size goes first because CURLOPT_COPYPOSTFIELDS copies as many bytes as it states;
        // without it the copy would stop at the first NUL in the body.
        if (request.body) {
            // Sets POST; another method replaces the verb below.
            set(curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE,
                                 static_cast<curl_off_t>(request.body->size())));
            set(curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, request.body->c_str()));
        }
        // This option changes just the verb, so a body set above is still sent.
        if (request.method != "GET" && request.method != "POST")
            set(curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, request.method.c_str()));
        if (request.method == "POST" && !request.body)
            set(curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE, 0L));
        std::vector<std::string> lines;
        // A header with nothing after its colon tells libcurl to leave that header out. An empty
        // contentType thus keeps libcurl from adding its own form type, and "Expect:" below works
        // the same way.
        if (request.body)
            lines.push_back(request.contentType.empty() ? "Content-Type:"
                                                        : "Content-Type: " + request.contentType);
        for (const auto& [n, v] : request.headers) lines.push_back(n + ": " + v);
        // No "Expect: 100-continue" wait before a body.
        if (request.body) lines.push_back("Expect:");
        // curl_slist_append() copies the text, so lines may go at the end of this block.
        for (const auto& l : lines) r->sentHeaders = curl_slist_append(r->sentHeaders, l.c_str());
        if (r->sentHeaders) set(curl_easy_setopt(e, CURLOPT_HTTPHEADER, r->sentHeaders));
        if (!ok) {
            failLater("could not set up the request (libcurl refused an option)");
        } else if (curl_multi_add_handle(multiOf(multi_), e) != CURLM_OK) {
            failLater("could not start the request");
        }
    }

    // Nothing has been sent yet; the transfer starts to move in the next pump().
    RequestId id = nextId_++;
    requests_.emplace(id, std::move(r));
    return id;
}

// Drops a request without calling its handlers. The easy handle goes first, because it points into
// the Request and its header list, which erase() then frees. The iterator is invalid afterwards.
void HttpClient::remove(std::map<RequestId, std::unique_ptr<Request>>::iterator it) {
    Request& r = *it->second;
    if (r.easy) {
        curl_multi_remove_handle(multiOf(multi_), r.easy);
        curl_easy_cleanup(r.easy);
        r.easy = nullptr;
    }
    requests_.erase(it);
}

void HttpClient::cancel(RequestId id) {
    auto it = requests_.find(id);
    if (it != requests_.end()) remove(it);
}

void HttpClient::cancelOwned(const void* owner) {
    // Requests without an owner have a null key, so a null argument would otherwise match all of
    // them.
    if (!owner) return;
    for (auto it = requests_.begin(); it != requests_.end();) {
        // Taken now because remove() invalidates it.
        auto next = std::next(it);
        if (it->second->ownerKey == owner) remove(it);
        it = next;
    }
}

// A request whose owner has gone counts as no longer pending, although it stays in the map until
// dropOrphans() or dispatch() removes it.
bool HttpClient::pending(RequestId id) const {
    auto it = requests_.find(id);
    return it != requests_.end() && !it->second->orphaned();
}

bool HttpClient::busy() const {
    return std::any_of(requests_.begin(), requests_.end(),
                       [](const auto& kv) { return !kv.second->orphaned(); });
}

void HttpClient::dropOrphans() {
    for (auto it = requests_.begin(); it != requests_.end();) {
        auto next = std::next(it);
        if (it->second->orphaned()) remove(it);
        it = next;
    }
}

void HttpClient::collectFinished() {
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multiOf(multi_), &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        // Copied out first, since the message is not valid after its handle has been removed.
        CURL* e = msg->easy_handle;
        CURLcode rc = msg->data.result;
        Request* r = nullptr;
        curl_easy_getinfo(e, CURLINFO_PRIVATE, &r);
        if (!r) continue;
        if (rc == CURLE_OK) {
            r->queueStatus();  // a reply with no body and a redirect not followed end here
        } else {
            // Our own abort reaches libcurl as a mere write error, so failReason, when set, is the
            // better message.
            r->error = r->failReason.empty() ? describe(rc, r->errbuf) : r->failReason;
        }
        curl_multi_remove_handle(multiOf(multi_), e);
        curl_easy_cleanup(e);
        // From here the request no longer counts as active, and remove() will not free the handle
        // again.
        r->easy = nullptr;
        r->finished = true;
    }
}

// One round: drop requests whose owner has gone, let libcurl work, then call the handlers that are
// due. waitMs limits the wait for the network, and a negative value counts as 0. A call from
// inside a handler returns at once, because dispatching_ is set.
void HttpClient::pump(int waitMs) {
    if (dispatching_) return;
    dropOrphans();
    if (requests_.empty()) return;

    bool active = false;
    bool queued = false;
    for (const auto& [id, r] : requests_) {
        active = active || r->easy != nullptr;
        queued = queued || r->hasWork();
    }
    // Requests that failed in start() have no easy handle. When there are no others, libcurl is
    // skipped and their errors are delivered straight away.
    if (active) {
        // Do not sit in poll while handlers are already due.
        curl_multi_poll(multiOf(multi_), nullptr, 0, queued ? 0 : std::max(waitMs, 0), nullptr);
        int running = 0;
        curl_multi_perform(multiOf(multi_), &running);
        collectFinished();
    }

    // Clears the flag even when a handler throws; if it stayed set, each later pump() would return
    // at once.
    struct Guard {
        bool& flag;
        explicit Guard(bool& f) : flag(f) { flag = true; }
        ~Guard() { flag = false; }
    } guard(dispatching_);
    // Handlers may add and remove requests: walk a snapshot and look each one up again.
    std::vector<RequestId> due;
    for (const auto& [id, r] : requests_) {
        if (r->hasWork()) due.push_back(id);
    }
    for (RequestId id : due) dispatch(id);
}

// Delivers status, then progress, then completion or error, all in one call if all are due. After
// the first two handlers live() looks the request up again, since a handler may have cancelled it
// or released its owner, and then nothing more is delivered.
void HttpClient::dispatch(RequestId id) {
    auto live = [&]() -> Request* {
        auto it = requests_.find(id);
        if (it == requests_.end()) return nullptr;
        if (it->second->orphaned()) {
            remove(it);
            return nullptr;
        }
        return it->second.get();
    };

    Request* r = live();
    if (!r) return;
    if (r->statusQueued && !r->statusDelivered) {
        r->statusDelivered = true;
        if (r->handlers.onStatus) {
            auto fn = r->handlers.onStatus;  // copy: the handler may cancel its request
            fn(r->status);
            if (!(r = live())) return;
        }
    }
    if (r->loaded != r->loadedDelivered) {
        r->loadedDelivered = r->loaded;
        if (r->handlers.onProgress) {
            auto fn = r->handlers.onProgress;
            fn(r->loaded, r->total);
            if (!(r = live())) return;
        }
    }
    // A transfer still running stays in the map for later pumps.
    if (!r->finished) return;

    auto it = requests_.find(id);
    // Leaves the map before the last handler runs, so pending(id) is false inside it and
    // cancel(id) finds nothing. done keeps the handlers alive until the call returns, and easy is
    // already null by now.
    std::unique_ptr<Request> done = std::move(it->second);
    requests_.erase(it);
    if (done->error) {
        if (done->handlers.onError) done->handlers.onError(std::move(*done->error));
    } else if (done->handlers.onComplete) {
        std::string body = done->takeBody();
        done->handlers.onComplete(
            HttpResponse{done->status, std::move(body), std::move(done->headers)});
    }
}

// Pumps until no request with a living owner is left or the time is up, measured on a clock that
// ignores changes to the system time. Inside a handler it must return at once: pump() would do
// nothing there and the loop would spin.
void HttpClient::pumpFor(int64_t maxRealMs) {
    if (dispatching_) return;
    using namespace std::chrono;
    auto end = steady_clock::now() + milliseconds(std::max<int64_t>(maxRealMs, 0));
    while (busy()) {
        auto left = duration_cast<milliseconds>(end - steady_clock::now()).count();
        if (left <= 0) break;
        // Waits at most 50 ms a turn, so busy() and the time left are checked again: 120 ms on a
        // silent network make waits of about 50, 50 and 20.
        pump(static_cast<int>(std::min<int64_t>(left, 50)));
    }
}

}  // namespace bv
