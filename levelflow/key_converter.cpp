// Keys turn into coins on the home screen, 5 coins a key.
#include <algorithm>

#include "shell/saved_fields.h"
#include "shell/shell_root.h"

namespace bv {

namespace {
constexpr int64_t kCoinsPerKey = 5;
}  // namespace

void ShellRoot::key_converter_popup_Visible() {
    VisualPtr pop = panel("key_converter_popup");
    if (auto t = pop->child("txtCoins")) t->setText(std::to_string(totalCoins));
    if (auto t = pop->child("txtKeys")) t->setText(keyText(NewTotalKeyCount));
    pop->setVisible(true);
    if (auto t = pop->child("txt")) t->gotoAndStop(languge);
    if (auto b = pop->child("convert_btn")) {
        if (auto t = b->child("txt")) t->gotoAndStop(languge);
        b->on(EventType::Press, "Key_convert", [this](Event&) { Key_convert(); });
    }
    // The coin animation ends the conversion at its last picture.
    if (auto coin = pop->child("coin1"))
        coin->addFrameScript(coin->totalFrames(), [this](Visual& v) {
            v.gotoAndStop(1);
            key_converter_popup_VisibleFalse();
        });
}

void ShellRoot::Key_convert() {
    VisualPtr coin = panel("key_converter_popup")->child("coin1");
    Playsound("coincollect");
    if (coin && coin->totalFrames() > 1)
        coin->gotoAndPlay(2);
    else
        key_converter_popup_VisibleFalse();
}

void ShellRoot::key_converter_popup_VisibleFalse() {
    // Keys come checked from the save; the sum still stops at the largest balance.
    double coins = std::clamp(kCoinsPerKey * NewTotalKeyCount, 0.0, double(kMaxCoins));
    totalCoins = addCoins(totalCoins, int64_t(coins));
    NewTotalKeyCount = 0;
    VisualPtr pop = panel("key_converter_popup");
    if (auto t = pop->child("txtCoins")) t->setText(std::to_string(totalCoins));
    if (auto t = pop->child("txtKeys")) t->setText("0");
    // The balance lives under tcoin alone.
    sharedobj3.put("tcoin", Value(totalCoins));
    sharedobj3.put("NewTotalKeyCount", Value(NewTotalKeyCount));
    ctx_.clock.after(1500, token_, [this] {
        VisualPtr pop = panel("key_converter_popup");
        pop->setVisible(false);
        updateCoins();
        // A popup that waited behind it comes now.
        if (completionPopup == pop) nextCompletionPopup();
    });
}

}  // namespace bv
