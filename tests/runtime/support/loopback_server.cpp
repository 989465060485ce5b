#include "tests/runtime/support/loopback_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

#include "runtime/http.h"

namespace bv::test {

namespace {
const char* kHost = "127.0.0.1";
}

LoopbackServer::LoopbackServer() {
    // Short keep-alive so a connection a client left open does not hold up stop().
    server_.set_keep_alive_timeout(1);
}

LoopbackServer::~LoopbackServer() {
    stop();
}

bool LoopbackServer::start() {
    if (thread_.joinable()) return port_ > 0;
    port_ = server_.bind_to_any_port(kHost);
    if (port_ <= 0) return false;
    // The socket already listens, so clients may connect before the accept loop runs.
    finished_ = false;
    thread_ = std::thread([this] {
        server_.listen_after_bind();
        finished_ = true;
    });
    return true;
}

void LoopbackServer::stop() {
    if (!thread_.joinable()) return;
    // stop() is ignored until the accept loop has begun, so wait for that.
    while (!server_.is_running() && !finished_) std::this_thread::yield();
    server_.stop();
    thread_.join();
}

std::string LoopbackServer::url(const std::string& path) const {
    return "http://" + std::string(kHost) + ":" + std::to_string(port_) + path;
}

BareSocket::BareSocket(bool listening) {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd_ < 0) return;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = 0;
    ::inet_pton(AF_INET, kHost, &addr.sin_addr);
    if (::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) return;
    if (listening && ::listen(fd_, 16) != 0) return;
    socklen_t len = sizeof addr;
    if (::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0) return;
    port_ = ntohs(addr.sin_port);
}

BareSocket::~BareSocket() {
    if (fd_ >= 0) ::close(fd_);
}

std::string BareSocket::url(const std::string& path) const {
    return "http://" + std::string(kHost) + ":" + std::to_string(port_) + path;
}

bool pumpUntil(HttpClient& http, const std::function<bool()>& done, int64_t maxMs) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(maxMs);
    while (!done() && std::chrono::steady_clock::now() < end) {
        if (!http.busy()) break;  // nothing left that could change the answer
        http.pump(50);
    }
    return done();
}

}  // namespace bv::test
