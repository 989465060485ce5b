// The earn panel: its coins and keys pages, the presses on it, and the settle
// step when it closes. The panel remembers why it was opened (selectedState).
#include "economy/economy.h"
#include "levelflow/levelflow.h"
#include "shell/shell_root.h"

namespace bv {

// Both ways in, earnCoins and earnCoins2, end here with page 1 or 2. The state plays no part while
// the panel is up; checkYouHaveEnoughCoins reads it once the close button is pressed.
void Economy::openEarnPanel(int page, int64_t state) {
    VisualPtr e = root_.panel("mcEarnCoins");
    // Frame 2 marks the open page's tab and frame 1 the other, so page 1 puts p1 on 2 and p2 on 1.
    if (VisualPtr p1 = e->child("p1")) p1->gotoAndStop(page == 1 ? 2 : 1);
    if (VisualPtr p2 = e->child("p2")) p2->gotoAndStop(page == 2 ? 2 : 1);
    e->gotoAndStop(page);
    // Each opening overwrites the last reason; only one is remembered.
    selectedState = state;
    showCoinsPanel(true);
    addEarnCoinPanel();
    // Must follow showCoinsPanel(true), since this panel's balance texts are written only while it
    // is visible.
    updateCoins();
    if (page == 1)
        if (VisualPtr gift = e->child("bonus"))
            gift->on(EventType::Tap, "DailyGift", [this](Event&) { DailyGift(); });
    if (VisualPtr wheel = e->child("spwheel")) {
        if (VisualPtr label = wheel->child("sptxt")) label->gotoAndStop(root_.languge);
        wheel->on(EventType::Press, "spin_fun", [this](Event&) { spin_fun(); });
    }
}

void Economy::earnCoins(int64_t state) {
    openEarnPanel(1, state);
}
void Economy::earnCoins2(int64_t state) {
    openEarnPanel(2, state);
}

// Hiding also drops the press handler, but showing does not put it back: addEarnCoinPanel has to
// follow each show.
void Economy::showCoinsPanel(bool show) {
    VisualPtr e = root_.panel("mcEarnCoins");
    if (!show) {
        e->setVisible(false);
        e->off(EventType::Press, "earnCoinsActivity");
        return;
    }
    e->setVisible(true);
    for (const char* tab : {"p1", "p2"})
        if (VisualPtr t = e->child(tab))
            if (VisualPtr label = t->child("txt")) label->gotoAndStop(root_.languge);
    for (const char* t : {"coin_btn", "txt"})
        if (VisualPtr v = e->child(t)) v->gotoAndStop(root_.languge);
    for (const char* b : {"mcWatchVideo", "bonus", "inviteshare"})
        if (VisualPtr button = e->child(b))
            if (VisualPtr label = button->child("txt")) label->gotoAndStop(root_.languge);
}

void Economy::addEarnCoinPanel() {
    root_.panel("mcEarnCoins")->on(EventType::Press, "earnCoinsActivity", [this](Event& e) {
        earnCoinsActivity(e);
    });
}

// One handler serves the whole panel and tests its children in turn. A press that hits neither
// button does nothing, and asking for a video leaves the panel open.
void Economy::earnCoinsActivity(Event& e) {
    VisualPtr panelView = root_.panel("mcEarnCoins");
    if (VisualPtr video = panelView->child("mcWatchVideo"); video && e.hits(video.get())) {
        root_.ClickSoundFun();
        // Cleared before the request, so that flags left by an earlier one do not mark this video
        // as asked for from a level or the reward box.
        InLevel = videoForRewardBox = false;
        displayIncentivizedAd();
    } else if (VisualPtr close = panelView->child("btnClose"); close && e.hits(close.get())) {
        root_.ClickSoundFun();
        showCoinsPanel(false);
        checkYouHaveEnoughCoins();
        updateCoins();
    }
}

// What the pending action asks for once the panel has closed.
void Economy::checkYouHaveEnoughCoins() {
    updateCoins();
    // An open hint panel overrides whatever reason was stored, so its request is settled even if
    // the earn panel was opened for something else.
    if (root_.panel("mcHint11PuzzleContainer")->visible()) selectedState = 11;
    if (VisualPtr walk = root_.panel("mcWalkthrough"); walk->visible()) {
        if (VisualPtr t = walk->child("txtCoins")) t->setText(std::to_string(root_.totalCoins));
        updateCoins();
    }
    // A state without a case here, such as 25, brings no more than the balance refresh above.
    switch (selectedState) {
        case 0:
            updateCoins();
            break;
        case 8:
            root_.panel("mcGiftBox")->setVisible(false);
            break;
        case 10:
        case 11: {
            if (selectedState == 10)
                root_.panel("mcGiftBox")->setVisible(false);
            else
                updateCoinsHint1Puzzle();
            // Exactly the price is enough: at a price of 5, a balance of 5 closes the hint panel
            // and 4 leaves it open.
            if (root_.totalCoins >= REQUIRED_HINT_PUZZLE_COINS) {
                // The pending hint ends unanswered; the player asks again.
                if (root_.levelFlow().MainRefMc)
                    root_.levelFlow().MainRefMc->gameMc().updateCoins();
                root_.panel("mcHint11PuzzleContainer")->setVisible(false);
                InLevel = false;
            }
            break;
        }
        default:
            break;
    }
}

}  // namespace bv

namespace bv {

// ---- the gift display: no gift is ever due, so every tap shows the note.

void Economy::InitDailyBonus() {
    const std::string screen = root_.positionLabel();
    // The title screen gets the tap handler too, though CheckGiftAvailability shows the button
    // only on gameselection.
    if (screen == "title1" || screen == "gameselection") {
        root_.panel("bonus")->on(EventType::Tap, "DailyGift", [this](Event&) { DailyGift(); });
        if (VisualPtr next = root_.panel("mcGiftBox")->child("Nxt_Reward_txt")) next->setText("15");
    }
    CheckGiftAvailability();
}

void Economy::CheckGiftAvailability() {
    if (root_.positionLabel() != "gameselection") return;
    root_.panel("GiftTimer")->setVisible(true);
    root_.panel("bonus")->setVisible(true);
}

void Economy::DailyGift() {
    root_.ClickSoundFun();
    VisualPtr note = root_.panel("mcGiftNotFound");
    note->setVisible(true);
    if (VisualPtr t = note->child("txt")) t->gotoAndStop(root_.languge);
    // The note goes by itself; a new tap gives it its full time again.
    ctx_.clock.cancel(giftNoteTimer);
    // With the old timer cancelled, taps at 0 and 1500 ms hide the note at 3500, not 2000. The
    // token ties the callback to the shell's lifetime.
    giftNoteTimer = ctx_.clock.after(2000, token_,
                                     [this] { root_.panel("mcGiftNotFound")->setVisible(false); });
}

}  // namespace bv
