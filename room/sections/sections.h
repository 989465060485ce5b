#pragma once
// The readers of level.json's sections, one file each (or a few that belong
// together); parseLevel (room/level_def.cpp) runs them in the order their
// names need. Each reads into the level and throws or notes its faults with
// their places.
#include <functional>
#include <string>
#include <vector>

#include "room/level_def.h"

namespace bv {

class LevelParser;
struct SettingReader;

void flagsSection(LevelParser& p, LevelDef& def, const Value& v);
void itemsSection(LevelParser& p, LevelDef& def, const Value& v);
void itemNamesSection(LevelParser& p, LevelDef& def, const Value& v);
void objectsSection(LevelParser& p, LevelDef& def, const Value& v);
void viewsSection(LevelParser& p, LevelDef& def, const Value& v);
// Scenes are read twice: their labels first, their options once the flags
// and settings they name are known.
void sceneLabels(LevelParser& p, LevelDef& def, const Value& v);
void sceneOptions(LevelParser& p, LevelDef& def, const Value& v);
void settingsSection(LevelParser& p, LevelDef& def, const Value& v);
void propsSection(LevelParser& p, LevelDef& def, const Value& v);
void dropsSection(LevelParser& p, LevelDef& def, const Value& v);
void puzzlesSection(LevelParser& p, LevelDef& def, const Value& v);
void hintRunsSection(LevelParser& p, LevelDef& def, const Value& v);
void hintsSection(LevelParser& p, LevelDef& def, const Value& v);
void hintPathsSection(LevelParser& p, LevelDef& def, const Value& v);
void milestonesSection(LevelParser& p, LevelDef& def, const Value& v);

// A setting of the "settings" section: one row each, in reading order. The
// section refuses every field that is not a row's.
struct Setting {
    std::string name;
    // Its default as room/FORMAT.md's settings table writes it.
    std::string shown;
    // Writes its default, before any setting is read.
    std::function<void(const LevelDef&, LevelSettings&)> fallback;
    // Reads and checks its value (undefined when left out).
    std::function<void(SettingReader&, const Value&)> read;
};

const std::vector<Setting>& levelSettings();

}  // namespace bv
