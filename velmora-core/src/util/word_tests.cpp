#include "util/word_tests.h"

#include "util/regex_pattern.h"
#include "util/unicode_text.h"
#include "util/utf8.h"

#include <array>

namespace aux {

namespace {

// Compiled on first use, under the one-time initialisation of a function-local static, and
// then only read, from any thread. Never destroyed, so a late caller during process exit
// still finds them whole.
struct word_patterns {
    // Russian plates, with the Cyrillic letters that look Latin; \d takes any decimal digit.
    std::array<regex_pattern, 5> plate_cyrillic{
        regex_pattern("(?i)^[АВЕКМНОРСТУХ]{1}\\d{3}[АВЕКМНОРСТУХ]{2}"),
        regex_pattern("(?i)^[АВЕКМНОРСТУХ]{2}\\d{3}[АВЕКМНОРСТУХ]{1}"),
        regex_pattern("(?i)^[АВЕКМНОРСТУХ]{2}\\d{3}"),
        regex_pattern("(?i)^\\d{4}[АВЕКМНОРСТУХ]{2}"),
        regex_pattern("(?i)^[АВЕКМНОРСТУХ]{2}\\d{4}"),
    };
    regex_pattern plate_latin_digits_around{"[0-9]+([a-zA-Z]+)[0-9]+"};
    regex_pattern plate_latin_letters_around{"^([a-zA-Z]+)[0-9]{2,}([a-zA-Z]+)"};

    regex_pattern lower_ascii{"[a-z]+"};
    regex_pattern upper_ascii{"[A-Z]+"};
    // Russian initials typed in the English layout: И/О/Фамилия.
    regex_pattern initials{"^[A-Z]/[A-Z]/[A-Z][a-z\\[\\];',.]+$"};
    // ул/, пгт/, пер/, просп/ and the like typed in the English layout, before a capitalised name.
    regex_pattern address{"^([A-Za-z<]|ek|gun|gth|ghjcg|Ek|Gth|Ghjcg)/[A-Z][a-z\\[\\];',.]+$"};
    // A Russian word typed in capitals in the English layout, possibly with !, ? or / after it.
    regex_pattern shifted_russian{"^[QWERTYUIOP{}ASDFGHJKL\":|ZXCVBNM<>?]+[!?/]*$"};
    regex_pattern word_with_marks{"^[a-zA-Z]+[!?]+$"};
    regex_pattern capital_after_second{"^.{2,}[A-Z]+"};
    regex_pattern capital_second{"^.{1}[A-Z]{1}"};
    regex_pattern digits{"\\d+"};
    // ASCII punctuation only: under Unicode classes [[:punct:]] would also take « or ¿.
    regex_pattern punctuation{"[[:punct:]]+", char_classes::ascii};
    regex_pattern digits_letters_digits{"[0123456789]+[a-zA-Z]+[0123456789]+"};
};

const word_patterns& patterns() {
    static const word_patterns& compiled = *new word_patterns;
    return compiled;
}

bool is_plate_cyrillic_valid(std::string_view text) {
    for (const regex_pattern& plate : patterns().plate_cyrillic) {
        if (plate.search(text)) return true;
    }
    return false;
}

}  // namespace

bool ends_with_separator(std::string_view word) noexcept {
    // All separators are ASCII, and no byte of a longer UTF-8 sequence is, so the last byte decides.
    if (word.empty()) return false;
    switch (word.back()) {
        case '\t':
        case '\n':
        case '\r':
        case ' ':
        case '-':
            return true;
        default:
            return false;
    }
}

bool is_plate_cyrillic(std::string_view text) {
    return is_valid_utf8(text) && is_plate_cyrillic_valid(text);
}

bool is_plate_latin(std::string_view text) {
    if (!is_valid_utf8(text)) return false;
    const std::string_view trimmed = trim_white_space(text);
    const std::size_t length = count_chars(trimmed);
    if (length < 5 || length > 7) return false;
    if (is_plate_cyrillic_valid(trimmed)) return false;
    const word_patterns& p = patterns();
    return p.plate_latin_digits_around.search(trimmed) || p.plate_latin_letters_around.search(trimmed);
}

std::optional<std::size_t> double_capital(std::string_view word) {
    if (!is_valid_utf8(word)) return std::nullopt;
    const std::size_t skipped = word.find_first_not_of("(\"");
    if (skipped == std::string_view::npos) return std::nullopt;
    // The skipped characters are one byte each, so the byte count is also their character count.
    const code_points rest(word.substr(skipped));
    auto it = rest.begin();
    const auto end = rest.end();
    std::array<char32_t, 3> first{};
    for (char32_t& c : first) {
        if (it == end) return std::nullopt;
        c = *it++;
    }
    if (is_upper_char(first[0]) && is_upper_char(first[1]) && is_lower_char(first[2])) return skipped + 1;
    return std::nullopt;
}

bool word_ready(std::string_view word) {
    if (!is_valid_utf8(word)) return false;
    if (ends_with_separator(word)) return true;
    std::size_t length = 0;
    for (const char32_t c : code_points(word)) {
        if (length > 0 && is_upper_char(c)) return false;
        ++length;
    }
    return length >= 3;
}

bool is_mixed_token(std::string_view token) {
    if (!is_valid_utf8(token)) return false;
    if (count_chars(token) < 8) return false;
    const word_patterns& p = patterns();
    const bool has_upper = p.upper_ascii.search(token);
    if (!p.lower_ascii.search(token) && !has_upper) return false;
    if (p.initials.search(token) || p.address.search(token) || p.shifted_russian.search(token) ||
        p.word_with_marks.search(token)) {
        return false;
    }
    const bool has_digits = p.digits.search(token);
    if ((p.capital_after_second.search(token) || p.capital_second.search(token)) && has_digits) return true;
    if (p.punctuation.search(token) && has_digits && has_upper) return true;
    return p.digits_letters_digits.search(token);
}

}  // namespace aux
