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
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "render/render.h"
#include "runtime/strings.h"
#include "runtime/symbols.h"
#include "runtime/text.h"
#include "runtime/value.h"
#include "tests/render/support/art_shots.h"

namespace bv {
namespace {

const std::string kLevelDir = BRISVANE_SOURCE_DIR "/levels/level08";

// Scripts written without spaces between words: a line may break anywhere.
const std::set<std::string> kUnspaced = {"japanese", "Chinesesimplified", "Chinesetraditional",
                                         "thailand"};

std::string readFile(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

int linesOf(const std::string& text, const TextStyle& style) {
    TextStyle one = style;
    one.width = 0;
    double line = measureText("Hg", one).height;
    return int(std::lround(measureText(text, style).height / line));
}

std::vector<std::string> words(const std::string& text) {
    std::vector<std::string> out;
    std::string w;
    for (char c : text) {
        if (c == ' ' || c == '\n') {
            if (!w.empty()) out.push_back(w);
            w.clear();
        } else {
            w += c;
        }
    }
    if (!w.empty()) out.push_back(w);
    return out;
}

bool inside(const Rect& in, const Rect& out) {
    return in.x >= out.x - 1 && in.y >= out.y - 1 && in.right() <= out.right() + 1 &&
           in.bottom() <= out.bottom() + 1;
}

void eachVisual(const VisualPtr& v, const std::function<void(const VisualPtr&)>& fn) {
    fn(v);
    for (const auto& c : v->children()) eachVisual(c, fn);
}

bool isObject(const std::string& name) {
    return name.size() > 6 && name.rfind("object", 0) == 0 &&
           name.find_first_not_of("0123456789", 6) == std::string::npos;
}

class Level8Art : public ::testing::Test {
protected:
    void SetUp() override {
        strings().loadDir(BRISVANE_SOURCE_DIR "/assets/strings");
        strings().loadDir(kLevelDir + "/strings");
        strings().setCurrent("english");
        Status s = space.loadLibraryJson("level08", readFile(kLevelDir + "/library.json"));
        ASSERT_TRUE(s) << s.error();
        auto v = parseJson(readFile(kLevelDir + "/level.json"));
        ASSERT_TRUE(v && v->isMap());
        level = v.value();
    }
    void TearDown() override { strings().setCurrent("english"); }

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
        if (VisualPtr note = v->child("Symbol7copy3_92")) note->setVisible(false);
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

    ClassSpace space;
    Value level;
};

TEST_F(Level8Art, EveryTextStaysInItsBoxInEveryLanguage) {
    struct Case {
        std::string symbol, key;
        int maxLines;
        Rect box;  // in the symbol's coordinates
    };
    const std::vector<Case> cases = {
        {"L8_Start", "level08.cap.level8", 1, {420, 236, 440, 64}},
        {"L8_Start", "level08.title", 2, {420, 300, 440, 148}},
        {"L8_Note", "level08.note.title", 1, {330, 130, 620, 70}},
        {"L8_Note", "level08.note.text", 4, {330, 200, 620, 210}},
        {"L8_Note", "level08.note.ok", 1, {490, 420, 300, 72}},
        {"L8_Banner", "level08.missions.title", 1, {0, 0, 600, 70}},
        {"L8_Missions", "level08.mission1", 2, {440, 252, 480, 92}},
        {"L8_Missions", "level08.mission2", 2, {440, 342, 480, 170}},
    };
    // Every text of the level is in the table.
    std::set<std::string> listed, shipped;
    for (const Case& c : cases) listed.insert(c.key);
    auto english = parseJson(readFile(kLevelDir + "/strings/english.json"));
    ASSERT_TRUE(english && english->isMap());
    for (const auto& [k, t] : *english->map()) shipped.insert(k);
    EXPECT_EQ(listed, shipped);

    for (const auto& lang : languageIds()) {
        strings().setCurrent(lang);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.symbol + ": " + c.key + " in " + lang);
            VisualPtr v = space.getClass(c.symbol);
            ASSERT_NE(v, nullptr);
            int found = 0;
            std::function<void(const Visual&)> walk = [&](const Visual& n) {
                Matrix m = n.stageMatrix();
                std::string l = n.language();
                for (const Shape* s : n.drawnShapes()) {
                    if (s->kind != Shape::Kind::Text || s->textKey != c.key) continue;
                    ++found;
                    ASSERT_TRUE(strings().has(c.key, l));
                    const std::string& text = strings().get(c.key, l);
                    EXPECT_EQ(missingGlyphs(text, s->style), 0) << text;
                    EXPECT_LE(measureText(text, s->style).width, s->style.width + 0.5) << text;
                    EXPECT_LE(linesOf(text, s->style), c.maxLines) << text;
                    EXPECT_TRUE(inside(m.apply(s->bounds(l)), c.box)) << text;
                    if (kUnspaced.count(l)) continue;
                    TextStyle oneLine = s->style;
                    oneLine.width = 0;
                    for (const auto& w : words(text))
                        EXPECT_LE(measureText(w, oneLine).width, s->style.width)
                            << "\"" << w << "\" is broken inside the word";
                }
                for (const auto& ch : n.children()) walk(*ch);
            };
            walk(*v);
            EXPECT_GT(found, 0) << "the text is not in the symbol";
        }
    }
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

// Stage bounds of what a visual itself draws (its shapes, not its children).
Rect ownDrawing(const Visual& v) {
    Rect out;
    bool any = false;
    Matrix m = v.stageMatrix();
    for (const Shape* s : v.drawnShapes()) {
        if (s->hitOnly) continue;
        Rect r = m.apply(s->bounds(v.language()));
        out = any ? out.united(r) : r;
        any = true;
    }
    return any ? out : Rect{};
}

// A close-up spot is drawn on top of the room: nothing the room draws after
// it covers it or its magnifier badge, so all it shows goes with it when the
// spot is hidden.
TEST_F(Level8Art, NothingIsDrawnOverACloseUpSpot) {
    for (const Scene& s : playScenes()) {
        if (s.label.rfind("main", 0) != 0) continue;
        VisualPtr v = shown(s, false);
        ASSERT_NE(v, nullptr);
        std::vector<VisualPtr> order;  // what shows, in drawing order
        std::function<void(const VisualPtr&)> walk = [&](const VisualPtr& n) {
            if (!n->visible() || n->alpha() <= 0) return;
            order.push_back(n);
            for (const auto& c : n->children()) walk(c);
        };
        walk(v);
        for (size_t i = 0; i < order.size(); ++i) {
            const VisualPtr& spot = order[i];
            if (spot->name().rfind("zoom", 0) != 0) continue;
            Rect box = spot->bounds();
            for (size_t j = i + 1; j < order.size(); ++j) {
                bool within = false;
                for (const Visual* p = order[j].get(); p; p = p->parent())
                    within |= p == spot.get();
                if (within) continue;
                Rect r = ownDrawing(*order[j]);
                EXPECT_FALSE(r.w > 0 && r.intersects(box))
                    << s.label << ": " << (order[j]->name().empty() ? "art" : order[j]->name())
                    << " is drawn over the spot " << spot->name();
            }
        }
    }
}

// The puzzle hint pages, one per puzzle: each draws an answer of its own
// (no two pages alike) on the card, written to <build>/level08-art/.
TEST_F(Level8Art, EachHintPageDrawsItsOwnAnswer) {
    namespace fs = std::filesystem;
    fs::path dir = fs::path(BRISVANE_BINARY_DIR) / "level08-art";
    fs::create_directories(dir);
    VisualPtr pages = space.getClass("L8_HintPages");
    ASSERT_NE(pages, nullptr);
    ASSERT_EQ(pages->totalFrames(), 9);
    Renderer renderer;
    const Rect card{300, 194, 680, 356};  // under the card's band
    std::vector<std::vector<uint32_t>> drawn;
    std::vector<std::string> pngs, captions;
    for (int p = 1; p <= 9; ++p) {
        pages->gotoAndStop(p);
        drawn.push_back(test::drawnPixels(renderer, *pages, card));
        for (int q = 1; q < p; ++q)
            EXPECT_NE(drawn[size_t(q - 1)], drawn.back()) << "pages " << q << " and " << p;
        pngs.push_back((dir / ("hint-page" + std::to_string(p) + ".png")).string());
        captions.push_back("page " + std::to_string(p));
        EXPECT_TRUE(renderer.writePng(*pages, pngs.back()));
    }
    EXPECT_TRUE(test::writeContactSheet(pngs, captions, (dir / "hint-pages.png").string(), 3, 480));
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
