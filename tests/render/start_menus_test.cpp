// Every shipped level's start menu as a player meets it: the card holds
// what it shows and no more. Its lower part, around Continue, goes with
// Continue, so a level with nothing to continue shows a card closed up round
// Play, and the card itself never takes a tap meant for nowhere. (That the
// title is one line in every language, leaving no band empty under it, each
// level's art test checks with its other texts.)
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "render/render.h"
#include "tests/render/support/level_art.h"
#include "tests/render/support/shipped_levels.h"

namespace bv {
namespace {

class StartMenu : public test::LevelArt, public ::testing::WithParamInterface<int> {
protected:
    StartMenu() : LevelArt(GetParam()) {}

    VisualPtr start() { return make("L" + std::to_string(n) + "_Start"); }

    // What of a button takes the tap: the button, or the pill it holds.
    static VisualPtr pillOf(const VisualPtr& button) {
        if (!button->drawnShapes().empty()) return button;
        for (const auto& c : button->children())
            if (c->handCursor()) return c;
        return nullptr;
    }

    static bool within(const Visual* v, const Visual* root) {
        for (; v; v = v->parent())
            if (v == root) return true;
        return false;
    }

    std::string shot(const Visual& v, const std::string& name) {
        std::filesystem::path dir = std::filesystem::path(BRISVANE_BINARY_DIR) / "start-menus";
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        std::string png = (dir / (id + "-" + name + ".png")).string();
        EXPECT_TRUE(Renderer().writePng(v, png)) << png;
        return png;
    }
};

// The card (the symbol's "card") ends a margin under Play; Continue's own
// drawing carries the card on, its whole width, from there to a margin under
// the Continue pill. So hidden with Continue, the card is Play's alone.
TEST_P(StartMenu, ClosesUpRoundPlayWhenThereIsNothingToContinue) {
    VisualPtr s = start();
    ASSERT_NE(s, nullptr);
    VisualPtr card = s->child("card"), play = s->child("play_btn"), cont = s->child("continue_btn");
    ASSERT_NE(card, nullptr);
    ASSERT_NE(play, nullptr);
    ASSERT_NE(cont, nullptr);
    VisualPtr pill = pillOf(cont);
    ASSERT_NE(pill, nullptr);
    Rect k = card->bounds(), pl = play->bounds(), c = cont->bounds(), p = pill->bounds();
    const double shadow = 10;
    EXPECT_LE(k.bottom() - shadow, pl.bottom() + 40) << "the card runs on under Play";
    EXPECT_LE(c.y, k.bottom() - shadow - 16) << "Continue's part joins the card";
    EXPECT_NEAR(c.x, k.x, 1);
    EXPECT_NEAR(c.w, k.w, 1);
    EXPECT_GE(c.bottom() - shadow, p.bottom() + 16) << "Continue's pill runs off the card";
    EXPECT_LE(c.bottom() - shadow, p.bottom() + 40) << "the card runs on under Continue";
    // Both ways, as a player sees them.
    shot(*s, "play-and-continue");
    cont->setVisible(false);
    shot(*s, "play-alone");
}

TEST_P(StartMenu, OnlyTheButtonsTakeTheTap) {
    VisualPtr s = start();
    ASSERT_NE(s, nullptr);
    for (const char* name : {"play_btn", "continue_btn"}) {
        SCOPED_TRACE(name);
        VisualPtr b = s->child(name);
        ASSERT_NE(b, nullptr);
        EXPECT_TRUE(b->handCursor());
        VisualPtr pill = pillOf(b);
        ASSERT_NE(pill, nullptr);
        EXPECT_TRUE(pill->handCursor());
        Rect r = pill->bounds();
        EXPECT_GE(r.w, 56);
        EXPECT_GE(r.h, 56);
        for (Point q : {Point{r.x + 8, r.y + r.h / 2}, Point{r.x + r.w / 2, r.y + r.h / 2},
                        Point{r.right() - 8, r.y + r.h / 2}})
            EXPECT_TRUE(within(s->hitTest(q), b.get())) << q.x << ", " << q.y;
    }
    // The card round Continue is the card: a tap there is no Continue.
    VisualPtr cont = s->child("continue_btn");
    Rect c = cont->bounds(), p = pillOf(cont)->bounds();
    for (Point q : {Point{c.x + 20, p.y + p.h / 2}, Point{p.x + p.w / 2, p.bottom() + 16}})
        EXPECT_FALSE(within(s->hitTest(q), cont.get())) << q.x << ", " << q.y;
}

INSTANTIATE_TEST_SUITE_P(Shipped, StartMenu, ::testing::ValuesIn(test::shippedLevels()),
                         [](const auto& info) { return "level" + std::to_string(info.param); });

}  // namespace
}  // namespace bv
