// Drawing the display tree: small scenes written as PNGs and read back pixel
// by pixel.
#include "render/render.h"

#include <cairo.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "runtime/strings.h"
#include "runtime/text.h"

namespace bv {
namespace {

struct Rgb {
    int r, g, b;
};

// The tests that pass a tolerance of 0 expect the renderer to paint these exact bytes, and the
// frame test spells the same colour out again as 0xff1f2a36, so the two have to change together.
constexpr Rgb kBg{0x1f, 0x2a, 0x36};
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kBlue{0, 0, 255};

// Maps bytes 0..255 onto the 0..1 channels the renderer takes, always fully opaque. A test that
// wants transparency sets the alpha on the shape or visual afterwards.
Color color(Rgb c) {
    return {c.r / 255.0, c.g / 255.0, c.b / 255.0, 1};
}

// c drawn at alpha a over under.
Rgb over(Rgb c, double a, Rgb under) {
    // Rounds to the nearest byte so that expected values sit in the middle of the tolerance. Red
    // at 0.5 over the background gives (255 + 31) / 2 = 143, 42 / 2 = 21 and 54 / 2 = 27; at 0.25
    // it gives (87, 32, 41).
    auto mix = [a](int top, int bottom) { return int(std::lround(top * a + bottom * (1 - a))); };
    return {mix(c.r, under.r), mix(c.g, under.g), mix(c.b, under.b)};
}

// Sets only a solid fill. Tests that need an outline, a gradient or another kind of shape start
// from this one and overwrite fields.
Shape box(double x, double y, double w, double h, Rgb c) {
    Shape s;
    s.kind = Shape::Kind::Rect;
    s.box = {x, y, w, h};
    s.fill.kind = Paint::Kind::Solid;
    s.fill.color = color(c);
    return s;
}

// The position is in the parent's coordinates, and the visual comes back detached: it is drawn
// only once a test adds it to a tree that is rendered.
VisualPtr visualWith(std::vector<Shape> shapes, double x = 0, double y = 0) {
    VisualPtr v = Visual::make();
    v->setShapes(std::move(shapes));
    v->setPos(x, y);
    return v;
}

// Holds the one reference to the decoded surface and drops it when destroyed. shot() returns its
// Image as a temporary, which is built straight in the caller's variable, so the destructor runs
// once for each surface.
class Image {
public:
    // Cairo reports a missing or broken PNG through the status of the surface it returns, not
    // through a null pointer. That is why ok() looks at the status, and why tests assert it before
    // trusting sizes or pixels.
    explicit Image(const std::string& png) : s_(cairo_image_surface_create_from_png(png.c_str())) {}
    ~Image() { cairo_surface_destroy(s_); }
    bool ok() const { return cairo_surface_status(s_) == CAIRO_STATUS_SUCCESS; }
    int width() const { return cairo_image_surface_get_width(s_); }
    int height() const { return cairo_image_surface_get_height(s_); }
    Rgb at(int x, int y) const {
        // The stride counts bytes and may include padding, so the row is found with byte
        // arithmetic first and only then read as 32-bit pixels. There is no bounds check: x and y
        // must lie inside the image.
        const unsigned char* row =
            cairo_image_surface_get_data(s_) + y * cairo_image_surface_get_stride(s_);
        // A pixel is one native-endian 32-bit word with red in bits 16 to 23, green in 8 to 15 and
        // blue in 0 to 7, so shifting works whatever the byte order. The top byte is dropped.
        uint32_t p = reinterpret_cast<const uint32_t*>(row)[x];
        return {int(p >> 16 & 255), int(p >> 8 & 255), int(p & 255)};
    }
    // Pixels in the box that differ clearly from the background.
    int inkIn(int x0, int y0, int x1, int y1) const {
        // Counts over the half-open box x0..x1, y0..y1. The three channel differences are summed,
        // so black text counts (31 + 42 + 54 = 127) while a faint antialiased fringe of 60 or less
        // does not.
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                Rgb c = at(x, y);
                if (std::abs(c.r - kBg.r) + std::abs(c.g - kBg.g) + std::abs(c.b - kBg.b) > 60) ++n;
            }
        return n;
    }

private:
    cairo_surface_t* s_;
};

::testing::AssertionResult near(Rgb got, Rgb want, int tol = 2) {
    // Each channel is checked on its own against the tolerance. The default of 2 absorbs rounding
    // in blending; tests pass 0 where nothing at all may have been painted.
    if (std::abs(got.r - want.r) <= tol && std::abs(got.g - want.g) <= tol &&
        std::abs(got.b - want.b) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "got (" << got.r << "," << got.g << "," << got.b << ") want (" << want.r << ","
           << want.g << "," << want.b << ")";
}

class RenderTest : public ::testing::Test {
protected:
    // mkdtemp replaces the XXXXXX in the buffer itself, so the string has to be writable and dir_
    // may be taken from it only after the call. A failed assertion here keeps the test body from
    // running.
    void SetUp() override {
        std::string tmpl = (std::filesystem::temp_directory_path() / "bv-render-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
        root_ = Visual::make("root");
    }
    // The error_code form of remove_all does not throw when a file cannot be deleted, so a cleanup
    // problem does not turn into a test failure.
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    // Writes the scene and reads it back.
    Image shot(const std::string& name, int w = Renderer::kWidth, int h = Renderer::kHeight) {
        // The name becomes the file name, so two shots in one test need different names unless the
        // first picture may be overwritten.
        std::string p = (dir_ / (name + ".png")).string();
        // Has to be EXPECT, since the ASSERT macros return without a value and this function
        // returns an Image. After a failed write the caller gets an Image whose ok() is false.
        EXPECT_TRUE(renderer_.writePng(*root_, p, w, h));
        // Keep a copy for looking at when asked to.
        if (const char* keep = std::getenv("BRISVANE_KEEP_PNGS")) {
            // The copy is a convenience: its error is ignored, so a missing target directory does
            // not fail the test.
            std::error_code ec;
            std::filesystem::copy_file(p, std::filesystem::path(keep) / (name + ".png"),
                                       std::filesystem::copy_options::overwrite_existing, ec);
        }
        return Image(p);
    }

    std::filesystem::path dir_;
    VisualPtr root_;
    Renderer renderer_;
};

TEST_F(RenderTest, EmptyStageIsTheBackground) {
    Image img = shot("empty");
    ASSERT_TRUE(img.ok());
    EXPECT_EQ(img.width(), 1280);
    EXPECT_EQ(img.height(), 720);
    // Both extreme corners and the middle, where (1279, 719) is the last valid pixel of a 1280 x
    // 720 image. The tolerance is 0 because the background is painted without any blending.
    for (auto [x, y] : {std::pair{0, 0}, {1279, 719}, {640, 360}})
        EXPECT_TRUE(near(img.at(x, y), kBg, 0));
}

TEST_F(RenderTest, ShapesDrawInOrderAndHiddenOrHitOnlyOnesDoNot) {
    // On the stage red covers x 100..300 and blue 200..400, so 150 is red alone, 250 is the
    // overlap and 350 is blue alone.
    root_->addChild(visualWith({box(100, 100, 200, 100, kRed), box(200, 100, 200, 100, kBlue)}));
    VisualPtr hidden = visualWith({box(600, 100, 100, 100, kRed)});
    hidden->setVisible(false);
    root_->addChild(hidden);
    Shape hit = box(800, 100, 100, 100, kRed);
    hit.hitOnly = true;
    root_->addChild(visualWith({hit}));
    // The child is itself visible; only its parent is hidden. This checks that hiding a visual
    // cuts off its whole subtree.
    VisualPtr hiddenParent = visualWith({});
    hiddenParent->setVisible(false);
    hiddenParent->addChild(visualWith({box(1000, 100, 100, 100, kRed)}));
    root_->addChild(hiddenParent);

    Image img = shot("order");
    EXPECT_TRUE(near(img.at(150, 150), kRed));
    EXPECT_TRUE(near(img.at(250, 150), kBlue));  // the later shape is on top
    EXPECT_TRUE(near(img.at(350, 150), kBlue));
    EXPECT_TRUE(near(img.at(650, 150), kBg, 0));
    EXPECT_TRUE(near(img.at(850, 150), kBg, 0));
    EXPECT_TRUE(near(img.at(1050, 150), kBg, 0));
}

TEST_F(RenderTest, ChildrenDrawAfterTheirParentsShapes) {
    VisualPtr parent = visualWith({box(0, 0, 200, 200, kRed)}, 100, 100);
    // The child's box lands on stage 150..250 inside the parent's 100..300. The probe at 120 sees
    // only the parent, while the one at 200 lies in both and has to show the child.
    parent->addChild(visualWith({box(50, 50, 100, 100, kBlue)}));
    root_->addChild(parent);
    Image img = shot("children");
    EXPECT_TRUE(near(img.at(120, 120), kRed));
    EXPECT_TRUE(near(img.at(200, 200), kBlue));
}

TEST_F(RenderTest, OutlineIsDrawnOverTheFill) {
    Shape s = box(100, 100, 200, 100, kRed);
    s.stroke = color(kBlue);
    // The outline is centred on the edge at y = 100, so a width of 10 covers 95..105. Probes at
    // 102 and 97 fall in its two halves, and 93 is clear of it.
    s.strokeWidth = 10;
    root_->addChild(visualWith({s}));
    Image img = shot("outline");
    EXPECT_TRUE(near(img.at(200, 150), kRed));
    EXPECT_TRUE(near(img.at(200, 102), kBlue));  // inner half of the outline
    EXPECT_TRUE(near(img.at(200, 97), kBlue));   // outer half
    EXPECT_TRUE(near(img.at(200, 93), kBg, 0));
}

// What an outlined shape looks like drawn the plain way: fill, then the
// outline stroked over it with round joins.
cairo_surface_t* plainStroke(const Shape& s) {
    // 400 x 300 is large enough for every case in the test below, outlines included, and the
    // comparison loops there use the same two numbers.
    cairo_surface_t* img = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 400, 300);
    cairo_t* cr = cairo_create(img);
    cairo_set_source_rgb(cr, kBg.r / 255.0, kBg.g / 255.0, kBg.b / 255.0);
    cairo_paint(cr);
    appendShapePath(cr, s);
    cairo_set_source_rgba(cr, s.fill.color.r, s.fill.color.g, s.fill.color.b, s.fill.color.a);
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, s.stroke.r, s.stroke.g, s.stroke.b, s.stroke.a);
    cairo_set_line_width(cr, s.strokeWidth);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    cairo_destroy(cr);
    // Cairo may hold back drawing until a flush, and the caller reads the pixel memory directly.
    cairo_surface_flush(img);
    return img;
}

TEST_F(RenderTest, OutlinedShapesLookLikeAFillWithAStrokeOverIt) {
    auto with = [](Shape::Kind kind, Rect b, double r, double sw, double strokeAlpha) {
        Shape s = box(b.x, b.y, b.w, b.h, kRed);
        s.kind = kind;
        s.radius = r;
        s.stroke = color(kBlue);
        s.stroke.a = strokeAlpha;
        s.strokeWidth = sw;
        return s;
    };
    using K = Shape::Kind;
    // The cases probe limits: a radius of 500 on a box 60 high, a corner radius of 2 under a 12
    // wide outline, and an outline of 16 around a 10 x 10 box. The negative box starts at (340,
    // 240) and runs back to (40, 40), so it covers the same area as the first case.
    const std::pair<const char*, Shape> cases[] = {
        {"rounded rect", with(K::RoundRect, {40, 40, 300, 200}, 16, 3, 1)},
        {"corner smaller than the outline", with(K::RoundRect, {40, 40, 300, 200}, 2, 12, 1)},
        {"pill", with(K::RoundRect, {40, 100, 300, 60}, 500, 4, 1)},
        {"negative box", with(K::RoundRect, {340, 240, -300, -200}, 20, 3, 1)},
        {"circle", with(K::Ellipse, {100, 50, 200, 200}, 0, 6, 1)},
        {"ellipse", with(K::Ellipse, {40, 60, 300, 120}, 0, 3, 1)},
        {"flat ellipse, thick outline", with(K::Ellipse, {20, 130, 360, 30}, 0, 10, 1)},
        {"see-through outline", with(K::Ellipse, {40, 60, 300, 120}, 0, 8, 0.5)},
        {"outline wider than the shape", with(K::RoundRect, {100, 100, 10, 10}, 4, 16, 1)},
        {"square corners", with(K::Rect, {40, 40, 300, 200}, 0, 5, 1)},
    };
    for (const auto& [what, shape] : cases) {
        SCOPED_TRACE(what);
        VisualPtr scene = Visual::make();
        scene->setShapes({shape});
        // This surface belongs to the renderer and is drawn into again on the next pass, so it is
        // compared at once and not destroyed here, unlike the reference. Only its top left 400 x
        // 300 pixels are looked at.
        cairo_surface_t* got = renderer_.drawToSurface(*scene);
        cairo_surface_t* want = plainStroke(shape);
        int worst = 0;
        long total = 0;
        for (int y = 0; y < 300; ++y) {
            auto* g = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(got) +
                                                  y * cairo_image_surface_get_stride(got));
            auto* w = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(want) +
                                                  y * cairo_image_surface_get_stride(want));
            for (int x = 0; x < 400; ++x)
                for (int sh : {0, 8, 16}) {
                    // The shifts 0, 8 and 16 pick blue, green and red; alpha is left out.
                    int d = std::abs(int(g[x] >> sh & 255) - int(w[x] >> sh & 255));
                    worst = std::max(worst, d);
                    total += d;
                }
        }
        cairo_surface_destroy(want);
        // Edges may land up to a quarter pixel apart; nothing may be visibly off.
        EXPECT_LE(worst, 64);
        // The comparison covers 120,000 pixels, so this allows an average below half a level per
        // pixel, all three channels added. The limit on the worst pixel alone would let a whole
        // edge be slightly off.
        EXPECT_LT(total, 50000);
    }
}

struct AlphaCase {
    const char* what;
    double parent, child;
    Rgb want;
};

TEST_F(RenderTest, AlphaMultipliesDownTheTree) {
    const AlphaCase cases[] = {
        {"opaque", 1, 1, kRed},
        {"half", 1, 0.5, over(kRed, 0.5, kBg)},
        {"parent half", 0.5, 1, over(kRed, 0.5, kBg)},
        {"both half", 0.5, 0.5, over(kRed, 0.25, kBg)},
        {"child gone", 1, 0, kBg},
        {"parent gone", 0, 1, kBg},
    };
    int i = 0;
    for (const auto& c : cases) {
        // Each case gets its own 100 wide square, 150 apart, so none can blend with a neighbour.
        // Case 3 spans x 550..650 and is probed at 150 + 450 = 600, its middle.
        VisualPtr parent = visualWith({}, 100 + 150 * i++, 100);
        parent->setAlpha(c.parent);
        VisualPtr child = visualWith({box(0, 0, 100, 100, kRed)});
        child->setAlpha(c.child);
        parent->addChild(child);
        root_->addChild(parent);
    }
    Image img = shot("alpha");
    i = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(near(img.at(150 + 150 * i++, 150), c.want));
    }
}

TEST_F(RenderTest, FadedVisualFadesAsOneImage) {
    // Overlapping parts of a half-faded visual show the top part, not both.
    VisualPtr panel = visualWith({}, 100, 100);
    panel->setAlpha(0.5);
    // On the stage red covers x 100..300 and blue 200..400, so (250, 150) lies in both. Faded as a
    // group it comes to about (16, 21, 155); fading each child on its own would let red through
    // and give about (72, 11, 141).
    panel->addChild(visualWith({box(0, 0, 200, 100, kRed)}));
    panel->addChild(visualWith({box(100, 0, 200, 100, kBlue)}));
    root_->addChild(panel);
    // One shape with fill and outline: the outline's inner half shows over
    // the background, not over the fill.
    Shape s = box(0, 0, 200, 100, kRed);
    s.stroke = color(kBlue);
    // The outline is centred on the edge at stage y = 400 and covers 390..410, so the probe at 405
    // is on its inner half, where the fill lies beneath, and 450 is plain fill.
    s.strokeWidth = 20;
    VisualPtr outlined = visualWith({s}, 100, 400);
    outlined->setAlpha(0.5);
    root_->addChild(outlined);
    // Nested fades inside the group still multiply.
    VisualPtr outer = visualWith({}, 700, 100);
    outer->setAlpha(0.5);
    outer->addChild(visualWith({box(0, 0, 100, 100, kRed)}));
    // Lands at stage x 850..950, where the two fades multiply to 0.5 x 0.5 = 0.25. Its sibling at
    // 700..800 gets the outer fade alone.
    VisualPtr inner = visualWith({box(150, 0, 100, 100, kRed)});
    inner->setAlpha(0.5);
    outer->addChild(inner);
    root_->addChild(outer);

    Image img = shot("group");
    EXPECT_TRUE(near(img.at(150, 150), over(kRed, 0.5, kBg)));
    EXPECT_TRUE(near(img.at(250, 150), over(kBlue, 0.5, kBg)));  // the overlap
    EXPECT_TRUE(near(img.at(350, 150), over(kBlue, 0.5, kBg)));
    EXPECT_TRUE(near(img.at(200, 405), over(kBlue, 0.5, kBg)));
    EXPECT_TRUE(near(img.at(200, 450), over(kRed, 0.5, kBg)));
    EXPECT_TRUE(near(img.at(750, 150), over(kRed, 0.5, kBg)));
    EXPECT_TRUE(near(img.at(900, 150), over(kRed, 0.25, kBg)));
}

TEST_F(RenderTest, RotatedAndScaledChildLandsWhereItsMatrixSays) {
    VisualPtr parent = visualWith({}, 400, 300);
    VisualPtr child = visualWith({box(0, 0, 40, 10, kRed)});
    child->setRotation(90);
    // With the rotation this maps local (x, y) to stage (400 - 2y, 300 + 2x), so the bar covers x
    // 380..400 and y 300..380.
    child->setScale(2);
    parent->addChild(child);
    root_->addChild(parent);
    Image img = shot("rotated");
    // 90 degrees clockwise: the 80 x 20 bar hangs down and to the left of
    // (400, 300).
    EXPECT_TRUE(near(img.at(390, 340), kRed));
    EXPECT_TRUE(near(img.at(385, 375), kRed));
    EXPECT_TRUE(near(img.at(410, 340), kBg, 0));
    EXPECT_TRUE(near(img.at(390, 290), kBg, 0));
    EXPECT_TRUE(near(img.at(440, 305), kBg, 0));  // where it would be unrotated
    // Ties localToGlobal to the pixels: a hit position computed from the tree has to agree with
    // what was drawn. Local (35, 5), for example, goes to (390, 370).
    for (Point local : {Point{5, 5}, Point{35, 5}, Point{20, 2}}) {
        Point p = child->localToGlobal(local);
        EXPECT_TRUE(near(img.at(int(p.x), int(p.y)), kRed));
    }
}

TEST_F(RenderTest, NestedTransformsCompose) {
    VisualPtr outer = visualWith({}, 100, 100);
    outer->setScale(2);
    // The box turns about its own origin and covers x 30..50, y -20..0 in outer, which is stage
    // 160..200 by 60..100. The probes at 205 and at y = 120 would be hit if the rotation were lost
    // or applied in the wrong order.
    VisualPtr inner = visualWith({box(0, 0, 20, 20, kRed)}, 50, 0);
    inner->setRotation(180);
    outer->addChild(inner);
    VisualPtr squashed = visualWith({box(0, 0, 20, 20, kBlue)}, -200, -100);
    // The unequal scale turns the 20 x 20 box into 60 x 10 before the position, rotation and
    // doubling above it apply.
    squashed->setScaleXY(3, 0.5);
    inner->addChild(squashed);
    root_->addChild(outer);
    Image img = shot("nested");
    // inner maps (x, y) to (50 - x, -y); outer doubles and moves by 100.
    EXPECT_TRUE(near(img.at(180, 80), kRed));
    EXPECT_TRUE(near(img.at(162, 62), kRed));
    EXPECT_TRUE(near(img.at(205, 80), kBg, 0));
    EXPECT_TRUE(near(img.at(200, 120), kBg, 0));
    // squashed covers inner (-200..-140, -100..-90): stage (480..600, 280..300).
    EXPECT_TRUE(near(img.at(540, 290), kBlue));
    EXPECT_TRUE(near(img.at(485, 283), kBlue));
    EXPECT_TRUE(near(img.at(540, 275), kBg, 0));
    EXPECT_TRUE(near(img.at(540, 305), kBg, 0));
    EXPECT_TRUE(near(img.at(470, 290), kBg, 0));
    EXPECT_TRUE(near(img.at(610, 290), kBg, 0));
}

TEST_F(RenderTest, ZeroScaleOrBadTransformSkipsOnlyThatVisual) {
    VisualPtr flat = visualWith({box(0, 0, 100, 100, kBlue)}, 100, 100);
    // A zero scale gives a matrix without an inverse. Cairo puts a context handed such a matrix
    // into an error state in which later drawing does nothing, so the red box added last is the
    // real check that the bad visual was skipped before it could spoil the rest.
    flat->setScaleXY(0, 1);
    flat->addChild(visualWith({box(0, 0, 100, 100, kBlue)}));
    root_->addChild(flat);
    // A position that is not a number must be skipped in the same way, without touching its
    // siblings.
    VisualPtr lost = visualWith({box(0, 0, 100, 100, kBlue)}, std::nan(""), 100);
    root_->addChild(lost);
    root_->addChild(visualWith({box(300, 100, 100, 100, kRed)}));
    Image img = shot("degenerate");
    EXPECT_TRUE(near(img.at(150, 150), kBg, 0));
    EXPECT_TRUE(near(img.at(350, 150), kRed));
}

TEST_F(RenderTest, GradientFillRunsAlongItsLine) {
    Shape s = box(100, 100, 400, 100, kRed);
    s.fill.kind = Paint::Kind::Linear;
    // The line's end points use the same coordinates as the box, not fractions of it. At x = 300
    // the paint is halfway from 100 to 500, so red and blue are both near 127.
    s.fill.from = {100, 0};
    s.fill.to = {500, 0};
    s.fill.stops = {{0, color(kRed)}, {1, color(kBlue)}};
    root_->addChild(visualWith({s}));
    Image img = shot("gradient");
    EXPECT_TRUE(near(img.at(101, 150), kRed, 3));
    EXPECT_TRUE(near(img.at(300, 150), {128, 0, 127}, 3));
    EXPECT_TRUE(near(img.at(498, 150), kBlue, 3));
}

TEST_F(RenderTest, PngOfAnotherSizeScalesTheStageToFit) {
    root_->addChild(visualWith({box(640, 360, 640, 360, kRed)}));
    // At scale 0.5 the box covers x 320..640 and y 180..360, so (500, 250) is inside it and (300,
    // 170) is just outside its corner.
    Image half = shot("half", 640, 360);
    ASSERT_TRUE(half.ok());
    EXPECT_EQ(half.width(), 640);
    EXPECT_TRUE(near(half.at(500, 250), kRed));
    EXPECT_TRUE(near(half.at(300, 170), kBg, 0));
    // A square image keeps the stage's shape, centred.
    Image square = shot("square", 720, 720);
    // Stage scale 720 / 1280 = 0.5625, top at (720 - 405) / 2.
    EXPECT_TRUE(near(square.at(540, 157 + 300), kRed));
    // The stage fills only y 157.5 to 562.5 of the square. This probe and the one at 570 lie in
    // the strips above and below, which have to carry the background colour as well.
    EXPECT_TRUE(near(square.at(540, 150), kBg, 0));
    EXPECT_TRUE(near(square.at(540, 570), kBg, 0));
}

TEST_F(RenderTest, PngThatCannotBeWrittenIsReported) {
    // Three ways to fail: a directory that does not exist, a width of zero, and a size beyond what
    // a Cairo image surface can hold. Each has to come back as false.
    EXPECT_FALSE(renderer_.writePng(*root_, (dir_ / "no" / "such" / "dir.png").string()));
    EXPECT_FALSE(renderer_.writePng(*root_, (dir_ / "zero.png").string(), 0, 100));
    EXPECT_FALSE(renderer_.writePng(*root_, (dir_ / "huge.png").string(), 100000, 100000));
}

TEST_F(RenderTest, FrameImageIsTheStageAndIsReused) {
    root_->addChild(visualWith({box(0, 0, 10, 10, kRed)}));
    // The renderer keeps this surface and hands it out again, so a later draw changes the pixels
    // behind the pointer a.
    cairo_surface_t* a = renderer_.drawToSurface(*root_);
    ASSERT_EQ(cairo_surface_status(a), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_format(a), CAIRO_FORMAT_ARGB32);
    EXPECT_EQ(cairo_image_surface_get_width(a), 1280);
    EXPECT_EQ(cairo_image_surface_get_height(a), 720);
    auto pixel = [](cairo_surface_t* s, int x, int y) {
        return reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s) +
                                           y * cairo_image_surface_get_stride(s))[x];
    };
    // The words read as alpha, red, green, blue from the top byte down, here opaque red.
    EXPECT_EQ(pixel(a, 5, 5), 0xffff0000u);
    EXPECT_EQ(pixel(a, 20, 20), 0xff1f2a36u);
    // Drawing an empty tree into the same surface shows whether each pass repaints the background
    // first.
    root_->removeAllChildren();
    cairo_surface_t* b = renderer_.drawToSurface(*root_);
    EXPECT_EQ(a, b);
    EXPECT_EQ(pixel(b, 5, 5), 0xff1f2a36u);  // the old frame does not show through
}

TEST_F(RenderTest, EveryScriptDrawsInk) {
    const char* texts[] = {"Level complete", "اكتمل المستوى", "ผ่านด่านแล้ว", "レベルクリア",
                           "स्तर पूरा हुआ",     "레벨 완료",     "关卡完成"};
    int row = 0;
    for (const char* t : texts) {
        VisualPtr v = Visual::make();
        TextField f;
        f.text = t;
        f.style.size = 36;
        // Rows are 90 apart, and the bands probed below are 85 high, so ink from one script cannot
        // be counted for the next. The seventh row starts at y = 560 and still fits on the stage.
        f.at = {100, 20.0 + 90 * row++};
        v->setTextField(f);
        root_->addChild(v);
    }
    Image img = shot("scripts");
    row = 0;
    for (const char* t : texts) {
        SCOPED_TRACE(t);
        int y = 20 + 90 * row++;
        // Starts 10 pixels to the left and 5 above the field's position to catch marks that reach
        // outside their nominal box. A script that drew no glyphs would leave the count near 0.
        int ink = img.inkIn(90, y - 5, 700, y + 80);
        EXPECT_GT(ink, 300);
        // Nothing spills far to the right of the measured line.
        TextMetrics m = measureText(t, TextStyle{36});
        EXPECT_EQ(img.inkIn(int(100 + m.width + 10), y - 5, 1280, y + 80), 0);
    }
}

TEST_F(RenderTest, TextShapesShowTheirVisualsLanguage) {
    // The string table is shared by the whole process, so the key is one that belongs to this
    // test.
    strings().set("english", "test.render.long", "A long English sentence here");
    strings().set("french", "test.render.long", "Oui");
    Shape t;
    t.kind = Shape::Kind::Text;
    t.textKey = "test.render.long";
    t.box = {100, 100, 0, 0};
    t.style.size = 40;
    t.style.color = color(kRed);
    root_->addChild(visualWith({t}));
    // Remembers the language so that it can be put back before the checks; they are all EXPECTs
    // and cannot skip the restore.
    std::string was = strings().current();
    strings().setCurrent("french");
    Image fr = shot("french");
    strings().setCurrent("english");
    Image en = shot("english");
    strings().setCurrent(was);
    // The short French word sets the limit: the French picture must be empty beyond it and the
    // English sentence must run well past it. The same shape object gives both pictures, so the
    // key has to be looked up again when drawing.
    double frWidth = measureText("Oui", t.style).width;
    EXPECT_GT(fr.inkIn(100, 100, int(100 + frWidth), 160), 200);
    EXPECT_EQ(fr.inkIn(int(100 + frWidth + 10), 90, 1280, 170), 0);
    EXPECT_GT(en.inkIn(int(100 + frWidth + 10), 90, 1280, 170), 500);
}

TEST_F(RenderTest, TextFieldUsesItsColourAndFadesWithItsVisual) {
    VisualPtr v = Visual::make();
    TextField f;
    f.text = "████";  // full blocks: solid colour to probe
    f.style.size = 60;
    f.style.color = color(kRed);
    f.at = {100, 100};
    v->setTextField(f);
    v->setAlpha(0.5);
    root_->addChild(v);
    Image img = shot("faded-text");
    // The text is positioned by its measured box, so the probe goes to the middle of that box,
    // well inside the solid blocks and away from antialiased edges.
    Rect b = textBox(f.text, f.style);
    int cx = int(100 + b.w / 2), cy = int(100 + b.h / 2);
    EXPECT_TRUE(near(img.at(cx, cy), over(kRed, 0.5, kBg), 3));
}

}  // namespace
}  // namespace bv
