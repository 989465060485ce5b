// Drop targets and the exit: a release on one of its hit zones goes to the
// drop check, then, while the target still shows picture 1, starts its own
// message. Shown, a target rests on the last picture of its latest stage
// whose flag is set.
#include "room/kinds.h"
#include "room/parse.h"
#include "room/room_runtime.h"

namespace bv {

namespace {

struct Stage {
    std::string hit;  // the flag that says this stage is done
    Anim anim;
    Actions end;  // finishing work on its last picture
};

struct Target : KindParams {
    std::vector<Stage> stages;
    std::string message;  // the message visual it starts (its own child first, then the scene's)
    int messageFrom = 2;
    std::vector<std::string> zones;  // empty: the level's hit zones
    // Shown while it holds with a stage still to do, the target plays that
    // stage again: a level left during the animation finds it going on.
    CondPtr replay;
};

Stage stage(const Value& v, LevelParser& p, const PropDef& d, const std::string& where) {
    if (!v.isMap()) levelFail(where, "expected {\"hit\": flag, \"anim\": [lock, release, last]}");
    LevelParser::onlyKeys(v, where, {"hit", "anim", "end"});
    Stage st;
    st.hit = p.flag(v.get("hit"), where + ".hit");
    if (v.has("anim")) {
        st.anim = p.anim(v.get("anim"), where + ".anim");
        for (int pic : {st.anim.lock, st.anim.release, st.anim.last})
            p.picture(pic, "", d.name, where + ".anim");
    }
    st.end = p.actions(v.get("end"), where + ".end");
    return st;
}

class Kind : public PropKind {
public:
    explicit Kind(bool exit) : exit_(exit) {}
    std::string name() const override { return exit_ ? "exit" : "target"; }
    std::vector<std::string> options() const override {
        return {"hit", "anim", "end", "stages", "message", "zones", "replay"};
    }
    std::shared_ptr<const KindParams> parse(const Value& o, LevelParser& p, const PropDef& d,
                                            const std::string& w) const override {
        auto s = std::make_shared<Target>();
        if (o.has("stages")) {
            if (o.has("hit") || o.has("anim") || o.has("end"))
                levelFail(w, "give either stages or one stage's hit, anim and end");
            Value st = LevelParser::list(o.get("stages"), w + ".stages");
            for (size_t k = 0; k < st.size(); ++k)
                s->stages.push_back(stage(st.at(k), p, d, levelAt(w + ".stages", k)));
        } else {
            Value one = Value::newMap();
            for (const char* k : {"hit", "anim", "end"})
                if (o.has(k)) one.put(k, o.get(k));
            s->stages.push_back(stage(one, p, d, w));
        }
        if (s->stages.empty()) levelFail(w + ".stages", "a target needs a stage");
        if (exit_) {
            // The exit's last stage ends the level's last mission.
            Actions escape = p.actions(Value("escape"), w);
            s->stages.back().end.insert(s->stages.back().end.end(), escape.begin(), escape.end());
        }
        if (o.has("message")) {
            Value m = o.get("message");
            if (!m.isList() || m.size() != 2) levelFail(w + ".message", "expected [name, picture]");
            s->message = p.instance(m.at(0), levelAt(w + ".message", 0));
            s->messageFrom = LevelParser::integer(m.at(1), levelAt(w + ".message", 1), 1, 10000);
            p.picture(s->messageFrom, "", s->message, levelAt(w + ".message", 1));
        }
        if (o.has("zones")) {
            Value z = LevelParser::list(o.get("zones"), w + ".zones");
            for (size_t k = 0; k < z.size(); ++k)
                s->zones.push_back(LevelParser::text(z.at(k), levelAt(w + ".zones", k)));
        }
        if (o.has("replay")) s->replay = p.cond(o.get("replay"), w + ".replay");
        return s;
    }
    std::vector<const Actions*> steps(const PropDef& d) const override {
        std::vector<const Actions*> out;
        for (const auto& st : d.as<Target>().stages) out.push_back(&st.end);
        return out;
    }
    void bind(RoomRuntime& room, const VisualPtr& v, const PropDef& d) const override {
        const Target& p = d.as<Target>();
        std::vector<std::pair<Anim, Actions>> anims;
        for (const auto& st : p.stages) anims.push_back({st.anim, st.end});
        room.animScripts(v, anims);
        std::weak_ptr<Visual> wv = v;
        RoomRuntime* r = &room;
        auto release = room.guard([r, wv, &p](Event& e) {
            VisualPtr v = wv.lock();
            if (!v) return;
            const auto& zones = p.zones.empty() ? r->def().settings.hitZones : p.zones;
            bool hasZone = false, inZone = false;
            for (const auto& z : zones) {
                if (v->find(z)) hasZone = true;
                if (RoomRuntime::within(e.target, v.get(), z)) inZone = true;
            }
            if (hasZone && !inZone) return;
            // The drop check first (the room's own release handler then finds it done).
            bool dropped = false;
            if (e.type == EventType::Release) dropped = r->dropAt(e);
            if (r->unloaded() || e.type != EventType::Release || dropped) return;
            if (!p.message.empty() && v->currentFrame() == 1)
                if (VisualPtr m = r->findNear(v.get(), p.message)) m->gotoAndPlay(p.messageFrom);
        });
        bool press = room.def().settings.dropOnPress;
        v->on(press ? EventType::Press : EventType::Release, "target", release);
        if (press) v->on(EventType::Release, "target", release);
        size_t next = 0;  // the first stage after the latest done
        for (size_t k = p.stages.size(); k-- > 0;) {
            if (room.data().flag(p.stages[k].hit) && p.stages[k].anim.last > 0) {
                v->gotoAndStop(p.stages[k].anim.last);
                next = k + 1;
                break;
            }
        }
        if (next < p.stages.size() && p.replay && room.holds(*p.replay)) {
            const Anim& a = p.stages[next].anim;
            int from = a.lock > 0 ? a.lock : next > 0 ? p.stages[next - 1].anim.last + 1 : 2;
            v->gotoAndPlay(from);
            return;
        }
        if (next == 0) v->stop();
    }

private:
    bool exit_;
};

}  // namespace

const PropKind& targetProp() {
    static const Kind k(false);
    return k;
}

const PropKind& exitProp() {
    static const Kind k(true);
    return k;
}

}  // namespace bv
