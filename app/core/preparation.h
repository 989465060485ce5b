#pragma once
// What the game needs next, made while it waits: the sounds of the loaded
// libraries ahead of their first play. Both fronts (the window and the
// benchmarks that play as it does) hand it what is left of a frame's time,
// and it works in pieces small enough to stop in time. Nothing it does
// changes what the player sees or hears, only when the work is done.
#include <chrono>

namespace bv {

class Host;
class Renderer;

class Preparation {
public:
    using Time = std::chrono::steady_clock::time_point;
    // A frame's own work and its share of this together stay within this.
    static constexpr std::chrono::milliseconds kFrameShare{12};

    Preparation(Host& host, Renderer& window);

    // Works piece by piece until `deadline`; true while work is left.
    bool run(Time deadline);
    bool pending() const;

private:
    Host& host_;
    Renderer& window_;
};

}  // namespace bv
