#pragma once
// Named sounds played on channels: volume, loops, position and a completion
// callback. Two players share one bookkeeping: SdlSoundSystem sounds through
// SDL_mixer in a window; RecordingSoundSystem is silent, follows the virtual
// clock and logs every call, for headless runs and tests.
//
// Channels are never reused: every play() gives a new id, and 0 means "no
// channel" (an unknown name). Asking about a channel that ended is fine: it
// is not playing and its position is where it stopped. The most recent 1024
// ended channels are remembered; older ids read as unknown (position 0).
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/clock.h"
#include "runtime/result.h"
#include "runtime/synth.h"
#include "runtime/value.h"

namespace bv {

using ChannelId = uint64_t;

struct PlayOptions {
    double volume = 1.0;  // 0..1; outside values are clamped, NaN is silence
    // Passes after the first: 0 plays the sound once, N plays it N+1 times in
    // all, and -1 (any negative) repeats it until stopped.
    int loops = 0;
    // Where the first pass starts, in ms into the sound; later passes start
    // at 0. Starting at or past the end skips the first pass.
    double startMs = 0;
    // Runs on the game thread (from the clock or update(), never from the
    // audio thread) when the channel plays out to its end; not when stopped.
    std::function<void(ChannelId)> onComplete;
};

struct ChannelInfo {
    ChannelId id = 0;
    std::string name;
    double volume = 1;
    int loops = 0;
    double positionMs = 0;
};

class SoundSystem {
public:
    virtual ~SoundSystem() = default;

    // Makes `name` playable. Redefining replaces it for later plays; channels
    // already playing keep the old sound. A null or empty-format Pcm is ignored.
    virtual void define(const std::string& name, std::shared_ptr<const Pcm> pcm) = 0;
    // A sound made a piece at a time: step() until it says it is done, then
    // take() (null when it could not be made).
    class Maker {
    public:
        virtual ~Maker() = default;
        virtual bool step() = 0;
        virtual std::shared_ptr<const Pcm> take() = 0;
    };
    // The same, with the sound made by `make` ahead of its first play
    // (prepare()), or at its first play when it is not made by then: a long
    // track takes a tenth of a second to make, more than a frame may take. A
    // sound `make` cannot give plays as an unknown name.
    virtual void defineLater(const std::string& name, std::shared_ptr<Maker> make) = 0;
    // The same, made in one piece.
    using MakePcm = std::function<std::shared_ptr<const Pcm>()>;
    void defineLater(const std::string& name, MakePcm make);
    // Makes the sounds defined for later, in the order they were defined, a
    // piece at a time while `more()` allows (it is asked before every piece);
    // true while some are left to make.
    virtual bool prepare(const std::function<bool()>& more) = 0;
    virtual bool preparing() const = 0;
    virtual bool has(const std::string& name) const = 0;
    // Removes the sound and stops its channels (no completion callbacks).
    virtual void undefine(const std::string& name) = 0;

    // 0 when `name` is not defined.
    virtual ChannelId play(const std::string& name, PlayOptions options = {}) = 0;
    virtual void stop(ChannelId channel) = 0;
    virtual void stopAll() = 0;
    virtual void setVolume(ChannelId channel, double volume) = 0;
    // Milliseconds into the sound now (within the current pass); for an ended
    // channel, where it stopped (the sound's length when it played out).
    virtual double positionMs(ChannelId channel) const = 0;
    virtual bool playing(ChannelId channel) const = 0;
    // The channels playing now, oldest first.
    virtual std::vector<ChannelInfo> channels() const = 0;

    // The game-thread pump: delivers completions that the audio side saw.
    virtual void update() = 0;
    // Milliseconds until update() next has a completion to deliver, so an
    // idle loop can sleep that long; nullopt when nothing will end by itself.
    virtual std::optional<int64_t> untilNextDue() const = 0;
};

// Checks `recipe` and defines it under `name`, made into sound ahead of its
// first play (a piece at a time, see SoundSystem::prepare) or at it. Errors
// name the field.
Status defineSound(SoundSystem& sounds, const std::string& name, const Value& recipe);

// One call, as the recording player logs it.
struct SoundEvent {
    enum class Type { Define, Undefine, Play, Stop, StopAll, SetVolume, Complete };
    Type type = Type::Play;
    int64_t timeMs = 0;
    std::string name;       // the sound; for Play as asked, even when unknown
    ChannelId channel = 0;  // Play: the channel given, 0 for an unknown name
    double volume = 0;      // Play and SetVolume, as asked
    int loops = 0;          // Play
    double startMs = 0;     // Play
};

// The channel bookkeeping both players share: names, ids, positions,
// completions. A player supplies the time and sounds (or not) the channels.
class TrackedSoundSystem : public SoundSystem {
public:
    void define(const std::string& name, std::shared_ptr<const Pcm> pcm) override;
    using SoundSystem::defineLater;
    void defineLater(const std::string& name, std::shared_ptr<Maker> make) override;
    bool prepare(const std::function<bool()>& more) override;
    bool preparing() const override;
    bool has(const std::string& name) const override;
    void undefine(const std::string& name) override;
    ChannelId play(const std::string& name, PlayOptions options = {}) override;
    void stop(ChannelId channel) override;
    void stopAll() override;
    void setVolume(ChannelId channel, double volume) override;
    double positionMs(ChannelId channel) const override;
    bool playing(ChannelId channel) const override;
    std::vector<ChannelInfo> channels() const override;
    std::optional<int64_t> untilNextDue() const override;

protected:
    struct Channel {
        ChannelId id = 0;
        std::string name;
        std::shared_ptr<const Pcm> pcm;
        double lengthMs = 0;
        double volume = 1;
        int loops = 0;       // normalised: full passes after the first, -1 forever
        double startMs = 0;  // normalised: in [0, lengthMs); lengthMs for nothing to play
        int64_t startedAt = 0;
        double totalMs = 0;  // the whole play; unused when forever
        bool active = false;
        double endPosition = 0;
        std::function<void(ChannelId)> onComplete;

        bool forever() const { return loops < 0; }
        double positionAt(int64_t now) const;
        // When it plays out, in the player's ms; nullopt when forever.
        std::optional<int64_t> endsAt() const;
    };

    virtual int64_t nowMs() const = 0;
    // A channel began: sound it. stopped(): it ends early (stop, stopAll,
    // undefine): silence it. Both run before the bookkeeping moves on.
    virtual void started(Channel& channel) = 0;
    virtual void stopped(Channel& channel) = 0;
    virtual void volumeChanged(Channel&) {}
    virtual void defined(const std::string&, const std::shared_ptr<const Pcm>&) {}
    virtual void undefined(const std::string&) {}
    virtual void note(const SoundEvent&) {}

    // The channel played out: it ends, then its callback runs.
    void complete(ChannelId id);
    // Every sound made so far, by name.
    void forEachMade(
        const std::function<void(const std::string&, const std::shared_ptr<const Pcm>&)>& fn) const;
    Channel* activeChannel(ChannelId id);
    std::vector<ChannelId> activeIds() const;

private:
    void retire(Channel& channel, double position);
    void stopOne(Channel& channel);
    SoundEvent event(SoundEvent::Type type) const;

    struct Sound {
        std::shared_ptr<const Pcm> pcm;  // null until made
        std::shared_ptr<Maker> make;     // null once made
        bool failed = false;             // made, and nothing came of it
    };
    // Made now: the player gets it, or a failure is kept for the first play.
    void made(const std::string& name, Sound& sound);
    std::map<std::string, Sound> sounds_;
    std::deque<std::string> toMake_;  // in the order defined; may hold stale names
    std::map<ChannelId, Channel> channels_;
    std::deque<ChannelId> retired_;
    ChannelId nextId_ = 1;
};

// Silent; time comes from the game clock, so a 500 ms sound played at t ends
// at t+500 (times the passes) when the clock is advanced, and the completion
// runs from the clock.
class RecordingSoundSystem final : public TrackedSoundSystem {
public:
    explicit RecordingSoundSystem(Clock& clock);
    ~RecordingSoundSystem() override;

    const std::vector<SoundEvent>& log() const { return log_; }
    void clearLog() { log_.clear(); }

    void update() override {}
    // The clock already knows when the next completion is due.
    std::optional<int64_t> untilNextDue() const override { return std::nullopt; }

protected:
    int64_t nowMs() const override { return clock_.now(); }
    void started(Channel& channel) override;
    void stopped(Channel& channel) override;
    void note(const SoundEvent& e) override { log_.push_back(e); }

private:
    Clock& clock_;
    std::shared_ptr<int> token_ = std::make_shared<int>(0);  // owner of our clock tasks
    std::map<ChannelId, Clock::Id> timers_;
    std::vector<SoundEvent> log_;
};

struct SdlSoundOptions {
    bool openDevice = true;            // false: silent until openDevice()
    std::function<int64_t()> clockMs;  // SDL_GetTicks64 when empty
};

// SDL_mixer. When the device cannot open (no audio hardware, or another
// player holds it) it stays silent but keeps positions and completions, so
// the game always starts. Completions seen by the audio thread are queued
// and delivered by update().
class SdlSoundSystem final : public TrackedSoundSystem {
public:
    explicit SdlSoundSystem(SdlSoundOptions options = SdlSoundOptions());
    ~SdlSoundSystem() override;

    bool audible() const;
    // Why the device did not open; empty when it did.
    const std::string& deviceError() const;
    // Opens the device of a player made without it (opening one can take a
    // tenth of a second, not to be spent before the first picture). The
    // sounds made so far are readied for it, and what plays already is
    // heard from where it is. Tried once; a failure stays silent.
    void openDevice();

    void update() override;

protected:
    int64_t nowMs() const override;
    void started(Channel& channel) override;
    void stopped(Channel& channel) override;
    void volumeChanged(Channel& channel) override;
    void defined(const std::string& name, const std::shared_ptr<const Pcm>& pcm) override;
    void undefined(const std::string& name) override;

private:
    struct Device;
    std::unique_ptr<Device> device_;
    std::function<int64_t()> clockMs_;
    bool tried_ = false;
};

// Headless runs record; a window sounds through SDL_mixer, its device
// opened at once or, with openLater, by SdlSoundSystem::openDevice().
std::unique_ptr<SoundSystem> makeSoundSystem(bool headless, Clock& clock, bool openLater = false);

}  // namespace bv
