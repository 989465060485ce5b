#pragma once
// The steps of picture scripts, scene entries, props' finishing work and
// follow-ups: one table of verbs (room/steps.cpp), each row the verb's reader
// and its player. The level reader accepts exactly the verbs of the table,
// and a step plays by the row that read it, so no step is ever read as one
// verb and then played as another.
#include <set>
#include <string>
#include <vector>

#include "room/level_def.h"

namespace bv {

class LevelParser;
class RoomRuntime;
class Visual;
struct StepReader;

struct StepVerb {
    // The verb; for a step written as a map, the key that names it ("if").
    std::string name;
    // How room/FORMAT.md's steps table writes it, one form per use.
    std::vector<std::string> forms;
    // Fills the step from its words (or its map); a fault throws with its place.
    void (*read)(StepReader& r, Action& a);
    void (*play)(RoomRuntime& room, Visual* self, const Action& a);
    // For the level check: the fields the step writes and the scene it shows.
    void (*marks)(const Action& a, std::set<std::string>& sets,
                  std::set<std::string>& shows) = nullptr;
    // Nothing after it in its list runs (the level may be gone).
    bool ends = false;
    // A step written as a map: every field it may have. Empty: a line of words.
    std::vector<std::string> keys = {};
};

const std::vector<StepVerb>& stepVerbs();
// The row of a verb written as words, or null.
const StepVerb* stepVerb(const std::string& name);

// One step of level data, a line of words or a map.
Action readStep(LevelParser& p, const Value& v, const std::string& where);
// The step that shows a scene (a puzzle's completion).
Action showStep(const std::string& scene);

}  // namespace bv
