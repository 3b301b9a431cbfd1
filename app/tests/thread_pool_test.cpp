#include "util/thread_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace {

using switcher::ThreadPool;

// Only guards against a hang when the pool is broken; no assertion depends on timing.
constexpr auto hang_guard = std::chrono::seconds(20);

TEST(ThreadPool, RunsTwoTasksAtOnceWhileAThirdWaits) {
    ThreadPool pool(2);
    std::promise<void> first_started;
    std::promise<void> second_started;
    std::promise<void> gate;
    const std::shared_future<void> open = gate.get_future().share();

    auto first = pool.enqueue([&] { first_started.set_value(); open.wait(); });
    auto second = pool.enqueue([&] { second_started.set_value(); open.wait(); });
    std::atomic<bool> third_ran = false;
    auto third = pool.enqueue([&] { third_ran = true; });

    // Both blocked tasks are running at the same time...
    ASSERT_EQ(first_started.get_future().wait_for(hang_guard), std::future_status::ready);
    ASSERT_EQ(second_started.get_future().wait_for(hang_guard), std::future_status::ready);
    // ...so no worker is free for the third one.
    EXPECT_EQ(third.wait_for(std::chrono::seconds(0)), std::future_status::timeout);
    EXPECT_FALSE(third_ran);

    gate.set_value();
    ASSERT_EQ(third.wait_for(hang_guard), std::future_status::ready);
    EXPECT_TRUE(third_ran);
    first.get();
    second.get();
    pool.stop();
}

TEST(ThreadPool, StartsTasksInArrivalOrder) {
    ThreadPool pool(1);
    std::vector<int> order;
    for (int i = 0; i < 10; ++i) {
        // A move-only capture: the pool must not need to copy the callable.
        pool.enqueue([&order, value = std::make_unique<int>(i)] { order.push_back(*value); });
    }
    pool.stop();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST(ThreadPool, StopDrainsTasksQueuedBeforeIt) {
    auto pool = std::make_shared<ThreadPool>(2);
    std::promise<void> gate;
    const std::shared_future<void> open = gate.get_future().share();
    pool->enqueue([open] { open.wait(); });
    pool->enqueue([open] { open.wait(); });
    std::atomic<int> drained = 0;
    for (int i = 0; i < 5; ++i) pool->enqueue([&] { ++drained; });

    // Open the gate only once stop has refused new work, so the five tasks are still queued
    // when stopping begins.
    std::thread opener([pool, &gate] {
        for (;;) {
            try {
                pool->enqueue([] {});
            } catch (const std::runtime_error&) {
                break;
            }
            std::this_thread::yield();
        }
        gate.set_value();
    });
    pool->stop();
    EXPECT_EQ(drained, 5);
    opener.join();
}

TEST(ThreadPool, AThrowingTaskLeavesItsWorkerRunning) {
    ThreadPool pool(1);
    auto failing = pool.enqueue([]() -> void { throw std::logic_error("task failed"); });
    std::thread::id ran_on;
    auto next = pool.enqueue([&] { ran_on = std::this_thread::get_id(); });
    ASSERT_EQ(next.wait_for(hang_guard), std::future_status::ready);
    EXPECT_NO_THROW(next.get());
    EXPECT_NE(ran_on, std::thread::id());
    EXPECT_THROW(failing.get(), std::logic_error);
    pool.stop();
}

TEST(ThreadPool, RefusesWorkAfterStop) {
    ThreadPool pool(2);
    pool.stop();
    std::atomic<bool> ran = false;
    try {
        pool.enqueue([&] { ran = true; });
        FAIL() << "enqueue after stop must throw";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()), "enqueue on stopped ThreadPool");
    }
    pool.stop();  // a second stop has nothing left to join
    EXPECT_FALSE(ran);
}

TEST(ThreadPool, StopOnAPoolThreadReportsADeadlock) {
    ThreadPool pool(2);
    std::error_code code;
    auto task = pool.enqueue([&] {
        try {
            pool.stop();
        } catch (const std::system_error& error) {
            code = error.code();
        }
    });
    ASSERT_EQ(task.wait_for(hang_guard), std::future_status::ready);
    EXPECT_EQ(code, std::errc::resource_deadlock_would_occur);
    pool.stop();  // joins whatever the failed call left joinable
}

}  // namespace
