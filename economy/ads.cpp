// Interstitials and rewarded videos: starting the service, every request,
// the in-level ad timer with its ad-loading popup, the service's reports, and
// the connectivity handler that reloads ads and restarts a level download.
//
// An open ad takes the game to the background and its close brings it back,
// so each kind of ad keeps where it stands (asked, open, done): a report that
// fits no request, comes twice or comes after its ad closed changes nothing.
#include "runtime/settings.h"
#include "shell/shell_root.h"

namespace bv {

namespace {

// How long a request may go unanswered before the game stops waiting for it.
constexpr int64_t kAdAnswerMs = 10000;
// The ad-loading popup shows this long before the timed interstitial.
constexpr int64_t kAdLoadLeadMs = 2000;

bool onShellScreen(const std::string& label) {
    return label == "title1" || label == "gameselection" || label == "game page";
}

// The sound an interstitial request stopped comes back as an ad's close
// brings it (continueFun): the level's music in play, the screens' music on
// home and level select. A game in the background, or under its resume
// popup, waits for the continue button instead.
void soundAfterNoAd(ShellRoot& s) {
    if (s._isAppInBackground || s.panel("popupMc")->visible()) return;
    const std::string screen = s.positionLabel();
    if (screen == "game page") {
        if (!s.MainRefMc) return;
        RoomClip& room = s.MainRefMc->gameMc();
        if (!ShellRoot::sceneInPlay(room.currentLabel())) return;
        s.stopAllSounds();
        room.sounseting();
    } else if (screen == "title1" || screen == "gameselection") {
        if (s.bgsoundoff) s.bgSoundFun();
    }
}

}  // namespace

Ads* ShellRoot::adService() const {
    Ads* ads = ctx_.services.ads.get();
    return ads && ads->supported() ? ads : nullptr;
}

void ShellRoot::InitAdIronSource() {
    Ads* ads = adService();
    if (!ads) return;
    IRONSRC_APP_KEY = ctx_.settings.text("IRONSRC_APP_KEY");
    ads->initialise(IRONSRC_APP_KEY);
    ads->validateIntegration();
    Init_Ironsource_Interstitials();
    Init_Ironsource_RewardedVideo();
}

void ShellRoot::Init_Ironsource_Interstitials() {
    Ads* ads = adService();
    if (!ads) return;
    InterstitialEvents e;
    e.ready = [this] { onInterstitialAdReady(); };
    e.loadFailed = [this](const std::string&) { onInterstitialAdLoadFailed(); };
    e.opened = [this] { onInterstitialAdOpened(); };
    e.closed = [this] { onInterstitialAdClosed(); };
    e.showSucceeded = [this] { onInterstitialAdShowSucceeded(); };
    e.showFailed = [this](const std::string&) { onInterstitialAdShowFailed(); };
    e.clicked = [this] { onInterstitialAdClicked(); };
    ads->setInterstitialEvents(std::move(e));
    LoadIronsourceInterstitials();
}

void ShellRoot::Init_Ironsource_RewardedVideo() {
    Ads* ads = adService();
    if (!ads) return;
    RewardedVideoEvents e;
    e.opened = [this] { onRewardedVideoAdOpened(); };
    e.closed = [this] { onRewardedVideoAdClosed(); };
    e.availabilityChanged = [this](bool available) {
        onRewardedVideoAvailabilityChanged(available);
    };
    e.rewarded = [this] { onRewardedVideoAdRewarded(); };
    e.showFailed = [this](const std::string&) { onRewardedVideoAdShowFailed(); };
    e.clicked = [this] { onRewardedVideoAdClicked(); };
    // Interstitials keep working whatever goes wrong here.
    try {
        ads->setRewardedVideoEvents(std::move(e));
    } catch (const std::exception& ex) {
        log(std::string("rewarded video handlers: ") + ex.what());
    }
}

void ShellRoot::resetAdState() {
    rewardbtnclk = IWantToSeeVideoNow = TimerAd = LevelAd = false;
    timeItration = 60000;
    myTimer = 0;  // made here, started by the level page
    ads_count = init_ad_Show_Count = 0;
    adShowCount = 10;
}

void ShellRoot::LoadIronsourceInterstitials() {
    if (Ads* ads = adService()) ads->loadInterstitial();
}

// ---- interstitials

// Level page entry, the replay button and the ad timer. Every request
// silences the game, also when no ad then shows; a request that ends without
// an ad gives the sound back (soundAfterNoAd).
void ShellRoot::ShowIronsourceInterstitials() {
    stopAllSounds();
    if (!adService()) {
        soundAfterNoAd(*this);
        return;
    }
    Ironsource_InterstitialShow();
}

void ShellRoot::Ironsource_InterstitialShow() {
    Ads* ads = adService();
    // One ad at a time: a request waits for nothing while another is out.
    if (!ads || interstitialStep != AdStep::None || videoStep == AdStep::Open) return;
    interstitialStep = AdStep::Asked;
    ctx_.clock.cancel(interstitialWatch);
    interstitialWatch = ctx_.clock.after(kAdAnswerMs, token_, [this] {
        // The service never answered: this request is over.
        if (interstitialStep != AdStep::Asked) return;
        interstitialStep = AdStep::None;
        adloadCloseFun();
        soundAfterNoAd(*this);
    });
    ads->showInterstitial();
}

void ShellRoot::ShowTimeBasedAds() {
    if (_isAppInBackground || !MainRefMc) return;
    ++ads_count;
    if (ads_count < adShowCount) return;
    Ads* ads = adService();
    if (MainRefMc && ads && ads->interstitialReady()) showAdPopUp(true, 1);
    _isTaskCompletionStage = true;
    // Wherever the player then is.
    ctx_.clock.after(kAdLoadLeadMs, token_, [this] { ShowIronsourceInterstitials(); });
}

void ShellRoot::showAdPopUp(bool show, int state) {
    if (!show) {
        if (adload) {
            adload->setVisible(false);
            adload->gotoAndStop(3);
        }
        return;
    }
    if (!makeAdLoad()) return;
    // Over every panel that opened since it was made.
    view_->addChild(adload);
    adload->setVisible(true);
    adload->gotoAndStop(state);
}

// Made once, then kept as the shell's topmost child.
bool ShellRoot::makeAdLoad() {
    if (adload) return true;
    adload = getClass("AdLoadMc");
    if (!adload) return false;
    adload->setName("AdLoadMc");
    adload->setVisible(false);
    view_->addChild(adload);
    adload->addFrameScript(1, [this](Visual&) { adLoadFrame1Action(); });
    return true;
}

void ShellRoot::adLoadFrame1Action() {
    if (!adload) return;
    for (const char* t : {"txt1", "txt3"})
        if (VisualPtr v = adload->child(t)) v->gotoAndStop(languge);
    if (VisualPtr p = adload->child("pros")) p->gotoAndPlay(1);
}

// Every close and every failure hides the popup, wherever the player is.
void ShellRoot::adloadCloseFun() {
    _isTaskCompletionStage = false;
    if (!makeAdLoad()) return;
    adload->setVisible(false);
    adload->gotoAndStop(3);
}

void ShellRoot::onInterstitialAdReady() {}

void ShellRoot::onInterstitialAdLoadFailed() {
    logFullVideoRequestFailed();
    adloadCloseFun();
}

void ShellRoot::onInterstitialAdOpened() {
    if (interstitialStep != AdStep::Asked) return;
    interstitialStep = AdStep::Open;
    ctx_.clock.cancel(interstitialWatch);
    logFullVideoSuccessEvent();
    deActivate();  // stops every sound
}

void ShellRoot::onInterstitialAdShowSucceeded() {
    if (interstitialStep == AdStep::Open) deActivate();
}

void ShellRoot::onInterstitialAdClosed() {
    adloadCloseFun();
    if (interstitialStep == AdStep::None) return;
    const bool wasOpen = interstitialStep == AdStep::Open;
    interstitialStep = AdStep::None;
    ctx_.clock.cancel(interstitialWatch);
    if (wasOpen) {
        // Nothing else brings the game out of the background an ad put it in.
        _isAppInBackground = false;
        continueFun();
    } else {
        soundAfterNoAd(*this);
    }
    ads_count = 0;
    LoadIronsourceInterstitials();
}

void ShellRoot::onInterstitialAdShowFailed() {
    adloadCloseFun();
    if (interstitialStep == AdStep::None) return;
    const bool wasOpen = interstitialStep == AdStep::Open;
    interstitialStep = AdStep::None;
    ctx_.clock.cancel(interstitialWatch);
    if (wasOpen) {
        _isAppInBackground = false;
        continueFun();
    } else {
        soundAfterNoAd(*this);
    }
}

void ShellRoot::onInterstitialAdClicked() {}

// ---- rewarded videos

void ShellRoot::displayIncentivizedAd() {
    IWantToSeeVideoNow = true;
    if (onShellScreen(positionLabel()))
        if (VisualPtr p = panel("mcEarnCoins")->child("pros1")) {
            p->setVisible(true);
            p->gotoAndPlay(2);
        }
    Ironsource_ShowRewarded();
}

void ShellRoot::Ironsource_ShowRewarded() {
    Ads* ads = adService();
    if (videoStep != AdStep::None || interstitialStep == AdStep::Open) return;
    if (!ads || !ads->rewardedVideoAvailable()) {
        // No video: nothing is granted, and the next video pays by its own button.
        InLevel = videoForRewardBox = false;
        return;
    }
    videoStep = AdStep::Asked;
    videoRewardDue = true;
    ctx_.clock.cancel(videoWatch);
    videoWatch = ctx_.clock.after(kAdAnswerMs, token_, [this] {
        if (videoStep != AdStep::Asked) return;
        videoStep = AdStep::None;
        endVideoRequest();
    });
    ads->showRewardedVideo();
}

// A video request is over without a grant to come: every progress mark stops.
void ShellRoot::endVideoRequest() {
    videoRewardDue = false;
    InLevel = videoForRewardBox = false;
    resetVideoProgress();
}

void ShellRoot::resetVideoProgress() {
    if (onShellScreen(positionLabel()))
        if (VisualPtr p = panel("mcEarnCoins")->child("pros1")) {
            p->setVisible(false);
            p->gotoAndStop(1);
        }
    VisualPtr hint = panel("mcHint11PuzzleContainer")->child("mcHint11Puzzle");
    if (VisualPtr p = hint ? hint->child("pros") : nullptr) {
        p->setVisible(false);
        p->gotoAndStop(1);
    }
    if (VisualPtr p = panel("RewardBox")->child("pros")) {
        p->setVisible(false);
        p->gotoAndStop(1);
    }
}

void ShellRoot::onRewardedVideoAdOpened() {
    if (videoStep != AdStep::Asked) return;
    videoStep = AdStep::Open;
    ctx_.clock.cancel(videoWatch);
    if (onShellScreen(positionLabel())) {
        resetVideoProgress();
        // The pending hint ends unanswered; the video's coins come instead.
        panel("mcHint11PuzzleContainer")->setVisible(false);
    }
    deActivate();  // stops every sound
}

void ShellRoot::onRewardedVideoAdClosed() {
    adloadCloseFun();
    if (videoStep == AdStep::None) return;
    const bool wasOpen = videoStep == AdStep::Open;
    videoStep = AdStep::None;
    ctx_.clock.cancel(videoWatch);
    ads_count = 0;
    resetVideoProgress();
    if (onShellScreen(positionLabel())) panel("mcHint11PuzzleContainer")->setVisible(false);
    panel("adspanel")->setVisible(false);
    if (wasOpen) {
        _isAppInBackground = false;
        continueFun();
    }
    // A reward reported after the close still comes; a video closed before
    // its end brings none, and its request ends with the next one.
}

void ShellRoot::onRewardedVideoAdRewarded() {
    // Paid once per asked video, however often the service reports it.
    if (!videoRewardDue) return;
    videoRewardDue = false;
    doWatchVideoAction();
}

void ShellRoot::onRewardedVideoAdShowFailed() {
    adloadCloseFun();
    if (videoStep == AdStep::None) return;
    const bool wasOpen = videoStep == AdStep::Open;
    videoStep = AdStep::None;
    ctx_.clock.cancel(videoWatch);
    endVideoRequest();
    if (wasOpen) {
        _isAppInBackground = false;
        continueFun();
    }
}

void ShellRoot::onRewardedVideoAvailabilityChanged(bool) {}

void ShellRoot::onRewardedVideoAdClicked() {}

// ---- connectivity

void ShellRoot::onConnection(bool available) {
    const std::string screen = positionLabel();
    const bool queueWaits = screen == "gameselection" && download_progressArr.size() > 0;
    if (available) {
        if (!isNetworkFailed) return;
        if (Ads* ads = adService(); ads && !ads->interstitialReady()) ads->loadInterstitial();
        // The download queue starts again from its head.
        if (queueWaits) {
            level_download = download_progressArr.at(0).asInt();
            level_download_init();
        }
        isNetworkFailed = false;
    } else {
        isNetworkFailed = true;
        if (queueWaits) nointernet_popup_show();
    }
    // The screens' offline note and the download popup's follow the network.
    showOfflineNote();
}

// ---- analytics of interstitials

void ShellRoot::logFullVideoSuccessEvent() {
    Analytics* a = ctx_.services.analytics.get();
    if (a && a->supported())
        a->logEvent("INTERSTITIAL_AD_SUCCESS",
                    {{"ITEM_ID", "INTERSTITIAL_AD"}, {"CONTENT_TYPE", "INTERSTITIAL_AD_SUCCESS"}});
}

void ShellRoot::logFullVideoRequestFailed() {
    Analytics* a = ctx_.services.analytics.get();
    if (a && a->supported())
        a->logEvent("INTERSTITIAL_AD_FAIL",
                    {{"ITEM_ID", "INTERSTITIAL_AD"}, {"CONTENT_TYPE", "INTERSTITIAL_AD_FAILED"}});
}

}  // namespace bv
