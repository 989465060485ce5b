// Hints in level 1: which hint a press gives in a scene with given flags,
// the charge gate (paid once per key, free glows never charged), the coin
// flight, drawing each kind, the item hint's pages and hand path, and
// clearing. The test level shows that a level without hint art still charges.
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "render/render.h"
#include "tests/room/support/shipped_level.h"

namespace bv::test {
namespace {

const char* const kOverlays[] = {"BGHintpath_mc", "FreeZoomHintpath_mc", "DownHintpath_mc",
                                 "InvenHintpath_mc"};

class Hints : public Level1 {
protected:
    // A fresh level and a shell that has charged nothing yet.
    void reset() {
        if (room) room->visual()->removeFromParent();
        TearDown();
        shell.hintRequests.clear();
        shell.ZSarrShownHint = Value::newList();
        shell.hintvar = false;
        shell.totalCoins = 50;
        shell.effectsoundoff = true;
    }
    VisualPtr ui(const std::string& name) const {
        return room->gameMc().mcGamePlayUI()->child(name);
    }
    VisualPtr overlay(const std::string& name) const { return room->hintOverlay(name); }
    void pressHint() { tapVisual(ui("hint_btn")); }
    bool hintButtonLive() const {
        return ui("hint_btn")->hasHandler(EventType::Press, "BghintFun");
    }
    std::vector<std::string> shown() const {
        std::vector<std::string> out;
        for (const char* o : kOverlays)
            if (overlay(o)->visible()) out.push_back(o);
        if (overlay("mcHintContainer")->visible()) out.push_back("mcHintContainer");
        return out;
    }
    // The overlay a drawn pick shows, and at which picture.
    std::pair<std::string, int> drawnAs(const HintPick& p) const {
        switch (p.ComeId) {
            case 1:
                return {"InvenHintpath_mc", overlay("InvenHintpath_mc")->currentFrame()};
            case 2:
                return {"BGHintpath_mc", p.HID};
            case 3:
                return {"FreeZoomHintpath_mc", p.DummyNo};
            case 4:
                return {"mcHintContainer", p.hintId};
        }
        return {"", 0};
    }
    // Paid and the coin landed.
    void payAndLand() {
        shell.payHint();
        advance(600);
    }
    // Everything main1's first seventeen rules wait for.
    static std::vector<std::string> main1AllDone() {
        return {"obj_taken31", "obj_taken3",  "obj_taken5",  "obj_hit5",    "obj_taken9",
                "obj_taken1",  "obj_hit1",    "obj_taken2",  "obj_taken8",  "obj_taken11",
                "obj_taken7",  "Clue2_saw",   "Clue2_saw1",  "Clue2_saw2",  "obj_taken62",
                "Clue4_saw",   "obj_taken63", "Clue3_saw",   "obj_taken6",  "obj_taken61",
                "obj_taken54", "obj_taken10", "obj_taken49", "obj_taken50", "obj_taken51",
                "obj_taken52", "obj_taken53"};
    }
    // zoom11's rules 1 to 15 met; open8 and what follows still open.
    static std::vector<std::string> zoom11UpToTheHatch() {
        return {"Clue2_saw3", "Clue2_saw",   "obj_taken9", "obj_taken1", "obj_hit1",
                "obj_taken2", "obj_hit2",    "Clue2_saw1", "Clue2_saw2", "obj_taken62",
                "Clue4_saw",  "obj_taken63", "obj_taken7", "obj_hit7",   "obj_taken6"};
    }
};

// Scene and flags -> the hint a press gives, whether the shell is asked to
// charge it (and under which key), and what is drawn where.
TEST_F(Hints, ASceneAndItsFlagsGiveOneHint) {
    enum { Nothing = 0, Item = 1, Spot = 2, Glow = 3, Page = 4, WayBack = -1 };
    struct Case {
        const char* what;
        const char* scene;
        std::vector<std::string> flags;
        std::vector<std::pair<int, int>> held;
        const char* after;  // the scene once the press has run
        int kind;
        int number;
        const char* key;  // "": no charge
        const char* drawnIn;
    };
    std::vector<std::string> upToHatch = zoom11UpToTheHatch();
    std::vector<std::string> allBoard = upToHatch;
    for (const char* f : {"open8", "obj_taken61", "obj_hit6", "Clue3_saw"}) allBoard.push_back(f);
    const Case cases[] = {
        {"main1 at first: the arrow on the wall",
         "main1",
         {},
         {},
         "main1",
         Spot,
         21,
         "121",
         "main1"},
        {"main1 with both arrows: the wheel close-up",
         "main1",
         {"obj_taken31", "obj_taken3"},
         {},
         "main1",
         Spot,
         1,
         "11",
         "main1"},
        {"main1 holding Key 5: its item hint",
         "main1",
         {"obj_taken31", "obj_taken3", "obj_taken5"},
         {{5, 1}},
         "main1",
         Item,
         5,
         "11605",
         "main1"},
        {"main1 with every earlier rule met: the free glow 41",
         "main1",
         main1AllDone(),
         {},
         "main1",
         Glow,
         41,
         "",
         "main1"},
        {"main9 has no chain", "main9", {}, {}, "main9", Nothing, 0, "", "main9"},
        {"zoom2 with Key 5 unused: main1 first, then its item hint",
         "zoom2",
         {"obj_taken5"},
         {{5, 1}},
         "main1",
         Item,
         5,
         "11605",
         "main1"},
        {"zoom3 sends to the clue in main2, drawn there",
         "zoom3",
         {},
         {},
         "zoom3",
         Spot,
         2,
         "12",
         "main2"},
        {"main6 before the hatch: glow 3 is free",
         "main6",
         {"obj_taken42", "obj_taken43", "obj_taken44", "obj_taken45", "Clue2_saw2", "Clue4_saw"},
         {},
         "main6",
         Glow,
         3,
         "",
         "main6"},
        {"zoom11 towards the hatch: main6 first, glow 3 charged",
         "zoom11",
         upToHatch,
         {},
         "main6",
         Glow,
         3,
         "11803",
         "main6"},
        {"zoom11 with the board's needs met: page 4",
         "zoom11",
         allBoard,
         {},
         "zoom11",
         Page,
         4,
         "11204",
         "zoom11"},
        {"zoom7 before the dials: page 3", "zoom7", {}, {}, "zoom7", Page, 3, "11203", "zoom7"},
        {"zoom1 with Key, Plier and Pin done: the free way back",
         "zoom1",
         {"obj_taken5", "obj_hit5", "obj_taken9", "obj_hit9", "obj_taken1"},
         {},
         "zoom1",
         WayBack,
         0,
         "",
         "zoom1"},
        {"zoom5 once its dials are solved gives nothing",
         "zoom5",
         {"puzzlesolved4"},
         {},
         "zoom5",
         Nothing,
         0,
         "",
         "zoom5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        resumeAt(c.scene, c.flags, c.held);
        pressHint();
        EXPECT_EQ(room->scene(), c.after);
        const HintPick& p = room->hintPick();
        if (c.kind == Nothing) {
            EXPECT_TRUE(shell.hintRequests.empty());
            EXPECT_TRUE(shown().empty());
            continue;
        }
        if (c.kind == WayBack) {
            EXPECT_TRUE(shell.hintRequests.empty());
            EXPECT_EQ(shown(), std::vector<std::string>{"DownHintpath_mc"});
            // Put on the close-up's back button, the glow in it.
            Rect b = find("backbtn")->bounds();
            EXPECT_NEAR(overlay("DownHintpath_mc")->x(), b.x + b.w / 2, 0.5);
            EXPECT_NEAR(overlay("DownHintpath_mc")->y(), b.y + b.h / 2, 0.5);
            EXPECT_EQ(room->hintGlow()->parent(), overlay("DownHintpath_mc").get());
            continue;
        }
        EXPECT_EQ(p.ComeId, c.kind);
        int number = c.kind == Spot   ? p.HID
                     : c.kind == Item ? p.invDisNo
                     : c.kind == Glow ? p.DummyNo
                                      : p.hintId;
        EXPECT_EQ(number, c.number);
        if (*c.key) {
            ASSERT_EQ(shell.hintRequests.size(), 1u);
            EXPECT_EQ(shell.hintRequests[0].key, c.key);
            EXPECT_EQ(shell.hintRequests[0].level, 1);
            EXPECT_EQ(shell.hintRequests[0].kind, c.kind);
            EXPECT_TRUE(shown().empty()) << "drawn only once paid";
            payAndLand();
        } else {
            EXPECT_TRUE(shell.hintRequests.empty()) << "a free glow never asks the shell";
        }
        auto [name, picture] = drawnAs(p);
        EXPECT_EQ(shown(), std::vector<std::string>{name});
        if (c.kind != Item) {
            EXPECT_EQ(overlay(name)->currentFrame(), picture);
        }
        EXPECT_EQ(room->scene(), c.drawnIn);
    }
}

TEST_F(Hints, APaidHintIsChargedOnceThenDrawnAtOnce) {
    resumeAt("main1", {});
    VisualPtr coin = ui("coin5"), jk = ui("jk");
    const double x0 = coin->x(), y0 = coin->y();
    int chimes = played("glSound_1");
    pressHint();
    ASSERT_EQ(shell.hintRequests.size(), 1u);
    shell.payHint();
    // The coin flies to jk; the hint waits for it.
    EXPECT_TRUE(coin->visible());
    advance(300);
    EXPECT_GT(coin->x(), std::min(x0, jk->x()));
    EXPECT_LT(coin->x(), std::max(x0, jk->x()));
    EXPECT_TRUE(shown().empty());
    advance(300);
    EXPECT_EQ(shown(), std::vector<std::string>{"BGHintpath_mc"});
    EXPECT_EQ(overlay("BGHintpath_mc")->currentFrame(), 21);
    EXPECT_EQ(room->hintGlow()->parent(), overlay("BGHintpath_mc")->child("mcHintVis").get());
    EXPECT_EQ(played("glSound_1"), chimes + 1);
    EXPECT_FALSE(coin->visible());
    EXPECT_EQ(coin->x(), x0);
    EXPECT_EQ(coin->y(), y0);
    EXPECT_EQ(ui("earnbtn1")->child("txtCoins")->shownText(), "45") << "the coins refreshed";
    // Asked again: the key is recorded, so no charge and no coin.
    pressHint();
    EXPECT_EQ(shell.hintRequests.size(), 1u);
    EXPECT_EQ(shown(), std::vector<std::string>{"BGHintpath_mc"});
    EXPECT_FALSE(coin->visible());
}

// The key is the level and the id written together: level 12's spot 1 paid
// makes level 1's spot 21 free, whether the list holds text or a number.
TEST_F(Hints, AKeyPaidElsewhereWithTheSameDigitsIsFree) {
    for (Value key : {Value("121"), Value(int64_t(121))}) {
        SCOPED_TRACE(key.isText() ? "text" : "number");
        reset();
        shell.ZSarrShownHint.push(key);
        resumeAt("main1", {});
        pressHint();
        EXPECT_TRUE(shell.hintRequests.empty());
        EXPECT_EQ(shown(), std::vector<std::string>{"BGHintpath_mc"});
        EXPECT_FALSE(ui("coin5")->visible());
    }
}

TEST_F(Hints, AChargeThatFailsDrawsNothingAndFliesNoCoin) {
    struct Case {
        const char* what;
        bool ok;
        bool hintvar;
    } cases[] = {{"the player closed the not-enough page", false, false},
                 {"granted while the shell's hintvar is false", true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        // zoom2 shows main1 first: the player stays there whatever the answer.
        resumeAt("zoom2", {"obj_taken5"}, {{5, 1}});
        int chimes = played("glSound_1");
        pressHint();
        ASSERT_EQ(shell.hintRequests.size(), 1u);
        shell.hintvar = c.hintvar;
        shell.hintRequests[0].done(c.ok);
        advance(1000);
        EXPECT_EQ(room->scene(), "main1");
        EXPECT_TRUE(shown().empty());
        EXPECT_FALSE(ui("coin5")->visible());
        EXPECT_EQ(played("glSound_1"), chimes);
    }
}

// A press during the flight draws the paid hint at once; the flight still
// lands and puts the coin back.
TEST_F(Hints, APressDuringTheCoinFlightDrawsAtOnce) {
    resumeAt("main1", {});
    VisualPtr coin = ui("coin5");
    const double x0 = coin->x();
    pressHint();
    shell.payHint();
    advance(200);
    EXPECT_TRUE(shown().empty());
    pressHint();
    EXPECT_EQ(shell.hintRequests.size(), 1u);
    EXPECT_EQ(shown(), std::vector<std::string>{"BGHintpath_mc"});
    EXPECT_TRUE(coin->visible());
    advance(400);
    EXPECT_FALSE(coin->visible());
    EXPECT_EQ(coin->x(), x0);
    EXPECT_EQ(shown(), std::vector<std::string>{"BGHintpath_mc"});
}

// The Bomb (item 10) in main3, lying on another page: the arrow towards it
// glows; turning to its page draws the hand path, with the hint button dead
// for the 0.9 s of the movement, after which the hand is put back.
TEST_F(Hints, AnItemOnAnotherPageGlowsTheArrowThenTheHandPath) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> held;
        const char* pageFirst;  // an arrow tapped before asking, or ""
        const char* glowIn;     // the holder of picture 7 that glows
        const char* turn;       // the arrow that leads to the item
        int slot, place;
    } cases[] = {
        {"a later page",
         {{1, 1}, {2, 1}, {3, 5}, {4, 1}, {5, 1}, {7, 1}, {10, 1}},
         "",
         "mcHintVis1",
         "downbtn",
         7,
         2},
        {"an earlier page",
         {{10, 1}, {1, 1}, {2, 1}, {3, 5}, {4, 1}, {5, 1}, {7, 1}},
         "downbtn",
         "mcHintVis",
         "upbtn",
         1,
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        resumeAt("main3", {"obj_taken35", "obj_taken36", "obj_taken37", "obj_taken10"}, c.held);
        if (*c.pageFirst) tap(c.pageFirst);
        pressHint();
        ASSERT_EQ(shell.hintRequests.size(), 1u);
        EXPECT_EQ(shell.hintRequests[0].key, "11610");
        payAndLand();
        VisualPtr inv = overlay("InvenHintpath_mc");
        ASSERT_TRUE(inv->visible());
        EXPECT_EQ(inv->currentFrame(), 7);
        EXPECT_EQ(room->ghintGlow()->parent(), inv->child(c.glowIn).get());
        EXPECT_TRUE(room->pageHintPending());
        int swishes = played("glSound1_1");
        tap(c.turn);  // no charge again: the page turn redraws it
        EXPECT_EQ(shell.hintRequests.size(), 1u);
        EXPECT_EQ(inv->currentFrame(), 16) << "main3's path for the Bomb";
        EXPECT_FALSE(room->pageHintPending());
        EXPECT_TRUE(room->handMoving());
        VisualPtr holder = inv->child("ImcHintVis" + std::to_string(c.place));
        ASSERT_TRUE(holder);
        const double hx = holder->x(), hy = holder->y();
        EXPECT_EQ(room->handVisual()->parent(), holder.get());
        EXPECT_EQ(room->ghintGlow()->parent(), room->slotGlowHolder(c.slot).get());
        EXPECT_EQ(played("glSound1_1"), swishes + 1);
        EXPECT_EQ(shell.count("LGlowin"), 1);
        EXPECT_FALSE(hintButtonLive());
        pressHint();
        EXPECT_EQ(inv->currentFrame(), 16) << "a press during the movement does nothing";
        // The hand travels towards where the Bomb is used, then goes back.
        VisualPtr dest = inv->child("mcHintVis1");
        advance(450);
        EXPECT_NE(holder->y(), hy);
        advance(450);
        EXPECT_TRUE(hintButtonLive());
        EXPECT_FALSE(holder->visible());
        EXPECT_EQ(holder->x(), hx);
        EXPECT_EQ(holder->y(), hy);
        EXPECT_NE(dest->y(), hy);
        EXPECT_FALSE(room->slotGlowHolder(c.slot)->visible());
        shell.calls.clear();
    }
}

// The Match Box has no path: only its slot glows, without a sound or a hand.
TEST_F(Hints, AnItemWithoutAPathGlowsOnlyItsSlot) {
    resumeAt("main1",
             {"obj_taken31", "obj_taken3", "obj_taken5", "obj_hit5", "obj_taken9", "obj_taken1",
              "obj_hit1", "obj_taken2", "obj_taken8"},
             {{8, 1}});
    pressHint();
    ASSERT_EQ(shell.hintRequests.size(), 1u);
    EXPECT_EQ(shell.hintRequests[0].key, "11608");
    int chimes = played("glSound_1"), swishes = played("glSound1_1");
    payAndLand();
    VisualPtr inv = overlay("InvenHintpath_mc");
    EXPECT_TRUE(inv->visible());
    EXPECT_EQ(inv->currentFrame(), 8);
    EXPECT_FALSE(inv->child("mcHintVis1")->visible());
    EXPECT_EQ(room->ghintGlow()->parent(), room->slotGlowHolder(1).get());
    EXPECT_TRUE(room->slotGlowHolder(1)->visible());
    EXPECT_EQ(played("glSound_1"), chimes);
    EXPECT_EQ(played("glSound1_1"), swishes);
    EXPECT_EQ(shell.count("LGlowin"), 0);
    EXPECT_TRUE(hintButtonLive());
    // Clearing takes the glow off the slot.
    room->GlowVisFalseFun();
    EXPECT_EQ(room->ghintGlow()->parent(), nullptr);
    EXPECT_TRUE(shown().empty());
}

// Clearing during the movement hides the overlay at once; the button comes
// back when the movement ends, and the hand is left where it stopped.
TEST_F(Hints, ClearingDuringTheHandMovementKeepsTheButtonDeadTillItEnds) {
    resumeAt("main3", {"obj_taken35", "obj_taken36", "obj_taken37", "obj_taken10"}, {{10, 1}});
    pressHint();
    payAndLand();
    EXPECT_TRUE(room->handMoving());
    EXPECT_FALSE(hintButtonLive());
    tap("mutebtn");
    EXPECT_TRUE(shown().empty());
    EXPECT_FALSE(room->handMoving());
    EXPECT_FALSE(hintButtonLive());
    advance(900);
    EXPECT_TRUE(hintButtonLive());
    pressHint();
    EXPECT_EQ(overlay("InvenHintpath_mc")->currentFrame(), 16) << "paid: drawn again at once";
}

// Every player action that clears hints hides a drawn spot.
TEST_F(Hints, PlayerActionsClearTheOverlays) {
    struct Case {
        const char* what;
        std::function<void()> act;
    } cases[] = {
        {"a room button", [this] { tap("main3"); }},
        {"a pickup", [this] { takeObject("object33"); }},
        {"a slot press", [this] { tapVisual(room->slotView(1)); }},
        {"an opener", [this] { tapVisual(find("chest")->find("mc")); }},
        {"the music button", [this] { tap("mutebtn"); }},
        {"the effects button", [this] { tap("soundbtn"); }},
        {"the pause button", [this] { tap("pausebtn"); }},
        {"the earn button", [this] { tap("earnbtn1"); }},
        {"closing the missions panel",
         [this] {
             room->FinishAll();
             tapVisual(room->roomClip()->find("btclose"));
         }},
        {"the shell's own earn button", [this] { room->gameMc().GlowVisFalseFun(); }},
        {"another request", [this] { room->HintCountFun1(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        shell.ZSarrShownHint.push(Value("123"));  // main2's first spot, paid before
        resumeAt("main2", {}, {{1, 1}});
        pressHint();
        ASSERT_EQ(shown(), std::vector<std::string>{"BGHintpath_mc"});
        c.act();
        if (std::string(c.what) == "another request") {
            EXPECT_EQ(shown(), std::vector<std::string>{"BGHintpath_mc"}) << "drawn again";
        } else {
            EXPECT_TRUE(shown().empty());
        }
    }
}

// A pending page hint ends with a navigation, a pickup or a slot press; the
// other clearings hide it but the next page turn draws it again.
TEST_F(Hints, APendingPageHintEndsOnlyWithNavigationPickupOrSlotPress) {
    struct Case {
        const char* what;
        std::function<void()> act;
        bool pending;
    } cases[] = {
        {"the music button", [this] { tap("mutebtn"); }, true},
        {"the shell's earn button", [this] { room->gameMc().GlowVisFalseFun(); }, true},
        {"a slot press", [this] { tapVisual(room->slotView(1)); }, false},
        {"a room button and back",
         [this] {
             tap("main2");
             advance(40);
             tap("main3");
             advance(40);
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        resumeAt("main3", {"obj_taken35", "obj_taken36", "obj_taken37", "obj_taken10"},
                 {{1, 1}, {2, 1}, {3, 5}, {4, 1}, {5, 1}, {7, 1}, {10, 1}});
        pressHint();
        payAndLand();
        ASSERT_TRUE(room->pageHintPending());
        c.act();
        EXPECT_TRUE(shown().empty());
        EXPECT_EQ(room->pageHintPending(), c.pending);
        tap("downbtn");
        EXPECT_EQ(overlay("InvenHintpath_mc")->visible(), c.pending);
        advance(900);
    }
}

TEST_F(Hints, ThePuzzlePageStaysUntilItsCloseButton) {
    resumeAt("zoom7", {});
    pressHint();
    EXPECT_EQ(shell.hintRequests.at(0).key, "11203");
    payAndLand();
    VisualPtr page = overlay("mcHintContainer");
    EXPECT_TRUE(page->visible());
    EXPECT_EQ(page->currentFrame(), 3);
    EXPECT_TRUE(room->gameMc().hintPictureShown());
    room->GlowVisFalseFun();
    room->mute_fun();
    EXPECT_TRUE(page->visible());
    int closes = played("close");
    tapVisual(page->child("btnclose"));
    EXPECT_FALSE(page->visible());
    EXPECT_FALSE(room->gameMc().hintPictureShown());
    EXPECT_EQ(played("close"), closes + 1);
}

// A glow asked for in the Match Box's inner view gives the inspected slot
// its look back, as closing the view would.
TEST_F(Hints, AGlowFromTheInnerViewRestoresTheInspectedSlot) {
    resumeAt("main1", {"obj_taken8"}, {{8, 1}});
    tapVisual(room->slotView(1));
    advance(40);
    ASSERT_EQ(room->scene(), "iner1");
    VisualPtr icon = room->slotView(1)->child("icon");
    ASSERT_NE(icon->currentFrame(), 8);
    pressHint();
    EXPECT_EQ(shell.hintRequests.at(0).key, "11804");
    payAndLand();
    EXPECT_EQ(room->scene(), "iner1");
    EXPECT_EQ(shown(), std::vector<std::string>{"FreeZoomHintpath_mc"});
    EXPECT_EQ(overlay("FreeZoomHintpath_mc")->currentFrame(), 4);
    EXPECT_EQ(icon->currentFrame(), 8);
}

// The glow sounds follow the game's effects setting; the display's effects
// button does not silence them.
TEST_F(Hints, GlowSoundsFollowTheGamesEffectsSetting) {
    struct Case {
        const char* what;
        bool gameEffects, displayEffectsOff;
        int chimes;
    } cases[] = {{"effects on", true, false, 1},
                 {"only the display's effects off", true, true, 1},
                 {"the game's effects off", false, false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        shell.effectsoundoff = c.gameEffects;
        resumeAt("main4", {});  // main4's last rule: the free glow 47
        if (c.displayEffectsOff) tap("soundbtn");
        int before = played("glSound_1");
        pressHint();
        EXPECT_EQ(shown(), std::vector<std::string>{"FreeZoomHintpath_mc"});
        EXPECT_EQ(played("glSound_1"), before + c.chimes);
    }
}

// Overlays let every touch through: a spot drawn over an object still lets
// the player take it.
TEST_F(Hints, OverlaysLetTouchesThrough) {
    shell.ZSarrShownHint.push(Value("121"));
    resumeAt("main1", {});
    pressHint();
    ASSERT_EQ(shown(), std::vector<std::string>{"BGHintpath_mc"});
    takeObject("object31");
    EXPECT_TRUE(room->data().flag("obj_taken31"));
}

// Every picture of level 1's overlays drawn in the scene it belongs to, into
// BV_SHOTS_DIR when set (to look at them), else a temporary directory. Each
// picture the rules name has its glow holder.
TEST_F(Hints, DrawsEveryHintPicture) {
    namespace fs = std::filesystem;
    const char* keep = std::getenv("BV_SHOTS_DIR");
    fs::path dir = keep ? fs::path(keep)
                        : fs::temp_directory_path() / ("bv-hints-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    resumeAt("main1", {}, {{1, 1}, {2, 1}, {3, 5}, {4, 1}, {5, 1}});
    Renderer r;
    auto draw = [&](const std::string& scene, const std::string& name, int picture,
                    const char* holder, const VisualPtr& glow) {
        SCOPED_TRACE(name + " " + std::to_string(picture) + " in " + scene);
        room->GlowVisFalseFun();
        if (room->scene() != scene) room->showScene(scene);
        VisualPtr o = overlay(name);
        o->setVisible(true);
        o->gotoAndStop(picture);
        if (holder) {
            ASSERT_TRUE(o->child(holder));
            o->child(holder)->addChild(glow);
        }
        if (std::string(holder ? holder : "") == "mcHintVis1" && o->child("ImcHintVis2"))
            o->child("ImcHintVis2")->addChild(room->handVisual());
        fs::path png = dir / (name + "-" + std::to_string(picture) + "-" + scene + ".png");
        EXPECT_TRUE(r.writePng(*stage.root(), png.string()));
    };
    std::set<std::pair<int, std::string>> spots, glows;
    std::set<int> pages;
    for (const auto& [scene, rules] : room->def().hints)
        for (const auto& rule : rules) {
            const HintAction& a = rule.action;
            std::string here = a.showFirst.empty() ? scene : a.showFirst;
            if (a.kind == HintAction::Kind::Spot) spots.insert({a.number, a.room});
            if (a.kind == HintAction::Kind::Glow) glows.insert({a.number, here});
            if (a.kind == HintAction::Kind::Page) pages.insert(a.number);
        }
    for (const auto& [n, scene] : spots)
        draw(scene, "BGHintpath_mc", n, "mcHintVis", room->hintGlow());
    for (const auto& [n, scene] : glows)
        draw(scene, "FreeZoomHintpath_mc", n, "mcHintVis", room->hintGlow());
    for (const auto& p : room->def().hintPaths)
        draw(p.scene, "InvenHintpath_mc", p.picture, "mcHintVis1", room->ghintGlow());
    draw("main1", "InvenHintpath_mc", 7, "mcHintVis1", room->ghintGlow());
    for (int n : pages) draw("main8", "mcHintContainer", n, nullptr, nullptr);
    room->hintclose();
    room->showScene("zoom1");
    room->DownVisible();
    EXPECT_TRUE(r.writePng(*stage.root(), (dir / "DownHintpath_mc-zoom1.png").string()));
    EXPECT_EQ(spots.size(), 40u);
    EXPECT_EQ(glows.size(), 20u);
    EXPECT_EQ(pages.size(), 4u);
    if (!keep) fs::remove_all(dir);
}

// A level without hint art: its rules still run and charge, and a drawn hint
// goes into blank overlays.
class HintsWithoutArt : public RoomTest {};

TEST_F(HintsWithoutArt, RulesRunAndChargeWithBlankOverlays) {
    play();
    ASSERT_EQ(room->scene(), "main1");
    room->BghintFun();
    EXPECT_EQ(room->scene(), "zoom1") << "the rule shows zoom1 first";
    ASSERT_EQ(shell.hintRequests.size(), 1u);
    EXPECT_EQ(shell.hintRequests[0].key, "991801");
    EXPECT_EQ(shell.hintRequests[0].level, 99);
    shell.payHint();
    advance(600);
    EXPECT_TRUE(room->hintOverlay("FreeZoomHintpath_mc")->visible());
    room->GlowVisFalseFun();
    EXPECT_FALSE(room->hintOverlay("FreeZoomHintpath_mc")->visible());
}

}  // namespace
}  // namespace bv::test
