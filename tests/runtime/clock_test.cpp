/*
 * Moves a Clock by hand and checks which callbacks run, in what order and at what clock time. No
 * real time is waited for: a test schedules work with after, every or onFrame, calls advance with
 * a number of milliseconds, then looks at what the callbacks recorded. Work is tied to an owner
 * held by shared_ptr, and tests that need it to stop drop or cancel that owner.
 */
#include "runtime/clock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bv {
namespace {

struct ClockTest : ::testing::Test {
    Clock clock;
    std::shared_ptr<int> owner = std::make_shared<int>(0);
    std::vector<std::string> log;
    // Stamps the entry with the time the callback itself sees, so "a@100" after advance(499) shows
    // that now() stands at the due time during the run, not at the end of the advance.
    void note(const std::string& s) { log.push_back(s + "@" + std::to_string(clock.now())); }
};

TEST_F(ClockTest, DelaysRunInTimeOrderAtTheirDueTime) {
    clock.after(500, owner, [&] { note("b"); });
    clock.after(100, owner, [&] { note("a"); });
    clock.after(500, owner, [&] { note("c"); });  // same time: in the order scheduled
    clock.advance(499);
    EXPECT_EQ(log, (std::vector<std::string>{"a@100"}));
    clock.advance(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a@100", "b@500", "c@500"}));
}

TEST_F(ClockTest, ZeroDelayNeverRunsInsideTheCallThatScheduledIt) {
    bool ran = false;
    clock.after(0, owner, [&] { ran = true; });
    EXPECT_FALSE(ran);
    clock.advance(0);
    EXPECT_TRUE(ran);
}

TEST_F(ClockTest, TaskScheduledWhileAdvancingRunsInTheSameAdvanceWhenDue) {
    clock.after(100, owner, [&] {
        note("first");
        clock.after(50, owner, [&] { note("second"); });
        clock.after(5000, owner, [&] { note("late"); });
    });
    clock.advance(1000);
    // The nested delays count from the callback's own time: 100 + 50 gives 150, inside this
    // advance, while 100 + 5000 gives 5100 and stays queued.
    EXPECT_EQ(log, (std::vector<std::string>{"first@100", "second@150"}));
    EXPECT_EQ(clock.now(), 1000);
}

TEST_F(ClockTest, RepeatingTimerWithCountAndCancelFromInside) {
    int n = 0;
    clock.every(
        1000, owner, [&] { ++n; }, 3);
    clock.advance(10000);
    EXPECT_EQ(n, 3);

    int m = 0;
    Clock::Id id = 0;
    // The callback takes id by reference, because every() returns it only after the callback has
    // been built. It is set before the first run at 100.
    id = clock.every(100, owner, [&] {
        if (++m == 2) clock.cancel(id);
    });
    clock.advance(1000);
    EXPECT_EQ(m, 2);
    EXPECT_FALSE(clock.pending(id));
}

TEST_F(ClockTest, NothingRunsForAnOwnerThatIsGoneOrCancelled) {
    auto scene = std::make_shared<int>(1);
    int runs = 0;
    clock.after(100, scene, [&] { ++runs; });
    clock.every(50, scene, [&] { ++runs; });
    clock.onFrame(scene, [&](int64_t) { ++runs; });
    // Drops the only reference the test holds; the three callbacks stay silent only if the clock
    // does not keep the owner alive.
    scene.reset();
    clock.advance(1000);
    EXPECT_EQ(runs, 0);

    auto level = std::make_shared<int>(2);
    clock.after(100, level, [&] { ++runs; });
    clock.after(100, owner, [&] { note("shell"); });
    clock.cancelOwned(level.get());
    clock.advance(1000);
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(ClockTest, FramesTickThirtyTimesASecondOnlyWhileSomeoneListens) {
    EXPECT_FALSE(clock.untilNextDue().has_value());  // idle: nothing due, the loop may sleep
    std::vector<int64_t> times;
    auto id = clock.onFrame(owner, [&](int64_t) { times.push_back(clock.now()); });
    ASSERT_TRUE(clock.untilNextDue().has_value());
    clock.advance(1000);
    EXPECT_EQ(times.size(), 30u);
    // Thirty ticks must fill the second exactly: the first lands at 33 (1000 / 30, cut) and the
    // last at 1000. A fixed step of 33 ms would put the thirtieth at 990.
    EXPECT_EQ(times.front(), 33);
    EXPECT_EQ(times.back(), 1000);
    clock.cancel(id);
    EXPECT_FALSE(clock.untilNextDue().has_value());
}

TEST_F(ClockTest, UntilNextDueReportsTheEarliestTimer) {
    clock.after(250, owner, [] {});
    clock.after(90, owner, [] {});
    ASSERT_TRUE(clock.untilNextDue());
    EXPECT_EQ(*clock.untilNextDue(), 90);
    clock.advance(100);
    // The answer is relative to now: the timer for 90 has run, and 250 - 100 leaves 150.
    EXPECT_EQ(*clock.untilNextDue(), 150);
}

}  // namespace
}  // namespace bv
