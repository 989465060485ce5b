#pragma once
// Draws the display tree with cairo: into the window's frame image or a PNG.
#include <string>

#include "runtime/geometry.h"
#include "runtime/shape.h"
#include "runtime/visual.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace bv {

class Renderer {
public:
    static constexpr int kWidth = 1280, kHeight = 720;  // the design stage
    static constexpr Color kBackground{0x1f / 255.0, 0x2a / 255.0, 0x36 / 255.0, 1};

    Renderer() = default;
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

private:
    cairo_surface_t* frame_ = nullptr;
};

}  // namespace bv
