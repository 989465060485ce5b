// Game services: the start-up check, sign-in (only the player starts one;
// one the platform remembers is confirmed from the next starts on), the
// account switch, the leaderboard, the login popup and the sliding notice.
#include "runtime/settings.h"
#include "runtime/stage.h"
#include "shell/shell_root.h"

namespace bv {

namespace {

void switchTo(const VisualPtr& v, const std::string& language) {
    if (v) v->gotoAndStop(language);
}

void show(const VisualPtr& v, bool shown) {
    if (v) v->setVisible(shown);
}

constexpr int64_t kSlideMs = 500;
constexpr int64_t kNoticeStayMs = 1800;
constexpr double kNoticeDownY = 120, kNoticeUpY = -120;
// The home screen is the first position past the boot chain.
constexpr int kHomePosition = 10;
// The boot step that counts this start.
constexpr int kCountingPosition = 5;

}  // namespace

bool ShellRoot::signedInToGames() const {
    GameServices* g = ctx_.services.gameServices.get();
    return g && g->supported() && g->signedIn();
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
            ClickSoundFun();
            panel("loginpopup")->setVisible(false);
        });
    VisualPtr rt = panel("RT_POP");
    rt->setVisible(false);
    if (VisualPtr p = rt->child("pros")) p->gotoAndStop(1);
    if (VisualPtr c = rt->child("btnClose"))
        c->on(EventType::Tap, "close", [this](Event&) {
            ClickSoundFun();
            panel("RT_POP")->setVisible(false);
        });
    VisualPtr sync = panel("SYNC_POP");
    sync->setVisible(false);
    show(sync->child("alert"), false);
    if (VisualPtr c = sync->child("btnClose"))
        c->on(EventType::Tap, "close", [this](Event&) {
            ClickSoundFun();
            panel("SYNC_POP")->setVisible(false);
        });
    VisualPtr notice = panel("RS_POP");
    notice->setY(kNoticeUpY);
    notice->setVisible(true);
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
    // Sign-in results count only from the initialisation on.
    events.signInSucceeded = [this, alive] {
        if (!alive.expired() && signInResultsHeard) signInSuccessHandler();
    };
    events.signInFailed = [this, alive](const std::string& why) {
        if (!alive.expired() && signInResultsHeard) signInFailedHandler(why);
    };
    // Heard only while a sign-out of ours waits for it.
    events.signOutSucceeded = [this, alive] {
        if (!alive.expired() && signOutHeard) gameServices_signOutSuccessHandler();
    };
    g->setEvents(std::move(events));
}

void ShellRoot::CheckPlayGamesServices() {
    GameServices* g = ctx_.services.gameServices.get();
    if (!g || !g->supported()) return;
    GameServicesAvailability a = g->availability();
    if (!a.ok) {
        if (a.userRecoverable) g->showAvailabilityDialog(a);
        return;  // a later login button checks again
    }
    hookGameServices();
    g->initialise(true);  // with saved games
}

void ShellRoot::initialisedHandler() {
    signInResultsHeard = true;
    GameServices* g = ctx_.services.gameServices.get();
    // The start is counted at boot step "admob"; an earlier report still
    // decides by this start's number.
    int64_t thisStart = SessionNumber + (position() >= kCountingPosition ? 0 : 1);
    if (thisStart > 1 && g && g->signedIn()) confirmSignIn(false);
}

void ShellRoot::login() {
    signIn();
}

void ShellRoot::signIn() {
    CheckPlayGamesIntalled();
}

void ShellRoot::CheckPlayGamesIntalled() {
    GameServices* g = ctx_.services.gameServices.get();
    if (!g || !g->supported()) return;
    GameServicesAvailability a = g->availability();
    if (!a.ok) {
        if (a.userRecoverable) g->showAvailabilityDialog(a);
        return;
    }
    g->signIn();
}

void ShellRoot::signInSuccessHandler() {
    confirmSignIn(true);
}

void ShellRoot::signInFailedHandler(const std::string&) {
    isSignInFailed = true;
}

void ShellRoot::confirmSignIn(bool byThePlayer) {
    ShowNotiPop();
    isSignInFailed = false;
    isConnectedToGames = true;
    if (!logcheck) {
        logcheck = true;
        if (signedInToGames()) submitScore();
    }
    VisualPtr s = panel("settMC");
    show(s->child("switchAcc"), true);
    show(s->child("gplayLogin"), false);
    if (byThePlayer && position() >= kHomePosition) panel("loginpopup")->setVisible(false);
    if (!CloudCheck1) {
        // Reaches the file with the next save of the main record.
        CloudCheck1 = true;
        sharedobj3.put("CloudCheck1", Value(true));
        isAutoCheck = true;
        CheckNetBeforeAutoSave();
    } else {
        isAutoCheck = false;
    }
    if (byThePlayer) LoadPlayerInfo();
}

// Who the player is stays with the platform: nothing of the profile is kept
// or written anywhere.
void ShellRoot::LoadPlayerInfo() {
    GameServices* g = ctx_.services.gameServices.get();
    if (!g) return;
    std::weak_ptr<int> alive = token_;
    g->loadPlayer([this, alive](Result<GamePlayer> p) {
        if (alive.expired() || p) return;
        log("game services: the player's profile did not load");
    });
}

void ShellRoot::signout() {
    GameServices* g = ctx_.services.gameServices.get();
    if (!g || !g->supported()) return;
    hookGameServices();
    g->disconnect();
    signOutHeard = true;
    if (g->signedIn()) {
        g->disconnect();
        if (g->signedIn() && !g->disconnect()) g->signOut();
    }
}

void ShellRoot::gameServices_signOutSuccessHandler() {
    signOutHeard = false;
    ShowNotiPop();
    // Still connected in this run: the cloud gates probe, the save chain waits
    // for the next sign-in.
    isSignInFailed = true;
    VisualPtr s = panel("settMC");
    show(s->child("switchAcc"), false);
    show(s->child("gplayLogin"), true);
    // A fresh sign-in, so the player can pick another account.
    ctx_.clock.after(250, token_, [this] { signIn(); });
}

void ShellRoot::submitScore() {
    sharedobj3.put("levels_completed_totally", Value(std::to_string(levels_completed_totally)));
    GameServices* g = ctx_.services.gameServices.get();
    const std::string& board = ctx_.settings.text("Lead_ID");
    if (g && g->leaderboardsSupported()) (void)g->submitScore(board, levels_completed_totally);
    if (leaderclick) {
        leaderclick = false;
        if (g) g->showLeaderboard(board, {});
    }
}

void ShellRoot::showLeaderBoard() {
    GameServices* g = ctx_.services.gameServices.get();
    if (signedInToGames()) {
        g->showLeaderboard(ctx_.settings.text("Lead_ID"), {});
        return;
    }
    leaderclick = true;
    showLoginPopup();
}

void ShellRoot::ShowNotiPop() {
    VisualPtr n = panel("RS_POP");
    n->setVisible(true);
    TweenTarget to;
    to.y = kNoticeDownY;
    ctx_.stage.tween(n, to, kSlideMs, token_, [this] { NotiComplete(); });
}

void ShellRoot::NotiComplete() {
    ctx_.clock.after(kNoticeStayMs, token_, [this] {
        TweenTarget to;
        to.y = kNoticeUpY;
        ctx_.stage.tween(panel("RS_POP"), to, kSlideMs, token_, {});
    });
}

}  // namespace bv
