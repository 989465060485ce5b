// Level 6's texts in all 25 languages, as its art lays them out: every
// string is there with a font for each character, keeps within its width
// without breaking a word, and stays in the box drawn for it within its
// number of lines (the start card, the intro note, the missions panel).
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/strings.h"
#include "runtime/symbols.h"
#include "runtime/text.h"
#include "runtime/value.h"

namespace bv {
namespace {

const std::string kLevelDir = BRISVANE_SOURCE_DIR "/levels/level06";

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

class Level6Art : public ::testing::Test {
protected:
    void SetUp() override {
        strings().loadDir(BRISVANE_SOURCE_DIR "/assets/strings");
        strings().loadDir(kLevelDir + "/strings");
        strings().setCurrent("english");
        Status s = space.loadLibraryJson("level06", readFile(kLevelDir + "/library.json"));
        ASSERT_TRUE(s) << s.error();
    }
    void TearDown() override { strings().setCurrent("english"); }
    ClassSpace space;
};

TEST_F(Level6Art, EveryTextStaysInItsBoxInEveryLanguage) {
    struct Case {
        std::string symbol, key;
        int maxLines;
        Rect box;  // in the symbol's coordinates
    };
    const std::vector<Case> cases = {
        {"L6_Start", "level06.cap.level6", 1, {420, 236, 440, 64}},
        {"L6_Start", "level06.title", 2, {420, 300, 440, 148}},
        {"L6_Note", "level06.note.title", 1, {340, 140, 600, 70}},
        {"L6_Note", "level06.note.text", 4, {340, 210, 600, 190}},
        {"L6_Note", "level06.note.ok", 1, {500, 400, 280, 72}},
        {"L6_Banner", "level06.missions.title", 1, {0, 0, 600, 70}},
        {"L6_Missions", "level06.mission1", 2, {440, 252, 480, 92}},
        {"L6_Missions", "level06.mission2", 2, {440, 362, 480, 150}},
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
                    EXPECT_EQ(l, lang);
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

}  // namespace
}  // namespace bv
