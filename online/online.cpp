// The online subsystem's object and its saved fields, and what the shell's
// start-up needs of analytics, game services, referral and promotions.
#include "online/online.h"

#include <algorithm>

#include "levelflow/levelflow.h"
#include "online/replies.h"
#include "runtime/http.h"
#include "runtime/settings.h"
#include "shell/saved_fields.h"
#include "shell/shell_root.h"

namespace bv {

Online::Online(ShellRoot& root) : root_(root), ctx_(root.context()), token_(root.token()) {}
Online::~Online() = default;

void Online::addSavedFields(SavedFieldTable& t) {
    using Kind = SavedField::Kind;
    // The levels released online and the promotion boxes' heading, as levels
    // read them on the root; the promotion modules' versions and counters.
    t.count("onlineLevel_released", &root_.onlineLevel_released, 0, 100);
    t.count("promocategory", &root_.promocategory, 0, t.kBig);
    t.count("RewardPromotion_version", &RewardPromotion_version, 0, t.kBig);
    t.count("ExitPromotion_version", &ExitPromotion_version, 0, t.kBig);
    t.count("Recomanded_promo_count", &Recomanded_promo_count, 0, t.kBig);
    t.count("Trending_promo_count", &Trending_promo_count, 0, t.kBig);
    t.count("newrelease_promo_count", &newrelease_promo_count, 0, t.kBig);
    t.count("Latest_promo_count", &Latest_promo_count, 0, t.kBig);
    t.count("Rewardnewrelease_promo_count", &Rewardnewrelease_promo_count, 0, t.kBig);
    // Referral, social pages, the cloud check and the new-game campaign.
    t.add("isShareRefferal", &isShareRefferal, Kind::Boolean);
    t.add("callOnlyOnce", &callOnlyOnce, Kind::Boolean);
    t.add("CloudCheck1", &CloudCheck1, Kind::Boolean);
    t.add("socA", &socA, Kind::Boolean);
    t.add("socB", &socB, Kind::Boolean);
    t.add("socC", &socC, Kind::Boolean);
    t.text("ChangeIdNewCheck", &ChangeIdNewCheck, {}, true);
    t.add("dont_showN", &dont_showN, Kind::Boolean);
    t.add("remindLater", &remindLater, Kind::Boolean);
    t.count("remind_me", &remind_me, 0, t.kBig);
    t.add("get_now", &get_now, Kind::Boolean);
    t.count("SessionCheckFull", &SessionCheckFull, 0, t.kBig);
    t.count("promoshowed", &promoshowed, 0, 2);
    t.count("FullPromotion", &FullPromotion, 0, t.kBig);
}

void Online::Application_Rater_init() {
    if (ReviewPrompt* r = ctx_.services.reviewPrompt.get()) r->setApplicationId(root_._appId);
}

// The promotion modules, the referral credit and the new-game campaign come
// with the online services; until then these steps have nothing to fetch.

void Online::online_level_Game() {
    if (root_.levelFlow().server_path.empty()) return;
    HttpHandlers h;
    // A failed request changes nothing; the next level choice asks again.
    h.onComplete = [this](HttpResponse r) {
        if (r.status >= 200 && r.status < 300) onlinelevelXMLPRocessNew(r.body);
    };
    HttpOptions o;
    o.timeoutMs = 30000;
    o.maxBodyBytes = kMaxReplyBytes;
    ctx_.http.get(root_.levelFlow().server_path + "OnlineReleaseLevel.xml", std::move(h), token_,
                  o);
}

// The shipped levels always keep their controls: a count that is missing, not
// a number or below them leaves the count saved before.
void Online::onlinelevelXMLPRocessNew(const std::string& xml) {
    pugi::xml_document doc;
    if (!parseReplyXml(xml, doc)) return;
    IsOnlineLevelSheetLoaded = true;
    std::optional<int64_t> count = wholeNumber(idOf(doc, "onlinelevel_released"));
    if (!count || *count < root_.levelFlow().offlinecount) return;
    root_.onlineLevel_released = std::min<int64_t>(*count, 100);
    root_.sharedobj3.put("onlineLevel_released", Value(root_.onlineLevel_released));
}

void Online::langh() {
    VisualPtr ads = root_.panel("adspanel");
    for (const char* t : {"txt77", "txt78", "txt79"})
        if (auto v = ads->child(t)) v->gotoAndStop(root_.languge);
}

void Online::invitepopuptrue() {
    VisualPtr pop = root_.panel("Invitepopup");
    if (auto c = pop->child("coinbox")) c->setText(std::to_string(refferalBonus));
    pop->setVisible(true);
    root_.ClickSoundFun();
}

void Online::invitepopupfalse() {
    root_.panel("Invitepopup")->setVisible(false);
    root_.ClickSoundFun();
}

void Online::moregamesvisibleFun() {
    promoval = 1104;
    promopos = true;
    root_.levelFlow().promoyesfun();
    logMoreGamesEvent("Title_Page");
}

}  // namespace bv

namespace bv {}  // namespace bv

namespace bv {}  // namespace bv
