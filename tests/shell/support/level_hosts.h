#pragma once
// The level file host and its fallback on loopback, serving signed level
// modules, for the tests of everything that downloads level files.
#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "runtime/package.h"
#include "tests/runtime/support/loopback_server.h"

namespace bv::test {

// Signs level modules with a key pair of its own.
struct Signer {
    KeyPair keys = generateKeyPair();
    std::string publicHex() const {
        return hexEncode(
            std::string_view(reinterpret_cast<const char*>(keys.publicKey.bytes.data()), 32));
    }
    std::string level(int n) const {
        auto pkg = buildPackage(
            {{"level.json", EntryKind::Data, "{\"level\": " + std::to_string(n) + "}"}});
        return signPackage(pkg.value(), keys.secretKey).value();
    }
};

// A path they do not hold is a 404. A held level's request waits in the
// server until it is let go, so a test can act while it is in flight.
class Hosts {
public:
    Hosts() {
        for (LoopbackServer* srv : {&primary, &fallback})
            srv->http().Get(R"(/Game(\d+))",
                            [this, srv](const httplib::Request& req, httplib::Response& res) {
                                std::unique_lock<std::mutex> l(m);
                                bool first = srv == &primary;
                                hits.push_back((first ? "primary " : "fallback ") + req.path);
                                held_.wait(l, [&] { return !holding.count(req.path) || stopping; });
                                auto& files = first ? primaryFiles : fallbackFiles;
                                auto it = files.find(req.path);
                                if (it == files.end()) {
                                    res.status = 404;
                                    return;
                                }
                                res.set_content(it->second, "application/octet-stream");
                            });
        // The connectivity monitor's probe: the network is up.
        primary.http().Get("/probe", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("ok", "text/plain");
        });
        EXPECT_TRUE(primary.start());
        EXPECT_TRUE(fallback.start());
    }
    ~Hosts() {
        {
            std::lock_guard<std::mutex> l(m);
            stopping = true;
        }
        held_.notify_all();
        primary.stop();
        fallback.stop();
    }
    void put(bool onPrimary, int n, std::string bytes) {
        std::lock_guard<std::mutex> l(m);
        (onPrimary ? primaryFiles : fallbackFiles)["/Game" + std::to_string(n)] = std::move(bytes);
    }
    void drop(int n) {
        std::lock_guard<std::mutex> l(m);
        primaryFiles.erase("/Game" + std::to_string(n));
        fallbackFiles.erase("/Game" + std::to_string(n));
    }
    void hold(int n) {
        std::lock_guard<std::mutex> l(m);
        holding.insert("/Game" + std::to_string(n));
    }
    void release(int n) {
        {
            std::lock_guard<std::mutex> l(m);
            holding.erase("/Game" + std::to_string(n));
        }
        held_.notify_all();
    }
    std::vector<std::string> seen() {
        std::lock_guard<std::mutex> l(m);
        return hits;
    }
    bool asked(const std::string& hit) {
        std::lock_guard<std::mutex> l(m);
        for (const auto& h : hits)
            if (h == hit) return true;
        return false;
    }
    LoopbackServer primary, fallback;

private:
    std::map<std::string, std::string> primaryFiles, fallbackFiles;
    std::set<std::string> holding;
    bool stopping = false;
    std::mutex m;
    std::condition_variable held_;
    std::vector<std::string> hits;
};

}  // namespace bv::test
