// Going to the background and coming back, the pause panel, and the Back key
// with its exit panel.
#include "economy/economy.h"
#include "levelflow/levelflow.h"
#include "online/online.h"
#include "runtime/sound.h"
#include "shell/shell_root.h"

namespace bv {

bool ShellRoot::sceneInPlay(const std::string& label) {
    for (const char* l : {"start", "inst", "game", "end"})
        if (label == l) return false;
    return true;
}

void ShellRoot::deActivate() {
    _isAppInBackground = true;
    if (position() >= 9) {
        stopAllSounds();
        sharedobj3.put("effectsoundoff", Value(effectsoundoff));
        sharedobj3.put("bgsoundoff", Value(bgsoundoff));
        panel("pauseMc")->setVisible(false);
        panel("popupMc")->setVisible(true);
        sharedobj3.put("languge", Value(languge));
        sharedobj3.put("str3", Value(str3));
    }
    stopAllSounds();
    if (positionLabel() == "game page" && levelFlow().MainRefMc) {
        RoomClip& room = levelFlow().MainRefMc->gameMc();
        if (sceneInPlay(room.currentLabel())) room.removel();
        // Right after the module attached there is no save holder yet.
        if (room.hasSaveHolder()) {
            Value data = room.saveData();
            storeData1(&data);
        }
    }
    MainStorage();
    // A game in the background may be ended without a word: write now.
    flushSaves();
}

void ShellRoot::onAppQuit() {
    // The window closed, `quit`, or a signal to end: the same path as going
    // to the background, so the level and the main record are on disk when
    // the program ends.
    deActivate();
}

void ShellRoot::Activate() {
    _isAppInBackground = false;
}

void ShellRoot::continueFun() {
    stopAllSounds();
    bool levelHere = positionLabel() == "game page" && levelFlow().MainRefMc;
    if (position() >= 3) {
        panel("popupMc")->setVisible(false);
        if (bgsoundoff && !levelHere) bgSoundFun();
    }
    if (levelHere) {
        RoomClip& room = levelFlow().MainRefMc->gameMc();
        if (sceneInPlay(room.currentLabel())) {
            // Hooking what is still hooked leaves it hooked once.
            room.rehookInput();
            room.sounseting();
        }
    }
}

void ShellRoot::resetpause() {
    panel("pauseMc")->setVisible(false);
    if (levelFlow().MainRefMc) levelFlow().MainRefMc->gameMc().sounseting();
    ClickSoundFun();
}

void ShellRoot::Pause_promo_init() {
    VisualPtr pause = panel("pauseMc");
    if (auto t = pause->child("pause_text")) t->gotoAndStop(languge);
    if (auto box = pause->child("promo_mc")) {
        box->gotoAndStop(1);
        if (auto b = box->child("Gplay_btn"))
            b->on(EventType::Press, "offlineGplay_btn_clicked",
                  [this](Event&) { offlineGplay_btn_clicked(); });
        if (auto t = box->child("catagory_text")) t->gotoAndStop(languge);
    }
}

void ShellRoot::buttonPressed() {
    // An ad on show lies in front of the game: the key is the ad's, and the
    // exit panel under it stays as it is.
    if (Ads* ads = economy().adService(); ads && ads->backPressed()) return;
    VisualPtr exit = panel("exit_panel");
    for (const char* t : {"skp", "skip1", "enter_inside", "exit_btn"})
        if (auto v = exit->child(t)) {
            v->gotoAndStop(languge);
            if (auto label = v->child("txt")) label->gotoAndStop(languge);
        }
    panel("promoyes")->setVisible(false);
    if (!exit->visible()) {
        exit->setVisible(true);
        online().exit_promo_init();
    } else {
        exit->setVisible(false);
    }
    bool loaded = levelFlow().MainRefMc != nullptr;
    if (auto v = exit->child("skp")) v->setVisible(!loaded);
    if (auto v = exit->child("skip1")) v->setVisible(loaded);
    if (auto b = exit->child("exit_btn"))
        b->on(EventType::Tap, "quitFun22", [this](Event&) { quitFun22(); });
    if (auto b = exit->child("enter_inside"))
        b->on(EventType::Tap, "Enter_in", [this](Event&) { Enter_in(); });
}

void ShellRoot::quitFun22() {
    ClickSoundFun();
    if (levelFlow().MainRefMc) {
        MainMenu();
        online().newGamePromotion();
        // The player asked to leave the level: the panel goes with it.
        panel("exit_panel")->setVisible(false);
        gotoPosition("title1");
        return;
    }
    // Values only put into the record reach the file before the app ends.
    MainStorage();
    flushSaves();
    if (ctx_.quitApp) ctx_.quitApp();
}

void ShellRoot::Enter_in() {
    ClickSoundFun();
    panel("exit_panel")->setVisible(false);
}

}  // namespace bv
