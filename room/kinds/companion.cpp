// Companions: a prop that plays along with another. When the prop it goes
// with plays into a given picture (a drop, a puzzle's completion or a tap
// started it), the companion plays too; shown, it rests on its last picture
// while its condition holds. It has no input of its own.
#include "room/kinds.h"
#include "room/parse.h"
#include "room/room_runtime.h"

namespace bv {

namespace {

struct Companion : KindParams {
    std::string with;  // the prop it plays along with
    int at = 2;        // ... when that one plays into this picture
    int from = 2;      // the picture the companion plays from
    CondPtr done;      // shown while it holds: the last picture
    Anim anim;
    Actions end;
};

class CompanionKind : public PropKind {
public:
    std::string name() const override { return "companion"; }
    std::vector<std::string> options() const override {
        return {"with", "at", "from", "done", "anim", "end"};
    }
    std::shared_ptr<const KindParams> parse(const Value& o, LevelParser& p, const PropDef& d,
                                            const std::string& w) const override {
        auto s = std::make_shared<Companion>();
        s->with = p.instance(o.get("with"), w + ".with");
        if (s->with == d.name) levelFail(w + ".with", "a companion plays along with another prop");
        if (o.has("at")) s->at = LevelParser::integer(o.get("at"), w + ".at", 1, 10000);
        p.picture(s->at, "", s->with, w + ".at");
        if (o.has("from")) s->from = LevelParser::integer(o.get("from"), w + ".from", 1, 10000);
        p.picture(s->from, "", d.name, w + ".from");
        if (!o.has("anim")) levelFail(w + ".anim", "a companion needs [lock, release, last]");
        s->anim = p.anim(o.get("anim"), w + ".anim");
        if (s->anim.last < 2) levelFail(w + ".anim", "a companion's last picture comes after 1");
        for (int pic : {s->anim.lock, s->anim.release, s->anim.last})
            p.picture(pic, "", d.name, w + ".anim");
        if (o.has("done")) s->done = p.cond(o.get("done"), w + ".done");
        s->end = p.actions(o.get("end"), w + ".end");
        return s;
    }
    std::vector<const Actions*> steps(const PropDef& d) const override {
        return {&d.as<Companion>().end};
    }
    void bind(RoomRuntime& room, const VisualPtr& v, const PropDef& d) const override {
        const Companion& p = d.as<Companion>();
        room.animScripts(v, {{p.anim, p.end}});
        if (VisualPtr leader = room.findAnyOnScene(p.with)) {
            std::weak_ptr<Visual> wv = v;
            RoomRuntime* r = &room;
            uint64_t gen = room.sceneGen();
            // Only a leader that plays into the picture: one shown there at once
            // stays alone. Whether it plays is read before its own script there
            // (which may stop it: its last picture) runs.
            const FrameScript* had = leader->frameScript(p.at);
            FrameScript before = had ? *had : FrameScript();
            auto along = room.guard([r, wv, gen, &p](bool playing) {
                VisualPtr prop = wv.lock();
                if (prop && playing && r->sceneGen() == gen) prop->gotoAndPlay(p.from);
            });
            leader->addFrameScript(p.at, [before, along](Visual& self) {
                bool playing = self.isPlaying();
                if (before) before(self);
                along(playing);
            });
        }
        if (p.done && room.holds(*p.done))
            v->gotoAndStop(p.anim.last);
        else
            v->stop();
    }
};

}  // namespace

const PropKind& companionProp() {
    static const CompanionKind k;
    return k;
}

}  // namespace bv
