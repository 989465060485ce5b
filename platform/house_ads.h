#pragma once
// The desktop's ad service: house ads, drawn by the game itself. A shown ad
// is a full-screen panel put over everything on the stage, with a promotion
// of our own, a countdown and a close button. An interstitial can be closed
// once its countdown has run out; a rewarded video rewards only when it has
// run to its end, and closing it early rewards nothing. The Back key is the
// ad's while it shows. Ads load "ready"
// after a short delay. Every event comes later, on the game thread, as a
// network's would.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/ads.h"
#include "platform/later.h"
#include "runtime/visual.h"

namespace bv {

class Stage;

class HouseAds : public Ads {
public:
    // What the settings make of the service.
    enum class Mode {
        Ready,        // ads load and show
        Unsupported,  // the device has no ad service
        NeverReady,   // loads never answer, no video is ever available
        Failing,      // every load fails; a video is offered but never plays
    };
    // "ready" (or ""), "unsupported", "never-ready" or "failing"; anything
    // else is no mode (the caller keeps its default).
    static bool parseMode(const std::string& text, Mode& mode);

    struct Options {
        Mode mode = Mode::Ready;
        int64_t loadMs = 1500;        // until a load or a used video is ready again
        int interstitialSeconds = 5;  // before its close button shows
        int videoSeconds = 15;        // a rewarded video's running time
        Stage* stage = nullptr;       // where the panel goes; none: unsupported
        // The panel's art: frame 1 interstitial, 2 rewarded video; null: unsupported.
        std::function<VisualPtr()> makePanel;
        // The language id the panel's texts show (english when empty).
        std::function<std::string()> language;
        // The advertised game's store page, opened by a tap on the ad's
        // "Free to play" (false: nothing took it); the ad says so when it
        // is not set or does not open.
        std::string gameLink;
        std::function<bool(const std::string& url)> open;
    };

    // Instance names the game and scripts find on the stage.
    static constexpr const char* kPanelName = "houseAd";
    static constexpr const char* kCloseName = "adClose";
    static constexpr const char* kGameName = "adFree";

    HouseAds(Clock& clock, Options options);
    ~HouseAds() override;

    bool supported() const override;
    void initialise(const std::string& appKey) override;
    void validateIntegration() override {}
    void setInterstitialEvents(InterstitialEvents events) override {
        interstitial_ = std::move(events);
    }
    void setRewardedVideoEvents(RewardedVideoEvents events) override {
        rewarded_ = std::move(events);
    }

    void loadInterstitial() override;
    bool interstitialReady() const override { return interstitialReady_; }
    void showInterstitial() override;

    bool rewardedVideoAvailable() const override { return videoAvailable_; }
    void showRewardedVideo() override;
    // Back while an ad shows is the ad's: it closes the ad as its close button
    // would once that loses nothing (an interstitial's countdown or a video
    // has run out), and otherwise does nothing. Leaving a video early stays a
    // tap on its close button, never a stray key.
    bool backPressed() override;

    // The panel on the stage while an ad shows; null otherwise.
    const VisualPtr& panel() const { return panel_; }
    int secondsLeft() const { return secondsLeft_; }

private:
    enum class Showing { None, Interstitial, Video };
    void refuse(std::function<void(const std::string&)> handler, std::string why);
    void open(Showing kind);
    void tick();
    void finishCountdown();
    void closeTapped();
    void gameTapped();
    void makeVideoReady();
    void shapePanel();

    Later later_;
    Options options_;
    InterstitialEvents interstitial_;
    RewardedVideoEvents rewarded_;
    bool initialised_ = false;
    bool interstitialReady_ = false;
    bool interstitialLoading_ = false;
    bool videoAvailable_ = false;
    bool videoLoading_ = false;
    Showing showing_ = Showing::None;
    bool ranToEnd_ = false;
    int secondsLeft_ = 0;
    // Each shown ad's countdown ticks only while it is the one showing.
    uint64_t showNumber_ = 0;
    VisualPtr panel_;
};

}  // namespace bv
