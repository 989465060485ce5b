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

// The laid-out lines' box relative to the drawing origin: with a wrap width
// it sits where the alignment (and a right-to-left paragraph) puts it.
Rect textBox(const std::string& text, const TextStyle& style);

// Characters of the text that no installed font can show (they would be
// drawn as boxes); 0 when every script in it has a font.
int missingGlyphs(const std::string& text, const TextStyle& style);

// Draws the text with its top-left at (x, y) in cr's current coordinates.
void drawText(cairo_t* cr, const std::string& text, const TextStyle& style, double x, double y);

}  // namespace bv
