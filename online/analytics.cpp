// The analytics events: one log operation per event, each building its name
// and parameters and handing them to the analytics service. Callers never
// wait for them, and nothing here changes what the caller does next.
#include "shell/shell_root.h"

namespace bv {

using namespace analytics;

void ShellRoot::logEvent(const std::string& name, const EventParams& params) {
    Analytics* a = ctx_.services.analytics.get();
    if (a && a->supported()) a->logEvent(name, params);
}

void ShellRoot::logPlayerEntryEvent() {
    logEvent(kAppOpen, {{kValue, "Player_Entry"}});
}

void ShellRoot::logLevelStartEvent(int64_t level) {
    logEvent("LEVEL_START", {{kLevelName, std::to_string(level)}, {kContentType, "LEVEL_STARTED"}});
}

void ShellRoot::logSpendCoinsEvent(const std::string& coins, const std::string& level) {
    logEvent("COINS_SPENT", {{kItemId, coins + "_in_L" + level}});
}

void ShellRoot::logLevelEndEvent(int64_t level) {
    logEvent("LEVEL_END", {{kLevelName, std::to_string(level)}, {kContentType, "LEVEL_ENDED"}});
}

void ShellRoot::logRatingEvent(const std::string& place) {
    logEvent("RATE", {{kItemId, place}, {kContentType, "RATING_EVENT"}});
}

void ShellRoot::logMoreGamesEvent(const std::string& item) {
    logEvent("MORE_GAMES", {{kItemId, item}, {kContentType, "MORE_GAMES"}});
}

void ShellRoot::logNewReleaseEvent(const std::string& title) {
    logEvent("NEW_RELEASE", {{kItemId, title}, {kContentType, "NEW_RELEASE"}});
}

void ShellRoot::logMoreGameTitlePage(const std::string& item) {
    logEvent("TITLE_MOREGAMES", {{kItemId, item}});
}

void ShellRoot::logGliterGlowClicked(const std::string& text) {
    logEvent("CLICK_GLITTER", {{kLevelName, text}, {kContentType, "CLICK_GLITTER"}});
}

void ShellRoot::logGliterGlowYes(const std::string& text) {
    logEvent("PURCHASE_YES_GLITTER", {{kLevelName, text}, {kContentType, "PURCHASE_YES_GLITTER"}});
}

void ShellRoot::logGliterGlowNo(const std::string& text) {
    logEvent("PURCHASE_NO_GLITTER", {{kLevelName, text}, {kContentType, "PURCHASE_NO_GLITTER"}});
}

void ShellRoot::logGliterGlowOFF(const std::string& text) {
    logEvent("CLICK_GLITTER_OFF", {{kLevelName, text}, {kContentType, "CLICK_GLITTER_OFF"}});
}

void ShellRoot::logDailyRewardAdEvent(const std::string& item) {
    logEvent("Daily_RewardAd", {{kItemId, item}, {kContentType, "Daily_RewardAd"}});
}

void ShellRoot::logLeveldownload(const std::string& item) {
    logEvent("LEVEL_DOWNLOAD", {{kItemId, item}, {kContentType, "LEVEL_DOWNLOAD"}});
}

void ShellRoot::logLevelbulkdownload(const std::string& item) {
    logEvent("LEVEL_BULK_DOWNLOAD", {{kItemId, item}, {kContentType, "LEVEL_BULK_DOWNLOAD"}});
}

void ShellRoot::logGameCLOUDserver(const std::string& name) {
    logEvent("CLOUD_SERVER", {{kLevelName, name}, {kContentType, "CLOUD_SERVER"}});
}

void ShellRoot::logGamePALVENserver(const std::string& name) {
    logEvent("PALVEN_GAME_SERVER", {{kLevelName, name}, {kContentType, "PALVEN_GAME_SERVER"}});
}

// The interstitials' two events live with the ads (economy/ads.cpp).

void ShellRoot::loginvitefrends() {
    logEvent("INVITE_FRENDS", {{kItemId, "INVITE_FRENDS"}, {kContentType, "INVITE_FRENDS"}});
}

void ShellRoot::logsharecomplete() {
    logEvent("SHARE_COMPLETE", {{kItemId, "SHARE_COMPLETE"}, {kContentType, "SHARE_COMPLETE"}});
}

void ShellRoot::logreferalrewardclaim() {
    logEvent("REFERRAL_REWARD_CLAIMED",
             {{kItemId, "REFERRAL_REWARD_CLAIMED"}, {kContentType, "REFERRAL_REWARD_CLAIMED"}});
}

void ShellRoot::logGamecongrate_promo(const std::string& name) {
    logEvent("CONG_PROMO", {{kLevelName, name}, {kContentType, "CONG_PROMO"}});
}

void ShellRoot::logGameExit_promo(const std::string& name) {
    logEvent("EXIT_PROMO", {{kLevelName, name}, {kContentType, "EXIT_PROMO"}});
}

void ShellRoot::logGameoffline_promo(const std::string& name) {
    logEvent("OFFLINE_PROMO", {{kLevelName, name}, {kContentType, "OFFLINE_PROMO"}});
}

void ShellRoot::logLevelendrewardpromo() {
    logEvent("LEVELENDREWARD_PROMO",
             {{kItemId, "LEVELENDREWARD_PROMO"}, {kContentType, "LEVELENDREWARD_PROMO"}});
}

void ShellRoot::logDailyrewardpromo() {
    logEvent("DAILYREWARD_PROMO",
             {{kItemId, "DAILYREWARD_PROMO"}, {kContentType, "DAILYREWARD_PROMO"}});
}

}  // namespace bv
