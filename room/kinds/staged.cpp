// The stage machinery of targets, exits and openers (room/kinds/staged.h).
#include "room/kinds/staged.h"

#include "room/parse.h"
#include "room/room_runtime.h"
#include "runtime/symbols.h"

namespace bv {

namespace {

// Shared by the arrival scripts that one bindStaged call sets up, so a prop bound again starts
// with a new one. `entering` stays true until the first arrive call returns, which lets `replay`
// act only while the prop is being shown.
struct BindState {
    bool entering = true;                          // the prop is being shown afresh
    // Weak pointers: a child that is gone locks to null and matches nothing, so a new child under
    // the same name gets its scripts afresh.
    std::vector<std::weak_ptr<Visual>> socketsOn;  // socket children given their scripts
};

bool startedByTap(const PropStage& st) {
    return st.tapOnWhole || !st.tap.empty();
}

// Brings the socket children in line with their flags. With `hide` only visibility changes;
// otherwise a filled socket rests on anim.last and an empty one is stopped where it is.
void showSockets(RoomRuntime& room, Visual& self, const Sockets& so, BindState& state) {
    for (size_t i = 0; i < so.names.size(); ++i) {
        VisualPtr c = self.find(so.names[i]);
        if (!c) continue;
        bool filled = room.data().flag(so.flags[i]);
        if (so.hide) {
            c->setVisible(filled);
            continue;
        }
        bool armed = false;
        // arrive comes here at every rest, so a child that already has its scripts is skipped;
        // without this they would be added again each time.
        for (const auto& w : state.socketsOn)
            if (w.lock() == c) armed = true;
        if (!armed) {
            room.animScripts(c, {{so.anim, {}}});
            state.socketsOn.push_back(c);
        }
        if (filled)
            c->gotoAndStop(so.anim.last);
        else
            c->stop();
    }
}

bool allFilled(const RoomRuntime& room, const Sockets& so) {
    for (const auto& f : so.flags)
        if (!room.data().flag(f)) return false;
    return true;
}

// The stages walked in order from `from`: the latest of those already done,
// one after the other, that rests on a picture (-1 when none), and the first
// still to do (stages.size() when all are done).
struct Walk {
    int rest = -1;
    size_t next = 0;
};
// A done stage without a last picture is passed but leaves `rest` alone. With last pictures 10, 0,
// 20 and the first two stages done, walking from 0 gives rest 0 and next 2.
Walk walkDone(const RoomRuntime& room, const Staged& s, size_t from) {
    Walk w;
    w.next = from;
    while (w.next < s.stages.size() && stageDone(room, s.stages[w.next])) {
        if (s.stages[w.next].anim.last > 0) w.rest = int(w.next);
        ++w.next;
    }
    return w;
}

// The prop came to rest on the last picture of stage k (-1: on picture 1,
// as it is shown): on through the stages after it that are done, in order
// (a stage never jumps past one still to do), else the first still to do
// may start by itself. Resting, every socket up to that stage shows what
// was put in, as it did in play.
void arrive(RoomRuntime& room, Visual& self, const Staged& s, int k, BindState& state) {
    if (k >= 0 && self.currentFrame() != s.stages[k].anim.last) return;  // its steps moved it
    // The walk begins after k, not at 0: a stage that has only a condition is never done by
    // stageDone, and a walk from 0 would halt at it again after it had played.
    Walk w = walkDone(room, s, size_t(k + 1));
    if (w.rest > k) {
        self.gotoAndStop(s.stages[w.rest].anim.last);  // its own script arrives there
        return;
    }
    // The bound includes w.next, so the stage being waited on shows its partly filled sockets too.
    for (size_t j = 0; j <= w.next && j < s.stages.size(); ++j)
        if (s.stages[j].sockets) showSockets(room, self, *s.stages[j].sockets, state);
    size_t next = w.next;
    if (next >= s.stages.size()) return;
    const PropStage& ns = s.stages[next];
    bool start = ns.when && room.holds(*ns.when);
    // The condition outranks the replay. A replay plays the stage without setting its flag, so the
    // stage is still to do afterwards.
    bool replaying = !start && state.entering && s.replay && room.holds(*s.replay);
    if (start && ns.jump && ns.anim.last > 0) {
        self.gotoAndStop(ns.anim.last);
        return;
    }
    if (start || replaying) self.gotoAndPlay(s.fromPicture(next));
}

}  // namespace

// Looks back for the nearest earlier stage with a last picture. With last pictures 12, 0, 30,
// stage 0 waits on 1 and stages 1 and 2 both wait on 12. k may equal stages.size(), which the
// parser uses for the stage it is about to add.
int Staged::waitPicture(size_t k) const {
    for (size_t i = k; i-- > 0;)
        if (stages[i].anim.last > 0) return stages[i].anim.last;
    return 1;
}

// An explicit `from` wins, then the lock picture, then the one after the wait: waiting on 12 with
// neither given, it plays from 13. Unlike in waitPicture, k must be an existing stage.
int Staged::fromPicture(size_t k) const {
    const PropStage& st = stages[k];
    if (st.from > 0) return st.from;
    if (st.anim.lock > 0) return st.anim.lock;
    return waitPicture(k) + 1;
}

const std::vector<std::string>& stageKeys() {
    static const std::vector<std::string> k{"hit",  "anim", "from",    "end",  "tap",
                                            "when", "jump", "sockets", "after"};
    return k;
}

// Reads one stage and refuses mixes the runtime can't tell apart. `wait` comes from the stages
// parsed before it, so stages have to be parsed in order.
PropStage parseStage(const Value& v, LevelParser& p, const PropDef& d, const std::string& w,
                     int wait) {
    if (!v.isMap()) levelFail(w, "expected {\"hit\": flag, \"anim\": [lock, release, last]}");
    LevelParser::onlyKeys(v, w, stageKeys());
    PropStage st;
    if (v.has("hit")) st.hit = p.flag(v.get("hit"), w + ".hit");
    if (v.has("anim")) {
        st.anim = p.anim(v.get("anim"), w + ".anim");
        for (int pic : {st.anim.lock, st.anim.release, st.anim.last})
            p.picture(pic, "", d.name, w + ".anim");
        // Rest pictures must rise from stage to stage, because taps and drops find the waiting
        // stage by the current picture alone. With a wait of 12, a last picture of 12 fails and 13
        // passes; 0 means the stage has no rest picture.
        if (st.anim.last > 0 && st.anim.last <= wait)
            levelFail(w + ".anim", "a stage rests on a picture after the one it waits on (" +
                                       std::to_string(wait) + ")");
    }
    if (v.has("from")) {
        st.from = LevelParser::integer(v.get("from"), w + ".from", 1, 10000);
        p.picture(st.from, "", d.name, w + ".from");
    }
    st.end = p.actions(v.get("end"), w + ".end");
    if (v.has("tap")) {
        if (!v.get("tap").isText()) levelFail(w + ".tap", "expected a child's name or \"\"");
        st.tap = v.get("tap").asText();
        // An empty text means the whole prop, while a missing key leaves the stage without a tap;
        // startedByTap needs the two kept apart.
        st.tapOnWhole = st.tap.empty();
    }
    if (v.has("when")) st.when = p.cond(v.get("when"), w + ".when");
    if (v.has("jump")) st.jump = LevelParser::boolean(v.get("jump"), w + ".jump");
    // A jump goes straight to anim.last, so 0 would leave it no picture to show.
    if (st.jump && st.anim.last == 0)
        levelFail(w + ".jump", "a stage that jumps needs its last picture");
    if (v.has("sockets")) {
        std::string ws = w + ".sockets";
        Value so = v.get("sockets");
        if (!so.isMap())
            levelFail(ws, "expected {\"names\": ..., \"flags\": ..., \"anim\" or \"hide\"}");
        LevelParser::onlyKeys(so, ws, {"names", "flags", "anim", "hide"});
        auto s = std::make_shared<Sockets>();
        s->names = p.names(so.get("names"), ws + ".names");
        for (const auto& f : p.names(so.get("flags"), ws + ".flags"))
            s->flags.push_back(p.flag(Value(f), ws + ".flags"));
        // names[i] and flags[i] are paired by index wherever sockets are shown, so the lists must
        // be of equal length.
        if (s->flags.size() != s->names.size())
            levelFail(ws + ".flags", "one flag per socket: " + std::to_string(s->names.size()) +
                                         " sockets, " + std::to_string(s->flags.size()) + " flags");
        for (const auto& n : s->names) {
            bool inside = false;
            // One symbol of the prop that places the child is enough; not every one has to.
            for (const Symbol* sym : p.library().symbolsOf(d.name))
                if (sym && p.library().places(sym->name, n)) inside = true;
            if (!inside) levelFail(ws + ".names", "no socket " + n + " inside " + d.name);
        }
        if (so.has("hide")) s->hide = LevelParser::boolean(so.get("hide"), ws + ".hide");
        // Fails when both are given and when neither is. An explicit "hide": false counts as not
        // given, so it still needs an anim.
        if (so.has("anim") == s->hide)
            levelFail(ws, "a socket either rests on a picture when filled (anim) or shows (hide)");
        if (so.has("anim")) {
            s->anim = p.anim(so.get("anim"), ws + ".anim");
            if (s->anim.last < 2) levelFail(ws + ".anim", "a filled socket rests after picture 1");
            // The sockets inside this prop: a visual of the same name
            // elsewhere (another scene's prop) has pictures of its own.
            for (const auto& n : s->names)
                for (const Symbol* in : p.library().symbolsOf(d.name))
                    if (in)
                        for (int pic : {s->anim.lock, s->anim.release, s->anim.last})
                            p.picture(pic, in->name, n, ws + ".anim");
        }
        st.sockets = s;
    }
    if (v.has("after")) {
        if (!st.sockets) levelFail(w + ".after", "a delay belongs to a stage with sockets");
        st.after = LevelParser::integer(v.get("after"), w + ".after", 0, 600000);
    }
    // Tap with condition and tap with sockets are refused. Condition with sockets passes: the
    // condition then starts the stage, and the sockets only show what was put in.
    int starts = (startedByTap(st) ? 1 : 0) + (st.when ? 1 : 0);
    if (starts > 1 || (startedByTap(st) && st.sockets))
        levelFail(w, "a stage starts by one of a drop, its tap, its condition or its sockets");
    if (st.hit.empty() && !st.when && !st.sockets)
        levelFail(w + ".hit", "a stage needs its hit flag (or a condition, or sockets)");
    return st;
}

void parseStagedOptions(Staged& s, const Value& o, LevelParser& p, const std::string& w) {
    if (o.has("replay")) s.replay = p.cond(o.get("replay"), w + ".replay");
    if (o.has("on")) {
        std::string on = LevelParser::text(o.get("on"), w + ".on");
        if (on != "tap" && on != "press") levelFail(w + ".on", "expected \"tap\" or \"press\"");
        s.press = on == "press";
    }
    if (o.has("clears")) s.clears = LevelParser::boolean(o.get("clears"), w + ".clears");
}

// The rising order is checked in parseStage; here only an empty list is caught. The exit adds its
// steps to stages.back(), so this has to run before that.
void checkStages(const Staged& s, const std::string& where) {
    if (s.stages.empty()) levelFail(where, "a prop of stages needs a stage");
}

// The hit flag decides when there is one, even if the sockets say otherwise. Without it, full
// sockets count as done unless the stage also has a condition; a stage with a condition and no hit
// flag is never done.
bool stageDone(const RoomRuntime& room, const PropStage& st) {
    if (!st.hit.empty()) return room.data().flag(st.hit);
    if (st.sockets && !st.when) return allFilled(room, *st.sockets);
    return false;
}

// Works out from flags and conditions, without a visual, where arrive would settle. Stages that
// would play are not followed, only jumps. Say stage 0 (last 10) is done, stage 1 (last 20) jumps
// and its condition holds, and stage 2 is still to do: the first walk gives k 0, the jump makes it
// 1, the second walk stops at 2, and the result is 20.
int restingPicture(const RoomRuntime& room, const Staged& s) {
    // The stages in order, up to the first still to do; one that follows at
    // once when its condition holds goes on from there.
    int k = -1;
    size_t from = 0;
    while (true) {
        Walk w = walkDone(room, s, from);
        if (w.rest >= 0) k = w.rest;
        if (w.next >= s.stages.size()) break;
        const PropStage& ns = s.stages[w.next];
        if (!(ns.jump && ns.when && room.holds(*ns.when))) break;
        k = int(w.next);
        // Each round begins past the jumped stage, so the loop ends after at most one round per
        // stage and a final one.
        from = w.next + 1;
    }
    return k < 0 ? 1 : s.stages[k].anim.last;
}

std::vector<int> restPictures(const Staged& s) {
    std::vector<int> out;
    for (const auto& st : s.stages)
        if (st.anim.last > 0) out.push_back(st.anim.last);
    return out;
}

// The scripts and the tap handler keep a reference to `s`, so the definition must outlive them.
void bindStaged(RoomRuntime& room, const VisualPtr& v, const Staged& s) {
    auto state = std::make_shared<BindState>();
    std::vector<std::pair<Anim, Actions>> anims;
    for (const auto& st : s.stages) anims.push_back({st.anim, st.end});
    room.animScripts(v, anims);
    RoomRuntime* r = &room;
    // The scene's generation is kept so that a script left from an earlier showing does nothing
    // once the scene has changed.
    uint64_t gen = room.sceneGen();
    for (size_t k = 0; k < s.stages.size(); ++k) {
        if (s.stages[k].anim.last <= 0) continue;
        room.addScript(v, s.stages[k].anim.last, room.guard([r, &s, k, state, gen](Visual& self) {
            if (r->sceneGen() != gen || r->unloaded()) return;
            arrive(*r, self, s, int(k), *state);
        }));
    }
    bool taps = false;
    // One handler serves all the tap stages and picks among them by the current picture.
    for (const auto& st : s.stages) taps = taps || startedByTap(st);
    if (taps) {
        std::weak_ptr<Visual> wv = v;
        v->on(s.press ? EventType::Press : EventType::Tap, "staged.tap",
              room.guard([r, wv, &s](Event& e) {
                  VisualPtr v = wv.lock();
                  if (!v || v->isPlaying()) return;
                  int f = v->currentFrame();
                  for (size_t k = 0; k < s.stages.size(); ++k) {
                      const PropStage& st = s.stages[k];
                      // Stages may share a waiting picture when one between them has no last
                      // picture, so a miss on one handle goes on to the next stage. The first
                      // match ends the search.
                      if (!startedByTap(st) || s.waitPicture(k) != f) continue;
                      if (!st.tapOnWhole && !RoomRuntime::within(e.target, v.get(), st.tap))
                          continue;
                      // Set before the stage plays, so a prop shown afresh midway already counts
                      // it as done.
                      if (!st.hit.empty()) r->data().set(st.hit, Value(true));
                      if (s.clears) r->GlowVisFalseFun();
                      v->gotoAndPlay(s.fromPicture(k));
                      return;
                  }
              }));
    }
    v->stop();
    // Comes after the scripts are in place, since moving to a rest picture relies on the script
    // there to carry on.
    arrive(room, *v, s, -1, *state);
    state->entering = false;
}

// At most one stage is started per drop: the first that waits on the current picture, has no
// condition and has all its sockets filled.
void droppedOnStaged(RoomRuntime& room, const VisualPtr& v, const Staged& s) {
    if (v->isPlaying()) return;  // the rule played it
    const int f = v->currentFrame();
    for (size_t k = 0; k < s.stages.size(); ++k) {
        const PropStage& st = s.stages[k];
        if (!st.sockets || s.waitPicture(k) != f) continue;
        const Sockets& so = *st.sockets;
        if (so.hide)
            for (size_t i = 0; i < so.names.size(); ++i)
                if (VisualPtr c = v->find(so.names[i]))
                    c->setVisible(room.data().flag(so.flags[i]));
        if (st.when || !allFilled(room, so)) continue;
        std::weak_ptr<Visual> wv = v;
        // The delay leaves time for the prop to play or move, so the picture it had at the drop is
        // checked again before starting.
        auto start = [wv, &s, k, f] {
            VisualPtr v = wv.lock();
            if (!v || v->isPlaying() || v->currentFrame() != f) return;
            const PropStage& st = s.stages[k];
            if (st.jump)
                v->gotoAndStop(st.anim.last);
            else
                v->gotoAndPlay(s.fromPicture(k));
        };
        if (st.after <= 0) {
            start();
        } else {
            RoomRuntime* r = &room;
            uint64_t gen = room.sceneGen();
            room.clock().after(st.after, room.sceneOwner(), room.guard([r, gen, start] {
                if (r->sceneGen() == gen && !r->unloaded()) start();
            }));
        }
        return;
    }
}

// Lists only the flags the tap handler sets itself; the hit flags of other stages are not set
// here.
void stagedFlagsSet(const Staged& s, std::vector<std::string>& out) {
    for (const auto& st : s.stages)
        if (startedByTap(st) && !st.hit.empty()) out.push_back(st.hit);
}

// The pointers lead into s.stages, so they hold only while that vector is left unchanged. Stages
// without steps are listed too.
std::vector<const Actions*> stagedSteps(const Staged& s) {
    std::vector<const Actions*> out;
    for (const auto& st : s.stages) out.push_back(&st.end);
    return out;
}

}  // namespace bv
