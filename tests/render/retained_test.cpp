// The window's kept frame: after any change, the frame made of partial
// redraws over cached layers is pixel for pixel the frame a whole drawing
// gives, and only what changed is drawn again.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "render/render.h"
#include "runtime/strings.h"
#include "runtime/symbols.h"

namespace bv {
namespace {

Color hex(const char* h) {
    Color c;
    Color::parse(h, c);
    return c;
}

// Without a stroke colour the outline fields keep their defaults and sw is ignored.
Shape filled(Shape::Kind kind, Rect box, const char* fill, const char* stroke = nullptr,
             double sw = 0) {
    Shape s;
    s.kind = kind;
    s.box = box;
    s.fill.kind = Paint::Kind::Solid;
    s.fill.color = hex(fill);
    if (stroke) s.stroke = hex(stroke), s.strokeWidth = sw;
    return s;
}

Shape gradient(Rect box, const char* a, const char* b) {
    Shape s = filled(Shape::Kind::Rect, box, a);
    s.fill.kind = Paint::Kind::Linear;
    // Runs from the top edge to the bottom edge, so the colour changes from row to row. A partial
    // redraw that started the gradient at the wrong place would differ from a whole drawing.
    s.fill.from = {box.x, box.y};
    s.fill.to = {box.x, box.bottom()};
    s.fill.stops = {{0, hex(a)}, {1, hex(b)}};
    return s;
}

Shape words(const std::string& text, double x, double y, double size = 24) {
    Shape s;
    s.kind = Shape::Kind::Text;
    s.text = text;
    // Only the position is given; width and height stay 0, as the text is not fitted to a box.
    s.box = {x, y, 0, 0};
    s.style.size = size;
    return s;
}

// A button showing one of two pictures (on and off), as the sound button does.
VisualPtr toggle(const std::string& name, Shape on, Shape off, double x, double y) {
    auto sym = std::make_shared<Symbol>();
    sym->name = name;
    sym->frames = 2;
    // Each picture is bound to a single frame, 1 to 1 and 2 to 2, so gotoAndStop swaps one for the
    // other without changing the tree.
    sym->shapes = {{1, 1, std::move(on)}, {2, 2, std::move(off)}};
    VisualPtr v = Visual::make(name);
    v->attachSymbol(sym);
    v->setPos(x, y);
    v->setHandCursor(true);
    return v;
}

VisualPtr node(const std::string& name, std::vector<Shape> shapes, double x = 0, double y = 0) {
    VisualPtr v = Visual::make(name);
    v->setShapes(std::move(shapes));
    v->setPos(x, y);
    return v;
}

// A screen in the game's manner: a backdrop, a toggle button and a counter, a
// panel with its own toggle and a faded part, a dimming overlay and a close
// button. The toggles change in place, so each has a layer beneath it, and
// what follows the panel's toggle is cached whole as the last layer.
struct Scene {
    VisualPtr root = Visual::make("root");
    VisualPtr backdrop, spot, deco, button, counter, panel, inner, label, faded, overlay, close,
        hidden, local, extra;

    Scene() {
        using K = Shape::Kind;
        backdrop = node("backdrop", {gradient({0, 0, 1280, 720}, "#c9b79c", "#564634")});
        for (int i = 0; i < 12; ++i)
            backdrop->addChild(node("stone",
                                    {filled(K::Ellipse, {0, 0, 60, 30}, "#7d8590", "#5b626b", 2)},
                                    40 + 100.0 * i, 640 - (i % 3) * 12));
        // The fourth stone, at (340, 640). It is a child of the backdrop, so it lies beneath
        // everything added to the root afterwards, and moving it affects pixels below every cached
        // layer.
        spot = backdrop->children()[3];
        deco = node("deco", {filled(K::RoundRect, {-40, -40, 80, 80}, "#3d4f63", "#f5f3ee", 3)},
                    1100, 300);
        deco->setRotation(20);
        button = toggle("button", filled(K::Ellipse, {0, 0, 64, 64}, "#3fb6a8", "#1d232b", 3),
                        filled(K::Ellipse, {0, 0, 64, 64}, "#e4572e", "#1d232b", 3), 60, 40);
        button->addChild(node("mark", {words("?", 22, 12, 28)}));
        counter = Visual::make("counter");
        TextField f;
        f.text = "50";
        f.style.size = 28;
        f.at = {0, 0};
        counter->setTextField(f);
        counter->setPos(160, 52);
        panel = node("panel",
                     {filled(K::RoundRect, {0, 0, 620, 400}, "#2f3e4e", "#1d232b", 3),
                      words("Choose a level", 200, 16, 32)},
                     330, 150);
        // Edits the shape in place after it was handed over. That is fine here because no renderer
        // has seen the scene yet.
        panel->ownShapes()[0].radius = 16;
        Shape pill = filled(K::RoundRect, {0, 0, 180, 56}, "#f2c14e", "#8a6d2a", 2), dim = pill;
        // dim was copied from pill before the radius was set, so both have to be given it here;
        // only the fill colour is meant to differ.
        pill.radius = dim.radius = 28;
        dim.fill.color = hex("#9aa4ad");
        inner = toggle("inner", pill, dim, 40, 300);
        inner->addChild(node("txt", {words("Next", 60, 12, 26)}));
        label = node("label", {words("Find the key to open the door", 40, 90, 22)});
        faded = node("faded",
                     {filled(K::Ellipse, {0, 0, 120, 120}, "#e4572e"),
                      filled(K::Ellipse, {60, 20, 120, 120}, "#3fb6a8")},
                     300, 160);
        // The two overlapping circles fade as one picture, which a partial redraw has to reproduce
        // even when its area cuts through only one of them.
        faded->setAlpha(0.6);
        local = node("local", {});
        Shape localised = words("", 400, 320, 24);
        // The text comes from the string table, so this visual changes its look when the language
        // does, without any call on the visual itself.
        localised.textKey = "test.hello";
        local->setShapes({localised});
        panel->addChild(inner);
        panel->addChild(label);
        panel->addChild(faded);
        panel->addChild(local);
        overlay = node("overlay", {filled(K::Rect, {0, 560, 1280, 160}, "#1f2a3680")});
        close =
            node("close", {filled(K::Ellipse, {0, 0, 48, 48}, "#e4572e", "#1d232b", 2)}, 1200, 600);
        close->setHandCursor(true);
        hidden = node("hidden", {filled(K::Rect, {0, 0, 300, 300}, "#ff00ff")}, 500, 100);
        hidden->setVisible(false);
        // Built but left out of the list below, so it begins off the tree. Some changes add it,
        // and one test moves it while it is detached.
        extra = node("extra", {filled(K::Rect, {0, 0, 90, 40}, "#f5f3ee", "#1d232b", 2)}, 700, 620);
        // The order here is the stacking order, back to front: the backdrop must come first and
        // the overlay and close button near the end.
        for (const VisualPtr& v : {backdrop, deco, button, counter, panel, overlay, close, hidden})
            root->addChild(v);
    }
};

::testing::AssertionResult sameFrame(cairo_surface_t* got, cairo_surface_t* want) {
    // Rows are compared by address, so both surfaces need the same stride; a difference is
    // reported as a failure of its own.
    int stride = cairo_image_surface_get_stride(want);
    if (cairo_image_surface_get_stride(got) != stride)
        return ::testing::AssertionFailure() << "strides differ";
    const unsigned char* a = cairo_image_surface_get_data(got);
    const unsigned char* b = cairo_image_surface_get_data(want);
    int differ = 0, fx = -1, fy = -1;
    uint32_t fa = 0, fb = 0;
    for (int y = 0; y < Renderer::kHeight; ++y) {
        const uint32_t* ra = reinterpret_cast<const uint32_t*>(a + size_t(y) * stride);
        const uint32_t* rb = reinterpret_cast<const uint32_t*>(b + size_t(y) * stride);
        // Compares a whole row at once and looks at single pixels only where it differs, which
        // keeps hundreds of full-frame comparisons quick. There is no tolerance: one bit off in
        // any channel, alpha included, is a failure.
        if (std::memcmp(ra, rb, Renderer::kWidth * 4) == 0) continue;
        for (int x = 0; x < Renderer::kWidth; ++x)
            if (ra[x] != rb[x]) {
                // Keeps the position and both values of the first differing pixel only, and counts
                // the rest. The failure message then points at the place where the error begins.
                if (!differ++) fx = x, fy = y, fa = ra[x], fb = rb[x];
            }
    }
    if (!differ) return ::testing::AssertionSuccess();
    char first[96];
    std::snprintf(first, sizeof first, "first at (%d, %d): %08x, whole drawing %08x", fx, fy, fa,
                  fb);
    return ::testing::AssertionFailure() << differ << " pixels differ, " << first;
}

// A change made with a step number, so the same change can be made over and
// over with different values.
struct Change {
    const char* what;
    // Has to be repeatable for whatever step number comes, in any order, because the mixed test
    // calls it with values from 0 to 63 on a scene that other changes have already altered.
    std::function<void(Scene&, int k)> make;
};

// The entry that cannot be undone stays last, since the mixed test leaves out the final element by
// its position. New entries go before it.
const Change kChanges[] = {
    {"a button's look",
     [](Scene& s, int k) {
         s.button->setShapes({filled(Shape::Kind::Ellipse, {0, 0, 64, 64},
                                     k % 2 ? "#f2c14e" : "#3fb6a8", "#1d232b", 3)});
     }},
    {"a button moves",
     [](Scene& s, int k) { s.button->setPos(60 + (k * 37) % 400, 40 + (k * 13) % 60); }},
    {"the toggles switch",
     [](Scene& s, int k) {
         // The two buttons always go to opposite frames: an odd k puts this one on frame 2 and the
         // inner one on frame 1, an even k the other way round.
         s.button->gotoAndStop(1 + k % 2);
         s.inner->gotoAndStop(2 - k % 2);
     }},
    {"the counter counts", [](Scene& s, int k) { s.counter->setText(std::to_string(50 + k * 5)); }},
    {"a stone beneath every layer", [](Scene& s, int k) { s.spot->setY(600 + (k * 7) % 40); }},
    {"the panel holding a layer's mark moves",
     [](Scene& s, int k) { s.panel->setX(330 + (k % 3) * 15); }},
    {"the panel fades and comes back", [](Scene& s, int k) { s.panel->setAlpha(k % 2 ? 0.5 : 1); }},
    {"a faded part turns", [](Scene& s, int k) { s.faded->setRotation(k * 9.5); }},
    {"a panel button is hidden and shown",
     [](Scene& s, int k) { s.inner->setVisible(k % 2 == 0); }},
    {"a label moves to another parent",
     [](Scene& s, int k) {
         // An odd step lifts the label out of the panel into the root, at an index kept within
         // range by the remainder; an even one puts it back. Its position is relative to its
         // parent, so it also jumps on the stage.
         if (k % 2)
             s.root->addChildAt(s.label, size_t(k) % s.root->children().size());
         else
             s.panel->addChildAt(s.label, 1);
     }},
    {"a visual is put on top and taken off",
     [](Scene& s, int k) {
         // An even step may ask for removal when the visual is already off the tree, as the mixed
         // test can pick even steps twice in a row.
         if (k % 2)
             s.root->addChild(s.extra);
         else
             s.extra->removeFromParent();
     }},
    {"the bottom decoration is brought up and sent back",
     [](Scene& s, int k) { s.root->addChildAt(s.deco, k % 2 ? s.root->children().size() : 1); }},
    {"a button shrinks to nothing and grows back",
     [](Scene& s, int k) { s.close->setScale(k % 2 ? 0 : 1.5); }},
    {"the language changes",
     [](Scene&, int k) { strings().setCurrent(k % 2 ? "german" : "english"); }},
    {"the backdrop itself changes", [](Scene& s, int k) { s.backdrop->setY(k % 2 ? 4 : 0); }},
    {"the close button is taken off for good", [](Scene& s, int) { s.close->removeFromParent(); }},
};

class KeptFrame : public ::testing::Test {
protected:
    // The words are set for both languages before each test, as one of the changes switches
    // between them.
    void SetUp() override {
        strings().set("english", "test.hello", "Hello");
        strings().set("german", "test.hello", "Hallo");
    }
    // The language is shared by all tests in the process. Putting it back here also covers a test
    // that stopped early at a failed assertion.
    void TearDown() override { strings().setCurrent("english"); }
    ::testing::AssertionResult matchesWholeDrawing(const Scene& s) {
        // Requires that kept has been updated since the last change, because frame() is compared
        // as it stands while the other side is drawn now.
        return sameFrame(kept.frame(), whole.drawToSurface(*s.root));
    }
    // Two separate renderers: one keeps its layers between frames, the other draws the complete
    // tree for comparison, so a mistake in the first one's cache cannot leak into the expected
    // picture.
    Renderer kept, whole;
};

TEST_F(KeptFrame, EveryKindOfChangeDrawsWhatAWholeDrawingDoes) {
    for (const Change& c : kChanges) {
        Scene s;
        // A new renderer and scene for each change, so that a failure names the change that caused
        // it and not one left over from before.
        Renderer r;
        // The first update has no earlier frame to build on and reports a single area.
        ASSERT_EQ(r.update(*s.root).size(), 1u);
        // Guards the test itself: with fewer layers the changes below would pass without
        // exercising the cached ones.
        ASSERT_EQ(r.layers(), 3) << "the scene should give every layer a mark";
        // Three steps go through the odd value, the even value and the odd value again, so a
        // toggling change is made, undone and made once more over layers that are already cached.
        for (int k = 1; k <= 3; ++k) {
            c.make(s, k);
            r.update(*s.root);
            EXPECT_TRUE(sameFrame(r.frame(), whole.drawToSurface(*s.root)))
                << c.what << ", step " << k;
        }
        // The language change ends on step 3, which is odd and leaves German set. The next scene
        // has to start in English.
        strings().setCurrent("english");
    }
}

TEST_F(KeptFrame, AMixOfChangesOverManyFramesStaysExact) {
    // Fixed starting values make the sequences the same on every run, so the start and step in a
    // failure message are enough to repeat it.
    for (uint32_t start : {12345u, 1u, 7u}) {
        Scene s;
        Renderer partial;
        partial.update(*s.root);
        uint32_t seed = start;
        for (int step = 0; step < 250; ++step) {
            // A few changes between two frames, as a busy frame has.
            for (int n = 0; n < 1 + step % 3; ++n) {
                // A plain linear generator on an unsigned 32-bit value, whose overflow wraps by
                // definition and gives the same numbers on every platform. Its low bits repeat
                // quickly, so the change is picked from bit 16 up and its step number from bits 8
                // to 13.
                seed = seed * 1103515245 + 12345;
                const Change& c =
                    kChanges[(seed >> 16) % (std::size(kChanges) - 1)];  // all but the last
                c.make(s, int(seed >> 8 & 63));
            }
            partial.update(*s.root);
            // Stops at the first bad frame, since later ones would build on it and only repeat the
            // failure.
            ASSERT_TRUE(sameFrame(partial.frame(), whole.drawToSurface(*s.root)))
                << "mix " << start << ", step " << step;
        }
        strings().setCurrent("english");
    }
}

TEST_F(KeptFrame, AStillStageDrawsNothing) {
    Scene s;
    kept.update(*s.root);
    // Taken after the first full drawing, so the comparison at the end covers only the cases in
    // between.
    int64_t redraws = kept.stats().redraws;
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    // All cases act on the same scene one after another and are not undone: the hidden visual has
    // already moved and doubled when a child is added to it.
    const Case unseen[] = {
        {"nothing at all", [] {}},
        {"a hidden visual moves and changes",
         [&] { s.hidden->setPos(10, 10), s.hidden->setScale(2); }},
        {"inside a hidden visual",
         [&] {
             s.hidden->addChild(node("x", {filled(Shape::Kind::Rect, {0, 0, 9, 9}, "#fff")}));
         }},
        {"a visual off the stage", [&] { s.extra->setPos(5, 5); }},
        {"a change far off the stage",
         [&] {
             s.root->addChild(
                 node("far", {filled(Shape::Kind::Rect, {0, 0, 9, 9}, "#fff")}, 5000, 5000));
         }},
        {"the same value set again", [&] { s.button->setPos(s.button->x(), s.button->y()); }},
    };
    for (const Case& c : unseen) {
        c.change();
        // An empty list of areas means that nothing was repainted. Asking pending() afterwards
        // checks that the change was also taken note of and does not keep asking for a frame.
        EXPECT_FALSE(kept.update(*s.root).size()) << c.what;
        EXPECT_FALSE(kept.pending(*s.root)) << c.what;
    }
    // The counter catches drawing that happened without being reported as an area, for example
    // into a cached layer.
    EXPECT_EQ(kept.stats().redraws, redraws);
    EXPECT_TRUE(matchesWholeDrawing(s));
}

TEST_F(KeptFrame, OnlyTheChangedAreaIsDrawnAgain) {
    Scene s;
    kept.update(*s.root);
    // Measured on both sides of the change, because the area to draw again has to cover where the
    // button was as well as where it is now.
    Rect before = s.inner->bounds();
    // The pill grows from 180 x 56 to 198 x 61.6 with its corner fixed at stage (370, 450), so the
    // allowed rows end near y = 520, far short of the panel's bottom at 550.
    s.inner->setScale(1.1);
    Rect after = s.inner->bounds();
    const auto& areas = kept.update(*s.root);
    ASSERT_FALSE(areas.empty());
    Rect both = before.united(after);
    // The rows the button covers; sideways, at most out to the edges of the
    // panel it lies on (a clip must not cut the panel's rounded shape).
    Rect panel = s.panel->bounds();
    for (const PixelRect& a : areas) {
        // The margin of 8 leaves room for outlines and for rounding out to whole pixels.
        EXPECT_GE(a.y, both.y - 8);
        EXPECT_LE(a.y + a.h, both.bottom() + 8);
        EXPECT_GE(a.x, panel.x - 8);
        EXPECT_LE(a.x + a.w, panel.right() + 8);
    }
    EXPECT_TRUE(matchesWholeDrawing(s));
    // Asked for the whole stage, it is drawn whole and still the same.
    kept.redrawAll();
    // Nothing in the tree has changed since the last update, so the single full-size area can only
    // come from the request.
    const auto& all = kept.update(*s.root);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0], (PixelRect{0, 0, Renderer::kWidth, Renderer::kHeight}));
    EXPECT_TRUE(matchesWholeDrawing(s));
}

// Changes under a see-through rounded frame drawn over them each widen to
// the frame's width (a clip must not cut its curves): they are drawn as one
// area, not once each.
TEST_F(KeptFrame, ChangesThatWidenOverTheSameShapeAreDrawnOnce) {
    Scene s;
    Shape glass = filled(Shape::Kind::RoundRect, {0, 0, 560, 80}, "#f5f3ee40", "#1d232b", 3);
    glass.radius = 24;
    // The glass covers x 380..940 and y 300..380 on top of everything, and the three marks lie
    // beneath it at y 330..350. Each small change therefore meets the same rounded shape.
    s.root->addChild(node("glass", {glass}, 380, 300));
    std::vector<VisualPtr> marks;
    for (double x : {420.0, 640.0, 860.0}) {
        marks.push_back(
            node("mark", {filled(Shape::Kind::Rect, {0, 0, 20, 20}, "#f2c14e")}, x, 330));
        // The marks go into the backdrop so that they are drawn under the glass and not over it.
        s.backdrop->addChild(marks.back());
    }
    kept.update(*s.root);
    for (int k = 1; k <= 3; ++k) {
        // Moves all three marks before a single update, to y 333, 336 and 339 in turn, so each
        // frame has three separate changes to bring together.
        for (const VisualPtr& m : marks) m->setY(330 + 3 * k);
        const std::vector<PixelRect> areas = kept.update(*s.root);
        ASSERT_FALSE(areas.empty());
        for (size_t i = 0; i < areas.size(); ++i)
            for (size_t j = i + 1; j < areas.size(); ++j) {
                const PixelRect &a = areas[i], &b = areas[j];
                // Edges are half-open, so areas that only touch do not count: rows 0..10 and
                // 10..20 share no pixel, while 0..11 and 10..20 do.
                bool meet =
                    a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
                EXPECT_FALSE(meet) << "areas " << i << " and " << j << " overlap";
            }
        EXPECT_TRUE(matchesWholeDrawing(s)) << "step " << k;
    }
}

// A visual that draws a wide see-through band with a title on it: a change
// under the band far from the title draws its own rows again, not all the
// band's (only the title's rows must not be cut).
TEST_F(KeptFrame, AChangeUnderAVisualWithTextKeepsToItsRowsAwayFromTheText) {
    Scene s;
    // The band covers y 100..600 across the full width, with its title near the top at y = 110.
    // Both belong to one visual, so a rule applied to the visual as a whole would stretch each
    // area to the band's height.
    s.root->addChild(node("sign", {filled(Shape::Kind::Rect, {0, 100, 1280, 500}, "#f5f3ee40"),
                                   words("Sign", 40, 110, 28)}));
    VisualPtr mark = node("mark", {filled(Shape::Kind::Rect, {0, 0, 20, 20}, "#f2c14e")}, 640, 500);
    s.backdrop->addChild(mark);
    kept.update(*s.root);
    // The mark moves from 500..520 to 504..524, so both places together span 500..524. With the
    // margin of 8 any area must stay within 492..532; one that took in the whole band would start
    // near y = 100.
    mark->setY(504);
    const std::vector<PixelRect> areas = kept.update(*s.root);
    ASSERT_FALSE(areas.empty());
    for (const PixelRect& a : areas) {
        EXPECT_GE(a.y, 500 - 8);
        EXPECT_LE(a.y + a.h, 524 + 8);
    }
    EXPECT_TRUE(matchesWholeDrawing(s));
    // Under the title itself, its rows are drawn whole and the frame stays exact.
    mark->setY(112);
    // The mark now jumps from the lower part of the band up to the title, so this update has to
    // clear the old place and redraw the text over the new one.
    kept.update(*s.root);
    EXPECT_TRUE(matchesWholeDrawing(s));
}

TEST_F(KeptFrame, ANewTreeOrAResetDrawsEverythingAfresh) {
    // Two trees with the same content but different visuals. The frame would look right even if
    // the switch went unnoticed, so the test also checks that one whole drawing was reported.
    Scene a, b;
    kept.update(*a.root);
    EXPECT_EQ(kept.update(*b.root).size(), 1u);
    EXPECT_TRUE(matchesWholeDrawing(b));
    kept.reset();
    // The tree itself has not changed since the last update; the frame is due only because the
    // reset dropped what was kept.
    EXPECT_TRUE(kept.pending(*b.root));
    EXPECT_EQ(kept.update(*b.root).size(), 1u);
    EXPECT_TRUE(matchesWholeDrawing(b));
}

}  // namespace
}  // namespace bv
