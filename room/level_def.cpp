#include "room/level_def.h"

#include <algorithm>
#include <cctype>
#include <functional>

#include "runtime/strings.h"
#include "runtime/symbols.h"

namespace bv {

namespace {

struct DefError {
    std::string what;
};

[[noreturn]] void fail(const std::string& where, const std::string& what) {
    throw DefError{where + ": " + what};
}

bool allDigits(const std::string& t) {
    return !t.empty() && t.size() <= 6 &&
           std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string at(const std::string& where, size_t i) {
    return where + "[" + std::to_string(i) + "]";
}

int integer(const Value& v, const std::string& where, int lo = -1000000, int hi = 1000000) {
    if (!v.isInt()) fail(where, "expected an integer");
    int64_t i = v.asInt();
    if (i < lo || i > hi)
        fail(where, "expected " + std::to_string(lo) + " to " + std::to_string(hi));
    return int(i);
}

double real(const Value& v, const std::string& where) {
    if (!v.isNumber()) fail(where, "expected a number");
    return v.asReal();
}

std::string text(const Value& v, const std::string& where) {
    if (!v.isText() || v.asText().empty()) fail(where, "expected a name");
    return v.asText();
}

bool boolean(const Value& v, const std::string& where) {
    if (!v.isBool()) fail(where, "expected true or false");
    return v.asBool();
}

void onlyKeys(const Value& m, const std::string& where, std::initializer_list<const char*> keys) {
    for (const auto& [k, v] : *m.map()) {
        bool known = false;
        for (const char* key : keys) known = known || k == key;
        if (!known) fail(where + "." + k, "unknown field");
    }
}

const Value& listOf(const Value& v, const std::string& where) {
    if (!v.isList()) fail(where, "expected a list");
    return v;
}

// Scene kinds by label, as the router reads them: "start", "end"; an inner
// view begins with "iner"; a close-up contains "zoom"; a room contains "main".
bool labelKind(const std::string& label, SceneKind& kind) {
    if (label.empty() || label.size() > 40) return false;
    for (char c : label)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    if (label == "start") return kind = SceneKind::Start, true;
    if (label == "end") return kind = SceneKind::End, true;
    if (label.rfind("iner", 0) == 0) return kind = SceneKind::Inner, true;
    if (label.find("zoom") != std::string::npos) return kind = SceneKind::CloseUp, true;
    if (label.find("main") != std::string::npos) return kind = SceneKind::Room, true;
    return false;
}

// "object" followed by a decimal number (no sign, no leading zero); -1 otherwise.
int objectNumber(const std::string& name) {
    if (name.size() <= 6 || name.size() > 12 || name.compare(0, 6, "object") != 0) return -1;
    if (name[6] == '0') return -1;
    for (size_t i = 6; i < name.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(name[i]))) return -1;
    return std::stoi(name.substr(6));
}

class Parser {
public:
    Parser(const LibraryFacts& lib, LevelDef& def) : lib_(lib), def_(def) {
        names_.flag = [this](const std::string& n) { return def_.isFlag(n); };
        names_.item = [this](int id) { return def_.item(id) != nullptr; };
        names_.prop = [this](const std::string& n) { return lib_.instances.count(n) != 0; };
        names_.scene = [this](const std::string& n) { return def_.scene(n) != nullptr; };
    }

    CondPtr cond(const Value& v, const std::string& where) {
        if (!v.isText()) fail(where, "expected a condition");
        auto c = parseCondition(v.asText(), names_);
        if (!c) fail(where, c.error());
        return c.value();
    }

    std::string flag(const Value& v, const std::string& where) {
        const std::string& f = text(v, where);
        if (!def_.isFlag(f)) fail(where, "unknown flag " + f);
        return f;
    }

    std::string sceneName(const Value& v, const std::string& where) {
        const std::string& s = text(v, where);
        if (!def_.scene(s)) fail(where, "unknown scene " + s);
        return s;
    }

    int itemId(const Value& v, const std::string& where) {
        int id = integer(v, where);
        if (!def_.item(id)) fail(where, "unknown item " + std::to_string(id));
        return id;
    }

    void instance(const std::string& name, const std::string& where) {
        if (!lib_.instances.count(name)) fail(where, "no visual named " + name + " in the library");
    }

    Anim anim(const Value& v, const std::string& where) {
        if (!v.isList() || v.size() != 3) fail(where, "expected [lock, release, last]");
        Anim a;
        a.lock = integer(v.at(0), at(where, 0), 0, 10000);
        a.release = integer(v.at(1), at(where, 1), 0, 10000);
        a.last = integer(v.at(2), at(where, 2), 0, 10000);
        return a;
    }

    // ---- actions

    Action word(const std::string& s, const std::string& where) {
        std::vector<std::string> w;
        size_t i = 0;
        while (i < s.size()) {
            while (i < s.size() && s[i] == ' ') ++i;
            size_t j = i;
            while (j < s.size() && s[j] != ' ') ++j;
            if (j > i) w.push_back(s.substr(i, j - i));
            i = j;
        }
        if (w.empty()) fail(where, "empty step");
        Action a;
        const std::string& verb = w[0];
        auto want = [&](size_t n) {
            if (w.size() != n)
                fail(where, "'" + verb + "' takes " + std::to_string(n - 1) + " argument(s)");
        };
        auto num = [&](const std::string& t) -> int {
            if (!allDigits(t)) fail(where, "expected a number, found " + t);
            return std::stoi(t);
        };
        auto isNum = [](const std::string& t) { return allDigits(t); };
        using K = Action::Kind;
        if (verb == "lock" || verb == "unlock" || verb == "stop" || verb == "hideTaken" ||
            verb == "missions" || verb == "removel" || verb == "home" || verb == "escape") {
            want(1);
            a.kind = verb == "lock"        ? K::Lock
                     : verb == "unlock"    ? K::Unlock
                     : verb == "stop"      ? K::Stop
                     : verb == "hideTaken" ? K::HideTaken
                     : verb == "missions"  ? K::Missions
                     : verb == "removel"   ? K::Removel
                     : verb == "home"      ? K::Home
                                           : K::If;
            if (verb == "escape") {
                // The exit's work: the room stops, then mission 2 when not yet done.
                Action r;
                r.kind = K::Removel;
                Action m;
                m.kind = K::Mission;
                m.number = 2;
                a.kind = K::If;
                a.cond = std::make_shared<Cond>();
                a.then = {r, m};
            }
        } else if (verb == "play" || verb == "goto") {
            if (w.size() == 1 && verb == "play") {
                a.kind = K::Play;
            } else if (w.size() == 2 && isNum(w[1])) {
                a.kind = verb == "play" ? K::PlayAt : K::GotoAt;
                a.number = num(w[1]);
            } else {
                if (w.size() < 2 || w.size() > 3 || (verb == "goto" && w.size() != 3))
                    fail(where, "expected '" + verb + " NAME PICTURE'");
                a.kind = verb == "play" ? K::PlayProp : K::GotoProp;
                a.name = w[1];
                instance(a.name, where);
                if (w.size() == 3) a.number = num(w[2]);
            }
            if ((a.kind == K::PlayAt || a.kind == K::GotoAt || a.kind == K::GotoProp) &&
                a.number < 1)
                fail(where, "pictures start at 1");
        } else if (verb == "hide" || verb == "unhide") {
            want(2);
            a.kind = verb == "hide" ? K::Hide : K::Unhide;
            a.name = w[1];
            instance(a.name, where);
        } else if (verb == "set" || verb == "clear" || verb == "toggle") {
            want(2);
            a.kind = verb == "set" ? K::Set : verb == "clear" ? K::Clear : K::Toggle;
            a.name = flag(Value(w[1]), where);
        } else if (verb == "show") {
            want(2);
            a.kind = K::Show;
            a.name = sceneName(Value(w[1]), where);
        } else if (verb == "sound" || verb == "shared") {
            want(2);
            a.kind = verb == "sound" ? K::Sound : K::Shared;
            a.name = w[1];
            if (verb == "sound" && !lib_.sounds.count(a.name))
                fail(where, "unknown sound " + a.name);
        } else if (verb == "mission") {
            want(2);
            a.kind = K::Mission;
            a.number = num(w[1]);
            if (a.number != 1 && a.number != 2) fail(where, "missions are 1 and 2");
        } else if (verb == "remove") {
            want(2);
            a.kind = K::Remove;
            a.number = itemId(Value(num(w[1])), where);
        } else {
            fail(where, "unknown step '" + verb + "'");
        }
        return a;
    }

    Actions actions(const Value& v, const std::string& where) {
        Actions out;
        if (v.isUndefined()) return out;
        if (v.isText() || v.isMap()) {
            out.push_back(action(v, where));
            return out;
        }
        if (!v.isList()) fail(where, "expected a step or a list of steps");
        for (size_t i = 0; i < v.size(); ++i) out.push_back(action(v.at(i), at(where, i)));
        return out;
    }

    Action action(const Value& v, const std::string& where) {
        if (v.isText()) return word(v.asText(), where);
        if (!v.isMap()) fail(where, "expected a step");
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
            fail(where, "expected {\"if\": ..., \"do\": [...]} or {\"after\": ms, \"do\": [...]}");
        }
        return a;
    }

    // ---- sections

    void flags(const Value& v) {
        const std::string w = "flags";
        listOf(v, w);
        for (const auto& f : engineFlags()) def_.flagSet.insert(f);
        for (size_t i = 0; i < v.size(); ++i) {
            const std::string& t = text(v.at(i), at(w, i));
            auto names = expandRange(t);
            if (!names) fail(at(w, i), names.error());
            for (const auto& n : names.value()) {
                if (n.empty() || !std::all_of(n.begin(), n.end(), [](char c) {
                        return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
                    }))
                    fail(at(w, i), "bad flag name " + n);
                if (def_.flagSet.count(n)) fail(at(w, i), "flag " + n + " declared twice");
                def_.flagSet.insert(n);
                def_.flags.push_back(n);
            }
        }
        if (def_.flags.size() > 20000) fail(w, "too many flags");
    }

    void items(const Value& v) {
        const std::string w = "items";
        listOf(v, w);
        if (v.size() == 0) fail(w, "a level needs at least one item");
        for (size_t i = 0; i < v.size(); ++i) {
            std::string wi = at(w, i);
            Value row = v.at(i);
            if (!row.isList() || row.size() < 2 || row.size() > 3)
                fail(wi, "expected [id, \"name\"] or [id, \"name\", \"stack\"]");
            ItemDef item;
            item.id = integer(row.at(0), at(wi, 0), 1, 999);
            if (!row.at(1).isText()) fail(at(wi, 1), "expected the English name");
            item.name = row.at(1).asText();
            if (row.size() == 3) {
                if (!row.at(2).isText() || row.at(2).asText() != "stack")
                    fail(at(wi, 2), "expected \"stack\"");
                item.stack = true;
            }
            if (def_.items.count(item.id))
                fail(at(wi, 0), "item " + std::to_string(item.id) + " listed twice");
            def_.items[item.id] = item;
        }
    }

    void itemNames(const Value& v) {
        if (v.isUndefined()) return;
        const std::string w = "itemNames";
        if (!v.isMap()) fail(w, "expected {language: [names from item 1]}");
        for (const auto& [lang, names] : *v.map()) {
            std::string wl = w + "." + lang;
            if (!isLanguageId(lang)) fail(wl, "unknown language");
            listOf(names, wl);
            if (int(names.size()) > def_.maxItem()) fail(wl, "more names than items");
            std::vector<std::string> out;
            for (size_t i = 0; i < names.size(); ++i) {
                if (!names.at(i).isText()) fail(at(wl, i), "expected a name");
                out.push_back(names.at(i).asText());
            }
            def_.itemNames[lang] = out;
        }
    }

    void objects(const Value& v) {
        if (v.isUndefined()) return;
        const std::string w = "objects";
        listOf(v, w);
        for (size_t i = 0; i < v.size(); ++i) {
            std::string wi = at(w, i);
            Value row = v.at(i);
            if (!row.isList() || row.size() != 3) fail(wi, "expected [from, to, item]");
            ObjectRange r;
            r.from = integer(row.at(0), at(wi, 0), 1, 99999);
            r.to = integer(row.at(1), at(wi, 1), r.from, 99999);
            r.item = itemId(row.at(2), at(wi, 2));
            for (const auto& o : def_.objects)
                if (r.from <= o.to && o.from <= r.to) fail(wi, "overlaps an earlier range");
            def_.objects.push_back(r);
        }
    }

    void scenes(const Value& v) {
        const std::string w = "scenes";
        listOf(v, w);
        // Labels first, so rows may name scenes further down.
        for (size_t i = 0; i < v.size(); ++i) {
            std::string wi = at(w, i);
            Value row = v.at(i);
            if (!row.isList() || row.size() < 2 || row.size() > 3)
                fail(wi, "expected [label, symbol, {...}]");
            SceneDef s;
            s.label = text(row.at(0), at(wi, 0));
            if (!labelKind(s.label, s.kind))
                fail(at(wi, 0),
                     "a scene label is start, end, a room (main...), a close-up (...zoom...) or an "
                     "inner view (iner...), not " +
                         s.label);
            if (def_.scene(s.label)) fail(at(wi, 0), "scene " + s.label + " listed twice");
            s.symbol = text(row.at(1), at(wi, 1));
            if (!lib_.symbols.count(s.symbol)) fail(at(wi, 1), "unknown symbol " + s.symbol);
            def_.scenes.push_back(s);
        }
        if (!def_.scene("start")) fail(w, "a level needs a start scene");
        for (size_t i = 0; i < v.size(); ++i) {
            std::string wi = at(w, i);
            SceneDef& s = def_.scenes[i];
            Value opts = v.at(i).at(2);
            if (opts.isUndefined()) opts = Value::newMap();
            if (!opts.isMap()) fail(at(wi, 2), "expected {...}");
            std::string wo = at(wi, 2);
            onlyKeys(opts, wo, {"back", "hide", "sets", "do"});
            if (s.kind == SceneKind::CloseUp) {
                if (!opts.has("back")) fail(wi, "a close-up needs its back scene");
                s.back = sceneName(opts.get("back"), wo + ".back");
                SceneKind bk = def_.scene(s.back)->kind;
                if (bk != SceneKind::Room && bk != SceneKind::CloseUp)
                    fail(wo + ".back", "a close-up goes back to a room or a close-up");
            } else if (opts.has("back")) {
                fail(wo + ".back", "only close-ups have a back scene");
            }
            Value hide = opts.get("hide");
            if (hide.isPresent()) {
                if (!hide.isMap()) fail(wo + ".hide", "expected {button: condition}");
                for (const auto& [name, c] : *hide.map()) {
                    if (!lib_.places(s.symbol, name))
                        fail(wo + ".hide." + name, "no " + name + " in scene " + s.label);
                    s.hide.push_back({name, cond(c, wo + ".hide." + name)});
                }
            }
            Value sets = opts.get("sets");
            if (sets.isPresent()) {
                listOf(sets, wo + ".sets");
                for (size_t k = 0; k < sets.size(); ++k)
                    s.sets.push_back(flag(sets.at(k), at(wo + ".sets", k)));
            }
            s.enter = actions(opts.get("do"), wo + ".do");
        }
    }

    void views(const Value& v) {
        if (v.isUndefined()) return;
        const std::string w = "views";
        listOf(v, w);
        for (size_t i = 0; i < v.size(); ++i) {
            std::string wi = at(w, i);
            Value row = v.at(i);
            if (!row.isList() || row.size() < 2 || row.size() > 3)
                fail(wi, "expected [item, view, flag]");
            ViewDef d;
            d.item = itemId(row.at(0), at(wi, 0));
            d.view = sceneName(row.at(1), at(wi, 1));
            if (def_.scene(d.view)->kind != SceneKind::Inner)
                fail(at(wi, 1), d.view + " is not an inner view");
            if (row.size() == 3) d.emptyFlag = flag(row.at(2), at(wi, 2));
            if (def_.viewOf(d.item))
                fail(at(wi, 0), "item " + std::to_string(d.item) + " listed twice");
            def_.views.push_back(d);
        }
    }

    void settings(const Value& v) {
        LevelSettings& s = def_.settings;
        const std::string w = "settings";
        if (!v.isMap()) fail(w, "expected {...}");
        onlyKeys(v, w,
                 {"first", "resume", "startSetsSaveCheck", "startEndsWhenDone", "closeMissions",
                  "mission1", "tooltipBound", "innerCloseRecounts", "incval", "music", "items",
                  "missions", "clip", "dropOn"});
        if (v.has("first")) s.first = sceneName(v.get("first"), w + ".first");
        const SceneDef* first = def_.scene(s.first);
        if (!first) fail(w + ".first", "unknown scene " + s.first);
        if (first->kind != SceneKind::Room && first->kind != SceneKind::CloseUp)
            fail(w + ".first", "play starts in a room or a close-up");
        if (v.has("resume")) {
            s.resume = text(v.get("resume"), w + ".resume");
            if (s.resume != "saveCheck" && s.resume != "saved")
                fail(w + ".resume", "expected saveCheck or saved");
        }
        if (v.has("startSetsSaveCheck"))
            s.startSetsSaveCheck = boolean(v.get("startSetsSaveCheck"), w + ".startSetsSaveCheck");
        if (v.has("startEndsWhenDone"))
            s.startEndsWhenDone = boolean(v.get("startEndsWhenDone"), w + ".startEndsWhenDone");
        if (v.has("closeMissions")) {
            Value c = listOf(v.get("closeMissions"), w + ".closeMissions");
            s.closeMissions.clear();
            for (size_t i = 0; i < c.size(); ++i) {
                const std::string& step = text(c.at(i), at(w + ".closeMissions", i));
                if (step != "saveCheck" && step != "report" && step != "end")
                    fail(at(w + ".closeMissions", i), "expected saveCheck, report or end");
                if (std::count(s.closeMissions.begin(), s.closeMissions.end(), step))
                    fail(at(w + ".closeMissions", i), step + " twice");
                s.closeMissions.push_back(step);
            }
            if (!std::count(s.closeMissions.begin(), s.closeMissions.end(), "end"))
                fail(w + ".closeMissions",
                     "closing the panel with both missions done must end the level");
        }
        if (v.has("mission1") && !v.get("mission1").isNull())
            s.mission1 = cond(v.get("mission1"), w + ".mission1");
        s.tooltipBound = def_.maxItem();
        if (v.has("tooltipBound"))
            s.tooltipBound = integer(v.get("tooltipBound"), w + ".tooltipBound", 0, 999);
        if (v.has("innerCloseRecounts"))
            s.innerCloseRecounts = boolean(v.get("innerCloseRecounts"), w + ".innerCloseRecounts");
        if (v.has("incval")) s.incval = real(v.get("incval"), w + ".incval");
        if (v.has("music")) {
            s.music = text(v.get("music"), w + ".music");
            if (!lib_.sounds.count(s.music)) fail(w + ".music", "unknown sound " + s.music);
        }
        if (!v.has("items")) fail(w + ".items", "the item picture symbol is missing");
        s.items = text(v.get("items"), w + ".items");
        auto it = lib_.symbols.find(s.items);
        if (it == lib_.symbols.end()) fail(w + ".items", "unknown symbol " + s.items);
        int frames = it->second->frames;
        if (frames <= def_.maxItem())
            fail(w + ".items", "symbol " + s.items + " has " + std::to_string(frames) +
                                   " pictures; items need " + std::to_string(def_.maxItem() + 1) +
                                   " (the last one empty)");
        if (v.has("missions")) {
            s.missions = text(v.get("missions"), w + ".missions");
            if (!lib_.symbols.count(s.missions))
                fail(w + ".missions", "unknown symbol " + s.missions);
        }
        if (v.has("clip")) {
            s.clip = text(v.get("clip"), w + ".clip");
            if (!lib_.symbols.count(s.clip)) fail(w + ".clip", "unknown symbol " + s.clip);
        }
        if (v.has("dropOn")) {
            const std::string& d = text(v.get("dropOn"), w + ".dropOn");
            if (d != "release" && d != "press") fail(w + ".dropOn", "expected release or press");
            s.dropOnPress = d == "press";
        }
    }

    std::vector<std::string> sceneList(const Value& v, const std::string& where) {
        std::vector<std::string> out;
        if (v.isText()) {
            out.push_back(sceneName(v, where));
        } else {
            listOf(v, where);
            for (size_t i = 0; i < v.size(); ++i) out.push_back(sceneName(v.at(i), at(where, i)));
        }
        return out;
    }

    TargetStage stage(const Value& v, const std::string& where) {
        if (!v.isMap()) fail(where, "expected {\"hit\": flag, \"anim\": [lock, release, last]}");
        onlyKeys(v, where, {"hit", "anim", "end"});
        TargetStage st;
        st.hit = flag(v.get("hit"), where + ".hit");
        if (v.has("anim")) st.anim = anim(v.get("anim"), where + ".anim");
        st.end = actions(v.get("end"), where + ".end");
        return st;
    }

    void props(const Value& v) {
        if (v.isUndefined()) return;
        const std::string w = "props";
        listOf(v, w);
        for (size_t i = 0; i < v.size(); ++i) {
            std::string wi = at(w, i);
            Value row = v.at(i);
            if (!row.isList() || row.size() < 2 || row.size() > 3)
                fail(wi, "expected [name, kind, {...}]");
            PropDef p;
            p.name = text(row.at(0), at(wi, 0));
            instance(p.name, at(wi, 0));
            const std::string& kind = text(row.at(1), at(wi, 1));
            Value o = row.at(2);
            if (o.isUndefined()) o = Value::newMap();
            std::string wo = at(wi, 2);
            if (!o.isMap()) fail(wo, "expected {...}");
            if (o.has("in")) p.scenes = sceneList(o.get("in"), wo + ".in");
            using K = PropDef::Kind;
            if (kind == "opener") {
                p.kind = K::Opener;
                onlyKeys(o, wo, {"in", "flag", "anim", "handle", "once", "end"});
                p.flag = flag(o.get("flag"), wo + ".flag");
                if (!o.has("anim")) fail(wo + ".anim", "an opener needs [lock, release, last]");
                p.anim = anim(o.get("anim"), wo + ".anim");
                if (p.anim.last < 2)
                    fail(wo + ".anim", "an opener's last picture comes after picture 1");
                if (o.has("handle")) {
                    if (!o.get("handle").isText()) fail(wo + ".handle", "expected a name or \"\"");
                    p.handle = o.get("handle").asText();
                }
                if (o.has("once")) p.once = boolean(o.get("once"), wo + ".once");
                p.end = actions(o.get("end"), wo + ".end");
            } else if (kind == "target" || kind == "exit") {
                p.kind = K::Target;
                onlyKeys(o, wo, {"in", "hit", "anim", "end", "stages", "message", "zones"});
                if (o.has("stages")) {
                    if (o.has("hit") || o.has("anim") || o.has("end"))
                        fail(wo, "give either stages or one stage's hit, anim and end");
                    Value st = listOf(o.get("stages"), wo + ".stages");
                    for (size_t k = 0; k < st.size(); ++k)
                        p.stages.push_back(stage(st.at(k), at(wo + ".stages", k)));
                } else {
                    Value one = Value::newMap();
                    for (const char* k : {"hit", "anim", "end"})
                        if (o.has(k)) one.put(k, o.get(k));
                    p.stages.push_back(stage(one, wo));
                }
                if (p.stages.empty()) fail(wo + ".stages", "a target needs a stage");
                if (kind == "exit") {
                    Action e = word("escape", wo);
                    p.stages.back().end.push_back(e);
                }
                if (o.has("message")) {
                    Value m = o.get("message");
                    if (!m.isList() || m.size() != 2)
                        fail(wo + ".message", "expected [name, picture]");
                    p.message = text(m.at(0), at(wo + ".message", 0));
                    instance(p.message, at(wo + ".message", 0));
                    p.messageFrom = integer(m.at(1), at(wo + ".message", 1), 1, 10000);
                }
                if (o.has("zones")) {
                    Value z = listOf(o.get("zones"), wo + ".zones");
                    p.hitZones.clear();
                    for (size_t k = 0; k < z.size(); ++k)
                        p.hitZones.push_back(text(z.at(k), at(wo + ".zones", k)));
                }
            } else if (kind == "message") {
                p.kind = K::Message;
                onlyKeys(o, wo, {"in", "anim"});
                if (o.has("anim")) p.anim = anim(o.get("anim"), wo + ".anim");
            } else if (kind == "reveal") {
                p.kind = K::Reveal;
                onlyKeys(o, wo, {"in", "show", "end"});
                Value show = listOf(o.get("show"), wo + ".show");
                for (size_t k = 0; k < show.size(); ++k) {
                    std::string wk = at(wo + ".show", k);
                    Value r = show.at(k);
                    if (!r.isList() || r.size() != 2) fail(wk, "expected [condition, picture]");
                    int pic = r.at(1).isText() && r.at(1).asText() == "last"
                                  ? -1
                                  : integer(r.at(1), at(wk, 1), 1, 10000);
                    p.show.push_back({cond(r.at(0), at(wk, 0)), pic});
                }
                p.end = actions(o.get("end"), wo + ".end");
            } else if (kind == "note") {
                p.kind = K::Note;
                onlyKeys(o, wo, {"in", "flag", "button", "hides", "then"});
                p.flag = flag(o.get("flag"), wo + ".flag");
                if (o.has("button")) p.button = text(o.get("button"), wo + ".button");
                if (o.has("hides")) {
                    Value h = listOf(o.get("hides"), wo + ".hides");
                    for (size_t k = 0; k < h.size(); ++k) {
                        p.hides.push_back(text(h.at(k), at(wo + ".hides", k)));
                        instance(p.hides.back(), at(wo + ".hides", k));
                    }
                }
                p.then = actions(o.get("then"), wo + ".then");
            } else if (kind == "home") {
                p.kind = K::Home;
                onlyKeys(o, wo, {"in"});
            } else if (kind == "sparkle") {
                p.kind = K::Sparkle;
                onlyKeys(o, wo, {"in", "child"});
                if (o.has("child")) p.child = text(o.get("child"), wo + ".child");
            } else if (kind == "spot") {
                p.kind = K::Spot;
                onlyKeys(o, wo, {"in"});
            } else {
                fail(at(wi, 1),
                     "unknown prop kind " + kind +
                         " (opener, target, exit, message, reveal, note, home, sparkle, spot)");
            }
            for (const auto& other : def_.props) {
                if (other.name != p.name) continue;
                bool clash = other.scenes.empty() || p.scenes.empty();
                for (const auto& a : other.scenes)
                    for (const auto& b : p.scenes) clash = clash || a == b;
                if (clash) fail(at(wi, 0), "prop " + p.name + " listed twice for the same scene");
            }
            def_.props.push_back(std::move(p));
        }
    }

    void drops(const Value& v) {
        if (v.isUndefined()) return;
        const std::string w = "drops";
        listOf(v, w);
        for (size_t i = 0; i < v.size(); ++i) {
            std::string wi = at(w, i);
            Value row = v.at(i);
            if (!row.isList() || row.size() < 3 || row.size() > 4)
                fail(wi, "expected [scene, item, target, {...}]");
            DropRule r;
            r.where = wi;
            r.scene = sceneName(row.at(0), at(wi, 0));
            Value items = row.at(1);
            if (items.isList()) {
                if (items.size() == 0) fail(at(wi, 1), "expected an item or a list of items");
                for (size_t k = 0; k < items.size(); ++k)
                    r.items.push_back(itemId(items.at(k), at(at(wi, 1), k)));
            } else {
                r.items.push_back(itemId(items, at(wi, 1)));
            }
            r.target = text(row.at(2), at(wi, 2));
            if (!lib_.places(def_.scene(r.scene)->symbol, r.target))
                fail(at(wi, 2), "no target " + r.target + " in scene " + r.scene);
            Value o = row.at(3);
            std::string wo = at(wi, 3);
            if (!o.isMap()) fail(wo, "expected {\"hit\": flag, ...}");
            onlyKeys(o, wo, {"hit", "wait", "when", "count", "use", "play", "contact", "then"});
            r.hit = flag(o.get("hit"), wo + ".hit");
            if (o.has("wait")) r.wait = integer(o.get("wait"), wo + ".wait", 1, 10000);
            if (o.has("when")) r.when = cond(o.get("when"), wo + ".when");
            if (o.has("count")) {
                r.count = integer(o.get("count"), wo + ".count", 1, 9999);
                r.useAll = true;
                for (int item : r.items)
                    if (!def_.item(item)->stack)
                        fail(wo + ".count", "item " + std::to_string(item) + " does not stack");
            }
            if (o.has("use")) {
                const std::string& u = text(o.get("use"), wo + ".use");
                if (u != "one" && u != "all") fail(wo + ".use", "expected one or all");
                r.useAll = u == "all";
            }
            Value play = o.get("play");
            if (play.isNull())
                r.play = 0;  // the target does not move
            else if (play.isPresent())
                r.play = integer(play, wo + ".play", 1, 10000);
            if (o.has("contact")) r.contact = boolean(o.get("contact"), wo + ".contact");
            if (o.has("then")) {
                Value t = o.get("then");
                std::string wt = wo + ".then";
                if (!t.isMap())
                    fail(wt, "expected {\"when\": flags, \"after\": ms, \"do\": [...]}");
                onlyKeys(t, wt, {"when", "after", "do"});
                r.thenWhen = cond(t.get("when"), wt + ".when");
                if (t.has("after")) r.thenAfter = integer(t.get("after"), wt + ".after", 0, 60000);
                r.thenDo = actions(t.get("do"), wt + ".do");
                if (r.thenDo.empty()) fail(wt + ".do", "a follow-up needs steps");
            }
            def_.drops.push_back(std::move(r));
        }
    }

    void puzzles(const Value& v) {
        if (v.isUndefined()) return;
        static const std::set<std::string> kinds{"dials",   "tiles",   "sequence",
                                                 "keypad",  "toggles", "cells",
                                                 "sliding", "pairs",   "pattern"};
        const std::string w = "puzzles";
        listOf(v, w);
        std::set<std::string> solved;
        for (size_t i = 0; i < v.size(); ++i) {
            std::string wi = at(w, i);
            Value row = v.at(i);
            if (!row.isList() || row.size() != 3 || !row.at(2).isMap())
                fail(wi, "expected [scene, kind, {...}]");
            PuzzleDef p;
            p.scene = sceneName(row.at(0), at(wi, 0));
            p.kind = text(row.at(1), at(wi, 1));
            if (!kinds.count(p.kind))
                fail(at(wi, 1), "unknown puzzle kind " + p.kind +
                                    " (dials, tiles, sequence, keypad, toggles, cells, sliding, "
                                    "pairs, pattern)");
            Value o = row.at(2);
            std::string wo = at(wi, 2);
            p.flag = flag(o.get("flag"), wo + ".flag");
            if (solved.count(p.flag)) fail(wo + ".flag", "two puzzles set " + p.flag);
            solved.insert(p.flag);
            if (o.has("clues")) p.clues = cond(o.get("clues"), wo + ".clues");
            if (o.has("next")) p.next = sceneName(o.get("next"), wo + ".next");
            if (o.has("name")) {
                p.name = text(o.get("name"), wo + ".name");
                if (!lib_.places(def_.scene(p.scene)->symbol, p.name))
                    fail(wo + ".name", "no " + p.name + " in scene " + p.scene);
            }
            if (o.has("completeMs"))
                p.completeMs = integer(o.get("completeMs"), wo + ".completeMs", 0, 60000);
            if (o.has("controls")) {
                auto names = expandRange(text(o.get("controls"), wo + ".controls"));
                if (!names) fail(wo + ".controls", names.error());
            }
            if (o.has("answer")) {
                listOf(o.get("answer"), wo + ".answer");
                // The kinds the engine plays read their answer as numbers.
                if (p.kind == "dials" || p.kind == "tiles" || p.kind == "sequence")
                    for (size_t k = 0; k < o.get("answer").size(); ++k)
                        integer(o.get("answer").at(k), at(wo + ".answer", k), 0, 1000);
            }
            if (o.has("anim")) {
                Value a = o.get("anim");
                if (!a.isList() || a.size() != 3)
                    fail(wo + ".anim", "expected [lock, release, last]");
                for (size_t k = 0; k < 3; ++k) integer(a.at(k), at(wo + ".anim", k), 0, 10000);
            }
            if (o.has("play")) integer(o.get("play"), wo + ".play", 1, 10000);
            if (o.has("pictures")) integer(o.get("pictures"), wo + ".pictures", 1, 1000);
            if (o.has("wrap") && !o.get("wrap").isBool())
                fail(wo + ".wrap", "expected true or false");
            p.params = o;
            def_.puzzles.push_back(std::move(p));
        }
    }

    HintAction hintAction(const std::string& s, const std::string& where) {
        HintAction h;
        std::string rest = s;
        if (rest.rfind("show ", 0) == 0) {
            size_t semi = rest.find(';');
            if (semi == std::string::npos) fail(where, "expected 'show SCENE; hint'");
            std::string scene = rest.substr(5, semi - 5);
            while (!scene.empty() && scene.back() == ' ') scene.pop_back();
            h.showFirst = sceneName(Value(scene), where);
            rest = rest.substr(semi + 1);
            while (!rest.empty() && rest.front() == ' ') rest.erase(rest.begin());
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
            if (k >= w.size() || !allDigits(w[k])) fail(where, "expected a number in '" + s + "'");
            return std::stoi(w[k]);
        };
        if (w.size() == 4 && w[0] == "spot" && w[2] == "in") {
            h.kind = HintAction::Kind::Spot;
            h.number = num(1);
            h.room = sceneName(Value(w[3]), where);
        } else if (w.size() == 2 && w[0] == "item") {
            h.kind = HintAction::Kind::Item;
            h.number = itemId(Value(num(1)), where);
        } else if ((w.size() == 2 || (w.size() == 3 && w[2] == "free")) && w[0] == "glow") {
            h.kind = HintAction::Kind::Glow;
            h.number = num(1);
            h.free = w.size() == 3;
        } else if (w.size() == 2 && w[0] == "page") {
            h.kind = HintAction::Kind::Page;
            h.number = num(1);
        } else if (w.size() == 2 && w[0] == "way" && w[1] == "back") {
            h.kind = HintAction::Kind::WayBack;
        } else {
            fail(where, "unknown hint '" + s +
                            "' (spot N in ROOM, item N, glow N [free], page N, way back)");
        }
        return h;
    }

    void hints(const Value& v) {
        if (v.isUndefined()) return;
        const std::string w = "hints";
        if (!v.isMap()) fail(w, "expected {scene: [[condition, hint], ...]}");
        for (const auto& [scene, rules] : *v.map()) {
            std::string ws = w + "." + scene;
            if (!def_.scene(scene)) fail(ws, "unknown scene " + scene);
            listOf(rules, ws);
            auto& out = def_.hints[scene];
            for (size_t i = 0; i < rules.size(); ++i) {
                Value r = rules.at(i);
                if (!r.isList() || r.size() != 2 || !r.at(1).isText())
                    fail(at(ws, i), "expected [condition, hint]");
                HintRule rule;
                rule.when = cond(r.at(0), at(at(ws, i), 0));
                rule.action = hintAction(r.at(1).asText(), at(at(ws, i), 1));
                out.push_back(rule);
            }
        }
    }

    void hintPaths(const Value& v) {
        if (v.isUndefined()) return;
        const std::string w = "hintPaths";
        listOf(v, w);
        for (size_t i = 0; i < v.size(); ++i) {
            std::string wi = at(w, i);
            Value r = v.at(i);
            if (!r.isList() || r.size() != 3) fail(wi, "expected [scene, item, picture]");
            HintPath h;
            h.scene = sceneName(r.at(0), at(wi, 0));
            h.item = itemId(r.at(1), at(wi, 1));
            // Pictures 7 and 8 of the overlay are the page arrows and the slot.
            h.picture = integer(r.at(2), at(wi, 2), 9, 10000);
            for (const auto& o : def_.hintPaths)
                if (o.scene == h.scene && o.item == h.item)
                    fail(wi, "a second path for item " + std::to_string(h.item) + " in " + h.scene);
            def_.hintPaths.push_back(h);
        }
    }

    void milestones(const Value& v) {
        if (v.isUndefined()) return;
        const std::string w = "milestones";
        if (!v.isMap()) fail(w, "expected {\"bound\": N, \"percent\": P, \"marks\": [...]}");
        onlyKeys(v, w, {"bound", "percent", "marks"});
        def_.milestonePercent = real(v.get("percent"), w + ".percent");
        Value marks = listOf(v.get("marks"), w + ".marks");
        int next = 1, highest = 0;
        for (size_t i = 0; i < marks.size(); ++i) {
            std::string wi = at(w + ".marks", i);
            Milestone m;
            Value r = marks.at(i);
            if (r.isList()) {
                if (r.size() != 2) fail(wi, "expected [slot, condition] or a condition");
                m.slot = integer(r.at(0), at(wi, 0), 1, 100);
                m.when = cond(r.at(1), at(wi, 1));
            } else {
                m.slot = next;
                m.when = cond(r, wi);
            }
            if (m.slot > 100) fail(wi, "milestone slots are 1 to 100");
            next = m.slot + 1;
            highest = std::max(highest, m.slot);
            def_.milestones.push_back(m);
        }
        def_.milestoneBound = highest;
        if (v.has("bound"))
            def_.milestoneBound = integer(v.get("bound"), w + ".bound", highest, 100);
    }

    // Names the router reads must mean what they say.
    void contentRules() {
        for (const auto& name : lib_.instances) {
            std::string w = "library.json: instance " + name;
            if (name.find("zoom") != std::string::npos || name.find("main") != std::string::npos) {
                const SceneDef* s = def_.scene(name);
                if (!s || (s->kind != SceneKind::Room && s->kind != SceneKind::CloseUp))
                    throw DefError{w + ": names a scene the level does not have"};
            }
            if (name.find("object") != std::string::npos) {
                int n = objectNumber(name);
                if (n < 0)
                    throw DefError{w + ": an object's name is object followed by its number"};
                if (!def_.itemForObject(n))
                    throw DefError{w + ": object " + std::to_string(n) + " gives no item"};
                if (!def_.flagSet.count("obj_taken" + std::to_string(n)))
                    throw DefError{w + ": flag obj_taken" + std::to_string(n) + " is not declared"};
            }
        }
    }

    const LibraryFacts& lib_;
    LevelDef& def_;
    CondNames names_;
};

}  // namespace

const std::vector<std::string>& engineFlags() {
    static const std::vector<std::string> f{"task1",      "task2",     "task_show", "task1_show",
                                            "task2_show", "saveCheck", "glitter_on"};
    return f;
}

bool LibraryFacts::places(const std::string& symbol, const std::string& instance) const {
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
}

const SceneDef* LevelDef::scene(const std::string& label) const {
    for (const auto& s : scenes)
        if (s.label == label) return &s;
    return nullptr;
}

bool LevelDef::isFlag(const std::string& name) const {
    return flagSet.count(name) != 0;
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

int LevelDef::hintPath(const std::string& scene, int item) const {
    for (const auto& h : hintPaths)
        if (h.scene == scene && h.item == item) return h.picture;
    return 0;
}

Result<LevelDef> parseLevel(const Value& json, const LibraryFacts& library) {
    LevelDef def;
    try {
        if (!json.isMap()) fail("level.json", "expected a JSON object");
        for (const auto& [k, v] : *json.map()) {
            static const std::set<std::string> known{
                "format",    "level",   "id",        "settings",  "flags", "items",
                "itemNames", "objects", "views",     "scenes",    "props", "drops",
                "puzzles",   "hints",   "hintPaths", "milestones"};
            if (!known.count(k)) fail("level.json: " + k, "unknown section");
        }
        Parser p(library, def);
        auto section = [&](const char* name, auto fn) {
            try {
                fn(json.get(name));
            } catch (const DefError& e) {
                throw DefError{"level.json: " + e.what};
            }
        };
        section("format", [&](const Value& v) {
            if (!v.isInt()) fail("format", "expected the format number");
            if (v.asInt() != kLevelFormat)
                fail("format", "format " + std::to_string(v.asInt()) +
                                   " is not supported (this game reads " +
                                   std::to_string(kLevelFormat) + ")");
        });
        section("level", [&](const Value& v) { def.level = integer(v, "level", 1, 100000); });
        section("id", [&](const Value& v) {
            if (v.isPresent()) def.id = text(v, "id");
        });
        section("flags", [&](const Value& v) { p.flags(v); });
        section("items", [&](const Value& v) { p.items(v); });
        section("itemNames", [&](const Value& v) { p.itemNames(v); });
        section("objects", [&](const Value& v) { p.objects(v); });
        section("scenes", [&](const Value& v) { p.scenes(v); });
        section("views", [&](const Value& v) { p.views(v); });
        section("settings",
                [&](const Value& v) { p.settings(v.isUndefined() ? Value::newMap() : v); });
        section("props", [&](const Value& v) { p.props(v); });
        section("drops", [&](const Value& v) { p.drops(v); });
        section("puzzles", [&](const Value& v) { p.puzzles(v); });
        section("hints", [&](const Value& v) { p.hints(v); });
        section("hintPaths", [&](const Value& v) { p.hintPaths(v); });
        section("milestones", [&](const Value& v) { p.milestones(v); });
        p.contentRules();
    } catch (const DefError& e) {
        return Result<LevelDef>::fail(e.what);
    }
    return def;
}

Result<Actions> parseActions(const Value& v, const LevelDef& def, const LibraryFacts& library,
                             const std::string& where) {
    // The parser writes only while it reads a whole level; steps only read.
    Parser p(library, const_cast<LevelDef&>(def));
    try {
        return p.actions(v, where);
    } catch (const DefError& e) {
        return Result<Actions>::fail(e.what);
    }
}

}  // namespace bv
