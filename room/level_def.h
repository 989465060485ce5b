#pragma once
// A level's tables as the room engine plays them: parsed from the package's
// level.json and checked against its library (room/FORMAT.md describes the
// format). Nothing here runs; room/room_runtime.h plays it.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "room/condition.h"
#include "runtime/result.h"
#include "runtime/value.h"

namespace bv {

struct Symbol;
class PropKind;
class PuzzleKind;
struct StepVerb;

inline constexpr int kLevelFormat = 2;
inline constexpr int kSlotCount = 30;
inline constexpr int kSlotsShown = 5;

// A step of a picture script, a prop's finishing work or a follow-up. The
// verb that read it plays it (room/steps.h); what the fields hold is the verb's.
struct Action {
    const StepVerb* verb = nullptr;
    std::string name;  // a visual, flag, field, scene or sound
    int number = 0;    // a picture, item, mission or amount
    int64_t ms = 0;
    Value value;
    CondPtr cond;
    std::vector<Action> then, otherwise;
};
using Actions = std::vector<Action>;

enum class SceneKind { Start, End, Room, CloseUp, Inner };

struct SceneDef {
    std::string label;
    SceneKind kind = SceneKind::Room;
    std::string symbol;
    std::string back;                                   // close-ups: the back button's scene
    std::vector<std::pair<std::string, CondPtr>> hide;  // buttons hidden while the condition holds
    std::vector<std::string> sets;                      // clue flags set on every entry
    Actions enter;                                      // more entry work, after the above
};

struct ItemDef {
    int id = 0;
    std::string name;  // English
    bool stack = false;
};

struct ObjectRange {
    int from = 0, to = 0, item = 0;
};

// An item that opens an inner view when its slot is pressed.
struct ViewDef {
    int item = 0;
    std::string view;   // the inner view it opens
    std::string spent;  // once set, the item leaves at the view's close, at start of play and
                        // when a hint leads out of the view
};

// Animation pictures of a prop: input locked on `lock`, released on
// `release`, stop and finishing work on `last`. 0 = none.
struct Anim {
    int lock = 0, release = 0, last = 0;
};

// The options of a prop or puzzle row that belong to its kind; each kind
// derives its own (room/kinds.h).
struct KindParams {
    virtual ~KindParams() = default;
};

struct PropDef {
    std::string name;  // instance name
    const PropKind* kind = nullptr;
    std::string kindName;
    std::vector<std::string> scenes;  // empty: wherever it stands
    std::shared_ptr<const KindParams> params;
    template <class T>
    const T& as() const {
        return static_cast<const T&>(*params);
    }
};

struct DropRule {
    std::string where;  // "drops[3]", for messages
    std::string scene;
    std::vector<int> items;
    std::string target;
    int wait = 1;  // 0: any picture
    std::string hit;
    CondPtr when;   // further flags that must hold
    int count = 0;  // a stack rule: the count the slot must hold
    enum class Use { One, All, None } use = Use::One;
    int play = 2;           // 0: the target does not play
    std::string playChild;  // a child of the target (or a visual of the scene) plays instead
    int gotoPicture = 0;    // the target shows this picture (and stops) instead of playing
    std::vector<std::string> sets;  // more flags set by the drop
    Actions steps;                  // further steps at once (the target is "this visual")
    bool contact = true;
    // Follow-up once a set of flags is complete (checkvariables).
    CondPtr thenWhen;
    int64_t thenAfter = 0;
    Actions thenDo;
};

struct PuzzleDef {
    std::string where;  // "puzzles[3]", for messages
    std::string scene;
    const PuzzleKind* kind = nullptr;
    std::string kindName;
    std::string name;  // the puzzle's clip on the scene; "" = the scene itself
    std::string flag;  // its solved flag (two puzzles may share one)
    CondPtr clues;     // must hold as well as the answer
    CondPtr live;      // the controls listen only while it holds
    std::string next;  // the scene shown after its completion
    int64_t completeMs = 300;
    Anim anim{2, 4, 5};          // the completion of the clip
    int play = 2;                // the picture the completion plays from
    int at = 0;                  // the picture of the clip its controls live on; 0: as shown
    std::string sound = "but2";  // the press sound ("" = none, "shared NAME": the shell's)
    Actions now;                 // steps at the moment it is solved (after its flag)
    Actions then;                // steps when the pause is over, with the completion
    std::shared_ptr<const KindParams> params;
    template <class T>
    const T& as() const {
        return static_cast<const T&>(*params);
    }
};

struct HintAction {
    enum class Kind { Spot, Item, Glow, Page, WayBack, None };
    Kind kind = Kind::Spot;
    int number = 0;
    std::string room;         // spot: the room it is drawn in
    bool free = false;        // glow: no charge
    std::string showFirst;    // the scene shown at once, before the charge
    bool leaveInner = false;  // the inner view is left first (the inspected slot restored)
};

struct HintRule {
    CondPtr when;
    HintAction action;
};

// A row of the item hint's path table: in `scene`, the hand path to where
// `item` is used is picture `picture` of the inventory hint overlay, while
// `when` holds (none: always).
struct HintPath {
    std::string scene;
    int item = 0;
    int picture = 0;
    CondPtr when;
};

struct Milestone {
    int slot = 0;
    CondPtr when;
};

// Inventory strip geometry: one definition (assets/common/inventory.json),
// read by the engine and by the art kit.
struct InventoryGeometry {
    double slotX = 368, slotY = 592, slotSize = 96, gap = 16;
    double leftArrowX = 320, rightArrowX = 960, arrowY = 640;
    double arrowW = 56, arrowH = 96;
};
// Parses the geometry file's JSON; every field is required.
Result<InventoryGeometry> parseInventoryGeometry(const Value& v);

// The level's settings. Each one's default and checks are its row of the
// settings table (room/sections/settings.cpp); room/FORMAT.md says what they do.
struct LevelSettings {
    std::string first;
    std::string resume;  // "saveCheck" or "saved"
    bool startSetsSaveCheck = false;
    bool startEndsWhenDone = false;
    bool reopenMissions = false;  // play reopens the panel for a done mission not yet seen
    std::vector<std::string> closeMissions;
    int missionCount = 0;
    CondPtr mission1;              // tested after every take; null: a prop does it
    bool mission1AtStart = false;  // the start of play tests mission1 too
    int tooltipBound = 0;
    // When progress is counted again besides navigation and the start of a take.
    bool recountOnLanding = false, recountOnDrop = false, recountOnInnerClose = false;
    bool leaveClearsGlows = false;  // the pointer leaving the window also clears the hint overlays
    // A scene glow asked in an inner view gives the inspected slot its look back.
    bool innerGlowRestores = false;
    std::vector<std::string> hitZones;  // a target's drop zones
    double incval = 0;
    std::string music;
    std::string items;     // the item picture symbol (tweenMc)
    std::string missions;  // the missions panel symbol; "" = none
    std::string clip;      // the room clip's own symbol (hint overlays); "" = none
    bool dropOnPress = false;
    // The room's stop of input (`removel`) keeps its own taps, releases and
    // pointer-leave: scene buttons and objects still work after an escape.
    bool removelKeepsTaps = false;
    // While an inner view is open its item's slot stays blank: a press on it
    // and a scene glow leave it so (innerGlowRestores is then false); closing,
    // a spot hint or a shown scene end it.
    bool innerSlotStaysBlank = false;
};

struct LevelDef {
    int64_t level = 0;
    std::string id;  // the library id in the class space
    LevelSettings settings;
    std::vector<std::string> flags;                     // declared Boolean flags, in order
    std::vector<std::pair<std::string, Value>> fields;  // declared numbers and texts, with defaults
    std::set<std::string> flagSet;                      // every name a condition or step may read
    std::map<int, ItemDef> items;
    std::map<std::string, std::vector<std::string>> itemNames;  // language id -> names from item 1
    std::vector<ObjectRange> objects;
    std::vector<ViewDef> views;
    std::vector<SceneDef> scenes;
    std::vector<PropDef> props;
    std::vector<DropRule> drops;
    std::vector<PuzzleDef> puzzles;
    std::map<std::string, std::vector<HintRule>> hints;     // runs already written out
    std::map<std::string, std::vector<HintRule>> hintRuns;  // named rows the chains share
    std::vector<HintPath> hintPaths;
    std::vector<Milestone> milestones;
    int milestoneBound = 0;
    double milestonePercent = 0;
    // Sounds the data names (steps, puzzles): each must be the level's or the engine's.
    std::set<std::string> soundsNamed;

    const SceneDef* scene(const std::string& label) const;
    bool isFlag(const std::string& name) const;  // a declared field or an engine field
    // The default of a declared number or text field; undefined for a flag.
    Value fieldDefault(const std::string& name) const;
    // The item an object<N> gives; 0 when none.
    int itemForObject(int n) const;
    const ItemDef* item(int id) const;
    const ViewDef* viewOf(int item) const;
    const ViewDef* viewNamed(const std::string& label) const;
    // The prop row for an instance on a scene, or null.
    const PropDef* prop(const std::string& name, const std::string& scene) const;
    int maxItem() const { return items.empty() ? 0 : items.rbegin()->first; }
    // The item's name for the shell's language index text ("" = not chosen,
    // "1".."25"): bounds-checked, English when the table has no entry.
    std::string itemName(int item, const std::string& str3) const;
};

// The Boolean fields of Data that every level has, besides its declared flags.
const std::vector<std::string>& engineFlags();
// The effects the engine itself plays; a level may bring its own of these
// names, else the common UI module's "fx_" sound of the name plays.
const std::vector<std::string>& engineSounds();

// What the loader learnt of the level's library, to check names against it.
struct LibraryFacts {
    std::map<std::string, std::shared_ptr<const Symbol>> symbols;  // by name, inline ones included
    std::set<std::string> sounds;                                  // the level's own
    // Whether the engine has an effect of the name (the common UI's "fx_" sounds).
    std::function<bool(const std::string&)> engineSound;
    std::set<std::string> instances;  // every instance name placed anywhere
    // Instance names placed under a symbol, at any depth.
    bool places(const std::string& symbol, const std::string& instance) const;
    // The symbols of every placement of that instance name (any depth, any symbol).
    std::vector<const Symbol*> symbolsOf(const std::string& instance) const;
    // The placements of an instance under a scene's symbol, at any depth.
    std::vector<const Symbol*> symbolsIn(const std::string& scene,
                                         const std::string& instance) const;
};

// The version-1 form of a level turned into this version's form, step by
// step; a level already in this form is returned as it is.
Result<Value> upgradeLevelJson(const Value& json);

Result<LevelDef> parseLevel(const Value& json, const LibraryFacts& library);
// One step or a list of steps of a picture script; `where` names the place.
Result<Actions> parseActions(const Value& v, const LevelDef& def, const LibraryFacts& library,
                             const std::string& where);

}  // namespace bv
