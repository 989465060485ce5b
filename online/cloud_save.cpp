// The cloud copy of the main save record on the game services, and the
// decision between it and the device's record by the completed levels: the
// automatic check after the first sign-in, the save chain after the cloud
// gate, and the player's own load from the settings panel.
//
// Every request to the service has a time limit and an answer that comes
// late, twice or for an earlier request is dropped, so no busy flag stays set
// and the retrieve popup always ends with a way out.
#include <algorithm>
#include <cmath>
#include <optional>

#include "runtime/stage.h"
#include "shell/saved_fields.h"
#include "shell/shell_root.h"

namespace bv {

namespace {

constexpr const char* kSavedGameName = "brisvane";
constexpr const char* kSavedGameDescription = "Saved game of Quennick";
constexpr int64_t kSlideMs = 500;
constexpr int64_t kSaveDriveMs = 9000;
constexpr int64_t kNoticeStayMs = 1800;
constexpr int64_t kFailedNoteMs = 1800;
constexpr double kRestoreDownY = 110, kNoticeUpY = -120;

void switchTo(const VisualPtr& v, const std::string& language) {
    if (v) v->gotoAndStop(language);
}

void show(const VisualPtr& v, bool shown) {
    if (v) v->setVisible(shown);
}

VisualPtr childOf(const VisualPtr& v, const char* name) {
    return v ? v->child(name) : nullptr;
}

// A whole number as a record keeps one: decimal text, or a number.
std::optional<int64_t> countOf(const Value& v) {
    if (v.isInt()) return v.asInt();
    if (v.isReal() && std::isfinite(v.asReal()) && v.asReal() == std::floor(v.asReal()) &&
        std::fabs(v.asReal()) < 1e12)
        return int64_t(v.asReal());
    if (v.isText()) {
        const std::string& t = v.asText();
        if (t.empty() || t.size() > 9) return std::nullopt;
        for (char c : t)
            if (c < '0' || c > '9') return std::nullopt;
        return std::stoll(t);
    }
    return std::nullopt;
}

bool numbered(const std::string& key, const std::string& stem) {
    if (key.size() <= stem.size() || key.compare(0, stem.size(), stem) != 0) return false;
    std::string n = key.substr(stem.size());
    if (n.size() > 3) return false;
    for (char c : n)
        if (c < '0' || c > '9') return false;
    int v = std::stoi(n);
    return v >= 1 && v <= 100;
}

}  // namespace

// ---- the three ways in

void ShellRoot::AutoSave() {
    ++autoSaveCalls;
    GameServices* g = ctx_.services.gameServices.get();
    if (!g || !g->supported() || isSignInFailed || isSaving || LoadAndSave) return;
    isAutoCheck = false;
    LoadAndSave = true;
    AutoCheckSnapShot();
}

void ShellRoot::AutoCheckSnapShot() {
    ++autoCheckCalls;
    if (LoadAndSave && !isAutoCheck) CheckTimeToSave();
    LoadSavedGames();
}

void ShellRoot::CheckSnapShots() {
    cloudnewcheck = false;
    GameServices* g = ctx_.services.gameServices.get();
    if (!g || !g->supported()) return;
    if (!signedInToGames()) {
        showLoginPopup();
        return;
    }
    // A listing already running answers this request now.
    isAutoCheck = false;
    LoadAndSave = false;
    bool started = LoadSavedGames();
    ShowRetrievePop();
    if (!started && !isLoading) ShowRetrievePopErr();  // an upload runs: nothing to show now
}

// ---- listing, creation, open

bool ShellRoot::LoadSavedGames() {
    GameServices* g = ctx_.services.gameServices.get();
    if (!g) return false;
    // A running listing decides for this request too; one that meets an
    // upload is dropped.
    if (isLoading || isSaving) return false;
    isLoading = true;
    if (!g->savedGamesSupported()) {
        cloudFailed("saved games are not supported");
        return true;
    }
    uint64_t op = ++loadOp;
    ctx_.clock.after(kCloudWaitMs, token_, [this, op] {
        if (op == loadOp && isLoading) cloudFailed("the saved games were not listed in time");
    });
    std::weak_ptr<int> alive = token_;
    g->listSavedGames(true, [this, alive, op](Result<std::vector<SavedGame>> games) {
        if (alive.expired() || op != loadOp || !isLoading) return;
        ++loadOp;
        if (!games) {
            cloudFailed("the saved games were not listed: " + games.error());
            return;
        }
        loadSuccessHandler(games.value());
    });
    return true;
}

void ShellRoot::loadSuccessHandler(const std::vector<SavedGame>& games) {
    if (games.empty()) {
        CreateSaveGame();
        return;
    }
    savedGame = games.front();  // the others are never used
    hasSavedGame = true;
    OpenSaveGame();
}

void ShellRoot::OpenSaveGame() {
    GameServices* g = ctx_.services.gameServices.get();
    if (!hasSavedGame || !g) {
        CreateSaveGame();
        return;
    }
    uint64_t op = ++loadOp;
    ctx_.clock.after(kCloudWaitMs, token_, [this, op] {
        if (op == loadOp && isLoading) cloudFailed("the saved game did not open in time");
    });
    std::weak_ptr<int> alive = token_;
    Status started =
        g->openSavedGame(savedGame, [this, alive, op](Result<std::vector<SavedGame>> games) {
            if (alive.expired() || op != loadOp || !isLoading) return;
            ++loadOp;
            if (!games) {
                cloudFailed("the saved game did not open: " + games.error());
                return;
            }
            savedGamesOpenSuccessHandler(games.value());
        });
    if (!started && op == loadOp)
        cloudFailed("the saved game could not be opened: " + started.error());
}

void ShellRoot::CreateSaveGame() {
    GameServices* g = ctx_.services.gameServices.get();
    uint64_t op = ++loadOp;
    ctx_.clock.after(kCloudWaitMs, token_, [this, op] {
        if (op == loadOp && isLoading) cloudFailed("the saved game was not made in time");
    });
    std::weak_ptr<int> alive = token_;
    g->createSavedGame(kSavedGameName, [this, alive, op](Result<SavedGame> game) {
        if (alive.expired() || op != loadOp || !isLoading) return;
        ++loadOp;
        if (!game) {
            cloudFailed("the saved game was not made: " + game.error());
            return;
        }
        savedGamesCreateSuccessHandler(game.value());
    });
}

// A new saved game gets the record once, with its description.
void ShellRoot::savedGamesCreateSuccessHandler(const SavedGame& game) {
    savedGame = game;
    hasSavedGame = true;
    // Another installation wrote one between our listing and this create:
    // it is a copy like any listed one, to be opened and decided on, never
    // written over unseen.
    if (game.revision > 0) {
        OpenSaveGame();
        return;
    }
    uploadAfterCreate = true;
    UpdateSavedGames();
    if (!isSaving) cloudFailed("the new saved game could not be written");
}

void ShellRoot::savedGamesOpenSuccessHandler(const std::vector<SavedGame>& games) {
    // A saved game that was made but never written (its first upload did not
    // go) holds nothing to lose: it takes this device's record, as a new one
    // does, or no later save would ever reach the cloud.
    bool neverWritten = !games.empty() && std::all_of(games.begin(), games.end(), [](auto& g) {
        return g.data.empty();
    });
    if (neverWritten && (isAutoCheck || LoadAndSave)) {
        savedGame.revision = games.back().revision;
        uploadAfterCreate = true;
        UpdateSavedGames();
        if (!isSaving) cloudFailed("the saved game could not be written");
        return;
    }
    Value copy;
    for (const SavedGame& game : games) {
        auto parsed = parseJson(game.data);
        if (!parsed || !parsed->isMap()) {
            cloudFailed("the cloud copy is not a record");
            return;
        }
        copy = parsed.value();  // the last one wins
    }
    if (!copy.isMap()) {
        cloudFailed("the open gave no saved game");
        return;
    }
    // What was read now is what an upload from this handle replaces.
    savedGame.revision = games.back().revision;
    sharedobj4 = copy;
    // Only this answer's counts decide; a copy without a level count cannot
    // be compared with anything.
    std::optional<int64_t> levels = countOf(copy.get("levels_completed_totally"));
    std::optional<int64_t> coins = countOf(copy.get("tcoin"));
    if (!levels) {
        cloudFailed("the cloud copy has no completed-level count");
        return;
    }
    CloudLevelCount = *levels;
    CloudCoinCount = coins.value_or(0);
    Value keys = copy.get("NewTotalKeyCount");
    CloudKeyCount = keys.isNumber() ? int64_t(keys.asReal()) : 0;
    bool cloudAhead = CloudLevelCount > levels_completed_totally;  // a tie goes to the device
    // A copy without coins is never adopted: it is no save of this game.
    if (cloudAhead && !coins) {
        cloudFailed("the cloud copy has no coin balance");
        return;
    }
    if (isAutoCheck) {
        if (!cloudAhead) {
            UpdateSavedGames();
        } else {
            isLoading = false;
            adoptCloudCopy(copy);
        }
    } else {
        VisualPtr pop = panel("SYNC_POP");
        auto number = [&](const char* name, int64_t v) {
            if (VisualPtr f = pop->child(name)) f->setText(std::to_string(v));
        };
        number("lvl_count", CloudLevelCount);
        number("lvl_count_local", levels_completed_totally);
        number("coin_count", CloudCoinCount);
        number("coin_count_local", totalCoins);
        number("key_count", CloudKeyCount);
        number("key_count_local", int64_t(NewTotalKeyCount));
        if (LoadAndSave) {
            LoadAndSave = false;
            if (!cloudAhead) {
                UpdateSavedGames();
            } else {
                CheckTimeToSaveEnd();
                ShowSyncPop(2);  // nothing with a level open: the level's play goes on
            }
        } else {
            CheckTimeToSaveEnd();
            if (!coins) {
                cloudFailed("the cloud copy has no coin balance");
                return;
            }
            ShowSyncPop(1);
        }
    }
    isLoading = false;
    isAutoCheck = false;
    if (!isSaving) {
        uploadAfterCreate = false;
        endRetrieve();
    }
}

// ---- upload

void ShellRoot::UpdateSavedGames() {
    GameServices* g = ctx_.services.gameServices.get();
    if (isSaving || !hasSavedGame || !g) return;
    isSaving = true;
    CheckTimeToSave();
    // Every copy carries what the decision and the restore need.
    sharedobj3.put("levels_completed_totally", Value(std::to_string(levels_completed_totally)));
    sharedobj3.put("tcoin", Value(totalCoins));
    SavedGame game = savedGame;
    game.description = kSavedGameDescription;
    game.data = toJson(sharedobj3);
    uint64_t op = ++saveOp;
    ctx_.clock.after(kCloudWaitMs, token_, [this, op] {
        if (op == saveOp && isSaving)
            savedGamesSaveErrorHandler("the saved game was not written in time");
    });
    std::weak_ptr<int> alive = token_;
    int64_t revision = game.revision;
    g->saveSavedGame(game,
                     [this, alive, op, revision](SaveOutcome outcome, const std::string& why) {
                         if (alive.expired() || op != saveOp || !isSaving) return;
                         switch (outcome) {
                             case SaveOutcome::Saved:
                                 savedGame.revision = revision + 1;
                                 savedGamesSaveSuccessHandler();
                                 break;
                             case SaveOutcome::Failed:
                                 savedGamesSaveErrorHandler(why);
                                 break;
                             case SaveOutcome::Conflict:
                                 conflictHandler();
                                 break;
                         }
                     });
}

void ShellRoot::savedGamesSaveSuccessHandler() {
    ++saveOp;
    isSaving = false;
    LoadAndSave = false;
    CheckTimeToSaveEnd();
    if (uploadAfterCreate) {
        uploadAfterCreate = false;
        isLoading = false;
        isAutoCheck = false;
    }
    endRetrieve();
}

void ShellRoot::savedGamesSaveErrorHandler(const std::string& why) {
    log("the cloud copy was not written: " + why);
    cloudFailed(why);
}

// Someone saved in between: nothing is written; the next listing opens the
// newer copy and decides again.
void ShellRoot::conflictHandler() {
    ++saveOp;
    isSaving = false;
    LoadAndSave = false;
    showSaveFailed();
    if (uploadAfterCreate) {
        uploadAfterCreate = false;
        isLoading = false;
        isAutoCheck = false;
    }
    endRetrieve();
}

// The automatic check is not armed again whatever the failure: it ran once
// for this record, and "Load from cloud" is the way to take a copy later.
void ShellRoot::cloudFailed(const std::string& why) {
    log("cloud save: " + why);
    bool saving = isSaving || LoadAndSave;
    isLoading = isAutoCheck = LoadAndSave = isSaving = false;
    uploadAfterCreate = false;
    ++loadOp;
    ++saveOp;
    if (saving) showSaveFailed();
    endRetrieve();
}

// ---- adopting the cloud copy

// Only keys this game saves, each restored by its own type; a key the table
// does not know stays out of the record.
void ShellRoot::adoptCloudCopy(const Value& copy) {
    if (!copy.isMap() || !countOf(copy.get("tcoin"))) return;
    auto fields = savedFields(*this);
    Value record = Value::newMap();
    for (const auto& [key, value] : *copy.map()) {
        bool known = findSavedField(fields, key) || key == "levels_completed_totally" ||
                     key == "completed" || numbered(key, "L") ||
                     numbered(key, "isAllreadyEnter_level_") ||
                     numbered(key, "isWalkthroughEnabled_level_id_");
        if (known) record.put(key, value);
    }
    sharedobj3 = record;
    retriveDatas1(false);
    // The record says what the fields now hold: a value of the wrong kind in
    // the copy is replaced by the field's own, and the running language and
    // sound settings stay.
    for (const auto& f : fields)
        if (record.has(f.key) && f.general) sharedobj3.put(f.key, f.get());
    for (const char* key : {"dummyLang", "languge", "str3", "bgsoundoff", "effectsoundoff"})
        if (const SavedField* f = findSavedField(fields, key)) sharedobj3.put(key, f->get());
    MainStorage();
    storeData1(nullptr);
}

// ---- the choice popup

bool ShellRoot::ShowSyncPop(int kind) {
    if (levelAttached()) return false;
    createOnlinePopups();
    shownCopy = sharedobj4;
    shownGame = savedGame;
    VisualPtr pop = panel("SYNC_POP");
    pop->setVisible(true);
    VisualPtr alert = pop->child("cloud_alert");
    if (alert) alert->gotoAndStop(kind);
    switchTo(childOf(alert, "txt2"), languge);
    for (const char* t : {"txt1", "txt3", "txt4", "txt5", "txt6", "txt7", "txt8", "ktxt1", "ktxt2"})
        switchTo(pop->child(t), languge);
    for (const char* b : {"LoadcloudSave", "LoadlocalSave"})
        switchTo(childOf(pop->child(b), "txt"), languge);
    show(pop->child("alert"), false);
    panel("RT_POP")->setVisible(false);
    auto wire = [](const VisualPtr& v, const char* key, std::function<void()> fn) {
        if (v) v->on(EventType::Tap, key, [fn](Event&) { fn(); });
    };
    wire(pop->child("LoadcloudSave"), "loadMyProgressFromCloud",
         [this] { loadMyProgressFromCloud(); });
    wire(pop->child("LoadlocalSave"), "loadMyProgressFromLocal",
         [this] { loadMyProgressFromLocal(); });
    VisualPtr box = pop->child("alert");
    wire(childOf(box, "yes"), "proceed", [this] { proceed(); });
    wire(childOf(box, "no"), "abort", [this] { abort(); });
    return true;
}

namespace {

void askToConfirm(ShellRoot& s, int choice) {
    VisualPtr box = s.panel("SYNC_POP")->child("alert");
    if (!box) return;
    box->setVisible(true);
    s.CloudOrLocal = choice;
    VisualPtr sure = box->child("sure_txt");
    if (sure) sure->gotoAndStop(choice);
    switchTo(childOf(sure, "txt2"), s.languge);
    switchTo(box->child("txt1"), s.languge);
    for (const char* b : {"yes", "no"}) switchTo(childOf(box->child(b), "txt1"), s.languge);
}

}  // namespace

void ShellRoot::loadMyProgressFromCloud() {
    ClickSoundFun();
    askToConfirm(*this, 2);
}

void ShellRoot::loadMyProgressFromLocal() {
    ClickSoundFun();
    askToConfirm(*this, 1);
}

void ShellRoot::proceed() {
    VisualPtr pop = panel("SYNC_POP");
    show(pop->child("alert"), false);
    pop->setVisible(false);
    if (CloudOrLocal == 2) {
        // The copy the player saw, not one that came after it.
        adoptCloudCopy(shownCopy);
        isLoading = false;
        RestoreSuccess();
    } else if (CloudOrLocal == 1) {
        savedGame = shownGame;
        UpdateSavedGames();
    }
    CloudOrLocal = 0;
    for (auto [child, key] : {std::pair{"LoadcloudSave", "loadMyProgressFromCloud"},
                              std::pair{"LoadlocalSave", "loadMyProgressFromLocal"}})
        if (VisualPtr v = pop->child(child)) v->off(EventType::Tap, key);
    VisualPtr box = pop->child("alert");
    if (VisualPtr y = childOf(box, "yes")) y->off(EventType::Tap, "proceed");
    if (VisualPtr n = childOf(box, "no")) n->off(EventType::Tap, "abort");
}

void ShellRoot::abort() {
    CloudOrLocal = 0;
    show(panel("SYNC_POP")->child("alert"), false);
}

void ShellRoot::RestoreSuccess() {
    isSaving = false;
    CheckTimeToSaveEnd();
    VisualPtr n = panel("RS_POP");
    n->setVisible(true);
    TweenTarget to;
    to.y = kRestoreDownY;
    ctx_.stage.tween(n, to, kSlideMs, token_, [this] { RS_POPComplete(); });
}

void ShellRoot::RS_POPComplete() {
    ctx_.clock.after(kNoticeStayMs, token_, [this] {
        TweenTarget to;
        to.y = kNoticeUpY;
        ctx_.stage.tween(panel("RS_POP"), to, kSlideMs, token_, {});
    });
}

// ---- the retrieve popup

void ShellRoot::ShowRetrievePop() {
    createOnlinePopups();
    VisualPtr rt = panel("RT_POP");
    show(rt->child("btnClose"), false);
    VisualPtr t1 = rt->child("txt1"), t2 = rt->child("txt2");
    switchTo(t1, languge);
    switchTo(t2, languge);
    show(t1, true);
    show(t2, false);
    if (VisualPtr p = rt->child("pros")) p->gotoAndPlay(2);
    rt->setVisible(true);
}

void ShellRoot::ShowRetrievePopErr() {
    if (cloudnewcheck) return;
    cloudnewcheck = true;
    VisualPtr rt = panel("RT_POP");
    show(rt->child("btnClose"), true);
    VisualPtr t1 = rt->child("txt1"), t2 = rt->child("txt2");
    switchTo(t1, languge);
    switchTo(t2, languge);
    show(t1, false);
    show(t2, true);
    if (VisualPtr p = rt->child("pros")) p->stop();
}

// The retrieve popup never stays at "retrieving" once its operation ended
// without the choice.
void ShellRoot::endRetrieve() {
    if (panel("RT_POP")->visible()) ShowRetrievePopErr();
}

// ---- the save indicator

void ShellRoot::CheckTimeToSave() {
    if (signedInToGames()) ShowSaveMc();
    CheckSaveDelay();
}

void ShellRoot::ShowSaveMc() {
    VisualPtr mc = panel("saveMc");
    if (!saveMcPlaced) {
        saveMcPlaced = true;
        saveMcShownX = mc->x();
    }
    show(mc->child("failed"), false);
    show(mc->child("mc"), true);
    if (VisualPtr m = mc->child("mc")) m->gotoAndStop(1);
    if (!saveMcOut) mc->setX(saveMcRestX());
    saveMcOut = true;
    mc->setVisible(true);
    TweenTarget to;
    to.x = saveMcShownX;
    ctx_.stage.tween(mc, to, kSlideMs, token_, [this] { SaveMcShown(); });
}

void ShellRoot::SaveMcShown() {
    if (VisualPtr m = panel("saveMc")->child("mc")) m->gotoAndPlay(2);
}

void ShellRoot::CheckSaveDelay() {
    if (SaveDrive) ctx_.clock.cancel(SaveDrive);
    SaveDrive = ctx_.clock.after(kSaveDriveMs, token_, [this] { SaveDriveDelay(); });
}

void ShellRoot::SaveDriveDelay() {
    SaveDrive = 0;
    VisualPtr mc = panel("saveMc");
    if (VisualPtr m = mc->child("mc")) m->gotoAndStop(1);
    mc->setX(saveMcRestX());
    mc->setVisible(false);
    saveMcOut = false;
}

void ShellRoot::CheckTimeToSaveEnd() {
    if (signedInToGames()) SaveMcComplete();
    if (SaveDrive) ctx_.clock.cancel(SaveDrive);
    SaveDrive = 0;
}

void ShellRoot::SaveMcComplete() {
    VisualPtr mc = panel("saveMc");
    if (VisualPtr m = mc->child("mc")) m->gotoAndStop(1);
    if (!saveMcOut) return;
    TweenTarget to;
    to.x = saveMcRestX();
    ctx_.stage.tween(mc, to, kSlideMs, token_, [this] {
        VisualPtr mc = panel("saveMc");
        mc->setVisible(false);
        show(mc->child("failed"), false);
        show(mc->child("mc"), true);
        saveMcOut = false;
    });
}

// What the player sees of a save that did not go: the indicator comes (or
// stays) and says so before it leaves.
void ShellRoot::showSaveFailed() {
    if (SaveDrive) ctx_.clock.cancel(SaveDrive);
    SaveDrive = 0;
    if (!signedInToGames()) return;
    VisualPtr mc = panel("saveMc");
    if (!saveMcPlaced) {
        saveMcPlaced = true;
        saveMcShownX = mc->x();
    }
    if (VisualPtr m = mc->child("mc")) {
        m->gotoAndStop(1);
        m->setVisible(false);
    }
    if (VisualPtr f = mc->child("failed")) {
        switchTo(f->child("txt"), languge);
        f->setVisible(true);
    }
    if (!saveMcOut) {
        saveMcOut = true;
        mc->setX(saveMcRestX());
        mc->setVisible(true);
        TweenTarget to;
        to.x = saveMcShownX;
        ctx_.stage.tween(mc, to, kSlideMs, token_, {});
    }
    ctx_.clock.after(kSlideMs + kFailedNoteMs, token_, [this] {
        VisualPtr f = panel("saveMc")->child("failed");
        if (saveMcOut && f && f->visible()) SaveMcComplete();
    });
}

double ShellRoot::saveMcRestX() const {
    VisualPtr mc = panel("saveMc");
    return -mc->bounds(mc.get()).w - 20;
}

}  // namespace bv
