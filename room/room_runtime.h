#pragma once
// The room engine: plays one level package. RoomRuntime is the level root
// the shell enters (LevelRoot), holds the flag store `Data` and the room
// clip `gameMc` (RoomClip), and runs scenes, the tap router, the inventory,
// drag and drop, props, missions, progress and the room's sounds from the
// level's tables (room/level_def.h).
//
// Everything the engine schedules is owned by the scene on show (cancelled
// when it is left) or by the module (cancelled by unload), and every handler
// it puts on a visual checks that the engine is still there.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "room/kinds.h"
#include "room/level_contract.h"
#include "room/level_def.h"
#include "runtime/clock.h"
#include "runtime/sound.h"
#include "runtime/value.h"
#include "runtime/visual.h"

namespace bv {

class ClassSpace;
class Random;
class SoundSystem;
class Stage;

// What a level module is given by the program that loads it. The level keeps
// a copy, so the context may be a temporary; the services it names must
// outlive the level.
struct RoomContext {
    Clock& clock;
    Stage& stage;
    ClassSpace& classes;
    SoundSystem& sound;
    Random& random;
    // Diagnostics for the developer (never the player); may be empty.
    std::function<void(const std::string&)> log = {};
    // The inventory strip's geometry (assets/common/inventory.json).
    InventoryGeometry inventory = {};
};

class RoomRuntime;

// The hint pick: what the rule that fired asked for (room clip fields under
// the game's names). Fields the kind does not use keep older values.
struct HintPick {
    int ComeId = 0;               // 1 item, 2 spot, 3 scene glow, 4 puzzle page
    int HID = 0;                  // spot picture
    std::string backFrame;        // the room a spot is drawn in
    int invDisNo = 0;             // item of an item hint
    int DummyNo = 0;              // scene glow picture
    int hintId = 0;               // puzzle page
    int zoomID = 0;               // the hint id the charge gate computed
    bool NavigationGlow = false;  // the scene glow is free
};

// The level's flag store. Every field is addressable by name; a change of a
// field that the save record mirrors is written into the record at once.
class Data {
public:
    explicit Data(const LevelDef& def);

    VisualPtr stageIns;  // the room clip, the target of the input lock

    Value get(const std::string& name) const;  // undefined for an unknown name
    bool flag(const std::string& name) const;
    void set(const std::string& name, Value v);
    bool has(const std::string& name) const { return defaults_.count(name) != 0; }
    // The record mirrors every field but seeHintArr4, glitter_on and stageIns.
    bool mirrored(const std::string& name) const;
    const std::vector<std::string>& names() const { return order_; }

    int64_t number(const std::string& name) const { return get(name).asInt(0); }
    std::string currentlabel() const { return get("currentlabel").asText(); }
    int64_t pcount() const { return get("pcount").asInt(); }
    double incval() const { return get("incval").asReal(); }
    Value seeHintArr4;

    // The input lock: no nesting, one enabletrue undoes any number of enablefalse.
    void enablefalse();
    void enabletrue();
    bool locked() const { return locked_; }

    // Every field back to its default but stageIns and glitter_on;
    // seeHintArr4 becomes an empty list.
    void resets();

    // The record writes go into (the room's current record).
    void bindRecord(Value* record) { record_ = record; }
    // Each mirrored field from the record; a missing key or a value of the
    // wrong kind gives the field's default.
    void restoreFrom(const Value& record);

private:
    friend class RoomRuntime;
    std::map<std::string, Value> values_;
    std::map<std::string, Value> defaults_;
    std::vector<std::string> order_;
    Value* record_ = nullptr;
    bool locked_ = false;
    std::function<void(const std::string&)> changed_;  // a field took a new value
};

class RoomRuntime : public LevelRoot {
public:
    // Picture scripts of the level's symbols, parsed at load, by symbol and picture.
    using Scripts = std::map<std::pair<const Symbol*, int>, Actions>;

    RoomRuntime(const RoomContext& ctx, LevelDef def, Scripts scripts);
    ~RoomRuntime() override;
    RoomRuntime(const RoomRuntime&) = delete;
    RoomRuntime& operator=(const RoomRuntime&) = delete;

    // ---- LevelRoot
    VisualPtr visual() override { return root_; }
    RoomClip& gameMc() override;
    void getAccess(LevelShell& container, Value obj, const std::string& languge) override;
    void unload() override;

    // ---- what tests and the runner read
    const LevelDef& def() const { return def_; }
    const Scripts& scripts() const { return scripts_; }
    Data& data() { return data_; }
    const Data& data() const { return data_; }
    const std::string& scene() const { return current_; }
    VisualPtr sceneVisual() const { return sceneView_; }
    VisualPtr roomClip() const { return clip_; }
    const Value& record() const { return record_; }
    bool started() const { return holder_; }
    bool unloaded() const { return unloaded_; }
    LevelShell* shell() const { return parentContainer; }
    const std::string& language() const { return languge_; }
    // The first visible visual of that name on the scene shown, or null.
    VisualPtr findOnScene(const std::string& name) const;
    // The scenes one step away from the one shown (where its room and
    // close-up buttons, its way back or the start menu lead), made as they
    // would show now: in the room's language, without what was taken or
    // what their rules hide, their picture scripts not run. Nothing of the
    // room changes; they are for drawing ahead, under sceneLayer().
    std::vector<VisualPtr> scenesAhead();
    VisualPtr sceneLayer() const { return sceneLayer_; }

    // Inventory, slots 1..30.
    int slotItem(int n) const;   // 0 when free (or only reserved for a flight)
    int slotCount(int n) const;  // 0 when free
    bool slotReserved(int n) const;
    VisualPtr slotView(int n) const;
    int slotOf(int item) const;  // the slot holding the item, 0 when none
    int countOf(int item) const;
    int page() const { return invcnt_; }
    int flightsInAir() const { return int(flights_.size()); }
    bool dragging() const { return clicked_; }
    const std::string& backstr() const { return backstr_; }
    const std::string& lastFrame() const { return lastFrame_; }
    std::string lastobj() const;

    // Sound state of the visit.
    bool pausesound() const { return pausesound_; }
    bool pausemusic() const { return pausemusic_; }
    double lastPosition() const { return lastPosition_; }

    // ---- the engine's operations, under the game's names
    void showScene(const std::string& label);
    void call();
    void sharedfun();
    void playfun();
    void continuefun();
    void clean();
    void startfun();
    void removel();
    void rehookInput();
    void updateCoins();
    void earnfun();
    VisualPtr getClass(const std::string& name);

    void zoomfun(Event& e);
    void upfun(Event& e);
    void leavefun();
    void down_Fun();
    void up_Fun();
    void OncompleteFunctionend();
    void zoomin(int slot);
    void zoomout(int slot);
    void downFun(int slot);
    bool visiblefalse(int item);
    void rearrange();
    void rearrange1();
    // One unit of the slot's item leaves (the slot frees at the last one).
    void useOne(int slot);
    void restore();
    void arrangeinventary();
    void inerwindowfun();
    int getspace(int item) const;
    int getfreespace(int item);
    bool checkvariables(int from, int to, const std::string& prefix) const;

    void playsound1(const std::string& name);
    void playsound(const std::string& name);
    void mute_fun();
    void sound_fun();
    void pause_fun();
    void sounseting();

    void loaderinc();
    void hintloadfun();
    // Progress counted again (the step `recount`).
    void recount();
    // Mission n is done, unless it already was: its flag, then the panel.
    void mission(int n);
    void FinishAll();
    void taskclose_Fun();
    void task_Fun() { FinishAll(); }
    void glitterfun();
    void GlowVisFalseFun();

    // ---- hints (room/hints.cpp)
    void BghintFun();
    void HintCountFun1();
    void conditionCheck();
    void ShowHintCheckzoom();
    void funHintCallBackFunction(bool ok);
    void coinfunction();
    void showHint();
    void BGHintGlow();
    void DummyHandVis();
    void DownVisible();
    void InventoryDisplay();
    void InvenHintVis();
    void GlowInventory();
    void TYROncompleteFunction();
    void hintclose();
    void glowsound();
    void glowsound1();
    const HintPick& hintPick() const { return pick_; }
    // An item hint waits for the page of its item (reomvFin).
    bool pageHintPending() const { return reomvFin_; }
    // A hand movement is current (reomvFin1).
    bool handMoving() const { return reomvFin1_; }
    // The hint overlays, the glow and hand visuals and the slots' glow holders.
    VisualPtr hintOverlay(const std::string& name) const;
    VisualPtr hintGlow() const { return hintGlow_; }
    VisualPtr ghintGlow() const { return ghintGlow_; }
    VisualPtr handVisual() const { return Hand_Mc1_; }
    VisualPtr slotGlowHolder(int n) const;

    // Runs steps of a picture script, a prop or a follow-up; `self` is the
    // visual whose script it is (may be null).
    void run(const Actions& actions, Visual* self);
    // The hook of the class space's picture scripts.
    void runPictureScript(Visual& v);

    // ---- what the kinds use (room/kinds/)
    // A callback that does nothing once the engine is gone.
    template <class F>
    auto guard(F fn) {
        std::weak_ptr<int> alive = life_;
        return [alive, fn](auto&&... args) {
            if (alive.expired()) return;
            fn(std::forward<decltype(args)>(args)...);
        };
    }
    // Lock, release and last-picture work of a prop's animations.
    void animScripts(const VisualPtr& v, const std::vector<std::pair<Anim, Actions>>& anims);
    // Adds a picture script after any the visual already has there.
    void addScript(const VisualPtr& v, int frame, FrameScript fn);
    void hideTaken(Visual& under);
    // Whether `from` is, or lies inside, a visual named `name` below `top`.
    static bool within(const Visual* from, const Visual* top, const std::string& name);
    // The visual by name in `self`, then on the scene, then in the room clip.
    VisualPtr findNear(Visual* self, const std::string& name) const;
    // On the scene, hidden ones too.
    VisualPtr findAnyOnScene(const std::string& name) const;
    // A part by name under `in`, or a blank stand-in (never null).
    VisualPtr part(const VisualPtr& in, const std::string& name);
    bool holds(const Cond& c) const;
    // A panel the room opens over itself (the missions panel, the puzzle
    // hint page, the intro note): while it shows, it takes every touch over
    // the room's whole area, so nothing behind it hears a tap, a press or a
    // drop; only its own buttons act.
    void coverRoom(const VisualPtr& panel);
    // Some such panel shows.
    bool covered() const;
    // A release over a target: the drop check; true when an item was used.
    bool dropAt(Event& e);
    void lockBy(bool scene);
    bool lockedByScene() const { return lockedByScene_; }
    uint64_t sceneGen() const { return sceneGen_; }
    Owner sceneOwner() const { return sceneToken_; }
    Owner moduleOwner() const { return moduleToken_; }
    Clock& clock() { return ctx_.clock; }

private:
    friend class PuzzleRun;
    void muteMusic();
    void resumeMusic();
    class Clip;
    struct Slot {
        int item = 0;        // the item held, or the item a flight is bringing
        int count = 0;       // 0 while only reserved
        bool blank = false;  // shows its empty picture (pressed, or open in the inner view)
        VisualPtr view, icon, txt;
        VisualPtr mj;  // the hint glow's holder
    };
    struct Flight {
        int item = 0;
        std::string flag;
        int slot = 0;
        VisualPtr copy;
    };
    struct BoundProp {
        std::weak_ptr<Visual> v;
        const PropDef* def = nullptr;
    };
    // What conditions read of the room.
    class Env : public CondEnv {
    public:
        explicit Env(const RoomRuntime& r) : r_(r) {}
        bool flag(const std::string& name) const override { return r_.data_.flag(name); }
        int slotItem(int slot) const override { return r_.slotItem(slot); }
        bool holds(int item) const override { return r_.slotOf(item) != 0; }
        int propFrame(const std::string& name) const override {
            VisualPtr v = r_.findOnScene(name);
            return v ? v->currentFrame() : 0;
        }
        std::string scene() const override { return r_.current_; }
        int64_t number(const std::string& name) const override { return r_.data_.number(name); }

    private:
        const RoomRuntime& r_;
    };

    // construction
    void buildClip();
    void buildInventory();
    VisualPtr hud(const std::string& name);

    // scenes
    void showOne(const std::string& label);
    void leaveScene();
    void makeScene(const SceneDef* s);
    void startScript();
    void setupScript();
    void endScript();
    void entryScript(const SceneDef& s);
    void bindProps();
    void bindPuzzles();
    void bindPuzzle(const PuzzleDef& p, const VisualPtr& clip);
    void armPuzzle(const std::shared_ptr<PuzzleRun>& run, const VisualPtr& clip);
    void solvePuzzle(PuzzleRun& run);
    void afterNavigation();
    // The scene's props hear of a field that took a new value.
    void flagChanged(const std::string& name);
    void localise(Visual& under);
    // The common UI singleton this level was handed (linked to the shell).
    CommonCode& common();
    // The room's shared-sound player for the module's buttons; inert once
    // the level is gone.
    std::function<void(const std::string&)> sharedSound();
    void setPlayLayers(bool on);
    std::string resumeLabel() const;

    // inventory
    void take(Visual& object);
    void clickFunction(int item, const std::string& flag, int slot);
    void subtakeinv(const std::shared_ptr<Flight>& f);
    void layoutSlots();
    void refreshSlot(int n);
    void writeSlotRecord(int n);
    Point slotStagePoint(int n) const;
    VisualPtr itemCopy(int item);
    void dropCopy();
    void cancelDrag();

    // hints
    void buildHints();
    void hintSetup();
    void makeHintVisuals();
    void hookHintButton(bool on);
    void runHintRule(const HintRule& rule);
    bool runHintChain(const std::string& scene);
    void restoreInnerLook();
    int placeOfSlot(int n) const;  // the place (1..5) whose zone the slot overlaps, 0 when none
    VisualPtr overlayPart(const VisualPtr& overlay, const std::string& name) const;

    // input and handlers
    void hookInput();
    void showLanguage(Visual& v) const;
    bool allMissionsDone() const;
    void startMusic();
    void closeMissions();
    void report(int64_t percent);
    void log(const std::string& line) const;

    RoomContext ctx_;  // a copy: the services it names outlive the level, the context need not
    LevelDef def_;
    Scripts scripts_;
    Data data_;
    std::unique_ptr<Clip> clipIface_;
    CommonCode ownCommon_;  // until the shell hands the level its common UI
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
    std::shared_ptr<int> moduleToken_ = std::make_shared<int>(0);
    std::shared_ptr<int> sceneToken_ = std::make_shared<int>(0);
    bool unloaded_ = false;

    // LevelRoot fields
    LevelShell* parentContainer = nullptr;
    Value obj_;
    std::string languge_ = "english";
    CommonCode* objCommon_ = nullptr;
    bool entered_ = false;

    // the room clip and its parts
    VisualPtr root_, clip_, hit_, sceneLayer_, sceneView_, inventory_mc_, upbtn_, downbtn_,
        mcGamePlayUiContainer_, mcGamePlayUI_, taskcompl_, mcHintContainer_, congUI1_, mcGameCong_,
        overlay_;
    std::map<std::string, VisualPtr> standIns_;

    // scenes
    std::string current_;
    uint64_t sceneGen_ = 0;
    std::deque<std::string> pending_;
    bool showing_ = false;
    bool previewing_ = false;  // scenes are made ahead: their scripts do not run
    int runDepth_ = 0;
    std::vector<BoundProp> props_;
    std::vector<std::shared_ptr<PuzzleRun>> puzzleRuns_;  // the scene's puzzles
    std::vector<std::unique_ptr<PuzzlePlay>> puzzlePlays_;
    std::string backstr_, lastFrame_;
    int lastobj_ = 0;
    std::vector<std::weak_ptr<Visual>> covers_;  // the panels that cover the room
    bool lockedByScene_ = false;

    // record
    Value record_ = Value::newMap();
    bool holder_ = false;

    // inventory
    Slot slots_[kSlotCount + 1];
    int invcnt_ = 0;
    bool clicked_ = false;
    int dumobj_ = 0;
    VisualPtr dragMc_;
    std::vector<std::shared_ptr<Flight>> flights_;
    VisualPtr Hhit_[kSlotsShown + 1];

    // hints
    HintPick pick_;
    LevelShell* Mc_root = nullptr;
    bool reomvFin_ = false, reomvFin1_ = false, GetFin_ = false, GolwDISINV_ = false;
    int HitHHno_ = 0, FHitHHno_ = 0, GetFinNo_ = 0, kMLL_ = 0;
    int jArr_[kSlotsShown + 1] = {};
    double IMX_ = 0, IMY_ = 0, startX_ = 0, startY_ = 0;
    bool coinFlying_ = false;
    std::optional<HintPick> bought_;  // the pick the coin in flight was paid for
    VisualPtr BGHintpath_mc_, FreeZoomHintpath_mc_, DownHintpath_mc_, InvenHintpath_mc_;
    VisualPtr hintGlow_, ghintGlow_, Hand_Mc1_;
    std::weak_ptr<Visual> handHolder_;

    // sound
    ChannelId bgchannel_ = 0, subSoundChannel_ = 0;
    std::vector<ChannelId> sharedChannels_;
    double lastPosition_ = 0;
    bool pausesound_ = false, pausemusic_ = false;
};

}  // namespace bv
