// Level 8's art library as a player meets it: its texts in all 25 languages
// stay in the boxes drawn for them (the start card, the intro note, the
// missions panel); no two things of a scene share a tap or drop area; every
// prop, lock, object and close-up spot a player may use carries a sparkle
// holder for the glow; nothing of a room is drawn over a close-up spot; each
// puzzle hint page draws an answer of its own. Every scene, fresh and done, and
// the hint pages are written as PNGs to <build>/level08-art/ to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "render/render.h"
#include "runtime/symbols.h"
#include "runtime/value.h"
#include "tests/render/support/art_shots.h"
#include "tests/render/support/level_art.h"

namespace bv {
namespace {

using test::eachVisual;
using test::isObject;

class Level8Art : public test::LevelArt {
protected:
    Level8Art() : LevelArt(8) {}

    // The rooms, close-ups and inner views: label, symbol, and the spots their entry hides
    // ({spot, its condition}).
    struct Scene {
        std::string label, symbol;
        std::map<std::string, std::string> hides;
    };
    std::vector<Scene> playScenes() const {
        std::vector<Scene> out;
        for (const auto& row : *level.get("scenes").list()) {
            std::string label = row.at(0).asText();
            if (label.find("main") == std::string::npos &&
                label.find("zoom") == std::string::npos && label.rfind("iner", 0) != 0)
                continue;
            Scene s{label, row.at(1).asText(), {}};
            if (row.size() > 2 && row.at(2).get("hide").isMap())
                for (const auto& [spot, cond] : *row.at(2).get("hide").map())
                    s.hides[spot] = cond.asText();
            out.push_back(s);
        }
        return out;
    }
    // A scene as it shows at a fresh start (only the spots it always hides
    // hidden), or with everything done (every prop on its last picture and
    // every spot its entry hides hidden); the intro note hidden, as read.
    VisualPtr shown(const Scene& s, bool done) {
        VisualPtr v = space.getClass(s.symbol);
        EXPECT_NE(v, nullptr) << s.symbol;
        if (!v) return v;
        if (VisualPtr read = v->child(note)) read->setVisible(false);
        for (const auto& hide : s.hides)
            if (done || hide.second == "true")
                eachVisual(v, [&, spot = hide.first](const VisualPtr& c) {
                    if (c->name() == spot) c->setVisible(false);
                });
        if (done)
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

// Every place a player can tap or drop on belongs to one thing: the areas of
// two things of a scene never overlap (a tap meant for one would reach the
// other), at a fresh start and again with everything done.
TEST_F(Level8Art, NoTwoThingsOfASceneShareATapOrDropArea) {
    for (const Scene& s : playScenes()) {
        for (bool done : {false, true}) {
            SCOPED_TRACE(s.label + (done ? " with everything done" : " at a fresh start"));
            VisualPtr v = shown(s, done);
            ASSERT_NE(v, nullptr);
            std::vector<std::pair<VisualPtr, std::vector<int>>> areas;
            for (const auto& c : v->children()) {
                if (!c->visible() || c->name().empty()) continue;
                std::vector<int> at;
                for (int y = 4; y < 720; y += 8)
                    for (int x = 4; x < 1280; x += 8)
                        if (c->hitTest({double(x), double(y)})) at.push_back(y * 1280 + x);
                if (!at.empty()) areas.push_back({c, at});
            }
            for (size_t i = 0; i < areas.size(); ++i)
                for (size_t j = i + 1; j < areas.size(); ++j) {
                    std::vector<int> both;
                    std::set_intersection(areas[i].second.begin(), areas[i].second.end(),
                                          areas[j].second.begin(), areas[j].second.end(),
                                          std::back_inserter(both));
                    EXPECT_TRUE(both.empty())
                        << areas[i].first->name() << " and " << areas[j].first->name() << " share "
                        << both.size() << " points, e.g. (" << both[0] % 1280 << ", "
                        << both[0] / 1280 << ")";
                }
        }
    }
}

// The glow makes everything a player may use sparkle: every opener, lift,
// drop target and lock of a scene, every loose object and every close-up
// spot of a room carries a sparkle holder (a visual a sparkle row names,
// with its sparkle child) lying on it, on some picture of it. The steel door
// opens by itself and takes no taps: it has none.
TEST_F(Level8Art, EveryThingAPlayerMayUseCarriesASparkleHolder) {
    std::map<std::string, std::string> sparkles;  // holder name -> its sparkle child
    for (const auto& row : *level.get("props").list())
        if (row.at(1).asText() == "sparkle")
            sparkles[row.at(0).asText()] = row.size() > 2 && row.at(2).has("child")
                                               ? row.at(2).get("child").asText()
                                               : "gliter";
    std::set<std::string> used;
    for (const auto& row : *level.get("props").list()) {
        std::string kind = row.at(1).asText();
        if (kind == "opener" || kind == "target" || kind == "lift") used.insert(row.at(0).asText());
    }
    for (const auto& row : *level.get("puzzles").list())
        used.insert(row.at(2).get("name").asText());
    int checked = 0;
    for (const Scene& s : playScenes()) {
        VisualPtr v = shown(s, false);
        ASSERT_NE(v, nullptr);
        eachVisual(v, [&](const VisualPtr& thing) {
            const std::string& n = thing->name();
            bool spot = n.rfind("zoom", 0) == 0 && s.label.rfind("main", 0) == 0;
            if (thing == v || !thing->visible() || !(used.count(n) || isObject(n) || spot)) return;
            SCOPED_TRACE(s.label + ": " + n);
            ++checked;
            bool found = false;
            for (int p = 1; p <= std::max(1, thing->totalFrames()) && !found; ++p) {
                if (thing->totalFrames() > 1) thing->gotoAndStop(p);
                eachVisual(thing, [&](const VisualPtr& h) {
                    auto sp = sparkles.find(h->name());
                    if (sp == sparkles.end() || !h->child(sp->second)) return;
                    Point at = h->localToGlobal({0, 0});
                    Rect r = thing->bounds();
                    if (at.x >= r.x && at.x <= r.right() && at.y >= r.y && at.y <= r.bottom())
                        found = true;
                });
            }
            EXPECT_TRUE(found) << "no sparkle holder on it";
        });
    }
    EXPECT_GT(checked, 0);
}

// A close-up spot is drawn on top of the room: nothing the room draws after
// it covers it or its magnifier badge, so all it shows goes with it when the
// spot is hidden.
TEST_F(Level8Art, NothingIsDrawnOverACloseUpSpot) {
    for (const Scene& s : playScenes()) {
        if (s.label.rfind("main", 0) != 0) continue;
        VisualPtr v = shown(s, false);
        ASSERT_NE(v, nullptr);
        test::expectNothingOverASpot(s.label, v);
    }
}

// The puzzle hint pages, one per puzzle: each draws an answer of its own
// (no two pages alike) on the card, written to <build>/level08-art/.
TEST_F(Level8Art, EachHintPageDrawsItsOwnAnswer) {
    eachHintPageDiffers();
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
        for (const Scene& s : playScenes()) {
            VisualPtr v = shown(s, done);
            ASSERT_NE(v, nullptr) << s.label;
            std::string png = (dir / (s.label + (done ? "-done" : "") + ".png")).string();
            ASSERT_TRUE(renderer.writePng(*v, png)) << png;
            pngs.push_back(png);
            captions.push_back(s.label);
        }
        EXPECT_TRUE(test::writeContactSheet(
            pngs, captions, (dir / (done ? "contact-done.png" : "contact.png")).string(), 6, 320));
    }
}

}  // namespace
}  // namespace bv
