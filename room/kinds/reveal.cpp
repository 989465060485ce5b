// Reveals: the picture of the first condition that holds, never animated.
#include "room/kinds.h"
#include "room/parse.h"
#include "room/room_runtime.h"

namespace bv {

namespace {

struct Reveal : KindParams {
    // The entries are tried in order and the first that holds wins: with [[a, 3], [b, "last"]] and
    // both conditions holding, picture 3 shows and b is not asked.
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
            // "last" is kept as -1 because the number of pictures is read from the visual itself
            // in bind. Any other entry is at least 1, so this test passes exactly the entries that
            // name a picture.
            if (pic > 0) p.picture(pic, "", d.name, levelAt(wk, 1));
            s->show.push_back({p.cond(r.at(0), levelAt(wk, 0)), pic});
        }
        s->end = p.actions(o.get("end"), w + ".end");
        return s;
    }
    // The pointer goes to the list inside the definition's own parameters, so it is good only as
    // long as d is.
    std::vector<const Actions*> steps(const PropDef& d) const override {
        return {&d.as<Reveal>().end};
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
        // With no condition holding, or an empty list, the visual stops on the picture it is on
        // and the end actions do not run.
        if (!shown) v->stop();
        room.hideTaken(*v);
        if (shown) room.run(p.end, v.get());
    }
};

}  // namespace

const PropKind& revealProp() {
    static const RevealKind k;
    return k;
}

}  // namespace bv
