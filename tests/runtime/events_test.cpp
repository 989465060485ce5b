// Pointer events, hit testing, bubbling, keyed handlers, dragging and tweens.
#include <gtest/gtest.h>

#include "runtime/stage.h"

namespace bv {
namespace {

Shape box(double x, double y, double w, double h, bool hitOnly = false) {
    Shape s;
    s.kind = Shape::Kind::Rect;
    s.box = {x, y, w, h};
    s.fill.kind = Paint::Kind::Solid;
    s.hitOnly = hitOnly;
    return s;
}

// The shape starts at the visual's own origin and the offset goes into the position, so x and y
// are in the parent's space and nested boxes add up.
VisualPtr boxVisual(const std::string& name, double x, double y, double w, double h) {
    auto v = Visual::make(name);
    v->setShapes({box(0, 0, w, h)});
    v->setPos(x, y);
    return v;
}

struct EventsTest : ::testing::Test {
    // Must come before stage, which takes a reference to it during construction; members are built
    // in the order they are declared.
    Clock clock;
    Stage stage{clock};
    std::vector<std::string> log;
    // Logs target>currentTarget: the visual that was hit, then the one whose handler is running.
    // While an event bubbles the first stays the same and the second changes.
    Handler record(const std::string& tag) {
        return [this, tag](Event& e) {
            log.push_back(tag + ":" + e.target->name() + ">" + e.currentTarget->name());
        };
    }
    void tap(Point p) {
        stage.pointerDown(p);
        stage.pointerUp(p);
    }
};

TEST_F(EventsTest, TheTopmostDeepestVisualIsTheTargetAndEventsBubble) {
    auto panel = boxVisual("panel", 100, 100, 400, 300);
    auto button = boxVisual("button", 50, 50, 100, 60);  // inside panel
    auto label = boxVisual("label", 10, 10, 20, 20);     // inside button
    button->addChild(label);
    panel->addChild(button);
    stage.root()->addChild(panel);
    panel->on(EventType::Tap, "p", record("tap"));
    button->on(EventType::Tap, "b", record("tap"));

    // The offsets add up to 100 + 50 + 10 = 160, so the label covers 160 to 180 on both axes. It
    // has no handler of its own, yet remains the target while the button and the panel handle the
    // tap.
    tap({165, 165});  // on the label
    EXPECT_EQ(log, (std::vector<std::string>{"tap:label>button", "tap:label>panel"}));

    log.clear();
    button->on(EventType::Tap, "stop", [](Event& e) { e.stopPropagation(); });
    // Past the label's edge at 180 but still on the button, which reaches 250 by 210. The button's
    // own "tap" entry is logged and the panel's is missing, because propagation stopped on the
    // button.
    tap({190, 190});
    EXPECT_EQ(log, (std::vector<std::string>{"tap:button>button"}));
}

TEST_F(EventsTest, HiddenVisualsAndPointerFlagsShapeTheHit) {
    auto back = boxVisual("back", 0, 0, 200, 200);
    auto cover = boxVisual("cover", 0, 0, 200, 200);
    stage.root()->addChild(back);
    stage.root()->addChild(cover);
    EXPECT_EQ(stage.root()->hitTest({50, 50}), cover.get());
    cover->setVisible(false);
    EXPECT_EQ(stage.root()->hitTest({50, 50}), back.get());
    cover->setVisible(true);
    cover->setTakesPointer(false);  // a sheet of glass: the pointer goes through
    EXPECT_EQ(stage.root()->hitTest({50, 50}), back.get());

    // A button whose parts do not take the pointer themselves.
    auto button = boxVisual("btn", 300, 0, 100, 100);
    button->addChild(boxVisual("part", 10, 10, 20, 20));
    button->setChildrenTakePointer(false);
    stage.root()->addChild(button);
    // The point is (15, 15) inside the button and so lies on the part, which covers 10 to 30. With
    // the children shut out, the hit falls back to the button rather than to whatever is behind
    // it.
    EXPECT_EQ(stage.root()->hitTest({315, 15}), button.get());
}

TEST_F(EventsTest, AnInvisibleHitShapeTakesThePointerBeyondTheDrawing) {
    auto small = Visual::make("small");
    // The second box runs from -23 to 33, which at position 500 covers 477 to 533. So 480 hits
    // although the drawn box only starts at 500, and 470 misses. The bounds include the hit-only
    // shape as well: 56 wide, not 10.
    small->setShapes({box(0, 0, 10, 10), box(-23, -23, 56, 56, true)});
    small->setPos(500, 500);
    stage.root()->addChild(small);
    EXPECT_EQ(stage.root()->hitTest({480, 480}), small.get());
    EXPECT_EQ(stage.root()->hitTest({470, 470}), nullptr);
    Rect b = small->bounds();
    EXPECT_NEAR(b.w, 56, 0.5);
}

TEST_F(EventsTest, HitTestingFollowsRotationAndScale) {
    auto v = boxVisual("v", 600, 300, 100, 20);
    v->setRotation(90);  // now covers x 580..600, y 300..400
    v->setScale(1);
    stage.root()->addChild(v);
    // A quarter turn takes local (x, y) to (-y, x), so this is local (90, 10): 600 - 10 = 590 and
    // 300 + 90 = 390.
    EXPECT_EQ(stage.root()->hitTest({590, 390}), v.get());
    EXPECT_EQ(stage.root()->hitTest({650, 310}), nullptr);
    v->setScaleXY(2, 1);
    // The scale applies along the visual's own axes before the turn, so doubling its width
    // stretches it down the stage to y 500. This point is local (95, 10).
    EXPECT_EQ(stage.root()->hitTest({590, 490}), v.get());
}

TEST_F(EventsTest, KeyedHandlersAddOnceAndRemoveExactly) {
    auto v = boxVisual("v", 0, 0, 100, 100);
    stage.root()->addChild(v);
    int a = 0, b = 0;
    v->on(EventType::Press, "a", [&](Event&) { ++a; });
    // The key "a" is already taken for this event, so this handler is ignored instead of replacing
    // the first. If it ran, the count would jump by 100.
    v->on(EventType::Press, "a", [&](Event&) { a += 100; });
    v->on(EventType::Press, "b", [&](Event&) { ++b; });
    stage.pointerDown({10, 10});
    stage.pointerUp({10, 10});
    EXPECT_EQ(a, 1);
    v->off(EventType::Press, "b");
    // Removing a key that was never added must do nothing, and "a" has to keep working afterwards.
    v->off(EventType::Press, "zzz");
    stage.pointerDown({10, 10});
    stage.pointerUp({10, 10});
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 1);
}

TEST_F(EventsTest, ATapNeedsPressAndReleaseOnTheSameVisual) {
    auto a = boxVisual("a", 0, 0, 100, 100);
    auto b = boxVisual("b", 200, 0, 100, 100);
    stage.root()->addChild(a);
    stage.root()->addChild(b);
    a->on(EventType::Tap, "t", record("tap"));
    b->on(EventType::Tap, "t", record("tap"));
    stage.pointerDown({10, 10});
    stage.pointerUp({210, 10});
    EXPECT_TRUE(log.empty());
    stage.pointerDown({10, 10});
    stage.pointerLeft();  // the pointer left the window: the press is dropped
    stage.pointerUp({10, 10});
    EXPECT_TRUE(log.empty());
    tap({10, 10});
    EXPECT_EQ(log.size(), 1u);
}

// The handler takes the visual off its parent and then resets the test's own pointer, which it
// captured by reference. The event must still reach the root, so dispatch cannot depend on the
// tree or on outside references staying as they were when the tap began.
TEST_F(EventsTest, AHandlerMayRemoveTheVisualItRunsOn) {
    auto v = boxVisual("v", 0, 0, 100, 100);
    stage.root()->addChild(v);
    int later = 0;
    v->on(EventType::Tap, "gone", [&](Event&) {
        v->removeFromParent();
        v.reset();
    });
    stage.root()->on(EventType::Tap, "root", [&](Event&) { ++later; });
    tap({10, 10});
    EXPECT_EQ(later, 1);
}

TEST_F(EventsTest, DraggingFollowsThePointerInTheParentsSpace) {
    auto holder = boxVisual("holder", 100, 100, 10, 10);
    holder->setScale(2);
    auto item = boxVisual("item", 10, 10, 20, 20);
    holder->addChild(item);
    stage.root()->addChild(holder);
    // The holder sits at 100 with scale 2, so stage 130 is local (130 - 100) / 2 = 15. The grab
    // offset of 5 is kept for the whole drag: at stage 230 the pointer is at local 65, which puts
    // the item at 60.
    stage.pointerDown({130, 130});  // local (15, 15): 5 px into the item
    stage.startDrag(item);
    stage.pointerMove({230, 130});  // 100 stage px = 50 local px
    EXPECT_DOUBLE_EQ(item->x(), 60);
    EXPECT_DOUBLE_EQ(item->y(), 10);
    stage.stopDrag();
    stage.pointerMove({500, 500});
    EXPECT_DOUBLE_EQ(item->x(), 60);
}

TEST_F(EventsTest, BoundingBoxesOverlap) {
    auto a = boxVisual("a", 0, 0, 100, 100);
    auto b = boxVisual("b", 99, 99, 10, 10);
    stage.root()->addChild(a);
    stage.root()->addChild(b);
    EXPECT_TRUE(a->overlaps(*b));
    // The first box ends at 100 and this one now starts there. Edges that only touch do not count
    // as an overlap, while the single shared pixel at 99 did.
    b->setPos(100, 0);
    EXPECT_FALSE(a->overlaps(*b));
    b->setPos(50, 50);
    // Now well inside the other box, so only its being hidden can make the answer false.
    b->setVisible(false);
    EXPECT_FALSE(a->overlaps(*b));
}

TEST_F(EventsTest, TweensMoveOnTheFrameTickAndEndExactly) {
    auto v = boxVisual("v", 0, 0, 10, 10);
    stage.root()->addChild(v);
    auto owner = std::make_shared<int>(0);
    int done = 0;
    stage.tween(v, {.x = 300.0, .rotation = 90.0}, 300, owner, [&] { ++done; });
    clock.advance(150);
    // The move covers 300 px in 300 ms, about 1 px for each ms. Frames come every 33 ms or so, and
    // the last one before 150 may be nearly a whole frame old, hence the 34.
    EXPECT_NEAR(v->x(), 150, 34);  // a frame's worth of slack
    EXPECT_EQ(done, 0);
    clock.advance(150);
    EXPECT_DOUBLE_EQ(v->x(), 300);
    EXPECT_DOUBLE_EQ(v->rotation(), 90);
    EXPECT_EQ(done, 1);
    clock.advance(1000);
    EXPECT_EQ(done, 1);
}

TEST_F(EventsTest, ATweenDiesWithItsOwnerAndANewOneReplacesIt) {
    auto v = boxVisual("v", 0, 0, 10, 10);
    stage.root()->addChild(v);
    auto scene = std::make_shared<int>(0);
    int done = 0;
    stage.tween(v, {.y = 100.0}, 200, scene, [&] { ++done; });
    clock.advance(100);
    scene.reset();
    clock.advance(500);
    EXPECT_EQ(done, 0);
    // Once the owner is gone the visual stays where the last frame left it. The tween neither
    // jumps to its end value nor calls its completion.
    EXPECT_LT(v->y(), 100);

    auto owner = std::make_shared<int>(0);
    stage.tween(v, {.x = 50.0}, 200, owner, [&] { done += 10; });
    // A second tween of the same visual takes over from the first, whose completion never runs.
    // The count ends at 1, where 11 would mean that both had finished.
    stage.tween(v, {.x = 80.0}, 200, owner, [&] { done += 1; });
    clock.advance(500);
    EXPECT_EQ(done, 1);
    EXPECT_DOUBLE_EQ(v->x(), 80);
}

TEST_F(EventsTest, ApplicationEventsAreKeyed) {
    int backs = 0;
    stage.onApp(AppEvent::Back, "exit", [&] { ++backs; });
    // As with handlers on visuals, a key already in use keeps its first handler: a replacement
    // would give 10, and both running would give 11.
    stage.onApp(AppEvent::Back, "exit", [&] { backs += 10; });
    stage.fireApp(AppEvent::Back);
    stage.offApp(AppEvent::Back, "exit");
    stage.fireApp(AppEvent::Back);
    EXPECT_EQ(backs, 1);
}

TEST_F(EventsTest, TheHandCursorShowsOverHandVisuals) {
    auto v = boxVisual("v", 0, 0, 100, 100);
    v->addChild(boxVisual("inner", 0, 0, 50, 50));
    v->setHandCursor(true);
    stage.root()->addChild(v);
    // The pointer is over "inner", which has no hand flag of its own. The cursor still shows
    // because its parent has one.
    stage.pointerMove({10, 10});
    EXPECT_TRUE(stage.wantsHandCursor());
    stage.pointerMove({500, 500});
    EXPECT_FALSE(stage.wantsHandCursor());
}

}  // namespace
}  // namespace bv
