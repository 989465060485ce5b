#pragma once
// State of analytics, game services, referral and promotions. Part of ShellRoot.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/game_services.h"
#include "runtime/value.h"
#include "runtime/visual.h"

namespace bv {

struct PromotionModule;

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
    bool Dailyreward_promo = false, Levelendreward_promo = false;
    std::string RewardPromotionVersion, ExitPromotionVersion;
    std::shared_ptr<PromotionModule> exitModule, rewardModule;
    VisualPtr exitPromoVisual, rewardPromoVisual;
    bool exitShownOnce = false, rewardShownOnce = false;
    // What the loaded exit module lists.
    std::string newGameName;
    Value RecomondedGame_Name, TrendingGameGame_Name, LatestGameGame_Name;

    // New-game campaign.
    std::string newGamelaunch;
    std::string newGamelaunchLink, newGamelaunchLink1, ChangeIdNewgame, NewgameNameId,
        PromoAirIDFullProm;
    std::string OfferEndDate, OffMonth, FullPromotionVersion;
    int64_t MaxsessionIdNewgame = 0;
    int64_t FullPromotion = 0;
    VisualPtr NewGameLoader;
    bool newGameLibraryLoaded = false;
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
    std::string constanString;  // the referral marker
    int64_t key = 0;            // the scramble key
    std::string installationId;
    std::string referralEtag;  // the version of the credit the popup offers
    int64_t claimedCredit = 0;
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
    bool logcheck = false;  // the once-a-run score after a confirmed sign-in went
    bool leaderclick = false;
    bool CloudCheck1 = false;
    bool isAutoCheck = false;
    bool LoadAndSave = false;
    bool isSaving = false;
    bool isLoading = false;
    bool MailSignIn = false;
    int64_t oncecheck = 0;
    int64_t CloudOrLocal = 0;
    int64_t CloudCoinCount = 0, CloudLevelCount = 0, CloudKeyCount = 0;
    bool cloudnewcheck = false;
    SavedGame savedGame;
    bool hasSavedGame = false;
    Value sharedobj4;  // the cloud record of the latest open answer
    uint64_t SaveDrive = 0;
    // This run's bookkeeping: the popups are set up, the reports are hooked,
    // sign-in results count (from the initialisation on).
    bool onlinePopupsCreated = false;
    bool gameServicesHooked = false;
    bool signInResultsHeard = false;
    bool signOutHeard = false;
    // Which request of the running listing, open or creation, and of the
    // running upload, an answer belongs to; a late or stale one is dropped.
    uint64_t loadOp = 0, saveOp = 0;
    bool uploadAfterCreate = false;
    // What the choice popup showed: proceed takes exactly that copy.
    Value shownCopy;
    SavedGame shownGame;
    bool saveMcOut = false;
    bool saveMcPlaced = false;
    double saveMcShownX = 0;  // where the art places it
};

}  // namespace bv
