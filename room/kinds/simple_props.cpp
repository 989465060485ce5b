// The small props: messages, reveals, the intro note, the home button, the
// glow's sparkle holders and plain tap spots.
#include "room/kinds.h"
#include "room/parse.h"
#include "room/room_runtime.h"

namespace bv {

namespace {

// Stands in for the parameters of kinds that have no options, so that their parse still returns an
// object.
struct None : KindParams {};

// ---- message: rests on picture 1 until a prop starts it; locks and
// releases input by its pictures and rests on 1 again when it wraps.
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
            // Only the lock and release pictures are checked, since bind uses nothing else of the
            // anim.
            for (int pic : {s->anim.lock, s->anim.release}) p.picture(pic, "", d.name, w + ".anim");
        }
        return s;
    }
    void bind(RoomRuntime& room, const VisualPtr& v, const PropDef& d) const override {
        const Message& p = d.as<Message>();
        // The third value is 0 whatever the level gave, so an anim with more in it still only
        // locks and releases here.
        room.animScripts(v, {{Anim{p.anim.lock, p.anim.release, 0}, {}}});
        uint64_t gen = room.sceneGen();
        RoomRuntime* r = &room;
        // Picture 1 is both the resting place and the last chance to give input back: if the scene
        // still holds the lock when the message wraps, it is released here. A changed scene
        // generation means the script belongs to an earlier scene; it then stops its visual but
        // leaves the lock alone. The script keeps p by reference, so the definition must outlive
        // it.
        room.addScript(v, 1, room.guard([r, gen, &p](Visual& self) {
            self.stop();
            if (r->sceneGen() == gen && p.anim.lock > 0 && r->lockedByScene())
                r->data().enabletrue();
        }));
        // Keeps the message still from the start, until something else plays it.
        v->stop();
    }
};

// ---- reveal: shows the picture of the first holding condition, else 1.
struct Reveal : KindParams {
    // Order matters, as the search ends at the first condition that holds; a special case has to
    // stand before a general one that would also hold.
    std::vector<std::pair<CondPtr, int>> show;  // -1: the last picture
    Actions end;
};

class RevealKind : public PropKind {
public:
    std::string name() const override { return "reveal"; }
    std::vector<std::string> options() const override { return {"show", "end"}; }
    std::shared_ptr<const KindParams> parse(const Value& o, LevelParser& p, const PropDef& d,
                                            const std::string& w) const override {
        auto s = std::make_shared<Reveal>();
        Value show = LevelParser::list(o.get("show"), w + ".show");
        for (size_t k = 0; k < show.size(); ++k) {
            std::string wk = levelAt(w + ".show", k);
            Value r = show.at(k);
            if (!r.isList() || r.size() != 2) levelFail(wk, "expected [condition, picture]");
            int pic = r.at(1).isText() && r.at(1).asText() == "last"
                          ? -1
                          : LevelParser::integer(r.at(1), levelAt(wk, 1), 1, 10000);
            // -1 has no number to check yet: bind turns it into the visual's total, so "last" on a
            // visual of 12 pictures shows picture 12.
            if (pic > 0) p.picture(pic, "", d.name, levelAt(wk, 1));
            s->show.push_back({p.cond(r.at(0), levelAt(wk, 0)), pic});
        }
        s->end = p.actions(o.get("end"), w + ".end");
        return s;
    }
    void bind(RoomRuntime& room, const VisualPtr& v, const PropDef& d) const override {
        const Reveal& p = d.as<Reveal>();
        bool shown = false;
        for (const auto& [cond, pic] : p.show) {
            if (!room.holds(*cond)) continue;
            v->gotoAndStop(pic < 0 ? v->totalFrames() : pic);
            shown = true;
            break;
        }
        // Nothing matched, so the visual stays on its present picture; nothing here sends it to
        // another.
        if (!shown) v->stop();
        room.hideTaken(*v);
        // The end actions run after the picture is set and taken things are hidden, so they find
        // the prop in its final state. They belong to a match and are skipped without one.
        if (shown) room.run(p.end, v.get());
    }
};

// ---- note: hidden once its flag is set; until then it hides the visuals
// named and a click on its button sets the flag and shows them again.
struct Note : KindParams {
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
        // Optional: without it the list stays empty and the note covers nothing.
        if (o.has("hides")) {
            Value h = LevelParser::list(o.get("hides"), w + ".hides");
            for (size_t k = 0; k < h.size(); ++k)
                s->hides.push_back(p.instance(h.at(k), levelAt(w + ".hides", k)));
        }
        s->then = p.actions(o.get("then"), w + ".then");
        return s;
    }
    void bind(RoomRuntime& room, const VisualPtr& v, const PropDef& d) const override {
        const Note& p = d.as<Note>();
        // An already dismissed note hides only itself. It returns before the loop below, so the
        // visuals it names keep the visibility they have, and no tap handler is added.
        if (room.data().flag(p.flag)) {
            v->setVisible(false);
            return;
        }
        for (const auto& h : p.hides)
            if (VisualPtr t = room.findOnScene(h)) t->setVisible(false);
        // The handler sits on a part of the note, so a strong pointer in it would let the note
        // keep itself alive.
        std::weak_ptr<Visual> wv = v;
        RoomRuntime* r = &room;
        room.part(v, p.button)->on(EventType::Tap, "note", room.guard([r, wv, &p](Event&) {
            VisualPtr note = wv.lock();
            // Makes the dismissal happen once: a second tap finds the flag set and neither shows
            // the visuals again nor repeats the actions.
            if (!note || r->data().flag(p.flag)) return;
            r->data().set(p.flag, Value(true));
            note->setVisible(false);
            for (const auto& h : p.hides)
                if (VisualPtr t = r->findAnyOnScene(h)) t->setVisible(true);
            // Comes last, so the actions already see the flag set, the note hidden and the covered
            // visuals shown.
            r->run(p.then, note.get());
        }));
    }
};

// ---- home: a press leaves the level.
class HomeKind : public PropKind {
public:
    std::string name() const override { return "home"; }
    std::vector<std::string> options() const override { return {}; }
    std::shared_ptr<const KindParams> parse(const Value&, LevelParser&, const PropDef&,
                                            const std::string&) const override {
        return std::make_shared<None>();
    }
    void bind(RoomRuntime& room, const VisualPtr& v, const PropDef&) const override {
        v->setHandCursor(true);
        RoomRuntime* r = &room;
        // The call to the menu has to stay the last step: once the level is unloaded, r must not
        // be used again. Without a shell a press does nothing.
        v->on(EventType::Press, "home", room.guard([r](Event&) {
            // The shell unloads the level from inside this call.
            if (r->shell()) r->shell()->MainMenu();
        }));
    }
};

// ---- sparkle: its child glitters while the level's glow is on.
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
        // The glitter lies in the holder, so it is kept from taking the pointer in the holder's
        // place.
        g->setTakesPointer(false);
        // The flag is read once, at bind; this code does not follow a later change. Both branches
        // set visibility and picture, so the result does not depend on the state the child was in
        // before.
        if (room.data().flag("glitter_on")) {
            g->setVisible(true);
            g->gotoAndPlay(2);
        } else {
            g->setVisible(false);
            g->gotoAndStop(1);
        }
    }
};

// ---- spot: only the hand cursor; its instance name does the routing.
class SpotKind : public PropKind {
public:
    std::string name() const override { return "spot"; }
    std::vector<std::string> options() const override { return {}; }
    std::shared_ptr<const KindParams> parse(const Value&, LevelParser&, const PropDef&,
                                            const std::string&) const override {
        return std::make_shared<None>();
    }
    void bind(RoomRuntime&, const VisualPtr& v, const PropDef&) const override {
        v->setHandCursor(true);
    }
};

}  // namespace

// Each of these functions builds its kind on the first call and returns the same object from then
// on. The kinds have no fields, so all props of a kind can share it; whatever differs per prop
// comes in through its definition.
const PropKind& messageProp() {
    static const MessageKind k;
    return k;
}
const PropKind& revealProp() {
    static const RevealKind k;
    return k;
}
const PropKind& noteProp() {
    static const NoteKind k;
    return k;
}
const PropKind& homeProp() {
    static const HomeKind k;
    return k;
}
const PropKind& sparkleProp() {
    static const SparkleKind k;
    return k;
}
const PropKind& spotProp() {
    static const SpotKind k;
    return k;
}

}  // namespace bv
