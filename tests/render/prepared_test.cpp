// Drawing ahead and drawing less: what covers the whole stage hides what is
// under it; a cover's picture is kept and drawn ahead, so showing it again
// draws only what changed in it; a new stage whose picture is not ready is
// held back a few frames rather than drawn in one long one; animations that
// nothing covers float over the layers; pictures of several frames are laid
// on from images made once. Through all of it the kept frame is, pixel for
// pixel, what a whole drawing gives.
#include <cairo.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <memory>

#include "render/render.h"
#include "runtime/symbols.h"

namespace bv {
namespace {

constexpr int W = Renderer::kWidth, H = Renderer::kHeight;

Color hex(const char* h) {
    Color c;
    Color::parse(h, c);
    return c;
}

Shape rect(Rect box, const char* fill) {
    Shape s;
    s.kind = Shape::Kind::Rect;
    s.box = box;
    s.fill.kind = Paint::Kind::Solid;
    s.fill.color = hex(fill);
    return s;
}

Shape gradient(Rect box, const char* a, const char* b) {
    Shape s = rect(box, a);
    s.fill.kind = Paint::Kind::Linear;
    s.fill.from = {box.x, box.y};
    s.fill.to = {box.x, box.bottom()};
    s.fill.stops = {{0, hex(a)}, {1, hex(b)}};
    return s;
}

Shape ring(double x, double y, double r, const char* fill, const char* stroke, double sw = 3) {
    Shape s;
    s.kind = Shape::Kind::Ellipse;
    s.box = {x - r, y - r, 2 * r, 2 * r};
    s.fill.kind = Paint::Kind::Solid;
    s.fill.color = hex(fill);
    s.stroke = hex(stroke);
    s.strokeWidth = sw;
    return s;
}

VisualPtr node(const std::string& name, std::vector<Shape> shapes, double x = 0, double y = 0) {
    VisualPtr v = Visual::make(name);
    v->setShapes(std::move(shapes));
    v->setPos(x, y);
    return v;
}

// A symbol of `frames` pictures, picture f showing shapes(f).
std::shared_ptr<Symbol> symbol(const std::string& name, int frames,
                               const std::function<std::vector<Shape>(int)>& shapes) {
    auto s = std::make_shared<Symbol>();
    s->name = name;
    s->library = "test";
    s->frames = frames;
    for (int f = 1; f <= frames; ++f)
        for (Shape& sh : shapes(f)) s->shapes.push_back({f, f, sh});
    return s;
}

VisualPtr instance(const std::shared_ptr<Symbol>& s, const std::string& name, double x = 0,
                   double y = 0) {
    VisualPtr v = Visual::make(name);
    v->attachSymbol(s);
    v->stop();
    v->setPos(x, y);
    return v;
}

// A room as a symbol: a backdrop of two bands that fill the stage (a cover),
// things on it, and one thing that varies with `mark`.
struct Room {
    std::shared_ptr<Symbol> sym;
    explicit Room(const std::string& name, const char* wall) {
        sym = symbol(name, 1, [wall](int) {
            return std::vector<Shape>{gradient({0, 0, 1280, 430}, wall, "#b9a67f"),
                                      gradient({0, 430, 1280, 290}, "#8a5a3b", "#5e3b26"),
                                      ring(300, 300, 80, "#3d4f63", "#f5f3ee"),
                                      ring(900, 250, 60, "#f2c14e", "#8a6d2a")};
        });
    }
    // A fresh instance, as a room engine makes one for each visit.
    VisualPtr make(int mark = 0) const {
        VisualPtr v = instance(sym, "scene");
        v->addChild(node("box", {rect({0, 0, 120, 90}, "#6cc04a")}, 500, 500));
        VisualPtr thing = node("thing", {ring(0, 0, 30, "#e4572e", "#1d232b")}, 700, 560);
        thing->setVisible(mark % 2 == 0);
        v->addChild(thing);
        return v;
    }
};

// The stage: the shell's backdrop under everything, the room's layer, a
// display over the room with a toggle button.
struct Screen {
    VisualPtr root = Visual::make("root");
    VisualPtr backdrop = node("backdrop", {rect({0, 0, 1280, 720}, "#ff0000")});
    VisualPtr scenes = Visual::make("scenes");
    VisualPtr hud = Visual::make("hud");
    VisualPtr scene;
    Screen() {
        root->addChild(backdrop);
        root->addChild(scenes);
        root->addChild(hud);
        auto toggle = symbol("toggle", 2, [](int f) {
            return std::vector<Shape>{ring(0, 0, 28, f == 1 ? "#3fb6a8" : "#e4572e", "#1d232b")};
        });
        VisualPtr b = instance(toggle, "button", 60, 60);
        b->setHandCursor(true);
        hud->addChild(b);
        hud->addChild(node("strip", {rect({300, 620, 680, 90}, "#2f3e4e")}));
    }
    void show(VisualPtr s) {
        if (scene) scene->removeFromParent();
        scene = std::move(s);
        scenes->addChild(scene);
    }
};

::testing::AssertionResult sameFrame(cairo_surface_t* got, cairo_surface_t* want) {
    int stride = cairo_image_surface_get_stride(want);
    int differ = 0, fx = -1, fy = -1;
    for (int y = 0; y < H; ++y) {
        auto a = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(got) + y * stride);
        auto b = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(want) + y * stride);
        for (int x = 0; x < W; ++x)
            if (a[x] != b[x] && !differ++) fx = x, fy = y;
    }
    if (!differ) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << differ << " pixels differ, the first at (" << fx << ", " << fy << ")";
}

uint32_t pixel(cairo_surface_t* s, int x, int y) {
    cairo_surface_flush(s);
    int stride = cairo_image_surface_get_stride(s);
    return reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(s) + y * stride)[x];
}

// Allows n pieces of work.
std::function<bool()> allow(int n) {
    return [n]() mutable { return n-- > 0; };
}

struct Prepared : ::testing::Test {
    Renderer kept, whole;
    Screen stage;
    ::testing::AssertionResult exact() {
        return sameFrame(kept.frame(), whole.drawToSurface(*stage.root));
    }
};

// A whole drawing leaves out what lies under a stage-filling cover, and only
// then: whatever shows through anywhere still has what is under it drawn.
TEST(Covers, HideWhatIsUnderThemOnlyWhenTheyFillEveryPixel) {
    struct Case {
        const char* what;
        std::function<void(Visual&)> make;
        bool covers;
    };
    const Case cases[] = {
        {"two bands on whole pixels", [](Visual&) {}, true},
        {"a band ending half a pixel short", [](Visual& v) { v.ownShapes()[0].box.h = 429.5; },
         false},
        {"a colour stop that lets light through",
         [](Visual& v) { v.ownShapes()[1].fill.stops[1].color.a = 0.9; }, false},
        {"the cover faded", [](Visual& v) { v.setAlpha(0.95); }, false},
        {"moved by half a pixel", [](Visual& v) { v.setPos(0, 0.5); }, false},
        {"turned a little", [](Visual& v) { v.setRotation(0.5); }, false},
    };
    Renderer r;
    for (const Case& c : cases) {
        VisualPtr root = Visual::make("root");
        // Under it, a colour no picture of the cover has.
        root->addChild(node("under", {rect({0, 0, 1280, 720}, "#ff00ff")}));
        VisualPtr cover = node("cover", {gradient({0, 0, 1280, 430}, "#d8c79f", "#b9a67f"),
                                         gradient({0, 430, 1280, 290}, "#8a5a3b", "#5e3b26")});
        c.make(*cover);
        root->addChild(cover);
        cairo_surface_t* with = cairo_surface_reference(r.drawToSurface(*root));
        std::vector<uint32_t> a;
        for (int y : {0, 429, 430, 719})
            for (int x : {0, 640, 1279}) a.push_back(pixel(with, x, y));
        cairo_surface_destroy(with);
        root->children()[0]->setVisible(false);
        cairo_surface_t* without = r.drawToSurface(*root);
        std::vector<uint32_t> b;
        for (int y : {0, 429, 430, 719})
            for (int x : {0, 640, 1279}) b.push_back(pixel(without, x, y));
        if (c.covers)
            EXPECT_EQ(a, b) << c.what << ": what lies under shows";
        else
            EXPECT_NE(a, b) << c.what << ": taken for a cover";
    }
}

TEST_F(Prepared, ACoverShownAgainDrawsOnlyWhatChangedInIt) {
    Room hall("hall", "#d8c79f"), shop("shop", "#9fb8d8");
    stage.show(hall.make());
    kept.update(*stage.root);
    ASSERT_TRUE(exact());
    int64_t first = kept.stats().coverPixels;
    EXPECT_EQ(first, int64_t(W) * H) << "the hall's picture is drawn once, whole";

    stage.show(shop.make());
    kept.update(*stage.root);
    EXPECT_TRUE(exact());
    // Back in the hall, as it was: nothing of it drawn again.
    int64_t before = kept.stats().coverPixels;
    stage.show(hall.make());
    kept.update(*stage.root);
    EXPECT_TRUE(exact());
    EXPECT_EQ(kept.stats().coverPixels, before);
    // Back again with one thing gone: only around it.
    stage.show(shop.make());
    kept.update(*stage.root);
    before = kept.stats().coverPixels;
    stage.show(hall.make(1));
    kept.update(*stage.root);
    EXPECT_TRUE(exact());
    int64_t drawn = kept.stats().coverPixels - before;
    EXPECT_GT(drawn, 0);
    EXPECT_LT(drawn, int64_t(W) * H / 4);
}

TEST_F(Prepared, ARoomDrawnAheadCostsNothingWhenItShowsAndThenTheStageIsStill) {
    Room hall("hall", "#d8c79f"), shop("shop", "#9fb8d8");
    stage.show(hall.make());
    kept.update(*stage.root);
    EXPECT_FALSE(kept.preparing());
    // What is no cover is let go.
    kept.ahead(node("glass", {rect({0, 0, 1280, 720}, "#ffffff80")}), *stage.scenes);
    EXPECT_FALSE(kept.preparing());

    int64_t before = kept.stats().coverPixels;
    kept.ahead(shop.make(), *stage.scenes);
    EXPECT_TRUE(kept.preparing());
    EXPECT_TRUE(kept.prepare(allow(3)));
    EXPECT_LT(kept.stats().coverPixels - before, int64_t(W) * H) << "drawn in one piece";
    EXPECT_FALSE(kept.prepare(allow(1000)));
    EXPECT_EQ(kept.stats().coverPixels - before, int64_t(W) * H);
    EXPECT_FALSE(kept.pending(*stage.root)) << "drawing ahead shows nothing";

    // The shop shows as it was drawn: its picture is laid on, nothing drawn.
    before = kept.stats().coverPixels;
    stage.show(shop.make());
    EXPECT_FALSE(kept.update(*stage.root).empty());
    EXPECT_TRUE(exact());
    EXPECT_EQ(kept.stats().coverPixels, before);
    // The same shop asked for ahead again: nothing to do.
    kept.ahead(shop.make(), *stage.scenes);
    EXPECT_FALSE(kept.preparing());

    // Still, it draws nothing more.
    int64_t redraws = kept.stats().redraws;
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(kept.update(*stage.root).empty());
        EXPECT_FALSE(kept.pending(*stage.root));
        EXPECT_FALSE(kept.prepare([] {
            ADD_FAILURE() << "a still stage asked for time";
            return true;
        }));
    }
    EXPECT_EQ(kept.stats().redraws, redraws);
}

TEST_F(Prepared, ANewStageNotDrawnYetIsHeldBackUntilItsPictureIsDone) {
    using Clock = std::chrono::steady_clock;
    Room hall("hall", "#d8c79f"), shop("shop", "#9fb8d8");
    stage.show(hall.make());
    kept.update(*stage.root);
    cairo_surface_t* hallFrame = cairo_surface_reference(whole.drawToSurface(*stage.root));

    stage.show(shop.make());
    // No time at all in this frame: the frame stays the hall's.
    EXPECT_TRUE(kept.update(*stage.root, Clock::now()).empty());
    EXPECT_TRUE(sameFrame(kept.frame(), hallFrame));
    EXPECT_TRUE(kept.pending(*stage.root));
    EXPECT_GT(kept.stats().heldBack, 0);
    // Frames with no time to spare do not hold it back for ever.
    int frames = 1;
    while (kept.update(*stage.root, Clock::now()).empty() && frames < 50) ++frames;
    EXPECT_LT(frames, 50) << "held back for good";
    EXPECT_TRUE(exact());
    EXPECT_FALSE(kept.pending(*stage.root));
    cairo_surface_destroy(hallFrame);

    // With time to spare it shows in the frame it changed in.
    stage.show(hall.make(1));
    EXPECT_FALSE(kept.update(*stage.root, Clock::now() + std::chrono::seconds(5)).empty());
    EXPECT_TRUE(exact());
}

// A sparkle: a looping animation made of its pictures alone.
std::shared_ptr<Symbol> sparkle() {
    return symbol("sparkle", 6, [](int f) {
        double r = 10 + 4 * f;
        return std::vector<Shape>{ring(0, 0, r * 1.4, "#fff6cc40", "#fff6cc", 1),
                                  ring(0, 0, r / 2, "#fffbe6", "#f2c14e", 1.5)};
    });
}

TEST_F(Prepared, AnAnimationNothingDrawsOverFloatsAndStaysExactWhenSomethingDoes) {
    Room hall("hall", "#d8c79f");
    VisualPtr scene = hall.make();
    VisualPtr glint = instance(sparkle(), "glint", 300, 300);
    glint->play();
    scene->addChild(glint);
    stage.show(scene);
    kept.update(*stage.root);
    for (int f = 0; f < 8; ++f) {
        glint->nextFrame();
        auto pixels = kept.stats().pixels;
        kept.update(*stage.root);
        ASSERT_TRUE(exact()) << "frame " << f;
        // Only around the sparkle, and nothing under it drawn again.
        EXPECT_LT(kept.stats().pixels - pixels, 120 * 120) << "frame " << f;
    }
    // Something drawn over it: it goes into the layers, and out again.
    VisualPtr over = node("over", {rect({280, 280, 60, 60}, "#1d232b80")});
    stage.hud->addChild(over);
    for (int f = 0; f < 4; ++f) {
        glint->nextFrame();
        kept.update(*stage.root);
        ASSERT_TRUE(exact()) << "covered, frame " << f;
    }
    over->removeFromParent();
    for (int f = 0; f < 4; ++f) {
        glint->nextFrame();
        kept.update(*stage.root);
        ASSERT_TRUE(exact()) << "uncovered, frame " << f;
    }
}

TEST_F(Prepared, PicturesLaidOnFromImagesDrawAsAWholeDrawingDoes) {
    Room hall("hall", "#d8c79f");
    VisualPtr scene = hall.make();
    // Faded, at a place between pixels, in a faded group, and one that gains
    // a child at its second picture (the same shapes on both).
    VisualPtr a = instance(sparkle(), "a", 200.25, 150.5);
    a->setAlpha(0.6);
    VisualPtr group = node("group", {rect({0, 0, 200, 200}, "#3fb6a8")}, 600, 100);
    group->setAlpha(0.7);
    VisualPtr b = instance(sparkle(), "b", 100, 100);
    group->addChild(b);
    auto same = symbol("socket", 3, [](int) {
        return std::vector<Shape>{ring(0, 0, 40, "#00000000", "#e4572e", 6)};
    });
    VisualPtr c = instance(same, "c", 480, 204);
    scene->addChild(a);
    scene->addChild(group);
    scene->addChild(c);
    stage.show(scene);
    kept.update(*stage.root);
    ASSERT_TRUE(exact());
    for (int f = 1; f <= 7; ++f) {
        a->nextFrame();
        b->nextFrame();
        c->nextFrame();
        if (f == 2) c->addChild(node("glow", {ring(0, 0, 10, "#fff6cc", "#f2c14e")}));
        if (f == 4) b->setVisible(false);
        if (f == 5) b->setVisible(true);
        kept.update(*stage.root);
        ASSERT_TRUE(exact()) << "step " << f;
    }
}

}  // namespace
}  // namespace bv
