#pragma once
// Drawing pieces shared by the plain renderer (render.cpp) and the window's
// retained one (retained.cpp). Not for use outside render/.
#include "runtime/geometry.h"
#include "runtime/visual.h"

typedef struct _cairo cairo_t;

namespace bv::painting {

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
// A visual's own shapes in order, then its text field, at alpha.
void drawOwn(cairo_t* cr, const Visual& v, double alpha);
// A visual and its children in cr's coordinates. With `cull` (stage pixels),
// subtrees the retained bookkeeping places outside it are skipped.
void drawVisual(cairo_t* cr, const Visual& v, double inherited, const Rect* cull);
// The stage background over cr's clip.
void paintBackground(cairo_t* cr);

}  // namespace bv::painting
