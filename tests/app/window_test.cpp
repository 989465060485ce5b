// The window shows the 16:9 stage as large as fits, centred, with bars on
// the other two sides, and maps the pointer through the same view.
#include "app/core/window.h"

#include <gtest/gtest.h>

namespace bv::test {
namespace {

TEST(WindowView, TheStageKeepsItsShapeInEveryWindow) {
    struct Case {
        const char* what;
        int w, h;
        double x, y, vw, vh;
    } cases[] = {
        {"the stage's own size", 1280, 720, 0, 0, 1280, 720},
        {"twice as large", 2560, 1440, 0, 0, 2560, 1440},
        {"wider: bars at the sides", 1920, 720, 320, 0, 1280, 720},
        {"taller: bars above and below", 1280, 1024, 0, 152, 1280, 720},
        {"a small square", 400, 400, 0, 87.5, 400, 225},
        {"a phone held upright", 720, 1280, 0, 437.5, 720, 405},
        {"no size yet", 0, 0, 0, 0.21875, 1, 0.5625},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StageView v = stageView(c.w, c.h);
        EXPECT_DOUBLE_EQ(v.x, c.x);
        EXPECT_DOUBLE_EQ(v.y, c.y);
        EXPECT_DOUBLE_EQ(v.w, c.vw);
        EXPECT_DOUBLE_EQ(v.h, c.vh);
        // Round things stay round: the same scale in both directions.
        EXPECT_DOUBLE_EQ(v.w / 1280, v.h / 720);
    }
}

TEST(WindowView, ThePointerLandsWhereTheStageIsDrawn) {
    StageView wide = stageView(1920, 720);  // bars of 320 at each side
    struct Case {
        double wx, wy, sx, sy;
    } cases[] = {
        {320, 0, 0, 0},          // the stage's top left corner
        {1600, 720, 1280, 720},  // its bottom right
        {960, 360, 640, 360},    // the centre
        {100, 360, -220, 360},   // on the left bar: off the stage
    };
    for (const Case& c : cases) {
        Point p = windowToStage(wide, c.wx, c.wy);
        EXPECT_DOUBLE_EQ(p.x, c.sx) << c.wx;
        EXPECT_DOUBLE_EQ(p.y, c.sy) << c.wy;
    }
    StageView tall = stageView(640, 720);  // half scale, bars of 180 above and below
    Point p = windowToStage(tall, 320, 180 + 90);
    EXPECT_DOUBLE_EQ(p.x, 640);
    EXPECT_DOUBLE_EQ(p.y, 180);
}

}  // namespace
}  // namespace bv::test
