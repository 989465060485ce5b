// Level 3's texts in all 25 languages, as its art lays them out: every
// string is there with a font for each character, keeps within its width
// without breaking a word, and stays in the box drawn for it within its
// number of lines (the start card, the intro note, the missions panel, the
// battery machine's speech bubble).
#include <gtest/gtest.h>

#include "tests/render/support/level_art.h"

namespace bv {
namespace {

class Level3Art : public test::LevelArt {
protected:
    Level3Art() : LevelArt(3) {}
};

TEST_F(Level3Art, EveryTextStaysInItsBoxInEveryLanguage) {
    textsStayInTheirBoxes({
        {"L3_Start", "level03.cap.level3", 1, {300, 200, 680, 64}},
        {"L3_Start", "level03.title", 1, {300, 264, 680, 88}},
        {"L3_Note", "level03.note.title", 1, {340, 140, 600, 70}},
        {"L3_Note", "level03.note.text", 4, {340, 210, 600, 190}},
        {"L3_Note", "level03.note.ok", 1, {500, 400, 280, 72}},
        {"L3_Banner", "level03.missions.title", 1, {0, 0, 600, 70}},
        {"L3_Missions", "level03.mission1", 2, {440, 252, 480, 92}},
        {"L3_Missions", "level03.mission2", 2, {440, 342, 480, 170}},
        {"L3_Msg_wait", "level03.cap.msg_wait", 2, {0, 0, 380, 96}},
    });
}

}  // namespace
}  // namespace bv
