// The step verbs: each row reads its step at load and plays it in the room.
#include "room/steps.h"

#include <cstdint>

#include "room/parse.h"
#include "room/room_runtime.h"

namespace bv {

// What a verb's reader is given: the step's words (the verb first) or its
// map, the level reader and the step's place.
struct StepReader {
    LevelParser& p;
    // A reference, so the string must outlive the reader; readStep keeps its reader within its own
    // call.
    const std::string& where;
    // Filled for a step written as text, with the verb at index 0; left empty for a map step.
    std::vector<std::string> w;
    Value map;

    const LevelDef& level() const { return p.level(); }
    // The step has n words in all, the verb included.
    void want(size_t n) const {
        // n counts the verb, the message does not: want(3) reports that 'put' takes 2 arguments.
        if (w.size() != n)
            levelFail(where, "'" + w[0] + "' takes " + std::to_string(n - 1) + " argument(s)");
    }
    int number(const std::string& t) const {
        // Digits only, so a caller that allows a minus sign strips it first, as readAdd does.
        if (!levelDigits(t)) levelFail(where, "expected a number, found " + t);
        return std::stoi(t);
    }
};

namespace {

using R = RoomRuntime;
using V = Visual;
using A = Action;
using Names = std::set<std::string>;

// ---- readers and players, verb by verb ----------------------------------------------------

void bare(StepReader& r, Action&) {
    r.want(1);
}

void lock(R& room, V*, const A&) {
    room.lockBy(true);
}

void unlock(R& room, V*, const A&) {
    room.data().enabletrue();
}

void stop(R&, V* self, const A&) {
    // Without a visual of its own, as when a delayed step's visual has gone, there is nothing to
    // stop.
    if (self) self->stop();
}

// `play`, `play N`, `play NAME [N]`; `goto N`, `goto NAME N`.
void readPicture(StepReader& r, Action& a) {
    const auto& w = r.w;
    const std::string& verb = w[0];
    bool play = verb == "play";
    if (w.size() == 1 && play) return;
    // A second word made of digits is taken as a picture: "play 5" means picture 5 of this visual,
    // never an instance named 5. The name stays empty, which toPicture reads as "this visual".
    if (w.size() == 2 && levelDigits(w[1])) {
        a.number = r.number(w[1]);
        if (a.number < 1) levelFail(r.where, "pictures start at 1");
        return;
    }
    // Catches "goto lamp", which names a visual but no picture, while "play lamp" passes.
    if (w.size() < 2 || w.size() > 3 || (!play && w.size() != 3))
        levelFail(r.where, "expected '" + verb + " NAME PICTURE'");
    a.name = w[1];
    r.p.instance(a.name, r.where);
    if (w.size() == 3) {
        a.number = r.number(w[2]);
        // A named instance is known at load, so its picture can be checked against it. The short
        // form above can only be checked for being at least 1.
        r.p.picture(a.number, "", a.name, r.where);
    }
    if (!play && a.number < 1) levelFail(r.where, "pictures start at 1");
}

// This visual, or the one the step names.
void toPicture(R& room, V* self, const A& a, bool play) {
    // Held in a shared pointer for the whole call, because t below is a bare pointer into it.
    VisualPtr named = a.name.empty() ? nullptr : room.findNear(self, a.name);
    Visual* t = a.name.empty() ? self : named.get();
    if (!t) return;
    if (!play)
        t->gotoAndStop(a.number);
    else if (a.number)
        t->gotoAndPlay(a.number);
    else
        t->play();
}

void play(R& room, V* self, const A& a) {
    toPicture(room, self, a, true);
}

void gotoPicture(R& room, V* self, const A& a) {
    toPicture(room, self, a, false);
}

void readInstance(StepReader& r, Action& a) {
    r.want(2);
    a.name = r.w[1];
    r.p.instance(a.name, r.where);
}

void hide(R& room, V* self, const A& a) {
    // A name not found at this moment is passed over silently, here and in unhide.
    if (VisualPtr t = room.findNear(self, a.name)) t->setVisible(false);
}

void unhide(R& room, V* self, const A& a) {
    if (VisualPtr t = room.findNear(self, a.name)) t->setVisible(true);
}

void hideTaken(R& room, V* self, const A&) {
    // A step run without a visual falls back on the current scene's, and does nothing if there is
    // none.
    if (self)
        room.hideTaken(*self);
    else if (VisualPtr s = room.sceneVisual())
        room.hideTaken(*s);
}

void readFlag(StepReader& r, Action& a) {
    r.want(2);
    a.name = r.p.flag(Value(r.w[1]), r.where);
}

// For the level check: the step writes its field.
void writes(const A& a, Names& sets, Names&) {
    sets.insert(a.name);
}

void set(R& room, V*, const A& a) {
    room.data().set(a.name, Value(true));
}

void clear(R& room, V*, const A& a) {
    room.data().set(a.name, Value(false));
}

void toggle(R& room, V*, const A& a) {
    // Reads the flag at play time and writes its opposite, so two toggles in a row cancel out.
    room.data().set(a.name, Value(!room.data().flag(a.name)));
}

void readPut(StepReader& r, Action& a) {
    r.want(3);
    a.name = r.p.field(Value(r.w[1]), r.where);
    // The type of the field's default decides how the word is read, so a value of another kind is
    // refused at load.
    Value d = r.level().fieldDefault(a.name);
    const std::string& t = r.w[2];
    // A minus counts as a sign only when something follows it; a lone "-" goes to the digit check
    // as it is.
    bool neg = t.size() > 1 && t[0] == '-';
    if (d.isInt()) {
        if (!levelDigits(neg ? t.substr(1) : t))
            levelFail(r.where, a.name + " takes a whole number");
        a.value = Value(int64_t(std::stoll(t)));
    } else if (d.isReal()) {
        char* end = nullptr;
        double x = std::strtod(t.c_str(), &end);
        // The number must use up the whole word, so "3x" fails. The range is written as a negated
        // test so that NaN, which compares false with everything, is refused as well.
        if (!end || *end || !(x > -1e9 && x < 1e9)) levelFail(r.where, a.name + " takes a number");
        a.value = Value(x);
    } else if (d.isText()) {
        // Words are split at spaces and are never empty, so a pair of quotes stands for empty
        // text.
        a.value = Value(t == "\"\"" ? std::string() : t);
    } else {
        if (t != "true" && t != "false") levelFail(r.where, a.name + " takes true or false");
        a.value = Value(t == "true");
    }
}

void put(R& room, V*, const A& a) {
    room.data().set(a.name, a.value);
}

void readAdd(StepReader& r, Action& a) {
    r.want(3);
    a.name = r.p.field(Value(r.w[1]), r.where);
    if (!r.level().fieldDefault(a.name).isInt())
        levelFail(r.where, a.name + " is not a whole number");
    const std::string& t = r.w[2];
    bool neg = t.size() > 1 && t[0] == '-';
    // The sign is taken off for the digit check and put back by the factor: "-3" is read as 3 and
    // stored as -3.
    a.number = r.number(neg ? t.substr(1) : t) * (neg ? -1 : 1);
}

void add(R& room, V*, const A& a) {
    // Counts saturate rather than wrap.
    int64_t v = room.data().number(a.name), d = a.number;
    // Each limit is tested by subtracting on the side that cannot overflow. With v at INT64_MAX -
    // 2 and d at 5, v exceeds INT64_MAX - 5, so the sum becomes INT64_MAX.
    int64_t sum = d > 0 && v > INT64_MAX - d   ? INT64_MAX
                  : d < 0 && v < INT64_MIN - d ? INT64_MIN
                                               : v + d;
    room.data().set(a.name, Value(sum));
}

void readShow(StepReader& r, Action& a) {
    r.want(2);
    a.name = r.p.sceneName(Value(r.w[1]), r.where);
}

void show(R& room, V*, const A& a) {
    room.showScene(a.name);
}

void shows(const A& a, Names&, Names& shown) {
    shown.insert(a.name);
}

void readSound(StepReader& r, Action& a) {
    r.want(2);
    a.name = r.p.sound(Value(r.w[1]), r.where);
}

void sound(R& room, V*, const A& a) {
    room.playsound1(a.name);
}

void readShared(StepReader& r, Action& a) {
    r.want(2);
    a.name = r.w[1];
}

void shared(R& room, V*, const A& a) {
    room.playsound(a.name);
}

void missions(R& room, V*, const A&) {
    room.FinishAll();
}

void readMission(StepReader& r, Action& a) {
    r.want(2);
    a.number = r.number(r.w[1]);
    // The settings must have been read before any mission step, or the upper limit would be the
    // wrong one.
    int count = r.level().settings.missionCount;
    if (a.number < 1 || a.number > count)
        levelFail(r.where, "missions are 1 to " + std::to_string(count));
}

void mission(R& room, V*, const A& a) {
    room.mission(a.number);
}

void missionMarks(const A& a, Names& sets, Names&) {
    // Mission 3 is noted as writing task3, a flag missionFlags adds when missionCount is 3.
    sets.insert("task" + std::to_string(a.number));
}

Action step(const std::string& verb) {
    Action a;
    // Looks the verb up by name; an unknown one leaves it null, and run skips such a step.
    a.verb = stepVerb(verb);
    return a;
}

// The exit's work, written out as the two steps it is: the room stops, then
// the last mission, unless it is done.
void readEscape(StepReader& r, Action& a) {
    r.want(1);
    Action last = step("mission");
    last.number = r.level().settings.missionCount;
    // Built at load with the mission count of that time. Playing the step only runs this list.
    a.then = {step("removel"), last};
}

void escape(R& room, V* self, const A& a) {
    room.run(a.then, self);
}

void removel(R& room, V*, const A&) {
    room.removel();
}

void readItem(StepReader& r, Action& a) {
    r.want(2);
    a.number = r.p.itemId(Value(r.number(r.w[1])), r.where);
}

void remove(R& room, V*, const A& a) {
    room.visiblefalse(a.number);
}

void use(R& room, V*, const A& a) {
    // Slot 0 means the item is in no slot, and then nothing is used.
    if (int n = room.slotOf(a.number)) room.useOne(n);
}

void recount(R& room, V*, const A&) {
    room.recount();
}

void clearHints(R& room, V*, const A&) {
    room.GlowVisFalseFun();
}

void home(R& room, V*, const A&) {
    // Does nothing without a shell. Its table row sets ends, so the steps after it in the list are
    // dropped either way.
    if (room.shell()) room.shell()->MainMenu();
}

void readIf(StepReader& r, Action& a) {
    a.cond = r.p.cond(r.map.get("if"), r.where + ".if");
    a.then = r.p.actions(r.map.get("do"), r.where + ".do");
    // Handed on even when there is no "else", so p.actions must take a missing value.
    a.otherwise = r.p.actions(r.map.get("else"), r.where + ".else");
}

void choose(R& room, V* self, const A& a) {
    room.run(room.holds(*a.cond) ? a.then : a.otherwise, self);
}

void readAfter(StepReader& r, Action& a) {
    // Milliseconds, from 0 up to one minute.
    a.ms = LevelParser::integer(r.map.get("after"), r.where + ".after", 0, 60000);
    a.then = r.p.actions(r.map.get("do"), r.where + ".do");
}

void after(R& room, V* self, const A& a) {
    // Held weakly, so a waiting step does not keep its visual alive.
    std::weak_ptr<Visual> ws = self ? self->weak_from_this() : std::weak_ptr<Visual>();
    // The address of the list, not a copy: the action must stay in place until the clock calls
    // back.
    const Actions* steps = &a.then;
    uint64_t gen = room.sceneGen();
    R* r = &room;
    room.clock().after(a.ms, room.sceneOwner(), room.guard([r, ws, steps, gen] {
        // A different generation means the scene has changed since the step was played, so its
        // follow-up is dropped.
        if (r->sceneGen() != gen) return;
        VisualPtr s = ws.lock();
        // If the visual has gone, s is null and the steps still run, without a visual of their
        // own.
        r->run(*steps, s.get());
    }));
}

}  // namespace

// ---- the table ---------------------------------------------------------------------------

const std::vector<StepVerb>& stepVerbs() {
    // Actions keep pointers to these rows, so the table is built once and must never be changed
    // afterwards. Map rows spell out marks and ends only to reach their keys.
    static const std::vector<StepVerb> t{
        {"lock", {"lock"}, bare, lock},
        {"unlock", {"unlock"}, bare, unlock},
        {"stop", {"stop"}, bare, stop},
        {"play", {"play", "play N", "play NAME [N]"}, readPicture, play},
        {"goto", {"goto N", "goto NAME N"}, readPicture, gotoPicture},
        {"hide", {"hide NAME"}, readInstance, hide},
        {"unhide", {"unhide NAME"}, readInstance, unhide},
        {"hideTaken", {"hideTaken"}, bare, hideTaken},
        {"set", {"set F"}, readFlag, set, writes},
        {"clear", {"clear F"}, readFlag, clear},
        {"toggle", {"toggle F"}, readFlag, toggle, writes},
        {"put", {"put F VALUE"}, readPut, put, writes},
        {"add", {"add F N"}, readAdd, add, writes},
        {"show", {"show SCENE"}, readShow, show, shows},
        {"sound", {"sound NAME"}, readSound, sound},
        {"shared", {"shared NAME"}, readShared, shared},
        {"missions", {"missions"}, bare, missions},
        {"mission", {"mission N"}, readMission, mission, missionMarks},
        {"escape", {"escape"}, readEscape, escape},
        {"removel", {"removel"}, bare, removel},
        {"remove", {"remove N"}, readItem, remove},
        {"use", {"use N"}, readItem, use},
        {"recount", {"recount"}, bare, recount},
        {"clearHints", {"clearHints"}, bare, clearHints},
        {"home", {"home"}, bare, home, nullptr, true},
        {"if",
         {R"({"if": condition, "do": [...], "else": [...]})"},
         readIf,
         choose,
         nullptr,
         false,
         {"if", "do", "else"}},
        {"after",
         {R"({"after": ms, "do": [...]})"},
         readAfter,
         after,
         nullptr,
         false,
         {"after", "do"}},
    };
    return t;
}

const StepVerb* stepVerb(const std::string& name) {
    // Rows with keys are left out, so the text step "if" is an unknown step and not a map verb
    // without its map.
    for (const StepVerb& v : stepVerbs())
        if (v.keys.empty() && v.name == name) return &v;
    return nullptr;
}

Action readStep(LevelParser& p, const Value& v, const std::string& where) {
    StepReader r{p, where, {}, Value()};
    Action a;
    if (v.isText()) {
        const std::string& s = v.asText();
        // Only spaces separate words, and runs of them count as one: "add  F 2 " gives three
        // words. Every pass moves i forward or reaches the end.
        for (size_t i = 0; i < s.size();) {
            while (i < s.size() && s[i] == ' ') ++i;
            size_t j = i;
            while (j < s.size() && s[j] != ' ') ++j;
            if (j > i) r.w.push_back(s.substr(i, j - i));
            i = j;
        }
        if (r.w.empty()) levelFail(where, "empty step");
        // The row is stored in the action before it reads, so the step later plays by the same
        // row.
        a.verb = stepVerb(r.w[0]);
        if (!a.verb) levelFail(where, "unknown step '" + r.w[0] + "'");
        a.verb->read(r, a);
        return a;
    }
    if (!v.isMap()) levelFail(where, "expected a step");
    for (const StepVerb& s : stepVerbs()) {
        // The first matching row wins. A map with both "if" and "after" is taken as "if", and
        // onlyKeys then refuses "after".
        if (s.keys.empty() || !v.has(s.name)) continue;
        LevelParser::onlyKeys(v, where, s.keys);
        r.map = v;
        a.verb = &s;
        s.read(r, a);
        return a;
    }
    levelFail(where, "expected {\"if\": ..., \"do\": [...]} or {\"after\": ms, \"do\": [...]}");
}

Action showStep(const std::string& scene) {
    Action a = step("show");
    // Set without readShow, so the scene name is not checked here; the caller must pass a known
    // one.
    a.name = scene;
    return a;
}

// ---- playing ---------------------------------------------------------------------------

void RoomRuntime::runPictureScript(Visual& v) {
    if (unloaded_ || previewing_) return;
    // Scripts are keyed by symbol and picture, so every visual of one symbol shares them. A
    // picture without a script is normal and does nothing.
    auto it = scripts_.find({v.symbol(), v.currentFrame()});
    if (it != scripts_.end()) run(it->second, &v);
}

void RoomRuntime::run(const Actions& actions, Visual* self) {
    // Steps that start scripts that start steps (a picture sending itself to
    // itself) stop here rather than run the game out of stack.
    if (runDepth_ >= 32) {
        log("picture scripts nest too deep; the rest is skipped");
        return;
    }
    struct Depth {
        int& d;
        explicit Depth(int& v) : d(v) { ++d; }
        ~Depth() { --d; }
    } depth(runDepth_);
    std::weak_ptr<int> alive = life_;
    for (const Action& a : actions) {
        // Checked before each step, since the one before may have ended the room. The weak pointer
        // comes first because unloaded_ is a member and may be read only while the room exists.
        if (alive.expired() || unloaded_) return;
        if (!a.verb) continue;
        a.verb->play(*this, self, a);
        // Ends this list alone. A list that ran it through "if" goes on to its own next step,
        // subject to the check above.
        if (a.verb->ends) return;
    }
}

}  // namespace bv
