#pragma once
// The online subsystem of the shell: analytics events, game services and the
// cloud copy, referral credits and invites, links and sharing, and the
// promotions of the maker's other games. ShellRoot holds one; it reaches the
// rest of the shell through its root.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/analytics.h"
#include "platform/game_services.h"
#include "runtime/result.h"
#include "runtime/value.h"
#include "runtime/visual.h"

namespace bv {

class SavedFieldTable;
class ShellRoot;
struct ShellContext;
struct PromotionGame;
struct PromotionModule;

class Online {
public:
    explicit Online(ShellRoot& root);
    ~Online();
    Online(const Online&) = delete;
    Online& operator=(const Online&) = delete;
    // The fields of the main save record that this subsystem holds.
    void addSavedFields(SavedFieldTable& table);

    // What levels and the common UI reach through the shell root.
    void TonewPromotion();
    void offlineGplay_btn_clicked();
    VisualPtr exitPromoLoader();
    void invitepopuptrue();
    void invitepopupfalse();
    void moregamesvisibleFun();
    // Analytics events (online/analytics.cpp), one operation per event.
    // Hands an event to the analytics service, when this device has one.
    void logEvent(const std::string& name, const EventParams& params);
    void logPlayerEntryEvent();
    void logLevelStartEvent(int64_t level);
    void logSpendCoinsEvent(const std::string& coins, const std::string& level);
    void logLevelEndEvent(int64_t level);
    void logRatingEvent(const std::string& place);
    void logMoreGamesEvent(const std::string& item);
    void logNewReleaseEvent(const std::string& title);
    void logMoreGameTitlePage(const std::string& item);
    void logGliterGlowClicked(const std::string& text);
    void logGliterGlowYes(const std::string& text);
    void logGliterGlowNo(const std::string& text);
    void logGliterGlowOFF(const std::string& text);
    void logDailyRewardAdEvent(const std::string& item);
    void logLeveldownload(const std::string& item);
    void logLevelbulkdownload(const std::string& item);
    void logGameCLOUDserver(const std::string& name);
    void logGamePALVENserver(const std::string& name);
    void loginvitefrends();
    void logsharecomplete();
    void logreferalrewardclaim();
    void logGamecongrate_promo(const std::string& name);
    void logGameExit_promo(const std::string& name);
    void logGameoffline_promo(const std::string& name);
    void logLevelendrewardpromo();
    void logDailyrewardpromo();
    // Hooks that record nothing.
    void GAnalytics_Ad_Reward_Requested(int64_t) {}
    // The new-game promotion (online/new_game.cpp)
    void newGamePromotion();
    void newgamepromotionHandler() {}
    void fetchCampaign(std::function<void(const std::string&)> onReply);
    // Sets the campaign fields from the document; false when it is not XML.
    bool readCampaign(const std::string& xml, bool everything);
    void putSaved(const char* name, Value v);
    void newGameCheck(const std::string& xml);
    void downloadFullPromotionString();
    void loadNewGameModule();
    std::string newGameText(const std::string& what) const;
    void NewgameComplete();
    void newReleaseButton_mcFun();
    void newsMarker();
    void closeNewGamePopup();
    void remindFun();
    void dontmcFun();
    void newgamenavigate();
    void Application_Rater_init();
    // Promotion modules (online/promotions.cpp): the reward module and the
    // exit module run one chain each, told by this table.
    struct PromoChain {
        const char* document;  // the version document on the promotion host
        const char* element;   // its element whose id is the version
        const char* file;      // the module file in app storage
        const char* libraryId;
        int64_t Online::*version;
        std::string Online::*versionText;
        std::string Online::*path;
        std::string Online::*fallback;
        bool Online::*loadError;
        // The module's loaded flag (the exit module's is the one levels read).
        bool& (*loaded)(Online&);
    };
    static const PromoChain& promoChain(bool reward);
    void RewardpromotionHandler();
    void ExitpromotionHandler();
    void fetchPromotion(bool reward);
    void promotionVersionCheck(bool reward, const std::string& xml);
    void downloadPromotion(bool reward);
    void promotionDownloaded(bool reward, const std::string& bytes);
    void LoadRewardPromo();
    void LoadexitPromo();
    void loadPromotion(bool reward);
    int64_t* promoCounter(const std::string& category);
    const PromotionGame* promoGameShown(bool reward) const;
    void TonewRewardPromotion();
    void getAccessToPromotion(bool reward);
    void drawPromotion(bool reward);
    void promotionTapped(bool reward);
    void openPromotionLink(const std::string& url);
    void Gplay_btn_clicked_Newrelease(const std::string& url);
    void Gplay_btn_clicked_Recomanded(const std::string& url);
    void Gplay_btn_clicked_Trending(const std::string& url);
    void Gplay_btn_clicked_Latest(const std::string& url);
    void logExitModuleTap(const Value& names, int64_t counter);
    void RewardGplay_btn_clicked_Newrelease(const std::string& url);
    void promo_variable_save();
    void Rewardpromo_variable_save();
    void RewardofflineGplay_btn_clicked();
    // How a host fills one of its boxes.
    struct PromoBox {
        bool reward = false;  // the reward module's box, else the exit module's
        bool online = true;   // the host's own condition for showing the module
        double w = 0, h = 0;
        int64_t heading = 1;
        bool localised = false;  // texts in the current language, else their first variant
        std::function<void()> setFlags = [] {};
    };
    void fillPromoBox(const VisualPtr& box, const PromoBox& how);
    void exit_promo_init();
    void exitOnline_promo();
    void exitoffline_promo();
    void DailyReward_promo_init1(const VisualPtr& host);
    void Daily_promo_init1(const VisualPtr& host);
    // Referral credits and invites (online/referral.cpp)
    void referralIds();
    static std::string xorString(const std::string& text, int64_t scrambleKey);
    static std::string linkEscape(const std::string& text);
    bool corectRefferal(const std::string& id) const;
    void gettingRefferalurl();
    void installReferrerEventHandler(const Result<std::string>& referrer);
    void vaidateUrl(const std::string& referrer);
    void readRewardFromDatabase(const std::string& referrerId);
    void raiseCredit(const std::string& referrerId, int attempts);
    void disconnectSetValue();
    void claimReferralId();
    void checkSharedReward(const std::string& id);
    void callrefferalRewrdPopUp(int64_t credit);
    void refferalRewardClaimFun();
    void zeroCredit(int attempts);
    void refferalRewardcompeted();
    void addcoins(int64_t coins);
    void deleteDatabase();
    void showAfterClamPopUp() {}
    void refferalRewardClaimClosefun();
    void ShareFunForRefferal();
    void share_shareCompleteHandler();
    void online_level_Game();
    void onlinelevelXMLPRocessNew(const std::string& xml);
    void langh();
    void checkNetworkAvailable() {}
    void ShowFullPromotion() {}
    // Links (online/links.cpp): the link confirmation's answers, the credits'
    // promotion entries and the social-links popup.
    void yesfun2();
    void nofun2();
    // Opens a link; false, with a note on the screen, when there is none or
    // no program took it (no browser or mail program).
    bool openLink(const std::string& url);
    void tellLinkFailed(bool noLink);
    // The desktop's share sheet: the link to send, on the screen; false (with
    // the note that none is set) when there is no link.
    bool showShareSheet(const std::string& text, const std::string& link);
    void palvenClick(int64_t code);
    void promotionEntries();
    void createSocialPopup();
    void closeBTNFun();
    void fbClick();
    void twitClick();
    void instaClick();
    void whatClick();
    void newGamePromotion1();
    // Game services: sign-in and the leaderboard (online/game_services.cpp)
    void CheckPlayGamesServices();
    void initialisedHandler();
    void login();
    void signIn();
    void CheckPlayGamesIntalled();
    void signInSuccessHandler();
    void signInFailedHandler(const std::string& why);
    // A sign-in seen: the notice, the flags, the score, the buttons and the
    // automatic cloud check; a player's sign-in also closes the login popup
    // and loads the profile.
    void confirmSignIn(bool byThePlayer);
    void signout();
    void gameServices_signOutSuccessHandler();
    void LoadPlayerInfo();
    void submitScore();
    void showLeaderBoard();
    void ShowNotiPop();
    void NotiComplete();
    // loginpopup with its texts in the current language.
    void showLoginPopup();
    // What loginpopup, RT_POP, SYNC_POP and the social popup do when they
    // are made: hide, rest, wire. Runs once a run; safe to call again.
    void createOnlinePopups();
    // Puts the shell's handlers on the game services' reports (once).
    void hookGameServices();
    // Game services exist here and the platform has the player signed in.
    bool signedInToGames() const;
    // The cloud copy and its sync decision (online/cloud_save.cpp)
    void AutoSave();
    void AutoCheckSnapShot();
    void CheckSnapShots();
    // False when the request was dropped because a listing or an upload runs.
    bool LoadSavedGames();
    void loadSuccessHandler(const std::vector<SavedGame>& games);
    void OpenSaveGame();
    void CreateSaveGame();
    void savedGamesCreateSuccessHandler(const SavedGame& game);
    void savedGamesOpenSuccessHandler(const std::vector<SavedGame>& games);
    void UpdateSavedGames();
    void savedGamesSaveSuccessHandler();
    void savedGamesSaveErrorHandler(const std::string& why);
    void conflictHandler();
    // Ends a listing, creation, open or upload that failed or got no answer:
    // every busy flag clears, nothing is adopted or uploaded.
    void cloudFailed(const std::string& why);
    // The retrieve popup, when up, turns to its error form.
    void endRetrieve();
    // The cloud record becomes the main record, through the table of saved keys.
    void adoptCloudCopy(const Value& copy);
    bool ShowSyncPop(int kind);
    void loadMyProgressFromCloud();
    void loadMyProgressFromLocal();
    void proceed();
    void abort();
    void RestoreSuccess();
    void RS_POPComplete();
    void ShowRetrievePop();
    void ShowRetrievePopErr();
    void CheckTimeToSave();
    void CheckTimeToSaveEnd();
    void ShowSaveMc();
    void SaveMcShown();
    void SaveMcComplete();
    void CheckSaveDelay();
    void SaveDriveDelay();
    void showSaveFailed();
    // Where the indicator rests: out of view beyond the left edge.
    double saveMcRestX() const;
    // How long any cloud request may wait for the game services' answer.
    static constexpr int64_t kCloudWaitMs = 30000;

    // What tests look at.
    int autoSaveCalls = 0;
    int autoCheckCalls = 0;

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

    // Where the promotion modules lie: the host and its fallback (settings).
    std::string RewardPromoPath, RewardPromoPath1, exitPromoPath, exitPromoPath1;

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

private:
    ShellRoot& root_;
    const ShellContext& ctx_;
    // The shell's owner token: what is owned by it dies with the shell.
    const std::shared_ptr<int>& token_;
    // The hide delay of the note of a link that could not be opened.
    uint64_t linkNoteTimer_ = 0;
};

}  // namespace bv
