// Sign-in, sign-out, the leaderboard and the cloud load as the settings panel
// and the level flow call them, with the login popup and the cloud-retrieve
// popup. Where the platform has no game services these do nothing, or show
// the login popup where a player would otherwise be left without an answer.
#include "runtime/settings.h"
#include "shell/shell_root.h"

namespace bv {

namespace {

void switchTo(const VisualPtr& v, const std::string& language) {
    if (v) v->gotoAndStop(language);
}

void show(const VisualPtr& v, bool shown) {
    if (v) v->setVisible(shown);
}

}  // namespace

bool ShellRoot::signedInToGames() const {
    GameServices* g = ctx_.services.gameServices.get();
    return g && g->supported() && isConnectedToGames;
}

void ShellRoot::createOnlinePopups() {
    if (onlinePopupsCreated) return;
    onlinePopupsCreated = true;
    createSocialPopup();
    VisualPtr login = panel("loginpopup");
    login->setVisible(false);
    if (VisualPtr b = login->child("loginBtn"))
        b->on(EventType::Tap, "login", [this](Event&) { this->login(); });
    if (VisualPtr c = login->child("clbtn"))
        c->on(EventType::Tap, "close", [this](Event&) {
            panel("loginpopup")->setVisible(false);
            ClickSoundFun();
        });
    VisualPtr rt = panel("RT_POP");
    rt->setVisible(false);
    if (VisualPtr p = rt->child("pros")) p->gotoAndStop(1);
    if (VisualPtr c = rt->child("btnClose"))
        c->on(EventType::Tap, "close", [this](Event&) {
            ClickSoundFun();
            retrievePending = false;
            panel("RT_POP")->setVisible(false);
        });
}

void ShellRoot::showLoginPopup() {
    createOnlinePopups();
    VisualPtr login = panel("loginpopup");
    for (const char* t : {"txt1", "txt2"}) switchTo(login->child(t), languge);
    if (VisualPtr b = login->child("loginBtn")) switchTo(b->child("txt"), languge);
    login->setVisible(true);
}

void ShellRoot::hookGameServices() {
    GameServices* g = ctx_.services.gameServices.get();
    if (gameServicesHooked || !g) return;
    gameServicesHooked = true;
    // The services may outlive this shell; a report after it is gone goes nowhere.
    std::weak_ptr<int> alive = token_;
    GameServicesEvents events;
    events.initialised = [this, alive] {
        if (!alive.expired()) initialisedHandler();
    };
    events.signInSucceeded = [this, alive] {
        if (!alive.expired()) signInSuccessHandler();
    };
    events.signInFailed = [this, alive](const std::string& why) {
        if (alive.expired()) return;
        isSignInFailed = true;
        notifyGS("sign-in failed: " + why);
    };
    events.signOutSucceeded = [this, alive] {
        if (!alive.expired()) signOutSuccessHandler();
    };
    g->setEvents(std::move(events));
}

void ShellRoot::initialisedHandler() {
    GameServices* g = ctx_.services.gameServices.get();
    if (!g || !g->signedIn()) return;
    // The platform remembered the player from an earlier run.
    isConnectedToGames = true;
    isSignInFailed = false;
    VisualPtr s = panel("settMC");
    show(s->child("switchAcc"), true);
    show(s->child("gplayLogin"), false);
    if (!CloudCheck1) {
        CloudCheck1 = true;
        sharedobj3.put("CloudCheck1", Value(true));
        isAutoCheck = true;
        CheckNetBeforeAutoSave();
    }
}

void ShellRoot::login() {
    GameServices* g = ctx_.services.gameServices.get();
    if (!g || !g->supported()) return;
    GameServicesAvailability a = g->availability();
    if (!a.ok) {
        if (a.userRecoverable) g->showAvailabilityDialog(a);
        return;
    }
    hookGameServices();
    g->signIn();
}

void ShellRoot::signInSuccessHandler() {
    GameServices* g = ctx_.services.gameServices.get();
    isConnectedToGames = true;
    isSignInFailed = false;
    notifyGS("signed in");
    VisualPtr s = panel("settMC");
    show(s->child("switchAcc"), true);
    show(s->child("gplayLogin"), false);
    // Past the boot chain the popup has done its job; during it nothing shows it.
    if (position() >= 10) panel("loginpopup")->setVisible(false);
    if (!scoreSentThisRun) {
        scoreSentThisRun = true;
        submitScore();
    }
    // The leaderboard button asked before the sign-in: it opens now.
    if (leaderclick) {
        leaderclick = false;
        if (g) g->showLeaderboard(ctx_.settings.text("Lead_ID"));
    }
    if (!CloudCheck1) {
        CloudCheck1 = true;
        sharedobj3.put("CloudCheck1", Value(true));
        isAutoCheck = true;
        CheckNetBeforeAutoSave();
    }
    if (g) g->loadPlayer([](Result<GamePlayer>) {});
}

void ShellRoot::signout() {
    GameServices* g = ctx_.services.gameServices.get();
    if (!g || !g->supported()) return;
    hookGameServices();
    g->disconnect();
    if (g->signedIn()) g->signOut();
}

void ShellRoot::signOutSuccessHandler() {
    notifyGS("signed out");
    isSignInFailed = true;
    isConnectedToGames = false;
    VisualPtr s = panel("settMC");
    show(s->child("gplayLogin"), true);
    show(s->child("switchAcc"), false);
    // A fresh sign-in, so the player can pick another account.
    ctx_.clock.after(250, token_, [this] { login(); });
}

void ShellRoot::showLeaderBoard() {
    GameServices* g = ctx_.services.gameServices.get();
    if (signedInToGames() && g->signedIn()) {
        g->showLeaderboard(ctx_.settings.text("Lead_ID"));
        return;
    }
    leaderclick = true;
    showLoginPopup();
}

void ShellRoot::CheckSnapShots() {
    GameServices* g = ctx_.services.gameServices.get();
    if (!g || !g->supported()) return;
    if (!isConnectedToGames) {
        showLoginPopup();
        return;
    }
    isAutoCheck = false;
    LoadAndSave = false;
    ShowRetrievePop();
    retrievePending = true;
    uint64_t run = ++retrieveRun;
    std::weak_ptr<int> alive = token_;
    g->listSavedGames(true, [this, alive, run](Result<std::vector<SavedGame>> games) {
        if (alive.expired() || !retrievePending || run != retrieveRun) return;
        if (!games) {
            log("saved games: " + games.error());
            retrieveFailed();
            return;
        }
        if (games->empty()) {
            retrieveFailed();  // nothing in the cloud yet
            return;
        }
        // The cloud copy is there: the comparison with the local progress
        // takes over and asks the player.
        retrievePending = false;
        AutoCheckSnapShot();
    });
    // A platform that never answers must not leave the player waiting for good.
    ctx_.clock.after(kRetrieveWaitMs, token_, [this, run] {
        if (retrievePending && run == retrieveRun && panel("RT_POP")->visible()) retrieveFailed();
    });
}

void ShellRoot::ShowRetrievePop() {
    createOnlinePopups();
    VisualPtr rt = panel("RT_POP");
    show(rt->child("btnClose"), false);
    VisualPtr t1 = rt->child("txt1"), t2 = rt->child("txt2");
    switchTo(t1, languge);
    switchTo(t2, languge);
    show(t1, true);
    show(t2, false);
    if (VisualPtr p = rt->child("pros")) p->gotoAndPlay(2);
    rt->setVisible(true);
}

void ShellRoot::retrieveFailed() {
    retrievePending = false;
    VisualPtr rt = panel("RT_POP");
    show(rt->child("txt1"), false);
    show(rt->child("txt2"), true);
    if (VisualPtr p = rt->child("pros")) p->gotoAndStop(1);
    show(rt->child("btnClose"), true);
}

}  // namespace bv
