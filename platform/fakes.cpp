/*
 * Plays the outside services in memory from scripted replies, so the game can be driven through
 * good, failed, late and missing answers. A typical call is recorded, takes its next scripted
 * reply and hands the answer to a timer through later_, so a handler runs on a later turn of the
 * clock and not inside the call. Shared state such as the ready ad, the database tree, the
 * signed-in flag and the cloud saves decides what a call gets, and often changes only when the
 * timer runs. Refusals by ads and the database leave the script untouched, while several game
 * service calls take a reply first. makeTestServices builds the set on one clock, and services()
 * hands the same objects to the game.
 */
#include "platform/fakes.h"

#include <algorithm>

namespace bv {

namespace {

// Handlers are copied before the call: a handler may replace its own set.
template <class F, class... Args>
void fire(const F& handler, Args&&... args) {
    // The copy also keeps the callable and its captures alive until it returns, even when the
    // handler installs new events.
    F copy = handler;
    if (copy) copy(std::forward<Args>(args)...);
}

// "/a/b/" first splits into "", "a", "b", "" and ends as a, b. Both "" and "/" end as an empty
// list, which stands for the root. An empty segment in the middle, as in "a//b", is kept so that
// validPath can refuse it.
std::vector<std::string> splitPath(const std::string& path) {
    std::vector<std::string> out;
    size_t i = 0;
    // The bound includes the size, so an empty path or a trailing slash still yields a last empty
    // segment before the loop ends.
    while (i <= path.size()) {
        size_t j = path.find('/', i);
        if (j == std::string::npos) j = path.size();
        out.push_back(path.substr(i, j - i));
        i = j + 1;
    }
    // Leading and trailing slashes are allowed and mean nothing.
    if (!out.empty() && out.front().empty()) out.erase(out.begin());
    // Emptiness is tested again because the erase above may have removed the only segment.
    if (!out.empty() && out.back().empty()) out.pop_back();
    return out;
}

}  // namespace

// ---- call log

void CallLog::add(std::string name, std::vector<std::string> args) {
    calls_.push_back({std::move(name), std::move(args)});
}

int CallLog::count(const std::string& name) const {
    return int(
        std::count_if(calls_.begin(), calls_.end(), [&](const Call& c) { return c.name == name; }));
}

// Lists come in call order. A call recorded without arguments adds an empty list, so the size of
// the result equals count(name).
std::vector<std::vector<std::string>> CallLog::argsOf(const std::string& name) const {
    std::vector<std::vector<std::string>> out;
    for (const auto& c : calls_)
        if (c.name == name) out.push_back(c.args);
    return out;
}

// ---- ads

void FakeAds::initialise(const std::string& appKey) {
    // Recorded before the support check, so a test sees the attempt even when ads are unsupported.
    calls.add("initialise", {appKey});
    if (!supported_) return;
    initialised_ = true;
    appKey_ = appKey;
}

void FakeAds::validateIntegration() {
    calls.add("validateIntegration");
}

void FakeAds::setInterstitialEvents(InterstitialEvents events) {
    calls.add("setInterstitialEvents");
    interstitial_ = std::move(events);
}

void FakeAds::setRewardedVideoEvents(RewardedVideoEvents events) {
    calls.add("setRewardedVideoEvents");
    rewarded_ = std::move(events);
}

void FakeAds::loadInterstitial() {
    calls.add("loadInterstitial");
    if (!supported_) return;
    if (!initialised_) {
        // The failure comes on a timer like a real answer and uses up no scripted load.
        later_.after(0, [this] { fire(interstitial_.loadFailed, std::string("not initialised")); });
        return;
    }
    // A repeated load gets no event and takes nothing from loads.
    if (ready_ || loading_) return;  // one ad at a time, as the service keeps it
    loading_ = true;
    Load r = loads.next();
    // Without an answer loading_ stays set, so the loads that follow are ignored as well.
    if (!r.answers) return;
    later_.after(r.delayMs, [this, r] {
        // The flags change before the events fire: a loadFailed handler can ask for the next load
        // at once, and a ready handler can show the ad at once.
        loading_ = false;
        if (r.ok) {
            ready_ = true;
            fire(interstitial_.ready);
        } else {
            fire(interstitial_.loadFailed, r.why);
        }
    });
}

// Turns an event name into a handler call for the chosen ad kind. A name that kind does not have,
// such as "ready" for a video, fires nothing.
void FakeAds::fireNamed(bool video, const std::string& name, const std::string& why) {
    // Cleared before the handler runs, so the game can show another ad from inside its closed or
    // showFailed handler.
    if (name == "closed" || name == "showFailed") showing_ = false;
    if (video) {
        if (name == "opened") fire(rewarded_.opened);
        if (name == "closed") fire(rewarded_.closed);
        if (name == "rewarded") fire(rewarded_.rewarded);
        if (name == "clicked") fire(rewarded_.clicked);
        if (name == "showFailed") fire(rewarded_.showFailed, why);
        // Passes the availability held now; the event itself does not change it.
        if (name == "availabilityChanged") fire(rewarded_.availabilityChanged, available_);
    } else {
        if (name == "ready") fire(interstitial_.ready);
        if (name == "loadFailed") fire(interstitial_.loadFailed, why);
        if (name == "opened") fire(interstitial_.opened);
        if (name == "showSucceeded") fire(interstitial_.showSucceeded);
        if (name == "closed") fire(interstitial_.closed);
        if (name == "clicked") fire(interstitial_.clicked);
        if (name == "showFailed") fire(interstitial_.showFailed, why);
    }
}

// The events of one accepted show request, as scripted.
void FakeAds::deliver(bool video, const Show& r) {
    // Nothing fires, and a showing_ set by the caller stays set, so further shows are refused as
    // already showing.
    if (!r.answers) return;
    // An explicit event list overrides ok, click, closes and the reward settings. With delayMs 100
    // and stepMs 50, the events opened, rewarded, closed arrive at 100, 150 and 200 ms.
    if (!r.events.empty()) {
        int64_t at = r.delayMs;
        for (const std::string& name : r.events) {
            later_.after(at, [this, video, name, why = r.why] { fireNamed(video, name, why); });
            at += r.stepMs;
        }
        return;
    }
    if (!r.ok) {
        later_.after(r.delayMs,
                     [this, video, why = r.why] { fireNamed(video, "showFailed", why); });
        return;
    }
    // The closing timer starts only when the ad opens: with delayMs 100 and openMs 5000 the ad
    // opens at 100 ms and closes at 5100 ms.
    later_.after(r.delayMs, [this, video, r] {
        fireNamed(video, "opened", "");
        if (!video) fireNamed(video, "showSucceeded", "");
        if (r.click) fireNamed(video, "clicked", "");
        // An ad that does not close keeps showing_ set until a closed or showFailed event is sent
        // by name.
        if (!r.closes) return;
        later_.after(r.openMs, [this, video, r] {
            // An interstitial gives no reward, and rewardTwice counts only together with reward.
            const int rewards = video && r.reward ? (r.rewardTwice ? 2 : 1) : 0;
            if (!r.rewardAfterClose)
                for (int i = 0; i < rewards; ++i) fireNamed(video, "rewarded", "");
            // Rewards can come on either side of this event. With rewardAfterClose, showing_ is
            // already false and the closed handler has already run when the reward arrives.
            fireNamed(video, "closed", "");
            if (r.rewardAfterClose)
                for (int i = 0; i < rewards; ++i) fireNamed(video, "rewarded", "");
        });
    });
}

void FakeAds::showInterstitial() {
    calls.add("showInterstitial");
    if (!supported_) return;
    std::string refused;
    if (!initialised_)
        refused = "not initialised";
    else if (showing_)
        refused = "an ad is already showing";
    else if (!ready_)
        refused = "no interstitial ready";
    if (!refused.empty()) {
        // Fires the handler directly instead of through fireNamed, which would clear showing_
        // while the other ad is still on the screen.
        later_.after(0, [this, refused] { fire(interstitial_.showFailed, refused); });
        return;
    }
    Show r = interstitialShows.next();
    // A scripted failure leaves the loaded ad where it was.
    if (r.ok || !r.events.empty()) {
        // The ad is used up when the show is accepted, not when it opens, so the next one can be
        // loaded while this one is showing.
        ready_ = false;
        showing_ = true;
    }
    deliver(false, r);
}

void FakeAds::showRewardedVideo() {
    calls.add("showRewardedVideo");
    if (!supported_) return;
    std::string refused;
    if (!initialised_)
        refused = "not initialised";
    else if (showing_)
        refused = "an ad is already showing";
    else if (!available_)
        refused = "no rewarded video available";
    if (!refused.empty()) {
        later_.after(0, [this, refused] { fire(rewarded_.showFailed, refused); });
        return;
    }
    Show r = rewardedShows.next();
    // Unlike an interstitial, a video is not used up: available_ keeps its value after a show.
    if (r.ok || !r.events.empty()) showing_ = true;
    deliver(true, r);
}

void FakeAds::setRewardedAvailable(bool available, int64_t delayMs) {
    // The new value takes effect only when the timer runs; until then shows are judged by the old
    // one. The event fires even if the value is the same as before.
    later_.after(delayMs, [this, available] {
        available_ = available;
        fire(rewarded_.availabilityChanged, available);
    });
}

// Injects one event whatever the ad state: "rewarded.closed" goes to the video handlers and
// "interstitial.closed" to the interstitial ones.
void FakeAds::send(const std::string& event, int64_t delayMs) {
    const bool video = event.rfind("rewarded.", 0) == 0;
    // Without a dot find gives npos, and npos + 1 wraps to 0, so the whole text is the name and
    // goes to the interstitial handlers.
    const std::string name = event.substr(event.find('.') + 1);
    later_.after(delayMs, [this, video, name] { fireNamed(video, name, "sent"); });
}

// ---- analytics

void FakeAnalytics::logEvent(const std::string& name, const EventParams& params) {
    if (supported_) events_.push_back({name, params});
}

std::vector<std::string> FakeAnalytics::names() const {
    std::vector<std::string> out;
    for (const auto& e : events_) out.push_back(e.name);
    return out;
}

// ---- realtime database

FakeRealtimeDatabase::FakeRealtimeDatabase(Clock& clock) : later_(clock), root_(Value::newMap()) {}

// The root, which has no segments, is valid, while "a//b" and "users/a.b" are not. Characters are
// read as unsigned so that UTF-8 bytes above 0x7F are not negative and pass the control character
// test.
bool FakeRealtimeDatabase::validPath(const std::string& path) {
    for (const auto& seg : splitPath(path)) {
        if (seg.empty()) return false;
        for (unsigned char c : seg)
            if (c < 0x20 || c == 0x7F || c == '.' || c == '#' || c == '$' || c == '[' || c == ']')
                return false;
    }
    return true;
}

void FakeRealtimeDatabase::connect(const std::string& databaseUrl) {
    calls.add("connect", {databaseUrl});
    // Only the address is kept. While it is empty, reads and writes are refused.
    url_ = databaseUrl;
}

void FakeRealtimeDatabase::readOnce(const std::string& path, ReadDone done) {
    calls.add("readOnce", {path});
    std::string refused;
    if (!supported_)
        refused = "realtime database not supported";
    else if (url_.empty())
        refused = "no database address";
    else if (!validPath(path))
        refused = "bad path";
    // A refused read gets a default reply, so the scripted ones stay in line for reads that reach
    // the database.
    FakeReply r = refused.empty() ? reads.next() : FakeReply{};
    if (!r.answers) return;
    // A refusal is settled at the call, but the node is looked up when the timer runs, so the read
    // sees writes that landed during its delay.
    later_.after(r.delayMs, [this, path, r, refused, done = std::move(done)] {
        if (!done) return;
        if (!refused.empty())
            done(Result<Value>::fail(refused));
        else if (!r.ok)
            done(Result<Value>::fail(r.why));
        else
            done(node(path));
    });
}

void FakeRealtimeDatabase::set(const std::string& path, const Value& value, WriteDone done) {
    calls.add("set", {path, value.isPresent() ? "value" : "remove"});
    std::string refused;
    if (!supported_)
        refused = "realtime database not supported";
    else if (url_.empty())
        refused = "no database address";
    else if (!validPath(path))
        refused = "bad path";
    FakeReply r = refused.empty() ? writes.next() : FakeReply{};
    if (!r.answers) return;  // lost with the connection
    // Copied at the call, since the caller may change its maps before the delayed write lands.
    Value copy = value.deepCopy();
    later_.after(r.delayMs, [this, path, r, refused, copy, done = std::move(done)] {
        // The tree changes before done is told, and also when there is no done.
        if (refused.empty() && r.ok) apply(path, copy);
        if (!done) return;
        if (!refused.empty())
            done(Status::fail(refused));
        else if (!r.ok)
            done(Status::fail(r.why));
        else
            done(Status());
    });
}

void FakeRealtimeDatabase::setOnDisconnect(const std::string& path, const Value& value) {
    calls.add("setOnDisconnect", {path});
    if (!supported_ || !validPath(path)) return;
    // Held back until dropConnection, which applies the entries in the order they were set.
    onDisconnect_.emplace_back(path, value.deepCopy());
}

// The tag comes from the content alone: equal JSON gives an equal tag, so a node changed and then
// changed back has its earlier tag again. An absent node has the fixed tag "null_etag".
std::string FakeRealtimeDatabase::etagOf(const std::string& path) const {
    Value v = node(path);
    if (!v.isPresent()) return "null_etag";
    std::string text = toJson(v);
    return std::to_string(std::hash<std::string>{}(text));
}

void FakeRealtimeDatabase::readVersioned(const std::string& path, VersionedDone done) {
    calls.add("readVersioned", {path});
    bool refused = !supported_ || url_.empty() || !validPath(path);
    FakeReply r = refused ? FakeReply{} : reads.next();
    if (!r.answers) return;
    later_.after(r.delayMs, [this, path, r, refused, done = std::move(done)] {
        if (!done) return;
        if (refused || !r.ok)
            done(Result<Versioned>::fail(refused ? "refused" : r.why));
        else
            done(Versioned{node(path), etagOf(path)});
    });
}

// Writes only if the node still has the tag the caller read. Passing "null_etag" therefore means
// write only if nothing is there.
void FakeRealtimeDatabase::setIf(const std::string& path, const Value& value,
                                 const std::string& etag, ConditionalDone done) {
    calls.add("setIf", {path, value.isPresent() ? toJson(value) : "remove", etag});
    bool refused = !supported_ || url_.empty() || !validPath(path);
    FakeReply r = refused ? FakeReply{} : writes.next();
    if (!r.answers) return;
    Value copy = value.deepCopy();
    later_.after(r.delayMs, [this, path, r, refused, copy, etag, done = std::move(done)] {
        if (refused || !r.ok) {
            if (done) done(ConditionalWrite::Failed, refused ? "refused" : r.why);
            return;
        }
        // Compared when the write lands, not at the call, so another write during the delay is
        // noticed. The caller then gets Changed with the current tag and the tree is left alone.
        if (etagOf(path) != etag) {
            if (done) done(ConditionalWrite::Changed, etagOf(path));
            return;
        }
        apply(path, copy);
        if (done) done(ConditionalWrite::Written, etagOf(path));
    });
}

Value FakeRealtimeDatabase::node(const std::string& path) const {
    Value cur = root_;
    for (const auto& seg : splitPath(path)) {
        if (!cur.isMap()) return Value::null();
        cur = cur.get(seg);
    }
    if (!cur.isPresent()) return Value::null();
    // An empty map reads as absent, in line with a database that keeps no empty nodes.
    if (cur.isMap() && cur.size() == 0) return Value::null();
    // A Value shares its map with its copies, so handing out cur itself would let the reader
    // change the tree.
    return cur.deepCopy();
}

void FakeRealtimeDatabase::putNode(const std::string& path, const Value& value) {
    // Takes effect at once, with no recorded call, scripted reply or address needed; a bad path is
    // ignored.
    if (validPath(path)) apply(path, value.deepCopy());
}

void FakeRealtimeDatabase::dropConnection() {
    // Taken out of the member first, so each entry is applied for one drop only and a second drop
    // finds nothing.
    auto pending = std::move(onDisconnect_);
    onDisconnect_.clear();
    for (const auto& [path, value] : pending) apply(path, value);
}

// The one place that changes the tree. It relies on copies of a map Value sharing the same
// content, so changes made through cur or chain reach root_.
void FakeRealtimeDatabase::apply(const std::string& path, const Value& value) {
    auto segs = splitPath(path);
    if (segs.empty()) {
        // The root stays a map whatever is written: a removal or a plain value leaves an empty
        // one.
        root_ = value.isMap() ? value.deepCopy() : Value::newMap();
        return;
    }
    if (!value.isPresent()) {
        // Remove, then drop parents left empty: the database keeps no empty nodes.
        std::vector<Value> chain{root_};
        for (size_t i = 0; i + 1 < segs.size(); ++i) {
            Value next = chain.back().get(segs[i]);
            // A missing or plain value on the way means there is nothing below it to remove.
            if (!next.isMap()) return;
            chain.push_back(next);
        }
        // chain[i] hangs in chain[i - 1] under segs[i - 1]. Removing "a/b/c" erases c from b, then
        // b from a if b is now empty, then a from the root if a is. The climb stops at the first
        // map that still has content and never removes the root.
        chain.back().erase(segs.back());
        for (size_t i = chain.size() - 1; i > 0 && chain[i].size() == 0; --i)
            chain[i - 1].erase(segs[i - 1]);
        return;
    }
    Value cur = root_;
    for (size_t i = 0; i + 1 < segs.size(); ++i) {
        Value next = cur.get(segs[i]);
        // A plain value in the way gives place to a map: writing "a/b" while a is 5 turns a into a
        // map holding b.
        if (!next.isMap()) {
            next = Value::newMap();
            cur.put(segs[i], next);
        }
        cur = next;
    }
    // Stored without a copy, so callers must pass a Value that nobody else will change; they make
    // a deep copy beforehand.
    cur.put(segs.back(), value);
}

// ---- game services

FakeGameServices::FakeGameServices(Clock& clock) : later_(clock) {
    Disconnect d;
    disconnects.setDefault(d);
}

GameServicesAvailability FakeGameServices::availability() {
    calls.add("availability");
    if (!supported_) return {false, false, "game services not supported"};
    return availability_;
}

void FakeGameServices::showAvailabilityDialog(const GameServicesAvailability& failure) {
    calls.add("showAvailabilityDialog", {failure.message});
}

void FakeGameServices::setEvents(GameServicesEvents events) {
    calls.add("setEvents");
    events_ = std::move(events);
}

void FakeGameServices::initialise(bool savedGamesEnabled) {
    calls.add("initialise", {savedGamesEnabled ? "saved games" : "no saved games"});
    if (!supported_) return;
    FakeReply r = initialises.next();
    // There is no event for a failed start, so a failure looks the same as no answer.
    if (!r.answers || !r.ok) return;
    later_.after(r.delayMs, [this] { fire(events_.initialised); });
}

void FakeGameServices::signIn() {
    calls.add("signIn");
    if (!supported_) return;
    FakeReply r = signIns.next();
    if (!r.answers) return;
    later_.after(r.delayMs, [this, r] {
        if (r.ok) {
            // Set before the event, so the handler can already make calls that need a signed-in
            // player.
            signedIn_ = true;
            fire(events_.signInSucceeded);
        } else {
            fire(events_.signInFailed, r.why);
        }
    });
}

bool FakeGameServices::disconnect() {
    calls.add("disconnect");
    if (!supported_) return false;
    Disconnect d = disconnects.next();
    // The return value is scripted apart from the sign-out, so a call can return false and still
    // sign the player out.
    if (d.signsOut && signedIn_) {
        signedIn_ = false;
        later_.after(0, [this] { fire(events_.signOutSucceeded); });
    }
    return d.returns;
}

void FakeGameServices::signOut() {
    calls.add("signOut");
    if (!supported_ || !signedIn_) return;
    // The player is signed out at once, even when the script then withholds the event.
    signedIn_ = false;
    FakeReply r = signOuts.next();
    if (!r.answers || !r.ok) return;
    later_.after(r.delayMs, [this] { fire(events_.signOutSucceeded); });
}

void FakeGameServices::loadPlayer(PlayerDone done) {
    calls.add("loadPlayer");
    FakeReply r = players.next();
    if (!r.answers || !done) return;
    // Support and sign-in are judged at the call, so signing out during the delay does not change
    // the answer. The player's data is read when the timer runs.
    bool ok = supported_ && signedIn_ && r.ok;
    std::string why = !supported_  ? "game services not supported"
                      : !signedIn_ ? "not signed in"
                                   : r.why;
    later_.after(r.delayMs, [this, ok, why, done = std::move(done)] {
        if (ok)
            done(player);
        else
            done(Result<GamePlayer>::fail(why));
    });
}

Status FakeGameServices::submitScore(const std::string& leaderboardId, int64_t score) {
    calls.add("submitScore", {leaderboardId, std::to_string(score)});
    if (!supported_ || !leaderboards_) return Status::fail("leaderboards not supported");
    if (!signedIn_) return Status::fail("not signed in");
    FakeReply r = scoreSubmits.next();
    // The result is returned directly, so only ok and why of the reply matter here, not its delay
    // or answers. A refused score is not kept in scores.
    if (!r.ok) return Status::fail(r.why);
    scores.emplace_back(leaderboardId, score);
    return {};
}

void FakeGameServices::showLeaderboard(const std::string& leaderboardId,
                                       std::function<void()> closed) {
    calls.add("showLeaderboard", {leaderboardId});
    if (!supported_ || !leaderboards_) return;
    FakeReply r = leaderboardCloses.next();
    if (!r.answers) return;
    later_.after(r.delayMs, [closed = std::move(closed)] {
        if (closed) closed();
    });
}

// The pointer leads into the cloud vector and is good only until that vector changes, so the
// timers look the game up afresh instead of holding one across a delay.
SavedGame* FakeGameServices::findCloud(const std::string& name) {
    for (auto& g : cloud)
        if (g.uniqueName == name) return &g;
    return nullptr;
}

void FakeGameServices::listSavedGames(bool forceReload, SavedGamesDone done) {
    calls.add("listSavedGames", {forceReload ? "reload" : "cached"});
    FakeReply r = lists.next();
    if (!r.answers || !done) return;
    // An empty reason means success, so a scripted failure needs a reason to count as one.
    std::string why = !supported_ || !savedGames_ ? "saved games not supported"
                      : !signedIn_                ? "not signed in"
                                                  : (r.ok ? "" : r.why);
    later_.after(r.delayMs, [this, why, done = std::move(done)] {
        if (!why.empty()) {
            done(Result<std::vector<SavedGame>>::fail(why));
            return;
        }
        // A listing carries the handles only; the data comes with an open.
        std::vector<SavedGame> out = cloud;
        for (auto& g : out) g.data.clear();
        done(out);
    });
}

Status FakeGameServices::openSavedGame(const SavedGame& game, SavedGamesDone done) {
    calls.add("openSavedGame", {game.uniqueName});
    if (!supported_ || !savedGames_) return Status::fail("saved games not supported");
    // Two scripts take part: openStarts decides the returned Status, and opens the later answer.
    // When the start fails, done is not called and no reply is taken from opens.
    FakeReply start = openStarts.next();
    if (!start.ok) return Status::fail(start.why);
    FakeReply r = opens.next();
    if (!r.answers || !done) return {};
    // Only the name is kept from the handle; the data comes from what the cloud holds when the
    // timer runs.
    std::string name = game.uniqueName;
    later_.after(r.delayMs, [this, name, r, done = std::move(done)] {
        SavedGame* g = findCloud(name);
        if (!r.ok)
            done(Result<std::vector<SavedGame>>::fail(r.why));
        else if (!g)
            done(Result<std::vector<SavedGame>>::fail("no saved game of that name"));
        else
            done(std::vector<SavedGame>{*g});
    });
    return {};
}

void FakeGameServices::createSavedGame(const std::string& uniqueName, CreateDone done) {
    calls.add("createSavedGame", {uniqueName});
    FakeReply r = creates.next();
    if (!r.answers) return;
    std::string why = !supported_ || !savedGames_ ? "saved games not supported"
                      : uniqueName.empty()        ? "a saved game needs a name"
                                                  : (r.ok ? "" : r.why);
    later_.after(r.delayMs, [this, uniqueName, why, done = std::move(done)] {
        SavedGame made;
        if (why.empty()) {
            // An existing name gives back the saved game already there, data included, so no
            // duplicate is added. The game is created even when there is no done.
            if (SavedGame* g = findCloud(uniqueName)) {
                made = *g;
            } else {
                made.uniqueName = uniqueName;
                cloud.push_back(made);
            }
        }
        if (!done) return;
        if (why.empty())
            done(made);
        else
            done(Result<SavedGame>::fail(why));
    });
}

void FakeGameServices::saveSavedGame(const SavedGame& game, SaveDone done) {
    calls.add("saveSavedGame", {game.uniqueName, game.description});
    Save r = saves.next();
    if (!r.answers) return;
    // Missing support overrides the scripted outcome but keeps its delay.
    if (!supported_ || !savedGames_) {
        r.outcome = SaveOutcome::Failed;
        r.why = "saved games not supported";
    }
    later_.after(r.delayMs, [this, game, r, done = std::move(done)] {
        SaveOutcome outcome = r.outcome;
        std::string why = outcome == SaveOutcome::Saved ? "" : r.why;
        if (outcome == SaveOutcome::Saved) {
            // The handle's revision shows what the caller last saw. With 3 in the cloud and 2 in
            // the handle the save is a Conflict and the cloud keeps its data; with 3 in both it is
            // stored and the cloud goes to 4.
            if (SavedGame* g = findCloud(game.uniqueName); g && g->revision > game.revision) {
                outcome = SaveOutcome::Conflict;
                why = "saved in between";
            } else if (g) {
                g->description = game.description;
                g->data = game.data;
                // The caller's handle keeps the old number, so saving again with it conflicts
                // until the game is opened anew.
                ++g->revision;
            } else {
                outcome = SaveOutcome::Failed;
                why = "no saved game of that name";
            }
        }
        if (done) done(outcome, why);
    });
}

// ---- share sheet, referrer, update, device, links

void FakeShareSheet::setOnComplete(std::function<void()> handler) {
    onComplete_ = std::move(handler);
}

void FakeShareSheet::share(const std::string& text, const std::string& link) {
    // Kept even when sharing is unsupported, so a test can see what the game tried to send.
    shared_.push_back({text, link});
    if (!supported_) return;
    FakeReply r = completions.next();
    if (!r.answers || !r.ok) return;
    later_.after(r.delayMs, [this] { fire(onComplete_); });
}

void FakeInstallReferrer::request(std::function<void(Result<std::string>)> done) {
    ++requests_;
    FakeReply r = replies.next();
    if (!r.answers || !done) return;
    bool ok = supported_ && r.ok;
    std::string why = supported_ ? r.why : "install referrer not supported";
    // Whether it succeeds is fixed at the call, but the referrer text is read when the timer runs.
    later_.after(r.delayMs, [this, ok, why, done = std::move(done)] {
        if (ok)
            done(referrer);
        else
            done(Result<std::string>::fail(why));
    });
}

void FakeAppUpdate::check(std::function<void(Result<bool>)> done) {
    FakeReply r = checks.next();
    if (!r.answers || !done) return;
    bool ok = supported_ && r.ok;
    std::string why = supported_ ? r.why : "in-app update not supported";
    // updateAvailable is read when the timer runs, so a test may still change it during the delay.
    later_.after(r.delayMs, [this, ok, why, done = std::move(done)] {
        if (ok)
            done(updateAvailable);
        else
            done(Result<bool>::fail(why));
    });
}

const std::string& FakeDevice::uniqueId() const {
    // The result is a reference, so the empty id must outlive the call; hence the static.
    static const std::string none;
    return supported_ ? id_ : none;
}

void FakeDevice::setImmersive(bool) {
    if (supported_) ++immersiveCalls_;
}

bool FakeUrlOpener::open(const std::string& url) {
    opened_.push_back(url);
    return accept;
}

// ---- bundle

Services TestServices::services() const {
    // The pointers are shared, not the objects copied: what a test scripts or reads on its fakes
    // is what the game is using.
    Services s;
    s.ads = ads;
    s.analytics = analytics;
    s.database = database;
    s.gameServices = gameServices;
    s.shareSheet = shareSheet;
    s.reviewPrompt = reviewPrompt;
    s.installReferrer = installReferrer;
    s.appUpdate = appUpdate;
    s.device = device;
    s.urlOpener = urlOpener;
    s.deviceClock = deviceClock;
    return s;
}

// One clock drives the delayed answers of all these services, so their order across services
// follows from their delays alone.
TestServices makeTestServices(Clock& clock) {
    TestServices t;
    t.ads = std::make_shared<FakeAds>(clock);
    t.analytics = std::make_shared<FakeAnalytics>();
    t.database = std::make_shared<FakeRealtimeDatabase>(clock);
    t.gameServices = std::make_shared<FakeGameServices>(clock);
    t.shareSheet = std::make_shared<FakeShareSheet>(clock);
    t.reviewPrompt = std::make_shared<FakeReviewPrompt>();
    t.installReferrer = std::make_shared<FakeInstallReferrer>(clock);
    t.appUpdate = std::make_shared<FakeAppUpdate>(clock);
    t.device = std::make_shared<FakeDevice>();
    t.urlOpener = std::make_shared<FakeUrlOpener>();
    t.deviceClock = std::make_shared<FakeDeviceClock>(clock);
    return t;
}

}  // namespace bv
