// Level 9's art as a player meets it: its texts in all 25 languages stay in
// the boxes drawn for them within their lines, no two things of a scene
// share a tap or drop area, everything a player may use carries a sparkle
// holder for the glow, and nothing is drawn over a close-up spot.
#include <gtest/gtest.h>

#include "tests/render/support/level_art.h"

namespace bv {
namespace {

class Level9Art : public test::LevelArt {
protected:
    Level9Art() : LevelArt(9) {}
};

TEST_F(Level9Art, EveryTextStaysInItsBoxInEveryLanguage) {
    textsStayInTheirBoxes({
        {"L9_Start", "level09.cap.level9", 1, {300, 200, 680, 64}},
        {"L9_Start", "level09.title", 1, {300, 264, 680, 88}},
        {"L9_Banner", "level09.missions.title", 1, {0, 0, 600, 70}},
        {"L9_Missions", "level09.mission1", 2, {440, 252, 480, 92}},
        {"L9_Missions", "level09.mission2", 2, {440, 342, 480, 170}},
    });
}

// The areas of two things of a scene never overlap (a tap or a drop meant for
// one would reach the other), with every prop at rest and again done.
TEST_F(Level9Art, NoTwoThingsOfASceneShareATapOrDropArea) {
    noTwoThingsShareAnArea();
}

TEST_F(Level9Art, EveryThingAPlayerMayUseCarriesASparkleHolder) {
    everyUsableThingSparkles();
}

TEST_F(Level9Art, NothingIsDrawnOverACloseUpSpot) {
    nothingIsDrawnOverASpot();
}

// The puzzle hint pages, one per puzzle, written to <build>/level09-art/ to look at.
TEST_F(Level9Art, EachHintPageDrawsItsOwnAnswer) {
    eachHintPageDiffers();
}

}  // namespace
}  // namespace bv
