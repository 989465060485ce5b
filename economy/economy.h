#pragma once
// The coins subsystem of the shell: the coin and key balances and their
// displays, the earn panel, ads and the in-level ad timer, the daily gift, the
// spin wheel, the reward popup, paid hints, the glow, walkthroughs and the
// sparkle. ShellRoot holds one; it reaches the rest of the shell through its
// root.
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/clock.h"
#include "runtime/value.h"
#include "runtime/visual.h"

namespace bv {

class Ads;
class SavedFieldTable;
class ShellRoot;
struct ShellContext;

class Economy {
public:
    explicit Economy(ShellRoot& root);
    ~Economy();
    Economy(const Economy&) = delete;
    Economy& operator=(const Economy&) = delete;
    // The fields of the main save record that this subsystem holds.
    void addSavedFields(SavedFieldTable& table);

    // What levels and the common UI reach through the shell root.
    void earnCoins(int64_t code);
    void deductHint1PuzzleCoins(std::function<void(bool)> done, int64_t level,
                                const std::string& key, int kind);
    void gliteronofffun();
    void deductWalkthroughCoins1();
    // The key balance as the displays show it.
    static std::string keyText(double keys);
    void updateCoins();
    void earnCoins2(int64_t code);
    // Daily gift (economy/daily_reward.cpp)
    void requestServerTime(std::function<void(const std::string&)> onTime);
    void gettime();
    void htmlLoaded(const std::string& body);
    void gettime1();
    void htmlLoaded1(const std::string& body);
    void openDailyGift();
    void Date_Changed();
    void AD_Click_coin(Visual* slot);
    void AD_Click_key(Visual* slot);
    void dailySlotTapped(Visual* slot, bool coins);
    void btn_Changed();
    void btn_Changedkey();
    void rowFromFlags(bool coins);
    void Dailyreward_Lang();
    // Glow (economy/glow.cpp)
    void deductGliterCoins();
    void addListerGliterPanel();
    void GliterMCAction(Event& e);
    void deductCoinsGliter();
    void gotoGliterON();
    void gotoGliterOFF();
    void glowFollows(bool on);
    void GlitterValueUpdate();
    void logGlowEvent(const std::string& event, const std::string& text);
    // Walkthrough (economy/walkthrough.cpp)
    void deductWalkthroughCoins(int64_t level);
    bool walkthroughPaid() const;
    // The current level's walkthrough video; "" when none is set.
    const std::string& walkthroughLink() const;
    std::optional<int64_t> walkthroughCharge() const;
    // The running level's display shows what each priced button would charge now.
    void refreshPriceTags();
    void initWalkthroughValue();
    void addListerWalkthroughPanel();
    void mcWalkthroughAction(Event& e);
    void ULwalkfun();
    void deductCoinsWalkthrough();
    void gotoWalkthroughPage();
    void updateCoinsWalkthrough();
    // Paid hints (economy/paid_hints.cpp)
    void Hint1deductCoins();
    void reduceHint1();
    void answerHint(bool ok);
    void addListerHint1PuzzlePanel();
    void mcHint11PuzzleAction(Event& e);
    void btnConfirm_ADS();
    void ULHint1fun();
    void updateCoinsHint1Puzzle();
    // Earn panel (economy/earn_panel.cpp)
    void openEarnPanel(int page, int64_t state);
    void showCoinsPanel(bool show);
    void addEarnCoinPanel();
    void earnCoinsActivity(Event& e);
    void checkYouHaveEnoughCoins();
    void socialPop();
    void ratemepopfun();
    void yesfunn();
    void nofunn();
    void displayIncentivizedAd();
    void ShowIronsourceInterstitials();
    void ShowTimeBasedAds();
    void Begpop_Fun();
    void begginerFun();
    void dailyreward();
    void InitDailyBonus();
    void DailyGift();
    void CheckGiftAvailability();
    void doWatchVideoAction();
    // Spin wheel (economy/spin_wheel.cpp)
    void newSpinPanel();
    void spin_fun();
    void spinclickfun();
    void closspin();
    void closespinpanel();
    void stopspinner();
    // spinendfun .. spinendfun8 and coinanimationspin1 .. 8, by segment 1 to 8.
    void spinendfun(int segment);
    void coinanimationspin(int segment);
    void coincollected();
    void SpinWheelTimeHandler();
    void SpininitTime();
    void Spinhandler();
    void spintimeformat();
    void spintimeformat1();
    std::function<double()> createRandomNumberGenerator();
    void shuffleArray(std::vector<double>& array);
    double getRandomNumber();
    void resetArray();
    // The device's wall clock, in milliseconds of Unix time.
    double deviceNowMs() const;
    // The segment under the pointer at a rest angle of the wheel (1 to 8).
    static int segmentAtRest(double restAngle);
    static constexpr int64_t kSpinTurnMs = 1500;
    void initValue();
    // Ads (economy/ads.cpp)
    // The ad service when this device has one, else null.
    Ads* adService() const;
    void InitAdIronSource();
    void Init_Ironsource_Interstitials();
    void Init_Ironsource_RewardedVideo();
    void resetAdState();
    void LoadIronsourceInterstitials();
    void Ironsource_InterstitialShow();
    void Ironsource_ShowRewarded();
    void showAdPopUp(bool show = true, int state = 1);
    bool makeAdLoad();
    void adLoadFrame1Action();
    void adloadCloseFun();
    void endVideoRequest();
    void resetVideoProgress();
    void onInterstitialAdReady();
    void onInterstitialAdLoadFailed();
    void onInterstitialAdOpened();
    void onInterstitialAdClosed();
    void onInterstitialAdShowSucceeded();
    void onInterstitialAdShowFailed();
    void onInterstitialAdClicked();
    void onRewardedVideoAdOpened();
    void onRewardedVideoAdClosed();
    void onRewardedVideoAvailabilityChanged(bool available);
    void onRewardedVideoAdRewarded();
    void onRewardedVideoAdShowFailed();
    void onRewardedVideoAdClicked();
    void onConnection(bool available);
    void logFullVideoSuccessEvent();
    void logFullVideoRequestFailed();
    // Reward popup after a rewarded video (economy/reward_popup.cpp)
    void rewardPopVis();
    void RewardAdFun();
    void RCoinAnim();
    // Sparkle (economy/sparkle.cpp)
    void glitterFun();
    void glitterFun1();
    void glitterFun2();

    // Balances: the coin balance is saved as `tcoin`.
    double NewTotalKeyCount = 0;

    // Help prices, set before each charge.
    int64_t REQUIRED_HINT_PUZZLE_COINS = 5;
    int64_t REQUIRED_GLITER_COINS = 25;
    int64_t REQUIRED_WALKTHROUGH_COINS = 25;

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
    std::string IRONSRC_APP_KEY;  // the ad service's app key (a setting)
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

    // The sparkle being played.
    VisualPtr glitter_mc;

private:
    ShellRoot& root_;
    const ShellContext& ctx_;
    // The shell's owner token: what is owned by it dies with the shell.
    const std::shared_ptr<int>& token_;
};

}  // namespace bv
