// The window's kept frame: redraws only what changed, over cached layers.
//
// Bookkeeping lives on the visuals (Visual::DrawState): what each subtree
// covered at the last frame, in stage pixels, and the marks visuals set when
// what they draw changes. An update walks the marked paths only, measures the
// changed subtrees again, and redraws their old and new areas.
//
// How cairo shades a curved or turned shape depends on whether a clip cuts
// its rows sideways (a shape cut at its left comes out a shade off at its
// right), while cutting its rows above or below, or cutting a plain rectangle
// or text anywhere, leaves every pixel as a whole drawing makes it. So an area
// to draw again is widened until no such shape crosses its left or right
// edge, and drawn a few pixels larger than it is kept.
//
// A layer is an image of the stage as it looks after drawing everything that
// comes before a chosen visual (its mark) in the drawing order; the last layer
// holds everything. Marks sit just before things that change in place (state
// buttons, running animations) once enough still drawing lies behind them, so
// redrawing such a thing copies the layer beneath it and draws only what is
// above. Because a layer holds exactly the pixels a whole drawing has at that
// point, the result is the same as drawing everything: a change repairs each
// layer above it, bottom up, and the frame is copied from the last.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

#include "render/painting.h"
#include "render/render.h"
#include "runtime/strings.h"
#include "runtime/symbols.h"

namespace bv {

namespace {

using painting::usable;

constexpr int W = Renderer::kWidth, H = Renderer::kHeight;
// Still drawing worth an image of its own: a tenth of the stage.
constexpr double kLayerArea = 0.1 * W * H;
constexpr size_t kMaxLayers = 3;
// A change covering this much of the stage draws everything and picks the
// layers again (the new screen's still parts are cached for the next change).
constexpr double kWholeShare = 0.5;
// Areas this close are cheaper drawn as one.
constexpr int kJoinSlack = 64 * 64;
// An area widened past this share of the stage's width is drawn full width.
constexpr double kWideShare = 0.6;

bool drawable(const Visual& v) {
    return v.visible() && v.alpha() > 0 && usable(v.localMatrix());
}

double area(const Rect& r) {
    double x0 = std::max(r.x, 0.0), y0 = std::max(r.y, 0.0);
    double x1 = std::min(r.right(), double(W)), y1 = std::min(r.bottom(), double(H));
    return x1 > x0 && y1 > y0 ? (x1 - x0) * (y1 - y0) : 0;
}

// ---- bookkeeping

Rect stageInk(const Visual& v, const Matrix& m) {
    BoundsBuilder bb;
    painting::ownBounds(v, m, bb);
    if (!bb.any()) return {};
    Rect r = bb.rect();
    return {r.x - 1, r.y - 1, r.w + 2, r.h + 2};  // antialiasing at any scale
}

// Not drawn: nothing of it is on the frame.
void forget(const Visual& v) {
    v.drawState() = {};
    for (const auto& c : v.children()) {
        const auto& cs = c->drawState();
        if (!cs.drawn.empty() || !cs.own.empty() || cs.marks) forget(*c);
    }
}

// Plain rectangles and text come out the same wherever a clip cuts them;
// curves, outlines and turned shapes do not.
bool cutsCleanly(const Visual& v, bool upright) {
    for (const Shape* s : v.drawnShapes()) {
        if (s->hitOnly || s->kind == Shape::Kind::Text) continue;
        bool outlined = s->strokeWidth > 0 && s->stroke.a > 0;
        if (s->kind != Shape::Kind::Rect || outlined || !upright) return false;
    }
    return true;
}

// Measures a subtree afresh: what each of its visuals covers now.
Rect measure(const Visual& v, const Matrix& parent, bool parentDrawn) {
    if (!parentDrawn || !drawable(v)) {
        forget(v);
        return {};
    }
    auto& st = v.drawState();
    Matrix m = parent * v.localMatrix();
    st.marks = 0;
    st.own = stageInk(v, m);
    st.upright = m.b == 0 && m.c == 0;
    // A sprite is laid on whole: a clip cuts it like a plain rectangle.
    st.clean = painting::drawnAsSprite(v) || cutsCleanly(v, st.upright);
    // A clip must not cut through the rows of a text: of the text alone,
    // not of the backdrop the same visual may draw behind it.
    st.text = {};
    bool text = v.textField() && !v.textField()->text.empty();
    for (const Shape* s : v.drawnShapes()) text = text || s->kind == Shape::Kind::Text;
    if (text) {
        BoundsBuilder tb;
        painting::textBounds(v, m, tb);
        if (tb.any()) {
            Rect r = tb.rect();
            st.text = {r.x - 1, r.y - 1, r.w + 2, r.h + 2};
        }
    }
    Rect all = st.own;
    for (const auto& c : v.children()) all = all.united(measure(*c, m, true));
    st.drawn = all;
    return all;
}

PixelRect toPixels(const Rect& r) {
    if (r.empty()) return {};
    double x0 = std::max(0.0, std::floor(r.x)), y0 = std::max(0.0, std::floor(r.y));
    double x1 = std::min(double(W), std::ceil(r.right()));
    double y1 = std::min(double(H), std::ceil(r.bottom()));
    if (!(x1 > x0 && y1 > y0)) return {};
    return {int(x0), int(y0), int(x1 - x0), int(y1 - y0)};
}

PixelRect united(const PixelRect& a, const PixelRect& b) {
    int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

// An area to draw again, and the first layer that shows what changed there
// (the layers above it are repaired before the frame).
struct Area {
    PixelRect r;
    size_t layer;
};

void addArea(std::vector<Area>& list, PixelRect r, size_t layer) {
    if (r.area() == 0) return;
    for (size_t i = 0; i < list.size();) {
        PixelRect u = united(list[i].r, r);
        if (u.area() <= list[i].r.area() + r.area() + kJoinSlack) {
            r = u;
            layer = std::min(layer, list[i].layer);
            list.erase(list.begin() + long(i));
            i = 0;
        } else {
            ++i;
        }
    }
    list.push_back({r, layer});
}

// ---- drawing a stretch of the drawing order

std::vector<const Visual*> ancestors(const Visual* v) {
    std::vector<const Visual*> out;
    for (const Visual* p = v ? v->parent() : nullptr; p; p = p->parent()) out.push_back(p);
    return out;
}

bool holds(const std::vector<const Visual*>& chain, const Visual* v) {
    return std::find(chain.begin(), chain.end(), v) != chain.end();
}

// Everything from `from` (null: the start) up to, not including, `to` (null:
// the end), in drawing order, within clip.
struct Span {
    Rect clip;
    const Visual* from = nullptr;
    const Visual* to = nullptr;
    std::vector<const Visual*> fromChain, toChain;
    bool started = false, done = false;
};

void drawSpan(cairo_t* cr, Span& s, const Visual& v, double inherited) {
    if (s.done) return;
    if (&v == s.to) {
        s.done = true;
        return;
    }
    if (&v == s.from) s.started = true;
    bool holdsFrom = !s.started && holds(s.fromChain, &v);
    if (!s.started && !holdsFrom) return;  // all of it comes before the span
    bool holdsTo = s.to && holds(s.toChain, &v);
    double alpha = inherited * v.alpha();
    Matrix m = v.localMatrix();
    if (!v.visible() || !(alpha > 0) || !usable(m)) {
        // Nothing in it shows, so an end of the span inside it is as good as passed.
        if (holdsFrom) s.started = true;
        if (holdsTo) s.done = true;
        return;
    }
    if (!holdsFrom && !holdsTo) {
        painting::drawVisual(cr, v, inherited, &s.clip);
        return;
    }
    // An end of the span lies inside. Layers are only marked where no
    // ancestor fades as a group, so its parts can be drawn one by one.
    cairo_matrix_t saved;
    cairo_get_matrix(cr, &saved);
    cairo_matrix_t cm{m.a, m.b, m.c, m.d, m.tx, m.ty};
    cairo_transform(cr, &cm);
    if (s.started && v.drawState().own.intersects(s.clip)) painting::drawOwnPicture(cr, v, alpha);
    for (const auto& c : v.children()) {
        drawSpan(cr, s, *c, alpha);
        if (s.done) break;
    }
    cairo_set_matrix(cr, &saved);
}

// Widening an area: the curved and turned shapes the span would draw
// across its left or right edge pull the edge out past them.
void pullOut(Rect& g, const Rect& r, bool& grew) {
    double x0 = std::max(0.0, std::min(g.x, std::floor(r.x)));
    double x1 = std::min(double(W), std::max(g.right(), std::ceil(r.right())));
    if (x0 < g.x || x1 > g.right()) {
        g.w = x1 - x0;
        g.x = x0;
        grew = true;
    }
}

// Text comes out a row off where a clip's top or bottom cuts through its
// letters: the area takes in the rows of every text it meets.
void pullOutRows(Rect& g, const Rect& r, bool& grew) {
    double y0 = std::max(0.0, std::min(g.y, std::floor(r.y)));
    double y1 = std::min(double(H), std::max(g.bottom(), std::ceil(r.bottom())));
    if (y0 < g.y || y1 > g.bottom()) {
        g.h = y1 - y0;
        g.y = y0;
        grew = true;
    }
}

// Pulls the area's sides out past what a visual draws that a cut there
// would shade otherwise: each curve or outline on its own (a cut shades the
// rest of the row of that one shape only, not its neighbours), the whole of
// it when it is turned.
void pullOutOwn(const Visual& v, Rect& g, bool& grew) {
    const auto& st = v.drawState();
    if (!st.upright) return pullOut(g, st.own, grew);
    Matrix m = v.stageMatrix();
    for (const Shape* s : v.drawnShapes()) {
        if (s->hitOnly || s->kind == Shape::Kind::Text) continue;
        bool outlined = s->strokeWidth > 0 && s->stroke.a > 0;
        if (s->kind == Shape::Kind::Rect && !outlined) continue;
        double grow = (outlined ? s->strokeWidth / 2 : 0) + 2;
        Rect b = s->bounds({});
        Rect r = m.apply(Rect{b.x - grow, b.y - grow, std::max(b.w, 0.0) + 2 * grow,
                              std::max(b.h, 0.0) + 2 * grow});
        if (r.intersects(g)) pullOut(g, r, grew);
    }
}

void widenWhole(const Visual& v, double inherited, Rect& g, bool& grew) {
    const auto& st = v.drawState();
    if (!st.drawn.intersects(g) || !v.visible()) return;
    double alpha = inherited * v.alpha();
    if (!(alpha > 0)) return;
    // A faded group is clipped to its content's box, a turned one when turned.
    if (alpha < 1 && !st.upright && painting::countContent(v, 2) > 1)
        return pullOut(g, st.drawn, grew);
    if (!st.clean && st.own.intersects(g)) pullOutOwn(v, g, grew);
    if (st.text.intersects(g)) pullOutRows(g, st.text, grew);
    for (const auto& c : v.children()) widenWhole(*c, alpha, g, grew);
}

void widenSpan(Span& s, const Visual& v, double inherited, Rect& g, bool& grew) {
    if (s.done) return;
    if (&v == s.to) {
        s.done = true;
        return;
    }
    if (&v == s.from) s.started = true;
    bool holdsFrom = !s.started && holds(s.fromChain, &v);
    if (!s.started && !holdsFrom) return;
    bool holdsTo = s.to && holds(s.toChain, &v);
    double alpha = inherited * v.alpha();
    if (!v.visible() || !(alpha > 0) || !usable(v.localMatrix())) {
        if (holdsFrom) s.started = true;
        if (holdsTo) s.done = true;
        return;
    }
    if (!holdsFrom && !holdsTo) return widenWhole(v, inherited, g, grew);
    const auto& st = v.drawState();
    if (s.started && !st.clean && st.own.intersects(g)) pullOutOwn(v, g, grew);
    if (s.started && st.text.intersects(g)) pullOutRows(g, st.text, grew);
    for (const auto& c : v.children()) {
        widenSpan(s, *c, alpha, g, grew);
        if (s.done) break;
    }
}

Span spanOf(const Visual* from, const Visual* to) {
    Span s;
    s.from = from;
    s.to = to;
    s.started = !from;
    s.fromChain = ancestors(from);
    s.toChain = ancestors(to);
    return s;
}

// r widened so that drawing the span [from, to) within it gives what a whole
// drawing gives.
PixelRect widened(const PixelRect& r, const Visual* from, const Visual* to, const Visual& root) {
    Rect g{double(r.x), double(r.y), double(r.w), double(r.h)};
    for (bool grew = true; grew;) {
        grew = false;
        Span s = spanOf(from, to);
        widenSpan(s, root, 1, g, grew);
        if (g.w >= kWideShare * W) g.x = 0, g.w = W;
    }
    return {int(g.x), int(g.y), int(g.w), int(g.h)};
}

// A pixel or two along a clip's edge can still come out a shade off where
// faded groups meet it, so an area is drawn a little larger on a scratch
// image and only its inside is kept.
constexpr int kBleed = 4;

PixelRect bled(const PixelRect& r) {
    int x0 = std::max(r.x - kBleed, 0), y0 = std::max(r.y - kBleed, 0);
    int x1 = std::min(r.x + r.w + kBleed, W), y1 = std::min(r.y + r.h + kBleed, H);
    return {x0, y0, x1 - x0, y1 - y0};
}

void copyArea(cairo_surface_t* to, cairo_surface_t* from, const PixelRect& r) {
    cairo_surface_flush(from);
    int stride = cairo_image_surface_get_stride(from);
    unsigned char* dst = cairo_image_surface_get_data(to);
    const unsigned char* src = cairo_image_surface_get_data(from);
    for (int y = r.y; y < r.y + r.h; ++y) {
        size_t at = size_t(y) * stride + size_t(r.x) * 4;
        std::memcpy(dst + at, src + at, size_t(r.w) * 4);
    }
    cairo_surface_mark_dirty_rectangle(to, r.x, r.y, r.w, r.h);
}

// Draws r of `target`: `below` (null: the stage background; `over`: what
// the target holds) and then the span [from, to) over it.
void drawRegion(cairo_surface_t* target, const PixelRect& r, cairo_surface_t* below,
                const Visual* from, const Visual* to, const Visual& root, bool over = false) {
    cairo_t* cr = cairo_create(target);
    cairo_rectangle(cr, r.x, r.y, r.w, r.h);
    cairo_clip(cr);
    if (over) {
    } else if (below) {
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_surface(cr, below, 0, 0);
        cairo_paint(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    } else {
        painting::paintBackground(cr);
    }
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_GOOD);
    Span s = spanOf(from, to);
    s.clip = {double(r.x), double(r.y), double(r.w), double(r.h)};
    drawSpan(cr, s, root, 1);
    cairo_destroy(cr);
}

// ---- choosing the layers

// What changes in place: running animations, and buttons that show a state
// (sound on or off, a page). A layer beneath them keeps their changes from
// drawing what lies under them again.
bool lively(const Visual& v) {
    return v.isPlaying() || (v.handCursor() && v.totalFrames() > 1);
}

struct Picker {
    std::vector<const Visual*> marks;  // null last: a layer of everything
    double still = 0;                  // still drawing since the last mark
};

void pick(Picker& p, const Visual& v) {
    for (const auto& c : v.children()) {
        const auto& st = c->drawState();
        if (st.drawn.empty() || st.floating) continue;
        if (lively(*c)) {
            // One layer is kept for the end; past that, lively things go in it.
            if (p.marks.size() + 1 >= kMaxLayers) {
                p.still += area(st.drawn);
            } else if (p.still >= kLayerArea) {
                p.marks.push_back(c.get());
                p.still = 0;
            }
        } else if (!c->children().empty() && c->alpha() == 1) {
            p.still += area(st.own);
            pick(p, *c);
        } else {
            p.still += area(st.drawn);
        }
    }
}

void pickLayers(Picker& p, const Visual& root) {
    if (drawable(root) && root.alpha() == 1) pick(p, root);
    // The last layer holds everything, the lively things too: while nothing
    // changes, the frame is a copy of it, and drawing the stage again costs
    // no more than that copy.
    p.marks.push_back(nullptr);
}

std::vector<size_t> pathOf(const Visual* v) {
    std::vector<size_t> path;
    for (; v->parent(); v = v->parent()) path.push_back(v->parent()->childIndex(v));
    std::reverse(path.begin(), path.end());
    return path;
}

// ---- covers

bool fillsStage(const Rect& r) {
    return r.x <= 0 && r.y <= 0 && r.right() >= W && r.bottom() >= H;
}

struct Cover {
    std::vector<size_t> path;
    const Visual* at = nullptr;
};

// Every visual that covers the stage, in drawing order, as measured.
void findCovers(const Visual& v, const Matrix& parent, std::vector<size_t>& path,
                std::vector<Cover>& out) {
    const auto& st = v.drawState();
    if (!fillsStage(st.drawn) || v.alpha() != 1) return;
    Matrix m = parent * v.localMatrix();
    if (fillsStage(st.own) && painting::coversStage(v, m)) out.push_back({path, &v});
    const auto& kids = v.children();
    for (size_t i = 0; i < kids.size(); ++i) {
        path.push_back(i);
        findCovers(*kids[i], m, path, out);
        path.pop_back();
    }
}

bool before(const std::vector<size_t>& a, const std::vector<size_t>& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end());
}

// ---- floating visuals
//
// Running animations made of their pictures alone (the glow's sparkles, a
// hint's glow) change every frame. One that nothing drawn after it can
// touch is left out of the layers and drawn over them, in drawing order
// with the others: its pixels are then what a whole drawing gives, and a
// new picture of it costs a copy of the last layer where it lies and its
// own shapes, nothing under it.

struct Float {
    std::weak_ptr<const Visual> visual;
    const Visual* at = nullptr;
    std::vector<size_t> path;
    std::vector<Matrix> chain;  // its ancestors' transforms, from the root down
    Rect reach;                 // where any of its pictures can put ink
};

// Where any picture of a shapes-only animation can put ink, at m.
Rect reachOf(const Visual& v, const Matrix& m) {
    BoundsBuilder bb;
    for (const RangedShape& rs : v.symbol()->shapes) {
        if (rs.shape.hitOnly) continue;
        painting::addRect(bb, m, rs.shape.bounds({}), 2);
    }
    if (!bb.any()) return {};
    Rect r = bb.rect();
    return {r.x - 1, r.y - 1, r.w + 2, r.h + 2};
}

bool mayFloat(const Visual& v) {
    if (!v.isPlaying() || !v.symbol() || !v.children().empty() || !v.ownShapes().empty() ||
        v.textField())
        return false;
    for (const RangedShape& rs : v.symbol()->shapes)
        if (rs.shape.kind == Shape::Kind::Text) return false;
    return true;
}

struct Drawn {
    const Visual* at;
    Rect ink;       // what it draws itself, or may draw (a candidate's reach)
    int candidate;  // index into the candidates, or -1
};

void listDrawn(const Visual& v, const Matrix& parent, bool opaqueAbove, std::vector<size_t>& path,
               std::vector<Matrix>& chain, std::vector<Drawn>& out,
               std::vector<Float>& candidates) {
    if (!drawable(v)) return;
    Matrix local = v.localMatrix();
    Matrix m = parent * local;
    if (opaqueAbove && mayFloat(v)) {
        Float f;
        f.at = &v;
        f.visual = v.weak_from_this();
        f.path = path;
        f.chain = chain;
        f.reach = reachOf(v, m);
        out.push_back({&v, f.reach, int(candidates.size())});
        candidates.push_back(std::move(f));
        return;
    }
    if (!v.drawState().own.empty()) out.push_back({&v, v.drawState().own, -1});
    chain.push_back(local);
    const auto& kids = v.children();
    for (size_t i = 0; i < kids.size(); ++i) {
        path.push_back(i);
        listDrawn(*kids[i], m, opaqueAbove && v.alpha() == 1, path, chain, out, candidates);
        path.pop_back();
    }
    chain.pop_back();
}

// The animations that float over the layers now, in drawing order: each
// one that nothing drawn after it (but what floats) can touch.
std::vector<Float> findFloats(const Visual& root) {
    std::vector<Drawn> drawn;
    std::vector<Float> candidates, out;
    std::vector<size_t> path;
    std::vector<Matrix> chain;
    listDrawn(root, Matrix{}, true, path, chain, drawn, candidates);
    if (candidates.empty()) return out;
    std::vector<bool> floats(candidates.size(), false);
    std::vector<Rect> obstacles;
    for (size_t i = drawn.size(); i-- > 0;) {
        const Drawn& d = drawn[i];
        bool free = d.candidate >= 0;
        for (size_t k = 0; free && k < obstacles.size(); ++k)
            if (obstacles[k].intersects(d.ink)) free = false;
        if (free)
            floats[size_t(d.candidate)] = true;
        else
            obstacles.push_back(d.ink);
    }
    for (size_t i = 0; i < candidates.size(); ++i)
        if (floats[i]) out.push_back(std::move(candidates[i]));
    return out;
}

// ---- pictures of covers
//
// A cover looks the same whatever was drawn before it, so the stage as
// drawing a cover leaves it is a picture of its own. One is kept for each
// cover shown (a room, a screen's backdrop), for when it shows again, and
// drawn ahead, in bands, for covers that may show next (the rooms one step
// away, the shell's other screens). Beside each picture is a shot of what
// every visual under its cover drew when it was made; when the cover shows,
// the places where its visuals now draw differently are drawn again, so a
// picture always holds exactly what drawing the cover now gives.

using painting::kSeed;
using painting::mix;

// Everything that decides what a visual itself draws and where its children go.
uint64_t ownHash(const Visual& v) {
    // What floats is never in a picture, whatever it shows: to a picture it
    // is as good as hidden.
    bool shown = drawable(v) && !v.drawState().floating;
    uint64_t h = mix(kSeed, int64_t(shown));
    if (!shown) return h;
    Matrix m = v.localMatrix();
    for (double x : {m.a, m.b, m.c, m.d, m.tx, m.ty, v.alpha()}) h = mix(h, x);
    std::string language;
    bool known = false;
    for (const Shape* s : v.drawnShapes()) {
        h = mix(h, *s);
        if (s->kind == Shape::Kind::Text && !s->textKey.empty()) {
            if (!known) language = v.language(), known = true;
            h = mix(h, strings().get(s->textKey, language));
        }
    }
    if (const TextField* f = v.textField()) {
        h = mix(mix(mix(h, f->text), f->style), f->at.x);
        h = mix(h, f->at.y);
    }
    return mix(h, int64_t(v.children().size()));
}

struct Shot {
    uint64_t own = 0;
    Rect drawn;  // stage pixels the subtree covered
    std::vector<Shot> kids;
};

// What a measured subtree draws now.
Shot shotOf(const Visual& v) {
    Shot s;
    s.own = ownHash(v);
    s.drawn = v.drawState().drawn;
    if (drawable(v) && !v.drawState().floating)
        for (const auto& c : v.children()) s.kids.push_back(shotOf(*c));
    return s;
}

// Where a measured subtree draws otherwise than the shot says it did.
void differences(const Visual& v, const Shot& s, std::vector<Area>& out) {
    if (ownHash(v) != s.own) {
        addArea(out, toPixels(s.drawn.united(v.drawState().drawn)), 0);
        return;
    }
    const auto& kids = v.children();
    for (size_t i = 0; i < kids.size() && i < s.kids.size(); ++i)
        differences(*kids[i], s.kids[i], out);
}

bool identity(const Matrix& m) {
    return m.a == 1 && m.b == 0 && m.c == 0 && m.d == 1 && m.tx == 0 && m.ty == 0;
}

// The transforms of a visual and its ancestors, from the root down, but for
// those that change nothing (so a cover made under a parent not yet on the
// stage finds its picture when shown under an untransformed one).
std::vector<Matrix> chainOf(const Visual& parent) {
    std::vector<Matrix> chain;
    for (const Visual* p = &parent; p; p = p->parent())
        if (!identity(p->localMatrix())) chain.push_back(p->localMatrix());
    std::reverse(chain.begin(), chain.end());
    return chain;
}

Matrix product(const std::vector<Matrix>& chain) {
    Matrix m;
    for (const Matrix& c : chain) m = m * c;
    return m;
}

bool same(const Matrix& a, const Matrix& b) {
    return a.a == b.a && a.b == b.b && a.c == b.c && a.d == b.d && a.tx == b.tx && a.ty == b.ty;
}

bool same(const std::vector<Matrix>& a, const std::vector<Matrix>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (!same(a[i], b[i])) return false;
    return true;
}

// Draws r of `target`: the stage background and the cover's subtree over it,
// with the cover's ancestors' transforms applied as a whole drawing applies
// them.
void drawCover(cairo_surface_t* target, const PixelRect& r, const Visual& cover,
               const std::vector<Matrix>& chain) {
    cairo_t* cr = cairo_create(target);
    cairo_rectangle(cr, r.x, r.y, r.w, r.h);
    cairo_clip(cr);
    painting::paintBackground(cr);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_GOOD);
    for (const Matrix& m : chain) {
        cairo_matrix_t cm{m.a, m.b, m.c, m.d, m.tx, m.ty};
        cairo_transform(cr, &cm);
    }
    Rect clip{double(r.x), double(r.y), double(r.w), double(r.h)};
    painting::drawVisual(cr, cover, 1, &clip);
    cairo_destroy(cr);
}

// Grown like widened(), for the cover's subtree alone.
PixelRect widenedIn(const PixelRect& r, const Visual& cover) {
    Rect g{double(r.x), double(r.y), double(r.w), double(r.h)};
    for (bool grew = true; grew;) {
        grew = false;
        widenWhole(cover, 1, g, grew);
        if (g.w >= kWideShare * W) g.x = 0, g.w = W;
    }
    return {int(g.x), int(g.y), int(g.w), int(g.h)};
}

// The first visual drawn after v's subtree, or null.
const Visual* nextAfter(const Visual* v) {
    for (; v && v->parent(); v = v->parent()) {
        const auto& kin = v->parent()->children();
        size_t i = v->parent()->childIndex(v);
        if (i + 1 < kin.size()) return kin[i + 1].get();
    }
    return nullptr;
}

bool inside(const Visual* v, const Visual& under) {
    for (const Visual* p = v ? v->parent() : nullptr; p; p = p->parent())
        if (p == &under) return true;
    return false;
}

int64_t areaOf(const std::vector<Area>& areas) {
    int64_t n = 0;
    for (const Area& a : areas) n += a.r.area();
    return n;
}

constexpr size_t kMaxPictures = 16;
// A kept picture that differs this much from a cover asked for ahead is
// drawn ahead again.
constexpr double kAheadShare = 0.1;
constexpr int kBands = 8;  // a picture drawn ahead takes this many pieces

struct Picture {
    std::string library, symbol, language;
    std::vector<Matrix> chain;  // the cover's ancestors' transforms
    cairo_surface_t* image = nullptr;
    Shot shot;
    uint64_t used = 0;
    // While drawn ahead: the cover (off the stage, or the one shown when it
    // changed much) and the bands done.
    std::shared_ptr<const Visual> ahead;
    bool live = false;  // `ahead` is on the stage: a change there starts it again
    int bands = 0;

    ~Picture() {
        if (image) cairo_surface_destroy(image);
    }
    bool ready() const { return !ahead; }
    bool fits(const Visual& cover, const std::vector<Matrix>& at) const {
        const Symbol* s = cover.symbol();
        return s && s->library == library && s->name == symbol && language == strings().current() &&
               same(chain, at);
    }
};

}  // namespace

struct Renderer::Kept {
    struct Layer {
        std::weak_ptr<const Visual> mark;
        const Visual* at = nullptr;
        std::vector<size_t> path;
        cairo_surface_t* image = nullptr;
    };

    cairo_surface_t* frame = nullptr;
    cairo_surface_t* scratch = nullptr;  // areas are drawn here first
    std::vector<Layer> layers;
    std::weak_ptr<const Visual> root;
    std::string language;
    bool fresh = true;   // draw everything afresh
    bool whole = false;  // draw the whole stage from the layers
    bool stale = false;  // the layers no longer fit the tree
    std::vector<PixelRect> out;
    Stats stats;
    std::vector<Cover> covers;  // of the tree as measured, in drawing order
    std::vector<std::unique_ptr<Picture>> pictures;
    uint64_t uses = 0;
    std::vector<Float> floats;  // drawn over the layers, in drawing order
    int64_t changesSeen = 0;    // changed visuals walk() has met
    // The cover shown last, and whether something changed since its picture
    // was brought up to date (then it is, when there is time).
    std::weak_ptr<const Visual> shownCover;
    bool coverBehind = false;

    void catchUpShownCover() {
        coverBehind = false;
        auto cover = shownCover.lock();
        if (!cover || covers.empty() || covers.back().at != cover.get()) return;
        std::vector<Matrix> chain =
            cover->parent() ? chainOf(*cover->parent()) : std::vector<Matrix>();
        Picture* p = findPicture(*cover, chain);
        if (!p) return;
        std::vector<Area> changed, repair;
        differences(*cover, p->shot, changed);
        for (const Area& a : changed) addArea(repair, widenedIn(a.r, *cover), 0);
        if (areaOf(repair) < kAheadShare * W * H) {
            for (const Area& a : repair) drawPictureArea(*p, *cover, a.r);
            p->shot = shotOf(*cover);
        } else {
            // Much of it changed (a panel over the room closed): drawn again a
            // band at a time, afresh whenever it changes meanwhile.
            p->ahead = cover;
            p->live = true;
            p->bands = 0;
            p->shot = shotOf(*cover);
        }
    }

    // A new stage whose cover has no picture up to date, from a frame that
    // has a deadline: the picture is drawn a band at a time, frame after
    // frame, the frame left as it was meanwhile, and the stage shows once it
    // is done. True while held back. A cover that keeps changing is drawn
    // whole after a few frames.
    static constexpr std::chrono::milliseconds kStageAfterPicture{5};
    bool owed = false;  // a whole stage is still to be drawn
    int held = 0;       // frames held back in a row
    static constexpr int kMostHeld = 8;

    bool holdBack(Time deadline) {
        auto done = [&] {
            owed = false;
            held = 0;
            return false;
        };
        if (covers.empty() || held >= kMostHeld) return done();
        const Visual* cover = covers.back().at;
        if (!cover->symbol()) return done();
        std::vector<Matrix> chain =
            cover->parent() ? chainOf(*cover->parent()) : std::vector<Matrix>();
        Picture* p = findPicture(*cover, chain);
        if (!p) p = newPicture(*cover, chain);
        // Up to date but for a little: shown now.
        auto nearlyReady = [&] {
            if (!p->ready()) return false;
            std::vector<Area> changed, repair;
            differences(*cover, p->shot, changed);
            for (const Area& a : changed) addArea(repair, widenedIn(a.r, *cover), 0);
            return areaOf(repair) < kAheadShare * W * H;
        };
        for (int round = 0; round < 2; ++round) {
            if (nearlyReady()) return done();
            if (p->ready() || (p->live && p->ahead.get() != cover)) {
                // Drawn again from the cover shown, a band at a time.
                p->ahead = cover->shared_from_this();
                p->live = true;
                p->bands = 0;
                p->shot = shotOf(*cover);
            } else if (p->live) {
                mendLive(*p);
            }
            // The whole stage is drawn after the picture, in the same frame.
            while (!p->ready() && std::chrono::steady_clock::now() < deadline - kStageAfterPicture)
                drawBand(*p);
            if (!p->ready()) break;
        }
        if (p->ready() && nearlyReady()) return done();
        owed = true;
        ++held;
        ++stats.heldBack;
        return true;
    }

    // A picture being drawn from the cover on the stage, after the cover
    // changed: the bands done are drawn again where it changed (a sparkle's
    // new picture), or all of them when much changed; the bands left are
    // drawn from it as it is now.
    void mendLive(Picture& p) {
        const Visual& cover = *p.ahead;
        std::vector<Area> changed, repair;
        differences(cover, p.shot, changed);
        if (changed.empty()) return;
        for (const Area& a : changed) addArea(repair, widenedIn(a.r, cover), 0);
        if (areaOf(repair) >= kAheadShare * W * H) {
            p.bands = 0;
        } else {
            int done = p.bands * H / kBands;
            for (const Area& a : repair)
                if (a.r.y < done) drawPictureArea(p, cover, a.r);
        }
        p.shot = shotOf(cover);
    }

    // Something drawn into the layers changed.
    void changedUnder() {
        coverBehind = true;
        auto shown = root.lock();
        for (auto& p : pictures) {
            if (p->ready() || !p->live) continue;
            const Visual* top = p->ahead.get();
            while (top->parent()) top = top->parent();
            if (top == shown.get())
                mendLive(*p);
            else
                p->bands = 0, p->shot = shotOf(*p->ahead);
        }
    }

    // Finds what floats now; what starts or stops floating is drawn again
    // in every layer from its own, so the layers hold exactly the rest.
    void refloat(const Visual& rootVisual, std::vector<Area>* areas) {
        std::vector<Float> now =
            drawable(rootVisual) ? findFloats(rootVisual) : std::vector<Float>();
        auto holds = [](const std::vector<Float>& list, const Visual* v) {
            for (const Float& f : list)
                if (f.at == v) return true;
            return false;
        };
        for (const Float& f : floats) {
            auto v = f.visual.lock();
            if (!v) continue;
            v->drawState().floating = false;
            const Visual* top = v.get();
            while (top->parent()) top = top->parent();
            if (areas && !holds(now, v.get()) && top == &rootVisual && drawable(*v))
                addArea(*areas, toPixels(v->drawState().drawn.united(f.reach)),
                        firstShowing(pathOf(v.get())));
        }
        for (const Float& f : now) {
            f.at->drawState().floating = true;
            if (areas && !holds(floats, f.at))
                addArea(*areas, toPixels(f.reach.united(f.at->drawState().drawn)),
                        firstShowing(f.path));
        }
        floats = std::move(now);
    }

    // r grown sideways over every floating animation it meets, so none is
    // cut at its left or right.
    PixelRect aroundFloats(PixelRect r) const {
        for (bool grew = true; grew;) {
            grew = false;
            for (const Float& f : floats) {
                PixelRect q = toPixels(f.reach);
                if (q.area() == 0 || q.y >= r.y + r.h || q.y + q.h <= r.y || q.x >= r.x + r.w ||
                    q.x + q.w <= r.x)
                    continue;
                int x0 = std::min(r.x, q.x), x1 = std::max(r.x + r.w, q.x + q.w);
                if (x0 < r.x || x1 > r.x + r.w) {
                    r.w = x1 - x0;
                    r.x = x0;
                    grew = true;
                }
            }
        }
        return r;
    }

    // The floating animations over r of the frame, in drawing order.
    void overlay(const PixelRect& r) {
        cairo_t* cr = nullptr;
        Rect area{double(r.x), double(r.y), double(r.w), double(r.h)};
        for (const Float& f : floats) {
            if (!f.reach.intersects(area)) continue;
            if (!cr) {
                cr = cairo_create(frame);
                cairo_rectangle(cr, r.x, r.y, r.w, r.h);
                cairo_clip(cr);
                cairo_set_antialias(cr, CAIRO_ANTIALIAS_GOOD);
            }
            cairo_save(cr);
            for (const Matrix& m : f.chain) {
                cairo_matrix_t cm{m.a, m.b, m.c, m.d, m.tx, m.ty};
                cairo_transform(cr, &cm);
            }
            painting::drawVisual(cr, *f.at, 1, nullptr);
            cairo_restore(cr);
        }
        if (cr) cairo_destroy(cr);
    }

    cairo_surface_t* scratchImage() {
        if (!scratch) scratch = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, W, H);
        return scratch;
    }

    Picture* findPicture(const Visual& cover, const std::vector<Matrix>& chain) {
        for (auto& p : pictures)
            if (p->fits(cover, chain)) return p.get();
        return nullptr;
    }

    // A new picture, in place of the one used longest ago when there are
    // enough (never the one in use now).
    Picture* newPicture(const Visual& cover, const std::vector<Matrix>& chain) {
        if (pictures.size() >= kMaxPictures) {
            auto oldest =
                std::min_element(pictures.begin(), pictures.end(),
                                 [](const auto& a, const auto& b) { return a->used < b->used; });
            pictures.erase(oldest);
        }
        auto p = std::make_unique<Picture>();
        p->library = cover.symbol()->library;
        p->symbol = cover.symbol()->name;
        p->language = strings().current();
        p->chain = chain;
        p->image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, W, H);
        p->used = ++uses;
        pictures.push_back(std::move(p));
        return pictures.back().get();
    }

    // Draws area r of a picture from its cover, a few pixels larger on the
    // scratch image so that its edges come out as a whole drawing makes them.
    void drawPictureArea(Picture& p, const Visual& cover, const PixelRect& r) {
        PixelRect drawn = bled(r);
        bool direct = drawn == r;
        drawCover(direct ? p.image : scratchImage(), drawn, cover, p.chain);
        if (!direct) copyArea(p.image, scratch, r);
        stats.coverPixels += r.area();
    }

    void drawBand(Picture& p) {
        int y0 = p.bands * H / kBands, y1 = (p.bands + 1) * H / kBands;
        // The band's rows, drawn with whatever text crosses its edges whole.
        const PixelRect rows{0, y0, W, y1 - y0};
        PixelRect drawn = bled(widenedIn(rows, *p.ahead));
        drawCover(scratchImage(), drawn, *p.ahead, p.chain);
        copyArea(p.image, scratch, rows);
        stats.coverPixels += rows.area();
        if (++p.bands == kBands) p.ahead = nullptr;
    }

    // The picture of the cover on the stage, brought up to date with it.
    Picture* showing(const Visual& cover) {
        if (!cover.symbol()) return nullptr;
        std::vector<Matrix> chain =
            cover.parent() ? chainOf(*cover.parent()) : std::vector<Matrix>();
        Picture* p = findPicture(cover, chain);
        if (p && !p->ready() && p->live) {
            drawPictureArea(*p, cover, {0, 0, W, H});
            p->ahead = nullptr;
        } else if (p) {
            while (!p->ready()) drawBand(*p);  // what was left of drawing it ahead
            std::vector<Area> changed, repair;
            differences(cover, p->shot, changed);
            for (const Area& a : changed) addArea(repair, widenedIn(a.r, cover), 0);
            if (areaOf(repair) >= kWholeShare * W * H) {
                drawPictureArea(*p, cover, {0, 0, W, H});
            } else {
                for (const Area& a : repair) drawPictureArea(*p, cover, a.r);
            }
        } else {
            p = newPicture(cover, chain);
            drawPictureArea(*p, cover, {0, 0, W, H});
        }
        p->shot = shotOf(cover);
        p->used = ++uses;
        return p;
    }

    void measureCovers(const Visual& rootVisual) {
        covers.clear();
        std::vector<size_t> path;
        if (rootVisual.visible() && usable(rootVisual.localMatrix()))
            ::bv::findCovers(rootVisual, Matrix{}, path, covers);
    }

    // Where drawing layer i's span (the frame's, past the last layer) may
    // start: at the last cover in it, for nothing before that shows.
    const Visual* startOf(size_t i) const {
        const Visual* from = i ? layers[i - 1].at : nullptr;
        const std::vector<size_t>* fromPath = i ? &layers[i - 1].path : nullptr;
        const std::vector<size_t>* toPath =
            i < layers.size() && layers[i].at ? &layers[i].path : nullptr;
        for (size_t k = covers.size(); k-- > 0;) {
            const Cover& c = covers[k];
            if (toPath && !before(c.path, *toPath)) continue;
            if (fromPath && before(c.path, *fromPath)) return from;
            return c.at;
        }
        return from;
    }

    Kept() { frame = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, W, H); }
    ~Kept() {
        for (Layer& l : layers) cairo_surface_destroy(l.image);
        if (scratch) cairo_surface_destroy(scratch);
        if (nextFrame) cairo_surface_destroy(nextFrame);
        cairo_surface_destroy(frame);
    }

    size_t firstShowing(const std::vector<size_t>& path) const {
        for (size_t i = 0; i < layers.size(); ++i)
            if (!layers[i].at ||
                std::lexicographical_compare(path.begin(), path.end(), layers[i].path.begin(),
                                             layers[i].path.end()))
                return i;
        return layers.size();
    }

    // The last layer holds everything: the frame is a copy of it.
    bool endsWhole() const { return !layers.empty() && !layers.back().at; }

    // Still where it was, and drawable in parts: every ancestor shown and
    // unfaded.
    bool fits(const Layer& l, const Visual& rootVisual) const {
        if (!l.at) return true;
        auto m = l.mark.lock();
        if (!m || (m->drawState().marks & Visual::kMoved)) return false;
        for (const Visual* p = m->parent();; p = p->parent()) {
            if (!p || (p->drawState().marks & Visual::kMoved)) return false;
            if (!p->visible() || p->alpha() != 1 || !usable(p->localMatrix())) return false;
            if (p == &rootVisual) return true;
        }
    }

    void walk(const Visual& v, const Matrix& parent, std::vector<size_t>& path,
              std::vector<Area>& areas) {
        auto& st = v.drawState();
        if (st.marks & Visual::kChanged) {
            Rect before = st.drawn;
            bool floating = st.floating;
            Rect now = measure(v, parent, true);
            size_t layer = floating ? layers.size() : firstShowing(path);
            addArea(areas, toPixels(before), layer);
            addArea(areas, toPixels(now), layer);
            ++changesSeen;
            return;
        }
        if (!(st.marks & Visual::kChildChanged)) return;
        st.marks = 0;
        // Not drawn now, and not changed, so not drawn at the last frame either.
        if (!drawable(v)) {
            forget(v);
            return;
        }
        Matrix m = parent * v.localMatrix();
        Rect all = st.own, before = st.drawn;
        const auto& kids = v.children();
        int64_t found = changesSeen;
        for (size_t i = 0; i < kids.size(); ++i) {
            path.push_back(i);
            walk(*kids[i], m, path, areas);
            path.pop_back();
            all = all.united(kids[i]->drawState().drawn);
        }
        st.drawn = all;
        // A faded visual is drawn as a group or not by how much it holds: a
        // change inside may change how all of it comes out.
        if (v.alpha() < 1 && changesSeen != found) {
            size_t layer = firstShowing(path);
            addArea(areas, toPixels(before), layer);
            addArea(areas, toPixels(all), layer);
        }
    }

    // A whole stage drawn anew: the layers picked for the tree as measured,
    // then drawn a band of rows at a time (all in one go, or frame after
    // frame, the frame shown left as it was until the last band), then the
    // frame. What changes meanwhile is drawn again at the end.
    struct Rebuild {
        bool active = false;
        int band = 0;
        const Visual* cover = nullptr;
        Picture* pic = nullptr;
        std::vector<Area> since;
    } job;
    static constexpr int kRebuildBands = 6;
    cairo_surface_t* nextFrame = nullptr;  // the frame of a rebuild, until it is done

    void startRebuild(const Visual& rootVisual) {
        Picker p;
        pickLayers(p, rootVisual);
        while (layers.size() > p.marks.size()) {
            cairo_surface_destroy(layers.back().image);
            layers.pop_back();
        }
        layers.resize(p.marks.size());
        for (size_t i = 0; i < layers.size(); ++i) {
            Layer& l = layers[i];
            l.at = p.marks[i];
            l.mark = l.at ? l.at->weak_from_this() : std::weak_ptr<const Visual>();
            l.path = l.at ? pathOf(l.at) : std::vector<size_t>();
            if (!l.image) l.image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, W, H);
        }
        // What covers the stage last comes from its picture.
        job = Rebuild();
        job.active = true;
        job.cover = covers.empty() ? nullptr : covers.back().at;
        job.pic = job.cover ? showing(*job.cover) : nullptr;
        shownCover = job.cover ? job.cover->weak_from_this() : std::weak_ptr<const Visual>();
        coverBehind = false;
    }

    // Rows [y0, y1) of every layer, and of the frame when its last layer
    // does not hold everything.
    void rebuildRows(int y0, int y1, const Visual& rootVisual) {
        const PixelRect rows{0, y0, W, y1 - y0};
        for (size_t i = 0; i <= layers.size(); ++i) {
            bool top = i == layers.size();
            if (top && endsWhole()) break;
            if (top && !nextFrame)
                nextFrame = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, W, H);
            cairo_surface_t* target = top ? nextFrame : layers[i].image;
            const Visual* start = startOf(i);
            const Visual* to = top ? nullptr : layers[i].at;
            const Visual* next = job.cover ? nextAfter(job.cover) : nullptr;
            if (job.pic) job.pic->used = ++uses;
            // The rows with what text crosses their edges whole, and a few
            // more, on the scratch image; only the band's own rows are kept.
            bool fromPicture = job.pic && start == job.cover && !(to && inside(to, *job.cover));
            bool over = fromPicture && next && next != to;
            PixelRect drawn = bled(fromPicture ? (over ? widened(rows, next, to, rootVisual) : rows)
                                               : widened(rows, start, to, rootVisual));
            const bool direct = drawn == rows;
            cairo_surface_t* into = direct ? target : scratchImage();
            if (fromPicture) {
                // The cover's picture, and what follows it in the span over it.
                copyArea(into, job.pic->image, drawn);
                if (over) drawRegion(into, drawn, nullptr, next, to, rootVisual, true);
            } else {
                drawRegion(into, drawn, i ? layers[i - 1].image : nullptr, start, to, rootVisual);
            }
            if (!direct) copyArea(target, scratch, rows);
        }
    }

    void finishRebuild(const Visual& rootVisual) {
        const PixelRect all{0, 0, W, H};
        copyArea(frame, endsWhole() ? layers.back().image : nextFrame, all);
        overlay(all);
        cairo_surface_flush(frame);
        stale = false;
        job.active = false;
        ++stats.rebuilds;
        // What changed while the bands were drawn, drawn again now.
        std::vector<Area> since = std::move(job.since);
        std::vector<PixelRect> drawn;
        redraw(since, rootVisual, drawn);
        if (!since.empty()) changedUnder();
    }

    // The rebuild, in bands until the deadline; true when done.
    bool rebuildUntil(const Visual& rootVisual, std::optional<Time> deadline) {
        if (!job.active) startRebuild(rootVisual);
        if (!deadline) {
            rebuildRows(0, H, rootVisual);
            job.band = kRebuildBands;
        }
        // Held back too long (frames with no time to spare): done now.
        bool now = held >= kMostHeld;
        auto timeLeft = [&] {
            return !deadline || now || std::chrono::steady_clock::now() < *deadline;
        };
        bool banded = false;
        while (job.band < kRebuildBands && timeLeft()) {
            rebuildRows(job.band * H / kRebuildBands, (job.band + 1) * H / kRebuildBands,
                        rootVisual);
            ++job.band;
            banded = true;
        }
        if (job.band < kRebuildBands) return false;
        // What changed meanwhile, in the next frame when this one is spent
        // (or, after its bands, has not the time that takes).
        auto sinceLeft = [&] {
            return !deadline || now ||
                   std::chrono::steady_clock::now() < *deadline - kStageAfterPicture;
        };
        if (!job.since.empty() && !(banded ? sinceLeft() : timeLeft())) return false;
        finishRebuild(rootVisual);
        return true;
    }

    void rebuild(const Visual& rootVisual) {
        job.active = false;
        rebuildUntil(rootVisual, std::nullopt);
    }

    // Redraws the areas: each layer from the lowest area's up, then the
    // frame; adds the frame's areas drawn (widened) to `drawnOut`. In each layer
    // the areas are widened first, and those that then meet are drawn as
    // one: each would draw the same texts and curves across them again.
    void redraw(const std::vector<Area>& areas, const Visual& rootVisual,
                std::vector<PixelRect>& drawnOut) {
        if (areas.empty()) return;
        scratchImage();
        size_t first = layers.size();
        for (const Area& a : areas) first = std::min(first, a.layer);
        std::vector<PixelRect> drawnHere;  // in the last layer drawn
        for (size_t i = first; i <= layers.size(); ++i) {
            bool top = i == layers.size();
            if (top && endsWhole()) {
                // What floats is in no layer: only its own area is copied.
                for (const Area& a : areas)
                    if (a.layer == i) drawnHere.push_back(a.r);
                for (PixelRect r : drawnHere) {
                    r = aroundFloats(r);
                    copyArea(frame, layers.back().image, r);
                    overlay(r);
                    drawnOut.push_back(r);
                }
                return;
            }
            const Visual* from = startOf(i);
            const Visual* to = top ? nullptr : layers[i].at;
            auto widen = [&](const PixelRect& r) {
                PixelRect w = widened(r, from, to, rootVisual);
                return top ? aroundFloats(w) : w;
            };
            drawnHere.clear();
            for (const Area& a : areas) {
                if (a.layer > i) continue;
                PixelRect r = widen(a.r);
                for (size_t k = 0; k < drawnHere.size();) {
                    PixelRect u = united(drawnHere[k], r);
                    if (u.area() <= drawnHere[k].area() + r.area() + kJoinSlack) {
                        r = widen(u);
                        drawnHere.erase(drawnHere.begin() + long(k));
                        k = 0;
                    } else {
                        ++k;
                    }
                }
                drawnHere.push_back(r);
            }
            cairo_surface_t* target = top ? frame : layers[i].image;
            for (const PixelRect& kept : drawnHere) {
                PixelRect drawn = bled(kept);
                // An area reaching the stage's edges has no edge of its own to bleed.
                bool direct = drawn == kept;
                drawRegion(direct ? target : scratch, drawn, i ? layers[i - 1].image : nullptr,
                           from, to, rootVisual);
                if (!direct) copyArea(target, scratch, kept);
                if (top) overlay(kept);
            }
        }
        drawnOut.insert(drawnOut.end(), drawnHere.begin(), drawnHere.end());
    }
};

Renderer::Renderer() : kept_(std::make_unique<Kept>()) {}

Renderer::~Renderer() {
    if (frame_) cairo_surface_destroy(frame_);
}

bool Renderer::pending(const Visual& root) const {
    const Kept& k = *kept_;
    return k.fresh || k.whole || k.owed || k.root.lock().get() != &root ||
           k.language != strings().current() || root.drawState().marks != 0 ||
           !root.removedAreas().empty();
}

void Renderer::redrawAll() {
    kept_->whole = true;
}

void Renderer::reset() {
    kept_->fresh = true;
    kept_->pictures.clear();
}

cairo_surface_t* Renderer::frame() const {
    return kept_->frame;
}

int Renderer::layers() const {
    return int(kept_->layers.size());
}

const Renderer::Stats& Renderer::stats() const {
    return kept_->stats;
}

void Renderer::ahead(const VisualPtr& cover, const Visual& parent) {
    Kept& k = *kept_;
    if (!cover || !cover->symbol() || cover->parent() || !drawable(*cover) || cover->alpha() != 1)
        return;
    std::vector<Matrix> chain = chainOf(parent);
    Matrix at = product(chain);
    if (!painting::coversStage(*cover, at * cover->localMatrix())) return;
    measure(*cover, at, true);
    Picture* p = k.findPicture(*cover, chain);
    if (p && !p->ready()) return;  // being drawn already
    if (p) {
        // Kept from before: drawn again only when much of it has changed.
        std::vector<Area> changed, repair;
        differences(*cover, p->shot, changed);
        for (const Area& a : changed) addArea(repair, widenedIn(a.r, *cover), 0);
        if (areaOf(repair) < kAheadShare * W * H) return;
    } else {
        p = k.newPicture(*cover, chain);
    }
    p->ahead = cover;
    p->live = false;
    p->bands = 0;
    p->shot = shotOf(*cover);
}

bool Renderer::prepare(const std::function<bool()>& more) {
    Kept& k = *kept_;
    // The picture of what shows, after it changed, first: it is the one
    // most likely to show again.
    if (k.coverBehind && more()) k.catchUpShownCover();
    for (auto& p : k.pictures)
        while (!p->ready() && more()) k.drawBand(*p);
    return preparing();
}

bool Renderer::preparing() const {
    if (kept_->coverBehind) return true;
    for (const auto& p : kept_->pictures)
        if (!p->ready()) return true;
    return false;
}

const std::vector<PixelRect>& Renderer::update(const Visual& root) {
    return update(root, std::nullopt);
}

const std::vector<PixelRect>& Renderer::update(const Visual& root, std::optional<Time> deadline) {
    Kept& k = *kept_;
    k.out.clear();
    ++k.stats.updates;
    if (!pending(root)) return k.out;
    const PixelRect all{0, 0, W, H};
    if (k.fresh || k.root.lock().get() != &root || k.language != strings().current()) {
        measure(root, Matrix{}, true);
        root.removedAreas().clear();
        k.root = root.weak_from_this();
        k.language = strings().current();
        k.fresh = k.whole = false;
        k.refloat(root, nullptr);
        k.measureCovers(root);
        k.job.active = false;
        if (!k.rebuildUntil(root, deadline)) {
            k.owed = true;
            ++k.held;
            ++k.stats.heldBack;
            return k.out;
        }
        k.held = 0;
        k.out.push_back(all);
    } else {
        bool fit = !k.stale;
        for (auto& l : k.layers) {
            if (!(fit = fit && k.fits(l, root))) break;
            if (l.at) l.path = pathOf(l.at);
        }
        std::vector<Area> areas;
        for (const Rect& r : root.removedAreas()) addArea(areas, toPixels(r), 0);
        root.removedAreas().clear();
        std::vector<size_t> path;
        k.walk(root, Matrix{}, path, areas);
        k.refloat(root, &areas);
        // What changed in the tree, not counting a request for the whole stage.
        int64_t changed = 0;
        for (const Area& a : areas) changed += a.r.area();
        if (k.whole) addArea(areas, all, k.layers.size());
        k.whole = false;
        if (areas.empty() && !k.owed) {
            // Nothing that shows changed; layers that no longer fit are
            // drawn afresh with the next change that does.
            k.stale = !fit;
            return k.out;
        }
        k.measureCovers(root);
        // A rebuild under way draws what changed meanwhile at its end; one
        // whose marks are gone picks them again.
        if (k.job.active) {
            // Measured against the rebuild's layers: the layers below a
            // change do not hold it, in the bands done or not.
            for (const Area& a : areas) addArea(k.job.since, a.r, a.layer);
            if (!fit) k.job.active = false;
        }
        if (k.job.active || !fit || k.owed || double(changed) >= kWholeShare * W * H) {
            // The whole stage anew: when what covers it is not drawn yet, it
            // is drawn first, a band at a time, and the frame stays as it was;
            // so do the layers when they take longer than the frame has.
            if (deadline && !k.job.active && k.holdBack(*deadline)) return k.out;
            if (!k.rebuildUntil(root, deadline)) {
                k.owed = true;
                ++k.held;
                ++k.stats.heldBack;
                return k.out;
            }
            k.owed = false;
            k.held = 0;
            k.out.push_back(all);
        } else {
            bool under = false;
            for (const Area& a : areas) under = under || a.layer < k.layers.size();
            k.redraw(areas, root, k.out);
            if (under) k.changedUnder();
            cairo_surface_flush(k.frame);
        }
    }
    ++k.stats.redraws;
    for (const PixelRect& r : k.out) k.stats.pixels += r.area();
    return k.out;
}

}  // namespace bv
