/*
 * Builds the set of platform services for a desktop run and implements the small ones among them:
 * device id, links, install referrer, share sheet and update notice. makeDesktopServices wires
 * them from settings and options, and the url opener it creates is shared by the ads and the
 * update notice. Answers to requests are queued on the clock rather than given inside the call.
 * Links pass a scheme check before a separate process is started for them.
 */
#include "platform/desktop.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/house_ads.h"
#include "platform/local_game_services.h"
#include "platform/rest_database.h"
#include "runtime/random.h"
#include "runtime/settings.h"
#include "runtime/storage.h"

namespace bv {

namespace {

namespace fs = std::filesystem;

void makeDir(const std::string& dir) {
    // With an error code given, a directory that cannot be made raises no exception here; the
    // services then find out on their own reads and writes.
    std::error_code ec;
    fs::create_directories(dir, ec);
}

std::unique_ptr<Random> systemRandom() {
    // The fallback mixes the process id into the clock reading, so that two processes started at
    // the same tick still get different seeds.
    try {
        return makeSystemRandom();
    } catch (...) {
        // No entropy device: a clock-seeded engine still gives a usable id.
        return std::make_unique<SeededRandom>(
            uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()) ^
            uint64_t(::getpid()));
    }
}

std::string hex64(uint64_t v) {
    static const char* digits = "0123456789abcdef";
    std::string s(16, '0');
    for (int i = 15; i >= 0; --i) {
        s[size_t(i)] = digits[v & 0xF];
        v >>= 4;
    }
    return s;
}

std::string lower(std::string s) {
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

const char* kNotHere = "not supported on this device";

}  // namespace

// ---- device

DesktopDevice::DesktopDevice(const std::string& storageDir, Random* random, std::string appId,
                             std::string appVersion)
    : appId_(std::move(appId)), appVersion_(std::move(appVersion)) {
    Storage storage(storageDir);
    if (auto text = storage.readBytes(kFileName, FileLimit::kDeviceId)) {
        std::string id = text.value();
        if (!id.empty() && id.back() == '\n') id.pop_back();
        // Anything but 32 lowercase hex digits falls through to a new id, which then replaces the
        // bad file.
        if (validId(id)) {
            id_ = id;
            return;
        }
    }
    std::unique_ptr<Random> system = random ? nullptr : systemRandom();
    Random& source = random ? *random : *system;
    // Drawn in two statements because the operands of + may be evaluated in either order; this way
    // a seeded source gives the same id on every compiler.
    uint64_t a = source.next();
    uint64_t b = source.next();
    id_ = hex64(a) + hex64(b);
    // If it cannot be kept, the id still serves this run.
    (void)storage.writeBytes(kFileName, id_ + "\n");
}

bool DesktopDevice::validId(const std::string& id) {
    if (id.size() != 32) return false;
    for (char c : id)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

void DesktopDevice::setImmersive(bool) {
    immersive_ = true;
}

int64_t SystemDeviceClock::nowMs() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// ---- links

DesktopUrlOpener::DesktopUrlOpener(Options options) : options_(std::move(options)) {
    for (auto& s : options_.schemes) s = lower(s);
}

bool DesktopUrlOpener::allowed(const std::string& url, const std::vector<std::string>& schemes) {
    // A NUL would end the argument early in execv, so the opener would get a different link from
    // the one checked here.
    if (url.empty() || url.find('\0') != std::string::npos) return false;
    size_t colon = url.find(':');
    // There must be a scheme before the colon and something after it: ":x" and "https:" are both
    // refused.
    if (colon == std::string::npos || colon == 0 || colon + 1 >= url.size()) return false;
    if (!std::isalpha(static_cast<unsigned char>(url[0]))) return false;
    for (size_t i = 1; i < colon; ++i) {
        unsigned char c = static_cast<unsigned char>(url[i]);
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return false;
    }
    std::string scheme = lower(url.substr(0, colon));
    for (const auto& s : schemes)
        if (lower(s) == scheme) return true;
    return false;
}

bool DesktopUrlOpener::open(const std::string& url) {
    Request r;
    r.url = url;
    r.allowed = allowed(url, options_.schemes);
    // A headless run starts nothing and reports whether the link would have been allowed;
    // otherwise the result tells whether the opener really started.
    if (r.allowed && !options_.headless) r.launched = launch(url);
    // The oldest request goes first, so the record never grows beyond kKeptRequests.
    if (requests_.size() >= kKeptRequests) requests_.erase(requests_.begin());
    requests_.push_back(r);
    return options_.headless ? r.allowed : r.launched;
}

// fork twice so the opener is adopted by init and never left as our zombie;
// the link is one argv element of execv, so nothing in it is interpreted. A
// close-on-exec pipe tells whether the exec itself worked.
bool DesktopUrlOpener::launch(const std::string& url) {
    if (::access(options_.launcher.c_str(), X_OK) != 0) return false;
    std::string prog = options_.launcher;
    std::string arg = url;
    // Built before the fork, since allocating memory is not allowed in the child. The null pointer
    // ends the list for execv.
    char* argv[] = {prog.data(), arg.data(), nullptr};
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return false;
    pid_t child = ::fork();
    if (child < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        return false;
    }
    if (child == 0) {
        // Only async-signal-safe calls from here on.
        pid_t grandchild = ::fork();
        if (grandchild == 0) {
            ::setsid();
            int devnull = ::open("/dev/null", O_RDWR);
            if (devnull >= 0) ::dup2(devnull, 0);
            // Keep our sockets and files out of the opener.
            int keep = fds[1];
            // Closes everything from 3 up except the pipe's write end, in two ranges around it.
            // With keep = 5 these are 3 to 4 and 6 upwards; with keep = 3 the first range would be
            // empty and is skipped.
            if (keep > 3) ::close_range(3, unsigned(keep - 1), 0);
            ::close_range(unsigned(keep + 1), ~0U, 0);
            ::execv(prog.c_str(), argv);
            int err = errno;
            ssize_t ignored = ::write(keep, &err, sizeof err);
            (void)ignored;
            ::_exit(127);
        }
        ::_exit(grandchild < 0 ? 1 : 0);
    }
    ::close(fds[1]);
    int status = 0;
    // The child exits right after its own fork, so this wait is short; a signal that interrupts it
    // just starts it again.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    int err = 0;
    ssize_t n;
    do {
        n = ::read(fds[0], &err, sizeof err);
    } while (n < 0 && errno == EINTR);
    ::close(fds[0]);
    bool forked = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    // A successful exec closes the write end, so the read meets the end of the pipe and n is 0. A
    // failed one sends its errno and n is the size of an int. The exit status covers the case
    // where the second fork failed and nobody was left to write.
    return forked && n == 0;
}

// ---- the rest

void DesktopInstallReferrer::request(std::function<void(Result<std::string>)> done) {
    if (!done) return;
    auto answer = referrer_;
    // Queued so that the caller gets its answer after request has returned. The referrer is copied
    // into the task, and a missing one becomes a failure, which ShellRoot takes as no answer.
    later_.after(0, [done = std::move(done), answer] {
        if (answer)
            done(Result<std::string>(*answer));
        else
            done(Result<std::string>::fail(std::string("install referrer ") + kNotHere));
    });
}

void DesktopShareSheet::share(const std::string& text, const std::string& link) {
    // Completion is reported only when the sheet was really shown; without a show function, or
    // when it returns false, no handler runs.
    if (!show_ || !show_(text, link)) return;
    later_.after(0, [this] {
        // The handler may detach itself as it runs.
        if (auto handler = onComplete_) handler();
    });
}

void DesktopAppUpdate::check(std::function<void(Result<bool>)> done) {
    if (!done) return;
    later_.after(0, [done = std::move(done)] {
        done(Result<bool>::fail(std::string("in-app update ") + kNotHere));
    });
}

void DesktopAppUpdate::startUpdate() {
    // The notice and the store page come once for each object; later calls do nothing.
    if (said_) return;
    said_ = true;
    std::string line = "this build cannot update itself; the store page has the newest one";
    if (log_)
        log_(line);
    else
        std::fprintf(stderr, "brisvane: %s\n", line.c_str());
    if (links_ && !storePage_.empty()) links_->open(storePage_);
}

Services makeDesktopServices(const std::string& storageDir, Clock& clock, const Settings& settings,
                             const DesktopOptions& options) {
    // Comes first because the services below keep their files in this directory.
    makeDir(storageDir);
    Services s;
    auto deviceClock = std::make_shared<SystemDeviceClock>();
    s.deviceClock = deviceClock;
    s.device = std::make_shared<DesktopDevice>(storageDir, options.random, options.appId,
                                               options.appVersion);
    DesktopAnalytics::Options events;
    events.collectorUrl = settings.text("analyticsCollector");
    s.analytics =
        std::make_shared<DesktopAnalytics>(storageDir, deviceClock, &clock, options.http, events);
    DesktopUrlOpener::Options links;
    links.schemes = options.urlSchemes;
    links.launcher = options.urlLauncher;
    links.headless = options.headless;
    s.urlOpener = std::make_shared<DesktopUrlOpener>(links);
    s.installReferrer = std::make_shared<DesktopInstallReferrer>(clock, options.referrer);
    HouseAds::Options ads;
    // An unknown word keeps the ads working; the settings reader names the key.
    HouseAds::parseMode(settings.text("houseAds"), ads.mode);
    ads.stage = options.stage;
    ads.makePanel = options.houseAdPanel;
    ads.language = options.language;
    ads.gameLink = settings.text("houseAdLink");
    // Captures the shared pointer by value, so the opener lives as long as the ads that use it.
    ads.open = [links = s.urlOpener](const std::string& url) { return links->open(url); };
    s.ads = std::make_shared<HouseAds>(clock, std::move(ads));
    s.database =
        std::make_shared<RestDatabase>(options.http, clock, settings.text("_databaseAuth"));
    std::string player = options.playerName;
    // The option wins, then a USER value that passes validName, and "Player" when neither gives a
    // name.
    if (player.empty())
        if (const char* user = std::getenv("USER"); user && LocalGameServices::validName(user))
            player = user;
    if (player.empty()) player = "Player";
    s.gameServices = std::make_shared<LocalGameServices>(
        clock, storageDir, settings.text("gameServicesDir"), player, options.stage);
    s.shareSheet = std::make_shared<DesktopShareSheet>(clock, options.showShare);
    s.reviewPrompt =
        std::make_shared<DesktopReviewPrompt>(options.openPage, settings.text("_GameUrl"));
    s.appUpdate = std::make_shared<DesktopAppUpdate>(clock, s.urlOpener, settings.text("_GameUrl"));
    return s;
}

}  // namespace bv
