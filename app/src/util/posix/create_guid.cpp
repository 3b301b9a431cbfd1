#include "util/guid.h"

#include <random>

namespace sysutil {

std::optional<guid> create_guid() noexcept
{
    try {
        std::random_device source;
        std::uniform_int_distribution<std::uint32_t> word;
        guid value;
        value.data1 = word(source);
        const std::uint32_t middle = word(source);
        value.data2 = static_cast<std::uint16_t>(middle >> 16);
        // Version 4 (random) and the standard variant, as the system's GUIDs carry them.
        value.data3 = static_cast<std::uint16_t>((middle & 0x0FFFu) | 0x4000u);
        for (std::size_t i = 0; i < value.data4.size(); i += 4) {
            const std::uint32_t bits = word(source);
            for (std::size_t k = 0; k < 4; ++k)
                value.data4[i + k] = static_cast<std::uint8_t>(bits >> (8 * k));
        }
        value.data4[0] = static_cast<std::uint8_t>((value.data4[0] & 0x3Fu) | 0x80u);
        return value;
    } catch (...) {
        // No source of randomness on this system.
        return std::nullopt;
    }
}

}  // namespace sysutil
