// The home button in a room: a press leaves the level.
#include "room/kinds.h"
#include "room/parse.h"
#include "room/room_runtime.h"

namespace bv {

namespace {

struct None : KindParams {};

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
        v->on(EventType::Press, "home", room.guard([r](Event&) {
            // The shell unloads the level from inside this call.
            if (r->shell()) r->shell()->MainMenu();
        }));
    }
};

}  // namespace

const PropKind& homeProp() {
    static const HomeKind k;
    return k;
}

}  // namespace bv
