// Level 5's texts in all 25 languages, as its art lays them out: every
// string is there with a font for each character, keeps within its width
// without breaking a word, and stays in the box drawn for it within its
// number of lines (the start card, the intro note, the missions panel).
#include <gtest/gtest.h>

#include "tests/render/support/level_art.h"

namespace bv {
namespace {

class Level5Art : public test::LevelArt {
protected:
    Level5Art() : LevelArt(5) {}
};

TEST_F(Level5Art, EveryTextStaysInItsBoxInEveryLanguage) {
    textsStayInTheirBoxes({
        {"L5_Start", "level05.cap.level5", 1, {300, 200, 680, 64}},
        {"L5_Start", "level05.title", 1, {300, 264, 680, 88}},
        {"L5_Symbol7copy3_146", "level05.note.title", 1, {340, 140, 600, 70}},
        {"L5_Symbol7copy3_146", "level05.note.text", 4, {340, 210, 600, 190}},
        {"L5_Symbol7copy3_146", "level05.note.ok", 1, {500, 400, 280, 72}},
        {"L5_Banner", "level05.missions.title", 1, {0, 0, 600, 70}},
        {"L5_Missions", "level05.mission1", 2, {440, 252, 480, 92}},
        {"L5_Missions", "level05.mission2", 2, {440, 342, 480, 170}},
    });
}

}  // namespace
}  // namespace bv
