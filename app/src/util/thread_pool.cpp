#include "util/thread_pool.h"

#include <stdexcept>
#include <system_error>

namespace switcher {

ThreadPool::ThreadPool(std::size_t thread_count) {
    workers_.reserve(thread_count);
    try {
        for (std::size_t i = 0; i < thread_count; ++i) workers_.emplace_back([this] { run_worker(); });
    } catch (...) {
        // A joinable std::thread must not be destroyed, and no destructor runs for a pool that
        // failed to construct: end the workers that did start before passing the error on.
        stop();
        throw;
    }
}

void ThreadPool::append(std::function<void()> task) {
    {
        const std::lock_guard guard(queue_lock_);
        if (stopping_) throw std::runtime_error("enqueue on stopped ThreadPool");
        tasks_.push_back(std::move(task));
    }
    wake_up_.notify_one();
}

void ThreadPool::stop() {
    {
        const std::lock_guard guard(queue_lock_);
        stopping_ = true;
    }
    wake_up_.notify_all();
    const std::thread::id self = std::this_thread::get_id();
    for (std::thread& worker : workers_) {
        if (!worker.joinable()) continue;
        // Not every thread library detects a thread joining itself; say it the standard way.
        if (worker.get_id() == self) {
            throw std::system_error(std::make_error_code(std::errc::resource_deadlock_would_occur));
        }
        worker.join();
    }
}

void ThreadPool::run_worker() {
    for (;;) {
        std::function<void()> task;
        {
            std::unique_lock lock(queue_lock_);
            wake_up_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
            if (tasks_.empty()) return;  // stopping, and nothing left to drain
            task = std::move(tasks_.front());
            tasks_.pop_front();
        }
        task();
    }
}

}  // namespace switcher
