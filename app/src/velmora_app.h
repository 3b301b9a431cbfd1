#pragma once
// The application object: while the program runs it keeps a layout-switch hotkey in place, keeps
// the Sticky Keys shortcut from firing on repeated Shift presses, and gives the low-level hooks
// enough time. The hotkey and Sticky Keys changes are put back exactly once, whichever of stop(),
// destruction or the emergency restore gets there first.

#include "layouts/system_settings.h"
#include "layouts/toggle_hotkey_guard.h"

#include <atomic>
#include <memory>

namespace switcher {

class VelmoraApp {
public:
    explicit VelmoraApp(std::shared_ptr<system_settings> settings);
    // stop(), then anything still pending, with one more try for a Sticky Keys write-back that
    // failed before.
    ~VelmoraApp();
    VelmoraApp(const VelmoraApp&) = delete;
    VelmoraApp& operator=(const VelmoraApp&) = delete;

    // Changes the system settings for the program's run. Does nothing when already started.
    // Main thread only. Always true.
    bool start();
    // Puts the changed settings back. Does nothing when not started. Main thread only. Always true.
    bool stop();
    // The putting-back part of stop() alone, for the emergency restore: callable from any thread
    // while the main thread may be in stop(); exactly one of them does the work.
    void restore_engaged_settings();

    bool started() const noexcept { return started_.load(); }
    bool engaged() const noexcept { return engaged_.load(); }
    // The saved Sticky Keys settings still have to be written back (an earlier write failed).
    bool sticky_keys_restore_pending() const noexcept { return sticky_keys_restore_mark_.load() == 1; }

private:
    void disarm_sticky_keys_shortcut();
    void write_back_sticky_keys();

    std::shared_ptr<system_settings> settings_;
    std::atomic<bool> started_{false};
    std::atomic<bool> engaged_{false};
    sticky_keys saved_sticky_keys_{};
    std::atomic<int> sticky_keys_restore_mark_{0};
    toggle_hotkey_guard hotkey_guard_;
};

}  // namespace switcher
