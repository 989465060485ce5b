/*
 * Plays ads without an ad network by drawing its own panel on the stage and reporting the events
 * an ad service would. A load raises a ready flag after loadMs; a show uses that flag up, brings
 * up the panel a turn later and counts down once a second until the ad is closed. Videos load by
 * themselves, first from initialise() and again after a close, while an interstitial needs
 * loadInterstitial() each time. Opening and closing both advance showNumber_, and the show's
 * timers compare it with the number they captured, so a leftover timer does nothing. Clicks are
 * reported inside the tap itself, the other events from later_.
 */
#include "platform/house_ads.h"

#include <algorithm>

#include "runtime/stage.h"
#include "runtime/symbols.h"

namespace bv {

namespace {

// Handlers are copied before the call: a handler may replace its own set.
template <class F, class... Args>
void fire(const F& handler, Args&&... args) {
    F copy = handler;
    if (copy) copy(std::forward<Args>(args)...);
}

void localise(Visual& v, const std::string& language) {
    if (const Symbol* s = v.symbol(); s && s->variants) v.gotoAndStop(s->variantFrame(language));
    for (const VisualPtr& c : v.children()) localise(*c, language);
}

// Null for a missing panel as well as a missing part, so callers need one check and a panel may
// leave parts out.
VisualPtr part(const VisualPtr& panel, const char* name) {
    return panel ? panel->find(name) : nullptr;
}

}  // namespace

// The match is exact. Empty text means Ready; unknown text returns false and leaves mode as it
// was.
bool HouseAds::parseMode(const std::string& text, Mode& mode) {
    static const std::pair<const char*, Mode> names[] = {{"", Mode::Ready},
                                                         {"ready", Mode::Ready},
                                                         {"unsupported", Mode::Unsupported},
                                                         {"never-ready", Mode::NeverReady},
                                                         {"failing", Mode::Failing}};
    for (const auto& [name, m] : names)
        if (text == name) {
            mode = m;
            return true;
        }
    return false;
}

HouseAds::HouseAds(Clock& clock, Options options) : later_(clock), options_(std::move(options)) {}

// The panel's tap handlers hold this object, so the panel must not stay on the stage after it.
HouseAds::~HouseAds() {
    if (panel_) panel_->removeFromParent();
}

// open() uses the stage and makePanel unchecked and relies on this test. The language, link and
// opener options may be missing.
bool HouseAds::supported() const {
    return options_.mode != Mode::Unsupported && options_.stage && options_.makePanel;
}

void HouseAds::initialise(const std::string&) {
    if (!supported() || initialised_) return;
    initialised_ = true;
    makeVideoReady();
}

// The two flags keep a second load from starting beside a running one or over a video still
// unused. In Failing mode the video does become available; it is the show that fails.
void HouseAds::makeVideoReady() {
    if (videoLoading_ || videoAvailable_ || options_.mode == Mode::NeverReady) return;
    videoLoading_ = true;
    later_.after(options_.loadMs, [this] {
        videoLoading_ = false;
        videoAvailable_ = true;
        fire(rewarded_.availabilityChanged, true);
    });
}

void HouseAds::loadInterstitial() {
    if (!supported()) return;
    if (!initialised_) {
        later_.after(0, [this] { fire(interstitial_.loadFailed, std::string("not initialised")); });
        return;
    }
    // One ad at a time, as a network keeps it.
    if (interstitialReady_ || interstitialLoading_ || options_.mode == Mode::NeverReady) return;
    interstitialLoading_ = true;
    later_.after(options_.loadMs, [this] {
        // Cleared before either report, so a handler can ask for the next load from inside it.
        interstitialLoading_ = false;
        if (options_.mode == Mode::Failing) {
            fire(interstitial_.loadFailed, std::string("no fill"));
            return;
        }
        interstitialReady_ = true;
        fire(interstitial_.ready);
    });
}

// Keeps the handler set at the time of the refused call, even if the events are replaced before
// the report goes out.
void HouseAds::refuse(std::function<void(const std::string&)> handler, std::string why) {
    later_.after(0, [handler = std::move(handler), why = std::move(why)] { fire(handler, why); });
}

void HouseAds::showInterstitial() {
    if (!supported()) return;
    if (showing_ != Showing::None)
        return refuse(interstitial_.showFailed, "an ad is already showing");
    if (!interstitialReady_) return refuse(interstitial_.showFailed, "no interstitial ready");
    interstitialReady_ = false;
    open(Showing::Interstitial);
}

void HouseAds::showRewardedVideo() {
    if (!supported()) return;
    if (showing_ != Showing::None) return refuse(rewarded_.showFailed, "an ad is already showing");
    if (!videoAvailable_) return refuse(rewarded_.showFailed, "no rewarded video available");
    // Tested before availability is taken away, so in this mode the video stays available and each
    // further show fails the same way.
    if (options_.mode == Mode::Failing)
        return refuse(rewarded_.showFailed, "the video could not play");
    videoAvailable_ = false;
    later_.after(0, [this] { fire(rewarded_.availabilityChanged, false); });
    open(Showing::Video);
}

void HouseAds::open(Showing kind) {
    // Set at once, not when the panel appears, so a second show asked for in the same turn is
    // refused.
    showing_ = kind;
    ranToEnd_ = false;
    const uint64_t number = ++showNumber_;
    secondsLeft_ = kind == Showing::Video ? options_.videoSeconds : options_.interstitialSeconds;
    // The panel comes up on the next turn, with the opened event, as a
    // network's ad activity would.
    later_.after(0, [this, kind, number] {
        if (number != showNumber_) return;
        panel_ = options_.makePanel();
        // Without a panel from the maker an empty one stands in, so the events and the countdown
        // still run.
        if (!panel_) panel_ = Visual::make();
        panel_->setName(kPanelName);
        panel_->gotoAndStop(kind == Showing::Video ? 2 : 1);
        std::string language = options_.language ? options_.language() : std::string();
        localise(*panel_, language.empty() ? "english" : language);
        if (VisualPtr close = part(panel_, kCloseName))
            close->on(EventType::Tap, "houseAdClose", [this](Event&) { closeTapped(); });
        if (VisualPtr game = part(panel_, kGameName))
            game->on(EventType::Tap, "houseAdGame", [this](Event&) { gameTapped(); });
        // On top of everything, the game's own popups included.
        options_.stage->root()->addChild(panel_);
        shapePanel();
        if (kind == Showing::Video) {
            fire(rewarded_.opened);
        } else {
            fire(interstitial_.opened);
            fire(interstitial_.showSucceeded);
        }
        later_.after(1000, [this, number] {
            if (number == showNumber_) tick();
        });
    });
}

// Each tick books the next one, and the last books none. With 2 seconds, the ticks at 1000 and
// 2000 ms after opening leave 1 and then 0, and the second finishes the countdown.
void HouseAds::tick() {
    if (showing_ == Showing::None || secondsLeft_ <= 0) return;
    --secondsLeft_;
    if (secondsLeft_ == 0) {
        // Runs before shapePanel(), which needs ranToEnd_ to swap the watch part for the earned
        // one.
        finishCountdown();
    } else {
        const uint64_t number = showNumber_;
        later_.after(1000, [this, number] {
            if (number == showNumber_) tick();
        });
    }
    shapePanel();
}

void HouseAds::finishCountdown() {
    if (showing_ != Showing::Video) return;
    // The video ran to its end: that is what earns the reward.
    ranToEnd_ = true;
    fire(rewarded_.rewarded);
}

// Shows the countdown, the close button and, for a video, how far it ran.
void HouseAds::shapePanel() {
    // A rewarded handler may already have closed the ad through backPressed(), leaving no panel to
    // shape.
    if (!panel_) return;
    const bool video = showing_ == Showing::Video;
    const bool done = secondsLeft_ <= 0;
    if (VisualPtr t = part(panel_, "adTimer")) {
        t->setVisible(!done);
        t->setText(std::to_string(std::max(secondsLeft_, 0)));
    }
    // A video can be closed early, at the cost of its reward; an interstitial shows its button
    // only at zero.
    if (VisualPtr c = part(panel_, kCloseName)) c->setVisible(video || done);
    if (!video) return;
    if (VisualPtr w = part(panel_, "adWatch")) w->setVisible(!ranToEnd_);
    if (VisualPtr e = part(panel_, "adEarned")) e->setVisible(ranToEnd_);
    if (VisualPtr bar = part(panel_, "adBar")) {
        // At least 1, so the division is defined. A 20-second video with 15 seconds left gives 5 /
        // 20, a bar at 0.25.
        const int total = std::max(options_.videoSeconds, 1);
        bar->setScaleXY(std::clamp(double(total - std::max(secondsLeft_, 0)) / total, 0.0, 1.0), 1);
    }
}

bool HouseAds::backPressed() {
    if (showing_ == Showing::None) return false;
    // Until its panel is up the ad is still coming: the key does nothing.
    if (panel_ && secondsLeft_ <= 0) closeTapped();
    return true;
}

// A tap on the advertised game: its store page, as a network's ad opens it,
// or a word on the ad that it cannot be opened here.
void HouseAds::gameTapped() {
    if (showing_ == Showing::None || !panel_) return;
    if (showing_ == Showing::Video)
        fire(rewarded_.clicked);
    else
        fire(interstitial_.clicked);
    const bool set = !options_.gameLink.empty();
    if (set && options_.open && options_.open(options_.gameLink)) return;
    VisualPtr note = part(panel_, "adLinkNote");
    if (!note) return;
    // txt1 is for a link that is set but was not opened, txt2 for no link at all.
    if (VisualPtr t = note->child("txt1")) t->setVisible(set);
    if (VisualPtr t = note->child("txt2")) t->setVisible(!set);
    note->setVisible(true);
    const uint64_t number = showNumber_;
    later_.after(3000, [this, number] {
        if (number != showNumber_) return;
        if (VisualPtr n = part(panel_, "adLinkNote")) n->setVisible(false);
    });
}

void HouseAds::closeTapped() {
    if (showing_ == Showing::None) return;
    if (showing_ == Showing::Interstitial && secondsLeft_ > 0) return;  // not closable yet
    // Kept for the delayed report, since showing_ is cleared now and another ad may have started
    // by then.
    const Showing kind = showing_;
    showing_ = Showing::None;
    ++showNumber_;
    secondsLeft_ = 0;
    if (panel_) {
        panel_->removeFromParent();
        panel_.reset();
    }
    later_.after(0, [this, kind] {
        if (kind == Showing::Video) {
            fire(rewarded_.closed);
            // Starts the next load only after the closed report, so the new availability follows
            // it by loadMs.
            makeVideoReady();
        } else {
            fire(interstitial_.closed);
        }
    });
}

}  // namespace bv
