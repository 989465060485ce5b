// Game services: the start-up check, sign-in (only the player starts one;
// one the platform remembers is confirmed from the next starts on), the
// account switch, the leaderboard, the login popup and the sliding notice.
#include "online/online.h"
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

bool Online::signedInToGames() const {
    GameServices* g = ctx_.services.gameServices.get();
    return g && g->supported() && g->signedIn();
}

void Online::createOnlinePopups() {
    if (onlinePopupsCreated) return;
    onlinePopupsCreated = true;
    createSocialPopup();
    VisualPtr login = root_.panel("loginpopup");
    login->setVisible(false);
    if (VisualPtr b = login->child("loginBtn"))
        b->on(EventType::Tap, "login", [this](Event&) { this->login(); });
    if (VisualPtr c = login->child("clbtn"))
        c->on(EventType::Tap, "close", [this](Event&) {
            root_.ClickSoundFun();
            root_.panel("loginpopup")->setVisible(false);
        });
    VisualPtr rt = root_.panel("RT_POP");
    rt->setVisible(false);
    if (VisualPtr p = rt->child("pros")) p->gotoAndStop(1);
    if (VisualPtr c = rt->child("btnClose"))
        c->on(EventType::Tap, "close", [this](Event&) {
            root_.ClickSoundFun();
            root_.panel("RT_POP")->setVisible(false);
        });
    VisualPtr sync = root_.panel("SYNC_POP");
    sync->setVisible(false);
    show(sync->child("alert"), false);
    if (VisualPtr c = sync->child("btnClose"))
        c->on(EventType::Tap, "close", [this](Event&) {
            root_.ClickSoundFun();
            root_.panel("SYNC_POP")->setVisible(false);
        });
    VisualPtr notice = root_.panel("RS_POP");
    notice->setY(kNoticeUpY);
    notice->setVisible(true);
}

void Online::showLoginPopup() {
    createOnlinePopups();
    VisualPtr login = root_.panel("loginpopup");
    for (const char* t : {"txt1", "txt2"}) switchTo(login->child(t), root_.languge);
    if (VisualPtr b = login->child("loginBtn")) switchTo(b->child("txt"), root_.languge);
    login->setVisible(true);
}

void Online::hookGameServices() {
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

void Online::CheckPlayGamesServices() {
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

void Online::initialisedHandler() {
    signInResultsHeard = true;
    GameServices* g = ctx_.services.gameServices.get();
    // The start is counted at boot step "admob"; an earlier report still
    // decides by this start's number.
    int64_t thisStart = root_.SessionNumber + (root_.position() >= kCountingPosition ? 0 : 1);
    if (thisStart > 1 && g && g->signedIn()) confirmSignIn(false);
}

void Online::login() {
    signIn();
}

void Online::signIn() {
    CheckPlayGamesIntalled();
}

void Online::CheckPlayGamesIntalled() {
    GameServices* g = ctx_.services.gameServices.get();
    if (!g || !g->supported()) return;
    GameServicesAvailability a = g->availability();
    if (!a.ok) {
        if (a.userRecoverable) g->showAvailabilityDialog(a);
        return;
    }
    g->signIn();
}

void Online::signInSuccessHandler() {
    confirmSignIn(true);
}

void Online::signInFailedHandler(const std::string&) {
    isSignInFailed = true;
}

void Online::confirmSignIn(bool byThePlayer) {
    ShowNotiPop();
    isSignInFailed = false;
    isConnectedToGames = true;
    if (!logcheck) {
        logcheck = true;
        if (signedInToGames()) submitScore();
    }
    VisualPtr s = root_.panel("settMC");
    show(s->child("switchAcc"), true);
    show(s->child("gplayLogin"), false);
    if (byThePlayer && root_.position() >= kHomePosition)
        root_.panel("loginpopup")->setVisible(false);
    if (!CloudCheck1) {
        // Reaches the file with the next save of the main record.
        CloudCheck1 = true;
        root_.sharedobj3.put("CloudCheck1", Value(true));
        isAutoCheck = true;
        root_.CheckNetBeforeAutoSave();
    } else {
        isAutoCheck = false;
    }
    if (byThePlayer) LoadPlayerInfo();
}

// Who the player is stays with the platform: nothing of the profile is kept
// or written anywhere.
void Online::LoadPlayerInfo() {
    GameServices* g = ctx_.services.gameServices.get();
    if (!g) return;
    std::weak_ptr<int> alive = token_;
    g->loadPlayer([this, alive](Result<GamePlayer> p) {
        if (alive.expired() || p) return;
        root_.log("game services: the player's profile did not load");
    });
}

void Online::signout() {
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

void Online::gameServices_signOutSuccessHandler() {
    signOutHeard = false;
    ShowNotiPop();
    // Still connected in this run: the cloud gates probe, the save chain waits
    // for the next sign-in.
    isSignInFailed = true;
    VisualPtr s = root_.panel("settMC");
    show(s->child("switchAcc"), false);
    show(s->child("gplayLogin"), true);
    // A fresh sign-in, so the player can pick another account.
    ctx_.clock.after(250, token_, [this] { signIn(); });
}

void Online::submitScore() {
    root_.sharedobj3.put("levels_completed_totally",
                         Value(std::to_string(root_.levels_completed_totally)));
    GameServices* g = ctx_.services.gameServices.get();
    const std::string& board = ctx_.settings.text("Lead_ID");
    if (g && g->leaderboardsSupported())
        (void)g->submitScore(board, root_.levels_completed_totally);
    if (leaderclick) {
        leaderclick = false;
        if (g) g->showLeaderboard(board, {});
    }
}

void Online::showLeaderBoard() {
    GameServices* g = ctx_.services.gameServices.get();
    if (signedInToGames()) {
        g->showLeaderboard(ctx_.settings.text("Lead_ID"), {});
        return;
    }
    leaderclick = true;
    showLoginPopup();
}

void Online::ShowNotiPop() {
    VisualPtr n = root_.panel("RS_POP");
    n->setVisible(true);
    TweenTarget to;
    to.y = kNoticeDownY;
    ctx_.stage.tween(n, to, kSlideMs, token_, [this] { NotiComplete(); });
}

void Online::NotiComplete() {
    ctx_.clock.after(kNoticeStayMs, token_, [this] {
        TweenTarget to;
        to.y = kNoticeUpY;
        ctx_.stage.tween(root_.panel("RS_POP"), to, kSlideMs, token_, {});
    });
}

}  // namespace bv
