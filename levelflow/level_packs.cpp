// Level packs: the download popup of the home and level-select screens, its
// five rows (one pack each: a download button, a status, a bar, a count and
// a delete button), the run that fetches a pack one file at a time and the
// packs waiting behind it, and the box that decides whether completing a
// level deletes the files of the other completed ones. Every request goes
// through the level page's fetch (hosts, 404 fallback, signature check).
#include <algorithm>

#include "shell/saved_fields.h"
#include "shell/shell_root.h"

namespace bv {

namespace {

constexpr int kPacks = 5;
// Variants of a row's status down_text<k>.
constexpr int kOffered = 1, kAllThere = 2, kRunning = 3;

bool removeOne(Value& list, int64_t n) {
    auto items = list.list();
    if (!items) return false;
    auto it =
        std::find_if(items->begin(), items->end(), [n](const Value& v) { return v.asInt() == n; });
    if (it == items->end()) return false;
    items->erase(it);
    return true;
}

void showIn(const VisualPtr& v, const std::string& language) {
    if (v) v->gotoAndStop(language);
}

}  // namespace

int64_t ShellRoot::packFirst(int pack) const {
    return pack == 1 ? offlinecount + 1 : packLast(pack) - 19;
}

int64_t ShellRoot::packSize(int pack) const {
    return std::max<int64_t>(0, packLast(pack) - packFirst(pack) + 1);
}

namespace {

// The status of row k in its variant, its words in the language; the words
// are made anew with the variant, so the row is laid out again.
void setStatus(ShellRoot& shell, int pack, int variant) {
    VisualPtr popup = shell.panel("download_popup");
    VisualPtr status = popup->child("down_text" + std::to_string(pack));
    if (!status) return;
    status->gotoAndStop(variant);
    showIn(status->child("mc"), shell.languge);
    shell.mirrorPanelRows(popup);
}

}  // namespace

void ShellRoot::Downloadlevelpopup() {
    bulk_delete = false;
    ClickSoundFun();
    VisualPtr popup = panel("download_popup");
    popup->setVisible(true);
    if (VisualPtr note = popup->child("txtInfo1")) note->setVisible(false);
    Downloadpop_visible();
}

void ShellRoot::Downloadpop_visible() {
    VisualPtr popup = panel("download_popup");
    // The page's own controls are made anew when it shows: wire them each time.
    if (VisualPtr b = popup->child("nextBtn"))
        b->on(EventType::Tap, "Downloadlevel_next", [this](Event&) { Downloadlevel_next(); });
    if (VisualPtr b = popup->child("prevBtn"))
        b->on(EventType::Tap, "Downloadlevel_prev", [this](Event&) { Downloadlevel_prev(); });
    if (VisualPtr b = popup->child("closeBtn"))
        b->on(EventType::Tap, "Downloadlevelpopup_close",
              [this](Event&) { Downloadlevelpopup_close(); });
    VisualPtr note = popup->child("txtInfo1");
    if (note) {
        note->setVisible(false);
        showIn(note, languge);
    }
    if (VisualPtr box = popup->child("chk_box")) {
        box->gotoAndStop(completed_levels_delete ? 2 : 1);
        box->on(EventType::Tap, "chk_box_clicked", [this](Event&) { chk_box_clicked(); });
    }
    page_num = popup->currentFrame();
    showIn(popup->child("h_txt" + std::to_string(page_num)), languge);
    showIn(popup->child("conform_txt" + std::to_string(page_num)), languge);
    // The pages' other words: the box's label and the notes of the second page.
    for (const char* t : {"txt6", "txt7", "txt8"}) showIn(popup->child(t), languge);
    for (int k = 1; k <= kPacks; ++k) {
        const std::string n = std::to_string(k);
        setStatus(*this, k, kOffered);
        if (VisualPtr bar = popup->child("loader" + n)) bar->gotoAndStop(1);
        showIn(popup->child("p_txt" + n), languge);
        if (VisualPtr del = popup->child("delete_btn" + n)) {
            del->setVisible(false);
            del->on(EventType::Tap, "Bulk_deleteinit", [this, k](Event&) { Bulk_deleteinit(k); });
        }
        // Wired offline too: a page's buttons are made anew when it shows, and
        // one wired only online would stay dead when the network comes back.
        // A press while offline fetches nothing (Bulk_Downloadinit).
        if (VisualPtr down = popup->child("down_btn" + n))
            down->on(EventType::Tap, "Bulk_Downloadinit",
                     [this, k](Event&) { Bulk_Downloadinit(k); });
        if (listHolds(bulkdownloadprocessArray, k)) setStatus(*this, k, kRunning);
    }
    for (int k = 1; k <= kPacks; ++k) {
        level_download_check(k);
        level_loader_check();
    }
    levelinitialState();
    // No connection, or no level host at all: the note says which.
    showOfflineNote();
    mirrorPanelRows(popup);
}

void ShellRoot::level_download_check(int pack) {
    int64_t count = 0;
    for (int64_t n = packFirst(pack); n <= packLast(pack); ++n)
        if (levelFileStored(n)) ++count;
    loader_count[size_t(pack)] = count;
}

void ShellRoot::level_loader_check() {
    VisualPtr popup = panel("download_popup");
    for (int k = 1; k <= kPacks; ++k) {
        const std::string n = std::to_string(k);
        int64_t count = loader_count[size_t(k)];
        VisualPtr bar = popup->child("loader" + n);
        int step = int(std::max<int64_t>(1, count));
        if (bar) bar->gotoAndStop(std::min(step, bar->totalFrames()));
        if (VisualPtr t = popup->child("txt" + n)) t->setText(std::to_string(count));
        VisualPtr del = popup->child("delete_btn" + n);
        if (count == packSize(k) && count > 0) {
            setStatus(*this, k, kAllThere);
            if (del) del->setVisible(true);
        } else if (step == 1 && del) {
            del->setVisible(false);
        }
    }
    static const char* keys[] = {
        "", "loader_count1", "loader_count2", "loader_count3", "loader_count4", "loader_count5"};
    for (int k = 1; k <= kPacks; ++k) sharedobj3.put(keys[k], Value(loader_count[size_t(k)]));
}

void ShellRoot::Downloadlevel_next() {
    ClickSoundFun();
    VisualPtr popup = panel("download_popup");
    if (popup->currentFrame() < popup->totalFrames()) popup->gotoAndStop(popup->currentFrame() + 1);
    Downloadpop_visible();
}

void ShellRoot::Downloadlevel_prev() {
    ClickSoundFun();
    VisualPtr popup = panel("download_popup");
    if (popup->currentFrame() > 1) popup->gotoAndStop(popup->currentFrame() - 1);
    Downloadpop_visible();
}

void ShellRoot::chk_box_clicked() {
    ClickSoundFun();
    completed_levels_delete = !completed_levels_delete;
    if (VisualPtr box = panel("download_popup")->child("chk_box"))
        box->gotoAndStop(completed_levels_delete ? 2 : 1);
    // Written when the popup closes.
    sharedobj3.put("completed_levels_delete", Value(completed_levels_delete));
}

void ShellRoot::Downloadlevelpopup_close() {
    bulk_delete = false;
    ClickSoundFun();
    panel("download_popup")->setVisible(false);
    MainStorage();
    if (positionLabel() == "gameselection") levelinitialState();
}

// ---- a pack run

void ShellRoot::Bulk_Downloadinit(int pack) {
    if (pack < 1 || pack > kPacks) return;
    ClickSoundFun();
    // Offline (by settings or for want of a network) a press fetches nothing:
    // the popup's note says why, and the row keeps offering the download
    // rather than claiming to wait for one.
    if (!levelHostSet() || isNetworkFailed) {
        showOfflineNote();
        return;
    }
    if (Analytics* a = ctx_.services.analytics.get(); a && a->supported())
        a->logEvent("LEVEL_BULK_DOWNLOAD",
                    {{analytics::kItemId, "level_bulk_download :" + std::to_string(pack)},
                     {analytics::kContentType, "LEVEL_BULK_DOWNLOAD"}});
    addOnce(bulkdownloadprocessArray, pack);
    addOnce(downloadQueArray, pack);
    if (downloadproceesing || end_limit != 0) {
        // It waits its turn; the running pack keeps its row.
        setStatus(*this, pack, kRunning);
        return;
    }
    download_limit = pack;
    loader_count[size_t(pack)] = 0;
    download_count = packFirst(pack);
    end_limit = packLast(pack);
    bulkLevelMissed = false;
    Bulk_level_download_init();
}

void ShellRoot::Bulk_level_download_init() {
    setStatus(*this, int(download_limit), kRunning);
    if (end_limit == 0 || download_count > end_limit) return;
    int64_t n = download_count;
    if (levelFileStored(n)) {
        bulk_levelDownload_Direction();
        return;
    }
    downloadproceesing = true;
    auto how = std::make_shared<LevelFetch>();
    how->written = [this, n](bool) { bulk_levelDownloadComplete_handler3(n); };
    how->failed = [this, n](LevelTrouble, const std::string&) {
        bulk_leveljusDownloadDisplayError3(n);
    };
    fetchLevelFile(n, false, how);
}

void ShellRoot::bulk_levelDownloadComplete_handler3(int64_t level) {
    // The request wrote Game<N> (checked first) and raised L<N>.
    if (!downloadproceesing || level != download_count) return;
    if (page_num == 1) setStatus(*this, int(download_limit), kAllThere);
    for (int k = 1; k <= kPacks; ++k) {
        level_download_check(k);
        level_loader_check();
    }
    bulk_levelDownload_Direction();
}

void ShellRoot::bulk_leveljusDownloadDisplayError3(int64_t level) {
    if (!downloadproceesing || level != download_count) return;
    // One level that cannot be had (missing on both hosts, a refused file,
    // no network) must not hold up the rest of the pack nor the packs behind
    // it: the run goes on, and the pack's row offers the download again at
    // its end. The failed request wrote nothing, so nothing is deleted: a
    // file there now came from another request.
    bulkLevelMissed = true;
    bulk_levelDownload_Direction();
}

void ShellRoot::bulk_levelDownload_Direction() {
    if (download_count < end_limit) {
        ++download_count;
        Bulk_level_download_init();
        return;
    }
    int ended = int(download_limit);
    end_limit = download_count = 0;
    downloadproceesing = false;
    if (downloadQueArray.size() > 0)
        downloadQueArray.list()->erase(downloadQueArray.list()->begin());
    // The mark of the pack that ended goes, not whichever is oldest.
    removeOne(bulkdownloadprocessArray, ended);
    // The rows as storage has them now; a pack with a level missing offers
    // its download again.
    for (int k = 1; k <= kPacks; ++k) level_download_check(k);
    level_loader_check();
    if (loader_count[size_t(ended)] != packSize(ended) || bulkLevelMissed)
        setStatus(*this, ended, kOffered);
    if (downloadQueArray.size() == 0) return;
    int next = int(downloadQueArray.at(0).asInt());
    download_limit = next;
    download_count = packFirst(next);
    end_limit = packLast(next);
    bulkLevelMissed = false;
    Bulk_level_download_init();
}

void ShellRoot::dropWaitingPacks() {
    // A pack being fetched runs on to its last level; the others are dropped
    // with their marks, so no row claims a download that will not come.
    const bool running = end_limit != 0;
    auto queue = downloadQueArray.list();
    size_t keep = running && !queue->empty() ? 1 : 0;
    for (size_t i = keep; i < queue->size(); ++i)
        removeOne(bulkdownloadprocessArray, queue->at(i).asInt());
    queue->resize(keep);
}

// ---- deleting a pack

void ShellRoot::Bulk_deleteinit(int pack) {
    if (pack < 1 || pack > kPacks) return;
    bulk_delete = true;
    bulk_delete_num = pack;
    if (!level_delete_conform)
        level_delete_popupshow();
    else
        deletePack(pack);
}

void ShellRoot::deletePack(int pack) {
    if (pack < 1 || pack > kPacks) return;
    for (int64_t n = packFirst(pack); n <= packLast(pack); ++n) Deleteleve2(n);
    VisualPtr popup = panel("download_popup");
    const std::string k = std::to_string(pack);
    setStatus(*this, pack, kOffered);
    if (VisualPtr bar = popup->child("loader" + k)) bar->gotoAndStop(1);
    if (VisualPtr t = popup->child("txt" + k)) t->setText("0");
    if (VisualPtr del = popup->child("delete_btn" + k)) del->setVisible(false);
    loader_count[size_t(pack)] = 0;
    sharedobj3.put("loader_count" + k, Value(int64_t(0)));
}

void ShellRoot::Deleteleve2(int64_t level) {
    if (level <= offlinecount || level > 100) return;
    auto items = download_completedArr.list();
    items->erase(std::remove_if(items->begin(), items->end(),
                                [level](const Value& v) { return v.asInt() == level; }),
                 items->end());
    sharedobj3.put("download_completedArr", download_completedArr);
    DeleteFile(level);
}

}  // namespace bv
