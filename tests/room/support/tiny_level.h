#pragma once
// A tiny level made in code, to test one engine kind on its own: a start
// menu, one room `main1` (and any scenes the test adds), four items, and the
// rows the test writes. The engine's effects come from the common UI's fx_
// sounds, defined here as the shell defines them.
//
//   TinyLevel t;
//   t.symbol("T_Lock", R"({"frames": 5, "children": [{"name": "N1", "symbol": "T_Dial", "at": [0,
//   0]}]})"); t.place("main1", "lock", "T_Lock", 400, 200); t.row("puzzles", R"(["main1",
//   "stepped", {"flag": "done", "name": "lock", ...}])"); t.flags({"done"}); load(t);  //
//   RoomTest::load(t.level, t.library)
#include <string>
#include <vector>

#include "runtime/value.h"

namespace bv {
class ClassSpace;
class SoundSystem;
}  // namespace bv

namespace bv::test {

struct TinyLevel {
    Value level, library;

    TinyLevel();
    // A symbol of the library, as JSON.
    void symbol(const std::string& name, const std::string& json);
    // A room or close-up (or inner view) scene with its own symbol `T_<label>`.
    void scene(const std::string& label, const std::string& options = "{}");
    // A child placed on a scene's symbol (or any symbol) at (x, y).
    void place(const std::string& in, const std::string& instance, const std::string& symbol,
               double x, double y, const std::string& extra = "{}");
    // A row appended to a section of level.json (props, drops, puzzles, ...).
    void row(const std::string& section, const std::string& json);
    void flags(const std::vector<std::string>& names);
    void setting(const std::string& key, const std::string& json);
};

// A plain visual symbol with `frames` pictures, each a box of its own colour
// (so a picture change shows), 80 x 80 from its origin, taking taps.
std::string boxSymbol(int frames, int w = 80, int h = 80);

// The common UI's engine effects, defined into `sound` as the shell does.
void defineEngineSounds(SoundSystem& sound);

}  // namespace bv::test
