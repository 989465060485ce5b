// Loading a level's module, the error view with Retry, and the hand-over
// that starts the level.
#include <cstdio>
#include <filesystem>

#include "economy/economy.h"
#include "online/online.h"
#include "runtime/package.h"
#include "runtime/settings.h"
#include "runtime/storage.h"
#include "shell/saved_fields.h"
#include "shell/shell_root.h"

namespace bv {

namespace {}  // namespace

Status ShellRoot::checkLevelBytes(const std::string& bytes) const {
    auto key = parsePublicKey(ctx_.settings.text("modulePublicKey"));
    if (!key) return Status::fail("no module key is set");
    auto pkg = openPackage(bytes, VerifyPolicy::requireKey(key.value()));
    if (!pkg) return Status::fail(pkg.error());
    return {};
}

void ShellRoot::Llod() {
    uint64_t gen = pageGeneration;
    int64_t n = ssst;
    // A module load completes later, like the platform's loader.
    ctx_.clock.after(0, token_, [this, gen, n] {
        if (gen != pageGeneration || ssst != n) return;  // Home: the loader reports nothing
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

void ShellRoot::progressListener(uint64_t loaded, uint64_t total) {
    double t = total == 0 ? 1.0 : double(total);
    int state = int(100.0 * double(loaded) / t);
    VisualPtr bar = panel("LoaderBar");
    bar->gotoAndStop(std::clamp(state, 1, std::max(1, bar->totalFrames())));
    if (state >= 100) bar->setVisible(false);
    panel("BonusBox")->setVisible(false);
}

void ShellRoot::showLevelTrouble(LevelTrouble trouble) {
    VisualPtr card = panel("txtInfo1");
    card->setVisible(true);
    // One picture of the card's text per kind of trouble, each in the player's language.
    if (VisualPtr why = card->child("why")) {
        why->gotoAndStop(int(trouble));
        if (VisualPtr t = why->child("txt")) t->gotoAndStop(languge);
    }
    panel("refresBtn")->setVisible(true);
    panel("Homebtn")->setVisible(true);
    panel("loadTxt")->setVisible(false);
}

void ShellRoot::ErrorOnLoading(const std::string& why, LevelTrouble trouble) {
    log("level " + std::to_string(ssst) + " was not loaded: " + why);
    ctx_.clock.cancel(drive);
    showLevelTrouble(trouble);
    panel("refresBtn")->off(EventType::Tap, "retryDownload");
    panel("refresBtn")->on(EventType::Tap, "refFun", [this](Event&) { refFun(); });
}

void ShellRoot::refFun() {
    ClickSoundFun();
    panel("refresBtn")->off(EventType::Tap, "refFun");
    panel("txtInfo1")->setVisible(false);
    panel("refresBtn")->setVisible(false);
    panel("loadTxt")->setVisible(true);
    panel("Homebtn")->setVisible(false);
    uint64_t gen = pageGeneration;
    ctx_.clock.after(1600, token_, [this, gen] {
        if (gen == pageGeneration && !MainRefMc) panel("Homebtn")->setVisible(true);
    });
    // A stored file removed after failing its check is fetched again.
    if (ssst > offlinecount && !levelFileStored(ssst))
        CheckFileValidate();
    else
        Llod();
}

void ShellRoot::loadComple(std::unique_ptr<LevelRoot> level) {
    int64_t n = ssst;
    stopAllSounds();
    ctx_.clock.cancel(drive);
    // The player has left the page meanwhile: nothing is attached, and the
    // free glow and the first-load mark are kept for a level that is.
    if (positionLabel() != "game page") {
        level->unload();
        return;
    }
    // The glow of the level; the very first level gets it free.
    glitter_on = listHolds(arrGliterEnabled, n);
    if (!initialGliter_show) {
        glitter_on = true;
        initialGliter_show = true;
        freeGlow = n;
        arrGliterEnabled.push(Value(n));
        sharedobj3.put("initialGliter_show", Value(true));
        sharedobj3.put("freeGlow", Value(freeGlow));
        sharedobj3.put("arrGliterEnabled", arrGliterEnabled);
    }
    initial_level_loaded = true;
    sharedobj3.put("initial_level_loaded", Value(true));
    // 5-7
    if (!listHolds(LevelOpenedArr, n)) {
        LevelOpenedArr.push(Value(n));
        sharedobj3.put("LevelOpenedArr", LevelOpenedArr);
    }
    CheckNextlevelValidate();
    economy().initValue();
    // 8: attach.
    MainRefMc = std::move(level);
    panel("MC1")->addChild(MainRefMc->visual());
    if (!obj.has("ycon")) obj.put("ycon", Value(true));
    // 9: the common UI reaches the shell from now on.
    commonCode.rootAccess = this;
    MainRefMc->gameMc().setObjCommon(&commonCode);
    // 10: the page's earn button, while a scene is in play.
    panel("earnbtn1")->setVisible(sceneInPlay(MainRefMc->gameMc().currentLabel()));
    // 11-13: tracking, then the level's entry.
    DatabaseRequest(n, 1);
    DatabaseRequest1(n, "started");
    MainRefMc->WalkThrough_url_no = n;
    MainRefMc->getAccess(*this, obj, languge);
    // 14-16
    if (!OTL_Complete) {
        OTL_Complete = true;
        sharedobj3.put("OTL_Complete", Value(true));
        CheckNetBeforeSave();
    }
    panel("BonusBox")->setVisible(false);
    levelStartAnalystics();
}

void ShellRoot::levelStartAnalystics() {
    online().logLevelStartEvent(ssst);
}

void ShellRoot::EarnFun1() {
    if (!MainRefMc) return;
    RoomClip& room = MainRefMc->gameMc();
    if (!sceneInPlay(room.currentLabel()) || room.hintPictureShown()) return;
    ClickSoundFun();
    room.GlowVisFalseFun();
    earnCoins(0);
}

}  // namespace bv
