#include "runtime/connectivity.h"

#include <utility>

namespace bv {

ConnectivityMonitor::ConnectivityMonitor(HttpClient& http, Clock& clock, std::string probeUrl,
                                         int64_t intervalMs, int64_t timeoutMs)
    : http_(http),
      clock_(clock),
      url_(std::move(probeUrl)),
      intervalMs_(intervalMs),
      timeoutMs_(timeoutMs) {}

ConnectivityMonitor::~ConnectivityMonitor() {
    stop();
}

void ConnectivityMonitor::start() {
    if (running()) return;
    token_ = std::make_shared<int>(0);
    if (intervalMs_ > 0) clock_.every(intervalMs_, token_, [this] { probeNow(); });
    probeNow();
}

void ConnectivityMonitor::stop() {
    if (!running()) return;
    clock_.cancelOwned(token_.get());
    http_.cancelOwned(token_.get());
    token_.reset();
    probe_.reset();
    emptyReport_.reset();
}

void ConnectivityMonitor::probeNow() {
    if (!running() || probe_ || emptyReport_) return;
    HttpHandlers h;
    // The status alone answers the question; finish() drops the rest of the page.
    h.onStatus = [this](int code) { finish(code >= 200 && code < 400); };
    h.onComplete = [this](HttpResponse r) { finish(r.status >= 200 && r.status < 400); };
    h.onError = [this](std::string) { finish(false); };
    HttpOptions o;
    o.timeoutMs = timeoutMs_;
    o.connectTimeoutMs = timeoutMs_;
    o.maxRedirects = 0;  // a 3xx already proves the network is there
    o.maxBodyBytes = size_t{1} << 20;
    // With no URL the request fails on the next pump; the clock task covers a
    // loop that only advances the clock.
    probe_ = http_.get(url_, std::move(h), token_, o);
    if (url_.empty()) emptyReport_ = clock_.after(0, token_, [this] { finish(false); });
}

void ConnectivityMonitor::finish(bool available) {
    if (probe_) http_.cancel(*probe_);
    if (emptyReport_) clock_.cancel(*emptyReport_);
    probe_.reset();
    emptyReport_.reset();
    available_ = available;
    if (onStatus_) {
        auto fn = onStatus_;  // copy: the callback may replace itself or stop us
        fn(available);
    }
}

}  // namespace bv
