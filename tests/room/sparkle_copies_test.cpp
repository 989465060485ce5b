// A sparkle holder marks the lock it lies in and follows that lock's flag:
// solved on one of two copies (two locks sharing one flag), the other copy
// stops sparkling at once, with no need to show the room again; a holder
// outside any lock keeps glittering.
#include "tests/room/support/tiny_room.h"

namespace bv::test {
namespace {

class SparkleCopies : public TinyRoom {
protected:
    void base() override {
        shell.glitter_on = true;
        t.symbol("T_Gliter", boxSymbol(3, 20, 20));
        t.symbol("T_Holder", R"({"children": [{"name": "gliter", "symbol": "T_Gliter", "at": [0, 0],
                                               "visible": false}]})");
        t.symbol("T_Dial", boxSymbol(3, 60, 60));
        // A lock: its dial on picture 1 with the holder, open on 5.
        t.symbol("T_Lock", animSymbol(5, "1, 5", R"(
            {"name": "N1", "symbol": "T_Dial", "at": [20, 20], "frames": [1, 1]},
            {"name": "glint", "symbol": "T_Holder", "at": [120, 20], "frames": [1, 1]})"));
        t.place("main1", "lockA", "T_Lock", 100, 100);
        t.place("main1", "lockB", "T_Lock", 500, 100);
        t.place("main1", "glint", "T_Holder", 1000, 100);
        t.flags({"done"});
        for (const char* lock : {"lockA", "lockB"})
            t.row("puzzles", std::string(R"(["main1", "stepped", {"flag": "done", "name": ")") +
                                 lock + R"(", "controls": ["N1"], "answer": [2]}])");
        t.row("props", R"(["glint", "sparkle", {}])");
    }
    VisualPtr sparkleOf(const std::string& lock) {
        VisualPtr l = find(lock);
        return l ? l->find("glint") : nullptr;
    }
    bool glitters(const VisualPtr& holder) {
        VisualPtr g = holder ? holder->find("gliter") : nullptr;
        return g && g->visible() && g->currentFrame() >= 2;
    }
};

TEST_F(SparkleCopies, ACopyStopsOnceTheLockIsSolvedOnTheOther) {
    resume("main1");
    ASSERT_TRUE(sparkleOf("lockA") && sparkleOf("lockB"));
    EXPECT_TRUE(glitters(sparkleOf("lockA")));
    EXPECT_TRUE(glitters(sparkleOf("lockB")));
    VisualPtr loose = room->sceneVisual()->child("glint");
    EXPECT_TRUE(glitters(loose));
    tapVisual(find("lockA")->find("N1"));
    ASSERT_TRUE(flag("done"));
    EXPECT_EQ(frame("lockB"), 1) << "the copy stays as it was";
    EXPECT_FALSE(glitters(sparkleOf("lockB"))) << "but it no longer sparkles";
    EXPECT_TRUE(glitters(loose)) << "a holder outside the locks goes on";
    advance(1000);
    EXPECT_EQ(frame("lockA"), 5);
    EXPECT_FALSE(glitters(sparkleOf("lockB")));
}

TEST_F(SparkleCopies, ShownWithItsFlagSetAHolderRestsHidden) {
    // A lock solved elsewhere: the holder of a lock still on picture 1 is off.
    t.symbol("T_Dead", animSymbol(5, "1", R"(
        {"name": "glint", "symbol": "T_Holder", "at": [120, 20]})"));
    t.place("main1", "lockC", "T_Dead", 800, 400);
    t.row("puzzles", R"(["main1", "stepped", {"flag": "done", "name": "lockC", "controls": ["N1"],
                                              "answer": [2], "anim": [0, 0, 0]}])");
    resume("main1", {}, {"done"});
    EXPECT_FALSE(glitters(sparkleOf("lockC")));
    EXPECT_TRUE(glitters(room->sceneVisual()->child("glint")));
}

}  // namespace
}  // namespace bv::test
