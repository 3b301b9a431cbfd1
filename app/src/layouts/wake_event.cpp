#include "layouts/wake_event.h"

namespace switcher {

void wake_event::signal() {
    {
        std::lock_guard lock(mutex_);
        signalled_ = true;
    }
    signalled_changed_.notify_one();
}

bool wake_event::wait_for(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    const bool woken = signalled_changed_.wait_for(lock, timeout, [this] { return signalled_; });
    signalled_ = false;
    return woken;
}

}  // namespace switcher
