/*
 * Keeps the books on named sounds and playing channels, and leaves the audible work to hooks such
 * as defined, started and stopped. A sound arrives with its samples ready or with a Maker, which
 * prepare steps ahead of time and play finishes on the spot if it must. Channel positions are
 * computed from the clock, not counted. A channel ends through stopOne or complete, and both pass
 * through retire, which keeps its last position for a while. RecordingSoundSystem plays nothing:
 * clock timers tell it when a channel has run out.
 */
#include "runtime/sound.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace bv {

namespace {
// How many ended channels still answer positionMs with their last position; older ones are
// forgotten and give 0.
constexpr size_t kRememberedChannels = 1024;
// Beyond this a finite play is as good as endless (and would overflow ms).
constexpr double kNeverMs = 1e15;
}  // namespace

namespace {

// A recipe's sound, made a piece at a time.
class RecipeMaker final : public SoundSystem::Maker {
public:
    explicit RecipeMaker(std::unique_ptr<Synthesis> job) : job_(std::move(job)) {}
    bool step() override { return job_->step(); }
    // Gives null until the synthesis is done, so step() must have returned true first.
    std::shared_ptr<const Pcm> take() override {
        if (!job_->done()) return nullptr;
        return std::make_shared<const Pcm>(job_->take());
    }

private:
    std::unique_ptr<Synthesis> job_;
};

// A sound made in one piece, by a function.
class OnePiece final : public SoundSystem::Maker {
public:
    explicit OnePiece(SoundSystem::MakePcm make) : make_(std::move(make)) {}
    bool step() override {
        // The function runs once, however often step() is called, and is then dropped along with
        // whatever it captured.
        if (make_) pcm_ = make_();
        make_ = nullptr;
        return true;
    }
    // Hands the samples over: a second call gives null.
    std::shared_ptr<const Pcm> take() override { return std::move(pcm_); }

private:
    SoundSystem::MakePcm make_;
    std::shared_ptr<const Pcm> pcm_;
};

}  // namespace

// The recipe is parsed and the job started right here, so a bad recipe is reported to the caller
// and an earlier sound of that name stays. Only the synthesis itself waits.
Status defineSound(SoundSystem& sounds, const std::string& name, const Value& recipe) {
    auto parsed = parseSoundRecipe(recipe);
    auto job = parsed.ok() ? Synthesis::start(parsed.value())
                           : Result<std::unique_ptr<Synthesis>>::fail(parsed.error());
    if (!job.ok()) return Status::fail("sound '" + name + "': " + job.error());
    sounds.defineLater(name, std::make_shared<RecipeMaker>(std::move(job.value())));
    return {};
}

void SoundSystem::defineLater(const std::string& name, MakePcm make) {
    // An empty function becomes a null maker, which the tracked system notes as an event but does
    // not store.
    defineLater(name, make ? std::make_shared<OnePiece>(std::move(make)) : nullptr);
}

// ---- TrackedSoundSystem ----------------------------------------------------

double TrackedSoundSystem::Channel::positionAt(int64_t now) const {
    if (!active) return endPosition;
    // A clock reading before the start counts as no time elapsed.
    double elapsed = double(std::max<int64_t>(now - startedAt, 0));
    if (!forever() && elapsed >= totalMs) return lengthMs;
    if (lengthMs <= 0) return 0;
    // The first pass starts at startMs, the others at 0, so this is one formula.
    return std::fmod(startMs + elapsed, lengthMs);
}

std::optional<int64_t> TrackedSoundSystem::Channel::endsAt() const {
    if (forever() || totalMs > kNeverMs) return std::nullopt;
    // Rounds up so that a channel is not ended before its last fraction of a millisecond: 250.2
    // becomes 251. The small subtraction keeps floating-point noise just above a whole number from
    // adding a full millisecond.
    return startedAt + int64_t(std::ceil(totalMs - 1e-9));
}

SoundEvent TrackedSoundSystem::event(SoundEvent::Type type) const {
    SoundEvent e;
    e.type = type;
    e.timeMs = nowMs();
    return e;
}

void TrackedSoundSystem::define(const std::string& name, std::shared_ptr<const Pcm> pcm) {
    SoundEvent e = event(SoundEvent::Type::Define);
    e.name = name;
    note(e);
    // The event is noted even when the samples are refused; a sound already held under the name
    // then stays.
    if (!pcm || pcm->rate <= 0 || pcm->channels <= 0) return;
    sounds_[name] = {pcm, nullptr, false};
    defined(name, pcm);
}

void TrackedSoundSystem::defineLater(const std::string& name, std::shared_ptr<Maker> make) {
    SoundEvent e = event(SoundEvent::Type::Define);
    e.name = name;
    note(e);
    if (!make) return;
    if (sounds_.count(name)) undefined(name);  // the player drops the old one
    sounds_[name] = {nullptr, std::move(make), false};
    // The queue holds names, not makers, so it may contain a name twice or one that no longer
    // needs work; prepare drops those entries.
    toMake_.push_back(name);
}

// Ends the making of a sound, once step() has returned true. A failed one stays in the map, so
// has() still finds it until play removes it.
void TrackedSoundSystem::made(const std::string& name, Sound& sound) {
    std::shared_ptr<const Pcm> pcm = sound.make->take();
    sound.make = nullptr;
    if (pcm && pcm->rate > 0 && pcm->channels > 0) {
        sound.pcm = pcm;
        defined(name, pcm);
    } else {
        sound.failed = true;
    }
}

// Asks more() before each step and returns true when it says stop with work left, false once the
// queue is empty. Steps go to the front sound until it is finished; its entry is then dropped in
// the next round.
bool TrackedSoundSystem::prepare(const std::function<bool()>& more) {
    while (!toMake_.empty()) {
        auto it = sounds_.find(toMake_.front());
        if (it == sounds_.end() || !it->second.make) {
            toMake_.pop_front();  // made at its play, redefined or gone
            continue;
        }
        if (!more()) return true;
        if (it->second.make->step()) made(it->first, it->second);
    }
    return false;
}

// A queue that is not empty proves nothing, since it may hold only names that are already made or
// gone, so each is looked up.
bool TrackedSoundSystem::preparing() const {
    for (const std::string& name : toMake_) {
        auto it = sounds_.find(name);
        if (it != sounds_.end() && it->second.make) return true;
    }
    return false;
}

bool TrackedSoundSystem::has(const std::string& name) const {
    return sounds_.count(name) != 0;
}

void TrackedSoundSystem::undefine(const std::string& name) {
    SoundEvent e = event(SoundEvent::Type::Undefine);
    e.name = name;
    note(e);
    // Channels are stopped before the sound is erased. The loop runs over a copy of the ids
    // because stopping may remove old entries from channels_.
    for (ChannelId id : activeIds()) {
        Channel* c = activeChannel(id);
        if (c && c->name == name) stopOne(*c);
    }
    if (sounds_.erase(name)) undefined(name);
}

// Gives 0 when there is nothing to play: an unknown name or a sound whose making failed. The event
// is noted either way, with the values as asked for and not as limited below.
ChannelId TrackedSoundSystem::play(const std::string& name, PlayOptions options) {
    SoundEvent e = event(SoundEvent::Type::Play);
    e.name = name;
    e.volume = options.volume;
    e.loops = options.loops;
    e.startMs = options.startMs;
    auto sound = sounds_.find(name);
    if (sound != sounds_.end() && sound->second.make) {
        // Not made ahead: what is left of it is made now.
        while (!sound->second.make->step()) {
        }
        made(name, sound->second);
    }
    if (sound != sounds_.end() && sound->second.failed) {
        sounds_.erase(sound);
        sound = sounds_.end();
    }
    if (sound == sounds_.end()) {
        note(e);
        return 0;
    }
    Channel c;
    c.id = nextId_++;
    c.name = name;
    c.pcm = sound->second.pcm;
    c.lengthMs = c.pcm->durationMs();
    // NaN needs its own test because clamp would let it through.
    c.volume = std::isnan(options.volume) ? 0.0 : std::clamp(options.volume, 0.0, 1.0);
    c.loops = options.loops < 0 ? -1 : options.loops;
    double start = std::isnan(options.startMs) ? 0.0 : std::max(options.startMs, 0.0);
    if (c.lengthMs <= 0) {
        // Nothing to hear, and an endless loop of nothing would never end.
        c.loops = 0;
        start = 0;
    } else if (start >= c.lengthMs) {
        // The first pass is empty: what is left is the full passes, if any.
        if (c.loops == 0) {
            // The total becomes 0, so the channel is due to end the moment it starts.
            start = c.lengthMs;
        } else {
            start = 0;
            // With a length of 1000, a start of 1200 and 2 loops, two full passes remain: start 0,
            // loops 1, total 2000. An endless channel keeps its -1.
            if (c.loops > 0) --c.loops;
        }
    }
    c.startMs = start;
    // loops counts the passes after the first: length 1000, start 300 and 2 loops give 700 + 2000
    // = 2700 ms.
    c.totalMs = c.forever() ? std::numeric_limits<double>::infinity()
                            : (c.lengthMs - start) + double(c.loops) * c.lengthMs;
    c.startedAt = nowMs();
    c.active = true;
    c.onComplete = std::move(options.onComplete);
    e.channel = c.id;
    note(e);
    auto [it, inserted] = channels_.emplace(c.id, std::move(c));
    // The hook gets the channel stored in the map, not the local one, which has been moved from.
    // Map entries keep their address while others come and go.
    started(it->second);
    return it->first;
}

void TrackedSoundSystem::stop(ChannelId channel) {
    SoundEvent e = event(SoundEvent::Type::Stop);
    e.channel = channel;
    Channel* c = activeChannel(channel);
    if (c) e.name = c->name;
    note(e);
    if (c) stopOne(*c);
}

void TrackedSoundSystem::stopAll() {
    note(event(SoundEvent::Type::StopAll));
    for (ChannelId id : activeIds())
        if (Channel* c = activeChannel(id)) stopOne(*c);
}

void TrackedSoundSystem::setVolume(ChannelId channel, double volume) {
    SoundEvent e = event(SoundEvent::Type::SetVolume);
    e.channel = channel;
    e.volume = volume;
    Channel* c = activeChannel(channel);
    if (c) e.name = c->name;
    note(e);
    if (!c) return;
    // The channel gets the limited value, while the event above carries the one asked for.
    c->volume = std::isnan(volume) ? 0.0 : std::clamp(volume, 0.0, 1.0);
    volumeChanged(*c);
}

// An ended channel gives the position where it ended; an unknown or forgotten one gives 0.
double TrackedSoundSystem::positionMs(ChannelId channel) const {
    auto it = channels_.find(channel);
    return it == channels_.end() ? 0.0 : it->second.positionAt(nowMs());
}

bool TrackedSoundSystem::playing(ChannelId channel) const {
    auto it = channels_.find(channel);
    return it != channels_.end() && it->second.active;
}

std::vector<ChannelInfo> TrackedSoundSystem::channels() const {
    std::vector<ChannelInfo> out;
    int64_t now = nowMs();
    for (const auto& [id, c] : channels_) {
        if (!c.active) continue;
        out.push_back({id, c.name, c.volume, c.loops, c.positionAt(now)});
    }
    return out;
}

// Endless channels are left out, so the result is empty when no active channel will end by itself.
// One that is overdue gives 0, not a negative wait.
std::optional<int64_t> TrackedSoundSystem::untilNextDue() const {
    std::optional<int64_t> best;
    int64_t now = nowMs();
    for (const auto& [id, c] : channels_) {
        if (!c.active) continue;
        if (auto end = c.endsAt()) {
            int64_t wait = std::max<int64_t>(*end - now, 0);
            if (!best || wait < *best) best = wait;
        }
    }
    return best;
}

void TrackedSoundSystem::complete(ChannelId id) {
    Channel* c = activeChannel(id);
    if (!c) return;
    // Moved out first, because retire clears the channel's own copy. A channel that has already
    // ended returns above, so its callback cannot run twice.
    auto callback = std::move(c->onComplete);
    SoundEvent e = event(SoundEvent::Type::Complete);
    e.name = c->name;
    e.channel = id;
    retire(*c, c->lengthMs);
    note(e);
    // Last: the callback may play, stop or undefine anything.
    if (callback) callback(id);
}

void TrackedSoundSystem::forEachMade(
    const std::function<void(const std::string&, const std::shared_ptr<const Pcm>&)>& fn) const {
    for (const auto& [name, sound] : sounds_)
        if (sound.pcm) fn(name, sound.pcm);
}

TrackedSoundSystem::Channel* TrackedSoundSystem::activeChannel(ChannelId id) {
    auto it = channels_.find(id);
    return it != channels_.end() && it->second.active ? &it->second : nullptr;
}

std::vector<ChannelId> TrackedSoundSystem::activeIds() const {
    std::vector<ChannelId> ids;
    for (const auto& [id, c] : channels_)
        if (c.active) ids.push_back(id);
    return ids;
}

// The order matters: once retired, a channel reports its stored end position and has lost its
// samples, so the position is read and the hook called before that. The completion callback is
// dropped without running.
void TrackedSoundSystem::stopOne(Channel& channel) {
    double position = channel.positionAt(nowMs());
    stopped(channel);
    retire(channel, position);
}

void TrackedSoundSystem::retire(Channel& channel, double position) {
    channel.active = false;
    channel.endPosition = position;
    channel.onComplete = nullptr;
    channel.pcm.reset();
    retired_.push_back(channel.id);
    // The channel just retired is at the back of the queue, so this never removes the one the
    // caller still refers to.
    while (retired_.size() > kRememberedChannels) {
        channels_.erase(retired_.front());
        retired_.pop_front();
    }
}

// ---- RecordingSoundSystem --------------------------------------------------

RecordingSoundSystem::RecordingSoundSystem(Clock& clock) : clock_(clock) {}

RecordingSoundSystem::~RecordingSoundSystem() {
    // The timers capture this object, so none may fire after it is gone; the token marks those
    // that belong to it.
    clock_.cancelOwned(token_.get());
}

void RecordingSoundSystem::started(Channel& channel) {
    auto end = channel.endsAt();
    // An endless channel needs no timer and ends only when stopped.
    if (!end) return;
    ChannelId id = channel.id;
    timers_[id] = clock_.after(*end - clock_.now(), token_, [this, id] {
        // The timer has fired, so its entry goes before complete(), whose callback may start or
        // stop other channels and change timers_.
        timers_.erase(id);
        complete(id);
    });
}

void RecordingSoundSystem::stopped(Channel& channel) {
    auto it = timers_.find(channel.id);
    if (it == timers_.end()) return;
    // Otherwise the timer would still fire for a channel that was stopped.
    clock_.cancel(it->second);
    timers_.erase(it);
}

// ---- Factory ----------------------------------------------------------------

std::unique_ptr<SoundSystem> makeSoundSystem(bool headless, Clock& clock, bool openLater) {
    if (headless) return std::make_unique<RecordingSoundSystem>(clock);
    SdlSoundOptions o;
    // With openLater the player is created without opening the audio device; the headless one
    // above ignores the flag.
    o.openDevice = !openLater;
    return std::make_unique<SdlSoundSystem>(o);
}

}  // namespace bv
