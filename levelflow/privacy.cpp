// The privacy popup: two pages of the notice on one strip that slides between
// them, and the mail link. LangChange also brings the new-release texts along.
#include "runtime/stage.h"
#include "shell/shell_root.h"

namespace bv {

namespace {

constexpr int64_t kSlideMs = 500;

// A child the panel does not have arrives here as null and is skipped, so callers can pass the
// result of child() straight in.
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

// The strip goes back to page 1 and the texts take the language before AddPrivacyPopListeners
// makes the panel visible, so a popup that was closed on page 2 opens on page 1 again.
void ShellRoot::privacyfun() {
    ShowPrivacyPop();
    AddPrivacyPopListeners();
    ClickSoundFun();
}

void ShellRoot::ShowPrivacyPop() {
    VisualPtr pop = panel("privacy");
    show(pop->child("cls"), true);
    VisualPtr mc = pop->child("mc");
    switchStrip(mc, languge);
    switchTo(pop->child("txt1"), languge);
    if (mc) {
        // A slide cut short by a close must not carry on into this opening.
        ctx_.stage.cancelTweens(mc.get());
        mc->setX(kPrivacyPage1X);
    }
    show(pop->child("nxt"), true);
}

void ShellRoot::AddPrivacyPopListeners() {
    LangChange();
    VisualPtr pop = panel("privacy");
    pop->setVisible(true);
    // Page 1 has no page before it; the back button first appears in NxtComplete.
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

void ShellRoot::NextPage() {
    VisualPtr pop = panel("privacy");
    // The button goes before the slide starts because the target is relative to the strip's
    // present x. A second tap halfway would aim from there and stop one and a half page widths
    // from page 1 instead of one.
    show(pop->child("nxt"), false);
    VisualPtr mc = pop->child("mc");
    if (!mc) return;
    TweenTarget to;
    to.x = mc->x() - kPrivacyPageW;
    ctx_.stage.tween(mc, to, kSlideMs, token_, [this] { NxtComplete(); });
}

// The way back is offered only once the strip rests on page 2, so PrevPage starts from a full page
// position.
void ShellRoot::NxtComplete() {
    show(panel("privacy")->child("prev"), true);
}

// The mirror of NextPage: the same width is added back, which returns the strip to kPrivacyPage1X,
// and nxt comes back in PrevComplete.
void ShellRoot::PrevPage() {
    VisualPtr pop = panel("privacy");
    show(pop->child("prev"), false);
    VisualPtr mc = pop->child("mc");
    if (!mc) return;
    TweenTarget to;
    to.x = mc->x() + kPrivacyPageW;
    ctx_.stage.tween(mc, to, kSlideMs, token_, [this] { PrevComplete(); });
}

void ShellRoot::PrevComplete() {
    show(panel("privacy")->child("nxt"), true);
}

void ShellRoot::ClsPopup() {
    panel("privacy")->setVisible(false);
    removeListeners();
}

// The keys must stay the same as those given in AddPrivacyPopListeners, since a listener is taken
// off by its event type and key.
void ShellRoot::removeListeners() {
    VisualPtr pop = panel("privacy");
    if (VisualPtr v = pop->child("cls")) v->off(EventType::Tap, "ClsPopup");
    if (VisualPtr v = pop->child("nxt")) v->off(EventType::Tap, "NextPage");
    if (VisualPtr v = pop->child("prev")) v->off(EventType::Tap, "PrevPage");
}

void ShellRoot::PrivacyCtFun() {
    // This has to come first: supportMailLink reads the subject and body that ContactDetails
    // builds for the present language.
    ContactDetails();
    openLink(supportMailLink());
}

void ShellRoot::LangChange() {
    VisualPtr pop = panel("privacy");
    switchTo(pop->child("txt1"), languge);
    switchStrip(pop->child("mc"), languge);
    switchTo(pop->child("nxt"), languge);
    switchTo(pop->child("prev"), languge);
    switchTo(panel("newReleaseButton")->child("txt1"), languge);
    switchTo(panel("NewDummy")->child("txt2"), languge);
}

}  // namespace bv
