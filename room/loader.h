#pragma once
// Loading a level package: its library into the class space under the
// level's id, its sounds made from their recipes, its strings, and its tables
// checked completely before anything plays. A package that is wrong in any
// way is refused with a message naming the place, and leaves nothing loaded.
#include <filesystem>
#include <memory>

#include "room/level_contract.h"
#include "room/room_runtime.h"
#include "runtime/package.h"
#include "runtime/result.h"

namespace bv {

// A level's load in pieces of a few milliseconds each, so it can be done
// ahead, in the gaps between frames, and land in a short frame. Its library
// and sounds join the class space and the sound system as it goes; a load
// left unfinished takes them out again. Finished at once, it is loadRoom().
class LevelLoad {
public:
    LevelLoad(Package package, const RoomContext& ctx);
    ~LevelLoad();
    LevelLoad(const LevelLoad&) = delete;
    LevelLoad& operator=(const LevelLoad&) = delete;

    // The next piece; false when nothing is left for finish() but making
    // the level, or when the load failed.
    bool step();
    // What is left, and the level; the first fault found when it failed.
    Result<std::unique_ptr<RoomRuntime>> finish();

private:
    struct Work;
    std::unique_ptr<Work> work_;
};

// The engine's own type, for tests and tools that read its state.
Result<std::unique_ptr<RoomRuntime>> loadRoom(const Package& package, RoomContext& ctx);
Result<std::unique_ptr<LevelRoot>> loadLevel(const Package& package, RoomContext& ctx);

// A level shipped as a folder (trusted): level.json, library.json and
// optionally strings/<language id>.json.
Result<Package> readLevelDirectory(const std::filesystem::path& dir);
Result<std::unique_ptr<RoomRuntime>> loadRoomFromDirectory(const std::filesystem::path& dir,
                                                           RoomContext& ctx);
Result<std::unique_ptr<LevelRoot>> loadLevelFromDirectory(const std::filesystem::path& dir,
                                                          RoomContext& ctx);

}  // namespace bv
