// The analytics events: one log operation per event, each building its name
// and parameters and handing them to the analytics service. Callers never
// wait for them, and nothing here changes what the caller does next.
#include "online/online.h"
#include "shell/shell_root.h"

namespace bv {

using namespace analytics;

// The one way out to the service for the operations below. Without a service, or on a device that
// does not support it, the event is dropped without a log line, so callers need no check of their
// own.
void Online::logEvent(const std::string& name, const EventParams& params) {
    Analytics* a = ctx_.services.analytics.get();
    if (a && a->supported()) a->logEvent(name, params);
}

// Uses the predefined app-open event with a value, where the others send a name of their own.
void Online::logPlayerEntryEvent() {
    logEvent(kAppOpen, {{kValue, "Player_Entry"}});
}

// The level travels as text: level 12 gives the level name "12". logLevelEndEvent writes it the
// same way, so the start and end of one level can be matched.
void Online::logLevelStartEvent(int64_t level) {
    logEvent("LEVEL_START", {{kLevelName, std::to_string(level)}, {kContentType, "LEVEL_STARTED"}});
}

// Amount and level are joined into one item id: coins "50" and level "7" give "50_in_L7". Both
// arrive as text and are not checked.
void Online::logSpendCoinsEvent(const std::string& coins, const std::string& level) {
    logEvent("COINS_SPENT", {{kItemId, coins + "_in_L" + level}});
}

void Online::logLevelEndEvent(int64_t level) {
    logEvent("LEVEL_END", {{kLevelName, std::to_string(level)}, {kContentType, "LEVEL_ENDED"}});
}

// The place tells the rating entries apart; the settings panel passes "Setting".
void Online::logRatingEvent(const std::string& place) {
    logEvent("RATE", {{kItemId, place}, {kContentType, "RATING_EVENT"}});
}

void Online::logMoreGamesEvent(const std::string& item) {
    logEvent("MORE_GAMES", {{kItemId, item}, {kContentType, "MORE_GAMES"}});
}

void Online::logNewReleaseEvent(const std::string& title) {
    logEvent("NEW_RELEASE", {{kItemId, title}, {kContentType, "NEW_RELEASE"}});
}

// Kept apart from logMoreGamesEvent by its event name, and sent without a content type.
void Online::logMoreGameTitlePage(const std::string& item) {
    logEvent("TITLE_MOREGAMES", {{kItemId, item}});
}

// This and the next three events follow one shape: the caller's text goes out unchanged as the
// level name, and the event name is repeated as the content type. A level number must therefore be
// turned into text by the caller.
void Online::logGliterGlowClicked(const std::string& text) {
    logEvent("CLICK_GLITTER", {{kLevelName, text}, {kContentType, "CLICK_GLITTER"}});
}

void Online::logGliterGlowYes(const std::string& text) {
    logEvent("PURCHASE_YES_GLITTER", {{kLevelName, text}, {kContentType, "PURCHASE_YES_GLITTER"}});
}

void Online::logGliterGlowNo(const std::string& text) {
    logEvent("PURCHASE_NO_GLITTER", {{kLevelName, text}, {kContentType, "PURCHASE_NO_GLITTER"}});
}

void Online::logGliterGlowOFF(const std::string& text) {
    logEvent("CLICK_GLITTER_OFF", {{kLevelName, text}, {kContentType, "CLICK_GLITTER_OFF"}});
}

// The mixed case is part of the event name. Changing it would start a separate event in the
// reports, as names are case-sensitive.
void Online::logDailyRewardAdEvent(const std::string& item) {
    logEvent("Daily_RewardAd", {{kItemId, item}, {kContentType, "Daily_RewardAd"}});
}

void Online::logLeveldownload(const std::string& item) {
    logEvent("LEVEL_DOWNLOAD", {{kItemId, item}, {kContentType, "LEVEL_DOWNLOAD"}});
}

// A separate event from logLeveldownload, so that pack downloads are not counted among single
// levels.
void Online::logLevelbulkdownload(const std::string& item) {
    logEvent("LEVEL_BULK_DOWNLOAD", {{kItemId, item}, {kContentType, "LEVEL_BULK_DOWNLOAD"}});
}

void Online::logGameCLOUDserver(const std::string& name) {
    logEvent("CLOUD_SERVER", {{kLevelName, name}, {kContentType, "CLOUD_SERVER"}});
}

void Online::logGamePALVENserver(const std::string& name) {
    logEvent("PALVEN_GAME_SERVER", {{kLevelName, name}, {kContentType, "PALVEN_GAME_SERVER"}});
}

// The interstitials' two events live with the ads (economy/ads.cpp).

void Online::loginvitefrends() {
    // There is nothing to tell beyond the event itself, so its own name fills both the item id and
    // the content type. The share, referral and two reward promo events below do the same.
    logEvent("INVITE_FRENDS", {{kItemId, "INVITE_FRENDS"}, {kContentType, "INVITE_FRENDS"}});
}

void Online::logsharecomplete() {
    logEvent("SHARE_COMPLETE", {{kItemId, "SHARE_COMPLETE"}, {kContentType, "SHARE_COMPLETE"}});
}

void Online::logreferalrewardclaim() {
    logEvent("REFERRAL_REWARD_CLAIMED",
             {{kItemId, "REFERRAL_REWARD_CLAIMED"}, {kContentType, "REFERRAL_REWARD_CLAIMED"}});
}

// This promo event and the next two carry the caller's name under the level-name parameter, not
// the item id, so a report has to look for it there.
void Online::logGamecongrate_promo(const std::string& name) {
    logEvent("CONG_PROMO", {{kLevelName, name}, {kContentType, "CONG_PROMO"}});
}

void Online::logGameExit_promo(const std::string& name) {
    logEvent("EXIT_PROMO", {{kLevelName, name}, {kContentType, "EXIT_PROMO"}});
}

void Online::logGameoffline_promo(const std::string& name) {
    logEvent("OFFLINE_PROMO", {{kLevelName, name}, {kContentType, "OFFLINE_PROMO"}});
}

// Takes no name, unlike the three promo events above, and sends its constant as the item id.
void Online::logLevelendrewardpromo() {
    logEvent("LEVELENDREWARD_PROMO",
             {{kItemId, "LEVELENDREWARD_PROMO"}, {kContentType, "LEVELENDREWARD_PROMO"}});
}

void Online::logDailyrewardpromo() {
    logEvent("DAILYREWARD_PROMO",
             {{kItemId, "DAILYREWARD_PROMO"}, {kContentType, "DAILYREWARD_PROMO"}});
}

}  // namespace bv
