#pragma once
// Which keystrokes the keyboard hook leaves to the applications unseen: the program's own
// synthesized input, and input any program injected. Portable, so the simulated desktop applies
// the very rule the Win32 hook does.

#include "hooks/own_input_marker.h"

#include <cstdint>

namespace hooks {

// LLKHF_INJECTED of KBDLLHOOKSTRUCT::flags.
inline constexpr std::uint32_t injected_keystroke_flag = 0x10;

// `extra_info` and `flags` are KBDLLHOOKSTRUCT's dwExtraInfo and flags. True: no event is built and
// the keystroke is passed on untouched.
constexpr bool is_injected_keystroke(std::uintptr_t extra_info, std::uint32_t flags) noexcept
{
    return extra_info == own_input_marker || (flags & injected_keystroke_flag) != 0;
}

}  // namespace hooks
