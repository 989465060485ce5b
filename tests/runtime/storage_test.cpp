/*
 * Checks Storage against a real directory on disk: which names it takes, how reads tell one
 * failure from another, that a write replaces a file whole or leaves it alone, who may sweep
 * temporaries, and how reads are held to a size limit. A test that needs a fault hands Storage a
 * FailingOps, which passes calls to the real ones except at one chosen step. Results are then
 * mostly checked through putFile, fileBytes and listing, which go to the disk without Storage.
 * Faults are armed after Storage is constructed and the old files are in place, so that the setup
 * itself is not what fails.
 */
#include "runtime/storage.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace bv {
namespace {

namespace fs = std::filesystem;

// Owns one uniquely named directory and deletes it with its contents on destruction. An empty
// path() means creation failed.
class TempDir {
public:
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "bv_storage_XXXXXX").string();
        // mkdtemp overwrites the trailing X characters in place, so it needs a writable,
        // NUL-terminated buffer and not the string's const data.
        std::vector<char> buf(pattern.begin(), pattern.end());
        buf.push_back('\0');
        if (::mkdtemp(buf.data())) path_ = buf.data();
    }
    ~TempDir() {
        // The error_code overload reports a failed removal through ec, where the other overload
        // would throw out of a destructor.
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// Plants a file without going through Storage, so tests can create names Storage itself refuses,
// such as ".save.4242-7.tmp". The stream closes on return, so the bytes are in the file before the
// next step looks at it.
void putFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// A file that cannot be opened gives "", the same as an empty one. Comparing with non-empty bytes
// therefore also shows that the file exists.
std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Every entry in the directory, dotfiles included.
std::set<std::string> listing(const std::string& dir) {
    std::set<std::string> names;
    std::error_code ec;
    // With ec, a directory that cannot be opened gives the end iterator, so the result is an empty
    // set and the test goes on.
    for (const auto& e : fs::directory_iterator(dir, ec))
        names.insert(e.path().filename().string());
    return names;
}

// The real calls, failing at one chosen step, optionally writing in small
// pieces. Counts every call so tests can tell the filesystem was not touched.
class FailingOps : public FileOps {
public:
    // An open with O_DIRECTORY counts as OpenDir and any other open as CreateTemp. unlink has no
    // step here, so removing a temporary after a failure goes to the real call.
    enum class Step {
        None,
        CreateTemp,
        Write,
        SyncFile,
        CloseFile,
        Rename,
        OpenDir,
        SyncDir,
        Link
    };

    Step failAt = Step::None;
    // The errno value the failing step reports. Tests change it where the code must treat one
    // cause differently, such as EPERM from link or EINVAL from a directory sync.
    int err = EIO;
    // Upper bound on the bytes passed on by one write call; the default leaves writes uncut.
    size_t chunk = std::numeric_limits<size_t>::max();
    // How many write calls succeed before Step::Write takes effect. The count runs over the life
    // of the object, not per file, so once the limit is reached later files fail at their first
    // write.
    int writesBeforeFailure = 0;
    bool writeReturnsZero = false;  // a full disk as some systems report it
    int calls = 0;

    int open(const std::string& path, int flags, mode_t mode) override {
        ++calls;
        bool dir = (flags & O_DIRECTORY) != 0;
        if (failAt == (dir ? Step::OpenDir : Step::CreateTemp)) return fail();
        int fd = FileOps::open(path, flags, mode);
        // fsync and close receive only a descriptor number, so directory descriptors are
        // remembered here to tell SyncDir from SyncFile.
        if (dir && fd >= 0) dirFds_.insert(fd);
        return fd;
    }
    ssize_t write(int fd, const void* data, size_t size) override {
        ++calls;
        // writes_ advances only while Step::Write is armed, because && stops early otherwise. With
        // writesBeforeFailure 3, calls seeing 0, 1 and 2 go through and the one seeing 3 fails; at
        // a chunk of 7 that leaves at most 21 bytes written.
        if (failAt == Step::Write && writes_++ >= writesBeforeFailure) {
            // errno is left as it was, so the caller has to recognise zero progress by the return
            // value alone.
            if (writeReturnsZero) return 0;
            return fail();
        }
        return FileOps::write(fd, data, std::min(size, chunk));
    }
    int fsync(int fd) override {
        ++calls;
        if (failAt == (dirFds_.count(fd) ? Step::SyncDir : Step::SyncFile)) return fail();
        return FileOps::fsync(fd);
    }
    int close(int fd) override {
        ++calls;
        // The number is forgotten on close because the system may reuse it for an ordinary file,
        // which would then be taken for a directory in fsync.
        bool dir = dirFds_.erase(fd) > 0;
        // The descriptor is really closed even when a failure is to be reported, so the test leaks
        // none. Calling fail() afterwards also keeps the real close from overwriting the chosen
        // errno.
        int rc = FileOps::close(fd);
        if (!dir && failAt == Step::CloseFile) return fail();
        return rc;
    }
    int rename(const std::string& from, const std::string& to) override {
        ++calls;
        // Nothing has moved at this point, so the temporary still exists and the caller has to
        // remove it.
        if (failAt == Step::Rename) return fail();
        return FileOps::rename(from, to);
    }
    int unlink(const std::string& path) override {
        ++calls;
        return FileOps::unlink(path);
    }
    int link(const std::string& from, const std::string& to) override {
        ++calls;
        if (failAt == Step::Link) return fail();
        return FileOps::link(from, to);
    }

private:
    // Follows the POSIX convention the callers rely on: the cause in errno and -1 as the result.
    int fail() {
        errno = err;
        return -1;
    }
    std::set<int> dirFds_;
    int writes_ = 0;
};

// Gives each test its own temporary directory. The store sits one level below it and is not
// created here, so tests can see Storage create it, and a name like "../escape" would land inside
// the temporary directory where it can be looked for.
class StorageTest : public ::testing::Test {
protected:
    // A fatal failure here skips the test body. With an empty path, dir() would be "/store" at the
    // root of the filesystem, and some tests call remove_all on it.
    void SetUp() override { ASSERT_FALSE(tmp_.path().empty()); }

    std::string dir() const { return tmp_.path() + "/store"; }
    std::string file(const std::string& name) const { return dir() + "/" + name; }

    TempDir tmp_;
};

// A nested record with maps, lists, integers, doubles and text. Its fifty levels make well over a
// thousand bytes of JSON, so a chunk of 7 splits it into many writes and a failure after three of
// them falls mid-file.
Value sampleRecord() {
    Value levels = Value::newList();
    for (int i = 0; i < 50; ++i) {
        Value level = Value::newMap();
        level.put("id", Value(i));
        level.put("best", Value(i * 1.5));
        level.put("found", Value::newList());
        levels.push(level);
    }
    Value rec = Value::newMap();
    rec.put("levels", levels);
    rec.put("name", Value("new save"));
    return rec;
}

// ---- names ------------------------------------------------------------------

TEST(StorageNames, ValidName) {
    struct Case {
        std::string name;
        bool valid;
    };
    // The table fixes the length limit at 100 and refuses a leading dot, which keeps the dotted
    // names of temporaries out of reach of callers. The entry with an embedded NUL passes its
    // length explicitly, since the literal would otherwise end at "a".
    const Case cases[] = {
        {"a", true},
        {"save.json", true},
        {"Az09._-", true},
        {"a..b", true},
        {"trailing.", true},
        {"-lead", true},
        {std::string(100, 'x'), true},
        {std::string(101, 'x'), false},
        {"", false},
        {".", false},
        {"..", false},
        {".hidden", false},
        {".save.123-1.tmp", false},
        {"a/b", false},
        {"../up", false},
        {"/abs", false},
        {"a\\b", false},
        {"a b", false},
        {"star*", false},
        {"caf\xC3\xA9", false},
        {std::string("a\0b", 3), false},
        {"a\n", false},
    };
    for (const auto& c : cases) EXPECT_EQ(Storage::validName(c.name), c.valid) << c.name;
}

TEST_F(StorageTest, BadNamesAreRefusedWithoutTouchingFiles) {
    auto ops = std::make_shared<FailingOps>();
    Storage s(dir(), ops);
    // Construction may use ops as well, so the count restarts here and covers just the refused
    // operations.
    ops->calls = 0;
    const std::vector<std::string> badNames = {"",    "..",        ".x",
                                               "a/b", "../escape", std::string(101, 'n')};
    for (const std::string& bad : badNames) {
        EXPECT_FALSE(s.writeRecord(bad, Value(1))) << bad;
        EXPECT_FALSE(s.writeBytes(bad, "x")) << bad;
        EXPECT_FALSE(s.writeEmpty(bad)) << bad;
        EXPECT_FALSE(s.remove(bad)) << bad;
        // rename takes two names, so a bad one is tried in each position with a valid one in the
        // other.
        EXPECT_FALSE(s.rename(bad, "ok")) << bad;
        EXPECT_FALSE(s.rename("ok", bad)) << bad;
        EXPECT_FALSE(s.exists(bad)) << bad;
        EXPECT_FALSE(s.readBytes(bad).ok()) << bad;
        EXPECT_EQ(s.readRecordEx(bad).error, StorageError::BadName) << bad;
        EXPECT_EQ(s.path(bad), "") << bad;
    }
    EXPECT_EQ(ops->calls, 0);
    EXPECT_TRUE(listing(dir()).empty());
    // "../escape" joined to the store directory would resolve to this path.
    EXPECT_FALSE(fs::exists(tmp_.path() + "/escape"));
}

// ---- reading and writing ----------------------------------------------------

TEST_F(StorageTest, CreatesItsDirectoryAndNamesPaths) {
    // The trailing slash is deliberate: dir() must drop it so that path() joins with a single
    // slash.
    std::string nested = tmp_.path() + "/a/b/c/";
    Storage s(nested);
    EXPECT_TRUE(fs::is_directory(nested));
    EXPECT_EQ(s.dir(), tmp_.path() + "/a/b/c");
    EXPECT_EQ(s.path("rec"), tmp_.path() + "/a/b/c/rec");
    ASSERT_TRUE(s.writeRecord("rec", Value(1)));
    // Removed behind our back: the next write makes it again.
    fs::remove_all(tmp_.path() + "/a");
    ASSERT_TRUE(s.writeRecord("rec", Value(2)));
    EXPECT_EQ(s.readRecord("rec").value(), Value(2));
}

TEST_F(StorageTest, RecordRoundTrip) {
    Storage s(dir());
    Value rec = sampleRecord();
    ASSERT_TRUE(s.writeRecord("save", rec));
    EXPECT_TRUE(s.exists("save"));
    auto back = s.readRecord("save");
    ASSERT_TRUE(back.ok()) << back.error();
    EXPECT_EQ(back.value(), rec);
    // The file holds exactly the JSON text, with no header or trailing newline added.
    EXPECT_EQ(fileBytes(file("save")), toJson(rec));
    EXPECT_EQ(listing(dir()), std::set<std::string>{"save"});
}

TEST_F(StorageTest, ReadsTellMissingFromEmptyFromBroken) {
    Storage s(dir());
    putFile(file("empty"), "");
    putFile(file("garbage"), "{\"levels\": [1, 2");
    putFile(file("blank"), " \n");
    // The explicit length matters: the literal starts with a NUL, so without it the file would be
    // empty and read without error.
    putFile(file("binary"), std::string("\x00\xFF\x10", 3));
    putFile(file("good"), R"({"a":[1,2.0]})");
    fs::create_directory(file("adir"));
    struct Case {
        const char* name;
        StorageError error;
    };
    // A file of zero bytes is a valid null record, while one holding only whitespace is malformed.
    // A directory is unreadable rather than missing, since something does exist under that name.
    const Case cases[] = {
        {"nothing", StorageError::Missing},   {"empty", StorageError::None},
        {"garbage", StorageError::Malformed}, {"blank", StorageError::Malformed},
        {"binary", StorageError::Malformed},  {"good", StorageError::None},
        {"adir", StorageError::Unreadable},
    };
    for (const auto& c : cases) {
        RecordRead r = s.readRecordEx(c.name);
        EXPECT_EQ(r.error, c.error) << c.name << ": " << r.message;
        auto plain = s.readRecord(c.name);
        // readRecord must agree with readRecordEx, and the text "missing" is kept for absence so
        // that callers can tell it from damage.
        EXPECT_EQ(plain.ok(), c.error == StorageError::None) << c.name;
        if (c.error == StorageError::Missing) {
            EXPECT_EQ(r.message, "missing");
            EXPECT_EQ(plain.error(), "missing");
        } else if (c.error != StorageError::None) {
            EXPECT_FALSE(r.message.empty());
            EXPECT_NE(plain.error(), "missing") << c.name;
        }
    }
    EXPECT_TRUE(s.readRecord("empty")->isNull());
    EXPECT_EQ(s.readRecord("good")->get("a").at(1), Value(2.0));
    EXPECT_NE(s.readRecordEx("garbage").message.find("byte "), std::string::npos);
    EXPECT_FALSE(s.exists("adir"));  // not a regular file
}

TEST_F(StorageTest, BytesAndEmptyFiles) {
    Storage s(dir());
    // Length 8 counts the leading NUL, two more raw bytes, four letters and the newline; a NUL
    // must not cut the content short.
    std::string blob("\x00\x01\xFFtext\n", 8);
    ASSERT_TRUE(s.writeBytes("blob", blob));
    EXPECT_EQ(s.readBytes("blob").value(), blob);
    ASSERT_TRUE(s.writeEmpty("blob"));  // truncates existing content
    EXPECT_EQ(fs::file_size(file("blob")), 0u);
    EXPECT_EQ(s.readBytes("blob").value(), "");
    EXPECT_TRUE(s.readRecord("blob")->isNull());
    ASSERT_TRUE(s.writeEmpty("fresh"));
    EXPECT_TRUE(s.exists("fresh"));
    EXPECT_EQ(s.readBytes("none").error(), "missing");
    EXPECT_FALSE(s.readBytes(".").ok());
}

TEST_F(StorageTest, RemoveAndRename) {
    Storage s(dir());
    ASSERT_TRUE(s.writeRecord("a", Value("A")));
    ASSERT_TRUE(s.writeRecord("b", Value("B")));
    ASSERT_TRUE(s.rename("a", "b"));  // replaces b
    EXPECT_FALSE(s.exists("a"));
    EXPECT_EQ(s.readRecord("b").value(), Value("A"));
    // The earlier rename moved "a" away, so the source no longer exists.
    EXPECT_EQ(s.rename("a", "c").error(), "missing");
    ASSERT_TRUE(s.remove("b"));
    EXPECT_FALSE(s.exists("b"));
    EXPECT_TRUE(s.remove("b"));  // already gone is fine
    EXPECT_TRUE(listing(dir()).empty());
}

TEST_F(StorageTest, DirectoryPathThatIsAFileFailsWithAReason) {
    putFile(tmp_.path() + "/plainfile", "x");
    Storage s(tmp_.path() + "/plainfile");
    Status st = s.writeRecord("rec", Value(1));
    ASSERT_FALSE(st);
    EXPECT_NE(st.error().find("plainfile"), std::string::npos) << st.error();
    // Looking up a name beneath a plain file must not come back as Missing, which would make a
    // misplaced store look like a new one.
    EXPECT_EQ(s.readRecordEx("rec").error, StorageError::Unreadable);
    EXPECT_EQ(fileBytes(tmp_.path() + "/plainfile"), "x");
}

// ---- atomic writes ----------------------------------------------------------

TEST_F(StorageTest, FailedWriteLeavesOldFileWholeAndNoTemporary) {
    using Step = FailingOps::Step;
    struct Case {
        const char* what;
        Step step;
        int writesBeforeFailure;
        bool returnsZero;
        const char* inError;
    };
    // Each row breaks one step up to and including the rename, the point before which the old file
    // must stay untouched. In the row that makes no progress, write returns 0 and the error must
    // still say there is no space.
    const Case cases[] = {
        {"create temporary", Step::CreateTemp, 0, false, "create temporary"},
        {"first write", Step::Write, 0, false, "write"},
        {"write after some bytes", Step::Write, 3, false, "write"},
        {"write makes no progress", Step::Write, 2, true, "No space"},
        {"sync file", Step::SyncFile, 0, false, "sync"},
        {"close file", Step::CloseFile, 0, false, "close"},
        {"rename", Step::Rename, 0, false, "rename"},
    };
    const std::string oldBytes = R"({"old":true})";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir());
        auto ops = std::make_shared<FailingOps>();
        // The constructor creates the directory that remove_all just deleted, so it has to come
        // before putFile.
        Storage s(dir(), ops);
        putFile(file("save"), oldBytes);
        ops->failAt = c.step;
        ops->chunk = 7;  // several writes, so a failure can land mid-file
        ops->writesBeforeFailure = c.writesBeforeFailure;
        ops->writeReturnsZero = c.returnsZero;

        Status st = s.writeRecord("save", sampleRecord());
        ASSERT_FALSE(st);
        EXPECT_NE(st.error().find(c.inError), std::string::npos) << st.error();
        EXPECT_NE(st.error().find("save"), std::string::npos) << st.error();
        EXPECT_EQ(fileBytes(file("save")), oldBytes);
        EXPECT_EQ(listing(dir()), std::set<std::string>{"save"});

        // A failed first write of a new record leaves nothing at all.
        EXPECT_FALSE(s.writeBytes("other", "data"));
        EXPECT_EQ(listing(dir()), std::set<std::string>{"save"});

        // Keeping a copy: both names still hold a whole file afterwards.
        putFile(file("save.bak"), "older");
        EXPECT_FALSE(s.writeBytesKeepingCopy("save", toJson(sampleRecord()), "save.bak"));
        EXPECT_EQ(fileBytes(file("save")), oldBytes);
        std::string copy = fileBytes(file("save.bak"));
        // The test leaves open whether the copy was replaced before the failing step, but accepts
        // only one whole content or the other, never a mixture.
        EXPECT_TRUE(copy == "older" || copy == oldBytes) << copy;
        EXPECT_EQ(listing(dir()), (std::set<std::string>{"save", "save.bak"}));
    }
}

TEST_F(StorageTest, AWriteKeepsTheFileItReplacesAsTheCopy) {
    for (bool links : {true, false}) {
        SCOPED_TRACE(links ? "with links" : "on a filesystem without links");
        fs::remove_all(dir());
        auto ops = std::make_shared<FailingOps>();
        // When link fails with EPERM the copy has to be made some other way, with the same results
        // as below.
        if (!links) {
            ops->failAt = FailingOps::Step::Link;
            ops->err = EPERM;
        }
        Storage s(dir(), ops);
        // Starts as true so that a call which leaves the flag unset is noticed.
        bool kept = true;
        // Nothing to keep yet.
        ASSERT_TRUE(s.writeBytesKeepingCopy("main", "one", "main.bak", true, &kept));
        EXPECT_FALSE(kept);
        EXPECT_EQ(listing(dir()), std::set<std::string>{"main"});
        ASSERT_TRUE(s.writeBytesKeepingCopy("main", "two", "main.bak", true, &kept));
        EXPECT_TRUE(kept);
        EXPECT_EQ(fileBytes(file("main")), "two");
        EXPECT_EQ(fileBytes(file("main.bak")), "one");
        // A file the caller does not trust is not made the copy.
        ASSERT_TRUE(s.writeBytesKeepingCopy("main", "three", "main.bak", false, &kept));
        EXPECT_FALSE(kept);
        EXPECT_EQ(fileBytes(file("main.bak")), "one");
        // The copy is whatever main held just before: the previous call left "three" there, so the
        // copy goes from "one" to "three" and "two" is never kept.
        ASSERT_TRUE(s.writeBytesKeepingCopy("main", "four", "main.bak", true, &kept));
        EXPECT_EQ(fileBytes(file("main.bak")), "three");
        EXPECT_EQ(listing(dir()), (std::set<std::string>{"main", "main.bak"}));
    }
    Storage s(dir());
    // The copy's name may not equal the file's own name, and it must pass the same name check.
    EXPECT_FALSE(s.writeBytesKeepingCopy("main", "x", "main"));
    EXPECT_FALSE(s.writeBytesKeepingCopy("main", "x", "../main.bak"));
}

// Opening and syncing the directory come after the rename, so a failure there is reported although
// the new content is already visible. A failed Status therefore does not always mean the old
// content remains.
TEST_F(StorageTest, FailedDirectorySyncIsReportedAfterTheNewContentIsIn) {
    using Step = FailingOps::Step;
    for (Step step : {Step::OpenDir, Step::SyncDir}) {
        fs::remove_all(dir());
        auto ops = std::make_shared<FailingOps>();
        Storage s(dir(), ops);
        putFile(file("save"), "1");
        ops->failAt = step;
        Status st = s.writeRecord("save", Value(2));
        ASSERT_FALSE(st);
        EXPECT_NE(st.error().find("directory"), std::string::npos) << st.error();
        EXPECT_EQ(fileBytes(file("save")), "2");
        EXPECT_EQ(listing(dir()), std::set<std::string>{"save"});
    }
}

TEST_F(StorageTest, DirectoriesThatCannotSyncAreNotAFailure) {
    // Some filesystems refuse fsync on a directory; the write itself is fine.
    auto ops = std::make_shared<FailingOps>();
    Storage s(dir(), ops);
    ops->failAt = FailingOps::Step::SyncDir;
    // EINVAL here stands for a directory sync that is not supported, and the write succeeds; the
    // default EIO in the test above counts as a real failure.
    ops->err = EINVAL;
    EXPECT_TRUE(s.writeRecord("save", Value(3)));
    EXPECT_EQ(s.readRecord("save").value(), Value(3));
}

TEST_F(StorageTest, ShortWritesStillWriteEverything) {
    auto ops = std::make_shared<FailingOps>();
    // Each call accepts one byte, so the writer has to continue from where the last call stopped
    // until nothing is left.
    ops->chunk = 1;
    Storage s(dir(), ops);
    Value rec = sampleRecord();
    ASSERT_TRUE(s.writeRecord("save", rec));
    EXPECT_EQ(s.readRecord("save").value(), rec);
}

TEST_F(StorageTest, OnlyTheLockHolderSweepsItsOwnTemporaries) {
    // Made by hand because the leftovers must be in place before any Storage is constructed.
    fs::create_directories(dir());
    putFile(file("save"), R"({"v":1})");
    // The swept form is a dot, a valid record name, a dot, two numbers joined by a dash, then
    // ".tmp". The names below each miss one part of it, such as the leading dot, or "x" where a
    // number belongs.
    putFile(file(".save.4242-7.tmp"), R"({"v":2, "half wri)");
    // Not what a write of ours leaves: another program's, or not a name we write.
    const std::set<std::string> notOurs = {".keep",         ".save.tmp",         ".other.tmp",
                                           ".save.x-1.tmp", ".bad name.1-1.tmp", "save.1-1.tmp"};
    for (const auto& n : notOurs) putFile(file(n), "not ours");
    // The name fits the pattern but it is a directory, which the sweep must leave in place.
    fs::create_directory(file(".dir.1-1.tmp"));
    std::set<std::string> before = listing(dir());

    Storage s(dir());
    s.removeStaleTemporaries();  // without the lock another game may be writing
    EXPECT_EQ(listing(dir()), before);

    ASSERT_TRUE(s.lock());
    s.removeStaleTemporaries();
    std::set<std::string> after = notOurs;
    // Compared with the listing before, just ".save.4242-7.tmp" is gone, and the lock file has
    // been added by lock().
    after.insert({"save", ".dir.1-1.tmp", Storage::kLockFile});
    EXPECT_EQ(listing(dir()), after);
    EXPECT_EQ(s.readRecord("save").value().get("v"), Value(1));

    // One appearing while running is never taken for the record.
    putFile(file(".save.1-1.tmp"), "garbage");
    EXPECT_EQ(s.readRecord("save").value().get("v"), Value(1));
    EXPECT_FALSE(s.exists(".save.1-1.tmp"));
    ASSERT_TRUE(s.writeRecord("save", Value(5)));
    EXPECT_EQ(s.readRecord("save").value(), Value(5));
}

TEST_F(StorageTest, OneHolderOfTheFolderAtATime) {
    // Held by pointer so that the first holder can be destroyed in the middle of the test.
    auto first = std::make_unique<Storage>(dir());
    ASSERT_TRUE(first->lock());
    EXPECT_TRUE(first->locked());
    // The trailing slash names the same folder. Both objects live in one process, so the lock must
    // exclude a second holder there too, which a lock owned by the process, like a POSIX fcntl
    // record lock, would not do.
    Storage second(dir() + "/");
    Status refused = second.lock();
    ASSERT_FALSE(refused);
    EXPECT_NE(refused.error().find("already running"), std::string::npos) << refused.error();
    EXPECT_NE(refused.error().find(dir()), std::string::npos) << refused.error();
    EXPECT_FALSE(second.locked());
    first.reset();  // the holder ends
    EXPECT_TRUE(second.lock());
}

// ---- reads with a limit -----------------------------------------------------

TEST_F(StorageTest, ReadsAreHeldToTheLimitOfTheirKind) {
    Storage s(dir());
    // 98 spaces and "{}" make exactly 100 bytes, so the rows with limits 100 and 99 show that the
    // limit itself is still allowed.
    putFile(file("hundred"), std::string(98, ' ') + "{}");
    fs::create_directory(file("adir"));
    ASSERT_EQ(::mkfifo(file("pipe").c_str(), 0600), 0);
    // The link leads to a device that never reaches end of file, so it has to be refused by its
    // type and not by its size.
    fs::create_symlink("/dev/zero", file("zero"));
    // Sparse: a huge size costs no disk, and a read of it would take minutes.
    putFile(file("huge"), "{}");
    // 5 << 30 is 5 GiB, or 5368709120 bytes. The cast comes before the shift because that value
    // does not fit in a 32-bit int.
    fs::resize_file(file("huge"), uint64_t(5) << 30);
    struct Case {
        const char* name;
        size_t limit;
        bool ok;
        const char* inError;
    };
    const Case cases[] = {
        {"hundred", 100, true, ""},
        {"hundred", 99, false, "too large"},
        {"huge", FileLimit::kSaveRecord, false, "too large"},
        {"zero", FileLimit::kLevelPackage, false, "not a regular file"},
        {"pipe", FileLimit::kSaveRecord, false, "not a regular file"},  // never waits for a writer
        {"adir", FileLimit::kSaveRecord, false, "not a regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " within " + std::to_string(c.limit));
        // The same file is read through three entry points, which must agree on success and on the
        // reason for refusal. readFileWithin takes a full path, the other two a name within the
        // store.
        RecordRead r = s.readRecordEx(c.name, c.limit);
        auto bytes = s.readBytes(c.name, c.limit);
        FileRead plain = readFileWithin(file(c.name), c.limit);
        EXPECT_EQ(r.ok(), c.ok) << r.message;
        EXPECT_EQ(bytes.ok(), c.ok);
        EXPECT_EQ(plain.ok(), c.ok);
        if (c.ok) {
            EXPECT_EQ(r.value, Value::newMap());
            EXPECT_EQ(bytes.value().size(), 100u);
            continue;
        }
        EXPECT_EQ(r.error, StorageError::Unreadable);
        for (const std::string& why : {r.message, bytes.error(), plain.message}) {
            EXPECT_NE(why.find(c.inError), std::string::npos) << why;
            EXPECT_NE(why.find(file(c.name)), std::string::npos) << "names the file: " << why;
        }
        // A refused read hands back no partial content.
        EXPECT_TRUE(plain.bytes.empty());
    }
    // An absent file stays Missing even with a limit given, apart from the refusals above, which
    // are Unreadable.
    EXPECT_EQ(readFileWithin(file("nothing"), 10).error, StorageError::Missing);
    EXPECT_EQ(readWholeFile(file("nothing"), 10).error(), "missing");
}

}  // namespace
}  // namespace bv
