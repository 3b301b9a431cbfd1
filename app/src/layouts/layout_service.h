#pragma once
// The installed keyboard layouts and the order in which the system's switch hotkey cycles through
// them. The desktop hands one out; it may be shared by every thread, and every answer is a copy
// the caller owns.

#include "layouts/sort_order.h"
#include "libkeyboard/input_source.h"

#include <memory>
#include <utility>
#include <vector>

namespace switcher {

using layout_list = std::vector<libkeyboard::input_source_ptr>;

class ILayoutService {
public:
    virtual ~ILayoutService() = default;

    // The installed layouts in the system's order.
    virtual layout_list layouts() const = 0;
    // Makes `into` the installed layouts, copying only when it differs from them (the event
    // routine asks on every keystroke); true when it changed.
    virtual bool copy_layouts_if_changed(layout_list& into) const
    {
        layout_list fresh = layouts();
        if (fresh == into)
            return false;
        into = std::move(fresh);
        return true;
    }
    // Presses of the switch hotkey that lead from `from` to `to`: 0 when they are the same, 1 when
    // either is 0, else the forward steps through the switching order. Throws
    // std::invalid_argument / std::out_of_range when a sort-order key is not a 32-bit hex number.
    virtual int switch_distance(libkeyboard::hkl_t from, libkeyboard::hkl_t to) const = 0;
    virtual sort_order_map sort_order() const = 0;
    virtual bool is_installed(libkeyboard::hkl_t hkl) const = 0;
    // Asks for a re-read and returns at once; the watcher thread does the reading.
    virtual void refresh() = 0;
};

}  // namespace switcher
