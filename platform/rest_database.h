#pragma once
// The realtime database over its REST protocol: a node is
// <database>/<path>.json; GET reads, PUT sets, DELETE removes, and a tag
// (ETag) read with a node makes the next write conditional (if-match), so a
// read-then-write is never lost to a write that came in between.
//
// The REST protocol has no connection to drop: an on-disconnect value is kept
// and written when the client disconnects (disconnect()).
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/realtime_database.h"

namespace bv {

class HttpClient;
class Clock;
struct HttpResponse;

class RestDatabase : public RealtimeDatabase {
public:
    // authToken, when set, goes with every request as the database's auth
    // parameter.
    RestDatabase(HttpClient* http, Clock& clock, std::string authToken = "");

    // Segments without '.', '#', '$', '[', ']', control characters or '/' parts
    // that are empty: what the database accepts, and nothing that changes
    // what a request addresses.
    static bool validPath(const std::string& path);
    // What a reply means to a read, a read with its version, and a
    // conditional write.
    static Result<Value> readReply(const HttpResponse& reply);
    static Result<Versioned> versionedReply(const HttpResponse& reply);
    static std::pair<ConditionalWrite, std::string> conditionalReply(const HttpResponse& reply);

    bool supported() const override { return http_ != nullptr; }
    void connect(const std::string& databaseUrl) override;
    void readOnce(const std::string& path, ReadDone done) override;
    void set(const std::string& path, const Value& value, WriteDone done = {}) override;
    void setOnDisconnect(const std::string& path, const Value& value) override;
    void readVersioned(const std::string& path, VersionedDone done) override;
    void setIf(const std::string& path, const Value& value, const std::string& etag,
               ConditionalDone done) override;
    // Writes the on-disconnect values now (the game leaving).
    void disconnect();

private:
    std::string urlOf(const std::string& path) const;
    void fail(std::function<void()> answer);

    HttpClient* http_;
    Clock& clock_;
    std::string auth_;
    std::string base_;
    std::vector<std::pair<std::string, Value>> onDisconnect_;
    std::shared_ptr<char> life_ = std::make_shared<char>(0);
};

}  // namespace bv
