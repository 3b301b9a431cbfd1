#include "actions/timers.h"

#include <utility>

namespace sysutil {

timer_registry::timer_registry(std::shared_ptr<timer_backend> backend) : backend_(std::move(backend)) {}

void timer_registry::run_after(std::chrono::milliseconds delay, timer_callback callback)
{
    // Under the lock, so a backend that fires from another thread cannot find the id before the
    // callable is stored.
    std::lock_guard lock(lock_);
    if (!backend_)
        return;
    if (const timer_id id = backend_->schedule(delay))
        callbacks_[id] = std::move(callback);
}

void timer_registry::fire(timer_id id)
{
    std::lock_guard lock(lock_);
    if (backend_)
        backend_->cancel(id);
    const auto found = callbacks_.find(id);
    if (found == callbacks_.end())
        return;
    const timer_callback callback = std::move(found->second);
    callbacks_.erase(found);
    if (callback)
        callback();
}

std::size_t timer_registry::pending() const
{
    std::lock_guard lock(lock_);
    return callbacks_.size();
}

void timer_registry::set_backend(std::shared_ptr<timer_backend> backend)
{
    std::lock_guard lock(lock_);
    backend_ = std::move(backend);
}

void perform_after_retrying(timer_registry& timers, std::chrono::milliseconds delay, unsigned retries,
                            std::function<bool(unsigned)> fn)
{
    timers.run_after(delay, [&timers, delay, retries, fn = std::move(fn)]() {
        if (fn(retries) && retries > 0)
            perform_after_retrying(timers, delay, retries - 1, fn);
    });
}

timer_registry& process_timers()
{
    static timer_registry timers(default_timer_backend());
    return timers;
}

void install_timer_backend(std::shared_ptr<timer_backend> backend) { process_timers().set_backend(std::move(backend)); }

void run_after(std::chrono::milliseconds delay, timer_callback callback)
{
    process_timers().run_after(delay, std::move(callback));
}

void perform_after_retrying(std::chrono::milliseconds delay, unsigned retries, std::function<bool(unsigned)> fn)
{
    perform_after_retrying(process_timers(), delay, retries, std::move(fn));
}

}  // namespace sysutil
