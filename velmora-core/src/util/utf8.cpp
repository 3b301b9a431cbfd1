#include "util/utf8.h"

#include "util/code_points.h"

#include <cstdint>

namespace aux {

namespace {

// Bytes a sequence takes, judged by its lead byte; 0 for a byte that cannot start one
// (continuation bytes, C0/C1 which only encode overlong forms, F5..FF beyond U+10FFFF).
constexpr std::size_t sequence_length(std::uint8_t lead) noexcept {
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

}  // namespace

std::size_t valid_utf8_prefix(std::string_view text) noexcept {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    const std::size_t size = text.size();
    std::size_t i = 0;
    while (i < size) {
        // Fast path for ASCII runs, which is most of what the core sees.
        if (bytes[i] < 0x80) {
            ++i;
            continue;
        }
        const std::size_t length = sequence_length(bytes[i]);
        if (length == 0 || length > size - i) return i;
        const std::uint8_t second = bytes[i + 1];
        if (!is_continuation_byte(second)) return i;
        // The second byte's range excludes overlong forms, surrogates and values past U+10FFFF.
        switch (bytes[i]) {
            case 0xE0: if (second < 0xA0) return i; break;
            case 0xED: if (second > 0x9F) return i; break;
            case 0xF0: if (second < 0x90) return i; break;
            case 0xF4: if (second > 0x8F) return i; break;
            default: break;
        }
        for (std::size_t k = 2; k < length; ++k) {
            if (!is_continuation_byte(bytes[i + k])) return i;
        }
        i += length;
    }
    return size;
}

bool is_valid_utf8(std::string_view text) noexcept { return valid_utf8_prefix(text) == text.size(); }

}  // namespace aux
