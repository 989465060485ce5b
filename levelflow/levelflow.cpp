// The home screen "title1".
#include "runtime/settings.h"
#include "runtime/sound.h"
#include "shell/shell_root.h"

namespace bv {

void ShellRoot::enterHome() {
    // The popups that open by themselves here come one at a time, as at a
    // level's end; whatever waited on another screen is not this screen's.
    dropCompletionPopups();
    // 1-2: panels of other screens, the new-release group.
    panel("languagePanel")->setVisible(false);
    if (auto c = panel("Titlecontinue5")) c->setVisible(false);
    if (auto c = panel("Titlecontinue5"))
        c->on(EventType::Tap, "Titlecontinuefun15", [this](Event&) { Titlecontinuefun15(); });
    panel("earnbtn1")->setVisible(false);
    outerfalse();
    // 3: the install report goes once per installation, the flag first.
    if (!UniqueDatabaseVar) {
        UniqueDatabaseVar = true;
        sharedobj3.put("UniqueDatabaseVar", Value(true));
        uniqplayerDatabaseRequest();
    }
    // 4: the beginner or expert question, 800 ms in, until it was asked once.
    panel("beginner_pop")->setVisible(false);
    ctx_.clock.after(800, token_, [this] {
        // The question may be answered during the 800 ms or while the popup waits its turn, so
        // Begpop_var is tested here and once more in the show callback. Beginner_var is set only
        // when the popup's turn really comes.
        if (Begpop_var) return;
        waitForCompletionPopup(panel("beginner_pop"),
                               [this] {
                                   if (Begpop_var) return;
                                   Begpop_Fun();
                                   Beginner_var = true;
                                   sharedobj3.put("Beginner_var", Value(true));
                               },
                               {"beginer", "expert"});
    });
    // 5-6
    panel("privacy")->setVisible(false);
    if (auto t = panel("spwheel")->child("sptxt")) t->gotoAndStop(languge);
    panel("ratemepanel")->setVisible(false);
    panel("ratemepanel")->gotoAndStop(1);
    panel("socialPopUps")->setVisible(false);
    // 7: the daily reward check.
    if (Begpop_var && !dummyvar24) {
        // The first visit after Begpop_var is set runs the check and records dummyvar24. Later
        // visits take the other branch, where reward_called lets the check through once and then
        // blocks it while the flag stays set.
        dailyreward();
        dummyvar24 = true;
        sharedobj3.put("dummyvar24", Value(true));
    } else if (dummyvar24 && !reward_called) {
        reward_called = true;
        dailyreward();
    }
    // 8: spin wheel: a fresh panel and shuffle bag, then the wait check.
    newSpinPanel();
    panel("spinmc")->setVisible(false);
    // The handler is skipped when SpinWheelCount is positive and spinhrstime is 0: a count of 2
    // with no hours passes it by, while a count of 0 calls it whatever spinhrstime holds.
    if (SpinWheelCount == 0 || (SpinWheelCount > 0 && spinhrstime > 0)) SpinWheelTimeHandler();
    // 9-10: earn panel and gift box.
    if (auto e = panel("mcEarnCoins")) {
        if (auto p = e->child("pros1")) p->setVisible(false);
        for (const char* tab : {"p1", "p2"})
            if (auto t = e->child(tab)) t->gotoAndStop(1);
        if (auto p1 = e->child("p1"))
            p1->on(EventType::Press, "onEarnFun", [this](Event&) { onEarnFun(); });
        if (auto p2 = e->child("p2"))
            p2->on(EventType::Press, "onEarnFun2", [this](Event&) { onEarnFun2(); });
    }
    InitDailyBonus();
    // 11: invite.
    panel("inviteshare")->on(EventType::Press, "invitepopuptrue", [this](Event&) {
        invitepopuptrue();
    });
    if (auto invite = panel("mcEarnCoins")->child("inviteshare"))
        invite->on(EventType::Press, "invitepopuptrue", [this](Event&) { invitepopuptrue(); });
    // 12, 14: help panels of the coins subsystem.
    panel("glitterpopup")->setVisible(false);
    panel("glitterpopup")->gotoAndStop(1);
    panel("GliterMC")->setVisible(false);
    panel("GliterMC")->gotoAndStop(4);
    isEnoughCoinAvaiable_Gliter = false;
    panel("mcSkipyes")->setVisible(false);
    panel("mcWalkthrough")->setVisible(false);
    isEnoughCoinAvaiable_Walkthrough = false;
    panel("skipvideocontainer")->setVisible(false);
    // 15: the level page's earn button.
    panel("earnbtn1")->setText(std::to_string(totalCoins));
    panel("earnbtn1")->on(EventType::Press, "EarnFun1", [this](Event&) { EarnFun1(); });
    // 16: keys turn into coins.
    panel("key_converter_popup")->setVisible(false);
    // The key count is tested on entry and again when the popup's turn comes, since it may have
    // dropped to 0 in between. No closers are passed, so the turn ends when an answer calls
    // nextCompletionPopup.
    if (NewTotalKeyCount != 0)
        waitForCompletionPopup(panel("key_converter_popup"), [this] {
            if (NewTotalKeyCount != 0) key_converter_popup_Visible();
        });
    // 17: download manager.
    panel("level_delete_popup")->setVisible(false);
    // Hidden before showOfflineNote runs: that method returns early for an invisible popup and
    // then updates only the two screen notes.
    panel("download_popup")->setVisible(false);
    panel("download_popup")->gotoAndStop(1);
    showOfflineNote();
    panel("downlolad_btn1")->on(EventType::Tap, "Downloadlevelpopup", [this](Event&) {
        Downloadlevelpopup();
    });
    // Cleared so that a delete confirmation opened later is not taken for one about a pack.
    bulk_delete = false;
    dropWaitingPacks();
    // 18: balances, the screen's buttons, captions.
    panel("txtCoins")->setText(std::to_string(totalCoins));
    panel("play_mc")->on(EventType::Press, "gamestart_fun", [this](Event&) { gamestart_fun(); });
    panel("earncoin_mc")->on(EventType::Press, "onEarnFun", [this](Event&) { onEarnFun(); });
    panel("earncoin_mc2")->on(EventType::Press, "onEarnFun2", [this](Event&) { onEarnFun2(); });
    panel("set_mc")->on(EventType::Press, "settingmcfun", [this](Event&) { settingmcfun(); });
    panel("moregames_mc")->on(EventType::Press, "moreFun", [this](Event&) { moreFun(); });
    for (const char* t : {"txt1", "txt2"}) panel(t)->gotoAndStop(languge);
    // 19-24
    spwheelshow();
    panel("promoyes")->setVisible(false);
    panel("privacy")->setVisible(false);
    panel("sharebtn")->on(EventType::Press, "shareGameFun", [this](Event&) { shareGameFun(); });
    panel("txtCoins2")->setText(keyText(NewTotalKeyCount));
    if (auto exm = panel("news_btn")->child("exm"))
        if (!get_now && newGamelaunch == "YES") exm->setVisible(true);
    panel("support")->on(EventType::Press, "contactfn", [this](Event&) { contactfn(); });
    // The total is not recounted on this screen; it is the value already held, such as the one
    // Calc_total_levels sets on entering level select. A total of 2 hides the button, 3 shows it.
    if (levels_completed_totally >= 3) {
        panel("news_btn")->setVisible(true);
        panel("news_btn")->on(EventType::Press, "news_btnFun", [](Event&) {});
    } else {
        panel("news_btn")->setVisible(false);
    }
}

bool ShellRoot::levelHostSet() const {
    return !server_path.empty();
}

// A missing host decides first, and the two conditions exclude each other, so at most one note
// shows: no host gives offlinemode, a host with isNetworkFailed gives nonetmode, and a host with a
// working network gives neither.
void ShellRoot::showOfflineNote() {
    // Offline by settings says so whatever the network does; with a host the
    // note speaks only while the network is gone.
    const bool noHost = !levelHostSet();
    VisualPtr bySettings = panel("offlinemode"), noNet = panel("nonetmode");
    bySettings->setVisible(noHost);
    bySettings->gotoAndStop(languge);
    noNet->setVisible(!noHost && isNetworkFailed);
    noNet->gotoAndStop(languge);
    // The download popup's note follows the same rule.
    VisualPtr popup = panel("download_popup");
    if (!popup->visible()) return;
    // Inside the popup txtInfo1 speaks for a lost network and txtInfo2 for a missing host; either
    // may be absent, and the other is still updated.
    if (VisualPtr n = popup->child("txtInfo1")) {
        n->setVisible(!noHost && isNetworkFailed);
        n->gotoAndStop(languge);
    }
    if (VisualPtr n = popup->child("txtInfo2")) {
        n->setVisible(noHost);
        n->gotoAndStop(languge);
    }
}

void ShellRoot::gamestart_fun() {
    ClickSoundFun();
    gotoPosition("gameselection");
}

void ShellRoot::moreFun() {
    ClickSoundFun();
    moregamesvisibleFun();
}

void ShellRoot::onEarnFun() {
    earnCoins(0);
    ClickSoundFun();
}

void ShellRoot::onEarnFun2() {
    ClickSoundFun();
    outerfalse();
    earnCoins2(0);
}

// Reaches the same earnCoins2(0) as onEarnFun2 but without calling outerfalse first; the key
// button of the level-select screen uses this one.
void ShellRoot::onEarnFun4() {
    earnCoins2(0);
    ClickSoundFun();
}

void ShellRoot::spwheelshow() {
    ClickSoundFun();
    VisualPtr wheel = panel("spwheel");
    wheel->gotoAndStop(1);
    wheel->on(EventType::Press, "spin_fun", [this](Event&) { spin_fun(); });
    // A count of 0 rests on frame 1, a count of 1 or more on frame 2. The frame is chosen once per
    // call, so a count that changes later needs another call to show.
    wheel->gotoAndStop(SpinWheelCount >= 1 ? 2 : 1);
}

void ShellRoot::shareGameFun() {
    // The pointer is only borrowed from the services. Without a share sheet, or where sharing is
    // unsupported, the press does nothing.
    ShareSheet* share = ctx_.services.shareSheet.get();
    if (share && share->supported()) share->share("Download now", _GameUrl);
}

void ShellRoot::contactfn() {
    ClickSoundFun();
    panel("mailpop")->setVisible(true);
    // The wiring takes the closing step as a callback, so this caller decides that mailpop is the
    // panel to hide.
    wireContactPanel(panel("mailpop"), [this] { panel("mailpop")->setVisible(false); });
    if (auto t = panel("mailpop")->child("txt")) t->gotoAndStop(languge);
}

void ShellRoot::expertFun() {
    ClickSoundFun();
    Expert_var = true;
    sharedobj3.put("Expert_var", Value(true));
    // Hiding the panel is what makes the tap on "expert" count as a closer, so the next waiting
    // popup gets its turn.
    panel("beginner_pop")->setVisible(false);
    if (auto b = panel("beginner_pop")->child("expert")) b->off(EventType::Tap, "expertFun");
}

}  // namespace bv
