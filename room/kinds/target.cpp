// Drop targets and the exit: a release on one of its hit zones goes to the
// drop check, then, while the target still shows picture 1, starts its own
// message. Its stages (room/kinds/staged.h) are played by the drop rules, by
// taps on a handle, by conditions or by filled sockets; shown, a target
// rests on the last picture of its latest stage that is done.
#include "room/kinds.h"
#include "room/kinds/staged.h"
#include "room/parse.h"
#include "room/room_runtime.h"

namespace bv {

namespace {

struct Target : KindParams {
    Staged staged;
    std::string message;  // the message visual it starts (its own child first, then the scene's)
    int messageFrom = 2;
    std::vector<std::string> zones;  // empty: the level's hit zones
};

class Kind : public PropKind {
public:
    explicit Kind(bool exit) : exit_(exit) {}
    std::string name() const override { return exit_ ? "exit" : "target"; }
    std::vector<std::string> options() const override {
        std::vector<std::string> o{"stages", "message", "zones", "replay", "on", "clears"};
        for (const auto& k : stageKeys()) o.push_back(k);
        return o;
    }
    std::shared_ptr<const KindParams> parse(const Value& o, LevelParser& p, const PropDef& d,
                                            const std::string& w) const override {
        auto s = std::make_shared<Target>();
        auto& stages = s->staged.stages;
        if (o.has("stages")) {
            for (const auto& k : stageKeys())
                if (o.has(k)) levelFail(w, "give either stages or one stage's " + k);
            Value st = LevelParser::list(o.get("stages"), w + ".stages");
            for (size_t k = 0; k < st.size(); ++k)
                stages.push_back(parseStage(st.at(k), p, d, levelAt(w + ".stages", k),
                                            s->staged.waitPicture(k)));
        } else {
            Value one = Value::newMap();
            for (const auto& k : stageKeys())
                if (o.has(k)) one.put(k, o.get(k));
            stages.push_back(parseStage(one, p, d, w, 1));
        }
        checkStages(s->staged, w + ".stages");
        parseStagedOptions(s->staged, o, p, w);
        if (exit_) {
            // The exit's last stage ends the level's last mission.
            Actions escape = p.actions(Value("escape"), w);
            stages.back().end.insert(stages.back().end.end(), escape.begin(), escape.end());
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
        return s;
    }
    void flagsSet(const PropDef& d, std::vector<std::string>& out) const override {
        stagedFlagsSet(d.as<Target>().staged, out);
    }
    std::vector<const Actions*> steps(const PropDef& d) const override {
        return stagedSteps(d.as<Target>().staged);
    }
    void dropped(RoomRuntime& room, const VisualPtr& v, const PropDef& d) const override {
        droppedOnStaged(room, v, d.as<Target>().staged);
    }
    std::vector<int> restPictures(const PropDef& d) const override {
        return bv::restPictures(d.as<Target>().staged);
    }
    int restingPicture(const RoomRuntime& room, const PropDef& d) const override {
        return bv::restingPicture(room, d.as<Target>().staged);
    }
    void bind(RoomRuntime& room, const VisualPtr& v, const PropDef& d) const override {
        const Target& p = d.as<Target>();
        std::weak_ptr<Visual> wv = v;
        RoomRuntime* r = &room;
        auto release = room.guard([r, wv, &p](Event& e) {
            VisualPtr prop = wv.lock();
            if (!prop) return;
            const auto& zones = p.zones.empty() ? r->def().settings.hitZones : p.zones;
            bool hasZone = false, inZone = false;
            for (const auto& z : zones) {
                if (prop->find(z)) hasZone = true;
                if (RoomRuntime::within(e.target, prop.get(), z)) inZone = true;
            }
            if (hasZone && !inZone) return;
            // The drop check first (the room's own release handler then finds it done).
            bool dropped = false;
            if (e.type == EventType::Release) dropped = r->dropAt(e);
            if (r->unloaded() || e.type != EventType::Release || dropped) return;
            if (!p.message.empty() && prop->currentFrame() == 1)
                if (VisualPtr m = r->findNear(prop.get(), p.message)) m->gotoAndPlay(p.messageFrom);
        });
        bool press = room.def().settings.dropOnPress;
        v->on(press ? EventType::Press : EventType::Release, "target", release);
        if (press) v->on(EventType::Release, "target", release);
        bindStaged(room, v, p.staged);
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
