#include "model_build_code_shapes.h"

#include "model_build_alphabet.h"

#include "util/code_points.h"
#include "util/unicode_text.h"

#include <algorithm>
#include <cctype>
#include <set>

namespace velmora_tool::model_build {

namespace {

// Every character some letter of `letters` (either case) types with the layout of `to`.
void add_typed_by_letters(const alphabet& letters, const std::string& from, const std::string& to,
                          const layout_set& layouts, std::set<std::string>& out) {
    for (const auto* list : {&letters.lower, &letters.upper}) {
        for (const std::string& letter : *list) {
            const std::string typed = layouts.render(letter, from, to);
            for (auto it = aux::code_point_iterator(typed, 0); it.offset() < typed.size(); ++it) {
                out.emplace(it.bytes());
            }
        }
    }
}

// A symbol (a digit) right before a letter that a mark of the other language types with this
// layout is that mark, in any language: "2008]" typed with the Russian layout is "2008ъ", and
// "2-" (as "2-м" begins) typed with the German one is "2ß".
void add_mark_letter_weights(const pair_spec& pair, const language_words& own, const language_words& other,
                             const layout_set& layouts, const ngram_settings& settings, feature_table& table,
                             code_shape_counts& counts) {
    // Any small letter counts, "ß" too, which has no capital of its own.
    std::set<std::string> mark_letters;
    for (char c = '!'; c <= '~'; ++c) {
        if (std::isalnum(static_cast<unsigned char>(c))) continue;
        const std::string typed = lower_word(layouts.render(std::string(1, c), other.code(), own.code()));
        if (typed.empty()) continue;
        const auto first = aux::code_point_iterator(typed, 0);
        if (first.bytes().size() == typed.size() && aux::is_lower_char(*first)) mark_letters.insert(typed);
    }
    for (auto it = aux::code_point_iterator(settings.code_symbols_before_mark_letters, 0);
         it.offset() < settings.code_symbols_before_mark_letters.size(); ++it) {
        for (const std::string& letter : mark_letters) {
            table.add(std::string(it.bytes()) + letter, pair.id, settings.code_symbol_weight, {});
            ++counts.symbol_neighbours;
        }
    }
}

}  // namespace

code_shape_counts add_code_shape_weights(const pair_spec& pair, const language_words& first,
                                         const language_words& second, const layout_set& layouts,
                                         const ngram_settings& settings, feature_table& table) {
    code_shape_counts counts;
    const auto& listed = settings.plain_word_languages;
    for (const auto& [own, other] : {std::pair{&first, &second}, std::pair{&second, &first}}) {
        const alphabet letters = alphabet_of(*own, other->code(), layouts);
        if (settings.code_symbol_weight != 0) {
            add_mark_letter_weights(pair, *own, *other, layouts, settings, table, counts);
        }
        if (std::find(listed.begin(), listed.end(), own->code()) == listed.end()) continue;
        if (settings.inner_capital_weight != 0) {
            for (const std::string& small : letters.lower) {
                for (const std::string& capital : letters.upper) {
                    table.add(small + capital, pair.id, settings.inner_capital_weight, {1});
                    ++counts.inner_capitals;
                }
            }
        }
        if (settings.code_symbol_weight == 0) continue;
        // A symbol that a letter of the other language types with this layout stands beside
        // letters whenever that language is typed in the wrong layout: it proves nothing.
        std::set<std::string> typed_by_letters;
        add_typed_by_letters(alphabet_of(*other, own->code(), layouts), other->code(), own->code(), layouts,
                             typed_by_letters);
        // Calls `add` with every symbol of `symbols` that the other language's letters never type.
        const auto each_symbol = [&](const std::string& symbols, const auto& add) {
            for (auto it = aux::code_point_iterator(symbols, 0); it.offset() < symbols.size(); ++it) {
                const std::string symbol(it.bytes());
                if (!typed_by_letters.count(symbol)) add(symbol);
            }
        };
        const auto add_key = [&](const std::string& key) {
            table.add(key, pair.id, settings.code_symbol_weight, {});
            ++counts.symbol_neighbours;
        };
        each_symbol(settings.code_symbols, [&](const std::string& symbol) {
            for (const std::string& small : letters.lower) {
                add_key(small + symbol);
                add_key(symbol + small);
            }
        });
        each_symbol(settings.code_symbols_after_letter, [&](const std::string& symbol) {
            for (const std::string& small : letters.lower) add_key(small + symbol);
        });
        each_symbol(settings.code_symbols_between_letters, [&](const std::string& symbol) {
            for (const std::string& left : letters.lower) {
                for (const std::string& right : letters.lower) add_key(left + symbol + right);
            }
        });
    }
    return counts;
}

}  // namespace velmora_tool::model_build
