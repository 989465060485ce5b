#pragma once
// The level module contract: what a level and the common UI use of the shell
// (LevelShell), and what the shell uses of a loaded level (LevelRoot and its
// room clip). The room engine never includes the shell's headers; the shell
// root implements LevelShell, and the room engine (or a test fixture level)
// implements LevelRoot.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "runtime/value.h"
#include "runtime/visual.h"

namespace bv {

// The shell fields a level or the common UI reads (and, for the glow lists,
// changes). They live on the shell root under these names.
struct LevelShellFields {
    int64_t ssst = 0;                         // the current level
    std::string languge = "english";          // language id
    std::string str3;                         // 1-based language index as text; "" = not chosen
    bool effectsoundoff = true;               // sound effects on
    bool bgsoundoff = true;                   // music on
    int64_t totalCoins = 50;                  // coin balance
    bool hintvar = false;                     // a hint has been paid for once
    Value ZSarrShownHint = Value::newList();  // keys of paid hints
    bool glitter_on = true;                   // glow on for the running level
    Value arrGliterEnabled = Value::newList();       // levels whose glow is on
    Value arrGlitercoindeducted = Value::newList();  // levels whose glow is paid
    int64_t freeGlow = 0;                     // the level that got the free glow
    bool reward_available = false;            // the end reward is still unclaimed
    bool databaseprogress = false;            // levels report progress while the shell has it
    int64_t progressbarcount = 0;             // the last progress a level reported
    int64_t onlineLevel_released = 10;        // levels up to it carry buttons in the display
    int64_t levels_completed_totally = 0;     // completed levels (walkthrough prices follow it)
    bool promoLoaded = false;                 // the exit promotion module is loaded
    int64_t promocategory = 1;                // heading variant of promotion boxes
};

class LevelShell : public LevelShellFields {
public:
    virtual ~LevelShell() = default;

    // Entry handshake: does nothing, every level calls it.
    virtual void responseFun() = 0;
    // Moves clip to (x, y) in 0.9 s, then calls onComplete.
    virtual void LGlowin(const VisualPtr& clip, double x, double y, std::function<void()> onComplete) = 0;
    // The in-level language button.
    virtual void main_langfun() = 0;
    // The level's end scene books its completion.
    virtual void shared_object(int64_t level) = 0;
    // Leave the level (home prop, common UI home button).
    virtual void MainMenu() = 0;
    // Store the level's save record (null: nothing).
    virtual void storeData1(const Value* record) = 0;
    // The save record the shell holds for level n (Game<N>), undefined if none.
    virtual Value Game(int64_t level) const = 0;
    // A new instance of a shared visual by name; null when unknown.
    virtual VisualPtr getClass(const std::string& name) = 0;
    // Progress report (0 to 100).
    virtual void DatabaseRequest(int64_t level, int64_t progress) = 0;
    // Open the earn panel on its coins tab with a pending request code.
    virtual void earnCoins(int64_t code) = 0;
    // Charge a hint: done(true) when granted. kind names the hint's kind.
    virtual void deductHint1PuzzleCoins(std::function<void(bool)> done, int64_t level, const std::string& key,
                                        int kind) = 0;
    // Common UI buttons: glow, walkthrough, rate.
    virtual void gliteronofffun() = 0;
    virtual void deductWalkthroughCoins1() = 0;
    virtual void rFun() = 0;
    // The pause panel, shown by a level's pause button.
    virtual VisualPtr pauseMc() = 0;
    // Promotion box of the level-complete screen.
    virtual void TonewPromotion() = 0;
    virtual void offlineGplay_btn_clicked() = 0;
    // The loaded promotion module's visual (exitPromoLoader); null when none.
    virtual VisualPtr exitPromoLoader() { return nullptr; }
    // What a press on the display's walkthrough button would charge now, for
    // its price tag; nothing when the press charges nothing (paid for, free
    // here, or no video to be had). By default the price table's price.
    virtual std::optional<int64_t> walkthroughCharge() const;
};

// The common UI module's singleton, as the shell links it to each level.
struct CommonCode {
    LevelShell* rootAccess = nullptr;
    // The maker's walkthrough page and how to open it, both given by the
    // shell when the module loads (the address is a deployment setting).
    std::string walkthroughPage;
    std::function<void(const std::string&)> openUrl;
};

// The room clip of a loaded level, as the shell drives it.
class RoomClip {
public:
    virtual ~RoomClip() = default;
    virtual VisualPtr visual() = 0;  // shown and hidden around the in-level language choice
    // The scene label: "start", "inst", "game", main<N>, zoom<N>, iner<N>, "end"...
    virtual std::string currentLabel() const = 0;
    // The save holder `sharedobj` exists once the start scene has run.
    virtual bool hasSaveHolder() const = 0;
    virtual Value saveData() const = 0;  // sharedobj.data
    virtual void clearSave() = 0;        // sharedobj.clear(): a new empty record, stored
    virtual void showScene(const std::string& label) = 0;
    virtual VisualPtr mcGameCong() = 0;    // the level-complete screen, once made
    virtual VisualPtr mcGamePlayUI() = 0;  // the in-level display, once made
    virtual void setObjCommon(CommonCode* common) = 0;
    // Stops the room's sound and takes part of its input away (background).
    virtual void removel() = 0;
    // Hooks the room's input again (continue after the background); hooking
    // what is already hooked leaves it hooked once.
    virtual void rehookInput() = 0;
    // Re-applies the music switches to the level's own music.
    virtual void sounseting() = 0;
    virtual void updateCoins() = 0;
    virtual void glitterfun() = 0;
    virtual void GlowVisFalseFun() = 0;
    // The puzzle hint picture is open.
    virtual bool hintPictureShown() const = 0;
};

// The root of a loaded level module.
class LevelRoot {
public:
    virtual ~LevelRoot() = default;
    // The level number: preset by the module, set by the shell before getAccess.
    int64_t WalkThrough_url_no = 0;
    // The level save record taken from the shell's Game<N> by getAccess; the
    // shell's replay sets it to a new empty record before showing "start".
    Value bbj = Value::newMap();
    // What the level page holds in MC1.
    virtual VisualPtr visual() = 0;
    virtual RoomClip& gameMc() = 0;
    // Takes the shell, the hand-over record and the language; returns at once
    // (the first scene runs after it). A second call takes the new language.
    virtual void getAccess(LevelShell& container, Value obj, const std::string& languge) = 0;
    // Stops the module's timers, tweens and sounds before it is dropped.
    virtual void unload() = 0;
};

}  // namespace bv
