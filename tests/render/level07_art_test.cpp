// Level 7's art as a player meets it: its texts in all 25 languages stay in
// the boxes drawn for them within their lines, no two things of a scene
// share a tap or drop area, everything a player may use carries a sparkle
// holder for the glow, and nothing is drawn over a close-up spot.
#include <gtest/gtest.h>

#include "tests/render/support/level_art.h"

namespace bv {
namespace {

class Level7Art : public test::LevelArt {
protected:
    Level7Art() : LevelArt(7) {}
};

TEST_F(Level7Art, EveryTextStaysInItsBoxInEveryLanguage) {
    textsStayInTheirBoxes({
        {"L7_Start", "level07.cap.level7", 1, {300, 200, 680, 64}},
        {"L7_Start", "level07.title", 1, {300, 264, 680, 88}},
        {"L7_Note", "level07.note.title", 1, {340, 140, 600, 70}},
        {"L7_Note", "level07.note.text", 4, {340, 210, 600, 190}},
        {"L7_Note", "level07.note.ok", 1, {500, 400, 280, 72}},
        {"L7_Banner", "level07.missions.title", 1, {0, 0, 600, 70}},
        {"L7_Missions", "level07.mission1", 2, {440, 252, 480, 92}},
        {"L7_Missions", "level07.mission2", 2, {440, 342, 480, 170}},
    });
}

// The areas of two things of a scene never overlap (a tap or a drop meant for
// one would reach the other), with every prop at rest and again done.
TEST_F(Level7Art, NoTwoThingsOfASceneShareATapOrDropArea) {
    noTwoThingsShareAnArea();
}

TEST_F(Level7Art, EveryThingAPlayerMayUseCarriesASparkleHolder) {
    everyUsableThingSparkles();
}

TEST_F(Level7Art, NothingIsDrawnOverACloseUpSpot) {
    nothingIsDrawnOverASpot();
}

// The puzzle hint pages, one per puzzle, written to <build>/level07-art/ to look at.
TEST_F(Level7Art, EachHintPageDrawsItsOwnAnswer) {
    eachHintPageDiffers();
}

}  // namespace
}  // namespace bv
