// The shell's art library: it loads, carries every visual the game looks up by
// name at the positions where the game looks, gives every button room to be
// tapped, fits its texts in all 25 languages and has sounds that synthesise.
// It also draws the main screens into <build>/shell-art/ for people to look at.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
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
#include "runtime/synth.h"
#include "runtime/text.h"

namespace bv {
namespace {

constexpr int kEdge = 32;  // controls keep this far from the stage edges
constexpr double kMinHit = 56;

// Every panel of the shell; the game hides them at start-up.
const std::vector<std::string> kPanels = {
    "pauseMc",     "promoyes", "settMC", "mailpop",    "rateuspanel", "refferalRewrdPopUp",
    "Invitepopup", "SYNC_POP", "saveMc", "exit_panel", "popupMc"};

// Panels that sit over the screen and keep taps from what lies under them.
const std::vector<std::string> kModalPanels = {
    "pauseMc",     "promoyes", "settMC",     "mailpop", "rateuspanel", "refferalRewrdPopUp",
    "Invitepopup", "SYNC_POP", "exit_panel", "popupMc"};

const std::vector<std::string> kBootNames = {"vtxt", "OuterFrame", "newReleaseButton", "OutMc",
                                             "NewDummy"};

const std::vector<std::string> kHomeNames = {
    "play_mc",        "earncoin_mc",  "earncoin_mc2", "spwheel",     "bonus",      "set_mc",
    "downlolad_btn1", "moregames_mc", "sharebtn",     "inviteshare", "support",    "news_btn",
    "txtCoins",       "txtCoins2",    "txt1",         "txt2",        "offlinemode"};

const std::vector<std::string> kHomeButtons = {
    "play_mc",        "earncoin_mc",  "earncoin_mc2", "spwheel",     "bonus",   "set_mc",
    "downlolad_btn1", "moregames_mc", "sharebtn",     "inviteshare", "support", "news_btn"};

const std::vector<std::string> kSounds = {
    "bgSnd", "congg_1",  "clickingSnd",   "coinsnd1", "spinwheelrotate",
    "rrpop", "spingift", "coinsmovement", "clapping", "coincollect"};

std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class ShellArt : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        strings().loadDir(BRISVANE_SOURCE_DIR "/assets/strings");
        strings().setCurrent("english");
        space_ = new ClassSpace;
        loaded_ = new Status(space_->loadLibraryJson(
            "shell", readFile(BRISVANE_SOURCE_DIR "/assets/shell/library.json")));
    }
    static void TearDownTestSuite() {
        delete space_;
        delete loaded_;
    }

    void SetUp() override {
        ASSERT_TRUE(loaded_->ok()) << loaded_->error();
        strings().setCurrent("english");
    }

    // A fresh shell at a position, as the game makes and moves it.
    VisualPtr shellAt(int position) {
        VisualPtr root = space_->getClass("ShellRoot");
        EXPECT_NE(root, nullptr);
        if (root) root->gotoAndStop(position);
        return root;
    }

    // The home screen as the player sees it: every panel hidden but `shown`.
    VisualPtr homeWith(const std::string& shown = {}) {
        VisualPtr root = shellAt(10);
        for (const auto& p : kPanels)
            if (VisualPtr v = root->child(p)) v->setVisible(p == shown);
        return root;
    }

    static ClassSpace* space_;
    static Status* loaded_;
};

ClassSpace* ShellArt::space_ = nullptr;
Status* ShellArt::loaded_ = nullptr;

TEST_F(ShellArt, RootHasFifteenPositionsWithTheirLabels) {
    VisualPtr root = shellAt(1);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->totalFrames(), 15);
    EXPECT_FALSE(root->isPlaying());
    struct Case {
        int position;
        const char* label;  // "" for none
    };
    const Case cases[] = {{1, ""},
                          {2, "declaration"},
                          {3, ""},
                          {4, "ganalytics"},
                          {5, "admob"},
                          {6, "promote"},
                          {7, "coremob"},
                          {8, "native"},
                          {9, ""},
                          {10, "title1"},
                          {11, "gameselection"},
                          {12, "game page"},
                          {13, ""},
                          {14, ""},
                          {15, ""}};
    std::set<int> labelled;
    for (const auto& [label, frame] : root->symbol()->labels) labelled.insert(frame);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        if (*c.label) {
            EXPECT_EQ(root->frameOfLabel(c.label), c.position);
            root->gotoAndStop(std::string(c.label));
            EXPECT_EQ(root->currentFrame(), c.position);
        } else {
            EXPECT_EQ(labelled.count(c.position), 0u) << "a label on an unlabelled position";
        }
    }
    EXPECT_EQ(labelled.size(), 9u);
}

// Each named visual lives directly under the shell exactly at the positions
// that carry it, and nowhere else (a play button on a boot screen would take
// taps the game does not wire yet). Screens show; panels wait hidden until the
// game opens them.
TEST_F(ShellArt, NamedChildrenLiveAtTheirPositions) {
    struct Group {
        std::vector<std::string> names;
        int from, to;
        bool shown = true;
    };
    std::vector<Group> groups = {{{"Ostrel"}, 1, 1},
                                 {kBootNames, 2, 8},
                                 {kHomeNames, 10, 10},
                                 {kPanels, 1, 15, false}};
    for (int position = 1; position <= 15; ++position) {
        VisualPtr root = shellAt(position);
        ASSERT_NE(root, nullptr);
        for (const Group& g : groups) {
            bool here = position >= g.from && position <= g.to;
            for (const auto& name : g.names) {
                SCOPED_TRACE("position " + std::to_string(position) + ", " + name);
                VisualPtr v = root->child(name);
                if (!here) {
                    EXPECT_EQ(v, nullptr);
                    continue;
                }
                ASSERT_NE(v, nullptr);
                EXPECT_EQ(v->parent(), root.get());
                EXPECT_EQ(v->visible(), g.shown);
            }
        }
    }
}

TEST_F(ShellArt, ChildrenOfControlsAndPanels) {
    struct Case {
        int position;
        std::string path;  // from the shell, through direct children
        int frames;        // pictures the visual must have; 0 = any
    };
    const Case cases[] = {
        {2, "newReleaseButton/txt1", 0},
        {2, "NewDummy/txt2", 0},
        {10, "spwheel", 2},
        {10, "spwheel/sptxt", 0},
        {10, "news_btn/exm", 0},
        {3, "popupMc/continu", 0},
        {3, "pauseMc/MC", 0},
        {3, "promoyes/yes", 0},
        {3, "promoyes/no", 0},
        {3, "settMC/closebtn", 0},
        {3, "mailpop/txt", 0},
        {3, "mailpop/closebtn", 0},
        {3, "rateuspanel/closebtn", 0},
        {3, "refferalRewrdPopUp/closebtn", 0},
        {3, "Invitepopup/invitebtn", 0},
        {3, "Invitepopup/closebtn", 0},
        {3, "Invitepopup/coinbox", 0},
        {3, "SYNC_POP/cloud_alert", 2},
        {3, "saveMc/mc", 2},
        {3, "exit_panel/exitbtn", 0},
        {3, "exit_panel/cancelbtn", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        VisualPtr root = shellAt(c.position);
        VisualPtr v = root->path(c.path);
        ASSERT_NE(v, nullptr);
        if (c.frames) {
            EXPECT_EQ(v->totalFrames(), c.frames);
            v->gotoAndStop(c.frames);
            EXPECT_EQ(v->currentFrame(), c.frames);
        }
    }
    // The holder of the promotion's artwork starts empty.
    VisualPtr out = shellAt(2)->child("OutMc");
    ASSERT_NE(out, nullptr);
    EXPECT_TRUE(out->children().empty());
    EXPECT_TRUE(out->drawnShapes().empty());
    // The news marker shows only when the game says so.
    EXPECT_FALSE(shellAt(10)->path("news_btn/exm")->visible());
}

// The game switches localised texts by language id and sets field texts from
// code; both must take.
TEST_F(ShellArt, LocalisedTextsSwitchAndFieldsTakeText) {
    struct Localised {
        int position;
        std::string path, key;
    };
    const Localised texts[] = {
        {2, "newReleaseButton/txt1", "shell.newrelease"},
        {2, "NewDummy/txt2", "shell.newgame"},
        {10, "spwheel/sptxt", "shell.home.spin"},
        {10, "txt1", "shell.home.title"},
        {10, "txt2", "shell.home.tagline"},
        {10, "offlinemode", "shell.home.offline"},
        {3, "mailpop/txt", "shell.mail.text"},
    };
    for (const Localised& t : texts) {
        SCOPED_TRACE(t.path);
        VisualPtr v = shellAt(t.position)->path(t.path);
        ASSERT_NE(v, nullptr);
        ASSERT_TRUE(v->symbol() && v->symbol()->variants);
        for (const char* lang : {"german", "thailand", "Chinesetraditional", "english"}) {
            v->gotoAndStop(std::string(lang));
            EXPECT_EQ(v->shownText(), strings().get(t.key, lang)) << lang;
        }
    }
    struct Field {
        int position;
        std::string path, text;
    };
    const Field fields[] = {{2, "vtxt", "v1.0.0"},
                            {10, "txtCoins", "1250"},
                            {10, "txtCoins2", "7"},
                            {3, "Invitepopup/coinbox", "10"}};
    for (const Field& f : fields) {
        SCOPED_TRACE(f.path);
        VisualPtr v = shellAt(f.position)->path(f.path);
        ASSERT_NE(v, nullptr);
        ASSERT_NE(v->textField(), nullptr) << "not a field text";
        v->setText(f.text);
        EXPECT_EQ(v->shownText(), f.text);
    }
}

TEST_F(ShellArt, LogoWaitsAtItsFirstPictureAndStopsAtItsLast) {
    VisualPtr logo = shellAt(1)->child("Ostrel");
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->totalFrames(), 72);
    EXPECT_EQ(logo->currentFrame(), 1);
    EXPECT_FALSE(logo->isPlaying());
    logo->tick();
    EXPECT_EQ(logo->currentFrame(), 1) << "it must not run before the game starts it";

    logo->gotoAndPlay(2);
    for (int i = 0; i < 70; ++i) logo->tick();
    EXPECT_EQ(logo->currentFrame(), 72);
    EXPECT_FALSE(logo->isPlaying());
    logo->tick();
    EXPECT_EQ(logo->currentFrame(), 72);
    // A finished logo: every piece in place and fully shown at the end.
    for (const auto& piece : logo->children()) {
        SCOPED_TRACE(piece->name());
        EXPECT_DOUBLE_EQ(piece->alpha(), 1.0);
        EXPECT_NEAR(piece->scaleX(), 1.0, 1e-9);
        EXPECT_NEAR(piece->scaleY(), 1.0, 1e-9);
    }
    // ... and nothing of it shows before it starts.
    logo->gotoAndStop(1);
    for (const auto& piece : logo->children()) EXPECT_EQ(piece->alpha(), 0.0) << piece->name();
}

// Taps land on the button itself (not on its label) over at least 56 x 56 px,
// and nothing drawn later covers it.
void expectTappable(Visual& root, const std::string& path) {
    SCOPED_TRACE(path);
    VisualPtr b = root.path(path);
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->handCursor());
    Rect r = b->bounds();
    EXPECT_GE(r.w, kMinHit);
    EXPECT_GE(r.h, kMinHit);
    double cx = r.x + r.w / 2, cy = r.y + r.h / 2, d = kMinHit / 2 - 1;
    for (Point p : {Point{cx, cy}, Point{cx - d, cy - d}, Point{cx + d, cy - d},
                    Point{cx - d, cy + d}, Point{cx + d, cy + d}}) {
        EXPECT_EQ(root.hitTest(p), b.get()) << "at " << p.x << ", " << p.y;
    }
}

TEST_F(ShellArt, HomeButtonsTakeTheTapWithRoomToSpare) {
    VisualPtr root = homeWith();
    for (const auto& name : kHomeButtons) expectTappable(*root, name);
    VisualPtr boot = shellAt(2);
    for (const auto& p : kPanels) boot->child(p)->setVisible(false);
    expectTappable(*boot, "newReleaseButton");
}

TEST_F(ShellArt, PanelButtonsTakeTheTapWithRoomToSpare) {
    const std::pair<const char*, const char*> cases[] = {
        {"popupMc", "continu"},       {"pauseMc", "MC"},
        {"promoyes", "yes"},          {"promoyes", "no"},
        {"settMC", "closebtn"},       {"mailpop", "closebtn"},
        {"rateuspanel", "closebtn"},  {"refferalRewrdPopUp", "closebtn"},
        {"Invitepopup", "invitebtn"}, {"Invitepopup", "closebtn"},
        {"exit_panel", "exitbtn"},    {"exit_panel", "cancelbtn"},
    };
    for (const auto& [panel, button] : cases) {
        VisualPtr root = homeWith(panel);
        expectTappable(*root, std::string(panel) + "/" + button);
    }
}

// A shown panel dims the stage and keeps taps from the home screen under it;
// hiding it is all it takes to give them back.
TEST_F(ShellArt, PanelsBlockTheScreenUnderThemUntilHidden) {
    VisualPtr plain = homeWith();
    Rect play = plain->child("play_mc")->bounds();
    Point spots[] = {
        {play.x + play.w / 2, play.y + play.h / 2}, {kEdge + 30, kEdge + 30}, {1200, 680}};
    for (const auto& panel : kModalPanels) {
        SCOPED_TRACE(panel);
        VisualPtr root = homeWith(panel);
        VisualPtr p = root->child(panel);
        for (Point at : spots) {
            Visual* hit = root->hitTest(at);
            ASSERT_NE(hit, nullptr) << at.x << ", " << at.y;
            bool inside = false;
            for (Visual* v = hit; v; v = v->parent()) inside |= v == p.get();
            EXPECT_TRUE(inside) << "a tap at " << at.x << ", " << at.y << " reached "
                                << hit->name();
        }
        p->setVisible(false);
        EXPECT_EQ(root->hitTest(spots[0]), root->child("play_mc").get());
    }
}

// Controls keep the stage margin; only their drop shadows may reach a few
// pixels further down.
TEST_F(ShellArt, HomeControlsKeepTheStageMargin) {
    VisualPtr root = homeWith();
    for (const auto& name : kHomeNames) {
        SCOPED_TRACE(name);
        Rect r = root->child(name)->bounds();
        EXPECT_GE(r.x, kEdge - 1);
        EXPECT_GE(r.y, kEdge - 1);
        EXPECT_LE(r.right(), Renderer::kWidth - kEdge + 1);
        EXPECT_LE(r.bottom(), Renderer::kHeight - kEdge + 6);
    }
}

// Every text the art draws, in every language: the string exists, has a
// font, and fits: button labels and titles on one line with room at the
// ends, body texts in three lines, small print in two.
TEST_F(ShellArt, TextsExistAndFitInEveryLanguage) {
    struct Text {
        const Shape* shape;
        std::string where;
        bool inButton;
    };
    std::vector<Text> found;
    std::set<const Symbol*> seen;
    std::function<void(const Symbol&, bool)> walk = [&](const Symbol& s, bool inButton) {
        if (!seen.insert(&s).second) return;
        bool button = inButton || s.hand;
        for (const auto& rs : s.shapes) {
            if (rs.shape.kind != Shape::Kind::Text || rs.shape.textKey.empty()) continue;
            found.push_back({&rs.shape, s.name, button});
            // A localised text has the same shape on each language's picture.
            if (s.variants) break;
        }
        for (const auto& c : s.children) walk(*c.symbol, button);
    };
    walk(*space_->symbol("ShellRoot"), false);
    ASSERT_FALSE(found.empty());

    for (const Text& t : found) {
        const Shape& s = *t.shape;
        EXPECT_EQ(s.textKey.rfind("shell.", 0), 0u) << s.textKey << " in " << t.where;
        for (const auto& lang : languageIds()) {
            SCOPED_TRACE(t.where + ": " + s.textKey + " in " + lang);
            ASSERT_TRUE(strings().has(s.textKey, lang));
            const std::string& text = strings().get(s.textKey, lang);
            ASSERT_FALSE(text.empty());
            EXPECT_EQ(missingGlyphs(text, s.style), 0);
            if (s.style.width <= 0) continue;
            TextStyle oneLine = s.style;
            oneLine.width = 0;
            TextMetrics single = measureText(text, oneLine);
            TextMetrics wrapped = measureText(text, s.style);
            int lines = int(std::lround(wrapped.height / single.height));
            if (t.inButton || s.style.size >= 30) {
                EXPECT_EQ(lines, 1) << "\"" << text << "\"";
                if (t.inButton) {
                    EXPECT_LE(single.width, s.style.width - 16) << "\"" << text << "\"";
                }
            } else {
                EXPECT_LE(lines, s.style.size <= 18 ? 2 : 3) << "\"" << text << "\"";
            }
        }
    }
}

// However long a language's text, it stays on its card and off the buttons.
TEST_F(ShellArt, PanelTextsClearTheirButtonsInEveryLanguage) {
    for (const auto& lang : languageIds()) {
        strings().setCurrent(lang);
        for (const auto& panel : kPanels) {
            SCOPED_TRACE(panel + " in " + lang);
            VisualPtr root = homeWith(panel);
            VisualPtr p = root->child(panel);
            std::vector<std::pair<std::string, Rect>> texts, buttons;
            for (const Shape* s : p->drawnShapes()) {
                if (s->kind != Shape::Kind::Text || s->textKey.empty()) continue;
                Rect b = textBox(strings().get(s->textKey, lang), s->style);
                texts.push_back({s->textKey, {s->box.x + b.x, s->box.y + b.y, b.w, b.h}});
            }
            for (const auto& c : p->children()) {
                if (c->symbol() && c->symbol()->variants) texts.push_back({c->name(), c->bounds()});
                if (c->handCursor()) buttons.push_back({c->name(), c->bounds()});
            }
            Rect card = p->bounds();
            for (const auto& [what, t] : texts) {
                EXPECT_GE(t.y, card.y) << what;
                EXPECT_LE(t.bottom(), card.bottom()) << what;
                for (const auto& [name, b] : buttons)
                    EXPECT_FALSE(t.intersects(b)) << what << " runs into " << name;
            }
        }
    }
    strings().setCurrent("english");
}

TEST_F(ShellArt, SoundsSynthesise) {
    auto names = space_->soundNames("shell");
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()),
              std::set<std::string>(kSounds.begin(), kSounds.end()));
    for (const auto& name : kSounds) {
        SCOPED_TRACE(name);
        Value recipe = space_->soundRecipe(name);
        ASSERT_TRUE(recipe.isMap());
        auto pcm = synthesize(recipe);
        ASSERT_TRUE(pcm.ok()) << pcm.error();
        EXPECT_GT(pcm->durationMs(), 20);
        bool loud = false;
        for (int16_t s : pcm->samples) loud |= std::abs(int(s)) > 3000;
        EXPECT_TRUE(loud) << "silent";
    }
    // The two music loops last long enough not to nag.
    for (const char* loop : {"bgSnd", "congg_1"}) {
        auto pcm = synthesize(space_->soundRecipe(loop));
        ASSERT_TRUE(pcm.ok());
        EXPECT_GT(pcm->durationMs(), 8000) << loop;
    }
}

// ---- pictures to look at -------------------------------------------------------

struct Rgb {
    int r, g, b;
};

Rgb pixelAt(const std::string& png, int x, int y) {
    cairo_surface_t* s = cairo_image_surface_create_from_png(png.c_str());
    Rgb out{-1, -1, -1};
    if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
        cairo_surface_flush(s);
        const unsigned char* row =
            cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s);
        uint32_t p = reinterpret_cast<const uint32_t*>(row)[x];
        out = {int(p >> 16 & 255), int(p >> 8 & 255), int(p & 255)};
    }
    cairo_surface_destroy(s);
    return out;
}

class ShellPictures : public ShellArt {
protected:
    void SetUp() override {
        ShellArt::SetUp();
        dir_ = std::filesystem::path(BRISVANE_BINARY_DIR) / "shell-art";
        std::error_code ec;
        std::filesystem::create_directories(dir_, ec);
    }
    std::string shot(const Visual& root, const std::string& name) {
        std::string p = (dir_ / (name + ".png")).string();
        EXPECT_TRUE(renderer_.writePng(root, p)) << p;
        return p;
    }
    std::filesystem::path dir_;
    Renderer renderer_;
};

TEST_F(ShellPictures, LogoBootAndHome) {
    VisualPtr root = shellAt(1);
    for (const auto& p : kPanels) root->child(p)->setVisible(false);
    VisualPtr logo = root->child("Ostrel");
    for (int picture : {1, 12, 24, 36, 48, 72}) {
        logo->gotoAndStop(picture);
        shot(*root, "logo-" + std::to_string(picture));
    }
    root->gotoAndStop("declaration");
    for (const auto& p : kPanels) root->child(p)->setVisible(false);
    shot(*root, "boot");

    VisualPtr home = homeWith();
    Rect play = home->child("play_mc")->bounds();
    int px = int(play.x + 24), py = int(play.y + play.h / 2);
    std::string plain = shot(*home, "home");
    home->child("spwheel")->gotoAndStop(2);
    home->path("news_btn/exm")->setVisible(true);
    shot(*home, "home-spin-ready");
    home->child("popupMc")->setVisible(true);
    std::string paused = shot(*home, "home-resume");

    // The play button is teal, and the resume popup's backdrop dims it.
    Rgb teal = pixelAt(plain, px, py), dimmed = pixelAt(paused, px, py);
    EXPECT_GT(teal.g, teal.r + 60);
    EXPECT_GT(teal.b, teal.r + 40);
    EXPECT_LT(dimmed.g, teal.g / 2);
}

TEST_F(ShellPictures, EveryPanelOverTheHomeScreen) {
    for (const auto& panel : kPanels) {
        VisualPtr root = homeWith(panel);
        shot(*root, "panel-" + panel);
    }
    VisualPtr root = homeWith("saveMc");
    root->path("saveMc/mc")->gotoAndStop(2);
    root->child("SYNC_POP")->setVisible(true);
    root->path("SYNC_POP/cloud_alert")->gotoAndStop(2);
    shot(*root, "panel-saved-and-sync-alert");
}

// The longest languages and the other scripts, to check by eye.
TEST_F(ShellPictures, HomeAndPopupInOtherLanguages) {
    for (const char* lang : {"german", "russian", "arabic", "thailand", "hindi", "japanese"}) {
        strings().setCurrent(lang);
        VisualPtr root = homeWith();
        shot(*root, std::string("home-") + lang);
        root->child("popupMc")->setVisible(true);
        shot(*root, std::string("home-resume-") + lang);
        VisualPtr boot = shellAt(2);
        for (const auto& p : kPanels) boot->child(p)->setVisible(false);
        shot(*boot, std::string("boot-") + lang);
    }
    strings().setCurrent("english");
}

}  // namespace
}  // namespace bv
