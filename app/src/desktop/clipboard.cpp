#include "desktop/clipboard.h"

namespace sysutil {

std::vector<std::uint8_t> unicode_text_bytes(const std::u16string& text)
{
    std::vector<std::uint8_t> bytes;
    bytes.reserve((text.size() + 1) * 2);
    const auto append = [&bytes](char16_t unit) {
        bytes.push_back(static_cast<std::uint8_t>(unit & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
    };
    for (const char16_t unit : text)
        append(unit);
    append(u'\0');
    return bytes;
}

std::u16string text_of_unicode_bytes(const std::vector<std::uint8_t>& bytes)
{
    std::u16string units;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto unit = static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8));
        if (unit == u'\0')
            break;
        units.push_back(unit);
    }
    return units;
}

}  // namespace sysutil
