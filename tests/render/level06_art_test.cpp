// Level 6's art as a player meets it: its texts in all 25 languages stay in
// the boxes drawn for them within their lines, no two things of a scene
// share a tap or drop area, everything a player may use carries a sparkle
// holder for the glow, and nothing is drawn over a close-up spot.
#include <gtest/gtest.h>

#include "tests/render/support/level_art.h"

namespace bv {
namespace {

class Level6Art : public test::LevelArt {
protected:
    Level6Art() : LevelArt(6) {}
};

TEST_F(Level6Art, EveryTextStaysInItsBoxInEveryLanguage) {
    textsStayInTheirBoxes({
        {"L6_Start", "level06.cap.level6", 1, {300, 200, 680, 64}},
        {"L6_Start", "level06.title", 1, {300, 264, 680, 88}},
        {"L6_Note", "level06.note.title", 1, {340, 140, 600, 70}},
        {"L6_Note", "level06.note.text", 4, {340, 210, 600, 190}},
        {"L6_Note", "level06.note.ok", 1, {500, 400, 280, 72}},
        {"L6_Banner", "level06.missions.title", 1, {0, 0, 600, 70}},
        {"L6_Missions", "level06.mission1", 2, {440, 252, 480, 92}},
        {"L6_Missions", "level06.mission2", 2, {440, 362, 480, 150}},
    });
}

// The areas of two things of a scene never overlap (a tap or a drop meant for
// one would reach the other), with every prop at rest and again done.
TEST_F(Level6Art, NoTwoThingsOfASceneShareATapOrDropArea) {
    noTwoThingsShareAnArea();
}

TEST_F(Level6Art, EveryThingAPlayerMayUseCarriesASparkleHolder) {
    everyUsableThingSparkles();
}

TEST_F(Level6Art, NothingIsDrawnOverACloseUpSpot) {
    nothingIsDrawnOverASpot();
}

// The puzzle hint pages, one per puzzle, written to <build>/level06-art/ to look at.
TEST_F(Level6Art, EachHintPageDrawsItsOwnAnswer) {
    eachHintPageDiffers();
}

}  // namespace
}  // namespace bv
