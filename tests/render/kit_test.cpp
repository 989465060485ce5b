// The art kit's templates as a level places them (tests/render/data/kit_samples.json,
// made by tools/art/kit_samples.py): every control is found under the name it
// was given, takes the tap over at least 56 x 56 px with nothing drawn over
// it, has the pictures its kind needs, shows on each picture what that
// picture means, and no two of its pictures look alike. The sample sheets
// are drawn into <build>/kit-samples/ for people to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "render/render.h"
#include "runtime/strings.h"
#include "runtime/symbols.h"
#include "tests/render/support/art_shots.h"

namespace bv {
namespace {

std::string readFile(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

const char* kSheets[] = {"KS_Locks", "KS_Boards", "KS_Games", "KS_Props"};

class Kit : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        space_ = new ClassSpace;
        loaded_ = new Status(space_->loadLibraryJson(
            "kitsamples", readFile(BRISVANE_SOURCE_DIR "/tests/render/data/kit_samples.json")));
    }
    static void TearDownTestSuite() {
        delete space_;
        delete loaded_;
    }
    void SetUp() override { ASSERT_TRUE(loaded_->ok()) << loaded_->error(); }

    VisualPtr make(const std::string& symbol) {
        VisualPtr v = space_->getClass(symbol);
        EXPECT_NE(v, nullptr) << symbol;
        return v;
    }

    static ClassSpace* space_;
    static Status* loaded_;
};

ClassSpace* Kit::space_ = nullptr;
Status* Kit::loaded_ = nullptr;

// How a control meets the pointer: a display takes no taps and must not look
// tappable; a drop zone takes the release of a dragged item; a tap target
// shows the hand.
enum Meets { kDisplay, kTap, kDrop };

struct Control {
    std::string sheet, path;
    int pictures;
    Meets meets;
};

std::vector<Control> controls() {
    std::vector<Control> out;
    auto range = [&](const char* sheet, const std::string& parent, const std::string& prefix,
                     int from, int to, int pictures, Meets meets = kTap) {
        for (int k = from; k <= to; ++k)
            out.push_back({sheet, parent + "/" + prefix + std::to_string(k), pictures, meets});
    };
    range("KS_Locks", "keypad", "K", 0, 9, 2);
    out.push_back({"KS_Locks", "keypad/clear", 2, kTap});
    out.push_back({"KS_Locks", "keypad/enter", 2, kTap});
    range("KS_Locks", "gauges", "N", 1, 3, 5);
    range("KS_Locks", "gauges", "M", 1, 3, 2);
    range("KS_Locks", "drums", "N", 1, 3, 10);
    range("KS_Locks", "drums", "N", 4, 6, 5);
    range("KS_Boards", "sequence", "N", 1, 6, 2);
    range("KS_Boards", "sequence", "L", 1, 4, 2, kDisplay);
    range("KS_Boards", "toggles", "N", 1, 6, 2);
    range("KS_Boards", "grid4", "N", 1, 16, 2);
    range("KS_Boards", "grid5", "N", 1, 25, 2);
    out.push_back({"KS_Boards", "counter", 10, kDisplay});
    range("KS_Games", "sliding", "N", 1, 6, 6);
    range("KS_Games", "cards", "N", 1, 12, 2);
    for (int r = 1; r <= 3; ++r) range("KS_Games", "pattern", "N" + std::to_string(r), 1, 3, 2);
    for (const char* p :
         {"cabinet/mc", "drawer/mc", "rev1/zoom2", "zoom3", "object1", "main3", "main4"})
        out.push_back({"KS_Props", p, 0, kTap});
    for (const char* p : {"door1/hit2", "cage/hit1"}) out.push_back({"KS_Props", p, 0, kDrop});
    return out;
}

TEST_F(Kit, EveryControlIsThereWithItsPicturesAndTakesTheTap) {
    std::string sheetName;
    VisualPtr sheet;
    for (const Control& c : controls()) {
        SCOPED_TRACE(c.sheet + ": " + c.path);
        if (c.sheet != sheetName) sheet = make(sheetName = c.sheet);
        ASSERT_NE(sheet, nullptr);
        VisualPtr v = sheet->path(c.path);
        ASSERT_NE(v, nullptr) << "not found";
        if (c.pictures) {
            EXPECT_EQ(v->totalFrames(), c.pictures);
        }
        if (c.meets == kDisplay) {
            EXPECT_FALSE(v->handCursor()) << "a display must not look tappable";
            continue;
        }
        if (c.meets == kTap) {
            EXPECT_TRUE(v->handCursor());
        }
        Rect r = v->bounds();
        EXPECT_GE(r.w, 56);
        EXPECT_GE(r.h, 56);
        Point mid{r.x + r.w / 2, r.y + r.h / 2};
        Visual* hit = sheet->hitTest(mid);
        // The tap lands on the control itself (its own zone), not on what lies over it.
        EXPECT_EQ(hit, v.get()) << "the tap at its middle goes to "
                                << (hit ? hit->name() : "nothing");
    }
}

// What a picture shows is what it means: a dial or drum shows its digit, a
// gauge its step, a sliding place its tile (the last picture the gap), a
// counter its count from 0, a keypad key its digit.
TEST_F(Kit, EachPictureShowsWhatItMeans) {
    struct Case {
        std::string symbol;
        int picture;
        std::string text;
    };
    std::vector<Case> cases;
    for (int k = 1; k <= 6; ++k) cases.push_back({"KS_Dial", k, std::to_string(k)});
    // A drum shows its own digit, and dimmed the one before and the one after it.
    for (int k = 1; k <= 10; ++k)
        cases.push_back({"KS_DrumDigit", k,
                         std::to_string(k - 1) + "\n" + std::to_string((k + 8) % 10) + "\n" +
                             std::to_string(k % 10)});
    for (int k = 1; k <= 5; ++k) cases.push_back({"KS_Gauge", k, std::to_string(k)});
    for (int k = 1; k <= 5; ++k) cases.push_back({"KS_Slot", k, std::to_string(k)});
    cases.push_back({"KS_Slot", 6, ""});
    for (int k = 1; k <= 10; ++k) cases.push_back({"KS_Counter", k, std::to_string(k - 1)});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.symbol + " picture " + std::to_string(c.picture));
        VisualPtr v = make(c.symbol);
        ASSERT_NE(v, nullptr);
        v->gotoAndStop(c.picture);
        EXPECT_EQ(v->shownText(), c.text);
    }
    VisualPtr locks = make("KS_Locks");
    for (int d = 0; d <= 9; ++d) {
        VisualPtr k = locks->path("keypad/K" + std::to_string(d));
        ASSERT_NE(k, nullptr);
        for (int p : {1, 2}) {
            k->gotoAndStop(p);
            EXPECT_EQ(k->shownText(), std::to_string(d)) << "key " << d << " picture " << p;
        }
    }
    // The display is a text field the engine writes, on its dark plate.
    VisualPtr display = locks->path("keypad/display");
    ASSERT_NE(display, nullptr);
    ASSERT_NE(display->textField(), nullptr);
    Rect plate = display->bounds();
    display->setText("1234");
    EXPECT_EQ(display->shownText(), "1234");
    Rect withText = display->bounds();
    EXPECT_NEAR(withText.x, plate.x, 1);
    EXPECT_NEAR(withText.right(), plate.right(), 1) << "the number stays on the display";
}

// No two pictures of a control look alike (a press that changes nothing on
// the screen reads as a broken control), one control of every kind.
TEST_F(Kit, NoTwoPicturesOfAControlLookAlike) {
    const std::vector<Control> kinds = {
        {"KS_Locks", "keypad/K5", 2, kTap},        {"KS_Locks", "keypad/clear", 2, kTap},
        {"KS_Locks", "keypad/enter", 2, kTap},     {"KS_Locks", "gauges/N1", 5, kTap},
        {"KS_Locks", "gauges/M1", 2, kTap},        {"KS_Locks", "drums/N1", 10, kTap},
        {"KS_Locks", "drums/N4", 5, kTap},         {"KS_Boards", "sequence/N1", 2, kTap},
        {"KS_Boards", "sequence/L3", 2, kDisplay}, {"KS_Boards", "toggles/N1", 2, kTap},
        {"KS_Boards", "grid4/N2", 2, kTap},        {"KS_Boards", "grid5/N2", 2, kTap},
        {"KS_Games", "sliding/N1", 6, kTap},       {"KS_Games", "cards/N1", 2, kTap},
        {"KS_Games", "pattern/N13", 2, kTap},
    };
    Renderer renderer;
    for (const Control& c : kinds) {
        SCOPED_TRACE(c.sheet + ": " + c.path);
        VisualPtr sheet = make(c.sheet);
        VisualPtr v = sheet->path(c.path);
        ASSERT_NE(v, nullptr);
        Rect box = v->bounds();
        box = {box.x - 8, box.y - 8, box.w + 16, box.h + 16};
        std::set<std::vector<uint32_t>> seen;
        for (int p = 1; p <= c.pictures; ++p) {
            v->gotoAndStop(p);
            EXPECT_TRUE(seen.insert(test::drawnPixels(renderer, *sheet, box)).second)
                << "picture " << p << " looks like an earlier one";
        }
    }
}

// The engine draws a dot pattern's lines between the dots' origins: each dot
// is drawn around its origin, so a line joins the middles of the two dots,
// and the nine stand in three rows of three as their names (row, column) say.
TEST_F(Kit, EachPatternDotIsDrawnAroundItsOrigin) {
    VisualPtr games = make("KS_Games");
    Point first{}, step{};
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 3; ++c) {
            std::string name = "pattern/N" + std::to_string(r) + std::to_string(c);
            SCOPED_TRACE(name);
            VisualPtr d = games->path(name);
            ASSERT_NE(d, nullptr);
            for (int p : {1, 2}) {
                d->gotoAndStop(p);
                Rect b = d->bounds();
                Point o = d->localToGlobal({0, 0});
                EXPECT_NEAR(o.x, b.x + b.w / 2, 1) << "picture " << p;
                EXPECT_NEAR(o.y, b.y + b.h / 2, 1) << "picture " << p;
            }
            Point o = d->localToGlobal({0, 0});
            if (r == 1 && c == 1) first = o;
            if (r == 1 && c == 2) step = {o.x - first.x, 0};
            if (r > 1 || c > 2) {
                EXPECT_NEAR(o.x, first.x + (c - 1) * step.x, 1);
                EXPECT_NEAR(o.y, first.y + (r - 1) * step.x, 1);
            }
        }
    EXPECT_GT(step.x, 56) << "dots far enough apart to tap one at a time";
}

// A sparkle holder stands on what a player may use and never takes its tap:
// it draws nothing of its own, its sparkle takes no pointer, and the thing
// under it still takes the tap at the holder's place.
TEST_F(Kit, SparkleHoldersNeverTakeTheTap) {
    struct Case {
        std::string sheet, thing;
    };
    const std::vector<Case> cases = {{"KS_Props", "object1"},
                                     {"KS_Props", "cabinet/mc"},
                                     {"KS_Props", "door1/hit2"},
                                     {"KS_Boards", "sequence/N1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sheet + ": " + c.thing);
        VisualPtr sheet = make(c.sheet);
        VisualPtr thing = sheet->path(c.thing);
        ASSERT_NE(thing, nullptr);
        // The holder belongs to the thing, or to the prop the thing is a part of.
        VisualPtr owner =
            thing->child("glint") ? thing : sheet->path(c.thing.substr(0, c.thing.find('/')));
        VisualPtr holder = owner->child("glint");
        ASSERT_NE(holder, nullptr) << "no sparkle holder";
        VisualPtr sparkle = holder->child("gliter");
        ASSERT_NE(sparkle, nullptr);
        EXPECT_FALSE(holder->takesPointer());
        EXPECT_FALSE(sparkle->takesPointer());
        EXPECT_TRUE(holder->drawnShapes().empty());
        sparkle->setVisible(true);
        sparkle->gotoAndStop(2);
        Point at = holder->localToGlobal({0, 0});
        if (c.thing.find('/') == std::string::npos) {
            EXPECT_EQ(sheet->hitTest(at), thing.get()) << "the sparkle took the tap";
        } else {
            EXPECT_NE(sheet->hitTest(at), sparkle.get());
            EXPECT_NE(sheet->hitTest(at), holder.get());
        }
    }
}

// The engine finds a level's props by name at any depth, so a template names
// only what it was given names for: a part named "door" inside a cabinet
// would be taken for a level's door.
TEST_F(Kit, ATemplateNamesOnlyWhatItWasGivenNamesFor) {
    struct Case {
        std::string symbol;
        std::set<std::string> names;
    };
    const std::vector<Case> cases = {
        {"KS_Cabinet", {"mc", "glint", "gliter"}},
        {"KS_Drawer", {"mc"}},
        {"KS_Door", {"hit2", "main2", "glint", "gliter"}},
        {"KS_Gate", {"hit1"}},
        {"KS_Reveal", {"zoom2", "gliter"}},
        {"KS_Sequence",
         {"N1", "N2", "N3", "N4", "N5", "N6", "L1", "L2", "L3", "L4", "glint", "gliter"}},
        {"KS_Sliding", {"N1", "N2", "N3", "N4", "N5", "N6"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.symbol);
        VisualPtr v = make(c.symbol);
        ASSERT_NE(v, nullptr);
        for (int p = 1; p <= std::max(1, v->totalFrames()); ++p) {
            v->gotoAndStop(p);
            std::function<void(const Visual&)> walk = [&](const Visual& n) {
                for (const auto& ch : n.children()) {
                    if (!ch->name().empty()) {
                        EXPECT_EQ(c.names.count(ch->name()), 1u)
                            << "picture " << p << ": a part named " << ch->name();
                    }
                    walk(*ch);
                }
            };
            walk(*v);
        }
    }
}

// ---- pictures to look at -------------------------------------------------------

TEST_F(Kit, DrawsTheSampleSheets) {
    std::filesystem::path dir = std::filesystem::path(BRISVANE_BINARY_DIR) / "kit-samples";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    Renderer renderer;
    std::vector<std::string> pngs, captions;
    for (const char* name : kSheets) {
        VisualPtr v = make(name);
        ASSERT_NE(v, nullptr);
        std::string png = (dir / (std::string(name) + ".png")).string();
        ASSERT_TRUE(renderer.writePng(*v, png)) << png;
        pngs.push_back(png);
        captions.push_back(name);
    }
    EXPECT_TRUE(test::writeContactSheet(pngs, captions, (dir / "contact.png").string(), 2, 640));
}

}  // namespace
}  // namespace bv
