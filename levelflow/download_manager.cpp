// The download manager's single-level way: the grid's download icons d<N>,
// the queue that fetches one level file at a time, the two confirmations with
// their switches and the no-internet popup. The request itself (hosts, 404
// fallback, signature check before the write) is the level page's.
#include <algorithm>

#include "runtime/storage.h"
#include "shell/saved_fields.h"
#include "shell/shell_root.h"

namespace bv {

namespace {

// Icon variants of d<N>.
constexpr int kNoFile = 1, kQueued = 2, kStored = 3, kShipped = 4;

// Levels of grid page p: 15 a page, the seventh ends at 100; none elsewhere.
std::pair<int, int> pageLevels(int64_t page) {
    if (page < 1 || page > 7) return {1, 0};
    return {int(15 * (page - 1) + 1), int(std::min<int64_t>(100, 15 * page))};
}

// Removes n from the list in place: the record holds the same list.
bool removeAll(Value& list, int64_t n) {
    auto items = list.list();
    if (!items) return false;
    size_t before = items->size();
    items->erase(std::remove_if(items->begin(), items->end(),
                                [n](const Value& v) { return v.asInt() == n; }),
                 items->end());
    return items->size() != before;
}

void showIn(const VisualPtr& v, const std::string& language) {
    if (v) v->gotoAndStop(language);
}

}  // namespace

VisualPtr ShellRoot::downloadIcon(int64_t level) const {
    return grid()->child("d" + std::to_string(level));
}

void ShellRoot::levelinitialState() {
    pageNumber = grid()->currentFrame();
    if (positionLabel() != "gameselection") return;
    auto [first, last] = pageLevels(pageNumber);
    for (int n = first; n <= last; ++n) {
        VisualPtr icon = downloadIcon(n);
        if (!icon) continue;
        int variant = kNoFile;
        if (listHolds(download_progressArr, n) && !listHolds(download_completedArr, n))
            variant = kQueued;
        if (levelFileStored(n)) variant = kStored;
        if (n <= offlinecount) variant = kShipped;
        icon->gotoAndStop(variant);
    }
}

void ShellRoot::stateChange() {
    MainStorage();
    if (positionLabel() != "gameselection") return;
    auto [first, last] = pageLevels(pageNumber);
    for (int n = first; n <= last; ++n) {
        VisualPtr icon = downloadIcon(n);
        if (!icon) continue;
        bool done = listHolds(download_completedArr, n);
        if (done)
            icon->gotoAndStop(kStored);
        else if (listHolds(download_progressArr, n))
            icon->gotoAndStop(kQueued);
    }
}

void ShellRoot::Downloadlevelclicked1(int64_t level) {
    ClickSoundFun();
    str_num = d_level_num = level;
    pageNumber = grid()->currentFrame();
    VisualPtr icon = downloadIcon(level);
    int variant = icon ? icon->currentFrame() : 0;
    if (variant == kStored) {
        Downloadlevelclicked();
    } else if (variant == kNoFile) {
        // Offline, for want of a network or by the settings (no level host).
        if (isNetworkFailed || !levelHostSet())
            nointernet_popup_show();
        else if (!level_download_conform)
            level_load_popupshow();
        else
            Downloadlevelclicked();
    }
}

void ShellRoot::Downloadlevelclicked() {
    VisualPtr icon = downloadIcon(d_level_num);
    int variant = icon ? icon->currentFrame() : 0;
    if (variant == kNoFile) {
        level_download_check();
    } else if (variant == kStored) {
        if (!level_delete_conform)
            level_delete_popupshow();
        else
            Deletelevel(d_level_num);
    }
}

void ShellRoot::level_download_check() {
    int64_t n = d_level_num;
    if (n <= offlinecount || n > 100 || levelFileStored(n)) return;
    if (download_progressArr.size() == 0 && !leveldownload_proccesing) {
        download_progressArr.push(Value(n));
        stateChange();
        level_download_init();
        return;
    }
    if (listHolds(download_progressArr, n)) return;
    download_progressArr.push(Value(n));
    stateChange();
}

void ShellRoot::level_download_init() {
    // One queue request at a time: a second start (the network coming back
    // while the head is in flight) would fetch the head twice.
    if (download_progressArr.size() == 0 || leveldownload_proccesing) return;
    leveldownload_proccesing = true;
    level_download = download_progressArr.at(0).asInt();
    auto how = std::make_shared<LevelFetch>();
    int64_t n = level_download;
    how->written = [this, n](bool) { levelDownloadComplete_handler3(n); };
    how->failed = [this, n](LevelTrouble, const std::string&) { leveljusDownloadDisplayError3(n); };
    fetchLevelFile(n, false, how);
}

void ShellRoot::levelDownloadComplete_handler3(int64_t level) {
    // The file is written and its version raised by the request.
    if (!listHolds(download_completedArr, level)) {
        download_completedArr.push(Value(level));
        sharedobj3.put("download_completedArr", download_completedArr);
    }
    logLeveldownload("level_download :" + std::to_string(level));
    removeAll(download_progressArr, level);
    stateChange();
    leveldownload_proccesing = false;
    level_download_init();
}

void ShellRoot::leveljusDownloadDisplayError3(int64_t level) {
    // A level that cannot be had must not hold up the ones queued behind it:
    // it leaves the queue, its icon offers the download again, and the next
    // level starts. A failed request wrote nothing, so no file is deleted:
    // one there now came from another request (the level page's own).
    removeAll(download_progressArr, level);
    leveldownload_proccesing = false;
    if (positionLabel() == "gameselection") {
        stateChange();
        if (VisualPtr icon = downloadIcon(level))
            icon->gotoAndStop(levelFileStored(level) ? kStored : kNoFile);
    }
    level_download_init();
}

void ShellRoot::Deletelevel(int64_t level) {
    if (level <= offlinecount || level > 100) return;
    if (removeAll(download_completedArr, level))
        sharedobj3.put("download_completedArr", download_completedArr);
    DeleteFile(level);
    if (VisualPtr icon = downloadIcon(level)) icon->gotoAndStop(kNoFile);
}

// ---- confirmations

void ShellRoot::level_load_popupshow() {
    VisualPtr pop = panel("level_load_popup");
    pop->setVisible(true);
    if (auto box = pop->child("chk_box")) box->gotoAndStop(level_download_conform ? 2 : 1);
    for (const char* t : {"txt1", "txt2", "txt3", "txt4"}) showIn(pop->child(t), languge);
    if (auto b = pop->child("yes_btn")) {
        showIn(b->child("txt"), languge);
        b->on(EventType::Tap, "conformdownload", [this](Event&) { conformdownload(); });
    }
    if (auto b = pop->child("no_btn")) {
        showIn(b->child("txt"), languge);
        b->on(EventType::Tap, "Downloadpopup_close", [this](Event&) { Downloadpopup_close(); });
    }
    if (auto box = pop->child("chk_box"))
        box->on(EventType::Tap, "chk_box_checked", [this](Event&) { chk_box_checked(); });
    mirrorPanelRows(pop);
}

void ShellRoot::conformdownload() {
    ClickSoundFun();
    panel("level_load_popup")->setVisible(false);
    Downloadlevelclicked();
}

void ShellRoot::Downloadpopup_close() {
    ClickSoundFun();
    panel("level_load_popup")->setVisible(false);
}

void ShellRoot::chk_box_checked() {
    ClickSoundFun();
    level_download_conform = !level_download_conform;
    if (auto box = panel("level_load_popup")->child("chk_box"))
        box->gotoAndStop(level_download_conform ? 2 : 1);
    sharedobj3.put("level_download_conform", Value(level_download_conform));
    MainStorage();
}

void ShellRoot::level_delete_popupshow() {
    VisualPtr pop = panel("level_delete_popup");
    pop->setVisible(true);
    if (auto box = pop->child("chk_box")) box->gotoAndStop(level_delete_conform ? 2 : 1);
    for (const char* t : {"txt1", "txt2", "txt3", "txt4", "txt5"}) showIn(pop->child(t), languge);
    if (auto t = pop->child("txt1")) t->setVisible(!bulk_delete);
    if (auto t = pop->child("txt5")) t->setVisible(bulk_delete);
    mirrorPanelRows(pop);
    if (auto b = pop->child("yes_btn")) {
        showIn(b->child("txt"), languge);
        b->on(EventType::Tap, "conformdelete", [this](Event&) { conformdelete(); });
    }
    if (auto b = pop->child("no_btn")) {
        showIn(b->child("txt"), languge);
        b->on(EventType::Tap, "deletepopup_close", [this](Event&) { deletepopup_close(); });
    }
    if (auto box = pop->child("chk_box"))
        box->on(EventType::Tap, "deletechk_box_checked",
                [this](Event&) { deletechk_box_checked(); });
}

void ShellRoot::conformdelete() {
    ClickSoundFun();
    panel("level_delete_popup")->setVisible(false);
    if (bulk_delete)
        deletePack(int(bulk_delete_num));
    else
        Deletelevel(d_level_num);
}

void ShellRoot::deletepopup_close() {
    ClickSoundFun();
    panel("level_delete_popup")->setVisible(false);
}

void ShellRoot::deletechk_box_checked() {
    ClickSoundFun();
    level_delete_conform = !level_delete_conform;
    if (auto box = panel("level_delete_popup")->child("chk_box"))
        box->gotoAndStop(level_delete_conform ? 2 : 1);
    sharedobj3.put("level_delete_conform", Value(level_delete_conform));
    MainStorage();
}

// ---- no internet

void ShellRoot::nointernet_popup_show() {
    VisualPtr pop = panel("nointernet_popup");
    const bool noHost = !levelHostSet();
    if (!isNetworkFailed && !noHost) {
        pop->setVisible(false);
        return;
    }
    pop->setVisible(true);
    // With no level host the network is not what keeps the level away.
    for (const char* t : {"title", "txtInfo1"})
        if (VisualPtr v = pop->child(t)) v->setVisible(!noHost);
    for (const char* t : {"title2", "txtInfo2"})
        if (VisualPtr v = pop->child(t)) v->setVisible(noHost);
    localise(pop);
    if (auto b = pop->child("close_btn"))
        b->on(EventType::Tap, "nointernet_popup_close",
              [this](Event&) { nointernet_popup_close(); });
}

void ShellRoot::nointernet_popup_close() {
    panel("nointernet_popup")->setVisible(false);
    ClickSoundFun();
}

}  // namespace bv
