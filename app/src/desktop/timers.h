#pragma once
// One-shot delayed callables on the main thread. The system's timers (SetTimer in the program, a
// virtual clock in tests) sit behind timer_backend; the registry keeps the callables by timer id
// and runs each once when its timer fires.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace sysutil {

using timer_id = std::uintptr_t;
using timer_callback = std::function<void()>;

class timer_registry;

// The system side of the timers: arms one-shot timers that end in timer_registry::fire(id).
class timer_backend {
public:
    virtual ~timer_backend() = default;

    // Arms a timer that elapses after `delay`; returns its id, 0 when the system refused one.
    virtual timer_id schedule(std::chrono::milliseconds delay) = 0;
    // Disarms it; unknown ids are ignored.
    virtual void cancel(timer_id id) = 0;
};

class timer_registry {
public:
    explicit timer_registry(std::shared_ptr<timer_backend> backend);

    // Runs `callback` once after `delay`. When the backend refuses a timer, the callback is
    // dropped: nothing would ever run it.
    void run_after(std::chrono::milliseconds delay, timer_callback callback);

    // The backend's report that timer `id` elapsed: disarms it and runs its callable, still under
    // the registry's lock. The lock is recursive so that the callable may schedule the next one.
    // An unknown id (a timer fired twice, or someone else's) does nothing. The callable's
    // exceptions pass to the caller, after the entry has been removed.
    void fire(timer_id id);

    // Callables waiting for their timer.
    std::size_t pending() const;

    // Swaps the system side; timers already armed stay with the old backend.
    void set_backend(std::shared_ptr<timer_backend> backend);

private:
    mutable std::recursive_mutex lock_;
    std::shared_ptr<timer_backend> backend_;
    std::unordered_map<timer_id, timer_callback> callbacks_;
};

// Calls fn(retries), fn(retries - 1), ... down to fn(0), `delay` apart, the first call after
// `delay` too, until fn returns false. fn is called at most retries + 1 times.
void perform_after_retrying(timer_registry& timers, std::chrono::milliseconds delay, unsigned retries,
                            std::function<bool(unsigned)> fn);

}  // namespace sysutil
