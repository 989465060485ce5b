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
