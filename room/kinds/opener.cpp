// Openers: a tap on the handle at picture 1 sets the flag and plays the
// opening; on the last picture a tap closes it again unless it opens once.
#include "room/kinds.h"
#include "room/parse.h"
#include "room/room_runtime.h"

namespace bv {

namespace {

struct Opener : KindParams {
    std::string flag;
    Anim anim;
    std::string handle = "mc";  // "": the whole prop
    bool once = false;
    Actions end;
};

class Kind : public PropKind {
public:
    std::string name() const override { return "opener"; }
    std::vector<std::string> options() const override {
        return {"flag", "anim", "handle", "once", "end"};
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
        s->end = p.actions(o.get("end"), w + ".end");
        return s;
    }
    void flagsSet(const PropDef& d, std::vector<std::string>& out) const override {
        out.push_back(d.as<Opener>().flag);
    }
    std::vector<const Actions*> steps(const PropDef& d) const override {
        return {&d.as<Opener>().end};
    }
    void bind(RoomRuntime& room, const VisualPtr& v, const PropDef& d) const override {
        const Opener& p = d.as<Opener>();
        room.animScripts(v, {{p.anim, p.end}});
        std::weak_ptr<Visual> wv = v;
        RoomRuntime* r = &room;
        v->on(EventType::Tap, "opener", room.guard([r, wv, &p](Event& e) {
            VisualPtr v = wv.lock();
            if (!v) return;
            if (!p.handle.empty() && !RoomRuntime::within(e.target, v.get(), p.handle)) return;
            int f = v->currentFrame();
            if (f == 1) {
                r->data().set(p.flag, Value(!r->data().flag(p.flag)));
                r->GlowVisFalseFun();
                v->gotoAndPlay(2);
            } else if (f == p.anim.last && !p.once) {
                r->data().set(p.flag, Value(!r->data().flag(p.flag)));
                r->GlowVisFalseFun();
                v->gotoAndStop(1);
            }
        }));
        if (room.data().flag(p.flag))
            v->gotoAndStop(p.anim.last);
        else
            v->stop();
    }
};

}  // namespace

const PropKind& openerProp() {
    static const Kind k;
    return k;
}

}  // namespace bv
