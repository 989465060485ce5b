#include "room/level_def.h"

#include <algorithm>
#include <cctype>
#include <functional>

#include "room/kinds.h"
#include "room/names.h"
#include "room/parse.h"
#include "runtime/strings.h"
#include "runtime/symbols.h"

namespace bv {

void levelFail(const std::string& where, const std::string& what) {
    throw LevelError{where + ": " + what};
}

std::string levelAt(const std::string& where, size_t i) {
    return where + "[" + std::to_string(i) + "]";
}

namespace {

bool allDigits(const std::string& t) {
    return !t.empty() && t.size() <= 6 &&
           std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool nameChars(const std::string& n) {
    return !n.empty() && n.size() <= 60 && std::all_of(n.begin(), n.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
    });
}

// Scene kinds by label, as the router reads them: "start", "end"; an inner
// view begins with "iner"; a close-up contains "zoom"; a room contains "main".
bool labelKind(const std::string& label, SceneKind& kind) {
    if (label.empty() || label.size() > 40 || !nameChars(label)) return false;
    if (label == "start") return kind = SceneKind::Start, true;
    if (label == "end") return kind = SceneKind::End, true;
    if (label.rfind("iner", 0) == 0) return kind = SceneKind::Inner, true;
    NameKind k = classifyName(label);
    if (k == NameKind::CloseUp) return kind = SceneKind::CloseUp, true;
    if (k == NameKind::Room) return kind = SceneKind::Room, true;
    return false;
}

using P = LevelParser;

}  // namespace

// ---- the parser's tools -------------------------------------------------------------------

void LevelParser::fault(const std::string& what) {
    if (stopped_) return;
    faults_.push_back(what);
    if (faults_.size() >= 100) {
        stopped_ = true;
        faults_.push_back("... and more");
        throw LevelFaultLimit{};
    }
}

LevelParser::LevelParser(const LibraryFacts& lib, LevelDef& def) : lib_(lib), def_(def) {
    names_.flag = [this](const std::string& n) { return def_.isFlag(n); };
    names_.item = [this](int id) { return def_.item(id) != nullptr; };
    names_.prop = [this](const std::string& n) { return lib_.instances.count(n) != 0; };
    names_.scene = [this](const std::string& n) { return def_.scene(n) != nullptr; };
    names_.number = [this](const std::string& n) {
        if (n == "pcount") return true;
        Value d = def_.fieldDefault(n);
        return d.isInt();
    };
}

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
    if (!(d > -1e9 && d < 1e9)) levelFail(where, "expected a finite number");
    return d;
}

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

void LevelParser::onlyKeys(const Value& m, const std::string& where,
                           const std::vector<std::string>& keys) {
    if (!m.isMap()) levelFail(where, "expected {...}");
    for (const auto& [k, v] : *m.map())
        if (std::find(keys.begin(), keys.end(), k) == keys.end())
            levelFail(where + "." + k, "unknown field");
}

CondPtr LevelParser::cond(const Value& v, const std::string& where) {
    if (!v.isText()) levelFail(where, "expected a condition");
    auto c = parseCondition(v.asText(), names_);
    if (!c) levelFail(where, c.error());
    return c.value();
}

std::string LevelParser::flag(const Value& v, const std::string& where) {
    std::string f = text(v, where);
    if (!def_.isFlag(f)) levelFail(where, "unknown flag " + f);
    if (def_.fieldDefault(f).isPresent()) levelFail(where, f + " is a number or text, not a flag");
    return f;
}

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

void LevelParser::instance(const std::string& name, const std::string& where) {
    if (!lib_.instances.count(name))
        levelFail(where, "no visual named " + name + " in the library");
}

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

std::vector<std::string> LevelParser::names(const Value& v, const std::string& where) {
    std::vector<std::string> out;
    auto add = [&](const Value& t, const std::string& w) {
        auto r = expandRange(text(t, w));
        if (!r) levelFail(w, r.error());
        for (const auto& n : r.value()) {
            if (!nameChars(n)) levelFail(w, "bad name " + n);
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
    if (!lib_.sounds.count(s) && !(lib_.engineSound && lib_.engineSound(s)))
        levelFail(where, "unknown sound " + s + " (neither the level's nor the engine's)");
    def_.soundsNamed.insert(s);
    return s;
}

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
    if (pic <= 0) return;
    int n = picturesOf(scene, instance);
    if (n > 0 && pic > n)
        levelFail(where, "picture " + std::to_string(pic) + " of " + instance + ", which has " +
                             std::to_string(n));
}

void LevelParser::control(const PuzzleDef& d, const std::string& name, const std::string& where,
                          int pic) const {
    const SceneDef* s = def_.scene(d.scene);
    std::vector<const Symbol*> within;
    if (d.name.empty()) {
        within = lib_.symbolsIn(s->symbol, name);
    } else {
        for (const Symbol* clip : lib_.symbolsIn(s->symbol, d.name)) {
            std::vector<const Symbol*> in = lib_.symbolsIn(clip->name, name);
            within.insert(within.end(), in.begin(), in.end());
        }
    }
    if (within.empty()) {
        // A control drawn as a plain visual still has to be there.
        if (!lib_.places(s->symbol, name))
            levelFail(where,
                      "no " + name + " in " + (d.name.empty() ? "scene " + d.scene : d.name));
        return;
    }
    for (const Symbol* c : within)
        if (pic > c->frames)
            levelFail(where, "picture " + std::to_string(pic) + " of " + name + ", which has " +
                                 std::to_string(c->frames));
}

// ---- steps ---------------------------------------------------------------------------------

Action LevelParser::word(const std::string& s, const std::string& where) {
    std::vector<std::string> w;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && s[i] == ' ') ++i;
        size_t j = i;
        while (j < s.size() && s[j] != ' ') ++j;
        if (j > i) w.push_back(s.substr(i, j - i));
        i = j;
    }
    if (w.empty()) levelFail(where, "empty step");
    Action a;
    const std::string& verb = w[0];
    auto want = [&](size_t n) {
        if (w.size() != n)
            levelFail(where, "'" + verb + "' takes " + std::to_string(n - 1) + " argument(s)");
    };
    auto num = [&](const std::string& t) -> int {
        if (!allDigits(t)) levelFail(where, "expected a number, found " + t);
        return std::stoi(t);
    };
    auto isNum = [](const std::string& t) { return allDigits(t); };
    using K = Action::Kind;
    static const std::map<std::string, K> bare{
        {"lock", K::Lock},           {"unlock", K::Unlock},     {"stop", K::Stop},
        {"hideTaken", K::HideTaken}, {"missions", K::Missions}, {"removel", K::Removel},
        {"home", K::Home},           {"recount", K::Recount},   {"clearHints", K::ClearHints}};
    if (auto b = bare.find(verb); b != bare.end()) {
        want(1);
        a.kind = b->second;
    } else if (verb == "escape") {
        // The exit's work: the room stops, then the last mission when not yet done.
        want(1);
        Action r;
        r.kind = K::Removel;
        Action m;
        m.kind = K::Mission;
        m.number = def_.settings.missionCount;
        a.kind = K::If;
        a.cond = std::make_shared<Cond>();
        a.then = {r, m};
    } else if (verb == "play" || verb == "goto") {
        if (w.size() == 1 && verb == "play") {
            a.kind = K::Play;
        } else if (w.size() == 2 && isNum(w[1])) {
            a.kind = verb == "play" ? K::PlayAt : K::GotoAt;
            a.number = num(w[1]);
        } else {
            if (w.size() < 2 || w.size() > 3 || (verb == "goto" && w.size() != 3))
                levelFail(where, "expected '" + verb + " NAME PICTURE'");
            a.kind = verb == "play" ? K::PlayProp : K::GotoProp;
            a.name = w[1];
            instance(a.name, where);
            if (w.size() == 3) {
                a.number = num(w[2]);
                picture(a.number, "", a.name, where);
            }
        }
        if ((a.kind == K::PlayAt || a.kind == K::GotoAt || a.kind == K::GotoProp) && a.number < 1)
            levelFail(where, "pictures start at 1");
    } else if (verb == "hide" || verb == "unhide") {
        want(2);
        a.kind = verb == "hide" ? K::Hide : K::Unhide;
        a.name = w[1];
        instance(a.name, where);
    } else if (verb == "set" || verb == "clear" || verb == "toggle") {
        want(2);
        a.kind = verb == "set" ? K::Set : verb == "clear" ? K::Clear : K::Toggle;
        a.name = flag(Value(w[1]), where);
    } else if (verb == "put") {
        want(3);
        a.kind = K::Put;
        a.name = field(Value(w[1]), where);
        Value d = def_.fieldDefault(a.name);
        const std::string& t = w[2];
        bool neg = t.size() > 1 && t[0] == '-';
        if (d.isInt()) {
            if (!allDigits(neg ? t.substr(1) : t))
                levelFail(where, a.name + " takes a whole number");
            a.value = Value(int64_t(std::stoll(t)));
        } else if (d.isReal()) {
            char* end = nullptr;
            double x = std::strtod(t.c_str(), &end);
            if (!end || *end || !(x > -1e9 && x < 1e9))
                levelFail(where, a.name + " takes a number");
            a.value = Value(x);
        } else if (d.isText()) {
            a.value = Value(t == "\"\"" ? std::string() : t);
        } else {
            if (t != "true" && t != "false") levelFail(where, a.name + " takes true or false");
            a.value = Value(t == "true");
        }
    } else if (verb == "add") {
        want(3);
        a.kind = K::Add;
        a.name = field(Value(w[1]), where);
        if (!def_.fieldDefault(a.name).isInt()) levelFail(where, a.name + " is not a whole number");
        const std::string& t = w[2];
        bool neg = t.size() > 1 && t[0] == '-';
        a.number = num(neg ? t.substr(1) : t) * (neg ? -1 : 1);
    } else if (verb == "show") {
        want(2);
        a.kind = K::Show;
        a.name = sceneName(Value(w[1]), where);
    } else if (verb == "sound") {
        want(2);
        a.kind = K::Sound;
        a.name = sound(Value(w[1]), where);
    } else if (verb == "shared") {
        want(2);
        a.kind = K::Shared;
        a.name = w[1];
    } else if (verb == "mission") {
        want(2);
        a.kind = K::Mission;
        a.number = num(w[1]);
        if (a.number < 1 || a.number > def_.settings.missionCount)
            levelFail(where, "missions are 1 to " + std::to_string(def_.settings.missionCount));
    } else if (verb == "remove" || verb == "use") {
        want(2);
        a.kind = verb == "remove" ? K::Remove : K::UseOne;
        a.number = itemId(Value(num(w[1])), where);
    } else {
        levelFail(where, "unknown step '" + verb + "'");
    }
    return a;
}

Actions LevelParser::actions(const Value& v, const std::string& where) {
    Actions out;
    if (v.isUndefined()) return out;
    if (v.isText() || v.isMap()) {
        out.push_back(action(v, where));
        return out;
    }
    if (!v.isList()) levelFail(where, "expected a step or a list of steps");
    if (v.size() > 200) levelFail(where, "too many steps");
    for (size_t i = 0; i < v.size(); ++i) out.push_back(action(v.at(i), levelAt(where, i)));
    return out;
}

Action LevelParser::action(const Value& v, const std::string& where) {
    if (v.isText()) return word(v.asText(), where);
    if (!v.isMap()) levelFail(where, "expected a step");
    Action a;
    if (v.has("if")) {
        onlyKeys(v, where, {"if", "do", "else"});
        a.kind = Action::Kind::If;
        a.cond = cond(v.get("if"), where + ".if");
        a.then = actions(v.get("do"), where + ".do");
        a.otherwise = actions(v.get("else"), where + ".else");
    } else if (v.has("after")) {
        onlyKeys(v, where, {"after", "do"});
        a.kind = Action::Kind::After;
        a.ms = integer(v.get("after"), where + ".after", 0, 60000);
        a.then = actions(v.get("do"), where + ".do");
    } else {
        levelFail(where, "expected {\"if\": ..., \"do\": [...]} or {\"after\": ms, \"do\": [...]}");
    }
    return a;
}

namespace {

// ---- sections ----------------------------------------------------------------------------

void flagsSection(P& p, LevelDef& def, const Value& v) {
    const std::string w = "flags";
    P::list(v, w);
    for (const auto& f : engineFlags()) def.flagSet.insert(f);
    for (const char* f : {"currentlabel", "pcount", "incval"}) def.flagSet.insert(f);
    auto declare = [&](const std::string& n, const std::string& where) {
        if (!nameChars(n)) levelFail(where, "bad flag name " + n);
        if (def.flagSet.count(n)) levelFail(where, n + " declared twice (or an engine field)");
        def.flagSet.insert(n);
    };
    p.rows(v.size(), [&](size_t i) {
        std::string wi = levelAt(w, i);
        Value e = v.at(i);
        if (e.isList()) {
            // A number or text field with its default: ["charVar", 0], ["charName", ""].
            if (e.size() != 2) levelFail(wi, "expected [name, default]");
            std::string n = P::text(e.at(0), levelAt(wi, 0));
            Value d = e.at(1);
            if (!d.isInt() && !d.isReal() && !d.isText() && !d.isBool())
                levelFail(levelAt(wi, 1), "a default is a number, a text or true or false");
            if (d.isReal()) P::real(d, levelAt(wi, 1));
            declare(n, levelAt(wi, 0));
            if (d.isBool() && !d.asBool())
                def.flags.push_back(n);
            else
                def.fields.push_back({n, d});
            return;
        }
        auto names = expandRange(P::text(e, wi));
        if (!names) levelFail(wi, names.error());
        for (const auto& n : names.value()) {
            declare(n, wi);
            def.flags.push_back(n);
        }
    });
    if (def.flags.size() + def.fields.size() > 20000) levelFail(w, "too many flags");
}

void itemsSection(P& p, LevelDef& def, const Value& v) {
    const std::string w = "items";
    P::list(v, w);
    if (v.size() == 0) levelFail(w, "a level needs at least one item");
    p.rows(v.size(), [&](size_t i) {
        std::string wi = levelAt(w, i);
        Value row = v.at(i);
        if (!row.isList() || row.size() < 2 || row.size() > 3)
            levelFail(wi, "expected [id, \"name\"] or [id, \"name\", \"stack\"]");
        ItemDef item;
        item.id = P::integer(row.at(0), levelAt(wi, 0), 1, 999);
        if (!row.at(1).isText()) levelFail(levelAt(wi, 1), "expected the English name");
        item.name = row.at(1).asText();
        if (row.size() == 3) {
            if (!row.at(2).isText() || row.at(2).asText() != "stack")
                levelFail(levelAt(wi, 2), "expected \"stack\"");
            item.stack = true;
        }
        if (def.items.count(item.id))
            levelFail(levelAt(wi, 0), "item " + std::to_string(item.id) + " listed twice");
        def.items[item.id] = item;
    });
}

void itemNamesSection(LevelDef& def, const Value& v) {
    if (v.isUndefined()) return;
    const std::string w = "itemNames";
    if (!v.isMap()) levelFail(w, "expected {language: [names from item 1]}");
    for (const auto& [lang, names] : *v.map()) {
        std::string wl = w + "." + lang;
        if (!isLanguageId(lang)) levelFail(wl, "unknown language");
        P::list(names, wl);
        if (int(names.size()) > def.maxItem()) levelFail(wl, "more names than items");
        std::vector<std::string> out;
        for (size_t i = 0; i < names.size(); ++i) {
            if (!names.at(i).isText()) levelFail(levelAt(wl, i), "expected a name");
            out.push_back(names.at(i).asText());
        }
        def.itemNames[lang] = out;
    }
}

void objectsSection(P& p, LevelDef& def, const Value& v) {
    if (v.isUndefined()) return;
    const std::string w = "objects";
    P::list(v, w);
    p.rows(v.size(), [&](size_t i) {
        std::string wi = levelAt(w, i);
        Value row = v.at(i);
        if (!row.isList() || row.size() != 3) levelFail(wi, "expected [from, to, item]");
        ObjectRange r;
        r.from = P::integer(row.at(0), levelAt(wi, 0), 1, 99999);
        r.to = P::integer(row.at(1), levelAt(wi, 1), r.from, 99999);
        r.item = p.itemId(row.at(2), levelAt(wi, 2));
        for (const auto& o : def.objects)
            if (r.from <= o.to && o.from <= r.to) levelFail(wi, "overlaps an earlier range");
        def.objects.push_back(r);
    });
}

void sceneLabels(P& p, LevelDef& def, const Value& v) {
    const std::string w = "scenes";
    P::list(v, w);
    p.rows(v.size(), [&](size_t i) {
        std::string wi = levelAt(w, i);
        Value row = v.at(i);
        if (!row.isList() || row.size() < 2 || row.size() > 3)
            levelFail(wi, "expected [label, symbol, {...}]");
        SceneDef s;
        s.label = P::text(row.at(0), levelAt(wi, 0));
        if (!labelKind(s.label, s.kind))
            levelFail(levelAt(wi, 0),
                      "a scene label is start, end, a room (main...), a close-up (...zoom...) or "
                      "an inner view (iner...), not " +
                          s.label);
        if (def.scene(s.label)) levelFail(levelAt(wi, 0), "scene " + s.label + " listed twice");
        s.symbol = P::text(row.at(1), levelAt(wi, 1));
        if (!p.library().symbols.count(s.symbol))
            levelFail(levelAt(wi, 1), "unknown symbol " + s.symbol);
        def.scenes.push_back(s);
    });
    if (!def.scene("start")) levelFail(w, "a level needs a start scene");
}

// Scene options come after the flags and settings they name.
void sceneOptions(P& p, LevelDef& def, const Value& v) {
    const std::string w = "scenes";
    p.rows(v.size(), [&](size_t i) {
        std::string wi = levelAt(w, i);
        // A row whose label was refused has no scene to fill.
        SceneDef* found = nullptr;
        for (auto& sc : def.scenes)
            if (sc.label == v.at(i).at(0).asText()) found = &sc;
        if (!found) return;
        SceneDef& s = *found;
        Value opts = v.at(i).at(2);
        if (opts.isUndefined()) opts = Value::newMap();
        std::string wo = levelAt(wi, 2);
        P::onlyKeys(opts, wo, {"back", "hide", "sets", "do"});
        if (s.kind == SceneKind::CloseUp) {
            if (!opts.has("back")) levelFail(wi, "a close-up needs its back scene");
            s.back = p.sceneName(opts.get("back"), wo + ".back");
            SceneKind bk = def.scene(s.back)->kind;
            if (bk != SceneKind::Room && bk != SceneKind::CloseUp)
                levelFail(wo + ".back", "a close-up goes back to a room or a close-up");
        } else if (opts.has("back")) {
            levelFail(wo + ".back", "only close-ups have a back scene");
        }
        Value hide = opts.get("hide");
        if (hide.isPresent()) {
            if (!hide.isMap()) levelFail(wo + ".hide", "expected {button: condition}");
            for (const auto& [name, c] : *hide.map()) {
                if (!p.library().places(s.symbol, name))
                    levelFail(wo + ".hide." + name, "no " + name + " in scene " + s.label);
                s.hide.push_back({name, p.cond(c, wo + ".hide." + name)});
            }
        }
        Value sets = opts.get("sets");
        if (sets.isPresent()) {
            P::list(sets, wo + ".sets");
            for (size_t k = 0; k < sets.size(); ++k)
                s.sets.push_back(p.flag(sets.at(k), levelAt(wo + ".sets", k)));
        }
        s.enter = p.actions(opts.get("do"), wo + ".do");
    });
}

void viewsSection(P& p, LevelDef& def, const Value& v) {
    if (v.isUndefined()) return;
    const std::string w = "views";
    P::list(v, w);
    p.rows(v.size(), [&](size_t i) {
        std::string wi = levelAt(w, i);
        Value row = v.at(i);
        if (!row.isList() || row.size() < 2 || row.size() > 3)
            levelFail(wi, "expected [item, view, spent flag]");
        ViewDef d;
        d.item = p.itemId(row.at(0), levelAt(wi, 0));
        d.view = p.sceneName(row.at(1), levelAt(wi, 1));
        if (def.scene(d.view)->kind != SceneKind::Inner)
            levelFail(levelAt(wi, 1), d.view + " is not an inner view");
        if (row.size() == 3) d.spent = p.flag(row.at(2), levelAt(wi, 2));
        if (def.viewOf(d.item))
            levelFail(levelAt(wi, 0), "item " + std::to_string(d.item) + " listed twice");
        def.views.push_back(d);
    });
}

void settingsSection(P& p, LevelDef& def, const Value& v) {
    LevelSettings& s = def.settings;
    const std::string w = "settings";
    P::onlyKeys(
        v, w,
        {"first", "resume", "startSetsSaveCheck", "startEndsWhenDone", "reopenMissions",
         "closeMissions", "missionCount", "mission1", "mission1AtStart", "tooltipBound", "recount",
         "leaveClearsGlows", "hitZones", "incval", "music", "items", "missions", "clip", "dropOn",
         "removelKeepsTaps", "innerSlotStaysBlank", "innerGlowRestores"});
    if (v.has("first")) s.first = p.sceneName(v.get("first"), w + ".first");
    const SceneDef* first = def.scene(s.first);
    if (!first) levelFail(w + ".first", "unknown scene " + s.first);
    if (first->kind != SceneKind::Room && first->kind != SceneKind::CloseUp)
        levelFail(w + ".first", "play starts in a room or a close-up");
    if (v.has("resume")) {
        s.resume = P::text(v.get("resume"), w + ".resume");
        if (s.resume != "saveCheck" && s.resume != "saved")
            levelFail(w + ".resume", "expected saveCheck or saved");
    }
    if (v.has("startSetsSaveCheck"))
        s.startSetsSaveCheck = P::boolean(v.get("startSetsSaveCheck"), w + ".startSetsSaveCheck");
    if (v.has("startEndsWhenDone"))
        s.startEndsWhenDone = P::boolean(v.get("startEndsWhenDone"), w + ".startEndsWhenDone");
    if (v.has("reopenMissions"))
        s.reopenMissions = P::boolean(v.get("reopenMissions"), w + ".reopenMissions");
    if (v.has("missionCount"))
        s.missionCount = P::integer(v.get("missionCount"), w + ".missionCount", 1, 3);
    for (int m = 3; m <= s.missionCount; ++m)
        for (std::string f : {"task" + std::to_string(m), "task" + std::to_string(m) + "_show"})
            if (!def.flagSet.count(f)) {
                def.flagSet.insert(f);
                def.flags.push_back(f);
            }
    if (v.has("closeMissions")) {
        Value c = P::list(v.get("closeMissions"), w + ".closeMissions");
        s.closeMissions.clear();
        for (size_t i = 0; i < c.size(); ++i) {
            std::string step = P::text(c.at(i), levelAt(w + ".closeMissions", i));
            if (step != "saveCheck" && step != "report" && step != "end")
                levelFail(levelAt(w + ".closeMissions", i), "expected saveCheck, report or end");
            if (std::count(s.closeMissions.begin(), s.closeMissions.end(), step))
                levelFail(levelAt(w + ".closeMissions", i), step + " twice");
            s.closeMissions.push_back(step);
        }
        if (!std::count(s.closeMissions.begin(), s.closeMissions.end(), "end"))
            levelFail(w + ".closeMissions",
                      "closing the panel with every mission done must end the level");
    }
    if (v.has("mission1") && !v.get("mission1").isNull())
        s.mission1 = p.cond(v.get("mission1"), w + ".mission1");
    if (v.has("mission1AtStart")) {
        s.mission1AtStart = P::boolean(v.get("mission1AtStart"), w + ".mission1AtStart");
        if (s.mission1AtStart && !s.mission1)
            levelFail(w + ".mission1AtStart", "there is no mission1 condition to test");
    }
    s.tooltipBound = def.maxItem();
    if (v.has("tooltipBound"))
        s.tooltipBound = P::integer(v.get("tooltipBound"), w + ".tooltipBound", 0, 999);
    if (v.has("recount")) {
        Value r = P::list(v.get("recount"), w + ".recount");
        for (size_t i = 0; i < r.size(); ++i) {
            std::string k = P::text(r.at(i), levelAt(w + ".recount", i));
            if (k == "landing")
                s.recountOnLanding = true;
            else if (k == "drop")
                s.recountOnDrop = true;
            else if (k == "innerClose")
                s.recountOnInnerClose = true;
            else
                levelFail(levelAt(w + ".recount", i), "expected landing, drop or innerClose");
        }
    }
    if (v.has("leaveClearsGlows"))
        s.leaveClearsGlows = P::boolean(v.get("leaveClearsGlows"), w + ".leaveClearsGlows");
    if (v.has("innerGlowRestores"))
        s.innerGlowRestores = P::boolean(v.get("innerGlowRestores"), w + ".innerGlowRestores");
    if (v.has("hitZones")) {
        s.hitZones.clear();
        Value z = P::list(v.get("hitZones"), w + ".hitZones");
        for (size_t k = 0; k < z.size(); ++k)
            s.hitZones.push_back(P::text(z.at(k), levelAt(w + ".hitZones", k)));
    }
    if (v.has("incval")) s.incval = P::real(v.get("incval"), w + ".incval");
    if (v.has("music")) {
        s.music = P::text(v.get("music"), w + ".music");
        if (!p.library().sounds.count(s.music)) levelFail(w + ".music", "unknown sound " + s.music);
    }
    if (!v.has("items")) levelFail(w + ".items", "the item picture symbol is missing");
    s.items = P::text(v.get("items"), w + ".items");
    auto it = p.library().symbols.find(s.items);
    if (it == p.library().symbols.end()) levelFail(w + ".items", "unknown symbol " + s.items);
    int frames = it->second->frames;
    if (frames <= def.maxItem())
        levelFail(w + ".items", "symbol " + s.items + " has " + std::to_string(frames) +
                                    " pictures; items need " + std::to_string(def.maxItem() + 1) +
                                    " (the last one empty)");
    if (v.has("missions")) {
        s.missions = P::text(v.get("missions"), w + ".missions");
        if (!p.library().symbols.count(s.missions))
            levelFail(w + ".missions", "unknown symbol " + s.missions);
    }
    if (v.has("clip")) {
        s.clip = P::text(v.get("clip"), w + ".clip");
        if (!p.library().symbols.count(s.clip)) levelFail(w + ".clip", "unknown symbol " + s.clip);
    }
    if (v.has("dropOn")) {
        std::string d = P::text(v.get("dropOn"), w + ".dropOn");
        if (d != "release" && d != "press") levelFail(w + ".dropOn", "expected release or press");
        s.dropOnPress = d == "press";
    }
    if (v.has("removelKeepsTaps"))
        s.removelKeepsTaps = P::boolean(v.get("removelKeepsTaps"), w + ".removelKeepsTaps");
    if (v.has("innerSlotStaysBlank"))
        s.innerSlotStaysBlank = P::boolean(v.get("innerSlotStaysBlank"), w + ".innerSlotStaysBlank");
    // A slot that stays blank stays so under a scene glow too.
    if (s.innerSlotStaysBlank) s.innerGlowRestores = false;
}

std::vector<std::string> sceneList(P& p, const Value& v, const std::string& where) {
    std::vector<std::string> out;
    if (v.isText()) {
        out.push_back(p.sceneName(v, where));
    } else {
        P::list(v, where);
        for (size_t i = 0; i < v.size(); ++i)
            out.push_back(p.sceneName(v.at(i), levelAt(where, i)));
    }
    return out;
}

void propsSection(P& p, LevelDef& def, const Value& v) {
    if (v.isUndefined()) return;
    const std::string w = "props";
    P::list(v, w);
    p.rows(v.size(), [&](size_t i) {
        std::string wi = levelAt(w, i);
        Value row = v.at(i);
        if (!row.isList() || row.size() < 2 || row.size() > 3)
            levelFail(wi, "expected [name, kind, {...}]");
        PropDef d;
        d.name = p.instance(row.at(0), levelAt(wi, 0));
        d.kindName = P::text(row.at(1), levelAt(wi, 1));
        d.kind = propKind(d.kindName);
        if (!d.kind) {
            std::string all;
            for (const auto& n : propKindNames()) all += (all.empty() ? "" : ", ") + n;
            levelFail(levelAt(wi, 1), "unknown prop kind " + d.kindName + " (" + all + ")");
        }
        Value o = row.at(2);
        if (o.isUndefined()) o = Value::newMap();
        std::string wo = levelAt(wi, 2);
        std::vector<std::string> keys = d.kind->options();
        keys.push_back("in");
        P::onlyKeys(o, wo, keys);
        if (o.has("in")) {
            d.scenes = sceneList(p, o.get("in"), wo + ".in");
            for (const auto& s : d.scenes) p.instanceIn(s, d.name, wo + ".in");
        }
        for (const auto& other : def.props) {
            if (other.name != d.name) continue;
            bool clash = other.scenes.empty() || d.scenes.empty();
            for (const auto& a : other.scenes)
                for (const auto& b : d.scenes) clash = clash || a == b;
            if (clash)
                levelFail(levelAt(wi, 0), "prop " + d.name + " listed twice for the same scene");
        }
        d.params = d.kind->parse(o, p, d, wo);
        def.props.push_back(std::move(d));
    });
}

void dropsSection(P& p, LevelDef& def, const Value& v) {
    if (v.isUndefined()) return;
    const std::string w = "drops";
    P::list(v, w);
    p.rows(v.size(), [&](size_t i) {
        std::string wi = levelAt(w, i);
        Value row = v.at(i);
        if (!row.isList() || row.size() < 3 || row.size() > 4)
            levelFail(wi, "expected [scene, item, target, {...}]");
        DropRule r;
        r.where = wi;
        r.scene = p.sceneName(row.at(0), levelAt(wi, 0));
        Value items = row.at(1);
        if (items.isList()) {
            if (items.size() == 0) levelFail(levelAt(wi, 1), "expected an item or a list of items");
            for (size_t k = 0; k < items.size(); ++k)
                r.items.push_back(p.itemId(items.at(k), levelAt(levelAt(wi, 1), k)));
        } else {
            r.items.push_back(p.itemId(items, levelAt(wi, 1)));
        }
        r.target = P::text(row.at(2), levelAt(wi, 2));
        p.instanceIn(r.scene, r.target, levelAt(wi, 2));
        Value o = row.at(3);
        std::string wo = levelAt(wi, 3);
        if (!o.isMap()) levelFail(wo, "expected {\"hit\": flag, ...}");
        P::onlyKeys(o, wo,
                    {"hit", "wait", "when", "count", "use", "play", "child", "goto", "sets", "do",
                     "contact", "then"});
        r.hit = p.flag(o.get("hit"), wo + ".hit");
        if (o.has("wait")) {
            r.wait = P::integer(o.get("wait"), wo + ".wait", 0, 10000);
            p.picture(r.wait, r.scene, r.target, wo + ".wait");
        }
        if (o.has("when")) r.when = p.cond(o.get("when"), wo + ".when");
        if (o.has("count")) {
            r.count = P::integer(o.get("count"), wo + ".count", 1, 9999);
            r.use = DropRule::Use::All;
            for (int item : r.items)
                if (!def.item(item)->stack)
                    levelFail(wo + ".count", "item " + std::to_string(item) + " does not stack");
        }
        if (o.has("use")) {
            std::string u = P::text(o.get("use"), wo + ".use");
            if (u != "one" && u != "all" && u != "none")
                levelFail(wo + ".use", "expected one, all or none");
            r.use = u == "all"    ? DropRule::Use::All
                    : u == "none" ? DropRule::Use::None
                                  : DropRule::Use::One;
        }
        Value play = o.get("play");
        if (play.isNull())
            r.play = 0;  // the target does not move
        else if (play.isPresent())
            r.play = P::integer(play, wo + ".play", 1, 10000);
        if (o.has("child")) {
            r.playChild = p.instance(o.get("child"), wo + ".child");
            if (r.play) p.picture(r.play, "", r.playChild, wo + ".play");
        } else if (r.play) {
            p.picture(r.play, r.scene, r.target, wo + ".play");
        }
        if (o.has("goto")) {
            r.gotoPicture = P::integer(o.get("goto"), wo + ".goto", 1, 10000);
            p.picture(r.gotoPicture, r.scene, r.target, wo + ".goto");
            r.play = 0;
        }
        if (o.has("sets")) {
            Value s = P::list(o.get("sets"), wo + ".sets");
            for (size_t k = 0; k < s.size(); ++k)
                r.sets.push_back(p.flag(s.at(k), levelAt(wo + ".sets", k)));
        }
        r.steps = p.actions(o.get("do"), wo + ".do");
        if (o.has("contact")) r.contact = P::boolean(o.get("contact"), wo + ".contact");
        if (o.has("then")) {
            Value t = o.get("then");
            std::string wt = wo + ".then";
            if (!t.isMap())
                levelFail(wt, "expected {\"when\": flags, \"after\": ms, \"do\": [...]}");
            P::onlyKeys(t, wt, {"when", "after", "do"});
            r.thenWhen = p.cond(t.get("when"), wt + ".when");
            if (t.has("after")) r.thenAfter = P::integer(t.get("after"), wt + ".after", 0, 60000);
            r.thenDo = p.actions(t.get("do"), wt + ".do");
            if (r.thenDo.empty()) levelFail(wt + ".do", "a follow-up needs steps");
        }
        def.drops.push_back(std::move(r));
    });
}

void puzzlesSection(P& p, LevelDef& def, const Value& v) {
    if (v.isUndefined()) return;
    const std::string w = "puzzles";
    P::list(v, w);
    p.rows(v.size(), [&](size_t i) {
        std::string wi = levelAt(w, i);
        Value row = v.at(i);
        if (!row.isList() || row.size() != 3 || !row.at(2).isMap())
            levelFail(wi, "expected [scene, kind, {...}]");
        PuzzleDef d;
        d.where = wi;
        d.scene = p.sceneName(row.at(0), levelAt(wi, 0));
        d.kindName = P::text(row.at(1), levelAt(wi, 1));
        d.kind = puzzleKind(d.kindName);
        if (!d.kind) {
            std::string all;
            for (const auto& n : puzzleKindNames()) all += (all.empty() ? "" : ", ") + n;
            levelFail(levelAt(wi, 1), "unknown puzzle kind " + d.kindName + " (" + all + ")");
        }
        Value o = row.at(2);
        std::string wo = levelAt(wi, 2);
        std::vector<std::string> keys{"flag", "clues", "live", "next",  "name", "completeMs",
                                      "anim", "play",  "at",   "sound", "now",  "then"};
        for (const auto& k : d.kind->options()) keys.push_back(k);
        P::onlyKeys(o, wo, keys);
        d.flag = p.flag(o.get("flag"), wo + ".flag");
        if (o.has("clues")) d.clues = p.cond(o.get("clues"), wo + ".clues");
        if (o.has("live")) d.live = p.cond(o.get("live"), wo + ".live");
        if (o.has("next")) d.next = p.sceneName(o.get("next"), wo + ".next");
        if (o.has("name")) {
            d.name = P::text(o.get("name"), wo + ".name");
            p.instanceIn(d.scene, d.name, wo + ".name");
        }
        // Pictures are checked against the clip, or the scene's own symbol.
        std::string clipScene = d.name.empty() ? "" : d.scene;
        auto pictureOf = [&](int pic, const std::string& where) {
            if (d.name.empty()) {
                auto sym = p.library().symbols.find(def.scene(d.scene)->symbol);
                if (pic > sym->second->frames)
                    levelFail(where, "picture " + std::to_string(pic) + " of scene " + d.scene +
                                         ", which has " + std::to_string(sym->second->frames));
            } else {
                p.picture(pic, d.scene, d.name, where);
            }
        };
        if (o.has("completeMs"))
            d.completeMs = P::integer(o.get("completeMs"), wo + ".completeMs", 0, 60000);
        if (o.has("anim")) d.anim = p.anim(o.get("anim"), wo + ".anim");
        d.play = d.anim.lock > 0 ? d.anim.lock : 2;
        if (o.has("play")) d.play = P::integer(o.get("play"), wo + ".play", 1, 10000);
        if (o.has("at")) d.at = P::integer(o.get("at"), wo + ".at", 1, 10000);
        if (!d.name.empty()) {
            for (int pic : {d.anim.lock, d.anim.release, d.anim.last}) pictureOf(pic, wo + ".anim");
            pictureOf(d.play, wo + ".play");
            pictureOf(d.at, wo + ".at");
        }
        if (o.has("sound")) {
            Value s = o.get("sound");
            // "shared NAME": the shell's sound NAME_1, as the step of that name plays.
            if (s.isText() && s.asText().rfind("shared ", 0) == 0 && s.asText().size() > 7)
                d.sound = s.asText();
            else
                d.sound = s.isText() && s.asText().empty() ? "" : p.sound(s, wo + ".sound");
        } else {
            def.soundsNamed.insert(d.sound);
        }
        d.now = p.actions(o.get("now"), wo + ".now");
        d.then = p.actions(o.get("then"), wo + ".then");
        (void)clipScene;
        d.params = d.kind->parse(o, p, d, wo);
        def.puzzles.push_back(std::move(d));
    });
}

HintAction hintAction(P& p, const std::string& s, const std::string& where) {
    HintAction h;
    std::string rest = s;
    auto trim = [](std::string t) {
        while (!t.empty() && t.front() == ' ') t.erase(t.begin());
        while (!t.empty() && t.back() == ' ') t.pop_back();
        return t;
    };
    // Leading parts, each ended by ';': "show SCENE;" and "leave;".
    for (;;) {
        size_t semi = rest.find(';');
        std::string head = trim(rest.substr(0, semi));
        if (head.rfind("show ", 0) == 0) {
            if (!h.showFirst.empty()) levelFail(where, "two scenes to show first");
            h.showFirst = p.sceneName(Value(trim(head.substr(5))), where);
        } else if (head == "leave") {
            h.leaveInner = true;
        } else {
            break;
        }
        if (semi == std::string::npos) {
            rest = "none";  // "show SCENE" alone: the scene, no hint
            break;
        }
        rest = rest.substr(semi + 1);
    }
    std::vector<std::string> w;
    for (size_t i = 0; i < rest.size();) {
        while (i < rest.size() && rest[i] == ' ') ++i;
        size_t j = i;
        while (j < rest.size() && rest[j] != ' ') ++j;
        if (j > i) w.push_back(rest.substr(i, j - i));
        i = j;
    }
    auto num = [&](size_t k) {
        if (k >= w.size() || !allDigits(w[k])) levelFail(where, "expected a number in '" + s + "'");
        return std::stoi(w[k]);
    };
    if (w.size() == 4 && w[0] == "spot" && w[2] == "in") {
        h.kind = HintAction::Kind::Spot;
        h.number = num(1);
        h.room = p.sceneName(Value(w[3]), where);
    } else if (w.size() == 2 && w[0] == "item") {
        h.kind = HintAction::Kind::Item;
        h.number = p.itemId(Value(num(1)), where);
    } else if ((w.size() == 2 || (w.size() == 3 && w[2] == "free")) && w[0] == "glow") {
        h.kind = HintAction::Kind::Glow;
        h.number = num(1);
        h.free = w.size() == 3;
    } else if (w.size() == 2 && w[0] == "page") {
        h.kind = HintAction::Kind::Page;
        h.number = num(1);
    } else if (w.size() == 2 && w[0] == "way" && w[1] == "back") {
        h.kind = HintAction::Kind::WayBack;
    } else if (w.size() == 1 && w[0] == "none") {
        h.kind = HintAction::Kind::None;
    } else {
        levelFail(where, "unknown hint '" + s +
                             "' (spot N in ROOM, item N, glow N [free], page N, way back, none, "
                             "after 'show SCENE;' or 'leave;')");
    }
    return h;
}

HintRule hintRow(P& p, const Value& r, const std::string& where) {
    if (!r.isList() || r.size() != 2 || !r.at(1).isText())
        levelFail(where, "expected [condition, hint]");
    HintRule rule;
    rule.when = p.cond(r.at(0), levelAt(where, 0));
    rule.action = hintAction(p, r.at(1).asText(), levelAt(where, 1));
    return rule;
}

bool runReference(const Value& v) {
    return v.isText() && v.asText().rfind("run ", 0) == 0;
}

// "1, 3-25, 45": rows of a run (from 1), in the order written.
std::vector<size_t> runRows(const std::string& ranges, size_t size, const std::string& where) {
    std::vector<size_t> out;
    if (ranges.empty()) {
        for (size_t i = 0; i < size; ++i) out.push_back(i);
        return out;
    }
    auto number = [&](std::string t) -> size_t {
        while (!t.empty() && t.front() == ' ') t.erase(t.begin());
        while (!t.empty() && t.back() == ' ') t.pop_back();
        if (!allDigits(t) || t.size() > 6)
            levelFail(where, "expected a row number, found '" + t + "'");
        size_t n = size_t(std::stoul(t));
        if (n < 1 || n > size)
            levelFail(where, "row " + t + " of a run of " + std::to_string(size) + " rows");
        return n - 1;
    };
    size_t at = 0;
    while (at <= ranges.size()) {
        size_t comma = ranges.find(',', at);
        std::string part =
            ranges.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
        size_t dash = part.find('-');
        if (dash == std::string::npos) {
            out.push_back(number(part));
        } else {
            size_t a = number(part.substr(0, dash)), b = number(part.substr(dash + 1));
            if (b < a) levelFail(where, "the range " + part + " runs backwards");
            for (size_t i = a; i <= b; ++i) out.push_back(i);
        }
        if (comma == std::string::npos) break;
        at = comma + 1;
    }
    return out;
}

// A chain row naming a run: "run NAME" (all its rows), "run NAME ROWS", or
// ["run NAME ROW", hint] (that row's condition with a hint of its own).
void runRowsInto(P& p, const LevelDef& def, const Value& r, const std::string& where,
                 std::vector<HintRule>& out) {
    bool own = r.isList();
    std::string text = (own ? r.at(0) : r).asText().substr(4);
    std::string w = own ? levelAt(where, 0) : where;
    while (!text.empty() && text.front() == ' ') text.erase(text.begin());
    size_t sp = text.find(' ');
    std::string name = text.substr(0, sp);
    std::string rows = sp == std::string::npos ? "" : text.substr(sp + 1);
    auto it = def.hintRuns.find(name);
    if (it == def.hintRuns.end()) {
        std::string all;
        for (const auto& [n, rr] : def.hintRuns) all += (all.empty() ? "" : ", ") + n;
        levelFail(w, "unknown run " + name + (all.empty() ? " (no hintRuns)" : " (" + all + ")"));
    }
    std::vector<size_t> picked = runRows(rows, it->second.size(), w);
    if (!own) {
        for (size_t i : picked) out.push_back(it->second[i]);
        return;
    }
    if (!r.at(1).isText()) levelFail(where, "expected [\"run NAME ROW\", hint]");
    if (picked.size() != 1) levelFail(w, "a run's row with a hint of its own names one row");
    HintRule rule = it->second[picked[0]];
    rule.action = hintAction(p, r.at(1).asText(), levelAt(where, 1));
    out.push_back(rule);
}

void hintRunsSection(P& p, LevelDef& def, const Value& v) {
    if (v.isUndefined()) return;
    const std::string w = "hintRuns";
    if (!v.isMap()) levelFail(w, "expected {name: [[condition, hint], ...]}");
    for (const auto& entry : *v.map()) {
        const std::string& name = entry.first;
        const Value& rows = entry.second;
        std::string wr = w + "." + name;
        try {
            if (name.empty() || name.find(' ') != std::string::npos || !nameChars(name))
                levelFail(wr, "a run's name is one word");
            P::list(rows, wr);
        } catch (const LevelError& e) {
            p.fault(e.what);
            continue;
        }
        auto& out = def.hintRuns[name];
        p.rows(rows.size(), [&](size_t i) {
            Value r = rows.at(i);
            if (runReference(r) || (r.isList() && r.size() > 0 && runReference(r.at(0))))
                levelFail(levelAt(wr, i), "a run's rows are its own: it names no other run");
            out.push_back(hintRow(p, r, levelAt(wr, i)));
        });
    }
}

void hintsSection(P& p, LevelDef& def, const Value& v) {
    if (v.isUndefined()) return;
    const std::string w = "hints";
    if (!v.isMap()) levelFail(w, "expected {scene: [[condition, hint], ...]}");
    for (const auto& entry : *v.map()) {
        const std::string& scene = entry.first;
        const Value& rules = entry.second;
        std::string ws = w + "." + scene;
        try {
            if (!def.scene(scene)) levelFail(ws, "unknown scene " + scene);
            P::list(rules, ws);
        } catch (const LevelError& e) {
            p.fault(e.what);
            continue;
        }
        auto& out = def.hints[scene];
        p.rows(rules.size(), [&](size_t i) {
            Value r = rules.at(i);
            std::string wi = levelAt(ws, i);
            if (runReference(r) || (r.isList() && r.size() == 2 && runReference(r.at(0))))
                runRowsInto(p, def, r, wi, out);
            else
                out.push_back(hintRow(p, r, wi));
        });
    }
}

void hintPathsSection(P& p, LevelDef& def, const Value& v) {
    if (v.isUndefined()) return;
    const std::string w = "hintPaths";
    P::list(v, w);
    p.rows(v.size(), [&](size_t i) {
        std::string wi = levelAt(w, i);
        Value r = v.at(i);
        if (!r.isList() || r.size() < 3 || r.size() > 4)
            levelFail(wi, "expected [scene, item, picture] or [scene, item, picture, condition]");
        HintPath h;
        h.scene = p.sceneName(r.at(0), levelAt(wi, 0));
        h.item = p.itemId(r.at(1), levelAt(wi, 1));
        // Pictures 7 and 8 of the overlay are the page arrows and the slot.
        h.picture = P::integer(r.at(2), levelAt(wi, 2), 9, 10000);
        if (r.size() == 4) h.when = p.cond(r.at(3), levelAt(wi, 3));
        for (const auto& o : def.hintPaths)
            if (o.scene == h.scene && o.item == h.item && !o.when)
                levelFail(wi, "an earlier path for item " + std::to_string(h.item) + " in " +
                                  h.scene + " always holds");
        def.hintPaths.push_back(h);
    });
}

void milestonesSection(P& p, LevelDef& def, const Value& v) {
    if (v.isUndefined()) return;
    const std::string w = "milestones";
    if (!v.isMap()) levelFail(w, "expected {\"bound\": N, \"percent\": P, \"marks\": [...]}");
    P::onlyKeys(v, w, {"bound", "percent", "marks"});
    def.milestonePercent = P::real(v.get("percent"), w + ".percent");
    if (def.milestonePercent <= 0) levelFail(w + ".percent", "expected a positive percent");
    Value marks = P::list(v.get("marks"), w + ".marks");
    int next = 1, highest = 0;
    p.rows(marks.size(), [&](size_t i) {
        std::string wi = levelAt(w + ".marks", i);
        Milestone m;
        Value r = marks.at(i);
        if (r.isList()) {
            if (r.size() != 2) levelFail(wi, "expected [slot, condition] or a condition");
            m.slot = P::integer(r.at(0), levelAt(wi, 0), 1, 100);
            m.when = p.cond(r.at(1), levelAt(wi, 1));
        } else {
            m.slot = next;
            m.when = p.cond(r, wi);
        }
        if (m.slot > 100) levelFail(wi, "milestone slots are 1 to 100");
        next = m.slot + 1;
        highest = std::max(highest, m.slot);
        def.milestones.push_back(m);
    });
    def.milestoneBound = highest;
    if (v.has("bound")) def.milestoneBound = P::integer(v.get("bound"), w + ".bound", highest, 100);
}

// Names the router reads must mean what they say.
void contentRules(const LibraryFacts& lib, const LevelDef& def) {
    for (const auto& name : lib.instances) {
        std::string w = "library.json: instance " + name;
        NameKind k = classifyName(name);
        if (k == NameKind::CloseUp || k == NameKind::Room) {
            const SceneDef* s = def.scene(name);
            if (!s || (s->kind != SceneKind::Room && s->kind != SceneKind::CloseUp))
                throw LevelError{w + ": names a scene the level does not have"};
        }
        if (k == NameKind::BadObject)
            throw LevelError{w + ": an object's name is object followed by its number"};
        if (k == NameKind::Object) {
            int n = objectNumber(name);
            if (!def.itemForObject(n))
                throw LevelError{w + ": object " + std::to_string(n) + " gives no item"};
            if (!def.flagSet.count("obj_taken" + std::to_string(n)))
                throw LevelError{w + ": flag obj_taken" + std::to_string(n) + " is not declared"};
        }
    }
    // Every effect the engine or the data plays is there to play.
    std::set<std::string> named = def.soundsNamed;
    for (const auto& s : engineSounds()) named.insert(s);
    for (const auto& s : named)
        if (!s.empty() && !lib.sounds.count(s) && !(lib.engineSound && lib.engineSound(s)))
            throw LevelError{"library.json: sounds: the effect " + s +
                             " is neither the level's nor the engine's"};
}

}  // namespace

// ---- upgrades -------------------------------------------------------------------------------

Result<Value> upgradeLevelJson(const Value& json) {
    if (!json.isMap()) return Result<Value>::fail("level.json: expected a JSON object");
    Value f = json.get("format");
    if (!f.isInt()) return Result<Value>::fail("level.json: format: expected the format number");
    if (f.asInt() == kLevelFormat) return json;
    if (f.asInt() != 1)
        return Result<Value>::fail("level.json: format: format " + std::to_string(f.asInt()) +
                                   " is not supported (this game reads 1 and " +
                                   std::to_string(kLevelFormat) + ")");
    // 1 -> 2: dials and tiles became one stepped kind; the drop targets'
    // default hit zones and the inner-view recount moved into the settings.
    Value v = json.deepCopy();
    v.put("format", Value(int64_t(2)));
    Value settings = v.get("settings");
    if (!settings.isMap()) {
        settings = Value::newMap();
        v.put("settings", settings);
    }
    if (!settings.has("hitZones")) {
        Value z = Value::newList();
        for (const char* n : {"hit1", "hit2", "hit3"}) z.push(Value(n));
        settings.put("hitZones", z);
    }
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
            if (!row.isList() || row.size() < 2) continue;
            std::string k = row.at(1).asText();
            if (k == "dials" || k == "tiles") row.set(1, Value("stepped"));
        }
    return v;
}

// ---- the level ----------------------------------------------------------------------------

const std::vector<std::string>& engineFlags() {
    static const std::vector<std::string> f{"task1",      "task2",     "task_show", "task1_show",
                                            "task2_show", "saveCheck", "glitter_on"};
    return f;
}

const std::vector<std::string>& engineSounds() {
    static const std::vector<std::string> s{"but", "but1", "short", "close", "itemcollect", "fit"};
    return s;
}

bool LibraryFacts::places(const std::string& symbol, const std::string& instance) const {
    return !symbolsIn(symbol, instance).empty() || [&] {
        // An instance placed with no symbol of its own (a plain visual).
        auto it = symbols.find(symbol);
        if (it == symbols.end()) return false;
        std::set<const Symbol*> seen;
        std::function<bool(const Symbol*)> walk = [&](const Symbol* s) {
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

std::vector<const Symbol*> LibraryFacts::symbolsOf(const std::string& instance) const {
    std::vector<const Symbol*> out;
    for (const auto& [name, s] : symbols)
        for (const auto& p : s->children)
            if (p.name == instance && p.symbol) out.push_back(p.symbol.get());
    return out;
}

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
    if (str3.size() <= 2 && allDigits(str3)) index = std::stoi(str3);
    const auto& ids = languageIds();
    if (index >= 1 && index <= int(ids.size())) {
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
    if (!up) return Result<LevelDef>::fail(up.error());
    const Value& j = up.value();
    try {
        for (const auto& [k, v] : *j.map()) {
            static const std::set<std::string> known{
                "format",    "level",   "id",        "settings",   "flags",   "items",
                "itemNames", "objects", "views",     "scenes",     "props",   "drops",
                "puzzles",   "hints",   "hintPaths", "milestones", "hintRuns"};
            if (!known.count(k)) p.fault(k + ": unknown section");
        }
        // A section that cannot be read at all is one fault; the later
        // sections are still read (their own faults may follow from it).
        auto section = [&](const char* name, auto fn) {
            try {
                fn(j.get(name));
            } catch (const LevelError& e) {
                p.fault(e.what);
            }
        };
        section("level", [&](const Value& v) { def.level = P::integer(v, "level", 1, 100000); });
        section("id", [&](const Value& v) {
            if (v.isPresent()) def.id = P::text(v, "id");
        });
        section("flags", [&](const Value& v) { flagsSection(p, def, v); });
        section("items", [&](const Value& v) { itemsSection(p, def, v); });
        section("itemNames", [&](const Value& v) { itemNamesSection(def, v); });
        section("objects", [&](const Value& v) { objectsSection(p, def, v); });
        section("scenes", [&](const Value& v) { sceneLabels(p, def, v); });
        section("views", [&](const Value& v) { viewsSection(p, def, v); });
        section("settings", [&](const Value& v) {
            settingsSection(p, def, v.isUndefined() ? Value::newMap() : v);
        });
        section("scenes", [&](const Value& v) { sceneOptions(p, def, v); });
        section("props", [&](const Value& v) { propsSection(p, def, v); });
        section("drops", [&](const Value& v) { dropsSection(p, def, v); });
        section("puzzles", [&](const Value& v) { puzzlesSection(p, def, v); });
        section("hintRuns", [&](const Value& v) { hintRunsSection(p, def, v); });
        section("hints", [&](const Value& v) { hintsSection(p, def, v); });
        section("hintPaths", [&](const Value& v) { hintPathsSection(p, def, v); });
        section("milestones", [&](const Value& v) { milestonesSection(p, def, v); });
        if (p.faults().empty()) {
            try {
                contentRules(library, def);
            } catch (const LevelError& e) {
                return Result<LevelDef>::fail(e.what);
            }
        }
    } catch (const LevelFaultLimit&) {
        // The first hundred faults are enough to go on with.
    }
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
        return p.actions(v, where);
    } catch (const LevelError& e) {
        return Result<Actions>::fail(e.what);
    }
}

}  // namespace bv
