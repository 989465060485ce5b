// bvlevel: the level author's tools.
//
//   bvlevel check <level folder>
//       loads the level as the game does and prints every fault with its
//       place, or "ok" with the level's counts and its warnings (flags
//       nothing sets, scenes nothing leads to, scenes without hints).
//   bvlevel shots <level folder> <out folder>
//       writes a PNG of every scene, close-up and inner view as it first
//       shows (props at rest), and contact.png with all of them.
//
// Exit codes: 0 loaded (warnings or not), 1 refused, 2 bad usage.
#include <cairo.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "render/render.h"
#include "room/level_check.h"
#include "room/loader.h"
#include "runtime/clock.h"
#include "runtime/random.h"
#include "runtime/sound.h"
#include "runtime/stage.h"
#include "runtime/strings.h"
#include "runtime/symbols.h"

namespace fs = std::filesystem;
using namespace bv;

namespace {

int usage() {
    std::cerr << "usage:\n"
                 "  bvlevel check <level folder>\n"
                 "  bvlevel shots <level folder> <out folder>\n";
    return 2;
}

// Reads the whole file before parsing and puts the path in front of either failure, so World::open
// can pass the error on unchanged and the user still sees which file is at fault.
Result<Value> readJson(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return Result<Value>::fail(path + ": cannot be read");
    std::stringstream ss;
    ss << in.rdbuf();
    auto v = parseJson(ss.str());
    if (!v) return Result<Value>::fail(path + ": " + v.error());
    return v;
}

// The game's side of a level: the common UI with its effects, the strings
// and the inventory strip, as the shell loads them.
struct World {
    // Members are built in the order declared. stage and sound are built from clock, and ctx from
    // clock, stage, classes, sound and random, so clock must stay above its users and ctx must
    // stay below all five.
    Clock clock;
    Stage stage{clock};
    ClassSpace classes;
    RecordingSoundSystem sound{clock};
    SeededRandom random{1};
    RoomContext ctx{
        clock, stage,  classes,
        sound, random, [](const std::string& line) { std::cerr << "bvlevel: " << line << "\n"; }};

    // Must succeed before a level is loaded, since check and shots pass ctx straight to
    // loadRoomFromDirectory. It stops at the first error it returns. The sound step asks classes
    // for its names, so it has to follow loadLibrary.
    Status open() {
        std::string assets = BRISVANE_ASSETS_DIR;
        strings().loadDir(assets + "/strings");
        auto common = readJson(assets + "/common/library.json");
        if (!common) return Status::fail(common.error());
        if (Status s = classes.loadLibrary("common", common.value()); !s) return s;
        for (const auto& n : classes.soundNames("common"))
            if (Status s = defineSound(sound, n, classes.soundRecipe(n)); !s) return s;
        auto inv = readJson(assets + "/common/inventory.json");
        if (!inv) return Status::fail(inv.error());
        auto g = parseInventoryGeometry(inv.value());
        if (!g) return Status::fail(g.error());
        ctx.inventory = g.value();
        return {};
    }
};

// Splits its failures by stream: trouble with the common assets goes to standard error, while a
// level's own faults go to standard output, like the report on a level that loads.
int check(const std::string& dir) {
    World w;
    if (Status s = w.open(); !s) {
        std::cerr << s.error() << "\n";
        return 1;
    }
    auto room = loadRoomFromDirectory(dir, w.ctx);
    if (!room) {
        std::cout << room.error() << "\n";
        return 1;
    }
    std::cout << describeCheck(checkLevel(*room.value(), w.classes));
    room.value()->unload();
    return 0;
}

int shots(const std::string& dir, const std::string& out) {
    World w;
    if (Status s = w.open(); !s) {
        std::cerr << s.error() << "\n";
        return 1;
    }
    auto loaded = loadRoomFromDirectory(dir, w.ctx);
    if (!loaded) {
        std::cout << loaded.error() << "\n";
        return 1;
    }
    std::unique_ptr<RoomRuntime> room = std::move(loaded.value());
    std::error_code ec;
    // An existing folder is no error here. A folder that cannot be made shows up later, as a
    // picture that cannot be written.
    fs::create_directories(out, ec);
    Renderer renderer;
    const int cols = 5, tw = 320, th = 180, label = 26;
    std::vector<std::pair<std::string, cairo_surface_t*>> thumbs;
    for (const auto& s : room->def().scenes) {
        VisualPtr v = w.classes.getClass(s.symbol, s.label);
        // A scene whose symbol gives no visual takes no cell on the contact sheet, so thumbs can
        // be shorter than the scene list.
        if (!v) continue;
        v->gotoAndStop(1);
        std::string path = (fs::path(out) / (s.label + ".png")).string();
        if (!renderer.writePng(*v, path)) {
            std::cerr << path << ": cannot be written\n";
            return 1;
        }
        // Read back from the file just written. thumbs holds this surface until the sheet loop
        // below destroys it.
        cairo_surface_t* img = cairo_image_surface_create_from_png(path.c_str());
        thumbs.push_back({s.label, img});
        std::cout << path << "\n";
    }
    // Rounds up: 11 thumbnails give (11 + 4) / 5 = 3 rows. None give 0, which the max below raises
    // to 1 so that the sheet still has a height.
    int rows = int((thumbs.size() + cols - 1) / cols);
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cols * tw,
                                                        std::max(1, rows) * (th + label));
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 0x1f / 255.0, 0x2a / 255.0, 0x36 / 255.0);
    cairo_paint(cr);
    for (size_t i = 0; i < thumbs.size(); ++i) {
        // Both divisions are on integers, before the cast. Thumbnail 7 lands in column 2, row 1,
        // so x = 640 and y = 1 * (180 + 26) = 206.
        double x = double(i % cols) * tw, y = double(i / cols) * (th + label);
        // The save and restore keep the shift and the scale to this one picture; the label below
        // is placed in plain sheet pixels.
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, double(tw) / Renderer::kWidth, double(th) / Renderer::kHeight);
        cairo_set_source_surface(cr, thumbs[i].second, 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
        cairo_set_source_rgb(cr, 0.96, 0.95, 0.93);
        cairo_select_font_face(cr, "Noto Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
        cairo_set_font_size(cr, 18);
        cairo_move_to(cr, x + 8, y + th + 19);
        cairo_show_text(cr, thumbs[i].first.c_str());
        cairo_surface_destroy(thumbs[i].second);
    }
    cairo_destroy(cr);
    std::string contact = (fs::path(out) / "contact.png").string();
    // The result is kept rather than acted on at once, so the sheet and the room are released
    // whether or not the write worked.
    bool ok = cairo_surface_write_to_png(sheet, contact.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(sheet);
    room->unload();
    if (!ok) {
        std::cerr << contact << ": cannot be written\n";
        return 1;
    }
    std::cout << contact << "\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> a(argv + 1, argv + argc);
    if (a.size() == 2 && a[0] == "check") return check(a[1]);
    if (a.size() == 3 && a[0] == "shots") return shots(a[1], a[2]);
    return usage();
}
