#pragma once
// State of the level flow and the shell's screens. Part of ShellRoot.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "room/level_contract.h"
#include "runtime/value.h"
#include "runtime/visual.h"

namespace bv {

struct LevelFlowState {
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

    LevelFlowState() { L.fill(1); }
};

}  // namespace bv
