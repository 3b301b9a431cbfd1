#include "model_build_known_words.h"

#include "util/code_points.h"
#include "util/unicode_text.h"
#include "util/word_tests.h"

#include <utf8proc.h>

#include <algorithm>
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

// Whether `rendered` is a known word of `other` (or nothing) followed by a mark and maybe more.
bool types_word_and_mark(std::string_view rendered, const language_words& other) {
    for (auto it = aux::code_point_iterator(rendered, 0); it.offset() < rendered.size(); ++it) {
        if (aux::is_upper_char(*it) || aux::is_lower_char(*it)) continue;
        const std::string_view before = rendered.substr(0, it.offset());
        return before.empty() || other.is_known(before);
    }
    return false;
}

// Whether `rendered` begins with a known word of `other` of at least `min_letters` letters and
// goes on: a compound or a word behind a prefix may stand there ("filem" is "file" and the start
// of "mark", "netc" is "net" and "com"). 0 letters: never.
bool begins_with_other_word(std::string_view rendered, const language_words& other, std::size_t min_letters,
                            double min_rate) {
    if (min_letters == 0) return false;
    std::size_t letters = 0;
    for (auto it = aux::code_point_iterator(rendered, 0); it.offset() < rendered.size(); ++it) {
        if (!aux::is_upper_char(*it) && !aux::is_lower_char(*it)) return false;
        const std::size_t end = it.offset() + it.bytes().size();
        if (++letters < min_letters || end == rendered.size()) continue;
        const std::string word(rendered.substr(0, end));
        if (other.is_known(word) && other.rate(word, 0) >= min_rate) return true;
    }
    return false;
}

// The shortest start of `word` (at least `min_chars` characters) whose keys type, in the other
// layout, something no known word of `other` begins with: every text beginning with it is then
// this language's. Empty when there is none, or when the keys type a word of `other` of at least
// `compound_letters` letters with more behind it.
std::string shortest_safe_start(const std::string& word, const language_words& own, const language_words& other,
                                const layout_set& layouts, std::size_t min_chars, std::size_t compound_letters,
                                double compound_rate) {
    for (std::size_t chars = min_chars;; ++chars) {
        const std::size_t bytes = prefix_bytes(word, chars);
        if (bytes == std::string_view::npos) return {};
        const std::string start = word.substr(0, bytes);
        const std::string rendered = lower_word(layouts.render(start, own.code(), other.code()));
        // Keys that type a mark there may type a word of the other language and a mark (шею is
        // "it." with the English layout): no longer start is safe either.
        if (rendered.empty() || types_word_and_mark(rendered, other)) return {};
        if (begins_with_other_word(rendered, other, compound_letters, compound_rate)) return {};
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

// "kB", "MiB": a capital right after a small letter.
bool has_inner_capital(std::string_view word) {
    bool after_small = false;
    for (auto it = aux::code_point_iterator(word, 0); it.offset() < word.size(); ++it) {
        if (after_small && aux::is_upper_char(*it)) return true;
        after_small = aux::is_lower_char(*it);
    }
    return false;
}

// `text` without the marks it ends with, or empty when it ends with none or holds nothing else.
std::string_view without_trailing_marks(std::string_view text) {
    std::size_t letters_end = 0;
    for (auto it = aux::code_point_iterator(text, 0); it.offset() < text.size(); ++it) {
        if (aux::is_upper_char(*it) || aux::is_lower_char(*it)) letters_end = it.offset() + it.bytes().size();
    }
    if (letters_end == 0 || letters_end == text.size()) return {};
    return text.substr(0, letters_end);
}

std::size_t letter_count(std::string_view word) {
    std::size_t count = 0;
    for (auto it = aux::code_point_iterator(word, 0); it.offset() < word.size(); ++it) {
        if (aux::is_upper_char(*it) || aux::is_lower_char(*it)) ++count;
    }
    return count;
}

// Whether `rendered` is a known word of `other`, alone or with marks behind it (шею: "it.").
bool types_known_word(std::string_view rendered, const language_words& other) {
    if (other.is_known(rendered)) return true;
    const std::string_view core = without_trailing_marks(rendered);
    return !core.empty() && other.is_known(core);
}

// Keys of `text` (a whole word, or a word start when `whole` is false) behind each leading mark,
// as "(word" is typed: a start key where the keys of the mark and the text type nothing a word of
// the other language starts with, else for a whole word a whole-word key where they type no word
// of the other language.
void add_behind_leading_marks(const pair_spec& pair, const std::string& text, bool whole, const language_words& own,
                              const language_words& other, const layout_set& layouts, const known_settings& settings,
                              feature_table& table) {
    for (const std::string& mark : settings.leading_marks) {
        const std::string marked = mark + text;
        const std::string rendered = lower_word(layouts.render(marked, own.code(), other.code()));
        if (rendered.empty()) continue;
        std::string_view rest = rendered;
        while (!rest.empty()) {
            const auto it = aux::code_point_iterator(rest, 0);
            if (aux::is_upper_char(*it) || aux::is_lower_char(*it)) break;
            rest.remove_prefix(it.bytes().size());
        }
        if (rest.empty() || types_word_and_mark(rest, other)) continue;
        if (!other.starts_some_word(rest)) {
            table.add(start_key(marked), pair.id, 0, {0});
        } else if (whole && !other.is_known(rest)) {
            table.add(whole_word_key(marked), pair.id, 0, {0});
        }
    }
}

// Whether `lower` is one of the recipe's extra words of `lang` (lower-cased).
bool is_extra_word(const known_settings& settings, const std::string& lang, std::string_view lower) {
    const auto extra = settings.extra_words.find(lang);
    if (extra == settings.extra_words.end()) return false;
    return std::any_of(extra->second.begin(), extra->second.end(),
                       [&](const std::string& written) { return lower_word(written) == lower; });
}

// Whether every character of `text` is punctuation.
bool is_punctuation_only(std::string_view text) {
    if (text.empty()) return false;
    for (auto it = aux::code_point_iterator(text, 0); it.offset() < text.size(); ++it) {
        switch (utf8proc_category(static_cast<utf8proc_int32_t>(*it))) {
        case UTF8PROC_CATEGORY_PC: case UTF8PROC_CATEGORY_PD: case UTF8PROC_CATEGORY_PS: case UTF8PROC_CATEGORY_PE:
        case UTF8PROC_CATEGORY_PI: case UTF8PROC_CATEGORY_PF: case UTF8PROC_CATEGORY_PO:
            continue;
        default:
            return false;
        }
    }
    return true;
}

// Whether the keys of `word` and `mark` may begin a word of the other language: the mark types
// a letter there that continues one (",": "c," is the start of "сбор"), or a dead key waiting
// for its letter (";" with the Greek layout: "to;" starts "τοίχος").
bool may_start_other_word(const std::string& word, const std::string& mark, const language_words& own,
                          const language_words& other, const layout_set& layouts) {
    const std::string typed_mark = layouts.render(mark, own.code(), other.code());
    const std::string rendered = lower_word(layouts.render(word + mark, own.code(), other.code()));
    if (rendered.empty() || other.starts_some_word(rendered)) return true;
    if (is_punctuation_only(typed_mark)) return false;
    for (auto it = aux::code_point_iterator(typed_mark, 0); it.offset() < typed_mark.size(); ++it) {
        if (!aux::is_upper_char(*it) && !aux::is_lower_char(*it)) return true;
    }
    return false;
}

// A whole-word key of `word`, and one with each trailing mark behind it unless the keys of the
// word and the mark type a word of the other language (and maybe a mark of its own). A word that
// already won against its rendering by frequency (`settled`: man against μαν) keeps its marks
// whatever its rendering is: "man." is as much English as "man".
void add_whole_word(const pair_spec& pair, const std::string& word, const language_words& own,
                    const language_words& other, const layout_set& layouts, const known_settings& settings,
                    feature_table& table, bool settled = false) {
    table.add(whole_word_key(word), pair.id, 0, {0});
    for (const std::string& mark : settings.trailing_marks) {
        const std::string marked = word + mark;
        const std::string rendered = lower_word(layouts.render(marked, own.code(), other.code()));
        if (rendered.empty()) continue;
        // The other language's abbreviations win over a word and a full stop ("ηλ." is no "hl.").
        if (is_extra_word(settings, other.code(), rendered)) continue;
        if (!settled && types_known_word(rendered, other)) continue;
        // A mark that ends a word ("-") judges the word on it, while in the other layout the
        // same key may type a letter inside a word: "ах-" is how "Füße" begins.
        if (aux::ends_with_separator(mark) && other.starts_some_word(rendered)) continue;
        table.add(whole_word_key(marked), pair.id, 0, {0});
        // The mark makes a short word long enough to be judged on it, before the word ends
        // ("am." on its full stop, while "am..." is typed). Keys that type no letter in the other
        // layout are left to the word's end: "ю." is "./", which begins paths.
        const auto& open = settings.open_trailing_marks;
        if (std::find(open.begin(), open.end(), mark) != open.end() && letter_count(rendered) > 0 &&
            !may_start_other_word(word, mark, own, other, layouts)) {
            table.add(start_key(marked), pair.id, 0, {0});
        }
    }
    add_behind_leading_marks(pair, word, true, own, other, layouts, settings, table);
}

// Keys of a word the lists leave out (i.e., z.B.) between a leading and a trailing mark, as in
// "(i.e.,": such words mostly stand in brackets.
void add_between_marks(const pair_spec& pair, const std::string& word, const known_settings& settings,
                       feature_table& table) {
    for (const std::string& lead : settings.leading_marks) {
        for (const std::string& trail : settings.trailing_marks) {
            table.add(whole_word_key(lead + word + trail), pair.id, 0, {0});
        }
    }
}

// An ambiguous word stays ambiguous behind a leading mark and before a trailing one: "me." is
// as open as "me", and without its own key the n-grams alone would pick a side. The mark may
// make a short word long enough to be judged before it ends ("me." on the full stop), so the
// word and its trailing mark are also an open key, unless those keys may begin a word of the
// other language.
void add_ambiguous(const pair_spec& pair, const std::string& word, const language_words& own,
                   const language_words& other, const layout_set& layouts, const known_settings& settings,
                   feature_table& table) {
    table.add(whole_word_key(word), pair.id, 0, {});
    for (const std::string& mark : settings.trailing_marks) {
        table.add(whole_word_key(word + mark), pair.id, 0, {});
        if (!may_start_other_word(word, mark, own, other, layouts)) table.add(start_key(word + mark), pair.id, 0, {});
    }
    for (const std::string& mark : settings.leading_marks) table.add(whole_word_key(mark + word), pair.id, 0, {});
}

void add_side(const pair_spec& pair, const language_words& own, const language_words& other, const layout_set& layouts,
              const known_settings& settings, feature_table& table, known_word_counts& counts) {
    std::vector<const std::string*> plain_known;
    for (const std::string& word : own.known()) {
        const std::string rendered = lower_word(layouts.render(word, own.code(), other.code()));
        // The keys may type a word of the other language, or one followed by a mark (шею: "it.").
        const std::string_view core = rendered.empty() ? std::string_view() : without_trailing_marks(rendered);
        const bool whole = !rendered.empty() && other.is_known(rendered);
        if (whole || (!core.empty() && other.is_known(core))) {
            const double own_rate = own.rate(word, settings.unseen_rate);
            const double other_rate = whole ? other.rate(rendered, settings.unseen_rate)
                                            : other.rate(std::string(core), settings.unseen_rate) * settings.mark_share;
            // A short word real on both sides is left to the words around it, however lopsided
            // the counts: a lone "c" in English text is no Russian "с".
            if (whole && letter_count(word) <= settings.short_ambiguous_letters) {
                ++counts.ambiguous_words;
                add_ambiguous(pair, word, own, other, layouts, settings, table);
            } else if (own_rate >= settings.dominance * other_rate) {
                ++counts.settled_overlaps;
                add_whole_word(pair, word, own, other, layouts, settings, table, true);
                ++counts.known_words;
            } else if (other_rate < settings.dominance * own_rate) {
                ++counts.ambiguous_words;
                add_ambiguous(pair, word, own, other, layouts, settings, table);
            } else if (!whole) {
                // The other side's word and mark are meant; their own whole-word key says so.
                table.add(whole_word_key(rendered), pair.id, 0, {0});
                ++counts.known_words;
            }
            // Otherwise the other side's word is meant and has its own key: this one gets none.
            continue;
        }
        plain_known.push_back(&word);
    }
    // A code word gives way to any word of the other language its keys type, whatever the counts:
    // "tim" is no reason to leave "ешь" alone.
    for (const std::string& word : own.code_words()) {
        const std::string rendered = lower_word(layouts.render(word, own.code(), other.code()));
        if (rendered.empty() || types_known_word(rendered, other)) continue;
        plain_known.push_back(&word);
        ++counts.code_words;
    }

    // Word starts that settle every word beginning with them, when enough words share one.
    std::map<std::string, std::size_t> starts;
    std::vector<std::string> start_of(plain_known.size());
    if (settings.start_min_chars > 0) {
        for (std::size_t i = 0; i < plain_known.size(); ++i) {
            start_of[i] = shortest_safe_start(*plain_known[i], own, other, layouts, settings.start_min_chars,
                                             settings.start_compound_letters, settings.start_compound_rate);
            if (!start_of[i].empty()) ++starts[start_of[i]];
        }
    }
    for (const auto& [start, words] : starts) {
        if (words < settings.start_min_words) continue;
        table.add(start_key(start), pair.id, 0, {0});
        add_behind_leading_marks(pair, start, false, own, other, layouts, settings, table);
        ++counts.start_keys;
    }
    for (std::size_t i = 0; i < plain_known.size(); ++i) {
        if (!start_of[i].empty() && starts[start_of[i]] >= settings.start_min_words) {
            ++counts.covered_words;
            continue;
        }
        add_whole_word(pair, *plain_known[i], own, other, layouts, settings, table);
        ++counts.known_words;
    }

    if (const auto extra = settings.extra_words.find(own.code()); extra != settings.extra_words.end()) {
        for (const std::string& written : extra->second) {
            const std::string word = lower_word(written);
            // Keys that type the same with both layouts ("..." with the Greek one) would mark
            // both renderings alike: they tell nothing.
            if (lower_word(layouts.render(written, own.code(), other.code())) == word) continue;
            // A capital right after a small letter is no shape of a word of the other language:
            // as written, the word is this language's even where its keys type a word there
            // ("kB" is "лИ"). Both are known then, and the pair's second language wins that tie.
            if (has_inner_capital(written)) {
                table.add(whole_word_key(written), pair.id, 0, {0, 1});
                for (const std::string& mark : settings.trailing_marks) {
                    table.add(whole_word_key(written + mark), pair.id, 0, {0, 1});
                }
                ++counts.capital_keys;
            }
            const std::string rendered = lower_word(layouts.render(word, own.code(), other.code()));
            if (rendered.empty() || other.is_known(rendered)) continue;
            add_whole_word(pair, word, own, other, layouts, settings, table);
            add_between_marks(pair, word, settings, table);
            // An abbreviation is judged on its last full stop, before it ends ("ηλ."): its
            // keys are a word start as well.
            if (word.back() == '.' && !other.starts_some_word(rendered)) table.add(start_key(word), pair.id, 0, {0});
            ++counts.known_words;
            if (has_double_capital_shape(written)) {
                table.add(whole_word_key(written), pair.id, 0, {0, 1, 2});
                ++counts.capital_keys;
            }
        }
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
