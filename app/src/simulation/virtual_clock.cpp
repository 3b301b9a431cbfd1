#include "simulation/virtual_clock.h"

#include <algorithm>
#include <atomic>

namespace switcher {

namespace {
// Ids are unique across every clock of the process: the registry outlives a simulation, and a
// callable left armed by one must never be fired by the next.
sysutil::timer_id next_timer_id()
{
    static std::atomic<sysutil::timer_id> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace

virtual_clock::virtual_clock(sysutil::timer_registry& timers, std::chrono::milliseconds start)
    : timers_(timers), now_(start)
{
}

sysutil::timer_id virtual_clock::schedule(std::chrono::milliseconds delay)
{
    std::lock_guard lock(lock_);
    const sysutil::timer_id id = next_timer_id();
    armed_.push_back({id, now_ + std::max(delay, std::chrono::milliseconds{0})});
    return id;
}

void virtual_clock::cancel(sysutil::timer_id id)
{
    std::lock_guard lock(lock_);
    std::erase_if(armed_, [id](const armed_timer& timer) { return timer.id == id; });
}

std::chrono::milliseconds virtual_clock::now() const
{
    std::lock_guard lock(lock_);
    return now_;
}

bool virtual_clock::fire_next_due(std::chrono::milliseconds until)
{
    sysutil::timer_id id = 0;
    {
        std::lock_guard lock(lock_);
        const auto next = std::min_element(armed_.begin(), armed_.end(),
                                           [](const armed_timer& a, const armed_timer& b) { return a.due < b.due; });
        if (next == armed_.end() || next->due > until)
            return false;
        now_ = std::max(now_, next->due);
        id = next->id;
        // A system timer repeats until killed; the registry kills it in fire(). Dropping it here too
        // keeps a callable that never reaches the registry from firing forever.
        armed_.erase(next);
    }
    // Without the lock: the callable may arm the next timer.
    timers_.fire(id);
    return true;
}

void virtual_clock::advance(std::chrono::milliseconds span)
{
    const auto until = now() + span;
    while (fire_next_due(until)) {
    }
    pass_to(until);
}

void virtual_clock::pass(std::chrono::milliseconds span)
{
    std::lock_guard lock(lock_);
    now_ += std::max(span, std::chrono::milliseconds{0});
}

void virtual_clock::pass_to(std::chrono::milliseconds until)
{
    std::lock_guard lock(lock_);
    now_ = std::max(now_, until);
}

std::size_t virtual_clock::armed() const
{
    std::lock_guard lock(lock_);
    return armed_.size();
}

}  // namespace switcher
