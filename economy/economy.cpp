// The coins subsystem's object and its saved fields; balances and every
// display of them, the beginner or expert question, the help prices, and the
// popups a completed level may bring.
#include "economy/economy.h"

#include <charconv>

#include "levelflow/levelflow.h"
#include "online/online.h"
#include "runtime/settings.h"
#include "shell/saved_fields.h"
#include "shell/shell_root.h"

namespace bv {

Economy::Economy(ShellRoot& root) : root_(root), ctx_(root.context()), token_(root.token()) {}
Economy::~Economy() = default;

void Economy::addSavedFields(SavedFieldTable& t) {
    using Kind = SavedField::Kind;
    using Entries = SavedField::Entries;
    // Restored by steps of their own; the balance and the paid hints are the
    // ones levels read on the root.
    t.count("tcoin", &root_.totalCoins, 0, double(kMaxCoins), false).saturates = true;
    t.list("SarrShownHint", &SarrShownHint, Entries::Texts, false);
    t.list("ZSarrShownHint", &root_.ZSarrShownHint, Entries::Texts, false);
    t.add("hintvar", &root_.hintvar, Kind::Boolean, false);
    t.list("arrWalkthroughEnabled", &arrWalkthroughEnabled, Entries::Levels, false);
    // The general step.
    t.real("NewTotalKeyCount", &NewTotalKeyCount, 0, kMaxKeys).saturates = true;
    // The glow of each level, as the common UI reads it on the root.
    t.count("freeGlow", &root_.freeGlow, 0, 100);
    t.list("arrGliterEnabled", &root_.arrGliterEnabled, Entries::Levels);
    t.list("arrGlitercoindeducted", &root_.arrGlitercoindeducted, Entries::Levels);
    t.add("Beginner_var", &Beginner_var, Kind::Boolean);
    t.add("Expert_var", &Expert_var, Kind::Boolean);
    t.add("Begpop_var", &Begpop_var, Kind::Boolean);
    t.add("ratemeshowyes", &ratemeshowyes, Kind::Boolean);
    t.add("gift_Timer_checked", &gift_Timer_checked, Kind::Boolean);
    t.real("gift_opened_server_Time", &gift_opened_server_Time, 0, t.kTimeMs / 1000);
    static const char* coinKeys[] = {"",          "FreeCoin1", "FreeCoin2",
                                     "FreeCoin3", "FreeCoin4", "FreeCoin5"};
    static const char* keyKeys[] = {"", "FreeKey1", "FreeKey2", "FreeKey3", "FreeKey4", "FreeKey5"};
    for (int k = 1; k <= 5; ++k) t.add(coinKeys[k], &FreeCoin[k], Kind::Boolean);
    for (int k = 1; k <= 5; ++k) t.add(keyKeys[k], &FreeKey[k], Kind::Boolean);
    t.count("videoadcount", &videoadcount, 0, t.kBig);
    t.count("videokeyadcount", &videokeyadcount, 0, t.kBig);
    t.count("SpinWheelCount", &SpinWheelCount, 0, t.kBig);
    t.add("spinvalue", &spinvalue, Kind::Boolean);
    // Not set until the first wait begins.
    t.real("spinentry", &spinentry, 0, t.kTimeMs, true);
    t.real("spinhrstime", &spinhrstime, 0, t.kTimeMs);
}

std::string Economy::keyText(double keys) {
    if (keys == static_cast<double>(static_cast<int64_t>(keys)))
        return std::to_string(static_cast<int64_t>(keys));
    // The shortest form that reads back the same: 0.5, not 0.500000.
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, keys);
    return std::string(buf, r.ptr);
}

// Every coin and key display that is showing takes the balances, then they
// are saved.
void Economy::updateCoins() {
    const std::string screen = root_.positionLabel();
    const std::string coins = std::to_string(root_.totalCoins), keys = keyText(NewTotalKeyCount);
    const bool home = screen == "title1", select = screen == "gameselection",
               page = screen == "game page";
    auto show = [](const VisualPtr& v, const char* name, const std::string& text) {
        if (VisualPtr t = v ? v->child(name) : nullptr) t->setText(text);
    };
    if (root_.panel("Daily_Gift")->visible()) {
        show(root_.panel("Daily_Gift"), "txtCoins", coins);
        show(root_.panel("Daily_Gift"), "txtKeys", keys);
    }
    if (select) root_.panel("keyTxt")->setText(keys);
    RoomClip* room = root_.levelFlow().MainRefMc ? &root_.levelFlow().MainRefMc->gameMc() : nullptr;
    const bool roomEnded = room && room->currentLabel() == "end";
    // The level page's own plate, shown or not: right whenever it shows.
    root_.panel("earnbtn1")->setText(coins);
    if (page && room && !roomEnded) {
        // Levels past the online count carry their coin text on the room clip.
        VisualPtr holder =
            root_.ssst <= root_.onlineLevel_released ? room->mcGamePlayUI() : room->visual();
        if (VisualPtr b = holder ? holder->child("earnbtn1") : nullptr) show(b, "txtCoins", coins);
    }
    if (root_.position() >= 9) updateCoinsHint1Puzzle();
    if ((home || select || page) && root_.panel("mcEarnCoins")->visible()) {
        show(root_.panel("mcEarnCoins"), "txtCoins", coins);
        show(root_.panel("mcEarnCoins"), "txtCoins2", keys);
    }
    if (home) {
        root_.panel("txtCoins")->setText(coins);
        root_.panel("txtCoins2")->setText(keys);
    }
    // Panels that show the balance beside what they sell or give.
    if (VisualPtr walk = root_.panel("mcWalkthrough"); walk->visible())
        show(walk, "txtCoins", coins);
    // The reward box's own count moves with its coin flight after the claim.
    if (VisualPtr box = root_.panel("RewardBox"); box->visible())
        if (VisualPtr clm = box->child("clm"); !clm || clm->currentFrame() == 1)
            show(box, "coinTxt", coins);
    if (room) {
        if (roomEnded) {
            if (VisualPtr screenView = room->mcGameCong()) show(screenView, "txtCoins", coins);
        } else {
            room->updateCoins();
        }
    }
    root_.sharedobj3.put("tcoin", Value(root_.totalCoins));
    root_.sharedobj3.put("NewTotalKeyCount", Value(NewTotalKeyCount));
    root_.MainStorage();
    if (select) root_.levelFlow().CoinFun();
}

void Economy::Begpop_Fun() {
    VisualPtr pop = root_.panel("beginner_pop");
    pop->setVisible(true);
    Begpop_var = true;
    root_.sharedobj3.put("Begpop_var", Value(true));
    for (const char* t : {"txt1", "txt2", "txt3", "txt4"})
        if (auto v = pop->child(t)) v->gotoAndStop(root_.languge);
    // Level 1's free video is promised only where there is one to give;
    // without it the beginner hears of the hints instead.
    const bool video = !ctx_.settings.item("arrWalkthroughUrl_Russia", 1).empty();
    if (auto v = pop->child("txt2")) v->setVisible(video);
    if (auto v = pop->child("txt4")) v->setVisible(!video);
    if (auto b = pop->child("beginer"))
        b->on(EventType::Tap, "begginerFun", [this](Event&) { begginerFun(); });
    if (auto b = pop->child("expert"))
        b->on(EventType::Tap, "expertFun", [this](Event&) { root_.levelFlow().expertFun(); });
}

void Economy::begginerFun() {
    root_.ClickSoundFun();
    Beginner_var = true;
    root_.sharedobj3.put("Beginner_var", Value(true));
    root_.MainStorage();
    root_.panel("beginner_pop")->setVisible(false);
    if (auto b = root_.panel("beginner_pop")->child("beginer"))
        b->off(EventType::Tap, "begginerFun");
}

void Economy::initValue() {
    bool veteran = root_.levels_completed_totally > 25;
    REQUIRED_WALKTHROUGH_COINS = veteran ? 20 : 10;
    REQUIRED_HINT_PUZZLE_COINS = 5;
}

}  // namespace bv

namespace bv {

// Social pages every seventh level, until all three were opened.
void Economy::socialPop() {
    if (VisualPtr pop = root_.panel("socialPopUps")->child("popMc"))
        for (const char* t : {"txt1", "txt2"})
            if (VisualPtr v = pop->child(t)) v->gotoAndStop(root_.languge);
    if (root_.ssst % 7 != 0 || (root_.online().socA && root_.online().socB && root_.online().socC))
        return;
    root_.levelFlow().waitForCompletionPopup(
        root_.panel("socialPopUps"), [this] { root_.panel("socialPopUps")->setVisible(true); },
        {"mcClose", "closebtn"});
}

void Economy::ratemepopfun() {
    VisualPtr pop = root_.panel("ratemepanel");
    pop->setVisible(true);
    pop->gotoAndStop(2);
    for (const char* b : {"yes", "no"})
        if (VisualPtr button = pop->child(b))
            if (VisualPtr label = button->child("txt")) {
                label->setTakesPointer(false);
                label->gotoAndStop(root_.languge);
            }
    for (const char* t : {"txt1", "txt2", "txt3"})
        if (VisualPtr v = pop->child(t)) v->gotoAndStop(root_.languge);
    if (VisualPtr y = pop->child("yes"))
        y->on(EventType::Press, "yesfunn", [this](Event&) { yesfunn(); });
    if (VisualPtr n = pop->child("no"))
        n->on(EventType::Press, "nofunn", [this](Event&) { nofunn(); });
}

void Economy::yesfunn() {
    root_.online().logRatingEvent("RATEUS_YES");
    root_.panel("ratemepanel")->setVisible(false);
    root_.panel("ratemepanel")->gotoAndStop(1);
    ReviewPrompt* review = ctx_.services.reviewPrompt.get();
    if (review && review->supported()) {
        ratemeshowyes = true;
        root_.sharedobj3.put("ratemeshowyes", Value(true));
        review->requestReview();
    }  // otherwise asked again after the next level
    root_.levelFlow().nextCompletionPopup();
}

void Economy::nofunn() {
    root_.online().logRatingEvent("RATEUS_NO");
    root_.panel("ratemepanel")->setVisible(false);
    root_.panel("ratemepanel")->gotoAndStop(1);
    root_.levelFlow().nextCompletionPopup();
}

}  // namespace bv
