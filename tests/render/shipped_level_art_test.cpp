// Every shipped level's art (each levels/levelNN folder) as a player meets it:
// its texts fit their widths in every language, no two things of a scene
// share a tap or drop area, everything a player may use carries a sparkle
// holder for the glow, nothing is drawn over a close-up spot, and each puzzle
// hint page draws an answer of its own. A level's own art test keeps its table
// of text boxes and the checks only it needs.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "tests/render/support/level_art.h"
#include "tests/render/support/shipped_levels.h"

namespace bv::test {
namespace {

class ShippedLevelArt : public LevelArt, public ::testing::WithParamInterface<int> {
protected:
    ShippedLevelArt() : LevelArt(GetParam()) {}
};

// Every localised text of the level, in every language, fits the width it is
// laid out in without breaking a word (its box is the level's own table).
TEST_P(ShippedLevelArt, EveryTextFitsItsWidthWithoutBreakingAWord) {
    everyTextFitsItsWidth();
}

// Every place a player can tap or drop on belongs to one thing: the areas of
// two things of a room, close-up or inner view never overlap (a tap or a drop
// meant for one would reach the other), with every prop at rest and again
// done.
TEST_P(ShippedLevelArt, NoTwoThingsOfASceneShareATapOrDropArea) {
    noTwoThingsShareAnArea();
}

// The glow makes everything a player may use sparkle: every opener, lift,
// puzzle and drop target of a scene, every loose object and every close-up
// spot of a room carries a sparkle holder (a visual the level's sparkle rows
// name, with its sparkle child) lying on it, on some picture of it.
TEST_P(ShippedLevelArt, EveryThingAPlayerMayUseCarriesASparkleHolder) {
    everyUsableThingSparkles();
}

// A close-up spot is drawn on top of its room: nothing the room draws after it
// covers it or its magnifier badge, so what a spot shows of its close-up is
// part of the spot and is gone with it when the spot is hidden.
TEST_P(ShippedLevelArt, NothingIsDrawnOverACloseUpSpot) {
    nothingIsDrawnOverASpot();
}

// The puzzle hint pages, one per puzzle, written to <build>/levelNN-art/ to look at.
TEST_P(ShippedLevelArt, EachHintPageDrawsItsOwnAnswer) {
    eachHintPageDiffers();
}

INSTANTIATE_TEST_SUITE_P(Every, ShippedLevelArt, ::testing::ValuesIn(shippedLevels()),
                         levelTestName);

// The checks themselves, on a small level of their own: in main1 a pot shows
// its last picture over the spot zoom1, which the room hides on the pot's own
// flag, an opened box covers the spot zoom2, hidden on another flag, and the
// spot zoom3, always hidden, lies under the shut box; in main2 a disc that only
// plays along has no sparkle, nor has a drop target.
class ArtChecks : public LevelArt {
protected:
    ArtChecks() : LevelArt("level_checks", BRISVANE_SOURCE_DIR "/tests/render/data/level_checks") {}
};

// Only the box and zoom2 can show together: the pot and zoom1 never do, and
// zoom3 never shows.
TEST_F(ArtChecks, AnAreaIsSharedOnlyByThingsThatShowTogether) {
    EXPECT_NONFATAL_FAILURE(noTwoThingsShareAnArea(), "box and zoom2 share");
}

// The drop target needs its sparkle; the disc nothing drops on and the spot
// that never shows need none.
TEST_F(ArtChecks, OnlyWhatAPlayerUsesNeedsASparkle) {
    EXPECT_NONFATAL_FAILURE(everyUsableThingSparkles(), "main2: dia");
}

}  // namespace
}  // namespace bv::test
