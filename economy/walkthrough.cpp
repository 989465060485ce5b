// The walkthrough panel: a level's video on the web, paid for once per
// installation; a beginner gets level 1's free.
#include "room/common_ui.h"
#include "runtime/settings.h"
#include "shell/shell_root.h"

namespace bv {

void ShellRoot::deductWalkthroughCoins1() {
    deductWalkthroughCoins(ssst);
}

const std::string& ShellRoot::walkthroughLink() const {
    // The function returns a reference, so the empty answer must outlive the call. Levels outside
    // 1 to 100 get it without a look at the settings.
    static const std::string none;
    if (ssst < 1 || ssst > 100) return none;
    return ctx_.settings.item("arrWalkthroughUrl_Russia", size_t(ssst));
}

// No value means that there is nothing to charge; otherwise the result is the price for the number
// of levels completed so far.
std::optional<int64_t> ShellRoot::walkthroughCharge() const {
    // Nothing to be had, free for a beginner on level 1, or paid for already.
    if (walkthroughLink().empty()) return std::nullopt;
    if (ssst <= 1 && Beginner_var && !Expert_var) return std::nullopt;
    if (walkthroughPaid()) return std::nullopt;
    return walkthroughPrice(levels_completed_totally);
}

void ShellRoot::refreshPriceTags() {
    RoomClip* room = MainRefMc ? &MainRefMc->gameMc() : nullptr;
    if (VisualPtr ui = room ? room->mcGamePlayUI() : nullptr) showPriceTags(*ui, *this);
}

bool ShellRoot::walkthroughPaid() const {
    // A level counts as paid only when its own slot holds its own number, so slot 7 must hold 7.
    // The blank texts that fill up the list are not numbers and read as unpaid.
    Value entry = ssst >= 0 && size_t(ssst) < arrWalkthroughEnabled.size()
                      ? arrWalkthroughEnabled.at(size_t(ssst))
                      : Value();
    return entry.isNumber() && entry.asInt() == ssst;
}

void ShellRoot::initWalkthroughValue() {
    REQUIRED_WALKTHROUGH_COINS = walkthroughPrice(levels_completed_totally);
}

// The argument is not used: the level in ssst decides. The method picks the page to show, or for a
// beginner's free level goes straight on to the video.
void ShellRoot::deductWalkthroughCoins(int64_t) {
    VisualPtr p = panel("mcWalkthrough");
    if (walkthroughLink().empty()) {
        // No video to show: nothing is asked or taken, and the note says so.
        p->setVisible(false);
        VisualPtr note = panel("walk_note");
        note->setVisible(true);
        localise(note);
        // A second request within 2.5 seconds stops the first timer, which would otherwise hide
        // the note too early.
        ctx_.clock.cancel(walkNoteTimer);
        walkNoteTimer =
            ctx_.clock.after(2500, token_, [this] { panel("walk_note")->setVisible(false); });
        return;
    }
    p->gotoAndStop(1);
    p->setVisible(true);
    // The price is worked out afresh at each opening, which also replaces the 0 left by a free
    // viewing.
    initWalkthroughValue();
    if (ssst <= 1 && Beginner_var && !Expert_var) {
        // At a price of 0 the usual payment path takes nothing, but it still marks the level and
        // opens the link.
        REQUIRED_WALKTHROUGH_COINS = 0;
        p->setVisible(false);
        deductCoinsWalkthrough();
        return;
    }
    const bool paid = walkthroughPaid();
    const bool enough = totalCoins >= REQUIRED_WALKTHROUGH_COINS;
    // Page 3 is for a level already paid for, page 1 for a balance that covers the price, an exact
    // match included, and page 2 for too few coins.
    p->gotoAndStop(paid ? 3 : enough ? 1 : 2);
    if (!paid) {
        if (VisualPtr num = p->path("txt1/num"))
            num->setText(std::to_string(REQUIRED_WALKTHROUGH_COINS));
        isEnoughCoinAvaiable_Walkthrough = enough;
    }
    for (const char* t : {"txt2", "txt3"})
        if (VisualPtr v = p->child(t)) v->gotoAndStop(languge);
    if (VisualPtr lbl = p->path("txt1/lbl")) lbl->gotoAndStop(languge);
    for (const char* b : {"btnConfirm", "btnConfirm2"})
        if (VisualPtr v = p->child(b))
            if (VisualPtr label = v->child("txt")) label->gotoAndStop(languge);
    if (VisualPtr box = p->child("chk_box")) box->gotoAndStop(dontshow_videovar ? 2 : 1);
    mirrorPanelRows(p);
    addListerWalkthroughPanel();
    updateCoinsWalkthrough();
}

void ShellRoot::addListerWalkthroughPanel() {
    panel("mcWalkthrough")->on(EventType::Tap, "mcWalkthroughAction", [this](Event& e) {
        mcWalkthroughAction(e);
    });
}

void ShellRoot::mcWalkthroughAction(Event& e) {
    VisualPtr p = panel("mcWalkthrough");
    // A button that the panel does not have counts as not tapped, so one handler serves all three
    // pages.
    auto tapped = [&](const char* name) {
        VisualPtr v = p->child(name);
        return v && e.hits(v.get());
    };
    if (tapped("btnConfirm")) {
        ClickSoundFun();
        if (isEnoughCoinAvaiable_Walkthrough)
            deductCoinsWalkthrough();
        else
            earnCoins(5);  // ENABLE_WALKTHROUGH_COINS
    } else if (tapped("btnConfirm1")) {
        ClickSoundFun();
        ULwalkfun();
    } else if (tapped("btnConfirm2")) {
        ClickSoundFun();
        // This way to the video passes by deductCoinsWalkthrough, so no coins are taken.
        gotoWalkthroughPage();
        p->setVisible(false);
    } else if (tapped("btnClose")) {
        ClickSoundFun();
        p->setVisible(false);
    } else if (tapped("chk_box")) {
        ClickSoundFun();
        VisualPtr box = p->child("chk_box");
        // Frame 1 is the empty box, so a tap on it turns the setting on. The frame must be read
        // before the box is switched.
        dontshow_videovar = box->currentFrame() == 1;
        box->gotoAndStop(dontshow_videovar ? 2 : 1);
        sharedobj3.put("dontshow_videovar", Value(dontshow_videovar));
        MainStorage();
    }
}

void ShellRoot::ULwalkfun() {
    earnCoins(8);
}  // walkthrough_Selection

// Takes the price set by deductWalkthroughCoins. The new balance is stored before
// gotoWalkthroughPage opens the link.
void ShellRoot::deductCoinsWalkthrough() {
    totalCoins -= REQUIRED_WALKTHROUGH_COINS;
    sharedobj3.put("tcoin", Value(totalCoins));
    MainStorage();
    updateCoinsWalkthrough();
    panel("mcWalkthrough")->setVisible(false);
    gotoWalkthroughPage();
    updateCoins();
}

void ShellRoot::gotoWalkthroughPage() {
    if (ssst < 1 || ssst > 100) return;
    while (arrWalkthroughEnabled.size() <= size_t(ssst)) arrWalkthroughEnabled.push(Value(""));
    // The list has been filled up with blanks as far as this slot. For level 3 and an empty list,
    // slots 0 to 3 are made and slot 3 then gets the number 3, the form walkthroughPaid looks for.
    arrWalkthroughEnabled.set(size_t(ssst), Value(ssst));
    sharedobj3.put("arrWalkthroughEnabled", arrWalkthroughEnabled);
    // The mark is stored before the link is opened, and refreshPriceTags comes after it because
    // the charge depends on the mark.
    MainStorage();
    // Paid for: the button's tag goes.
    refreshPriceTags();
    openLink(walkthroughLink());
}

void ShellRoot::updateCoinsWalkthrough() {
    if (VisualPtr t = panel("mcWalkthrough")->child("txtCoins"))
        t->setText(std::to_string(totalCoins));
    updateCoins();
}

}  // namespace bv
