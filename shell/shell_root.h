#pragma once
// ShellRoot: the one shell object of the running game. It is three things at
// once: the root of the shell's visual tree (a timeline of fifteen positions,
// each with a script), the store of the live state of the shell's four
// subsystems (plain public fields under the game's own names, split into the
// state structs of shell/, levelflow/, economy/ and online/), and the holder
// of their operations (public methods, implemented in those folders).
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/services.h"
#include "room/level_contract.h"
#include "runtime/random.h"
#include "runtime/result.h"
#include "shell/shell_state.h"

namespace bv {

class ClassSpace;
class Economy;
class LevelFlow;
class Online;
class Clock;
class HttpClient;
class Settings;
class SoundSystem;
class Stage;
class Storage;
class Package;

// Where a level module comes from: a folder shipped with the game, or a
// package from storage that has passed its signature check.
struct LevelSource {
    int64_t level = 0;
    std::string shippedDir;
    const Package* package = nullptr;
};
using LevelLoader = std::function<Result<std::unique_ptr<LevelRoot>>(const LevelSource&)>;

// What the shell is given by the program that runs it.
struct ShellContext {
    Clock& clock;
    Stage& stage;
    ClassSpace& classes;
    SoundSystem& sound;
    HttpClient& http;
    Settings& settings;
    Services& services;
    Storage& storage;
    // Adds a shipped module's library (symbols and sounds) to the class space.
    std::function<Status(const std::string& id, const std::string& json)> loadLibrary;
    std::string assetsDir;
    // Diagnostics for the developer (never the player); default stderr.
    std::function<void(const std::string&)> log;
    // Ends the app at once, as the platform would.
    std::function<void()> quitApp;
    // Makes a level module's root from its source (the room engine's loader).
    LevelLoader loadLevel;
    // Where levels 1 to 10 lie: <levelsDir>/level01 ... level10.
    std::string levelsDir;
};

class ShellRoot : public LevelShell, public ShellState {
public:
    explicit ShellRoot(ShellContext context);
    ~ShellRoot() override;
    ShellRoot(const ShellRoot&) = delete;
    ShellRoot& operator=(const ShellRoot&) = delete;

    // Loads the shell's art, puts the shell on the stage and runs position 1
    // (the start-up script). Fails only when the shell's own art is unusable.
    Status start();

    // ---- positions (the shell's timeline)
    const VisualPtr& view() const { return view_; }
    int position() const;
    std::string positionLabel() const;
    void gotoPosition(int position);
    void gotoPosition(const std::string& label);
    // A named child placed on the shell; an empty stand-in when the art has
    // none, so a missing panel never stops a script.
    VisualPtr panel(const std::string& name) const;

    // ---- start-up and boot chain (shell/boot.cpp)
    void startupScript();
    void position2();
    void position3();
    void position4();
    void position5();
    void position6();
    void position7();
    void position8();
    void outerfalse();
    void outertrue();
    void ReleasedGame(Event* event = nullptr);
    void sndgraphicsLoaded();
    void findCountry();
    // Log sinks: the first three keep the text in alertmsg1, the rest drop it.
    void notify(const std::string& text);
    void notifyt(const std::string& text);
    void notifyreferal(const std::string& text);
    void notifyurl(const std::string&) {}
    void notifyGS(const std::string&) {}
    void notify1(const std::string&) {}
    void notify2(const std::string&) {}

    // ---- background, resume and the Back key (shell/lifecycle.cpp)
    void deActivate();
    void Activate();
    void continueFun();
    void buttonPressed();
    void quitFun22();
    void Enter_in();
    void resetpause();
    void Pause_promo_init();
    // The start menu, instructions, set-up and end scene are not play.
    static bool sceneInPlay(const std::string& label);

    // ---- main save record and block files (shell/save_files.cpp)
    void openMainSaveFile();
    // Asks for the whole record to be written; the write happens once at the
    // end of the frame (see endOfFrame), however often a frame asks.
    void MainStorage();
    // The end of a frame: a change in the running level's record is stored,
    // then every save asked for during the frame is written, once.
    void endOfFrame();
    // Writes every save that waits, now: the background path and the end.
    void flushSaves();
    // What the player is told about the save files, once each.
    enum class SaveNotice { Restored, NotRestored, CannotSave };
    void tellPlayer(SaveNotice notice);
    // The notice showing (false when none is).
    bool saveNoticeShown() const;
    void saveNoticeClosed();
    void retriveDatas1(bool fromStartup = true);
    void CreateFile1to20();
    void CreateFile21to40();
    void CreateFile41to60();
    void CreateFile61to80();
    void CreateFile81to101();
    // Stores the record as the save record of level ssst; nothing without one.
    void storeData1(const Value* record) override;
    void Object1to20_storeData1(const Value* record);
    void Object21to40_storeData21(const Value* record);
    void Object41to60_storeData41(const Value* record);
    void Object61to80_storeData61(const Value* record);
    void Object81to101_storeData81(const Value* record);
    void WriteGameData();
    // The level page's hand-over of Game<N> for the chosen level ssst.
    void handOverLevelRecord();
    // Game<N>: the save record of level N (undefined when never set).
    Value Game(int64_t level) const override;
    void setGame(int64_t level, Value record);
    // The completion map (the data of sharedobj).
    Value completedMap() const { return sharedobj.get("data"); }
    // Which block holds level n: 0 for 1-20 ... 4 for 81-100, -1 outside.
    static int blockOf(int64_t level);
    static const char* blockFileName(int block);
    static const char* blockMapName(int block);
    Value& blockMap(int block);

    // ---- sounds and asset lookup (shell/sounds.cpp)
    VisualPtr getClass(const std::string& name) override;
    void Playsound(const std::string& name);
    void ClickSoundFun();
    void coinSound();
    void bgSoundFun();
    void bgSoundFunCong();
    void stopAllSounds();

    // ---- tracking requests (shell/tracking.cpp)
    void prepareTracking();
    void uniqplayerDatabaseRequest();
    void uniqplayerDatabaseRequest1();
    void DatabaseRequest(int64_t level, int64_t progress) override;
    void DatabaseRequest1(int64_t level, const std::string& action);
    void onGeoComplete(const std::string& body);
    void onGeoError(const std::string& why);

    // ---- cloud-save gate (shell/cloud_gate.cpp)
    void createCloudMonitors();
    void CheckNetBeforeSave();
    void CheckNetBeforeAutoSave();
    void onConnectionSuccess(bool available);
    void onConnectionSuccess2(bool available);
    void PreCheckDelay();
    void PreCheckAutoSaveDelay();
    void DelayDriveDelay();
    void DelayDrive2Delay();

    // ---- store rating links (shell/rating.cpp)
    void Ratingfun1();
    void rFun1();

    // ---- what levels and the common UI call (levelflow/handover.cpp and the
    // subsystems that own them)
    void responseFun() override {}
    void LGlowin(const VisualPtr& clip, double x, double y,
                 std::function<void()> onComplete) override;
    void main_langfun() override;
    void shared_object(int64_t level) override;
    void MainMenu() override;
    void earnCoins(int64_t code) override;
    void deductHint1PuzzleCoins(std::function<void(bool)> done, int64_t level,
                                const std::string& key, int kind) override;
    void gliteronofffun() override;
    void deductWalkthroughCoins1() override;
    std::optional<int64_t> walkthroughCharge() const override;
    void rFun() override;
    VisualPtr pauseMc() override { return panel("pauseMc"); }
    void TonewPromotion() override;
    void offlineGplay_btn_clicked() override;
    VisualPtr exitPromoLoader() override;

    // ---- what tests look at
    // Runs before each boot step's work (tests use it to make a step fail).
    std::function<void(int position)> beforeStepWork;

    const ShellContext& context() const { return ctx_; }
    // The shell's random source (tests put in their own).
    Random& random();
    void setRandom(std::unique_ptr<Random> r) { random_ = std::move(r); }
    // The running shell's owner token for delays and requests.
    Owner owner() const { return token_; }
    const std::shared_ptr<int>& token() const { return token_; }
    void log(const std::string& line) const;

    // The subsystems, each the holder of its own state and operations.
    LevelFlow& levelFlow() { return *levelFlow_; }
    const LevelFlow& levelFlow() const { return *levelFlow_; }
    Economy& economy() { return *economy_; }
    const Economy& economy() const { return *economy_; }
    Online& online() { return *online_; }
    const Online& online() const { return *online_; }

private:
    // First of the members, so the last to go: what they hold may still
    // reach the shell while it ends.
    std::unique_ptr<LevelFlow> levelFlow_;
    std::unique_ptr<Economy> economy_;
    std::unique_ptr<Online> online_;

    // Runs one piece of a step's work; a failure is logged and the chain goes on.
    void guarded(const char* what, const std::function<void()>& work);
    void armNext(int64_t ms, int nextPosition);
    Status writeBlock(int block);
    void readBlock(int block);
    void rangeWriter(int block, const Value* record);
    void armSaveFlush();
    void writeMainFile();
    void moveAside(const std::string& name);
    void saveFailed();
    void showNextSaveNotice();
    void onAppQuit();
    // Writes a report's fields into the shared set and sends the whole set.
    void sendTracking(const std::string& url,
                      const std::vector<std::pair<std::string, std::string>>& fields);

    // Saves asked for and not yet written: the main record, and the blocks
    // by bit.
    bool mainPending_ = false;
    unsigned blocksPending_ = 0;
    bool flushArmed_ = false;
    // The main file holds a record written or read whole; only such a file
    // becomes the last good copy.
    bool mainFileGood_ = false;
    bool saveFailureTold_ = false;
    std::vector<SaveNotice> notices_;
    // When the home screen first showed (-1: not yet), and a wait for the
    // popups it opens by itself.
    int64_t homeSince_ = -1;
    bool noticeWaitArmed_ = false;
    // The running level's record as last handed to storage, to tell a change.
    uint64_t seenChanges_ = 0;
    int64_t storedLevel_ = 0;
    std::string storedLevelJson_;

    ShellContext ctx_;
    VisualPtr view_;
    std::shared_ptr<int> token_ = std::make_shared<int>(0);
    // Game<N> records, by level.
    std::array<Value, 101> games_{};
    std::unique_ptr<Random> random_;
    // One HTTP sender per tracking destination.
    uint64_t geoLoader = 0;
    friend struct SavedFields;
};

}  // namespace bv
