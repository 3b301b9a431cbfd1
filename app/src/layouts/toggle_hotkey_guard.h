#pragma once
// Saves the system's layout-switch hotkey texts before the program replaces them, and puts them
// back exactly once.

#include "layouts/system_settings.h"

#include <string>

namespace switcher {

class toggle_hotkey_guard {
public:
    // `settings` must outlive the guard.
    explicit toggle_hotkey_guard(system_settings& settings) noexcept : settings_(&settings) {}
    // Puts back whatever is still pending.
    ~toggle_hotkey_guard();
    toggle_hotkey_guard(const toggle_hotkey_guard&) = delete;
    toggle_hotkey_guard& operator=(const toggle_hotkey_guard&) = delete;

    // Saves "Hotkey" and "Language Hotkey" as they read now, then writes `text` to both ("Hotkey"
    // first). Arming a guard that is already armed keeps the texts saved the first time, so the
    // user's own setting is what comes back.
    void arm(const std::u16string& text);
    // Writes the saved texts back ("Hotkey" first) if the guard is armed; otherwise nothing.
    void restore();
    bool restored() const noexcept { return restored_; }

private:
    system_settings* settings_;
    std::u16string saved_hotkey_;
    std::u16string saved_language_hotkey_;
    bool restored_ = true;
};

}  // namespace switcher
