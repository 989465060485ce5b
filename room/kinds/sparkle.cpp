// The glow's sparkle holders: the child glitters while the level's glow is
// on. A holder inside a lock marks that lock: once the lock's flag is set
// (solved there, or on another copy of it that shares the flag) it stops.
#include "room/kinds.h"
#include "room/parse.h"
#include "room/room_runtime.h"

namespace bv {

namespace {

struct Sparkle : KindParams {
    std::string child = "gliter";
};

// The flag of the lock the holder lies in: the nearest of its parents on the
// scene that is the clip of a puzzle that completes ("" when none).
std::string markedFlag(const RoomRuntime& room, const Visual& holder) {
    const Visual* scene = room.sceneVisual().get();
    for (const Visual* a = holder.parent(); a && a != scene; a = a->parent())
        for (const PuzzleDef& p : room.def().puzzles)
            if (p.scene == room.scene() && !p.name.empty() && p.name == a->name() &&
                p.kind->completes())
                return p.flag;
    return "";
}

const char* kFollows = "sparkle.follows";

void show(RoomRuntime& room, const VisualPtr& v, const Sparkle& p) {
    VisualPtr g = room.part(v, p.child);
    g->setTakesPointer(false);
    const std::string& marked = v->tags()[kFollows];
    if (room.data().flag("glitter_on") && (marked.empty() || !room.data().flag(marked))) {
        g->setVisible(true);
        g->gotoAndPlay(2);
    } else {
        g->setVisible(false);
        g->gotoAndStop(1);
    }
}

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
        v->setHandCursor(true);
        v->tags()[kFollows] = markedFlag(room, *v);
        show(room, v, d.as<Sparkle>());
    }
    void flagChanged(RoomRuntime& room, const VisualPtr& v, const PropDef& d,
                     const std::string& flag) const override {
        auto it = v->tags().find(kFollows);
        if (it != v->tags().end() && it->second == flag) show(room, v, d.as<Sparkle>());
    }
};

}  // namespace

const PropKind& sparkleProp() {
    static const SparkleKind k;
    return k;
}

}  // namespace bv
