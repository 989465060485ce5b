#pragma once
// Script commands for a running level:
//   expect level-record N KEY JSON   the key of level N's save record
//   expect scene LABEL               the room clip's current scene
//   expect item N COUNT              the inventory holds item N that many times (0: not held)
//   drag-item N TARGET               page the inventory with its arrows until
//                                    item N shows, then drag its slot onto TARGET
#include <functional>

#include "app/core/runner.h"
#include "runtime/value.h"

namespace bv {

class RoomRuntime;

// currentLevel gives the level being played (null when none); levelRecord
// the save record the shell holds for a level (undefined when none).
void addRoomCommands(ScriptRunner& runner, std::function<RoomRuntime*()> currentLevel,
                     std::function<Value(int level)> levelRecord);

}  // namespace bv
