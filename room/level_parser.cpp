// The level reader's tools (room/parse.h): each reads one value of level.json
// and checks it against the level and its library.
#include <algorithm>
#include <cctype>

#include "room/names.h"
#include "room/parse.h"
#include "room/steps.h"
#include "runtime/symbols.h"

namespace bv {

// Leaves by throwing LevelError, so a check that ends in levelFail guards the lines below it:
// integer() reads asInt() only after isInt() held.
void levelFail(const std::string& where, const std::string& what) {
    throw LevelError{where + ": " + what};
}

// The index counts from 0: levelAt("drops", 3) gives "drops[3]", the place a message then names.
std::string levelAt(const std::string& where, size_t i) {
    return where + "[" + std::to_string(i) + "]";
}

// Six digits at most, so the number stays within 999999 and fits an int. A sign, a space or an
// empty text is refused.
bool levelDigits(const std::string& t) {
    return !t.empty() && t.size() <= 6 &&
           std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The cast to unsigned char is needed because std::isalnum is undefined for a negative char, which
// a byte above 127 can be.
bool levelName(const std::string& n) {
    return !n.empty() && n.size() <= 60 && std::all_of(n.begin(), n.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
    });
}

// Unlike levelFail this gathers faults and returns, so reading can go on. The 100th fault is still
// kept, then "... and more" follows and LevelFaultLimit is thrown. stopped_ is set before the
// throw, so a later call adds nothing.
void LevelParser::fault(const std::string& what) {
    if (stopped_) return;
    faults_.push_back(what);
    if (faults_.size() >= 100) {
        stopped_ = true;
        faults_.push_back("... and more");
        throw LevelFaultLimit{};
    }
}

// The lookups hold `this` and ask def_ when a condition is parsed, not now. A condition can
// therefore name only what def_ already contains at that moment, so flags, items and scenes must
// be filled in before the conditions that mention them.
LevelParser::LevelParser(const LibraryFacts& lib, LevelDef& def) : lib_(lib), def_(def) {
    names_.flag = [this](const std::string& n) { return def_.isFlag(n); };
    names_.item = [this](int id) { return def_.item(id) != nullptr; };
    names_.prop = [this](const std::string& n) { return lib_.instances.count(n) != 0; };
    names_.scene = [this](const std::string& n) { return def_.scene(n) != nullptr; };
    names_.number = [this](const std::string& n) {
        // pcount passes as a number without being a declared field. For other names the default
        // decides: a flag's is undefined and a text's is no integer, so both are refused.
        if (n == "pcount") return true;
        Value d = def_.fieldDefault(n);
        return d.isInt();
    };
}

// Both bounds are allowed values. The comparison is made in 64 bits before narrowing, so
// 4294967297 is refused instead of turning into 1.
int LevelParser::integer(const Value& v, const std::string& where, int lo, int hi) {
    if (!v.isInt()) levelFail(where, "expected an integer");
    int64_t i = v.asInt();
    if (i < lo || i > hi)
        levelFail(where, "expected " + std::to_string(lo) + " to " + std::to_string(hi));
    return int(i);
}

double LevelParser::real(const Value& v, const std::string& where) {
    if (!v.isNumber()) levelFail(where, "expected a number");
    double d = v.asReal();
    // Written as a negated range so that NaN fails too: each comparison with NaN is false.
    // Infinities fall outside the bounds.
    if (!(d > -1e9 && d < 1e9)) levelFail(where, "expected a finite number");
    return d;
}

// An empty text is refused like a wrong type, so a setting for which "" has a meaning cannot be
// read through here.
std::string LevelParser::text(const Value& v, const std::string& where) {
    if (!v.isText() || v.asText().empty()) levelFail(where, "expected a name");
    return v.asText();
}

bool LevelParser::boolean(const Value& v, const std::string& where) {
    if (!v.isBool()) levelFail(where, "expected true or false");
    return v.asBool();
}

const Value& LevelParser::list(const Value& v, const std::string& where) {
    if (!v.isList()) levelFail(where, "expected a list");
    return v;
}

// A misspelt key becomes an error here; otherwise its setting would silently keep the default. It
// also proves that the value is a map.
void LevelParser::onlyKeys(const Value& m, const std::string& where,
                           const std::vector<std::string>& keys) {
    if (!m.isMap()) levelFail(where, "expected {...}");
    for (const auto& [k, v] : *m.map())
        if (std::find(keys.begin(), keys.end(), k) == keys.end())
            levelFail(where + "." + k, "unknown field");
}

// The names in the condition are checked through names_, so an unknown flag or item is reported at
// load with its place.
CondPtr LevelParser::cond(const Value& v, const std::string& where) {
    if (!v.isText()) levelFail(where, "expected a condition");
    auto c = parseCondition(v.asText(), names_);
    if (!c) levelFail(where, c.error());
    return c.value();
}

std::string LevelParser::flag(const Value& v, const std::string& where) {
    std::string f = text(v, where);
    if (!def_.isFlag(f)) levelFail(where, "unknown flag " + f);
    // isFlag() also accepts declared numbers and texts. Only those have a default, so a default
    // that is present tells them apart from a flag.
    if (def_.fieldDefault(f).isPresent()) levelFail(where, f + " is a number or text, not a flag");
    return f;
}

// Takes flags, numbers and texts alike, where flag() takes flags only.
std::string LevelParser::field(const Value& v, const std::string& where) {
    std::string f = text(v, where);
    if (!def_.isFlag(f)) levelFail(where, "unknown field " + f);
    return f;
}

std::string LevelParser::sceneName(const Value& v, const std::string& where) {
    std::string s = text(v, where);
    if (!def_.scene(s)) levelFail(where, "unknown scene " + s);
    return s;
}

int LevelParser::itemId(const Value& v, const std::string& where) {
    int id = integer(v, where);
    if (!def_.item(id)) levelFail(where, "unknown item " + std::to_string(id));
    return id;
}

std::string LevelParser::instance(const Value& v, const std::string& where) {
    std::string n = text(v, where);
    instance(n, where);
    return n;
}

// Looks through the whole library, whatever the scene; instanceIn() is the narrower check.
void LevelParser::instance(const std::string& name, const std::string& where) {
    if (!lib_.instances.count(name))
        levelFail(where, "no visual named " + name + " in the library");
}

// The scene comes as its label, but placements are kept by symbol, so the label is looked up
// first. An unknown label fails with the same message as a missing visual.
void LevelParser::instanceIn(const std::string& scene, const std::string& name,
                             const std::string& where) {
    const SceneDef* s = def_.scene(scene);
    if (!s || !lib_.places(s->symbol, name)) levelFail(where, "no " + name + " in scene " + scene);
}

Anim LevelParser::anim(const Value& v, const std::string& where) {
    if (!v.isList() || v.size() != 3) levelFail(where, "expected [lock, release, last]");
    Anim a;
    a.lock = integer(v.at(0), levelAt(where, 0), 0, 10000);
    a.release = integer(v.at(1), levelAt(where, 1), 0, 10000);
    a.last = integer(v.at(2), levelAt(where, 2), 0, 10000);
    return a;
}

// A single text counts as a list of one, and a range in an entry becomes several names.
// levelName() tests the expanded names, not the range text. Order and duplicates are kept.
std::vector<std::string> LevelParser::names(const Value& v, const std::string& where) {
    std::vector<std::string> out;
    auto add = [&](const Value& t, const std::string& w) {
        auto r = expandRange(text(t, w));
        if (!r) levelFail(w, r.error());
        for (const auto& n : r.value()) {
            if (!levelName(n)) levelFail(w, "bad name " + n);
            out.push_back(n);
        }
    };
    if (v.isList()) {
        for (size_t i = 0; i < v.size(); ++i) add(v.at(i), levelAt(where, i));
    } else {
        add(v, where);
    }
    if (out.empty()) levelFail(where, "expected at least one name");
    return out;
}

std::string LevelParser::sound(const Value& v, const std::string& where) {
    std::string s = text(v, where);
    // engineSound is tested before it is called, because calling an empty std::function throws.
    if (!lib_.sounds.count(s) && !(lib_.engineSound && lib_.engineSound(s)))
        levelFail(where, "unknown sound " + s + " (neither the level's nor the engine's)");
    def_.soundsNamed.insert(s);
    return s;
}

// One name can be placed with different symbols, so the smallest picture count wins: with
// placements of 8 and 5 pictures the result is 5, and picture 6 is refused. 0 means no count was
// found. An empty scene searches the whole library.
int LevelParser::picturesOf(const std::string& scene, const std::string& instance) const {
    std::vector<const Symbol*> syms =
        scene.empty() ? lib_.symbolsOf(instance) : lib_.symbolsIn(scene, instance);
    int fewest = 0;
    for (const Symbol* s : syms)
        if (s && (fewest == 0 || s->frames < fewest)) fewest = s->frames;
    return fewest;
}

void LevelParser::picture(int pic, const std::string& scene, const std::string& instance,
                          const std::string& where) const {
    // Picture 0 stands for none or any in the tables, so it passes unchecked. An instance without
    // a known count passes as well.
    if (pic <= 0) return;
    int n = picturesOf(scene, instance);
    if (n > 0 && pic > n)
        levelFail(where, "picture " + std::to_string(pic) + " of " + instance + ", which has " +
                             std::to_string(n));
}

// d.scene must already be known to name a scene, since `s` is used without a test.
void LevelParser::control(const PuzzleDef& d, const std::string& name, const std::string& where,
                          int pic) const {
    const SceneDef* s = def_.scene(d.scene);
    std::vector<const Symbol*> within;
    if (d.name.empty()) {
        within = lib_.symbolsIn(s->symbol, name);
    } else {
        // The clip may be placed several times with different symbols, so the control is gathered
        // from each of them.
        for (const Symbol* clip : lib_.symbolsIn(s->symbol, d.name)) {
            std::vector<const Symbol*> in = lib_.symbolsIn(clip->name, name);
            within.insert(within.end(), in.begin(), in.end());
        }
    }
    // With no symbol there are no pictures to count, so `pic` goes unchecked here. The name may
    // then stand anywhere under the scene, even outside the puzzle's clip.
    if (within.empty()) {
        // A control drawn as a plain visual still has to be there.
        if (!lib_.places(s->symbol, name))
            levelFail(where,
                      "no " + name + " in " + (d.name.empty() ? "scene " + d.scene : d.name));
        return;
    }
    // Each placement must have the picture, so the one with the fewest decides.
    for (const Symbol* c : within)
        if (pic > c->frames)
            levelFail(where, "picture " + std::to_string(pic) + " of " + name + ", which has " +
                                 std::to_string(c->frames));
}

Actions LevelParser::actions(const Value& v, const std::string& where) {
    Actions out;
    // An absent field gives no steps, so callers can pass an optional field without testing for
    // it.
    if (v.isUndefined()) return out;
    if (v.isText() || v.isMap()) {
        out.push_back(readStep(*this, v, where));
        return out;
    }
    if (!v.isList()) levelFail(where, "expected a step or a list of steps");
    if (v.size() > 200) levelFail(where, "too many steps");
    for (size_t i = 0; i < v.size(); ++i)
        out.push_back(readStep(*this, v.at(i), levelAt(where, i)));
    return out;
}

}  // namespace bv
