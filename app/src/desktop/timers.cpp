#include "desktop/timers.h"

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

}  // namespace sysutil
