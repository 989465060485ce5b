// Boxes that open on a puzzle's flag: closed on picture 1 until the flag is
// set, then shown open on their last picture at once, with the spot of the
// puzzle's close-up hidden and the taken objects gone. Nothing plays a box.
#include "room/kinds.h"
#include "room/parse.h"
#include "room/room_runtime.h"

namespace bv {

namespace {

struct Box : KindParams {
    CondPtr open;
    std::string spot;  // hidden once open; "" = none
    int last = 0;      // 0: the prop's last picture
    Actions end;
};

class BoxKind : public PropKind {
public:
    std::string name() const override { return "box"; }
    std::vector<std::string> options() const override { return {"open", "spot", "last", "end"}; }
    std::shared_ptr<const KindParams> parse(const Value& o, LevelParser& p, const PropDef& d,
                                            const std::string& w) const override {
        auto s = std::make_shared<Box>();
        if (!o.has("open")) levelFail(w + ".open", "a box needs the condition that opens it");
        s->open = p.cond(o.get("open"), w + ".open");
        if (o.has("spot")) s->spot = p.instance(o.get("spot"), w + ".spot");
        if (o.has("last")) {
            s->last = LevelParser::integer(o.get("last"), w + ".last", 2, 10000);
            p.picture(s->last, "", d.name, w + ".last");
        } else if (p.picturesOf("", d.name) == 1) {
            levelFail(w, d.name + " has one picture: no open picture");
        }
        s->end = p.actions(o.get("end"), w + ".end");
        return s;
    }
    std::vector<const Actions*> steps(const PropDef& d) const override {
        return {&d.as<Box>().end};
    }
    void bind(RoomRuntime& room, const VisualPtr& v, const PropDef& d) const override {
        const Box& p = d.as<Box>();
        int last = p.last > 0 ? p.last : v->totalFrames();
        room.animScripts(v, {{Anim{0, 0, last}, p.end}});
        if (!room.holds(*p.open)) {
            v->stop();
            return;
        }
        if (!p.spot.empty())
            if (VisualPtr s = room.findNear(v.get(), p.spot)) s->setVisible(false);
        v->gotoAndStop(last);
    }
};

}  // namespace

const PropKind& boxProp() {
    static const BoxKind k;
    return k;
}

}  // namespace bv
