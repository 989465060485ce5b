#pragma once
// The hints a chain's rule may give: one table (room/hint_actions.cpp), each
// row the hint's reader and its player, and the leading parts that may come
// before it. The level reader accepts exactly the hints of the table, and a
// hint is drawn by the row of the kind that read it.
#include <string>
#include <vector>

#include "room/level_def.h"

namespace bv {

class LevelParser;
class RoomRuntime;
struct HintPick;
struct HintReader;

struct HintVerb {
    HintAction::Kind kind;
    // How room/FORMAT.md's hints table writes it.
    std::string form;
    // Whether the words are this hint's; then fills it (a fault throws with its place).
    bool (*read)(HintReader& r, HintAction& h);
    // Puts the hint into the room's pick; true: on to the charge gate.
    bool (*play)(RoomRuntime& room, const HintAction& h, HintPick& pick);
};

// A part before the hint, ended by ';' ("show SCENE;", "leave;"). The room
// does its work before the hint's (RoomRuntime::runHintRule).
struct HintLead {
    std::string form;
    // Whether the part is this one's; then fills it.
    bool (*read)(HintReader& r, const std::string& part, HintAction& h);
};

const std::vector<HintVerb>& hintVerbs();
const std::vector<HintLead>& hintLeads();
// The row of a kind (every kind has one).
const HintVerb* hintVerb(HintAction::Kind kind);

// A rule's hint as level data writes it: "show main1; item 5".
HintAction readHint(LevelParser& p, const std::string& text, const std::string& where);

}  // namespace bv
