#pragma once
#include "room/level_def.h"
#include "room/loader.h"
// The running game as both fronts (window and headless runner) see it: the
// clock, the stage, the class space, sound and network, and the program's
// start-up. The window front drives it with real time; the headless front
// with the virtual clock.
#include <memory>
#include <string>

#include "app/core/runner.h"
#include "platform/services.h"
#include "runtime/clock.h"
#include "runtime/result.h"
#include "runtime/stage.h"
#include "runtime/symbols.h"

namespace bv {

class SoundSystem;
class HttpClient;
class Demo;
class Settings;
class ShellRoot;
class RoomRuntime;
class Storage;
class Random;

struct HostOptions {
    bool headless = true;
    std::string assetsDir;     // default: the source tree's assets/
    std::string storageDir;    // default: the user's data directory
    std::string settingsPath;  // default: assets/settings.json
    std::string referrer;      // install referrer given on the command line
    std::string playerName;    // the local game services' player ("" takes the login name)
    bool demo = false;         // show the runtime demo instead of the game
};

class Host : public RunnerHost {
public:
    explicit Host(HostOptions options);
    ~Host() override;

    // Loads strings and the start-up content. A refusal (bad assets) is an
    // error, reported, not a crash.
    Status start();

    Stage& stage() override { return *stage_; }
    Clock& clock() override { return clock_; }
    bool networkBusy() override;
    void pumpNetwork(int maxRealMs) override;
    void update() override;
    Status screenshot(const std::string& path) override;
    void quit() override;

    ClassSpace& classes() { return classes_; }
    SoundSystem& sound() { return *sound_; }  // made by start()
    // Opens a window's audio device: after the first picture, which it
    // would otherwise hold back. Nothing headless, or once it is open.
    void openAudio();
    bool started() const { return sound_ != nullptr; }
    HttpClient& http() { return *http_; }
    Settings& settings() { return *settings_; }
    Storage& storage() { return *storage_; }
    // The running shell (null in the demo).
    ShellRoot* shell() { return shell_.get(); }
    // The level in play, when the room engine plays it (null otherwise).
    RoomRuntime* room();
    // Adds the game's own script commands (records and the like) to a runner.
    void addCommands(ScriptRunner& runner);
    Services& services() { return services_; }
    const HostOptions& options() const { return options_; }
    bool quitRequested() const { return quit_; }

    // Adds a module's library to the class space and makes its sounds.
    Status loadLibrary(const std::string& id, const std::string& jsonText);
    void unloadLibrary(const std::string& id);
    // Where the levels that ship with the game lie.
    std::string levelsDirectory() const;

    // A shipped level read and checked ahead of its load (while its page's
    // loading animation plays), a piece at a time, so that the load itself
    // takes one short frame. Asking for another level drops the one begun.
    void loadAhead(const std::string& levelDir);
    // The next piece; false when nothing is left to do ahead.
    bool stepAhead();
    bool aheadLeft() const { return ahead_ && !aheadDone_; }
    // Drops a load begun ahead (the player left the page before it).
    void dropAhead();
    const std::string& loadingAhead() const { return aheadDir_; }

private:
    HostOptions options_;
    Clock clock_;
    std::unique_ptr<Stage> stage_;
    std::unique_ptr<Settings> settings_;
    Services services_;
    ClassSpace classes_;
    std::unique_ptr<SoundSystem> sound_;
    std::unique_ptr<HttpClient> http_;
    std::unique_ptr<Demo> demo_;
    std::unique_ptr<Storage> storage_;
    std::unique_ptr<ShellRoot> shell_;
    std::unique_ptr<Random> random_;
    InventoryGeometry inventory_;  // the rooms' inventory strip
    std::unique_ptr<LevelLoad> ahead_;
    std::string aheadDir_;
    bool aheadDone_ = false;
    RoomContext roomContext();
    bool quit_ = false;
    std::string lockFailure_;  // why this run may not use its storage folder
};

// The user's data directory for the game's storage ($XDG_DATA_HOME/brisvane,
// else ~/.local/share/brisvane).
std::string defaultStorageDir();

// Reads a whole file of at most limit bytes; error when missing, unreadable,
// not a regular file or over the limit (naming the file).
Result<std::string> readTextFile(const std::string& path, size_t limit);

}  // namespace bv
