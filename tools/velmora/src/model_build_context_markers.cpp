#include "model_build_context_markers.h"

#include "model_build_alphabet.h"

#include "util/code_points.h"
#include "util/unicode_text.h"
#include "util/utf8.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace velmora_tool::model_build {

namespace {

// Every character that some letter of `from` types with `to`'s layout.
void add_rendered_letters(const alphabet& letters, const std::string& from, const std::string& to,
                          const layout_set& layouts, std::set<char32_t>& out) {
    for (const auto* list : {&letters.lower, &letters.upper}) {
        for (const std::string& letter : *list) {
            const std::string typed = layouts.render(letter, from, to);
            for (auto it = aux::code_point_iterator(typed, 0); it.offset() < typed.size(); ++it) out.insert(*it);
        }
    }
}

// Calls `visit` with every number of 1 to `most` digits, leading zeros included.
template <class Visit>
void each_number(std::uint32_t most, const Visit& visit) {
    std::string digits;
    for (std::uint32_t n = 0; n < most; ++n) {
        digits.push_back('0');
        for (;;) {
            visit(digits);
            // Next number of n+1 digits, as an odometer.
            std::size_t i = digits.size();
            while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
            if (i == 0) break;
            ++digits[i - 1];
        }
    }
}

alphabet marks_of(const std::string& text) {
    alphabet result;
    for (auto it = aux::code_point_iterator(text, 0); it.offset() < text.size(); ++it) {
        result.lower.emplace_back(it.bytes());
    }
    return result;
}

}  // namespace

context_marker_counts add_context_markers(const pair_spec& pair, const language_words& first,
                                          const language_words& second, const layout_set& layouts,
                                          const context_settings& settings, feature_table& table) {
    context_marker_counts counts;
    const alphabet first_letters = alphabet_of(first, second.code(), layouts);
    const alphabet second_letters = alphabet_of(second, first.code(), layouts);

    std::set<char32_t> letter_keys;
    add_rendered_letters(first_letters, first.code(), second.code(), layouts, letter_keys);
    add_rendered_letters(second_letters, second.code(), first.code(), layouts, letter_keys);
    // A language's own marks typed in the wrong layout land inside words too ("души," with the
    // German layout active is "leib_").
    const alphabet marks = marks_of(settings.word_marks);
    add_rendered_letters(marks, first.code(), second.code(), layouts, letter_keys);
    add_rendered_letters(marks, second.code(), first.code(), layouts, letter_keys);
    for (auto it = aux::code_point_iterator(settings.symbols, 0); it.offset() < settings.symbols.size(); ++it) {
        if (letter_keys.count(*it)) continue;
        table.add(utf8_of(*it), pair.id, 0, {});
        ++counts.symbols;
    }

    // Whole tokens of one letter and digits (v2, G10), digits and one letter (3D, 3Δ) or one
    // letter behind an option or format mark (-c, %Z): names of things, never words.
    const auto add_token = [&](const std::string& token) {
        table.add('\x02' + token + '\x03', pair.id, 0, {});
        ++counts.letter_tokens;
    };
    for (const alphabet* letters : {&first_letters, &second_letters}) {
        for (const std::string& letter : letters->lower) {
            each_number(settings.letter_digits, [&](const std::string& digits) { add_token(letter + digits); });
            each_number(settings.digit_letters, [&](const std::string& digits) {
                add_token(digits + letter);
                for (const std::string& mark : settings.digit_letter_marks) add_token(digits + letter + mark);
            });
            for (const std::string& mark : settings.letter_marks) add_token(mark + letter);
        }
    }

    const auto& run_pairs = settings.capital_run_pairs;
    if (std::find(run_pairs.begin(), run_pairs.end(), pair.name()) == run_pairs.end()) return counts;
    // Whole tokens of two or three capitals, alone or before a mark. A known word of three
    // capitals (AND, THE) is left to the classifier: open, it would be taken along by the next
    // word. Two capitals are seldom a word even where their small letters are one (NT, ЭШ).
    const auto add_run = [&](const std::string& run, const language_words& words, bool check_known) {
        if (check_known && words.is_known(lower_word(run))) return;
        table.add('\x02' + run + '\x03', pair.id, 0, {1});
        ++counts.capital_runs;
        for (const std::string& mark : settings.capital_run_marks) {
            table.add('\x02' + run + mark + '\x03', pair.id, 0, {1});
            ++counts.capital_runs;
        }
    };
    const auto add_plural = [&](const std::string& capitals) {
        const std::string plural = capitals + settings.plural_mark;
        table.add('\x02' + plural + '\x03', pair.id, 0, {0, 1, 2});
        ++counts.plurals;
        for (const std::string& mark : settings.capital_run_marks) {
            table.add('\x02' + plural + mark + '\x03', pair.id, 0, {0, 1, 2});
            ++counts.plurals;
        }
    };
    for (const auto& [letters, words] : {std::pair{&first_letters, &first}, std::pair{&second_letters, &second}}) {
        const bool has_plural = !settings.plural_mark.empty() &&
                                std::find(letters->lower.begin(), letters->lower.end(), settings.plural_mark) !=
                                    letters->lower.end();
        for (const std::string& a : letters->upper) {
            for (const std::string& b : letters->upper) {
                const std::string two = a + b;
                add_run(two, *words, false);
                for (const std::string& c : letters->upper) add_run(two + c, *words, true);
                if (has_plural) {
                    // Two or three capitals and a plural ending (IDs, CPUs): a word of its own,
                    // whose capitals must stay.
                    add_plural(two);
                    if (settings.plural_capitals >= 3) {
                        for (const std::string& c : letters->upper) add_plural(two + c);
                    }
                }
            }
        }
    }
    return counts;
}

}  // namespace velmora_tool::model_build
