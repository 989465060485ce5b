#pragma once
// A shell on the virtual clock for the fuzz targets: the small test art,
// test doubles for every outside service, storage in a folder of its own.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/fakes.h"
#include "runtime/clock.h"
#include "runtime/http.h"
#include "runtime/settings.h"
#include "runtime/sound.h"
#include "runtime/stage.h"
#include "runtime/storage.h"
#include "runtime/symbols.h"
#include "shell/shell_root.h"

namespace bv::fuzz {

// A folder of the fuzz run's own, removed when the run ends; in memory
// (/dev/shm) where there is such a place, so that writes cost no disk.
class ScratchDir {
public:
    explicit ScratchDir(const char* name)
        : dir_((base() / (std::string("bv-fuzz-") + name + "-" + std::to_string(::getpid())))
                   .string()) {
        std::filesystem::create_directories(dir_);
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    const std::string& path() const { return dir_; }

private:
    static std::filesystem::path base() {
        std::error_code ec;
        if (std::filesystem::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK) == 0)
            return "/dev/shm";
        return std::filesystem::temp_directory_path();
    }
    std::string dir_;
};

// For a target whose one environment serves every input: what an input
// allocates is freed by a later one, so libFuzzer's leak check after an
// input would see only that, and run after nearly every input. Call it from
// LLVMFuzzerInitialize; leaks still show when the run ends.
inline int withoutLeakCheckPerInput(int* argc, char*** argv) {
    static std::vector<char*> args;
    static char flag[] = "-detect_leaks=0";
    args.assign(*argv, *argv + *argc);
    args.insert(args.begin() + 1, flag);
    args.push_back(nullptr);
    *argc = int(args.size()) - 1;
    *argv = args.data();
    return 0;
}

// Writes as the game does, without waiting for the disk: a fuzz run writes
// thousands of times a second and keeps none of it.
class NoSyncOps : public FileOps {
public:
    int fsync(int) override { return 0; }
};

inline std::shared_ptr<FileOps> noSync() {
    static auto ops = std::make_shared<NoSyncOps>();
    return ops;
}

// Files kept in memory, by path: what a Storage over them writes never
// reaches the disk, and a fuzz input is put in place without a write.
class MemoryFiles : public FileOps {
public:
    std::map<std::string, std::string> files;

    FileRead read(const std::string& path, size_t limit) override {
        FileRead r;
        auto it = files.find(path);
        if (it == files.end()) {
            r.error = StorageError::Missing;
            r.message = r.reason = "missing";
        } else if (it->second.size() > limit) {
            r.error = StorageError::Unreadable;
            r.message = path + " is too large";
            r.reason = "is too large";
        } else {
            r.bytes = it->second;
        }
        return r;
    }
    bool regularFile(const std::string& path) override { return files.count(path) > 0; }
    int open(const std::string& path, int flags, mode_t) override {
        if (flags & O_DIRECTORY) return keep(std::string());
        if ((flags & O_EXCL) && files.count(path)) return fail(EEXIST);
        return keep(path);
    }
    ssize_t write(int fd, const void* data, size_t size) override {
        auto it = open_.find(fd);
        if (it == open_.end()) return fail(EBADF);
        it->second.second.append(static_cast<const char*>(data), size);
        return ssize_t(size);
    }
    int fsync(int fd) override { return open_.count(fd) ? 0 : fail(EBADF); }
    int close(int fd) override {
        auto it = open_.find(fd);
        if (it == open_.end()) return fail(EBADF);
        if (!it->second.first.empty()) files[it->second.first] = std::move(it->second.second);
        open_.erase(it);
        return 0;
    }
    int rename(const std::string& from, const std::string& to) override {
        auto it = files.find(from);
        if (it == files.end()) return fail(ENOENT);
        std::string bytes = std::move(it->second);
        files.erase(it);
        files[to] = std::move(bytes);
        return 0;
    }
    int unlink(const std::string& path) override { return files.erase(path) ? 0 : fail(ENOENT); }
    int link(const std::string& from, const std::string& to) override {
        auto it = files.find(from);
        if (it == files.end()) return fail(ENOENT);
        if (files.count(to)) return fail(EEXIST);
        std::string bytes = it->second;
        files[to] = std::move(bytes);
        return 0;
    }

private:
    int keep(std::string path) {
        open_[next_] = {std::move(path), std::string()};
        return next_++;
    }
    static int fail(int err) {
        errno = err;
        return -1;
    }
    std::map<int, std::pair<std::string, std::string>> open_;
    int next_ = 1000;
};

// The shell's art and sounds, made once: making them is most of a start.
struct SharedArt {
    Clock clock;
    ClassSpace classes;
    RecordingSoundSystem sound{clock};
    static SharedArt& get() {
        static SharedArt* art = new SharedArt;
        return *art;
    }
};

struct ShellEnv {
    Clock clock;
    Stage stage{clock};
    ClassSpace& classes = SharedArt::get().classes;
    RecordingSoundSystem& sound = SharedArt::get().sound;
    HttpClient http;
    Settings settings;
    TestServices fakes = makeTestServices(clock);
    Services services = fakes.services();
    Storage storage;
    std::unique_ptr<ShellRoot> shell;

    explicit ShellEnv(const std::string& storageDir, std::shared_ptr<FileOps> ops = noSync())
        : storage(storageDir, std::move(ops)) {
        ShellContext ctx{clock,
                         stage,
                         classes,
                         sound,
                         http,
                         settings,
                         services,
                         storage,
                         [this](const std::string& id, const std::string& json) -> Status {
                             if (classes.hasLibrary(id)) return {};
                             if (Status s = classes.loadLibraryJson(id, json); !s) return s;
                             for (const auto& name : classes.soundNames(id))
                                 if (Status s = defineSound(sound, name, classes.soundRecipe(name));
                                     !s)
                                     return s;
                             return {};
                         },
                         BRISVANE_FUZZ_DATA "/shell-min",
                         [](const std::string&) {},
                         {},
                         [](const LevelSource&) -> Result<std::unique_ptr<LevelRoot>> {
                             return Result<std::unique_ptr<LevelRoot>>::fail("no levels here");
                         },
                         storageDir + "/shipped"};
        shell = std::make_unique<ShellRoot>(std::move(ctx));
    }
    ~ShellEnv() { shell.reset(); }
};

}  // namespace bv::fuzz
