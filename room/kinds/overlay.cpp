// Pass-through overlays: a picture laid over a scene that takes no pointer
// input, so presses reach what lies beneath it.
#include "room/kinds.h"
#include "room/parse.h"
#include "room/room_runtime.h"

namespace bv {

namespace {

class OverlayKind : public PropKind {
public:
    std::string name() const override { return "overlay"; }
    std::vector<std::string> options() const override { return {}; }
    std::shared_ptr<const KindParams> parse(const Value&, LevelParser&, const PropDef&,
                                            const std::string&) const override {
        return std::make_shared<KindParams>();
    }
    void bind(RoomRuntime&, const VisualPtr& v, const PropDef&) const override {
        v->setTakesPointer(false);
        v->setChildrenTakePointer(false);
    }
};

}  // namespace

const PropKind& overlayProp() {
    static const OverlayKind k;
    return k;
}

}  // namespace bv
