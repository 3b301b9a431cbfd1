/*
 * Classifies single UTF-16 units with utf8proc's Unicode categories, answering ASCII by fixed
 * ranges before any lookup. Each unit is taken as a code point on its own, so surrogate halves get
 * category Cn, fall in no class, and are left unchanged by to_lower.
 */
#include "typing/char_classes.h"

#include <utf8proc.h>

namespace typing {

namespace {

// A surrogate unit alone is no character: it has no category and is in no class.
char32_t code_point(char16_t c) noexcept { return static_cast<char32_t>(c); }

// Lone surrogates are answered as Cn before utf8proc is asked.
utf8proc_category_t category(char16_t c) noexcept {
    const char32_t point = code_point(c);
    if (point >= 0xD800 && point <= 0xDFFF) return UTF8PROC_CATEGORY_CN;
    return static_cast<utf8proc_category_t>(utf8proc_category(static_cast<utf8proc_int32_t>(point)));
}

}  // namespace

bool is_white_space(char16_t c) noexcept {
    const char32_t point = code_point(c);
    // Space, plus TAB, LF, VT, FF and CR (0x09 to 0x0D).
    if (point < 0x80) return point == U' ' || (point >= U'\t' && point <= U'\r');
    // NEL (0x85) is a control character by category, so it is accepted here explicitly.
    if (point == 0x85 || point == 0xA0) return true;
    switch (category(c)) {
    case UTF8PROC_CATEGORY_ZS: case UTF8PROC_CATEGORY_ZL: case UTF8PROC_CATEGORY_ZP:
        return true;
    default:
        return false;
    }
}

bool is_separator(char16_t c) noexcept { return c == u'-' || is_white_space(c); }

bool is_control(char16_t c) noexcept {
    const char32_t point = code_point(c);
    // Covers 0x00 to 0x1F and 0x7F to 0x9F, so DEL and the C1 range are included.
    return point < 0x20 || (point >= 0x7F && point < 0xA0);
}

bool is_letter(char16_t c) noexcept {
    switch (category(c)) {
    case UTF8PROC_CATEGORY_LU: case UTF8PROC_CATEGORY_LL: case UTF8PROC_CATEGORY_LT:
    case UTF8PROC_CATEGORY_LM: case UTF8PROC_CATEGORY_LO:
        return true;
    default:
        return false;
    }
}

bool is_upper(char16_t c) noexcept { return category(c) == UTF8PROC_CATEGORY_LU; }

bool is_lower(char16_t c) noexcept { return category(c) == UTF8PROC_CATEGORY_LL; }

bool is_punctuation(char16_t c) noexcept {
    const char32_t point = code_point(c);
    if (point < 0x80) {
        const bool alnum = (point >= U'0' && point <= U'9') || (point >= U'a' && point <= U'z') ||
                           (point >= U'A' && point <= U'Z');
        // Accepts 0x21 to 0x7E except digits and letters, so '$', '+' and '<' count even though
        // their Unicode categories are symbols.
        return point > U' ' && point < 0x7F && !alnum;
    }
    // Beyond ASCII, symbol categories such as Sm and Sc are not punctuation.
    switch (category(c)) {
    case UTF8PROC_CATEGORY_PC: case UTF8PROC_CATEGORY_PD: case UTF8PROC_CATEGORY_PS: case UTF8PROC_CATEGORY_PE:
    case UTF8PROC_CATEGORY_PI: case UTF8PROC_CATEGORY_PF: case UTF8PROC_CATEGORY_PO:
        return true;
    default:
        return false;
    }
}

char16_t to_lower(char16_t c) noexcept {
    const char32_t point = code_point(c);
    if (point >= 0xD800 && point <= 0xDFFF) return c;
    const auto lower = static_cast<char32_t>(utf8proc_tolower(static_cast<utf8proc_int32_t>(point)));
    // A lower form outside the BMP would need two units, so the unit is returned unchanged.
    if (lower > 0xFFFF) return c;
    return static_cast<char16_t>(lower);
}

// An all-white-space or empty text gives an empty view.
std::u16string_view trim(std::u16string_view text) noexcept {
    while (!text.empty() && is_white_space(text.front())) text.remove_prefix(1);
    while (!text.empty() && is_white_space(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace typing
