// Level 4's art as a player meets it: its texts in all 25 languages stay in
// the boxes drawn for them within their lines, no two things of a scene
// share a tap or drop area, everything a player may use carries a sparkle
// holder for the glow, an opened opener no longer sparkles, nothing is drawn
// over a close-up spot, and whatever a player opens looks opened.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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

const std::string kLevelDir = BRISVANE_SOURCE_DIR "/levels/level04";
const char* kNote = "Symbol7copy3_83";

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

class Level4Art : public ::testing::Test {
protected:
    void SetUp() override {
        strings().loadDir(BRISVANE_SOURCE_DIR "/assets/strings");
        strings().loadDir(kLevelDir + "/strings");
        strings().setCurrent("english");
        Status s = space.loadLibraryJson("level04", readFile(kLevelDir + "/library.json"));
        ASSERT_TRUE(s) << s.error();
        auto v = parseJson(readFile(kLevelDir + "/level.json"));
        ASSERT_TRUE(v) << v.error();
        level = v.value();
        for (const auto& row : *level.get("scenes").list()) {
            std::string label = row.at(0).asText();
            if (label.find("main") != std::string::npos || label.find("zoom") != std::string::npos)
                scenes.push_back({label, row.at(1).asText()});
        }
    }
    void TearDown() override { strings().setCurrent("english"); }
    // A scene as it shows with its note read.
    VisualPtr make(const std::string& symbol) {
        VisualPtr v = space.getClass(symbol);
        EXPECT_NE(v, nullptr) << symbol;
        if (v)
            if (VisualPtr note = v->child(kNote)) note->setVisible(false);
        return v;
    }
    ClassSpace space;
    Value level;
    std::vector<std::pair<std::string, std::string>> scenes;  // rooms and close-ups
};

TEST_F(Level4Art, EveryTextStaysInItsBoxInEveryLanguage) {
    struct Case {
        std::string symbol, key;
        int maxLines;
        Rect box;  // in the symbol's coordinates
    };
    const std::vector<Case> cases = {
        {"L4_Start", "level04.cap.level4", 1, {420, 236, 440, 64}},
        {"L4_Start", "level04.title", 2, {420, 300, 440, 148}},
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

// The areas of two things of a scene never overlap (a tap or a drop meant for
// one would reach the other), with every prop at rest and again done.
TEST_F(Level4Art, NoTwoThingsOfASceneShareATapOrDropArea) {
    for (const auto& [label, symbol] : scenes) {
        for (bool done : {false, true}) {
            SCOPED_TRACE(label + (done ? " with every prop done" : " at rest"));
            VisualPtr v = make(symbol);
            ASSERT_NE(v, nullptr);
            std::vector<std::pair<VisualPtr, std::vector<int>>> areas;
            for (const auto& c : v->children()) {
                if (done && c->totalFrames() > 1) c->gotoAndStop(c->totalFrames());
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

// Every opener, drop target, lift and puzzle of a scene, every loose object
// and every close-up spot of a room carries a sparkle holder on one of its
// pictures.
TEST_F(Level4Art, EveryThingAPlayerMayUseCarriesASparkleHolder) {
    std::map<std::string, std::string> sparkles;  // holder name -> its sparkle child
    std::set<std::string> used;
    for (const auto& row : *level.get("props").list()) {
        std::string kind = row.at(1).asText();
        if (kind == "sparkle")
            sparkles[row.at(0).asText()] = "gliter";
        else if (kind == "opener" || kind == "target" || kind == "exit" || kind == "lift")
            used.insert(row.at(0).asText());
    }
    for (const auto& row : *level.get("puzzles").list())
        used.insert(row.at(2).get("name").asText());
    for (const auto& scene : scenes) {
        // Named, not bound: the lambda below takes the label, which clang 14
        // cannot do with a structured binding.
        const std::string& label = scene.first;
        VisualPtr v = make(scene.second);
        ASSERT_NE(v, nullptr);
        eachVisual(v, [&](const VisualPtr& thing) {
            const std::string& n = thing->name();
            bool spot = n.rfind("zoom", 0) == 0 && label.rfind("main", 0) == 0;
            if (thing == v || !(used.count(n) || isObject(n) || spot)) return;
            SCOPED_TRACE(label + ": " + n);
            bool found = false;
            for (int p = 1; p <= std::max(1, thing->totalFrames()) && !found; ++p) {
                if (thing->totalFrames() > 1) thing->gotoAndStop(p);
                eachVisual(thing, [&](const VisualPtr& h) {
                    auto s = sparkles.find(h->name());
                    if (s == sparkles.end() || !h->child(s->second)) return;
                    Point at = h->localToGlobal({0, 0});
                    Rect r = thing->bounds();
                    if (at.x >= r.x && at.x <= r.right() && at.y >= r.y && at.y <= r.bottom())
                        found = true;
                });
            }
            EXPECT_TRUE(found) << "no sparkle holder on it";
        });
    }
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
            std::function<void(const VisualPtr&, bool&)> look = [&](const VisualPtr& n, bool& seen) {
                if (isObject(n->name())) return;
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

// Nothing a room draws after a close-up spot covers it or its magnifier.
TEST_F(Level4Art, NothingIsDrawnOverACloseUpSpot) {
    for (const auto& [label, symbol] : scenes) {
        if (label.rfind("main", 0) != 0) continue;
        VisualPtr v = make(symbol);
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
                    << label << ": " << (order[j]->name().empty() ? "art" : order[j]->name())
                    << " is drawn over the spot " << spot->name();
            }
        }
    }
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
    auto all = scenes;
    all.push_back({"iner1", "L4_Iner1"});
    for (const auto& [label, symbol] : all) {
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

// The puzzle hint pages, one per puzzle: each draws an answer of its own
// (no two pages alike) on the card, written to <build>/level04-art/ to look at.
TEST_F(Level4Art, EachHintPageDrawsItsOwnAnswer) {
    namespace fs = std::filesystem;
    fs::path dir = fs::path(BRISVANE_BINARY_DIR) / "level04-art";
    fs::create_directories(dir);
    VisualPtr pages = space.getClass("L4_HintPages");
    ASSERT_NE(pages, nullptr);
    ASSERT_EQ(pages->totalFrames(), 8);
    Renderer renderer;
    const Rect card{300, 194, 680, 356};  // under the card's band
    std::vector<std::vector<uint32_t>> drawn;
    std::vector<std::string> pngs, captions;
    for (int p = 1; p <= 8; ++p) {
        pages->gotoAndStop(p);
        drawn.push_back(test::drawnPixels(renderer, *pages, card));
        for (int q = 1; q < p; ++q)
            EXPECT_NE(drawn[size_t(q - 1)], drawn.back()) << "pages " << q << " and " << p;
        pngs.push_back((dir / ("hint-page" + std::to_string(p) + ".png")).string());
        captions.push_back("page " + std::to_string(p));
        EXPECT_TRUE(renderer.writePng(*pages, pngs.back()));
    }
    EXPECT_TRUE(test::writeContactSheet(pngs, captions, (dir / "hint-pages.png").string(), 4, 480));
}

}  // namespace
}  // namespace bv
