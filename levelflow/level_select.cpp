// The level-select screen "gameselection" and its grid of 15 levels a page.
#include <algorithm>
#include <cstdlib>

#include "economy/economy.h"
#include "levelflow/levelflow.h"
#include "online/online.h"
#include "shell/saved_fields.h"
#include "shell/shell_root.h"

namespace bv {

VisualPtr LevelFlow::grid() const {
    return root_.panel("TotalLevel");
}

namespace {

// "L12" -> 12, "d7" -> 7; 0 for anything else ("d" of the end page included).
int64_t numberAfter(const std::string& name, char prefix) {
    if (name.size() < 2 || name.size() > 4 || name[0] != prefix) return 0;
    int64_t n = 0;
    for (size_t i = 1; i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9') return 0;
        n = n * 10 + (name[i] - '0');
    }
    return n >= 1 && n <= 100 ? n : 0;
}

}  // namespace

void LevelFlow::enterLevelSelect() {
    root_.outerfalse();
    if (!IEntered) {
        IEntered = true;
        root_.sharedobj3.put("IEntered", Value(true));
        root_.MainStorage();
    }
    CoinFun();
    root_.economy().InitDailyBonus();
    root_.panel("mcHint11PuzzleContainer")->setVisible(false);
    root_.economy().HpuzzKey.clear();
    root_.economy().BZoomID = 0;
    root_.economy().isHint1EnoughCoinAvaiable = false;
    root_.panel("mcSkipPuzzleContainer")->setVisible(false);
    root_.panel("earnbtn")->on(EventType::Press, "onEarnFun", [this](Event&) { onEarnFun(); });
    root_.panel("earnbtnkey")->on(EventType::Press, "onEarnFun4", [this](Event&) { onEarnFun4(); });
    root_.panel("keyTxt")->setText(Economy::keyText(root_.economy().NewTotalKeyCount));
    root_.panel("nointernet_popup")->setVisible(false);
    root_.panel("level_load_popup")->setVisible(false);
    showOfflineNote();
    root_.panel("downlolad_btn")->on(EventType::Tap, "Downloadlevelpopup", [this](Event&) {
        Downloadlevelpopup();
    });
    root_.bgSoundFun();
    root_.panel("privacy")->setVisible(false);
    urlstr.clear();
    Reward_ADS = false;
    Calc_total_levels();
    root_.panel("mcgameSelect1")->on(EventType::Tap, "showLeaderBoard", [this](Event&) {
        root_.online().showLeaderBoard();
    });
    root_.panel("prevBtn")->on(EventType::Tap, "prevFun", [this](Event&) { prevFun(); });
    root_.panel("nextBtn")->on(EventType::Tap, "nextFun", [this](Event&) { nextFun(); });
    root_.panel("hme")->on(EventType::Tap, "GotoTitle", [this](Event&) { GotoTitle(); });
    drawGridPage(int(Fframe));
    checkfun();
    grid()->on(EventType::Tap, "fun", [this](Event& e) { fun(e.target); });
    levelUnlock();
    root_.panel("settingmc")->on(EventType::Press, "settingmcfun", [this](Event&) {
        settingmcfun();
    });
    root_.online().createOnlinePopups();
    setoverridefun();
    LangChange();
    root_.panel("inviteshare")->on(EventType::Press, "invitepopuptrue", [this](Event&) {
        root_.online().invitepopuptrue();
    });
    root_.panel("sharebtn")->on(EventType::Press, "shareGameFun", [this](Event&) {
        shareGameFun();
    });
    root_.panel("moregames_mc")->on(EventType::Press, "moreFun", [this](Event&) { moreFun(); });
    root_.panel("Credit_popup")->setVisible(false);
    root_.panel("Credit")->on(EventType::Press, "showcredit", [this](Event&) { showcredit(); });
    VisualPtr news = root_.panel("news_btn");
    VisualPtr exm = news->child("exm");
    if (exm && !root_.online().get_now && root_.online().newGamelaunch == "YES")
        exm->setVisible(true);
    bool showNews = root_.levels_completed_totally >= 3;
    news->setVisible(showNews);
    if (exm) exm->setVisible(showNews);
    if (showNews) news->on(EventType::Press, "news_btnFun", [](Event&) {});
    root_.panel("support")->on(EventType::Press, "contactfn", [this](Event&) { contactfn(); });
}

void LevelFlow::drawGridPage(int state) {
    VisualPtr g = grid();
    if (state != 15 && (state < 1 || state > 7)) state = 1;
    g->gotoAndStop(state);
    if (state == 15) {
        for (const char* t : {"s", "d", "f"})
            if (auto v = g->child(t)) v->gotoAndStop(root_.languge);
        root_.panel("mcgameSelect")->setVisible(false);
        root_.panel("nextBtn")->setVisible(false);
        root_.panel("prevBtn")->setVisible(true);
        return;
    }
    Value done = root_.completedMap();
    int first = 15 * (state - 1) + 1, last = std::min(100, 15 * state);
    for (int n = first; n <= last; ++n) {
        VisualPtr button = g->child("L" + std::to_string(n));
        if (!button) continue;
        button->setChildrenTakePointer(false);
        if (auto t = button->child("Txt")) t->setText(std::to_string(n));
        VisualPtr mark = button->child("Mc");
        if (!mark) continue;
        mark->gotoAndStop(1);
        if (state >= 2 && listHolds(isAllreadyEnter_level, n)) mark->gotoAndStop(2);
        if (done.isMap() && done.get("Game" + std::to_string(n)).asBool()) mark->gotoAndStop(3);
        if (auto marker = mark->child("GMC")) marker->setVisible(n == ssnum);
    }
    root_.panel("nextBtn")->setVisible(true);
    root_.panel("prevBtn")->setVisible(state != 1);
}

void LevelFlow::checkfun() {
    root_.panel("prevBtn")->setVisible(true);
    root_.panel("nextBtn")->setVisible(true);
    int state = grid()->currentFrame();
    if (state == 1) root_.panel("prevBtn")->setVisible(false);
    if (state == 15) root_.panel("nextBtn")->setVisible(false);
    if (Fframe != 15) levelinitialState();
}

void LevelFlow::nextFun() {
    root_.ClickSoundFun();
    root_.panel("mcgameSelect")->setVisible(true);
    root_.panel("mcgameSelect1")->setVisible(true);
    int state = grid()->currentFrame();
    int next = state >= 7 ? 15 : state + 1;
    drawGridPage(next);
    Fframe = next;
    checkfun();
}

void LevelFlow::prevFun() {
    root_.ClickSoundFun();
    root_.panel("mcgameSelect")->setVisible(true);
    root_.panel("mcgameSelect1")->setVisible(true);
    int state = grid()->currentFrame();
    int prev = state == 15 ? 7 : std::max(1, state - 1);
    drawGridPage(prev);
    Fframe = prev;
    checkfun();
}

void LevelFlow::fun(Visual* touched) {
    root_.ClickSoundFun();
    if (!root_.online().IsOnlineLevelSheetLoaded) root_.online().online_level_Game();
    // The touched part decides: a level button or its download icon.
    for (Visual* v = touched; v && v != grid().get(); v = v->parent()) {
        if (int64_t n = numberAfter(v->name(), 'd')) {
            Downloadlevelclicked1(n);
            return;
        }
        if (int64_t n = numberAfter(v->name(), 'L')) {
            root_.ssst = n;
            ssnum = n;
            root_.sharedobj3.put("ssnum", Value(ssnum));
            root_.MainStorage();
            if (n <= offlinecount) urlstr = levelFileName(n);
            root_.gotoPosition("game page");
            return;
        }
    }
}

void LevelFlow::levelUnlock() {
    const size_t before = LevelOpenedArr.size();
    for (int n = 1; n <= 100; ++n) addOnce(LevelOpenedArr, n);
    // The record holds the same list; a list that grew is written now.
    root_.sharedobj3.put("LevelOpenedArr", LevelOpenedArr);
    if (LevelOpenedArr.size() != before) root_.MainStorage();
}

void LevelFlow::loadnext() {
    if (!root_.online().IsOnlineLevelSheetLoaded) root_.online().online_level_Game();
    if (root_.ssst != 0) {
        ssnum = root_.ssst;
        root_.sharedobj3.put("ssnum", Value(ssnum));
        root_.MainStorage();
    }
    if (root_.ssst <= offlinecount) urlstr = levelFileName(root_.ssst);
    addOnce(isAllreadyEnter_level, root_.ssst);
    root_.sharedobj3.put("isAllreadyEnter_level", isAllreadyEnter_level);
    root_.gotoPosition("game page");
}

void LevelFlow::GotoTitle() {
    root_.ClickSoundFun();
    root_.gotoPosition("title1");
}

void LevelFlow::showcredit() {
    root_.panel("Credit_popup")->setVisible(true);
    root_.online().promotionEntries();
    if (auto c = root_.panel("Credit_popup")->child("closebtn"))
        c->on(EventType::Press, "closecredit", [this](Event&) { closecredit(); });
}

void LevelFlow::closecredit() {
    root_.panel("Credit_popup")->setVisible(false);
}

void LevelFlow::CoinFun() {
    if (root_.positionLabel() == "gameselection")
        root_.panel("coinTxt")->setText(std::to_string(root_.totalCoins));
}

void LevelFlow::Calc_total_levels() {
    Value done = root_.completedMap();
    int64_t n = 0;
    for (int k = 1; k <= 100; ++k)
        if (done.isMap() && done.get("Game" + std::to_string(k)).asBool()) ++n;
    root_.levels_completed_totally = n;
}

}  // namespace bv
