// The level page "game page": where a level's module comes from (shipped,
// stored, or downloaded with the fallback host), the loading view, the
// prefetch of the next level and the deletion of stored level files.
#include <cmath>

#include "runtime/clock.h"
#include "runtime/http.h"
#include "runtime/package.h"
#include "runtime/settings.h"
#include "runtime/storage.h"
#include "shell/shell_root.h"

namespace bv {

namespace {
constexpr int64_t kSlowLoadMs = 25000;
// A download that sends nothing for this long has stalled: it fails into the
// error view, where Retry starts it again.
constexpr int64_t kStallMs = 40000;
// A download that keeps sending, but only in drips, fails too: every level
// download must bring at least this much in each window of this length.
constexpr int64_t kPaceWindowMs = 60000;
constexpr uint64_t kLeastBytesPerWindow = 16 * 1024;
constexpr int64_t kHomeAfterMs = 1600;
constexpr int64_t kMaxLevelFile = 64ll * 1024 * 1024;
}  // namespace

bool ShellRoot::levelFileStored(int64_t level) const {
    return ctx_.storage.exists(levelFileName(level));
}

void ShellRoot::setFframe() {
    Fframe = std::max<int64_t>(1, (ssst + 14) / 15);
    sharedobj3.put("Fframe", Value(Fframe));
}

void ShellRoot::enterLevelPage() {
    ++pageGeneration;
    outerfalse();
    stopAllSounds();
    Pause_promo_init();
    panel("download_popup")->setVisible(false);
    panel("LoaderBar")->setVisible(true);
    panel("LoaderBar")->gotoAndStop(1);
    strUrl = urlstr;
    for (const char* hidden : {"refresBtn", "txtInfo1", "Homebtn", "weak"})
        panel(hidden)->setVisible(false);
    panel("loadTxt")->setVisible(true);
    setFframe();
    handOverLevelRecord();
    uint64_t gen = pageGeneration;
    ctx_.clock.after(kHomeAfterMs, token_, [this, gen] {
        if (gen == pageGeneration && !MainRefMc) panel("Homebtn")->setVisible(true);
    });
    panel("Homebtn")->on(EventType::Tap, "homebtn_fun", [this](Event&) {
        if (!MainRefMc) homebtn_fun();
    });
    obj = Value::newMap();
    panel("MC1")->setVisible(true);
    load_error = false;
    CheckFileValidate();
    // The in-level ad timer: made at the second boot step, started here.
    if (!myTimer) myTimer = ctx_.clock.every(timeItration, token_, [this] { ShowTimeBasedAds(); });
    if (initial_level_loaded) ShowIronsourceInterstitials();
    outerfalse();
}

void ShellRoot::CheckFileValidate() {
    int64_t n = ssst;
    uint64_t gen = pageGeneration;
    if (n <= offlinecount) {
        // A shipped level: the loading animation ends in the load.
        panel("LoaderBar")->setVisible(false);
        VisualPtr anim = panel("LoaderBar1");
        anim->setVisible(true);
        anim->addFrameScript(std::min(71, anim->totalFrames()), [this, gen](Visual& v) {
            v.stop();
            if (gen == pageGeneration && ssst <= offlinecount) Llod();
        });
        if (anim->totalFrames() > 1)
            anim->gotoAndPlay(2);
        else
            ctx_.clock.after(0, token_, [this, gen] {
                if (gen == pageGeneration) Llod();
            });
        strUrl = urlstr;
        return;
    }
    if (levelFileStored(n)) {
        panel("LoaderBar1")->setVisible(false);
        panel("LoaderBar")->setVisible(true);
        ctx_.clock.cancel(drive);
        drive = ctx_.clock.after(kSlowLoadMs, token_, [this] { myDelayedFunction(); });
        strUrl = levelFileName(n);
        Llod();
        return;
    }
    load_error = false;
    // A download is a slow load too: the notice shows at its usual time.
    ctx_.clock.cancel(drive);
    drive = ctx_.clock.after(kSlowLoadMs, token_, [this] { myDelayedFunction(); });
    DownloadFile();
}

// One request of a level file: a GET of Game<N> from the level file host,
// once more from the fallback host after a 404. Each request keeps its own
// level and host state and writes only its own level's file, once the bytes
// are complete and signed with the module key. Every downloader goes through
// here, so no unchecked bytes can reach storage.
void ShellRoot::fetchLevelFile(int64_t level, bool fallback,
                               std::shared_ptr<const LevelFetch> how) {
    const std::string& base = fallback ? new_server_path : server_path;
    auto failed = [this, level, how](LevelTrouble trouble, const std::string& why) {
        log("download of level " + std::to_string(level) + " failed: " + why);
        if (how->failed) how->failed(trouble, why);
    };
    if (base.empty() && !fallback) {
        // No level host is set: the game plays offline by design, which is no
        // failure to report; the page says offline mode, a prefetch says nothing.
        ctx_.clock.after(0, token_, [how] {
            if (how->failed) how->failed(LevelTrouble::Offline, "no level host is set");
        });
        return;
    }
    if (base.empty()) {
        // A 404 with no fallback host set: the level is simply not to be had.
        ctx_.clock.after(0, token_,
                         [failed] { failed(LevelTrouble::Missing, "no fallback host is set"); });
        return;
    }
    auto fallbackPending = std::make_shared<bool>(false);
    // How much has come, and how much had come when the window began; the
    // watch ends with the request.
    struct Pace {
        uint64_t loaded = 0, atWindow = 0;
        Clock::Id watch = 0;
    };
    auto pace = std::make_shared<Pace>();
    auto done = [this, pace] { ctx_.clock.cancel(pace->watch); };
    HttpHandlers h;
    h.onStatus = [this, level, fallback, how, fallbackPending, done](int status) {
        // 404 on the level file host: once, silently, on to the fallback host.
        if (status == 404 && !fallback) {
            *fallbackPending = true;
            done();
            if (how->movedToFallback) how->movedToFallback();
            fetchLevelFile(level, true, how);
        }
    };
    h.onProgress = [how, pace](uint64_t loaded, uint64_t total) {
        pace->loaded = loaded;
        if (how->progress) how->progress(loaded, total);
    };
    h.onComplete = [this, level, fallback, how, fallbackPending, failed, done](HttpResponse r) {
        done();
        if (*fallbackPending) return;  // the fallback request reports instead
        if (r.status != 200) {
            failed(r.status == 404 ? LevelTrouble::Missing : LevelTrouble::Network,
                   "status " + std::to_string(r.status));
            return;
        }
        // Only a complete, signed file ever becomes Game<N>.
        Status ok = checkLevelBytes(r.body);
        if (!ok) {
            failed(LevelTrouble::Damaged, "refused: " + ok.error());
            return;
        }
        if (Status w = ctx_.storage.writeBytes(levelFileName(level), r.body); !w) {
            failed(LevelTrouble::NotSaved, "not written: " + w.error());
            return;
        }
        if (L[size_t(level)] < LevelVersionCheck[size_t(level)]) {
            L[size_t(level)] = LevelVersionCheck[size_t(level)];
            sharedobj3.put("L" + std::to_string(level), Value(L[size_t(level)]));
        }
        if (how->written) how->written(fallback);
    };
    h.onError = [fallbackPending, failed, done](const std::string& why) {
        done();
        if (*fallbackPending) return;
        failed(LevelTrouble::Network, why);
    };
    HttpOptions o;
    o.maxBodyBytes = kMaxLevelFile;
    HttpClient::RequestId id = ctx_.http.get(base + levelFileName(level), std::move(h), token_, o);
    pace->watch =
        ctx_.clock.every(kPaceWindowMs, token_, [this, pace, id, failed, fallbackPending] {
            if (pace->loaded - pace->atWindow >= kLeastBytesPerWindow) {
                pace->atWindow = pace->loaded;
                return;
            }
            ctx_.clock.cancel(pace->watch);
            if (*fallbackPending) return;
            ctx_.http.cancel(id);
            failed(LevelTrouble::Network,
                   "too slow: less than " + std::to_string(kLeastBytesPerWindow / 1024) +
                       " KiB in " + std::to_string(kPaceWindowMs / 1000) + " s");
        });
    if (how->started) how->started(id);
}

// The page's download (forPage) and the prefetch of the next level.
void ShellRoot::startLevelDownload(int64_t level, bool forPage, bool fallback) {
    // The page generation of the attempt in flight: the fallback attempt
    // belongs to the page shown when the 404 came.
    auto generation = std::make_shared<uint64_t>(pageGeneration);
    auto stillOurs = [this, level, forPage, generation] {
        return !forPage || (*generation == pageGeneration && ssst == level);
    };
    auto how = std::make_shared<LevelFetch>();
    // The page's watch on a download that stops sending: armed at each
    // attempt and each arrival of bytes.
    auto watch = std::make_shared<Clock::Id>(0);
    std::function<void()> arm = [] {};
    if (forPage) {
        std::weak_ptr<LevelFetch> weakHow = how;
        arm = [this, watch, weakHow, stillOurs, level] {
            ctx_.clock.cancel(*watch);
            *watch = ctx_.clock.after(kStallMs, token_, [this, weakHow, stillOurs, level] {
                auto h = weakHow.lock();
                if (!h || !stillOurs()) return;
                ctx_.http.cancel(downloadLoader);
                log("download of level " + std::to_string(level) + " failed: nothing arrived for " +
                    std::to_string(kStallMs / 1000) + " s");
                if (h->failed) h->failed(LevelTrouble::Network, "stalled");
            });
        };
        how->started = [this, arm](uint64_t id) {
            downloadLoader = id;
            arm();
        };
        how->movedToFallback = [this, generation] {
            *generation = pageGeneration;
            load_error = true;
        };
    }
    how->progress = [this, stillOurs, arm](uint64_t loaded, uint64_t total) {
        arm();
        if (!stillOurs()) return;
        double t = total == 0 ? 1.0 : double(total);
        int state = int(std::floor(100.0 * double(loaded) / t));
        VisualPtr bar = panel("LoaderBar");
        bar->gotoAndStop(std::clamp(state, 1, std::max(1, bar->totalFrames())));
        if (state >= 100) bar->setVisible(false);
        panel("BonusBox")->setVisible(false);
    };
    how->written = [this, level, forPage, stillOurs, watch](bool fromFallback) {
        ctx_.clock.cancel(*watch);
        std::string name = "Level" + std::to_string(level);
        if (fromFallback)
            logGamePALVENserver(name);
        else
            logGameCLOUDserver(name);
        if (forPage) load_error = false;
        if (forPage && stillOurs()) {
            strUrl = levelFileName(level);
            CheckFileValidate();
        }
    };
    how->failed = [this, forPage, stillOurs, watch](LevelTrouble trouble, const std::string&) {
        ctx_.clock.cancel(*watch);
        if (!forPage || !stillOurs()) return;  // a prefetch fails silently
        ctx_.clock.cancel(drive);
        // The room is no longer on its way: the error view replaces the note.
        panel("weak")->setVisible(false);
        showLevelTrouble(trouble);
        panel("refresBtn")->off(EventType::Tap, "refFun");
        panel("refresBtn")->on(EventType::Tap, "retryDownload", [this](Event&) {
            panel("refresBtn")->off(EventType::Tap, "retryDownload");
            ClickSoundFun();
            load_error = false;
            DownloadFile();
            panel("txtInfo1")->setVisible(false);
            panel("refresBtn")->setVisible(false);
            panel("loadTxt")->setVisible(true);
            panel("Homebtn")->setVisible(false);
            uint64_t gen = pageGeneration;
            ctx_.clock.after(kHomeAfterMs, token_, [this, gen] {
                if (gen == pageGeneration && !MainRefMc) panel("Homebtn")->setVisible(true);
            });
        });
    };
    fetchLevelFile(level, fallback, how);
}

void ShellRoot::DownloadFile() {
    startLevelDownload(ssst, true, load_error);
}

void ShellRoot::CheckNextlevelValidate() {
    nssst = ssst + 1;
    if (nssst <= offlinecount || nssst > 100) return;
    if (levelFileStored(nssst)) return;
    DownloadnextlevelFile();
}

void ShellRoot::DownloadnextlevelFile() {
    startLevelDownload(nssst, false, false);
}

void ShellRoot::DeleteFile(int64_t level) {
    if (level <= offlinecount || level > 100) return;
    if (!levelFileStored(level)) return;
    if (Status s = ctx_.storage.remove(levelFileName(level)); !s)
        log("cannot delete a level file: " + s.error());
}

void ShellRoot::DeleteFileCheck(int64_t current) {
    for (size_t i = 0; i < DeleteCheckArray.size(); ++i) {
        int64_t k = DeleteCheckArray.at(i).asInt();
        if (k == current) continue;
        DeleteFile(k);
        Value kept = Value::newList();
        bool removed = false;
        for (size_t j = 0; j < download_completedArr.size(); ++j) {
            if (download_completedArr.at(j).asInt() == k)
                removed = true;
            else
                kept.push(download_completedArr.at(j));
        }
        if (removed) {
            // The same list, so the record keeps sharing it.
            auto list = download_completedArr.list();
            *list = *kept.list();
            sharedobj3.put("download_completedArr", download_completedArr);
        }
    }
}

void ShellRoot::homebtn_fun() {
    stopAllSounds();
    bgSoundFun();
    ClickSoundFun();
    ++pageGeneration;  // whatever the page started reports into nothing now
    ctx_.clock.cancel(drive);
    if (ssst > offlinecount) {
        ctx_.http.cancel(downloadLoader);
        DeleteFile(ssst);
    }
    panel("LoaderBar")->gotoAndStop(1);
    panel("LoaderBar1")->gotoAndStop(1);
    panel("Homebtn")->off(EventType::Tap, "homebtn_fun");
    panel("refresBtn")->off(EventType::Tap, "refFun");
    panel("refresBtn")->off(EventType::Tap, "retryDownload");
    ctx_.clock.after(500, token_, [this] { gotoPosition("gameselection"); });
}

void ShellRoot::myDelayedFunction() {
    if (positionLabel() == "game page") panel("weak")->setVisible(true);
}

}  // namespace bv
