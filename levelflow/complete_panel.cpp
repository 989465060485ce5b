// The level-complete screen's buttons, and the one confirmation popup in
// front of every link to another app's store page.
#include "economy/economy.h"
#include "levelflow/levelflow.h"
#include "online/online.h"
#include "room/common_ui.h"
#include "runtime/random.h"
#include "runtime/settings.h"
#include "runtime/sound.h"
#include "shell/shell_root.h"

namespace bv {

namespace {
void onPress(const VisualPtr& v, const char* key, std::function<void()> fn) {
    if (v) v->on(EventType::Press, key, [fn](Event&) { fn(); });
}
}  // namespace

void LevelFlow::More_object() {
    root_.outerfalse();
    root_.panel("earnbtn1")->setVisible(false);
    VisualPtr screen = MainRefMc ? MainRefMc->gameMc().mcGameCong() : nullptr;
    if (MainRefMc && screen) {
        screen->gotoAndStop(1);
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
        onPress(screen->child("CongRate"), "rFun1", [this] { root_.rFun1(); });
        onPress(screen->child("earnbtn1"), "onEarnFunF", [this] { onEarnFunF(); });
        onPress(screen->child("sharebtn"), "shareGameFun", [this] { shareGameFun(); });
        onPress(screen->child("support"), "contactfn", [this] { contactfn(); });
        if (auto t = screen->child("leveltxt")) t->setText(std::to_string(root_.ssst));
        if (auto t = screen->child("txtCoins")) t->setText(std::to_string(root_.totalCoins));
        if (auto m = screen->child("moreg")) {
            m->setVisible(true);
            if (auto p1 = m->child("p1")) p1->gotoAndStop(root_.languge);
        }
        // A display score of about 7,000 that only looks earned.
        int64_t r = root_.random().range(140, 150);
        if (auto t = screen->child("score1")) t->setText(std::to_string((1000000 + r / 2) / r));
        if (auto next = screen->child("mcNext1")) next->setVisible(root_.ssst != 100);
        if (auto promo = screen->child("promo1")) {
            promo->setVisible(true);
            promo->gotoAndStop(int(fpromo1));
            if (auto b = promo->child("btn"))
                b->on(EventType::Press, "newpromocongfun", [this, shown = fpromo1](Event&) {
                    (void)shown;
                    newpromocongfun();
                });
        }
        fpromo1 = fpromo1 >= 9 ? 1 : fpromo1 + 1;
        root_.sharedobj3.put("fpromo1", Value(fpromo1));
        mirrorCompleteScreen(*screen, rightToLeft(root_.languge));
    }
    mrate();
}

void LevelFlow::Lplayagnfn() {
    root_.outerfalse();
    if (!MainRefMc) return;
    RoomClip& room = MainRefMc->gameMc();
    if (room.hasSaveHolder()) {
        Value data = room.saveData();
        data.erase("saved");
        room.clearSave();
    }
    // The start menu reads the fresh, empty record: Play only, no Continue.
    Value fresh = root_.Game(root_.ssst);
    MainRefMc->bbj = fresh.isMap() ? fresh : Value::newMap();
    // The start menu comes back by itself, not under the screen it leaves,
    // with the page's coin plate as at the level's first start.
    if (VisualPtr screen = room.mcGameCong()) screen->setVisible(false);
    room.showScene("start");
    root_.panel("earnbtn1")->setText(std::to_string(root_.totalCoins));
    root_.panel("earnbtn1")->setVisible(true);
    root_.economy().ShowIronsourceInterstitials();
}

void LevelFlow::HonclickHomeFun() {
    MainMenu();
    root_.outerfalse();
    root_.ClickSoundFun();
}

void LevelFlow::onclickNextFun() {
    nextFin = true;
    MainMenu();
    root_.ClickSoundFun();
    root_.panel("BonusBox")->setVisible(false);
}

void LevelFlow::onEarnFunF() {
    root_.ClickSoundFun();
    root_.outerfalse();
    root_.economy().earnCoins(0);
}

void LevelFlow::moregamelisten1() {
    root_.online().promoval = 1101;
    root_.online().promopos = true;
    promoyesfun();
    root_.ClickSoundFun();
    root_.online().logMoreGamesEvent("After_100Levels");
}

void LevelFlow::Cmorefun() {
    root_.ClickSoundFun();
    _morestr1 = ctx_.settings.item("moreArrN", size_t(moregamesN));
    root_.online().promoval = 65;
    root_.online().promopos = true;
    promoyesfun();
}

void LevelFlow::newpromocongfun() {
    VisualPtr screen = MainRefMc ? MainRefMc->gameMc().mcGameCong() : nullptr;
    VisualPtr promo = screen ? screen->child("promo1") : nullptr;
    if (!promo) return;
    root_.online().openLink(ctx_.settings.item("newpromarr1", size_t(promo->currentFrame())));
}

void LevelFlow::mrate() {
    if (!root_.economy().ratemeshowyes)
        waitForCompletionPopup(root_.panel("ratemepanel"),
                               [this] { root_.economy().ratemepopfun(); });
}

void LevelFlow::promoyesfun() {
    VisualPtr pop = root_.panel("promoyes");
    pop->gotoAndStop(1);
    for (const char* t : {"txt1"})
        if (auto v = pop->child(t)) v->gotoAndStop(root_.languge);
    if (auto y = pop->child("yes")) {
        if (auto t = y->child("yestxt")) t->gotoAndStop(root_.languge);
        y->on(EventType::Tap, "yesfun2", [this](Event&) { root_.online().yesfun2(); });
    }
    if (auto n = pop->child("no")) {
        if (auto t = n->child("notxt")) t->gotoAndStop(root_.languge);
        n->on(EventType::Tap, "nofun2", [this](Event&) { root_.online().nofun2(); });
    }
    pop->setVisible(true);
}

}  // namespace bv
