#pragma once
// ShellRoot: the one shell object of the running game. It is three things at
// once: the root of the shell's visual tree (a timeline of fifteen positions,
// each with a script), the store of the live state of the shell's four
// subsystems (plain public fields under the game's own names, split into the
// state structs of shell/, levelflow/, economy/ and online/), and the holder
// of their operations (public methods, implemented in those folders).
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "economy/economy_state.h"
#include "levelflow/levelflow_state.h"
#include "online/online_state.h"
#include "platform/services.h"
#include "room/level_contract.h"
#include "runtime/random.h"
#include "runtime/result.h"
#include "shell/shell_state.h"

namespace bv {

class ClassSpace;
struct PromotionGame;
struct PromotionModule;
class Clock;
class HttpClient;
class Settings;
class SoundSystem;
class Stage;
class Storage;
class Package;

// Where a level module comes from: a folder shipped with the game, or a
// package from storage that has passed its signature check.
struct LevelSource {
    int64_t level = 0;
    std::string shippedDir;
    const Package* package = nullptr;
};
using LevelLoader = std::function<Result<std::unique_ptr<LevelRoot>>(const LevelSource&)>;

// What the shell is given by the program that runs it.
struct ShellContext {
    Clock& clock;
    Stage& stage;
    ClassSpace& classes;
    SoundSystem& sound;
    HttpClient& http;
    Settings& settings;
    Services& services;
    Storage& storage;
    // Adds a shipped module's library (symbols and sounds) to the class space.
    std::function<Status(const std::string& id, const std::string& json)> loadLibrary;
    std::string assetsDir;
    // Diagnostics for the developer (never the player); default stderr.
    std::function<void(const std::string&)> log;
    // Ends the app at once, as the platform would.
    std::function<void()> quitApp;
    // Makes a level module's root from its source (the room engine's loader).
    LevelLoader loadLevel;
    // Where levels 1 to 10 lie: <levelsDir>/level01 ... level10.
    std::string levelsDir;
};

class ShellRoot : public LevelShell,
                  public ShellState,
                  public LevelFlowState,
                  public EconomyState,
                  public OnlineState {
public:
    explicit ShellRoot(ShellContext context);
    ~ShellRoot() override;
    ShellRoot(const ShellRoot&) = delete;
    ShellRoot& operator=(const ShellRoot&) = delete;

    // Loads the shell's art, puts the shell on the stage and runs position 1
    // (the start-up script). Fails only when the shell's own art is unusable.
    Status start();

    // ---- positions (the shell's timeline)
    const VisualPtr& view() const { return view_; }
    int position() const;
    std::string positionLabel() const;
    void gotoPosition(int position);
    void gotoPosition(const std::string& label);
    // A named child placed on the shell; an empty stand-in when the art has
    // none, so a missing panel never stops a script.
    VisualPtr panel(const std::string& name) const;

    // ---- start-up and boot chain (shell/boot.cpp)
    void startupScript();
    void position2();
    void position3();
    void position4();
    void position5();
    void position6();
    void position7();
    void position8();
    void outerfalse();
    void outertrue();
    void ReleasedGame(Event* event = nullptr);
    void sndgraphicsLoaded();
    void findCountry();
    // Log sinks: the first three keep the text in alertmsg1, the rest drop it.
    void notify(const std::string& text);
    void notifyt(const std::string& text);
    void notifyreferal(const std::string& text);
    void notifyurl(const std::string&) {}
    void notifyGS(const std::string&) {}
    void notify1(const std::string&) {}
    void notify2(const std::string&) {}

    // ---- background, resume and the Back key (shell/lifecycle.cpp)
    void deActivate();
    void Activate();
    void continueFun();
    void buttonPressed();
    void quitFun22();
    void Enter_in();
    void resetpause();
    void Pause_promo_init();

    // ---- main save record and block files (shell/save_files.cpp)
    void openMainSaveFile();
    // Asks for the whole record to be written; the write happens once at the
    // end of the frame (see endOfFrame), however often a frame asks.
    void MainStorage();
    // The end of a frame: a change in the running level's record is stored,
    // then every save asked for during the frame is written, once.
    void endOfFrame();
    // Writes every save that waits, now: the background path and the end.
    void flushSaves();
    // What the player is told about the save files, once each.
    enum class SaveNotice { Restored, NotRestored, CannotSave };
    void tellPlayer(SaveNotice notice);
    // The notice showing (false when none is).
    bool saveNoticeShown() const;
    void saveNoticeClosed();
    void retriveDatas1(bool fromStartup = true);
    void CreateFile1to20();
    void CreateFile21to40();
    void CreateFile41to60();
    void CreateFile61to80();
    void CreateFile81to101();
    // Stores the record as the save record of level ssst; nothing without one.
    void storeData1(const Value* record) override;
    void Object1to20_storeData1(const Value* record);
    void Object21to40_storeData21(const Value* record);
    void Object41to60_storeData41(const Value* record);
    void Object61to80_storeData61(const Value* record);
    void Object81to101_storeData81(const Value* record);
    // Why a level could not be had; the level page says it in these words.
    enum class LevelTrouble { Network = 1, Offline, Missing, Damaged, NotSaved };
    // Downloads of level files: one per purpose, each with its own host state.
    // What one request of a level file tells its caller; any hook may be empty.
    struct LevelFetch {
        std::function<void(uint64_t requestId)> started;  // each attempt, fallback included
        std::function<void()> movedToFallback;            // the primary host answered 404
        std::function<void(uint64_t loaded, uint64_t total)> progress;
        // Game<N> is written (verified first) and L<N> raised to the listed version.
        std::function<void(bool fromFallback)> written;
        // The final failure (already logged); nothing was written.
        std::function<void(LevelTrouble trouble, const std::string& why)> failed;
    };
    void fetchLevelFile(int64_t level, bool fallback, std::shared_ptr<const LevelFetch> how);
    void startLevelDownload(int64_t level, bool forPage, bool fallback);
    void WriteGameData();
    // The level page's hand-over of Game<N> for the chosen level ssst.
    void handOverLevelRecord();
    // Game<N>: the save record of level N (undefined when never set).
    Value Game(int64_t level) const override;
    void setGame(int64_t level, Value record);
    // The completion map (the data of sharedobj).
    Value completedMap() const { return sharedobj.get("data"); }
    // Which block holds level n: 0 for 1-20 ... 4 for 81-100, -1 outside.
    static int blockOf(int64_t level);
    static const char* blockFileName(int block);
    static const char* blockMapName(int block);
    Value& blockMap(int block);

    // ---- sounds and asset lookup (shell/sounds.cpp)
    VisualPtr getClass(const std::string& name) override;
    void Playsound(const std::string& name);
    void ClickSoundFun();
    void coinSound();
    void bgSoundFun();
    void bgSoundFunCong();
    void stopAllSounds();

    // ---- tracking requests (shell/tracking.cpp)
    void prepareTracking();
    void uniqplayerDatabaseRequest();
    void uniqplayerDatabaseRequest1();
    void DatabaseRequest(int64_t level, int64_t progress) override;
    void DatabaseRequest1(int64_t level, const std::string& action);
    void onGeoComplete(const std::string& body);
    void onGeoError(const std::string& why);

    // ---- cloud-save gate (shell/cloud_gate.cpp)
    void createCloudMonitors();
    void CheckNetBeforeSave();
    void CheckNetBeforeAutoSave();
    void onConnectionSuccess(bool available);
    void onConnectionSuccess2(bool available);
    void PreCheckDelay();
    void PreCheckAutoSaveDelay();
    void DelayDriveDelay();
    void DelayDrive2Delay();

    // ---- what levels and the common UI call (levelflow/handover.cpp and the
    // subsystems that own them)
    void responseFun() override {}
    void LGlowin(const VisualPtr& clip, double x, double y,
                 std::function<void()> onComplete) override;
    void main_langfun() override;
    void shared_object(int64_t level) override;
    void MainMenu() override;
    void earnCoins(int64_t code) override;
    void deductHint1PuzzleCoins(std::function<void(bool)> done, int64_t level,
                                const std::string& key, int kind) override;
    void gliteronofffun() override;
    void deductWalkthroughCoins1() override;
    void rFun() override;
    VisualPtr pauseMc() override { return panel("pauseMc"); }
    void TonewPromotion() override;
    void offlineGplay_btn_clicked() override;
    VisualPtr exitPromoLoader() override;

    // ---- level flow (levelflow/)
    // Home screen
    void enterHome();
    // A level file host is set; without one the game is offline by settings.
    bool levelHostSet() const;
    // The note of the home and level-select screens (and of the download
    // popup): offline by settings, no connection, or nothing while online.
    void showOfflineNote();
    void gamestart_fun();
    void moreFun();
    void onEarnFun();
    void onEarnFun2();
    void onEarnFun4();
    void spwheelshow();
    void shareGameFun();
    void contactfn();
    void expertFun();
    void promoyesfun();
    // Level select
    void enterLevelSelect();
    void drawGridPage(int state);
    void fun(Visual* touched);
    void nextFun();
    void prevFun();
    void checkfun();
    void levelUnlock();
    void loadnext();
    void GotoTitle();
    void showcredit();
    void closecredit();
    void CoinFun();
    void Calc_total_levels();
    VisualPtr grid() const { return panel("TotalLevel"); }
    // Completion, leaving, next level, level-complete panel
    bool levelAttached() const { return MainRefMc != nullptr; }
    // The start menu, instructions, set-up and end scene are not play.
    static bool sceneInPlay(const std::string& label);
    // The key balance as the displays show it.
    static std::string keyText(double keys);
    void CalculateCoinsSpent(int64_t coins);
    static int64_t NumofRewardsGiven(int64_t spent);
    void newrewardfun();
    void newclaimrewardfun();
    void newwatchadfun();
    void Addnewreward();
    void NextLevell();
    void More_object();
    void Lplayagnfn();
    void HonclickHomeFun();
    void onclickNextFun();
    void onEarnFunF();
    void moregamelisten1();
    void Cmorefun();
    void newpromocongfun();
    void mrate();
    // The popups that open by themselves, one at a time: the level-complete
    // screen's, and the home screen's (the daily gift, the key converter, the
    // beginner question). Each waits while the one before it is up. An answer
    // calls nextCompletionPopup, or a tap on one of `closers` that hid the
    // popup does.
    void waitForCompletionPopup(VisualPtr view, std::function<void()> show,
                                std::vector<std::string> closers = {});
    void nextCompletionPopup();
    void dropCompletionPopups();
    void yesfun2();
    void nofun2();
    // Download manager, one level at a time (levelflow/download_manager.cpp)
    void levelinitialState();
    void Downloadlevelclicked1(int64_t level);
    void Downloadlevelclicked();
    void level_download_check();
    // Starts the request for the queue's head; nothing while one runs.
    void level_download_init();
    void levelDownloadComplete_handler3(int64_t level);
    void leveljusDownloadDisplayError3(int64_t level);
    void stateChange();
    void Deletelevel(int64_t level);
    void level_load_popupshow();
    void conformdownload();
    void Downloadpopup_close();
    void chk_box_checked();
    void level_delete_popupshow();
    void conformdelete();
    void deletepopup_close();
    void deletechk_box_checked();
    void nointernet_popup_show();
    void nointernet_popup_close();
    // d<N> on the grid page shown; null when the page has none.
    VisualPtr downloadIcon(int64_t level) const;
    // Level packs in the download popup (levelflow/level_packs.cpp)
    void Downloadlevelpopup();
    void Downloadpop_visible();
    // level_download_check1 .. level_download_check5: counts the stored files of pack k.
    void level_download_check(int pack);
    void level_loader_check();
    void Downloadlevel_next();
    void Downloadlevel_prev();
    void chk_box_clicked();
    void Downloadlevelpopup_close();
    void Bulk_Downloadinit(int pack);
    void Bulk_level_download_init();
    void bulk_levelDownloadComplete_handler3(int64_t level);
    void bulk_levelDownload_Direction();
    void bulk_leveljusDownloadDisplayError3(int64_t level);
    void Bulk_deleteinit(int pack);
    // Deletes the files of pack bulk_delete_num's levels and resets its row.
    void deletePack(int pack);
    void Deleteleve2(int64_t level);
    // The home screen drops the packs that wait behind the one being fetched.
    void dropWaitingPacks();
    // Levels of pack k (1 to 5): pack 1 begins after the levels that ship.
    int64_t packFirst(int pack) const;
    static int64_t packLast(int pack) { return 20 * int64_t(pack); }
    int64_t packSize(int pack) const;
    // Level page and level files
    void enterLevelPage();
    void setFframe();
    void CheckFileValidate();
    void DownloadFile();
    void CheckNextlevelValidate();
    void DownloadnextlevelFile();
    void DeleteFile(int64_t level);
    void DeleteFileCheck(int64_t current);
    void homebtn_fun();
    void myDelayedFunction();
    static std::string levelFileName(int64_t level) { return "Game" + std::to_string(level); }
    bool levelFileStored(int64_t level) const;
    // A downloaded level file must be a package signed with the game's key.
    Status checkLevelBytes(const std::string& bytes) const;
    // Loading and hand-over
    void Llod();
    void progressListener(uint64_t loaded, uint64_t total);
    void ErrorOnLoading(const std::string& why, LevelTrouble trouble = LevelTrouble::Network);
    // The error view with the words for what went wrong.
    void showLevelTrouble(LevelTrouble trouble);
    void refFun();
    void loadComple(std::unique_ptr<LevelRoot> level);
    void levelStartAnalystics();
    void EarnFun1();
    // Level version list and app update
    void levelVersionCheckFun();
    void LevelUpdatecheck(const std::string& xml);
    // The store's answer to the app update check of the second boot step.
    void inAppUpdates_successHandler(bool updateAvailable);
    void inAppUpdates_failedHandler(const std::string& why);
    // Key converter
    void key_converter_popup_Visible();
    void Key_convert();
    void key_converter_popup_VisibleFalse();
    // Support mail
    void ContactDetails();
    // Language panel (levelflow/language.cpp)
    void langugeStart2();
    void selectlangugeFun2(int n);
    void resetFrames2();
    void Titlecontinuefun15();
    // Every localised text under v shows the current language.
    void localise(const VisualPtr& v);
    // All of the shell's texts in the current language, and its panels' rows
    // laid out in its reading direction: at start and at every change.
    void localiseShell();
    // A panel's rows (a check box and its line, a switch, a row of slots),
    // in the reading direction.
    void mirrorPanelRows(const VisualPtr& panel);
    // After a restore: dummyLang and l_str follow languge and str3, which a
    // kill between a choice and Continue can leave behind.
    void languageFieldsInStep();
    void GAnalytics_Langage_Select(const std::string&) {}
    // The variant name of the visuals that spell the two Chinese ids their own way.
    static std::string dummyLangOf(const std::string& languge);
    // The language table: "" at 0, then the 25 ids in the chooser's order.
    static const std::vector<std::string>& langugeArray();
    std::string supportMailLink() const;
    void wireContactPanel(const VisualPtr& pop, std::function<void()> close);
    // Store rating links
    void Ratingfun1();
    void rFun1();
    // Settings panel (levelflow/settings_panel.cpp); handlers take no event
    void settingmcfun();
    // The set-up of page 1: at the first opening and on each return to it.
    void settingsPage1();
    void sonundfun();
    void bgsfun();
    void effectfun();
    void closfun();
    void languagfun();
    void playfun();
    void rateusfun();
    void ContactFun();
    void SwitchBetweenAccounts();
    void setoverridefun();
    void LLLangFun();
    void helplayfun() {}
    // Privacy and cloud-retrieve popups (levelflow/privacy.cpp)
    void privacyfun();
    void ShowPrivacyPop();
    void AddPrivacyPopListeners();
    void NextPage();
    void NxtComplete();
    void PrevPage();
    void PrevComplete();
    void ClsPopup();
    void removeListeners();
    void PrivacyCtFun();
    void LangChange();
    // The privacy strip's x on page 1; page 2 lies one page width to the left.
    static constexpr double kPrivacyPage1X = 112, kPrivacyPageW = 600;

    // ---- coins, keys, help and ads (economy/)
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
    std::optional<int64_t> walkthroughCharge() const override;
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
    void logRatingEvent(const std::string& place);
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

    // ---- online services (online/)
    void invitepopuptrue();
    void invitepopupfalse();
    void moregamesvisibleFun();
    // Analytics events (online/analytics.cpp), one operation per event.
    void logPlayerEntryEvent();
    void logLevelStartEvent(int64_t level);
    void logSpendCoinsEvent(const std::string& coins, const std::string& level);
    void logLevelEndEvent(int64_t level);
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
    void putSaved(const char* key, Value v);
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
        int64_t ShellRoot::*version;
        std::string ShellRoot::*versionText;
        std::string ShellRoot::*path;
        std::string ShellRoot::*fallback;
        bool ShellRoot::*loadError;
        bool ShellRoot::*loaded;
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

    // ---- what tests look at
    int autoSaveCalls = 0;
    int autoCheckCalls = 0;
    // Runs before each boot step's work (tests use it to make a step fail).
    std::function<void(int position)> beforeStepWork;

    const ShellContext& context() const { return ctx_; }
    // The shell's random source (tests put in their own).
    Random& random();
    void setRandom(std::unique_ptr<Random> r) { random_ = std::move(r); }
    // The running shell's owner token for delays and requests.
    Owner owner() const { return token_; }

private:
    void logEvent(const std::string& name, const EventParams& params);
    // Runs one piece of a step's work; a failure is logged and the chain goes on.
    void guarded(const char* what, const std::function<void()>& work);
    void armNext(int64_t ms, int nextPosition);
    void log(const std::string& line) const;
    Status writeBlock(int block);
    void readBlock(int block);
    void rangeWriter(int block, const Value* record);
    void armSaveFlush();
    void writeMainFile();
    void moveAside(const std::string& name);
    void saveFailed();
    void showNextSaveNotice();
    void onAppQuit();
    // Writes a report's fields into the shared set and sends the whole set.
    void sendTracking(const std::string& url,
                      const std::vector<std::pair<std::string, std::string>>& fields);

    // Saves asked for and not yet written: the main record, and the blocks
    // by bit.
    bool mainPending_ = false;
    unsigned blocksPending_ = 0;
    bool flushArmed_ = false;
    // The main file holds a record written or read whole; only such a file
    // becomes the last good copy.
    bool mainFileGood_ = false;
    bool saveFailureTold_ = false;
    std::vector<SaveNotice> notices_;
    // When the home screen first showed (-1: not yet), and a wait for the
    // popups it opens by itself.
    int64_t homeSince_ = -1;
    bool noticeWaitArmed_ = false;
    // The hide delay of the note of a link that could not be opened.
    uint64_t linkNoteTimer_ = 0;
    // The running level's record as last handed to storage, to tell a change.
    uint64_t seenChanges_ = 0;
    int64_t storedLevel_ = 0;
    std::string storedLevelJson_;

    ShellContext ctx_;
    VisualPtr view_;
    std::shared_ptr<int> token_ = std::make_shared<int>(0);
    // Game<N> records, by level.
    std::array<Value, 101> games_{};
    Value supportTexts_;
    std::unique_ptr<Random> random_;
    // One HTTP sender per tracking destination.
    uint64_t geoLoader = 0;
    friend struct SavedFields;
};

}  // namespace bv
