#include "desktop/utf16_units.h"

namespace sysutil {

std::wstring from_utf16_units(std::u16string_view units)
{
    std::wstring text;
    text.reserve(units.size());
    if constexpr (sizeof(wchar_t) == 2) {
        for (const char16_t u : units)
            text.push_back(static_cast<wchar_t>(u));
    } else {
        for (std::size_t i = 0; i < units.size(); ++i) {
            const char32_t u = units[i];
            const bool high = u >= 0xD800 && u <= 0xDBFF;
            const bool low = u >= 0xDC00 && u <= 0xDFFF;
            if (high && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
                const char32_t next = units[++i];
                text.push_back(static_cast<wchar_t>(0x10000 + ((u - 0xD800) << 10) + (next - 0xDC00)));
            } else if (high || low) {
                text.push_back(static_cast<wchar_t>(0xFFFD));
            } else {
                text.push_back(static_cast<wchar_t>(u));
            }
        }
    }
    return text;
}

}  // namespace sysutil
