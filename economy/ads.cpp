// Interstitials and rewarded videos: starting the service, every request,
// the in-level ad timer with its ad-loading popup, the service's reports, and
// the connectivity handler that reloads ads and restarts a level download.
//
// An open ad takes the game to the background and its close brings it back,
// so each kind of ad keeps where it stands (asked, open, done): a report that
// fits no request, comes twice or comes after its ad closed changes nothing.
#include "economy/economy.h"
#include "levelflow/levelflow.h"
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
        if (!s.levelFlow().MainRefMc) return;
        RoomClip& room = s.levelFlow().MainRefMc->gameMc();
        if (!ShellRoot::sceneInPlay(room.currentLabel())) return;
        s.stopAllSounds();
        room.sounseting();
    } else if (screen == "title1" || screen == "gameselection") {
        if (s.bgsoundoff) s.bgSoundFun();
    }
}

}  // namespace

Ads* Economy::adService() const {
    Ads* ads = ctx_.services.ads.get();
    return ads && ads->supported() ? ads : nullptr;
}

void Economy::InitAdIronSource() {
    Ads* ads = adService();
    if (!ads) return;
    IRONSRC_APP_KEY = ctx_.settings.text("IRONSRC_APP_KEY");
    ads->initialise(IRONSRC_APP_KEY);
    ads->validateIntegration();
    Init_Ironsource_Interstitials();
    Init_Ironsource_RewardedVideo();
}

void Economy::Init_Ironsource_Interstitials() {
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

void Economy::Init_Ironsource_RewardedVideo() {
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
        root_.log(std::string("rewarded video handlers: ") + ex.what());
    }
}

void Economy::resetAdState() {
    rewardbtnclk = IWantToSeeVideoNow = TimerAd = LevelAd = false;
    timeItration = 60000;
    myTimer = 0;  // made here, started by the level page
    ads_count = init_ad_Show_Count = 0;
    adShowCount = 10;
}

void Economy::LoadIronsourceInterstitials() {
    if (Ads* ads = adService()) ads->loadInterstitial();
}

// ---- interstitials

// Level page entry, the replay button and the ad timer. Every request
// silences the game, also when no ad then shows; a request that ends without
// an ad gives the sound back (soundAfterNoAd).
void Economy::ShowIronsourceInterstitials() {
    root_.stopAllSounds();
    if (!adService()) {
        soundAfterNoAd(root_);
        return;
    }
    Ironsource_InterstitialShow();
}

void Economy::Ironsource_InterstitialShow() {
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
        soundAfterNoAd(root_);
    });
    ads->showInterstitial();
}

void Economy::ShowTimeBasedAds() {
    if (root_._isAppInBackground || !root_.levelFlow().MainRefMc) return;
    ++ads_count;
    if (ads_count < adShowCount) return;
    Ads* ads = adService();
    if (root_.levelFlow().MainRefMc && ads && ads->interstitialReady()) showAdPopUp(true, 1);
    _isTaskCompletionStage = true;
    // Wherever the player then is.
    ctx_.clock.after(kAdLoadLeadMs, token_, [this] { ShowIronsourceInterstitials(); });
}

void Economy::showAdPopUp(bool show, int state) {
    if (!show) {
        if (adload) {
            adload->setVisible(false);
            adload->gotoAndStop(3);
        }
        return;
    }
    if (!makeAdLoad()) return;
    // Over every panel that opened since it was made.
    root_.view()->addChild(adload);
    adload->setVisible(true);
    adload->gotoAndStop(state);
}

// Made once, then kept as the shell's topmost child.
bool Economy::makeAdLoad() {
    if (adload) return true;
    adload = root_.getClass("AdLoadMc");
    if (!adload) return false;
    adload->setName("AdLoadMc");
    adload->setVisible(false);
    root_.view()->addChild(adload);
    adload->addFrameScript(1, [this](Visual&) { adLoadFrame1Action(); });
    return true;
}

void Economy::adLoadFrame1Action() {
    if (!adload) return;
    for (const char* t : {"txt1", "txt3"})
        if (VisualPtr v = adload->child(t)) v->gotoAndStop(root_.languge);
    if (VisualPtr p = adload->child("pros")) p->gotoAndPlay(1);
}

// Every close and every failure hides the popup, wherever the player is.
void Economy::adloadCloseFun() {
    _isTaskCompletionStage = false;
    if (!makeAdLoad()) return;
    adload->setVisible(false);
    adload->gotoAndStop(3);
}

void Economy::onInterstitialAdReady() {}

void Economy::onInterstitialAdLoadFailed() {
    logFullVideoRequestFailed();
    adloadCloseFun();
}

void Economy::onInterstitialAdOpened() {
    if (interstitialStep != AdStep::Asked) return;
    interstitialStep = AdStep::Open;
    ctx_.clock.cancel(interstitialWatch);
    logFullVideoSuccessEvent();
    root_.deActivate();  // stops every sound
}

void Economy::onInterstitialAdShowSucceeded() {
    if (interstitialStep == AdStep::Open) root_.deActivate();
}

void Economy::onInterstitialAdClosed() {
    adloadCloseFun();
    if (interstitialStep == AdStep::None) return;
    const bool wasOpen = interstitialStep == AdStep::Open;
    interstitialStep = AdStep::None;
    ctx_.clock.cancel(interstitialWatch);
    if (wasOpen) {
        // Nothing else brings the game out of the background an ad put it in.
        root_._isAppInBackground = false;
        root_.continueFun();
    } else {
        soundAfterNoAd(root_);
    }
    ads_count = 0;
    LoadIronsourceInterstitials();
}

void Economy::onInterstitialAdShowFailed() {
    adloadCloseFun();
    if (interstitialStep == AdStep::None) return;
    const bool wasOpen = interstitialStep == AdStep::Open;
    interstitialStep = AdStep::None;
    ctx_.clock.cancel(interstitialWatch);
    if (wasOpen) {
        root_._isAppInBackground = false;
        root_.continueFun();
    } else {
        soundAfterNoAd(root_);
    }
}

void Economy::onInterstitialAdClicked() {}

// ---- rewarded videos

void Economy::displayIncentivizedAd() {
    IWantToSeeVideoNow = true;
    if (onShellScreen(root_.positionLabel()))
        if (VisualPtr p = root_.panel("mcEarnCoins")->child("pros1")) {
            p->setVisible(true);
            p->gotoAndPlay(2);
        }
    Ironsource_ShowRewarded();
}

void Economy::Ironsource_ShowRewarded() {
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
void Economy::endVideoRequest() {
    videoRewardDue = false;
    InLevel = videoForRewardBox = false;
    resetVideoProgress();
}

void Economy::resetVideoProgress() {
    if (onShellScreen(root_.positionLabel()))
        if (VisualPtr p = root_.panel("mcEarnCoins")->child("pros1")) {
            p->setVisible(false);
            p->gotoAndStop(1);
        }
    VisualPtr hint = root_.panel("mcHint11PuzzleContainer")->child("mcHint11Puzzle");
    if (VisualPtr p = hint ? hint->child("pros") : nullptr) {
        p->setVisible(false);
        p->gotoAndStop(1);
    }
    if (VisualPtr p = root_.panel("RewardBox")->child("pros")) {
        p->setVisible(false);
        p->gotoAndStop(1);
    }
}

void Economy::onRewardedVideoAdOpened() {
    if (videoStep != AdStep::Asked) return;
    videoStep = AdStep::Open;
    ctx_.clock.cancel(videoWatch);
    if (onShellScreen(root_.positionLabel())) {
        resetVideoProgress();
        // The pending hint ends unanswered; the video's coins come instead.
        root_.panel("mcHint11PuzzleContainer")->setVisible(false);
    }
    root_.deActivate();  // stops every sound
}

void Economy::onRewardedVideoAdClosed() {
    adloadCloseFun();
    if (videoStep == AdStep::None) return;
    const bool wasOpen = videoStep == AdStep::Open;
    videoStep = AdStep::None;
    ctx_.clock.cancel(videoWatch);
    ads_count = 0;
    resetVideoProgress();
    if (onShellScreen(root_.positionLabel()))
        root_.panel("mcHint11PuzzleContainer")->setVisible(false);
    root_.panel("adspanel")->setVisible(false);
    if (wasOpen) {
        root_._isAppInBackground = false;
        root_.continueFun();
    }
    // A reward reported after the close still comes; a video closed before
    // its end brings none, and its request ends with the next one.
}

void Economy::onRewardedVideoAdRewarded() {
    // Paid once per asked video, however often the service reports it.
    if (!videoRewardDue) return;
    videoRewardDue = false;
    doWatchVideoAction();
}

void Economy::onRewardedVideoAdShowFailed() {
    adloadCloseFun();
    if (videoStep == AdStep::None) return;
    const bool wasOpen = videoStep == AdStep::Open;
    videoStep = AdStep::None;
    ctx_.clock.cancel(videoWatch);
    endVideoRequest();
    if (wasOpen) {
        root_._isAppInBackground = false;
        root_.continueFun();
    }
}

void Economy::onRewardedVideoAvailabilityChanged(bool) {}

void Economy::onRewardedVideoAdClicked() {}

// ---- connectivity

void Economy::onConnection(bool available) {
    const std::string screen = root_.positionLabel();
    const bool queueWaits =
        screen == "gameselection" && root_.levelFlow().download_progressArr.size() > 0;
    if (available) {
        if (!isNetworkFailed) return;
        if (Ads* ads = adService(); ads && !ads->interstitialReady()) ads->loadInterstitial();
        // The download queue starts again from its head.
        if (queueWaits) {
            root_.levelFlow().level_download = root_.levelFlow().download_progressArr.at(0).asInt();
            root_.levelFlow().level_download_init();
        }
        isNetworkFailed = false;
    } else {
        isNetworkFailed = true;
        if (queueWaits) root_.levelFlow().nointernet_popup_show();
    }
    // The screens' offline note and the download popup's follow the network.
    root_.levelFlow().showOfflineNote();
}

// ---- analytics of interstitials

void Economy::logFullVideoSuccessEvent() {
    Analytics* a = ctx_.services.analytics.get();
    if (a && a->supported())
        a->logEvent("INTERSTITIAL_AD_SUCCESS",
                    {{"ITEM_ID", "INTERSTITIAL_AD"}, {"CONTENT_TYPE", "INTERSTITIAL_AD_SUCCESS"}});
}

void Economy::logFullVideoRequestFailed() {
    Analytics* a = ctx_.services.analytics.get();
    if (a && a->supported())
        a->logEvent("INTERSTITIAL_AD_FAIL",
                    {{"ITEM_ID", "INTERSTITIAL_AD"}, {"CONTENT_TYPE", "INTERSTITIAL_AD_FAILED"}});
}

}  // namespace bv
