#pragma once
// State of coins, keys, help and ads. Part of ShellRoot.
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "runtime/clock.h"
#include "runtime/value.h"
#include "runtime/visual.h"

namespace bv {

struct EconomyState {
    // Balances: the coin balance is saved as `tcoin`.
    double NewTotalKeyCount = 0;

    // Help prices, set before each charge.
    int64_t REQUIRED_HINT_PUZZLE_COINS = 5;
    int64_t REQUIRED_GLITER_COINS = 25;
    int64_t REQUIRED_WALKTHROUGH_COINS = 25;

    // Coins spent per level (index = level; slot 0 holds "").
    Value SpentCount = [] {
        Value v = Value::newList();
        v.push(Value(""));
        return v;
    }();
    // Paid hints, glow and walkthroughs.
    Value SarrShownHint = Value::newList();
    // The one pending hint request: its key, kind and answer.
    std::string HpuzzKey;
    int64_t BZoomID = 0;
    std::function<void(bool)> Hint1funSuccess;
    bool isHint1EnoughCoinAvaiable = false;
    bool InLevel = false;  // a rewarded video asked for from inside a level
    bool isEnoughCoinAvaiable_Walkthrough = false;
    int64_t gliter_levelNUM = 0;
    bool isEnoughCoinAvaiable_Gliter = false;
    bool dontshow_videovar = false;
    bool initialGliter_show = false;
    Value arrWalkthroughEnabled = Value::newList();

    // Beginner or expert, rate-me.
    bool Beginner_var = false;
    bool Expert_var = false;
    bool Begpop_var = false;
    bool ratemeshowyes = false;

    // Daily reward.
    bool gift_Timer_checked = true;
    double gift_opened_server_Time = 0;
    std::array<bool, 6> FreeCoin{};  // FreeCoin1..5 at 1..5
    std::array<bool, 6> FreeKey{};   // FreeKey1..5 at 1..5
    int64_t videoadcount = 0;
    int64_t videokeyadcount = 0;

    // Spin wheel.
    int64_t SpinWheelCount = 1;
    bool spinvalue = false;
    double spinentry = std::nan("");
    double spinhrstime = 0;
    double onedaytime = 86400000;
    Clock::Id SpinTimerdaily = 0;
    std::array<int64_t, 9> countvalues{};  // countvalues1..8 at 1..8
    double remainingtime = 0;
    int64_t spintotalhours = 0, spintotalminutes = 0, spintotalseconds = 0;
    VisualPtr spinmcPanel;
    std::vector<double> originalArray, shuffledArray;
    std::function<double()> rng;
    double lastSelected = 0;
    // From a press of the spin button to the end of its coin fly.
    bool spinUnderWay = false;
    // The no-gift note's hide delay.
    Clock::Id giftNoteTimer = 0;
    // The hide delay of the note that no walkthrough video is to be had.
    Clock::Id walkNoteTimer = 0;

    // Ads and the in-level ad timer.
    bool rewardbtnclk = false;
    bool IWantToSeeVideoNow = false;
    bool TimerAd = false;
    bool LevelAd = false;
    int64_t timeItration = 60000;
    Clock::Id myTimer = 0;
    int64_t ads_count = 0;
    int64_t init_ad_Show_Count = 0;
    int64_t adShowCount = 10;
    bool isNetworkFailed = false;
    int64_t selectedState = 0;
    // The ad-loading popup, made when first needed and kept on top of the shell.
    VisualPtr adload;
    bool _isTaskCompletionStage = false;
    // Where each kind of ad stands: asked for, then open, then done again.
    // Reports that fit no request (late, repeated, out of order) are dropped.
    enum class AdStep { None, Asked, Open };
    AdStep interstitialStep = AdStep::None;
    AdStep videoStep = AdStep::None;
    Clock::Id interstitialWatch = 0, videoWatch = 0;
    // The asked video's reward is still to be paid (once).
    bool videoRewardDue = false;
    // The video now asked for came from the level-end reward box: its popup
    // offers coins, as the box promises.
    bool videoForRewardBox = false;

    // Rewards of a watched video.
    static constexpr int64_t WATCH_VIDEO_COINS = 5;
    // The reward popup's look when it was prepared: 1 coins, 2 a key.
    int rewardPopLook = 1;

    // Popups of the level-complete screen waiting their turn behind the one up.
    struct WaitingPopup {
        VisualPtr view;
        std::function<void()> show;
        std::vector<std::string> closers;
    };
    std::vector<WaitingPopup> waitingPopups;
    VisualPtr completionPopup;
    bool holdCompletionPopups = false;

    // The sparkle being played.
    VisualPtr glitter_mc;
};

}  // namespace bv
