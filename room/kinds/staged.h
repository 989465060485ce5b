#pragma once
// Props that move through stages: drop targets, exits and openers. Each
// stage waits on a picture (the one the stage before rests on, picture 1 for
// the first), is started by a drop, a tap on a handle, a condition or the
// filling of its sockets, plays (or jumps) to its own last picture and rests
// there. Shown, the prop walks its stages in order and rests on the last
// picture of the last one done before the first still to do, its sockets
// showing what was put in, and every time it comes to rest the next stage
// may start by itself. Shared by room/kinds/target.cpp and
// room/kinds/opener.cpp.
#include <memory>
#include <string>
#include <vector>

#include "room/kinds.h"
#include "room/level_def.h"

namespace bv {

class LevelParser;

// Children that show, one by one, what has been put into a prop (a Diamond
// per hole, a flower per slot).
struct Sockets {
    std::vector<std::string> names;  // the children, in the order of `flags`
    std::vector<std::string> flags;  // socket k is filled while flags[k] is set
    Anim anim;                       // filled: rests on anim.last (a drop rule plays it)
    bool hide = false;               // instead: an empty socket is hidden
};

struct PropStage {
    std::string hit;  // set when the stage is done (by a drop rule or its tap); may be ""
    Anim anim;        // its lock, release and last picture
    int from = 0;     // the picture it plays from; 0: its lock, else the one after its wait
    Actions end;      // on its last picture, also when shown there at once
    std::string tap;  // started by a tap on this child (tapOnWhole: anywhere on the prop)
    bool tapOnWhole = false;
    CondPtr when;       // starts by itself on its waiting picture while this holds
    bool jump = false;  // starting it shows its last picture at once
    std::shared_ptr<Sockets> sockets;
    int64_t after = 0;  // sockets: the delay from the drop that fills the last one
};

struct Staged {
    std::vector<PropStage> stages;
    CondPtr replay;      // shown while it holds, the first stage to do plays again
    bool press = false;  // taps are heard on the pointer going down
    bool clears = true;  // a tap clears the hint overlays

    int waitPicture(size_t k) const;  // the picture stage k waits on
    int fromPicture(size_t k) const;  // the picture it plays from
};

// The option names a stage may carry.
const std::vector<std::string>& stageKeys();

// One stage from its map; `wait` is the picture it waits on.
PropStage parseStage(const Value& v, LevelParser& p, const PropDef& d, const std::string& where,
                     int wait);
// The prop-wide options: `replay`, `on` ("tap" or "press"), `clears`.
void parseStagedOptions(Staged& s, const Value& o, LevelParser& p, const std::string& where);
// Checks the stages rest one after the other.
void checkStages(const Staged& s, const std::string& where);

// Whether stage k is done by the flags.
bool stageDone(const RoomRuntime& room, const PropStage& st);
// The picture the prop rests on by the flags alone (1 when no stage is done).
int restingPicture(const RoomRuntime& room, const Staged& s);
std::vector<int> restPictures(const Staged& s);

// The prop made afresh on its scene: its picture scripts, its taps, and the
// state its flags give.
void bindStaged(RoomRuntime& room, const VisualPtr& v, const Staged& s);
// A drop rule fired on the prop: its sockets show it, and the stage whose
// sockets are now all filled starts after its delay.
void droppedOnStaged(RoomRuntime& room, const VisualPtr& v, const Staged& s);

void stagedFlagsSet(const Staged& s, std::vector<std::string>& out);
std::vector<const Actions*> stagedSteps(const Staged& s);

}  // namespace bv
