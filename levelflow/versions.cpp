// The level version list: stored level files older than the listed version
// are deleted at start, to be fetched again when next needed. And the app's
// own update, which the store's update service runs.
#include <pugixml.hpp>

#include "levelflow/levelflow.h"
#include "platform/services.h"
#include "runtime/http.h"
#include "shell/shell_root.h"

namespace bv {

void LevelFlow::levelVersionCheckFun() {
    LevelVersionCheck.fill(0);
    if (server_path.empty()) return;
    HttpHandlers h;
    h.onComplete = [this](HttpResponse r) {
        if (r.status == 200) LevelUpdatecheck(r.body);
    };
    h.onError = [this](const std::string& why) { root_.log("level version list failed: " + why); };
    HttpOptions o;
    o.timeoutMs = 30000;
    o.maxBodyBytes = 256 * 1024;
    ctx_.http.get(server_path + "LevelVersionCheck.xml", std::move(h), token_, o);
}

void LevelFlow::LevelUpdatecheck(const std::string& xml) {
    pugi::xml_document doc;
    if (!doc.load_buffer(xml.data(), xml.size())) {
        root_.log("level version list is not well-formed");
        return;
    }
    pugi::xml_node root = doc.document_element();
    std::array<int64_t, 101> listed{};
    for (int n = 1; n <= 100; ++n) {
        std::string text = root.child(("L" + std::to_string(n)).c_str()).text().get();
        // Surrounding blanks are fine; anything else than digits counts as 0.
        size_t a = text.find_first_not_of(" \t\r\n"), b = text.find_last_not_of(" \t\r\n");
        if (a == std::string::npos) continue;
        text = text.substr(a, b - a + 1);
        if (text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos) continue;
        listed[size_t(n)] = std::stoll(text);
    }
    LevelVersionCheck = listed;
    for (int n = 1; n <= 100; ++n)
        if (L[size_t(n)] < listed[size_t(n)]) DeleteFile(n);
}

void LevelFlow::inAppUpdates_successHandler(bool updateAvailable) {
    if (!updateAvailable) return;
    // The service shows its own update screens from here.
    if (AppUpdate* up = ctx_.services.appUpdate.get()) up->startUpdate();
}

void LevelFlow::inAppUpdates_failedHandler(const std::string& why) {
    root_.log("app update check failed: " + why);
}

}  // namespace bv
