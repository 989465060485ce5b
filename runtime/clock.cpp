/*
 * Keeps timers in a queue sorted by due time and runs them, together with frame ticks, as time is
 * moved forward. Scheduling stores an entry and a queue slot under one id; cancelling drops just
 * the entry, so a slot without an entry is dead and gets skipped. advanceTo() drives everything:
 * it compares the earliest live timer with the next frame and hands over to runOne() or
 * runFrame(), which set now_ before calling out. Callbacks are copied or moved out first, so they
 * may schedule and cancel.
 */
#include "runtime/clock.h"

#include <algorithm>

namespace bv {

namespace {
// Gives the owned object's address, kept beside the weak_ptr so that cancelOwned() can compare
// plain pointers without locking each owner.
const void* keyOf(const Owner& owner) {
    auto locked = owner.lock();
    return locked.get();
}
}  // namespace

Clock::Id Clock::after(int64_t ms, Owner owner, Task task) {
    Id id = nextId_++;
    Entry e;
    e.due = now_ + std::max<int64_t>(ms, 0);
    e.ownerKey = keyOf(owner);
    e.owner = std::move(owner);
    e.task = std::move(task);
    // seq_ breaks ties: timers due at the same millisecond run in the order they were scheduled,
    // and no two keys collide.
    queue_[{e.due, seq_++}] = id;
    entries_.emplace(id, std::move(e));
    return id;
}

Clock::Id Clock::every(int64_t periodMs, Owner owner, Task task, int repeatCount) {
    Id id = nextId_++;
    Entry e;
    e.period = std::max<int64_t>(periodMs, 1);
    e.due = now_ + e.period;
    e.remaining = std::max(repeatCount, 0);
    e.ownerKey = keyOf(owner);
    e.owner = std::move(owner);
    e.task = std::move(task);
    queue_[{e.due, seq_++}] = id;
    entries_.emplace(id, std::move(e));
    return id;
}

Clock::Id Clock::onFrame(Owner owner, std::function<void(int64_t)> fn) {
    Id id = nextId_++;
    FrameListener l;
    l.ownerKey = keyOf(owner);
    l.owner = std::move(owner);
    l.fn = std::move(fn);
    frameListeners_.emplace(id, std::move(l));
    return id;
}

bool Clock::pending(Id id) const {
    return entries_.count(id) != 0 || frameListeners_.count(id) != 0;
}

void Clock::cancel(Id id) {
    // The queue slot is left behind and skipped when it comes up.
    entries_.erase(id);
    frameListeners_.erase(id);
}

void Clock::cancelOwned(const void* owner) {
    if (!owner) return;
    std::erase_if(entries_, [owner](const auto& kv) { return kv.second.ownerKey == owner; });
    std::erase_if(frameListeners_, [owner](const auto& kv) { return kv.second.ownerKey == owner; });
}

std::optional<int64_t> Clock::untilNextDue() const {
    std::optional<int64_t> best;
    // Slots are in due order, so the first one that still has an entry gives the answer.
    for (const auto& [key, id] : queue_) {
        if (entries_.count(id)) {
            best = std::max<int64_t>(key.first - now_, 0);
            break;
        }
    }
    bool anyFrame = false;
    for (const auto& [id, l] : frameListeners_) {
        if (!l.owner.expired()) {
            anyFrame = true;
            break;
        }
    }
    if (anyFrame) {
        // With frame_ 0 and now_ 10, frame 1 falls at 1000 / 30 = 33, so the wait is 23 ms unless
        // a timer comes sooner.
        int64_t next = std::max<int64_t>(frameTime(frame_ + 1) - now_, 0);
        if (!best || next < *best) best = next;
    }
    return best;
}

// Runs the earliest timer due at or before limit. Returns false when none is.
bool Clock::runOne(int64_t limit) {
    while (!queue_.empty()) {
        auto it = queue_.begin();
        if (it->first.first > limit) return false;
        Id id = it->second;
        int64_t due = it->first.first;
        queue_.erase(it);
        auto e = entries_.find(id);
        if (e == entries_.end()) continue;  // cancelled
        if (e->second.owner.expired()) {
            entries_.erase(e);
            continue;
        }
        now_ = std::max(now_, due);
        Task task;
        if (e->second.period > 0) {
            Entry& timer = e->second;
            bool last = false;
            // A count of 3 drops to 2, 1 and 0 over its runs, and reaching 0 marks the last.
            // Testing for > 0 first keeps a starting 0 endless.
            if (timer.remaining > 0) last = --timer.remaining == 0;
            task = timer.task;  // copy: the timer may cancel itself while running
            if (last) {
                entries_.erase(e);
            } else {
                // Counted from the planned time and not from now_, so the timer does not drift.
                timer.due = due + timer.period;
                queue_[{timer.due, seq_++}] = id;
            }
        } else {
            task = std::move(e->second.task);
            entries_.erase(e);
        }
        if (task) task();
        return true;
    }
    return false;
}

void Clock::runFrame() {
    ++frame_;
    now_ = std::max(now_, frameTime(frame_));
    std::vector<Id> ids;
    ids.reserve(frameListeners_.size());
    // Listeners may add or remove listeners, so the ids are collected first and looked up again.
    // One added during this frame first runs on the next.
    for (const auto& [id, l] : frameListeners_) ids.push_back(id);
    for (Id id : ids) {
        auto it = frameListeners_.find(id);
        if (it == frameListeners_.end()) continue;
        if (it->second.owner.expired()) {
            frameListeners_.erase(it);
            continue;
        }
        auto fn = it->second.fn;  // copy: the listener may remove itself
        fn(frame_);
    }
}

void Clock::advance(int64_t ms) {
    advanceTo(now_ + std::max<int64_t>(ms, 0));
}

void Clock::advanceTo(int64_t t) {
    if (t < now_) return;
    for (;;) {
        // Frames run at fixed times; while there are no listeners the frame
        // counter still follows time so frames stay on the 30-a-second grid.
        bool anyFrame = !frameListeners_.empty();
        int64_t nextFrame = frameTime(frame_ + 1);
        int64_t nextTimer = INT64_MAX;
        for (auto it = queue_.begin(); it != queue_.end();) {
            if (entries_.count(it->second)) {
                nextTimer = it->first.first;
                break;
            }
            it = queue_.erase(it);
        }
        if (!anyFrame) {
            // Skip the frames nobody listens to, staying on the grid. A frame
            // due with a timer counts as past when the timer runs, as it
            // would have run first.
            int64_t bound = std::min(t, nextTimer);
            // A first estimate that rounding can leave one short: for bound 33, 33 * 30 / 1000 is
            // 0, yet frame 1 falls at 33, so the loop below raises f to 1.
            int64_t f = bound * kFramesPerSecond / 1000;
            while (frameTime(f + 1) <= bound) ++f;
            while (f > 0 && frameTime(f) > bound) --f;
            frame_ = std::max(frame_, f);
            nextFrame = frameTime(frame_ + 1);
        }
        int64_t next = std::min(nextTimer, anyFrame ? nextFrame : INT64_MAX);
        if (next > t) break;
        // On a tie the frame goes before the timer.
        if (anyFrame && nextFrame <= nextTimer) {
            runFrame();
        } else {
            runOne(t);
        }
    }
    now_ = t;
}

}  // namespace bv
