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

#include "render/painting.h"
#include "render/render.h"
#include "runtime/strings.h"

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
    st.clean = cutsCleanly(v, st.upright);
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
    if (s.started && v.drawState().own.intersects(s.clip)) painting::drawOwn(cr, v, alpha);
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

void widenWhole(const Visual& v, double inherited, Rect& g, bool& grew) {
    const auto& st = v.drawState();
    if (!st.drawn.intersects(g) || !v.visible()) return;
    double alpha = inherited * v.alpha();
    if (!(alpha > 0)) return;
    // A faded group is clipped to its content's box, a turned one when turned.
    if (alpha < 1 && !st.upright && painting::countContent(v, 2) > 1)
        return pullOut(g, st.drawn, grew);
    if (!st.clean && st.own.intersects(g)) pullOut(g, st.own, grew);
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
    if (s.started && !st.clean && st.own.intersects(g)) pullOut(g, st.own, grew);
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
    for (bool grew = true; grew && g.w < kWideShare * W;) {
        grew = false;
        Span s = spanOf(from, to);
        widenSpan(s, root, 1, g, grew);
    }
    if (g.w >= kWideShare * W) g.x = 0, g.w = W;
    return {int(g.x), r.y, int(g.w), r.h};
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

// Draws r of `target`: `below` (null: the stage background) and then the
// span [from, to) over it.
void drawRegion(cairo_surface_t* target, const PixelRect& r, cairo_surface_t* below,
                const Visual* from, const Visual* to, const Visual& root) {
    cairo_t* cr = cairo_create(target);
    cairo_rectangle(cr, r.x, r.y, r.w, r.h);
    cairo_clip(cr);
    if (below) {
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
        if (st.drawn.empty()) continue;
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

    Kept() { frame = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, W, H); }
    ~Kept() {
        for (Layer& l : layers) cairo_surface_destroy(l.image);
        if (scratch) cairo_surface_destroy(scratch);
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
            Rect now = measure(v, parent, true);
            size_t layer = firstShowing(path);
            addArea(areas, toPixels(before), layer);
            addArea(areas, toPixels(now), layer);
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
        Rect all = st.own;
        const auto& kids = v.children();
        for (size_t i = 0; i < kids.size(); ++i) {
            path.push_back(i);
            walk(*kids[i], m, path, areas);
            path.pop_back();
            all = all.united(kids[i]->drawState().drawn);
        }
        st.drawn = all;
    }

    // Picks the layers for the tree as measured and draws them and the frame.
    void rebuild(const Visual& rootVisual) {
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
        PixelRect all{0, 0, W, H};
        for (size_t i = 0; i < layers.size(); ++i)
            drawRegion(layers[i].image, all, i ? layers[i - 1].image : nullptr,
                       i ? layers[i - 1].at : nullptr, layers[i].at, rootVisual);
        if (endsWhole())
            copyArea(frame, layers.back().image, all);
        else
            drawRegion(frame, all, layers.empty() ? nullptr : layers.back().image,
                       layers.empty() ? nullptr : layers.back().at, nullptr, rootVisual);
        cairo_surface_flush(frame);
        stale = false;
        ++stats.rebuilds;
    }

    // Redraws r: the layers from `layer` up, then the frame; returns the
    // frame's area drawn (r, widened).
    PixelRect redraw(const Area& a, const Visual& rootVisual) {
        if (!scratch) scratch = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, W, H);
        PixelRect kept = a.r;
        for (size_t i = a.layer; i <= layers.size(); ++i) {
            bool top = i == layers.size();
            if (top && endsWhole()) {
                copyArea(frame, layers.back().image, kept);
                break;
            }
            const Visual* from = i ? layers[i - 1].at : nullptr;
            const Visual* to = top ? nullptr : layers[i].at;
            kept = widened(a.r, from, to, rootVisual);
            PixelRect drawn = bled(kept);
            cairo_surface_t* target = top ? frame : layers[i].image;
            // An area reaching the stage's edges has no edge of its own to bleed.
            bool direct = drawn == kept;
            drawRegion(direct ? target : scratch, drawn, i ? layers[i - 1].image : nullptr, from,
                       to, rootVisual);
            if (!direct) copyArea(target, scratch, kept);
        }
        return kept;
    }
};

Renderer::Renderer() : kept_(std::make_unique<Kept>()) {}

Renderer::~Renderer() {
    if (frame_) cairo_surface_destroy(frame_);
}

bool Renderer::pending(const Visual& root) const {
    const Kept& k = *kept_;
    return k.fresh || k.whole || k.root.lock().get() != &root ||
           k.language != strings().current() || root.drawState().marks != 0 ||
           !root.removedAreas().empty();
}

void Renderer::redrawAll() {
    kept_->whole = true;
}

void Renderer::reset() {
    kept_->fresh = true;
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

const std::vector<PixelRect>& Renderer::update(const Visual& root) {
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
        k.rebuild(root);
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
        // What changed in the tree, not counting a request for the whole stage.
        int64_t changed = 0;
        for (const Area& a : areas) changed += a.r.area();
        if (k.whole) addArea(areas, all, k.layers.size());
        k.whole = false;
        if (areas.empty()) {
            // Nothing that shows changed; layers that no longer fit are
            // drawn afresh with the next change that does.
            k.stale = !fit;
            return k.out;
        }
        if (!fit || double(changed) >= kWholeShare * W * H) {
            k.rebuild(root);
            k.out.push_back(all);
        } else {
            for (const Area& a : areas) k.out.push_back(k.redraw(a, root));
            cairo_surface_flush(k.frame);
        }
    }
    ++k.stats.redraws;
    for (const PixelRect& r : k.out) k.stats.pixels += r.area();
    return k.out;
}

}  // namespace bv
