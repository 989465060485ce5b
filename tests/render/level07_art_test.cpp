// Level 7's texts in all 25 languages, as its art lays them out: every
// string is there with a font for each character, keeps within its width
// without breaking a word, and stays in the box drawn for it within its
// number of lines. The checks every level's art passes are in
// shipped_level_art_test.cpp.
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

}  // namespace
}  // namespace bv
