#pragma once
// The game's screens, reached headless the way a player gets there and drawn
// frame by frame by a kept-frame renderer as the window draws them. The last
// screen reached is kept for the entries that follow it.
#include <memory>
#include <string>
#include <vector>

#include "app/core/host.h"
#include "app/core/runner.h"
#include "render/render.h"

namespace bench {

struct ScreenRoute {
    const char* name;
    const char* script;  // from a first start; "wait MS" passes frame by frame
};

// home, popup, levelselect, levelpage, room (its glow off), closeup, and
// sparkling and sparkling10: the first room of level 1 and of level 10 as
// the level starts, its glow on.
const std::vector<ScreenRoute>& screenRoutes();

class Screen {
public:
    // The screen named, reached on first use; null (and why) when it cannot be.
    static Screen* get(const std::string& name, std::string& why);
    // Ends the game kept, before the program's own end.
    static void release();
    ~Screen();

    bv::Host& host() { return *host_; }
    bv::Renderer& window() { return window_; }
    const bv::Visual& root() { return *host_->stage().root(); }
    // One frame: the clock moves on a frame's time, what changed is drawn
    // and copied to a window's surface.
    void frame();
    // Finds a visual as the script language does.
    bv::VisualPtr find(const std::string& target) { return runner_->resolve(target); }

private:
    Screen() = default;
    bool play(const std::string& script, std::string& why);

    std::string dir_;
    std::unique_ptr<bv::Host> host_;
    std::unique_ptr<bv::ScriptRunner> runner_;
    bv::Renderer window_;
    std::vector<unsigned char> surface_;
};

}  // namespace bench
