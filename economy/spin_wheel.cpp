// The spin wheel: one free spin, then a 24-hour wait on the device clock. The
// wheel stops at angles drawn from a shuffle bag, so every run of nine spins
// between two home-screen visits lands on each of the nine angles once.
#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/device.h"
#include "runtime/stage.h"
#include "runtime/symbols.h"
#include "shell/shell_root.h"

namespace bv {

namespace {

// The index is the segment number, 1 to 8, so the entry at 0 only fills the gap. Segment 2 pays 15
// and segment 5 pays 20, the highest.
constexpr std::array<int64_t, 9> kSegmentCoins{0, 5, 15, 10, 5, 20, 10, 5, 10};

// Segment 5, the one worth 20 coins, has a sound of its own.
const char* stopSound(int segment) {
    return segment == 5 ? "spingift" : "rrpop";
}

// The wheel slows down for most of its turn, as a real one does.
double easeOutQuart(double t) {
    // A late frame can bring t above 1, where the curve would turn back, so it is clamped. At t =
    // 0.5 the result is 1 - 0.0625 = 0.9375, so nearly all of the turn is done by half time.
    t = std::clamp(t, 0.0, 1.0);
    return 1 - std::pow(1 - t, 4);
}

// A rest angle is held in (-180, 180], so the next turn runs forward.
double restAngle(double degrees) {
    // fmod keeps the sign, hence the step up for negative angles. 990 becomes 270 and then -90;
    // 1080 becomes 0; 180 stays 180.
    double r = std::fmod(degrees, 360.0);
    if (r < 0) r += 360;
    return r > 180 ? r - 360 : r;
}

std::string twoDigits(int64_t v) {
    return (v < 10 ? "0" : "") + std::to_string(v);
}

// A missing panel gives null just as a missing part does, so callers need a single test.
VisualPtr partOf(const VisualPtr& panel, const std::string& path) {
    return panel ? panel->path(path) : nullptr;
}

}  // namespace

double ShellRoot::deviceNowMs() const {
    if (const auto& device = ctx_.services.deviceClock) return double(device->nowMs());
    return double(std::chrono::duration_cast<std::chrono::milliseconds>(
                      std::chrono::system_clock::now().time_since_epoch())
                      .count());
}

// Segment k sits (k - 1) * 45 degrees clockwise from the top of the wheel.
int ShellRoot::segmentAtRest(double angle) {
    // Turning the wheel clockwise brings lower positions round to the top, so the angle is
    // subtracted from 360. A rest angle of -90 gives 450, then 90, then 2, so segment 3; 45 gives
    // 315, then 7, so segment 8. The modulo by 8 brings an angle just short of a full circle back
    // to segment 1.
    double r = std::fmod(360.0 - restAngle(angle), 360.0);
    if (r < 0) r += 360;
    return int(std::lround(r / 45.0)) % 8 + 1;
}

// At every home-screen visit: a fresh panel and a fresh bag. A spin under way
// keeps its panel, so its coins still fly and land.
void ShellRoot::newSpinPanel() {
    if (!spinUnderWay || !spinmcPanel) {
        if (spinmcPanel) spinmcPanel->removeFromParent();
        spinmcPanel = ctx_.classes.getClass("spinPanel", "spinmcPanel");
        // An empty visual stands in when the class gives nothing, so spinmcPanel is set from here
        // on and lookups of its parts simply find none.
        if (!spinmcPanel) spinmcPanel = Visual::make("spinmcPanel");
    }
    originalArray.clear();
    // The nine angles run from 720 to 1080. Both ends come to rest at 0, so segment 1 is hit twice
    // in a full bag and the other seven once. From a rest angle of at most 180, the wheel still
    // turns at least 540 degrees forward.
    for (int k = 0; k <= 8; ++k) originalArray.push_back(720 + 45 * k);
    shuffledArray.clear();
    // A new generator starts with an empty bag of its own, which drops the angles the old one had
    // not yet dealt.
    rng = createRandomNumberGenerator();
}

// Opens the panel and also refreshes it: coincollected and Spinhandler call it to bring the
// button, texts and handlers into line with the current count and wait.
void ShellRoot::spin_fun() {
    ClickSoundFun();
    if (!spinmcPanel || originalArray.empty()) newSpinPanel();
    VisualPtr holder = panel("spinmc");
    holder->addChild(spinmcPanel);
    holder->setVisible(true);
    VisualPtr p = spinmcPanel;
    p->gotoAndStop(1);
    // Its title too: the panel was made when the home screen showed, perhaps
    // in the language before a change.
    localise(p);
    // These are the amounts that are shown and paid. Index 0 is left alone because no segment has
    // that number.
    for (int k = 1; k <= 8; ++k) countvalues[size_t(k)] = kSegmentCoins[size_t(k)];
    if (VisualPtr button = p->child("spinner")) {
        button->setTakesPointer(!spinUnderWay);
        button->gotoAndStop(1);
        if (VisualPtr label = button->child("spinsstxt")) label->gotoAndStop(languge);
        if (VisualPtr badge = button->path("ssr/sptxt"))
            badge->setText(std::to_string(SpinWheelCount));
    }
    if (VisualPtr caption = partOf(p, "nextspin/txt")) caption->gotoAndStop(languge);
    if (VisualPtr coins = p->child("sctxt")) coins->setText(std::to_string(totalCoins));
    // The countdown shows only while some of the wait has passed. spinhrstime is 0 both when a
    // free spin is ready and at the very start of a wait.
    for (const char* t : {"timebox", "nextspin"})
        if (VisualPtr v = p->child(t)) v->setVisible(spinhrstime > 0);
    if (spinhrstime > 0) spintimeformat1();
    if (VisualPtr close = p->child("sbtnClose"))
        close->on(EventType::Press, "closspin", [this](Event&) { closspin(); });
    // A spin under way keeps its result and coin fly running.
    if (!spinUnderWay)
        for (const char* s : {"s1", "s2"})
            if (VisualPtr v = p->child(s)) v->gotoAndStop(1);
    // With no spin left, the button gets no handler here; instead the wait is started, continued
    // or ended.
    if (SpinWheelCount > 0) {
        if (VisualPtr button = p->child("spinner"))
            button->on(EventType::Press, "spinclickfun", [this](Event&) { spinclickfun(); });
    } else {
        SpinWheelTimeHandler();
    }
}

void ShellRoot::spinclickfun() {
    ClickSoundFun();
    // spinUnderWay blocks a second spin from the press until coincollected clears it, because the
    // count itself only drops once the wheel has stopped.
    if (SpinWheelCount <= 0 || spinUnderWay || !spinmcPanel) return;
    VisualPtr p = spinmcPanel;
    VisualPtr button = p->child("spinner");
    VisualPtr wheel = p->child("spinner1");
    if (!button || !wheel) return;
    spinUnderWay = true;
    button->setTakesPointer(false);
    button->gotoAndStop(2);
    ctx_.clock.after(100, token_, [this, button] {
        button->gotoAndStop(1);
        if (VisualPtr label = button->child("spinsstxt")) label->gotoAndStop(languge);
        if (VisualPtr badge = button->path("ssr/sptxt"))
            badge->setText(std::to_string(SpinWheelCount));
        Playsound("spinwheelrotate");
    });
    // The turn: eased on every frame, then set exactly at its rest angle.
    const double from = wheel->rotation(), to = getRandomNumber();
    const int64_t start = ctx_.clock.now();
    // The position is worked out from the time passed, not added up frame by frame, so dropped
    // frames do not change where the wheel ends. From 0 to 765, half the time brings it to about
    // 717 degrees.
    Clock::Id turning = ctx_.clock.onFrame(token_, [this, wheel, from, to, start](int64_t) {
        double t = double(ctx_.clock.now() - start) / double(kSpinTurnMs);
        wheel->setRotation(from + (to - from) * easeOutQuart(t));
    });
    ctx_.clock.after(kSpinTurnMs, token_, [this, wheel, turning, to] {
        // The frame callback goes first, since one more run of it would put the unreduced angle
        // back. The rest angle must be set before stopspinner, which reads the wheel's position to
        // find the win.
        ctx_.clock.cancel(turning);
        wheel->setRotation(restAngle(to));
        stopspinner();
    });
}

void ShellRoot::stopspinner() {
    // Only the shared array is emptied. The generator keeps its own copy of the angles still to
    // come, so the run of nine goes on across spins.
    resetArray();
    VisualPtr p = spinmcPanel;
    VisualPtr wheel = partOf(p, "spinner1"), pointer = partOf(p, "sp"), result = partOf(p, "s1");
    if (!wheel) return;
    int won = 0;
    // The lowest numbered segment touching the pointer wins if two overlap it, because the loop
    // ends at the first hit.
    if (pointer)
        for (int k = 1; k <= 8 && !won; ++k)
            if (VisualPtr seg = wheel->child("h" + std::to_string(k));
                seg && seg->overlaps(*pointer))
                won = k;
    if (!won) won = segmentAtRest(wheel->rotation());  // art without segments: go by the angle
    Playsound(stopSound(won));
    // spinendfun shows frame 10 of this clip, so a shorter clip is not played and the win is
    // settled at once.
    if (!result || result->totalFrames() < 10) {
        spinendfun(won);
        return;
    }
    result->addFrameScript(result->totalFrames(), [this, won](Visual&) { spinendfun(won); });
    result->gotoAndPlay(1);
}

void ShellRoot::spinendfun(int segment) {
    VisualPtr result = partOf(spinmcPanel, "s1");
    if (result) {
        result->gotoAndStop(10);
        if (VisualPtr coins = result->path("ss1/ssb1"))
            coins->setText(std::to_string(countvalues[size_t(segment)]));
        if (VisualPtr fly = result->child("gemanimationspin")) fly->gotoAndStop(1);
    }
    coinanimationspin(segment);
}

void ShellRoot::coinanimationspin(int segment) {
    // The spin is used up here, together with the payment, not when the button is pressed.
    SpinWheelCount -= 1;
    sharedobj3.put("SpinWheelCount", Value(SpinWheelCount));
    if (VisualPtr badge = partOf(spinmcPanel, "spinner/ssr/sptxt"))
        badge->setText(std::to_string(SpinWheelCount));
    Playsound("coinsmovement");
    VisualPtr fly = partOf(spinmcPanel, "s1/gemanimationspin");
    // The coins are added before they are seen to fly, so the amount does not depend on the
    // animation. coincollected then refreshes the text and calls MainStorage.
    totalCoins += countvalues[size_t(segment)];
    updateCoins();
    if (fly && fly->totalFrames() > 2) {
        fly->addFrameScript(fly->totalFrames(), [this](Visual&) { coincollected(); });
        fly->gotoAndPlay(2);
    } else {
        // Without an animation, coincollected must still be called, since it is what ends the spin
        // and frees the button.
        ctx_.clock.after(0, token_, [this] { coincollected(); });
    }
}

void ShellRoot::coincollected() {
    // Cleared first, because spin_fun below reads it to decide whether the button may take taps.
    spinUnderWay = false;
    VisualPtr p = spinmcPanel;
    if (VisualPtr button = partOf(p, "spinner")) button->setTakesPointer(true);
    for (const char* s : {"s1", "s2"})
        if (VisualPtr v = partOf(p, s)) v->gotoAndStop(1);
    if (VisualPtr coins = partOf(p, "sctxt")) coins->setText(std::to_string(totalCoins));
    MainStorage();
    updateCoins();
    if (SpinWheelCount > 0) return;
    SpinWheelCount = 0;
    sharedobj3.put("SpinWheelCount", Value(SpinWheelCount));
    if (VisualPtr badge = partOf(p, "spinner/ssr/sptxt")) badge->setText("0");
    // Clearing spinvalue makes SpinWheelTimeHandler start a new wait from now. If a wait is
    // already running, spinhrstime is above 0 and its start is kept.
    if (spinhrstime <= 0) {
        spinvalue = false;
        sharedobj3.put("spinvalue", Value(false));
    }
    SpinWheelTimeHandler();
    // Refreshed where it stands: a panel closed during the spin stays closed.
    if (panel("spinmc")->visible()) spin_fun();
}

void ShellRoot::closspin() {
    ClickSoundFun();
    closespinpanel();
    earnCoins(0);
}

void ShellRoot::closespinpanel() {
    panel("spinmc")->setVisible(false);
    if (VisualPtr badge = partOf(spinmcPanel, "spinner/ssr")) badge->setVisible(true);
    if (!spinUnderWay)
        for (const char* s : {"s1", "s2"})
            if (VisualPtr v = partOf(spinmcPanel, s)) v->gotoAndStop(1);
    if (positionLabel() == "title1") spwheelshow();
}

// ---- the free-spin wait

void ShellRoot::SpinWheelTimeHandler() {
    // Starts a wait if none is marked, then measures it: either the countdown is set going or the
    // free spin is granted.
    const double now = deviceNowMs();
    if (!spinvalue) {
        spinvalue = true;
        spinentry = now;
        sharedobj3.put("spinvalue", Value(true));
        sharedobj3.put("spinentry", Value(spinentry));
        MainStorage();  // a wait that started must survive the app's end
    }
    spinhrstime = std::floor(now - spinentry);
    // A NaN would fail the comparison below and so grant the free spin at once.
    if (std::isnan(spinhrstime)) spinhrstime = 0;  // a start never stored counts from now
    sharedobj3.put("spinhrstime", Value(spinhrstime));
    if (spinhrstime < onedaytime) {
        ctx_.clock.after(500, token_, [this] { SpininitTime(); });
        return;
    }
    // spinvalue stays true here. It is cleared in coincollected once the spin has been used, so
    // the next wait runs from the use of a spin, not from its grant.
    spinhrstime = 0;
    SpinWheelCount = 1;
    sharedobj3.put("spinhrstime", Value(spinhrstime));
    sharedobj3.put("SpinWheelCount", Value(SpinWheelCount));
    MainStorage();
}

void ShellRoot::SpininitTime() {
    // Each opening of the panel during a wait can lead here, so a ticker still pending is kept
    // instead of adding a second.
    if (SpinTimerdaily && ctx_.clock.pending(SpinTimerdaily)) return;
    SpinTimerdaily = ctx_.clock.every(1000, token_, [this] { Spinhandler(); });
}

void ShellRoot::Spinhandler() {
    // The time is read from the clock at each tick, so late or missed ticks do not lengthen the
    // wait.
    spinhrstime = std::floor(deviceNowMs() - spinentry);
    if (std::isnan(spinhrstime)) spinhrstime = 0;
    sharedobj3.put("spinhrstime", Value(spinhrstime));
    if (spinhrstime < onedaytime) {
        spintimeformat();
        return;
    }
    spinhrstime = 0;
    SpinWheelCount = 1;
    sharedobj3.put("spinhrstime", Value(spinhrstime));
    sharedobj3.put("SpinWheelCount", Value(SpinWheelCount));
    // The ticker is stopped and its id cleared before the panel is refreshed, so that a later wait
    // can start a new one.
    ctx_.clock.cancel(SpinTimerdaily);
    SpinTimerdaily = 0;
    spintimeformat();
    spin_fun();
}

void ShellRoot::spintimeformat() {
    if (spinmcPanel) spintimeformat1();
}

void ShellRoot::spintimeformat1() {
    VisualPtr p = spinmcPanel;
    if (!p) return;
    remainingtime = onedaytime - spinhrstime;
    for (const char* t : {"timebox", "nextspin"})
        if (VisualPtr v = p->child(t)) v->setVisible(spinhrstime > 0);
    if (VisualPtr caption = p->path("nextspin/txt")) caption->gotoAndStop(languge);
    // Each unit is floored from the whole remainder, and the modulo then removes what the larger
    // unit shows. With 5025000 ms left this gives 1 hour, 83 % 60 = 23 minutes and 5025 % 60 = 45
    // seconds.
    const auto whole = [this](double unit) { return int64_t(std::floor(remainingtime / unit)); };
    spintotalhours = whole(3600000) % 24;
    spintotalminutes = whole(60000) % 60;
    spintotalseconds = whole(1000) % 60;
    const std::pair<const char*, int64_t> parts[] = {
        {"hrtxt", spintotalhours}, {"mintxt", spintotalminutes}, {"sectxt", spintotalseconds}};
    for (const auto& [field, value] : parts)
        if (VisualPtr v = p->path(std::string("timebox/") + field)) v->setText(twoDigits(value));
}

// ---- the shuffle bag

std::function<double()> ShellRoot::createRandomNumberGenerator() {
    // The bag is held by a shared pointer so that it lasts between calls and copies of the
    // function draw from the same one. Angles are taken from the back, and an empty bag is filled
    // and shuffled again.
    auto randomArray = std::make_shared<std::vector<double>>();
    return [this, randomArray] {
        if (randomArray->empty()) {
            if (shuffledArray.empty()) shuffledArray = originalArray;
            shuffleArray(shuffledArray);
            *randomArray = shuffledArray;
        }
        if (randomArray->empty()) return lastSelected = 720;
        lastSelected = randomArray->back();
        randomArray->pop_back();
        return lastSelected;
    };
}

void ShellRoot::shuffleArray(std::vector<double>& array) {
    // A Fisher-Yates shuffle from the back: at i = 8 the partner is drawn from 0 to 8. The min
    // keeps j in range should the random number reach 1, and an empty array is left alone.
    for (size_t i = array.size(); i-- > 0;) {
        size_t j = std::min(i, size_t(random().real() * double(i + 1)));
        std::swap(array[i], array[j]);
    }
}

double ShellRoot::getRandomNumber() {
    // A spin asked for before any bag was set up gets the same nine angles as in newSpinPanel; the
    // two loops must stay alike.
    if (originalArray.empty())
        for (int k = 0; k <= 8; ++k) originalArray.push_back(720 + 45 * k);
    if (!rng) rng = createRandomNumberGenerator();
    return rng();
}

void ShellRoot::resetArray() {
    shuffledArray.clear();
}

}  // namespace bv
