#pragma once
// The system settings the program changes for its run, behind one interface: the Win32 adapter
// reaches the registry and SystemParametersInfoW, tests record what would have been written.

#include <cstdint>
#include <optional>
#include <string>

namespace switcher {

// The part of STICKYKEYS the program handles: the record's size (always 8) and its flags.
struct sticky_keys {
    std::uint32_t size = 8;
    std::uint32_t flags = 0;

    friend bool operator==(const sticky_keys&, const sticky_keys&) = default;
};

inline constexpr std::uint32_t sticky_keys_on = 0x1;              // SKF_STICKYKEYSON
inline constexpr std::uint32_t sticky_keys_hotkey_active = 0x4;   // SKF_HOTKEYACTIVE
inline constexpr std::uint32_t sticky_keys_confirm_hotkey = 0x8;  // SKF_CONFIRMHOTKEY

// The hook time-out the program needs at least, in milliseconds.
inline constexpr std::uint32_t minimum_hooks_timeout = 3000;

class system_settings {
public:
    virtual ~system_settings() = default;

    // A value of HKCU "Keyboard Layout\Toggle" ("Hotkey", "Language Hotkey"); "1" when it cannot
    // be read as a string.
    virtual std::u16string read_toggle_value(const std::u16string& name) = 0;
    // Writes a toggle value and, when that worked, tells the system the switch hotkey changed.
    // Failures are silent.
    virtual void write_toggle_value(const std::u16string& name, const std::u16string& text) = 0;

    // The user's Sticky Keys settings; nullopt when the system would not tell.
    virtual std::optional<sticky_keys> get_sticky_keys() = 0;
    // For this session only (not saved to the profile, not broadcast). False when refused.
    virtual bool set_sticky_keys(const sticky_keys& keys) = 0;

    // HKCU "Control Panel\Desktop" "LowLevelHooksTimeout" (REG_DWORD); nullopt when unreadable.
    virtual std::optional<std::uint32_t> read_hooks_timeout() = 0;
    // Failures are silent; nothing is broadcast.
    virtual void write_hooks_timeout(std::uint32_t milliseconds) = 0;
};

}  // namespace switcher
