// Paid hints: 5 coins at once when the balance covers it, free for ever after
// under the hint's key; when coins are short, the hint panel's not-enough page.
#include "shell/shell_root.h"

namespace bv {

namespace {

bool holds(const Value& list, const std::string& key) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list.at(i).isText() && list.at(i).asText() == key) return true;
    return false;
}

}  // namespace

// The room builds the key from the current level and the hint id, as the
// shell would; the kind picks the list it is kept in.
void ShellRoot::deductHint1PuzzleCoins(std::function<void(bool)> done, int64_t,
                                       const std::string& key, int kind) {
    panel("earnbtn1")->setVisible(false);
    VisualPtr container = panel("mcHint11PuzzleContainer");
    container->gotoAndStop(1);
    VisualPtr hintPanel = container->child("mcHint11Puzzle");
    HpuzzKey = key;
    BZoomID = kind;
    Hint1funSuccess = std::move(done);
    container->setVisible(true);
    if (totalCoins >= REQUIRED_HINT_PUZZLE_COINS) {
        isHint1EnoughCoinAvaiable = true;
        container->setVisible(false);
        Hint1deductCoins();
    } else if (hintPanel) {
        hintPanel->gotoAndStop(2);
        for (const char* t : {"txt1", "txt5", "txt6", "txt7", "txt8", "btnConfirm_ADS"})
            if (VisualPtr v = hintPanel->child(t)) v->gotoAndStop(languge);
        for (const char* b : {"btnConfirm"})
            if (VisualPtr v = hintPanel->child(b))
                if (VisualPtr label = v->child("txt")) label->gotoAndStop(languge);
        if (VisualPtr ads = hintPanel->child("btnConfirm_ADS"))
            ads->on(EventType::Tap, "btnConfirm_ADS", [this](Event&) { btnConfirm_ADS(); });
        isHint1EnoughCoinAvaiable = false;
    }
    addListerHint1PuzzlePanel();
    updateCoinsHint1Puzzle();
}

void ShellRoot::Hint1deductCoins() {
    hintvar = true;
    sharedobj3.put("hintvar", Value(true));
    MainStorage();
    const std::string key = HpuzzKey;
    Value& list = BZoomID == 0 ? SarrShownHint : ZSarrShownHint;
    if (holds(list, key)) {
        panel("mcHint11PuzzleContainer")->setVisible(false);
        answerHint(true);
        return;
    }
    list.push(Value(key));
    sharedobj3.put(BZoomID == 0 ? "SarrShownHint" : "ZSarrShownHint", list);
    reduceHint1();
}

void ShellRoot::reduceHint1() {
    const bool inPlay = MainRefMc && MainRefMc->gameMc().currentLabel() != "end";
    if (inPlay) totalCoins -= REQUIRED_HINT_PUZZLE_COINS;
    sharedobj3.put("tcoin", Value(totalCoins));
    MainStorage();
    answerHint(true);
    if (MainRefMc) MainRefMc->gameMc().updateCoins();
    updateCoinsHint1Puzzle();
    updateCoins();
    panel("mcHint11PuzzleContainer")->setVisible(false);
    panel("earnbtn1")->setVisible(false);
    // Only coins really taken count towards the level-end reward.
    if (inPlay) CalculateCoinsSpent(REQUIRED_HINT_PUZZLE_COINS);
}

// The pending request is answered once; a later answer finds no one waiting.
void ShellRoot::answerHint(bool ok) {
    auto done = std::move(Hint1funSuccess);
    Hint1funSuccess = nullptr;
    if (done) done(ok);
}

void ShellRoot::addListerHint1PuzzlePanel() {
    VisualPtr hintPanel = panel("mcHint11PuzzleContainer")->child("mcHint11Puzzle");
    if (hintPanel)
        hintPanel->on(EventType::Tap, "mcHint11PuzzleAction",
                      [this](Event& e) { mcHint11PuzzleAction(e); });
}

void ShellRoot::mcHint11PuzzleAction(Event& e) {
    VisualPtr hintPanel = panel("mcHint11PuzzleContainer")->child("mcHint11Puzzle");
    if (!hintPanel) return;
    if (VisualPtr b = hintPanel->child("btnConfirm"); b && e.hits(b.get())) {
        ClickSoundFun();
        if (isHint1EnoughCoinAvaiable)
            Hint1deductCoins();
        else
            earnCoins(11);  // Hint1_PUZZLE_EARN_COINS
    } else if (VisualPtr b1 = hintPanel->child("btnConfirm1"); b1 && e.hits(b1.get())) {
        ClickSoundFun();
        ULHint1fun();
    } else if (VisualPtr c = hintPanel->child("btnClose"); c && e.hits(c.get())) {
        ClickSoundFun();
        panel("mcHint11PuzzleContainer")->setVisible(false);
        // A video asked for from the closed panel no longer pays into it.
        InLevel = false;
        answerHint(false);
    }
}

void ShellRoot::btnConfirm_ADS() {
    InLevel = true;
    videoForRewardBox = false;
    VisualPtr hintPanel = panel("mcHint11PuzzleContainer")->child("mcHint11Puzzle");
    if (VisualPtr pros = hintPanel ? hintPanel->child("pros") : nullptr) {
        pros->setVisible(true);
        pros->gotoAndPlay(2);
    }
    displayIncentivizedAd();
}

void ShellRoot::ULHint1fun() {
    earnCoins(10);
}  // hint1_Selection

void ShellRoot::updateCoinsHint1Puzzle() {
    VisualPtr hintPanel = panel("mcHint11PuzzleContainer")->child("mcHint11Puzzle");
    if (VisualPtr t = hintPanel ? hintPanel->child("txtCoins") : nullptr)
        t->setText(std::to_string(totalCoins));
}

}  // namespace bv
