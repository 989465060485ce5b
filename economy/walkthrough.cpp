// The walkthrough panel: a level's video on the web, paid for once per
// installation; a beginner gets level 1's free.
#include "economy/economy.h"
#include "levelflow/levelflow.h"
#include "online/online.h"
#include "room/common_ui.h"
#include "runtime/settings.h"
#include "shell/shell_root.h"

namespace bv {

void Economy::deductWalkthroughCoins1() {
    deductWalkthroughCoins(root_.ssst);
}

const std::string& Economy::walkthroughLink() const {
    static const std::string none;
    if (root_.ssst < 1 || root_.ssst > 100) return none;
    return ctx_.settings.item("arrWalkthroughUrl_Russia", size_t(root_.ssst));
}

std::optional<int64_t> Economy::walkthroughCharge() const {
    // Nothing to be had, free for a beginner on level 1, or paid for already.
    if (walkthroughLink().empty()) return std::nullopt;
    if (root_.ssst <= 1 && Beginner_var && !Expert_var) return std::nullopt;
    if (walkthroughPaid()) return std::nullopt;
    return walkthroughPrice(root_.levels_completed_totally);
}

void Economy::refreshPriceTags() {
    RoomClip* room = root_.levelFlow().MainRefMc ? &root_.levelFlow().MainRefMc->gameMc() : nullptr;
    if (VisualPtr ui = room ? room->mcGamePlayUI() : nullptr) showPriceTags(*ui, root_);
}

bool Economy::walkthroughPaid() const {
    Value entry = root_.ssst >= 0 && size_t(root_.ssst) < arrWalkthroughEnabled.size()
                      ? arrWalkthroughEnabled.at(size_t(root_.ssst))
                      : Value();
    return entry.isNumber() && entry.asInt() == root_.ssst;
}

void Economy::initWalkthroughValue() {
    REQUIRED_WALKTHROUGH_COINS = walkthroughPrice(root_.levels_completed_totally);
}

void Economy::deductWalkthroughCoins(int64_t) {
    VisualPtr p = root_.panel("mcWalkthrough");
    if (walkthroughLink().empty()) {
        // No video to show: nothing is asked or taken, and the note says so.
        p->setVisible(false);
        VisualPtr note = root_.panel("walk_note");
        note->setVisible(true);
        root_.levelFlow().localise(note);
        ctx_.clock.cancel(walkNoteTimer);
        walkNoteTimer =
            ctx_.clock.after(2500, token_, [this] { root_.panel("walk_note")->setVisible(false); });
        return;
    }
    p->gotoAndStop(1);
    p->setVisible(true);
    initWalkthroughValue();
    if (root_.ssst <= 1 && Beginner_var && !Expert_var) {
        REQUIRED_WALKTHROUGH_COINS = 0;
        p->setVisible(false);
        deductCoinsWalkthrough();
        return;
    }
    const bool paid = walkthroughPaid();
    const bool enough = root_.totalCoins >= REQUIRED_WALKTHROUGH_COINS;
    p->gotoAndStop(paid ? 3 : enough ? 1 : 2);
    if (!paid) {
        if (VisualPtr num = p->path("txt1/num"))
            num->setText(std::to_string(REQUIRED_WALKTHROUGH_COINS));
        isEnoughCoinAvaiable_Walkthrough = enough;
    }
    for (const char* t : {"txt2", "txt3"})
        if (VisualPtr v = p->child(t)) v->gotoAndStop(root_.languge);
    if (VisualPtr lbl = p->path("txt1/lbl")) lbl->gotoAndStop(root_.languge);
    for (const char* b : {"btnConfirm", "btnConfirm2"})
        if (VisualPtr v = p->child(b))
            if (VisualPtr label = v->child("txt")) label->gotoAndStop(root_.languge);
    if (VisualPtr box = p->child("chk_box")) box->gotoAndStop(dontshow_videovar ? 2 : 1);
    root_.levelFlow().mirrorPanelRows(p);
    addListerWalkthroughPanel();
    updateCoinsWalkthrough();
}

void Economy::addListerWalkthroughPanel() {
    root_.panel("mcWalkthrough")->on(EventType::Tap, "mcWalkthroughAction", [this](Event& e) {
        mcWalkthroughAction(e);
    });
}

void Economy::mcWalkthroughAction(Event& e) {
    VisualPtr p = root_.panel("mcWalkthrough");
    auto tapped = [&](const char* name) {
        VisualPtr v = p->child(name);
        return v && e.hits(v.get());
    };
    if (tapped("btnConfirm")) {
        root_.ClickSoundFun();
        if (isEnoughCoinAvaiable_Walkthrough)
            deductCoinsWalkthrough();
        else
            earnCoins(5);  // ENABLE_WALKTHROUGH_COINS
    } else if (tapped("btnConfirm1")) {
        root_.ClickSoundFun();
        ULwalkfun();
    } else if (tapped("btnConfirm2")) {
        root_.ClickSoundFun();
        gotoWalkthroughPage();
        p->setVisible(false);
    } else if (tapped("btnClose")) {
        root_.ClickSoundFun();
        p->setVisible(false);
    } else if (tapped("chk_box")) {
        root_.ClickSoundFun();
        VisualPtr box = p->child("chk_box");
        dontshow_videovar = box->currentFrame() == 1;
        box->gotoAndStop(dontshow_videovar ? 2 : 1);
        root_.sharedobj3.put("dontshow_videovar", Value(dontshow_videovar));
        root_.MainStorage();
    }
}

void Economy::ULwalkfun() {
    earnCoins(8);
}  // walkthrough_Selection

void Economy::deductCoinsWalkthrough() {
    root_.totalCoins -= REQUIRED_WALKTHROUGH_COINS;
    root_.sharedobj3.put("tcoin", Value(root_.totalCoins));
    root_.MainStorage();
    updateCoinsWalkthrough();
    root_.panel("mcWalkthrough")->setVisible(false);
    gotoWalkthroughPage();
    updateCoins();
}

void Economy::gotoWalkthroughPage() {
    if (root_.ssst < 1 || root_.ssst > 100) return;
    while (arrWalkthroughEnabled.size() <= size_t(root_.ssst))
        arrWalkthroughEnabled.push(Value(""));
    arrWalkthroughEnabled.set(size_t(root_.ssst), Value(root_.ssst));
    root_.sharedobj3.put("arrWalkthroughEnabled", arrWalkthroughEnabled);
    root_.MainStorage();
    // Paid for: the button's tag goes.
    refreshPriceTags();
    root_.online().openLink(walkthroughLink());
}

void Economy::updateCoinsWalkthrough() {
    if (VisualPtr t = root_.panel("mcWalkthrough")->child("txtCoins"))
        t->setText(std::to_string(root_.totalCoins));
    updateCoins();
}

}  // namespace bv
