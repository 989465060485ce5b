#include "runtime/text.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <cmath>
#include <list>
#include <unordered_map>

namespace bv {

namespace {

// Layouts are built once per (text, style) and kept: measuring and hit
// testing ask for the same texts every frame. Colour is not part of the key,
// the layout holds plain text only.
struct LayoutKey {
    std::string text;
    double size;
    double width;
    bool bold;
    TextAlign align;
    std::string family;
    bool operator==(const LayoutKey&) const = default;
};

struct LayoutKeyHash {
    size_t operator()(const LayoutKey& k) const {
        size_t h = std::hash<std::string>()(k.text);
        auto mix = [&h](size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
        mix(std::hash<double>()(k.size));
        mix(std::hash<double>()(k.width));
        mix(size_t(k.bold) | size_t(k.align) << 1);
        mix(std::hash<std::string>()(k.family));
        return h;
    }
};

// A level's texts in one language and the shell's stay laid out together.
constexpr size_t kCacheLimit = 2048;

class LayoutCache {
public:
    LayoutCache() {
        // Our own font map and context, kept for the life of the program.
        fontMap_ = pango_cairo_font_map_new();
        context_ = pango_font_map_create_context(fontMap_);
        // Unhinted metrics and unrounded glyph positions: a layout measures
        // the same at every scale, so one cached layout serves the window at
        // any size and the PNG writer.
        cairo_font_options_t* fo = cairo_font_options_create();
        cairo_font_options_set_antialias(fo, CAIRO_ANTIALIAS_GRAY);
        cairo_font_options_set_hint_metrics(fo, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_hint_style(fo, CAIRO_HINT_STYLE_SLIGHT);
        pango_cairo_context_set_font_options(context_, fo);
        cairo_font_options_destroy(fo);
        pango_context_set_round_glyph_positions(context_, FALSE);
        pango_context_set_base_dir(context_, PANGO_DIRECTION_LTR);
    }

    PangoLayout* get(const std::string& text, const TextStyle& style) {
        LayoutKey key{text,
                      clampedSize(style.size),
                      clampedWidth(style.width),
                      style.bold,
                      style.align,
                      style.family};
        auto it = index_.find(key);
        if (it != index_.end()) {
            lru_.splice(lru_.begin(), lru_, it->second);
            return it->second->layout;
        }
        PangoLayout* layout = build(key);
        lru_.push_front({key, layout});
        index_.emplace(std::move(key), lru_.begin());
        if (lru_.size() > kCacheLimit) {
            index_.erase(lru_.back().key);
            g_object_unref(lru_.back().layout);
            lru_.pop_back();
        }
        return layout;
    }

private:
    static double clampedSize(double s) {
        return std::isfinite(s) ? std::clamp(s, 1.0, 1000.0) : 24;
    }
    static double clampedWidth(double w) {
        return std::isfinite(w) && w > 0 ? std::min(w, 100000.0) : 0;
    }

    // Game text is plain text; anything that is not UTF-8 (or holds NULs)
    // shows replacement marks instead of upsetting pango.
    static std::string clean(const std::string& text) {
        std::string s = text;
        for (char& c : s)
            if (c == '\0') c = ' ';
        if (g_utf8_validate(s.data(), gssize(s.size()), nullptr)) return s;
        gchar* valid = g_utf8_make_valid(s.data(), gssize(s.size()));
        std::string out = valid;
        g_free(valid);
        return out;
    }

    PangoLayout* build(const LayoutKey& k) {
        PangoLayout* layout = pango_layout_new(context_);
        PangoFontDescription* fd = pango_font_description_new();
        pango_font_description_set_family(fd, k.family.empty() ? "Noto Sans" : k.family.c_str());
        pango_font_description_set_weight(fd, k.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
        pango_font_description_set_absolute_size(fd, k.size * PANGO_SCALE);
        pango_layout_set_font_description(layout, fd);
        pango_font_description_free(fd);
        // The paragraph's first strong character picks the direction, so
        // Arabic runs right to left.
        pango_layout_set_auto_dir(layout, TRUE);
        if (k.width > 0) {
            pango_layout_set_width(layout, int(std::lround(k.width * PANGO_SCALE)));
            pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
        }
        pango_layout_set_alignment(layout, k.align == TextAlign::Centre  ? PANGO_ALIGN_CENTER
                                           : k.align == TextAlign::Right ? PANGO_ALIGN_RIGHT
                                                                         : PANGO_ALIGN_LEFT);
        std::string t = clean(k.text);
        pango_layout_set_text(layout, t.data(), int(t.size()));
        return layout;
    }

    struct Entry {
        LayoutKey key;
        PangoLayout* layout;
    };
    PangoFontMap* fontMap_ = nullptr;
    PangoContext* context_ = nullptr;
    std::list<Entry> lru_;
    std::unordered_map<LayoutKey, std::list<Entry>::iterator, LayoutKeyHash> index_;
};

LayoutCache& cache() {
    // Never destroyed: fonts may still be in use by cairo at exit.
    static LayoutCache* c = new LayoutCache;
    return *c;
}

}  // namespace

Rect textBox(const std::string& text, const TextStyle& style) {
    if (text.empty()) return {};
    PangoRectangle logical;
    pango_layout_get_extents(cache().get(text, style), nullptr, &logical);
    return {double(logical.x) / PANGO_SCALE, double(logical.y) / PANGO_SCALE,
            double(logical.width) / PANGO_SCALE, double(logical.height) / PANGO_SCALE};
}

TextMetrics measureText(const std::string& text, const TextStyle& style) {
    Rect r = textBox(text, style);
    return {r.w, r.h};
}

int missingGlyphs(const std::string& text, const TextStyle& style) {
    if (text.empty()) return 0;
    return pango_layout_get_unknown_glyphs_count(cache().get(text, style));
}

void drawText(cairo_t* cr, const std::string& text, const TextStyle& style, double x, double y) {
    if (text.empty() || !(style.color.a > 0)) return;
    PangoLayout* layout = cache().get(text, style);
    cairo_set_source_rgba(cr, style.color.r, style.color.g, style.color.b, style.color.a);
    cairo_new_path(cr);
    cairo_move_to(cr, x, y);
    pango_cairo_show_layout(cr, layout);
    cairo_new_path(cr);
}

}  // namespace bv
