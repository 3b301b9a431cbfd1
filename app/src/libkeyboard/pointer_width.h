#pragma once
// How wide the pointers inside a layout DLL's tables are.

#include <cstdint>

namespace libkeyboard {

// A 32-bit process on 32-bit Windows loads layout DLLs with 32-bit pointers; under WOW64 the same
// process loads DLLs built with 64-bit pointers (whose upper halves are 0). `detect` is accepted
// only where a DLL file is read without the system to tell (see layout_dll_file.h).
enum class pointer_width : std::uint8_t { detect, bits32, bits64 };

inline constexpr unsigned pointer_size(pointer_width width) { return width == pointer_width::bits64 ? 8u : 4u; }

}  // namespace libkeyboard
