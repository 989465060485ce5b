#pragma once
// The level check: what a level's author wants to know of a level that
// loads. Its counts, and warnings of what loads but is likely a slip: flags
// nothing sets, scenes nothing leads to, scenes without hints, and a way
// between rooms that the room it leads to does not answer with the way
// back on the opposite side.
#include <string>
#include <vector>

namespace bv {

class ClassSpace;
class RoomRuntime;

struct LevelCheck {
    int rooms = 0, closeUps = 0, innerViews = 0, items = 0, objects = 0, props = 0, drops = 0,
        puzzles = 0, hintRules = 0, milestones = 0;
    std::vector<std::string> warnings;
};

LevelCheck checkLevel(const RoomRuntime& room, const ClassSpace& classes);
// "ok: 13 rooms, 2 close-ups, ..." and a line per warning.
std::string describeCheck(const LevelCheck& c);

}  // namespace bv
