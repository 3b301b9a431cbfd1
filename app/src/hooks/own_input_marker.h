#pragma once

#include <cstdint>

namespace hooks {

// Written into dwExtraInfo of every keystroke the program synthesizes, so that its own keyboard
// hook can tell them from the user's. Compared by equality: other programs put their own values
// there, and any bit pattern of ours could collide with a mask test.
inline constexpr std::uint32_t own_input_marker = 0x56454C4D;  // "VELM"

}  // namespace hooks
