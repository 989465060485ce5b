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
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "render/render.h"
#include "tests/render/support/png_pixels.h"
#include "runtime/strings.h"
#include "runtime/symbols.h"
#include "runtime/synth.h"
#include "runtime/text.h"

namespace bv {
namespace {

using test::pixelAt;
using test::Rgb;

constexpr int kEdge = 32;  // controls keep this far from the stage edges
// The smallest side, in stage pixels, a tappable control may have. expectTappable demands it of
// the bounds and also taps near the corners of a square of this size, so a control that is large
// enough but partly covered still fails.
constexpr double kMinHit = 56;
// Positions of the shell's timeline. The root test ties them to the labels title1, gameselection
// and game page, so moving a screen means changing these numbers and that table together.
constexpr int kHome = 10, kSelect = 11, kPage = 12;
constexpr int kEndPage = 15;  // the grid's end page, after page 7
// The privacy strip's x on page 1 and the page width, as the game slides it;
// the card's reading window that shows one page.
constexpr double kPrivacyPage1X = 112, kPrivacyPageW = 600;
// In stage coordinates, like the boxes of collectLayout it is compared with. Moving the strip's x
// from 112 to 112 - 600 = -488 is what brings page 2 into it.
const Rect kPrivacyWindow{344, 140, 592, 424};

// Every panel of the shell, bottom to top; the game hides them at start-up.
const std::vector<std::string> kPanels = {"pauseMc",
                                          "BonusBox",
                                          "key_converter_popup",
                                          "beginner_pop",
                                          "Daily_Gift",
                                          "RewardBox",
                                          "ratemepanel",
                                          "socialPopUps",
                                          "mcHint11PuzzleContainer",
                                          "mcSkipPuzzleContainer",
                                          "mcSkipyes",
                                          "mcWalkthrough",
                                          "skipvideocontainer",
                                          "GliterMC",
                                          "glitterpopup",
                                          "settMC",
                                          "languagePanel",
                                          "Titlecontinue5",
                                          "download_popup",
                                          "level_load_popup",
                                          "level_delete_popup",
                                          "nointernet_popup",
                                          "privacy",
                                          "mailpop",
                                          "rateuspanel",
                                          "refferalRewrdPopUp",
                                          "mcEarnCoins",
                                          "Invitepopup",
                                          "spinmc",
                                          "mcGiftNotFound",
                                          "adspanel",
                                          "rewardpop",
                                          "promoyes",
                                          "loginpopup",
                                          "RT_POP",
                                          "SYNC_POP",
                                          "GL",
                                          "saveMc",
                                          "RS_POP",
                                          "exit_panel",
                                          "NG",
                                          "popupMc"};

// Notes that slide in and the language chooser's continue button: they lie
// over the screen without keeping taps from it.
const std::set<std::string> kNotModal = {"saveMc",         "RS_POP",         "NG", "glitterpopup",
                                         "Titlecontinue5", "mcGiftNotFound", "GL"};

// Carried together at positions 2 to 8. vtxt is a field that takes text from code, and OutMc is a
// holder that must start empty.
const std::vector<std::string> kBootNames = {"vtxt", "OuterFrame", "newReleaseButton", "OutMc",
                                             "NewDummy"};

const std::vector<std::string> kHomeOnly = {
    "play_mc",        "earncoin_mc", "earncoin_mc2", "spwheel", "set_mc",
    "downlolad_btn1", "txtCoins",    "txtCoins2",    "txt1",    "txt2"};

// Controls of both the home screen and the level select.
const std::vector<std::string> kBothScreens = {"bonus",       "moregames_mc", "sharebtn",
                                               "inviteshare", "support",      "news_btn",
                                               "offlinemode", "mcGiftBox"};

// mcgameSelect is the localised title while mcgameSelect1 is a button; the names differ in one
// character but the tests ask different things of them.
const std::vector<std::string> kSelectNames = {
    "TotalLevel",    "prevBtn", "nextBtn",   "hme",           "mcgameSelect",
    "mcgameSelect1", "Credit",  "settingmc", "downlolad_btn", "earnbtn",
    "earnbtnkey",    "coinTxt", "keyTxt",    "earntxt"};

// The level page: what shows while a level loads, and what waits hidden.
const std::vector<std::string> kPageShown = {"LoaderBar", "loadTxt", "MC1"};
// Hidden until the game reveals them; the tests of taps, margin and layout make them visible
// themselves.
const std::vector<std::string> kPageHidden = {"LoaderBar1", "weak", "txtInfo1", "refresBtn",
                                              "Homebtn"};

// The tappable part of the home screen's names. The ones left out, such as txtCoins, txt1 and
// offlinemode, are checked for presence and margin but not for taps.
const std::vector<std::string> kHomeButtons = {
    "play_mc",        "earncoin_mc",  "earncoin_mc2", "spwheel",     "bonus",   "set_mc",
    "downlolad_btn1", "moregames_mc", "sharebtn",     "inviteshare", "support", "news_btn"};

const std::vector<std::string> kSelectButtons = {
    "prevBtn",  "nextBtn",       "hme",          "settingmc", "support",
    "news_btn", "earnbtn",       "earnbtnkey",   "Credit",    "mcgameSelect1",
    "bonus",    "downlolad_btn", "moregames_mc", "sharebtn",  "inviteshare"};

// Compared as a whole with the sounds the library carries, so a new sound in the library has to be
// added here as well.
const std::vector<std::string> kSounds = {
    "bgSnd", "congg_1",  "clickingSnd",   "coinsnd1", "spinwheelrotate",
    "rrpop", "spingift", "coinsmovement", "clapping", "coincollect"};

// Returns the bytes unchanged. A missing or unreadable file is not reported here: the result is
// then an empty string, which goes to the library loader as its input.
std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Loads the strings and the library once per suite, while each test makes its own tree of visuals
// and may change it freely. ShellPictures derives from this class, and GoogleTest runs the suite's
// set-up and tear-down again for it.
class ShellArt : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        strings().loadDir(BRISVANE_SOURCE_DIR "/assets/strings");
        strings().setCurrent("english");
        space_ = new ClassSpace;
        // The result is kept instead of checked here, so that SetUp can show the loader's message
        // in each test.
        loaded_ = new Status(space_->loadLibraryJson(
            "shell", readFile(BRISVANE_SOURCE_DIR "/assets/shell/library.json")));
    }
    static void TearDownTestSuite() {
        delete space_;
        delete loaded_;
    }

    // A fatal failure here makes GoogleTest skip the test body, so tests may use the library
    // without asking whether it loaded. The language is set back each time because tests that walk
    // through the languages can stop early at an assertion, before their own last line restores
    // English.
    void SetUp() override {
        ASSERT_TRUE(loaded_->ok()) << loaded_->error();
        strings().setCurrent("english");
    }

    // A fresh shell at a position, as the game makes and moves it.
    VisualPtr shellAt(int position) {
        // Each call makes a new instance from the class, so what one test or case moves, hides or
        // writes does not reach the next. On a missing class the failure is recorded and null
        // returned.
        VisualPtr root = space_->getClass("ShellRoot");
        EXPECT_NE(root, nullptr);
        if (root) root->gotoAndStop(position);
        return root;
    }

    // A screen as the player sees it: every panel hidden but those shown.
    VisualPtr screenWith(int position, const std::set<std::string>& shown = {}) {
        // Only names listed in kPanels are affected. A name in shown that is not among them,
        // Credit_popup for example, is silently ignored and has to be made visible by the test
        // itself.
        VisualPtr root = shellAt(position);
        for (const auto& p : kPanels)
            if (VisualPtr v = root->child(p)) v->setVisible(shown.count(p) != 0);
        return root;
    }
    VisualPtr homeWith(const std::string& shown = {}) {
        return screenWith(kHome,
                          shown.empty() ? std::set<std::string>{} : std::set<std::string>{shown});
    }
    // The level select on a page of its grid.
    VisualPtr selectOn(int gridState) {
        VisualPtr root = screenWith(kSelect);
        // The child is used without a null check; the test of the named children is what guards
        // that TotalLevel exists at the select position.
        root->child("TotalLevel")->gotoAndStop(gridState);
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
    // The root must stand still: were it playing, ticks would carry the shell from one screen to
    // the next.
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
    // Gathers positions, not label names, so two labels on one position count once here. The final
    // count of nine means nine labelled positions: 2, 4 to 8 and 10 to 12.
    for (const auto& [label, frame] : root->symbol()->labels) labelled.insert(frame);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        // Tests the first character, so the empty label takes the else branch. A labelled position
        // is checked both ways: looked up by name, and reached by a jump to the name.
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
// taps the game does not wire yet). Screens show; panels and the parts of the
// loading view that the game reveals wait hidden.
TEST_F(ShellArt, NamedChildrenLiveAtTheirPositions) {
    struct Group {
        std::vector<std::string> names;
        std::set<int> positions;
        bool shown = true;
    };
    std::set<int> all;
    for (int p = 1; p <= 15; ++p) all.insert(p);
    // Each row is checked at all fifteen positions, not just its own. play_mc, from kHomeOnly,
    // must exist at 10 and be null at the other fourteen. A visual added to a further position
    // therefore fails until its set of positions here is widened.
    const std::vector<Group> groups = {
        {{"Ostrel"}, {1}},
        {kBootNames, {2, 3, 4, 5, 6, 7, 8}},
        {kHomeOnly, {kHome}},
        {kBothScreens, {kHome, kSelect}},
        {kSelectNames, {kSelect}},
        {{"Credit_popup"}, {kSelect}, false},
        {kPageShown, {kPage}},
        {kPageHidden, {kPage}, false},
        // The home screen sets the level's earn button and wires it; a level shows it.
        {{"earnbtn1"}, {kHome, kSelect, kPage}, false},
        {{"GiftTimer"}, {kSelect}, false},
        {kPanels, all, false}};
    for (int position = 1; position <= 15; ++position) {
        VisualPtr root = shellAt(position);
        ASSERT_NE(root, nullptr);
        for (const Group& g : groups) {
            bool here = g.positions.count(position) != 0;
            for (const auto& name : g.names) {
                SCOPED_TRACE("position " + std::to_string(position) + ", " + name);
                VisualPtr v = root->child(name);
                // child() must give null here, so the visual has to be absent and not merely
                // hidden.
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
    // Most rows use position 3, but since the panels are carried at each of the fifteen positions
    // another one would do as well. Paths are followed with the visuals as placed, so a child that
    // exists only on a later picture does not belong in this table; the holders further down have
    // a flip for that.
    const Case cases[] = {
        {2, "newReleaseButton/txt1", 0},
        {2, "NewDummy/txt2", 0},
        {10, "spwheel", 2},
        {10, "spwheel/sptxt", 0},
        {10, "news_btn/exm", 0},
        {11, "news_btn/exm", 0},
        {11, "TotalLevel", 15},
        {11, "Credit_popup/closebtn", 0},
        {12, "LoaderBar", 100},
        {12, "refresBtn/txt", 0},
        {3, "popupMc/continu", 0},
        {3, "pauseMc/MC", 0},
        {3, "pauseMc/pause_text", 0},
        {3, "pauseMc/promo_mc", 2},
        {3, "pauseMc/promo_mc/Gplay_btn", 0},
        {3, "pauseMc/promo_mc/catagory_text", 0},
        {3, "promoyes/txt1", 0},
        {3, "promoyes/yes/yestxt", 0},
        {3, "promoyes/no/notxt", 0},
        {3, "settMC", 2},
        {3, "settMC/btnSound", 2},
        {3, "settMC/btnSound/txt1", 0},
        {3, "settMC/btnMute", 2},
        {3, "settMC/btnMute/contact", 0},
        {3, "settMC/languag", 0},
        {3, "settMC/privacy", 0},
        {3, "settMC/contact", 0},
        {3, "settMC/rateus", 0},
        {3, "settMC/LoadcloudSave", 0},
        {3, "settMC/leader_mc", 0},
        {3, "settMC/gplayLogin", 0},
        {3, "settMC/switchAcc", 0},
        {3, "settMC/playbtn", 0},
        {3, "settMC/clos", 0},
        {3, "settMC/txt1", 0},
        {3, "settMC/txt101", 0},
        {3, "privacy/txt1", 0},
        {3, "privacy/mc/pages", 0},
        {3, "privacy/mc/ct", 0},
        {3, "privacy/nxt", 0},
        {3, "privacy/prev", 0},
        {3, "privacy/cls", 0},
        {3, "loginpopup/txt1", 0},
        {3, "loginpopup/txt2", 0},
        {3, "loginpopup/loginBtn/txt", 0},
        {3, "loginpopup/clbtn", 0},
        {3, "RT_POP/txt1", 0},
        {3, "RT_POP/txt2", 0},
        {3, "RT_POP/pros", 0},
        {3, "RT_POP/btnClose", 0},
        {3, "mailpop/txt", 0},
        {3, "mailpop/mailostrel", 0},
        {3, "mailpop/fbostrel", 0},
        {3, "mailpop/tweetostrel", 0},
        {3, "mailpop/instaostrel", 0},
        {3, "mailpop/Wappostrel", 0},
        {3, "mailpop/btnClose", 0},
        {3, "rateuspanel/closebtn", 0},
        {3, "refferalRewrdPopUp/closeBtn", 0},
        {3, "refferalRewrdPopUp/claimBtn", 0},
        {3, "refferalRewrdPopUp/txtCoins", 0},
        {3, "refferalRewrdPopUp/cointxt", 0},
        {3, "refferalRewrdPopUp/coin1", 14},
        {3, "Invitepopup/invitebtn", 0},
        {3, "Invitepopup/closebtn", 0},
        {3, "Invitepopup/coinbox", 0},
        {3, "SYNC_POP/cloud_alert", 2},
        {3, "SYNC_POP/cloud_alert/txt2", 0},
        {3, "SYNC_POP/txt1", 0},
        {3, "SYNC_POP/txt3", 0},
        {3, "SYNC_POP/txt4", 0},
        {3, "SYNC_POP/txt5", 0},
        {3, "SYNC_POP/txt6", 0},
        {3, "SYNC_POP/txt7", 0},
        {3, "SYNC_POP/txt8", 0},
        {3, "SYNC_POP/ktxt1", 0},
        {3, "SYNC_POP/ktxt2", 0},
        {3, "SYNC_POP/lvl_count", 0},
        {3, "SYNC_POP/lvl_count_local", 0},
        {3, "SYNC_POP/coin_count", 0},
        {3, "SYNC_POP/coin_count_local", 0},
        {3, "SYNC_POP/key_count", 0},
        {3, "SYNC_POP/key_count_local", 0},
        {3, "SYNC_POP/LoadcloudSave/txt", 0},
        {3, "SYNC_POP/LoadlocalSave/txt", 0},
        {3, "SYNC_POP/btnClose", 0},
        {3, "SYNC_POP/alert/txt1", 0},
        {3, "SYNC_POP/alert/sure_txt", 2},
        {3, "SYNC_POP/alert/sure_txt/txt2", 0},
        {3, "SYNC_POP/alert/yes/txt1", 0},
        {3, "SYNC_POP/alert/no/txt1", 0},
        {3, "saveMc/mc", 12},
        {3, "saveMc/failed/txt", 0},
        {3, "exit_panel/exit_btn/txt", 0},
        {3, "exit_panel/enter_inside/txt", 0},
        {3, "exit_panel/skp", 0},
        {3, "exit_panel/skip1", 0},
        {3, "exit_panel/promo_mc", 2},
        {3, "key_converter_popup/txtCoins", 0},
        {3, "key_converter_popup/txtKeys", 0},
        {3, "key_converter_popup/txt", 0},
        {3, "key_converter_popup/convert_btn/txt", 0},
        {3, "key_converter_popup/coin1", 14},
        {3, "beginner_pop/beginer", 0},
        {3, "beginner_pop/expert", 0},
        {3, "beginner_pop/txt1", 0},
        {3, "beginner_pop/txt2", 0},
        {3, "beginner_pop/txt3", 0},
        {3, "languagePanel/lang_btn", 0},
        {3, "languagePanel/mcClose", 0},
        {3, "Titlecontinue5", 25},
        {3, "download_popup", 2},
        {3, "download_popup/closeBtn", 0},
        {3, "level_load_popup/yes_btn", 0},
        {3, "level_load_popup/no_btn", 0},
        {3, "level_delete_popup/yes_btn", 0},
        {3, "level_delete_popup/no_btn", 0},
        {3, "level_load_popup/chk_box", 2},
        {3, "level_load_popup/txt1", 0},
        {3, "level_load_popup/txt2", 0},
        {3, "level_load_popup/txt3", 0},
        {3, "level_load_popup/txt4", 0},
        {3, "level_delete_popup/chk_box", 2},
        {3, "level_delete_popup/txt1", 0},
        {3, "level_delete_popup/txt2", 0},
        {3, "level_delete_popup/txt3", 0},
        {3, "level_delete_popup/txt4", 0},
        {3, "level_delete_popup/txt5", 0},
        {3, "nointernet_popup/txtInfo1", 0},
        {3, "nointernet_popup/close_btn", 0},
        {3, "mcEarnCoins/p1", 2},
        {3, "mcEarnCoins/p2", 2},
        {3, "mcEarnCoins/pros1", 0},
        {3, "mcEarnCoins/txtCoins", 0},
        {3, "mcEarnCoins/txtCoins2", 0},
        {3, "mcEarnCoins/coin_btn", 0},
        {3, "mcEarnCoins/btnClose", 0},
        {3, "ratemepanel", 2},
        {3, "socialPopUps", 2},
        {3, "glitterpopup", 45},
        {3, "GliterMC", 4},
        {3, "mcSkipPuzzleContainer", 2},
        {3, "mcWalkthrough/txtCoins", 0},
        {3, "mcWalkthrough/btnConfirm", 0},
        {3, "mcWalkthrough/btnClose", 0},
        {3, "mcHint11PuzzleContainer/mcHint11Puzzle", 2},
        {3, "mcHint11PuzzleContainer/mcHint11Puzzle/txt1", 0},
        {3, "mcHint11PuzzleContainer/mcHint11Puzzle/txt5", 0},
        {3, "mcHint11PuzzleContainer/mcHint11Puzzle/txt6", 0},
        {3, "mcHint11PuzzleContainer/mcHint11Puzzle/txt7", 0},
        {3, "mcHint11PuzzleContainer/mcHint11Puzzle/txt8", 0},
        {3, "mcHint11PuzzleContainer/mcHint11Puzzle/btnConfirm", 0},
        {3, "mcHint11PuzzleContainer/mcHint11Puzzle/btnConfirm1", 0},
        {3, "mcHint11PuzzleContainer/mcHint11Puzzle/btnConfirm_ADS", 0},
        {3, "mcHint11PuzzleContainer/mcHint11Puzzle/pros", 0},
        {3, "mcHint11PuzzleContainer/mcHint11Puzzle/btnClose", 0},
        {3, "mcHint11PuzzleContainer/mcHint11Puzzle/txtCoins", 0},
        {3, "adspanel/txt77", 0},
        {3, "adspanel/txt78", 0},
        {3, "adspanel/txt79", 0},
        {3, "adspanel/btnClose", 0},
        {3, "rewardpop", 2},
        {3, "rewardpop/xtxt", 0},
        {3, "rewardpop/txtCoins", 0},
        {3, "rewardpop/TtxtKey", 0},
        {3, "rewardpop/clm1", 0},
        {3, "rewardpop/txt2", 0},
        {3, "rewardpop/txt3", 0},
        {3, "rewardpop/txt4x", 0},
        {3, "rewardpop/coin1", 11},
        {3, "rewardpop/key1", 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // A new shell per row, since the jump below would otherwise leave a visual on another
        // picture for the rows after it.
        VisualPtr root = shellAt(c.position);
        VisualPtr v = root->path(c.path);
        ASSERT_NE(v, nullptr);
        if (c.frames) {
            EXPECT_EQ(v->totalFrames(), c.frames);
            // Going to the last picture and reading it back checks that it can be reached, beyond
            // the count alone.
            v->gotoAndStop(c.frames);
            EXPECT_EQ(v->currentFrame(), c.frames);
        }
    }
    // Button names run from l1 to l25, with a small letter L in front. Of the two pictures, the
    // second is the one the picture test turns to for the chosen language.
    for (int n = 1; n <= 25; ++n) {
        VisualPtr b = shellAt(3)->path("languagePanel/l" + std::to_string(n));
        ASSERT_NE(b, nullptr) << n;
        EXPECT_EQ(b->totalFrames(), 2) << n;
    }
    // Holders start empty: the promotions' artwork and the level go in there.
    struct Holder {
        int position;
        std::string path;
        std::string flip;  // a visual to move to its picture 2 first, where the holder lives
    };
    const Holder holders[] = {{2, "OutMc", ""},
                              {12, "MC1", ""},
                              {3, "exit_panel/promo_mc/exit_promo", "exit_panel/promo_mc"},
                              {3, "pauseMc/promo_mc/exit_promo", "pauseMc/promo_mc"}};
    for (const Holder& h : holders) {
        SCOPED_TRACE(h.path);
        VisualPtr root = shellAt(h.position);
        // exit_promo is looked for only after promo_mc is on picture 2; the flip has to come
        // before the lookup, which follows the children present at that moment.
        if (!h.flip.empty()) root->path(h.flip)->gotoAndStop(2);
        VisualPtr v = root->path(h.path);
        ASSERT_NE(v, nullptr);
        EXPECT_TRUE(v->children().empty());
        EXPECT_TRUE(v->drawnShapes().empty());
    }
    // The level's holder lies at the shell's origin, so content placed in it is not shifted
    // against the stage.
    VisualPtr mc1 = shellAt(kPage)->child("MC1");
    EXPECT_DOUBLE_EQ(mc1->x(), 0.0);
    EXPECT_DOUBLE_EQ(mc1->y(), 0.0);
    // Markers and alternatives show only when the game says so.
    EXPECT_FALSE(shellAt(kHome)->path("news_btn/exm")->visible());
    EXPECT_FALSE(shellAt(kSelect)->path("news_btn/exm")->visible());
    // skp and skip1 are two texts of the same panel, with the keys shell.exit.text and
    // shell.exit.level. The first shows from the start, and the second waits until the two are
    // swapped.
    EXPECT_TRUE(shellAt(3)->path("exit_panel/skp")->visible());
    EXPECT_FALSE(shellAt(3)->path("exit_panel/skip1")->visible());
    EXPECT_FALSE(shellAt(3)->path("languagePanel/mcClose")->visible());
}

// The game switches localised texts by language id and sets field texts from
// code; both must take.
TEST_F(ShellArt, LocalisedTextsSwitchAndFieldsTakeText) {
    struct Localised {
        int position;
        std::string path, key;
        int gridState = 0;  // the grid's picture to show first; 0 = as placed
    };
    // Each row ties a visual to its string key. What the visual shows is compared with the string
    // table, not with literal text, so translations may change without touching this list. One key
    // may serve several visuals, as shell.settings.signin does for the settings and the sign-in
    // panel.
    const Localised texts[] = {
        {2, "newReleaseButton/txt1", "shell.newrelease"},
        {2, "NewDummy/txt2", "shell.newgame"},
        {10, "spwheel/sptxt", "shell.home.spin"},
        {10, "txt1", "shell.home.title"},
        {10, "txt2", "shell.home.tagline"},
        {10, "offlinemode", "shell.home.offline"},
        {11, "offlinemode", "shell.home.offline"},
        {11, "mcgameSelect", "shell.select.title"},
        {11, "earntxt", "shell.select.earn"},
        {11, "TotalLevel/mg", "shell.common.levels", kEndPage},
        {11, "TotalLevel/s", "shell.end.last", kEndPage},
        {11, "TotalLevel/d", "shell.end.more", kEndPage},
        {11, "TotalLevel/f", "shell.end.wish", kEndPage},
        {12, "loadTxt", "shell.page.loading"},
        {12, "weak", "shell.page.slow"},
        {12, "txtInfo1/why/txt", "shell.page.error"},
        {12, "refresBtn/txt", "shell.page.retry"},
        {3, "mailpop/txt", "shell.mail.text"},
        {3, "mailpop/mailostrel/txt", "shell.mail.button"},
        {3, "pauseMc/pause_text", "shell.pause.text"},
        {3, "pauseMc/promo_mc/catagory_text", "shell.promo.caption"},
        {3, "exit_panel/skp", "shell.exit.text"},
        {3, "exit_panel/skip1", "shell.exit.level"},
        {3, "exit_panel/exit_btn/txt", "shell.exit.button"},
        {3, "exit_panel/enter_inside/txt", "shell.cancel"},
        {3, "promoyes/txt1", "shell.link.text"},
        {3, "promoyes/yes/yestxt", "shell.yes"},
        {3, "promoyes/no/notxt", "shell.no"},
        {3, "key_converter_popup/txt", "shell.keys.text"},
        {3, "key_converter_popup/convert_btn/txt", "shell.keys.convert"},
        {3, "beginner_pop/txt1", "shell.begin.title"},
        {3, "beginner_pop/txt2", "shell.begin.beginnertext"},
        {3, "beginner_pop/txt3", "shell.begin.experttext"},
        {3, "languagePanel/lang_btn", "shell.lang.name"},
        {3, "nointernet_popup/txtInfo1", "shell.nointernet.text"},
        {3, "level_load_popup/txt1", "shell.levelload.title"},
        {3, "level_load_popup/txt3", "shell.confirm.dontask"},
        {3, "level_delete_popup/txt1", "shell.leveldelete.title"},
        {3, "level_delete_popup/txt5", "shell.leveldelete.pack"},
        {3, "mcEarnCoins/coin_btn", "shell.earn.coins"},
        {3, "mcHint11PuzzleContainer/mcHint11Puzzle/txt1", "shell.hint.short"},
        {3, "mcHint11PuzzleContainer/mcHint11Puzzle/txt5", "shell.hint.price"},
        {3, "mcHint11PuzzleContainer/mcHint11Puzzle/txt7", "shell.hint.video"},
        {3, "mcHint11PuzzleContainer/mcHint11Puzzle/btnConfirm_ADS", "shell.walk.watch"},
        {3, "mcHint11PuzzleContainer/mcHint11Puzzle/btnConfirm/txt", "shell.earn.title"},
        {3, "adspanel/txt77", "shell.ads.title"},
        {3, "adspanel/txt78", "shell.ads.text"},
        {3, "adspanel/txt79", "shell.ads.hint"},
        {3, "settMC/txt1", "shell.settings.title"},
        {3, "settMC/btnSound/txt1", "shell.settings.music"},
        {3, "settMC/btnMute/contact", "shell.settings.sound"},
        {3, "settMC/languag", "shell.lang.title"},
        {3, "settMC/privacy", "shell.privacy.title"},
        {3, "settMC/contact", "shell.mail.title"},
        {3, "settMC/rateus", "shell.rate.title"},
        {3, "settMC/playbtn", "shell.settings.help"},
        {3, "settMC/txt101", "shell.settings.services"},
        {3, "settMC/gplayLogin", "shell.settings.signin"},
        {3, "settMC/switchAcc", "shell.settings.switch"},
        {3, "settMC/LoadcloudSave", "shell.settings.cloud"},
        {3, "privacy/txt1", "shell.privacy.title"},
        {3, "privacy/nxt", "shell.privacy.next"},
        {3, "privacy/prev", "shell.privacy.prev"},
        {3, "privacy/mc/ct", "shell.mail.button"},
        {3, "loginpopup/txt1", "shell.login.title"},
        {3, "loginpopup/txt2", "shell.login.text"},
        {3, "loginpopup/loginBtn/txt", "shell.settings.signin"},
        {3, "RT_POP/txt1", "shell.retrieve.text"},
        {3, "RT_POP/txt2", "shell.retrieve.error"},
        {3, "SYNC_POP/txt1", "shell.sync.title"},
        {3, "SYNC_POP/txt3", "shell.sync.cloud"},
        {3, "SYNC_POP/txt4", "shell.sync.device"},
        {3, "SYNC_POP/txt5", "shell.sync.levels"},
        {3, "SYNC_POP/txt8", "shell.sync.coins"},
        {3, "SYNC_POP/ktxt2", "shell.sync.keys"},
        {3, "SYNC_POP/cloud_alert/txt2", "shell.sync.asked"},
        {3, "SYNC_POP/LoadcloudSave/txt", "shell.sync.load"},
        {3, "SYNC_POP/LoadlocalSave/txt", "shell.sync.keep"},
        {3, "SYNC_POP/alert/txt1", "shell.sync.sure"},
        {3, "SYNC_POP/alert/sure_txt/txt2", "shell.sync.sure.device"},
        {3, "saveMc/failed/txt", "shell.save.failed"},
    };
    for (const Localised& t : texts) {
        SCOPED_TRACE(t.path);
        VisualPtr root = shellAt(t.position);
        // The end page's texts exist only on picture 15 of the grid, so the grid is moved before
        // the path is looked up.
        if (t.gridState) root->child("TotalLevel")->gotoAndStop(t.gridState);
        VisualPtr v = root->path(t.path);
        ASSERT_NE(v, nullptr);
        // Such a symbol has a picture for each language, reached by the language's id, which is
        // what makes the jump below possible. The assertion also stops a fixed text that merely
        // happens to match in one language.
        ASSERT_TRUE(v->symbol() && v->symbol()->variants);
        // A sample of the 25 languages is enough to show that the switch works, and ending on
        // English shows that it also switches back. Whether each translation exists and fits is
        // the job of TextsExistAndFitInEveryLanguage.
        for (const char* lang : {"german", "thailand", "Chinesetraditional", "english"}) {
            v->gotoAndStop(std::string(lang));
            EXPECT_EQ(v->shownText(), strings().get(t.key, lang)) << lang;
        }
    }
    struct Field {
        int position;
        std::string path, text;
    };
    // Each field is written and read back. The texts are samples, and this loop does not ask
    // whether they fit their place.
    const Field fields[] = {{2, "vtxt", "v1.0.0"},
                            {10, "txtCoins", "1250"},
                            {10, "txtCoins2", "7"},
                            {11, "coinTxt", "1250"},
                            {11, "keyTxt", "7"},
                            {11, "TotalLevel/L7/Txt", "7"},
                            {12, "earnbtn1", "1250"},
                            {3, "Invitepopup/coinbox", "10"},
                            {3, "key_converter_popup/txtCoins", "55"},
                            {3, "key_converter_popup/txtKeys", "3"},
                            {3, "mcEarnCoins/txtCoins", "90"},
                            {3, "mcEarnCoins/txtCoins2", "2"},
                            {3, "mcWalkthrough/txtCoins", "25"},
                            {3, "mcHint11PuzzleContainer/mcHint11Puzzle/txtCoins", "5"}};
    for (const Field& f : fields) {
        SCOPED_TRACE(f.path);
        VisualPtr v = shellAt(f.position)->path(f.path);
        ASSERT_NE(v, nullptr);
        // Tells a text that code may write from one that the art draws as a fixed or localised
        // shape.
        ASSERT_NE(v->textField(), nullptr) << "not a field text";
        v->setText(f.text);
        EXPECT_EQ(v->shownText(), f.text);
    }
}

// Language N of the chooser is button lN and picture N of the continue
// button, and the buttons name their languages in themselves.
TEST_F(ShellArt, LanguageChooserIsNumberedByTheLanguageTable) {
    VisualPtr root = screenWith(3, {"languagePanel", "Titlecontinue5"});
    VisualPtr cont = root->child("Titlecontinue5");
    const auto& ids = languageIds();
    ASSERT_EQ(ids.size(), 25u);
    // n counts from 1 like the names and pictures, the table from 0, so button l1 and picture 1
    // belong to ids[0]. Reordering the language table therefore means renumbering the art as well.
    for (int n = 1; n <= 25; ++n) {
        SCOPED_TRACE(ids[n - 1]);
        cont->gotoAndStop(n);
        EXPECT_EQ(cont->shownText(), strings().get("shell.continue", ids[n - 1]));
        VisualPtr b = root->path("languagePanel/l" + std::to_string(n));
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->shownText(), strings().get("shell.lang.name", ids[n - 1]));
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

    // Playing starts on picture 2, so 70 ticks, one picture each, end on 72. The further tick
    // below would give away a logo that starts over.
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
    // Exactly zero and not merely small, as any remaining opacity would show the piece while the
    // logo waits.
    for (const auto& piece : logo->children()) EXPECT_EQ(piece->alpha(), 0.0) << piece->name();
}

// The loading animation of a shipped level and the key converter's coin rest
// on their first picture until the game plays them, and a played animation
// stops at its end instead of starting over. The game loads the level at
// picture 71 of the lock, so the lock must reach it.
TEST_F(ShellArt, LoadingAndCoinAnimationsRestThenPlayToTheirEnd) {
    struct Case {
        int position;
        std::string path;
        int minFrames;
    };
    // A minimum of 72 keeps picture 71 of the lock, where the level is loaded, ahead of the
    // animation's end instead of on it.
    const Case cases[] = {{kPage, "LoaderBar1", 72}, {3, "key_converter_popup/coin1", 14}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        VisualPtr anim = shellAt(c.position)->path(c.path);
        ASSERT_NE(anim, nullptr);
        ASSERT_GE(anim->totalFrames(), c.minFrames);
        EXPECT_EQ(anim->currentFrame(), 1);
        EXPECT_FALSE(anim->isPlaying());
        anim->tick();
        EXPECT_EQ(anim->currentFrame(), 1);
        anim->gotoAndPlay(2);
        // From picture 2 the end is reached after totalFrames() - 2 ticks, so this runs seven
        // ticks past it. With 14 pictures the coin needs 12 ticks and gets 19; an animation that
        // loops would by then be on some other picture than its last.
        for (int i = 0; i < anim->totalFrames() + 5; ++i) anim->tick();
        EXPECT_EQ(anim->currentFrame(), anim->totalFrames());
        EXPECT_FALSE(anim->isPlaying());
    }
    // The coin never takes a tap meant for the convert button or the panel.
    VisualPtr root = screenWith(3, {"key_converter_popup"});
    VisualPtr coin = root->path("key_converter_popup/coin1");
    // Without pieces the loop below would check nothing and pass.
    ASSERT_FALSE(coin->children().empty());
    for (const auto& piece : coin->children()) {
        Visual* hit = root->hitTest(piece->localToGlobal({0, 0}));
        // Climbs from whatever was hit up to the root, because a tap can land on a visual deep
        // inside the coin. A null hit ends the loop at once, which is a pass: the coin did not
        // take the tap.
        for (Visual* v = hit; v; v = v->parent()) EXPECT_NE(v, coin.get()) << piece->name();
    }
    // The progress bar shows k of 100 on its picture k.
    VisualPtr bar = shellAt(kPage)->child("LoaderBar");
    // The first, a middle and the last picture, to catch a text that is off by one at either end.
    for (int k : {1, 37, 100}) {
        bar->gotoAndStop(k);
        EXPECT_EQ(bar->shownText(), std::to_string(k) + "%");
    }
}

// The grid holds, on picture s from 1 to 7, the buttons L<N> and icons d<N>
// of the levels 15(s-1)+1 to 15s (91 to 100 on page 7); picture 15 is the end
// page with its texts; the pictures between hold nothing.
TEST_F(ShellArt, LevelGridPagesHoldTheirLevels) {
    VisualPtr grid = selectOn(1)->child("TotalLevel");
    // Covers the empty pictures 8 to 14 as well as the filled ones. Sets are compared, so a
    // missing button and a stray one both fail. Unnamed children are left out of the comparison,
    // except on the empty pictures, where no child of either sort may be present.
    for (int state = 1; state <= 15; ++state) {
        SCOPED_TRACE("grid picture " + std::to_string(state));
        grid->gotoAndStop(state);
        std::set<std::string> names, expected;
        for (const auto& c : grid->children())
            if (!c->name().empty()) names.insert(c->name());
        if (state <= 7) {
            // The upper bound caps the last page: page 7 starts at 15 * 6 + 1 = 91 and would run
            // to 105, but the levels end at 100, so it holds ten instead of fifteen.
            for (int n = 15 * (state - 1) + 1; n <= std::min(100, 15 * state); ++n) {
                expected.insert("L" + std::to_string(n));
                expected.insert("d" + std::to_string(n));
            }
        } else if (state == kEndPage) {
            expected = {"mg", "s", "d", "f"};
        }
        EXPECT_EQ(names, expected);
        if (state > 7 && state < kEndPage) {
            EXPECT_TRUE(grid->children().empty());
        }
    }
    // Each button is the level's number on its three-state plate, and reads
    // left to right, top to bottom.
    for (int page = 1; page <= 7; ++page) {
        grid->gotoAndStop(page);
        int first = 15 * (page - 1) + 1, last = std::min(100, 15 * page);
        for (int n = first; n <= last; ++n) {
            SCOPED_TRACE("level " + std::to_string(n));
            VisualPtr b = grid->child("L" + std::to_string(n));
            ASSERT_NE(b, nullptr);
            EXPECT_TRUE(b->handCursor());
            // The number and the plate lie inside the button. If they took taps, a tap would be
            // answered with Txt or Mc and not with the button itself.
            EXPECT_FALSE(b->childrenTakePointer());
            VisualPtr txt = b->child("Txt");
            ASSERT_NE(txt, nullptr);
            ASSERT_NE(txt->textField(), nullptr);
            EXPECT_EQ(txt->shownText(), std::to_string(n));
            VisualPtr mc = b->child("Mc");
            ASSERT_NE(mc, nullptr);
            // LevelSelectPages shows what the three pictures stand for: 1 is a new level, 2 one
            // entered and 3 one completed.
            EXPECT_EQ(mc->totalFrames(), 3);
            VisualPtr marker = mc->child("GMC");
            ASSERT_NE(marker, nullptr);
            EXPECT_FALSE(marker->visible());
            for (int state = 1; state <= 3; ++state) {
                // The marker goes on the level chosen last, whatever that level's state, so it has
                // to be present on each picture of the plate.
                mc->gotoAndStop(state);
                EXPECT_NE(mc->child("GMC"), nullptr) << "the marker must not depend on the state";
            }
            VisualPtr d = grid->child("d" + std::to_string(n));
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(d->totalFrames(), 4);
            // Place on the page from 0 to 14, five to a row. Level 23 gives 7, column 2 of row 1
            // counted from 0, so it is compared with 22 on its left and 18 above it. The first
            // column has no left neighbour and the first row none above, hence the two conditions.
            int i = (n - 1) % 15;
            if (i % 5) {
                VisualPtr left = grid->child("L" + std::to_string(n - 1));
                EXPECT_GT(b->x(), left->x());
                EXPECT_DOUBLE_EQ(b->y(), left->y());
            }
            if (i >= 5) {
                EXPECT_GT(b->y(), grid->child("L" + std::to_string(n - 5))->y());
            }
        }
    }
    // The widest number fits its plate with room at the ends.
    const TextField* f = grid->path("L91/Txt")->textField();
    EXPECT_LE(measureText("100", f->style).width, f->style.width - 16);
}

// Taps land on the button itself (not on its label) over at least 56 x 56 px,
// and nothing drawn later covers it.
void expectTappable(Visual& root, const std::string& path) {
    // A fatal failure in here ends only this helper, and the calling test goes on with its next
    // control. The control has to be on show: a panel that is still hidden must be made visible
    // before the call.
    SCOPED_TRACE(path);
    VisualPtr b = root.path(path);
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->handCursor());
    // Used for the size and, right after, to derive the tap points handed to the root's hitTest,
    // so the rectangle has to be in the root's coordinates and not in those of the button's
    // parent.
    Rect r = b->bounds();
    EXPECT_GE(r.w, kMinHit);
    EXPECT_GE(r.h, kMinHit);
    // 56 / 2 - 1 = 27, so the four corner points lie one pixel inside a 56 x 56 square around the
    // centre: for a centre at {100, 100} they run from 73 to 127. Larger buttons are not probed
    // out to their edges.
    double cx = r.x + r.w / 2, cy = r.y + r.h / 2, d = kMinHit / 2 - 1;
    for (Point p : {Point{cx, cy}, Point{cx - d, cy - d}, Point{cx + d, cy - d},
                    Point{cx - d, cy + d}, Point{cx + d, cy + d}}) {
        // hitTest answers with the visual that would take the tap. Comparing it with the button
        // itself catches a label that takes taps, a neighbour drawn over the button and a gap in
        // its hit area alike.
        Visual* hit = root.hitTest(p);
        EXPECT_EQ(hit, b.get())
            << "at " << p.x << ", " << p.y << ": "
            << (hit ? hit->name() + " in " +
                          (hit->parent() ? hit->parent()->name() : std::string("-")) + " sym " +
                          (hit->symbol() ? hit->symbol()->name : std::string("-"))
                    : "nothing");
    }
}

TEST_F(ShellArt, ScreenButtonsTakeTheTapWithRoomToSpare) {
    VisualPtr home = homeWith();
    for (const auto& name : kHomeButtons) expectTappable(*home, name);
    VisualPtr boot = screenWith(2);
    expectTappable(*boot, "newReleaseButton");
    VisualPtr select = screenWith(kSelect);
    for (const auto& name : kSelectButtons) expectTappable(*select, name);
    // The loading view's buttons, shown as the game shows them.
    VisualPtr page = screenWith(kPage);
    // txtInfo1 is no button but is shown with them, since the notice must not cover the buttons
    // either.
    for (const char* shown : {"txtInfo1", "refresBtn", "Homebtn", "earnbtn1"})
        page->child(shown)->setVisible(true);
    for (const char* name : {"refresBtn", "Homebtn", "earnbtn1"}) expectTappable(*page, name);
}

// Every level button and each icon that offers something takes its own taps;
// the icon of a shipped level offers nothing and leaves its corner to the
// button.
TEST_F(ShellArt, LevelButtonsAndDownloadIconsTakeTheirTaps) {
    for (int page = 1; page <= 7; ++page) {
        // A new shell per page, because the loop below leaves the page's icons on picture 4.
        VisualPtr root = selectOn(page);
        VisualPtr grid = root->child("TotalLevel");
        for (int n = 15 * (page - 1) + 1; n <= std::min(100, 15 * page); ++n) {
            std::string level = "TotalLevel/L" + std::to_string(n),
                        icon = "TotalLevel/d" + std::to_string(n);
            expectTappable(*root, level);
            VisualPtr d = root->path(icon);
            // Icon and button sit together, so each must keep a full tap area free of the other:
            // the button is tried first, with the icon as placed, and then the icon on each
            // picture that offers something.
            for (int state = 1; state <= 3; ++state) {
                d->gotoAndStop(state);
                expectTappable(*root, icon);
            }
            d->gotoAndStop(4);
            // The icon's own origin is where a leftover hit area would still take the tap. What
            // takes it instead is not pinned down, only that the icon does not.
            Point at = d->localToGlobal({0, 0});
            Visual* hit = root->hitTest(at);
            EXPECT_NE(hit, d.get()) << n;
            EXPECT_TRUE(d->drawnShapes().empty()) << n;
        }
    }
}

TEST_F(ShellArt, PanelButtonsTakeTheTapWithRoomToSpare) {
    struct Case {
        // Usually one panel. The language chooser is shown together with Titlecontinue5, so that
        // neither may cover the other's buttons.
        std::set<std::string> shown;
        std::string path;
    };
    std::vector<Case> cases = {
        {{"popupMc"}, "popupMc/continu"},
        {{"pauseMc"}, "pauseMc/MC"},
        {{"pauseMc"}, "pauseMc/promo_mc/Gplay_btn"},
        {{"promoyes"}, "promoyes/yes"},
        {{"promoyes"}, "promoyes/no"},
        {{"privacy"}, "privacy/cls"},
        {{"privacy"}, "privacy/nxt"},
        {{"loginpopup"}, "loginpopup/loginBtn"},
        {{"loginpopup"}, "loginpopup/clbtn"},
        {{"RT_POP"}, "RT_POP/btnClose"},
        {{"SYNC_POP"}, "SYNC_POP/LoadcloudSave"},
        {{"SYNC_POP"}, "SYNC_POP/LoadlocalSave"},
        {{"SYNC_POP"}, "SYNC_POP/btnClose"},
        {{"rateuspanel"}, "rateuspanel/closebtn"},
        {{"refferalRewrdPopUp"}, "refferalRewrdPopUp/closeBtn"},
        {{"refferalRewrdPopUp"}, "refferalRewrdPopUp/claimBtn"},
        {{"Invitepopup"}, "Invitepopup/invitebtn"},
        {{"Invitepopup"}, "Invitepopup/closebtn"},
        {{"exit_panel"}, "exit_panel/exit_btn"},
        {{"exit_panel"}, "exit_panel/enter_inside"},
        {{"key_converter_popup"}, "key_converter_popup/convert_btn"},
        {{"beginner_pop"}, "beginner_pop/beginer"},
        {{"beginner_pop"}, "beginner_pop/expert"},
        {{"languagePanel", "Titlecontinue5"}, "Titlecontinue5"},
        {{"download_popup"}, "download_popup/closeBtn"},
        {{"level_load_popup"}, "level_load_popup/yes_btn"},
        {{"level_load_popup"}, "level_load_popup/no_btn"},
        {{"level_delete_popup"}, "level_delete_popup/yes_btn"},
        {{"level_delete_popup"}, "level_delete_popup/no_btn"},
        {{"level_load_popup"}, "level_load_popup/chk_box"},
        {{"level_delete_popup"}, "level_delete_popup/chk_box"},
        {{"nointernet_popup"}, "nointernet_popup/close_btn"},
        {{"mcEarnCoins"}, "mcEarnCoins/p1"},
        {{"mcEarnCoins"}, "mcEarnCoins/p2"},
        {{"mcEarnCoins"}, "mcEarnCoins/btnClose"},
        {{"mcEarnCoins"}, "mcEarnCoins/mcWatchVideo"},
        {{"mcEarnCoins"}, "mcEarnCoins/spwheel"},
        {{"mcEarnCoins"}, "mcEarnCoins/bonus"},
        {{"mcEarnCoins"}, "mcEarnCoins/inviteshare"},
        {{"socialPopUps"}, "socialPopUps/mcClose"},
        {{"mcWalkthrough"}, "mcWalkthrough/btnConfirm"},
        {{"mcWalkthrough"}, "mcWalkthrough/btnClose"},
        {{"mcHint11PuzzleContainer"}, "mcHint11PuzzleContainer/mcHint11Puzzle/btnClose"},
        {{"mcHint11PuzzleContainer"}, "mcHint11PuzzleContainer/mcHint11Puzzle/btnConfirm"},
        {{"mcHint11PuzzleContainer"}, "mcHint11PuzzleContainer/mcHint11Puzzle/btnConfirm1"},
        {{"mcHint11PuzzleContainer"}, "mcHint11PuzzleContainer/mcHint11Puzzle/btnConfirm_ADS"},
        {{"adspanel"}, "adspanel/btnClose"},
        {{"rewardpop"}, "rewardpop/clm1"},
    };
    // Controls that share a panel are added by loops; each still becomes a case of its own and
    // gets its own screen.
    for (const char* name :
         {"mailostrel", "fbostrel", "tweetostrel", "instaostrel", "Wappostrel", "btnClose"})
        cases.push_back({{"mailpop"}, std::string("mailpop/") + name});
    for (const char* answer : {"yes", "no"})
        cases.push_back({{"ratemepanel"}, std::string("ratemepanel/") + answer});
    for (const char* name : {"btnSound", "btnMute", "languag", "privacy", "contact", "rateus",
                             "playbtn", "gplayLogin", "LoadcloudSave", "leader_mc", "clos"})
        cases.push_back({{"settMC"}, std::string("settMC/") + name});
    for (const char* name : {"btnConfirm", "btnClose"})
        cases.push_back({{"GliterMC"}, std::string("GliterMC/") + name});
    for (const char* name : {"clm", "watchAD"})
        cases.push_back({{"RewardBox"}, std::string("RewardBox/") + name});
    for (const char* name : {"c1", "c2", "c5", "k1", "k3", "btnClose"})
        cases.push_back({{"Daily_Gift"}, std::string("Daily_Gift/") + name});
    for (const char* name : {"fbBtn", "twitBtn", "instaBtn", "whatBtn"})
        cases.push_back({{"socialPopUps"}, std::string("socialPopUps/") + name});
    for (const char* panel :
         {"BonusBox", "mcSkipyes", "skipvideocontainer", "mcSkipPuzzleContainer"})
        cases.push_back({{panel}, std::string(panel) + "/closebtn"});
    for (int n = 1; n <= 25; ++n)
        cases.push_back(
            {{"languagePanel", "Titlecontinue5"}, "languagePanel/l" + std::to_string(n)});
    for (const Case& c : cases) {
        // Each case has a home screen of its own with only its panels shown, so a panel left
        // visible by an earlier case cannot take the tap.
        VisualPtr root = screenWith(kHome, c.shown);
        expectTappable(*root, c.path);
    }
    VisualPtr select = screenWith(kSelect);
    // Credit_popup is not one of kPanels and lives only on the level select, so screenWith cannot
    // show it and it is done by hand.
    select->child("Credit_popup")->setVisible(true);
    expectTappable(*select, "Credit_popup/closebtn");
    for (const char* entry : {"Symbol18_767", "Symbol19_769", "Symbol20_771"})
        expectTappable(*select, std::string("Credit_popup/") + entry);

    // Faces the game turns to: the switch-account button in the sign-in
    // button's place, and the settings panel's contact page.
    VisualPtr settings = homeWith("settMC");
    // The two buttons share one place, so the first has to be hidden before the second can be
    // expected to take the tap.
    settings->path("settMC/gplayLogin")->setVisible(false);
    settings->path("settMC/switchAcc")->setVisible(true);
    expectTappable(*settings, "settMC/switchAcc");
    // Picture 2 is the contact page, which has a mailpop of its own inside the settings panel,
    // apart from the one directly under the shell.
    settings->child("settMC")->gotoAndStop(2);
    for (const char* name :
         {"mailostrel", "fbostrel", "tweetostrel", "instaostrel", "Wappostrel", "btnClose"})
        expectTappable(*settings, std::string("settMC/mailpop/") + name);
    // The mail link is on page 2: out of reach behind the card on page 1,
    // tappable once the strip has slid over.
    VisualPtr privacy = homeWith("privacy");
    VisualPtr ct = privacy->path("privacy/mc/ct");
    // Taps the link's centre where it lies while page 1 is showing. Something else may take the
    // tap; only the link and what is inside it must not.
    Visual* hit = privacy->hitTest(ct->bounds().centre());
    for (Visual* v = hit; v; v = v->parent())
        EXPECT_NE(v, ct.get()) << "the mail link shows on page 1";
    // 112 - 600 = -488 puts page 2 where page 1 was. The next and back buttons are swapped by hand
    // as well, since only the strip is moved here.
    privacy->path("privacy/mc")->setX(kPrivacyPage1X - kPrivacyPageW);
    privacy->path("privacy/nxt")->setVisible(false);
    privacy->path("privacy/prev")->setVisible(true);
    expectTappable(*privacy, "privacy/prev");
    expectTappable(*privacy, "privacy/mc/ct");
}

// A shown panel dims the stage and keeps taps from the screen under it;
// hiding it is all it takes to give them back.
TEST_F(ShellArt, PanelsBlockTheScreenUnderThemUntilHidden) {
    // Taps the free spot, a point near the top left and one near the bottom right; each must land
    // on the panel or on something in it. Then the panel is hidden and the free spot must reach
    // the control beneath. After the call the panel stays hidden, so the root should not be used
    // again as if it were showing.
    auto expectBlocks = [](Visual& root, Visual& p, Visual* under, Point free) {
        Point spots[] = {free, {kEdge + 30, kEdge + 30}, {1200, 680}};
        for (Point at : spots) {
            Visual* hit = root.hitTest(at);
            // Stops before hit is read for the message below. Inside a lambda this ends only the
            // lambda, and the loop over the panels goes on.
            ASSERT_NE(hit, nullptr) << at.x << ", " << at.y;
            bool inside = false;
            for (Visual* v = hit; v; v = v->parent()) inside |= v == &p;
            EXPECT_TRUE(inside) << "a tap at " << at.x << ", " << at.y << " reached "
                                << hit->name();
        }
        p.setVisible(false);
        EXPECT_EQ(root.hitTest(free), under);
    };
    // A home screen without panels gives the place of the play button. Its centre serves as the
    // free spot for each panel, so the test proves that a panel blocks a control that would
    // otherwise take the tap.
    VisualPtr plain = homeWith();
    Rect play = plain->child("play_mc")->bounds();
    Point onPlay{play.x + play.w / 2, play.y + play.h / 2};
    for (const auto& panel : kPanels) {
        // These notes let taps through on purpose, so blocking is not expected of them.
        if (kNotModal.count(panel)) continue;
        SCOPED_TRACE(panel);
        VisualPtr root = homeWith(panel);
        expectBlocks(*root, *root->child(panel), root->child("play_mc").get(), onPlay);
    }
    SCOPED_TRACE("Credit_popup");
    VisualPtr select = screenWith(kSelect);
    // L8 is the middle one of the fifteen buttons on the grid's first page. Its place is taken
    // before the credits are shown, and it has to get its taps back once they are hidden.
    VisualPtr level = select->path("TotalLevel/L8");
    Point onLevel = level->localToGlobal({0, 0});
    select->child("Credit_popup")->setVisible(true);
    expectBlocks(*select, *select->child("Credit_popup"), level.get(), onLevel);
}

// Controls keep the stage margin; only their drop shadows may reach a few
// pixels further down.
TEST_F(ShellArt, ScreenControlsKeepTheStageMargin) {
    struct Screen {
        int position;
        std::vector<std::string> names;
    };
    // Copies, as the shared lists are constants and the names of both screens have to be joined to
    // each. earnbtn1 is in neither of the page's lists and is added by itself.
    std::vector<std::string> home = kHomeOnly, select = kSelectNames, page = kPageShown;
    home.insert(home.end(), kBothScreens.begin(), kBothScreens.end());
    select.insert(select.end(), kBothScreens.begin(), kBothScreens.end());
    page.insert(page.end(), kPageHidden.begin(), kPageHidden.end());
    page.push_back("earnbtn1");
    for (const Screen& s : {Screen{kHome, home}, Screen{kSelect, select}, Screen{kPage, page}}) {
        VisualPtr root = screenWith(s.position);
        for (const auto& name : s.names) {
            SCOPED_TRACE(std::to_string(s.position) + ": " + name);
            VisualPtr v = root->child(name);
            // Parts that wait hidden are shown first, so that they are held to the margin they
            // will need once the game reveals them.
            v->setVisible(true);
            Rect r = v->bounds();
            if (r.empty()) continue;  // an empty holder
            // One pixel of slack for rounding; at the bottom there are six, which leaves room for
            // a shadow.
            EXPECT_GE(r.x, kEdge - 1);
            EXPECT_GE(r.y, kEdge - 1);
            EXPECT_LE(r.right(), Renderer::kWidth - kEdge + 1);
            EXPECT_LE(r.bottom(), Renderer::kHeight - kEdge + 6);
        }
    }
}

// Every text the art draws, in every language: the string exists, has a
// font, and fits: button labels and titles on one line with room at the
// ends, body texts in three lines, small print in two. Fixed texts (numbers,
// the languages' own names) need their fonts and room too.
TEST_F(ShellArt, TextsExistAndFitInEveryLanguage) {
    struct Text {
        // Points into a symbol of the library, which space_ keeps for the whole suite.
        const Shape* shape;
        std::string where;
        // True when the symbol, or one it was reached through, shows a hand cursor, so a label
        // nested several levels inside a button still counts as a label.
        bool inButton;
    };
    std::vector<Text> found;
    // Keeps the walk from checking a shared symbol again at each place it is used, and from
    // running on without end should symbols contain each other. A shared symbol is judged by the
    // first way that reaches it, as a button's label or not.
    std::set<const Symbol*> seen;
    // Goes over the symbols and not over visuals on the stage, so texts on pictures that are not
    // showing are found too. It is a std::function because the lambda calls itself.
    std::function<void(const Symbol&, bool)> walk = [&](const Symbol& s, bool inButton) {
        if (!seen.insert(&s).second) return;
        bool button = inButton || s.hand;
        for (const auto& rs : s.shapes) {
            if (rs.shape.kind != Shape::Kind::Text) continue;
            // A localised text has the same shapes on each language's picture.
            if (s.variants && rs.from > 1) continue;
            found.push_back({&rs.shape, s.name, button});
        }
        for (const auto& c : s.children) walk(*c.symbol, button);
    };
    // The shell and what the game makes apart from it.
    for (const char* root : {"ShellRoot", "AdLoadMc", "ShellHouseAd", "glitter"})
        walk(*space_->symbol(root), false);
    // Guards against a walk that finds nothing, after which the loops below would pass without a
    // single check.
    ASSERT_FALSE(found.empty());

    // Localised labels keep 8 px at each end; fixed ones (badges, names) are
    // laid out with their room already and only have to fit.
    auto fits = [](const std::string& text, const Shape& s, bool inButton, double pad) {
        EXPECT_EQ(missingGlyphs(text, s.style), 0);
        // A style without a width has no column to wrap in, so there is nothing to measure
        // against; only the glyphs are checked then.
        if (s.style.width <= 0) return;
        TextStyle oneLine = s.style;
        oneLine.width = 0;
        TextMetrics single = measureText(text, oneLine);
        TextMetrics wrapped = measureText(text, s.style);
        // The text laid out without a column gives the height of one line, and the ratio is the
        // number of lines. A wrapped height of 72 against 24 gives 3, and rounding absorbs small
        // differences in the measured heights.
        int lines = int(std::lround(wrapped.height / single.height));
        // Texts of size 30 and up are treated as titles and share the one-line rule with labels.
        // Only labels also need the spare width pad, which is 16 px for localised ones and 0 for
        // fixed ones. Small print, held to two lines, is size 18 or less.
        if (inButton || s.style.size >= 30) {
            EXPECT_EQ(lines, 1) << "\"" << text << "\"";
            if (inButton) {
                EXPECT_LE(single.width, s.style.width - pad) << "\"" << text << "\"";
            }
        } else {
            EXPECT_LE(lines, s.style.size <= 18 ? 2 : 3) << "\"" << text << "\"";
        }
    };
    // The privacy pages are read through the card's window: they may run to
    // many lines but must fit its height, page 2 above the mail link.
    auto fitsPage = [](const std::string& text, const Shape& s) {
        EXPECT_EQ(missingGlyphs(text, s.style), 0);
        bool second = s.textKey == "shell.privacy.page2";
        // The window is 424 high less 24 at top and bottom, so page 1 has 376. Page 2 gives up
        // another 68 + 16 for the mail link and the gap above it, which leaves 292.
        double room = kPrivacyWindow.h - 2 * 24 - (second ? 68 + 16 : 0);
        EXPECT_LE(measureText(text, s.style).height, room) << "\"" << text << "\"";
    };
    for (const Text& t : found) {
        const Shape& s = *t.shape;
        // The pages' symbol is picked out by name, because its texts run over many lines and would
        // break the three-line rule of fits.
        if (t.where == "ShellPrivacyPages") {
            for (const auto& lang : languageIds()) {
                SCOPED_TRACE(s.textKey + " in " + lang);
                ASSERT_TRUE(strings().has(s.textKey, lang));
                fitsPage(strings().get(s.textKey, lang), s);
            }
            continue;
        }
        if (s.textKey.empty()) {
            SCOPED_TRACE(t.where + ": \"" + s.text + "\"");
            EXPECT_FALSE(s.text.empty());
            fits(s.text, s, t.inButton, 0);
            continue;
        }
        // True when the key begins with the prefix: a backward search that starts at 0 finds it
        // there or not at all.
        EXPECT_EQ(s.textKey.rfind("shell.", 0), 0u) << s.textKey << " in " << t.where;
        for (const auto& lang : languageIds()) {
            SCOPED_TRACE(t.where + ": " + s.textKey + " in " + lang);
            // Asked before the lookup, because a language without the string falls back to
            // English, and a missing translation would otherwise pass unnoticed.
            ASSERT_TRUE(strings().has(s.textKey, lang));
            const std::string& text = strings().get(s.textKey, lang);
            ASSERT_FALSE(text.empty());
            fits(text, s, t.inButton, 16);
        }
    }
}

// ---- layout of what is shown together, in every language ---------------------------

struct Box {
    std::string what;
    Rect r;
    // The visual that draws the text or plate. It is needed so that a text does not count as
    // covered by its own plate, and to ask whether the text takes taps.
    const Visual* owner = nullptr;
    const Visual* button = nullptr;  // the button the text is the label of
    int order = 0;                   // drawing order
};

struct Layout {
    std::vector<Box> texts, buttons;
    std::vector<Box> plates;  // what a localised text draws under itself
    // Counts the texts as they are met, which is drawing order. The value is copied into each box,
    // so a higher order means drawn later.
    int drawn = 0;
};

bool inside(const Rect& in, const Rect& out) {
    // Lets the inner rectangle stick out by one pixel on each side, since measured texts and
    // scaled boxes need not end on whole pixels.
    return in.x >= out.x - 1 && in.y >= out.y - 1 && in.right() <= out.right() + 1 &&
           in.bottom() <= out.bottom() + 1;
}

// The bounds of a visual's own drawing but its texts, hit areas and anything
// as large as the stage (the backdrop a panel dims the screen with), in
// stage coordinates.
Rect ownDrawing(const Visual& v) {
    // Stays empty when the visual draws nothing that counts, which the loop over the panels takes
    // to mean that there is no card. Shapes of child visuals are not included, so a card has to be
    // drawn by the panel itself.
    Rect out;
    std::string lang = v.language();
    for (const Shape* s : v.drawnShapes()) {
        Rect b = s->bounds(lang);
        if (s->kind == Shape::Kind::Text || s->hitOnly || b.empty() ||
            (b.w >= Renderer::kWidth && b.h >= Renderer::kHeight))
            continue;
        out = out.united(b);
    }
    return v.stageMatrix().apply(out);
}

// The shown texts and buttons of a subtree, in stage coordinates. Texts are
// their laid-out lines, in the language their visual shows.
void collectLayout(const Visual& v, Layout& out, const Visual* inButton = nullptr) {
    // A hidden visual ends the walk for its whole subtree, as nothing below it shows either.
    if (!v.visible()) return;
    const Visual* button = inButton;
    // Only the outermost button on the way down is recorded. A hand cursor inside a button belongs
    // to that button, and the texts within count as the outer one's labels.
    if (!button && v.handCursor()) {
        button = &v;
        out.buttons.push_back({v.name(), v.bounds(), &v, &v, out.drawn});
    }
    Matrix m = v.stageMatrix();
    std::string lang = v.language();
    bool hasText = false;
    for (const Shape* s : v.drawnShapes())
        if (s->kind == Shape::Kind::Text) {
            // The fixed text or the key goes into the name, so that a failure tells which text it
            // was. The counter goes up before it is stored, so the first text has order 1.
            out.texts.push_back({v.name() + ":" + (s->textKey.empty() ? s->text : s->textKey),
                                 m.apply(s->bounds(lang)), &v, button, ++out.drawn});
            hasText = true;
        }
    // Field texts are not among the drawn shapes and are collected apart. Their laid-out box is
    // relative to the field's position, which is added before the stage matrix is applied. Empty
    // fields show nothing and are skipped.
    if (const TextField* f = v.textField(); f && !f->text.empty()) {
        Rect b = textBox(f->text, f->style);
        out.texts.push_back({v.name() + ":" + f->text,
                             m.apply({f->at.x + b.x, f->at.y + b.y, b.w, b.h}), &v, button,
                             ++out.drawn});
    }
    if (hasText && v.symbol() && v.symbol()->variants) {
        Rect plate = ownDrawing(v);
        // Takes the order of the visual's own last text without counting up, so the plate ranks
        // above texts drawn before this visual and below those drawn after it.
        if (!plate.empty()) out.plates.push_back({v.name(), plate, &v, button, out.drawn});
    }
    // Children come after the visual's own drawing, which keeps the numbering in the order of
    // painting. They inherit the button found so far.
    for (const auto& c : v.children()) collectLayout(*c, out, button);
}

// No two shown texts run into each other or into a button they do not label,
// and a label stays on its button. A text under a later text's plate is out
// of sight, and a text that takes no taps may label the button it lies on.
void expectClearLayout(const Visual& subtree, const Visual* extraButtonsFrom = nullptr) {
    Layout l;
    collectLayout(subtree, l);
    // Goes into the same layout, so what shows of the second subtree is checked against the first,
    // and the numbering runs on.
    if (extraButtonsFrom) collectLayout(*extraButtonsFrom, l);
    std::vector<Box> texts;
    for (const Box& t : l.texts) {
        bool covered = false;
        // A text counts as covered only when it lies wholly under a later plate of another visual.
        // One that sticks out stays in the list and still has to keep clear of the plate's own
        // text.
        for (const Box& p : l.plates)
            covered |= p.order > t.order && p.owner != t.owner && inside(t.r, p.r);
        if (!covered) texts.push_back(t);
    }
    for (size_t i = 0; i < texts.size(); ++i) {
        const Box& t = texts[i];
        // Starting at i + 1 compares each pair once and no text with itself.
        for (size_t j = i + 1; j < texts.size(); ++j)
            EXPECT_FALSE(t.r.intersects(texts[j].r)) << t.what << " runs into " << texts[j].what;
        for (const Box& b : l.buttons) {
            // There are three outcomes for a text and a button. Its own button must hold it
            // entirely. A text outside of buttons that takes no taps may lie wholly within one and
            // so serve as its label. In the remaining cases the two must not touch, so a text half
            // on a foreign button fails.
            if (b.button == t.button) {
                EXPECT_TRUE(inside(t.r, b.r)) << t.what << " leaves its button " << b.what;
            } else if (!(t.button == nullptr && !t.owner->takesPointer() && inside(t.r, b.r))) {
                EXPECT_FALSE(t.r.intersects(b.r)) << t.what << " runs into " << b.what;
            }
        }
    }
}

// However long a language's text, a panel's texts stay on its card and clear
// each other and its buttons; the same holds on the screens where texts
// and buttons share the stage.
TEST_F(ShellArt, TextsClearEachOtherAndTheButtonsInEveryLanguage) {
    for (const auto& lang : languageIds()) {
        // Set before the shells below are made, and a new one is made for each panel, so the texts
        // come up in this language without being switched one by one.
        strings().setCurrent(lang);
        for (const auto& panel : kPanels) {
            SCOPED_TRACE(panel + " in " + lang);
            VisualPtr root = screenWith(kHome, panel == "Titlecontinue5"
                                                   ? std::set<std::string>{"languagePanel", panel}
                                                   : std::set<std::string>{panel});
            VisualPtr p = root->child(panel);
            expectClearLayout(
                *p, panel == "languagePanel" ? root->child("Titlecontinue5").get() : nullptr);
            // The card: the panel's own drawing but the backdrop that dims the stage.
            Rect card = ownDrawing(*p);
            // A panel that draws nothing of its own but a backdrop has no card to stay on; its
            // texts have already been checked against each other above.
            if (card.empty()) continue;
            Layout l;
            collectLayout(*p, l);
            // The privacy strip is checked through its window, page by page, below.
            const Visual* strip = panel == "privacy" ? p->child("mc").get() : nullptr;
            // The daily gift's promotion slots stand beside its card.
            std::set<const Visual*> beside;
            if (panel == "Daily_Gift")
                for (const char* slot : {"promo_mc", "promo_mc1"})
                    beside.insert(p->child(slot).get());
            for (const Box& t : l.texts) {
                bool onStrip = false;
                // Climbs the owners, since a text can lie deep inside the strip or a slot. For
                // panels other than privacy the strip is null, which no visual in the loop equals,
                // so nothing is exempted by it there.
                for (const Visual* v = t.owner; v; v = v->parent())
                    onStrip |= v == strip || beside.count(v);
                if (!onStrip) {
                    EXPECT_TRUE(inside(t.r, card)) << t.what << " leaves the card";
                }
            }
        }
        {
            // The other faces of the settings panel, the privacy popup and the
            // cloud-retrieve popup.
            SCOPED_TRACE("panel faces in " + lang);
            VisualPtr root = homeWith("settMC");
            VisualPtr settings = root->child("settMC");
            // The two buttons share one place, and their texts would run into each other if both
            // were shown.
            settings->child("gplayLogin")->setVisible(false);
            settings->child("switchAcc")->setVisible(true);
            expectClearLayout(*settings);
            settings->gotoAndStop(2);
            expectClearLayout(*settings);
            VisualPtr retrieve = homeWith("RT_POP")->child("RT_POP");
            // The error text takes the place of the first text, so the two are swapped before the
            // layout is checked.
            retrieve->child("txt1")->setVisible(false);
            retrieve->child("txt2")->setVisible(true);
            expectClearLayout(*retrieve);
            VisualPtr privacy = homeWith("privacy")->child("privacy");
            VisualPtr strip = privacy->child("mc");
            // Follows the strip as it slides: its x is 112 for page 1 and 112 - 600 = -488 for
            // page 2. nxt shows only on page 1 and prev only on page 2.
            for (int page : {1, 2}) {
                SCOPED_TRACE("privacy page " + std::to_string(page));
                strip->setX(kPrivacyPage1X - (page - 1) * kPrivacyPageW);
                privacy->child("nxt")->setVisible(page == 1);
                privacy->child("prev")->setVisible(page == 2);
                expectClearLayout(*privacy);
                // Each text of the strip is wholly in the window or wholly out
                // of it; the page being read is in it, the mail link with page 2.
                Layout l;
                collectLayout(*strip, l);
                int shown = 0;
                for (const Box& t : l.texts) {
                    // A text half in the window would be cut off, so partly inside is not allowed.
                    // On page 1 exactly one text is in view; on page 2 there are two, the page
                    // itself and the mail link's label.
                    bool in = inside(t.r, kPrivacyWindow);
                    EXPECT_TRUE(in || !t.r.intersects(kPrivacyWindow))
                        << t.what << " is cut by the window";
                    shown += in;
                }
                EXPECT_EQ(shown, page == 1 ? 1 : 2);
                EXPECT_EQ(inside(strip->child("ct")->bounds(), kPrivacyWindow), page == 2);
            }
        }
        {
            SCOPED_TRACE("home in " + lang);
            expectClearLayout(*homeWith());
        }
        for (int page : {1, kEndPage}) {
            SCOPED_TRACE("level select, grid picture " + std::to_string(page) + " in " + lang);
            VisualPtr root = selectOn(page);
            // The end page has texts of its own, and the select title is hidden there, as
            // paintPage does for the pictures too.
            if (page == kEndPage) root->child("mcgameSelect")->setVisible(false);
            expectClearLayout(*root);
            root->child("Credit_popup")->setVisible(true);
            expectClearLayout(*root->child("Credit_popup"));
        }
        {
            // The error view after a slow load: the notice stays up.
            SCOPED_TRACE("level page in " + lang);
            VisualPtr root = screenWith(kPage);
            // weak is shown together with the parts of the error view: the notice of a slow load
            // can still be up when the load fails, so they all need room at once. loadTxt is
            // hidden, as the error takes its place.
            for (const char* shown : {"txtInfo1", "refresBtn", "Homebtn", "weak", "earnbtn1"})
                root->child(shown)->setVisible(true);
            root->child("loadTxt")->setVisible(false);
            expectClearLayout(*root);
            // A localised text with its own plate stays on it.
            for (const char* name : {"weak", "txtInfo1"}) {
                VisualPtr v = root->child(name);
                Layout l;
                collectLayout(*v, l);
                // The index below needs one text, and more than one would leave the others
                // unchecked.
                ASSERT_EQ(l.texts.size(), 1u);
                EXPECT_TRUE(inside(l.texts[0].r, ownDrawing(*v))) << name;
            }
        }
    }
    // SetUp does the same before each test of this fixture; this line serves tests outside of it
    // that run later in the same process.
    strings().setCurrent("english");
}

// ---- what the game makes apart from the shell: the ad note, the house ad, the sparkle

void showLanguage(Visual& v, const std::string& lang) {
    // Moves each localised visual of the subtree to its picture for the language, parents first.
    // The children are read after the jump, so they are those of the picture now showing.
    if (const Symbol* s = v.symbol(); s && s->variants) v.gotoAndStop(s->variantFrame(lang));
    for (const auto& c : v.children()) showLanguage(*c, lang);
}

// Both faces of the house ad and the ad note, in every language: their texts
// clear each other and stay on the stage, the close button takes its taps,
// and the rest of the ad takes every other tap.
TEST_F(ShellArt, TheHouseAdAndTheAdNoteKeepTheirTextsApartInEveryLanguage) {
    const Rect stage{0, 0, Renderer::kWidth, Renderer::kHeight};
    for (const auto& lang : languageIds()) {
        strings().setCurrent(lang);
        for (int face : {1, 2}) {
            for (bool earned : {false, true}) {
                // Only face 2 has the two notes adWatch and adEarned, so a second round on face 1
                // would repeat the first.
                if (face == 1 && earned) continue;
                SCOPED_TRACE(lang + " face " + std::to_string(face) + (earned ? " earned" : ""));
                // The ad is hung into a plain parent, so that it can be hit-tested from above and
                // found by the name houseAd given to the instance.
                VisualPtr holder = Visual::make("stage");
                VisualPtr ad = space_->getClass("ShellHouseAd", "houseAd");
                ASSERT_NE(ad, nullptr);
                holder->addChild(ad);
                // The face comes before the language, since showLanguage switches only the visuals
                // present on the picture that is showing.
                ad->gotoAndStop(face);
                showLanguage(*ad, lang);
                if (face == 2) {
                    // The two notes are alternatives, so exactly one of them is shown; both at
                    // once would count as texts running into each other if they share their place.
                    ad->child("adWatch")->setVisible(!earned);
                    ad->child("adEarned")->setVisible(earned);
                }
                expectClearLayout(*ad);
                Layout l;
                collectLayout(*ad, l);
                for (const Box& t : l.texts) EXPECT_TRUE(inside(t.r, stage)) << t.what;
                expectTappable(*holder, "houseAd/adClose");
                // Spots near the top left, the bottom and the right edge. A tap there may land on
                // whichever part of the ad, as long as the climb from the hit visual meets the ad.
                for (Point at : {Point{10, 10}, Point{640, 700}, Point{1270, 360}}) {
                    Visual* hit = holder->hitTest(at);
                    bool inAd = false;
                    for (Visual* v = hit; v; v = v->parent()) inAd |= v == ad.get();
                    EXPECT_TRUE(inAd) << at.x << ", " << at.y;
                }
            }
        }
        SCOPED_TRACE("AdLoadMc in " + lang);
        VisualPtr note = space_->getClass("AdLoadMc");
        ASSERT_EQ(note->totalFrames(), 3);
        showLanguage(*note, lang);
        expectClearLayout(*note);
        Rect card = ownDrawing(*note);
        Layout l;
        collectLayout(*note, l);
        for (const Box& t : l.texts) EXPECT_TRUE(inside(t.r, card)) << t.what;
        note->gotoAndStop(3);
        EXPECT_TRUE(note->bounds().empty()) << "its hidden state draws nothing";
    }
    strings().setCurrent("english");
}

// The sparkle rests blank until its mark "a1", plays to its mark "a2" at its
// last picture and takes no taps on the way.
TEST_F(ShellArt, TheSparklePlaysFromItsFirstMarkToItsLast) {
    VisualPtr sparkle = space_->getClass("glitter");
    ASSERT_NE(sparkle, nullptr);
    VisualPtr mc = sparkle->child("mc");
    ASSERT_NE(mc, nullptr);
    int a1 = mc->frameOfLabel("a1"), a2 = mc->frameOfLabel("a2");
    // A first mark after picture 1 leaves pictures to rest on before it. The second mark must be
    // the very last picture, so that playing to it runs the animation out.
    EXPECT_GT(a1, 1);
    EXPECT_EQ(a2, mc->totalFrames());
    EXPECT_TRUE(mc->isPlaying());
    EXPECT_TRUE(sparkle->bounds().empty());
    // Tries every fourth picture between the marks. The tap goes to the centre of what is drawn at
    // that moment, a likely place for a stray hit area, and must find nothing.
    for (int f = a1 + 1; f < a2; f += 4) {
        mc->gotoAndStop(f);
        EXPECT_EQ(sparkle->hitTest(sparkle->bounds().centre()), nullptr) << f;
    }
    mc->gotoAndStop(a1 + 8);
    EXPECT_FALSE(sparkle->bounds().empty()) << "it shows between its marks";
}

// ---- the spin panel, which the game makes and puts into spinmc -----------------

VisualPtr homeWithSpinPanel(ClassSpace& space, VisualPtr root) {
    // Moves the given shell to the home position, leaves spinmc as the only visible panel and
    // hangs a new spin panel into it. The instance is named spinmcPanel, which the path in the tap
    // test relies on. The panel is returned, and the caller keeps the shell.
    root->gotoAndStop(kHome);
    for (const auto& p : kPanels)
        if (VisualPtr v = root->child(p)) v->setVisible(p == "spinmc");
    VisualPtr panel = space.getClass("spinPanel", "spinmcPanel");
    root->child("spinmc")->addChild(panel);
    return panel;
}

TEST_F(ShellArt, SpinPanelHasItsPartsAndTakesTheTaps) {
    VisualPtr root = shellAt(kHome);
    VisualPtr p = homeWithSpinPanel(*space_, root);
    ASSERT_NE(p, nullptr);
    for (const char* path :
         {"spinner1", "sp", "spinner/spinsstxt", "spinner/ssr/sptxt", "s2", "timebox/hrtxt",
          "timebox/mintxt", "timebox/sectxt", "nextspin/txt", "sctxt", "sbtnClose"})
        EXPECT_NE(p->path(path), nullptr) << path;
    // The eight segments carry their badges as h1 to h8, and the test of the rest angles finds
    // them by these names.
    for (int k = 1; k <= 8; ++k) EXPECT_NE(p->path("spinner1/h" + std::to_string(k)), nullptr) << k;
    EXPECT_EQ(p->child("spinner")->totalFrames(), 2);
    VisualPtr result = p->child("s1");
    ASSERT_GE(result->totalFrames(), 10);
    // The result's text and flying pieces are looked up on picture 10, so it has to be there
    // first. Afterwards it returns to picture 1, which must be empty so that the result does not
    // cover the spin button tried below.
    result->gotoAndStop(10);
    ASSERT_NE(result->path("ss1/ssb1"), nullptr);
    ASSERT_NE(result->path("ss1/ssb1")->textField(), nullptr);
    VisualPtr fly = result->child("gemanimationspin");
    ASSERT_NE(fly, nullptr);
    EXPECT_GT(fly->totalFrames(), 2);
    result->gotoAndStop(1);
    EXPECT_TRUE(result->children().empty()) << "the result rests out of sight";
    for (const char* button : {"spinner", "sbtnClose"})
        expectTappable(*root, "spinmc/spinmcPanel/" + std::string(button));
}

// At each of the eight rest angles exactly one segment's badge lies under the
// pointer: the one the game pays, (k - 1) * 45 degrees clockwise from the top.
TEST_F(ShellArt, ThePointerMeetsOneSegmentAtEveryRestAngle) {
    VisualPtr root = shellAt(kHome);
    VisualPtr p = homeWithSpinPanel(*space_, root);
    VisualPtr wheel = p->child("spinner1"), pointer = p->child("sp");
    // The coins of segment k stand at index k; the 0 in front is never read, as segments count
    // from 1.
    const int coins[] = {0, 5, 15, 10, 5, 20, 10, 5, 10};
    // Steps of 45 degrees from -135 to 180 give the eight rest angles once each; -180 is left out,
    // being the same as 180.
    for (int rest = -135; rest <= 180; rest += 45) {
        SCOPED_TRACE(rest);
        wheel->setRotation(rest);
        std::vector<int> under;
        // All eight badges are tested and the hits collected, so no badge under the pointer fails
        // just as two badges do.
        for (int k = 1; k <= 8; ++k)
            if (wheel->child("h" + std::to_string(k))->overlaps(*pointer)) under.push_back(k);
        // Turning the wheel clockwise by rest brings to the top the segment that lay that far
        // before it. For -135, (360 + 135) % 360 is 135, and 135 / 45 + 1 = 4; for 0 the result is
        // 1 and for 45 it is 8. Starting from 360 keeps the remainder from going negative.
        int expected = ((360 - rest) % 360) / 45 + 1;
        ASSERT_EQ(under, std::vector<int>{expected});
        EXPECT_EQ(wheel->child("h" + std::to_string(expected))->shownText(),
                  std::to_string(coins[expected]));
    }
}

TEST_F(ShellArt, SpinPanelTextsFitAndClearEachOtherInEveryLanguage) {
    for (const auto& lang : languageIds()) {
        SCOPED_TRACE(lang);
        strings().setCurrent(lang);
        VisualPtr root = shellAt(kHome);
        VisualPtr p = homeWithSpinPanel(*space_, root);
        for (const char* t : {"txt1", "nextspin/txt", "spinner/spinsstxt"})
            p->path(t)->gotoAndStop(lang);
        // Five digits make the field wide enough to show a clash that a short number would miss.
        p->child("sctxt")->setText("12345");
        expectClearLayout(*p);
        // The panel's layout is checked before the result is opened, and the result's own texts
        // are then measured against its card alone.
        p->child("s1")->gotoAndStop(10);
        p->path("s1/ss1/txt")->gotoAndStop(lang);
        p->path("s1/ss1/ssb1")->setText("20");
        Layout l;
        collectLayout(*p->path("s1/ss1"), l);
        Rect card = ownDrawing(*p->path("s1/ss1"));
        for (const Box& t : l.texts) EXPECT_TRUE(inside(t.r, card)) << t.what;
        // Labels of buttons on one line with room at the ends.
        const Shape* label = nullptr;
        // Finds the label's shape to get at its style, which the visual does not offer directly
        // here. The assertion after the loop covers a visual that draws no text.
        for (const Shape* s : p->path("spinner/spinsstxt")->drawnShapes())
            if (s->kind == Shape::Kind::Text) label = s;
        ASSERT_NE(label, nullptr);
        TextStyle one = label->style;
        // Width 0 switches wrapping off, so the width measured is that of the whole label on one
        // line; it must leave 16 px of the column free.
        one.width = 0;
        EXPECT_LE(measureText(strings().get("shell.spin.spin", lang), one).width,
                  label->style.width - 16);
        EXPECT_EQ(missingGlyphs(strings().get("shell.spin.next", lang), label->style), 0);
    }
    strings().setCurrent("english");
}

TEST_F(ShellArt, SoundsSynthesise) {
    auto names = space_->soundNames("shell");
    // Compared as sets, because the order in which the library lists its sounds does not matter; a
    // sound missing on either side fails.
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
        // Samples are 16 bits wide, so 3000 is roughly 9 percent of the full scale of 32767. The
        // sample is widened to int before its absolute value is taken, and one loud sample is
        // enough.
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


class ShellPictures : public ShellArt {
protected:
    void SetUp() override {
        // The base runs first: it checks the library and sets the language. Should it fail
        // fatally, the rest of this function still runs, but GoogleTest then skips the test body.
        ShellArt::SetUp();
        dir_ = std::filesystem::path(BRISVANE_BINARY_DIR) / "shell-art";
        // With an error code the call does not throw. If the directory cannot be made, the failure
        // shows up in shot, when a picture cannot be written.
        std::error_code ec;
        std::filesystem::create_directories(dir_, ec);
    }
    std::string shot(const Visual& root, const std::string& name) {
        // The path is also the return value, so that a test can read pixels back from the picture
        // just written.
        std::string p = (dir_ / (name + ".png")).string();
        EXPECT_TRUE(renderer_.writePng(root, p)) << p;
        return p;
    }
    // A page of the grid as the game paints it: levels at their states, the
    // marker on the level chosen last, download icons as the files lie.
    void paintPage(Visual& root, int page, const std::map<int, int>& states, int marked) {
        VisualPtr grid = root.child("TotalLevel");
        grid->gotoAndStop(page);
        // No page lies before the first or after the end page, so one arrow is hidden there. The
        // end page has no level buttons, hence the early return before the loop would look for
        // them.
        root.child("prevBtn")->setVisible(page != 1);
        root.child("nextBtn")->setVisible(page != kEndPage);
        root.child("mcgameSelect")->setVisible(page != kEndPage);
        if (page == kEndPage) return;
        for (int n = 15 * (page - 1) + 1; n <= std::min(100, 15 * page); ++n) {
            VisualPtr mc = grid->path("L" + std::to_string(n) + "/Mc");
            // Levels not in the map go to picture 1, a new level, so a test can leave them out.
            // marked is a level number; 0 puts the marker on none.
            auto it = states.find(n);
            mc->gotoAndStop(it == states.end() ? 1 : it->second);
            mc->child("GMC")->setVisible(n == marked);
            // Made-up icons that bring all four pictures onto page 1: levels up to 10 get 4, the
            // blank one, multiples of 7 get 3, multiples of 11 get 2 and the rest 1. Level 77 is
            // both and gets 3, because 7 is tested first.
            int icon = n <= 10 ? 4 : (n % 7 == 0 ? 3 : (n % 11 == 0 ? 2 : 1));
            grid->child("d" + std::to_string(n))->gotoAndStop(icon);
        }
    }
    std::filesystem::path dir_;
    Renderer renderer_;
};

TEST_F(ShellPictures, LogoBootAndHome) {
    VisualPtr root = screenWith(1);
    VisualPtr logo = root->child("Ostrel");
    for (int picture : {1, 12, 24, 36, 48, 72}) {
        logo->gotoAndStop(picture);
        shot(*root, "logo-" + std::to_string(picture));
    }
    root->gotoAndStop("declaration");
    // The panels are hidden again after the move to position 2. No null check is needed, as each
    // panel exists at all fifteen positions.
    for (const auto& p : kPanels) root->child(p)->setVisible(false);
    shot(*root, "boot");

    VisualPtr home = homeWith();
    Rect play = home->child("play_mc")->bounds();
    // A spot 24 px in from the left edge at half height. The same spot is read from both pictures,
    // so the dimming is judged on one and the same part of the button.
    int px = int(play.x + 24), py = int(play.y + play.h / 2);
    std::string plain = shot(*home, "home");
    home->child("spwheel")->gotoAndStop(2);
    home->path("news_btn/exm")->setVisible(true);
    shot(*home, "home-spin-ready");
    home->child("popupMc")->setVisible(true);
    std::string paused = shot(*home, "home-resume");

    // The play button is teal, and the resume popup's backdrop dims it.
    Rgb teal = pixelAt(plain, px, py), dimmed = pixelAt(paused, px, py);
    // Green and blue well above red make teal, with margins that leave room for a change of shade.
    // Dimmed means less than half of the green, so a popup without its backdrop fails.
    EXPECT_GT(teal.g, teal.r + 60);
    EXPECT_GT(teal.b, teal.r + 40);
    EXPECT_LT(dimmed.g, teal.g / 2);
}

TEST_F(ShellPictures, EveryPanelOverTheHomeScreen) {
    for (const auto& panel : kPanels) {
        // The continue button gets no picture by itself; it is drawn together with the language
        // chooser below.
        if (panel == "Titlecontinue5") continue;
        std::set<std::string> shown = {panel};
        if (panel == "languagePanel") shown.insert("Titlecontinue5");
        VisualPtr root = screenWith(kHome, shown);
        if (panel == "languagePanel") {
            // Shows the chooser after a choice: button 5 on its second picture, with the name and
            // the continue button set to go with it.
            root->path("languagePanel/l5")->gotoAndStop(2);
            root->path("languagePanel/lang_btn")->gotoAndStop(std::string("german"));
            root->child("Titlecontinue5")->gotoAndStop(5);
        }
        if (panel == "key_converter_popup") {
            root->path("key_converter_popup/txtCoins")->setText("40");
            root->path("key_converter_popup/txtKeys")->setText("3");
        }
        if (panel == "mcEarnCoins") root->path("mcEarnCoins/p1")->gotoAndStop(2);
        if (panel == "ratemepanel") root->child(panel)->gotoAndStop(2);
        shot(*root, "panel-" + panel);
    }
    // One shell is changed step by step from here on and drawn in between, so each picture holds
    // what the steps before it set. The order of the calls is therefore part of the result.
    VisualPtr root = homeWith("saveMc");
    root->path("saveMc/mc")->gotoAndStop(5);
    root->child("SYNC_POP")->setVisible(true);
    root->path("SYNC_POP/cloud_alert")->gotoAndStop(2);
    for (const char* f : {"lvl_count", "coin_count", "key_count"})
        root->path(std::string("SYNC_POP/") + f)->setText("12");
    shot(*root, "panel-saving-and-sync-ahead");
    root->path("SYNC_POP/alert")->setVisible(true);
    root->path("SYNC_POP/alert/sure_txt")->gotoAndStop(2);
    root->path("saveMc/mc")->setVisible(false);
    root->path("saveMc/failed")->setVisible(true);
    shot(*root, "panel-save-failed-and-sync-confirm");
    VisualPtr notice = homeWith("RS_POP");
    // Moved by hand, as nothing in this test slides the notice down.
    notice->child("RS_POP")->setY(120);
    shot(*notice, "panel-RS_POP-down");
    shot(*root, "panel-saved-and-sync-alert");
    // Panels with more than one face.
    VisualPtr more = homeWith("download_popup");
    more->child("download_popup")->gotoAndStop(2);
    shot(*more, "panel-download_popup-2");
    VisualPtr exit = homeWith("exit_panel");
    exit->path("exit_panel/skp")->setVisible(false);
    exit->path("exit_panel/skip1")->setVisible(true);
    shot(*exit, "panel-exit_panel-level");
    VisualPtr settings = homeWith("settMC");
    settings->child("settMC")->gotoAndStop(2);
    shot(*settings, "panel-settMC-contact");
    VisualPtr privacy = homeWith("privacy");
    privacy->path("privacy/mc")->setX(kPrivacyPage1X - kPrivacyPageW);
    privacy->path("privacy/nxt")->setVisible(false);
    privacy->path("privacy/prev")->setVisible(true);
    shot(*privacy, "panel-privacy-2");
    // Half way through the slide: the window shows parts of both pages.
    privacy->path("privacy/mc")->setX(kPrivacyPage1X - kPrivacyPageW / 2);
    // Neither button shows during the slide, as nxt is still hidden from the picture before. The
    // strip stands at 112 - 300 = -188.
    privacy->path("privacy/prev")->setVisible(false);
    shot(*privacy, "panel-privacy-sliding");
    VisualPtr retrieve = homeWith("RT_POP");
    retrieve->path("RT_POP/pros")->gotoAndStop(5);
    shot(*retrieve, "panel-RT_POP-fetching");
    retrieve->path("RT_POP/pros")->gotoAndStop(1);
    retrieve->path("RT_POP/txt1")->setVisible(false);
    retrieve->path("RT_POP/txt2")->setVisible(true);
    shot(*retrieve, "panel-RT_POP-error");
    VisualPtr keyReward = homeWith("rewardpop");
    keyReward->child("rewardpop")->gotoAndStop(2);
    keyReward->path("rewardpop/xtxt")->setText("1");
    shot(*keyReward, "panel-rewardpop-key");
    VisualPtr note = homeWith();
    // Added last and so drawn on top of the home screen, since the note is made apart from the
    // shell.
    note->addChild(space_->getClass("AdLoadMc"));
    shot(*note, "ad-note");
    for (int face : {1, 2}) {
        VisualPtr ad = homeWith();
        VisualPtr panel = space_->getClass("ShellHouseAd");
        ad->addChild(panel);
        panel->gotoAndStop(face);
        panel->child("adTimer")->setText(face == 1 ? "3" : "9");
        if (face == 2) panel->child("adBar")->setScaleXY(0.4, 1);
        shot(*ad, "house-ad-" + std::to_string(face));
    }
    VisualPtr convert = homeWith("key_converter_popup");
    VisualPtr coin = convert->path("key_converter_popup/coin1");
    for (int picture : {5, 9, 12}) {
        coin->gotoAndStop(picture);
        shot(*convert, "panel-key_converter_popup-coin-" + std::to_string(picture));
    }
}

// Pages 1, 2 and 7 and the end page, with levels entered, completed and the
// marker; the three states must be told apart at a glance.
TEST_F(ShellPictures, LevelSelectPages) {
    VisualPtr root = screenWith(kSelect);
    root->child("coinTxt")->setText("1250");
    root->child("keyTxt")->setText("3");
    // Levels 1 to 7 completed and the marker on 8, the next new one, as for a player who goes
    // through the levels in order.
    paintPage(*root, 1, {{1, 3}, {2, 3}, {3, 3}, {4, 3}, {5, 3}, {6, 3}, {7, 3}, {8, 1}}, 8);
    std::string first = shot(*root, "select-page-1");
    // This page mixes entered and completed levels, leaves 19 new between them, and has the marker
    // on a completed level.
    paintPage(*root, 2, {{16, 3}, {17, 2}, {18, 3}, {20, 3}, {21, 2}}, 20);
    std::string second = shot(*root, "select-page-2");
    paintPage(*root, 7, {{91, 3}, {92, 3}, {95, 2}, {99, 2}}, 99);
    shot(*root, "select-page-7");
    paintPage(*root, kEndPage, {}, 0);
    shot(*root, "select-end");
    root->child("Credit_popup")->setVisible(true);
    shot(*root, "select-credits");

    // Sample each plate a little left of its number.
    auto plateAt = [&](const std::string& png, int page, int level) {
        // The position comes from a new shell on that page, because root has moved on to other
        // pages by the time the pixels are read. 44 px left of the button's origin lies beside the
        // number, so its ink is not sampled.
        VisualPtr fresh = selectOn(page);
        Point p = fresh->path("TotalLevel/L" + std::to_string(level))->localToGlobal({-44, 0});
        return pixelAt(png, int(p.x), int(p.y));
    };
    // Level 9 is not in page 1's map and so is new, level 1 is completed, and level 17 on page 2
    // is entered: one sample for each of the three plates.
    Rgb fresh = plateAt(first, 1, 9), done = plateAt(first, 1, 1), entered = plateAt(second, 2, 17);
    // Channels are compared with each other and not with fixed colours, so shades may be tuned as
    // long as the three plates stay apart.
    EXPECT_GT(fresh.r, fresh.g + 20) << "a new level is a wooden plate";
    EXPECT_GT(fresh.g, fresh.b + 10);
    EXPECT_GT(done.g, done.r + 50) << "a completed level is leaf green";
    EXPECT_GT(done.g, done.b + 60);
    EXPECT_GT(entered.b, entered.r + 30) << "an entered level is a dusk-teal plate";
    EXPECT_LT(entered.g, done.g - 40);

    for (const char* lang : {"german", "arabic", "japanese"}) {
        // The language is set before the shell is made, so that its texts come up in it.
        strings().setCurrent(lang);
        VisualPtr other = screenWith(kSelect);
        paintPage(*other, 1, {{1, 3}, {2, 2}}, 2);
        shot(*other, std::string("select-page-1-") + lang);
        paintPage(*other, kEndPage, {}, 0);
        shot(*other, std::string("select-end-") + lang);
    }
    strings().setCurrent("english");
}

// The level page while a level downloads, while a shipped level opens, and
// its error view.
TEST_F(ShellPictures, LevelPageLoadingAndError) {
    VisualPtr root = screenWith(kPage);
    root->child("LoaderBar")->gotoAndStop(42);
    root->child("Homebtn")->setVisible(true);
    shot(*root, "page-downloading");
    root->child("weak")->setVisible(true);
    shot(*root, "page-slow");
    // A second shell, because a shipped level opens with LoaderBar1 in place of the bar. root
    // keeps its download view and is used again below for the error.
    VisualPtr shipped = screenWith(kPage);
    shipped->child("LoaderBar")->setVisible(false);
    VisualPtr lock = shipped->child("LoaderBar1");
    lock->setVisible(true);
    for (int picture : {1, 14, 30, 46, 71}) {
        lock->gotoAndStop(picture);
        shot(*shipped, "page-shipped-" + std::to_string(picture));
    }
    // Turns the slow view into the error view: the notice and the loading text go, the error text
    // and the retry button come. Homebtn was shown at the start and stays.
    root->child("weak")->setVisible(false);
    root->child("loadTxt")->setVisible(false);
    root->child("txtInfo1")->setVisible(true);
    root->child("refresBtn")->setVisible(true);
    shot(*root, "page-error");
    VisualPtr playing = screenWith(kPage, {"pauseMc"});
    playing->child("earnbtn1")->setVisible(true);
    playing->child("earnbtn1")->setText("1250");
    shot(*playing, "page-earn-and-pause");
    for (const char* lang : {"german", "russian", "hindi"}) {
        strings().setCurrent(lang);
        VisualPtr other = screenWith(kPage);
        other->child("loadTxt")->setVisible(false);
        // Unlike the English picture above, this one keeps weak up together with the error, the
        // fullest form of the page.
        for (const char* shown : {"txtInfo1", "refresBtn", "Homebtn", "weak"})
            other->child(shown)->setVisible(true);
        shot(*other, std::string("page-error-") + lang);
    }
    strings().setCurrent("english");
}

// The longest languages and the other scripts, to check by eye.
TEST_F(ShellPictures, HomeAndPopupInOtherLanguages) {
    for (const char* lang : {"german", "russian", "arabic", "thailand", "hindi", "japanese"}) {
        strings().setCurrent(lang);
        // The same shell serves for two pictures: the home screen as it is, and then with the
        // resume popup over it.
        VisualPtr root = homeWith();
        shot(*root, std::string("home-") + lang);
        root->child("popupMc")->setVisible(true);
        shot(*root, std::string("home-resume-") + lang);
        VisualPtr boot = screenWith(2);
        shot(*boot, std::string("boot-") + lang);
    }
    for (const char* lang : {"german", "russian", "vietnamese"}) {
        strings().setCurrent(lang);
        // Seven panels in three languages give 21 pictures, each from a home screen of its own.
        for (const char* panel : {"beginner_pop", "exit_panel", "mailpop", "key_converter_popup",
                                  "settMC", "privacy", "loginpopup"})
            shot(*homeWith(panel), std::string("panel-") + panel + "-" + lang);
    }
    strings().setCurrent("english");
}

}  // namespace
}  // namespace bv
