// Paid hints: 5 coins at once when the balance covers it, free for ever after
// under the hint's key; when coins are short, the hint panel's not-enough page.
#include "economy/economy.h"
#include "levelflow/levelflow.h"
#include "shell/shell_root.h"

namespace bv {

namespace {

// Entries that are not text are passed over, so a list with mixed values can be searched. An empty
// list gives false.
bool holds(const Value& list, const std::string& key) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list.at(i).isText() && list.at(i).asText() == key) return true;
    return false;
}

}  // namespace

// The room builds the key from the current level and the hint id, as the
// shell would; the kind picks the list it is kept in.
void Economy::deductHint1PuzzleCoins(std::function<void(bool)> done, int64_t,
                                     const std::string& key, int kind) {
    root_.panel("earnbtn1")->setVisible(false);
    VisualPtr container = root_.panel("mcHint11PuzzleContainer");
    container->gotoAndStop(1);
    VisualPtr hintPanel = container->child("mcHint11Puzzle");
    // Key, kind and callback are stored before the balance is looked at, because Hint1deductCoins
    // takes no arguments and reads them from these members, either just below or later from a tap
    // on the confirm button.
    HpuzzKey = key;
    BZoomID = kind;
    Hint1funSuccess = std::move(done);
    container->setVisible(true);
    // An exact balance is enough: at a price of 5, a balance of 5 pays at once, while 4 shows page
    // 2.
    if (root_.totalCoins >= REQUIRED_HINT_PUZZLE_COINS) {
        isHint1EnoughCoinAvaiable = true;
        container->setVisible(false);
        Hint1deductCoins();
    } else if (hintPanel) {
        hintPanel->gotoAndStop(2);
        for (const char* t : {"txt1", "txt5", "txt6", "txt7", "txt8", "btnConfirm_ADS"})
            if (VisualPtr v = hintPanel->child(t)) v->gotoAndStop(root_.languge);
        for (const char* b : {"btnConfirm"})
            if (VisualPtr v = hintPanel->child(b))
                if (VisualPtr label = v->child("txt")) label->gotoAndStop(root_.languge);
        if (VisualPtr ads = hintPanel->child("btnConfirm_ADS"))
            ads->on(EventType::Tap, "btnConfirm_ADS", [this](Event&) { btnConfirm_ADS(); });
        isHint1EnoughCoinAvaiable = false;
    }
    // When the hint was paid for at once, the callback has already run by now and the panel is
    // hidden again.
    addListerHint1PuzzlePanel();
    updateCoinsHint1Puzzle();
}

// Settles the stored request. A key already on its list was paid for earlier, so the caller gets
// true and no coins go. A new key is recorded first and then charged by reduceHint1.
void Economy::Hint1deductCoins() {
    root_.hintvar = true;
    root_.sharedobj3.put("hintvar", Value(true));
    root_.MainStorage();
    const std::string key = HpuzzKey;
    // This must be a reference, so that the push below changes the member itself. The name used in
    // the put must follow the same test: kind 0 is SarrShownHint, any other kind ZSarrShownHint.
    Value& list = BZoomID == 0 ? SarrShownHint : root_.ZSarrShownHint;
    if (holds(list, key)) {
        root_.panel("mcHint11PuzzleContainer")->setVisible(false);
        answerHint(true);
        return;
    }
    // The key joins its list before reduceHint1 calls MainStorage, so the purchase and the new
    // balance are stored together.
    list.push(Value(key));
    root_.sharedobj3.put(BZoomID == 0 ? "SarrShownHint" : "ZSarrShownHint", list);
    reduceHint1();
}

void Economy::reduceHint1() {
    // Coins are taken only while a level clip exists and its game is not at "end". Otherwise the
    // balance stays as it is, yet the hint is still granted.
    const bool inPlay = root_.levelFlow().MainRefMc &&
                        root_.levelFlow().MainRefMc->gameMc().currentLabel() != "end";
    if (inPlay) root_.totalCoins -= REQUIRED_HINT_PUZZLE_COINS;
    root_.sharedobj3.put("tcoin", Value(root_.totalCoins));
    root_.MainStorage();
    // The caller hears of success after the balance has been lowered and stored, so its callback
    // sees the new amount.
    answerHint(true);
    if (root_.levelFlow().MainRefMc) root_.levelFlow().MainRefMc->gameMc().updateCoins();
    updateCoinsHint1Puzzle();
    updateCoins();
    root_.panel("mcHint11PuzzleContainer")->setVisible(false);
    root_.panel("earnbtn1")->setVisible(false);
    // Only coins really taken count towards the level-end reward.
    if (inPlay) root_.levelFlow().CalculateCoinsSpent(REQUIRED_HINT_PUZZLE_COINS);
}

// The pending request is answered once; a later answer finds no one waiting.
void Economy::answerHint(bool ok) {
    // The callback is moved out and the member cleared before the call, so a callback that makes a
    // new hint request does not have its own callback wiped afterwards.
    auto done = std::move(Hint1funSuccess);
    Hint1funSuccess = nullptr;
    if (done) done(ok);
}

void Economy::addListerHint1PuzzlePanel() {
    VisualPtr hintPanel = root_.panel("mcHint11PuzzleContainer")->child("mcHint11Puzzle");
    if (hintPanel)
        hintPanel->on(EventType::Tap, "mcHint11PuzzleAction",
                      [this](Event& e) { mcHint11PuzzleAction(e); });
}

void Economy::mcHint11PuzzleAction(Event& e) {
    VisualPtr hintPanel = root_.panel("mcHint11PuzzleContainer")->child("mcHint11Puzzle");
    if (!hintPanel) return;
    if (VisualPtr b = hintPanel->child("btnConfirm"); b && e.hits(b.get())) {
        root_.ClickSoundFun();
        // The branch goes by the flag set when the request was made, not by the balance at the
        // moment of the tap.
        if (isHint1EnoughCoinAvaiable)
            Hint1deductCoins();
        else
            earnCoins(11);  // Hint1_PUZZLE_EARN_COINS
    } else if (VisualPtr b1 = hintPanel->child("btnConfirm1"); b1 && e.hits(b1.get())) {
        root_.ClickSoundFun();
        ULHint1fun();
    } else if (VisualPtr c = hintPanel->child("btnClose"); c && e.hits(c.get())) {
        root_.ClickSoundFun();
        root_.panel("mcHint11PuzzleContainer")->setVisible(false);
        // A video asked for from the closed panel no longer pays into it.
        InLevel = false;
        answerHint(false);
    }
}

void Economy::btnConfirm_ADS() {
    // InLevel must be set before the video is asked for: doWatchVideoAction reads it to pay the
    // coins directly instead of bringing up the reward popup.
    InLevel = true;
    videoForRewardBox = false;
    VisualPtr hintPanel = root_.panel("mcHint11PuzzleContainer")->child("mcHint11Puzzle");
    if (VisualPtr pros = hintPanel ? hintPanel->child("pros") : nullptr) {
        pros->setVisible(true);
        pros->gotoAndPlay(2);
    }
    displayIncentivizedAd();
}

void Economy::ULHint1fun() {
    earnCoins(10);
}  // hint1_Selection

void Economy::updateCoinsHint1Puzzle() {
    VisualPtr hintPanel = root_.panel("mcHint11PuzzleContainer")->child("mcHint11Puzzle");
    if (VisualPtr t = hintPanel ? hintPanel->child("txtCoins") : nullptr)
        t->setText(std::to_string(root_.totalCoins));
}

}  // namespace bv
