#include "model_build_known_words.h"

#include "util/code_points.h"
#include "util/unicode_text.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace velmora_tool::model_build {

namespace {

std::string whole_word_key(std::string_view word) {
    std::string key(1, '\x02');
    key.append(word);
    key.push_back('\x03');
    return key;
}

std::string start_key(std::string_view start) { return std::string(1, '\x02').append(start); }

// Byte length of the first `chars` characters of `word`, or npos when it has fewer.
std::size_t prefix_bytes(std::string_view word, std::size_t chars) {
    auto it = aux::code_point_iterator(word, 0);
    for (std::size_t i = 0; i < chars; ++i, ++it) {
        if (it.offset() >= word.size()) return std::string_view::npos;
    }
    return it.offset() <= word.size() ? it.offset() : std::string_view::npos;
}

// The shortest start of `word` (at least `min_chars` characters) whose keys type, in the other
// layout, something no known word of `other` begins with: every text beginning with it is then
// this language's. Empty when there is none.
std::string shortest_safe_start(const std::string& word, const language_words& own, const language_words& other,
                                const layout_set& layouts, std::size_t min_chars) {
    for (std::size_t chars = min_chars;; ++chars) {
        const std::size_t bytes = prefix_bytes(word, chars);
        if (bytes == std::string_view::npos) return {};
        const std::string start = word.substr(0, bytes);
        const std::string rendered = lower_word(layouts.render(start, own.code(), other.code()));
        if (rendered.empty()) return {};
        if (!other.starts_some_word(rendered)) return start;
    }
}

// "MHz", "PCs": two capitals and a small letter, the shape whose second capital the capital fix
// would lower.
bool has_double_capital_shape(std::string_view word) {
    char32_t c[3];
    auto it = aux::code_point_iterator(word, 0);
    for (int i = 0; i < 3; ++i, ++it) {
        if (it.offset() >= word.size()) return false;
        c[i] = *it;
    }
    return aux::is_upper_char(c[0]) && aux::is_upper_char(c[1]) && aux::is_lower_char(c[2]);
}

void add_side(const pair_spec& pair, const language_words& own, const language_words& other, const layout_set& layouts,
              const known_settings& settings, feature_table& table, known_word_counts& counts) {
    std::vector<const std::string*> plain_known;
    for (const std::string& word : own.known()) {
        const std::string rendered = lower_word(layouts.render(word, own.code(), other.code()));
        if (!rendered.empty() && other.is_known(rendered)) {
            const double own_rate = own.rate(word, settings.unseen_rate);
            const double other_rate = other.rate(rendered, settings.unseen_rate);
            if (own_rate >= settings.dominance * other_rate) {
                ++counts.settled_overlaps;
                table.add(whole_word_key(word), pair.id, 0, {0});
                ++counts.known_words;
            } else if (other_rate < settings.dominance * own_rate) {
                ++counts.ambiguous_words;
                table.add(whole_word_key(word), pair.id, 0, {});
            }
            // Otherwise the other side's word is meant: this one gets no key.
            continue;
        }
        plain_known.push_back(&word);
    }

    // Word starts that settle every word beginning with them, when enough words share one.
    std::map<std::string, std::size_t> starts;
    std::vector<std::string> start_of(plain_known.size());
    if (settings.start_min_chars > 0) {
        for (std::size_t i = 0; i < plain_known.size(); ++i) {
            start_of[i] = shortest_safe_start(*plain_known[i], own, other, layouts, settings.start_min_chars);
            if (!start_of[i].empty()) ++starts[start_of[i]];
        }
    }
    for (const auto& [start, words] : starts) {
        if (words < settings.start_min_words) continue;
        table.add(start_key(start), pair.id, 0, {0});
        ++counts.start_keys;
    }
    for (std::size_t i = 0; i < plain_known.size(); ++i) {
        if (!start_of[i].empty() && starts[start_of[i]] >= settings.start_min_words) {
            ++counts.covered_words;
            continue;
        }
        table.add(whole_word_key(*plain_known[i]), pair.id, 0, {0});
        ++counts.known_words;
    }

    for (const std::string& word : own.capitalised()) {
        if (!has_double_capital_shape(word)) continue;
        const std::string rendered = lower_word(layouts.render(word, own.code(), other.code()));
        if (!rendered.empty() && other.is_known(rendered)) continue;
        table.add(whole_word_key(word), pair.id, 0, {0, 1, 2});
        ++counts.capital_keys;
    }
}

}  // namespace

known_word_counts add_known_words(const pair_spec& pair, const language_words& first, const language_words& second,
                                  const layout_set& layouts, const known_settings& settings, feature_table& table) {
    known_word_counts counts;
    add_side(pair, first, second, layouts, settings, table, counts);
    add_side(pair, second, first, layouts, settings, table, counts);
    return counts;
}

}  // namespace velmora_tool::model_build
