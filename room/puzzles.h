#pragma once
// What the engine reads of a puzzle row's own fields, and the state of a
// puzzle while its scene shows (room/FORMAT.md, "puzzles").
#include <string>
#include <vector>

#include "room/level_def.h"

namespace bv {

struct PuzzleSetup {
    std::vector<std::string> controls;  // N1, N2, ... in answer order
    std::vector<int> answer;            // pictures per control, or the button numbers in order
    bool wrap = true;                   // a control steps from its last picture back to 1
    int pictures = 0;                   // pictures a control steps through; 0 = all it has
    Anim anim{2, 4, 5};                 // the completion of the puzzle's clip
    int play = 2;                       // the picture the completion plays from
};

// Read from the row as the loader checked it.
PuzzleSetup puzzleSetup(const PuzzleDef& p);

struct PuzzleState {
    PuzzleSetup setup;
    int count = 0;  // cout: right presses in a row of a sequence
    bool solved = false;
};

}  // namespace bv
