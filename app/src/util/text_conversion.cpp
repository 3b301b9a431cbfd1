#include "util/text_conversion.h"

#include "util/code_points.h"

#include <cstddef>
#include <cstdint>

namespace sysutil {
namespace {

constexpr char32_t replacement_char = 0xFFFD;

bool is_surrogate(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }

void append_utf16(std::u16string& out, char32_t c)
{
    if (c >= 0x10000) {
        const char32_t v = c - 0x10000;
        out += static_cast<char16_t>(0xD800 + (v >> 10));
        out += static_cast<char16_t>(0xDC00 + (v & 0x3FF));
        return;
    }
    out += static_cast<char16_t>(c);
}

// Decodes one code point at `pos` and advances past it. An ill-formed sequence yields U+FFFD and
// advances past its maximal subpart only: the bytes that could still have started a well-formed
// sequence, so that the byte which broke it is looked at again as a possible start.
char32_t decode_utf8(std::string_view text, std::size_t& pos)
{
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    const std::uint8_t lead = byte(pos++);
    if (lead < 0x80)
        return lead;

    std::size_t length = 0;
    char32_t c = 0;
    std::uint8_t low = 0x80, high = 0xBF;  // allowed range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        c = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        c = lead & 0x0F;
        if (lead == 0xE0) low = 0xA0;   // overlong
        if (lead == 0xED) high = 0x9F;  // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        c = lead & 0x07;
        if (lead == 0xF0) low = 0x90;   // overlong
        if (lead == 0xF4) high = 0x8F;  // beyond U+10FFFF
    } else {
        return replacement_char;
    }

    for (std::size_t i = 1; i < length; ++i) {
        if (pos >= text.size())
            return replacement_char;
        const std::uint8_t b = byte(pos);
        const std::uint8_t min = i == 1 ? low : 0x80;
        const std::uint8_t max = i == 1 ? high : 0xBF;
        if (b < min || b > max)
            return replacement_char;
        c = (c << 6) | (b & 0x3F);
        ++pos;
    }
    return c;
}

// Decodes one code point of UTF-16 at `pos` and advances past it (past both units of a pair).
char32_t decode_utf16(std::u16string_view text, std::size_t& pos)
{
    const auto unit = static_cast<char32_t>(text[pos++]);
    if (unit >= 0xD800 && unit <= 0xDBFF && pos < text.size()) {
        const auto next = static_cast<char32_t>(text[pos]);
        if (next >= 0xDC00 && next <= 0xDFFF) {
            ++pos;
            return 0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00);
        }
    }
    return is_surrogate(unit) ? replacement_char : unit;
}

}  // namespace

std::string to_utf8(std::u16string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();)
        aux::append_utf8(out, decode_utf16(text, pos));
    return out;
}

void assign_utf8(std::string& out, std::u16string_view text)
{
    out.clear();
    for (std::size_t pos = 0; pos < text.size();)
        aux::append_utf8(out, decode_utf16(text, pos));
}

std::u16string from_utf8(std::string_view text)
{
    std::u16string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();)
        append_utf16(out, decode_utf8(text, pos));
    return out;
}

}  // namespace sysutil
