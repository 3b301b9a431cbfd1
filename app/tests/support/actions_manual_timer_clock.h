#pragma once
// A virtual clock behind the timers: nothing fires until the test advances it, and then the due
// timers fire in the order they fall due (the order they were armed for equal times), including
// timers armed by the callables that fire on the way.

#include "desktop/timers.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

namespace velmora_test {

class manual_timer_clock final : public sysutil::timer_backend {
public:
    struct armed_timer {
        sysutil::timer_id id;
        std::chrono::milliseconds due;
    };

    // How many of the next schedule() calls are refused.
    int refuse_next = 0;
    // Every id cancel() was called with.
    std::vector<sysutil::timer_id> cancelled;

    sysutil::timer_id schedule(std::chrono::milliseconds delay) override
    {
        if (refuse_next > 0) {
            --refuse_next;
            return 0;
        }
        armed_.push_back({next_id_, now_ + delay});
        return next_id_++;
    }

    void cancel(sysutil::timer_id id) override
    {
        cancelled.push_back(id);
        std::erase_if(armed_, [id](const armed_timer& timer) { return timer.id == id; });
    }

    // Moves the clock forward by `span`, firing due timers into `timers` as it passes them.
    void advance(std::chrono::milliseconds span, sysutil::timer_registry& timers)
    {
        const auto target = now_ + span;
        for (;;) {
            // Stable: among equal due times the earlier armed (listed first) fires first.
            const auto next = std::min_element(armed_.begin(), armed_.end(),
                                               [](const armed_timer& a, const armed_timer& b) { return a.due < b.due; });
            if (next == armed_.end() || next->due > target)
                break;
            now_ = next->due;
            const sysutil::timer_id id = next->id;
            // A Windows timer keeps firing until it is killed; the registry kills it in fire().
            // Removing it here as well keeps a faulty registry from hanging the test.
            armed_.erase(next);
            timers.fire(id);
        }
        now_ = target;
    }

    std::chrono::milliseconds now() const { return now_; }
    const std::vector<armed_timer>& armed() const { return armed_; }

private:
    std::chrono::milliseconds now_{0};
    sysutil::timer_id next_id_ = 1;
    std::vector<armed_timer> armed_;
};

}  // namespace velmora_test
