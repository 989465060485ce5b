#pragma once
// The level flow of the shell: the home, level-select and level-page
// screens, level files (download, cache, versions, deletion) and the download
// manager with its packs, loading a level and handing it the shell,
// completion and the way back, the level-complete panel, the settings panel,
// languages, the support mail and the privacy popups. ShellRoot holds one; it
// reaches the rest of the shell through its root.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "room/level_contract.h"
#include "runtime/result.h"
#include "runtime/value.h"
#include "runtime/visual.h"

namespace bv {

class SavedFieldTable;
class ShellRoot;
struct ShellContext;

class LevelFlow {
public:
    explicit LevelFlow(ShellRoot& root);
    ~LevelFlow();
    LevelFlow(const LevelFlow&) = delete;
    LevelFlow& operator=(const LevelFlow&) = delete;
    // The fields of the main save record that this subsystem holds.
    void addSavedFields(SavedFieldTable& table);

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

    // What levels and the common UI reach through the shell root.
    void LGlowin(const VisualPtr& clip, double x, double y, std::function<void()> onComplete);
    void main_langfun();
    void shared_object(int64_t level);
    void MainMenu();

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
    VisualPtr grid() const;
    // Completion, leaving, next level, level-complete panel
    bool levelAttached() const { return MainRefMc != nullptr; }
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

    // Level files: one request, and the download of one level.
    void fetchLevelFile(int64_t level, bool fallback, std::shared_ptr<const LevelFetch> how);
    void startLevelDownload(int64_t level, bool forPage, bool fallback);

    // Current level, last level started, level-select page.
    int64_t ssnum = 0;
    int64_t Fframe = 1;
    int64_t MyFrame = 0;
    bool IEntered = false;

    // Level files.
    std::string server_path;
    std::string new_server_path;
    int64_t offlinecount = 10;
    // Version of the stored file of level N at index N (index 0 unused).
    std::array<int64_t, 101> L{};

    // Level select and level page.
    std::string urlstr;       // the shipped module of the chosen level, else ""
    std::string strUrl;       // where the page loads its module from
    bool load_error = false;  // the page's download moved to the fallback host
    uint64_t downloadLoader = 0;
    int64_t nssst = 0;            // the level being fetched ahead
    Value obj = Value::newMap();  // hand-over record of the page
    uint64_t drive = 0;           // the slow-load delay
    bool Reward_ADS = false;
    // Listed versions of the level files (index = level; 0 = not listed).
    std::array<int64_t, 101> LevelVersionCheck{};
    // Generation of the page's loads: a load or download started for an
    // earlier opening of the page reports into nothing.
    uint64_t pageGeneration = 0;

    // The attached level module (none while no level is attached).
    std::unique_ptr<LevelRoot> MainRefMc;
    CommonCode commonCode;

    // Completion and progress.
    Value LevelOpenedArr = Value::newList();
    Value isAllreadyEnter_level = Value::newList();
    Value DeleteCheckArray = Value::newList();
    bool initial_level_loaded = false;
    // The free glow of the first level played has been given.
    bool initialGliter_show = false;
    // Coins spent per level (index = level; slot 0 holds "").
    Value SpentCount = [] {
        Value v = Value::newList();
        v.push(Value(""));
        return v;
    }();
    bool OTL_Complete = false;

    // Level end reward.
    int64_t _numRewards = 0;
    int64_t RewardClmCoins = 0;

    // Download manager.
    Value download_progressArr = Value::newList();  // the queue; its head is fetched
    bool leveldownload_proccesing = false;          // a queue request is in flight
    int64_t level_download = 1;                     // the level the queue fetches
    int64_t d_level_num = 0, str_num = 0;           // the icon tapped last
    int64_t pageNumber = 1;                         // the grid page the queue repaints
    bool bulk_delete = false;                       // the delete confirmation is for a pack
    int64_t bulk_delete_num = 0;
    Value download_completedArr = Value::newList();
    bool completed_levels_delete = true;
    bool level_delete_conform = false;
    bool level_download_conform = false;
    std::array<int64_t, 6> loader_count{};  // loader_count1..5 at 1..5

    // Level packs.
    Value downloadQueArray = Value::newList();          // packs waiting; the head is fetched
    Value bulkdownloadprocessArray = Value::newList();  // packs pressed and not yet finished
    int64_t download_limit = 0;                         // the pack whose row shows the run
    int64_t download_count = 0, end_limit = 0;          // the level fetched, the pack's last
    bool downloadproceesing = false;                    // a pack request is in flight
    int64_t page_num = 1;                               // the popup's page at its last refresh
    bool bulkLevelMissed = false;                       // a level of the running pack failed

    // Level-complete panel and next level.
    int64_t fpromo1 = 1;
    bool nextFin = false;
    bool previewcheck = false;
    int64_t moregamesN = 0;
    std::string _morestr1, _morestr2;

    // Popups that open by themselves waiting their turn behind the one up.
    struct WaitingPopup {
        VisualPtr view;
        std::function<void()> show;
        std::vector<std::string> closers;
    };
    std::vector<WaitingPopup> waitingPopups;
    VisualPtr completionPopup;
    bool holdCompletionPopups = false;

    // Home screen.
    bool dummyvar24 = false;
    bool reward_called = false;

    // The settings panel's page 1 has had its set-up.
    bool settingsCreated = false;

    // Sound switches (true means on) and language.
    std::string dummyLang = "english";
    int64_t l_str = 1;

    // Support mail.
    std::string version, MyOS, MyManufacturer, MyModel, MyMess, GameName, subj, MySpecs;

private:
    ShellRoot& root_;
    const ShellContext& ctx_;
    // The shell's owner token: what is owned by it dies with the shell.
    const std::shared_ptr<int>& token_;
    Value supportTexts_;
};

}  // namespace bv
