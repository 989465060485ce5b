#pragma once
// State of analytics, game services, referral and promotions. Part of ShellRoot.
#include <cstdint>
#include <string>

namespace bv {

struct OnlineState {
    // Online level count and promotion modules.
    bool IsOnlineLevelSheetLoaded = false;
    int64_t RewardPromotion_version = 1;
    int64_t ExitPromotion_version = 1;
    bool RewardpromoLoaded = false;
    bool Rewardpromo_load_error = false;
    bool Exitpromo_load_error = false;
    int64_t Recomanded_promo_count = 1;
    int64_t Trending_promo_count = 1;
    int64_t newrelease_promo_count = 1;
    int64_t Latest_promo_count = 1;
    int64_t Rewardnewrelease_promo_count = 1;
    bool Exit_promo = false, pause_promo = false, congrate_promo = false, deactivate_promo = false;

    // New-game campaign.
    std::string newGamelaunch;
    bool newgameswf = false;
    bool promo_load_error = false;
    std::string ChangeIdNewCheck;
    bool dont_showN = false;
    bool remindLater = false;
    int64_t remind_me = 0;
    bool get_now = false;
    int64_t SessionCheckFull = 0;
    int64_t promoshowed = 0;

    // Referral, social pages, link confirmation.
    std::string encrptString;
    std::string RefferalId;
    int64_t refferalBonus = 10;
    bool isShareRefferal = false;
    bool callOnlyOnce = false;
    bool socA = false, socB = false, socC = false;
    int64_t promoval = 0;
    bool promopos = false;
    std::string PromoURL;    // the link of code 9
    std::string _urlString;  // the link of codes 1 and 66
    int64_t Tempvalue = 0;

    // Game services and the cloud copy.
    bool isConnectedToGames = false;
    bool isSignInFailed = false;
    bool isAutoCheck = false;
    bool LoadAndSave = false;
    bool isSaving = false;
    bool isLoading = false;
    bool MailSignIn = false;
    bool leaderclick = false;
    int64_t oncecheck = 0;
    int64_t CloudOrLocal = 0;
    int64_t CloudCoinCount = 0, CloudLevelCount = 0, CloudKeyCount = 0;
    bool CloudCheck1 = false;
    // This run's bookkeeping: the popups are set up, the reports are hooked,
    // the score went once, RT_POP waits for the saved games.
    bool onlinePopupsCreated = false;
    bool gameServicesHooked = false;
    bool scoreSentThisRun = false;
    bool retrievePending = false;
    uint64_t retrieveRun = 0;  // which cloud load RT_POP waits for
};

}  // namespace bv
