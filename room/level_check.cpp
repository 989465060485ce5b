#include "room/level_check.h"

#include <deque>
#include <functional>
#include <map>
#include <set>

#include "room/kinds.h"
#include "room/names.h"
#include "room/room_runtime.h"
#include "room/steps.h"
#include "runtime/symbols.h"

namespace bv {

namespace {

// Every instance name placed under a symbol, at any depth.
void placed(const Symbol* s, std::set<std::string>& out, std::set<const Symbol*>& seen) {
    if (!s || !seen.insert(s).second) return;
    for (const auto& p : s->children) {
        if (!p.name.empty()) out.insert(p.name);
        placed(p.symbol.get(), out, seen);
    }
}

std::set<std::string> placedIn(const ClassSpace& classes, const std::string& symbol) {
    std::set<std::string> out;
    std::set<const Symbol*> seen;
    placed(classes.symbol(symbol).get(), out, seen);
    return out;
}

// What steps set and which scenes they show.
void walk(const Actions& steps, std::set<std::string>& sets, std::set<std::string>& shows) {
    for (const Action& a : steps) {
        if (a.verb && a.verb->marks) a.verb->marks(a, sets, shows);
        walk(a.then, sets, shows);
        walk(a.otherwise, sets, shows);
    }
}

// The side a way between rooms lies on, as a player reads it: in the side
// margins, where the edge arrows stand, it goes left or right; between them,
// low on the floor it goes back (down), and on the wall (a door, a passage,
// an up arrow) it goes on (up).
enum class Side { Left, Right, Up, Down };

const char* sideName(Side s) {
    static const char* names[] = {"left", "right", "up", "down"};
    return names[int(s)];
}

Side opposite(Side s) {
    static const Side back[] = {Side::Right, Side::Left, Side::Down, Side::Up};
    return back[int(s)];
}

Side sideAt(Point c) {
    if (c.x < 200) return Side::Left;
    if (c.x > 1080) return Side::Right;
    return c.y > 440 ? Side::Down : Side::Up;
}

struct Way {
    std::string to;
    Side side;
};

// What a way button takes the tap on: its hit shapes, else all it draws.
Rect tapBox(const Symbol& s) {
    Rect hits, all;
    for (const auto& r : s.shapes) {
        Rect& box = r.shape.hitOnly ? hits : all;
        box = box.united(r.shape.bounds("english"));
    }
    return hits.empty() ? all : hits;
}

// Every way to a room placed under a symbol, at any depth and picture, with
// the side its middle lies on.
void ways(const Symbol* s, double x, double y, double k, const LevelDef& def, std::vector<Way>& out,
          int depth) {
    if (!s || depth > 32) return;
    for (const auto& p : s->children) {
        Keyframe at = p.keys.empty() ? Keyframe{} : p.keys.front();
        double px = x + k * at.x, py = y + k * at.y, pk = k * at.sx;
        const SceneDef* to = classifyName(p.name) == NameKind::Room ? def.scene(p.name) : nullptr;
        if (to && to->kind == SceneKind::Room && p.symbol) {
            Rect b = tapBox(*p.symbol);
            out.push_back({p.name, sideAt({px + pk * b.centre().x, py + pk * b.centre().y})});
            continue;
        }
        ways(p.symbol.get(), px, py, pk, def, out, depth + 1);
    }
}

}  // namespace

LevelCheck checkLevel(const RoomRuntime& room, const ClassSpace& classes) {
    const LevelDef& def = room.def();
    LevelCheck c;
    std::set<std::string> sets, shows;
    for (const auto& f : engineFlags()) sets.insert(f);
    // Objects are taken by their flags; every scene's placements.
    std::map<std::string, std::set<std::string>> sceneNames;
    std::set<int> objects;
    for (const auto& s : def.scenes) {
        sceneNames[s.label] = placedIn(classes, s.symbol);
        for (const auto& n : sceneNames[s.label])
            if (int k = objectNumber(n); k > 0) objects.insert(k);
        c.rooms += s.kind == SceneKind::Room;
        c.closeUps += s.kind == SceneKind::CloseUp;
        c.innerViews += s.kind == SceneKind::Inner;
        for (const auto& f : s.sets) sets.insert(f);
        walk(s.enter, sets, shows);
    }
    for (int k : objects) sets.insert("obj_taken" + std::to_string(k));
    c.objects = int(objects.size());
    c.items = int(def.items.size());
    c.props = int(def.props.size());
    c.drops = int(def.drops.size());
    c.puzzles = int(def.puzzles.size());
    c.milestones = int(def.milestones.size());
    for (const auto& [scene, rules] : def.hints) c.hintRules += int(rules.size());
    if (def.settings.mission1) sets.insert("task1");

    for (const auto& d : def.drops) {
        sets.insert(d.hit);
        for (const auto& f : d.sets) sets.insert(f);
        walk(d.steps, sets, shows);
        walk(d.thenDo, sets, shows);
    }
    for (const auto& p : def.puzzles) {
        sets.insert(p.flag);
        std::vector<std::string> more;
        p.kind->flagsSet(p, more);
        sets.insert(more.begin(), more.end());
        walk(p.now, sets, shows);
        walk(p.then, sets, shows);
        if (!p.next.empty()) shows.insert(p.next);
    }
    for (const auto& p : def.props) {
        std::vector<std::string> more;
        p.kind->flagsSet(p, more);
        sets.insert(more.begin(), more.end());
        for (const Actions* a : p.kind->steps(p)) walk(*a, sets, shows);
    }
    for (const auto& [key, steps] : room.scripts()) walk(steps, sets, shows);

    for (const auto& f : def.flags)
        if (!sets.count(f)) c.warnings.push_back("flag " + f + ": nothing sets it");
    for (const auto& [f, d] : def.fields)
        if (!sets.count(f)) c.warnings.push_back("field " + f + ": nothing changes it");

    // Scenes reached from where play starts: room and close-up buttons,
    // back buttons, scenes shown by steps and puzzles, items' inner views,
    // and the scenes hints show first.
    std::set<std::string> reached;
    std::deque<std::string> todo{def.settings.first};
    for (const auto& s : shows) todo.push_back(s);
    for (const auto& v : def.views) todo.push_back(v.view);
    for (const auto& [scene, rules] : def.hints)
        for (const auto& r : rules)
            if (!r.action.showFirst.empty()) todo.push_back(r.action.showFirst);
    while (!todo.empty()) {
        std::string label = todo.front();
        todo.pop_front();
        const SceneDef* s = def.scene(label);
        if (!s || !reached.insert(label).second) continue;
        if (!s->back.empty()) todo.push_back(s->back);
        for (const auto& n : sceneNames[label]) {
            NameKind k = classifyName(n);
            if ((k == NameKind::Room || k == NameKind::CloseUp) && def.scene(n)) todo.push_back(n);
        }
    }
    for (const auto& s : def.scenes) {
        if (s.kind == SceneKind::Start || s.kind == SceneKind::End) continue;
        if (!reached.count(s.label))
            c.warnings.push_back("scene " + s.label + ": nothing leads to it");
        if (!def.hints.count(s.label)) c.warnings.push_back("scene " + s.label + ": no hints");
    }

    // A way from one room to another is answered there by the way back on
    // the opposite side (left there, right back; through a door, down back),
    // so the rooms keep one map. A passage with no way back at all is a
    // level's own choice (a path that only goes on).
    std::map<std::string, std::vector<Way>> roomWays;
    for (const auto& s : def.scenes)
        if (s.kind == SceneKind::Room)
            ways(classes.symbol(s.symbol).get(), 0, 0, 1, def, roomWays[s.label], 0);
    for (const auto& s : def.scenes) {
        if (s.kind != SceneKind::Room) continue;
        for (const Way& w : roomWays[s.label]) {
            Side want = opposite(w.side);
            std::string wrong;
            bool answered = false;
            for (const Way& b : roomWays[w.to]) {
                if (b.to != s.label) continue;
                if (b.side == want)
                    answered = true;
                else
                    wrong = sideName(b.side);
            }
            if (answered || wrong.empty()) continue;
            c.warnings.push_back("scene " + s.label + ": its " + sideName(w.side) + " way to " +
                                 w.to + " is answered " + wrong + ", not " + sideName(want) +
                                 ", by the way back");
        }
    }
    return c;
}

std::string describeCheck(const LevelCheck& c) {
    auto n = [](int k, const char* one, const char* many) {
        return std::to_string(k) + " " + (k == 1 ? one : many);
    };
    std::string out =
        "ok: " + n(c.rooms, "room", "rooms") + ", " + n(c.closeUps, "close-up", "close-ups") +
        ", " + n(c.innerViews, "inner view", "inner views") + ", " + n(c.items, "item", "items") +
        ", " + n(c.objects, "object", "objects") + ", " + n(c.props, "prop", "props") + ", " +
        n(c.drops, "drop rule", "drop rules") + ", " + n(c.puzzles, "puzzle", "puzzles") + ", " +
        n(c.hintRules, "hint rule", "hint rules") + ", " +
        n(c.milestones, "milestone", "milestones") + "\n";
    for (const auto& w : c.warnings) out += "warning: " + w + "\n";
    return out;
}

}  // namespace bv
