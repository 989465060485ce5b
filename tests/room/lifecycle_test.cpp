#include "tests/room/support/room_fixture.h"

namespace bv::test {
namespace {

class Lifecycle : public RoomTest {};

TEST_F(Lifecycle, FirstVisitStartsInTheFirstRoom) {
    load();
    enter();
    EXPECT_EQ(room->scene(), "start");
    EXPECT_FALSE(find("continue_btn"));
    play();
    EXPECT_EQ(room->scene(), "main1");
}

}  // namespace
}  // namespace bv::test
