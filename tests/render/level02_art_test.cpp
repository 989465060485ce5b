// Level 2's texts in all 25 languages, as its art lays them out: every
// string is there with a font for each character, keeps within its width
// without breaking a word, and stays in the box drawn for it within its
// number of lines (the start card, the intro note, the missions panel, the
// logs' speech bubble).
#include <gtest/gtest.h>

#include "tests/render/support/level_art.h"

namespace bv {
namespace {

class Level2Art : public test::LevelArt {
protected:
    Level2Art() : LevelArt(2) {}
};

TEST_F(Level2Art, EveryTextStaysInItsBoxInEveryLanguage) {
    textsStayInTheirBoxes({
        {"L2_Start", "level02.cap.level2", 1, {300, 200, 680, 64}},
        {"L2_Start", "level02.title", 1, {300, 264, 680, 88}},
        {"L2_Note", "level02.note.title", 1, {340, 140, 600, 70}},
        {"L2_Note", "level02.note.text", 4, {340, 210, 600, 190}},
        {"L2_Note", "level02.note.ok", 1, {500, 400, 280, 72}},
        {"L2_Banner", "level02.missions.title", 1, {0, 0, 600, 70}},
        {"L2_Missions", "level02.mission1", 2, {440, 252, 480, 92}},
        {"L2_Missions", "level02.mission2", 2, {440, 342, 480, 170}},
        {"L2_Msg_wood", "level02.cap.msg_wood", 2, {0, 0, 380, 96}},
    });
}

}  // namespace
}  // namespace bv
