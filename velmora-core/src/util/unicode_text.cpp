#include "util/unicode_text.h"

#include "util/regex_pattern.h"

#include <utf8proc.h>

namespace aux {

namespace {

constexpr char32_t capital_sigma = U'\u03A3';
constexpr char32_t small_sigma = U'\u03C3';
constexpr char32_t final_sigma = U'\u03C2';
constexpr char32_t capital_i_with_dot = U'\u0130';

// Case_Ignorable is the categories Mn, Me, Cf, Lm and Sk plus a few apostrophes, colons and
// full stops picked by their Word_Break value, which utf8proc does not have. The categories
// settle letters, digits and marks at once; for the rest PCRE2's Unicode tables decide.
bool is_case_ignorable(char32_t c) {
    switch (utf8proc_category(static_cast<utf8proc_int32_t>(c))) {
        case UTF8PROC_CATEGORY_MN:
        case UTF8PROC_CATEGORY_ME:
        case UTF8PROC_CATEGORY_CF:
        case UTF8PROC_CATEGORY_LM:
        case UTF8PROC_CATEGORY_SK:
            return true;
        case UTF8PROC_CATEGORY_LU:
        case UTF8PROC_CATEGORY_LL:
        case UTF8PROC_CATEGORY_LT:
        case UTF8PROC_CATEGORY_LO:
        case UTF8PROC_CATEGORY_ND:
            return false;
        default:
            break;
    }
    static const regex_pattern& pattern = *new regex_pattern("\\p{Case_Ignorable}");
    std::string encoded;
    append_utf8(encoded, c);
    return pattern.search(encoded);
}

bool is_cased(char32_t c) noexcept {
    const auto code = static_cast<utf8proc_int32_t>(c);
    return utf8proc_islower(code) || utf8proc_isupper(code) || utf8proc_category(code) == UTF8PROC_CATEGORY_LT;
}

// The Final_Sigma condition of Unicode's special casing: a cased letter comes before Σ and none
// comes after it, each looked for past any case-ignorable characters (apostrophes, combining
// marks) in between.
bool is_word_final(std::string_view text, std::size_t sigma_offset, std::size_t sigma_length) {
    bool cased_before = false;
    for (std::string_view before = text.substr(0, sigma_offset); !before.empty();) {
        const decoded_char last = decode_last_char(before);
        if (!is_case_ignorable(last.value)) {
            cased_before = is_cased(last.value);
            break;
        }
        before.remove_suffix(last.length);
    }
    if (!cased_before) return false;
    for (const char32_t c : code_points(text.substr(sigma_offset + sigma_length))) {
        if (!is_case_ignorable(c)) return !is_cased(c);
    }
    return true;
}

}  // namespace

void append_lower_utf8(std::string_view text, std::string& out) {
    out.reserve(out.size() + text.size());
    for (auto it = code_points(text).begin(), end = code_points(text).end(); it != end; ++it) {
        const char32_t c = *it;
        if (c < 0x80) {
            out += static_cast<char>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
            continue;
        }
        char32_t lower;
        if (c == capital_sigma) {
            lower = is_word_final(text, it.offset(), it.bytes().size()) ? final_sigma : small_sigma;
        } else if (c == capital_i_with_dot) {
            // The one unconditional lower-case mapping of Unicode that yields two code points;
            // utf8proc knows only its simple form (plain i), which would lose the dot.
            out += "i\xCC\x87";
            continue;
        } else {
            lower = static_cast<char32_t>(utf8proc_tolower(static_cast<utf8proc_int32_t>(c)));
        }
        if (lower == c) {
            out += it.bytes();  // keeps invalid bytes as they are
        } else {
            append_utf8(out, lower);
        }
    }
}

std::string to_lower_utf8(std::string_view text) {
    std::string out;
    append_lower_utf8(text, out);
    return out;
}

bool is_upper_char(char32_t c) noexcept {
    if (c < 0x80) return c >= 'A' && c <= 'Z';
    return utf8proc_isupper(static_cast<utf8proc_int32_t>(c)) != 0;
}

bool is_lower_char(char32_t c) noexcept {
    if (c < 0x80) return c >= 'a' && c <= 'z';
    return utf8proc_islower(static_cast<utf8proc_int32_t>(c)) != 0;
}

bool is_white_space(char32_t c) noexcept {
    if (c < 0x80) return c == ' ' || (c >= '\t' && c <= '\r');
    if (c == U'\u0085') return true;
    // Apart from the ASCII controls and NEL above, White_Space is exactly the separators.
    switch (utf8proc_category(static_cast<utf8proc_int32_t>(c))) {
        case UTF8PROC_CATEGORY_ZS:
        case UTF8PROC_CATEGORY_ZL:
        case UTF8PROC_CATEGORY_ZP:
            return true;
        default:
            return false;
    }
}

std::size_t count_chars(std::string_view text) noexcept {
    std::size_t count = 0;
    for (auto it = code_points(text).begin(), end = code_points(text).end(); it != end; ++it) ++count;
    return count;
}

std::string_view trim_white_space(std::string_view text) noexcept {
    while (!text.empty()) {
        const decoded_char first = decode_first_char(text);
        if (!is_white_space(first.value)) break;
        text.remove_prefix(first.length);
    }
    while (!text.empty()) {
        const decoded_char last = decode_last_char(text);
        if (!is_white_space(last.value)) break;
        text.remove_suffix(last.length);
    }
    return text;
}

}  // namespace aux
