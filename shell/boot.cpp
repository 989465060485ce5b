// The shell's object, its positions, the start-up script and the boot chain.
#include <iostream>

#include "runtime/connectivity.h"
#include "runtime/http.h"
#include "runtime/random.h"
#include "runtime/settings.h"
#include "runtime/sound.h"
#include "runtime/stage.h"
#include "runtime/storage.h"
#include "runtime/strings.h"
#include "runtime/symbols.h"
#include "shell/shell_root.h"

namespace bv {

// Brings the shell from nothing to its title screen. start() loads the art, hooks a script to each
// working position and enters position 1, whose script restores the saves and lets the logo's last
// picture open the boot chain. Positions 2 to 7 each set a timer for the next, and position 8
// jumps to the label "title1". Work wrapped in guarded() may fail without stopping the chain,
// since the timers do not depend on it. Those timers belong to token_, so the destructor can
// cancel them.
ShellState::ShellState() = default;
ShellState::~ShellState() = default;

ShellRoot::ShellRoot(ShellContext context) : ctx_(std::move(context)) {
    // A context without a log gets one on the error stream, so log() can call ctx_.log without a
    // test.
    if (!ctx_.log) ctx_.log = [](const std::string& line) { std::cerr << "brisvane: " << line << "\n"; };
}

// The order matters: a failed write in flushSaves() can queue a player notice, which looks at
// view_ and may set a timer. The view must still exist then, and the timers are cancelled only
// afterwards.
ShellRoot::~ShellRoot() {
    // What the last frame asked to save, when the program ends another way.
    flushSaves();
    ctx_.stage.offApp(AppEvent::Quit, "quit");
    // Timers and requests made with token_ call back into this object, so none may outlive it.
    ctx_.clock.cancelOwned(token_.get());
    ctx_.http.cancelOwned(token_.get());
    if (view_) view_->removeFromParent();
}

void ShellRoot::log(const std::string& line) const { ctx_.log(line); }

Random& ShellRoot::random() {
    // Made on first use and kept, so later calls draw from the same generator.
    if (!random_) random_ = makeSystemRandom();
    return *random_;
}

// Runs the work at once and turns an exception into a log line naming the step. It covers only the
// call itself: a callback that the work leaves behind and that runs later is outside this try
// block.
void ShellRoot::guarded(const char* what, const std::function<void()>& work) {
    try {
        work();
    } catch (const std::exception& e) {
        log(std::string(what) + " failed: " + e.what());
    } catch (...) {
        log(std::string(what) + " failed");
    }
}

// The waits from position 2 to position 8 add up to 500 + 500 + 500 + 1000 + 1000 + 500 = 4000 ms.
void ShellRoot::armNext(int64_t ms, int nextPosition) {
    ctx_.clock.after(ms, token_, [this, nextPosition] { gotoPosition(nextPosition); });
}

// Fails before anything is put on the stage if the library cannot be read or loaded, or has no
// ShellRoot. The library has to be loaded before getClass can find the symbol in it.
Status ShellRoot::start() {
    auto text = [&]() -> Result<std::string> {
        Storage assets(ctx_.assetsDir + "/shell");
        return assets.readBytes("library.json", FileLimit::kSymbolLibrary);
    }();
    if (!text) return Status::fail("the shell's art is missing: " + text.error());
    if (Status s = ctx_.loadLibrary("shell", text.value()); !s) return s;
    view_ = ctx_.classes.getClass("ShellRoot", "shell");
    if (!view_) return Status::fail("the shell's art has no ShellRoot");
    ctx_.stage.root()->addChild(view_);
    // Each position's script runs whenever the shell moves there.
    std::function<void()> scripts[16] = {
        {},
        [this] { startupScript(); },
        [this] { position2(); },
        [this] { position3(); },
        [this] { position4(); },
        [this] { position5(); },
        [this] { position6(); },
        [this] { position7(); },
        [this] { position8(); },
        {},
        [this] { enterHome(); },
        [this] { enterLevelSelect(); },
        [this] { enterLevelPage(); },
        {}, {}, {}};
    for (int p = 1; p <= 15; ++p) {
        // The table is indexed by position, and positions count from 1. Slots 9 and 13 to 15 are
        // empty, so the shell can rest there without running a script.
        if (!scripts[p]) continue;
        // The script is captured by copy because the table is local and gone once start() returns.
        view_->addFrameScript(p, [this, p, fn = scripts[p]](Visual&) {
            // The optional hook runs ahead of the boot steps 2 to 8 only. It is guarded, so a hook
            // that throws does not keep the step itself from running.
            if (beforeStepWork && p >= 2 && p <= 8) {
                guarded("boot step", [&] { beforeStepWork(p); });
            }
            fn();
        });
    }
    // Comes last, because position 1 needs its script hooked before the shell arrives there.
    gotoPosition(1);
    return {};
}

// Gives 0 before start() has made the view, so tests such as position() >= 4 simply fail that
// early.
int ShellRoot::position() const { return view_ ? view_->currentFrame() : 0; }

std::string ShellRoot::positionLabel() const {
    if (!view_ || !view_->symbol()) return "";
    // Only an exact match counts: a frame that lies between two labels has no label and gives "".
    for (const auto& [label, frame] : view_->symbol()->labels)
        if (frame == view_->currentFrame()) return label;
    return "";
}

void ShellRoot::gotoPosition(int p) {
    if (view_) view_->gotoAndStop(p);
}

void ShellRoot::gotoPosition(const std::string& label) {
    if (view_) view_->gotoAndStop(label);
}

VisualPtr ShellRoot::panel(const std::string& name) const {
    if (view_)
        if (auto v = view_->child(name)) return v;
    // A stand-in that is never on the stage: scripts may show, hide and wire
    // it without effect.
    static VisualPtr nothing = Visual::make("");
    return nothing;
}

// ---- log sinks

void ShellRoot::notify(const std::string& text) { alertmsg1 += text + "\n"; }
void ShellRoot::notifyt(const std::string& text) { alertmsg1 += text + "\n"; }
void ShellRoot::notifyreferal(const std::string& text) { alertmsg1 += text + "\n"; }

// ---- position 1: the start-up script

void ShellRoot::startupScript() {
    // The handlers are registered under names; the destructor uses "quit" to take the last one off
    // again.
    Stage& stage = ctx_.stage;
    stage.onApp(AppEvent::Deactivate, "deActivate", [this] { deActivate(); });
    stage.onApp(AppEvent::Activate, "Activate", [this] { Activate(); });
    stage.onApp(AppEvent::Quit, "quit", [this] { onAppQuit(); });
    _isAppInBackground = false;
    isNetworkFailed = false;
    panel("popupMc")->setVisible(false);
    if (auto c = panel("popupMc")->child("continu"))
        c->on(EventType::Press, "continueFun", [this](Event&) { continueFun(); });

    // The maker's logo plays from its second picture; its last one enters the
    // boot chain, the only way in.
    VisualPtr logo = panel("Ostrel");
    // Stopping the logo on its last picture keeps it from playing round and entering position 2
    // again.
    logo->addFrameScript(logo->totalFrames(), [this](Visual& v) {
        v.stop();
        stopAllSounds();
        gotoPosition(2);
    });
    // A logo of one picture has no second one to play from, so a timer of 0 ms opens the chain
    // instead. The move is deferred because position 2 uses languge, which is restored further
    // down in this script.
    if (logo->totalFrames() > 1)
        logo->gotoAndPlay(2);
    else
        ctx_.clock.after(0, token_, [this] { gotoPosition(2); });

    DeviceId = "";
    RefferalId = "";
    Device* device = ctx_.services.device.get();
    // Without a supported device DeviceId stays empty and the screen mode is left alone.
    if (device && device->supported()) {
        device->setImmersive(true);
        DeviceId = device->uniqueId();
    }
    const Settings& set = ctx_.settings;
    server_path = set.text("server_path");
    new_server_path = set.text("new_server_path");
    offlinecount = 10;
    glitter_on = true;
    onlineLevel_released = 10;
    CurrentVer = device ? device->appVersion() : "1.0.0";
    MyAirID = "air." + (device ? device->appId() : std::string("brisvane"));

    // What a run killed mid-write left behind; only the game that holds the
    // folder's lock may judge that nobody is writing it.
    ctx_.storage.removeStaleTemporaries();
    // Has to come before the language and block steps: it restores languge and fills sharedobj3,
    // which both of them read.
    openMainSaveFile();
    // Texts drawn from the tables follow the player's language, and so do
    // the shell's localised texts made before the record was read.
    strings().setCurrent(languge);
    localiseShell();
    // Each block is read from its own file, and a missing or damaged file falls back on the copy
    // in the main record. If File1to20.conf is lost, for example, levels 1 to 20 come from
    // "Object1to20" in sharedobj3.
    CreateFile1to20();
    CreateFile21to40();
    CreateFile41to60();
    CreateFile61to80();
    CreateFile81to101();

    panel("pauseMc")->setVisible(false);
    langugeStart2();
    if (auto mc = panel("pauseMc")->child("MC")) mc->on(EventType::Tap, "resetpause", [this](Event&) { resetpause(); });

#ifdef BRISVANE_DEBUG_TOOLS
    // Developer controls of debug builds: clear the log, set the balance.
    // Top centre, over nothing that takes a tap on any screen.
    auto tool = [&](const char* name, double x, std::function<void()> fn) {
        VisualPtr b = Visual::make(name);
        Shape s;
        s.kind = Shape::Kind::RoundRect;
        s.box = {0, 0, 56, 56};
        s.radius = 8;
        s.fill.kind = Paint::Kind::Solid;
        s.fill.color = Color{0.89, 0.34, 0.18, 0.6};
        b->setShapes({s});
        b->setPos(x, 0);
        b->setHandCursor(true);
        b->on(EventType::Press, name, [fn](Event&) { fn(); });
        view_->addChild(b);
    };
    // The two buttons are 56 wide and sit either side of x = 640: this one covers 580 to 636, the
    // next 644 to 700.
    tool("btn", 640 - 60, [this] { alertmsg1.clear(); });
    tool("bt1", 640 + 4, [this] {
        // MainStorage puts the new balance into the record and asks for a save, so the change
        // outlasts the run.
        totalCoins = 20;
        MainStorage();
    });
#endif
}

// ---- the boot chain

void ShellRoot::position2() {
    guarded("new-release group", [this] { outerfalse(); });
    guarded("common UI", [this] {
        sndAD = true;
        // The common UI ships with the game; it joins the shell's class space.
        Storage files(ctx_.assetsDir + "/common");
        auto text = files.readBytes("library.json", FileLimit::kSymbolLibrary);
        // Both failures leave only this step: the chain goes on, but sndgraphicsLoaded is not
        // scheduled and the common UI stays unwired.
        if (!text) {
            log("the common UI module is missing: " + text.error());
            return;
        }
        if (Status s = ctx_.loadLibrary("common", text.value()); !s) {
            log("the common UI module was not loaded: " + s.error());
            return;
        }
        // Loading completes later, like any module load.
        ctx_.clock.after(0, token_, [this] { sndgraphicsLoaded(); });
    });
    mySoundChanel = mySoundChanel2 = 0;
    mySoundTransform = mySoundTransform2 = 0;
    // The common UI's 0 ms timer is due well before this one, so its wiring comes ahead of
    // position 3.
    armNext(500, 3);
    guarded("version text", [this] { panel("vtxt")->setText("v" + CurrentVer); });
    guarded("level versions", [this] { levelVersionCheckFun(); });
}

void ShellRoot::position3() {
    guarded("app id", [this] { _appId = ctx_.settings.text("_appId"); });
    guarded("in-app update", [this] {
        AppUpdate* up = ctx_.services.appUpdate.get();
        // The boot chain does not wait for the answer; a missing or unsupported service skips the
        // check.
        if (up && up->supported())
            up->check([this](Result<bool> r) {
                if (r)
                    inAppUpdates_successHandler(r.value());
                else
                    inAppUpdates_failedHandler(r.error());
            });
    });
    guarded("ads", [this] { InitAdIronSource(); });
    guarded("connectivity", [this] {
        monitor = std::make_unique<ConnectivityMonitor>(ctx_.http, ctx_.clock, ctx_.settings.text("probePage"));
        // The handler is set before the monitor starts, so the first answer has somewhere to go.
        monitor->onStatus([this](bool available) { onConnection(available); });
        monitor->start();
    });
    guarded("ad state", [this] { resetAdState(); });
    // Until these monitors exist, CheckNetBeforeSave and CheckNetBeforeAutoSave return without
    // doing anything.
    guarded("cloud probes", [this] { createCloudMonitors(); });
    guarded("first save", [this] {
        MyFrame = Fframe;
        sharedobj3.put("MyFrame", Value(MyFrame));
        MainStorage();
    });
    // The Back key is hooked here, so the exit panel cannot be opened with it during positions 1
    // and 2.
    ctx_.stage.onApp(AppEvent::Back, "buttonPressed", [this] { buttonPressed(); });
    guarded("promotions", [this] {
        const Settings& set = ctx_.settings;
        RewardPromoPath = set.text("RewardPromoPath");
        RewardPromoPath1 = set.text("RewardPromoPath1");
        RewardpromoLoaded = false;
        RewardpromotionHandler();
        Rewardpromo_load_error = false;
        exitPromoPath = set.text("exitPromoPath");
        exitPromoPath1 = set.text("exitPromoPath1");
        promoLoaded = false;
        ExitpromotionHandler();
        Exitpromo_load_error = false;
    });
    guarded("cloud sync state", [this] {
        CloudOrLocal = 0;
        if (auto a = panel("SYNC_POP")->child("cloud_alert")) a->gotoAndStop(1);
        if (auto m = panel("saveMc")->child("mc")) m->gotoAndStop(1);
    });
    panel("mailpop")->setVisible(false);
    guarded("review", [this] { Application_Rater_init(); });
    panel("rateuspanel")->setVisible(false);
    nextFin = previewcheck = false;
    moregamesN = 0;
    _morestr1.clear();
    _morestr2.clear();
    // The button is wired while still hidden by outerfalse(); position 4 may show it.
    panel("newReleaseButton")->on(EventType::Tap, "ReleasedGame", [this](Event& e) { ReleasedGame(&e); });
    guarded("music", [this] { bgSoundFun(); });
    armNext(500, 4);
}

void ShellRoot::position4() {
    const Settings& set = ctx_.settings;
    _databaseUrl = set.text("_databaseUrl");
    _GameUrl = set.text("_GameUrl");
    guarded("referral ids", [this] { referralIds(); });
    refferalBonus = 10;
    panel("refferalRewrdPopUp")->setVisible(false);
    guarded("analytics and referral", [this] {
        Analytics* a = ctx_.services.analytics.get();
        // Without analytics the whole group is skipped, the database connection included.
        if (!a || !a->supported()) return;
        if (RealtimeDatabase* db = ctx_.services.database.get(); db && db->supported())
            db->connect(_databaseUrl);
        // Only fetching the referral link depends on callOnlyOnce; the reward check runs either
        // way.
        if (!callOnlyOnce) gettingRefferalurl();
        checkSharedReward(encrptString);
    });
    Tempvalue = 0;
    panel("Invitepopup")->setVisible(false);
    if (VisualPtr c = panel("Invitepopup")->child("closebtn"))
        c->on(EventType::Tap, "invitepopupfalse", [this](Event&) { invitepopupfalse(); });
    if (VisualPtr b = panel("Invitepopup")->child("invitebtn"))
        b->on(EventType::Tap, "ShareFunForRefferal", [this](Event&) { ShareFunForRefferal(); });
    createOnlinePopups();
    isSignInFailed = true;
    // While isConnectedToGames is false both cloud gates turn requests away. It is cleared before
    // the game services are checked, so the reset cannot wipe out a sign-in made there.
    isConnectedToGames = isAutoCheck = LoadAndSave = false;
    oncecheck = 1;
    guarded("game services", [this] { CheckPlayGamesServices(); });
    MailSignIn = leaderclick = isSaving = isLoading = false;
    CloudCoinCount = CloudLevelCount = CloudKeyCount = 0;
    armNext(500, 5);
    guarded("new-release group", [this] {
        if (IEntered) outertrue();
    });
    panel("settMC")->setVisible(false);
}

void ShellRoot::position5() {
    armNext(1000, 6);
    guarded("tracking", [this] { prepareTracking(); });
    guarded("country lookup", [this] {
        country_Name = "Null";
        findCountry();
    });
    guarded("start count", [this] {
        // Counted once per pass through the chain, and after position 4 has already used the old
        // count for the new-release group.
        ++SessionNumber;
        sharedobj3.put("SessionNumber", Value(SessionNumber));
        MainStorage();
    });
}

// Does no work of its own and only holds the chain for a second.
void ShellRoot::position6() { armNext(1000, 7); }

void ShellRoot::position7() {
    version = CurrentVer;
    MyOS = MyManufacturer = MyModel = MyMess = GameName = subj = MySpecs = "";
    guarded("support mail", [this] { ContactDetails(); });
    armNext(500, 8);
    guarded("online level count", [this] { online_level_Game(); });
}

void ShellRoot::position8() {
    guarded("start counter", [this] {
        // Runs round 0, 1, 2, 3 and back to 0: a stored 3 gives (3 + 1) % 4 = 0. The step asks for
        // no save itself, so the value reaches the file with the next main save.
        Loadstaticcount = (Loadstaticcount + 1) % 4;
        sharedobj3.put("Loadstaticcount", Value(Loadstaticcount));
    });
    guarded("ad panel texts", [this] { langh(); });
    guarded("login tracking", [this] { uniqplayerDatabaseRequest1(); });
    guarded("entry event", [this] { logPlayerEntryEvent(); });
    guarded("new-game promotion", [this] {
        newgameswf = false;
        newGamePromotion1();
        promo_load_error = false;
    });
    panel("promoyes")->setVisible(false);
    // The chain ends with a direct move and no timer. The target is a label, so the art decides
    // which frame it is.
    gotoPosition("title1");
}

// ---- the new-release group

void ShellRoot::outerfalse() {
    for (const char* n : {"OuterFrame", "newReleaseButton", "OutMc", "NewDummy"}) panel(n)->setVisible(false);
    // languge serves as the frame number, with one picture of the text per language.
    if (auto t = panel("newReleaseButton")->child("txt1")) t->gotoAndStop(languge);
    if (auto t = panel("NewDummy")->child("txt2")) t->gotoAndStop(languge);
}

void ShellRoot::outertrue() {
    // At boot this sees the count from before the current start is added: a stored 1 keeps the
    // group hidden, a stored 2 shows it.
    if (SessionNumber <= 1) return;
    if (auto t = panel("newReleaseButton")->child("txt1")) t->gotoAndStop(languge);
    if (auto t = panel("NewDummy")->child("txt2")) t->gotoAndStop(languge);
    for (const char* n : {"OuterFrame", "newReleaseButton", "OutMc", "NewDummy"}) panel(n)->setVisible(true);
}

void ShellRoot::ReleasedGame(Event*) {
    ClickSoundFun();
    // The name is set before promoyesfun() runs, and the event log below uses it too.
    PromoGameName = ctx_.settings.text("newReleaseTitle");
    promoval = 98;
    promopos = true;
    promoyesfun();
    // A tap before position 4, where the database is connected, is not logged.
    if (position() >= 4) logNewReleaseEvent(PromoGameName);
}

void ShellRoot::sndgraphicsLoaded() {
    sndAD = true;
    // The common UI's singleton is made when its root first runs.
    commonObj = ctx_.classes.getClass("CommonCode");
    commonCode.walkthroughPage = ctx_.settings.text("webWalkthroughPage");
    // Links from the common UI go through the shell's openLink, the same way as its own.
    commonCode.openUrl = [this](const std::string& url) { openLink(url); };
}

}  // namespace bv
