// The settings panel settMC: the two sound switches, the entries to language,
// privacy, contact and rating, and the game-service controls. Page 1 holds the
// controls; page 2 is a copy of the contact panel.
#include "shell/shell_root.h"

namespace bv {

namespace {

// These are frame numbers of the switch visuals, and bgsfun and effectfun also read them back to
// learn which way to turn.
constexpr int kOn = 1, kOff = 2;  // the switches' two states

void switchTo(const VisualPtr& v, const std::string& language) {
    if (v) v->gotoAndStop(language);
}

void show(const VisualPtr& v, bool shown) {
    if (v) v->setVisible(shown);
}

}  // namespace

// Runs at each opening. The one-time set-up is left to settingsPage1, guarded by settingsCreated,
// while the texts and switch frames are set again here because the language or sound fields may
// have changed since the last opening.
void ShellRoot::settingmcfun() {
    createOnlinePopups();
    VisualPtr s = panel("settMC");
    if (!settingsCreated) settingsPage1();
    ClickSoundFun();
    s->setVisible(true);
    // A control missing from the panel is passed over. The keys match those settingsPage1 uses for
    // the same controls.
    auto tap = [&](const char* child, const char* key, std::function<void()> fn) {
        if (VisualPtr v = s->child(child)) v->on(EventType::Tap, key, [fn](Event&) { fn(); });
    };
    tap("LoadcloudSave", "CheckSnapShots", [this] { CheckSnapShots(); });
    tap("leader_mc", "showLeaderBoard", [this] { showLeaderBoard(); });
    tap("switchAcc", "SwitchBetweenAccounts", [this] { SwitchBetweenAccounts(); });
    tap("gplayLogin", "login", [this] { login(); });
    tap("privacy", "privacyfun", [this] { privacyfun(); });
    for (const char* t : {"txt1", "contact", "txt101", "playbtn", "languag", "privacy",
                          "LoadcloudSave", "gplayLogin", "switchAcc", "rateus"})
        switchTo(s->child(t), languge);
    if (VisualPtr m = s->child("btnMute")) switchTo(m->child("contact"), languge);
    if (VisualPtr b = s->child("btnSound")) switchTo(b->child("txt1"), languge);
    LLLangFun();
    sonundfun();
    mirrorPanelRows(s);
}

// Sets up page 1 and wires its controls. It runs at the first opening and again whenever the
// contact page closes, so it must not rely on being called once.
void ShellRoot::settingsPage1() {
    settingsCreated = true;
    VisualPtr s = panel("settMC");
    s->gotoAndStop(1);
    // Stops the switches from playing through their frames; sonundfun below then picks the frame
    // that fits the stored setting.
    for (const char* sw : {"btnMute", "btnSound"})
        if (VisualPtr v = s->child(sw)) v->stop();
    auto wire = [&](EventType type, const char* child, const char* key, std::function<void()> fn) {
        if (VisualPtr v = s->child(child)) v->on(type, key, [fn](Event&) { fn(); });
    };
    wire(EventType::Tap, "btnMute", "effectfun", [this] { effectfun(); });
    wire(EventType::Tap, "btnSound", "bgsfun", [this] { bgsfun(); });
    wire(EventType::Tap, "LoadcloudSave", "CheckSnapShots", [this] { CheckSnapShots(); });
    wire(EventType::Tap, "switchAcc", "SwitchBetweenAccounts", [this] { SwitchBetweenAccounts(); });
    wire(EventType::Tap, "gplayLogin", "login", [this] { login(); });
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

// Both fields read the other way round from their names: true means the sound is on. With
// effectsoundoff true, btnMute shows kOn; with false, kOff.
void ShellRoot::sonundfun() {
    VisualPtr s = panel("settMC");
    if (VisualPtr m = s->child("btnMute")) m->gotoAndStop(effectsoundoff ? kOn : kOff);
    if (VisualPtr b = s->child("btnSound")) b->gotoAndStop(bgsoundoff ? kOn : kOff);
}

// The switches act on the state they show, not on the field: the two agree
// after every opening, and only these switches change the fields.
void ShellRoot::bgsfun() {
    VisualPtr b = panel("settMC")->child("btnSound");
    if (!b) return;
    // Frame kOn means music is playing now, so this tap turns it off: the sounds stop and false is
    // stored. From kOff the tap stores true and then starts the music.
    if (b->currentFrame() == kOn) {
        b->gotoAndStop(kOff);
        stopAllSounds();
        bgsoundoff = false;
        sharedobj3.put("bgsoundoff", Value(bgsoundoff));
        MainStorage();
    } else {
        b->gotoAndStop(kOn);
        // The field is set and saved before bgSoundFun is called, so the music starts with the
        // setting already on.
        bgsoundoff = true;
        sharedobj3.put("bgsoundoff", Value(bgsoundoff));
        MainStorage();
        bgSoundFun();
    }
}

void ShellRoot::effectfun() {
    VisualPtr m = panel("settMC")->child("btnMute");
    if (!m) return;
    if (m->currentFrame() == kOn) {
        ClickSoundFun();  // the last click, while effects are still on
        m->gotoAndStop(kOff);
        effectsoundoff = false;
    } else {
        // No click is played on this way in, while switching off plays one before the field turns
        // false.
        m->gotoAndStop(kOn);
        effectsoundoff = true;
    }
    // One store serves both branches, as the field already holds the new state here.
    sharedobj3.put("effectsoundoff", Value(effectsoundoff));
    MainStorage();
}

void ShellRoot::closfun() {
    ClickSoundFun();
    // The game-select texts behind the panel are brought to the present language before the panel
    // goes.
    LLLangFun();
    panel("settMC")->setVisible(false);
}

void ShellRoot::languagfun() {
    ClickSoundFun();
    panel("Titlecontinue5")->setVisible(true);
    panel("languagePanel")->setVisible(true);
}

void ShellRoot::playfun() {
    ClickSoundFun();
    helplayfun();
}

void ShellRoot::rateusfun() {
    Ratingfun1();
    ClickSoundFun();
    logRatingEvent("Setting");
}

// Shows page 2 of the same visual, puts its texts in the player's language and hands its buttons
// to wireContactPanel.
void ShellRoot::ContactFun() {
    ClickSoundFun();
    VisualPtr s = panel("settMC");
    s->gotoAndStop(2);
    VisualPtr page = s->child("mailpop");
    if (!page) return;
    switchTo(page->child("txt"), languge);
    if (VisualPtr m = page->child("mailostrel")) switchTo(m->child("txt"), languge);
    // Closing goes back to frame 1 and repeats the page's set-up, because its controls are made
    // anew and would otherwise have no listeners. settingmcfun would not do it, as settingsCreated
    // is already true.
    wireContactPanel(page, [this] {
        panel("settMC")->gotoAndStop(1);
        settingsPage1();
    });
}

// While signed in, a tap only signs out and ends there; the login popup is for a tap made when
// nobody is signed in.
void ShellRoot::SwitchBetweenAccounts() {
    ClickSoundFun();
    if (signedInToGames()) {
        signout();
        return;
    }
    showLoginPopup();
}

// With the game services at hand, one of the two buttons shows: gplayLogin when signed out,
// switchAcc when signed in. Without them switchAcc is hidden and gplayLogin is left as it was.
void ShellRoot::setoverridefun() {
    VisualPtr s = panel("settMC");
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

void ShellRoot::LLLangFun() {
    // The two texts belong to the game-select screen, so at other positions nothing is switched.
    if (positionLabel() != "gameselection") return;
    for (const char* t : {"earntxt", "mcgameSelect"}) switchTo(panel(t), languge);
}

}  // namespace bv
