// Analytics on the desktop: a bounded file of JSON lines in app storage, and
// batches posted to a collector when its address is set.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/desktop.h"
#include "runtime/http.h"
#include "runtime/storage.h"

namespace bv {

namespace {

// Names and values longer than these are cut: an event is a label, not a log.
constexpr size_t kMaxNameBytes = 64;
constexpr size_t kMaxValueBytes = 512;

bool writeAll(int fd, const std::string& data) {
    size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += size_t(n);
    }
    return true;
}

// One write per line, so lines of separate events never interleave. Only a
// regular file is written: a pipe without a reader or a device in its place
// is never waited on or filled.
bool appendLine(const std::string& path, const std::string& line) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NONBLOCK | O_NOCTTY,
                    0644);
    if (fd < 0) return false;
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && writeAll(fd, line);
    return ::close(fd) == 0 && ok;
}

// Cuts at a UTF-8 character boundary.
std::string cut(const std::string& s, size_t max) {
    if (s.size() <= max) return s;
    size_t n = max;
    while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;
    return s.substr(0, n);
}

}  // namespace

DesktopAnalytics::DesktopAnalytics(const std::string& storageDir,
                                   std::shared_ptr<DeviceClock> deviceClock, Clock* clock,
                                   HttpClient* http, Options options)
    : dir_(storageDir),
      path_(storageDir + "/" + kFileName),
      deviceClock_(std::move(deviceClock)),
      clock_(clock),
      http_(http),
      options_(std::move(options)) {
    if (options_.maxEvents == 0) options_.maxEvents = 1;
    if (options_.batchSize == 0) options_.batchSize = 1;
    std::error_code ec;
    std::filesystem::create_directories(storageDir, ec);
    load();
    if (!lines_.empty()) schedule(options_.batchDelayMs);
}

DesktopAnalytics::~DesktopAnalytics() = default;

// Reads what earlier runs left; damaged lines are dropped, lines of the
// older format without a number get one. The file is read as every file of
// the game is: a regular file within its limit. Anything else in its place is
// set aside, said once, and the events start a new file.
void DesktopAnalytics::load() {
    FileRead f = readFileWithin(path_, FileLimit::kAnalytics);
    if (f.error == StorageError::Missing) return;
    if (!f.ok()) {
        setAside(f.reason);
        return;
    }
    std::stringstream ss(f.bytes);
    bool changed = false;
    std::vector<std::pair<nlohmann::json, bool>> parsed;
    uint64_t top = 0;
    for (std::string l; std::getline(ss, l);) {
        auto j = nlohmann::json::parse(l, nullptr, false);
        if (j.is_discarded() || !j.is_object() || !j.contains("name")) {
            changed = true;
            continue;
        }
        bool numbered = j.contains("seq") && j["seq"].is_number_unsigned();
        if (numbered) top = std::max(top, j["seq"].get<uint64_t>());
        parsed.emplace_back(std::move(j), numbered);
    }
    // Numbers continue after the largest; one that leaves no room starts again.
    if (top >= UINT64_MAX / 2) {
        top = 0;
        for (auto& p : parsed) p.second = false;
        changed = true;
    }
    nextSeq_ = top + 1;
    for (auto& [j, numbered] : parsed) {
        if (!numbered) {
            j["seq"] = nextSeq_++;
            changed = true;
        }
        lines_.push_back({j["seq"].get<uint64_t>(),
                          j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)});
    }
    while (lines_.size() > options_.maxEvents) {
        lines_.pop_front();
        changed = true;
    }
    if (changed) rewrite();
}

void DesktopAnalytics::setAside(const std::string& why) {
    Storage storage(dir_);
    std::string aside = std::string(kFileName) + ".damaged";
    for (int n = 2; storage.exists(aside) && n < 1000; ++n)
        aside = std::string(kFileName) + ".damaged-" + std::to_string(n);
    Status moved = storage.rename(kFileName, aside);
    std::string line =
        path_ + ": " + why + "; " +
        (moved ? "set aside as " + aside : "it cannot be set aside (" + moved.error() + ")") +
        ", and the events start anew";
    if (options_.log)
        options_.log(line);
    else
        std::fprintf(stderr, "brisvane: %s\n", line.c_str());
}

void DesktopAnalytics::rewrite() {
    std::string all;
    for (const Line& l : lines_) all += l.text + "\n";
    Storage storage(dir_);
    (void)storage.writeBytes(kFileName, all);  // a failure keeps the old file whole
}

void DesktopAnalytics::logEvent(const std::string& name, const EventParams& params) {
    nlohmann::json p = nlohmann::json::object();
    for (const auto& [k, v] : params) p[cut(k, kMaxNameBytes)] = cut(v, kMaxValueBytes);
    Line line;
    line.seq = nextSeq_++;
    nlohmann::json j = {
        {"seq", line.seq},
        {"time", deviceClock_ ? deviceClock_->nowMs() : 0},
        {"name", cut(name, kMaxNameBytes)},
        {"params", p},
    };
    // Bad UTF-8 in a parameter is replaced rather than thrown.
    line.text = j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (!appendLine(path_, line.text + "\n")) return;  // lost, as on a phone without room
    lines_.push_back(std::move(line));
    if (lines_.size() > options_.maxEvents) {
        // The oldest goes, unless it is on its way to the collector: then the
        // answer takes it.
        lines_.pop_front();
        rewrite();
    }
    schedule(lines_.size() >= options_.batchSize ? 0 : options_.batchDelayMs);
}

void DesktopAnalytics::schedule(int64_t ms) {
    if (options_.collectorUrl.empty() || !clock_ || !http_ || inFlight_) return;
    int64_t due = clock_->now() + ms;
    if (scheduled_ && dueAt_ <= due) return;
    if (scheduled_) clock_->cancel(timer_);
    scheduled_ = true;
    dueAt_ = due;
    timer_ = clock_->after(ms, Owner(life_), [this] {
        scheduled_ = false;
        post();
    });
}

void DesktopAnalytics::post() {
    if (lines_.empty() || inFlight_) return;
    size_t n = std::min(lines_.size(), options_.batchSize);
    std::string batch = "[";
    for (size_t i = 0; i < n; ++i) batch += (i ? "," : "") + lines_[i].text;
    batch += "]";
    uint64_t last = lines_[n - 1].seq;
    HttpHandlers h;
    h.onComplete = [this, last](HttpResponse r) {
        inFlight_ = 0;
        if (r.status < 200 || r.status >= 300) {
            schedule(options_.retryMs);
            return;
        }
        size_t before = lines_.size();
        while (!lines_.empty() && lines_.front().seq <= last) lines_.pop_front();
        if (lines_.size() != before) rewrite();
        if (!lines_.empty())
            schedule(lines_.size() >= options_.batchSize ? 0 : options_.batchDelayMs);
    };
    h.onError = [this](const std::string&) {
        inFlight_ = 0;
        schedule(options_.retryMs);
    };
    HttpOptions o;
    o.timeoutMs = 30'000;
    o.maxBodyBytes = 64 * 1024;
    inFlight_ =
        http_->postForm(options_.collectorUrl, {{"events", batch}}, std::move(h), Owner(life_), o);
}

}  // namespace bv
