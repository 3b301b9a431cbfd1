#include "updates/update_offers.h"

#include "prefs/prefs.h"

namespace switcher {

bool update_offers::begin_check(clock::time_point now) {
    if (last_check_ &&
        std::chrono::duration_cast<std::chrono::hours>(now - *last_check_) < check_spacing) {
        return false;
    }
    last_check_ = now;
    return true;
}

void update_offers::set_pending(std::optional<std::string> offered) {
    const std::lock_guard<std::mutex> hold(pending_lock_);
    pending_ = std::move(offered);
}

std::optional<std::string> update_offers::pending() const {
    const std::lock_guard<std::mutex> hold(pending_lock_);
    return pending_;
}

std::optional<std::string> update_offers::offer_to_open(Prefs& prefs, const std::string& running_version) {
    std::optional<std::string> offered = pending();
    if (!offered) return std::nullopt;
    if (prefs.is_update_declined(running_version, *offered)) return std::nullopt;
    unsigned char closed = 0;
    if (!offer_open_.compare_exchange_strong(closed, 1)) return std::nullopt;
    return offered;
}

void update_offers::finish(UpdateResult result, Prefs& prefs, const std::string& running_version,
                           const std::string& offered) {
    if (result == UpdateResult::declined) {
        prefs.set_update_declined(running_version, offered);
        prefs.save();
    }
    offer_open_.store(0);
}

}  // namespace switcher
