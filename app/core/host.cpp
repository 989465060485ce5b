/*
 * Builds the services a run needs, starts either the demo or the shell on them, and takes them
 * down again. The constructor makes what needs no content and keeps a storage lock failure for
 * start() to report; start() then makes the sound system, loads the strings and hands everything
 * to the shell through a context of references and callbacks. Each frame update() moves network,
 * sound and saves on. A level may be read ahead in pieces, and the shell's level callback picks up
 * that work if it is for the same folder. Script commands reach the game through lookups made when
 * they run.
 */
#include "app/core/host.h"

#include <cstdlib>
#include <iostream>

#include "app/core/demo.h"
#include "app/core/room_commands.h"
#include "levelflow/levelflow.h"
#include "online/online.h"
#include "render/render.h"
#include "room/loader.h"
#include "runtime/http.h"
#include "runtime/random.h"
#include "runtime/settings.h"
#include "runtime/sound.h"
#include "runtime/storage.h"
#include "runtime/strings.h"
#include "runtime/synth.h"
#include "shell/shell_root.h"

namespace bv {

Result<std::string> readTextFile(const std::string& path, size_t limit) {
    FileRead f = readFileWithin(path, limit);
    // Missing gets its own message with the path; other failures pass on the storage layer's text.
    if (f.error == StorageError::Missing) return Result<std::string>::fail("cannot open " + path);
    if (!f.ok()) return Result<std::string>::fail(f.message);
    return std::move(f.bytes);
}

std::string defaultStorageDir() {
    // A variable that is set but empty counts as unset. With XDG_DATA_HOME empty and HOME=/home/u
    // the result is /home/u/.local/share/brisvane; with neither, a folder relative to the working
    // directory.
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/brisvane";
    if (const char* h = std::getenv("HOME"); h && *h)
        return std::string(h) + "/.local/share/brisvane";
    return "brisvane-data";
}

std::string Host::levelsDirectory() const {
    return std::string(BRISVANE_SOURCE_ROOT) + "/levels";
}

Host::Host(HostOptions options) : options_(std::move(options)) {
    if (options_.assetsDir.empty()) options_.assetsDir = BRISVANE_ASSETS_DIR;
    if (options_.storageDir.empty()) options_.storageDir = defaultStorageDir();
    // Must follow the assetsDir default, since it builds on it: assetsDir "/a" gives
    // "/a/settings.json".
    if (options_.settingsPath.empty())
        options_.settingsPath = options_.assetsDir + "/settings.json";
    stage_ = std::make_unique<Stage>(clock_);
    settings_ = std::make_unique<Settings>(options_.settingsPath);
    http_ = std::make_unique<HttpClient>();
    // One game per storage folder, for the whole run: a second one touches
    // nothing there.
    storage_ = std::make_unique<Storage>(options_.storageDir);
    // A failed lock does not stop construction. The services stay default-made and start() refuses
    // to run with the stored reason.
    if (Status s = storage_->lock(); !s) {
        lockFailure_ = s.error();
    } else {
        DesktopOptions desk;
        desk.headless = options_.headless;
        desk.http = http_.get();
        if (!options_.referrer.empty()) desk.referrer = options_.referrer;
        desk.stage = stage_.get();
        desk.houseAdPanel = [this] { return classes_.getClass("ShellHouseAd"); };
        // shell_ does not exist yet; start() makes it. These callbacks therefore look it up at
        // each call and give an empty string or false while there is none.
        desk.language = [this] { return shell_ ? shell_->languge : std::string(); };
        desk.playerName = options_.playerName;
        desk.showShare = [this](const std::string& text, const std::string& link) {
            return shell_ && shell_->online().showShareSheet(text, link);
        };
        desk.openPage = [this](const std::string& url) {
            return shell_ && shell_->online().openLink(url);
        };
        services_ = makeDesktopServices(options_.storageDir, clock_, *settings_, desk);
    }
    random_ = makeSystemRandom();
}

Host::~Host() {
    // The order matters: the demo's destructor still uses the clock and the stage. Whatever is
    // left on the root goes here too, because members die in reverse order and stage_ would
    // otherwise hold visuals after sound_ and classes_ are gone.
    ahead_.reset();
    demo_.reset();
    shell_.reset();
    stage_->root()->removeAllChildren();
}

Status Host::start() {
    // Comes first, so that a run without the lock loads nothing.
    if (!lockFailure_.empty()) return Status::fail(lockFailure_);
    // A window's audio device opens after its first picture (openAudio()).
    if (!sound_) sound_ = makeSoundSystem(options_.headless, clock_, true);
    // Strings come before both the demo and the shell.
    if (Status s = strings().loadDir(options_.assetsDir + "/strings"); !s)
        return Status::fail("strings: " + s.error());
    if (options_.demo) {
        demo_ = std::make_unique<Demo>(*this);
        return demo_->start();
    }
    {
        std::string path = options_.assetsDir + "/common/inventory.json";
        auto text = readTextFile(path, FileLimit::kTextAsset);
        // Each step hands on the error of the one before, so g holds either the geometry or the
        // first failure, be it reading, parsing or checking.
        auto json = text ? parseJson(text.value()) : Result<Value>::fail(text.error());
        auto g = json ? parseInventoryGeometry(json.value())
                      : Result<InventoryGeometry>::fail(json.error());
        if (!g) return Status::fail(path + ": " + g.error());
        inventory_ = g.value();
    }
    ShellContext ctx{
        clock_,
        *stage_,
        classes_,
        *sound_,
        *http_,
        *settings_,
        services_,
        *storage_,
        [this](const std::string& id, const std::string& json) { return loadLibrary(id, json); },
        options_.assetsDir,
        {},
        [this] { quit(); },
        [this](const LevelSource& src) -> Result<std::unique_ptr<LevelRoot>> {
            // Three sources in order: a package already in memory, the load begun ahead for this
            // same folder, then a plain read from disk.
            RoomContext room = roomContext();
            if (src.package) return loadLevel(*src.package, room);
            // Read and checked ahead: what is left of it, now.
            if (ahead_ && aheadDir_ == src.shippedDir) {
                // Taken out of ahead_ before finishing, so loadingAhead() is empty again and the
                // same load cannot be used twice, even if finish() fails.
                std::unique_ptr<LevelLoad> load = std::move(ahead_);
                aheadDir_.clear();
                auto r = load->finish();
                if (!r) return Result<std::unique_ptr<LevelRoot>>::fail(r.error());
                return std::unique_ptr<LevelRoot>(std::move(r.value()));
            }
            return loadLevelFromDirectory(src.shippedDir, room);
        },
        levelsDirectory()};
    shell_ = std::make_unique<ShellRoot>(std::move(ctx));
    return shell_->start();
}

RoomContext Host::roomContext() {
    // Dereferences sound_, so it may be called only once start() has made it; loadAhead() checks
    // for that.
    return RoomContext{
        clock_,    *stage_,
        classes_,  *sound_,
        *random_,  [](const std::string& line) { std::cerr << "brisvane: " << line << "\n"; },
        inventory_};
}

void Host::loadAhead(const std::string& levelDir) {
    // Asking again for the folder under way returns at once, so the caller may repeat the request
    // every frame without restarting the load.
    if (aheadDir_ == levelDir || !sound_) return;
    dropAhead();
    // A folder that cannot be read is left to the load itself, which says why.
    auto pkg = readLevelDirectory(levelDir);
    if (!pkg) return;
    ahead_ = std::make_unique<LevelLoad>(std::move(pkg.value()), roomContext());
    aheadDir_ = levelDir;
    aheadDone_ = false;
}

bool Host::stepAhead() {
    if (!ahead_ || aheadDone_) return false;
    // The step that reports no more work sets aheadDone_, yet ahead_ stays in place for the level
    // callback to collect. Further calls return false without stepping.
    aheadDone_ = !ahead_->step();
    return !aheadDone_;
}

void Host::dropAhead() {
    ahead_.reset();
    aheadDir_.clear();
    aheadDone_ = false;
}

RoomRuntime* Host::room() {
    // The cast gives null both when no level is attached and when the attached one is not a
    // RoomRuntime.
    return shell_ ? dynamic_cast<RoomRuntime*>(shell_->levelFlow().MainRefMc.get()) : nullptr;
}

void Host::addCommands(ScriptRunner& runner) {
    // Looks the shell up at each call, so the commands can be added before start() has made it.
    auto recordValue = [this](const std::string& key) -> Value {
        return shell_ ? shell_->sharedobj3.get(key) : Value();
    };
    auto joined = [](const std::vector<std::string>& a, size_t from) {
        std::string s;
        // Puts the split words back together with single spaces: {"k", "[1,", "2]"} from 1 gives
        // "[1, 2]".
        for (size_t i = from; i < a.size(); ++i) s += (i > from ? " " : "") + a[i];
        return s;
    };
    runner.addExpectation(
        "record", {[joined](const std::vector<std::string>& a) {
                       // Bad JSON is refused when the arguments are checked, before the game state
                       // is looked at.
                       return a.size() >= 2 && parseJson(joined(a, 1)).ok();
                   },
                   [this, recordValue](const std::vector<std::string>& a,
                                       const std::string& rest) -> std::string {
                       if (!shell_) return "there is no main save record in the demo";
                       auto want = parseJson(rest);
                       if (!want) return "bad JSON: " + want.error();
                       Value found = recordValue(a[0]);
                       if (found == want.value()) return "";
                       return "expected " + a[0] + " = " + toJson(want.value()) + ", found " +
                              (found.isUndefined() ? std::string("nothing") : toJson(found));
                   }});
    addRoomCommands(
        runner, [this] { return room(); },
        [this](int level) -> Value {
            // The live record of the level in play, else what the shell holds.
            RoomRuntime* playing = room();
            // Only the level with the matching number answers from play; asking for level 3 while
            // level 5 is played reads the shell's copy.
            if (playing && playing->WalkThrough_url_no == level) return playing->record();
            return shell_ ? shell_->Game(level) : Value();
        });
    runner.addPrinter(
        "record", {[](const std::vector<std::string>& a) { return a.size() == 1; },
                   [recordValue](const std::vector<std::string>& a, const std::string&) {
                       Value v = recordValue(a[0]);
                       return a[0] + " = " + (v.isUndefined() ? std::string("nothing") : toJson(v));
                   }});
}

bool Host::networkBusy() {
    return http_->busy();
}

void Host::pumpNetwork(int maxRealMs) {
    http_->pumpFor(maxRealMs);
}

void Host::openAudio() {
    // A null sound_ or another kind of sound system fails the cast, and nothing happens.
    if (auto* sdl = dynamic_cast<SdlSoundSystem*>(sound_.get())) sdl->openDevice();
}

void Host::update() {
    // Network first, shell last: what the network's callbacks change in this frame is then
    // included when the shell ends it.
    http_->pump(0);
    if (sound_) sound_->update();
    // The end of a frame: what changed in it reaches the save files now.
    if (shell_) shell_->endOfFrame();
}

Status Host::screenshot(const std::string& path) {
    Renderer r;
    if (!r.writePng(*stage_->root(), path, int(Stage::kWidth), int(Stage::kHeight)))
        return Status::fail("cannot write the image");
    return {};
}

void Host::quit() {
    // Listeners hear of the quit before the sound stops. quit_ is just a flag that the front reads
    // through quitRequested(); nothing is torn down here.
    stage_->fireApp(AppEvent::Quit);
    if (sound_) sound_->stopAll();
    quit_ = true;
}

Status Host::loadLibrary(const std::string& id, const std::string& jsonText) {
    // Needs sound_ to exist, as the recipes are defined on it below.
    if (Status s = classes_.loadLibraryJson(id, jsonText); !s) return s;
    // Checked now, made into sound when first played.
    std::vector<std::string> defined;
    for (const auto& name : classes_.soundNames(id)) {
        if (Status s = defineSound(*sound_, name, classes_.soundRecipe(name)); !s) {
            // All or nothing: if the third sound fails, the first two are undefined and the
            // library is unloaded, leaving no half-loaded library behind.
            for (const auto& n : defined) sound_->undefine(n);
            classes_.unloadLibrary(id);
            return Status::fail("library " + id + ": sounds." + name + ": " + s.error());
        }
        defined.push_back(name);
    }
    return {};
}

void Host::unloadLibrary(const std::string& id) {
    if (sound_)
        for (const auto& name : classes_.soundNames(id)) sound_->undefine(name);
    classes_.unloadLibrary(id);
}

}  // namespace bv
