#pragma once
// What every shipped level's art must be to a player, checked on its library
// and tables: its texts in all 25 languages stay in the boxes drawn for them
// within their lines, no two things of a scene share a tap or drop area,
// everything a player may use carries a sparkle holder for the glow, nothing
// is drawn over a close-up spot, and each puzzle hint page draws an answer of
// its own. A level's art test is a fixture of this with its table of texts.
#include <gtest/gtest.h>

#include <functional>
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
    void SetUp() override;
    void TearDown() override;

    // A scene as it shows with its note read.
    VisualPtr make(const std::string& symbol);

    // Every text the level ships is in `boxes`, and each stays in its box.
    void textsStayInTheirBoxes(const std::vector<TextBox>& boxes);
    // The areas of two things of a scene never overlap, at rest and done.
    void noTwoThingsShareAnArea();
    // Every opener, drop target, exit, lift and puzzle of a scene, every
    // loose object and every close-up spot of a room carries a sparkle holder.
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
    std::vector<std::pair<std::string, std::string>> scenes;  // rooms and close-ups
};

}  // namespace bv::test
