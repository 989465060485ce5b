// Booking a level's completion, the level-end reward box, leaving a level and
// going on to the next one.
#include <algorithm>

#include "runtime/settings.h"
#include "runtime/sound.h"
#include "shell/saved_fields.h"
#include "shell/shell_root.h"

namespace bv {

namespace {
// Builds the per-level keys of the completed map. For level 7, Game7 is set when the level is
// booked and Rew7 only when its reward is claimed, so a finished level can still have its reward
// open.
std::string keyOf(const char* stem, int64_t n) {
    return stem + std::to_string(n);
}
// Scene labels at which MainMenu skips CheckNetBeforeSave; the level's data is stored there all
// the same.
const char* notInPlayWhenLeaving[] = {"add", "start", "inst", "end", "empty"};
}  // namespace

// Adds to the level's running count, which lasts until a reward claim, or a completion without a
// reward box, sets it to zero. Levels outside 1 to 100 have no slot and are ignored.
void ShellRoot::CalculateCoinsSpent(int64_t coins) {
    if (ssst < 1 || ssst > 100) return;
    int64_t spent = SpentCount.at(size_t(ssst)).asInt(0);
    SpentCount.set(size_t(ssst), Value(addCoins(spent, coins)));
    sharedobj3.put("SpentCount", SpentCount);
}

// A tenth of the coins spent, rounded down, but at least 5: 30 spent gives 5, 128 gives 12.
int64_t ShellRoot::NumofRewardsGiven(int64_t spent) { return std::max<int64_t>(5, spent / 10); }

// The argument is ignored: the level booked is ssst. The order matters, since the reward is worked
// out before the spent count may be cleared, and popups are released only at the end.
void ShellRoot::shared_object(int64_t) {
    int64_t n = ssst;
    Value done = completedMap();
    DatabaseRequest(n, 100);
    DatabaseRequest1(n, "completed");
    reward_available = !done.has(keyOf("Rew", n));
    // The level-complete screen picks its promotion box by reward_available.
    DeleteCheckArray.push(Value(n));
    sharedobj3.put("DeleteCheckArray", DeleteCheckArray);
    if (completed_levels_delete) DeleteFileCheck(n);
    // The popups that follow wait until the booking is done and the reward
    // box, when it opens, has been claimed.
    dropCompletionPopups();
    // Must come after dropCompletionPopups, which lowers this flag. While it is up,
    // waitForCompletionPopup only queues, so nothing raised during the booking appears early.
    holdCompletionPopups = true;
    More_object();
    socialPop();
    int64_t spent = SpentCount.at(size_t(n)).asInt(0);
    _numRewards = NumofRewardsGiven(spent);
    logSpendCoinsEvent(std::to_string(spent), std::to_string(n));
    // Level 100 gets no box, nor does a level whose reward was claimed before. A level finished
    // but never claimed gets it again.
    const bool rewardBox = n < 100 && !done.has(keyOf("Rew", n));
    // With the box open the count waits for the claim: a stop before it
    // keeps what the next completion pays.
    if (!rewardBox) {
        SpentCount.set(size_t(n), Value(0));
        sharedobj3.put("SpentCount", SpentCount);
    }
    done.put(keyOf("Game", n), Value(true));
    sharedobj3.put("completed", done);
    Calc_total_levels();
    sharedobj3.put("levels_completed_totally", Value(std::to_string(levels_completed_totally)));
    GameServices* games = ctx_.services.gameServices.get();
    if (games && games->supported()) {
        if (isConnectedToGames) {
            submitScore();
        } else if (n % 4 == 0) {
            // Players not signed in are asked only after every fourth level: 4, 8, 12 and so on.
            // The texts are set when the popup shows, in the language current by then.
            waitForCompletionPopup(panel("loginpopup"),
                                   [this] {
                                       VisualPtr login = panel("loginpopup");
                                       for (const char* t : {"txt1", "txt2"})
                                           if (auto v = login->child(t)) v->gotoAndStop(languge);
                                       if (auto b = login->child("loginBtn"))
                                           if (auto t = b->child("txt")) t->gotoAndStop(languge);
                                       login->setVisible(true);
                                   },
                                   {"clbtn", "loginBtn"});
        }
    }
    MainStorage();
    logLevelEndEvent(n);
    CheckNetBeforeSave();
    holdCompletionPopups = false;
    if (rewardBox) {
        newrewardfun();
        // The box opens outside the queue, so it is entered here as the popup that is up. Later
        // requests then wait until Addnewreward calls nextCompletionPopup.
        completionPopup = panel("RewardBox");  // until its coin flight has ended
    } else {
        nextCompletionPopup();
    }
    ctx_.clock.after(300, token_, [this] { bgSoundFunCong(); });
}

void ShellRoot::waitForCompletionPopup(VisualPtr view, std::function<void()> show,
                                       std::vector<std::string> closers) {
    waitingPopups.push_back({std::move(view), std::move(show), std::move(closers)});
    // A popup that has been hidden no longer counts as up, even if completionPopup still points to
    // it, so it cannot block the queue.
    const bool oneUp = completionPopup && completionPopup->visible();
    if (!oneUp && !holdCompletionPopups) nextCompletionPopup();
}

// The popup that was up has been answered (or never came): the next one shows.
void ShellRoot::nextCompletionPopup() {
    completionPopup.reset();
    if (waitingPopups.empty()) return;
    WaitingPopup next = std::move(waitingPopups.front());
    // Taken off the queue before show() runs, so a call back into the queue from there cannot show
    // the same popup twice.
    waitingPopups.erase(waitingPopups.begin());
    completionPopup = next.view;
    next.show();
    // A popup answered by its own handlers: once one of them has hidden it,
    // the next one follows.
    for (const std::string& name : next.closers)
        if (VisualPtr b = next.view ? next.view->child(name) : nullptr)
            // The button lives in the popup: held weakly, or the two keep each other alive.
            b->on(EventType::Tap, "nextCompletionPopup",
                  [this, weak = std::weak_ptr<Visual>(next.view)](Event&) {
                      // Put off until the tap's other handlers have run, as one of them does the
                      // hiding. A popup still visible stays current, and one already replaced
                      // fails the comparison, so two taps cannot skip a waiting popup.
                      ctx_.clock.after(0, token_, [this, weak] {
                          VisualPtr view = weak.lock();
                          if (view && completionPopup == view && !view->visible())
                              nextCompletionPopup();
                      });
                  });
}

// Forgets the popups but hides none: a view already on screen stays until something else closes
// it.
void ShellRoot::dropCompletionPopups() {
    waitingPopups.clear();
    completionPopup.reset();
    holdCompletionPopups = false;
}

void ShellRoot::newrewardfun() {
    VisualPtr box = panel("RewardBox");
    box->setVisible(true);
    DailyReward_promo_init1(box);
    Daily_promo_init1(box);
    localise(box->child("promo_mc1"));
    localise(box->child("promo_mc"));
    // _numRewards must be set by now; shared_object does so before opening the box. No coins are
    // paid here.
    RewardClmCoins = _numRewards;
    box->gotoAndStop(1);
    if (auto t = box->child("r2")) t->setText(std::to_string(RewardClmCoins));
    // With a reward of 12, r2 reads 12 and r3 reads 17.
    if (auto t = box->child("r3")) t->setText(std::to_string(RewardClmCoins + 5));
    if (auto t = box->child("coinTxt")) t->setText(std::to_string(totalCoins));
    for (const char* t : {"txt1", "txt2", "txt3", "ortxt", "watchAD"})
        if (auto v = box->child(t)) v->gotoAndStop(languge);
    if (auto clm = box->child("clm")) {
        clm->gotoAndStop(1);
        if (auto label = clm->child("clm")) label->gotoAndStop(languge);
        clm->on(EventType::Press, "newclaimrewardfun", [this](Event&) { newclaimrewardfun(); });
    }
    if (auto w = box->child("watchAD"))
        w->on(EventType::Press, "newwatchadfun", [this](Event&) { newwatchadfun(); });
    if (auto coin = box->child("coinB")) {
        coin->gotoAndStop(1);
        // The flight ends at frame 28, or at the last frame of a shorter clip: 40 frames stop at
        // 28, 20 frames at 20.
        coin->addFrameScript(std::min(28, coin->totalFrames()), [this](Visual& v) {
            v.stop();
            Addnewreward();
        });
    }
}

void ShellRoot::newclaimrewardfun() {
    VisualPtr box = panel("RewardBox");
    if (auto clm = box->child("clm")) {
        clm->gotoAndStop(2);
        if (auto label = clm->child("clm")) label->gotoAndStop(languge);
        // Both offers are disconnected before anything is paid, so a second press cannot pay twice
        // or start the video after the claim.
        clm->off(EventType::Press, "newclaimrewardfun");
    }
    if (auto w = box->child("watchAD")) w->off(EventType::Press, "newwatchadfun");
    // Balance, claimed mark and spent count are all settled before the animation starts, so
    // leaving during the coin flight does not undo the claim.
    totalCoins = addCoins(totalCoins, _numRewards);
    completedMap().put(keyOf("Rew", ssst), Value(true));
    if (ssst >= 1 && ssst <= 100) {
        SpentCount.set(size_t(ssst), Value(0));
        sharedobj3.put("SpentCount", SpentCount);
    }
    MainStorage();
    coinSound();
    VisualPtr coin = box->child("coinB");
    if (coin && coin->totalFrames() > 1) {
        coin->setVisible(true);
        coin->gotoAndPlay(2);
    } else {
        // A coin of one frame has no flight whose end could close the box, so the closing step is
        // called directly.
        ctx_.clock.after(0, token_, [this] { Addnewreward(); });
    }
    CheckNetBeforeSave();
    updateCoins();
}

// Pays nothing and leaves the reward unclaimed; it only sets the flags and then asks for the
// video.
void ShellRoot::newwatchadfun() {
    if (auto p = panel("RewardBox")->child("pros")) {
        p->setVisible(true);
        p->gotoAndPlay(2);
    }
    // The box promises coins for its video.
    videoForRewardBox = true;
    InLevel = false;
    displayIncentivizedAd();
}

// Adds no coins, as the claim already has. It refreshes the text, then hides the box before the
// next popup may show, so the two do not overlap.
void ShellRoot::Addnewreward() {
    if (auto t = panel("RewardBox")->child("coinTxt")) t->setText(std::to_string(totalCoins));
    ctx_.clock.after(300, token_, [this] {
        panel("RewardBox")->setVisible(false);
        bgSoundFunCong();
        nextCompletionPopup();
    });
}

void ShellRoot::MainMenu() {
    // First, so that no popup still waiting comes up over the grid.
    dropCompletionPopups();
    stopAllSounds();
    outerfalse();
    panel("pauseMc")->setVisible(false);
    // Ownership moves to a local: MainRefMc is null for everything called from here on, while the
    // level itself lives until its data is stored and it is unloaded.
    std::unique_ptr<LevelRoot> level = std::move(MainRefMc);
    if (level) {
        RoomClip& room = level->gameMc();
        // A level left before its start scene made the save holder has no
        // record to store yet.
        if (room.hasSaveHolder()) {
            Value data = room.saveData();
            storeData1(&data);
        }
        level->visual()->removeFromParent();
        std::string label = room.currentLabel();
        bool inPlay = std::none_of(std::begin(notInPlayWhenLeaving), std::end(notInPlayWhenLeaving),
                                   [&](const char* l) { return label == l; });
        if (inPlay) CheckNetBeforeSave();
    }
    bgSoundFun();
    if (level) level->unload();
    level.reset();
    panel("earnbtn1")->setVisible(false);
    gotoPosition("gameselection");
    // Last, because the next level may load only once the old one is gone and the grid is in
    // place.
    if (nextFin) NextLevell();
}

void ShellRoot::NextLevell() {
    // Cleared at once, or the next plain return to the grid would jump ahead too.
    nextFin = false;
    // 99 goes to 100, and 100 stays at 100.
    ssst = std::min<int64_t>(ssst + 1, 100);
    setFframe();
    MainStorage();
    ssnum = ssst;
    sharedobj3.put("ssnum", Value(ssnum));
    loadnext();
}

}  // namespace bv
