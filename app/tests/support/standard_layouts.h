#pragma once
// The standard layouts (HKLs) of the languages the tests type in.

#include "libkeyboard/input_source.h"

namespace velmora_test {

inline constexpr libkeyboard::hkl_t english = 0x04090409;
inline constexpr libkeyboard::hkl_t russian = 0x04190419;
inline constexpr libkeyboard::hkl_t german = 0x04070407;

}  // namespace velmora_test
