#pragma once
// The system's layout-switching order as the CTF keeps it: one registry value per language,
// named by the language's position and holding its identifier in hexadecimal.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace switcher {

// Language identifier text (hexadecimal digits) -> position in the switching order (0 first).
using sort_order_map = std::map<std::u16string, std::int32_t>;

// A value name read as a decimal position: optional leading blanks and sign, then digits up to
// the first non-digit. No digits give 0; values beyond 32 bits are clamped. Never throws, since
// the names come from a registry key anyone can write to.
std::int32_t sort_position_from_name(std::u16string_view name) noexcept;

// The number a sort-order key stands for, read the way std::stoul reads base 16 (leading blanks,
// optional sign and "0x", digits up to the first non-digit). Throws std::invalid_argument when no
// digit can be read and std::out_of_range when the value does not fit in 32 bits, the same on
// every platform whatever the width of unsigned long.
std::uint32_t language_from_sort_key(const std::u16string& key);

// The sort-order key of a language identifier as the program writes and looks it up: eight
// lower-case hexadecimal digits ("00000419").
std::u16string sort_key_of_language(std::uint16_t language_id);

}  // namespace switcher
