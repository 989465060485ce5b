// Mirrors: a prop shown a second time in another scene (a door opened in a
// close-up, seen again from its room). It follows the flags of the prop it
// mirrors and rests on the picture that prop rests on; it has no input and
// never animates.
#include <algorithm>

#include "room/kinds.h"
#include "room/parse.h"
#include "room/room_runtime.h"

namespace bv {

namespace {

struct Mirror : KindParams {
    std::string of, scene;  // the row it mirrors: its instance, and its scene when it has several
};

bool mirrored(const PropDef& r, const Mirror& m) {
    return r.name == m.of &&
           (m.scene.empty() || r.scenes.empty() ||
            std::find(r.scenes.begin(), r.scenes.end(), m.scene) != r.scenes.end());
}

class MirrorKind : public PropKind {
public:
    std::string name() const override { return "mirror"; }
    std::vector<std::string> options() const override { return {"of", "scene"}; }
    std::shared_ptr<const KindParams> parse(const Value& o, LevelParser& p, const PropDef& d,
                                            const std::string& w) const override {
        auto s = std::make_shared<Mirror>();
        s->of = p.instance(o.get("of"), w + ".of");
        if (s->of == d.name) levelFail(w + ".of", "a mirror shows another prop");
        if (o.has("scene")) s->scene = p.sceneName(o.get("scene"), w + ".scene");
        const PropDef* of = nullptr;
        int rows = 0;
        for (const PropDef& r : p.level().props) {
            if (!mirrored(r, *s)) continue;
            if (!of) of = &r;
            ++rows;
        }
        if (!of) levelFail(w + ".of", "no earlier prop row for " + s->of);
        if (rows > 1)
            levelFail(w + ".scene", s->of + " has rows on several scenes: name its scene");
        std::vector<int> pics = of->kind->restPictures(*of);
        if (pics.empty())
            levelFail(w + ".of", "a " + of->kindName + " rests on no picture to mirror");
        for (int pic : pics) p.picture(pic, "", d.name, w + ".of");
        return s;
    }
    void bind(RoomRuntime& room, const VisualPtr& v, const PropDef& d) const override {
        const Mirror& m = d.as<Mirror>();
        int pic = 1;
        for (const PropDef& r : room.def().props) {
            if (!mirrored(r, m)) continue;
            pic = r.kind->restingPicture(room, r);
            break;
        }
        if (pic > 1) {
            v->gotoAndStop(pic);
            room.hideTaken(*v);
        } else {
            v->stop();
        }
    }
};

}  // namespace

const PropKind& mirrorProp() {
    static const MirrorKind k;
    return k;
}

}  // namespace bv
