/*
 * Reaches a named game screen by playing its tap-and-wait script against a headless host started
 * on a fresh temporary directory. Screen::get drops the game kept so far, starts a host and a
 * script runner, and hands the route to play, whose waits pass through frame. A frame moves the
 * clock, updates the host and copies the areas reported as changed into a window-sized buffer. A
 * pointer from get lasts until release or a get for another name.
 */
#include "bench/screens.h"

#include <cairo.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <sstream>

namespace bench {

const std::vector<ScreenRoute>& screenRoutes() {
    static const std::string home = "wait 7500\ntap beginer\nwait 1500\n";
    static const std::string levels = home + "tap play_mc\nwait 1500\n";
    static const std::string page = levels + "tap L1\nwait 3500\n";
    // A level starts with its glow on, everything the player may use
    // sparkling; a still room has it switched off.
    static const std::string sparkling =
        page + "tap play_btn\nwait 1000\ntap note/btn\nwait 100\ntap btclose\nwait 2000\n";
    static const std::string room =
        sparkling + "tap Glow_btn\nwait 500\ntap GliterMC/btnConfirm3\nwait 1500\n";
    static const std::string popup = home + "tap set_mc\nwait 1500\n";
    // The level with the most to sparkle, its glow on as a first level's is.
    static const std::string sparkling10 = levels +
                                           "tap L10\nwait 3500\ntap play_btn\nwait 1000\n"
                                           "tap Symbol7copy3_102/btn\nwait 100\ntap btclose\n"
                                           "wait 2000\n";
    static const std::string closeup = room + "tap zoom1\nwait 3000\n";
    // The table holds bare char pointers into the strings above, so those must be static too: a
    // local string would leave its route dangling once the function returns.
    static const std::vector<ScreenRoute> routes = {
        {"home", home.c_str()},           {"popup", popup.c_str()},
        {"levelselect", levels.c_str()},  {"levelpage", page.c_str()},
        {"room", room.c_str()},           {"closeup", closeup.c_str()},
        {"sparkling", sparkling.c_str()}, {"sparkling10", sparkling10.c_str()},
    };
    return routes;
}

namespace {
// One game at a time: visuals report to the newest stage alive.
std::string shownName;
std::unique_ptr<Screen> shown;
}  // namespace

void Screen::release() {
    shown.reset();
}

Screen* Screen::get(const std::string& name, std::string& why) {
    if (shown && shownName == name) return shown.get();
    // The old game goes before the name is even looked up, so a failed get leaves no screen kept.
    shown.reset();
    const ScreenRoute* route = nullptr;
    for (const ScreenRoute& r : screenRoutes())
        if (name == r.name) route = &r;
    if (!route) {
        why = "no screen " + name;
        return nullptr;
    }
    std::unique_ptr<Screen> s(new Screen);
    std::string pattern = (std::filesystem::temp_directory_path() / "bv_bench_XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        why = "no temporary directory";
        return nullptr;
    }
    // Set before the steps below can fail, so the destructor removes the directory on their early
    // returns too.
    s->dir_ = pattern;
    bv::HostOptions o;
    o.headless = true;
    o.storageDir = s->dir_ + "/storage";
    s->host_ = std::make_unique<bv::Host>(o);
    if (bv::Status st = s->host_->start(); !st) {
        why = st.error();
        return nullptr;
    }
    s->runner_ = std::make_unique<bv::ScriptRunner>(*s->host_);
    s->host_->addCommands(*s->runner_);
    if (!s->play(route->script, why)) return nullptr;
    shownName = name;
    shown = std::move(s);
    return shown.get();
}

Screen::~Screen() {
    // The runner was built on a reference to the host, so it goes first; the host goes before its
    // storage directory is deleted.
    runner_.reset();
    host_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
}

void Screen::frame() {
    // Integer division gives 33, and the added 1 makes a frame 34 ms.
    host_->clock().advance(1000 / 30 + 1);
    host_->update();
    const auto& areas = window_.update(root());
    // And to the window, as its surface takes the changed areas.
    if (areas.empty()) return;
    if (surface_.empty()) surface_.resize(size_t(bv::Renderer::kWidth) * bv::Renderer::kHeight * 4);
    cairo_surface_t* f = window_.frame();
    const unsigned char* src = cairo_image_surface_get_data(f);
    // Cairo may pad its rows, so the source steps by stride while the surface is packed: the pixel
    // at x 3, y 2 lands at byte (2 * kWidth + 3) * 4.
    int stride = cairo_image_surface_get_stride(f);
    for (const bv::PixelRect& r : areas)
        for (int y = r.y; y < r.y + r.h; ++y)
            std::memcpy(surface_.data() + (size_t(y) * bv::Renderer::kWidth + size_t(r.x)) * 4,
                        src + size_t(y) * stride + size_t(r.x) * 4, size_t(r.w) * 4);
}

bool Screen::play(const std::string& script, std::string& why) {
    std::istringstream in(script);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("wait ", 0) == 0) {
            // Whole frames pass until this time is reached, so a wait can overrun: "wait 100"
            // takes three frames, 102 ms.
            int64_t until = host_->clock().now() + std::stoll(line.substr(5));
            while (host_->clock().now() < until) frame();
            continue;
        }
        std::ostringstream out;
        if (runner_->run(line + "\n", out).exitCode != 0) {
            why = line + ": " + out.str();
            return false;
        }
        window_.update(root());
    }
    return true;
}

}  // namespace bench
