#pragma once
// The main window's side of the update checks: how often the update service is asked, the offer
// the last answer left pending, whether an offer window is open, and the user's "skip this
// version". Kept apart from the window so that it is tested without one.

#include "ui/update_offer_controller.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <optional>
#include <string>

namespace switcher {

class Prefs;

class update_offers {
public:
    using clock = std::chrono::steady_clock;

    // The service is asked at most once in this time, however often the timer or a resume fires.
    static constexpr std::chrono::hours check_spacing{4};

    // Main thread: true when a service check may start at `now` (none yet, or the last one 4 whole
    // hours ago or more); `now` then counts as the last check.
    bool begin_check(clock::time_point now);

    // Any thread (the worker's callback): the newest answer replaces the pending offer.
    void set_pending(std::optional<std::string> offered);
    std::optional<std::string> pending() const;

    // Main thread: the offer to open now, or nothing when none is pending, the user skipped this
    // very offer while running `running_version`, or an offer window is open already. Returning
    // an offer marks the window as open.
    std::optional<std::string> offer_to_open(Prefs& prefs, const std::string& running_version);

    // The open offer's answer. Skipping stores the pair (running, offered) and saves the
    // preferences; either answer lets the next offer open.
    void finish(UpdateResult result, Prefs& prefs, const std::string& running_version, const std::string& offered);

    bool offer_open() const noexcept { return offer_open_.load() != 0; }

private:
    mutable std::mutex pending_lock_;
    std::optional<std::string> pending_;
    std::optional<clock::time_point> last_check_;
    std::atomic<unsigned char> offer_open_{0};
};

}  // namespace switcher
