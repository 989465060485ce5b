// Colours, outlines, bounds and hit areas of the shapes symbol libraries make.
#include "runtime/shape.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <random>

#include "runtime/strings.h"
#include "runtime/text.h"

namespace bv {
namespace {

// Builds a solid-filled rectangle with no stroke set; roundRect and ellipse start from it and
// change the kind. The size goes in as given, so a negative width or height reaches the code under
// test as it is.
Shape rect(double x, double y, double w, double h) {
    Shape s;
    s.kind = Shape::Kind::Rect;
    s.box = {x, y, w, h};
    s.fill.kind = Paint::Kind::Solid;
    return s;
}
Shape roundRect(Rect box, double r) {
    Shape s = rect(box.x, box.y, box.w, box.h);
    s.kind = Shape::Kind::RoundRect;
    s.radius = r;
    return s;
}
Shape ellipse(Rect box) {
    Shape s = rect(box.x, box.y, box.w, box.h);
    s.kind = Shape::Kind::Ellipse;
    return s;
}
Shape polygon(std::vector<Point> pts) {
    Shape s;
    s.kind = Shape::Kind::Polygon;
    s.points = std::move(pts);
    s.fill.kind = Paint::Kind::Solid;
    return s;
}
// Only stores the path data as text; nothing is parsed here, so a malformed string builds a shape
// as well and shows its effect where the shape is drawn, measured or hit.
Shape path(std::string d) {
    Shape s;
    s.kind = Shape::Kind::Path;
    s.path = std::move(d);
    s.fill.kind = Paint::Kind::Solid;
    return s;
}
// A line keeps its start in the box's corner and the signed way to its end in the size. line(100,
// 10, 0, 50, 2) stores {100, 10, -100, 40}, so code that reads the box must expect negative sizes
// for lines.
Shape line(double x1, double y1, double x2, double y2, double width) {
    Shape s;
    s.kind = Shape::Kind::Line;
    s.box = {x1, y1, x2 - x1, y2 - y1};
    s.strokeWidth = width;
    return s;
}
// Takes the shape by value, so the caller's shape keeps its fill. The stroke is centred on the
// outline: a width of 10 on a rectangle ending at x = 100 reaches x = 105, which is why the hit
// table has 103 inside and 107 outside.
Shape outlined(Shape s, double width) {
    s.fill.kind = Paint::Kind::None;
    s.strokeWidth = width;
    return s;
}
Shape hitOnly(Shape s) {
    s.fill.kind = Paint::Kind::None;
    s.hitOnly = true;
    return s;
}

// ---- colours

struct ColourCase {
    // A std::string and not a C string because one row has a zero byte in the middle; as a C
    // string it would end after #ff.
    std::string text;
    bool ok;
    Color want;
};

TEST(ColorParse, AcceptsTheThreeHexFormsAndNothingElse) {
    // Short forms double each digit: #f80 gives 0x88 / 255 for green, about 0.533. With eight
    // digits the last pair is the alpha. Several rejected rows have a valid length of seven
    // characters, such as #-12345 or the one with a trailing space, so a check of the length alone
    // would let them through.
    const ColourCase cases[] = {
        {"#fff", true, {1, 1, 1, 1}},
        {"#000", true, {0, 0, 0, 1}},
        {"#f80", true, {1, 0x88 / 255.0, 0, 1}},
        {"#1f2a36", true, {0x1f / 255.0, 0x2a / 255.0, 0x36 / 255.0, 1}},
        {"#E4572E", true, {0xe4 / 255.0, 0x57 / 255.0, 0x2e / 255.0, 1}},
        {"#1f2a3680", true, {0x1f / 255.0, 0x2a / 255.0, 0x36 / 255.0, 0x80 / 255.0}},
        {"#ffffff00", true, {1, 1, 1, 0}},
        {"", false, {}},
        {"#", false, {}},
        {"fff", false, {}},
        {"1f2a36", false, {}},
        {"#ffff", false, {}},
        {"#12345", false, {}},
        {"#1234567", false, {}},
        {"#1f2a36800", false, {}},
        {"#gggggg", false, {}},
        {"#1f2a3 ", false, {}},
        {" #1f2a36", false, {}},
        {"#-12345", false, {}},
        {"##12345", false, {}},
        {std::string("#ff\0fff", 7), false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("colour \"" + c.text + "\"");
        // Starts at a value no accepted row expects, so a channel the parser forgets to write
        // shows up; even 0x80 / 255 is about 0.502, far outside the tolerance of 1e-9.
        Color got{0.5, 0.5, 0.5, 0.5};
        ASSERT_EQ(Color::parse(c.text, got), c.ok);
        if (!c.ok) continue;
        EXPECT_NEAR(got.r, c.want.r, 1e-9);
        EXPECT_NEAR(got.g, c.want.g, 1e-9);
        EXPECT_NEAR(got.b, c.want.b, 1e-9);
        EXPECT_NEAR(got.a, c.want.a, 1e-9);
    }
}

// ---- hit areas

struct HitCase {
    const char* what;
    Shape shape;
    Point p;
    bool inside;
};

TEST(ShapeContains, FollowsTheDrawnOutline) {
    // A bar 40 high across the top with two legs down to y = 100. The point {50, 80} lies inside
    // the bounding box but in the gap between the legs, x from 40 to 60, so a test against the box
    // alone would fail.
    const Shape notch =
        polygon({{0, 0}, {100, 0}, {100, 100}, {60, 100}, {60, 40}, {40, 40}, {40, 100}, {0, 100}});
    // For the ellipse box corner, 0.9 squared plus 0.8 squared is 1.45, over 1 and so outside. A
    // corner of radius 20 has its centre at {20, 20}; {2, 2} is about 25.5 away and so cut off.
    // The thin line has a half width of 1 but is expected to take taps 3.5 away and not 6, while
    // the one 20 wide is hit at 9.
    const HitCase cases[] = {
        {"rect centre", rect(10, 10, 100, 50), {60, 35}, true},
        {"rect left of it", rect(10, 10, 100, 50), {9, 35}, false},
        {"rect below it", rect(10, 10, 100, 50), {60, 61}, false},
        {"rect with negative size", rect(110, 60, -100, -50), {60, 35}, true},

        {"rounded corner cut off", roundRect({0, 0, 100, 60}, 20), {2, 2}, false},
        {"rounded top edge", roundRect({0, 0, 100, 60}, 20), {50, 2}, true},
        {"rounded side", roundRect({0, 0, 100, 60}, 20), {2, 30}, true},
        {"rounded opposite corner", roundRect({0, 0, 100, 60}, 20), {98, 58}, false},
        // A radius larger than the box makes a pill, not a tangle of arcs.
        {"pill end corner", roundRect({0, 0, 200, 40}, 1000), {3, 3}, false},
        {"pill end middle", roundRect({0, 0, 200, 40}, 1000), {2, 20}, true},
        {"pill top middle", roundRect({0, 0, 200, 40}, 1000), {100, 2}, true},
        {"zero radius is square", roundRect({0, 0, 100, 60}, 0), {1, 1}, true},

        {"ellipse centre", ellipse({0, 0, 100, 50}), {50, 25}, true},
        {"ellipse box corner", ellipse({0, 0, 100, 50}), {95, 5}, false},
        {"ellipse right tip", ellipse({0, 0, 100, 50}), {98, 25}, true},
        {"ellipse top", ellipse({0, 0, 100, 50}), {50, 2}, true},
        {"flat ellipse", ellipse({0, 0, 100, 0}), {50, 0}, false},

        {"polygon inside the notch", notch, {50, 80}, false},
        {"polygon top bar", notch, {50, 20}, true},
        {"polygon left leg", notch, {20, 80}, true},
        {"polygon right leg", notch, {80, 90}, true},

        {"line on it", line(0, 0, 100, 0, 2), {50, 0}, true},
        {"line near, within 4 px", line(0, 0, 100, 0, 2), {50, 3.5}, true},
        {"line far", line(0, 0, 100, 0, 2), {50, 6}, false},
        {"line past the end, round cap", line(0, 0, 100, 0, 2), {103, 0}, true},
        {"line well past the end", line(0, 0, 100, 0, 2), {106, 0}, false},
        {"thick line takes its width", line(0, 0, 100, 0, 20), {50, 9}, true},
        {"diagonal line", line(0, 0, 100, 100, 2), {50, 52}, true},
        {"diagonal line off", line(0, 0, 100, 100, 2), {50, 60}, false},

        {"triangle path", path("M0 0 L100 0 L100 100 Z"), {90, 10}, true},
        {"triangle path other side", path("M0 0 L100 0 L100 100 Z"), {10, 90}, false},
        {"relative triangle", path("m0 0 l100 0 l0 100 z"), {90, 10}, true},
        {"relative triangle other side", path("m0 0 l100 0 l0 100 z"), {10, 90}, false},
        {"H and V", path("M10 10 H90 V90 H10 Z"), {50, 50}, true},
        {"relative h and v", path("M10 10 h80 v80 h-80 z"), {85, 85}, true},
        {"relative h and v outside", path("M10 10 h80 v80 h-80 z"), {95, 50}, false},
        // The quadratic's apex is at y = 0; a wrong conversion to a cubic
        // puts it far above.
        {"quadratic below apex", path("M0 100 Q50 -100 100 100 Z"), {50, 5}, true},
        {"quadratic above apex", path("M0 100 Q50 -100 100 100 Z"), {50, -5}, false},
        {"relative quadratic", path("M0 100 q50 -200 100 0 z"), {50, -5}, false},
        {"relative quadratic inside", path("M0 100 q50 -200 100 0 z"), {50, 5}, true},
        // Cubic apex at y = 75.
        {"cubic inside", path("M0 0 C0 100 100 100 100 0 Z"), {50, 70}, true},
        {"cubic outside", path("M0 0 C0 100 100 100 100 0 Z"), {50, 80}, false},
        {"relative cubic outside", path("M0 0 c0 100 100 100 100 0 z"), {50, 80}, false},
        {"second subpath after z", path("M0 0 h10 v10 h-10 z m50 0 h10 v10 h-10 z"), {55, 5}, true},
        {"between subpaths", path("M0 0 h10 v10 h-10 z m50 0 h10 v10 h-10 z"), {30, 5}, false},

        {"outline only still takes its inside", outlined(rect(0, 0, 100, 100), 10), {50, 50}, true},
        {"outline's outer half", outlined(rect(0, 0, 100, 100), 10), {103, 50}, true},
        {"beyond the outline", outlined(rect(0, 0, 100, 100), 10), {107, 50}, false},
        {"hit-only area", hitOnly(rect(0, 0, 56, 56)), {30, 30}, true},
        {"hit-only area edge", hitOnly(rect(0, 0, 56, 56)), {57, 30}, false},
        {"hit-only ellipse", hitOnly(ellipse({0, 0, 56, 56})), {2, 2}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(shapeContains(c.shape, c.p, "english"), c.inside);
    }
}

// The text's box has no size of its own, so the hit area can only come from measuring the text.
// The points are taken from the measured bounds instead of fixed numbers, which keeps the test
// independent of the font's widths.
TEST(ShapeContains, TextTakesItsLaidOutBox) {
    Shape t;
    t.kind = Shape::Kind::Text;
    t.text = "Play";
    t.box = {100, 50, 0, 0};
    t.style.size = 28;
    Rect b = t.bounds("english");
    ASSERT_FALSE(b.empty());
    EXPECT_TRUE(shapeContains(t, b.centre(), "english"));
    EXPECT_FALSE(shapeContains(t, {b.x - 2, b.centre().y}, "english"));
    EXPECT_FALSE(shapeContains(t, {b.right() + 2, b.centre().y}, "english"));
    EXPECT_FALSE(shapeContains(t, {b.centre().x, b.bottom() + 2}, "english"));
}

// ---- bounds

struct BoundsCase {
    const char* what;
    Shape shape;
    Rect want;
};

// Half the stroke lies outside on each side: {10, 20, 100, 50} with a stroke of 4 becomes {8, 18,
// 104, 54}. The line from {100, 10} to {0, 50} covers x from 0 to 100 and y from 10 to 50, widened
// by 1 to {-1, 9, 102, 42}.
TEST(ShapeBounds, CoverTheOutlineAndTheStroke) {
    Shape stroked = rect(10, 20, 100, 50);
    stroked.strokeWidth = 4;
    Shape strokedPoly = polygon({{10, 10}, {50, 0}, {90, 40}});
    strokedPoly.strokeWidth = 6;
    const BoundsCase cases[] = {
        {"rect", rect(10, 20, 100, 50), {10, 20, 100, 50}},
        {"rect and stroke", stroked, {8, 18, 104, 54}},
        {"negative rect", rect(110, 70, -100, -50), {10, 20, 100, 50}},
        {"ellipse", ellipse({-50, -25, 100, 50}), {-50, -25, 100, 50}},
        {"polygon and stroke", strokedPoly, {7, -3, 86, 46}},
        {"line", line(100, 10, 0, 50, 2), {-1, 9, 102, 42}},
        {"path", path("M10 10 L60 10 L60 80 Z"), {10, 10, 50, 70}},
        {"relative path", path("m10 10 l50 0 l0 70 z"), {10, 10, 50, 70}},
        // The curve's own extreme, not its control points.
        {"curve", path("M0 0 C0 100 100 100 100 0"), {0, 0, 100, 75}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Rect b = c.shape.bounds("english");
        EXPECT_NEAR(b.x, c.want.x, 0.6);
        EXPECT_NEAR(b.y, c.want.y, 0.6);
        EXPECT_NEAR(b.w, c.want.w, 0.6);
        EXPECT_NEAR(b.h, c.want.h, 0.6);
    }
}

TEST(ShapeBounds, TextIsMeasuredAndAlignedInItsWidth) {
    Shape t;
    t.kind = Shape::Kind::Text;
    t.text = "Hint";
    t.box = {100, 40, 400, 0};
    t.style.size = 24;
    t.style.width = 400;
    // Measured with the style the shape uses, so the expected boxes follow the font. The two
    // assertions after it keep the three alignments distinct: a text as wide as its 400 px column
    // would start at 100 in each of them, while one 60 wide starts at 100, 270 and 440.
    TextMetrics m = measureText(t.text, t.style);
    ASSERT_GT(m.width, 10);
    ASSERT_LT(m.width, 400);

    const std::pair<TextAlign, double> aligns[] = {{TextAlign::Left, 100},
                                                   {TextAlign::Centre, 100 + (400 - m.width) / 2},
                                                   {TextAlign::Right, 500 - m.width}};
    for (auto [align, x] : aligns) {
        SCOPED_TRACE(int(align));
        t.style.align = align;
        Rect b = t.bounds("english");
        EXPECT_NEAR(b.x, x, 1);
        EXPECT_NEAR(b.w, m.width, 1);
        EXPECT_NEAR(b.y, 40, 0.01);
        EXPECT_NEAR(b.h, m.height, 0.01);
    }
}

TEST(ShapeBounds, LocalisedTextUsesTheGivenLanguage) {
    strings().set("english", "test.bounds.door", "Door");
    strings().set("german", "test.bounds.door", "Eingangstür des Hauses");
    Shape t;
    t.kind = Shape::Kind::Text;
    t.textKey = "test.bounds.door";
    double en = t.bounds("english").w, de = t.bounds("german").w;
    EXPECT_GT(en, 0);
    EXPECT_GT(de, en * 2);
    // A language without the string falls back to English.
    EXPECT_DOUBLE_EQ(t.bounds("polish").w, en);
}

// ---- bad path data

// The path's extents as drawn, or nothing when it drew nothing.
Rect drawnExtents(const std::string& d) {
    // The tiny surface does not limit the result: cairo_path_extents ignores surface size, clip
    // and stroke, and nothing is painted here.
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, 4, 4);
    cairo_t* cr = cairo_create(s);
    appendShapePath(cr, path(d));
    Rect r;
    // A path without a move leaves no current point. Cairo reports an empty path as all zeros,
    // which is also what a lone M0 0 gives, so this flag tells the two apart and selects the
    // impossible size of -1 as the answer.
    bool any = cairo_has_current_point(cr);
    if (any) {
        double x1, y1, x2, y2;
        cairo_path_extents(cr, &x1, &y1, &x2, &y2);
        r = {x1, y1, x2 - x1, y2 - y1};
    }
    EXPECT_EQ(cairo_status(cr), CAIRO_STATUS_SUCCESS);
    cairo_destroy(cr);
    cairo_surface_destroy(s);
    return any ? r : Rect{-1, -1, -1, -1};
}

TEST(PathData, MalformedDataDrawsWhatParsedSoFar) {
    const Rect none{-1, -1, -1, -1};
    // Reading ends at the first thing that does not parse, and a command short of numbers adds
    // nothing: in L50 the lone x is dropped, and after X the valid L 100 100 is not reached.
    // Compact numbers split where a new one must begin, so -.5.5 is -0.5 and 0.5. Pairs after a
    // first m are relative lines: 10 10 20 0 0 20 visits {30, 10} and {30, 30}.
    const std::pair<std::string, Rect> cases[] = {
        {"", none},
        {"   ,, ", none},
        {"L10 10 L20 20", none},  // no move first
        {"10 10", none},
        {"M", none},
        {"M 5", none},
        {"M 1e999 0 L 5 5", none},
        {"M nan 0", none},
        {"M inf 0", none},
        {"M0 0 L100 0 L100 100 Z trailing", {0, 0, 100, 100}},
        {"M0 0 L100 0 L50", {0, 0, 100, 0}},
        {"M0 0 L10 10 20", {0, 0, 10, 10}},
        {"M0 0 X 5 5 L 100 100", {0, 0, 0, 0}},
        {"M0 0 L10 10 A 5 5 0 0 1 50 50", {0, 0, 10, 10}},
        {"M0 0 Z 5 5", {0, 0, 0, 0}},
        {"M0 0 L1e 5", {0, 0, 0, 0}},
        {"M0 0 L- 5", {0, 0, 0, 0}},
        {"M0 0 L. 5", {0, 0, 0, 0}},
        {"M0 0 C 1 2 3", {0, 0, 0, 0}},
        {"M0 0 Q 1 2 3", {0, 0, 0, 0}},
        // Implicit repeats, compact numbers and exponents are fine.
        {"M0,0 100,0 100,100z", {0, 0, 100, 100}},
        {"M0 0L-.5.5", {-0.5, 0, 0.5, 0.5}},
        {"M0 0 L1e2 +2E1", {0, 0, 100, 20}},
        {"m10 10 20 0 0 20", {10, 10, 20, 20}},
        {"M0 0 h10 10 v5 5", {0, 0, 20, 10}},
    };
    for (const auto& [d, want] : cases) {
        SCOPED_TRACE("path \"" + d + "\"");
        Rect got = drawnExtents(d);
        EXPECT_NEAR(got.x, want.x, 1e-6);
        EXPECT_NEAR(got.y, want.y, 1e-6);
        EXPECT_NEAR(got.w, want.w, 1e-6);
        EXPECT_NEAR(got.h, want.h, 1e-6);
    }
}

// S and T reflect the last curve's control point, and only a curve's of
// their own family; after anything else the control point is the current one.
TEST(PathData, SmoothCurvesReflectThePreviousControlPoint) {
    // In the first row the control point {50, 100} is mirrored about {100, 0} to {150, -100}. A
    // quadratic reaches half its control height, so the two arcs span y from -50 to 50. The cubics
    // reach three quarters of it, 75 each way.
    const std::pair<std::string, Rect> cases[] = {
        {"M0 0 Q50 100 100 0 T200 0", {0, -50, 200, 100}},
        {"M0 0 q50 100 100 0 t100 0", {0, -50, 200, 100}},
        {"M0 0 T100 0", {0, 0, 100, 0}},
        {"M0 0 C0 100 100 100 100 0 S200 -100 200 0", {0, -75, 200, 150}},
        {"m0 0 c0 100 100 100 100 0 s100 -100 100 0", {0, -75, 200, 150}},
        {"M0 0 C0 100 100 100 100 0 T200 0", {0, 0, 200, 75}},  // a T after a cubic is a line
        {"M0 0 L100 0 S100 0 200 0", {0, 0, 200, 0}},
    };
    for (const auto& [d, want] : cases) {
        SCOPED_TRACE("path \"" + d + "\"");
        Rect got = drawnExtents(d);
        EXPECT_NEAR(got.x, want.x, 0.5);
        EXPECT_NEAR(got.y, want.y, 0.5);
        EXPECT_NEAR(got.w, want.w, 0.5);
        EXPECT_NEAR(got.h, want.h, 0.5);
    }
}

TEST(PathData, RandomDataNeverBreaksDrawingOrHitTests) {
    const std::string alphabet = "MmLlHhVvCcQqZzAaX0123456789.-+eE ,\t";
    // A fixed seed gives the same 3000 strings on each run, so a failure can be repeated.
    std::mt19937 rng(7);
    cairo_surface_t* surf = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 64, 64);
    cairo_t* cr = cairo_create(surf);
    for (int i = 0; i < 3000; ++i) {
        std::string d;
        size_t n = rng() % 60;
        for (size_t k = 0; k < n; ++k) d += alphabet[rng() % alphabet.size()];
        if (rng() % 4 == 0) d[0 % std::max<size_t>(d.size(), 1)] = 'M';
        Shape s = path(d);
        s.strokeWidth = 2;
        cairo_new_path(cr);
        appendShapePath(cr, s);
        cairo_fill(cr);
        // A cairo context keeps its first error and ignores later drawing, so the test stops here
        // and prints the string that caused it.
        ASSERT_EQ(cairo_status(cr), CAIRO_STATUS_SUCCESS) << d;
        (void)shapeContains(s, {10, 10}, "english");
        (void)s.bounds("english");
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surf);
}

TEST(ShapeGeometry, DegenerateShapesLeaveTheContextUsable) {
    // An ellipse drawn by scaling a circle would need a scale of zero here, a matrix that cannot
    // be inverted and that cairo answers with a lasting error.
    Shape flatEllipse = ellipse({10, 10, 0, 30});
    Shape onePoint = polygon({{5, 5}});
    Shape nanRadius = roundRect({0, 0, 50, 50}, std::nan(""));
    cairo_surface_t* surf = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 16, 16);
    cairo_t* cr = cairo_create(surf);
    for (const Shape* s : {&flatEllipse, &onePoint, &nanRadius}) {
        appendShapePath(cr, *s);
        cairo_fill(cr);
        EXPECT_EQ(cairo_status(cr), CAIRO_STATUS_SUCCESS);
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surf);
    // A NaN radius counts as no rounding, so {1, 1} is inside. A polygon of one point has no area
    // and does not hold even that point, and a NaN coordinate hits nothing.
    EXPECT_TRUE(shapeContains(nanRadius, {1, 1}, "english"));
    EXPECT_FALSE(shapeContains(onePoint, {5, 5}, "english"));
    EXPECT_FALSE(shapeContains(rect(0, 0, 10, 10), {std::nan(""), 5}, "english"));
}

}  // namespace
}  // namespace bv
