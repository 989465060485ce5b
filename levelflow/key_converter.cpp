// Keys turn into coins on the home screen, 5 coins a key.
#include <algorithm>

#include "economy/economy.h"
#include "levelflow/levelflow.h"
#include "shell/saved_fields.h"
#include "shell/shell_root.h"

namespace bv {

namespace {
constexpr int64_t kCoinsPerKey = 5;
}  // namespace

void LevelFlow::key_converter_popup_Visible() {
    VisualPtr pop = root_.panel("key_converter_popup");
    if (auto t = pop->child("txtCoins")) t->setText(std::to_string(root_.totalCoins));
    if (auto t = pop->child("txtKeys"))
        t->setText(Economy::keyText(root_.economy().NewTotalKeyCount));
    pop->setVisible(true);
    if (auto t = pop->child("txt")) t->gotoAndStop(root_.languge);
    if (auto b = pop->child("convert_btn")) {
        if (auto t = b->child("txt")) t->gotoAndStop(root_.languge);
        b->on(EventType::Press, "Key_convert", [this](Event&) { Key_convert(); });
    }
    // The coin animation ends the conversion at its last picture.
    if (auto coin = pop->child("coin1"))
        coin->addFrameScript(coin->totalFrames(), [this](Visual& v) {
            v.gotoAndStop(1);
            key_converter_popup_VisibleFalse();
        });
}

void LevelFlow::Key_convert() {
    VisualPtr coin = root_.panel("key_converter_popup")->child("coin1");
    root_.Playsound("coincollect");
    if (coin && coin->totalFrames() > 1)
        coin->gotoAndPlay(2);
    else
        key_converter_popup_VisibleFalse();
}

void LevelFlow::key_converter_popup_VisibleFalse() {
    // Keys come checked from the save; the sum still stops at the largest balance.
    double coins =
        std::clamp(kCoinsPerKey * root_.economy().NewTotalKeyCount, 0.0, double(kMaxCoins));
    root_.totalCoins = addCoins(root_.totalCoins, int64_t(coins));
    root_.economy().NewTotalKeyCount = 0;
    VisualPtr pop = root_.panel("key_converter_popup");
    if (auto t = pop->child("txtCoins")) t->setText(std::to_string(root_.totalCoins));
    if (auto t = pop->child("txtKeys")) t->setText("0");
    // The balance lives under tcoin alone.
    root_.sharedobj3.put("tcoin", Value(root_.totalCoins));
    root_.sharedobj3.put("NewTotalKeyCount", Value(root_.economy().NewTotalKeyCount));
    ctx_.clock.after(1500, token_, [this] {
        VisualPtr popup = root_.panel("key_converter_popup");
        popup->setVisible(false);
        root_.economy().updateCoins();
        // A popup that waited behind it comes now.
        if (completionPopup == popup) nextCompletionPopup();
    });
}

}  // namespace bv
