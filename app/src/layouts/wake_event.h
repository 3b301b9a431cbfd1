#pragma once
// An auto-reset event made of a mutex and a condition variable: signals that arrive while nobody
// waits are kept (once), and a wait that returns consumes them. Used where no system event exists.

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace switcher {

class wake_event {
public:
    void signal();
    // True when the event was signalled (it is cleared again), false when the timeout passed.
    bool wait_for(std::chrono::milliseconds timeout);

private:
    std::mutex mutex_;
    std::condition_variable signalled_changed_;
    bool signalled_ = false;
};

}  // namespace switcher
