// Openers: a tap on the handle at picture 1 sets the flag and plays the
// opening; on the last picture a tap closes it again unless it opens once.
// Further stages (room/kinds/staged.h) may follow the opening: a drop phase,
// or a third state that another flag brings.
#include "room/kinds.h"
#include "room/kinds/staged.h"
#include "room/parse.h"
#include "room/room_runtime.h"

namespace bv {

namespace {

struct Opener : KindParams {
    std::string flag;
    Anim anim;
    std::string handle = "mc";  // "": the whole prop
    bool once = false;
    Staged staged;  // the opening first, then any further stages
};

class Kind : public PropKind {
public:
    std::string name() const override { return "opener"; }
    std::vector<std::string> options() const override {
        return {"flag", "anim", "handle", "once", "end", "stages", "on", "clears", "replay"};
    }
    std::shared_ptr<const KindParams> parse(const Value& o, LevelParser& p, const PropDef& d,
                                            const std::string& w) const override {
        auto s = std::make_shared<Opener>();
        s->flag = p.flag(o.get("flag"), w + ".flag");
        if (!o.has("anim")) levelFail(w + ".anim", "an opener needs [lock, release, last]");
        s->anim = p.anim(o.get("anim"), w + ".anim");
        if (s->anim.last < 2)
            levelFail(w + ".anim", "an opener's last picture comes after picture 1");
        p.picture(s->anim.last, "", d.name, w + ".anim");
        if (o.has("handle")) {
            if (!o.get("handle").isText()) levelFail(w + ".handle", "expected a name or \"\"");
            s->handle = o.get("handle").asText();
        }
        if (o.has("once")) s->once = LevelParser::boolean(o.get("once"), w + ".once");
        PropStage opening;
        opening.hit = s->flag;
        opening.anim = s->anim;
        opening.from = 2;
        opening.tap = s->handle;
        opening.tapOnWhole = s->handle.empty();
        opening.end = p.actions(o.get("end"), w + ".end");
        s->staged.stages.push_back(opening);
        if (o.has("stages")) {
            Value st = LevelParser::list(o.get("stages"), w + ".stages");
            for (size_t k = 0; k < st.size(); ++k)
                s->staged.stages.push_back(parseStage(st.at(k), p, d, levelAt(w + ".stages", k),
                                                      s->staged.waitPicture(k + 1)));
        }
        parseStagedOptions(s->staged, o, p, w);
        return s;
    }
    void flagsSet(const PropDef& d, std::vector<std::string>& out) const override {
        stagedFlagsSet(d.as<Opener>().staged, out);
    }
    std::vector<const Actions*> steps(const PropDef& d) const override {
        return stagedSteps(d.as<Opener>().staged);
    }
    void dropped(RoomRuntime& room, const VisualPtr& v, const PropDef& d) const override {
        droppedOnStaged(room, v, d.as<Opener>().staged);
    }
    std::vector<int> restPictures(const PropDef& d) const override {
        return bv::restPictures(d.as<Opener>().staged);
    }
    int restingPicture(const RoomRuntime& room, const PropDef& d) const override {
        return bv::restingPicture(room, d.as<Opener>().staged);
    }
    void bind(RoomRuntime& room, const VisualPtr& v, const PropDef& d) const override {
        const Opener& p = d.as<Opener>();
        // The opening's tap first: a tap that closes the opener must not open it again.
        bindStaged(room, v, p.staged);
        if (p.once || room.unloaded()) return;
        // Open, a tap closes it: the flag goes back and picture 1 shows.
        std::weak_ptr<Visual> wv = v;
        RoomRuntime* r = &room;
        v->on(p.staged.press ? EventType::Press : EventType::Tap, "opener.close",
              room.guard([r, wv, &p](Event& e) {
                  VisualPtr prop = wv.lock();
                  if (!prop || prop->isPlaying() || prop->currentFrame() != p.anim.last) return;
                  if (!p.handle.empty() && !RoomRuntime::within(e.target, prop.get(), p.handle))
                      return;
                  r->data().set(p.flag, Value(false));
                  if (p.staged.clears) r->GlowVisFalseFun();
                  prop->gotoAndStop(1);
              }));
    }
};

}  // namespace

const PropKind& openerProp() {
    static const Kind k;
    return k;
}

}  // namespace bv
