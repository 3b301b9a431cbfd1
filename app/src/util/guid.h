#pragma once
// Globally unique identifiers, as the installation identifier needs them.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace sysutil {

// The fields of a GUID in the system's order.
struct guid {
    std::uint32_t data1 = 0;
    std::uint16_t data2 = 0;
    std::uint16_t data3 = 0;
    std::array<std::uint8_t, 8> data4{};
};

// A new GUID from the system (CoCreateGuid on Windows, a random version-4 value elsewhere);
// nothing when the system could not make one.
std::optional<guid> create_guid() noexcept;

// Upper-case hexadecimal without braces, every group padded with zeros, 36 characters:
// data1 (8) "-" data2 (4) "-" data3 (4) "-" data4[0..1] (4) "-" data4[2..7] (12).
std::string format_guid(const guid& value);

}  // namespace sysutil
