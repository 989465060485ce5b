// What a running level and the common UI call on the shell by name: each
// goes to the subsystem that owns it.
#include "economy/economy.h"
#include "levelflow/levelflow.h"
#include "online/online.h"
#include "shell/shell_root.h"

namespace bv {

// Hands each call straight to the level flow, economy or online subsystem, so callers need to know
// only the shell. Nothing is kept or decided here, and results come back unchanged. A change in
// behaviour therefore belongs in the subsystem, while a change of signature has to be made on both
// sides.
void ShellRoot::LGlowin(const VisualPtr& clip, double x, double y,
                        std::function<void()> onComplete) {
    levelFlow().LGlowin(clip, x, y, std::move(onComplete));
}

void ShellRoot::main_langfun() {
    levelFlow().main_langfun();
}

void ShellRoot::shared_object(int64_t level) {
    levelFlow().shared_object(level);
}

void ShellRoot::MainMenu() {
    levelFlow().MainMenu();
}

void ShellRoot::earnCoins(int64_t code) {
    economy().earnCoins(code);
}

// The outcome arrives through done, not as a return value; the callback is moved on, so the shell
// keeps none.
void ShellRoot::deductHint1PuzzleCoins(std::function<void(bool)> done, int64_t level,
                                       const std::string& key, int kind) {
    economy().deductHint1PuzzleCoins(std::move(done), level, key, kind);
}

void ShellRoot::gliteronofffun() {
    economy().gliteronofffun();
}

void ShellRoot::deductWalkthroughCoins1() {
    economy().deductWalkthroughCoins1();
}

// An empty result differs from a charge of 0, so test it before reading the number.
std::optional<int64_t> ShellRoot::walkthroughCharge() const {
    return economy().walkthroughCharge();
}

void ShellRoot::TonewPromotion() {
    online().TonewPromotion();
}

void ShellRoot::offlineGplay_btn_clicked() {
    online().offlineGplay_btn_clicked();
}

VisualPtr ShellRoot::exitPromoLoader() {
    return online().exitPromoLoader();
}

}  // namespace bv
