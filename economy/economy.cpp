// Balances and ads as far as the shell's start-up needs them; the earn
// panel, daily reward, spin wheel and paid help build on these.
#include <charconv>

#include "runtime/settings.h"
#include "shell/shell_root.h"

namespace bv {

std::string ShellRoot::keyText(double keys) {
    if (keys == static_cast<double>(static_cast<int64_t>(keys)))
        return std::to_string(static_cast<int64_t>(keys));
    // The shortest form that reads back the same: 0.5, not 0.500000.
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, keys);
    return std::string(buf, r.ptr);
}

void ShellRoot::updateCoins() {
    if (positionLabel() == "title1") {
        panel("txtCoins")->setText(std::to_string(totalCoins));
        panel("txtCoins2")->setText(keyText(NewTotalKeyCount));
    } else if (positionLabel() == "gameselection") {
        panel("keyTxt")->setText(keyText(NewTotalKeyCount));
        panel("coinTxt")->setText(std::to_string(totalCoins));
    }
    if (VisualPtr gift = panel("Daily_Gift"); gift->visible()) {
        if (VisualPtr t = gift->child("txtCoins")) t->setText(std::to_string(totalCoins));
        if (VisualPtr t = gift->child("txtKeys")) t->setText(keyText(NewTotalKeyCount));
    }
    if (VisualPtr earn = panel("mcEarnCoins"); earn->visible()) {
        if (VisualPtr t = earn->child("txtCoins")) t->setText(std::to_string(totalCoins));
        if (VisualPtr t = earn->child("txtCoins2")) t->setText(keyText(NewTotalKeyCount));
    }
    sharedobj3.put("tcoin", Value(totalCoins));
    sharedobj3.put("NewTotalKeyCount", Value(NewTotalKeyCount));
    MainStorage();
}

void ShellRoot::InitAdIronSource() {
    Ads* ads = ctx_.services.ads.get();
    if (!ads || !ads->supported()) return;
    IRONSRC_APP_KEY = ctx_.settings.text("IRONSRC_APP_KEY");
    ads->initialise(IRONSRC_APP_KEY);
    ads->validateIntegration();
    ads->loadInterstitial();
}

void ShellRoot::resetAdState() {
    rewardbtnclk = IWantToSeeVideoNow = TimerAd = LevelAd = false;
    timeItration = 60000;
    myTimer = 0;  // made here, started by the level page
    ads_count = init_ad_Show_Count = 0;
    adShowCount = 10;
}

void ShellRoot::onConnection(bool available) {
    const bool queueWaits = positionLabel() == "gameselection" && download_progressArr.size() > 0;
    // The download popup's note follows the network on the home screen.
    if (VisualPtr popup = panel("download_popup"); positionLabel() == "title1" && popup->visible())
        if (VisualPtr note = popup->child("txtInfo1")) note->setVisible(!available);
    if (available) {
        if (isNetworkFailed) {
            Ads* ads = ctx_.services.ads.get();
            if (ads && ads->supported() && !ads->interstitialReady()) ads->loadInterstitial();
            isNetworkFailed = false;
            // The download queue starts again from its head.
            if (queueWaits) {
                level_download = download_progressArr.at(0).asInt();
                level_download_init();
            }
        }
        isNetworkFailed = false;
    } else {
        isNetworkFailed = true;
        if (queueWaits) nointernet_popup_show();
    }
}

}  // namespace bv

namespace bv {}  // namespace bv

namespace bv {

void ShellRoot::Begpop_Fun() {
    VisualPtr pop = panel("beginner_pop");
    pop->setVisible(true);
    Begpop_var = true;
    sharedobj3.put("Begpop_var", Value(true));
    for (const char* t : {"txt1", "txt2", "txt3"})
        if (auto v = pop->child(t)) v->gotoAndStop(languge);
    if (auto b = pop->child("beginer"))
        b->on(EventType::Tap, "begginerFun", [this](Event&) { begginerFun(); });
    if (auto b = pop->child("expert"))
        b->on(EventType::Tap, "expertFun", [this](Event&) { expertFun(); });
}

void ShellRoot::begginerFun() {
    ClickSoundFun();
    Beginner_var = true;
    sharedobj3.put("Beginner_var", Value(true));
    MainStorage();
    panel("beginner_pop")->setVisible(false);
    if (auto b = panel("beginner_pop")->child("beginer")) b->off(EventType::Tap, "begginerFun");
}

void ShellRoot::initValue() {
    bool veteran = levels_completed_totally > 25;
    REQUIRED_WALKTHROUGH_COINS = veteran ? 20 : 10;
    REQUIRED_HINT_PUZZLE_COINS = 5;
}

}  // namespace bv

namespace bv {

// Social pages every seventh level, until all three were opened.
void ShellRoot::socialPop() {
    if (VisualPtr pop = panel("socialPopUps")->child("popMc"))
        for (const char* t : {"txt1", "txt2"})
            if (VisualPtr v = pop->child(t)) v->gotoAndStop(languge);
    if (ssst % 7 != 0 || (socA && socB && socC)) return;
    panel("socialPopUps")->setVisible(true);
}

void ShellRoot::ratemepopfun() {
    VisualPtr pop = panel("ratemepanel");
    pop->setVisible(true);
    pop->gotoAndStop(2);
    for (const char* b : {"yes", "no"})
        if (VisualPtr button = pop->child(b))
            if (VisualPtr label = button->child("txt")) {
                label->setTakesPointer(false);
                label->gotoAndStop(languge);
            }
    for (const char* t : {"txt1", "txt2", "txt3"})
        if (VisualPtr v = pop->child(t)) v->gotoAndStop(languge);
    if (VisualPtr y = pop->child("yes"))
        y->on(EventType::Press, "yesfunn", [this](Event&) { yesfunn(); });
    if (VisualPtr n = pop->child("no"))
        n->on(EventType::Press, "nofunn", [this](Event&) { nofunn(); });
}

void ShellRoot::yesfunn() {
    logRatingEvent("RATEUS_YES");
    panel("ratemepanel")->setVisible(false);
    panel("ratemepanel")->gotoAndStop(1);
    ReviewPrompt* review = ctx_.services.reviewPrompt.get();
    if (!review || !review->supported()) return;  // asked again after the next level
    ratemeshowyes = true;
    sharedobj3.put("ratemeshowyes", Value(true));
    review->requestReview();
}

void ShellRoot::nofunn() {
    logRatingEvent("RATEUS_NO");
    panel("ratemepanel")->setVisible(false);
    panel("ratemepanel")->gotoAndStop(1);
}

// Rewarded video and interstitials arrive with the ads; the desktop has none.
void ShellRoot::displayIncentivizedAd() {
    IWantToSeeVideoNow = true;
    Ads* ads = ctx_.services.ads.get();
    if (ads && ads->supported() && ads->rewardedVideoAvailable()) ads->showRewardedVideo();
}

void ShellRoot::ShowIronsourceInterstitials() {
    stopAllSounds();
    Ads* ads = ctx_.services.ads.get();
    if (ads && ads->supported() && ads->interstitialReady()) ads->showInterstitial();
}

}  // namespace bv

namespace bv {

// The in-level ad timer's tick.
void ShellRoot::ShowTimeBasedAds() {
    if (_isAppInBackground || !MainRefMc) return;
    ++ads_count;
    if (ads_count < adShowCount) return;
    Ads* ads = ctx_.services.ads.get();
    if (!ads || !ads->supported() || !ads->interstitialReady()) return;
    ctx_.clock.after(2000, token_, [this] { ShowIronsourceInterstitials(); });
}

}  // namespace bv
