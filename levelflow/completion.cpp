// Booking a level's completion, the level-end reward box, leaving a level and
// going on to the next one.
#include <algorithm>

#include "economy/economy.h"
#include "levelflow/levelflow.h"
#include "online/online.h"
#include "runtime/settings.h"
#include "runtime/sound.h"
#include "shell/saved_fields.h"
#include "shell/shell_root.h"

namespace bv {

namespace {
std::string keyOf(const char* stem, int64_t n) {
    return stem + std::to_string(n);
}
const char* notInPlayWhenLeaving[] = {"add", "start", "inst", "end", "empty"};
}  // namespace

void LevelFlow::CalculateCoinsSpent(int64_t coins) {
    if (root_.ssst < 1 || root_.ssst > 100) return;
    int64_t spent = SpentCount.at(size_t(root_.ssst)).asInt(0);
    SpentCount.set(size_t(root_.ssst), Value(addCoins(spent, coins)));
    root_.sharedobj3.put("SpentCount", SpentCount);
}

int64_t LevelFlow::NumofRewardsGiven(int64_t spent) {
    return std::max<int64_t>(5, spent / 10);
}

void LevelFlow::shared_object(int64_t) {
    int64_t n = root_.ssst;
    Value done = root_.completedMap();
    root_.DatabaseRequest(n, 100);
    root_.DatabaseRequest1(n, "completed");
    root_.reward_available = !done.has(keyOf("Rew", n));
    // The level-complete screen picks its promotion box by reward_available.
    DeleteCheckArray.push(Value(n));
    root_.sharedobj3.put("DeleteCheckArray", DeleteCheckArray);
    if (completed_levels_delete) DeleteFileCheck(n);
    // The popups that follow wait until the booking is done and the reward
    // box, when it opens, has been claimed.
    dropCompletionPopups();
    holdCompletionPopups = true;
    More_object();
    root_.economy().socialPop();
    int64_t spent = SpentCount.at(size_t(n)).asInt(0);
    _numRewards = NumofRewardsGiven(spent);
    root_.online().logSpendCoinsEvent(std::to_string(spent), std::to_string(n));
    const bool rewardBox = n < 100 && !done.has(keyOf("Rew", n));
    // With the box open the count waits for the claim: a stop before it
    // keeps what the next completion pays.
    if (!rewardBox) {
        SpentCount.set(size_t(n), Value(0));
        root_.sharedobj3.put("SpentCount", SpentCount);
    }
    done.put(keyOf("Game", n), Value(true));
    root_.sharedobj3.put("completed", done);
    Calc_total_levels();
    root_.sharedobj3.put("levels_completed_totally",
                         Value(std::to_string(root_.levels_completed_totally)));
    GameServices* games = ctx_.services.gameServices.get();
    if (games && games->supported()) {
        if (root_.online().isConnectedToGames) {
            root_.online().submitScore();
        } else if (n % 4 == 0) {
            waitForCompletionPopup(root_.panel("loginpopup"),
                                   [this] {
                                       VisualPtr login = root_.panel("loginpopup");
                                       for (const char* t : {"txt1", "txt2"})
                                           if (auto v = login->child(t))
                                               v->gotoAndStop(root_.languge);
                                       if (auto b = login->child("loginBtn"))
                                           if (auto t = b->child("txt"))
                                               t->gotoAndStop(root_.languge);
                                       login->setVisible(true);
                                   },
                                   {"clbtn", "loginBtn"});
        }
    }
    root_.MainStorage();
    root_.online().logLevelEndEvent(n);
    root_.CheckNetBeforeSave();
    holdCompletionPopups = false;
    if (rewardBox) {
        newrewardfun();
        completionPopup = root_.panel("RewardBox");  // until its coin flight has ended
    } else {
        nextCompletionPopup();
    }
    ctx_.clock.after(300, token_, [this] { root_.bgSoundFunCong(); });
}

void LevelFlow::waitForCompletionPopup(VisualPtr view, std::function<void()> show,
                                       std::vector<std::string> closers) {
    waitingPopups.push_back({std::move(view), std::move(show), std::move(closers)});
    const bool oneUp = completionPopup && completionPopup->visible();
    if (!oneUp && !holdCompletionPopups) nextCompletionPopup();
}

// The popup that was up has been answered (or never came): the next one shows.
void LevelFlow::nextCompletionPopup() {
    completionPopup.reset();
    if (waitingPopups.empty()) return;
    WaitingPopup next = std::move(waitingPopups.front());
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
                      ctx_.clock.after(0, token_, [this, weak] {
                          VisualPtr view = weak.lock();
                          if (view && completionPopup == view && !view->visible())
                              nextCompletionPopup();
                      });
                  });
}

void LevelFlow::dropCompletionPopups() {
    waitingPopups.clear();
    completionPopup.reset();
    holdCompletionPopups = false;
}

void LevelFlow::newrewardfun() {
    VisualPtr box = root_.panel("RewardBox");
    box->setVisible(true);
    root_.online().DailyReward_promo_init1(box);
    root_.online().Daily_promo_init1(box);
    localise(box->child("promo_mc1"));
    localise(box->child("promo_mc"));
    RewardClmCoins = _numRewards;
    box->gotoAndStop(1);
    if (auto t = box->child("r2")) t->setText(std::to_string(RewardClmCoins));
    if (auto t = box->child("r3")) t->setText(std::to_string(RewardClmCoins + 5));
    if (auto t = box->child("coinTxt")) t->setText(std::to_string(root_.totalCoins));
    for (const char* t : {"txt1", "txt2", "txt3", "ortxt", "watchAD"})
        if (auto v = box->child(t)) v->gotoAndStop(root_.languge);
    if (auto clm = box->child("clm")) {
        clm->gotoAndStop(1);
        if (auto label = clm->child("clm")) label->gotoAndStop(root_.languge);
        clm->on(EventType::Press, "newclaimrewardfun", [this](Event&) { newclaimrewardfun(); });
    }
    if (auto w = box->child("watchAD"))
        w->on(EventType::Press, "newwatchadfun", [this](Event&) { newwatchadfun(); });
    if (auto coin = box->child("coinB")) {
        coin->gotoAndStop(1);
        coin->addFrameScript(std::min(28, coin->totalFrames()), [this](Visual& v) {
            v.stop();
            Addnewreward();
        });
    }
}

void LevelFlow::newclaimrewardfun() {
    VisualPtr box = root_.panel("RewardBox");
    if (auto clm = box->child("clm")) {
        clm->gotoAndStop(2);
        if (auto label = clm->child("clm")) label->gotoAndStop(root_.languge);
        clm->off(EventType::Press, "newclaimrewardfun");
    }
    if (auto w = box->child("watchAD")) w->off(EventType::Press, "newwatchadfun");
    root_.totalCoins = addCoins(root_.totalCoins, _numRewards);
    root_.completedMap().put(keyOf("Rew", root_.ssst), Value(true));
    if (root_.ssst >= 1 && root_.ssst <= 100) {
        SpentCount.set(size_t(root_.ssst), Value(0));
        root_.sharedobj3.put("SpentCount", SpentCount);
    }
    root_.MainStorage();
    root_.coinSound();
    VisualPtr coin = box->child("coinB");
    if (coin && coin->totalFrames() > 1) {
        coin->setVisible(true);
        coin->gotoAndPlay(2);
    } else {
        ctx_.clock.after(0, token_, [this] { Addnewreward(); });
    }
    root_.CheckNetBeforeSave();
    root_.economy().updateCoins();
}

void LevelFlow::newwatchadfun() {
    if (auto p = root_.panel("RewardBox")->child("pros")) {
        p->setVisible(true);
        p->gotoAndPlay(2);
    }
    // The box promises coins for its video.
    root_.economy().videoForRewardBox = true;
    root_.economy().InLevel = false;
    root_.economy().displayIncentivizedAd();
}

void LevelFlow::Addnewreward() {
    if (auto t = root_.panel("RewardBox")->child("coinTxt"))
        t->setText(std::to_string(root_.totalCoins));
    ctx_.clock.after(300, token_, [this] {
        root_.panel("RewardBox")->setVisible(false);
        root_.bgSoundFunCong();
        nextCompletionPopup();
    });
}

void LevelFlow::MainMenu() {
    dropCompletionPopups();
    root_.stopAllSounds();
    root_.outerfalse();
    root_.panel("pauseMc")->setVisible(false);
    std::unique_ptr<LevelRoot> level = std::move(MainRefMc);
    if (level) {
        RoomClip& room = level->gameMc();
        // A level left before its start scene made the save holder has no
        // record to store yet.
        if (room.hasSaveHolder()) {
            Value data = room.saveData();
            root_.storeData1(&data);
        }
        level->visual()->removeFromParent();
        std::string label = room.currentLabel();
        bool inPlay = std::none_of(std::begin(notInPlayWhenLeaving), std::end(notInPlayWhenLeaving),
                                   [&](const char* l) { return label == l; });
        if (inPlay) root_.CheckNetBeforeSave();
    }
    root_.bgSoundFun();
    if (level) level->unload();
    level.reset();
    root_.panel("earnbtn1")->setVisible(false);
    root_.gotoPosition("gameselection");
    if (nextFin) NextLevell();
}

void LevelFlow::NextLevell() {
    nextFin = false;
    root_.ssst = std::min<int64_t>(root_.ssst + 1, 100);
    setFframe();
    root_.MainStorage();
    ssnum = root_.ssst;
    root_.sharedobj3.put("ssnum", Value(ssnum));
    loadnext();
}

}  // namespace bv
