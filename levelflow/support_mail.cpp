// The support mail in the player's language, and the contact panels.
#include "runtime/settings.h"
#include "runtime/storage.h"
#include "shell/shell_root.h"

namespace bv {

namespace {

// RFC 3986 unreserved characters stay; everything else, UTF-8 bytes
// included, is percent-encoded, and line feeds travel as CR LF.
std::string percentEncode(const std::string& text, bool keepAt = false) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // The bytes are taken as unsigned, so the two table lookups below stay within 0 to 15 for
    // UTF-8 too. A space (0x20) becomes %20, and é (0xC3 0xA9) becomes %C3%A9.
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~' || (keepAt && c == '@')) {
            out += char(c);
        } else if (c == '\n') {
            out += "%0D%0A";
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

}  // namespace

// Builds the subject and body from the text set of the present language. The file is read at the
// first call only and kept in supportTexts_.
void ShellRoot::ContactDetails() {
    if (!supportTexts_.isMap()) {
        Storage assets(ctx_.assetsDir);
        auto bytes = assets.readBytes("support_mail.json", FileLimit::kTextAsset);
        auto v = bytes ? parseJson(bytes.value()) : Result<Value>::fail(bytes.error());
        // A failed read leaves an empty map, which still passes the isMap test above, so later
        // calls neither read the file nor log again.
        supportTexts_ = v && v->isMap() ? v.value() : Value::newMap();
        if (!v || !v->isMap()) log("support mail texts unreadable");
    }
    Value set = supportTexts_.get(languge);
    if (!set.isMap()) return;  // not one of the languages: the texts stay
    auto t = [&](const char* key) { return set.get(key).asText(); };
    // The order matters: MyMess contains GameName, and MySpecs ends with MyMess.
    GameName = t("game");
    MyMess = t("greeting") + "\n\n" + t("gameLine") + GameName + "\n" + t("versionLine") + version + "\n\n" +
             t("issue") + "\n" + t("level") + "\n" + t("comment");
    subj = t("subject");
    MySpecs = t("os") + MyOS + "\n" + t("manufacturer") + MyManufacturer + "\n" + t("model") + MyModel + "\n\n" + MyMess;
}

// Uses subj and MySpecs as they stand, so ContactDetails must have run for the present language.
std::string ShellRoot::supportMailLink() const {
    const Settings& set = ctx_.settings;
    std::string cc;
    for (const auto& a : set.list("supportMailCc")) {
        if (a.empty()) continue;
        // The comma between addresses stays unencoded because it separates them. Empty entries add
        // none: a first address, an empty one and a second give two addresses with one comma.
        cc += (cc.empty() ? "" : ",") + percentEncode(a, true);
    }
    return "mailto:" + percentEncode(set.text("supportMail"), true) + "?cc=" + cc + "&subject=" + percentEncode(subj) +
           "&body=" + percentEncode(MySpecs);
}

void ShellRoot::wireContactPanel(const VisualPtr& pop, std::function<void()> close) {
    // The link is built at the tap, not at the wiring, so it carries the settings and texts of
    // that moment. The handler keeps its own copy of the function, which outlives the buttons
    // array below.
    auto open = [this](const char* child, std::function<std::string()> link) {
        return [this, link](Event&) {
            openLink(link());
            ClickSoundFun();
        };
        (void)child;
    };
    const Settings& set = ctx_.settings;
    struct Button {
        const char* name;
        std::function<std::string()> link;
    };
    // No support address set: no mail to write, and the note says so.
    Button buttons[] = {{"mailostrel",
                         [this] {
                             return ctx_.settings.text("supportMail").empty() ? std::string()
                                                                              : supportMailLink();
                         }},
                        {"fbostrel", [&set] { return set.text("facebookPage"); }},
                        {"tweetostrel", [&set] { return set.text("twitterPage"); }},
                        {"instaostrel", [&set] { return set.text("instagramPage"); }},
                        {"Wappostrel", [&set] { return set.text("whatsappChat"); }}};
    // The name serves both as the child to look for and as the listener's key; a panel without
    // that button is passed over.
    for (auto& b : buttons)
        if (auto v = pop->child(b.name)) v->on(EventType::Tap, b.name, open(b.name, b.link));
    // What closing means is up to the caller: the settings panel passes a function that returns it
    // to page 1.
    if (auto c = pop->child("btnClose"))
        c->on(EventType::Tap, "close", [this, close](Event&) {
            ClickSoundFun();
            close();
        });
}

}  // namespace bv
