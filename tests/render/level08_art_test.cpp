// Level 8's art library as a player meets it: its texts in all 25 languages
// stay in the boxes drawn for them (the start card, the intro note, the
// missions panel), and every scene, fresh and done, is written as a PNG to
// <build>/level08-art/ to look at. The checks every level's art passes are in
// shipped_level_art_test.cpp.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "render/render.h"
#include "tests/render/support/art_shots.h"
#include "tests/render/support/level_art.h"

namespace bv {
namespace {

using test::eachVisual;

class Level8Art : public test::LevelArt {
protected:
    Level8Art() : LevelArt(8) {}

    // A scene as it shows at a fresh start, or with everything done (every
    // prop on its last picture and every spot its entry hides hidden).
    VisualPtr shown(const std::string& label, const std::string& symbol, bool done) {
        VisualPtr v = enter(label, symbol);
        if (!v || !done) return v;
        if (hides.count(label))
            for (const auto& hide : hides.at(label))
                eachVisual(v, [&, spot = hide.first](const VisualPtr& c) {
                    if (c->name() == spot) c->setVisible(false);
                });
        for (const auto& c : v->children())
            if (c->totalFrames() > 1) c->gotoAndStop(c->totalFrames());
        return v;
    }
};

TEST_F(Level8Art, EveryTextStaysInItsBoxInEveryLanguage) {
    textsStayInTheirBoxes({
        {"L8_Start", "level08.cap.level8", 1, {300, 200, 680, 64}},
        {"L8_Start", "level08.title", 1, {300, 264, 680, 88}},
        {"L8_Note", "level08.note.title", 1, {330, 130, 620, 70}},
        {"L8_Note", "level08.note.text", 4, {330, 200, 620, 210}},
        {"L8_Note", "level08.note.ok", 1, {490, 420, 300, 72}},
        {"L8_Banner", "level08.missions.title", 1, {0, 0, 600, 70}},
        {"L8_Missions", "level08.mission1", 2, {440, 252, 480, 92}},
        {"L8_Missions", "level08.mission2", 2, {440, 342, 480, 170}},
    });
}

// Every room, close-up and inner view as it shows at a fresh start and with
// everything done, each as a PNG in <build>/level08-art/scenes/, with one
// contact sheet of each, so the flat can be looked at in two pictures.
TEST_F(Level8Art, DrawsEverySceneFreshAndDone) {
    namespace fs = std::filesystem;
    fs::path dir = fs::path(BRISVANE_BINARY_DIR) / "level08-art" / "scenes";
    fs::create_directories(dir);
    Renderer renderer;
    for (bool done : {false, true}) {
        std::vector<std::string> pngs, captions;
        for (const auto& [label, symbol] : scenes) {
            VisualPtr v = shown(label, symbol, done);
            ASSERT_NE(v, nullptr) << label;
            std::string png = (dir / (label + (done ? "-done" : "") + ".png")).string();
            ASSERT_TRUE(renderer.writePng(*v, png)) << png;
            pngs.push_back(png);
            captions.push_back(label);
        }
        EXPECT_TRUE(test::writeContactSheet(
            pngs, captions, (dir / (done ? "contact-done.png" : "contact.png")).string(), 6, 320));
    }
}

}  // namespace
}  // namespace bv
