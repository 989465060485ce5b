/*
 * Loads a PNG with cairo and splits one pixel into red, green and blue from 0 to 255; a failed
 * load or a point outside the picture leaves -1 in all three.
 */
#include "tests/render/support/png_pixels.h"

#include <cairo.h>

#include <cstdint>

namespace bv::test {

Rgb pixelAt(const std::string& png, int x, int y) {
    cairo_surface_t* s = cairo_image_surface_create_from_png(png.c_str());
    Rgb out{-1, -1, -1};
    if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS && x >= 0 && y >= 0 &&
        x < cairo_image_surface_get_width(s) && y < cairo_image_surface_get_height(s)) {
        cairo_surface_flush(s);
        const unsigned char* row =
            cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s);
        // Cairo packs a pixel into one native-endian word, so shifts suit either byte order.
        uint32_t p = reinterpret_cast<const uint32_t*>(row)[x];
        out = {int(p >> 16 & 255), int(p >> 8 & 255), int(p & 255)};
    }
    cairo_surface_destroy(s);
    return out;
}

}  // namespace bv::test
