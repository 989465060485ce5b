// Plain tap spots: the hand cursor; the instance name does the routing.
#include "room/kinds.h"
#include "room/parse.h"
#include "room/room_runtime.h"

namespace bv {

namespace {

struct None : KindParams {};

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

const PropKind& spotProp() {
    static const SpotKind k;
    return k;
}

}  // namespace bv
