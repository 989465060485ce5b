#pragma once
// Storage: a directory of named files holding records (Values as JSON) or raw
// bytes. Every write is atomic: the bytes go to a temporary file in the same
// directory, are synced, and are renamed over the target, then the directory
// is synced. A failed write leaves the old file whole and no temporary behind.
//
// Names are plain file names (see validName); a bad name is refused before the
// filesystem is touched. Temporary files start with '.', which no valid name
// does, so a temporary left by a killed process never reads as a record; the
// constructor removes such leftovers.
#include <sys/types.h>

#include <memory>
#include <string>
#include <string_view>

#include "runtime/result.h"
#include "runtime/value.h"

namespace bv {

// The system calls Storage writes through. Each returns what the POSIX call
// returns and sets errno the same way; tests replace it to fail at a chosen
// step.
class FileOps {
public:
    virtual ~FileOps() = default;
    virtual int open(const std::string& path, int flags, mode_t mode);
    virtual ssize_t write(int fd, const void* data, size_t size);
    virtual int fsync(int fd);
    virtual int close(int fd);
    virtual int rename(const std::string& from, const std::string& to);
    virtual int unlink(const std::string& path);
};

// Why a read failed. Missing is the normal "no such record yet"; the rest are
// faults a caller may want to report or recover from differently.
enum class StorageError { None, Missing, Unreadable, Malformed, BadName };

struct RecordRead {
    StorageError error = StorageError::None;
    std::string message;  // empty when ok; "missing" for Missing
    Value value;          // the record when ok
    bool ok() const { return error == StorageError::None; }
};

class Storage {
public:
    // Creates dir (and its parents) if missing. ops defaults to the real calls.
    explicit Storage(std::string dir, std::shared_ptr<FileOps> ops = nullptr);

    // Non-empty, at most 100 bytes of [A-Za-z0-9._-], not "." or "..", and
    // not starting with '.'.
    static bool validName(std::string_view name);

    // A missing file fails with exactly "missing"; a zero-byte file is
    // Value::null() (an empty file means "no record"); otherwise the JSON.
    Result<Value> readRecord(const std::string& name) const;
    // The same read, with the kind of failure spelled out.
    RecordRead readRecordEx(const std::string& name) const;
    Status writeRecord(const std::string& name, const Value& record);
    // Creates or truncates to zero bytes, atomically.
    Status writeEmpty(const std::string& name);

    // A missing file fails with exactly "missing".
    Result<std::string> readBytes(const std::string& name) const;
    Status writeBytes(const std::string& name, std::string_view bytes);

    bool exists(const std::string& name) const;  // a regular file of that name
    // Removing a name that is not there succeeds.
    Status remove(const std::string& name);
    // Atomically replaces `to` with `from`; a missing `from` fails with "missing".
    Status rename(const std::string& from, const std::string& to);

    // dir + "/" + name; "" for an invalid name.
    std::string path(const std::string& name) const;
    const std::string& dir() const { return dir_; }

private:
    enum class ReadFault { None, Missing, Unreadable };
    ReadFault readFile(const std::string& name, std::string& out, std::string& why) const;
    Status ensureDir();
    Status syncDir();
    void removeStrayTemps();

    std::string dir_;
    std::shared_ptr<FileOps> ops_;
    unsigned long tempCounter_ = 0;
};

}  // namespace bv
