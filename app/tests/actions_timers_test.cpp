/*
 * Tests sysutil::timer_registry and perform_after_retrying against a manual clock that moves only
 * when a test advances it. virtual_timers shares one clock between the test and the registry, and
 * advancing the clock fires each timer that has come due through the registry. Tests read the
 * clock's armed and cancelled lists, and they set refuse_next to make timer creation fail. The
 * checks cover one-shot runs, ordering by due time, nested scheduling, unknown ids, throwing
 * callables and the retry count passed to each attempt.
 */
#include "desktop/timers.h"
#include "support/actions_manual_timer_clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

using std::chrono::milliseconds;
using velmora_test::manual_timer_clock;

// clock must be declared before registry, because members are built in declaration order and the
// registry's initializer reads clock.
struct virtual_timers {
    std::shared_ptr<manual_timer_clock> clock = std::make_shared<manual_timer_clock>();
    sysutil::timer_registry registry{clock};

    void advance(milliseconds span) { clock->advance(span, registry); }
};

// One recorded call: the retries_left value passed in and the clock time of the call; defaulted
// equality lets whole vectors be compared.
struct attempt {
    unsigned retries_left;
    milliseconds at;

    friend bool operator==(const attempt&, const attempt&) = default;
};

TEST(RunAfter, RunsOnceWhenTheDelayHasPassed) {
    virtual_timers timers;
    int runs = 0;
    // Due at 300 ms: an advance of 299 is not enough, the next millisecond fires it, and the
    // registry then cancels the clock timer so later advances do not run it again.
    timers.registry.run_after(milliseconds{300}, [&runs] { ++runs; });
    timers.advance(milliseconds{299});
    EXPECT_EQ(runs, 0);
    timers.advance(milliseconds{1});
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(timers.registry.pending(), 0u);
    ASSERT_EQ(timers.clock->cancelled.size(), 1u);  // the timer is killed, not left to repeat
    timers.advance(milliseconds{1000});
    EXPECT_EQ(runs, 1);
}

TEST(RunAfter, DropsTheCallableWhenNoTimerCanBeHad) {
    virtual_timers timers;
    // Makes the next timer request fail; run_after then keeps nothing pending, and the callable
    // never runs.
    timers.clock->refuse_next = 1;
    int runs = 0;
    timers.registry.run_after(milliseconds{10}, [&runs] { ++runs; });
    EXPECT_EQ(timers.registry.pending(), 0u);
    timers.advance(milliseconds{100});
    EXPECT_EQ(runs, 0);
}

TEST(RunAfter, ACallableMayScheduleAnother) {
    virtual_timers timers;
    std::vector<milliseconds> runs;
    timers.registry.run_after(milliseconds{10}, [&] {
        runs.push_back(timers.clock->now());
        // Scheduled from inside the first callable at 10 ms, so it is due at 15; the single
        // advance of 15 still reaches it.
        timers.registry.run_after(milliseconds{5}, [&] { runs.push_back(timers.clock->now()); });
    });
    timers.advance(milliseconds{15});
    EXPECT_EQ(runs, (std::vector<milliseconds>{milliseconds{10}, milliseconds{15}}));
}

TEST(RunAfter, FiresDueTimersInTheirOrder) {
    virtual_timers timers;
    std::vector<int> order;
    timers.registry.run_after(milliseconds{30}, [&] { order.push_back(3); });
    timers.registry.run_after(milliseconds{10}, [&] { order.push_back(1); });
    timers.registry.run_after(milliseconds{20}, [&] { order.push_back(2); });
    timers.advance(milliseconds{30});
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

// An id the registry never issued is ignored, and firing the real id twice runs it only once
// because the first fire removes the entry.
TEST(RunAfter, AnUnknownOrRepeatedIdDoesNothing) {
    virtual_timers timers;
    int runs = 0;
    timers.registry.run_after(milliseconds{10}, [&runs] { ++runs; });
    const sysutil::timer_id id = timers.clock->armed().front().id;
    timers.registry.fire(id + 100);
    timers.registry.fire(id);
    timers.registry.fire(id);
    EXPECT_EQ(runs, 1);
}

TEST(RunAfter, AThrowingCallableIsRemovedBeforeItsErrorLeaves) {
    virtual_timers timers;
    timers.registry.run_after(milliseconds{10}, [] { throw std::runtime_error("broken"); });
    EXPECT_THROW(timers.advance(milliseconds{10}), std::runtime_error);
    EXPECT_EQ(timers.registry.pending(), 0u);
}

// Returning true asks for another try. With 3 retries the callable runs four times, 30 ms apart,
// with retries_left counting 3, 2, 1, 0, and nothing is left pending after the last call.
TEST(PerformAfterRetrying, CallsWithRetriesLeftDownToZero) {
    virtual_timers timers;
    std::vector<attempt> attempts;
    sysutil::perform_after_retrying(timers.registry, milliseconds{30}, 3, [&](unsigned left) {
        attempts.push_back({left, timers.clock->now()});
        return true;
    });
    timers.advance(milliseconds{1000});
    const std::vector<attempt> expected{
        {3, milliseconds{30}}, {2, milliseconds{60}}, {1, milliseconds{90}}, {0, milliseconds{120}}};
    EXPECT_EQ(attempts, expected);
    EXPECT_EQ(timers.registry.pending(), 0u);
}

TEST(PerformAfterRetrying, StopsWhenTheCallableIsDone) {
    virtual_timers timers;
    std::vector<unsigned> attempts;
    sysutil::perform_after_retrying(timers.registry, milliseconds{30}, 7, [&](unsigned left) {
        attempts.push_back(left);
        // True for the first two calls and false on the third, so the calls stop at 7, 6, 5
        // although retries remain.
        return attempts.size() < 3;
    });
    timers.advance(milliseconds{1000});
    EXPECT_EQ(attempts, (std::vector<unsigned>{7, 6, 5}));
    EXPECT_EQ(timers.registry.pending(), 0u);
}

TEST(PerformAfterRetrying, WithNoRetriesCallsOnce) {
    virtual_timers timers;
    std::vector<unsigned> attempts;
    sysutil::perform_after_retrying(timers.registry, milliseconds{5}, 0, [&](unsigned left) {
        attempts.push_back(left);
        return true;
    });
    timers.advance(milliseconds{100});
    EXPECT_EQ(attempts, (std::vector<unsigned>{0}));
}

TEST(PerformAfterRetrying, ARefusedTimerEndsTheRetries) {
    virtual_timers timers;
    std::vector<unsigned> attempts;
    sysutil::perform_after_retrying(timers.registry, milliseconds{5}, 4, [&](unsigned left) {
        attempts.push_back(left);
        // Each attempt refuses the next timer, so the retry cannot be scheduled and only the first
        // call happens.
        timers.clock->refuse_next = 1;
        return true;
    });
    timers.advance(milliseconds{100});
    EXPECT_EQ(attempts, (std::vector<unsigned>{4}));
}

}  // namespace
