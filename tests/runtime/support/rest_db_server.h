/*
 * Serves one JSON tree over HTTP through a single handler, which holds the mutex for the whole
 * request: it reads the node with get, checks the tag, writes with put and reads again for the
 * answer. Tests reach the same tree through node and setNode, which take the lock themselves, or
 * from the beforeAnswer hook through setNodeLocked and nodeLocked, which rely on it being held.
 */
#pragma once
// A small realtime-database server on loopback for tests: nodes under
// /<path>.json, GET, PUT and DELETE, version tags (ETag) on request and
// conditional writes with if-match (412 when the node moved on), and empty
// parents removed as the real one does.
#include <httplib.h>

#include <functional>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/runtime/support/loopback_server.h"

namespace bv::test {

class RestDbServer {
public:
    RestDbServer() {
        auto handle = [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard<std::mutex> l(m_);
            requests.push_back(req.method + " " + req.path);
            auths.push_back(req.has_param("auth") ? req.get_param_value("auth") : "");
            // Runs before the node is read and its tag made, so a change made here turns an
            // if-match from an earlier read into a 412. The mutex isn't recursive: node, setNode
            // or seen must not be called from the hook.
            if (beforeAnswer) beforeAnswer(req.method, pathOf(req.path));
            std::vector<std::string> segs = split(pathOf(req.path));
            nlohmann::json current = get(segs);
            std::string tag = etag(current);
            // An absent node has the tag null_etag, so a PUT with that in if-match writes only
            // where there is no node yet.
            if (req.has_header("if-match") && req.get_header_value("if-match") != tag) {
                res.status = 412;
                res.set_header("ETag", tag);
                res.set_content(current.dump(), "application/json");
                return;
            }
            if (req.method == "PUT") {
                auto body = nlohmann::json::parse(req.body, nullptr, false);
                if (body.is_discarded()) {
                    res.status = 400;
                    return;
                }
                put(segs, body);
            } else if (req.method == "DELETE") {
                put(segs, nullptr);
            }
            // Read again because put may not store what it was given: a PUT of {} below the root
            // removes the node and answers null.
            nlohmann::json now = get(segs);
            if (req.get_header_value("X-Firebase-ETag") == "true")
                res.set_header("ETag", etag(now));
            res.set_content(now.dump(), "application/json");
        };
        server.http().Get(R"(/.*)", handle);
        server.http().Put(R"(/.*)", handle);
        server.http().Delete(R"(/.*)", handle);
        ok_ = server.start();
    }
    // The handler uses m_ and root_, which are declared after server and so destroyed before it;
    // stop is called while they still exist.
    ~RestDbServer() { server.stop(); }
    bool ok() const { return ok_; }
    std::string url() const { return server.url("/db"); }

    nlohmann::json node(const std::string& path) {
        std::lock_guard<std::mutex> l(m_);
        return get(split(path));
    }
    void setNode(const std::string& path, nlohmann::json v) {
        std::lock_guard<std::mutex> l(m_);
        put(split(path), std::move(v));
    }
    std::vector<std::string> seen() {
        std::lock_guard<std::mutex> l(m_);
        return requests;
    }

    LoopbackServer server;
    // Runs before each request is answered (under the server's lock), with
    // the method and the node's path: a test changes the data in between.
    std::function<void(const std::string& method, const std::string& path)> beforeAnswer;
    // Both grow by one entry a request; one without an auth parameter adds an empty string, which
    // keeps the indexes in step.
    std::vector<std::string> requests, auths;

    // Called from beforeAnswer only (the lock is held).
    void setNodeLocked(const std::string& path, nlohmann::json v) {
        put(split(path), std::move(v));
    }
    nlohmann::json nodeLocked(const std::string& path) { return get(split(path)); }

private:
    static std::string pathOf(std::string p) {
        if (p.rfind("/db/", 0) == 0) p = p.substr(4);
        if (p.size() > 5 && p.substr(p.size() - 5) == ".json") p.resize(p.size() - 5);
        return p;
    }
    // Empty parts are dropped: a//b/ gives a and b, and an empty path gives no segments, which get
    // and put take as the root.
    static std::vector<std::string> split(const std::string& p) {
        std::vector<std::string> out;
        size_t start = 0;
        while (start <= p.size()) {
            size_t end = p.find('/', start);
            if (end == std::string::npos) end = p.size();
            if (end > start) out.push_back(p.substr(start, end - start));
            start = end + 1;
        }
        return out;
    }
    // Made from the content alone, so a node changed and then changed back has its old tag again.
    static std::string etag(const nlohmann::json& v) {
        if (v.is_null()) return "null_etag";
        return std::to_string(std::hash<std::string>{}(v.dump()));
    }
    nlohmann::json get(const std::vector<std::string>& segs) const {
        const nlohmann::json* cur = &root_;
        for (const auto& s : segs) {
            if (!cur->is_object() || !cur->contains(s)) return nullptr;
            cur = &(*cur)[s];
        }
        return *cur;
    }
    // chain[i] is the object that holds segs[i]. Removing a/b/c builds root, a, b; with c gone, an
    // empty b is erased from a, then an empty a from the root. Deepest first, so a pointer is
    // still valid when it is used.
    void put(const std::vector<std::string>& segs, nlohmann::json v) {
        if (segs.empty()) {
            root_ = v.is_object() ? v : nlohmann::json::object();
            return;
        }
        std::vector<nlohmann::json*> chain{&root_};
        for (size_t i = 0; i + 1 < segs.size(); ++i) {
            nlohmann::json& next = (*chain.back())[segs[i]];
            if (!next.is_object()) next = nlohmann::json::object();
            chain.push_back(&next);
        }
        if (v.is_null() || (v.is_object() && v.empty()))
            chain.back()->erase(segs.back());
        else
            (*chain.back())[segs.back()] = std::move(v);
        // A node left empty goes, up the chain.
        for (size_t i = chain.size() - 1; i > 0; --i)
            if (chain[i]->empty()) chain[i - 1]->erase(segs[i - 1]);
    }

    std::mutex m_;
    nlohmann::json root_ = nlohmann::json::object();
    bool ok_ = false;
};

}  // namespace bv::test
