// Runs every word test and Unicode text helper on arbitrary bytes. Valid UTF-8 is what the
// entry points pass on; invalid bytes must still get the fixed answers and never a crash.
// Besides the sanitizers, a few cross-checks catch wrong answers: the code-point walk against
// the validator, the backward decoder against the forward walk, lower-casing and trimming
// against their own outputs.
#include "util/code_points.h"
#include "util/unicode_text.h"
#include "util/utf8.h"
#include "util/word_tests.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

void check_walk(std::string_view text, bool valid) {
    std::string again;
    std::size_t steps = 0;
    std::size_t last_offset = 0;
    char32_t last_value = 0;
    for (auto it = aux::code_points(text).begin(); it != aux::code_points(text).end(); ++it) {
        const std::string_view rest = text.substr(it.offset());
        // A step is a bad byte exactly where the validator finds no valid sequence.
        const bool bad_step = *it == aux::replacement_character && it.bytes() != "\xEF\xBF\xBD";
        check(bad_step == (aux::valid_utf8_prefix(rest) == 0));
        check(it.bytes().size() == (bad_step ? 1 : aux::decode_first_char(rest).length));
        aux::append_utf8(again, *it);
        last_offset = it.offset();
        last_value = *it;
        ++steps;
    }
    check(steps == aux::count_chars(text));
    if (valid) check(again == text);
    if (!text.empty()) {
        const aux::decoded_char last = aux::decode_last_char(text);
        check(last.value == last_value && last.length == text.size() - last_offset);
    }
}

void check_text_helpers(std::string_view text, bool valid) {
    const std::string_view trimmed = aux::trim_white_space(text);
    check(trimmed.size() <= text.size());
    check(trimmed.empty() || (trimmed.data() >= text.data() && trimmed.data() + trimmed.size() <= text.data() + text.size()));
    check(aux::trim_white_space(trimmed) == trimmed);
    if (!trimmed.empty()) {
        check(!aux::is_white_space(aux::decode_first_char(trimmed).value));
        check(!aux::is_white_space(aux::decode_last_char(trimmed).value));
    }

    const std::string lower = aux::to_lower_utf8(text);
    if (valid) {
        check(aux::is_valid_utf8(lower));
        check(aux::to_lower_utf8(lower) == lower);
    }
}

void check_word_tests(std::string_view text, bool valid) {
    const bool ready = aux::word_ready(text);
    const bool plate_cyrillic = aux::is_plate_cyrillic(text);
    const bool plate_latin = aux::is_plate_latin(text);
    const auto capital = aux::double_capital(text);
    const std::string_view token = aux::trim_white_space(text);
    const bool mixed = aux::is_mixed_token(token);
    aux::ends_with_separator(text);
    if (!valid) {
        check(!ready && !plate_cyrillic && !plate_latin && !capital && !mixed);
        return;
    }
    if (plate_latin) check(!aux::is_plate_cyrillic(aux::trim_white_space(text)));
    if (mixed) check(aux::count_chars(token) >= 8);
    if (capital) check(*capital >= 1 && *capital + 1 < aux::count_chars(text));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const bool valid = aux::is_valid_utf8(text);
    check_walk(text, valid);
    check_text_helpers(text, valid);
    check_word_tests(text, valid);
    return 0;
}
