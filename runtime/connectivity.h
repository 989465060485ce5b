#pragma once
// Tells whether the network is there by fetching a public page now and then.
//
// While started it probes at once and then every intervalMs of clock time. A
// probe counts as available when the page answers with a 2xx or 3xx status
// within timeoutMs of real time (the reply's body is not waited for). Every
// finished probe reports through onStatus, changed or not. An empty probe URL
// reports unavailable on the next pump or clock advance, whichever comes first.
// A stopped monitor reports nothing, and its probe in flight is dropped.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "runtime/clock.h"
#include "runtime/http.h"

namespace bv {

class ConnectivityMonitor {
public:
    static constexpr int64_t kDefaultIntervalMs = 30'000;
    static constexpr int64_t kDefaultTimeoutMs = 10'000;

    // intervalMs <= 0: probe only on start() and probeNow().
    ConnectivityMonitor(HttpClient& http, Clock& clock, std::string probeUrl,
                        int64_t intervalMs = kDefaultIntervalMs,
                        int64_t timeoutMs = kDefaultTimeoutMs);
    ~ConnectivityMonitor();
    ConnectivityMonitor(const ConnectivityMonitor&) = delete;
    ConnectivityMonitor& operator=(const ConnectivityMonitor&) = delete;

    void start();
    void stop();
    // Starts a probe unless one is in flight; does nothing while stopped.
    void probeNow();

    void onStatus(std::function<void(bool available)> fn) { onStatus_ = std::move(fn); }
    // The last probe's answer (false before any); kept over stop().
    bool available() const { return available_; }
    bool running() const { return token_ != nullptr; }

private:
    void finish(bool available);

    HttpClient& http_;
    Clock& clock_;
    std::string url_;
    int64_t intervalMs_;
    int64_t timeoutMs_;
    std::function<void(bool)> onStatus_;
    bool available_ = false;
    // Owner of this run's timers and requests; replaced on each start().
    std::shared_ptr<int> token_;
    std::optional<HttpClient::RequestId> probe_;
    std::optional<Clock::Id> emptyReport_;
};

}  // namespace bv
