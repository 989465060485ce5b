// Lifts and other tap-to-play props: a tap on the handle plays the prop on;
// nothing is kept between showings. A lift shows what it covers while it
// plays and comes round to picture 1, where it rests; with a last picture of
// its own it rests there instead (a clue uncovered anew on every visit).
// Objects it holds are hidden on picture 2 once taken, so a taken one does
// not come back as the prop plays again.
#include "room/kinds.h"
#include "room/parse.h"
#include "room/room_runtime.h"

namespace bv {

namespace {

struct Lift : KindParams {
    std::string handle = "mc";  // "": the whole prop
    Anim anim;                  // last 0: round to picture 1
    int from = 0;               // 0: plays on from the picture shown
    Actions end;
    bool press = false;
    bool clears = true;
};

class LiftKind : public PropKind {
public:
    std::string name() const override { return "lift"; }
    std::vector<std::string> options() const override {
        return {"handle", "anim", "from", "end", "on", "clears"};
    }
    std::shared_ptr<const KindParams> parse(const Value& o, LevelParser& p, const PropDef& d,
                                            const std::string& w) const override {
        auto s = std::make_shared<Lift>();
        if (o.has("handle")) {
            if (!o.get("handle").isText()) levelFail(w + ".handle", "expected a name or \"\"");
            s->handle = o.get("handle").asText();
        }
        if (o.has("anim")) {
            s->anim = p.anim(o.get("anim"), w + ".anim");
            for (int pic : {s->anim.lock, s->anim.release, s->anim.last})
                p.picture(pic, "", d.name, w + ".anim");
            if (s->anim.last == 1) levelFail(w + ".anim", "a lift rests on picture 1 by itself");
        }
        if (o.has("from")) {
            s->from = LevelParser::integer(o.get("from"), w + ".from", 2, 10000);
            p.picture(s->from, "", d.name, w + ".from");
        }
        s->end = p.actions(o.get("end"), w + ".end");
        if (!s->end.empty() && s->anim.last == 0)
            levelFail(w + ".end", "steps at the end need a last picture");
        if (o.has("on")) {
            std::string on = LevelParser::text(o.get("on"), w + ".on");
            if (on != "tap" && on != "press") levelFail(w + ".on", "expected \"tap\" or \"press\"");
            s->press = on == "press";
        }
        if (o.has("clears")) s->clears = LevelParser::boolean(o.get("clears"), w + ".clears");
        if (p.picturesOf("", d.name) == 1)
            levelFail(w, d.name + " has one picture: nothing to play");
        return s;
    }
    std::vector<const Actions*> steps(const PropDef& d) const override {
        return {&d.as<Lift>().end};
    }
    void bind(RoomRuntime& room, const VisualPtr& v, const PropDef& d) const override {
        const Lift& p = d.as<Lift>();
        room.animScripts(v, {{p.anim, p.end}});
        RoomRuntime* r = &room;
        uint64_t gen = room.sceneGen();
        room.addScript(v, 1, room.guard([r, gen](Visual& self) {
            if (r->sceneGen() == gen) self.stop();
        }));
        room.addScript(v, 2, room.guard([r, gen](Visual& self) {
            if (r->sceneGen() == gen) r->hideTaken(self);
        }));
        std::weak_ptr<Visual> wv = v;
        v->on(p.press ? EventType::Press : EventType::Tap, "lift",
              room.guard([r, wv, &p](Event& e) {
                  VisualPtr prop = wv.lock();
                  if (!prop) return;
                  if (!p.handle.empty() && !RoomRuntime::within(e.target, prop.get(), p.handle))
                      return;
                  if (p.clears) r->GlowVisFalseFun();
                  if (p.from > 0)
                      prop->gotoAndPlay(p.from);
                  else
                      prop->play();
              }));
        v->stop();
    }
};

}  // namespace

const PropKind& liftProp() {
    static const LiftKind k;
    return k;
}

}  // namespace bv
