#pragma once
// The game's one clock. Everything time-driven (one-shot delays, repeating
// timers, the 30-a-second frame tick, tweens) is scheduled here and runs on the
// one game thread when the clock is advanced.
//
// Every scheduled thing has an owner: any object held by a shared_ptr (a
// visual, a module's lifetime token, the shell). It never runs after its owner
// has been destroyed, and cancelOwned() drops everything an owner scheduled,
// e.g. when a scene is left or a module unloaded.
//
// The same class serves both fronts: the window loop advances it to real
// elapsed time and sleeps until nextDue(); headless runs call advance(ms).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace bv {

using Owner = std::weak_ptr<const void>;

class Clock {
public:
    using Id = uint64_t;
    using Task = std::function<void()>;
    static constexpr int kFramesPerSecond = 30;

    Clock() = default;
    Clock(const Clock&) = delete;
    Clock& operator=(const Clock&) = delete;

    int64_t now() const { return now_; }

    // A one-shot delay. ms < 0 counts as 0; a 0 ms delay runs on the next
    // advance, never inside the call that scheduled it.
    Id after(int64_t ms, Owner owner, Task task);
    // A repeating timer: first run after periodMs, then every periodMs.
    // repeatCount 0 repeats until cancelled. periodMs < 1 counts as 1.
    Id every(int64_t periodMs, Owner owner, Task task, int repeatCount = 0);
    // Called on every frame tick while registered (frame numbers rise by 1).
    // While at least one frame listener exists the clock has frames due;
    // otherwise it has none, so an idle game sleeps.
    Id onFrame(Owner owner, std::function<void(int64_t frame)> fn);

    bool pending(Id id) const;
    void cancel(Id id);
    void cancelOwned(const void* owner);

    // Milliseconds until the next thing is due (0 if something is due now),
    // or nullopt when nothing is scheduled at all.
    std::optional<int64_t> untilNextDue() const;

    // Runs everything that falls due up to now()+ms, in time order; a task
    // scheduled while advancing runs in the same advance if it falls due.
    void advance(int64_t ms);
    void advanceTo(int64_t t);

    int64_t frameNumber() const { return frame_; }

private:
    struct Entry {
        int64_t due = 0;
        int64_t period = 0;  // 0 for one-shot
        int remaining = 0;   // repeats left; 0 = forever for timers
        Owner owner;
        const void* ownerKey = nullptr;
        Task task;
    };
    struct FrameListener {
        Owner owner;
        const void* ownerKey = nullptr;
        std::function<void(int64_t)> fn;
    };
    int64_t frameTime(int64_t frame) const { return frame * 1000 / kFramesPerSecond; }
    bool runOne(int64_t limit);
    void runFrame();

    int64_t now_ = 0;
    int64_t frame_ = 0;  // number of the last frame run
    Id nextId_ = 1;
    uint64_t seq_ = 0;
    std::map<Id, Entry> entries_;
    std::map<std::pair<int64_t, uint64_t>, Id> queue_;  // (due, seq) -> id
    std::map<Id, FrameListener> frameListeners_;
};

// Tweens of a visual's position and rotation, run from the frame tick; the
// final values are set exactly at the end, then the callback runs. Declared in
// runtime/tween.h.

}  // namespace bv
