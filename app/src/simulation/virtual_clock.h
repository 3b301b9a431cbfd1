#pragma once
// Time on the simulated desktop. Nothing moves it but the simulation: advance() is the message
// loop running (timers fire, in the order they fall due), pass() is the main thread blocked in a
// Sleep (time goes by, no timer fires). It is the timer backend of its desktop's timer registry.

#include "desktop/timers.h"
#include "hooks/events.h"

#include <chrono>
#include <cstdint>
#include <mutex>
#include <vector>

namespace switcher {

class virtual_clock final : public sysutil::timer_backend {
public:
    // Far enough from zero that nothing looks recent at the start: the typing model's
    // "nothing happened for 100 ms" and "no key for 3 s" tests count from a zero time.
    static constexpr std::chrono::milliseconds default_start{60'000};

    // Fired timers go to `timers`; the clock must be its backend for them to arrive.
    explicit virtual_clock(sysutil::timer_registry& timers, std::chrono::milliseconds start = default_start);

    sysutil::timer_id schedule(std::chrono::milliseconds delay) override;
    void cancel(sysutil::timer_id id) override;

    std::chrono::milliseconds now() const;
    // now() as an event time.
    Event::clock::time_point time_point() const { return Event::clock::time_point(now()); }

    // Moves forward by `span`, firing each timer it passes at its due time (the earlier armed
    // first among equal times), including timers armed by callables fired on the way.
    void advance(std::chrono::milliseconds span);
    // Fires the earliest timer due at or before `until` (absolute), moving the clock to its due
    // time; false, touching nothing, when none is due by then.
    bool fire_next_due(std::chrono::milliseconds until);
    // Moves forward without firing anything; due timers fire at the next advance().
    void pass(std::chrono::milliseconds span);
    // Moves to `until` (absolute) without firing; never backwards.
    void pass_to(std::chrono::milliseconds until);

    // Timers armed and not yet fired or cancelled.
    std::size_t armed() const;

private:
    struct armed_timer {
        sysutil::timer_id id;
        std::chrono::milliseconds due;
    };

    sysutil::timer_registry& timers_;
    mutable std::mutex lock_;
    std::chrono::milliseconds now_;
    // In arming order, so the first of equal due times is the earlier armed.
    std::vector<armed_timer> armed_;
};

}  // namespace switcher
