// The level-complete screen as the common UI draws it: every part the shell
// fills or wires lies inside the screen's card, each control carries its
// words, none covers another, and its coin counter is the plate the in-level
// display uses.
#include <gtest/gtest.h>

#include "runtime/strings.h"
#include "runtime/symbols.h"
#include "runtime/text.h"
#include "tests/shell/support/shell_fixture.h"

namespace bv::test {
namespace {

// Builds a common UI screen in a freshly launched app and checks it by geometry and content,
// without playing a level. `make` puts the screen on the stage, `cardOf` finds the rectangle it
// must stay within, and `inside` and `labelled` judge single parts against that rectangle and
// their neighbours. The tests then check the layout of `fgameCong`, the fit of its words in the
// loaded languages, and the match between its coin plate and the one in `fGamePlayUI`.
class CompleteScreen : public ShellTest {
protected:
    VisualPtr make(const std::string& name) {
        Launch& a = relaunch(realAssets());
        a.start();
        a.toHome();
        VisualPtr v = a.shell->getClass(name);
        // A missing class is reported here but does not stop the test, because a fatal assertion
        // cannot be used in a function that returns a value. Callers therefore assert the returned
        // pointer before using it.
        EXPECT_TRUE(v) << name;
        if (v) a.stage.root()->addChild(v);
        return v;
    }
    // The card: the largest panel shape of `card` that is not the backdrop.
    static Rect cardOf(const Visual& screen) {
        Rect best;
        VisualPtr card = screen.child("card");
        if (!card) return best;
        for (const Shape* s : card->drawnShapes()) {
            const Rect& b = s->box;
            // Both limits must be reached for a shape to count as the backdrop, so a strip of
            // 1280x100 is still a candidate. Among the rest the largest area wins, and the first
            // one is kept on a tie.
            if (b.w >= 1280 && b.h >= 720) continue;
            if (b.w * b.h > best.w * best.h) best = b;
        }
        return best;
    }
    static bool inside(const Rect& in, const Rect& r) {
        // Touching edges count as inside: in a 100 wide box at x 0, a part at x 90 with width 10
        // ends at 100 and passes.
        return r.x >= in.x && r.y >= in.y && r.x + r.w <= in.x + in.w && r.y + r.h <= in.y + in.h;
    }
    // A localised text in the visual, or right beside it (its caption).
    static bool labelled(const Visual& screen, const VisualPtr& v) {
        // A symbol with `variants` is what counts as localised text. The lambda calls itself for
        // the children, which is why it is held in a `std::function` and captured by reference.
        std::function<bool(const Visual&)> hasWords = [&](const Visual& x) {
            if (x.symbol() && x.symbol()->variants) return true;
            for (const VisualPtr& c : x.children())
                if (hasWords(*c)) return true;
            return false;
        };
        if (hasWords(*v)) return true;
        Rect b = v->bounds();
        // The caption may sit up to 16 units away on any side: a control at 100,100 of 60x40 is
        // searched as 84,84 of 92x72. Only direct children of the screen are considered as
        // captions.
        Rect near{b.x - 16, b.y - 16, b.w + 32, b.h + 32};
        for (const VisualPtr& c : screen.children())
            if (c != v && c->symbol() && c->symbol()->variants && c->bounds().intersects(near))
                return true;
        return false;
    }
};

TEST_F(CompleteScreen, EveryPartSitsInTheCardWithItsWords) {
    VisualPtr screen = make("fgameCong");
    ASSERT_TRUE(screen);
    screen->gotoAndStop(1);
    const Rect card = cardOf(*screen);
    // `cardOf` gives back an unfilled rectangle when there is no card or no fitting shape, and
    // every check below would then be measured against nothing.
    ASSERT_GT(card.w, 0);
    const char* controls[] = {"CongHome", "playagnbtn2", "mcNext1",  "CongRate",
                              "sharebtn", "support",     "earnbtn1", "moreg",
                              "moreg1",   "m1",          "promo1"};
    const char* fields[] = {"leveltxt", "score1", "txtCoins", "promo_mc"};
    for (const char* name : controls) {
        SCOPED_TRACE(name);
        VisualPtr v = screen->child(name);
        ASSERT_TRUE(v);
        Rect b = v->bounds();
        EXPECT_TRUE(inside(card, b)) << b.x << "," << b.y << " " << b.w << "x" << b.h;
        // The coin plate is exempt because what stands on it is the balance from `txtCoins`, not a
        // localised word.
        if (std::string(name) != "earnbtn1") {
            EXPECT_TRUE(labelled(*screen, v));
        }
        // No control lies over another.
        for (const char* other : controls)
            if (std::string(other) != name) {
                EXPECT_FALSE(b.intersects(screen->child(other)->bounds())) << other;
            }
    }
    // What the shell writes into them.
    screen->child("leveltxt")->setText("100");
    screen->child("score1")->setText("7143");
    screen->child("txtCoins")->setText("1000000");
    // The sample values are written before the bounds are read, so a field whose bounds grow with
    // its text is judged while filled.
    for (const char* name : fields) {
        SCOPED_TRACE(name);
        VisualPtr v = screen->child(name);
        ASSERT_TRUE(v);
        EXPECT_TRUE(inside(card, v->bounds()));
    }
    // The balance is written over its plate.
    EXPECT_TRUE(inside(screen->child("earnbtn1")->bounds(), screen->child("txtCoins")->bounds()));
}

// Each of its words fits its room in every language: a button's on one line,
// a caption on two at most.
TEST_F(CompleteScreen, ItsWordsFitInEveryLanguage) {
    ASSERT_TRUE(strings().loadDir(realAssets() + "/strings"));
    VisualPtr screen = make("fgameCong");
    ASSERT_TRUE(screen);
    int checked = 0;
    std::function<void(const Visual&, bool)> walk = [&](const Visual& v, bool inButton) {
        const Symbol* sym = v.symbol();
        if (sym && sym->variants)
            for (const RangedShape& rs : sym->shapes) {
                // Texts that start on a later frame are skipped, as are those without a box width,
                // since there is no room to measure them against.
                if (rs.shape.kind != Shape::Kind::Text || rs.from != 1 || rs.shape.style.width <= 0)
                    continue;
                for (const std::string& id : languageIds()) {
                    SCOPED_TRACE(v.name() + " " + rs.shape.textKey + " in " + id);
                    const std::string& text = strings().get(rs.shape.textKey, id);
                    ASSERT_FALSE(text.empty());
                    EXPECT_EQ(missingGlyphs(text, rs.shape.style), 0);
                    TextStyle oneLine = rs.shape.style;
                    // With the width cleared the same text is measured unwrapped. Dividing the
                    // wrapped height by this one and rounding gives the line count: 48 over 24 is
                    // 2 lines.
                    oneLine.width = 0;
                    double single = measureText(text, oneLine).height;
                    int lines = int(std::lround(measureText(text, rs.shape.style).height / single));
                    if (inButton) {
                        EXPECT_EQ(lines, 1) << text;
                        // A button's words must also leave 8 units of its box free, so a 120 wide
                        // box takes at most 112.
                        EXPECT_LE(measureText(text, oneLine).width, rs.shape.style.width - 8)
                            << text;
                    } else {
                        EXPECT_LE(lines, 2) << text;
                    }
                    ++checked;
                }
            }
        for (const VisualPtr& c : v.children())
            walk(*c, inButton || c->name() == "btn" || c->name() == "Gplay_btn");
    };
    walk(*screen, false);
    // Each text counts once per language, and at least 375 checks must have run. Without this
    // floor a walk that found no texts would pass.
    EXPECT_GE(checked, 15 * 25);
}

TEST_F(CompleteScreen, ItsCoinPlateIsTheOneTheDisplayShows) {
    VisualPtr screen = make("fgameCong");
    VisualPtr hud = app->shell->getClass("fGamePlayUI");
    ASSERT_TRUE(screen && hud);
    VisualPtr a = screen->child("earnbtn1"), b = hud->child("earnbtn1");
    ASSERT_TRUE(a && b);
    // The plate's colours, then the coin and the plus drawn alike.
    auto look = [](const Visual& v) {
        std::vector<std::pair<Color, Color>> out;
        for (const Shape* s : v.drawnShapes())
            if (!s->hitOnly) out.push_back({s->fill.color, s->stroke});
        return out;
    };
    // Two empty lists would compare equal, so the plate has to have visible shapes for the next
    // check to mean anything.
    ASSERT_FALSE(look(*a).empty());
    EXPECT_EQ(look(*a), look(*b));
    ASSERT_GE(a->children().size(), 2u);
    ASSERT_GE(b->children().size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        auto sa = a->children()[i]->drawnShapes();
        auto sb = b->children()[i]->drawnShapes();
        ASSERT_FALSE(sa.empty());
        // The counts must match before the loop, which indexes both lists with the same `k`.
        ASSERT_EQ(sa.size(), sb.size());
        for (size_t k = 0; k < sa.size(); ++k) {
            EXPECT_EQ(sa[k]->fill.kind, sb[k]->fill.kind);
            EXPECT_EQ(sa[k]->fill.color, sb[k]->fill.color);
            EXPECT_EQ(sa[k]->box.w, sb[k]->box.w);
        }
    }
}

}  // namespace
}  // namespace bv::test
