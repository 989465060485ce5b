// The glow: a level's interactive spots sparkle. 25 coins switch it on once per
// level; the first level ever loaded has it free; after that it goes on and off
// free. The running level follows every change at once.
#include "room/common_ui.h"
#include "shell/shell_root.h"

namespace bv {

namespace {

bool holdsLevel(const Value& list, int64_t n) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list.at(i).isNumber() && list.at(i).asInt() == n) return true;
    return false;
}

void removeLevel(Value& list, int64_t n) {
    Value kept = Value::newList();
    for (size_t i = 0; i < list.size(); ++i)
        if (!(list.at(i).isNumber() && list.at(i).asInt() == n)) kept.push(list.at(i));
    list = kept;
}

// main1 and up: every room scene, where the notice shows and the scene is built again.
bool roomScene(const std::string& label) {
    if (label.rfind("main", 0) != 0 || label.size() < 5) return false;
    int n = 0;
    for (size_t i = 4; i < label.size(); ++i) {
        if (label[i] < '0' || label[i] > '9') return false;
        n = n * 10 + (label[i] - '0');
        if (n > 9999) return false;  // no level has that many rooms; no overflow
    }
    return n >= 1;
}

}  // namespace

void ShellRoot::logGlowEvent(const std::string& event, const std::string& text) {
    std::string item = text + std::to_string(ssst);
    if (event == "CLICK_GLITTER") logGliterGlowClicked(item);
    if (event == "PURCHASE_YES_GLITTER") logGliterGlowYes(item);
    if (event == "PURCHASE_NO_GLITTER") logGliterGlowNo(item);
    if (event == "CLICK_GLITTER_OFF") logGliterGlowOFF(item);
}

void ShellRoot::gliteronofffun() {
    gliter_levelNUM = ssst;
    deductGliterCoins();
}

void ShellRoot::deductGliterCoins() {
    VisualPtr p = panel("GliterMC");
    p->gotoAndStop(1);
    p->setVisible(true);
    REQUIRED_GLITER_COINS = kGlowPrice;
    logGlowEvent("CLICK_GLITTER", "Gliter Button Clicked ");
    if (holdsLevel(arrGliterEnabled, ssst)) {
        p->gotoAndStop(3);
    } else if (holdsLevel(arrGlitercoindeducted, ssst) || ssst == freeGlow) {
        p->gotoAndStop(2);
        isEnoughCoinAvaiable_Gliter = true;
    } else if (totalCoins >= REQUIRED_GLITER_COINS) {
        p->gotoAndStop(1);
        isEnoughCoinAvaiable_Gliter = true;
    } else {
        p->setVisible(false);
        earnCoins(REQUIRED_GLITER_COINS);
    }
    if (p->visible()) {
        if (VisualPtr t = p->child("txt1")) t->gotoAndStop(languge);
        for (const char* b : {"btnConfirm", "btnConfirm3"})
            if (VisualPtr v = p->child(b))
                if (VisualPtr label = v->child("txt")) label->gotoAndStop(languge);
    }
    addListerGliterPanel();
}

void ShellRoot::addListerGliterPanel() {
    panel("GliterMC")->on(EventType::Tap, "GliterMCAction", [this](Event& e) {
        GliterMCAction(e);
    });
}

void ShellRoot::GliterMCAction(Event& e) {
    VisualPtr p = panel("GliterMC");
    auto tapped = [&](const char* name) {
        VisualPtr v = p->child(name);
        return v && e.hits(v.get());
    };
    if (tapped("btnConfirm")) {
        ClickSoundFun();
        if (!isEnoughCoinAvaiable_Gliter) {
            p->setVisible(false);
            earnCoins(REQUIRED_GLITER_COINS);
        } else if (holdsLevel(arrGlitercoindeducted, ssst) || ssst == freeGlow) {
            gotoGliterON();
        } else {
            deductCoinsGliter();
        }
    } else if (tapped("btnConfirm3")) {
        gotoGliterOFF();
    } else if (tapped("btnClose")) {
        ClickSoundFun();
        p->setVisible(false);
        p->gotoAndStop(4);
        logGlowEvent("PURCHASE_NO_GLITTER", "Gliter Pop Closed ");
    }
}

void ShellRoot::deductCoinsGliter() {
    totalCoins -= REQUIRED_GLITER_COINS;
    if (!holdsLevel(arrGlitercoindeducted, ssst)) arrGlitercoindeducted.push(Value(ssst));
    sharedobj3.put("arrGlitercoindeducted", arrGlitercoindeducted);
    gotoGliterON();
    logGlowEvent("PURCHASE_YES_GLITTER", "Gliter On Level ");
}

void ShellRoot::gotoGliterON() {
    if (!holdsLevel(arrGliterEnabled, ssst)) arrGliterEnabled.push(Value(ssst));
    sharedobj3.put("arrGliterEnabled", arrGliterEnabled);
    MainStorage();
    updateCoins();
    panel("GliterMC")->setVisible(false);
    glitter_on = true;
    glowFollows(true);
}

void ShellRoot::gotoGliterOFF() {
    logGlowEvent("CLICK_GLITTER_OFF", "Gliter OFF ");
    removeLevel(arrGliterEnabled, ssst);
    sharedobj3.put("arrGliterEnabled", arrGliterEnabled);
    MainStorage();
    updateCoins();
    panel("GliterMC")->setVisible(false);
    glitter_on = false;
    glowFollows(false);
}

// The notice, the level's copy of the setting, the display's button, and the
// room scene built again with the new setting.
void ShellRoot::glowFollows(bool on) {
    RoomClip* room = MainRefMc ? &MainRefMc->gameMc() : nullptr;
    const std::string scene = room ? room->currentLabel() : std::string();
    if (roomScene(scene)) {
        VisualPtr note = panel("glitterpopup");
        note->setVisible(true);
        note->gotoAndPlay(2);
        if (VisualPtr n = note->child("note")) {
            if (VisualPtr t = n->child("txton")) {
                t->setVisible(on);
                t->gotoAndStop(languge);
            }
            if (VisualPtr t = n->child("txtoff")) {
                t->setVisible(!on);
                t->gotoAndStop(languge);
            }
        }
        // The note ends hidden, back on its resting picture.
        ctx_.clock.after(45 * 1000 / 30, token_, [this] {
            VisualPtr n = panel("glitterpopup");
            n->setVisible(false);
            n->gotoAndStop(1);
        });
    }
    if (!room) return;
    room->glitterfun();
    if (VisualPtr ui = room->mcGamePlayUI())
        if (VisualPtr b = ui->child("Glow_btn")) b->gotoAndStop(on ? 1 : 2);
    if (roomScene(scene)) {
        if (ssst <= offlinecount || ssst <= onlineLevel_released) {
            room->showScene("game1");
        } else {
            stopAllSounds();
            room->showScene("game");
        }
    }
    GlitterValueUpdate();
}

// The glow's tag shows only while a press would pay for it (off, unpaid and
// not the free one); the display's other tags follow the same rule.
void ShellRoot::GlitterValueUpdate() {
    refreshPriceTags();
}

}  // namespace bv
