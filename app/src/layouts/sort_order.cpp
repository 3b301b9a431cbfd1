#include "layouts/sort_order.h"

#include <cstdio>
#include <cwctype>
#include <limits>
#include <stdexcept>
#include <string>

namespace switcher {

std::int32_t sort_position_from_name(std::u16string_view name) noexcept {
    std::size_t i = 0;
    while (i < name.size() && std::iswspace(static_cast<std::wint_t>(name[i]))) {
        ++i;
    }
    bool negative = false;
    if (i < name.size() && (name[i] == u'+' || name[i] == u'-')) {
        negative = name[i] == u'-';
        ++i;
    }
    // Accumulate in 64 bits and stop growing once past the 32-bit range, so no input overflows.
    constexpr std::int64_t limit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    std::int64_t magnitude = 0;
    for (; i < name.size() && name[i] >= u'0' && name[i] <= u'9'; ++i) {
        if (magnitude <= limit) {
            magnitude = magnitude * 10 + (name[i] - u'0');
        }
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value > std::numeric_limits<std::int32_t>::max()) {
        return std::numeric_limits<std::int32_t>::max();
    }
    if (value < std::numeric_limits<std::int32_t>::min()) {
        return std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<std::int32_t>(value);
}

std::uint32_t language_from_sort_key(const std::u16string& key) {
    // The key is read as ASCII: any other character cannot be part of the number, so it stands as
    // one that is no digit either. stoull is 64-bit everywhere; the explicit range check gives
    // 32-bit Windows and 64-bit Linux the same answer (stoul would accept 100000000 here and
    // reject it there).
    std::string ascii(key.size(), '?');
    for (std::size_t i = 0; i < key.size(); ++i) {
        if (key[i] < 0x80) ascii[i] = static_cast<char>(key[i]);
    }
    const unsigned long long value = std::stoull(ascii, nullptr, 16);
    if (value > std::numeric_limits<std::uint32_t>::max()) {
        throw std::out_of_range("sort-order key is out of the 32-bit range");
    }
    return static_cast<std::uint32_t>(value);
}

std::u16string sort_key_of_language(std::uint16_t language_id) {
    char key[9];
    std::snprintf(key, sizeof key, "%08x", static_cast<unsigned>(language_id));
    return std::u16string(key, key + 8);
}

}  // namespace switcher
