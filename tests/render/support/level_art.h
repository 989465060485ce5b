#pragma once
// What every shipped level's art must be to a player, checked on its library
// and tables: its texts in all 25 languages stay in the boxes drawn for them
// within their lines, no two things of a scene share a tap or drop area,
// everything a player may use carries a sparkle holder for the glow, nothing
// is drawn over a close-up spot, and each puzzle hint page draws an answer of
// its own. tests/render/shipped_level_art_test.cpp runs the checks on every
// level folder; a level's own art test is a fixture of this with its table of
// texts.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "runtime/geometry.h"
#include "runtime/symbols.h"
#include "runtime/value.h"
#include "runtime/visual.h"

namespace bv::test {

std::string readFile(const std::string& path);

// Calls fn on v and on everything under it.
void eachVisual(const VisualPtr& v, const std::function<void(const VisualPtr&)>& fn);

// Stage bounds of what a visual itself draws (its shapes, not its children).
Rect ownDrawing(const Visual& v);

// Nothing a room draws after a close-up spot covers it or its magnifier.
void expectNothingOverASpot(const std::string& label, const VisualPtr& room);

// "object<N>": a loose object a player takes.
bool isObject(const std::string& name);

// A text of the level and the box it must stay in, in its symbol's coordinates.
struct TextBox {
    std::string symbol, key;
    int maxLines;
    Rect box;
};

class LevelArt : public ::testing::Test {
protected:
    // Level n (levels/levelNN); its intro note is its props' note row.
    explicit LevelArt(int n);
    // The level in a folder of its own (a fixture of the checks themselves).
    LevelArt(std::string id, std::string dir);
    void SetUp() override;
    void TearDown() override;

    // A scene's symbol made with its note read.
    VisualPtr make(const std::string& symbol);
    // A scene as every entry shows it: its note read and the spots its entry
    // always hides (a hide row's "true") hidden.
    VisualPtr enter(const std::string& label, const std::string& symbol);

    // Every text the level ships is in `boxes`, and each stays in its box.
    void textsStayInTheirBoxes(const std::vector<TextBox>& boxes);
    // Every localised text of every symbol of the level, in every language:
    // its strings are the level's, each is there with a font for every
    // character, keeps within the width it is given and breaks no word where
    // the language spaces its words.
    void everyTextFitsItsWidth();
    // The areas of two things of a scene never overlap, at rest and done;
    // with every prop done, a spot the scene hides while the other thing
    // shows its last picture (its hide's flags are that picture's) is no
    // overlap: the two never show together.
    void noTwoThingsShareAnArea();
    // Everything a player may use carries a sparkle holder: every opener,
    // lift and puzzle, every target or exit that takes a drop, a tap or
    // answers with a message, every loose object and every close-up spot of
    // a room. A prop that only plays along (nothing dropped on it, no tap)
    // is not used and needs none.
    void everyUsableThingSparkles();
    // Nothing a room draws after a close-up spot covers it or its magnifier.
    void nothingIsDrawnOverASpot();
    // The puzzle hint pages (`L<N>_HintPages`) are the pages the hint chains
    // name, 1 to the highest, and each draws an answer of its own on the
    // card, written to <build>/levelNN-art/.
    void eachHintPageDiffers();

    int n;
    std::string id, dir, note;  // note: the intro note's instance ("": none)
    ClassSpace space;
    Value level;
    std::vector<std::pair<std::string, std::string>> scenes;  // rooms, close-ups, inner views
    // What a scene's entry hides: scene -> spot -> the flags that hide it, all
    // of them set ("true": none, always hidden).
    std::map<std::string, std::map<std::string, std::set<std::string>>> hides;
    // The flags a prop or puzzle shows its last picture with.
    std::map<std::string, std::set<std::string>> lastFlags;
    std::set<std::string> usable;  // props and puzzles a player uses
};

}  // namespace bv::test
