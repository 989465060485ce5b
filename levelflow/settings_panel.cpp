// The settings panel settMC: the two sound switches, the entries to language,
// privacy, contact and rating, and the game-service controls. Page 1 holds the
// controls; page 2 is a copy of the contact panel.
#include "levelflow/levelflow.h"
#include "online/online.h"
#include "shell/shell_root.h"

namespace bv {

namespace {

constexpr int kOn = 1, kOff = 2;  // the switches' two states

void switchTo(const VisualPtr& v, const std::string& language) {
    if (v) v->gotoAndStop(language);
}

void show(const VisualPtr& v, bool shown) {
    if (v) v->setVisible(shown);
}

}  // namespace

void LevelFlow::settingmcfun() {
    root_.online().createOnlinePopups();
    VisualPtr s = root_.panel("settMC");
    if (!settingsCreated) settingsPage1();
    root_.ClickSoundFun();
    s->setVisible(true);
    auto tap = [&](const char* child, const char* key, std::function<void()> fn) {
        if (VisualPtr v = s->child(child)) v->on(EventType::Tap, key, [fn](Event&) { fn(); });
    };
    tap("LoadcloudSave", "CheckSnapShots", [this] { root_.online().CheckSnapShots(); });
    tap("leader_mc", "showLeaderBoard", [this] { root_.online().showLeaderBoard(); });
    tap("switchAcc", "SwitchBetweenAccounts", [this] { SwitchBetweenAccounts(); });
    tap("gplayLogin", "login", [this] { root_.online().login(); });
    tap("privacy", "privacyfun", [this] { privacyfun(); });
    for (const char* t : {"txt1", "contact", "txt101", "playbtn", "languag", "privacy",
                          "LoadcloudSave", "gplayLogin", "switchAcc", "rateus"})
        switchTo(s->child(t), root_.languge);
    if (VisualPtr m = s->child("btnMute")) switchTo(m->child("contact"), root_.languge);
    if (VisualPtr b = s->child("btnSound")) switchTo(b->child("txt1"), root_.languge);
    LLLangFun();
    sonundfun();
    mirrorPanelRows(s);
}

void LevelFlow::settingsPage1() {
    settingsCreated = true;
    VisualPtr s = root_.panel("settMC");
    s->gotoAndStop(1);
    for (const char* sw : {"btnMute", "btnSound"})
        if (VisualPtr v = s->child(sw)) v->stop();
    auto wire = [&](EventType type, const char* child, const char* key, std::function<void()> fn) {
        if (VisualPtr v = s->child(child)) v->on(type, key, [fn](Event&) { fn(); });
    };
    wire(EventType::Tap, "btnMute", "effectfun", [this] { effectfun(); });
    wire(EventType::Tap, "btnSound", "bgsfun", [this] { bgsfun(); });
    wire(EventType::Tap, "LoadcloudSave", "CheckSnapShots",
         [this] { root_.online().CheckSnapShots(); });
    wire(EventType::Tap, "switchAcc", "SwitchBetweenAccounts", [this] { SwitchBetweenAccounts(); });
    wire(EventType::Tap, "gplayLogin", "login", [this] { root_.online().login(); });
    wire(EventType::Tap, "privacy", "privacyfun", [this] { privacyfun(); });
    wire(EventType::Tap, "contact", "ContactFun", [this] { ContactFun(); });
    wire(EventType::Press, "clos", "closfun", [this] { closfun(); });
    wire(EventType::Press, "languag", "languagfun", [this] { languagfun(); });
    wire(EventType::Press, "playbtn", "playfun", [this] { playfun(); });
    wire(EventType::Press, "rateus", "rateusfun", [this] { rateusfun(); });
    setoverridefun();
    sonundfun();
    // The page's controls are made anew when it shows.
    mirrorPanelRows(s);
}

void LevelFlow::sonundfun() {
    VisualPtr s = root_.panel("settMC");
    if (VisualPtr m = s->child("btnMute")) m->gotoAndStop(root_.effectsoundoff ? kOn : kOff);
    if (VisualPtr b = s->child("btnSound")) b->gotoAndStop(root_.bgsoundoff ? kOn : kOff);
}

// The switches act on the state they show, not on the field: the two agree
// after every opening, and only these switches change the fields.
void LevelFlow::bgsfun() {
    VisualPtr b = root_.panel("settMC")->child("btnSound");
    if (!b) return;
    if (b->currentFrame() == kOn) {
        b->gotoAndStop(kOff);
        root_.stopAllSounds();
        root_.bgsoundoff = false;
        root_.sharedobj3.put("bgsoundoff", Value(root_.bgsoundoff));
        root_.MainStorage();
    } else {
        b->gotoAndStop(kOn);
        root_.bgsoundoff = true;
        root_.sharedobj3.put("bgsoundoff", Value(root_.bgsoundoff));
        root_.MainStorage();
        root_.bgSoundFun();
    }
}

void LevelFlow::effectfun() {
    VisualPtr m = root_.panel("settMC")->child("btnMute");
    if (!m) return;
    if (m->currentFrame() == kOn) {
        root_.ClickSoundFun();  // the last click, while effects are still on
        m->gotoAndStop(kOff);
        root_.effectsoundoff = false;
    } else {
        m->gotoAndStop(kOn);
        root_.effectsoundoff = true;
    }
    root_.sharedobj3.put("effectsoundoff", Value(root_.effectsoundoff));
    root_.MainStorage();
}

void LevelFlow::closfun() {
    root_.ClickSoundFun();
    LLLangFun();
    root_.panel("settMC")->setVisible(false);
}

void LevelFlow::languagfun() {
    root_.ClickSoundFun();
    root_.panel("Titlecontinue5")->setVisible(true);
    root_.panel("languagePanel")->setVisible(true);
}

void LevelFlow::playfun() {
    root_.ClickSoundFun();
    helplayfun();
}

void LevelFlow::rateusfun() {
    root_.Ratingfun1();
    root_.ClickSoundFun();
    root_.online().logRatingEvent("Setting");
}

void LevelFlow::ContactFun() {
    root_.ClickSoundFun();
    VisualPtr s = root_.panel("settMC");
    s->gotoAndStop(2);
    VisualPtr page = s->child("mailpop");
    if (!page) return;
    switchTo(page->child("txt"), root_.languge);
    if (VisualPtr m = page->child("mailostrel")) switchTo(m->child("txt"), root_.languge);
    wireContactPanel(page, [this] {
        root_.panel("settMC")->gotoAndStop(1);
        settingsPage1();
    });
}

void LevelFlow::SwitchBetweenAccounts() {
    root_.ClickSoundFun();
    if (root_.online().signedInToGames()) {
        root_.online().signout();
        return;
    }
    root_.online().showLoginPopup();
}

void LevelFlow::setoverridefun() {
    VisualPtr s = root_.panel("settMC");
    VisualPtr in = s->child("gplayLogin"), sw = s->child("switchAcc");
    GameServices* g = ctx_.services.gameServices.get();
    if (!g || !g->supported()) {
        show(sw, false);
        return;
    }
    bool signedIn = g->signedIn();
    show(in, !signedIn);
    show(sw, signedIn);
}

void LevelFlow::LLLangFun() {
    if (root_.positionLabel() != "gameselection") return;
    for (const char* t : {"earntxt", "mcgameSelect"}) switchTo(root_.panel(t), root_.languge);
}

}  // namespace bv
