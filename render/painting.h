#pragma once
// Drawing pieces shared by the plain renderer (render.cpp) and the window's
// retained one (retained.cpp). Not for use outside render/.
#include <cstdint>
#include <string>

#include "runtime/geometry.h"
#include "runtime/shape.h"
#include "runtime/visual.h"

typedef struct _cairo cairo_t;

namespace bv::painting {

// Hashing what is drawn (FNV-1a), for the pictures and images kept of it.
inline constexpr uint64_t kSeed = 1469598103934665603ull;

inline uint64_t mix(uint64_t h, const void* data, size_t n) {
    const unsigned char* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
    return h;
}
inline uint64_t mix(uint64_t h, double v) {
    if (v == 0) v = 0;  // -0 draws as 0
    return mix(h, &v, sizeof v);
}
inline uint64_t mix(uint64_t h, int64_t v) {
    return mix(h, &v, sizeof v);
}
inline uint64_t mix(uint64_t h, const std::string& s) {
    h = mix(h, int64_t(s.size()));
    return mix(h, s.data(), s.size());
}
inline uint64_t mix(uint64_t h, const Color& c) {
    for (double v : {c.r, c.g, c.b, c.a}) h = mix(h, v);
    return h;
}
inline uint64_t mix(uint64_t h, const TextStyle& st) {
    h = mix(mix(mix(h, st.size), int64_t(st.bold)), st.color);
    return mix(mix(mix(h, int64_t(st.align)), st.width), st.family);
}

inline uint64_t mix(uint64_t h, const Shape& s) {
    h = mix(mix(h, int64_t(s.kind)), int64_t(s.hitOnly));
    if (s.hitOnly) return h;
    for (double v : {s.box.x, s.box.y, s.box.w, s.box.h, s.radius, s.strokeWidth}) h = mix(h, v);
    h = mix(h, int64_t(s.points.size()));
    for (const Point& p : s.points) h = mix(mix(h, p.x), p.y);
    h = mix(mix(mix(h, s.path), s.stroke), int64_t(s.fill.kind));
    h = mix(h, s.fill.color);
    for (double v : {s.fill.from.x, s.fill.from.y, s.fill.to.x, s.fill.to.y}) h = mix(h, v);
    h = mix(h, int64_t(s.fill.stops.size()));
    for (const GradientStop& st : s.fill.stops) h = mix(mix(h, st.offset), st.color);
    return mix(mix(mix(h, s.text), s.textKey), s.style);
}

// A transform cairo can draw with (finite, invertible).
bool usable(const Matrix& m);
// How many paints a visual's content makes, up to `limit` (fill and outline of
// one shape are two: they overlap, so a faded shape with both needs a group).
int countContent(const Visual& v, int limit);
// Adds r, grown by margin, mapped by m.
void addRect(BoundsBuilder& bb, const Matrix& m, const Rect& r, double margin);
// Where a visual's own shapes and text can put ink, in the coordinates m maps
// into. Text ink may reach past its line box (marks above Thai and Hindi
// letters), so text gets a margin of half its size.
void ownBounds(const Visual& v, const Matrix& m, BoundsBuilder& bb);
// The same for its text alone.
void textBounds(const Visual& v, const Matrix& m, BoundsBuilder& bb);
// A visual's own shapes in order, then its text field, at alpha.
void drawOwn(cairo_t* cr, const Visual& v, double alpha);
// The same, from its sprite when it is drawn from one (drawnAsSprite).
void drawOwnPicture(cairo_t* cr, const Visual& v, double alpha);
// A visual and its children in cr's coordinates. With `cull` (stage pixels),
// subtrees the retained bookkeeping places outside it are skipped, and so are
// the visuals it draws over its layers (floating ones).
void drawVisual(cairo_t* cr, const Visual& v, double inherited, const Rect* cull);
// The stage background over cr's clip.
void paintBackground(cairo_t* cr);

// Whether a visual is drawn from an image of its picture made once (a
// sprite): one that draws only its symbol's shapes, and has several
// pictures to show (an animation, a button with a picture per state). Kept
// frames and whole drawings both draw it so, so they agree.
bool drawnAsSprite(const Visual& v);
// Sprites made and kept, for tests: how many are kept now.
size_t spritesKept();

// Whether v's own opaque rectangles, drawn at m (v's stage transform), fill
// every pixel of the stage whole: then nothing drawn before v can show, and
// drawing may as well start at v.
bool coversStage(const Visual& v, const Matrix& m);
// The last visual in drawing order under root (root drawn at m) that covers
// the stage, or null. Covers sit only where no ancestor fades as a group.
const Visual* lastCover(const Visual& root, const Matrix& m);

}  // namespace bv::painting
