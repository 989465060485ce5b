// Reading a level: parseLevel runs the section readers (room/sections/) in
// the order their names need, then the content rules; and what a level
// answers of itself.
#include "room/level_def.h"

#include <algorithm>
#include <functional>
#include <iterator>

#include "room/names.h"
#include "room/parse.h"
#include "room/sections/sections.h"
#include "runtime/strings.h"
#include "runtime/symbols.h"

namespace bv {

namespace {

using P = LevelParser;

// Names the router reads must mean what they say.
void contentRules(const LibraryFacts& lib, const LevelDef& def) {
    // The first broken rule throws, so of the faults found here a level gets one at a time.
    // parseLevel catches the LevelError and returns its text as the failure.
    for (const auto& name : lib.instances) {
        std::string w = "library.json: instance " + name;
        NameKind k = classifyName(name);
        // A name read as a way to a room or close-up must have a scene of that label. Either of
        // the two scene kinds satisfies it; start, end and inner scenes do not.
        if (k == NameKind::CloseUp || k == NameKind::Room) {
            const SceneDef* s = def.scene(name);
            if (!s || (s->kind != SceneKind::Room && s->kind != SceneKind::CloseUp))
                throw LevelError{w + ": names a scene the level does not have"};
        }
        if (k == NameKind::BadObject)
            throw LevelError{w + ": an object's name is object followed by its number"};
        if (k == NameKind::Object) {
            // Taking object 7, for example, needs an item from itemForObject(7), where 0 means
            // none, and a declared flag named obj_taken7.
            int n = objectNumber(name);
            if (!def.itemForObject(n))
                throw LevelError{w + ": object " + std::to_string(n) + " gives no item"};
            if (!def.flagSet.count("obj_taken" + std::to_string(n)))
                throw LevelError{w + ": flag obj_taken" + std::to_string(n) + " is not declared"};
        }
    }
    // Every effect the engine or the data plays is there to play.
    std::set<std::string> named = def.soundsNamed;
    // The engine's own effects join the level's, so a library that lacks one of them fails at load
    // even if the level's data never names it.
    for (const auto& s : engineSounds()) named.insert(s);
    // An empty name means no effect and passes. The engineSound callback may be unset, so it is
    // tested before it is called.
    for (const auto& s : named)
        if (!s.empty() && !lib.sounds.count(s) && !(lib.engineSound && lib.engineSound(s)))
            throw LevelError{"library.json: sounds: the effect " + s +
                             " is neither the level's nor the engine's"};
}

void levelNumber(P&, LevelDef& def, const Value& v) {
    def.level = P::integer(v, "level", 1, 100000);
}

// The id may be left out; def.id then keeps its default.
void levelId(P&, LevelDef& def, const Value& v) {
    if (v.isPresent()) def.id = P::text(v, "id");
}

// One row of the reading table. A null read marks a name that is accepted in the file but has no
// reader, and parseLevel skips it in the reading loop.
struct Section {
    const char* name;
    void (*read)(P& p, LevelDef& def, const Value& v);
};

// The sections in reading order: each reads only names that the ones above
// it declared. Scenes come twice, their labels before their options.
const Section kSections[] = {
    {"format", nullptr},  // read by the upgrade
    {"level", levelNumber},
    {"id", levelId},
    {"flags", flagsSection},
    {"items", itemsSection},
    {"itemNames", itemNamesSection},
    {"objects", objectsSection},
    {"scenes", sceneLabels},
    {"views", viewsSection},
    {"settings", settingsSection},
    {"scenes", sceneOptions},
    {"props", propsSection},
    {"drops", dropsSection},
    {"puzzles", puzzlesSection},
    {"hintRuns", hintRunsSection},
    {"hints", hintsSection},
    {"hintPaths", hintPathsSection},
    {"milestones", milestonesSection},
};

}  // namespace

// ---- upgrades -------------------------------------------------------------------------------

Result<Value> upgradeLevelJson(const Value& json) {
    if (!json.isMap()) return Result<Value>::fail("level.json: expected a JSON object");
    Value f = json.get("format");
    if (!f.isInt()) return Result<Value>::fail("level.json: format: expected the format number");
    // A level already in the current format is handed back as it is, without a copy.
    if (f.asInt() == kLevelFormat) return json;
    if (f.asInt() != 1)
        return Result<Value>::fail("level.json: format: format " + std::to_string(f.asInt()) +
                                   " is not supported (this game reads 1 and " +
                                   std::to_string(kLevelFormat) + ")");
    // 1 -> 2: dials and tiles became one stepped kind; the drop targets'
    // default hit zones and the inner-view recount moved into the settings.
    Value v = json.deepCopy();
    // The edits go into the deep copy, so the caller's value stays in format 1.
    v.put("format", Value(int64_t(2)));
    // Nothing puts settings back after the edits below, so they rely on a Value map sharing its
    // contents with v. A missing or unusable settings entry is replaced by a new map, placed in v
    // before it is filled.
    Value settings = v.get("settings");
    if (!settings.isMap()) {
        settings = Value::newMap();
        v.put("settings", settings);
    }
    // Zones the level gives itself are kept; otherwise it gets the three names listed here.
    if (!settings.has("hitZones")) {
        Value z = Value::newList();
        for (const char* n : {"hit1", "hit2", "hit3"}) z.push(Value(n));
        settings.put("hitZones", z);
    }
    // The old switch is removed in either case. When it was true it becomes recount:
    // ["innerClose"]; when false no recount entry is written.
    if (settings.has("innerCloseRecounts")) {
        bool on = settings.get("innerCloseRecounts").asBool(false);
        settings.erase("innerCloseRecounts");
        if (on) {
            Value r = Value::newList();
            r.push(Value("innerClose"));
            settings.put("recount", r);
        }
    }
    Value puzzles = v.get("puzzles");
    if (puzzles.isList())
        for (size_t i = 0; i < puzzles.size(); ++i) {
            Value row = puzzles.at(i);
            // The kind stands second in a puzzle row. Rows too short to have one pass through
            // unchanged, so the upgrade itself never fails on them.
            if (!row.isList() || row.size() < 2) continue;
            std::string k = row.at(1).asText();
            if (k == "dials" || k == "tiles") row.set(1, Value("stepped"));
        }
    return v;
}

// ---- the level ----------------------------------------------------------------------------

const std::vector<std::string>& engineFlags() {
    // checkLevel counts these flags as set, so a level that declares one gets no warning that
    // nothing sets it.
    static const std::vector<std::string> f{"task1",      "task2",     "task_show", "task1_show",
                                            "task2_show", "saveCheck", "glitter_on"};
    return f;
}

const std::vector<std::string>& engineSounds() {
    static const std::vector<std::string> s{"but", "but1", "short", "close", "itemcollect", "fit"};
    return s;
}

// Tells whether an instance of that name stands at any depth under the symbol. symbolsIn reports
// just the instances that have a symbol, so when it finds none a second walk compares names alone.
// An unknown symbol gives false.
bool LibraryFacts::places(const std::string& symbol, const std::string& instance) const {
    return !symbolsIn(symbol, instance).empty() || [&] {
        // An instance placed with no symbol of its own (a plain visual).
        auto it = symbols.find(symbol);
        if (it == symbols.end()) return false;
        std::set<const Symbol*> seen;
        std::function<bool(const Symbol*)> walk = [&](const Symbol* s) {
            // Returning false for a symbol met before loses nothing: a match found under it would
            // already have ended the whole walk with true. The set also stops a symbol that
            // contains itself from recursing forever.
            if (!s || !seen.insert(s).second) return false;
            for (const auto& p : s->children) {
                if (p.name == instance) return true;
                if (walk(p.symbol.get())) return true;
            }
            return false;
        };
        return walk(it->second.get());
    }();
}

// Collects matches depth first, and goes on below a match, so nested instances of the same name
// are found too. Each symbol is walked once, but two placements of one symbol under the same
// parent list it twice. The pointers are not owned by the caller.
std::vector<const Symbol*> LibraryFacts::symbolsIn(const std::string& symbol,
                                                   const std::string& instance) const {
    std::vector<const Symbol*> out;
    auto it = symbols.find(symbol);
    if (it == symbols.end()) return out;
    std::set<const Symbol*> seen;
    std::function<void(const Symbol*)> walk = [&](const Symbol* s) {
        if (!s || !seen.insert(s).second) return;
        for (const auto& p : s->children) {
            if (p.name == instance && p.symbol) out.push_back(p.symbol.get());
            walk(p.symbol.get());
        }
    };
    walk(it->second.get());
    return out;
}

// Looks one level deep in each library symbol instead of walking down, so a nested placement is
// found through the entry of the symbol that directly holds it. A symbol placed several times is
// listed several times.
std::vector<const Symbol*> LibraryFacts::symbolsOf(const std::string& instance) const {
    std::vector<const Symbol*> out;
    for (const auto& [name, s] : symbols)
        for (const auto& p : s->children)
            if (p.name == instance && p.symbol) out.push_back(p.symbol.get());
    return out;
}

// The first scene with the label wins. The pointer leads into this LevelDef and must not outlive
// it.
const SceneDef* LevelDef::scene(const std::string& label) const {
    for (const auto& s : scenes)
        if (s.label == label) return &s;
    return nullptr;
}

bool LevelDef::isFlag(const std::string& name) const {
    return flagSet.count(name) != 0;
}

Value LevelDef::fieldDefault(const std::string& name) const {
    for (const auto& [n, d] : fields)
        if (n == name) return d;
    return Value();
}

// Ranges include both ends and come before the fallback, and the first that fits wins. With a
// range 3 to 5 giving item 2, object 4 gives item 2; object 7, outside it, gives item 7 if there
// is one, else 0 for none.
int LevelDef::itemForObject(int n) const {
    for (const auto& r : objects)
        if (n >= r.from && n <= r.to) return r.item;
    return items.count(n) ? n : 0;
}

const ItemDef* LevelDef::item(int id) const {
    auto it = items.find(id);
    return it == items.end() ? nullptr : &it->second;
}

const ViewDef* LevelDef::viewOf(int item) const {
    for (const auto& d : views)
        if (d.item == item) return &d;
    return nullptr;
}

const ViewDef* LevelDef::viewNamed(const std::string& label) const {
    for (const auto& d : views)
        if (d.view == label) return &d;
    return nullptr;
}

// A prop that lists the scene beats one of the same name that lists no scenes, whatever their
// order. The general one is therefore only remembered until the loop ends; if there are several,
// the last is used. Null when neither kind fits.
const PropDef* LevelDef::prop(const std::string& name, const std::string& scene) const {
    const PropDef* any = nullptr;
    for (const auto& p : props) {
        if (p.name != name) continue;
        if (p.scenes.empty())
            any = &p;
        else if (std::find(p.scenes.begin(), p.scenes.end(), scene) != p.scenes.end())
            return &p;
    }
    return any;
}

std::string LevelDef::itemName(int id, const std::string& str3) const {
    const ItemDef* it = item(id);
    if (!it) return "";
    int index = 0;
    // The length limit keeps stoi within range. Text that is not a number leaves index 0, which
    // matches no language and leads to the item's own name.
    if (str3.size() <= 2 && levelDigits(str3)) index = std::stoi(str3);
    const auto& ids = languageIds();
    if (index >= 1 && index <= int(ids.size())) {
        // Both numbers count from 1: str3 "2" picks the second language id, and item 5 reads the
        // fifth name in its list. A list that is missing, too short or has an empty entry falls
        // through to the item's own name.
        auto t = itemNames.find(ids[size_t(index - 1)]);
        if (t != itemNames.end() && id >= 1 && size_t(id) <= t->second.size() &&
            !t->second[size_t(id - 1)].empty())
            return t->second[size_t(id - 1)];
    }
    return it->name;
}

Result<InventoryGeometry> parseInventoryGeometry(const Value& v) {
    InventoryGeometry g;
    try {
        const std::string w = "inventory.json";
        // Unlike parseLevel, which gathers faults, reading here stops at the first one; the catch
        // below turns it into a failed result.
        P::onlyKeys(v, w, {"slots", "arrows"});
        Value s = v.get("slots"), a = v.get("arrows");
        P::onlyKeys(s, w + ".slots", {"x", "y", "size", "gap"});
        P::onlyKeys(a, w + ".arrows", {"left", "right", "w", "h"});
        g.slotX = P::real(s.get("x"), w + ".slots.x");
        g.slotY = P::real(s.get("y"), w + ".slots.y");
        g.slotSize = P::real(s.get("size"), w + ".slots.size");
        g.gap = P::real(s.get("gap"), w + ".slots.gap");
        Value l = P::list(a.get("left"), w + ".arrows.left"),
              r = P::list(a.get("right"), w + ".arrows.right");
        if (l.size() != 2 || r.size() != 2) levelFail(w + ".arrows", "expected [x, y] centres");
        g.leftArrowX = P::real(l.at(0), w + ".arrows.left[0]");
        g.arrowY = P::real(l.at(1), w + ".arrows.left[1]");
        g.rightArrowX = P::real(r.at(0), w + ".arrows.right[0]");
        // One arrowY serves both arrows, so the two heights must be exactly equal; 640 and 640.5
        // would be refused.
        if (P::real(r.at(1), w + ".arrows.right[1]") != g.arrowY)
            levelFail(w + ".arrows", "both arrows stand on one line");
        g.arrowW = P::real(a.get("w"), w + ".arrows.w");
        g.arrowH = P::real(a.get("h"), w + ".arrows.h");
        if (g.slotSize < 32 || g.arrowW < 16 || g.arrowH < 16) levelFail(w, "too small to touch");
    } catch (const LevelError& e) {
        return Result<InventoryGeometry>::fail(e.what);
    }
    return g;
}

Result<LevelDef> parseLevel(const Value& json, const LibraryFacts& library) {
    LevelDef def;
    P p(library, def);
    auto up = upgradeLevelJson(json);
    // An unsupported format ends the reading at once with this one message, before any section is
    // looked at.
    if (!up) return Result<LevelDef>::fail(up.error());
    const Value& j = up.value();
    try {
        for (const auto& entry : *j.map()) {
            const std::string& k = entry.first;
            // The table doubles as the list of allowed keys, which is why format has a row there
            // without a reader.
            if (std::none_of(std::begin(kSections), std::end(kSections),
                             [&](const Section& s) { return k == s.name; }))
                p.fault(k + ": unknown section");
        }
        // A section that cannot be read at all is one fault; the later
        // sections are still read (their own faults may follow from it).
        for (const Section& s : kSections) {
            if (!s.read) continue;
            try {
                // A section missing from the file is still passed to its reader, which decides
                // whether that is allowed, as levelId does.
                s.read(p, def, j.get(s.name));
            } catch (const LevelError& e) {
                p.fault(e.what);
            }
        }
        // The content rules look up scenes, items and flags, so they run only on a definition read
        // without faults; a half-read one would bring misleading complaints.
        if (p.faults().empty()) {
            try {
                contentRules(library, def);
            } catch (const LevelError& e) {
                // No "level.json: " is put in front here, because the texts of contentRules
                // already name library.json.
                return Result<LevelDef>::fail(e.what);
            }
        }
    } catch (const LevelFaultLimit&) {
        // The first hundred faults are enough to go on with.
    }
    // Reached after a normal reading and after the fault limit alike. Two faults give two lines,
    // each starting with "level.json: ".
    if (!p.faults().empty()) {
        std::string all;
        for (const auto& f : p.faults())
            all += (all.empty() ? "" : "\n") + std::string("level.json: ") + f;
        return Result<LevelDef>::fail(all);
    }
    return def;
}

Result<Actions> parseActions(const Value& v, const LevelDef& def, const LibraryFacts& library,
                             const std::string& where) {
    // The parser writes only the set of sounds named while it reads steps.
    P p(library, const_cast<LevelDef&>(def));
    try {
        // Steps are read against a level that is already parsed, and where names their place in
        // the error text.
        return p.actions(v, where);
    } catch (const LevelError& e) {
        return Result<Actions>::fail(e.what);
    }
}

}  // namespace bv
