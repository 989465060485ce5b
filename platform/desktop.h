#pragma once
// The desktop implementations of the outside services. The device, links,
// analytics, the wall clock, the install referrer and game services (a local
// provider, platform/local_game_services.h) and the realtime database (its
// REST protocol, platform/rest_database.h) really work here; ads are the
// game's own house ads (platform/house_ads.h); the share sheet and the review
// prompt are stand-ins of the game's own (the link to send shown on the
// screen, the store page opened), and in-app updates report that they are
// not supported.
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/later.h"
#include "platform/services.h"

namespace bv {

class HttpClient;

// An id made once from the random source and kept in the storage file
// "device-id"; a missing or damaged file gets a new id.
class DesktopDevice : public Device {
public:
    static constexpr const char* kFileName = "device-id";
    DesktopDevice(const std::string& storageDir, Random* random, std::string appId,
                  std::string appVersion);
    static bool validId(const std::string& id);  // 32 lowercase hex digits

    bool supported() const override { return true; }
    const std::string& uniqueId() const override { return id_; }
    void setImmersive(bool cutoutsOnShortEdges) override;
    const std::string& appId() const override { return appId_; }
    const std::string& appVersion() const override { return appVersion_; }
    // Whether the game asked for immersive mode; the window front end reads it.
    bool immersiveAsked() const { return immersive_; }

private:
    std::string id_;
    std::string appId_;
    std::string appVersion_;
    bool immersive_ = false;
};

class SystemDeviceClock : public DeviceClock {
public:
    int64_t nowMs() const override;
};

struct DesktopAnalyticsOptions {
    std::string collectorUrl;  // "" keeps everything in the file
    size_t maxEvents = 2000;
    size_t batchSize = 50;
    // A batch goes this long after the first event that waits for one, or at
    // once when a whole batch waits.
    int64_t batchDelayMs = 30'000;
    // After a failed post the batch waits this long, then goes again.
    int64_t retryMs = 60'000;
    // Where a file found in the wrong shape is told of; stderr when empty.
    std::function<void(const std::string&)> log;
};

// One JSON line per event, appended to "analytics.jsonl" in app storage:
// {"seq":<n>,"time":<device ms>,"name":...,"params":{...}}. The file keeps
// the newest maxEvents; older ones go first. When a collector address is set
// the events are posted to it in batches (form field "events", a JSON array
// of those lines) and leave the file only once the collector answered 2xx.
class DesktopAnalytics : public Analytics {
public:
    static constexpr const char* kFileName = "analytics.jsonl";
    using Options = DesktopAnalyticsOptions;
    // Without a clock and an HTTP client nothing is posted.
    DesktopAnalytics(const std::string& storageDir, std::shared_ptr<DeviceClock> deviceClock,
                     Clock* clock = nullptr, HttpClient* http = nullptr, Options options = {});
    ~DesktopAnalytics() override;
    bool supported() const override { return true; }
    void logEvent(const std::string& name, const EventParams& params) override;
    const std::string& path() const { return path_; }
    // Events in the file, not yet taken by the collector.
    size_t waiting() const { return lines_.size(); }
    bool posting() const { return inFlight_ != 0; }

private:
    struct Line {
        uint64_t seq = 0;
        std::string text;
    };
    void load();
    void setAside(const std::string& why);
    void rewrite();
    void schedule(int64_t ms);
    void post();

    std::string dir_;
    std::string path_;
    std::shared_ptr<DeviceClock> deviceClock_;
    Clock* clock_;
    HttpClient* http_;
    Options options_;
    std::deque<Line> lines_;
    uint64_t nextSeq_ = 1;
    uint64_t inFlight_ = 0;  // the request of the batch on its way
    bool scheduled_ = false;
    Clock::Id timer_ = 0;
    int64_t dueAt_ = 0;
    std::shared_ptr<char> life_ = std::make_shared<char>(0);
};

// Hands allowed links to the desktop's opener as one argument of a directly
// executed program (no shell), and records every request.
class DesktopUrlOpener : public UrlOpener {
public:
    struct Options {
        // Store pages and the maker's pages are https; the store app has its
        // own scheme; the support mail goes to the mail app.
        std::vector<std::string> schemes = {"https", "market", "mailto"};
        std::string launcher = "/usr/bin/xdg-open";
        bool headless = false;
    };
    struct Request {
        std::string url;
        bool allowed = false;
        bool launched = false;
    };
    static constexpr size_t kKeptRequests = 1000;

    explicit DesktopUrlOpener(Options options);
    bool open(const std::string& url) override;
    const std::vector<Request>& requests() const { return requests_; }
    // The link's scheme is one of schemes and something follows it; no NUL.
    static bool allowed(const std::string& url, const std::vector<std::string>& schemes);

private:
    bool launch(const std::string& url);
    Options options_;
    std::vector<Request> requests_;
};

class DesktopInstallReferrer : public InstallReferrer {
public:
    DesktopInstallReferrer(Clock& clock, std::optional<std::string> referrer)
        : later_(clock), referrer_(std::move(referrer)) {}
    bool supported() const override { return referrer_.has_value(); }
    void request(std::function<void(Result<std::string>)> done) override;

private:
    Later later_;
    std::optional<std::string> referrer_;
};

// The share sheet's stand-in: the game shows the link to send on the screen
// (`show`, false when it had none to show). A shown share counts as finished
// on the next turn; without `show` there is no share sheet.
class DesktopShareSheet : public ShareSheet {
public:
    using Show = std::function<bool(const std::string& text, const std::string& link)>;
    DesktopShareSheet(Clock& clock, Show show) : later_(clock), show_(std::move(show)) {}
    bool supported() const override { return bool(show_); }
    void setOnComplete(std::function<void()> handler) override { onComplete_ = std::move(handler); }
    void share(const std::string& text, const std::string& link) override;

private:
    Later later_;
    Show show_;
    std::function<void()> onComplete_;
};

// The review prompt's stand-in: a review request opens the app's store page
// through `open` (the game's own way to a page, which tells the player when
// it cannot); without `open` reviews are not supported.
class DesktopReviewPrompt : public ReviewPrompt {
public:
    using Open = std::function<bool(const std::string& url)>;
    DesktopReviewPrompt(Open open, std::string storePage)
        : open_(std::move(open)), storePage_(std::move(storePage)) {}
    void setApplicationId(const std::string&) override {}
    bool supported() const override { return bool(open_); }
    void requestReview() override {
        if (open_) open_(storePage_);
    }

private:
    Open open_;
    std::string storePage_;
};

// No in-app update here: asked to update anyway, it says so once (on the
// log) and opens the app's store page, where a newer build would be.
class DesktopAppUpdate : public AppUpdate {
public:
    DesktopAppUpdate(Clock& clock, std::shared_ptr<UrlOpener> links = nullptr,
                     std::string storePage = {},
                     std::function<void(const std::string&)> log = nullptr)
        : later_(clock),
          links_(std::move(links)),
          storePage_(std::move(storePage)),
          log_(std::move(log)) {}
    bool supported() const override { return false; }
    void check(std::function<void(Result<bool>)> done) override;
    void startUpdate() override;

private:
    Later later_;
    std::shared_ptr<UrlOpener> links_;
    std::string storePage_;
    std::function<void(const std::string&)> log_;
    bool said_ = false;
};

}  // namespace bv
