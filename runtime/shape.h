#pragma once
// The drawn content of a picture: flat vector shapes and text, in the
// visual's own coordinates. Shapes are data, made by symbol libraries.
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/geometry.h"

typedef struct _cairo cairo_t;

namespace bv {

struct Color {
    double r = 0, g = 0, b = 0, a = 1;
    // "#rgb", "#rrggbb", "#rrggbbaa"; false for anything else.
    static bool parse(const std::string& text, Color& out);
    bool operator==(const Color&) const = default;
};

struct GradientStop {
    double offset = 0;
    Color color;
};

struct Paint {
    enum class Kind { None, Solid, Linear };
    Kind kind = Kind::None;
    Color color;
    Point from, to;  // linear gradient line, local coordinates
    std::vector<GradientStop> stops;
    bool visible() const { return kind != Kind::None; }
};

enum class TextAlign { Left, Centre, Right };

struct TextStyle {
    double size = 24;
    bool bold = false;
    Color color{0.96, 0.953, 0.933, 1};  // near-white
    TextAlign align = TextAlign::Left;
    double width = 0;  // wrap width; 0 = no wrapping
    std::string family = "Noto Sans";
};

struct Shape {
    enum class Kind { Rect, RoundRect, Ellipse, Polygon, Path, Line, Text };
    Kind kind = Kind::Rect;
    // Rect/RoundRect: box; Ellipse: box of the ellipse; Line: from (x,y) to (x+w,y+h).
    Rect box;
    double radius = 0;          // RoundRect corners
    std::vector<Point> points;  // Polygon
    std::string path;           // Path: SVG-style M L H V C Q Z, upper case absolute,
                                // lower case relative
    Paint fill;
    Color stroke;
    double strokeWidth = 0;  // 0 = no outline
    bool hitOnly = false;    // invisible shape that only takes the pointer

    // Text: drawn at box.x, box.y (top-left of the layout; with a width the
    // alignment is within it). textKey names a string of the tables; the
    // language then comes from the owning visual (see Visual::language()).
    std::string text;
    std::string textKey;
    TextStyle style;

    // Local bounding box (text measured with pango).
    Rect bounds(const std::string& language) const;
};

// Adds the outline of a non-text shape to cairo's current path (shared by
// drawing and hit testing, so what takes the pointer is exactly what is drawn).
void appendShapePath(cairo_t* cr, const Shape& shape);

// Point-in-shape in the shape's coordinates: fill area for closed shapes,
// the stroke (at least 8 px wide) for lines, the layout box for text.
bool shapeContains(const Shape& shape, Point p, const std::string& language);

}  // namespace bv
