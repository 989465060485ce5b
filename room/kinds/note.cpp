// The intro note: it hides the visuals it names until its button is clicked.
#include "room/kinds.h"
#include "room/parse.h"
#include "room/room_runtime.h"

namespace bv {

namespace {

// Settings of one note, filled by parse and then only read. The tap handler made in bind keeps a
// reference to them, so they must outlive it.
struct Note : KindParams {
    // False while the note is unread; the tap sets it, and each later bind then hides the note.
    std::string flag;
    std::string button = "btn";
    std::vector<std::string> hides;
    Actions then;
};

class NoteKind : public PropKind {
public:
    std::string name() const override { return "note"; }
    std::vector<std::string> options() const override {
        return {"flag", "button", "hides", "then"};
    }
    std::shared_ptr<const KindParams> parse(const Value& o, LevelParser& p, const PropDef&,
                                            const std::string& w) const override {
        auto s = std::make_shared<Note>();
        s->flag = p.flag(o.get("flag"), w + ".flag");
        if (o.has("button")) s->button = LevelParser::text(o.get("button"), w + ".button");
        if (o.has("hides")) {
            Value h = LevelParser::list(o.get("hides"), w + ".hides");
            for (size_t k = 0; k < h.size(); ++k)
                s->hides.push_back(p.instance(h.at(k), levelAt(w + ".hides", k)));
        }
        s->then = p.actions(o.get("then"), w + ".then");
        return s;
    }
    // Reports the same flag that the tap handler in bind sets; the two must stay in step.
    void flagsSet(const PropDef& d, std::vector<std::string>& out) const override {
        out.push_back(d.as<Note>().flag);
    }
    // The pointer leads into the definition's own settings, so it is good only as long as they
    // live.
    std::vector<const Actions*> steps(const PropDef& d) const override {
        return {&d.as<Note>().then};
    }
    void bind(RoomRuntime& room, const VisualPtr& v, const PropDef& d) const override {
        const Note& p = d.as<Note>();
        // Already read: leaving here keeps the named visuals as they are, the room uncovered and
        // the button without a handler.
        if (room.data().flag(p.flag)) {
            v->setVisible(false);
            return;
        }
        for (const auto& h : p.hides)
            if (VisualPtr t = room.findOnScene(h)) t->setVisible(false);
        // Unread, it lies over the room: only its button takes a touch.
        room.coverRoom(v);
        // Held weakly, so the handler does not keep the note alive.
        std::weak_ptr<Visual> wv = v;
        RoomRuntime* r = &room;
        room.part(v, p.button)->on(EventType::Tap, "note", room.guard([r, wv, &p](Event&) {
            VisualPtr note = wv.lock();
            if (!note || r->data().flag(p.flag)) return;
            // Set before the steps run, so they find the note already read and a second tap stops
            // at the check above.
            r->data().set(p.flag, Value(true));
            note->setVisible(false);
            for (const auto& h : p.hides)
                if (VisualPtr t = r->findAnyOnScene(h)) t->setVisible(true);
            r->run(p.then, note.get());
        }));
    }
};

}  // namespace

const PropKind& noteProp() {
    // One object serves every note, as it holds no state of its own.
    static const NoteKind k;
    return k;
}

}  // namespace bv
