// Analytics, game services, referral and promotions as far as the shell's
// start-up needs them.
#include <pugixml.hpp>

#include "runtime/http.h"
#include "runtime/settings.h"
#include "shell/shell_root.h"

namespace bv {

void ShellRoot::logPlayerEntryEvent() {
    Analytics* a = ctx_.services.analytics.get();
    if (a && a->supported()) a->logEvent("app_open", {{"VALUE", "Player_Entry"}});
}

void ShellRoot::logNewReleaseEvent(const std::string& title) {
    Analytics* a = ctx_.services.analytics.get();
    if (a && a->supported())
        a->logEvent("NEW_RELEASE", {{"ITEM_ID", title}, {"CONTENT_TYPE", "NEW_RELEASE"}});
}

void ShellRoot::logRatingEvent(const std::string& place) {
    Analytics* a = ctx_.services.analytics.get();
    if (a && a->supported()) a->logEvent("RATE", {{"ITEM_ID", place}, {"CONTENT_TYPE", "RATING_EVENT"}});
}

void ShellRoot::Application_Rater_init() {
    if (ReviewPrompt* r = ctx_.services.reviewPrompt.get()) r->setApplicationId(_appId);
}

void ShellRoot::CheckPlayGamesServices() {
    GameServices* g = ctx_.services.gameServices.get();
    if (!g || !g->supported()) return;
    hookGameServices();  // a player still signed in from an earlier run is reported here
    g->initialise(true);
}

// The promotion modules, the referral credit and the new-game campaign come
// with the online services; until then these steps have nothing to fetch.
void ShellRoot::RewardpromotionHandler() {}
void ShellRoot::ExitpromotionHandler() {}
void ShellRoot::gettingRefferalurl() {}
void ShellRoot::checkSharedReward(const std::string&) {}
void ShellRoot::newGamePromotion1() {}

void ShellRoot::online_level_Game() {
    if (server_path.empty()) return;
    HttpHandlers h;
    h.onComplete = [this](HttpResponse r) {
        if (r.status != 200) return;
        pugi::xml_document doc;
        if (!doc.load_buffer(r.body.data(), r.body.size())) return;
        pugi::xml_node n = doc.find_node([](pugi::xml_node x) { return std::string(x.name()) == "onlinelevel_released"; });
        if (!n) return;
        std::string id = n.attribute("id").value();
        if (id.empty() || id.size() > 3 || id.find_first_not_of("0123456789") != std::string::npos) return;
        int64_t count = std::stoll(id);
        if (count < 1 || count > 100) return;
        onlineLevel_released = count;
        sharedobj3.put("onlineLevel_released", Value(onlineLevel_released));
        IsOnlineLevelSheetLoaded = true;
    };
    HttpOptions o;
    o.timeoutMs = 30000;
    o.maxBodyBytes = 64 * 1024;
    ctx_.http.get(server_path + "OnlineReleaseLevel.xml", std::move(h), token_, o);
}

void ShellRoot::langh() {
    VisualPtr ads = panel("adspanel");
    for (const char* t : {"txt77", "txt78", "txt79"})
        if (auto v = ads->child(t)) v->gotoAndStop(languge);
}

void ShellRoot::AutoSave() {
    ++autoSaveCalls;
    GameServices* g = ctx_.services.gameServices.get();
    if (!g || !g->supported() || isSignInFailed || isSaving || LoadAndSave) return;
    isAutoCheck = false;
    LoadAndSave = true;
    AutoCheckSnapShot();
}

void ShellRoot::AutoCheckSnapShot() { ++autoCheckCalls; }

namespace {
void logEvent(Services& s, const std::string& name, EventParams params) {
    Analytics* a = s.analytics.get();
    if (a && a->supported()) a->logEvent(name, params);
}
}  // namespace

void ShellRoot::logLevelStartEvent(int64_t level) {
    logEvent(ctx_.services, "LEVEL_START", {{"LEVEL_NAME", std::to_string(level)}, {"CONTENT_TYPE", "LEVEL_STARTED"}});
}

void ShellRoot::logGameCLOUDserver(const std::string& name) {
    logEvent(ctx_.services, "CLOUD_SERVER", {{"LEVEL_NAME", name}, {"CONTENT_TYPE", "CLOUD_SERVER"}});
}

void ShellRoot::logGamePALVENserver(const std::string& name) {
    logEvent(ctx_.services, "PALVEN_GAME_SERVER", {{"LEVEL_NAME", name}, {"CONTENT_TYPE", "PALVEN_GAME_SERVER"}});
}

void ShellRoot::invitepopuptrue() {
    VisualPtr pop = panel("Invitepopup");
    if (auto c = pop->child("coinbox")) c->setText(std::to_string(refferalBonus));
    pop->setVisible(true);
    ClickSoundFun();
}

void ShellRoot::invitepopupfalse() {
    panel("Invitepopup")->setVisible(false);
    ClickSoundFun();
}

void ShellRoot::moregamesvisibleFun() {
    promoval = 1104;
    promopos = true;
    promoyesfun();
    logEvent(ctx_.services, "MORE_GAMES", {{"ITEM_ID", "Title_Page"}, {"CONTENT_TYPE", "MORE_GAMES"}});
}

}  // namespace bv

namespace bv {

void ShellRoot::offlineGplay_btn_clicked() {
    const std::string& link = ctx_.settings.text("offlinePromoLink");
    if (UrlOpener* u = ctx_.services.urlOpener.get(); u && !link.empty()) u->open(link);
}

}  // namespace bv

namespace bv {

namespace {
void log2(Services& s, const std::string& name, EventParams params) {
    Analytics* a = s.analytics.get();
    if (a && a->supported()) a->logEvent(name, params);
}
}  // namespace

void ShellRoot::logLevelEndEvent(int64_t level) {
    log2(ctx_.services, "LEVEL_END", {{"LEVEL_NAME", std::to_string(level)}, {"CONTENT_TYPE", "LEVEL_ENDED"}});
}

void ShellRoot::logSpendCoinsEvent(const std::string& item) {
    log2(ctx_.services, "COINS_SPENT", {{"ITEM_ID", item}, {"CONTENT_TYPE", "COINS_SPENT"}});
}

void ShellRoot::logMoreGamesEvent(const std::string& item) {
    log2(ctx_.services, "MORE_GAMES", {{"ITEM_ID", item}, {"CONTENT_TYPE", "MORE_GAMES"}});
}

void ShellRoot::submitScore() {
    sharedobj3.put("levels_completed_totally", Value(std::to_string(levels_completed_totally)));
    GameServices* g = ctx_.services.gameServices.get();
    if (g && g->leaderboardsSupported()) (void)g->submitScore(ctx_.settings.text("Lead_ID"), levels_completed_totally);
}

// The new-game campaign arrives with the online services.
void ShellRoot::newGamePromotion() {}

}  // namespace bv
