#pragma once
#include <functional>

#include "runtime/geometry.h"
#include "runtime/result.h"

namespace bv {

class Host;

// Where the stage shows in a window (or drawable) of w x h pixels: as large
// as fits with its 16:9 shape kept, centred, with bars on the other two sides.
struct StageView {
    double x = 0, y = 0, w = 0, h = 0;
};
StageView stageView(int windowW, int windowH);
// A window point in stage pixels; a point on a bar lies off the stage.
Point windowToStage(const StageView& view, double x, double y);

// Runs the game in an SDL window until it is closed. The 1280 x 720 stage is
// scaled to the window with its shape kept (see stageView). The window shows
// its first frame (the stage's colour) before `start` loads the game; a failed
// start ends the run with its status. Fails (without touching the host, and
// before `start`) when no window can be opened.
Status runWindow(Host& host, const std::function<Status()>& start = {});

}  // namespace bv
