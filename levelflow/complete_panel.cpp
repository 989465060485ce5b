// The level-complete screen's buttons, and the one confirmation popup in
// front of every link to another app's store page.
#include "room/common_ui.h"
#include "runtime/random.h"
#include "runtime/settings.h"
#include "runtime/sound.h"
#include "shell/shell_root.h"

namespace bv {

namespace {
// A child the art lacks arrives as null and simply gets no handler, so callers may pass the result
// of child() unchecked.
void onPress(const VisualPtr& v, const char* key, std::function<void()> fn) {
    if (v) v->on(EventType::Press, key, [fn](Event&) { fn(); });
}
}  // namespace

void ShellRoot::More_object() {
    outerfalse();
    panel("earnbtn1")->setVisible(false);
    VisualPtr screen = MainRefMc ? MainRefMc->gameMc().mcGameCong() : nullptr;
    if (MainRefMc && screen) {
        screen->gotoAndStop(1);
        // Steps through 1 to 4: 3 becomes 4, and 4 starts again at 1. The step comes before the
        // frame is set, so the picture m1 shows and the entry Cmorefun later reads share one
        // number.
        moregamesN = moregamesN >= 4 ? 1 : moregamesN + 1;
        if (auto m1 = screen->child("m1")) {
            m1->gotoAndStop(int(moregamesN));
            m1->on(EventType::Tap, "Cmorefun", [this](Event&) { Cmorefun(); });
        }
        onPress(screen->child("moreg"), "moregamelisten1", [this] { moregamelisten1(); });
        onPress(screen->child("moreg1"), "moregamelisten1", [this] { moregamelisten1(); });
        onPress(screen->child("playagnbtn2"), "Lplayagnfn", [this] { Lplayagnfn(); });
        onPress(screen->child("CongHome"), "HonclickHomeFun", [this] { HonclickHomeFun(); });
        onPress(screen->child("mcNext1"), "onclickNextFun", [this] { onclickNextFun(); });
        onPress(screen->child("CongRate"), "rFun1", [this] { rFun1(); });
        onPress(screen->child("earnbtn1"), "onEarnFunF", [this] { onEarnFunF(); });
        onPress(screen->child("sharebtn"), "shareGameFun", [this] { shareGameFun(); });
        onPress(screen->child("support"), "contactfn", [this] { contactfn(); });
        if (auto t = screen->child("leveltxt")) t->setText(std::to_string(ssst));
        if (auto t = screen->child("txtCoins")) t->setText(std::to_string(totalCoins));
        if (auto m = screen->child("moreg")) {
            m->setVisible(true);
            if (auto p1 = m->child("p1")) p1->gotoAndStop(languge);
        }
        // A display score of about 7,000 that only looks earned.
        int64_t r = random().range(140, 150);
        // Adding r / 2 rounds the division to the nearest whole number: r = 140 gives 1000070 /
        // 140 = 7143, r = 150 gives 1000075 / 150 = 6667.
        if (auto t = screen->child("score1")) t->setText(std::to_string((1000000 + r / 2) / r));
        // Level 100 is the last one, and NextLevell would only stay on it.
        if (auto next = screen->child("mcNext1")) next->setVisible(ssst != 100);
        if (auto promo = screen->child("promo1")) {
            promo->setVisible(true);
            promo->gotoAndStop(int(fpromo1));
            if (auto b = promo->child("btn"))
                b->on(EventType::Press, "newpromocongfun", [this, shown = fpromo1](Event&) {
                    (void)shown;
                    newpromocongfun();
                });
        }
        // Moved on only after the box has taken its frame, 9 going back to 1, and saved at once so
        // the next completion shows the next promotion.
        fpromo1 = fpromo1 >= 9 ? 1 : fpromo1 + 1;
        sharedobj3.put("fpromo1", Value(fpromo1));
        mirrorCompleteScreen(*screen, rightToLeft(languge));
    }
    // Runs even without a level or its screen. Under shared_object the popups are held, so the
    // rating popup only joins the queue here.
    mrate();
}

void ShellRoot::Lplayagnfn() {
    outerfalse();
    if (!MainRefMc) return;
    RoomClip& room = MainRefMc->gameMc();
    if (room.hasSaveHolder()) {
        Value data = room.saveData();
        data.erase("saved");
        room.clearSave();
    }
    // The start menu reads the fresh, empty record: Play only, no Continue.
    Value fresh = Game(ssst);
    // Game may give something other than a map; bbj then gets an empty one, so the start menu
    // finds a map either way.
    MainRefMc->bbj = fresh.isMap() ? fresh : Value::newMap();
    // The start menu comes back by itself, not under the screen it leaves,
    // with the page's coin plate as at the level's first start.
    if (VisualPtr screen = room.mcGameCong()) screen->setVisible(false);
    room.showScene("start");
    panel("earnbtn1")->setText(std::to_string(totalCoins));
    panel("earnbtn1")->setVisible(true);
    ShowIronsourceInterstitials();
}

void ShellRoot::HonclickHomeFun() {
    MainMenu();
    outerfalse();
    ClickSoundFun();
}

void ShellRoot::onclickNextFun() {
    // Must be set before MainMenu, which reads it as its last step and goes on to NextLevell. Set
    // afterwards, this press would end on the grid and the next way home would skip ahead a level.
    nextFin = true;
    MainMenu();
    ClickSoundFun();
    panel("BonusBox")->setVisible(false);
}

void ShellRoot::onEarnFunF() {
    ClickSoundFun();
    outerfalse();
    earnCoins(0);
}

void ShellRoot::moregamelisten1() {
    promoval = 1101;
    promopos = true;
    promoyesfun();
    ClickSoundFun();
    logMoreGamesEvent("After_100Levels");
}

void ShellRoot::Cmorefun() {
    ClickSoundFun();
    // Looked up by the number m1 is showing, and before the popup opens.
    _morestr1 = ctx_.settings.item("moreArrN", size_t(moregamesN));
    promoval = 65;
    promopos = true;
    promoyesfun();
}

void ShellRoot::newpromocongfun() {
    VisualPtr screen = MainRefMc ? MainRefMc->gameMc().mcGameCong() : nullptr;
    VisualPtr promo = screen ? screen->child("promo1") : nullptr;
    if (!promo) return;
    // The frame on show picks the link. fpromo1 cannot: More_object has already moved it to the
    // promotion for next time.
    openLink(ctx_.settings.item("newpromarr1", size_t(promo->currentFrame())));
}

void ShellRoot::mrate() {
    // No closers are named, so the queue adds no handlers to this panel, and the popup behind it
    // needs a call to nextCompletionPopup from elsewhere.
    if (!ratemeshowyes) waitForCompletionPopup(panel("ratemepanel"), [this] { ratemepopfun(); });
}

// Only puts the question up and returns; the answer comes later through yesfun2 or nofun2. Callers
// therefore set promoval and promopos first.
void ShellRoot::promoyesfun() {
    VisualPtr pop = panel("promoyes");
    pop->gotoAndStop(1);
    for (const char* t : {"txt1"})
        if (auto v = pop->child(t)) v->gotoAndStop(languge);
    if (auto y = pop->child("yes")) {
        if (auto t = y->child("yestxt")) t->gotoAndStop(languge);
        y->on(EventType::Tap, "yesfun2", [this](Event&) { yesfun2(); });
    }
    if (auto n = pop->child("no")) {
        if (auto t = n->child("notxt")) t->gotoAndStop(languge);
        n->on(EventType::Tap, "nofun2", [this](Event&) { nofun2(); });
    }
    pop->setVisible(true);
}

}  // namespace bv
