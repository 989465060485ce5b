// Balances and every display of them, the beginner or expert question, the
// help prices, and the popups a completed level may bring.
#include <charconv>

#include "runtime/settings.h"
#include "shell/shell_root.h"

namespace bv {

std::string ShellRoot::keyText(double keys) {
    if (keys == static_cast<double>(static_cast<int64_t>(keys)))
        return std::to_string(static_cast<int64_t>(keys));
    // The shortest form that reads back the same: 0.5, not 0.500000.
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, keys);
    return std::string(buf, r.ptr);
}

// Every coin and key display that is showing takes the balances, then they
// are saved.
void ShellRoot::updateCoins() {
    const std::string screen = positionLabel();
    const std::string coins = std::to_string(totalCoins), keys = keyText(NewTotalKeyCount);
    const bool home = screen == "title1", select = screen == "gameselection",
               page = screen == "game page";
    auto show = [](const VisualPtr& v, const char* name, const std::string& text) {
        if (VisualPtr t = v ? v->child(name) : nullptr) t->setText(text);
    };
    if (panel("Daily_Gift")->visible()) {
        show(panel("Daily_Gift"), "txtCoins", coins);
        show(panel("Daily_Gift"), "txtKeys", keys);
    }
    if (select) panel("keyTxt")->setText(keys);
    RoomClip* room = MainRefMc ? &MainRefMc->gameMc() : nullptr;
    const bool roomEnded = room && room->currentLabel() == "end";
    // The level page's own plate, shown or not: right whenever it shows.
    panel("earnbtn1")->setText(coins);
    if (page && room && !roomEnded) {
        // Levels past the online count carry their coin text on the room clip.
        VisualPtr holder = ssst <= onlineLevel_released ? room->mcGamePlayUI() : room->visual();
        if (VisualPtr b = holder ? holder->child("earnbtn1") : nullptr) show(b, "txtCoins", coins);
    }
    if (position() >= 9) updateCoinsHint1Puzzle();
    if ((home || select || page) && panel("mcEarnCoins")->visible()) {
        show(panel("mcEarnCoins"), "txtCoins", coins);
        show(panel("mcEarnCoins"), "txtCoins2", keys);
    }
    if (home) {
        panel("txtCoins")->setText(coins);
        panel("txtCoins2")->setText(keys);
    }
    // Panels that show the balance beside what they sell or give.
    if (VisualPtr walk = panel("mcWalkthrough"); walk->visible()) show(walk, "txtCoins", coins);
    // The reward box's own count moves with its coin flight after the claim.
    if (VisualPtr box = panel("RewardBox"); box->visible())
        if (VisualPtr clm = box->child("clm"); !clm || clm->currentFrame() == 1)
            show(box, "coinTxt", coins);
    if (room) {
        if (roomEnded) {
            if (VisualPtr screenView = room->mcGameCong()) show(screenView, "txtCoins", coins);
        } else {
            room->updateCoins();
        }
    }
    sharedobj3.put("tcoin", Value(totalCoins));
    sharedobj3.put("NewTotalKeyCount", Value(NewTotalKeyCount));
    MainStorage();
    if (select) CoinFun();
}

void ShellRoot::Begpop_Fun() {
    VisualPtr pop = panel("beginner_pop");
    pop->setVisible(true);
    Begpop_var = true;
    sharedobj3.put("Begpop_var", Value(true));
    for (const char* t : {"txt1", "txt2", "txt3", "txt4"})
        if (auto v = pop->child(t)) v->gotoAndStop(languge);
    // Level 1's free video is promised only where there is one to give;
    // without it the beginner hears of the hints instead.
    const bool video = !ctx_.settings.item("arrWalkthroughUrl_Russia", 1).empty();
    if (auto v = pop->child("txt2")) v->setVisible(video);
    if (auto v = pop->child("txt4")) v->setVisible(!video);
    if (auto b = pop->child("beginer"))
        b->on(EventType::Tap, "begginerFun", [this](Event&) { begginerFun(); });
    if (auto b = pop->child("expert"))
        b->on(EventType::Tap, "expertFun", [this](Event&) { expertFun(); });
}

void ShellRoot::begginerFun() {
    ClickSoundFun();
    Beginner_var = true;
    sharedobj3.put("Beginner_var", Value(true));
    MainStorage();
    panel("beginner_pop")->setVisible(false);
    if (auto b = panel("beginner_pop")->child("beginer")) b->off(EventType::Tap, "begginerFun");
}

void ShellRoot::initValue() {
    bool veteran = levels_completed_totally > 25;
    REQUIRED_WALKTHROUGH_COINS = veteran ? 20 : 10;
    REQUIRED_HINT_PUZZLE_COINS = 5;
}

}  // namespace bv

namespace bv {

// Social pages every seventh level, until all three were opened.
void ShellRoot::socialPop() {
    if (VisualPtr pop = panel("socialPopUps")->child("popMc"))
        for (const char* t : {"txt1", "txt2"})
            if (VisualPtr v = pop->child(t)) v->gotoAndStop(languge);
    if (ssst % 7 != 0 || (socA && socB && socC)) return;
    waitForCompletionPopup(panel("socialPopUps"),
                           [this] { panel("socialPopUps")->setVisible(true); },
                           {"mcClose", "closebtn"});
}

void ShellRoot::ratemepopfun() {
    VisualPtr pop = panel("ratemepanel");
    pop->setVisible(true);
    pop->gotoAndStop(2);
    for (const char* b : {"yes", "no"})
        if (VisualPtr button = pop->child(b))
            if (VisualPtr label = button->child("txt")) {
                label->setTakesPointer(false);
                label->gotoAndStop(languge);
            }
    for (const char* t : {"txt1", "txt2", "txt3"})
        if (VisualPtr v = pop->child(t)) v->gotoAndStop(languge);
    if (VisualPtr y = pop->child("yes"))
        y->on(EventType::Press, "yesfunn", [this](Event&) { yesfunn(); });
    if (VisualPtr n = pop->child("no"))
        n->on(EventType::Press, "nofunn", [this](Event&) { nofunn(); });
}

void ShellRoot::yesfunn() {
    logRatingEvent("RATEUS_YES");
    panel("ratemepanel")->setVisible(false);
    panel("ratemepanel")->gotoAndStop(1);
    ReviewPrompt* review = ctx_.services.reviewPrompt.get();
    if (review && review->supported()) {
        ratemeshowyes = true;
        sharedobj3.put("ratemeshowyes", Value(true));
        review->requestReview();
    }  // otherwise asked again after the next level
    nextCompletionPopup();
}

void ShellRoot::nofunn() {
    logRatingEvent("RATEUS_NO");
    panel("ratemepanel")->setVisible(false);
    panel("ratemepanel")->gotoAndStop(1);
    nextCompletionPopup();
}

}  // namespace bv
