#pragma once
// A small fixed set of worker threads for slow work that must stay off the main thread (writing
// the user's word lists, asking the update service). The main thread only appends to the queue;
// it never waits for a task.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace switcher {

class ThreadPool {
public:
    // Starts `thread_count` workers. Throws std::system_error when a thread cannot be started
    // (the workers already running are stopped first).
    explicit ThreadPool(std::size_t thread_count);

    // The pool must have been stopped: its threads are joined by `stop`, never here.
    ~ThreadPool() = default;

    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;

    // Queues `function` (a callable taking nothing) to run on a worker, in arrival order. An
    // error it raises lands in the returned future, so a failing task never ends its worker.
    // Throws std::runtime_error("enqueue on stopped ThreadPool") once `stop` has been called.
    template <class Function>
    std::future<void> enqueue(Function&& function) {
        auto task = std::make_shared<std::packaged_task<void()>>(std::forward<Function>(function));
        std::future<void> result = task->get_future();
        append([task] { (*task)(); });
        return result;
    }

    // Refuses new tasks, lets the workers finish every task already queued and joins them in
    // order. Throws std::system_error (resource_deadlock_would_occur) when called on one of the
    // pool's own threads; the threads not yet joined stay joinable for a later call.
    void stop();

private:
    void append(std::function<void()> task);
    void run_worker();

    std::vector<std::thread> workers_;
    std::deque<std::function<void()>> tasks_;
    std::mutex queue_lock_;
    std::condition_variable wake_up_;
    bool stopping_ = false;
};

}  // namespace switcher
