// Level 9's texts in all 25 languages, as its art lays them out: every
// string is there with a font for each character, keeps within its width
// without breaking a word, and stays in the box drawn for it within its
// number of lines. The checks every level's art passes are in
// shipped_level_art_test.cpp.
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

}  // namespace
}  // namespace bv
