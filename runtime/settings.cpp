#include "runtime/settings.h"

#include <cstdio>

#include "runtime/storage.h"
#include "runtime/value.h"

namespace bv {

namespace {

using Kind = Settings::Kind;

Settings::Info text(const char* name, const char* def = "") {
    Settings::Info i;
    i.name = name;
    i.kind = Kind::Text;
    i.defaultText = def;
    return i;
}

Settings::Info list(const char* name) {
    Settings::Info i;
    i.name = name;
    i.kind = Kind::List;
    return i;
}

Settings::Info integer(const char* name, int64_t def, int64_t min, int64_t max) {
    Settings::Info i;
    i.name = name;
    i.kind = Kind::Integer;
    i.defaultInteger = def;
    i.min = min;
    i.max = max;
    return i;
}

Settings::Info hexKey(const char* name) {
    Settings::Info i;
    i.name = name;
    i.kind = Kind::HexKey;
    return i;
}

std::vector<Settings::Info> makeTable() {
    return {
        // Level file host and its fallback on the maker's domain; file names are
        // appended to them.
        text("server_path"),
        text("new_server_path"),
        // Tracking endpoints (full addresses, the install script's name included).
        text("databaseURL"),
        text("databaseURL_level"),
        text("databaseURL_login"),
        text("databaseURL_install"),
        // Promotion host (its folder holds "android/Rewardpromotion.xml" and
        // "android/Exitpromotion.xml") and the two promotion modules on it, each
        // with its fallback address.
        text("promotionHost"),
        text("RewardPromoPath"),
        text("RewardPromoPath1"),
        text("exitPromoPath"),
        text("exitPromoPath1"),
        // Storage host of the new-game campaign document and its module's
        // second source; the maker's web host is that module's first source.
        text("campaignStorage"),
        text("makerWebHost"),
        // The server date script, full address.
        text("serverDateUrl"),
        text("IRONSRC_APP_KEY"),
        // The desktop's house ads: "ready" (also when empty), "unsupported",
        // "never-ready" or "failing"; any other word counts as ready.
        text("houseAds"),
        // The store page of the game the house ads show, opened by their
        // "Free to play".
        text("houseAdLink"),
        text("_databaseUrl"),
        // The realtime database's auth parameter for this build ("" sends none).
        text("_databaseAuth"),
        text("_appId"),
        // The app's store page; it ends in the app's id parameter.
        text("_GameUrl"),
        text("supportMail"),
        list("supportMailCc"),
        text("facebookPage"),
        text("twitterPage"),
        text("instagramPage"),
        text("whatsappChat"),
        text("Lead_ID"),
        // Where the local game services keep players, the leaderboard and
        // saved games; installations that share it share them. "" keeps
        // them in the app's storage.
        text("gameServicesDir"),
        list("arrWalkthroughUrl_Russia"),
        // Public page the connectivity probes try to reach.
        text("probePage"),
        text("geoLocationUrl"),
        // The game behind the new-release button (link code 98).
        text("newReleaseTitle"),
        text("newReleaseLink"),
        // Store pages of other games: the level-complete tiles, then the games
        // of the fixed link codes, then the developer page.
        list("moreArrN"),
        list("newpromarr1"),
        text("promoGameLink4"),
        text("promoGameLink5"),
        text("promoGameLink6"),
        text("promoGameLink15"),
        text("promoGameLink70"),
        text("developerPage"),
        // The fixed games of the offline promotion boxes (exit, then reward).
        text("offlinePromoLink"),
        text("offlinePromoTitle"),
        text("rewardOfflinePromoLink"),
        text("rewardOfflinePromoTitle"),
        // The one web page of the in-level feedback, more-games and web
        // walkthrough buttons.
        text("webWalkthroughPage"),
        text("analyticsCollector"),
        // Ed25519 public key of downloaded modules, hex.
        hexKey("modulePublicKey"),
        // Referral marker and scramble key. The marker is never empty: every
        // referrer contains the empty text, so it would accept them all. Key 0
        // leaves ids as they are, which always survives a store link.
        text("constanString", "BvRf"),
        integer("key", 0, 0, 0xFFFF),
    };
}

const char* kindWanted(const Settings::Info& info) {
    switch (info.kind) {
        case Kind::Text:
            return "text";
        case Kind::List:
            return "a list of texts";
        case Kind::Integer:
            return "a whole number in range";
        case Kind::HexKey:
            return "empty or 64 hexadecimal digits";
    }
    return "?";
}

// A name from the file, made safe for one log line.
std::string printable(const std::string& s) {
    std::string out;
    for (unsigned char c : s) {
        if (out.size() >= 80) {
            out += "...";
            break;
        }
        if (c < 0x20 || c == 0x7F) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02X", c);
            out += buf;
        } else {
            out += char(c);
        }
    }
    return out;
}

bool isHexKey(const std::string& s) {
    if (s.empty()) return true;
    if (s.size() != 64) return false;
    for (char c : s) {
        bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        if (!hex) return false;
    }
    return true;
}

constexpr size_t kMaxFileBytes = FileLimit::kSettings;

}  // namespace

LogSink stderrLogSink() {
    return [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); };
}

const std::vector<Settings::Info>& Settings::known() {
    static const std::vector<Info> table = makeTable();
    return table;
}

const Settings::Info* Settings::find(const std::string& name) {
    for (const auto& i : known())
        if (i.name == name) return &i;
    return nullptr;
}

Settings::Settings() {
    for (const auto& i : known()) {
        Stored s;
        s.text = i.defaultText;
        s.integer = i.defaultInteger;
        values_[i.name] = std::move(s);
    }
}

Settings::Settings(const std::string& path, LogSink log) : Settings() {
    log_ = log ? std::move(log) : stderrLogSink();
    // A pipe or device in the file's place is refused at once, never waited on.
    FileRead f = readFileWithin(path, kMaxFileBytes);
    if (!f.ok()) {
        this->log("settings: " +
                  (f.error == StorageError::Missing ? "cannot read " + printable(path)
                                                    : printable(path) + ": " + f.reason) +
                  "; using defaults");
        return;
    }
    const std::string& text = f.bytes;
    loadText(text, path);
}

Settings Settings::fromJson(const std::string& text, LogSink log, const std::string& origin) {
    Settings s;
    s.log_ = log ? std::move(log) : stderrLogSink();
    if (text.size() > kMaxFileBytes) {
        s.log("settings: " + printable(origin) + " is too large; using defaults");
        return s;
    }
    s.loadText(text, origin);
    return s;
}

void Settings::loadText(const std::string& text, const std::string& origin) {
    // The parser's message is left out on purpose: it may quote the text.
    auto parsed = parseJson(text);
    if (!parsed.ok()) {
        log("settings: " + printable(origin) + " is not valid JSON; using defaults");
        return;
    }
    const Value& root = parsed.value();
    if (!root.isMap()) {
        log("settings: " + printable(origin) + " does not hold an object; using defaults");
        return;
    }
    auto map = root.map();
    for (const auto& [key, v] : *map) {
        if (v.isUndefined()) continue;
        if (!find(key)) log("settings: unknown setting '" + printable(key) + "' ignored");
    }
    for (const auto& info : known()) {
        auto it = map->find(info.name);
        if (it == map->end() || it->second.isUndefined()) {
            log("settings: '" + info.name + "' is missing; using its default");
            continue;
        }
        const Value& v = it->second;
        Stored& slot = values_[info.name];
        bool good = false;
        switch (info.kind) {
            case Kind::Text:
                if (v.isText()) {
                    slot.text = v.asText();
                    good = true;
                }
                break;
            case Kind::HexKey:
                if (v.isText() && isHexKey(v.asText())) {
                    slot.text = v.asText();
                    good = true;
                }
                break;
            case Kind::List:
                if (v.isList()) {
                    std::vector<std::string> items;
                    good = true;
                    for (size_t i = 0; i < v.size(); ++i) {
                        Value e = v.at(i);
                        if (!e.isText()) {
                            good = false;
                            break;
                        }
                        items.push_back(e.asText());
                    }
                    if (good) slot.list = std::move(items);
                }
                break;
            case Kind::Integer:
                if (v.isInt() && v.asInt() >= info.min && v.asInt() <= info.max) {
                    slot.integer = v.asInt();
                    good = true;
                }
                break;
        }
        if (!good)
            log("settings: '" + info.name + "' should be " + kindWanted(info) +
                "; using its default");
    }
}

const Settings::Stored* Settings::lookup(const std::string& name, Kind kind) const {
    const Info* info = find(name);
    bool fits = info && (info->kind == kind || (kind == Kind::Text && info->kind == Kind::HexKey));
    if (!fits) {
        if (misuseLogged_.insert(name).second)
            log("settings: '" + printable(name) + "' is not a setting of that kind");
        return nullptr;
    }
    return &values_.at(name);
}

const std::string& Settings::text(const std::string& name) const {
    static const std::string empty;
    const Stored* s = lookup(name, Kind::Text);
    return s ? s->text : empty;
}

const std::vector<std::string>& Settings::list(const std::string& name) const {
    static const std::vector<std::string> empty;
    const Stored* s = lookup(name, Kind::List);
    return s ? s->list : empty;
}

const std::string& Settings::item(const std::string& name, size_t index) const {
    static const std::string empty;
    const auto& l = list(name);
    return index < l.size() ? l[index] : empty;
}

int64_t Settings::integer(const std::string& name) const {
    const Stored* s = lookup(name, Kind::Integer);
    return s ? s->integer : 0;
}

Status Settings::setText(const std::string& name, std::string value) {
    const Info* info = find(name);
    if (!info || (info->kind != Kind::Text && info->kind != Kind::HexKey))
        return Status::fail("'" + printable(name) + "' is not a text setting");
    if (info->kind == Kind::HexKey && !isHexKey(value))
        return Status::fail("'" + name + "' must be empty or 64 hexadecimal digits");
    values_[name].text = std::move(value);
    return {};
}

Status Settings::setList(const std::string& name, std::vector<std::string> value) {
    const Info* info = find(name);
    if (!info || info->kind != Kind::List)
        return Status::fail("'" + printable(name) + "' is not a list setting");
    values_[name].list = std::move(value);
    return {};
}

Status Settings::setInteger(const std::string& name, int64_t value) {
    const Info* info = find(name);
    if (!info || info->kind != Kind::Integer)
        return Status::fail("'" + printable(name) + "' is not a whole-number setting");
    if (value < info->min || value > info->max)
        return Status::fail("'" + name + "' is out of its range");
    values_[name].integer = value;
    return {};
}

void Settings::setLog(LogSink log) {
    log_ = std::move(log);
}

void Settings::log(const std::string& line) const {
    if (log_)
        log_(line);
    else
        stderrLogSink()(line);
}

std::string defaultSettingsPath() {
#ifdef BRISVANE_ASSETS_DIR
    return std::string(BRISVANE_ASSETS_DIR) + "/settings.json";
#else
    return "assets/settings.json";
#endif
}

}  // namespace bv
