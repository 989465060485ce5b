#pragma once
// The realtime database: nodes addressed by a slash-separated path
// ("referrals/<id>/Coin"). Replies arrive later on the game thread; a reply
// may never come (offline), so callers must not wait on one.
#include <functional>
#include <string>

#include "runtime/result.h"
#include "runtime/value.h"

namespace bv {

class RealtimeDatabase {
public:
    using ReadDone = std::function<void(Result<Value>)>;
    using WriteDone = std::function<void(Status)>;

    virtual ~RealtimeDatabase() = default;
    virtual bool supported() const = 0;
    // Points the service at a database address before any other call.
    virtual void connect(const std::string& databaseUrl) = 0;
    // The node's value once; a node that does not exist reads as null.
    virtual void readOnce(const std::string& path, ReadDone done) = 0;
    // Writes the node; an undefined or null value removes it with everything
    // under it.
    virtual void set(const std::string& path, const Value& value, WriteDone done = {}) = 0;
    // The value the database writes by itself when this client's connection
    // drops.
    virtual void setOnDisconnect(const std::string& path, const Value& value) = 0;
};

}  // namespace bv
