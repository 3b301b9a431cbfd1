#pragma once
// The windows that stand for the target of a keystroke. There are one or two of them, so a small
// vector with unique insertion beats a hash set: no allocation on the key path, and iteration in
// insertion order, which the process-id lookup relies on.

#include <boost/container/small_vector.hpp>

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace switcher {

// An HWND as a number, so portable code can hold and compare windows without <windows.h>.
using window_handle = std::uintptr_t;

class window_set {
public:
    using storage = boost::container::small_vector<window_handle, 4>;
    using const_iterator = storage::const_iterator;

    window_set() = default;
    window_set(std::initializer_list<window_handle> handles)
    {
        for (const window_handle h : handles)
            insert(h);
    }

    // Appends `h` unless it is already there; returns whether it was added.
    bool insert(window_handle h)
    {
        if (contains(h))
            return false;
        handles_.push_back(h);
        return true;
    }
    // Removes `h` when present, keeping the order of the others; returns whether it was there.
    bool erase(window_handle h)
    {
        const auto found = std::find(handles_.begin(), handles_.end(), h);
        if (found == handles_.end())
            return false;
        handles_.erase(found);
        return true;
    }
    bool contains(window_handle h) const { return std::find(handles_.begin(), handles_.end(), h) != handles_.end(); }
    void clear() noexcept { handles_.clear(); }

    std::size_t size() const noexcept { return handles_.size(); }
    bool empty() const noexcept { return handles_.empty(); }
    const_iterator begin() const noexcept { return handles_.begin(); }
    const_iterator end() const noexcept { return handles_.end(); }

    // Same windows in the same order.
    friend bool operator==(const window_set& a, const window_set& b) { return a.handles_ == b.handles_; }

private:
    storage handles_;
};

}  // namespace switcher
