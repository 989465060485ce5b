// Install, login, level and progress reports to the tracking host, and the
// country lookup whose answer they carry.
#include <algorithm>

#include "runtime/http.h"
#include "runtime/settings.h"
#include "shell/shell_root.h"

namespace bv {

void ShellRoot::prepareTracking() {
    const Settings& set = ctx_.settings;
    databaseURL = set.text("databaseURL");
    databaseURL_level = set.text("databaseURL_level");
    databaseURL_login = set.text("databaseURL_login");
    databaseURL_install = set.text("databaseURL_install");
    // Levels report their progress to a shell that has this member; from this
    // step on ours has it, and the level contract's flag says so.
    databaseprogress = true;
    game_Name = "brisvane";
    variables.clear();
    trackingReady = true;
}

namespace {

// Reports are fire-and-forget: the reply is only logged, nothing retries.
void sendReport(HttpClient& http, const std::string& url, const HttpClient::FormFields& fields,
                Owner owner, std::function<void(const std::string&)> log) {
    if (url.empty()) return;
    HttpHandlers h;
    h.onError = [log](const std::string& why) { log("tracking report failed: " + why); };
    HttpOptions o;
    o.timeoutMs = 30000;
    http.postForm(url, fields, std::move(h), std::move(owner), o);
}

// A field already in the set takes the new value where it stands.
void write(HttpClient::FormFields& set, const HttpClient::FormFields& fields) {
    for (const auto& field : fields) {
        auto it = std::find_if(set.begin(), set.end(),
                               [&](const auto& f) { return f.first == field.first; });
        if (it != set.end())
            it->second = field.second;
        else
            set.push_back(field);
    }
}

}  // namespace

// Every report writes its fields into the one set and sends all of it, so a
// field an earlier report wrote goes out again with its last value.
void ShellRoot::sendTracking(const std::string& url,
                             const std::vector<std::pair<std::string, std::string>>& fields) {
    if (DeviceId.empty() || !trackingReady) return;
    write(variables, fields);
    sendReport(ctx_.http, url, variables, token_, ctx_.log);
}

void ShellRoot::uniqplayerDatabaseRequest() {
    sendTracking(databaseURL_install,
                 {{"username", DeviceId}, {"game", game_Name}, {"country", country_Name}});
}

void ShellRoot::uniqplayerDatabaseRequest1() {
    sendTracking(databaseURL_login,
                 {{"username", DeviceId}, {"game", game_Name}, {"country", country_Name}});
}

void ShellRoot::DatabaseRequest(int64_t level, int64_t progress) {
    sendTracking(databaseURL, {{"player_id", DeviceId},
                               {"level", std::to_string(level)},
                               {"progress", std::to_string(progress)},
                               {"game_name", game_Name},
                               {"country", country_Name}});
}

void ShellRoot::DatabaseRequest1(int64_t level, const std::string& action) {
    sendTracking(databaseURL_level, {{"username", DeviceId},
                                     {"game", game_Name},
                                     {"level", std::to_string(level)},
                                     {"action", action},
                                     {"country", country_Name}});
}

void ShellRoot::findCountry() {
    const std::string& url = ctx_.settings.text("geoLocationUrl");
    if (url.empty()) return;
    HttpHandlers h;
    h.onComplete = [this](HttpResponse r) {
        if (r.status >= 200 && r.status < 300)
            onGeoComplete(r.body);
        else
            onGeoError("status " + std::to_string(r.status));
    };
    h.onError = [this](const std::string& why) { onGeoError(why); };
    HttpOptions o;
    o.timeoutMs = 30000;
    o.maxBodyBytes = 64 * 1024;
    geoLoader = ctx_.http.get(url, std::move(h), token_, o);
}

void ShellRoot::onGeoComplete(const std::string& body) {
    auto v = parseJson(body);
    if (!v || !v->isMap()) return;  // not JSON: the country stays "Null"
    Value c = v->get("country");
    if (!c.isText() || c.asText().empty()) return;
    // A country name is short; a longer text is cut, at a character boundary.
    std::string name = c.asText();
    constexpr size_t kMaxCountryBytes = 64;
    if (name.size() > kMaxCountryBytes) {
        size_t n = kMaxCountryBytes;
        while (n > 0 && (static_cast<unsigned char>(name[n]) & 0xC0) == 0x80) --n;
        name.resize(n);
    }
    country_Name = name;
}

void ShellRoot::onGeoError(const std::string& why) { log("country lookup failed: " + why); }

}  // namespace bv
