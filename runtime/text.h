#pragma once
// Text layout with pango: shaping, direction and font fallback for every
// script the game speaks. Drawing and measuring share one layout routine.
#include <string>

#include "runtime/geometry.h"
#include "runtime/shape.h"

typedef struct _cairo cairo_t;

namespace bv {

struct TextMetrics {
    double width = 0, height = 0;
};

// Size of the laid-out text in pixels (at scale 1).
TextMetrics measureText(const std::string& text, const TextStyle& style);

// Draws the text with its top-left at (x, y) in cr's current coordinates.
void drawText(cairo_t* cr, const std::string& text, const TextStyle& style, double x, double y);

}  // namespace bv
