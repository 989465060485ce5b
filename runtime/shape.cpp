/*
 * Builds cairo outlines from shape records and answers two questions about them: how large they
 * are and whether a point hits them. appendShapePath makes the outline for every kind but text;
 * for path shapes it hands the string to appendPathData, which reads it through PathScanner.
 * Shape::bounds and shapeContains trace outlines into one shared context from queryContext. That
 * context gets a fresh matrix and path on each request, but keeps its line width, cap and join, so
 * a stroke test must set those it relies on. Text never becomes a path here: its layout box serves
 * for both questions.
 */
#include "runtime/shape.h"

#include <cairo.h>

#include <cctype>
#include <charconv>
#include <cmath>

#include "runtime/strings.h"
#include "runtime/text.h"

namespace bv {

namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Path data comes from level packages: a tiny scanner that always moves
// forward and gives up at the first thing it does not understand.
class PathScanner {
public:
    explicit PathScanner(const std::string& s) : s_(s) {}

    void skipSeparators() {
        while (pos_ < s_.size() && (s_[pos_] == ' ' || s_[pos_] == ',' || s_[pos_] == '\t' ||
                                    s_[pos_] == '\n' || s_[pos_] == '\r' || s_[pos_] == '\f'))
            ++pos_;
    }
    bool atEnd() {
        skipSeparators();
        return pos_ >= s_.size();
    }
    // Reads without a range check, so call it only after atEnd() has returned false.
    char peek() const { return s_[pos_]; }
    void advance() { ++pos_; }
    // Looks at one character only: a lone "-" or "." passes here and is turned down by number().
    bool atNumber() {
        skipSeparators();
        if (pos_ >= s_.size()) return false;
        char c = s_[pos_];
        return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.';
    }
    // [sign] digits [. digits] [e [sign] digits], finite only.
    bool number(double& out) {
        // On failure out is untouched and the scanner has moved past separators at most.
        if (!atNumber()) return false;
        size_t start = pos_, i = pos_;
        if (s_[i] == '+' || s_[i] == '-') ++i;
        size_t digits = 0;
        while (i < s_.size() && std::isdigit(static_cast<unsigned char>(s_[i]))) ++i, ++digits;
        if (i < s_.size() && s_[i] == '.') {
            ++i;
            while (i < s_.size() && std::isdigit(static_cast<unsigned char>(s_[i]))) ++i, ++digits;
        }
        // Digits on both sides of the point are counted together, so "5." and ".5" are numbers but
        // "." is not. Numbers need no separator: "10-5" reads as 10 and -5, and "1.5.5" as 1.5 and
        // .5.
        if (digits == 0) return false;
        if (i < s_.size() && (s_[i] == 'e' || s_[i] == 'E')) {
            size_t j = i + 1;
            if (j < s_.size() && (s_[j] == '+' || s_[j] == '-')) ++j;
            size_t expDigits = 0;
            while (j < s_.size() && std::isdigit(static_cast<unsigned char>(s_[j])))
                ++j, ++expDigits;
            // An "e" with no digits after it is not part of the number: "2e" gives 2 and leaves
            // the "e" to be read as a command.
            if (expDigits) i = j;
        }
        // from_chars takes no leading '+'.
        const char* first = s_.data() + start + (s_[start] == '+' ? 1 : 0);
        double v = 0;
        auto [end, ec] = std::from_chars(first, s_.data() + i, v);
        // The conversion must use exactly the characters scanned above. A value too large for a
        // double, such as 1e999, fails here as well.
        if (ec != std::errc() || end != s_.data() + i || !std::isfinite(v)) return false;
        out = v;
        pos_ = i;
        return true;
    }

private:
    const std::string& s_;
    size_t pos_ = 0;
};

// Every way out is a plain return, so segments added before an unreadable piece stay in the path.
// Each round takes a command letter, or numbers for the command still in force, or returns, and so
// the loop ends on any input.
void appendPathData(cairo_t* cr, const std::string& data) {
    PathScanner sc(data);
    char cmd = 0;
    double cx = 0, cy = 0;          // current point
    double startX = 0, startY = 0;  // start of the subpath, for Z
    // The last curve's second control point, which a smooth curve (S, T)
    // reflects; it counts only right after a curve of the same family.
    double ctrlX = 0, ctrlY = 0;
    char lastCurve = 0;  // 'C' after C or S, 'Q' after Q or T, else 0
    bool started = false;
    while (!sc.atEnd()) {
        char c = sc.peek();
        if (std::isalpha(static_cast<unsigned char>(c))) {
            cmd = c;
            sc.advance();
        } else if (cmd == 0 || cmd == 'Z' || cmd == 'z') {
            return;  // numbers with no command to take them
        }
        // The first command must be a move.
        if (!started && cmd != 'M' && cmd != 'm') return;
        bool rel = std::islower(static_cast<unsigned char>(cmd));
        // Taken once per command, before cx and cy change: all pairs of a relative curve count
        // from the point where the curve starts, not from one another.
        double ox = rel ? cx : 0, oy = rel ? cy : 0;
        double v[6];
        auto take = [&](int n) {
            for (int i = 0; i < n; ++i)
                if (!sc.number(v[i])) return false;
            return true;
        };
        switch (cmd) {
            case 'M':
            case 'm':
                if (!take(2)) return;
                cx = ox + v[0], cy = oy + v[1];
                // Z comes back to this point, so only a move may set it.
                startX = cx, startY = cy;
                cairo_move_to(cr, cx, cy);
                started = true;
                // Further pairs after a move are lines.
                cmd = rel ? 'l' : 'L';
                break;
            case 'L':
            case 'l':
                if (!take(2)) return;
                cx = ox + v[0], cy = oy + v[1];
                cairo_line_to(cr, cx, cy);
                break;
            case 'H':
            case 'h':
                if (!take(1)) return;
                cx = ox + v[0];
                cairo_line_to(cr, cx, cy);
                break;
            case 'V':
            case 'v':
                if (!take(1)) return;
                cy = oy + v[0];
                cairo_line_to(cr, cx, cy);
                break;
            case 'C':
            case 'c':
            case 'S':
            case 's': {
                bool smooth = cmd == 'S' || cmd == 's';
                if (!take(smooth ? 4 : 6)) return;
                double x1, y1;
                const double* rest = v;
                if (smooth) {
                    // Mirrors the old control point through the current point: with the pen at
                    // (10,0) and the last control at (8,4), the new one is (12,-4). Without a
                    // preceding C or S it falls on the current point itself.
                    x1 = lastCurve == 'C' ? 2 * cx - ctrlX : cx;
                    y1 = lastCurve == 'C' ? 2 * cy - ctrlY : cy;
                } else {
                    x1 = ox + v[0], y1 = oy + v[1];
                    rest = v + 2;
                }
                ctrlX = ox + rest[0], ctrlY = oy + rest[1];
                cx = ox + rest[2], cy = oy + rest[3];
                cairo_curve_to(cr, x1, y1, ctrlX, ctrlY, cx, cy);
                lastCurve = 'C';
                // Continues the while loop, skipping the reset of lastCurve below the switch; a
                // break here would make the next S forget this curve.
                continue;
            }
            case 'Q':
            case 'q':
            case 'T':
            case 't': {
                bool smooth = cmd == 'T' || cmd == 't';
                if (!take(smooth ? 2 : 4)) return;
                double qx, qy, ex, ey;
                if (smooth) {
                    qx = lastCurve == 'Q' ? 2 * cx - ctrlX : cx;
                    qy = lastCurve == 'Q' ? 2 * cy - ctrlY : cy;
                    ex = ox + v[0], ey = oy + v[1];
                } else {
                    qx = ox + v[0], qy = oy + v[1], ex = ox + v[2], ey = oy + v[3];
                }
                // cairo has only cubics: raise the quadratic's degree.
                cairo_curve_to(cr, cx + 2.0 / 3.0 * (qx - cx), cy + 2.0 / 3.0 * (qy - cy),
                               ex + 2.0 / 3.0 * (qx - ex), ey + 2.0 / 3.0 * (qy - ey), ex, ey);
                // Keeps the quadratic's own control point, not the raised ones. From (0,0) by
                // (3,3) to (6,0), cairo gets (2,2) and (4,2), while a following T must mirror
                // (3,3) to (9,-3).
                ctrlX = qx, ctrlY = qy;
                cx = ex, cy = ey;
                lastCurve = 'Q';
                continue;
            }
            case 'Z':
            case 'z':
                cairo_close_path(cr);
                // A relative command after Z counts from the start of the closed subpath. cmd
                // stays Z, so a bare number next ends the reading.
                cx = startX, cy = startY;
                break;
            default:
                return;  // a command we do not draw
        }
        // Reached by moves, straight lines and Z only: after these a smooth curve has nothing to
        // mirror.
        lastCurve = 0;
    }
}

// A small context for geometry queries (hit tests, path extents); the game
// runs on one thread, so one is enough.
cairo_t* queryContext() {
    // Made at the first call and kept until the program ends. The context holds its own reference
    // to the surface, so ours can be dropped at once. One pixel is enough because nothing is
    // painted on it.
    static cairo_t* cr = [] {
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
        cairo_t* c = cairo_create(s);
        cairo_surface_destroy(s);
        return c;
    }();
    // The path goes too, or a shape left from an earlier query would join the next answer. Two
    // queries must not overlap, since they would share this path.
    cairo_identity_matrix(cr);
    cairo_new_path(cr);
    return cr;
}

// Turns a box with negative sides into the same area with positive ones: x 10 and w -4 become x 6
// and w 4. The corner must move before the sign flips.
Rect normalised(const Rect& r) {
    Rect n = r;
    if (n.w < 0) n.x += n.w, n.w = -n.w;
    if (n.h < 0) n.y += n.h, n.h = -n.h;
    return n;
}

Rect grown(const Rect& r, double by) {
    return {r.x - by, r.y - by, r.w + 2 * by, r.h + 2 * by};
}

// Closed-interval test: a degenerate box (a flat line's bounds) still holds
// the points on it.
bool within(const Rect& r, Point p) {
    return p.x >= r.x && p.x <= r.x + r.w && p.y >= r.y && p.y <= r.y + r.h;
}

// A negative, zero, infinite or NaN width counts as no outline, so it cannot spoil the bounds.
double strokeHalf(const Shape& s) {
    return s.strokeWidth > 0 && std::isfinite(s.strokeWidth) ? s.strokeWidth / 2 : 0;
}

}  // namespace

bool Color::parse(const std::string& text, Color& out) {
    size_t n = text.size();
    // The lengths are those of "#rgb", "#rrggbb" and "#rrggbbaa". The size test comes first so
    // that text[0] exists.
    if (n < 1 || text[0] != '#' || (n != 4 && n != 7 && n != 9)) return false;
    for (size_t i = 1; i < n; ++i)
        if (hexDigit(text[i]) < 0) return false;
    // Channels count from 1. A short digit is doubled by the factor 17: "8" is 136, the same as
    // "88". In the long forms channel 2 reads characters 3 and 4.
    auto channel = [&](size_t i) {
        if (n == 4) return hexDigit(text[i]) * 17 / 255.0;
        return (hexDigit(text[1 + 2 * (i - 1)]) * 16 + hexDigit(text[2 + 2 * (i - 1)])) / 255.0;
    };
    Color c;
    c.r = channel(1), c.g = channel(2), c.b = channel(3);
    c.a = n == 9 ? channel(4) : 1.0;
    // Written only after the whole text has passed, so a failed parse leaves the caller's colour
    // as it was.
    out = c;
    return true;
}

// Adds to whatever path the context already holds and neither clears, fills nor strokes it; that
// is left to the caller.
void appendShapePath(cairo_t* cr, const Shape& s) {
    switch (s.kind) {
        case Shape::Kind::Rect:
            cairo_rectangle(cr, s.box.x, s.box.y, s.box.w, s.box.h);
            break;
        case Shape::Kind::RoundRect: {
            Rect b = normalised(s.box);
            // The corners may take at most half the shorter side: a 40 by 20 box with radius 15
            // gets 10. More would make the arcs overlap.
            double r = std::min(s.radius, std::min(b.w, b.h) / 2);
            // Written as a negation so that a NaN radius also ends up as a plain rectangle.
            if (!(r > 0)) {
                cairo_rectangle(cr, b.x, b.y, b.w, b.h);
                break;
            }
            double l = b.x, t = b.y, rr = b.right(), bb = b.bottom();
            // Without a new subpath cairo would draw a line from the previous current point to the
            // first arc. Between the arcs that same joining line is wanted: it forms the straight
            // sides.
            cairo_new_sub_path(cr);
            cairo_arc(cr, rr - r, t + r, r, -M_PI / 2, 0);
            cairo_arc(cr, rr - r, bb - r, r, 0, M_PI / 2);
            cairo_arc(cr, l + r, bb - r, r, M_PI / 2, M_PI);
            cairo_arc(cr, l + r, t + r, r, M_PI, 3 * M_PI / 2);
            cairo_close_path(cr);
            break;
        }
        case Shape::Kind::Ellipse: {
            Rect b = normalised(s.box);
            // A flat ellipse has no area; scaling by zero would break the context.
            if (!(b.w > 0 && b.h > 0)) break;
            cairo_matrix_t saved;
            cairo_get_matrix(cr, &saved);
            cairo_new_sub_path(cr);
            cairo_translate(cr, b.x + b.w / 2, b.y + b.h / 2);
            cairo_scale(cr, b.w / 2, b.h / 2);
            cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
            cairo_close_path(cr);
            // Only the matrix is put back. The points were already transformed as they were added,
            // so the ellipse stays, and a later stroke is not stretched by the scaling.
            cairo_set_matrix(cr, &saved);
            break;
        }
        case Shape::Kind::Polygon:
            if (s.points.size() < 2) break;
            cairo_move_to(cr, s.points[0].x, s.points[0].y);
            for (size_t i = 1; i < s.points.size(); ++i)
                cairo_line_to(cr, s.points[i].x, s.points[i].y);
            cairo_close_path(cr);
            break;
        case Shape::Kind::Path:
            appendPathData(cr, s.path);
            break;
        case Shape::Kind::Line:
            cairo_move_to(cr, s.box.x, s.box.y);
            cairo_line_to(cr, s.box.right(), s.box.bottom());
            break;
        case Shape::Kind::Text:
            break;
    }
}

// Measures the bare outline and grows it by half the stroke on each side, which is as far as round
// joins and caps reach. Empty polygons, paths that draw nothing and empty texts give a default
// Rect.
Rect Shape::bounds(const std::string& language) const {
    double half = strokeHalf(*this);
    switch (kind) {
        case Kind::Rect:
        case Kind::RoundRect:
        case Kind::Ellipse:
            return grown(normalised(box), half);
        case Kind::Line:
            return grown(normalised(box), half);
        case Kind::Polygon: {
            if (points.empty()) return {};
            BoundsBuilder bb;
            for (Point p : points) bb.add(p);
            return grown(bb.rect(), half);
        }
        case Kind::Path: {
            cairo_t* cr = queryContext();
            appendShapePath(cr, *this);
            // No current point means the data never got as far as a valid move.
            if (!cairo_has_current_point(cr)) return {};
            double x1, y1, x2, y2;
            cairo_path_extents(cr, &x1, &y1, &x2, &y2);
            cairo_new_path(cr);
            return grown(Rect{x1, y1, x2 - x1, y2 - y1}, half);
        }
        case Kind::Text: {
            // A text key wins over the literal text when both are set.
            const std::string& str = textKey.empty() ? text : strings().get(textKey, language);
            if (str.empty()) return {};
            Rect r = textBox(str, style);
            // Only the position of box is used; the size comes from the measured layout.
            return {box.x + r.x, box.y + r.y, r.w, r.h};
        }
    }
    return {};
}

// Rejects by the bounding box first, which is cheap for most kinds, and asks cairo about the exact
// outline only for points inside it.
bool shapeContains(const Shape& s, Point p, const std::string& language) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    if (s.kind == Shape::Kind::Text) return s.bounds(language).contains(p);
    if (s.kind == Shape::Kind::Line) {
        double w = std::max(std::isfinite(s.strokeWidth) ? s.strokeWidth : 0.0, 8.0);
        if (!within(grown(normalised(s.box), w / 2), p)) return false;
        cairo_t* cr = queryContext();
        appendShapePath(cr, s);
        cairo_set_line_width(cr, w);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        bool in = cairo_in_stroke(cr, p.x, p.y);
        cairo_new_path(cr);
        return in;
    }
    // Closed shapes take the pointer over their area, and over the outline
    // where one is drawn; hit-only shapes count like filled ones.
    Rect b = s.bounds(language);
    if (!within(b, p)) return false;
    cairo_t* cr = queryContext();
    appendShapePath(cr, s);
    bool in = cairo_in_fill(cr, p.x, p.y);
    // The outline adds only the band outside the fill, so it is tested only after the fill has
    // missed.
    if (!in && !s.hitOnly && strokeHalf(s) > 0) {
        cairo_set_line_width(cr, s.strokeWidth);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        in = cairo_in_stroke(cr, p.x, p.y);
    }
    cairo_new_path(cr);
    return in;
}

}  // namespace bv
