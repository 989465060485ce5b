#pragma once
// A shell on the virtual clock for the fuzz targets: the small test art,
// test doubles for every outside service, storage in a folder of its own.
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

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

// A folder of the fuzz run's own, removed when the run ends.
class ScratchDir {
public:
    explicit ScratchDir(const char* name)
        : dir_((std::filesystem::temp_directory_path() /
                (std::string("bv-fuzz-") + name + "-" + std::to_string(::getpid())))
                   .string()) {
        std::filesystem::create_directories(dir_);
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    const std::string& path() const { return dir_; }

private:
    std::string dir_;
};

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

    explicit ShellEnv(const std::string& storageDir) : storage(storageDir, noSync()) {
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
