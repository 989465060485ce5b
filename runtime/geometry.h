/*
 * Plain value types for placing things on the stage: points and rectangles go through a Matrix,
 * and a transformed rectangle comes back as the upright box around its four moved corners. A
 * rectangle with no positive width or height counts as empty.
 */
#pragma once
// Points, rectangles and 2-D affine transforms in stage pixels.
#include <algorithm>
#include <cmath>
#include <limits>

namespace bv {

struct Point {
    double x = 0, y = 0;
};

struct Rect {
    double x = 0, y = 0, w = 0, h = 0;
    bool empty() const { return w <= 0 || h <= 0; }
    double right() const { return x + w; }
    double bottom() const { return y + h; }
    Point centre() const { return {x + w / 2, y + h / 2}; }
    // The left and top edges belong to the rectangle, the right and bottom ones do not: with x 0
    // and w 10, 0 is inside and 10 is outside.
    bool contains(Point p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
    bool intersects(const Rect& o) const {
        return !empty() && !o.empty() && x < o.right() && o.x < right() && y < o.bottom() &&
               o.y < bottom();
    }
    Rect united(const Rect& o) const {
        // An empty rectangle must not count, or a default one would stretch the union to 0, 0.
        if (empty()) return o;
        if (o.empty()) return *this;
        double l = std::min(x, o.x), t = std::min(y, o.y);
        return {l, t, std::max(right(), o.right()) - l, std::max(bottom(), o.bottom()) - t};
    }
};

// Accumulates points into a bounding box.
struct BoundsBuilder {
    // Starts inside out, so the first point sets all four sides and any() is false until then.
    double l = std::numeric_limits<double>::infinity(), t = l, r = -l, b = -l;
    void add(Point p) {
        l = std::min(l, p.x), t = std::min(t, p.y), r = std::max(r, p.x), b = std::max(b, p.y);
    }
    bool any() const { return r >= l; }
    Rect rect() const { return any() ? Rect{l, t, r - l, b - t} : Rect{}; }
};

// x' = a*x + c*y + tx ; y' = b*x + d*y + ty  (cairo's layout)
struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Matrix translate(double x, double y) { return {1, 0, 0, 1, x, y}; }
    // The transform of a visual: scale, then rotate (degrees, clockwise on
    // screen), then move to x, y.
    static Matrix compose(double x, double y, double sx, double sy, double rotationDeg) {
        double r = rotationDeg * M_PI / 180.0;
        double cs = std::cos(r), sn = std::sin(r);
        // At scale 1 and 90 degrees this is about {0, 1, -1, 0}, which sends 1, 0 to 0, 1.
        return {cs * sx, sn * sx, -sn * sy, cs * sy, x, y};
    }
    // this applied after other: (this * other)(p) = this(other(p))
    Matrix operator*(const Matrix& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    double det() const { return a * d - b * c; }
    Matrix inverse() const {
        double k = det();
        // A flattening matrix, such as one with scale 0, cannot be undone; the zero matrix sends
        // every point to 0, 0.
        if (std::fabs(k) < 1e-12) return {0, 0, 0, 0, 0, 0};
        return {d / k, -b / k, -c / k, a / k, (c * ty - d * tx) / k, (b * tx - a * ty) / k};
    }
    Rect apply(const Rect& r) const {
        if (r.empty()) return {};
        BoundsBuilder bb;
        bb.add(apply(Point{r.x, r.y}));
        bb.add(apply(Point{r.right(), r.y}));
        bb.add(apply(Point{r.x, r.bottom()}));
        bb.add(apply(Point{r.right(), r.bottom()}));
        return bb.rect();
    }
};

}  // namespace bv
