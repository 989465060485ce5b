#pragma once
// A player's road through a level's script, frame by frame (road_bench.cpp).
#include <cstdint>
#include <string>
#include <vector>

namespace bench {

struct RoadFrame {
    double ms = 0;            // the frame's work
    std::string moment;       // what it was, when it was one of the moments listed
    double drawMs = 0;        // of which drawing and showing it
    int64_t coverPixels = 0;  // drawn into pictures of covers, this frame
    bool held = false;        // its change was held back to a later frame
};

// Plays a script from a first start as the window would; empty (and why) on a failure.
std::vector<RoadFrame> playRoad(const std::string& script, std::string& why);

// The table of the roads played in this run, after the benchmarks' own output.
void printRoads();

}  // namespace bench
