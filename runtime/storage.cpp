/*
 * Reads whole files up to a size limit, replaces files in one folder in a single step, and uses
 * flock to keep a second game out of that folder. Storage checks the name before a read, then
 * hands over to ops_, which by default ends in readFileWithin; record reads go on to parse JSON.
 * Writes meet in writeBytesKeepingCopy, which fills a synced temporary, keeps the old file if
 * asked, renames the temporary over the target and syncs the folder. lock() has to succeed before
 * removeStaleTemporaries does anything.
 */
#include "runtime/storage.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace bv {

FileRead FileOps::read(const std::string& path, size_t limit) {
    return readFileWithin(path, limit);
}
bool FileOps::regularFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}
int FileOps::open(const std::string& path, int flags, mode_t mode) {
    return ::open(path.c_str(), flags, mode);
}
ssize_t FileOps::write(int fd, const void* data, size_t size) {
    return ::write(fd, data, size);
}
int FileOps::fsync(int fd) {
    return ::fsync(fd);
}
int FileOps::close(int fd) {
    return ::close(fd);
}
int FileOps::rename(const std::string& from, const std::string& to) {
    return ::rename(from.c_str(), to.c_str());
}
int FileOps::unlink(const std::string& path) {
    return ::unlink(path.c_str());
}
int FileOps::link(const std::string& from, const std::string& to) {
    return ::link(from.c_str(), to.c_str());
}

namespace {

std::string errnoText(int err) {
    return std::strerror(err);
}

bool allDigits(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// ".<valid name>.<pid>-<counter>.tmp", as writeTemporary makes them.
bool isOurTemporary(const std::string& n) {
    // The size test comes first because compare() throws if its start lies past the end of the
    // string, which n.size() - 4 would for a very short name.
    if (n.size() < 9 || n[0] != '.' || n.compare(n.size() - 4, 4, ".tmp") != 0) return false;
    // Drops the leading dot and ".tmp". For ".save.812-3.tmp" the body is "save.812-3"; the last
    // dot splits it into "save" and "812-3", so a name with dots of its own, such as "a.json",
    // still comes out whole.
    std::string_view body(n.data() + 1, n.size() - 5);
    size_t dot = body.rfind('.');
    if (dot == std::string_view::npos) return false;
    std::string_view stamp = body.substr(dot + 1);
    size_t dash = stamp.find('-');
    if (dash == std::string_view::npos || !allDigits(stamp.substr(0, dash)) ||
        !allDigits(stamp.substr(dash + 1)))
        return false;
    return Storage::validName(body.substr(0, dot));
}

}  // namespace

FileRead readFileWithin(const std::string& path, size_t limit) {
    FileRead r;
    // "<verb> <path>: <reason>", or "<path> <reason>" without a verb.
    auto failAs = [&](StorageError e, const std::string& verb, std::string reason) {
        r.error = e;
        // The message is built before the next line moves reason away. With path "d/id" and limit
        // 4096, the form without a verb gives "d/id is too large: 5000 bytes, over the limit of
        // 4096 bytes; not read".
        r.message = verb.empty() ? path + " " + reason : verb + " " + path + ": " + reason;
        r.reason = std::move(reason);
        r.bytes.clear();
        return r;
    };
    auto fail = [&](StorageError e, std::string why) {
        r.error = e;
        r.message = std::move(why);
        r.reason = r.message;
        r.bytes.clear();
        return r;
    };
    // Non-blocking, so that a pipe without a writer never holds up the open.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENOENT) return fail(StorageError::Missing, "missing");
        return failAs(StorageError::Unreadable, "cannot open", errnoText(errno));
    }
    // The checks use the open descriptor, not the path, so they describe the very file that is
    // read even if the name is pointed elsewhere in the meantime.
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        int err = errno;
        ::close(fd);
        return failAs(StorageError::Unreadable, "cannot look at", errnoText(err));
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return failAs(StorageError::Unreadable, "cannot read", "not a regular file");
    }
    auto tooLarge = [&](const std::string& size) {
        ::close(fd);
        return failAs(StorageError::Unreadable, "",
                      "is too large: " + size + ", over the limit of " + std::to_string(limit) +
                          " bytes; not read");
    };
    // A file of exactly limit bytes passes. The sign is tested first, since a negative size would
    // turn into a huge number in the cast.
    if (st.st_size < 0 || uint64_t(st.st_size) > limit)
        return tooLarge(std::to_string(st.st_size) + " bytes");
    r.bytes.reserve(size_t(st.st_size));
    char buf[65536];
    // Only a read of 0 bytes ends the loop, as one read may return less than was asked for. The
    // collected bytes never exceed limit, so the subtraction below cannot wrap: with limit 4096
    // and 4000 bytes held, a further 96 are accepted and 97 are refused.
    for (;;) {
        size_t want = sizeof buf;
        ssize_t n = ::read(fd, buf, want);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            int err = errno;
            ::close(fd);
            return failAs(StorageError::Unreadable, "cannot read", errnoText(err));
        }
        // A file that grows while it is read is held to the same limit.
        if (size_t(n) > limit - r.bytes.size()) return tooLarge("more than that");
        r.bytes.append(buf, size_t(n));
    }
    ::close(fd);
    return r;
}

Result<std::string> readWholeFile(const std::string& path, size_t limit) {
    FileRead r = readFileWithin(path, limit);
    if (!r.ok()) return Result<std::string>::fail(r.message);
    return std::move(r.bytes);
}

// Trailing slashes go so that dir_ + "/" + name has one separator: "saves//" becomes "saves". A
// lone "/" is kept, and an empty dir means the current folder.
Storage::Storage(std::string dir, std::shared_ptr<FileOps> ops)
    : dir_(std::move(dir)), ops_(ops ? std::move(ops) : std::make_shared<FileOps>()) {
    while (dir_.size() > 1 && dir_.back() == '/') dir_.pop_back();
    if (dir_.empty()) dir_ = ".";
    // A failure here shows again, with its reason, at the first write.
    (void)ensureDir();
}

// Closing a descriptor gives up its lock. The lock file goes first, so that a game which then gets
// the folder's lock does not find the lock file still held.
Storage::~Storage() {
    if (lockFd_ >= 0) ::close(lockFd_);
    if (dirLockFd_ >= 0) ::close(dirLockFd_);
}

// Without '/' or a zero byte among the allowed characters, a valid name cannot lead out of dir_ or
// be cut short in a system call. The ranges are spelled out so that the locale has no say.
bool Storage::validName(std::string_view name) {
    if (name.empty() || name.size() > 100 || name[0] == '.') return false;
    for (char c : name) {
        bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                  c == '.' || c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;  // "." and ".." already fail the leading-dot rule
}

std::string Storage::path(const std::string& name) const {
    return validName(name) ? dir_ + "/" + name : std::string();
}

Status Storage::ensureDir() {
    std::error_code ec;
    if (std::filesystem::is_directory(dir_, ec)) return {};
    std::filesystem::create_directories(dir_, ec);
    // The folder's presence decides, not the result of the creation, so it also counts as success
    // when another process made the folder in between.
    if (std::filesystem::is_directory(dir_, ec)) return {};
    return Status::fail("cannot create storage directory " + dir_ + ": " +
                        (ec ? ec.message() : std::string("not a directory")));
}

// Takes the folder's lock first, then the lock file's, without waiting for either. A second call
// on a locked Storage succeeds at once. Another Storage on the same folder is refused even within
// this process, because flock ties a lock to each separate open.
Status Storage::lock() {
    if (locked()) return {};
    if (Status s = ensureDir(); !s) return s;
    // The folder itself is what is locked: that works in a folder this game
    // may not write (it plays on, and says its saves fail) and whatever lies
    // where the lock file should be. The lock file is locked as well where it
    // can be, for games that know only it. Either lock belongs to its open
    // file; the system drops it when the process ends, so a killed game never
    // blocks the next start.
    int dirFd = ::open(dir_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0)
        return Status::fail("cannot open the storage folder " + dir_ + ": " + errnoText(errno));
    // err is passed in as a value, so it is taken from errno before close() can change it.
    auto refuse = [&](int fd, int err) {
        ::close(fd);
        if (err == EWOULDBLOCK)
            return Status::fail("the game is already running with the storage folder " + dir_);
        return Status::fail("cannot lock the storage folder " + dir_ + ": " + errnoText(err));
    };
    if (::flock(dirFd, LOCK_EX | LOCK_NB) != 0) return refuse(dirFd, errno);
    const std::string p = dir_ + "/" + kLockFile;
    // O_NOFOLLOW makes the open fail on a symbolic link in the lock file's place, and O_NONBLOCK
    // keeps a pipe there from holding up the start. Failing to open the file is no error: fd stays
    // -1 and the folder's lock alone counts.
    const int flags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY;
    int fd = ::open(p.c_str(), O_RDWR | O_CREAT | flags, 0644);
    if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM))
        fd = ::open(p.c_str(), O_RDONLY | flags);  // one left by an earlier run
    struct stat st {};
    if (fd >= 0 && (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
        ::close(fd);
        fd = -1;
    }
    // A lock file held elsewhere refuses the whole lock even though the folder's was free. Both
    // descriptors are then closed, so a failed lock() holds nothing.
    if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        int err = errno;
        ::close(dirFd);
        return refuse(fd, err);
    }
    // Stored only once everything has succeeded, since locked() goes by dirLockFd_ alone.
    dirLockFd_ = dirFd;
    lockFd_ = fd;
    return {};
}

void Storage::removeStaleTemporaries() {
    if (!locked()) return;
    std::error_code ec;
    std::filesystem::directory_iterator it(dir_, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        std::string n = it->path().filename().string();
        if (isOurTemporary(n) && it->is_regular_file(ec)) ::unlink(it->path().c_str());
    }
}

// Syncing a file does not cover its entry in the folder, so a rename or removal needs this step of
// its own to last through a power cut.
Status Storage::syncDir() {
    int fd = ops_->open(dir_, O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (fd < 0) return Status::fail("cannot open directory " + dir_ + ": " + errnoText(errno));
    int rc = ops_->fsync(fd);
    // Saved before close() can overwrite it; it is looked at only when the fsync failed.
    int err = errno;
    ops_->close(fd);
    // Some filesystems cannot sync a directory; that is not a failed write.
    if (rc != 0 && err != EINVAL && err != ENOTSUP)
        return Status::fail("cannot sync directory " + dir_ + ": " + errnoText(err));
    return {};
}

RecordRead Storage::readRecordEx(const std::string& name, size_t limit) const {
    RecordRead r;
    if (!validName(name)) {
        r.error = StorageError::BadName;
        r.message = "bad record name \"" + name + "\"";
        return r;
    }
    FileRead f = ops_->read(dir_ + "/" + name, limit);
    if (!f.ok()) {
        r.error = f.error;
        r.message = std::move(f.message);
        return r;
    }
    // Has to come before the parser, which would otherwise be handed empty text for a file that
    // writeEmpty made.
    if (f.bytes.empty()) {
        r.value = Value::null();
        return r;
    }
    auto parsed = parseJson(f.bytes);
    if (!parsed) {
        r.error = StorageError::Malformed;
        r.message = "record " + name + ": " + parsed.error();
        return r;
    }
    r.value = std::move(parsed.value());
    return r;
}

Result<Value> Storage::readRecord(const std::string& name, size_t limit) const {
    RecordRead r = readRecordEx(name, limit);
    if (!r.ok()) return Result<Value>::fail(r.message);
    return std::move(r.value);
}

Result<std::string> Storage::readBytes(const std::string& name, size_t limit) const {
    if (!validName(name)) return Result<std::string>::fail("bad file name \"" + name + "\"");
    FileRead r = ops_->read(dir_ + "/" + name, limit);
    if (!r.ok()) return Result<std::string>::fail(r.message);
    return std::move(r.bytes);
}

// Puts the temporary's path in temp; after success the caller must rename or unlink it. For the
// name "save", process 812 and counter 3 the file is ".save.812-3.tmp", the shape isOurTemporary
// looks for, so the two must change together.
Status Storage::writeTemporary(const std::string& name, std::string_view bytes, std::string& temp) {
    const std::string target = dir_ + "/" + name;
    auto failWith = [&](const char* step, int err) {
        return Status::fail("cannot write " + target + ": " + step + ": " + errnoText(err));
    };
    int fd = -1;
    // O_EXCL refuses a name already in use, perhaps left by a dead process with the same id, and
    // the next attempt takes a new number. Any other error ends the search at once.
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = dir_ + "/." + name + "." + std::to_string(::getpid()) + "-" +
               std::to_string(++tempCounter_) + ".tmp";
        fd = ops_->open(temp, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST) return failWith("create temporary", errno);
    }
    if (fd < 0) return failWith("create temporary", EEXIST);

    // From here on a failure must not leave the temporary behind.
    auto abandon = [&](const char* step, int err, bool open) {
        if (open) ops_->close(fd);
        ops_->unlink(temp);
        return failWith(step, err);
    };
    // A write may take only part of the bytes, so done moves on by what was accepted: of 10 bytes
    // with 4 taken, the next call offers the last 6. An interrupted call is repeated. Empty input
    // skips the loop and leaves a zero-byte file.
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ops_->write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // A write that returns 0 sets no errno, so it is reported as a full disk instead of with a
        // leftover number.
        if (n <= 0) return abandon("write", n == 0 ? ENOSPC : errno, true);
        done += size_t(n);
    }
    // The bytes must reach the disk before the caller's rename; otherwise a power cut could leave
    // the target's name on a file with missing content.
    if (ops_->fsync(fd) != 0) return abandon("sync", errno, true);
    // After a failed close the descriptor must not be closed again, as its number may already
    // belong to another file, hence the false.
    if (ops_->close(fd) != 0) return abandon("close", errno, false);
    return {};
}

Status Storage::writeBytes(const std::string& name, std::string_view bytes) {
    return writeBytesKeepingCopy(name, bytes, std::string(), false);
}

// Expects a copy name the caller has checked. A false result means the copy was not renewed, and
// the caller goes on with its write.
bool Storage::keepCopy(const std::string& target, const std::string& copy) {
    // A second name for the file about to be replaced: no bytes are written,
    // and the copy is whole the moment it appears.
    const std::string copyPath = dir_ + "/" + copy;
    std::string linkTemp = dir_ + "/." + copy + "." + std::to_string(::getpid()) + "-" +
                           std::to_string(++tempCounter_) + ".tmp";
    // link() refuses a name that exists, so it cannot replace an older copy directly. The link
    // gets a temporary name first, and the rename then puts it over the old copy in one step.
    if (ops_->link(target, linkTemp) == 0) {
        if (ops_->rename(linkTemp, copyPath) == 0) return true;
        ops_->unlink(linkTemp);
        return false;
    }
    // There is no file to keep yet, as on a first save, so copying bytes would be pointless.
    if (errno == ENOENT) return false;
    // A filesystem without links: copy the bytes instead.
    FileRead old = ops_->read(target, FileLimit::kLevelPackage);
    if (!old.ok()) return false;
    std::string temp;
    if (!writeTemporary(copy, old.bytes, temp)) return false;
    if (ops_->rename(temp, copyPath) == 0) return true;
    ops_->unlink(temp);
    return false;
}

Status Storage::writeBytesKeepingCopy(const std::string& name, std::string_view bytes,
                                      const std::string& copy, bool keepOld, bool* copyKept) {
    if (copyKept) *copyKept = false;
    if (!validName(name)) return Status::fail("bad file name \"" + name + "\"");
    // The copy's name is checked only when it is used, which lets writeBytes pass an empty one. A
    // copy with the target's own name would be overwritten by the final rename.
    if (keepOld && (!validName(copy) || copy == name))
        return Status::fail("bad file name \"" + copy + "\"");
    if (Status s = ensureDir(); !s) return s;
    const std::string target = dir_ + "/" + name;
    std::string temp;
    // The new bytes are complete on disk before the copy is touched, so a full disk changes
    // neither file. keepCopy must in turn run before the rename below, because afterwards target
    // already names the new content.
    if (Status s = writeTemporary(name, bytes, temp); !s) return s;
    if (keepOld) {
        bool kept = keepCopy(target, copy);
        if (copyKept) *copyKept = kept;
    }
    if (ops_->rename(temp, target) != 0) {
        int err = errno;
        ops_->unlink(temp);
        return Status::fail("cannot write " + target + ": rename: " + errnoText(err));
    }
    // The new content is in place; a failed directory sync means it may not
    // survive a power cut, which the caller should still hear about.
    return syncDir();
}

Status Storage::writeRecord(const std::string& name, const Value& record) {
    return writeBytes(name, toJson(record));
}

Status Storage::writeEmpty(const std::string& name) {
    return writeBytes(name, {});
}

bool Storage::exists(const std::string& name) const {
    return validName(name) && ops_->regularFile(dir_ + "/" + name);
}

Status Storage::remove(const std::string& name) {
    if (!validName(name)) return Status::fail("bad file name \"" + name + "\"");
    if (ops_->unlink(dir_ + "/" + name) != 0) {
        if (errno == ENOENT) return {};
        return Status::fail("cannot remove " + dir_ + "/" + name + ": " + errnoText(errno));
    }
    // An error from here means the file is gone from the folder but the removal may not be
    // lasting.
    return syncDir();
}

Status Storage::rename(const std::string& from, const std::string& to) {
    if (!validName(from)) return Status::fail("bad file name \"" + from + "\"");
    if (!validName(to)) return Status::fail("bad file name \"" + to + "\"");
    if (ops_->rename(dir_ + "/" + from, dir_ + "/" + to) != 0) {
        // The bare word matches what reads report for an absent file, so callers can test for it
        // in the same way.
        if (errno == ENOENT) return Status::fail("missing");
        return Status::fail("cannot rename " + from + " to " + to + ": " + errnoText(errno));
    }
    return syncDir();
}

}  // namespace bv
