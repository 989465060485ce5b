#include "render/render.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <list>
#include <unordered_map>
#include <vector>

#include "render/painting.h"
#include "runtime/strings.h"
#include "runtime/symbols.h"
#include "runtime/text.h"

namespace bv {

namespace painting {

bool usable(const Matrix& m) {
    return std::isfinite(m.a) && std::isfinite(m.b) && std::isfinite(m.c) && std::isfinite(m.d) &&
           std::isfinite(m.tx) && std::isfinite(m.ty) && std::fabs(m.det()) > 1e-12;
}

}  // namespace painting

using painting::usable;

namespace {

constexpr double kWidthD = Renderer::kWidth, kHeightD = Renderer::kHeight;

bool hasFill(const Shape& s) {
    return s.kind != Shape::Kind::Line && s.fill.visible() &&
           (s.fill.kind != Paint::Kind::Solid || s.fill.color.a > 0);
}

bool hasStroke(const Shape& s) {
    return s.strokeWidth > 0 && s.stroke.a > 0;
}

// The language of a visual's localised text shapes, looked up once per visual.
struct Language {
    explicit Language(const Visual& visual) : v(visual) {}
    const Visual& v;
    std::string id;
    bool known = false;
    const std::string& get() {
        if (!known) id = v.language(), known = true;
        return id;
    }
};

const std::string& shapeText(const Shape& s, Language& lang) {
    return s.textKey.empty() ? s.text : strings().get(s.textKey, lang.get());
}

int countPaints(const Visual& v, int limit);

int countOwn(const Visual& v, int limit) {
    int n = 0;
    for (const Shape* s : v.drawnShapes()) {
        if (s->hitOnly) continue;
        if (s->kind == Shape::Kind::Text)
            n += !s->text.empty() || !s->textKey.empty();
        else
            n += hasFill(*s) + hasStroke(*s);
        if (n >= limit) return n;
    }
    if (const TextField* f = v.textField(); f && !f->text.empty()) ++n;
    return n;
}

}  // namespace

int painting::countContent(const Visual& v, int limit) {
    int n = countOwn(v, limit);
    for (const auto& c : v.children()) {
        if (n >= limit) break;
        n += countPaints(*c, limit - n);
    }
    return n;
}

namespace {

int countPaints(const Visual& v, int limit) {
    if (!v.visible() || !(v.alpha() > 0) || !usable(v.localMatrix())) return 0;
    return painting::countContent(v, limit);
}

}  // namespace

void painting::addRect(BoundsBuilder& bb, const Matrix& m, const Rect& r, double margin) {
    Rect t = m.apply(Rect{r.x - margin, r.y - margin, std::max(r.w, 0.0) + 2 * margin,
                          std::max(r.h, 0.0) + 2 * margin});
    if (t.empty()) return;
    bb.add({t.x, t.y});
    bb.add({t.right(), t.bottom()});
}

void painting::ownBounds(const Visual& v, const Matrix& m, BoundsBuilder& bb) {
    for (const Shape* s : v.drawnShapes())
        if (!s->hitOnly && s->kind != Shape::Kind::Text) addRect(bb, m, s->bounds({}), 2);
    textBounds(v, m, bb);
}

void painting::textBounds(const Visual& v, const Matrix& m, BoundsBuilder& bb) {
    Language lang(v);
    for (const Shape* s : v.drawnShapes()) {
        if (s->hitOnly || s->kind != Shape::Kind::Text) continue;
        const std::string& t = shapeText(*s, lang);
        if (t.empty()) continue;
        Rect r = textBox(t, s->style);
        addRect(bb, m, {s->box.x + r.x, s->box.y + r.y, r.w, r.h}, s->style.size / 2 + 2);
    }
    if (const TextField* f = v.textField(); f && !f->text.empty()) {
        Rect r = textBox(f->text, f->style);
        addRect(bb, m, {f->at.x + r.x, f->at.y + r.y, r.w, r.h}, f->style.size / 2 + 2);
    }
}

namespace {

// Where a visual's content can put ink, in the coordinates m maps into.
void contentBounds(const Visual& v, const Matrix& m, BoundsBuilder& bb) {
    painting::ownBounds(v, m, bb);
    for (const auto& c : v.children()) {
        if (!c->visible() || !(c->alpha() > 0)) continue;
        Matrix cm = c->localMatrix();
        if (usable(cm)) contentBounds(*c, m * cm, bb);
    }
}

void setPaint(cairo_t* cr, const Paint& p, double alpha, cairo_pattern_t*& made) {
    if (p.kind == Paint::Kind::Linear) {
        made = cairo_pattern_create_linear(p.from.x, p.from.y, p.to.x, p.to.y);
        for (const GradientStop& st : p.stops)
            cairo_pattern_add_color_stop_rgba(made, st.offset, st.color.r, st.color.g, st.color.b,
                                              st.color.a * alpha);
        cairo_set_source(cr, made);
    } else {
        cairo_set_source_rgba(cr, p.color.r, p.color.g, p.color.b, p.color.a * alpha);
    }
}

bool opaque(const Paint& p, double alpha) {
    if (alpha < 1) return false;
    if (p.kind == Paint::Kind::Solid) return p.color.a >= 1;
    for (const GradientStop& st : p.stops)
        if (st.color.a < 1) return false;
    return !p.stops.empty();
}

// Stroking curves is the dearest thing cairo does here. An opaque outlined
// rounded rect or ellipse over an opaque fill looks the same drawn as two
// fills: the outline's outer edge in its colour, then the fill's inner edge
// over it. For a rounded rect that is exact (round joins); for an ellipse a
// grown and a shrunk ellipse stand in for the true offset curves, close
// enough while the outline is thin for how round the ellipse is.
bool drawAsTwoFills(cairo_t* cr, const Shape& s, double alpha) {
    if (s.kind != Shape::Kind::RoundRect && s.kind != Shape::Kind::Ellipse) return false;
    if (!(s.stroke.a >= 1) || !opaque(s.fill, alpha)) return false;
    Rect b{s.box.x, s.box.y, std::fabs(s.box.w), std::fabs(s.box.h)};
    if (s.box.w < 0) b.x += s.box.w;
    if (s.box.h < 0) b.y += s.box.h;
    double hw = s.strokeWidth / 2;
    if (!(b.w > 2 * hw && b.h > 2 * hw)) return false;
    Shape outer = s, inner = s;
    outer.box = {b.x - hw, b.y - hw, b.w + 2 * hw, b.h + 2 * hw};
    inner.box = {b.x + hw, b.y + hw, b.w - 2 * hw, b.h - 2 * hw};
    if (s.kind == Shape::Kind::RoundRect) {
        double r = std::min(s.radius, std::min(b.w, b.h) / 2);
        if (!(r > 0)) return false;  // square corners: a plain stroke is cheap
        outer.radius = r + hw;
        inner.radius = std::max(r - hw, 0.0);
    } else {
        double longer = std::max(b.w, b.h), shorter = std::min(b.w, b.h);
        // The grown ellipse strays from the true outline by about
        // 0.07 * hw * (longer / shorter - 1): keep that under a quarter pixel.
        if (hw * (longer / shorter - 1) > 3) return false;
    }
    cairo_new_path(cr);
    appendShapePath(cr, outer);
    cairo_set_source_rgb(cr, s.stroke.r, s.stroke.g, s.stroke.b);
    cairo_fill(cr);
    appendShapePath(cr, inner);
    cairo_pattern_t* made = nullptr;
    setPaint(cr, s.fill, alpha, made);
    cairo_fill(cr);
    if (made) cairo_pattern_destroy(made);
    return true;
}

void drawShape(cairo_t* cr, const Shape& s, double alpha, Language& lang) {
    if (s.hitOnly) return;
    if (s.kind == Shape::Kind::Text) {
        const std::string& t = shapeText(s, lang);
        if (t.empty()) return;
        TextStyle st = s.style;
        st.color.a *= alpha;
        drawText(cr, t, st, s.box.x, s.box.y);
        return;
    }
    bool fill = hasFill(s), stroke = hasStroke(s);
    if (!fill && !stroke) return;
    if (fill && stroke && drawAsTwoFills(cr, s, alpha)) return;
    cairo_new_path(cr);
    appendShapePath(cr, s);
    if (fill) {
        cairo_pattern_t* made = nullptr;
        setPaint(cr, s.fill, alpha, made);
        if (stroke)
            cairo_fill_preserve(cr);
        else
            cairo_fill(cr);
        if (made) cairo_pattern_destroy(made);
    }
    if (stroke) {
        cairo_set_source_rgba(cr, s.stroke.r, s.stroke.g, s.stroke.b, s.stroke.a * alpha);
        cairo_set_line_width(cr, s.strokeWidth);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
}

}  // namespace

void painting::drawOwn(cairo_t* cr, const Visual& v, double alpha) {
    Language lang(v);
    for (const Shape* s : v.drawnShapes()) drawShape(cr, *s, alpha, lang);
    if (const TextField* f = v.textField(); f && !f->text.empty()) {
        TextStyle st = f->style;
        st.color.a *= alpha;
        drawText(cr, f->text, st, f->at.x, f->at.y);
    }
}

namespace {

// Shapes in order, then the text field, then the children; alpha multiplies
// every colour (the caller made sure that is the same as fading the whole).
// With `cull`, what the last frame's bookkeeping places outside it is skipped.
void drawContent(cairo_t* cr, const Visual& v, double alpha, const Rect* cull) {
    if (!cull || v.drawState().own.intersects(*cull)) painting::drawOwnPicture(cr, v, alpha);
    for (const auto& c : v.children()) painting::drawVisual(cr, *c, alpha, cull);
}

}  // namespace

bool painting::drawnAsSprite(const Visual& v) {
    const Symbol* sym = v.symbol();
    if (!sym || sym->frames < 2 || !v.ownShapes().empty() || v.textField()) return false;
    for (const RangedShape& rs : sym->shapes)
        if (rs.shape.kind == Shape::Kind::Text) return false;
    return true;
}

namespace {

// Sprites: a picture's shapes drawn once into an image, at their place
// within a pixel, and laid on at whole pixels wherever they show again.
struct Sprite {
    cairo_surface_t* image = nullptr;
    double x = 0, y = 0;  // where its top left lies, past the whole pixels of the place
    std::list<uint64_t>::iterator age;
};

struct Sprites {
    static constexpr size_t kMax = 768;
    std::unordered_map<uint64_t, Sprite> kept;
    std::list<uint64_t> ages;  // most recently used first
    ~Sprites() {
        for (auto& [k, sp] : kept)
            if (sp.image) cairo_surface_destroy(sp.image);
    }
};

Sprites& sprites() {
    static Sprites all;
    return all;
}

void drawSprite(cairo_t* cr, const Visual& v, double alpha) {
    cairo_matrix_t at;
    cairo_get_matrix(cr, &at);
    double wx = std::floor(at.x0), wy = std::floor(at.y0);
    Matrix m{at.xx, at.yx, at.xy, at.yy, at.x0 - wx, at.y0 - wy};
    uint64_t key = painting::kSeed;
    for (double d : {m.a, m.b, m.c, m.d, m.tx, m.ty}) key = painting::mix(key, d);
    for (const Shape* s : v.drawnShapes()) key = painting::mix(key, *s);
    Sprites& all = sprites();
    auto found = all.kept.find(key);
    if (found == all.kept.end()) {
        BoundsBuilder bb;
        painting::ownBounds(v, m, bb);
        Sprite sp;
        if (bb.any()) {
            Rect b = bb.rect();
            double x0 = std::floor(b.x) - 1, y0 = std::floor(b.y) - 1;
            double w = std::ceil(b.right()) + 1 - x0, h = std::ceil(b.bottom()) + 1 - y0;
            if (!(w > 0 && h > 0 && w <= 4096 && h <= 4096)) {
                // Too large to keep: drawn as it is.
                painting::drawOwn(cr, v, alpha);
                return;
            }
            sp.image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(w), int(h));
            cairo_t* sc = cairo_create(sp.image);
            cairo_set_antialias(sc, CAIRO_ANTIALIAS_GOOD);
            cairo_matrix_t into{m.a, m.b, m.c, m.d, m.tx - x0, m.ty - y0};
            cairo_set_matrix(sc, &into);
            painting::drawOwn(sc, v, 1);
            cairo_destroy(sc);
            cairo_surface_flush(sp.image);
            sp.x = x0;
            sp.y = y0;
        }
        if (all.kept.size() >= Sprites::kMax) {
            uint64_t oldest = all.ages.back();
            all.ages.pop_back();
            auto it = all.kept.find(oldest);
            if (it->second.image) cairo_surface_destroy(it->second.image);
            all.kept.erase(it);
        }
        all.ages.push_front(key);
        sp.age = all.ages.begin();
        found = all.kept.emplace(key, sp).first;
    } else {
        all.ages.splice(all.ages.begin(), all.ages, found->second.age);
    }
    const Sprite& sp = found->second;
    if (!sp.image) return;
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_set_source_surface(cr, sp.image, wx + sp.x, wy + sp.y);
    if (alpha >= 1)
        cairo_paint(cr);
    else
        cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
}

}  // namespace

size_t painting::spritesKept() {
    return sprites().kept.size();
}

void painting::drawOwnPicture(cairo_t* cr, const Visual& v, double alpha) {
    if (drawnAsSprite(v))
        drawSprite(cr, v, alpha);
    else
        drawOwn(cr, v, alpha);
}

void painting::drawVisual(cairo_t* cr, const Visual& v, double inherited, const Rect* cull) {
    if (!v.visible()) return;
    if (cull && (!v.drawState().drawn.intersects(*cull) || v.drawState().floating)) return;
    double alpha = inherited * v.alpha();
    if (!(alpha > 0)) return;
    Matrix m = v.localMatrix();
    // A zero scale would leave cairo unable to invert the transform.
    if (!usable(m)) return;
    cairo_matrix_t saved;
    cairo_get_matrix(cr, &saved);
    cairo_matrix_t cm{m.a, m.b, m.c, m.d, m.tx, m.ty};
    cairo_transform(cr, &cm);
    if (alpha < 1 && countContent(v, 2) > 1) {
        // Overlapping parts of a faded visual must not show through one
        // another: draw it opaque into a group the size of its content.
        BoundsBuilder bb;
        contentBounds(v, Matrix{}, bb);
        if (bb.any()) {
            Rect b = bb.rect();
            cairo_save(cr);
            cairo_new_path(cr);
            cairo_rectangle(cr, b.x, b.y, b.w, b.h);
            cairo_clip(cr);
            cairo_push_group(cr);
            drawContent(cr, v, 1, cull);
            cairo_pop_group_to_source(cr);
            cairo_paint_with_alpha(cr, alpha);
            cairo_restore(cr);
        }
    } else {
        drawContent(cr, v, alpha, cull);
    }
    cairo_set_matrix(cr, &saved);
}

namespace {

// A rectangle's edge on the stage: beyond the stage, or on a pixel boundary,
// so the pixels along it are filled whole.
bool wholeEdge(double e, double limit, int& out) {
    if (!std::isfinite(e)) return false;
    if (e <= 0) return out = 0, true;
    if (e >= limit) return out = int(limit), true;
    double k = std::round(e);
    if (std::fabs(e - k) > 1e-9) return false;
    out = int(k);
    return true;
}

struct Box {
    int x0, y0, x1, y1;
};

// Whether the boxes together fill the stage: every band between their top
// and bottom edges is filled from left to right.
bool fillStage(const std::vector<Box>& boxes) {
    const int W = Renderer::kWidth, H = Renderer::kHeight;
    std::vector<int> ys{0, H};
    for (const Box& b : boxes) ys.push_back(b.y0), ys.push_back(b.y1);
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
    for (size_t i = 0; i + 1 < ys.size(); ++i) {
        int y0 = ys[i], y1 = ys[i + 1];
        if (y1 <= 0 || y0 >= H) continue;
        std::vector<std::pair<int, int>> row;
        for (const Box& b : boxes)
            if (b.y0 <= y0 && b.y1 >= y1) row.push_back({b.x0, b.x1});
        std::sort(row.begin(), row.end());
        int reach = 0;
        for (const auto& [x0, x1] : row) {
            if (x0 > reach) break;
            reach = std::max(reach, x1);
        }
        if (reach < W) return false;
    }
    return true;
}

}  // namespace

bool painting::coversStage(const Visual& v, const Matrix& m) {
    if (!(m.b == 0 && m.c == 0 && m.a > 0 && m.d > 0)) return false;
    std::vector<Box> boxes;
    for (const Shape* s : v.drawnShapes()) {
        if (s->hitOnly || s->kind != Shape::Kind::Rect || !opaque(s->fill, 1)) continue;
        if (!(s->box.w > 0 && s->box.h > 0)) continue;
        Rect r = m.apply(s->box);
        Box b;
        if (!wholeEdge(r.x, kWidthD, b.x0) || !wholeEdge(r.right(), kWidthD, b.x1) ||
            !wholeEdge(r.y, kHeightD, b.y0) || !wholeEdge(r.bottom(), kHeightD, b.y1))
            continue;
        if (b.x1 > b.x0 && b.y1 > b.y0) boxes.push_back(b);
    }
    return !boxes.empty() && fillStage(boxes);
}

namespace {

const Visual* findLastCover(const Visual& v, const Matrix& parent) {
    if (!v.visible() || v.alpha() != 1) return nullptr;
    Matrix local = v.localMatrix();
    if (!usable(local)) return nullptr;
    Matrix m = parent * local;
    const auto& kids = v.children();
    for (size_t i = kids.size(); i-- > 0;)
        if (const Visual* c = findLastCover(*kids[i], m)) return c;
    return painting::coversStage(v, m) ? &v : nullptr;
}

}  // namespace

const Visual* painting::lastCover(const Visual& root, const Matrix& m) {
    return findLastCover(root, m);
}

namespace {

// Draws v's subtree from `from` on: what comes before it in drawing order is
// left out (the own shapes of its ancestors, the siblings before its branch).
void drawFrom(cairo_t* cr, const Visual& v, double inherited, const Visual* from,
              const std::vector<const Visual*>& chain, bool& started) {
    if (&v == from) started = true;
    if (started) return painting::drawVisual(cr, v, inherited, nullptr);
    if (std::find(chain.begin(), chain.end(), &v) == chain.end()) return;
    double alpha = inherited * v.alpha();
    Matrix m = v.localMatrix();
    if (!v.visible() || !(alpha > 0) || !usable(m)) return;
    cairo_matrix_t saved;
    cairo_get_matrix(cr, &saved);
    cairo_matrix_t cm{m.a, m.b, m.c, m.d, m.tx, m.ty};
    cairo_transform(cr, &cm);
    for (const auto& c : v.children()) drawFrom(cr, *c, alpha, from, chain, started);
    cairo_set_matrix(cr, &saved);
}

}  // namespace

void painting::paintBackground(cairo_t* cr) {
    const Color& c = Renderer::kBackground;
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
    cairo_paint(cr);
    cairo_restore(cr);
}

void Renderer::drawTree(cairo_t* cr, const Visual& root) {
    if (!cr || cairo_status(cr) != CAIRO_STATUS_SUCCESS) return;
    cairo_save(cr);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_GOOD);
    // Drawn at the stage's own size, nothing under the last thing that
    // covers the whole stage can show: drawing starts there.
    cairo_matrix_t at;
    cairo_get_matrix(cr, &at);
    const Visual* cover = nullptr;
    if (at.xx == 1 && at.yx == 0 && at.xy == 0 && at.yy == 1 && at.x0 == 0 && at.y0 == 0)
        cover = painting::lastCover(root, Matrix{});
    if (cover) {
        std::vector<const Visual*> chain;
        for (const Visual* p = cover->parent(); p; p = p->parent()) chain.push_back(p);
        bool started = false;
        drawFrom(cr, root, 1, cover, chain, started);
    } else {
        painting::drawVisual(cr, root, 1, nullptr);
    }
    cairo_restore(cr);
}

void Renderer::draw(cairo_t* cr, const Visual& root) {
    if (!cr || cairo_status(cr) != CAIRO_STATUS_SUCCESS) return;
    painting::paintBackground(cr);
    drawTree(cr, root);
}

cairo_surface_t* Renderer::drawToSurface(const Visual& root) {
    if (!frame_) frame_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
    cairo_t* cr = cairo_create(frame_);
    draw(cr, root);
    cairo_destroy(cr);
    cairo_surface_flush(frame_);
    return frame_;
}

bool Renderer::writePng(const Visual& root, const std::string& path, int width, int height) {
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384) return false;
    cairo_surface_t* img = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(img) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(img);
        return false;
    }
    cairo_t* cr = cairo_create(img);
    painting::paintBackground(cr);
    double s = std::min(double(width) / kWidth, double(height) / kHeight);
    cairo_translate(cr, (width - kWidth * s) / 2, (height - kHeight * s) / 2);
    cairo_scale(cr, s, s);
    drawTree(cr, root);
    cairo_destroy(cr);
    bool ok = cairo_surface_write_to_png(img, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(img);
    return ok;
}

}  // namespace bv
