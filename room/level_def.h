#pragma once
// A level's tables as the room engine plays them: parsed from the package's
// level.json and checked against its library (room/FORMAT.md describes the
// format). Nothing here runs; room/room_runtime.h plays it.
#include <cstdint>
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

inline constexpr int kLevelFormat = 1;
inline constexpr int kSlotCount = 30;
inline constexpr int kSlotsShown = 5;

// A step of a picture script, a prop's finishing work or a follow-up.
struct Action {
    enum class Kind {
        Lock,       // Data.enablefalse
        Unlock,     // Data.enabletrue
        Stop,       // this timeline stops
        Play,       // this timeline plays on
        PlayAt,     // this timeline plays from picture `number`
        GotoAt,     // this timeline shows picture `number`
        PlayProp,   // the prop `name` on the scene plays (from `number` when given)
        GotoProp,   // the prop `name` on the scene shows picture `number`
        HideTaken,  // objects under this visual whose obj_taken flag is set are hidden
        Hide,       // the visual `name` on the scene is hidden
        Unhide,     // ... shown
        Set,        // flag `name` := true (and into the record)
        Clear,      // flag `name` := false
        Toggle,     // flag `name` := not flag
        Show,       // the room shows scene `name`
        Sound,      // the level's effect `name` (playsound1)
        Shared,     // the shell's sound `name` + "_1" (playsound)
        Missions,   // the missions panel opens (FinishAll)
        Removel,    // the room stops its input and sounds
        Mission,    // mission `number` is done: its flag, then the missions panel
        Remove,     // item `number` leaves the inventory (visiblefalse)
        Home,       // leave the level (the shell's MainMenu)
        If,         // `cond` ? then : otherwise
        After,      // `then` after `ms`, owned by the scene
    };
    Kind kind = Kind::Stop;
    std::string name;
    int number = 0;
    int64_t ms = 0;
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

struct ViewDef {
    int item = 0;
    std::string view;       // the inner view it opens
    std::string emptyFlag;  // once set, the item leaves at the view's close and at start of play
};

// Animation pictures of a prop: input locked on `lock`, released on
// `release`, stop and finishing work on `last`. 0 = none.
struct Anim {
    int lock = 0, release = 0, last = 0;
};

struct TargetStage {
    std::string hit;  // the flag that says this stage is done
    Anim anim;
    Actions end;  // finishing work on its last picture
};

struct PropDef {
    enum class Kind { Opener, Target, Message, Reveal, Note, Home, Sparkle, Spot };
    std::string name;  // instance name
    Kind kind = Kind::Spot;
    std::vector<std::string> scenes;  // empty: wherever it stands
    // opener
    std::string flag;
    Anim anim;
    std::string handle = "mc";  // "": the whole prop
    bool once = false;
    Actions end;
    // target
    std::vector<TargetStage> stages;
    std::string message;  // the message visual it starts (its own child first, then the scene's)
    int messageFrom = 2;
    std::vector<std::string> hitZones{"hit1", "hit2", "hit3"};
    // reveal: the first holding condition picks the picture (-1 = last)
    std::vector<std::pair<CondPtr, int>> show;
    // note
    std::string button = "btn";
    std::vector<std::string> hides;
    Actions then;
    // sparkle
    std::string child = "gliter";
};

struct DropRule {
    std::string where;  // "drops[3]", for messages
    std::string scene;
    std::vector<int> items;
    std::string target;
    int wait = 1;
    std::string hit;
    CondPtr when;   // further flags that must hold
    int count = 0;  // a stack rule: the count the slot must hold
    bool useAll = false;
    int play = 2;  // 0: the target does not play
    bool contact = true;
    // Follow-up once a set of flags is complete (checkvariables).
    CondPtr thenWhen;
    int64_t thenAfter = 0;
    Actions thenDo;
};

struct PuzzleDef {
    std::string scene;
    std::string kind;  // dials, tiles, sequence, keypad, toggles, cells, sliding, pairs, pattern
    std::string name;  // the puzzle's clip on the scene, when it has one
    std::string flag;  // its solved flag
    CondPtr clues;
    std::string next;  // the scene shown after its completion
    int64_t completeMs = 300;
    Value params;  // the kind's own fields, as written
};

struct HintAction {
    enum class Kind { Spot, Item, Glow, Page, WayBack };
    Kind kind = Kind::Spot;
    int number = 0;
    std::string room;       // spot: the room it is drawn in
    bool free = false;      // glow: no charge
    std::string showFirst;  // the scene shown at once, before the charge
};

struct HintRule {
    CondPtr when;
    HintAction action;
};

// A row of the item hint's path table: in `scene`, the hand path to where
// `item` is used is picture `picture` of the inventory hint overlay.
struct HintPath {
    std::string scene;
    int item = 0;
    int picture = 0;
};

struct Milestone {
    int slot = 0;
    CondPtr when;
};

struct LevelSettings {
    std::string first = "main1";
    std::string resume = "saveCheck";  // or "saved"
    bool startSetsSaveCheck = true;
    bool startEndsWhenDone = true;
    std::vector<std::string> closeMissions{"saveCheck", "report", "end"};
    CondPtr mission1;  // tested after every take; null: a prop does it
    int tooltipBound = 0;
    bool innerCloseRecounts = false;
    double incval = 1.78;
    std::string music = "bgSound";
    std::string items;     // the item picture symbol (tweenMc)
    std::string missions;  // the missions panel symbol; "" = none
    std::string clip;      // the room clip's own symbol (hint overlays); "" = none
    bool dropOnPress = false;
};

struct LevelDef {
    int64_t level = 0;
    std::string id;  // the library id in the class space
    LevelSettings settings;
    std::vector<std::string> flags;  // declared, in order
    std::set<std::string> flagSet;
    std::map<int, ItemDef> items;
    std::map<std::string, std::vector<std::string>> itemNames;  // language id -> names from item 1
    std::vector<ObjectRange> objects;
    std::vector<ViewDef> views;
    std::vector<SceneDef> scenes;
    std::vector<PropDef> props;
    std::vector<DropRule> drops;
    std::vector<PuzzleDef> puzzles;
    std::map<std::string, std::vector<HintRule>> hints;
    std::vector<HintPath> hintPaths;
    std::vector<Milestone> milestones;
    int milestoneBound = 0;
    double milestonePercent = 0;

    const SceneDef* scene(const std::string& label) const;
    bool isFlag(const std::string& name) const;  // a declared flag or an engine field
    // The item an object<N> gives; 0 when none.
    int itemForObject(int n) const;
    const ItemDef* item(int id) const;
    const ViewDef* viewOf(int item) const;
    // The prop row for an instance on a scene, or null.
    const PropDef* prop(const std::string& name, const std::string& scene) const;
    int maxItem() const { return items.empty() ? 0 : items.rbegin()->first; }
    // The item's name for the shell's language index text ("" = not chosen,
    // "1".."25"): bounds-checked, English when the table has no entry.
    std::string itemName(int item, const std::string& str3) const;
    // The path picture for an item hint in a scene; 0 when the table has none.
    int hintPath(const std::string& scene, int item) const;
};

// The Boolean fields of Data that every level has, besides its declared flags.
const std::vector<std::string>& engineFlags();

// What the loader learnt of the level's library, to check names against it.
struct LibraryFacts {
    std::map<std::string, std::shared_ptr<const Symbol>> symbols;  // by name, inline ones included
    std::set<std::string> sounds;
    std::set<std::string> instances;  // every instance name placed anywhere
    // Instance names placed under a symbol, at any depth.
    bool places(const std::string& symbol, const std::string& instance) const;
};

Result<LevelDef> parseLevel(const Value& json, const LibraryFacts& library);
// One step or a list of steps of a picture script; `where` names the place.
Result<Actions> parseActions(const Value& v, const LevelDef& def, const LibraryFacts& library,
                             const std::string& where);

}  // namespace bv
