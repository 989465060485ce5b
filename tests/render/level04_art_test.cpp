// Level 4's art as a player meets it: its texts in all 25 languages stay in
// the boxes drawn for them within their lines, an opened opener no longer
// sparkles, and whatever a player opens looks opened. The checks every
// level's art passes are in shipped_level_art_test.cpp.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "render/render.h"
#include "tests/render/support/art_shots.h"
#include "tests/render/support/level_art.h"

namespace bv {
namespace {

class Level4Art : public test::LevelArt {
protected:
    Level4Art() : LevelArt(4) {}
};

TEST_F(Level4Art, EveryTextStaysInItsBoxInEveryLanguage) {
    textsStayInTheirBoxes({
        {"L4_Start", "level04.cap.level4", 1, {300, 200, 680, 64}},
        {"L4_Start", "level04.title", 1, {300, 264, 680, 88}},
        {"L4_Symbol7copy3_83", "level04.note.title", 1, {340, 140, 600, 70}},
        {"L4_Symbol7copy3_83", "level04.note.text", 4, {340, 210, 600, 190}},
        {"L4_Symbol7copy3_83", "level04.note.ok", 1, {500, 400, 280, 72}},
        {"L4_Banner", "level04.missions.title", 1, {0, 0, 600, 70}},
        {"L4_Missions", "level04.mission1", 2, {440, 252, 480, 92}},
        {"L4_Missions", "level04.mission2", 2, {440, 342, 480, 170}},
        // The mill's sign on its board over the mill door.
        {"L4_Symbol11_85", "level04.sign", 1, {0, -7, 250, 46}},
        // What the closed props say, each in its bubble.
        {"L4_Msg_soil", "level04.cap.msg_soil", 2, {40, -40, 440, 96}},
        {"L4_Msg_door2", "level04.cap.msg_door2", 2, {0, 0, 440, 96}},
        {"L4_Msg_door3", "level04.cap.msg_door3", 2, {0, 0, 440, 96}},
        {"L4_Msg_parel", "level04.cap.msg_parel", 2, {0, 0, 440, 96}},
    });
}

// An opener that has been opened has nothing left to use: its own sparkle
// goes with its shut picture, and only what it holds (an object carries its
// own holder) may still sparkle. A sparkle left over the emptied drawer
// would send the player back to it.
TEST_F(Level4Art, AnOpenedOpenerNoLongerSparkles) {
    std::set<std::string> openers;
    for (const auto& row : *level.get("props").list())
        if (row.at(1).asText() == "opener") openers.insert(row.at(0).asText());
    ASSERT_FALSE(openers.empty());
    int checked = 0;
    for (const auto& scene : scenes) {
        VisualPtr v = make(scene.second);
        ASSERT_NE(v, nullptr);
        for (const auto& c : v->children()) {
            if (!openers.count(c->name())) continue;
            SCOPED_TRACE(scene.first + ": " + c->name());
            ++checked;
            bool shut = false, opened = false;
            std::function<void(const VisualPtr&, bool&)> look = [&](const VisualPtr& n,
                                                                    bool& seen) {
                if (test::isObject(n->name())) return;
                if (n->name() == "glint") seen = true;
                for (const auto& k : n->children()) look(k, seen);
            };
            c->gotoAndStop(1);
            look(c, shut);
            c->gotoAndStop(c->totalFrames());
            look(c, opened);
            EXPECT_TRUE(shut) << "no sparkle while shut";
            EXPECT_FALSE(opened) << "its sparkle stays once opened";
        }
    }
    EXPECT_EQ(checked, int(openers.size()));
}

// Every prop and puzzle that a player opens looks opened at its last picture
// (a door, lock or barrel that only changes its frame number would leave the
// player guessing). Every room, close-up and the Paper's view, at rest and
// done, go on a contact sheet in <build>/level04-art/ to look at.
TEST_F(Level4Art, EveryOpenedThingLooksOpened) {
    namespace fs = std::filesystem;
    fs::path dir = fs::path(BRISVANE_BINARY_DIR) / "level04-art";
    fs::create_directories(dir);
    std::set<std::string> opened;
    for (const auto& row : *level.get("props").list()) {
        std::string kind = row.at(1).asText();
        if (kind == "opener" || kind == "target" || kind == "exit" || kind == "mirror")
            opened.insert(row.at(0).asText());
    }
    for (const auto& row : *level.get("puzzles").list())
        opened.insert(row.at(2).get("name").asText());
    Renderer renderer;
    std::vector<std::string> pngs, captions;
    for (const auto& [label, symbol] : scenes) {
        VisualPtr v = make(symbol);
        ASSERT_NE(v, nullptr);
        for (bool done : {false, true}) {
            if (done)
                for (const auto& c : v->children()) {
                    if (!opened.count(c->name())) continue;
                    Rect at = c->bounds();
                    std::vector<uint32_t> before = test::drawnPixels(renderer, *v, at);
                    c->gotoAndStop(c->totalFrames());
                    EXPECT_NE(before, test::drawnPixels(renderer, *v, at))
                        << label << ": " << c->name() << " looks the same opened";
                }
            pngs.push_back((dir / (label + (done ? "-done" : "") + ".png")).string());
            captions.push_back(label + (done ? " done" : ""));
            EXPECT_TRUE(renderer.writePng(*v, pngs.back()));
        }
    }
    EXPECT_TRUE(test::writeContactSheet(pngs, captions, (dir / "scenes.png").string(), 6, 320));
}

}  // namespace
}  // namespace bv
