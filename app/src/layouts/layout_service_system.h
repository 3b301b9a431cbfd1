#pragma once
// What the layout service asks of the system, behind one interface: the Win32 adapter reads the
// registry and the keyboard-layout list, tests hand in a scripted system.

#include "layouts/sort_order.h"
#include "libkeyboard/input_source.h"

#include <chrono>
#include <memory>
#include <vector>

namespace switcher {

// The layout watcher's wake event together with the registry notification armed on it.
class change_watch {
public:
    virtual ~change_watch() = default;

    // Blocks until the sort-order key changes, signal() is called or the timeout passes, whichever
    // comes first. A signal given while nobody waits ends the next wait at once; several signals
    // before a wait count as one.
    virtual void wait(std::chrono::milliseconds timeout) = 0;
    // Safe from any thread.
    virtual void signal() = 0;
};

class layout_service_system {
public:
    virtual ~layout_service_system() = default;

    // The CTF switching order; empty when the key cannot be read.
    virtual sort_order_map read_sort_order() = 0;
    // The installed layouts in the system's order; empty when the list cannot be read.
    virtual std::vector<libkeyboard::hkl_t> read_layout_list() = 0;
    // The character map of a layout; libkeyboard::get_input_source unless a test says otherwise.
    virtual libkeyboard::input_source_ptr input_source_of(libkeyboard::hkl_t hkl);
    virtual std::unique_ptr<change_watch> make_change_watch() = 0;
    // Lets tests skip the pause the watcher takes between its two reads.
    virtual void sleep_for(std::chrono::milliseconds duration);
};

}  // namespace switcher
