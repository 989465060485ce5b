// The level flow's object and its saved fields, and the home screen "title1".
#include "levelflow/levelflow.h"

#include "economy/economy.h"
#include "online/online.h"
#include "runtime/settings.h"
#include "runtime/sound.h"
#include "shell/saved_fields.h"
#include "shell/shell_root.h"

namespace bv {

LevelFlow::LevelFlow(ShellRoot& root) : root_(root), ctx_(root.context()), token_(root.token()) {
    L.fill(1);
}
LevelFlow::~LevelFlow() = default;

void LevelFlow::addSavedFields(SavedFieldTable& t) {
    using Kind = SavedField::Kind;
    using Entries = SavedField::Entries;
    // The same for every restore.
    static const std::vector<std::string> ids(langugeArray().begin() + 1, langugeArray().end());
    static const std::vector<std::string> variants = [] {
        std::vector<std::string> v = ids;
        v.push_back("chineses");
        v.push_back("chineseT");
        return v;
    }();
    static const std::vector<std::string> indexes = [] {
        std::vector<std::string> v{""};
        for (size_t i = 1; i < langugeArray().size(); ++i) v.push_back(std::to_string(i));
        return v;
    }();
    // Restored by steps of their own: the language (its id and index are the
    // ones levels read on the root) and the levels opened and entered.
    t.text("languge", &root_.languge, ids, false);
    t.text("str3", &root_.str3, indexes, false);
    t.text("dummyLang", &dummyLang, variants, false);
    t.list("isAllreadyEnter_level", &isAllreadyEnter_level, Entries::Levels, false);
    t.list("LevelOpenedArr", &LevelOpenedArr, Entries::Levels, false);
    // The general step.
    t.add("IEntered", &IEntered, Kind::Boolean);
    t.count("ssnum", &ssnum, 0, 100);
    t.count("Fframe", &Fframe, 1, 7);
    t.list("DeleteCheckArray", &DeleteCheckArray, Entries::Levels);
    t.add("initial_level_loaded", &initial_level_loaded, Kind::Boolean);
    t.add("OTL_Complete", &OTL_Complete, Kind::Boolean);
    t.list("download_completedArr", &download_completedArr, Entries::Levels);
    t.add("completed_levels_delete", &completed_levels_delete, Kind::Boolean);
    t.add("level_delete_conform", &level_delete_conform, Kind::Boolean);
    t.add("level_download_conform", &level_download_conform, Kind::Boolean);
    static const char* loaderKeys[] = {
        "", "loader_count1", "loader_count2", "loader_count3", "loader_count4", "loader_count5"};
    // The packs hold 10 and 20 levels.
    for (int k = 1; k <= 5; ++k) t.count(loaderKeys[k], &loader_count[k], 0, k == 1 ? 10 : 20);
    t.count("fpromo1", &fpromo1, 1, 9);
    t.add("dummyvar24", &dummyvar24, Kind::Boolean);
    t.list("SpentCount", &SpentCount, Entries::Coins);
    t.add("initialGliter_show", &initialGliter_show, Kind::Boolean);
    // Written beside the table's keys; restoring them changes nothing the game reads.
    t.count("MyFrame", &MyFrame, 0, 7);
    t.count("l_str", &l_str, 0, 25);
}

void LevelFlow::enterHome() {
    // The popups that open by themselves here come one at a time, as at a
    // level's end; whatever waited on another screen is not this screen's.
    dropCompletionPopups();
    // 1-2: panels of other screens, the new-release group.
    root_.panel("languagePanel")->setVisible(false);
    if (auto c = root_.panel("Titlecontinue5")) c->setVisible(false);
    if (auto c = root_.panel("Titlecontinue5"))
        c->on(EventType::Tap, "Titlecontinuefun15", [this](Event&) { Titlecontinuefun15(); });
    root_.panel("earnbtn1")->setVisible(false);
    root_.outerfalse();
    // 3: the install report goes once per installation, the flag first.
    if (!root_.UniqueDatabaseVar) {
        root_.UniqueDatabaseVar = true;
        root_.sharedobj3.put("UniqueDatabaseVar", Value(true));
        root_.uniqplayerDatabaseRequest();
    }
    // 4: the beginner or expert question, 800 ms in, until it was asked once.
    root_.panel("beginner_pop")->setVisible(false);
    ctx_.clock.after(800, token_, [this] {
        if (root_.economy().Begpop_var) return;
        waitForCompletionPopup(root_.panel("beginner_pop"),
                               [this] {
                                   if (root_.economy().Begpop_var) return;
                                   root_.economy().Begpop_Fun();
                                   root_.economy().Beginner_var = true;
                                   root_.sharedobj3.put("Beginner_var", Value(true));
                               },
                               {"beginer", "expert"});
    });
    // 5-6
    root_.panel("privacy")->setVisible(false);
    if (auto t = root_.panel("spwheel")->child("sptxt")) t->gotoAndStop(root_.languge);
    root_.panel("ratemepanel")->setVisible(false);
    root_.panel("ratemepanel")->gotoAndStop(1);
    root_.panel("socialPopUps")->setVisible(false);
    // 7: the daily reward check.
    if (root_.economy().Begpop_var && !dummyvar24) {
        root_.economy().dailyreward();
        dummyvar24 = true;
        root_.sharedobj3.put("dummyvar24", Value(true));
    } else if (dummyvar24 && !reward_called) {
        reward_called = true;
        root_.economy().dailyreward();
    }
    // 8: spin wheel: a fresh panel and shuffle bag, then the wait check.
    root_.economy().newSpinPanel();
    root_.panel("spinmc")->setVisible(false);
    if (root_.economy().SpinWheelCount == 0 ||
        (root_.economy().SpinWheelCount > 0 && root_.economy().spinhrstime > 0))
        root_.economy().SpinWheelTimeHandler();
    // 9-10: earn panel and gift box.
    if (auto e = root_.panel("mcEarnCoins")) {
        if (auto p = e->child("pros1")) p->setVisible(false);
        for (const char* tab : {"p1", "p2"})
            if (auto t = e->child(tab)) t->gotoAndStop(1);
        if (auto p1 = e->child("p1"))
            p1->on(EventType::Press, "onEarnFun", [this](Event&) { onEarnFun(); });
        if (auto p2 = e->child("p2"))
            p2->on(EventType::Press, "onEarnFun2", [this](Event&) { onEarnFun2(); });
    }
    root_.economy().InitDailyBonus();
    // 11: invite.
    root_.panel("inviteshare")->on(EventType::Press, "invitepopuptrue", [this](Event&) {
        root_.online().invitepopuptrue();
    });
    if (auto invite = root_.panel("mcEarnCoins")->child("inviteshare"))
        invite->on(EventType::Press, "invitepopuptrue",
                   [this](Event&) { root_.online().invitepopuptrue(); });
    // 12, 14: help panels of the coins subsystem.
    root_.panel("glitterpopup")->setVisible(false);
    root_.panel("glitterpopup")->gotoAndStop(1);
    root_.panel("GliterMC")->setVisible(false);
    root_.panel("GliterMC")->gotoAndStop(4);
    root_.economy().isEnoughCoinAvaiable_Gliter = false;
    root_.panel("mcSkipyes")->setVisible(false);
    root_.panel("mcWalkthrough")->setVisible(false);
    root_.economy().isEnoughCoinAvaiable_Walkthrough = false;
    root_.panel("skipvideocontainer")->setVisible(false);
    // 15: the level page's earn button.
    root_.panel("earnbtn1")->setText(std::to_string(root_.totalCoins));
    root_.panel("earnbtn1")->on(EventType::Press, "EarnFun1", [this](Event&) { EarnFun1(); });
    // 16: keys turn into coins.
    root_.panel("key_converter_popup")->setVisible(false);
    if (root_.economy().NewTotalKeyCount != 0)
        waitForCompletionPopup(root_.panel("key_converter_popup"), [this] {
            if (root_.economy().NewTotalKeyCount != 0) key_converter_popup_Visible();
        });
    // 17: download manager.
    root_.panel("level_delete_popup")->setVisible(false);
    root_.panel("download_popup")->setVisible(false);
    root_.panel("download_popup")->gotoAndStop(1);
    showOfflineNote();
    root_.panel("downlolad_btn1")->on(EventType::Tap, "Downloadlevelpopup", [this](Event&) {
        Downloadlevelpopup();
    });
    bulk_delete = false;
    dropWaitingPacks();
    // 18: balances, the screen's buttons, captions.
    root_.panel("txtCoins")->setText(std::to_string(root_.totalCoins));
    root_.panel("play_mc")->on(EventType::Press, "gamestart_fun",
                               [this](Event&) { gamestart_fun(); });
    root_.panel("earncoin_mc")->on(EventType::Press, "onEarnFun", [this](Event&) { onEarnFun(); });
    root_.panel("earncoin_mc2")->on(EventType::Press, "onEarnFun2", [this](Event&) {
        onEarnFun2();
    });
    root_.panel("set_mc")->on(EventType::Press, "settingmcfun", [this](Event&) { settingmcfun(); });
    root_.panel("moregames_mc")->on(EventType::Press, "moreFun", [this](Event&) { moreFun(); });
    for (const char* t : {"txt1", "txt2"}) root_.panel(t)->gotoAndStop(root_.languge);
    // 19-24
    spwheelshow();
    root_.panel("promoyes")->setVisible(false);
    root_.panel("privacy")->setVisible(false);
    root_.panel("sharebtn")->on(EventType::Press, "shareGameFun", [this](Event&) {
        shareGameFun();
    });
    root_.panel("txtCoins2")->setText(Economy::keyText(root_.economy().NewTotalKeyCount));
    if (auto exm = root_.panel("news_btn")->child("exm"))
        if (!root_.online().get_now && root_.online().newGamelaunch == "YES") exm->setVisible(true);
    root_.panel("support")->on(EventType::Press, "contactfn", [this](Event&) { contactfn(); });
    if (root_.levels_completed_totally >= 3) {
        root_.panel("news_btn")->setVisible(true);
        root_.panel("news_btn")->on(EventType::Press, "news_btnFun", [](Event&) {});
    } else {
        root_.panel("news_btn")->setVisible(false);
    }
}

bool LevelFlow::levelHostSet() const {
    return !server_path.empty();
}

void LevelFlow::showOfflineNote() {
    // Offline by settings says so whatever the network does; with a host the
    // note speaks only while the network is gone.
    const bool noHost = !levelHostSet();
    VisualPtr bySettings = root_.panel("offlinemode"), noNet = root_.panel("nonetmode");
    bySettings->setVisible(noHost);
    bySettings->gotoAndStop(root_.languge);
    noNet->setVisible(!noHost && root_.economy().isNetworkFailed);
    noNet->gotoAndStop(root_.languge);
    // The download popup's note follows the same rule.
    VisualPtr popup = root_.panel("download_popup");
    if (!popup->visible()) return;
    if (VisualPtr n = popup->child("txtInfo1")) {
        n->setVisible(!noHost && root_.economy().isNetworkFailed);
        n->gotoAndStop(root_.languge);
    }
    if (VisualPtr n = popup->child("txtInfo2")) {
        n->setVisible(noHost);
        n->gotoAndStop(root_.languge);
    }
}

void LevelFlow::gamestart_fun() {
    root_.ClickSoundFun();
    root_.gotoPosition("gameselection");
}

void LevelFlow::moreFun() {
    root_.ClickSoundFun();
    root_.online().moregamesvisibleFun();
}

void LevelFlow::onEarnFun() {
    root_.economy().earnCoins(0);
    root_.ClickSoundFun();
}

void LevelFlow::onEarnFun2() {
    root_.ClickSoundFun();
    root_.outerfalse();
    root_.economy().earnCoins2(0);
}

void LevelFlow::onEarnFun4() {
    root_.economy().earnCoins2(0);
    root_.ClickSoundFun();
}

void LevelFlow::spwheelshow() {
    root_.ClickSoundFun();
    VisualPtr wheel = root_.panel("spwheel");
    wheel->gotoAndStop(1);
    wheel->on(EventType::Press, "spin_fun", [this](Event&) { root_.economy().spin_fun(); });
    wheel->gotoAndStop(root_.economy().SpinWheelCount >= 1 ? 2 : 1);
}

void LevelFlow::shareGameFun() {
    ShareSheet* share = ctx_.services.shareSheet.get();
    if (share && share->supported()) share->share("Download now", root_._GameUrl);
}

void LevelFlow::contactfn() {
    root_.ClickSoundFun();
    root_.panel("mailpop")->setVisible(true);
    wireContactPanel(root_.panel("mailpop"), [this] { root_.panel("mailpop")->setVisible(false); });
    if (auto t = root_.panel("mailpop")->child("txt")) t->gotoAndStop(root_.languge);
}

void LevelFlow::expertFun() {
    root_.ClickSoundFun();
    root_.economy().Expert_var = true;
    root_.sharedobj3.put("Expert_var", Value(true));
    root_.panel("beginner_pop")->setVisible(false);
    if (auto b = root_.panel("beginner_pop")->child("expert")) b->off(EventType::Tap, "expertFun");
}

}  // namespace bv
