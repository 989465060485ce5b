// What a watched rewarded video pays. A video asked for from the hint panel
// pays 5 coins at once; any other brings the reward popup, which offers 5
// coins or 1 key and pays only when its claim is tapped.
#include "economy/economy.h"
#include "shell/shell_root.h"

namespace bv {

namespace {
constexpr int64_t kPopupStaysMs = 800;  // after the fly animation
}

void Economy::doWatchVideoAction() {
    if (InLevel) {
        root_.totalCoins += WATCH_VIDEO_COINS;
        updateCoins();
    } else {
        root_.panel("rewardpop")->setVisible(true);
        rewardPopVis();
    }
    InLevel = false;
    videoForRewardBox = false;
}

// The popup takes its look and amount now and keeps them until the claim:
// the earn panel's page, or coins for the level-end reward box's video.
void Economy::rewardPopVis() {
    VisualPtr pop = root_.panel("rewardpop");
    rewardPopLook = !videoForRewardBox && root_.panel("mcEarnCoins")->currentFrame() == 2 ? 2 : 1;
    pop->gotoAndStop(rewardPopLook);
    for (const char* t : {"txt2", "txt3", "txt4x", "clm1"})
        if (VisualPtr v = pop->child(t)) v->gotoAndStop(root_.languge);
    if (VisualPtr claim = pop->child("clm1"))
        claim->on(EventType::Press, "RewardAdFun", [this](Event&) { RewardAdFun(); });
    if (VisualPtr t = pop->child("xtxt"))
        t->setText(rewardPopLook == 2 ? "1" : std::to_string(WATCH_VIDEO_COINS));
    if (VisualPtr t = pop->child("txtCoins")) t->setText(std::to_string(root_.totalCoins));
    if (VisualPtr t = pop->child("TtxtKey")) t->setText(keyText(NewTotalKeyCount));
    // The fly animations rest until the claim, sound as they set off and
    // finish the grant at their end.
    for (const char* name : {"coin1", "key1"})
        if (VisualPtr fly = pop->child(name)) {
            fly->gotoAndStop(1);
            fly->addFrameScript(2, [this](Visual&) { root_.Playsound("coincollect"); });
            fly->addFrameScript(fly->totalFrames(), [this](Visual& v) {
                v.gotoAndStop(1);
                RCoinAnim();
            });
        }
}

void Economy::RewardAdFun() {
    root_.ClickSoundFun();
    VisualPtr pop = root_.panel("rewardpop");
    if (VisualPtr claim = pop->child("clm1")) claim->off(EventType::Press, "RewardAdFun");
    if (rewardPopLook == 2)
        NewTotalKeyCount += 1;
    else
        root_.totalCoins += WATCH_VIDEO_COINS;
    VisualPtr fly = pop->child(rewardPopLook == 2 ? "key1" : "coin1");
    if (fly && fly->totalFrames() > 2)
        fly->gotoAndPlay(2);
    else
        ctx_.clock.after(0, token_, [this] { RCoinAnim(); });
    updateCoins();
}

void Economy::RCoinAnim() {
    updateCoins();
    VisualPtr pop = root_.panel("rewardpop");
    if (VisualPtr t = pop->child("txtCoins")) t->setText(std::to_string(root_.totalCoins));
    if (VisualPtr t = pop->child("TtxtKey")) t->setText(keyText(NewTotalKeyCount));
    ctx_.clock.after(kPopupStaysMs, token_,
                     [this] { root_.panel("rewardpop")->setVisible(false); });
}

}  // namespace bv
