#pragma once
// The realtime database: nodes addressed by a slash-separated path
// ("referrals/<id>/Coin"). Replies arrive later on the game thread; a reply
// may never come (offline), so callers must not wait on one.
#include <functional>
#include <string>

#include "runtime/result.h"
#include "runtime/value.h"

namespace bv {

// A node's value with the version tag it was read at.
struct Versioned {
    Value value;  // null for a node that does not exist
    std::string etag;
};

enum class ConditionalWrite { Written, Changed, Failed };

class RealtimeDatabase {
public:
    using ReadDone = std::function<void(Result<Value>)>;
    using WriteDone = std::function<void(Status)>;
    using VersionedDone = std::function<void(Result<Versioned>)>;
    // Written: the new tag; Changed: the node moved on since the tag (nothing
    // written), with the node's tag now; Failed: why.
    using ConditionalDone = std::function<void(ConditionalWrite, const std::string& etagOrWhy)>;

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
    // The node with its version tag; a missing node has a tag too.
    virtual void readVersioned(const std::string& path, VersionedDone done) = 0;
    // Writes (or, for undefined or null, removes) the node only while it still
    // carries the tag.
    virtual void setIf(const std::string& path, const Value& value, const std::string& etag,
                       ConditionalDone done) = 0;
};

}  // namespace bv
