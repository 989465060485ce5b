// Level 6's texts in all 25 languages, as its art lays them out: every
// string is there with a font for each character, keeps within its width
// without breaking a word, and stays in the box drawn for it within its
// number of lines. The checks every level's art passes are in
// shipped_level_art_test.cpp.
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

}  // namespace
}  // namespace bv
