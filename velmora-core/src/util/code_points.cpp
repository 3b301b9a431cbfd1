/*
 * Decodes one UTF-8 code point from the front or the back of a view, and encodes a code point back
 * to UTF-8. decode_last_char finds a lead byte among the last four bytes and reuses
 * decode_first_char on it. Any ill-formed input yields the one-byte U+FFFD step, so every walk
 * advances.
 */
#include "util/code_points.h"

#include <cstdint>

namespace aux {

namespace {

// Each rejected sequence consumes exactly one byte, so a walker resynchronises at the very next
// byte.
constexpr decoded_char invalid_step{replacement_character, 1};

}  // namespace

decoded_char decode_first_char(std::string_view text) noexcept {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    // No size check comes before this read, so the view must not be empty.
    const std::uint8_t lead = bytes[0];
    if (lead < 0x80) return {lead, 1};

    std::size_t length = 0;
    char32_t value = 0;
    // The bounds on the second byte rule out overlong forms, surrogates and values past
    // U+10FFFF, the same rules the validator applies.
    std::uint8_t low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0F;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return invalid_step;
    }
    // Checked before bytes[1] is read, so a sequence cut off at the end of the view is never read
    // past.
    if (length > text.size()) return invalid_step;
    if (bytes[1] < low || bytes[1] > high) return invalid_step;
    for (std::size_t k = 1; k < length; ++k) {
        if (!is_continuation_byte(bytes[k])) return invalid_step;
        // Example: E2 82 AC gives 0x02, then 0x82, then 0x20AC (€).
        value = (value << 6) | (bytes[k] & 0x3F);
    }
    return {value, length};
}

decoded_char decode_last_char(std::string_view text) noexcept {
    const std::size_t size = text.size();
    if (static_cast<std::uint8_t>(text[size - 1]) < 0x80) return {static_cast<char32_t>(text[size - 1]), 1};
    // A sequence is at most 4 bytes long: find its lead among the last four bytes and accept it
    // only when it decodes to exactly the tail.
    const std::size_t lowest = size > 4 ? size - 4 : 0;
    for (std::size_t start = size - 1;; --start) {
        if (!is_continuation_byte(static_cast<std::uint8_t>(text[start]))) {
            const decoded_char found = decode_first_char(text.substr(start));
            // A genuine U+FFFD decodes with length 3, so value U+FFFD with length 1 marks an
            // invalid step.
            if (found.value != replacement_character || found.length != 1) {
                if (start + found.length == size) return found;
            } else if (start + 1 == size) {
                return found;
            }
            return invalid_step;
        }
        // Only continuation bytes within reach: the tail belongs to no sequence.
        if (start == lowest) return invalid_step;
    }
}

void append_utf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        // U+FFFD is below 0x10000, so this same branch encodes it.
        if (c >= 0xD800 && c <= 0xDFFF) c = replacement_character;
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c <= 0x10FFFF) {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        // Recurses once at most, since U+FFFD takes the three-byte branch.
        append_utf8(out, replacement_character);
    }
}

}  // namespace aux
