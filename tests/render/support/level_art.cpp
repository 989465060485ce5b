/*
 * Loads one level's data and runs checks over it for the tests of a fixture. SetUp boils
 * level.json down to tables: the scenes, the spots each scene hides and on which flags, the flags
 * that go with each prop's last picture, and the names a player uses. The scene checks build fresh
 * visuals through enter and hold them against those tables, while the text checks measure strings
 * in each language. The current language is state shared through strings(), so it goes back to
 * English after each test.
 */
#include "tests/render/support/level_art.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>

#include "render/render.h"
#include "runtime/strings.h"
#include "runtime/text.h"
#include "tests/render/support/art_shots.h"

namespace bv::test {

namespace {

// Scripts written without spaces between words: a line may break anywhere.
const std::set<std::string> kUnspaced = {"japanese", "Chinesesimplified", "Chinesetraditional",
                                         "thailand"};

// Divides the wrapped text's height by that of one unwrapped line in the same style (width 0 turns
// wrapping off), so 60 over 20 is 3 lines; rounding absorbs small differences in height.
int linesOf(const std::string& text, const TextStyle& style) {
    TextStyle one = style;
    one.width = 0;
    double line = measureText("Hg", one).height;
    return int(std::lround(measureText(text, style).height / line));
}

// Runs of blanks give no empty words. The split goes byte by byte, which keeps UTF-8 letters
// whole, since no byte of a multi-byte letter equals a space, tab or newline.
std::vector<std::string> words(const std::string& text) {
    std::vector<std::string> out;
    std::string w;
    for (char c : text) {
        if (c == ' ' || c == '\n' || c == '\t') {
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

std::string twoDigits(int n) {
    return (n < 10 ? "0" : "") + std::to_string(n);
}

// The flags of a hide's condition, all of which hide the spot: "a && b", one
// flag, or "true" (none: always hidden). Anything else is not read here.
std::optional<std::set<std::string>> flagsOf(const std::string& cond) {
    std::set<std::string> out;
    if (cond == "true") return out;
    std::istringstream in(cond);
    std::string word;
    bool flag = true;  // a flag is due next
    while (in >> word) {
        // Flags and && must take turns: "a b" fails at b, and "a && && b" at the second &&. "a&&b"
        // without spaces is one word and fails the character test below.
        if (flag != (word != "&&")) return std::nullopt;
        if (flag &&
            word.find_first_not_of("abcdefghijklmnopqrstuvwxyz"
                                   "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_") != std::string::npos)
            return std::nullopt;
        if (flag) out.insert(word);
        flag = !flag;
    }
    if (flag) return std::nullopt;  // empty, or ends on &&
    return out;
}

}  // namespace

// A file that cannot be opened gives an empty string, not an error, so a caller has to check what
// it parses from the result.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void eachVisual(const VisualPtr& v, const std::function<void(const VisualPtr&)>& fn) {
    fn(v);
    for (const auto& c : v->children()) eachVisual(c, fn);
}

// Joins the bounds of v's own shapes in stage coordinates, leaving its children out. The any flag
// keeps the starting Rect from being joined in, which would stretch the result to that Rect's
// corner; with nothing drawn the result is a default Rect.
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

// "object12" passes; "object" with no digits and "object1a" do not.
bool isObject(const std::string& name) {
    return name.size() > 6 && name.rfind("object", 0) == 0 &&
           name.find_first_not_of("0123456789", 6) == std::string::npos;
}

LevelArt::LevelArt(int level)
    : n(level), id("level" + twoDigits(level)), dir(BRISVANE_SOURCE_DIR "/levels/" + id) {}

LevelArt::LevelArt(std::string id_, std::string dir_)
    : n(0), id(std::move(id_)), dir(std::move(dir_)) {}

void LevelArt::SetUp() {
    strings().loadDir(BRISVANE_SOURCE_DIR "/assets/strings");
    strings().loadDir(dir + "/strings");
    strings().setCurrent("english");
    Status s = space.loadLibraryJson(id, readFile(dir + "/library.json"));
    // A failed assertion here ends SetUp, and GoogleTest then skips the test's body, so no check
    // runs on half-filled tables.
    ASSERT_TRUE(s) << s.error();
    auto v = parseJson(readFile(dir + "/level.json"));
    ASSERT_TRUE(v) << v.error();
    level = v.value();
    for (const auto& row : *level.get("props").list())
        if (row.at(1).asText() == "note") note = row.at(0).asText();
    for (const auto& row : *level.get("scenes").list()) {
        std::string label = row.at(0).asText();
        if (label.find("main") == std::string::npos && label.find("zoom") == std::string::npos &&
            label.rfind("iner", 0) != 0)
            continue;
        scenes.push_back({label, row.at(1).asText()});
        if (row.size() < 3 || !row.at(2).get("hide").isMap()) continue;
        for (const auto& [spot, cond] : *row.at(2).get("hide").map()) {
            auto flags = flagsOf(cond.asText());
            // A condition flagsOf cannot read stops the test instead of being skipped, since a
            // skipped one would leave the spot counted as showing whatever the flags.
            ASSERT_TRUE(flags) << label << " hides " << spot << " on \"" << cond.asText()
                               << "\": only flags joined by && are read here";
            hides[label][spot] = *flags;
        }
    }

    // What brings each prop to its last picture, and what a player uses.
    std::set<std::string> dropped;
    for (const auto& row : *level.get("drops").list()) dropped.insert(row.at(2).asText());
    for (const auto& row : *level.get("props").list()) {
        std::string name = row.at(0).asText(), kind = row.at(1).asText();
        const Value& o = row.size() > 2 ? row.at(2) : Value();
        std::vector<Value> stages{o};
        if (o.get("stages").isList())
            for (const auto& st : *o.get("stages").list()) stages.push_back(st);
        bool tapped = o.has("message");
        for (const Value& st : stages) {
            // The flags gathered from all stages stand for the prop's last picture: stages with
            // flags a and b give {a, b}, and hiddenBy treats both as set by then.
            for (const char* key : {"flag", "hit", "when", "open"})
                if (st.get(key).isText()) lastFlags[name].insert(st.get(key).asText());
            tapped |= st.has("tap");
        }
        if (o.get("show").isList())
            for (const auto& shown : *o.get("show").list())
                if (shown.isList() && shown.size() > 0)
                    lastFlags[name].insert(shown.at(0).asText());
        // Openers and lifts count as they are. A target or exit counts only when a drop names it
        // or it has a message or tap, so one that merely plays along needs no sparkle.
        if (kind == "opener" || kind == "lift" ||
            ((kind == "target" || kind == "exit") && (dropped.count(name) || tapped)))
            usable.insert(name);
    }
    for (const auto& row : *level.get("puzzles").list()) {
        std::string name = row.at(2).get("name").asText();
        usable.insert(name);
        if (row.at(2).get("flag").isText()) lastFlags[name].insert(row.at(2).get("flag").asText());
    }
}

// The text checks leave the last language they tried as current. This runs even when a fatal
// assertion ended the test early, so the next test starts in English.
void LevelArt::TearDown() {
    strings().setCurrent("english");
}

// A symbol that cannot be built is recorded as a failure and comes back as null, so callers must
// test the result before using it. The child named by the level's note prop is hidden, which keeps
// it out of the area and overlap checks.
VisualPtr LevelArt::make(const std::string& symbol) {
    VisualPtr v = space.getClass(symbol);
    EXPECT_NE(v, nullptr) << symbol;
    if (v)
        if (VisualPtr shown = v->child(note)) shown->setVisible(false);
    return v;
}

// Hides just the spots whose set of flags is empty, the ones hidden for good. Spots hidden on
// flags stay visible, as they are before any flag is set.
VisualPtr LevelArt::enter(const std::string& label, const std::string& symbol) {
    VisualPtr v = make(symbol);
    if (!v || !hides.count(label)) return v;
    for (const auto& [spot, flags] : hides.at(label))
        if (flags.empty())
            eachVisual(v, [&, name = spot](const VisualPtr& c) {
                if (c->name() == name) c->setVisible(false);
            });
    return v;
}

void LevelArt::textsStayInTheirBoxes(const std::vector<TextBox>& boxes) {
    // Every text of the level is in the table.
    std::set<std::string> listed, shipped;
    for (const TextBox& c : boxes) listed.insert(c.key);
    auto english = parseJson(readFile(dir + "/strings/english.json"));
    ASSERT_TRUE(english && english->isMap());
    for (const auto& [k, t] : *english->map()) shipped.insert(k);
    // Compares both ways: a new string without a table row fails, and so does a row whose key has
    // left the strings file.
    EXPECT_EQ(listed, shipped);

    for (const auto& lang : languageIds()) {
        strings().setCurrent(lang);
        for (const TextBox& c : boxes) {
            SCOPED_TRACE(c.symbol + ": " + c.key + " in " + lang);
            VisualPtr v = space.getClass(c.symbol);
            ASSERT_NE(v, nullptr);
            int found = 0;
            std::function<void(const Visual&)> walk = [&](const Visual& node) {
                Matrix m = node.stageMatrix();
                std::string l = node.language();
                for (const Shape* s : node.drawnShapes()) {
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
                    // With wrapping off, a word wider than the text's width can only have been
                    // fitted by breaking it, which the width and line checks above would not show.
                    TextStyle oneLine = s->style;
                    oneLine.width = 0;
                    for (const auto& w : words(text))
                        EXPECT_LE(measureText(w, oneLine).width, s->style.width)
                            << "\"" << w << "\" is broken inside the word";
                }
                for (const auto& ch : node.children()) walk(*ch);
            };
            walk(*v);
            EXPECT_GT(found, 0) << "the text is not in the symbol";
        }
    }
}

void LevelArt::everyTextFitsItsWidth() {
    // Named symbols and the unnamed ones placed inside them (a caption is a
    // child with a text of its own).
    auto library = parseJson(readFile(dir + "/library.json"));
    ASSERT_TRUE(library && library->get("symbols").isMap());
    std::map<std::string, std::vector<const Shape*>> byKey;
    std::map<const Shape*, std::string> owner;
    std::set<const Symbol*> seen;
    std::function<void(const Symbol&, const std::string&)> walk = [&](const Symbol& sym,
                                                                      const std::string& at) {
        // A symbol placed in several parents is walked once, so failures name the first path that
        // reached it; this also ends the walk if symbols hold each other in a loop.
        if (!seen.insert(&sym).second) return;
        for (const auto& rs : sym.shapes) {
            if (rs.shape.kind != Shape::Kind::Text || rs.shape.textKey.empty()) continue;
            byKey[rs.shape.textKey].push_back(&rs.shape);
            owner[&rs.shape] = at;
            if (sym.variants) break;  // one picture per language, all alike
        }
        for (const auto& c : sym.children)
            if (c.symbol) walk(*c.symbol, at + "/" + (c.name.empty() ? "?" : c.name));
    };
    for (const auto& [name, def] : *library->get("symbols").map()) {
        auto sym = space.symbol(name);
        ASSERT_NE(sym, nullptr) << name;
        walk(*sym, name);
    }
    std::set<std::string> levelKeys, shipped;
    // Only keys starting with the id and a dot, such as level03.x, must match the level's own
    // strings file. Other keys are left out of that comparison but are still measured below.
    for (const auto& [k, shapes] : byKey)
        if (k.rfind(id + ".", 0) == 0) levelKeys.insert(k);
    auto english = parseJson(readFile(dir + "/strings/english.json"));
    ASSERT_TRUE(english && english->isMap());
    for (const auto& [k, t] : *english->map()) shipped.insert(k);
    EXPECT_EQ(levelKeys, shipped) << "the strings files and the art's texts differ";

    for (const auto& [key, shapes] : byKey) {
        for (const Shape* s : shapes) {
            for (const auto& lang : languageIds()) {
                SCOPED_TRACE(owner[s] + ": " + key + " in " + lang);
                ASSERT_TRUE(strings().has(key, lang));
                const std::string& text = strings().get(key, lang);
                ASSERT_FALSE(text.empty());
                EXPECT_EQ(missingGlyphs(text, s->style), 0) << "\"" << text << "\"";
                ASSERT_GT(s->style.width, 0) << "a localised text needs a width to keep in";
                EXPECT_LE(measureText(text, s->style).width, s->style.width + 0.5)
                    << "\"" << text << "\"";
                if (kUnspaced.count(lang)) continue;
                TextStyle oneLine = s->style;
                oneLine.width = 0;
                for (const auto& w : words(text))
                    EXPECT_LE(measureText(w, oneLine).width, s->style.width)
                        << "\"" << w << "\" is broken inside the word, in \"" << text << "\"";
            }
        }
    }
}

void LevelArt::noTwoThingsShareAnArea() {
    // A spot its scene hides whenever the other thing shows its last picture.
    auto hiddenBy = [&](const std::string& label, const std::string& spot,
                        const std::string& other) {
        // True when each flag the spot's hiding needs is among the other thing's last flags: needs
        // {a} with last {a, b} hides it, needs {a, c} does not. std::includes wants sorted ranges,
        // which std::set gives. A thing with no known flags hides nothing.
        auto scene = hides.find(label);
        if (scene == hides.end() || !scene->second.count(spot)) return false;
        const std::set<std::string>& needs = scene->second.at(spot);
        auto last = lastFlags.find(other);
        return last != lastFlags.end() &&
               std::includes(last->second.begin(), last->second.end(), needs.begin(), needs.end());
    };
    for (const auto& [label, symbol] : scenes) {
        for (bool done : {false, true}) {
            SCOPED_TRACE(label + (done ? " with every prop done" : " at rest"));
            VisualPtr v = enter(label, symbol);
            ASSERT_NE(v, nullptr);
            std::vector<std::pair<VisualPtr, std::vector<int>>> areas;
            for (const auto& c : v->children()) {
                if (done && c->totalFrames() > 1) c->gotoAndStop(c->totalFrames());
                if (!c->visible() || c->name().empty()) continue;
                std::vector<int> at;
                // Samples the middle of each 8 by 8 square, 160 by 90 points. A point is stored as
                // y * 1280 + x, so (20, 12) is 15380, and the message below undoes it with % and
                // /. Scanning row by row keeps the list ascending, which std::set_intersection
                // requires.
                for (int y = 4; y < 720; y += 8)
                    for (int x = 4; x < 1280; x += 8)
                        if (c->hitTest({double(x), double(y)})) at.push_back(y * 1280 + x);
                if (!at.empty()) areas.push_back({c, at});
            }
            for (size_t i = 0; i < areas.size(); ++i)
                for (size_t j = i + 1; j < areas.size(); ++j) {
                    const std::string &a = areas[i].first->name(), &b = areas[j].first->name();
                    // At rest no flag is set yet, so this excuse applies only to the done state.
                    if (done && (hiddenBy(label, a, b) || hiddenBy(label, b, a))) continue;
                    std::vector<int> both;
                    std::set_intersection(areas[i].second.begin(), areas[i].second.end(),
                                          areas[j].second.begin(), areas[j].second.end(),
                                          std::back_inserter(both));
                    // The message is built only on failure, so both[0] is not read from an empty
                    // list.
                    EXPECT_TRUE(both.empty())
                        << a << " and " << b << " share " << both.size() << " points, e.g. ("
                        << both[0] % 1280 << ", " << both[0] / 1280 << ")";
                }
        }
    }
}

void LevelArt::everyUsableThingSparkles() {
    std::map<std::string, std::string> sparkles;  // holder name -> its sparkle child
    // A row that names no child gets "gliter"; the spelling has to match the child's name in the
    // library.
    for (const auto& row : *level.get("props").list())
        if (row.at(1).asText() == "sparkle")
            sparkles[row.at(0).asText()] = row.size() > 2 && row.at(2).has("child")
                                               ? row.at(2).get("child").asText()
                                               : "gliter";
    for (const auto& scene : scenes) {
        // Named, not bound: the lambda below takes the label, which clang 14
        // cannot do with a structured binding.
        const std::string& label = scene.first;
        VisualPtr v = enter(label, scene.second);
        ASSERT_NE(v, nullptr);
        eachVisual(v, [&](const VisualPtr& thing) {
            const std::string& name = thing->name();
            bool spot = name.rfind("zoom", 0) == 0 && label.rfind("main", 0) == 0;
            if (thing == v || !(usable.count(name) || isObject(name) || spot)) return;
            // A hidden thing is excused only if the scene's hide list names it; one hidden for
            // another reason must still carry its holder.
            if (!thing->visible() && hides.count(label) && hides.at(label).count(name)) return;
            SCOPED_TRACE(label + ": " + name);
            bool found = false;
            // Pictures count from 1, and max gives a thing without frames one pass. The search
            // stops at the first picture with a holder and leaves the thing on it.
            for (int p = 1; p <= std::max(1, thing->totalFrames()) && !found; ++p) {
                if (thing->totalFrames() > 1) thing->gotoAndStop(p);
                eachVisual(thing, [&](const VisualPtr& h) {
                    auto s = sparkles.find(h->name());
                    if (s == sparkles.end() || !h->child(s->second)) return;
                    // Having a holder is not enough: its origin must fall within the thing's
                    // bounds on this picture, edges included. The walk begins at the thing, so it
                    // can be its own holder.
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

void expectNothingOverASpot(const std::string& label, const VisualPtr& room) {
    std::vector<VisualPtr> order;  // what shows, in drawing order
    std::function<void(const VisualPtr&)> walk = [&](const VisualPtr& node) {
        if (!node->visible() || node->alpha() <= 0) return;
        order.push_back(node);
        for (const auto& c : node->children()) walk(c);
    };
    walk(room);
    for (size_t i = 0; i < order.size(); ++i) {
        const VisualPtr& spot = order[i];
        if (spot->name().rfind("zoom", 0) != 0) continue;
        Rect box = spot->bounds();
        for (size_t j = i + 1; j < order.size(); ++j) {
            bool within = false;
            // The spot's own parts, at any depth, may lie on it; climbing the parents finds them.
            for (const Visual* p = order[j].get(); p; p = p->parent()) within |= p == spot.get();
            if (within) continue;
            // Just the node's own shapes count, since its children have their own turn in order.
            // The width test lets nodes that draw nothing pass.
            Rect r = ownDrawing(*order[j]);
            EXPECT_FALSE(r.w > 0 && r.intersects(box))
                << label << ": " << (order[j]->name().empty() ? "art" : order[j]->name())
                << " is drawn over the spot " << spot->name() << " at (" << r.x << ", " << r.y
                << ", " << r.w << " x " << r.h << ")";
        }
    }
}

void LevelArt::nothingIsDrawnOverASpot() {
    for (const auto& [label, symbol] : scenes) {
        if (label.rfind("main", 0) != 0) continue;
        VisualPtr v = enter(label, symbol);
        ASSERT_NE(v, nullptr);
        expectNothingOverASpot(label, v);
    }
}

void LevelArt::eachHintPageDiffers() {
    namespace fs = std::filesystem;
    // The pages the chains name ("page N", in a chain or a run of rows).
    std::set<int> named;
    // Matches "page 3" alone or after "; " at the end of a hint, so "turn to page 3" names none.
    // The digits are group 2.
    const std::regex page("(^|; )page ([0-9]+)$");
    for (const char* table : {"hints", "hintRuns"}) {
        if (!level.get(table).isMap()) continue;
        for (const auto& [scene, rows] : *level.get(table).map())
            for (const auto& row : *rows.list()) {
                if (!row.isList()) continue;  // "run NAME": rows written out in hintRuns
                std::smatch m;
                std::string hint = row.at(1).asText();
                if (std::regex_search(hint, m, page)) named.insert(std::stoi(m[2]));
            }
    }
    // Has to stop here when empty, since rbegin of an empty set cannot be read.
    ASSERT_FALSE(named.empty()) << "no chain names a page";
    int count = *named.rbegin();
    // The highest number sets the count, so {1, 2, 4} gives 4 and fails for page 3.
    for (int p = 1; p <= count; ++p) EXPECT_TRUE(named.count(p)) << "no chain names page " << p;
    fs::path out = fs::path(BRISVANE_BINARY_DIR) / (id + "-art");
    fs::create_directories(out);
    VisualPtr pages = space.getClass("L" + std::to_string(n) + "_HintPages");
    ASSERT_NE(pages, nullptr);
    ASSERT_EQ(pages->totalFrames(), count);
    Renderer renderer;
    const Rect card{300, 194, 680, 356};  // under the card's band
    std::vector<std::vector<uint32_t>> drawn;
    std::vector<std::string> pngs, captions;
    for (int p = 1; p <= count; ++p) {
        pages->gotoAndStop(p);
        drawn.push_back(drawnPixels(renderer, *pages, card));
        // Each page meets the ones before it, so four pages make six comparisons; page q sits at
        // index q - 1.
        for (int q = 1; q < p; ++q)
            EXPECT_NE(drawn[size_t(q - 1)], drawn.back()) << "pages " << q << " and " << p;
        pngs.push_back((out / ("hint-page" + std::to_string(p) + ".png")).string());
        captions.push_back("page " + std::to_string(p));
        // Written now because writeContactSheet reads these files back.
        EXPECT_TRUE(renderer.writePng(*pages, pngs.back()));
    }
    EXPECT_TRUE(writeContactSheet(pngs, captions, (out / "hint-pages.png").string(), 4, 480));
}

}  // namespace bv::test
