#pragma once
// One process-wide, replaceable, read-only state behind its own lock. Readers hold the lock for
// one query; a replacement swaps the pointer under the lock and frees the old state after
// releasing it, so freeing a large model never holds up a keystroke.

#include <memory>
#include <mutex>
#include <utility>

namespace core {

template <class T>
class LockedSlot {
public:
    // Calls `read` with the installed state (nullptr before the first installation) while the
    // lock is held, and returns what it returns.
    template <class Read>
    decltype(auto) read(Read&& read_state) const {
        const std::lock_guard guard(lock_);
        return std::forward<Read>(read_state)(static_cast<const T*>(value_.get()));
    }

    void replace(std::unique_ptr<const T> next) {
        {
            const std::lock_guard guard(lock_);
            value_.swap(next);
        }
        // `next` now holds the previous state and is freed here, outside the lock.
    }

    bool installed() const {
        const std::lock_guard guard(lock_);
        return value_ != nullptr;
    }

private:
    mutable std::mutex lock_;
    std::unique_ptr<const T> value_;
};

}  // namespace core
