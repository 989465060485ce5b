#pragma once
// What the game needs next, made while it waits: the level a level page is
// about to load, read and checked ahead while its loading animation plays;
// the sounds of the loaded
// libraries ahead of their first play, their texts laid out in the language
// shown (finding fonts and shaping letters is the dearest part of drawing a
// text the first time), and the pictures of the screens and rooms one step
// away (the shell's screens, the rooms and close-ups a tap leads to from the
// one shown), drawn ahead into the window's renderer.
// Both fronts (the window, and the benchmarks that play as it does) hand
// it what is left of a frame's time, and it works in pieces small enough to
// stop in time. Nothing it does changes what the player sees or hears, only
// when the work is done; with nothing left to do it costs nothing.
#include <chrono>
#include <deque>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "runtime/shape.h"

namespace bv {

class Host;
class Renderer;
class RoomRuntime;
class Visual;

class Preparation {
public:
    using Time = std::chrono::steady_clock::time_point;
    // A frame's own work and its share of this together stay within this.
    static constexpr std::chrono::milliseconds kFrameShare{12};
    // What a frame's drawing may take before a new stage is held back for
    // the next frames (Renderer::update).
    static constexpr std::chrono::milliseconds kDrawShare{10};
    // The pieces of a level's load take up to this; one starts only with
    // that much time left.
    static constexpr std::chrono::milliseconds kLoadPiece{10};

    Preparation(Host& host, Renderer& window);

    // Works piece by piece until `deadline`; true while work is left.
    bool run(Time deadline);
    // Whether run() has anything to do.
    bool pending();

private:
    // Asks the window to draw ahead what may show next, when what shows has changed.
    bool lookAhead(bool ask);

    // Queues the texts of libraries not yet laid out in the language shown.
    bool findTexts(bool ask);
    // The shipped level the level page shown is about to load, or "".
    std::string levelToLoad();

    Host& host_;
    Renderer& window_;
    std::set<std::pair<std::string, std::string>> textsOf_;  // (library, language) queued
    std::deque<std::pair<std::string, TextStyle>> texts_;    // to lay out
    bool shellAsked_ = false;
    const RoomRuntime* room_ = nullptr;
    std::weak_ptr<Visual> scene_;  // the room's scene when last asked about
};

}  // namespace bv
