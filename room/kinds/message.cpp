// Messages: a text or picture that a prop starts; it locks and releases the
// room by its pictures and rests on picture 1 again when it wraps.
#include "room/kinds.h"
#include "room/parse.h"
#include "room/room_runtime.h"

namespace bv {

namespace {

struct Message : KindParams {
    Anim anim;
};

class MessageKind : public PropKind {
public:
    std::string name() const override { return "message"; }
    std::vector<std::string> options() const override { return {"anim"}; }
    std::shared_ptr<const KindParams> parse(const Value& o, LevelParser& p, const PropDef& d,
                                            const std::string& w) const override {
        auto s = std::make_shared<Message>();
        if (o.has("anim")) {
            s->anim = p.anim(o.get("anim"), w + ".anim");
            for (int pic : {s->anim.lock, s->anim.release}) p.picture(pic, "", d.name, w + ".anim");
        }
        return s;
    }
    void bind(RoomRuntime& room, const VisualPtr& v, const PropDef& d) const override {
        const Message& p = d.as<Message>();
        room.animScripts(v, {{Anim{p.anim.lock, p.anim.release, 0}, {}}});
        uint64_t gen = room.sceneGen();
        RoomRuntime* r = &room;
        room.addScript(v, 1, room.guard([r, gen, &p](Visual& self) {
            self.stop();
            if (r->sceneGen() == gen && p.anim.lock > 0 && r->lockedByScene())
                r->data().enabletrue();
        }));
        v->stop();
    }
};

}  // namespace

const PropKind& messageProp() {
    static const MessageKind k;
    return k;
}

}  // namespace bv
