#pragma once
// Test doubles of every outside service. Each records the calls it gets and
// answers as the test scripted it: a queue of replies per operation (then a
// default reply), each with its delay on the clock. Answers always come on a
// later advance of the clock, never inside the call that asked.
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/later.h"
#include "platform/services.h"

namespace bv {

struct Call {
    std::string name;
    std::vector<std::string> args;
    bool operator==(const Call&) const = default;
};

class CallLog {
public:
    void add(std::string name, std::vector<std::string> args = {});
    const std::vector<Call>& all() const { return calls_; }
    int count(const std::string& name) const;
    // The arguments of each call of that name, in order.
    std::vector<std::vector<std::string>> argsOf(const std::string& name) const;
    void clear() { calls_.clear(); }

private:
    std::vector<Call> calls_;
};

// Replies for one operation: the queued ones first, then the default.
template <class Reply>
class Script {
public:
    Script& then(Reply r) {
        queue_.push_back(std::move(r));
        return *this;
    }
    void setDefault(Reply r) { default_ = std::move(r); }
    Reply next() {
        if (queue_.empty()) return default_;
        Reply r = std::move(queue_.front());
        queue_.pop_front();
        return r;
    }
    size_t queued() const { return queue_.size(); }

private:
    std::deque<Reply> queue_;
    Reply default_{};
};

struct FakeReply {
    bool ok = true;
    int64_t delayMs = 0;
    bool answers = true;  // false: the service never answers this one
    std::string why = "failed";
};

class FakeAds : public Ads {
public:
    struct Load {
        bool ok = true;
        int64_t delayMs = 0;
        std::string why = "no fill";
        bool answers = true;  // false: the load never ends (it stays loading)
    };
    struct Show {
        bool ok = true;
        int64_t delayMs = 0;  // until opened (or the show failure)
        int64_t openMs = 0;   // how long the ad stays open before it closes
        bool reward = true;   // rewarded videos: whether the rewarded event comes
        bool rewardAfterClose = false;
        bool rewardTwice = false;  // the service reports the one reward twice
        bool click = false;
        bool answers = true;  // false: nothing is ever reported about this show
        bool closes = true;   // false: the ad opens and never closes
        std::string why = "show failed";
        // When not empty, exactly these events in this order, stepMs apart
        // after delayMs, in place of the ones above: "opened", "showSucceeded",
        // "clicked", "rewarded", "closed", "showFailed". The ad counts as
        // showing from the request until its "closed" or "showFailed".
        std::vector<std::string> events{};
        int64_t stepMs = 0;
    };

    explicit FakeAds(Clock& clock) : later_(clock) {}

    bool supported() const override { return supported_; }
    void initialise(const std::string& appKey) override;
    void validateIntegration() override;
    void setInterstitialEvents(InterstitialEvents events) override;
    void setRewardedVideoEvents(RewardedVideoEvents events) override;
    void loadInterstitial() override;
    bool interstitialReady() const override { return ready_; }
    void showInterstitial() override;
    bool rewardedVideoAvailable() const override { return available_; }
    void showRewardedVideo() override;

    void setSupported(bool s) { supported_ = s; }
    // Changes availability later and reports it.
    void setRewardedAvailable(bool available, int64_t delayMs = 0);
    // Reports one event of either kind later, whatever was asked: a stray
    // or repeated report ("interstitial.closed", "rewarded.rewarded", ...).
    void send(const std::string& event, int64_t delayMs = 0);
    bool initialised() const { return initialised_; }
    const std::string& appKey() const { return appKey_; }
    bool showing() const { return showing_; }
    // An ad on show takes the Back key and does nothing with it.
    bool backPressed() override { return showing_; }

    Script<Load> loads;
    Script<Show> interstitialShows;
    Script<Show> rewardedShows;
    CallLog calls;

private:
    Later later_;
    InterstitialEvents interstitial_;
    RewardedVideoEvents rewarded_;
    bool supported_ = true;
    bool initialised_ = false;
    bool ready_ = false;
    bool loading_ = false;
    bool available_ = false;
    bool showing_ = false;
    std::string appKey_;
    void deliver(bool video, const Show& r);
    void fireNamed(bool video, const std::string& name, const std::string& why);
};

class FakeAnalytics : public Analytics {
public:
    struct Event {
        std::string name;
        EventParams params;
        bool operator==(const Event&) const = default;
    };
    bool supported() const override { return supported_; }
    void logEvent(const std::string& name, const EventParams& params) override;

    void setSupported(bool s) { supported_ = s; }
    const std::vector<Event>& events() const { return events_; }
    std::vector<std::string> names() const;
    void clear() { events_.clear(); }

private:
    bool supported_ = true;
    std::vector<Event> events_;
};

// Keeps the database as a tree of maps, so a write to "a/b" is seen by a read
// of "a" and the removal of "a" takes "a/b" with it. Paths follow the
// database's rules: non-empty segments without '.', '#', '$', '[' or ']'.
class FakeRealtimeDatabase : public RealtimeDatabase {
public:
    explicit FakeRealtimeDatabase(Clock& clock);

    bool supported() const override { return supported_; }
    void connect(const std::string& databaseUrl) override;
    void readOnce(const std::string& path, ReadDone done) override;
    void set(const std::string& path, const Value& value, WriteDone done = {}) override;
    void setOnDisconnect(const std::string& path, const Value& value) override;
    void readVersioned(const std::string& path, VersionedDone done) override;
    void setIf(const std::string& path, const Value& value, const std::string& etag,
               ConditionalDone done) override;
    // The tag a node has now.
    std::string etagOf(const std::string& path) const;

    void setSupported(bool s) { supported_ = s; }
    const std::string& url() const { return url_; }
    // Test-side access to the data, at once.
    Value node(const std::string& path) const;
    void putNode(const std::string& path, const Value& value);
    // The connection drops: the registered on-disconnect values are written.
    void dropConnection();
    static bool validPath(const std::string& path);

    Script<FakeReply> reads;
    Script<FakeReply> writes;
    CallLog calls;

private:
    void apply(const std::string& path, const Value& value);
    Later later_;
    bool supported_ = true;
    std::string url_;
    Value root_;
    std::vector<std::pair<std::string, Value>> onDisconnect_;
};

class FakeGameServices : public GameServices {
public:
    struct Disconnect {
        bool returns = true;
        bool signsOut = true;  // the player is signed out and sign-out success reported
    };
    struct Save {
        SaveOutcome outcome = SaveOutcome::Saved;
        int64_t delayMs = 0;
        bool answers = true;
        std::string why = "save failed";
    };

    explicit FakeGameServices(Clock& clock);

    bool supported() const override { return supported_; }
    GameServicesAvailability availability() override;
    void showAvailabilityDialog(const GameServicesAvailability& failure) override;
    void setEvents(GameServicesEvents events) override;
    void initialise(bool savedGamesEnabled) override;
    bool signedIn() const override { return signedIn_; }
    void signIn() override;
    bool disconnect() override;
    void signOut() override;
    void loadPlayer(PlayerDone done) override;
    bool leaderboardsSupported() const override { return leaderboards_; }
    Status submitScore(const std::string& leaderboardId, int64_t score) override;
    void showLeaderboard(const std::string& leaderboardId, std::function<void()> closed) override;
    bool savedGamesSupported() const override { return savedGames_; }
    void listSavedGames(bool forceReload, SavedGamesDone done) override;
    Status openSavedGame(const SavedGame& game, SavedGamesDone done) override;
    void createSavedGame(const std::string& uniqueName, CreateDone done) override;
    void saveSavedGame(const SavedGame& game, SaveDone done) override;

    void setSupported(bool s) { supported_ = s; }
    void setAvailability(GameServicesAvailability a) { availability_ = std::move(a); }
    void setLeaderboardsSupported(bool s) { leaderboards_ = s; }
    void setSavedGamesSupported(bool s) { savedGames_ = s; }
    // A sign-in the platform remembers from an earlier run.
    void setSignedIn(bool s) { signedIn_ = s; }

    Script<FakeReply> initialises;
    Script<FakeReply> signIns;
    Script<Disconnect> disconnects;
    Script<FakeReply> signOuts;
    Script<FakeReply> players;
    Script<FakeReply> scoreSubmits;  // ok false: the submission throws
    Script<FakeReply> leaderboardCloses;
    Script<FakeReply> lists;
    Script<FakeReply> openStarts;  // ok false: the open cannot start
    Script<FakeReply> opens;
    Script<FakeReply> creates;
    Script<Save> saves;

    GamePlayer player{"player-1", "Test Player", "tester"};
    // The saved games on the service, with their data.
    std::vector<SavedGame> cloud;
    std::vector<std::pair<std::string, int64_t>> scores;
    CallLog calls;

private:
    SavedGame* findCloud(const std::string& name);
    Later later_;
    GameServicesEvents events_;
    GameServicesAvailability availability_{true, false, ""};
    bool supported_ = true;
    bool leaderboards_ = true;
    bool savedGames_ = true;
    bool signedIn_ = false;
};

class FakeShareSheet : public ShareSheet {
public:
    struct Shared {
        std::string text;
        std::string link;
        bool operator==(const Shared&) const = default;
    };
    explicit FakeShareSheet(Clock& clock) : later_(clock) {}
    bool supported() const override { return supported_; }
    void setOnComplete(std::function<void()> handler) override;
    void share(const std::string& text, const std::string& link) override;

    void setSupported(bool s) { supported_ = s; }
    bool handlerAttached() const { return bool(onComplete_); }
    const std::vector<Shared>& shared() const { return shared_; }
    Script<FakeReply> completions;  // ok false: the sheet was dismissed, no report

private:
    Later later_;
    bool supported_ = true;
    std::function<void()> onComplete_;
    std::vector<Shared> shared_;
};

class FakeReviewPrompt : public ReviewPrompt {
public:
    void setApplicationId(const std::string& storeId) override { appId_ = storeId; }
    bool supported() const override { return supported_; }
    void requestReview() override { ++requests_; }

    void setSupported(bool s) { supported_ = s; }
    const std::string& applicationId() const { return appId_; }
    int requests() const { return requests_; }

private:
    bool supported_ = true;
    std::string appId_;
    int requests_ = 0;
};

class FakeInstallReferrer : public InstallReferrer {
public:
    explicit FakeInstallReferrer(Clock& clock) : later_(clock) {}
    bool supported() const override { return supported_; }
    void request(std::function<void(Result<std::string>)> done) override;

    void setSupported(bool s) { supported_ = s; }
    int requests() const { return requests_; }

    std::string referrer;  // the text an ok reply carries
    Script<FakeReply> replies;

private:
    Later later_;
    bool supported_ = true;
    int requests_ = 0;
};

class FakeAppUpdate : public AppUpdate {
public:
    explicit FakeAppUpdate(Clock& clock) : later_(clock) {}
    bool supported() const override { return supported_; }
    void check(std::function<void(Result<bool>)> done) override;
    void startUpdate() override { ++starts_; }

    void setSupported(bool s) { supported_ = s; }
    int starts() const { return starts_; }

    bool updateAvailable = false;
    Script<FakeReply> checks;

private:
    Later later_;
    bool supported_ = true;
    int starts_ = 0;
};

class FakeDevice : public Device {
public:
    bool supported() const override { return supported_; }
    const std::string& uniqueId() const override;
    void setImmersive(bool cutoutsOnShortEdges) override;
    const std::string& appId() const override { return appId_; }
    const std::string& appVersion() const override { return appVersion_; }

    void setSupported(bool s) { supported_ = s; }
    void setId(std::string id) { id_ = std::move(id); }
    void setApp(std::string id, std::string version) {
        appId_ = std::move(id);
        appVersion_ = std::move(version);
    }
    int immersiveCalls() const { return immersiveCalls_; }

private:
    bool supported_ = true;
    std::string id_ = "0f1e2d3c4b5a69788796a5b4c3d2e1f0";
    std::string appId_ = "brisvane";
    std::string appVersion_ = "1.0.0";
    int immersiveCalls_ = 0;
};

class FakeUrlOpener : public UrlOpener {
public:
    bool open(const std::string& url) override;
    const std::vector<std::string>& opened() const { return opened_; }
    bool accept = true;  // what open() answers
    void clear() { opened_.clear(); }

private:
    std::vector<std::string> opened_;
};

// The wall clock of the doubles moves with the game clock from a fixed start.
class FakeDeviceClock : public DeviceClock {
public:
    static constexpr int64_t kDefaultStartMs = 1'700'000'000'000;  // 2023-11-14
    explicit FakeDeviceClock(Clock& clock) : clock_(clock) {}
    int64_t nowMs() const override { return startMs_ + clock_.now(); }
    // Sets the wall time that corresponds to the game clock's present.
    void setNow(int64_t ms) { startMs_ = ms - clock_.now(); }

private:
    Clock& clock_;
    int64_t startMs_ = kDefaultStartMs;
};

// The doubles with their own types, and the same objects as a Services
// bundle for the shell.
struct TestServices {
    std::shared_ptr<FakeAds> ads;
    std::shared_ptr<FakeAnalytics> analytics;
    std::shared_ptr<FakeRealtimeDatabase> database;
    std::shared_ptr<FakeGameServices> gameServices;
    std::shared_ptr<FakeShareSheet> shareSheet;
    std::shared_ptr<FakeReviewPrompt> reviewPrompt;
    std::shared_ptr<FakeInstallReferrer> installReferrer;
    std::shared_ptr<FakeAppUpdate> appUpdate;
    std::shared_ptr<FakeDevice> device;
    std::shared_ptr<FakeUrlOpener> urlOpener;
    std::shared_ptr<FakeDeviceClock> deviceClock;

    Services services() const;
};

TestServices makeTestServices(Clock& clock);

}  // namespace bv
