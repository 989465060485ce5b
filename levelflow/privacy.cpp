// The privacy popup: two pages of the notice on one strip that slides between
// them, and the mail link. LangChange also brings the new-release texts along.
#include "levelflow/levelflow.h"
#include "online/online.h"
#include "runtime/stage.h"
#include "shell/shell_root.h"

namespace bv {

namespace {

constexpr int64_t kSlideMs = 500;

void switchTo(const VisualPtr& v, const std::string& language) {
    if (v) v->gotoAndStop(language);
}

void show(const VisualPtr& v, bool shown) {
    if (v) v->setVisible(shown);
}

// The strip is one visual to the game; its pages and its mail link are its
// localised parts.
void switchStrip(const VisualPtr& mc, const std::string& language) {
    if (!mc) return;
    switchTo(mc, language);
    switchTo(mc->child("pages"), language);
    switchTo(mc->child("ct"), language);
}

}  // namespace

void LevelFlow::privacyfun() {
    ShowPrivacyPop();
    AddPrivacyPopListeners();
    root_.ClickSoundFun();
}

void LevelFlow::ShowPrivacyPop() {
    VisualPtr pop = root_.panel("privacy");
    show(pop->child("cls"), true);
    VisualPtr mc = pop->child("mc");
    switchStrip(mc, root_.languge);
    switchTo(pop->child("txt1"), root_.languge);
    if (mc) {
        // A slide cut short by a close must not carry on into this opening.
        ctx_.stage.cancelTweens(mc.get());
        mc->setX(kPrivacyPage1X);
    }
    show(pop->child("nxt"), true);
}

void LevelFlow::AddPrivacyPopListeners() {
    LangChange();
    VisualPtr pop = root_.panel("privacy");
    pop->setVisible(true);
    show(pop->child("prev"), false);
    auto tap = [](const VisualPtr& v, const char* key, std::function<void()> fn) {
        if (v) v->on(EventType::Tap, key, [fn](Event&) { fn(); });
    };
    tap(pop->child("nxt"), "NextPage", [this] { NextPage(); });
    tap(pop->child("prev"), "PrevPage", [this] { PrevPage(); });
    tap(pop->child("cls"), "ClsPopup", [this] { ClsPopup(); });
    if (VisualPtr mc = pop->child("mc"))
        tap(mc->child("ct"), "PrivacyCtFun", [this] { PrivacyCtFun(); });
}

void LevelFlow::NextPage() {
    VisualPtr pop = root_.panel("privacy");
    show(pop->child("nxt"), false);
    VisualPtr mc = pop->child("mc");
    if (!mc) return;
    TweenTarget to;
    to.x = mc->x() - kPrivacyPageW;
    ctx_.stage.tween(mc, to, kSlideMs, token_, [this] { NxtComplete(); });
}

void LevelFlow::NxtComplete() {
    show(root_.panel("privacy")->child("prev"), true);
}

void LevelFlow::PrevPage() {
    VisualPtr pop = root_.panel("privacy");
    show(pop->child("prev"), false);
    VisualPtr mc = pop->child("mc");
    if (!mc) return;
    TweenTarget to;
    to.x = mc->x() + kPrivacyPageW;
    ctx_.stage.tween(mc, to, kSlideMs, token_, [this] { PrevComplete(); });
}

void LevelFlow::PrevComplete() {
    show(root_.panel("privacy")->child("nxt"), true);
}

void LevelFlow::ClsPopup() {
    root_.panel("privacy")->setVisible(false);
    removeListeners();
}

void LevelFlow::removeListeners() {
    VisualPtr pop = root_.panel("privacy");
    if (VisualPtr v = pop->child("cls")) v->off(EventType::Tap, "ClsPopup");
    if (VisualPtr v = pop->child("nxt")) v->off(EventType::Tap, "NextPage");
    if (VisualPtr v = pop->child("prev")) v->off(EventType::Tap, "PrevPage");
}

void LevelFlow::PrivacyCtFun() {
    ContactDetails();
    root_.online().openLink(supportMailLink());
}

void LevelFlow::LangChange() {
    VisualPtr pop = root_.panel("privacy");
    switchTo(pop->child("txt1"), root_.languge);
    switchStrip(pop->child("mc"), root_.languge);
    switchTo(pop->child("nxt"), root_.languge);
    switchTo(pop->child("prev"), root_.languge);
    switchTo(root_.panel("newReleaseButton")->child("txt1"), root_.languge);
    switchTo(root_.panel("NewDummy")->child("txt2"), root_.languge);
}

}  // namespace bv
