#pragma once
// Every outside service in one bundle, the one object the shell takes. The
// desktop bundle works on this machine; tests take makeTestServices() from
// platform/fakes.h instead.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads.h"
#include "platform/analytics.h"
#include "platform/app_update.h"
#include "platform/device.h"
#include "platform/game_services.h"
#include "platform/install_referrer.h"
#include "platform/realtime_database.h"
#include "platform/review_prompt.h"
#include "platform/share_sheet.h"
#include "platform/url_opener.h"
#include "runtime/visual.h"

namespace bv {

class Clock;
class HttpClient;
class Random;
class Settings;
class Stage;

struct Services {
    std::shared_ptr<Ads> ads;
    std::shared_ptr<Analytics> analytics;
    std::shared_ptr<RealtimeDatabase> database;
    std::shared_ptr<GameServices> gameServices;
    std::shared_ptr<ShareSheet> shareSheet;
    std::shared_ptr<ReviewPrompt> reviewPrompt;
    std::shared_ptr<InstallReferrer> installReferrer;
    std::shared_ptr<AppUpdate> appUpdate;
    std::shared_ptr<Device> device;
    std::shared_ptr<UrlOpener> urlOpener;
    std::shared_ptr<DeviceClock> deviceClock;
};

struct DesktopOptions {
    // The install referrer, from --referrer; without it the service is absent.
    std::optional<std::string> referrer;
    // Headless runs record links but never launch anything.
    bool headless = false;
    // Link schemes the opener hands on (compared without letter case).
    std::vector<std::string> urlSchemes = {"https", "market", "mailto"};
    std::string urlLauncher = "/usr/bin/xdg-open";
    // The app's descriptor.
    std::string appId = "brisvane";
    std::string appVersion = "1.0.0";
    // Source of a new device id; null means the system's random device.
    Random* random = nullptr;
    // The house ads draw on this stage, their panel made by houseAdPanel and
    // its texts in the language given; without them there are no ads.
    Stage* stage = nullptr;
    std::function<VisualPtr()> houseAdPanel;
    std::function<std::string()> language;
    // The services that talk to hosts (the analytics collector, the realtime
    // database) use it; without one they stay on this machine.
    HttpClient* http = nullptr;
    // Game services: the local player's name (from --player; "" takes the
    // user's login name); their leaderboard screen shows on the stage above.
    std::string playerName;
    // The share sheet's and the review prompt's stand-ins work through the
    // game: it shows a share's link, and opens a page (telling the player
    // when it cannot). Without them neither is supported.
    std::function<bool(const std::string& text, const std::string& link)> showShare;
    std::function<bool(const std::string& url)> openPage;
};

// storageDir is the app's storage directory (created if missing): the device
// id and the analytics log live there.
Services makeDesktopServices(const std::string& storageDir, Clock& clock, const Settings& settings,
                             const DesktopOptions& options = {});

}  // namespace bv
