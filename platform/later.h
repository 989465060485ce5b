#pragma once
// Delivers service answers later on the game thread, through the clock, and
// never after the service that scheduled them is gone.
#include <cstdint>
#include <functional>
#include <memory>

#include "runtime/clock.h"

namespace bv {

class Later {
public:
    explicit Later(Clock& clock) : clock_(clock), life_(std::make_shared<char>(0)) {}
    Later(const Later&) = delete;
    Later& operator=(const Later&) = delete;

    // A 0 ms answer still waits for the next advance, never the calling one.
    void after(int64_t ms, std::function<void()> task) {
        clock_.after(ms, Owner(life_), std::move(task));
    }
    Clock& clock() const { return clock_; }

private:
    Clock& clock_;
    std::shared_ptr<char> life_;
};

}  // namespace bv
