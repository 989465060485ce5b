#pragma once
// Draws the display tree with cairo: into the window's frame image or a PNG.
//
// The window keeps its frame between draws (update()): only the areas of what
// changed are drawn again, and the still layers beneath them (backdrops, room
// backgrounds, panels) come from cached images of the stage as it looks after
// drawing everything up to a point in the drawing order. Every such image is
// exactly what drawing the whole tree would give there, so a frame made of
// partial redraws matches one drawn whole, pixel for pixel.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/geometry.h"
#include "runtime/shape.h"
#include "runtime/visual.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace bv {

// Stage pixels, whole.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    int64_t area() const { return int64_t(w) * h; }
    bool operator==(const PixelRect&) const = default;
};

class Renderer {
public:
    static constexpr int kWidth = 1280, kHeight = 720;  // the design stage
    static constexpr Color kBackground{0x1f / 255.0, 0x2a / 255.0, 0x36 / 255.0, 1};

    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Paints the stage background over cr's clip, then the tree from root in
    // cr's current coordinates (stage pixels).
    void draw(cairo_t* cr, const Visual& root);
    // Draws the tree alone, without the background (for drawing over
    // something else).
    void drawTree(cairo_t* cr, const Visual& root);

    // The stage drawn into a 1280 x 720 ARGB32 image for the window to upload.
    // The image belongs to the renderer and is reused by the next call.
    cairo_surface_t* drawToSurface(const Visual& root);

    // The stage scaled to fit width x height (centred, background around it)
    // written as a PNG; false when the image cannot be made or written.
    bool writePng(const Visual& root, const std::string& path, int width = kWidth,
                  int height = kHeight);

    // --- the kept frame. One renderer keeps the frame of one tree (its
    // bookkeeping lives on the visuals).
    //
    // Brings frame() up to date with the tree and returns the areas drawn
    // again (empty: nothing changed that shows, nothing was drawn). The first
    // call, a new tree or a new language draws everything.
    const std::vector<PixelRect>& update(const Visual& root);
    // The same in a frame that should end by `deadline`: when the whole
    // stage is to be drawn anew and what covers it has no picture ready, as
    // much of that picture is drawn as fits and the frame is left as it was
    // (nothing is returned, and pending() stays true) until the picture is
    // done, some frames later.
    using Time = std::chrono::steady_clock::time_point;
    const std::vector<PixelRect>& update(const Visual& root, std::optional<Time> deadline);
    // Whether anything changed since the last update that may show.
    bool pending(const Visual& root) const;
    // The next update draws the whole stage again, from the cached layers.
    void redrawAll();
    // The next update draws everything afresh, cached layers and the
    // pictures of covers included.
    void reset();
    // 1280 x 720 ARGB32, valid after the first update.
    cairo_surface_t* frame() const;
    // Cached layers now in use.
    int layers() const;

    // --- drawing ahead. A cover (a visual whose own rectangles fill the
    // stage, as a room or a screen's backdrop does) has a picture of its
    // own, kept for when it shows again. `cover` is one that may show next,
    // made off the stage as it would be, under `parent` (on the stage):
    // prepare() draws its picture a band at a time, so that showing it
    // draws only what then differs. Anything but a cover is let go.
    void ahead(const VisualPtr& cover, const Visual& parent);
    // Draws ahead while `more()` allows (asked before each band); true
    // while something is left to draw.
    bool prepare(const std::function<bool()>& more);
    bool preparing() const;

    struct Stats {
        int64_t updates = 0;      // calls to update()
        int64_t redraws = 0;      // of those, the ones that drew something
        int64_t pixels = 0;       // frame pixels drawn again, all told
        int64_t rebuilds = 0;     // times every layer was drawn afresh
        int64_t coverPixels = 0;  // pixels of cover pictures drawn (ahead or to catch up)
        int64_t heldBack = 0;     // updates that left the frame as it was (see update())
    };
    const Stats& stats() const;

private:
    cairo_surface_t* frame_ = nullptr;
    struct Kept;
    std::unique_ptr<Kept> kept_;
};

}  // namespace bv
