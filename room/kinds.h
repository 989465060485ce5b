#pragma once
// The engine's kinds of puzzle and prop. Each kind is one file under
// room/kinds/: the parser and checker of its own options, and its player.
// The loader accepts exactly the kinds of these tables, so a kind can never
// be read and then played as another.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "room/level_def.h"
#include "runtime/value.h"
#include "runtime/visual.h"

namespace bv {

class LevelParser;
class RoomRuntime;
class PuzzleRun;

// ---- puzzles -------------------------------------------------------------------------

// One showing of a puzzle whose controls listen. Made when the puzzle arms
// (its scene shows it unsolved, or its clip arrives on its `at` picture) and
// dropped with the scene.
class PuzzlePlay {
public:
    virtual ~PuzzlePlay() = default;
    // The instance names (inside the clip) whose taps come to tap(); the
    // engine gives them the hand cursor.
    virtual std::vector<std::string> controls() const = 0;
    // A tap on one of them (the nearest of the tapped visual and its parents).
    virtual void tap(Visual& control) = 0;
};

class PuzzleKind {
public:
    virtual ~PuzzleKind() = default;
    virtual std::string name() const = 0;
    // The options of its own, besides the common ones of every puzzle.
    virtual std::vector<std::string> options() const = 0;
    virtual std::shared_ptr<const KindParams> parse(const Value& row, LevelParser& p,
                                                    const PuzzleDef& d,
                                                    const std::string& where) const = 0;
    virtual std::unique_ptr<PuzzlePlay> arm(PuzzleRun& run) const = 0;
    // A kind that never completes (a clue device) writes its flag itself
    // whenever its answer is in and keeps listening on every showing: its
    // flag neither ends it nor sends its clip to a last picture.
    virtual bool completes() const { return true; }
    // For the level check: flags the kind sets besides the row's own flag.
    virtual void flagsSet(const PuzzleDef&, std::vector<std::string>&) const {}
};

// What the engine gives a puzzle's player (room/puzzles.cpp). It lives as
// long as the scene shows the puzzle.
class PuzzleRun {
public:
    PuzzleRun(RoomRuntime& room, const PuzzleDef& def, const VisualPtr& clip);
    const PuzzleDef& def() const { return def_; }
    RoomRuntime& room() { return room_; }
    VisualPtr clip() const { return clip_.lock(); }
    // A control inside the clip by name (the first, depth first), or null.
    VisualPtr control(const std::string& name) const;
    // Every control named, in order; a name the clip lacks is skipped.
    std::vector<VisualPtr> controls(const std::vector<std::string>& names) const;
    // The row's press sound.
    void pressSound();
    // The answer is in. When the clue gate holds, the puzzle is solved (its
    // controls go dead, its flag is set, its steps run and its completion
    // follows); returns whether it was.
    bool answered();
    bool cluesHold() const;
    bool solved() const { return solved_; }
    // Runs fn after ms while the scene still shows the puzzle.
    void after(int64_t ms, std::function<void()> fn);
    // The room's input lock, released when the scene goes.
    void lock();
    void unlock();
    // A step list of the level (other props, flags, scenes).
    void run(const Actions& steps);

private:
    friend class RoomRuntime;
    RoomRuntime& room_;
    const PuzzleDef& def_;
    std::weak_ptr<Visual> clip_;
    uint64_t gen_ = 0;
    bool solved_ = false;
};

// ---- props ---------------------------------------------------------------------------

class PropKind {
public:
    virtual ~PropKind() = default;
    virtual std::string name() const = 0;
    virtual std::vector<std::string> options() const = 0;
    virtual std::shared_ptr<const KindParams> parse(const Value& row, LevelParser& p,
                                                    const PropDef& d,
                                                    const std::string& where) const = 0;
    // The prop made afresh on its scene: it takes the state its flags give
    // at once, without playing, and wires its handlers.
    virtual void bind(RoomRuntime& room, const VisualPtr& v, const PropDef& d) const = 0;
    // For the level check: the flags it sets itself, and its step lists.
    virtual void flagsSet(const PropDef&, std::vector<std::string>&) const {}
    virtual std::vector<const Actions*> steps(const PropDef&) const { return {}; }
    // A drop rule fired on the prop (after the rule's own effects).
    virtual void dropped(RoomRuntime&, const VisualPtr&, const PropDef&) const {}
    // A flag changed while the prop's scene shows.
    virtual void flagChanged(RoomRuntime&, const VisualPtr&, const PropDef&,
                             const std::string& /*flag*/) const {}
    // For mirrors: every picture the prop may rest on by its flags (none: it
    // cannot be mirrored), and the one its flags give now.
    virtual std::vector<int> restPictures(const PropDef&) const { return {}; }
    virtual int restingPicture(const RoomRuntime&, const PropDef&) const { return 1; }
};

// ---- the tables ------------------------------------------------------------------------

const PuzzleKind* puzzleKind(const std::string& name);
const PropKind* propKind(const std::string& name);
std::vector<std::string> puzzleKindNames();
std::vector<std::string> propKindNames();

}  // namespace bv
