// Scene glows on a tiny level: one glow number marks a place of its own in
// each scene that labels a picture for it, and a glow asked for in an inner
// view leaves the inspected slot as it is when the level says so.
#include "tests/room/support/tiny_room.h"

namespace bv::test {
namespace {

class SceneGlows : public TinyRoom {
protected:
    void base() override {
        t.flags({"seen"});
        t.scene("main2");
        t.scene("iner1");
        t.place("iner1", "closeBtn1", "T_Button", 540, 300);
        t.level.put("views", parseJson(R"([[4, "iner1"]])").value());
        // Picture 50 is the glow wherever no label says otherwise; main2 has its own.
        t.symbol("T_Glows", R"({"frames": 52, "stop": [50, 51, 52],
                                "labels": {"50 main2": 51, "3 iner1": 52}, "pointer": false})");
        t.symbol("T_Clip",
                 R"({"children": [{"name": "FreeZoomHintpath_mc", "symbol": "T_Glows"}]})");
        t.setting("clip", R"("T_Clip")");
        t.level.put("hints", parseJson(R"({"main1": [["else", "glow 50 free"]],
                                            "main2": [["else", "glow 50 free"]],
                                            "iner1": [["else", "glow 3 free"]]})")
                                 .value());
    }
    void pressHint() { tapVisual(room->gameMc().mcGamePlayUI()->child("hint_btn")); }
    VisualPtr glows() const { return room->hintOverlay("FreeZoomHintpath_mc"); }
};

TEST_F(SceneGlows, AGlowNumberShowsThePictureItsSceneLabels) {
    struct Case {
        const char* scene;
        int picture;
    } cases[] = {
        {"main1", 50},  // no label for main1: the number itself
        {"main2", 51},  // "50 main2"
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        fresh();
        resume(c.scene);
        pressHint();
        ASSERT_TRUE(glows()->visible());
        EXPECT_EQ(glows()->currentFrame(), c.picture);
        EXPECT_TRUE(shell.hintRequests.empty()) << "a free glow is never charged";
    }
}

TEST_F(SceneGlows, AGlowInAnInnerViewRestoresTheSlotUnlessTheLevelKeepsItBlank) {
    for (bool restores : {true, false}) {
        SCOPED_TRACE(restores ? "restores (the default)" : "keeps it blank");
        fresh();
        if (!restores) t.setting("innerGlowRestores", "false");
        resume("main1", {{4, 1}});
        tapVisual(room->slotView(1));
        advance(40);
        ASSERT_EQ(room->scene(), "iner1");
        VisualPtr icon = room->slotView(1)->find("icon");
        ASSERT_NE(icon->currentFrame(), 4) << "the inspected slot shows empty";
        pressHint();
        EXPECT_EQ(room->scene(), "iner1");
        EXPECT_EQ(glows()->currentFrame(), 52) << "the inner view's own picture";
        EXPECT_EQ(icon->currentFrame() == 4, restores);
        // Closing the view gives the slot back either way.
        tap("closeBtn1");
        EXPECT_EQ(room->scene(), "main1");
        EXPECT_EQ(icon->currentFrame(), 4);
    }
}

}  // namespace
}  // namespace bv::test
