// What marks the stage changed, and timelines nobody can see: a change marks
// a visual (and its ancestors) only when it shows now or showed at the last
// frame, and a playing timeline that is not drawn and has no scripts stops
// ticking without anyone being able to tell from what it reports.
#include <gtest/gtest.h>

#include "runtime/stage.h"
#include "runtime/symbols.h"

namespace bv {
namespace {

const char* kLibrary = R"({
  "symbols": {
    "Dot": {"shapes": [{"circle": [0, 0, 4], "fill": "#f5f3ee"}]},
    "Spin": {"frames": 12, "play": true,
             "shapes": [{"circle": [10, 0, 4], "fill": "#ffffff", "frames": [1, 6]},
                        {"circle": [-10, 0, 4], "fill": "#ffffff", "frames": [7, 12]}]},
    "Once": {"frames": 9, "stop": [5, 9],
             "shapes": [{"rect": [0, 0, 10, 10], "fill": "#ff0000", "frames": [1, 4]},
                        {"rect": [0, 0, 10, 10], "fill": "#0000ff", "frames": [5, 9]}]},
    "Steady": {"frames": 4, "play": true,
               "shapes": [{"rect": [0, 0, 20, 20], "fill": "#00ff00", "frames": [1, 4]}],
               "children": [{"name": "dot", "symbol": "Dot", "frames": [1, 4]}]},
    "Blink": {"frames": 4, "play": true,
              "children": [{"name": "dot", "symbol": "Dot", "frames": [1, 2]}]}
  }
})";

constexpr uint8_t kAnyMark = Visual::kChanged | Visual::kChildChanged;

struct ChangesTest : ::testing::Test {
    Clock clock;
    Stage stage{clock};
    ClassSpace classes;

    void SetUp() override {
        Status s = classes.loadLibraryJson("test", kLibrary);
        ASSERT_TRUE(s) << s.error();
    }
    // What a renderer does after drawing: nothing is marked, and what is
    // drawn has an area.
    void drawn(const Visual& v, bool shows = true) {
        shows = shows && v.visible();
        v.drawState().marks = 0;
        v.drawState().drawn = shows ? Rect{0, 0, 10, 10} : Rect{};
        for (const auto& c : v.children()) drawn(*c, shows);
    }
    void drawnAll() {
        drawn(*stage.root());
        stage.root()->removedAreas().clear();
    }
    bool marked() const { return stage.root()->drawState().marks & kAnyMark; }
};

TEST_F(ChangesTest, OnlyChangesThatShowNowOrShowedBeforeMarkTheStage) {
    VisualPtr shown = Visual::make("shown"), hidden = Visual::make("hidden"),
              inside = Visual::make("inside");
    hidden->setVisible(false);
    hidden->addChild(inside);
    stage.root()->addChild(shown);
    stage.root()->addChild(hidden);
    VisualPtr gone = Visual::make("gone");
    stage.root()->addChild(gone);
    VisualPtr away = Visual::make("away");  // not on the stage
    drawnAll();

    struct Case {
        const char* what;
        std::function<void()> change;
        bool marks;
    };
    const Case cases[] = {
        {"a shown visual moves", [&] { shown->setX(5); }, true},
        {"the same value again", [&] { shown->setX(5); }, false},
        {"a shown visual's text", [&] { shown->setText("12"); }, true},
        {"a hidden visual moves", [&] { hidden->setPos(3, 4); }, false},
        {"inside a hidden one", [&] { inside->setShapes({Shape{}}); }, false},
        {"off the stage", [&] { away->setAlpha(0.5); }, false},
        {"a hidden one is shown", [&] { hidden->setVisible(true); }, true},
        {"a shown one is hidden", [&] { shown->setVisible(false); }, true},
        {"a shown one is taken off", [&] { stage.root()->removeChild(gone); }, true},
        {"one put on the stage", [&] { stage.root()->addChild(away); }, true},
    };
    for (const Case& c : cases) {
        drawnAll();
        c.change();
        EXPECT_EQ(marked(), c.marks) << c.what;
    }
}

TEST_F(ChangesTest, TakingADrawnVisualOffLeavesItsAreaOnTheRoot) {
    VisualPtr panel = Visual::make("panel"), button = Visual::make("button");
    panel->addChild(button);
    stage.root()->addChild(panel);
    drawnAll();
    button->drawState().drawn = {100, 50, 30, 20};
    panel->removeChild(button);
    ASSERT_EQ(stage.root()->removedAreas().size(), 1u);
    EXPECT_EQ(stage.root()->removedAreas()[0].x, 100);
    EXPECT_TRUE(panel->drawState().marks & Visual::kChildChanged);
    EXPECT_TRUE(button->drawState().drawn.empty());
    // Put back, it is drawn afresh and its old area is not reported twice.
    stage.root()->removedAreas().clear();
    panel->addChild(button);
    EXPECT_TRUE(button->drawState().marks & Visual::kChanged);
    EXPECT_TRUE(button->drawState().marks & Visual::kMoved);
    EXPECT_TRUE(stage.root()->removedAreas().empty());
}

TEST_F(ChangesTest, AStepMarksOnlyWhenThePictureDiffers) {
    VisualPtr spin = classes.getClass("Spin");
    VisualPtr steady = classes.getClass("Steady");
    stage.root()->addChild(spin);
    stage.root()->addChild(steady);
    drawnAll();
    // Frame 1 to 2 shows the same shapes; 6 to 7 swaps them.
    clock.advance(1000 / 30 + 1);
    EXPECT_EQ(spin->currentFrame(), 2);
    EXPECT_EQ(steady->currentFrame(), 2);
    EXPECT_FALSE(marked());
    for (int i = 0; i < 5; ++i) clock.advance(1000 / 30 + 1);
    EXPECT_EQ(spin->currentFrame(), 7);
    EXPECT_TRUE(spin->drawState().marks & Visual::kChanged);
    EXPECT_FALSE(steady->drawState().marks & kAnyMark);
}

// A hidden or off-stage timeline next to a twin that ticks on the stage: they
// report the same frames and playing state at every moment, and the hidden
// one costs no frame ticks.
struct Hiding {
    const char* what;
    const char* symbol;
    bool hideParent;  // hidden through its parent rather than itself
    bool offStage;
    int jumpTo;  // gotoAndPlay this picture first (0: as made)
};

void PrintTo(const Hiding& h, std::ostream* os) {
    *os << h.what;
}

class SleepingTimeline : public ChangesTest, public ::testing::WithParamInterface<Hiding> {};

TEST_P(SleepingTimeline, ReportsWhatTickingWouldAndWakesWhenShown) {
    const Hiding& h = GetParam();
    VisualPtr twin = classes.getClass(h.symbol, "twin");
    VisualPtr sleeper = classes.getClass(h.symbol, "sleeper");
    VisualPtr holder = Visual::make("holder");
    holder->addChild(sleeper);
    if (!h.offStage) stage.root()->addChild(holder);
    stage.root()->addChild(twin);
    (h.hideParent ? holder : sleeper)->setVisible(false);
    for (const VisualPtr& v : {twin, sleeper}) {
        if (h.jumpTo)
            v->gotoAndPlay(h.jumpTo);
        else if (!v->isPlaying())
            v->play();
    }
    auto same = [&](const char* when) {
        EXPECT_EQ(sleeper->currentFrame(), twin->currentFrame()) << h.what << ", " << when;
        EXPECT_EQ(sleeper->isPlaying(), twin->isPlaying()) << h.what << ", " << when;
        EXPECT_EQ(sleeper->currentLabel(), twin->currentLabel()) << h.what << ", " << when;
    };
    for (int ms : {1, 33, 34, 100, 250, 1000, 7}) {
        clock.advance(ms);
        same("hidden");
    }
    EXPECT_EQ(stage.ticking(), twin->isPlaying() ? 1u : 0u) << h.what;
    // Shown again, it ticks in step from the next frame on.
    if (h.offStage) stage.root()->addChildAt(holder, 0);
    (h.hideParent ? holder : sleeper)->setVisible(true);
    EXPECT_EQ(stage.sleeping(), 0u) << h.what;
    same("shown");
    for (int ms : {33, 34, 500}) {
        clock.advance(ms);
        same("shown, later");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SleepingTimeline,
    ::testing::Values(Hiding{"a looping spinner, hidden", "Spin", false, false, 0},
                      Hiding{"a looping spinner, parent hidden", "Spin", true, false, 0},
                      Hiding{"a looping spinner, off the stage", "Spin", false, true, 0},
                      Hiding{"one that stops on a picture", "Once", false, false, 1},
                      Hiding{"one that stops, started past the first stop", "Once", true, false, 6},
                      Hiding{"still children over every picture", "Steady", false, false, 0}));

TEST_F(ChangesTest, AHiddenSpinnerLeavesTheClockNothingToDo) {
    VisualPtr spin = classes.getClass("Spin");
    stage.root()->addChild(spin);
    spin->setVisible(false);
    clock.advance(100);
    EXPECT_EQ(stage.ticking(), 0u);
    EXPECT_FALSE(clock.untilNextDue().has_value());
    spin->setVisible(true);
    EXPECT_EQ(stage.ticking(), 1u);
    EXPECT_TRUE(clock.untilNextDue().has_value());
}

TEST_F(ChangesTest, TimelinesThatMustRunOnTimeKeepTicking) {
    struct Case {
        const char* what;
        const char* symbol;
        bool script;
    };
    const Case cases[] = {
        {"a picture script", "Spin", true},
        {"children that come and go", "Blink", false},
    };
    for (const Case& c : cases) {
        VisualPtr v = classes.getClass(c.symbol);
        int runs = 0;
        if (c.script) v->addFrameScript(3, [&](Visual&) { ++runs; });
        stage.root()->addChild(v);
        v->setVisible(false);
        clock.advance(1000);
        EXPECT_EQ(stage.sleeping(), 0u) << c.what;
        if (c.script) {
            EXPECT_GE(runs, 2) << c.what;
        } else {
            EXPECT_EQ(v->child("dot") != nullptr, v->currentFrame() <= 2) << c.what;
        }
        stage.root()->removeChild(v);
    }
    // A script added to a sleeping one wakes it, so the script runs on time.
    VisualPtr late = classes.getClass("Spin");
    stage.root()->addChild(late);
    late->setVisible(false);
    clock.advance(200);
    ASSERT_EQ(stage.sleeping(), 1u);
    int runs = 0;
    int next = late->currentFrame() % 12 + 1;
    late->addFrameScript(next, [&](Visual&) { ++runs; });
    EXPECT_EQ(stage.sleeping(), 0u);
    clock.advance(1000 / 30 + 1);
    EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace bv
