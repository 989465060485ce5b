// Level 1's art library and its texts in all 25 languages: every localised
// text stays in the box drawn for it within its number of lines, and texts
// that show together (with the in-level display over the rooms) do not run
// into each other. It also draws the start menu into <build>/level01-art/ for
// people to look at. The checks every level's art passes (texts within their
// widths among them) are in shipped_level_art_test.cpp.
#include <cairo.h>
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
#include "tests/render/support/level_art.h"
#include "tests/render/support/png_pixels.h"

namespace bv {
namespace {

using test::eachVisual;
using test::isObject;
using test::pixelAt;
using test::readFile;
using test::Rgb;

const std::string kLevelDir = BRISVANE_SOURCE_DIR "/levels/level01";

std::string where(const std::string& symbol, const std::string& key, const std::string& lang) {
    return symbol + ": " + key + " in " + lang;
}

// A text laid out as the game lays it out: its lines' box in the coordinates
// of the visual the walk started from.
struct LaidOut {
    std::string key, text;
    const Shape* shape = nullptr;
    Rect r;
    const Visual* owner = nullptr;
    const Visual* button = nullptr;  // the button it is the label of
};

struct Layout {
    std::vector<LaidOut> texts;
    std::vector<std::pair<std::string, Rect>> buttons;
    std::vector<const Visual*> buttonOwners;
};

// What shows of a subtree: hidden and fully transparent parts draw nothing
// (a bubble's words wait at alpha 0 until the bubble shows).
void collect(const Visual& v, Layout& out, const Visual* inButton = nullptr) {
    if (!v.visible() || v.alpha() <= 0) return;
    const Visual* button = inButton;
    if (!button && v.handCursor()) {
        button = &v;
        out.buttons.push_back({v.name(), v.bounds()});
        out.buttonOwners.push_back(&v);
    }
    Matrix m = v.stageMatrix();
    std::string lang = v.language();
    for (const Shape* s : v.drawnShapes()) {
        if (s->kind != Shape::Kind::Text) continue;
        std::string text = s->textKey.empty() ? s->text : strings().get(s->textKey, lang);
        out.texts.push_back({s->textKey.empty() ? s->text : s->textKey, text, s,
                             m.apply(s->bounds(lang)), &v, button});
    }
    if (const TextField* f = v.textField(); f && !f->text.empty()) {
        Rect b = textBox(f->text, f->style);
        out.texts.push_back({v.name() + ":" + f->text, f->text, nullptr,
                             m.apply({f->at.x + b.x, f->at.y + b.y, b.w, b.h}), &v, button});
    }
    for (const auto& c : v.children()) collect(*c, out, button);
}

bool inside(const Rect& in, const Rect& out) {
    return in.x >= out.x - 1 && in.y >= out.y - 1 && in.right() <= out.right() + 1 &&
           in.bottom() <= out.bottom() + 1;
}

std::string show(const Rect& r) {
    std::ostringstream o;
    o << "(" << r.x << ", " << r.y << ", " << r.w << " x " << r.h << ")";
    return o.str();
}

int linesOf(const std::string& text, const TextStyle& style) {
    TextStyle one = style;
    one.width = 0;
    double line = measureText("Hg", one).height;
    return int(std::lround(measureText(text, style).height / line));
}

class Level1Art : public test::LevelArt {
protected:
    Level1Art() : LevelArt(1) {}
    static void SetUpTestSuite() {
        strings().loadDir(BRISVANE_SOURCE_DIR "/assets/strings");
        strings().loadDir(kLevelDir + "/strings");
        strings().setCurrent("english");
        space_ = new ClassSpace;
        std::string json = readFile(kLevelDir + "/library.json");
        loaded_ = new Status(space_->loadLibraryJson("level01", json));
        common_ = new Status(space_->loadLibraryJson(
            "common", readFile(BRISVANE_SOURCE_DIR "/assets/common/library.json")));
        names_ = new std::vector<std::string>;
        if (auto v = parseJson(json); v && v->get("symbols").isMap())
            for (const auto& [name, s] : *v->get("symbols").map()) names_->push_back(name);
        english_ = new std::set<std::string>;
        if (auto v = parseJson(readFile(kLevelDir + "/strings/english.json")); v && v->isMap())
            for (const auto& [k, t] : *v->map()) english_->insert(k);
    }
    static void TearDownTestSuite() {
        strings().setCurrent("english");
        delete space_;
        delete loaded_;
        delete common_;
        delete names_;
        delete english_;
    }
    void SetUp() override {
        LevelArt::SetUp();
        ASSERT_TRUE(loaded_->ok()) << loaded_->error();
        ASSERT_TRUE(common_->ok()) << common_->error();
        ASSERT_FALSE(names_->empty());
        strings().setCurrent("english");
    }

    // A fresh visual of a symbol, showing the current language.
    VisualPtr make(const std::string& symbol) {
        VisualPtr v = space_->getClass(symbol);
        EXPECT_NE(v, nullptr) << symbol;
        return v;
    }

    static ClassSpace* space_;
    static Status *loaded_, *common_;
    static std::vector<std::string>* names_;
    static std::set<std::string>* english_;
};

ClassSpace* Level1Art::space_ = nullptr;
Status* Level1Art::loaded_ = nullptr;
Status* Level1Art::common_ = nullptr;
std::vector<std::string>* Level1Art::names_ = nullptr;
std::set<std::string>* Level1Art::english_ = nullptr;

// Each text of the level in the box drawn for it, within its lines: a
// caption on its plate, a speech bubble's words in the bubble on the English
// two lines, a title in its band. Every localised text of the level is in
// the table, so a new one cannot go unchecked.
TEST_F(Level1Art, EveryTextStaysInItsBoxWithinItsLines) {
    struct Case {
        std::string symbol, key;
        int maxLines;
        Rect box;  // in the symbol's coordinates
    };
    const std::vector<Case> cases = {
        // The start card: the level on its band, the title under it, clear of
        // the rule above Play; the buttons' labels on one line.
        {"L1_Start", "level01.cap.level1", 1, {300, 200, 680, 64}},
        {"L1_Start", "level01.title", 1, {300, 264, 680, 88}},
        {"L1_Start", "shell.home.play", 1, {500, 352, 280, 72}},
        {"L1_Start", "shell.continue", 1, {500, 452, 280, 72}},
        // The opening note: title in the gold band, its text above the button.
        {"L1_Note", "level01.note.title", 1, {340, 140, 600, 70}},
        {"L1_Note", "level01.note.text", 4, {340, 210, 600, 190}},
        {"L1_Note", "level01.note.ok", 1, {500, 400, 280, 72}},
        // The missions panel: its banner, and each mission beside its mark
        // and above the next.
        {"L1_Banner", "level01.missions.title", 1, {0, 0, 600, 70}},
        {"L1_Missions", "level01.mission1", 2, {440, 252, 480, 92}},
        {"L1_Missions", "level01.mission2", 2, {440, 342, 480, 170}},
        // Speech bubbles (380 x 96, the door's moved to the left and down).
        {"L1_Msg_pin", "level01.cap.msg_pin", 2, {0, 0, 380, 96}},
        {"L1_Msg_door", "level01.cap.msg_door", 2, {-250, 40, 380, 96}},
        {"L1_Msg_archer", "level01.cap.msg_archer", 2, {0, 0, 380, 96}},
        {"L1_Msg_lever", "level01.cap.msg_lever", 2, {0, 0, 380, 96}},
        {"L1_Msg_cave", "level01.cap.msg_cave", 2, {0, 0, 380, 96}},
        // Captions on plates: the loose nut under the wheel, the press order
        // above the button's number, the star chart's line above its tiles,
        // the star tray's line above its hollows.
        {"L1_Wheel", "level01.cap.nut_loose", 1, {-170, 296, 640, 42}},
        {"L1_Zoom2", "level01.cap.press1", 1, {390, 170, 500, 80}},
        {"L1_Zoom3", "level01.cap.press2", 1, {390, 170, 500, 80}},
        {"L1_Zoom4", "level01.cap.press3", 1, {390, 170, 500, 80}},
        {"L1_Zoom8", "level01.cap.press4", 1, {390, 170, 500, 80}},
        {"L1_Zoom6", "level01.cap.light_stars", 1, {280, 150, 720, 56}},
        {"L1_StarBoard", "level01.cap.place_stars", 1, {26, 26, 688, 120}},
    };
    std::set<std::string> listed;
    for (const Case& c : cases) listed.insert(c.key);
    for (const auto& k : *english_)
        EXPECT_EQ(listed.count(k), 1u) << k << " has no box in the table";

    for (const auto& lang : languageIds()) {
        strings().setCurrent(lang);
        for (const Case& c : cases) {
            SCOPED_TRACE(where(c.symbol, c.key, lang));
            VisualPtr v = make(c.symbol);
            ASSERT_NE(v, nullptr);
            // Everything a symbol holds, shown or waiting to show.
            std::vector<LaidOut> found;
            std::function<void(const Visual&)> walk = [&](const Visual& n) {
                Matrix m = n.stageMatrix();
                std::string l = n.language();
                for (const Shape* s : n.drawnShapes())
                    if (s->kind == Shape::Kind::Text && s->textKey == c.key)
                        found.push_back(
                            {c.key, strings().get(c.key, l), s, m.apply(s->bounds(l)), &n});
                for (const auto& ch : n.children()) walk(*ch);
            };
            walk(*v);
            ASSERT_FALSE(found.empty()) << "the text is not in the symbol";
            for (const LaidOut& t : found) {
                EXPECT_EQ(t.owner->language(), lang);
                int lines = linesOf(t.text, t.shape->style);
                EXPECT_LE(lines, c.maxLines) << "\"" << t.text << "\"";
                EXPECT_TRUE(inside(t.r, c.box))
                    << "\"" << t.text << "\" at " << show(t.r) << " leaves " << show(c.box);
            }
        }
    }
}

// No two texts that show together run into each other, nor into a button
// they do not label, and a label stays on its button. Over a room the
// in-level display shows too: a bubble or caption must keep clear of its
// counters and buttons.
void expectClear(const Layout& l, const Layout* hud, const std::string& what) {
    const auto& t = l.texts;
    for (size_t i = 0; i < t.size(); ++i) {
        for (size_t j = i + 1; j < t.size(); ++j)
            EXPECT_FALSE(t[i].r.intersects(t[j].r))
                << what << ": \"" << t[i].text << "\" runs into \"" << t[j].text << "\"";
        for (size_t b = 0; b < l.buttons.size(); ++b) {
            const auto& [name, r] = l.buttons[b];
            if (l.buttonOwners[b] == t[i].button) {
                EXPECT_TRUE(inside(t[i].r, r))
                    << what << ": \"" << t[i].text << "\" leaves its button " << name;
            } else if (!hud) {
                EXPECT_FALSE(t[i].r.intersects(r))
                    << what << ": \"" << t[i].text << "\" runs into " << name;
            }
        }
        if (!hud) continue;
        for (const auto& [name, r] : hud->buttons)
            EXPECT_FALSE(t[i].r.intersects(r))
                << what << ": \"" << t[i].text << "\" lies under the display's " << name;
        for (const LaidOut& h : hud->texts)
            EXPECT_FALSE(t[i].r.intersects(h.r))
                << what << ": \"" << t[i].text << "\" runs into the display's \"" << h.text << "\"";
    }
}

TEST_F(Level1Art, TextsShownTogetherKeepClearInEveryLanguage) {
    // A visual to move to a picture before looking: a message to its bubble.
    struct Show {
        std::string path;
        int picture;
    };
    struct Screen {
        std::string symbol;
        bool overRoom;  // the in-level display lies over it
        std::vector<Show> shows;
        std::vector<std::string> hidden;
    };
    const std::vector<Screen> screens = {
        {"L1_Start", false, {}, {}},
        {"L1_Note", false, {}, {}},
        {"L1_Missions", false, {}, {}},
        {"L1_Main1", true, {{"paral/tx", 2}}, {"note"}},
        {"L1_Main1", true, {{"door1/tx", 2}}, {"note"}},
        {"L1_Main2", true, {{"man1/tx", 2}}, {}},
        {"L1_Main3", true, {{"stone/tx", 2}}, {}},
        {"L1_Main3", true, {{"cave/tx", 2}}, {}},
        {"L1_Zoom1", true, {}, {}},
        {"L1_Zoom2", true, {}, {}},
        {"L1_Zoom3", true, {}, {}},
        {"L1_Zoom4", true, {}, {}},
        {"L1_Zoom6", true, {}, {}},
        {"L1_Zoom8", true, {}, {}},
        {"L1_Zoom11", true, {}, {}},
    };
    for (const auto& lang : languageIds()) {
        strings().setCurrent(lang);
        Layout hud;
        VisualPtr ui = make("fGamePlayUI");
        ASSERT_NE(ui, nullptr);
        ui->find("LevelTexT")->setText("1");
        ui->find("txtCoins")->setText("12500");
        collect(*ui, hud);
        for (const Screen& s : screens) {
            std::string what =
                s.symbol + (s.shows.empty() ? "" : " with " + s.shows[0].path) + " in " + lang;
            SCOPED_TRACE(what);
            VisualPtr v = make(s.symbol);
            ASSERT_NE(v, nullptr);
            for (const auto& h : s.hidden) v->find(h)->setVisible(false);
            for (const Show& sh : s.shows) {
                VisualPtr m = v->path(sh.path);
                ASSERT_NE(m, nullptr) << sh.path;
                m->gotoAndStop(sh.picture);
            }
            Layout l;
            collect(*v, l);
            ASSERT_FALSE(l.texts.empty()) << "nothing to look at";
            expectClear(l, s.overRoom ? &hud : nullptr, what);
            // Nothing of a room's words under the inventory bar.
            if (s.overRoom) {
                for (const LaidOut& t : l.texts)
                    EXPECT_LE(t.r.bottom(), 576) << "\"" << t.text << "\"";
            }
        }
    }
}

// The start menu's buttons: the engine finds them by name straight under the
// scene and each takes the tap on its pill, at least 56 x 56 px, with nothing
// drawn later over it (Continue holds the card's lower part too, which
// takes no tap).
TEST_F(Level1Art, StartButtonsTakeTheTap) {
    VisualPtr start = make("L1_Start");
    ASSERT_NE(start, nullptr);
    for (const char* name : {"play_btn", "continue_btn"}) {
        SCOPED_TRACE(name);
        VisualPtr b = start->child(name);
        ASSERT_NE(b, nullptr);
        EXPECT_TRUE(b->handCursor());
        VisualPtr pill = b;
        for (const auto& c : b->children())
            if (b->drawnShapes().empty() && c->handCursor()) pill = c;
        Rect r = pill->bounds();
        EXPECT_GE(r.w, 56);
        EXPECT_GE(r.h, 56);
        for (Point p : {Point{r.x + 4, r.y + r.h / 2}, Point{r.x + r.w / 2, r.y + r.h / 2},
                        Point{r.right() - 4, r.y + r.h / 2}}) {
            Visual* hit = start->hitTest(p);
            while (hit && hit != b.get()) hit = hit->parent();
            EXPECT_EQ(hit, b.get()) << p.x << ", " << p.y;
        }
    }
}

// ---- what a player meets ---------------------------------------------------------

// Whether a props row applies in the scene (no "in", or "in" names it).
bool rowIn(const Value& row, const std::string& scene) {
    if (row.size() < 3 || !row.at(2).has("in")) return true;
    Value in = row.at(2).get("in");
    if (in.isText()) return in.asText() == scene;
    for (const auto& s : *in.list())
        if (s.asText() == scene) return true;
    return false;
}

// A drop target that answers a wrong item answers with its own words: the
// message its row names is its own child, and no two targets share a text.
TEST_F(Level1Art, EachTargetAnswersWithItsOwnMessage) {
    std::map<std::string, std::string> said;  // text key -> the target that says it
    for (const auto& row : *level.get("props").list()) {
        std::string kind = row.at(1).asText(), name = row.at(0).asText();
        if ((kind != "target" && kind != "exit") || row.size() < 3 || !row.at(2).has("message"))
            continue;
        SCOPED_TRACE(name);
        std::string msg = row.at(2).get("message").at(0).asText();
        int from = int(row.at(2).get("message").at(1).asInt());
        bool placed = false;
        for (const auto& [label, symbol] : scenes) {
            if (!rowIn(row, label)) continue;
            VisualPtr v = make(symbol);
            VisualPtr target = v ? v->find(name) : nullptr;
            if (!target) continue;
            placed = true;
            VisualPtr m = target->child(msg);
            ASSERT_NE(m, nullptr) << "its message " << msg << " is not its own child";
            m->gotoAndStop(from);
            std::set<std::string> keys;
            eachVisual(m, [&](const VisualPtr& t) {
                for (const Shape* s : t->drawnShapes())
                    if (s->kind == Shape::Kind::Text && !s->textKey.empty())
                        keys.insert(s->textKey);
            });
            ASSERT_EQ(keys.size(), 1u) << "one text from picture " << from;
            auto [it, fresh] = said.insert({*keys.begin(), name});
            EXPECT_TRUE(fresh || it->second == name) << "says what " << it->second << " says";
        }
        EXPECT_TRUE(placed);
    }
}

// A button of a sequence lock with a pressed picture sinks when pressed: that
// picture draws differently and still shows the button's number.
TEST_F(Level1Art, SequenceButtonsHaveTheirPressedPicture) {
    Renderer renderer;
    int locks = 0;
    for (const auto& row : *level.get("puzzles").list()) {
        if (row.at(1).asText() != "sequence") continue;
        const Value& o = row.at(2);
        ASSERT_TRUE(o.has("pressed")) << row.at(0).asText() << ": a press must show";
        int pressed = int(o.get("pressed").asInt());
        std::string scene = row.at(0).asText();
        std::string sym;
        for (const auto& [label, symbol] : scenes)
            if (label == scene) sym = symbol;
        VisualPtr v = make(sym);
        ASSERT_NE(v, nullptr);
        VisualPtr clip = v->find(o.get("name").asText());
        ASSERT_NE(clip, nullptr);
        ++locks;
        for (const auto& c : clip->children()) {
            if (c->name().empty() || c->name()[0] != 'N') continue;
            SCOPED_TRACE(scene + ": " + c->name());
            ASSERT_GE(c->totalFrames(), pressed);
            std::string number = c->name().substr(1);
            Rect box = c->bounds();
            EXPECT_EQ(c->shownText(), number);
            auto up = test::drawnPixels(renderer, *v, box);
            c->gotoAndStop(pressed);
            EXPECT_EQ(c->shownText(), number);
            EXPECT_NE(test::drawnPixels(renderer, *v, box), up)
                << "the pressed picture looks the same";
        }
    }
    EXPECT_GT(locks, 0);
}

// ---- pictures to look at -------------------------------------------------------

// The start menu in English and in the longest languages and other scripts;
// the sky is blue, the shed's doorway dark, Play a teal pill and Continue a
// slate one.
TEST_F(Level1Art, DrawsTheStartMenu) {
    std::filesystem::path dir = std::filesystem::path(BRISVANE_BINARY_DIR) / "level01-art";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    Renderer renderer;
    for (const char* lang : {"english", "german", "russian", "arabic", "hindi", "japanese"}) {
        strings().setCurrent(lang);
        VisualPtr start = make("L1_Start");
        ASSERT_NE(start, nullptr);
        std::string png = (dir / (std::string("start-") + lang + ".png")).string();
        ASSERT_TRUE(renderer.writePng(*start, png)) << png;
        if (std::string(lang) != "english") continue;
        Rgb sky = pixelAt(png, 700, 40), door = pixelAt(png, 250, 380),
            play = pixelAt(png, 520, 388), cont = pixelAt(png, 520, 488);
        EXPECT_GT(sky.b, sky.r + 40) << "a blue sky";
        EXPECT_LT(door.r + door.g + door.b, 200) << "a dark doorway";
        EXPECT_GT(play.g, play.r + 60) << "a teal Play";
        EXPECT_GT(play.b, play.r + 40);
        // Continue is the secondary button, so the two never look alike.
        EXPECT_LT(cont.g, cont.r + 40) << "a slate Continue, not a second Play";
        EXPECT_GT(play.g, cont.g + 60);
    }
}

// Every scene of the level (level.json's scenes, in order) and the first room
// once its note is read, each as a PNG in <build>/level01-art/scenes/, and one
// contact sheet of them all, so the level can be looked at in one picture.
TEST_F(Level1Art, DrawsEverySceneAndAContactSheet) {
    ASSERT_TRUE(level.get("scenes").isList());
    std::filesystem::path dir =
        std::filesystem::path(BRISVANE_BINARY_DIR) / "level01-art" / "scenes";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    Renderer renderer;
    std::vector<std::string> pngs, captions;
    auto shoot = [&](const std::string& label, const VisualPtr& v) {
        std::string png = (dir / (label + ".png")).string();
        ASSERT_TRUE(renderer.writePng(*v, png)) << png;
        pngs.push_back(png);
        captions.push_back(label);
    };
    for (const auto& row : *level.get("scenes").list()) {
        std::string label = row.at(0).asText(), symbol = row.at(1).asText();
        SCOPED_TRACE(label);
        VisualPtr v = make(symbol);
        ASSERT_NE(v, nullptr);
        shoot(label, v);
        if (VisualPtr note = v->child("note")) {
            note->setVisible(false);
            shoot(label + " (note read)", v);
        }
    }
    EXPECT_TRUE(test::writeContactSheet(pngs, captions, (dir / "contact.png").string(), 6, 320));
}

}  // namespace
}  // namespace bv
