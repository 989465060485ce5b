// The settings section: one row per setting with its name, its kind of
// value, its default and its checks. The rows are read in order, so a check
// may rely on the settings above it.
#include <algorithm>
#include <sstream>

#include "room/parse.h"
#include "room/sections/sections.h"
#include "runtime/symbols.h"

namespace bv {

// What a setting's reader is given.
struct SettingReader {
    // The level reader, for lookups in the library and for reading scene names and conditions.
    LevelParser& p;
    // The level as read so far. Scene, item and flag checks look here, so those sections must be
    // read before the settings.
    LevelDef& def;
    // The settings being filled, by reference: a row sees at once what the rows above it wrote.
    LevelSettings& s;
    std::string where;  // "settings.NAME"
};

namespace {

using P = LevelParser;
using S = LevelSettings;
using R = SettingReader;
// Work after the value is read, whether it was given or not.
using Then = std::function<void(R&)>;

std::string quoted(const std::string& t) {
    return "\"" + t + "\"";
}

// Writes a list as the settings table shows it: saveCheck and end become ["saveCheck", "end"], and
// no words give [].
std::string listed(const std::vector<std::string>& l) {
    std::string out;
    for (const auto& t : l) out += (out.empty() ? "" : ", ") + quoted(t);
    return "[" + out + "]";
}

// "a, b or c"
std::string either(const std::vector<std::string>& l) {
    std::string out;
    // The first word gets no joiner, the last gets " or ", those between a comma. Three words give
    // "saveCheck, report or end", two give "release or press", and a single word stands alone.
    for (size_t i = 0; i < l.size(); ++i)
        out += (i == 0 ? "" : i + 1 == l.size() ? " or " : ", ") + l[i];
    return out;
}

// ---- the kinds of setting -------------------------------------------------------------------

Setting boolean(std::string name, bool S::*m, bool d, Then then = {}) {
    // Builds a row around a member pointer, so one function serves every yes-or-no setting. The
    // lambdas copy m, d and then, because the row outlives this call.
    return {name, d ? "true" : "false", [m, d](const LevelDef&, S& s) { s.*m = d; },
            [m, then](R& r, const Value& v) {
                if (v.isPresent()) r.s.*m = P::boolean(v, r.where);
                // Outside the test for a value on purpose: a check between settings must also run
                // when this one keeps its default.
                if (then) then(r);
            }};
}

// The bounds lo and hi apply to a given value only; the default is written as it is, so it has to
// lie within them by itself.
Setting integer(std::string name, int S::*m, int d, int lo, int hi, Then then = {}) {
    return {name, std::to_string(d), [m, d](const LevelDef&, S& s) { s.*m = d; },
            [m, lo, hi, then](R& r, const Value& v) {
                if (v.isPresent()) r.s.*m = P::integer(v, r.where, lo, hi);
                if (then) then(r);
            }};
}

Setting real(std::string name, double S::*m, double d) {
    // A stream prints 1.78 as "1.78", where std::to_string would give "1.780000" and no longer
    // match the written table.
    std::ostringstream shown;
    shown << d;
    return {name, shown.str(), [m, d](const LevelDef&, S& s) { s.*m = d; },
            [m](R& r, const Value& v) {
                if (v.isPresent()) r.s.*m = P::real(v, r.where);
            }};
}

// One of a few words; `set` writes it into the settings.
Setting choice(std::string name, std::string d, std::vector<std::string> words,
               std::function<void(S&, const std::string&)> set) {
    // Default and given word go through the same set function, so both are turned into fields in
    // one way. For dropOn, "release" writes false to dropOnPress and "press" writes true. The
    // default is not checked against words, so a new row must pass one of them.
    return {name, quoted(d), [set, d](const LevelDef&, S& s) { set(s, d); },
            [set, words](R& r, const Value& v) {
                if (!v.isPresent()) return;
                std::string t = P::text(v, r.where);
                if (std::find(words.begin(), words.end(), t) == words.end())
                    levelFail(r.where, "expected " + either(words));
                set(r.s, t);
            }};
}

// A symbol of the level's library; none by default.
Setting symbol(std::string name, std::string S::*m) {
    // Cleared by default, and an empty name means that no symbol was chosen. A given name must
    // exist in the library.
    return {name, "none", [m](const LevelDef&, S& s) { (s.*m).clear(); },
            [m](R& r, const Value& v) {
                if (!v.isPresent()) return;
                r.s.*m = P::text(v, r.where);
                if (!r.p.library().symbols.count(r.s.*m))
                    levelFail(r.where, "unknown symbol " + r.s.*m);
            }};
}

// ---- the settings with checks of their own ---------------------------------------------------

// Where a fresh game starts: a room or a close-up of the level.
Setting first() {
    // The default is written before anything is checked; the reader below then tests it like a
    // given name.
    return {"first", quoted("main1"), [](const LevelDef&, S& s) { s.first = "main1"; },
            [](R& r, const Value& v) {
                if (v.isPresent()) r.s.first = r.p.sceneName(v, r.where);
                // Looked up even when the setting is left out, since "main1" has not been through
                // sceneName. A level without a main1 scene must therefore name its first scene.
                const SceneDef* first = r.def.scene(r.s.first);
                if (!first) levelFail(r.where, "unknown scene " + r.s.first);
                if (first->kind != SceneKind::Room && first->kind != SceneKind::CloseUp)
                    levelFail(r.where, "play starts in a room or a close-up");
            }};
}

// Missions past the second bring their flags.
void missionFlags(R& r) {
    // With missionCount 3 this adds task3 and task3_show; with 1 or 2 the loop does not run. It
    // works on the count just read, or on its default.
    for (int m = 3; m <= r.s.missionCount; ++m)
        for (std::string f : {"task" + std::to_string(m), "task" + std::to_string(m) + "_show"})
            if (!r.def.flagSet.count(f)) {
                // The set answers lookups and the vector keeps the order, so both must be written
                // together. The test above keeps a flag the level already declares from being
                // listed twice.
                r.def.flagSet.insert(f);
                r.def.flags.push_back(f);
            }
}

// The work of closing the missions panel with every mission done, in order.
Setting closeMissions() {
    // Static, so the lambdas can use it without a capture and it lives as long as the row does.
    static const std::vector<std::string> all{"saveCheck", "report", "end"};
    return {"closeMissions", listed(all), [](const LevelDef&, S& s) { s.closeMissions = all; },
            [](R& r, const Value& v) {
                if (!v.isPresent()) return;
                std::vector<std::string>& out = r.s.closeMissions;
                Value c = P::list(v, r.where);
                // A given list replaces the default whole and keeps its own order; it is not
                // merged with it.
                out.clear();
                for (size_t i = 0; i < c.size(); ++i) {
                    std::string wi = levelAt(r.where, i);
                    std::string step = P::text(c.at(i), wi);
                    if (std::find(all.begin(), all.end(), step) == all.end())
                        levelFail(wi, "expected " + either(all));
                    // Each step may stand once, so the list holds three at most.
                    if (std::count(out.begin(), out.end(), step)) levelFail(wi, step + " twice");
                    out.push_back(step);
                }
                // An empty list fails here too. ["end"] alone is enough, while ["saveCheck",
                // "report"] is refused.
                if (!std::count(out.begin(), out.end(), "end"))
                    levelFail(r.where,
                              "closing the panel with every mission done must end the level");
            }};
}

Setting mission1() {
    // A null condition means there is none. The mission1AtStart row tests for that, so it must
    // stay below this one.
    return {"mission1", "none", [](const LevelDef&, S& s) { s.mission1 = nullptr; },
            [](R& r, const Value& v) {
                if (v.isPresent()) r.s.mission1 = r.p.cond(v, r.where);
            }};
}

// Items above it show no name.
Setting tooltipBound() {
    // Takes the reader and its range of 0 to 999 from the plain integer row, then replaces the
    // shown text and the default. The 0 passed here is never written to the settings.
    Setting row = integer("tooltipBound", &S::tooltipBound, 0, 0, 999);
    row.shown = "the highest item id";
    // Worked out from the level's items, so they must be read before the defaults are written. If
    // the highest id is 12, the bound is 12 unless the level gives another.
    row.fallback = [](const LevelDef& def, S& s) { s.tooltipBound = def.maxItem(); };
    return row;
}

// More points where progress is counted.
Setting recount() {
    static const std::vector<std::string> points{"landing", "drop", "innerClose"};
    return {"recount", "[]",
            [](const LevelDef&, S& s) {
                // The reader only ever switches points on, so it relies on all three being off
                // beforehand.
                s.recountOnLanding = s.recountOnDrop = s.recountOnInnerClose = false;
            },
            [](R& r, const Value& v) {
                if (!v.isPresent()) return;
                Value l = P::list(v, r.where);
                for (size_t i = 0; i < l.size(); ++i) {
                    std::string k = P::text(l.at(i), levelAt(r.where, i));
                    // The indexes tie each word to its field, so the order of points must not
                    // change without these branches. A point named twice just sets its field
                    // again.
                    if (k == points[0])
                        r.s.recountOnLanding = true;
                    else if (k == points[1])
                        r.s.recountOnDrop = true;
                    else if (k == points[2])
                        r.s.recountOnInnerClose = true;
                    else
                        levelFail(levelAt(r.where, i), "expected " + either(points));
                }
            }};
}

Setting hitZones() {
    static const std::vector<std::string> zones{"hit1", "hit2"};
    // A given list replaces both default zones, and an empty one leaves none. The names are read
    // as text and not looked up here.
    return {"hitZones", listed(zones), [](const LevelDef&, S& s) { s.hitZones = zones; },
            [](R& r, const Value& v) {
                if (!v.isPresent()) return;
                r.s.hitZones.clear();
                Value z = P::list(v, r.where);
                for (size_t k = 0; k < z.size(); ++k)
                    r.s.hitZones.push_back(P::text(z.at(k), levelAt(r.where, k)));
            }};
}

// The level's music, one of its own sounds.
Setting music() {
    return {"music", quoted("bgSound"), [](const LevelDef&, S& s) { s.music = "bgSound"; },
            [](R& r, const Value& v) {
                // The default returns here, so only a given name is looked up among the sounds.
                if (!v.isPresent()) return;
                r.s.music = P::text(v, r.where);
                if (!r.p.library().sounds.count(r.s.music))
                    levelFail(r.where, "unknown sound " + r.s.music);
            }};
}

// The item picture symbol: a picture per item and an empty one after them.
Setting items() {
    return {"items", "required", [](const LevelDef&, S& s) { s.items.clear(); },
            [](R& r, const Value& v) {
                // The one setting without a usable default: leaving it out is a fault, even when
                // the whole section is missing.
                if (!v.isPresent()) levelFail(r.where, "the item picture symbol is missing");
                r.s.items = P::text(v, r.where);
                auto it = r.p.library().symbols.find(r.s.items);
                if (it == r.p.library().symbols.end())
                    levelFail(r.where, "unknown symbol " + r.s.items);
                // One picture per id up to the highest, plus the empty one: a highest id of 12
                // needs 13 pictures. More are accepted, fewer refused.
                int frames = it->second->frames, need = r.def.maxItem() + 1;
                if (frames < need)
                    levelFail(r.where, "symbol " + r.s.items + " has " + std::to_string(frames) +
                                           " pictures; items need " + std::to_string(need) +
                                           " (the last one empty)");
            }};
}

}  // namespace

const std::vector<Setting>& levelSettings() {
    // Built once, on first use. The order is part of the rules: mission1 must precede
    // mission1AtStart, and innerGlowRestores must precede innerSlotStaysBlank, because the later
    // row tests or overrides the earlier one.
    static const std::vector<Setting> t{
        first(),
        choice("resume", "saveCheck", {"saveCheck", "saved"},
               [](S& s, const std::string& word) { s.resume = word; }),
        boolean("startSetsSaveCheck", &S::startSetsSaveCheck, true),
        boolean("startEndsWhenDone", &S::startEndsWhenDone, true),
        boolean("reopenMissions", &S::reopenMissions, true),
        integer("missionCount", &S::missionCount, 2, 1, 3, missionFlags),
        closeMissions(),
        mission1(),
        boolean("mission1AtStart", &S::mission1AtStart, false,
                [](R& r) {
                    // Runs whether or not the setting was given; with the default false it passes.
                    if (r.s.mission1AtStart && !r.s.mission1)
                        levelFail(r.where, "there is no mission1 condition to test");
                }),
        tooltipBound(),
        recount(),
        boolean("leaveClearsGlows", &S::leaveClearsGlows, true),
        boolean("innerGlowRestores", &S::innerGlowRestores, true),
        hitZones(),
        real("incval", &S::incval, 1.78),
        music(),
        items(),
        symbol("missions", &S::missions),
        symbol("clip", &S::clip),
        choice("dropOn", "release", {"release", "press"},
               [](S& s, const std::string& word) { s.dropOnPress = word == "press"; }),
        boolean("removelKeepsTaps", &S::removelKeepsTaps, false),
        // A slot that stays blank stays so under a scene glow too.
        boolean("innerSlotStaysBlank", &S::innerSlotStaysBlank, false,
                [](R& r) {
                    // Overrides even an explicit innerGlowRestores of true, which works only
                    // because that row has already been read.
                    if (r.s.innerSlotStaysBlank) r.s.innerGlowRestores = false;
                }),
    };
    return t;
}

void settingsSection(P& p, LevelDef& def, const Value& given) {
    const std::string w = "settings";
    // A missing section becomes an empty map, so each row still runs its checks and a required
    // setting is still reported.
    Value v = given.isUndefined() ? Value::newMap() : given;
    // Every default first: the sections after this one read some of them,
    // whatever the fault here.
    for (const Setting& s : levelSettings()) s.fallback(def, def.settings);
    std::vector<std::string> names;
    for (const Setting& s : levelSettings()) names.push_back(s.name);
    // Unknown names are refused before any value is read. The accepted names come from the table,
    // so a new row needs no change here.
    P::onlyKeys(v, w, names);
    for (const Setting& s : levelSettings()) {
        SettingReader r{p, def, def.settings, w + "." + s.name};
        // A setting left out is still handed to its reader, as an undefined value, so that
        // follow-up work and required checks take place.
        s.read(r, v.has(s.name) ? v.get(s.name) : Value());
    }
}

}  // namespace bv
