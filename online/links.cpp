// Links to the maker's other games and pages: the link confirmation's yes and
// no, the promotion entries of the credits, and the social-links popup.
#include <cctype>

#include "runtime/settings.h"
#include "shell/shell_root.h"

namespace bv {

namespace {

void switchTo(const VisualPtr& v, const std::string& language) {
    if (v) v->gotoAndStop(language);
}

// What the yes of the link confirmation does for a code.
struct LinkAction {
    enum Kind {
        Nothing,
        Setting,
        MoreLink,
        UrlString,
        PromoUrl,
        AppStore,
        AppIdStore
    } kind = Nothing;
    const char* setting = "";
    bool hides = true;
};

std::optional<LinkAction> actionFor(int64_t code) {
    using K = LinkAction::Kind;
    switch (code) {
        case 1:
            return LinkAction{K::UrlString};
        case 3:
            return LinkAction{K::AppIdStore};
        case 4:
            return LinkAction{K::Setting, "promoGameLink4"};
        case 5:
            return LinkAction{K::Setting, "promoGameLink5"};
        case 6:
            return LinkAction{K::Setting, "promoGameLink6"};
        case 15:
            return LinkAction{K::Setting, "promoGameLink15"};
        case 70:
            return LinkAction{K::Setting, "promoGameLink70"};
        case 98:
            return LinkAction{K::Setting, "newReleaseLink"};
        case 7:
        case 65:
            return LinkAction{K::MoreLink};
        case 8:
        case 10:
        case 11:
            return LinkAction{K::Nothing};
        case 9:
            return LinkAction{K::PromoUrl};
        case 66:
            return LinkAction{K::UrlString, "", false};
        case 99:
            return LinkAction{K::AppStore};
        case 500:
        case 1101:
        case 1103:
        case 1104:
            return LinkAction{K::Setting, "developerPage"};
        default:
            return std::nullopt;
    }
}

// The promotion entries of the credits: instance name, link code, whether a
// tap clicks.
struct Entry {
    const char* name;
    int64_t code;
    bool clicks;
};
constexpr Entry kEntries[] = {
    {"Symbol18_767", 6, false}, {"Symbol19_769", 15, true}, {"Symbol20_771", 4, false}};

}  // namespace

bool ShellRoot::openLink(const std::string& url) {
    UrlOpener* u = ctx_.services.urlOpener.get();
    if (!url.empty() && u && u->open(url)) return true;
    tellLinkFailed(url.empty());
    return false;
}

void ShellRoot::tellLinkFailed(bool noLink) {
    // One note, over whatever asked for the link (the art places it above
    // every panel but the exit panel); a new failure gives it its full time again.
    VisualPtr note = panel("link_notice");
    if (VisualPtr t = note->child("txt1")) t->setVisible(!noLink);
    if (VisualPtr t = note->child("txt2")) t->setVisible(noLink);
    localise(note);
    note->setVisible(true);
    ctx_.clock.cancel(linkNoteTimer_);
    linkNoteTimer_ =
        ctx_.clock.after(3000, token_, [this] { panel("link_notice")->setVisible(false); });
}

namespace {
// A link the share sheet can hand on: a scheme, then something.
bool looksLikeLink(const std::string& s) {
    size_t colon = s.find(':');
    if (colon == std::string::npos || colon == 0 || colon + 1 >= s.size()) return false;
    for (size_t i = 0; i < colon; ++i)
        if (!std::isalnum(static_cast<unsigned char>(s[i])) && s[i] != '+' && s[i] != '-' &&
            s[i] != '.')
            return false;
    return std::isalpha(static_cast<unsigned char>(s[0])) != 0;
}
}  // namespace

bool ShellRoot::showShareSheet(const std::string&, const std::string& link) {
    // No store link set (an invite then carries only its referrer): nothing to send.
    if (!looksLikeLink(link)) {
        tellLinkFailed(true);
        return false;
    }
    VisualPtr sheet = panel("share_sheet");
    if (VisualPtr l = sheet->child("link")) l->setText(link);
    localise(sheet);
    if (VisualPtr b = sheet->child("btnClose")) {
        localise(b);
        b->on(EventType::Tap, "closeShareSheet", [this](Event&) {
            ClickSoundFun();
            panel("share_sheet")->setVisible(false);
        });
    }
    sheet->setVisible(true);
    return true;
}

void ShellRoot::yesfun2() {
    ClickSoundFun();
    std::optional<LinkAction> a = actionFor(promoval);
    if (!a) return;  // a code nobody set: the popup stays, its no still closes it
    if (a->hides) panel("promoyes")->setVisible(false);
    using K = LinkAction::Kind;
    switch (a->kind) {
        case K::Nothing:
            break;
        case K::Setting:
            openLink(ctx_.settings.text(a->setting));
            break;
        case K::MoreLink:
            openLink(_morestr1);
            break;
        case K::UrlString:
            openLink(_urlString);
            break;
        case K::PromoUrl:
            openLink(PromoURL);
            break;
        case K::AppStore:
            openLink(_GameUrl);
            break;
        case K::AppIdStore:
            if (!_appId.empty()) openLink("market://details?id=" + _appId);
            break;
    }
}

void ShellRoot::nofun2() {
    ClickSoundFun();
    panel("promoyes")->setVisible(false);
}

void ShellRoot::palvenClick(int64_t code) {
    promoval = code;
    promopos = true;
    promoyesfun();
}

void ShellRoot::promotionEntries() {
    VisualPtr credits = panel("Credit_popup");
    for (const Entry& e : kEntries) {
        VisualPtr v = credits->child(e.name);
        if (!v) continue;
        switchTo(v->child("txt"), languge);
        v->on(EventType::Tap, "palvenClick", [this, e](Event&) {
            if (e.clicks) ClickSoundFun();
            palvenClick(e.code);
        });
    }
}

void ShellRoot::createSocialPopup() {
    VisualPtr pop = panel("socialPopUps");
    pop->setVisible(false);
    auto tap = [&](const char* child, const char* key, std::function<void()> fn) {
        if (VisualPtr v = pop->child(child)) v->on(EventType::Tap, key, [fn](Event&) { fn(); });
    };
    tap("mcClose", "closeBTNFun", [this] { closeBTNFun(); });
    tap("fbBtn", "fbClick", [this] { fbClick(); });
    tap("twitBtn", "twitClick", [this] { twitClick(); });
    tap("instaBtn", "instaClick", [this] { instaClick(); });
    tap("whatBtn", "whatClick", [this] { whatClick(); });
}

void ShellRoot::closeBTNFun() {
    ClickSoundFun();
    panel("socialPopUps")->setVisible(false);
}

// A page the player opened is remembered; the next save writes it.
void ShellRoot::fbClick() {
    socA = true;
    sharedobj3.put("socA", Value(true));
    openLink(ctx_.settings.text("facebookPage"));
    ClickSoundFun();
}

void ShellRoot::twitClick() {
    socB = true;
    sharedobj3.put("socB", Value(true));
    openLink(ctx_.settings.text("twitterPage"));
    ClickSoundFun();
}

void ShellRoot::instaClick() {
    socC = true;
    sharedobj3.put("socC", Value(true));
    openLink(ctx_.settings.text("instagramPage"));
    ClickSoundFun();
}

void ShellRoot::whatClick() {
    openLink(ctx_.settings.text("whatsappChat"));
    ClickSoundFun();
}

}  // namespace bv
