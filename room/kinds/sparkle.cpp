// The glow's sparkle holders: the child glitters while the level's glow is on.
#include "room/kinds.h"
#include "room/parse.h"
#include "room/room_runtime.h"

namespace bv {

namespace {

struct Sparkle : KindParams {
    std::string child = "gliter";
};

class SparkleKind : public PropKind {
public:
    std::string name() const override { return "sparkle"; }
    std::vector<std::string> options() const override { return {"child"}; }
    std::shared_ptr<const KindParams> parse(const Value& o, LevelParser&, const PropDef&,
                                            const std::string& w) const override {
        auto s = std::make_shared<Sparkle>();
        if (o.has("child")) s->child = LevelParser::text(o.get("child"), w + ".child");
        return s;
    }
    void bind(RoomRuntime& room, const VisualPtr& v, const PropDef& d) const override {
        const Sparkle& p = d.as<Sparkle>();
        v->setHandCursor(true);
        VisualPtr g = room.part(v, p.child);
        g->setTakesPointer(false);
        if (room.data().flag("glitter_on")) {
            g->setVisible(true);
            g->gotoAndPlay(2);
        } else {
            g->setVisible(false);
            g->gotoAndStop(1);
        }
    }
};

}  // namespace

const PropKind& sparkleProp() {
    static const SparkleKind k;
    return k;
}

}  // namespace bv
