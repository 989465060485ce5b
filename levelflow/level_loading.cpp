// Loading a level's module, the error view with Retry, and the hand-over
// that starts the level.
#include <cstdio>
#include <filesystem>

#include "economy/economy.h"
#include "levelflow/levelflow.h"
#include "online/online.h"
#include "runtime/package.h"
#include "runtime/settings.h"
#include "runtime/storage.h"
#include "shell/saved_fields.h"
#include "shell/shell_root.h"

namespace bv {

namespace {}  // namespace

Status LevelFlow::checkLevelBytes(const std::string& bytes) const {
    auto key = parsePublicKey(ctx_.settings.text("modulePublicKey"));
    if (!key) return Status::fail("no module key is set");
    auto pkg = openPackage(bytes, VerifyPolicy::requireKey(key.value()));
    if (!pkg) return Status::fail(pkg.error());
    return {};
}

void LevelFlow::Llod() {
    uint64_t gen = pageGeneration;
    int64_t n = root_.ssst;
    // A module load completes later, like the platform's loader.
    ctx_.clock.after(0, token_, [this, gen, n] {
        if (gen != pageGeneration || root_.ssst != n) return;  // Home: the loader reports nothing
        if (!ctx_.loadLevel) {
            ErrorOnLoading("the game cannot load levels", LevelTrouble::Missing);
            return;
        }
        LevelSource src;
        src.level = n;
        Result<std::unique_ptr<LevelRoot>> level =
            Result<std::unique_ptr<LevelRoot>>::fail("not loaded");
        if (n <= offlinecount) {
            char dir[32];
            std::snprintf(dir, sizeof dir, "/level%02d", int(n));
            src.shippedDir = ctx_.levelsDir + dir;
            level = ctx_.loadLevel(src);
            if (!level) {
                // A level this build does not carry is not there; one it
                // carries and cannot read is damaged.
                std::error_code ec;
                bool there = std::filesystem::is_directory(src.shippedDir, ec);
                ErrorOnLoading(level.error(),
                               there ? LevelTrouble::Damaged : LevelTrouble::Missing);
                return;
            }
        } else {
            auto key = parsePublicKey(ctx_.settings.text("modulePublicKey"));
            Result<Package> pkg = key ? loadPackageFile(ctx_.storage.path(levelFileName(n)),
                                                        VerifyPolicy::requireKey(key.value()))
                                      : Result<Package>::fail("no module key is set");
            if (!pkg) {
                // A stored file that fails its check is removed, so Retry fetches it afresh.
                DeleteFile(n);
                ErrorOnLoading("level file refused: " + pkg.error(), LevelTrouble::Damaged);
                return;
            }
            progressListener(1, 1);
            src.package = &pkg.value();
            level = ctx_.loadLevel(src);
        }
        if (!level) {
            ErrorOnLoading(level.error(), LevelTrouble::Damaged);
            return;
        }
        loadComple(std::move(level.value()));
    });
}

void LevelFlow::progressListener(uint64_t loaded, uint64_t total) {
    double t = total == 0 ? 1.0 : double(total);
    int state = int(100.0 * double(loaded) / t);
    VisualPtr bar = root_.panel("LoaderBar");
    bar->gotoAndStop(std::clamp(state, 1, std::max(1, bar->totalFrames())));
    if (state >= 100) bar->setVisible(false);
    root_.panel("BonusBox")->setVisible(false);
}

void LevelFlow::showLevelTrouble(LevelTrouble trouble) {
    VisualPtr card = root_.panel("txtInfo1");
    card->setVisible(true);
    // One picture of the card's text per kind of trouble, each in the player's language.
    if (VisualPtr why = card->child("why")) {
        why->gotoAndStop(int(trouble));
        if (VisualPtr t = why->child("txt")) t->gotoAndStop(root_.languge);
    }
    root_.panel("refresBtn")->setVisible(true);
    root_.panel("Homebtn")->setVisible(true);
    root_.panel("loadTxt")->setVisible(false);
}

void LevelFlow::ErrorOnLoading(const std::string& why, LevelTrouble trouble) {
    root_.log("level " + std::to_string(root_.ssst) + " was not loaded: " + why);
    ctx_.clock.cancel(drive);
    showLevelTrouble(trouble);
    root_.panel("refresBtn")->off(EventType::Tap, "retryDownload");
    root_.panel("refresBtn")->on(EventType::Tap, "refFun", [this](Event&) { refFun(); });
}

void LevelFlow::refFun() {
    root_.ClickSoundFun();
    root_.panel("refresBtn")->off(EventType::Tap, "refFun");
    root_.panel("txtInfo1")->setVisible(false);
    root_.panel("refresBtn")->setVisible(false);
    root_.panel("loadTxt")->setVisible(true);
    root_.panel("Homebtn")->setVisible(false);
    uint64_t gen = pageGeneration;
    ctx_.clock.after(1600, token_, [this, gen] {
        if (gen == pageGeneration && !MainRefMc) root_.panel("Homebtn")->setVisible(true);
    });
    // A stored file removed after failing its check is fetched again.
    if (root_.ssst > offlinecount && !levelFileStored(root_.ssst))
        CheckFileValidate();
    else
        Llod();
}

void LevelFlow::loadComple(std::unique_ptr<LevelRoot> level) {
    int64_t n = root_.ssst;
    root_.stopAllSounds();
    ctx_.clock.cancel(drive);
    // The player has left the page meanwhile: nothing is attached, and the
    // free glow and the first-load mark are kept for a level that is.
    if (root_.positionLabel() != "game page") {
        level->unload();
        return;
    }
    // The glow of the level; the very first level gets it free.
    root_.glitter_on = listHolds(root_.arrGliterEnabled, n);
    if (!initialGliter_show) {
        root_.glitter_on = true;
        initialGliter_show = true;
        root_.freeGlow = n;
        root_.arrGliterEnabled.push(Value(n));
        root_.sharedobj3.put("initialGliter_show", Value(true));
        root_.sharedobj3.put("freeGlow", Value(root_.freeGlow));
        root_.sharedobj3.put("arrGliterEnabled", root_.arrGliterEnabled);
    }
    initial_level_loaded = true;
    root_.sharedobj3.put("initial_level_loaded", Value(true));
    // 5-7
    if (!listHolds(LevelOpenedArr, n)) {
        LevelOpenedArr.push(Value(n));
        root_.sharedobj3.put("LevelOpenedArr", LevelOpenedArr);
    }
    CheckNextlevelValidate();
    root_.economy().initValue();
    // 8: attach.
    MainRefMc = std::move(level);
    root_.panel("MC1")->addChild(MainRefMc->visual());
    if (!obj.has("ycon")) obj.put("ycon", Value(true));
    // 9: the common UI reaches the shell from now on.
    commonCode.rootAccess = &root_;
    MainRefMc->gameMc().setObjCommon(&commonCode);
    // 10: the page's earn button, while a scene is in play.
    root_.panel("earnbtn1")->setVisible(ShellRoot::sceneInPlay(MainRefMc->gameMc().currentLabel()));
    // 11-13: tracking, then the level's entry.
    root_.DatabaseRequest(n, 1);
    root_.DatabaseRequest1(n, "started");
    MainRefMc->WalkThrough_url_no = n;
    MainRefMc->getAccess(root_, obj, root_.languge);
    // 14-16
    if (!OTL_Complete) {
        OTL_Complete = true;
        root_.sharedobj3.put("OTL_Complete", Value(true));
        root_.CheckNetBeforeSave();
    }
    root_.panel("BonusBox")->setVisible(false);
    levelStartAnalystics();
}

void LevelFlow::levelStartAnalystics() {
    root_.online().logLevelStartEvent(root_.ssst);
}

void LevelFlow::EarnFun1() {
    if (!MainRefMc) return;
    RoomClip& room = MainRefMc->gameMc();
    if (!ShellRoot::sceneInPlay(room.currentLabel()) || room.hintPictureShown()) return;
    root_.ClickSoundFun();
    room.GlowVisFalseFun();
    root_.economy().earnCoins(0);
}

}  // namespace bv
