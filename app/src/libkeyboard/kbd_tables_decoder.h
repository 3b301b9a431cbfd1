#pragma once
// Decoding of a layout DLL's KBDTABLES into plain tables.

#include "libkeyboard/image_view.h"
#include "libkeyboard/layout_tables.h"
#include "libkeyboard/pointer_width.h"

#include <cstdint>

namespace libkeyboard {

// Limits no real layout comes near; they keep a hostile DLL (tables that point back at
// themselves, endless lists) from costing more than a few megabytes or slowing every keystroke.
inline constexpr std::size_t max_char_tables = 64;
inline constexpr std::size_t max_table_chars = std::size_t{1} << 20;  // characters over all tables
inline constexpr std::size_t max_dead_keys = 65536;
inline constexpr std::size_t max_scan_code_entries = 1024;            // per E0/E1 list
inline constexpr std::size_t max_modifier_bits = 256;

// Reads the KBDTABLES at `tables_va` with pointers of `width` (bits32 or bits64; a 64-bit pointer
// addresses by its low 32 bits and is null only when both halves are 0). Every read is checked
// against the image; every list ends at its terminator, and a list that runs off the image or past
// the limits above, a row narrower than its characters, or a pointer outside the image raises
// layout_error (error_invalid_data), so a damaged DLL fails to load instead of misbehaving later.
layout_tables decode_kbd_tables(const image_view& image, std::uint64_t tables_va, pointer_width width);

// The pointer width of a DLL file's tables, for when no system tells us: with 32-bit pointers the
// second field (pVkToWcharTable) is an address inside the image; with 64-bit pointers the same four
// bytes are the upper half of pCharModifiers, which is 0 for every image below 4 GiB.
pointer_width detect_pointer_width(const image_view& image, std::uint64_t tables_va);

}  // namespace libkeyboard
