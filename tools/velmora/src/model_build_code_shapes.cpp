#include "model_build_code_shapes.h"

#include "model_build_alphabet.h"

#include "util/code_points.h"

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

}  // namespace

code_shape_counts add_code_shape_weights(const pair_spec& pair, const language_words& first,
                                         const language_words& second, const layout_set& layouts,
                                         const ngram_settings& settings, feature_table& table) {
    code_shape_counts counts;
    const auto& listed = settings.plain_word_languages;
    for (const auto& [own, other] : {std::pair{&first, &second}, std::pair{&second, &first}}) {
        if (std::find(listed.begin(), listed.end(), own->code()) == listed.end()) continue;
        const alphabet letters = alphabet_of(*own, other->code(), layouts);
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
        const auto add_symbols = [&](const std::string& symbols, bool either_side) {
            for (auto it = aux::code_point_iterator(symbols, 0); it.offset() < symbols.size(); ++it) {
                const std::string symbol(it.bytes());
                if (typed_by_letters.count(symbol)) continue;
                for (const std::string& small : letters.lower) {
                    table.add(small + symbol, pair.id, settings.code_symbol_weight, {});
                    ++counts.symbol_neighbours;
                    if (!either_side) continue;
                    table.add(symbol + small, pair.id, settings.code_symbol_weight, {});
                    ++counts.symbol_neighbours;
                }
            }
        };
        add_symbols(settings.code_symbols, true);
        add_symbols(settings.code_symbols_after_letter, false);
        // Letters of this layout that the keys of the other language's marks type.
        std::set<std::string> mark_letters;
        for (char c = '!'; c <= '~'; ++c) {
            if (std::isalnum(static_cast<unsigned char>(c))) continue;
            const std::string typed = lower_word(layouts.render(std::string(1, c), other->code(), own->code()));
            if (std::find(letters.lower.begin(), letters.lower.end(), typed) != letters.lower.end()) {
                mark_letters.insert(typed);
            }
        }
        const std::string& before = settings.code_symbols_before_mark_letters;
        for (auto it = aux::code_point_iterator(before, 0); it.offset() < before.size(); ++it) {
            const std::string symbol(it.bytes());
            if (typed_by_letters.count(symbol)) continue;
            for (const std::string& letter : mark_letters) {
                table.add(symbol + letter, pair.id, settings.code_symbol_weight, {});
                ++counts.symbol_neighbours;
            }
        }
        const std::string& between = settings.code_symbols_between_letters;
        for (auto it = aux::code_point_iterator(between, 0); it.offset() < between.size(); ++it) {
            const std::string symbol(it.bytes());
            if (typed_by_letters.count(symbol)) continue;
            for (const std::string& before : letters.lower) {
                for (const std::string& after : letters.lower) {
                    table.add(before + symbol + after, pair.id, settings.code_symbol_weight, {});
                    ++counts.symbol_neighbours;
                }
            }
        }
    }
    return counts;
}

}  // namespace velmora_tool::model_build
