#pragma once
// Real HTTP servers on 127.0.0.1 for tests: a cpp-httplib server on a free
// port served from a background thread, and bare sockets for the failures a
// well-behaved server never shows (silence, refusal).
#include <httplib.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>

namespace bv {
class HttpClient;
}

namespace bv::test {

class LoopbackServer {
public:
    LoopbackServer();
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    // Register routes here before start(). Handlers run on the server's threads.
    httplib::Server& http() { return server_; }

    // Binds 127.0.0.1 on a free port and serves until stop(); false if binding failed.
    bool start();
    void stop();
    int port() const { return port_; }
    // "http://127.0.0.1:<port>" followed by path.
    std::string url(const std::string& path = "/") const;

private:
    httplib::Server server_;
    std::thread thread_;
    std::atomic<bool> finished_ = false;
    int port_ = -1;
};

// A TCP socket bound to 127.0.0.1 on a free port. Listening, it accepts
// connections into the backlog and never answers; not listening, connecting
// to it is refused.
class BareSocket {
public:
    explicit BareSocket(bool listening);
    ~BareSocket();
    BareSocket(const BareSocket&) = delete;
    BareSocket& operator=(const BareSocket&) = delete;

    bool ok() const { return port_ > 0; }
    int port() const { return port_; }
    std::string url(const std::string& path = "/") const;

private:
    int fd_ = -1;
    int port_ = -1;
};

// Pumps the client (50 ms at a time) until done() holds or maxMs of real time
// have passed, or nothing is in flight any more; returns done(). The bound only keeps a broken test
// from hanging.
bool pumpUntil(HttpClient& http, const std::function<bool()>& done, int64_t maxMs = 10'000);

}  // namespace bv::test
