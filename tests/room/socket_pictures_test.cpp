// A target's sockets are checked against the sockets it holds: another
// scene's visual of the same name (a bud called b1 beside a chest whose
// sockets are b1 to b4) has pictures of its own and neither refuses the
// level nor lets a short socket through.
#include "tests/room/support/tiny_room.h"

namespace bv::test {
namespace {

class SocketPictures : public TinyRoom {
protected:
    void build(int socketPictures) {
        t.symbol("T_Socket", animSymbol(socketPictures, "1", "", 40, 40));
        t.symbol("T_Bud", animSymbol(3, "1, 3", "", 40, 40));
        t.symbol("T_Box", animSymbol(5, "1, 5", R"(
            {"name": "d1", "symbol": "T_Socket", "at": [10, 10]},
            {"name": "d2", "symbol": "T_Socket", "at": [100, 10]})"));
        t.place("main1", "box", "T_Box", 300, 200);
        t.scene("main2");
        t.place("main2", "d1", "T_Bud", 300, 200);
        t.row("props", R"(["box", "target", {"sockets": {"names": "d1-2",
            "flags": ["obj_hit1", "obj_hit2"], "anim": [0, 0, 10]}, "anim": [2, 4, 5]}])");
        t.row("drops", R"(["main1", 1, "box", {"hit": "obj_hit1", "child": "d1"}])");
    }
};

TEST_F(SocketPictures, ASocketsPicturesAreItsOwn) {
    build(10);
    EXPECT_EQ(refusal(), "") << "the bud of main2 is not one of the box's sockets";
    resume("main1", {{1, 1}});
    dragItem(1, "box");
    advance(600);
    EXPECT_EQ(find("box")->find("d1")->currentFrame(), 10);
}

TEST_F(SocketPictures, ASocketTooShortForItsRestingPictureIsRefused) {
    build(4);
    EXPECT_NE(refusal().find("props[0][2].sockets.anim: picture 10 of d1, which has 4"),
              std::string::npos)
        << refusal();
}

}  // namespace
}  // namespace bv::test
