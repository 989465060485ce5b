// Analytics, game services, referral and promotions as far as the shell's
// start-up needs them.
#include <algorithm>

#include "online/replies.h"
#include "runtime/http.h"
#include "runtime/settings.h"
#include "shell/shell_root.h"

namespace bv {

void ShellRoot::Application_Rater_init() {
    if (ReviewPrompt* r = ctx_.services.reviewPrompt.get()) r->setApplicationId(_appId);
}

// The promotion modules, the referral credit and the new-game campaign come
// with the online services; until then these steps have nothing to fetch.

void ShellRoot::online_level_Game() {
    if (server_path.empty()) return;
    HttpHandlers h;
    // A failed request changes nothing; the next level choice asks again.
    h.onComplete = [this](HttpResponse r) {
        if (r.status >= 200 && r.status < 300) onlinelevelXMLPRocessNew(r.body);
    };
    HttpOptions o;
    o.timeoutMs = 30000;
    o.maxBodyBytes = kMaxReplyBytes;
    ctx_.http.get(server_path + "OnlineReleaseLevel.xml", std::move(h), token_, o);
}

// The shipped levels always keep their controls: a count that is missing, not
// a number or below them leaves the count saved before.
void ShellRoot::onlinelevelXMLPRocessNew(const std::string& xml) {
    pugi::xml_document doc;
    if (!parseReplyXml(xml, doc)) return;
    IsOnlineLevelSheetLoaded = true;
    std::optional<int64_t> count = wholeNumber(idOf(doc, "onlinelevel_released"));
    if (!count || *count < offlinecount) return;
    onlineLevel_released = std::min<int64_t>(*count, 100);
    sharedobj3.put("onlineLevel_released", Value(onlineLevel_released));
}

void ShellRoot::langh() {
    VisualPtr ads = panel("adspanel");
    for (const char* t : {"txt77", "txt78", "txt79"})
        if (auto v = ads->child(t)) v->gotoAndStop(languge);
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
    logMoreGamesEvent("Title_Page");
}

}  // namespace bv

namespace bv {


}  // namespace bv

namespace bv {


}  // namespace bv
