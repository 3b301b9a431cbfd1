#include "layouts/sort_order.h"

#include <cstdio>
#include <cwctype>
#include <limits>
#include <stdexcept>

namespace switcher {

std::int32_t sort_position_from_name(std::wstring_view name) noexcept {
    std::size_t i = 0;
    while (i < name.size() && std::iswspace(static_cast<std::wint_t>(name[i]))) {
        ++i;
    }
    bool negative = false;
    if (i < name.size() && (name[i] == L'+' || name[i] == L'-')) {
        negative = name[i] == L'-';
        ++i;
    }
    // Accumulate in 64 bits and stop growing once past the 32-bit range, so no input overflows.
    constexpr std::int64_t limit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    std::int64_t magnitude = 0;
    for (; i < name.size() && name[i] >= L'0' && name[i] <= L'9'; ++i) {
        if (magnitude <= limit) {
            magnitude = magnitude * 10 + (name[i] - L'0');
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

std::uint32_t language_from_sort_key(const std::wstring& key) {
    // stoull is 64-bit everywhere; the explicit range check gives 32-bit Windows and 64-bit Linux
    // the same answer (stoul would accept 100000000 here and reject it there).
    const unsigned long long value = std::stoull(key, nullptr, 16);
    if (value > std::numeric_limits<std::uint32_t>::max()) {
        throw std::out_of_range("sort-order key is out of the 32-bit range");
    }
    return static_cast<std::uint32_t>(value);
}

std::wstring sort_key_of_language(std::uint16_t language_id) {
    wchar_t key[9];
    std::swprintf(key, 9, L"%08x", static_cast<unsigned>(language_id));
    return key;
}

}  // namespace switcher
