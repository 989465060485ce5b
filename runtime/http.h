#pragma once
// HTTP on libcurl's multi interface, driven from the game thread.
//
// Nothing here runs on its own: pump() polls curl, and every handler runs
// inside pump(), never inside get()/postForm(). A request reports, in order:
// its status once the final response's headers are in, progress while the
// body arrives, then exactly one of onComplete (any HTTP status, 404 included:
// the level download needs to see it) or onError (transport failure). A
// cancelled request, or one whose owner is gone, reports nothing more.
//
// Headless runs let real time pass for requests in flight while the virtual
// clock is driven; the runner does, for each step of virtual time:
//     if (http.busy()) http.pump(10);   // up to 10 ms of real time
//     clock.advance(step);
// and pumpFor() lets a test or a tool wait for replies without a clock.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "runtime/clock.h"

namespace bv {

struct HttpOptions {
    // Whole-transfer limit; 0 = none (a level download has no time-out).
    int64_t timeoutMs = 0;
    // Limit for the connection to be set up; 0 = curl's own default.
    int64_t connectTimeoutMs = 0;
    // A body larger than this fails the request instead of filling memory.
    size_t maxBodyBytes = size_t{64} << 20;
    // Redirects followed before giving up; 0 = report the 3xx itself.
    int maxRedirects = 5;
};

struct HttpResponse {
    int status = 0;
    std::string body;  // raw bytes, binary safe
    // The final response's headers, names in lower case (the last of a name wins).
    std::map<std::string, std::string> headers;
};

// Any method, with a body and headers of its own (REST services).
struct HttpRequest {
    std::string method = "GET";  // GET, PUT, POST, PATCH or DELETE
    std::string url;
    std::optional<std::string> body;
    std::string contentType;  // sent with a body; "" sends none
    // Names of [A-Za-z0-9-]; values without CR, LF or NUL. Anything else
    // fails the request rather than reaching the wire.
    std::vector<std::pair<std::string, std::string>> headers;
};

struct HttpHandlers {
    std::function<void(int status)> onStatus;
    // total is 0 while the length is unknown.
    std::function<void(uint64_t loaded, uint64_t total)> onProgress;
    std::function<void(HttpResponse response)> onComplete;
    std::function<void(std::string reason)> onError;
};

class HttpClient {
public:
    using RequestId = uint64_t;
    using FormFields = std::vector<std::pair<std::string, std::string>>;

    explicit HttpClient(HttpOptions defaults = {});
    // Drops everything in flight without callbacks. Not from inside its own handlers.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // An empty owner means the request lives until it finishes or is
    // cancelled. A URL that is empty or not http(s) fails on the next pump:
    // with no hosts set the game simply runs offline.
    RequestId get(const std::string& url, HttpHandlers handlers, Owner owner = {},
                  std::optional<HttpOptions> options = std::nullopt);
    RequestId send(const HttpRequest& request, HttpHandlers handlers, Owner owner = {},
                   std::optional<HttpOptions> options = std::nullopt);
    // application/x-www-form-urlencoded; names and values are escaped here.
    RequestId postForm(const std::string& url, const FormFields& fields, HttpHandlers handlers,
                       Owner owner = {}, std::optional<HttpOptions> options = std::nullopt);

    void cancel(RequestId id);
    void cancelOwned(const void* owner);
    bool pending(RequestId id) const;

    // Requests in flight, not counting those whose owner is gone.
    bool busy() const;

    // Waits up to waitMs of real time for network activity (0 = just look),
    // lets curl work, then runs the handlers that are due. Handlers may start
    // and cancel requests. Called from inside a handler it does nothing.
    void pump(int waitMs);
    // Pumps until nothing is in flight or maxRealMs of real time has passed.
    void pumpFor(int64_t maxRealMs);

    // Form encoding of fields ("a=1&b=x%20y"), as postForm sends it.
    static std::string encodeForm(const FormFields& fields);

private:
    struct Request;
    RequestId start(const HttpRequest& request, HttpHandlers handlers, Owner owner,
                    const HttpOptions& options);
    void collectFinished();
    void dispatch(RequestId id);
    void dropOrphans();
    void remove(std::map<RequestId, std::unique_ptr<Request>>::iterator it);

    HttpOptions defaults_;
    void* multi_ = nullptr;  // CURLM*, kept out of this header
    RequestId nextId_ = 1;
    std::map<RequestId, std::unique_ptr<Request>> requests_;
    bool dispatching_ = false;
};

}  // namespace bv
