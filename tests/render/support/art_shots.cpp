/*
 * Turns drawn art into pixels a test can compare and into PNG sheets a person can look over.
 * Pixels come straight out of a renderer's cairo surface, clipped to a box. A sheet is put
 * together by reading finished PNG files back from disk, so those must be written before the sheet
 * is asked for.
 */
#include "tests/render/support/art_shots.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

namespace bv::test {

std::vector<uint32_t> drawnPixels(Renderer& renderer, const Visual& root, const Rect& r) {
    std::vector<uint32_t> out;
    cairo_surface_t* s = renderer.drawToSurface(root);
    if (!s) return out;
    cairo_surface_flush(s);
    int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    // Floor and ceil widen the box to whole pixels, so 10.4 to 20.2 reads columns 10 to 20, and
    // the clamps keep it on the surface.
    int x0 = std::max(0, int(std::floor(r.x))), y0 = std::max(0, int(std::floor(r.y)));
    int x1 = std::min(w, int(std::ceil(r.right()))), y1 = std::min(h, int(std::ceil(r.bottom())));
    for (int y = y0; y < y1; ++y) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        // A box wholly off one side has x1 below x0; the max then makes the range empty instead of
        // running backwards.
        out.insert(out.end(), row + x0, row + std::max(x0, x1));
    }
    return out;
}

bool writeContactSheet(const std::vector<std::string>& pngs,
                       const std::vector<std::string>& captions, const std::string& path, int cols,
                       int cellWidth) {
    if (pngs.empty()) return false;
    const double scale = cellWidth / double(Renderer::kWidth);
    const int cellHeight = int(Renderer::kHeight * scale), caption = 22, pad = 8;
    // Rounds up, so 7 pictures at 4 to a row take (7 + 3) / 4 = 2 rows.
    const int rows = int((pngs.size() + cols - 1) / cols);
    const int width = cols * (cellWidth + pad) + pad,
              height = rows * (cellHeight + caption + pad) + pad;
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 0.08, 0.1, 0.13);
    cairo_paint(cr);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 14);
    bool ok = true;
    for (size_t i = 0; i < pngs.size(); ++i) {
        double x = pad + (i % cols) * (cellWidth + pad),
               y = pad + (i / cols) * (cellHeight + caption + pad);
        cairo_surface_t* img = cairo_image_surface_create_from_png(pngs[i].c_str());
        // For a PNG it cannot read, cairo returns a surface in an error state, not null. The loop
        // goes on, but ok is now false, so no sheet is written.
        if (cairo_surface_status(img) != CAIRO_STATUS_SUCCESS) {
            ok = false;
        } else {
            cairo_save(cr);
            cairo_translate(cr, x, y);
            cairo_scale(cr, cellWidth / double(cairo_image_surface_get_width(img)),
                        cellHeight / double(cairo_image_surface_get_height(img)));
            cairo_set_source_surface(cr, img, 0, 0);
            cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
            cairo_paint(cr);
            cairo_restore(cr);
        }
        cairo_surface_destroy(img);
        cairo_set_source_rgb(cr, 0.96, 0.95, 0.93);
        cairo_move_to(cr, x + 2, y + cellHeight + 16);
        cairo_show_text(cr, i < captions.size() ? captions[i].c_str() : "");
    }
    cairo_destroy(cr);
    ok = ok && cairo_surface_write_to_png(sheet, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(sheet);
    return ok;
}

}  // namespace bv::test
