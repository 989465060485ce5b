// Links to the maker's other games and pages: the link confirmation's yes and
// no, the promotion entries of the credits, and the social-links popup.
#include <cctype>

#include "levelflow/levelflow.h"
#include "online/online.h"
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

bool Online::openLink(const std::string& url) {
    UrlOpener* u = ctx_.services.urlOpener.get();
    if (!url.empty() && u && u->open(url)) return true;
    tellLinkFailed(url.empty());
    return false;
}

void Online::tellLinkFailed(bool noLink) {
    // One note, over whatever asked for the link (the art places it above
    // every panel but the exit panel); a new failure gives it its full time again.
    VisualPtr note = root_.panel("link_notice");
    if (VisualPtr t = note->child("txt1")) t->setVisible(!noLink);
    if (VisualPtr t = note->child("txt2")) t->setVisible(noLink);
    root_.levelFlow().localise(note);
    note->setVisible(true);
    ctx_.clock.cancel(linkNoteTimer_);
    linkNoteTimer_ =
        ctx_.clock.after(3000, token_, [this] { root_.panel("link_notice")->setVisible(false); });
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

bool Online::showShareSheet(const std::string&, const std::string& link) {
    // No store link set (an invite then carries only its referrer): nothing to send.
    if (!looksLikeLink(link)) {
        tellLinkFailed(true);
        return false;
    }
    VisualPtr sheet = root_.panel("share_sheet");
    if (VisualPtr l = sheet->child("link")) l->setText(link);
    root_.levelFlow().localise(sheet);
    if (VisualPtr b = sheet->child("btnClose")) {
        root_.levelFlow().localise(b);
        b->on(EventType::Tap, "closeShareSheet", [this](Event&) {
            root_.ClickSoundFun();
            root_.panel("share_sheet")->setVisible(false);
        });
    }
    sheet->setVisible(true);
    return true;
}

void Online::yesfun2() {
    root_.ClickSoundFun();
    std::optional<LinkAction> a = actionFor(promoval);
    if (!a) return;  // a code nobody set: the popup stays, its no still closes it
    if (a->hides) root_.panel("promoyes")->setVisible(false);
    using K = LinkAction::Kind;
    switch (a->kind) {
        case K::Nothing:
            break;
        case K::Setting:
            openLink(ctx_.settings.text(a->setting));
            break;
        case K::MoreLink:
            openLink(root_.levelFlow()._morestr1);
            break;
        case K::UrlString:
            openLink(_urlString);
            break;
        case K::PromoUrl:
            openLink(PromoURL);
            break;
        case K::AppStore:
            openLink(root_._GameUrl);
            break;
        case K::AppIdStore:
            if (!root_._appId.empty()) openLink("market://details?id=" + root_._appId);
            break;
    }
}

void Online::nofun2() {
    root_.ClickSoundFun();
    root_.panel("promoyes")->setVisible(false);
}

void Online::palvenClick(int64_t code) {
    promoval = code;
    promopos = true;
    root_.levelFlow().promoyesfun();
}

void Online::promotionEntries() {
    VisualPtr credits = root_.panel("Credit_popup");
    for (const Entry& e : kEntries) {
        VisualPtr v = credits->child(e.name);
        if (!v) continue;
        switchTo(v->child("txt"), root_.languge);
        v->on(EventType::Tap, "palvenClick", [this, e](Event&) {
            if (e.clicks) root_.ClickSoundFun();
            palvenClick(e.code);
        });
    }
}

void Online::createSocialPopup() {
    VisualPtr pop = root_.panel("socialPopUps");
    pop->setVisible(false);
    auto tap = [&](const char* child, const char* handler, std::function<void()> fn) {
        if (VisualPtr v = pop->child(child)) v->on(EventType::Tap, handler, [fn](Event&) { fn(); });
    };
    tap("mcClose", "closeBTNFun", [this] { closeBTNFun(); });
    tap("fbBtn", "fbClick", [this] { fbClick(); });
    tap("twitBtn", "twitClick", [this] { twitClick(); });
    tap("instaBtn", "instaClick", [this] { instaClick(); });
    tap("whatBtn", "whatClick", [this] { whatClick(); });
}

void Online::closeBTNFun() {
    root_.ClickSoundFun();
    root_.panel("socialPopUps")->setVisible(false);
}

// A page the player opened is remembered; the next save writes it.
void Online::fbClick() {
    socA = true;
    root_.sharedobj3.put("socA", Value(true));
    openLink(ctx_.settings.text("facebookPage"));
    root_.ClickSoundFun();
}

void Online::twitClick() {
    socB = true;
    root_.sharedobj3.put("socB", Value(true));
    openLink(ctx_.settings.text("twitterPage"));
    root_.ClickSoundFun();
}

void Online::instaClick() {
    socC = true;
    root_.sharedobj3.put("socC", Value(true));
    openLink(ctx_.settings.text("instagramPage"));
    root_.ClickSoundFun();
}

void Online::whatClick() {
    openLink(ctx_.settings.text("whatsappChat"));
    root_.ClickSoundFun();
}

}  // namespace bv
