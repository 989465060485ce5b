// The spin wheel: the shuffle bag of stop angles, what a spin grants and
// saves, the 24-hour wait for the next free spin on the device clock, and the
// home screen's wheel button.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "economy/economy.h"
#include "runtime/stage.h"
#include "tests/shell/support/shell_fixture.h"

namespace bv::test {
namespace {

constexpr double kDay = 86400000;

class SpinWheel : public ShellTest {
protected:
    Launch& home() {
        Launch& a = relaunch(realAssets());
        a.start();
        a.toHome();
        a.advance(1000);
        if (VisualPtr pop = a.shell->panel("beginner_pop"); pop->visible())
            a.shell->economy().begginerFun();
        a.shell->setRandom(std::make_unique<SeededRandom>(17));
        return a;
    }
    void press(Launch& a, const VisualPtr& v) {
        ASSERT_TRUE(v && v->visibleOnStage()) << (v ? v->name() : "null");
        Point p = v->bounds().centre();
        a.stage.pointerDown(p);
        a.stage.pointerUp(p);
    }
    VisualPtr part(Launch& a, const std::string& path) {
        return a.shell->economy().spinmcPanel->path(path);
    }
    // Only this angle comes out of the bag from now on.
    void fixAngle(ShellRoot& s, double angle) {
        s.economy().originalArray = {angle};
        s.economy().shuffledArray.clear();
        s.economy().rng = s.economy().createRandomNumberGenerator();
    }
    // Presses the spin button and lets the wheel, the result and the coins run out.
    double spinOnce(Launch& a) {
        press(a, part(a, "spinner"));
        a.advance(Economy::kSpinTurnMs);
        double rest = part(a, "spinner1")->rotation();
        for (int i = 0; i < 100 && a.shell->economy().spinUnderWay; ++i) a.advance(50);
        EXPECT_FALSE(a.shell->economy().spinUnderWay);
        return rest;
    }
    int played(Launch& a, const std::string& name) {
        return int(
            std::count_if(a.sound.log().begin(), a.sound.log().end(), [&](const SoundEvent& e) {
                return e.type == SoundEvent::Type::Play && e.name == name;
            }));
    }
    double deviceNow(Launch& a) { return double(a.fakes.deviceClock->nowMs()); }
};

TEST_F(SpinWheel, EveryRunOfNineDrawsUsesEachAngleOnceAndAHomeVisitStartsANewBag) {
    Launch& a = home();
    ShellRoot& s = *a.shell;
    std::vector<double> all;
    for (int k = 0; k <= 8; ++k) all.push_back(720 + 45 * k);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        std::vector<double> drawn;
        for (int i = 0; i < 9; ++i) {
            drawn.push_back(s.economy().getRandomNumber());
            EXPECT_EQ(s.economy().lastSelected, drawn.back());
            s.economy().resetArray();  // every stop empties the stock; the run goes on
        }
        std::sort(drawn.begin(), drawn.end());
        EXPECT_EQ(drawn, all);
    }
    // Part of a run, then a home visit: the next nine are a whole run again.
    s.economy().getRandomNumber();
    s.economy().getRandomNumber();
    s.gotoPosition("gameselection");
    s.gotoPosition("title1");
    std::vector<double> drawn;
    for (int i = 0; i < 9; ++i) drawn.push_back(s.economy().getRandomNumber());
    std::sort(drawn.begin(), drawn.end());
    EXPECT_EQ(drawn, all);
}

TEST_F(SpinWheel, NineSpinsComeToRestAtZeroTwiceAndAtEveryOtherAngleOnce) {
    Launch& a = home();
    ShellRoot& s = *a.shell;
    s.economy().SpinWheelCount = 9;
    s.economy().spin_fun();
    std::map<int, int> rests;
    for (int i = 0; i < 9; ++i) {
        double rest = spinOnce(a);
        EXPECT_GT(rest, -180.0);
        EXPECT_LE(rest, 180.0);
        ++rests[int(std::lround(rest))];
        EXPECT_EQ(s.economy().SpinWheelCount, 8 - i);
    }
    std::map<int, int> expected = {{0, 2},   {45, 1},   {90, 1},  {135, 1},
                                   {180, 1}, {-135, 1}, {-90, 1}, {-45, 1}};
    EXPECT_EQ(rests, expected);
    EXPECT_EQ(played(a, "spinwheelrotate"), 9);
}

// The wheel turns forward to the drawn angle and rests there; the segment
// under the pointer gives its coins, which are saved with the spent spin.
TEST_F(SpinWheel, ASpinGrantsTheSegmentUnderThePointerAndSavesIt) {
    struct Case {
        double angle;
        int64_t coins;
        const char* sound;
    } cases[] = {{720, 5, "rrpop"},  {765, 10, "rrpop"},    {810, 5, "rrpop"},
                 {855, 10, "rrpop"}, {900, 20, "spingift"}, {945, 5, "rrpop"},
                 {990, 10, "rrpop"}, {1035, 15, "rrpop"},   {1080, 5, "rrpop"}};
    Launch& a = home();
    ShellRoot& s = *a.shell;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        s.economy().SpinWheelCount = 1;
        s.economy().spinvalue = false;
        s.economy().spinhrstime = 0;
        s.totalCoins = 100;
        s.economy().spin_fun();
        fixAngle(s, c.angle);
        VisualPtr wheel = part(a, "spinner1");
        const double from = wheel->rotation();
        const int sounds = played(a, c.sound);
        press(a, part(a, "spinner"));
        EXPECT_EQ(part(a, "spinner")->currentFrame(), 2);
        EXPECT_FALSE(part(a, "spinner")->takesPointer());
        a.advance(750);
        // Eased: past half way at half time, still turning forward.
        EXPECT_GT(wheel->rotation() - from, (c.angle - from) / 2);
        EXPECT_LT(wheel->rotation(), c.angle);
        a.advance(750);
        EXPECT_NEAR(std::fmod(wheel->rotation() + 360, 360), std::fmod(c.angle, 360), 1e-9);
        EXPECT_EQ(played(a, c.sound), sounds + 1);
        EXPECT_EQ(s.totalCoins, 100) << "nothing before the coins fly";
        a.advance(400);
        EXPECT_EQ(part(a, "s1")->currentFrame(), 10);
        EXPECT_EQ(part(a, "s1/ss1/ssb1")->shownText(), std::to_string(c.coins));
        EXPECT_EQ(s.totalCoins, 100 + c.coins);
        EXPECT_EQ(s.economy().SpinWheelCount, 0);
        Value saved = readRecord("brisvane.conf");
        EXPECT_EQ(saved.get("tcoin"), Value(100 + c.coins));
        EXPECT_EQ(saved.get("SpinWheelCount"), Value(int64_t(0)));
        a.advance(2000);
        // The coins have landed: the wait starts now, the button takes touches again.
        EXPECT_EQ(part(a, "s1")->currentFrame(), 1);
        EXPECT_EQ(part(a, "sctxt")->shownText(), std::to_string(100 + c.coins));
        EXPECT_EQ(part(a, "spinner/ssr/sptxt")->shownText(), "0");
        EXPECT_TRUE(part(a, "spinner")->takesPointer());
        EXPECT_TRUE(s.economy().spinvalue);
        EXPECT_NEAR(s.economy().spinentry, deviceNow(a), 3000);
        EXPECT_EQ(readRecord("brisvane.conf").get("spinvalue"), Value(true));
    }
}

TEST_F(SpinWheel, APressWithNoSpinLeftStartsNoSpin) {
    Launch& a = home();
    ShellRoot& s = *a.shell;
    s.economy().SpinWheelCount = 0;
    s.economy().spin_fun();
    const int64_t coins = s.totalCoins;
    const double rotation = part(a, "spinner1")->rotation();
    press(a, part(a, "spinner"));
    a.advance(5000);
    EXPECT_EQ(part(a, "spinner1")->rotation(), rotation);
    EXPECT_EQ(s.totalCoins, coins);
    EXPECT_EQ(s.economy().SpinWheelCount, 0);
    EXPECT_EQ(played(a, "spinwheelrotate"), 0);
}

// The free spin comes back when a whole day has passed since the wait began,
// found by the wait check or by a tick; it is always one spin.
TEST_F(SpinWheel, TheFreeSpinComesBackAfterADayAndIsAlwaysOne) {
    struct Case {
        double waited;
        int64_t count;
    } cases[] = {{kDay - 1, 0}, {kDay, 1}, {kDay * 5 + 123, 1}, {0, 0}};
    Launch& a = home();
    ShellRoot& s = *a.shell;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.waited);
        s.economy().SpinWheelCount = 0;
        s.economy().spinvalue = true;
        s.economy().spinentry = deviceNow(a) - c.waited;
        s.economy().SpinWheelTimeHandler();
        EXPECT_EQ(s.economy().SpinWheelCount, c.count);
        EXPECT_EQ(s.economy().spinhrstime, c.count ? 0 : c.waited);
        if (c.count) {
            EXPECT_EQ(readRecord("brisvane.conf").get("SpinWheelCount"), Value(c.count));
        }
    }
    // A tick finds the end of the wait and opens the panel over the screen.
    s.economy().SpinWheelCount = 0;
    s.economy().spinentry = deviceNow(a) - (kDay - 2500);
    s.economy().SpinWheelTimeHandler();
    a.advance(1500);
    EXPECT_EQ(s.economy().SpinWheelCount, 0);
    EXPECT_FALSE(s.panel("spinmc")->visible());
    a.advance(1000);
    EXPECT_EQ(s.economy().SpinWheelCount, 1);
    EXPECT_EQ(s.economy().spinhrstime, 0);
    EXPECT_TRUE(s.economy().spinmcPanel->visibleOnStage());
    EXPECT_FALSE(a.clock.pending(s.economy().SpinTimerdaily));
}

TEST_F(SpinWheel, TheCountdownShowsTheTimeLeftFromTheFirstTick) {
    Launch& a = home();
    ShellRoot& s = *a.shell;
    s.economy().spin_fun();
    fixAngle(s, 720);
    spinOnce(a);
    ASSERT_EQ(s.economy().SpinWheelCount, 0);
    EXPECT_FALSE(part(a, "timebox")->visible()) << "nothing waited yet";
    EXPECT_FALSE(part(a, "nextspin")->visible());
    a.advance(1500);  // the tick starts half a second after the wait check
    EXPECT_TRUE(part(a, "timebox")->visible());
    EXPECT_TRUE(part(a, "nextspin")->visible());
    struct Case {
        double waited;
        const char *h, *m, *sec;
    } cases[] = {{1000, "23", "59", "59"},
                 {kDay - 1000, "00", "00", "01"},
                 {3600000 + 61000, "22", "58", "59"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.waited);
        s.economy().spinentry = deviceNow(a) - c.waited;
        s.economy().Spinhandler();
        EXPECT_EQ(part(a, "timebox/hrtxt")->shownText(), c.h);
        EXPECT_EQ(part(a, "timebox/mintxt")->shownText(), c.m);
        EXPECT_EQ(part(a, "timebox/sectxt")->shownText(), c.sec);
    }
    // The device clock set back before the wait's start: a longer wait, no countdown.
    s.economy().spinentry = deviceNow(a) + 60000;
    a.advance(1000);
    EXPECT_FALSE(part(a, "timebox")->visible());
    EXPECT_EQ(s.economy().SpinWheelCount, 0);
    // ... and forward by a day: the next tick ends the wait.
    a.fakes.deviceClock->setNow(int64_t(s.economy().spinentry + kDay));
    a.advance(1000);
    EXPECT_EQ(s.economy().SpinWheelCount, 1);
}

TEST_F(SpinWheel, TheHomeButtonShowsWhetherASpinIsThere) {
    Launch& a = home();
    ShellRoot& s = *a.shell;
    EXPECT_EQ(s.economy().SpinWheelCount, 1) << "a new installation has one spin";
    EXPECT_EQ(s.economy().spinhrstime, 0);
    VisualPtr button = s.panel("spwheel");
    EXPECT_EQ(button->currentFrame(), 2);
    press(a, button);
    ASSERT_TRUE(s.economy().spinmcPanel->visibleOnStage());
    EXPECT_FALSE(part(a, "timebox")->visible());
    EXPECT_EQ(part(a, "spinner/ssr/sptxt")->shownText(), "1");
    fixAngle(s, 720);
    spinOnce(a);
    press(a, part(a, "sbtnClose"));
    EXPECT_FALSE(s.panel("spinmc")->visible());
    EXPECT_EQ(button->currentFrame(), 1);
    EXPECT_TRUE(s.panel("mcEarnCoins")->visible()) << "closing the wheel opens the earn panel";
    EXPECT_EQ(s.panel("mcEarnCoins")->currentFrame(), 1);
    EXPECT_EQ(s.economy().selectedState, 0);
    // The next home visit finds the wait still on and keeps the button dim.
    s.economy().showCoinsPanel(false);
    s.gotoPosition("gameselection");
    s.gotoPosition("title1");
    EXPECT_EQ(s.panel("spwheel")->currentFrame(), 1);
    a.fakes.deviceClock->setNow(int64_t(s.economy().spinentry + kDay));
    s.gotoPosition("gameselection");
    s.gotoPosition("title1");
    EXPECT_EQ(s.economy().SpinWheelCount, 1);
    EXPECT_EQ(s.panel("spwheel")->currentFrame(), 2);
}

TEST_F(SpinWheel, ClosingDuringASpinStillAwardsItOnce) {
    Launch& a = home();
    ShellRoot& s = *a.shell;
    s.totalCoins = 40;
    s.economy().spin_fun();
    fixAngle(s, 900);
    press(a, part(a, "spinner"));
    a.advance(300);
    press(a, part(a, "sbtnClose"));
    EXPECT_FALSE(s.panel("spinmc")->visible());
    // Opened again from the earn panel before the coins fly.
    press(a, s.panel("mcEarnCoins")->child("spwheel"));
    ASSERT_TRUE(s.economy().spinmcPanel->visibleOnStage());
    EXPECT_FALSE(part(a, "spinner")->takesPointer());
    press(a, part(a, "spinner"));  // no touches: nothing more
    a.advance(5000);
    EXPECT_EQ(s.totalCoins, 60);
    EXPECT_EQ(s.economy().SpinWheelCount, 0);
    EXPECT_TRUE(part(a, "spinner")->takesPointer());
    EXPECT_EQ(played(a, "coinsmovement"), 1);
}

TEST_F(SpinWheel, EndingTheAppBeforeTheCoinsFlyKeepsTheSpin) {
    for (int64_t endAfter : {int64_t(500), Economy::kSpinTurnMs + 100}) {
        SCOPED_TRACE(endAfter);
        Launch& a = home();
        ShellRoot& s = *a.shell;
        const int64_t coins = s.totalCoins;
        s.MainStorage();
        s.economy().spin_fun();
        press(a, part(a, "spinner"));
        a.advance(endAfter);
        Launch& b = relaunch(realAssets());
        b.start();
        b.toHome();
        EXPECT_EQ(b.shell->economy().SpinWheelCount, 1);
        EXPECT_EQ(b.shell->totalCoins, coins);
    }
}

}  // namespace
}  // namespace bv::test
