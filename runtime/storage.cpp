#include "runtime/storage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace bv {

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

namespace {

std::string errnoText(int err) {
    return std::strerror(err);
}

bool isTempName(const std::string& n) {
    return n.size() > 5 && n[0] == '.' && n.compare(n.size() - 4, 4, ".tmp") == 0;
}

}  // namespace

Storage::Storage(std::string dir, std::shared_ptr<FileOps> ops)
    : dir_(std::move(dir)), ops_(ops ? std::move(ops) : std::make_shared<FileOps>()) {
    while (dir_.size() > 1 && dir_.back() == '/') dir_.pop_back();
    if (dir_.empty()) dir_ = ".";
    // A failure here shows again, with its reason, at the first write.
    (void)ensureDir();
    removeStrayTemps();
}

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
    if (std::filesystem::is_directory(dir_, ec)) return {};
    return Status::fail("cannot create storage directory " + dir_ + ": " +
                        (ec ? ec.message() : std::string("not a directory")));
}

void Storage::removeStrayTemps() {
    std::error_code ec;
    std::filesystem::directory_iterator it(dir_, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        std::string n = it->path().filename().string();
        if (isTempName(n)) ::unlink(it->path().c_str());
    }
}

Status Storage::syncDir() {
    int fd = ops_->open(dir_, O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (fd < 0) return Status::fail("cannot open directory " + dir_ + ": " + errnoText(errno));
    int rc = ops_->fsync(fd);
    int err = errno;
    ops_->close(fd);
    // Some filesystems cannot sync a directory; that is not a failed write.
    if (rc != 0 && err != EINVAL && err != ENOTSUP)
        return Status::fail("cannot sync directory " + dir_ + ": " + errnoText(err));
    return {};
}

Storage::ReadFault Storage::readFile(const std::string& name, std::string& out,
                                     std::string& why) const {
    std::string p = dir_ + "/" + name;
    int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return ReadFault::Missing;
        why = "cannot open " + p + ": " + errnoText(errno);
        return ReadFault::Unreadable;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        why = "not a regular file: " + p;
        return ReadFault::Unreadable;
    }
    out.clear();
    out.reserve(size_t(st.st_size));
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            why = "cannot read " + p + ": " + errnoText(errno);
            ::close(fd);
            return ReadFault::Unreadable;
        }
        out.append(buf, size_t(n));
    }
    ::close(fd);
    return ReadFault::None;
}

RecordRead Storage::readRecordEx(const std::string& name) const {
    RecordRead r;
    if (!validName(name)) {
        r.error = StorageError::BadName;
        r.message = "bad record name \"" + name + "\"";
        return r;
    }
    std::string bytes, why;
    switch (readFile(name, bytes, why)) {
        case ReadFault::Missing:
            r.error = StorageError::Missing;
            r.message = "missing";
            return r;
        case ReadFault::Unreadable:
            r.error = StorageError::Unreadable;
            r.message = why;
            return r;
        case ReadFault::None:
            break;
    }
    if (bytes.empty()) {
        r.value = Value::null();
        return r;
    }
    auto parsed = parseJson(bytes);
    if (!parsed) {
        r.error = StorageError::Malformed;
        r.message = "record " + name + ": " + parsed.error();
        return r;
    }
    r.value = std::move(parsed.value());
    return r;
}

Result<Value> Storage::readRecord(const std::string& name) const {
    RecordRead r = readRecordEx(name);
    if (!r.ok()) return Result<Value>::fail(r.message);
    return std::move(r.value);
}

Result<std::string> Storage::readBytes(const std::string& name) const {
    if (!validName(name)) return Result<std::string>::fail("bad file name \"" + name + "\"");
    std::string bytes, why;
    switch (readFile(name, bytes, why)) {
        case ReadFault::Missing:
            return Result<std::string>::fail("missing");
        case ReadFault::Unreadable:
            return Result<std::string>::fail(why);
        case ReadFault::None:
            break;
    }
    return bytes;
}

Status Storage::writeBytes(const std::string& name, std::string_view bytes) {
    if (!validName(name)) return Status::fail("bad file name \"" + name + "\"");
    if (Status s = ensureDir(); !s) return s;
    const std::string target = dir_ + "/" + name;
    auto failWith = [&](const char* step, int err) {
        return Status::fail("cannot write " + target + ": " + step + ": " + errnoText(err));
    };

    std::string temp;
    int fd = -1;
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
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ops_->write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return abandon("write", n == 0 ? ENOSPC : errno, true);
        done += size_t(n);
    }
    if (ops_->fsync(fd) != 0) return abandon("sync", errno, true);
    if (ops_->close(fd) != 0) return abandon("close", errno, false);
    if (ops_->rename(temp, target) != 0) return abandon("rename", errno, false);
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
    if (!validName(name)) return false;
    struct stat st {};
    return ::stat((dir_ + "/" + name).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

Status Storage::remove(const std::string& name) {
    if (!validName(name)) return Status::fail("bad file name \"" + name + "\"");
    if (ops_->unlink(dir_ + "/" + name) != 0) {
        if (errno == ENOENT) return {};
        return Status::fail("cannot remove " + dir_ + "/" + name + ": " + errnoText(errno));
    }
    return syncDir();
}

Status Storage::rename(const std::string& from, const std::string& to) {
    if (!validName(from)) return Status::fail("bad file name \"" + from + "\"");
    if (!validName(to)) return Status::fail("bad file name \"" + to + "\"");
    if (ops_->rename(dir_ + "/" + from, dir_ + "/" + to) != 0) {
        if (errno == ENOENT) return Status::fail("missing");
        return Status::fail("cannot rename " + from + " to " + to + ": " + errnoText(errno));
    }
    return syncDir();
}

}  // namespace bv
