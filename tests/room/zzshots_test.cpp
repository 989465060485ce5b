/*
 * Walks the fixture's level from its start menu through several scenes to the finish, writing the
 * stage as a PNG under /tmp at each stop; it compares nothing, and each picture depends on the
 * steps before it.
 */
#include "render/render.h"
#include "tests/room/support/room_fixture.h"

namespace bv::test {
namespace {
class Shots : public RoomTest {};
TEST_F(Shots, Write) {
    Renderer r;
    load();
    enter();
    r.writePng(*stage.root(), "/tmp/tl_start.png");
    play();
    r.writePng(*stage.root(), "/tmp/tl_main1.png");
    tap("zoom1");
    r.writePng(*stage.root(), "/tmp/tl_zoom1.png");
    takeObject("object1");
    tap("backbtn");
    tap("drawer");
    advance(300);
    r.writePng(*stage.root(), "/tmp/tl_main1b.png");
    room->showScene("main2");
    r.writePng(*stage.root(), "/tmp/tl_main2.png");
    room->showScene("iner1");
    r.writePng(*stage.root(), "/tmp/tl_iner1.png");
    room->FinishAll();
    r.writePng(*stage.root(), "/tmp/tl_missions.png");
}
}  // namespace
}  // namespace bv::test
