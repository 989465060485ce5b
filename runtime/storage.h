#pragma once
// Storage: a directory of named files holding records (Values as JSON) or raw
// bytes. Every write is atomic: the bytes go to a temporary file in the same
// directory, are synced, and are renamed over the target, then the directory
// is synced. A failed write leaves the old file whole and no temporary behind.
//
// Names are plain file names (see validName); a bad name is refused before the
// filesystem is touched. Temporary files start with '.', which no valid name
// does, so a temporary left by a killed process never reads as a record; the
// one game that holds the folder's lock sweeps such leftovers.
//
// Every read has a limit that fits the kind of file: a file over it, or
// anything but a regular file (a pipe, a device), is refused before any of
// it is read, with a message that names the file.
#include <sys/types.h>

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "runtime/result.h"
#include "runtime/value.h"

namespace bv {

// The most the game reads from one file, by kind.
namespace FileLimit {
inline constexpr size_t kSaveRecord = size_t{16} << 20;     // the main record, a level-block file
inline constexpr size_t kSettings = size_t{1} << 20;        // the settings file
inline constexpr size_t kDeviceId = 4096;                   // the device id
inline constexpr size_t kAnalytics = size_t{8} << 20;       // the events waiting in app storage
inline constexpr size_t kLevelTables = size_t{8} << 20;     // a level's level.json
inline constexpr size_t kSymbolLibrary = size_t{32} << 20;  // a library.json of symbols and sounds
inline constexpr size_t kStringTable = size_t{4} << 20;     // one language's texts
inline constexpr size_t kTextAsset = size_t{1} << 20;       // a small table shipped with the game
inline constexpr size_t kLevelPackage = size_t{64} << 20;   // a downloaded level file
inline constexpr size_t kScript = size_t{16} << 20;         // a headless run's script
}  // namespace FileLimit

// Why a read failed. Missing is the normal "no such record yet"; the rest are
// faults a caller may want to report or recover from differently.
enum class StorageError { None, Missing, Unreadable, Malformed, BadName };

struct FileRead {
    StorageError error = StorageError::None;  // None, Missing or Unreadable
    std::string message;                      // empty when ok; "missing" for Missing
    std::string reason;                       // the message without the file's name
    std::string bytes;
    bool ok() const { return error == StorageError::None; }
};

// Reads the whole regular file at path when it holds at most `limit` bytes.
// A pipe or device is never opened for a blocking read, and a file over the
// limit is refused from its size alone; one that grows past it while being
// read is refused too.
FileRead readFileWithin(const std::string& path, size_t limit);
// The same as a Result: a missing file fails with exactly "missing".
Result<std::string> readWholeFile(const std::string& path, size_t limit);

// The system calls Storage goes through. Each returns what the POSIX call
// returns and sets errno the same way; tests replace it to fail at a chosen
// step, or to keep the files in memory.
class FileOps {
public:
    virtual ~FileOps() = default;
    // readFileWithin, and whether a regular file is there.
    virtual FileRead read(const std::string& path, size_t limit);
    virtual bool regularFile(const std::string& path);
    virtual int open(const std::string& path, int flags, mode_t mode);
    virtual ssize_t write(int fd, const void* data, size_t size);
    virtual int fsync(int fd);
    virtual int close(int fd);
    virtual int rename(const std::string& from, const std::string& to);
    virtual int unlink(const std::string& path);
    virtual int link(const std::string& from, const std::string& to);
};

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
    ~Storage();
    Storage(const Storage&) = delete;
    Storage& operator=(const Storage&) = delete;

    // Non-empty, at most 100 bytes of [A-Za-z0-9._-], not "." or "..", and
    // not starting with '.'.
    static bool validName(std::string_view name);

    // A missing file fails with exactly "missing"; a zero-byte file is
    // Value::null() (an empty file means "no record"); otherwise the JSON.
    Result<Value> readRecord(const std::string& name, size_t limit = FileLimit::kSaveRecord) const;
    // The same read, with the kind of failure spelled out.
    RecordRead readRecordEx(const std::string& name, size_t limit = FileLimit::kSaveRecord) const;
    Status writeRecord(const std::string& name, const Value& record);
    // Creates or truncates to zero bytes, atomically.
    Status writeEmpty(const std::string& name);

    // A missing file fails with exactly "missing".
    Result<std::string> readBytes(const std::string& name,
                                  size_t limit = FileLimit::kLevelPackage) const;
    Status writeBytes(const std::string& name, std::string_view bytes);
    // writeBytes that first keeps the file it replaces under the name `copy`,
    // so that at every moment both names hold a whole file: the new one and
    // the one before it. Without a file to keep, or when keepOld is false, the
    // copy is left as it is. Failing to keep the copy does not stop the write;
    // *copyKept says whether it was kept.
    Status writeBytesKeepingCopy(const std::string& name, std::string_view bytes,
                                 const std::string& copy, bool keepOld = true,
                                 bool* copyKept = nullptr);

    bool exists(const std::string& name) const;  // a regular file of that name
    // Removing a name that is not there succeeds.
    Status remove(const std::string& name);
    // Atomically replaces `to` with `from`; a missing `from` fails with "missing".
    Status rename(const std::string& from, const std::string& to);

    // One game per folder: takes the folder's lock and holds it until this
    // Storage is destroyed or the process ends, however it ends. Fails when
    // another process holds it, saying so. A folder the game may only read,
    // or something else in the lock file's place, still locks.
    Status lock();
    bool locked() const { return dirLockFd_ >= 0; }
    // Removes the temporaries this class leaves when a process dies mid-write
    // (".<name>.<pid>-<n>.tmp" of a valid name), and nothing else. Only while
    // holding the lock: another game's write in progress is never touched.
    void removeStaleTemporaries();
    // The lock's file in the folder (a dotfile, so never a valid name).
    static constexpr const char* kLockFile = ".brisvane.lock";

    // dir + "/" + name; "" for an invalid name.
    std::string path(const std::string& name) const;
    const std::string& dir() const { return dir_; }

private:
    Status ensureDir();
    Status syncDir();
    // Writes bytes into a new synced and closed temporary beside `name`.
    Status writeTemporary(const std::string& name, std::string_view bytes, std::string& temp);
    bool keepCopy(const std::string& target, const std::string& copy);

    std::string dir_;
    std::shared_ptr<FileOps> ops_;
    unsigned long tempCounter_ = 0;
    int dirLockFd_ = -1;  // the folder's own lock
    int lockFd_ = -1;     // the lock file's, where there is one
};

}  // namespace bv
