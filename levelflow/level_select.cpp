// The level-select screen "gameselection" and its grid of 15 levels a page.
#include <algorithm>
#include <cstdlib>

#include "shell/saved_fields.h"
#include "shell/shell_root.h"

namespace bv {

namespace {

// "L12" -> 12, "d7" -> 7; 0 for anything else ("d" of the end page included).
int64_t numberAfter(const std::string& name, char prefix) {
    if (name.size() < 2 || name.size() > 4 || name[0] != prefix) return 0;
    int64_t n = 0;
    for (size_t i = 1; i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9') return 0;
        n = n * 10 + (name[i] - '0');
    }
    // Zero doubles as the no-match answer, so callers can test the result directly as a condition:
    // "L100" gives 100, while "L0" and "L101" both give 0.
    return n >= 1 && n <= 100 ? n : 0;
}

}  // namespace

void ShellRoot::enterLevelSelect() {
    outerfalse();
    if (!IEntered) {
        IEntered = true;
        sharedobj3.put("IEntered", Value(true));
        MainStorage();
    }
    CoinFun();
    InitDailyBonus();
    panel("mcHint11PuzzleContainer")->setVisible(false);
    HpuzzKey.clear();
    BZoomID = 0;
    isHint1EnoughCoinAvaiable = false;
    panel("mcSkipPuzzleContainer")->setVisible(false);
    panel("earnbtn")->on(EventType::Press, "onEarnFun", [this](Event&) { onEarnFun(); });
    panel("earnbtnkey")->on(EventType::Press, "onEarnFun4", [this](Event&) { onEarnFun4(); });
    panel("keyTxt")->setText(keyText(NewTotalKeyCount));
    panel("nointernet_popup")->setVisible(false);
    panel("level_load_popup")->setVisible(false);
    showOfflineNote();
    panel("downlolad_btn")->on(EventType::Tap, "Downloadlevelpopup", [this](Event&) {
        Downloadlevelpopup();
    });
    bgSoundFun();
    panel("privacy")->setVisible(false);
    // fun assigns urlstr only for levels up to offlinecount, so it is emptied on entry. Otherwise,
    // with offlinecount at 10, choosing level 3, coming back and tapping level 40 would carry
    // "Game3" along.
    urlstr.clear();
    Reward_ADS = false;
    Calc_total_levels();
    panel("mcgameSelect1")->on(EventType::Tap, "showLeaderBoard", [this](Event&) {
        showLeaderBoard();
    });
    panel("prevBtn")->on(EventType::Tap, "prevFun", [this](Event&) { prevFun(); });
    panel("nextBtn")->on(EventType::Tap, "nextFun", [this](Event&) { nextFun(); });
    panel("hme")->on(EventType::Tap, "GotoTitle", [this](Event&) { GotoTitle(); });
    // Fframe keeps the last page shown, so the player returns to it. The draw must come before
    // checkfun, which reads the page from the grid's current frame to set the arrows.
    drawGridPage(int(Fframe));
    checkfun();
    grid()->on(EventType::Tap, "fun", [this](Event& e) { fun(e.target); });
    levelUnlock();
    panel("settingmc")->on(EventType::Press, "settingmcfun", [this](Event&) { settingmcfun(); });
    createOnlinePopups();
    setoverridefun();
    LangChange();
    panel("inviteshare")->on(EventType::Press, "invitepopuptrue", [this](Event&) {
        invitepopuptrue();
    });
    panel("sharebtn")->on(EventType::Press, "shareGameFun", [this](Event&) { shareGameFun(); });
    panel("moregames_mc")->on(EventType::Press, "moreFun", [this](Event&) { moreFun(); });
    panel("Credit_popup")->setVisible(false);
    panel("Credit")->on(EventType::Press, "showcredit", [this](Event&) { showcredit(); });
    VisualPtr news = panel("news_btn");
    VisualPtr exm = news->child("exm");
    if (exm && !get_now && newGamelaunch == "YES") exm->setVisible(true);
    bool showNews = levels_completed_totally >= 3;
    news->setVisible(showNews);
    if (exm) exm->setVisible(showNews);
    if (showNews) news->on(EventType::Press, "news_btnFun", [](Event&) {});
    panel("support")->on(EventType::Press, "contactfn", [this](Event&) { contactfn(); });
}

// Draws one page: states 1 to 7 hold levels, 15 is the end page, and other values fall back to 1.
// Callers store the page in Fframe themselves; this method only moves the grid's frame.
void ShellRoot::drawGridPage(int state) {
    VisualPtr g = grid();
    if (state != 15 && (state < 1 || state > 7)) state = 1;
    g->gotoAndStop(state);
    if (state == 15) {
        for (const char* t : {"s", "d", "f"})
            if (auto v = g->child(t)) v->gotoAndStop(languge);
        panel("mcgameSelect")->setVisible(false);
        panel("nextBtn")->setVisible(false);
        panel("prevBtn")->setVisible(true);
        return;
    }
    Value done = completedMap();
    // State 2 gives levels 16 to 30. State 7 would run from 91 to 105, so the cap at 100 leaves
    // ten levels on it.
    int first = 15 * (state - 1) + 1, last = std::min(100, 15 * state);
    for (int n = first; n <= last; ++n) {
        VisualPtr button = g->child("L" + std::to_string(n));
        if (!button) continue;
        button->setChildrenTakePointer(false);
        if (auto t = button->child("Txt")) t->setText(std::to_string(n));
        VisualPtr mark = button->child("Mc");
        if (!mark) continue;
        // The later tests override the earlier ones: frame 1 by default, 2 for a level already
        // entered, 3 for a completed one. A level both entered and completed therefore ends on 3.
        // Page 1 leaves out the entered state.
        mark->gotoAndStop(1);
        if (state >= 2 && listHolds(isAllreadyEnter_level, n)) mark->gotoAndStop(2);
        if (done.isMap() && done.get("Game" + std::to_string(n)).asBool()) mark->gotoAndStop(3);
        if (auto marker = mark->child("GMC")) marker->setVisible(n == ssnum);
    }
    panel("nextBtn")->setVisible(true);
    panel("prevBtn")->setVisible(state != 1);
}

void ShellRoot::checkfun() {
    panel("prevBtn")->setVisible(true);
    panel("nextBtn")->setVisible(true);
    int state = grid()->currentFrame();
    if (state == 1) panel("prevBtn")->setVisible(false);
    if (state == 15) panel("nextBtn")->setVisible(false);
    // This tests Fframe, not the grid's frame read above, so nextFun and prevFun assign Fframe
    // before they call. With the old value, going from 7 to 15 would still run levelinitialState
    // on the end page.
    if (Fframe != 15) levelinitialState();
}

void ShellRoot::nextFun() {
    ClickSoundFun();
    // Shown before the draw, because drawing state 15 hides mcgameSelect again; in the opposite
    // order it would stay visible on the end page.
    panel("mcgameSelect")->setVisible(true);
    panel("mcgameSelect1")->setVisible(true);
    int state = grid()->currentFrame();
    int next = state >= 7 ? 15 : state + 1;
    drawGridPage(next);
    Fframe = next;
    checkfun();
}

void ShellRoot::prevFun() {
    ClickSoundFun();
    panel("mcgameSelect")->setVisible(true);
    panel("mcgameSelect1")->setVisible(true);
    int state = grid()->currentFrame();
    int prev = state == 15 ? 7 : std::max(1, state - 1);
    drawGridPage(prev);
    Fframe = prev;
    checkfun();
}

void ShellRoot::fun(Visual* touched) {
    ClickSoundFun();
    if (!IsOnlineLevelSheetLoaded) online_level_Game();
    // The touched part decides: a level button or its download icon.
    for (Visual* v = touched; v && v != grid().get(); v = v->parent()) {
        // The walk climbs from the touched part towards the grid and the nearest matching name
        // wins, so a tap on "d7" asks for the download of level 7 and returns without changing
        // screen. A tap that meets neither name selects nothing.
        if (int64_t n = numberAfter(v->name(), 'd')) {
            Downloadlevelclicked1(n);
            return;
        }
        if (int64_t n = numberAfter(v->name(), 'L')) {
            ssst = n;
            ssnum = n;
            sharedobj3.put("ssnum", Value(ssnum));
            MainStorage();
            if (n <= offlinecount) urlstr = levelFileName(n);
            gotoPosition("game page");
            return;
        }
    }
}

void ShellRoot::levelUnlock() {
    // Comparing sizes is enough because addOnce can only lengthen the list: an empty one grows to
    // 100 and is written, a full one stays at 100 and costs no write.
    const size_t before = LevelOpenedArr.size();
    for (int n = 1; n <= 100; ++n) addOnce(LevelOpenedArr, n);
    // The record holds the same list; a list that grew is written now.
    sharedobj3.put("LevelOpenedArr", LevelOpenedArr);
    if (LevelOpenedArr.size() != before) MainStorage();
}

void ShellRoot::loadnext() {
    if (!IsOnlineLevelSheetLoaded) online_level_Game();
    if (ssst != 0) {
        ssnum = ssst;
        sharedobj3.put("ssnum", Value(ssnum));
        MainStorage();
    }
    if (ssst <= offlinecount) urlstr = levelFileName(ssst);
    addOnce(isAllreadyEnter_level, ssst);
    sharedobj3.put("isAllreadyEnter_level", isAllreadyEnter_level);
    gotoPosition("game page");
}

void ShellRoot::GotoTitle() {
    ClickSoundFun();
    gotoPosition("title1");
}

void ShellRoot::showcredit() {
    panel("Credit_popup")->setVisible(true);
    promotionEntries();
    if (auto c = panel("Credit_popup")->child("closebtn"))
        c->on(EventType::Press, "closecredit", [this](Event&) { closecredit(); });
}

void ShellRoot::closecredit() {
    panel("Credit_popup")->setVisible(false);
}

void ShellRoot::CoinFun() {
    // The check lets CoinFun be called from any screen: away from level select it leaves the text
    // untouched.
    if (positionLabel() == "gameselection") panel("coinTxt")->setText(std::to_string(totalCoins));
}

// Counts afresh from the completed map instead of adding one per completion, so replaying a level
// does not raise the total. If the record is not a map, the total becomes 0.
void ShellRoot::Calc_total_levels() {
    Value done = completedMap();
    int64_t n = 0;
    for (int k = 1; k <= 100; ++k)
        if (done.isMap() && done.get("Game" + std::to_string(k)).asBool()) ++n;
    levels_completed_totally = n;
}

}  // namespace bv
