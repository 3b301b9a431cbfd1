/*
 * Reads word lists and "word<TAB>count" frequency lists line by line, skipping and counting the
 * lines it cannot use, and builds the words of one language from them. The language_words
 * constructor lower-cases plain dictionary forms, sums the frequency entries of each lower-cased
 * word into per-million rates, and adds the most frequent words to a sorted, unique known list.
 * is_known and starts_some_word search that list by bisection. add_code_words relies on the
 * finished known list and feeds both starts_some_word and the mass split in training_words.
 */
#include "model_build_word_data.h"

#include "util/code_points.h"
#include "util/unicode_text.h"
#include "util/utf8.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>

namespace velmora_tool::model_build {

namespace {

template <class Line>
void for_each_line(const std::filesystem::path& file, Line&& line) {
    // Binary mode keeps a CR of CR LF line ends in the text, so the loop below strips it itself.
    std::ifstream in(file, std::ios::binary);
    if (!in) throw data_error("cannot open " + file.string());
    std::string text;
    while (std::getline(in, text)) {
        if (!text.empty() && text.back() == '\r') text.pop_back();
        line(text);
    }
    // The loop ends on end of file or a failed getline, which is normal; only bad() marks a read
    // error.
    if (in.bad()) throw data_error("cannot read " + file.string());
}

std::size_t capital_count(std::string_view word) {
    std::size_t count = 0;
    for (auto it = aux::code_point_iterator(word, 0); it.offset() < word.size(); ++it) {
        if (aux::is_upper_char(*it)) ++count;
    }
    return count;
}

}  // namespace

std::vector<std::string> read_word_list(const std::filesystem::path& file, std::size_t& skipped) {
    std::vector<std::string> words;
    for_each_line(file, [&](const std::string& line) {
        if (line.empty() || !aux::is_valid_utf8(line)) {
            ++skipped;
        } else {
            words.push_back(line);
        }
    });
    return words;
}

std::vector<word_count> read_frequency_list(const std::filesystem::path& file, std::size_t& skipped) {
    std::vector<word_count> words;
    for_each_line(file, [&](const std::string& line) {
        // The count is what follows the last tab, so the word is everything before it. A tab at 0
        // leaves an empty word, which is skipped.
        const auto tab = line.rfind('\t');
        double count = 0;
        if (tab == std::string::npos || tab == 0 || !aux::is_valid_utf8(line)) {
            ++skipped;
            return;
        }
        const char* first = line.data() + tab + 1;
        const char* last = line.data() + line.size();
        const auto [end, ec] = std::from_chars(first, last, count);
        // The whole rest must parse as a number. `!(count > 0)` also rejects NaN, and isfinite
        // rejects infinity. "the\t12.5" gives ("the", 12.5), while "x\t0" and "x\t3 " are skipped.
        if (ec != std::errc() || end != last || !(count > 0) || !std::isfinite(count)) {
            ++skipped;
            return;
        }
        words.push_back({line.substr(0, tab), count});
    });
    return words;
}

std::string lower_word(std::string_view word) { return aux::to_lower_utf8(word); }

bool is_plain_word(std::string_view word) {
    if (word.empty() || !aux::is_valid_utf8(word)) return false;
    std::size_t index = 0;
    const std::size_t bytes = word.size();
    for (auto it = aux::code_point_iterator(word, 0); it.offset() < bytes; ++it, ++index) {
        const char32_t c = *it;
        if (aux::is_upper_char(c) || aux::is_lower_char(c)) continue;
        // An apostrophe inside (don't, l'eau) is typed as part of the word.
        const bool inside = index > 0 && it.offset() + it.bytes().size() < bytes;
        if (c == U'\'' && inside) continue;
        return false;
    }
    return true;
}

language_words::language_words(std::string code, const std::vector<std::string>& forms,
                               const std::vector<word_count>& frequencies, std::size_t frequency_words)
    : code_(std::move(code)) {
    for (const std::string& form : forms) {
        if (!is_plain_word(form)) continue;
        known_.push_back(lower_word(form));
        // Capitals are counted on the form as written, and it is kept as written.
        if (capital_count(form) >= 2) capitalised_.push_back(form);
    }

    // The list may hold a word in several spellings of case; its rate is their sum.
    std::map<std::string, double> summed;
    double total = 0;
    for (const word_count& entry : frequencies) {
        // The total includes entries that are not plain words, so rates are per million of all
        // counted text. With a total of 2,000,000 and "the" 90,000 plus "The" 10,000, the rate of
        // "the" is 50,000.
        total += entry.count;
        if (is_plain_word(entry.word)) summed[lower_word(entry.word)] += entry.count;
    }
    if (total > 0) {
        for (const auto& [word, count] : summed) rates_.emplace(word, count * 1e6 / total);
    }
    frequent_.reserve(summed.size());
    for (const auto& [word, count] : summed) {
        frequent_.push_back({word, count});
        frequent_total_ += count;
    }

    // The most frequent words join the known ones; ties broken by the word, so the cut is stable.
    std::vector<const word_count*> by_count;
    by_count.reserve(frequent_.size());
    for (const word_count& entry : frequent_) by_count.push_back(&entry);
    std::sort(by_count.begin(), by_count.end(), [](const word_count* a, const word_count* b) {
        return a->count != b->count ? a->count > b->count : a->word < b->word;
    });
    // With frequency_words 0 no frequent word is added.
    if (by_count.size() > frequency_words) by_count.resize(frequency_words);
    for (const word_count* entry : by_count) known_.push_back(entry->word);

    // Frequent words often repeat dictionary forms, and bisection in is_known needs a sorted list.
    std::sort(known_.begin(), known_.end());
    known_.erase(std::unique(known_.begin(), known_.end()), known_.end());
    std::sort(capitalised_.begin(), capitalised_.end());
    capitalised_.erase(std::unique(capitalised_.begin(), capitalised_.end()), capitalised_.end());
}

bool language_words::is_known(std::string_view lower) const {
    return std::binary_search(known_.begin(), known_.end(), lower, std::less<>());
}

bool language_words::starts_some_word(std::string_view lower) const {
    const auto starts = [&](const std::vector<std::string>& sorted) {
        const auto it = std::lower_bound(sorted.begin(), sorted.end(), lower, std::less<>());
        // lower_bound returns the first word not below `lower`. If any word starts with `lower`,
        // the smallest such word comes first, so only that one needs checking: for {"cat", "dog"}
        // and "ca" it finds "cat".
        return it != sorted.end() && std::string_view(*it).substr(0, lower.size()) == lower;
    };
    return starts(known_) || starts(code_words_);
}

void language_words::add_code_words(const std::vector<word_count>& words, double min_count, std::size_t min_letters,
                                    double share) {
    std::map<std::string, double> summed;
    for (const word_count& entry : words) {
        if (!is_plain_word(entry.word)) continue;
        summed[lower_word(entry.word)] += entry.count;
    }
    code_words_.clear();
    code_counts_.clear();
    code_total_ = 0;
    code_share_ = share;
    for (const auto& [word, count] : summed) {
        // count_chars counts code points, so the letter limit does not depend on byte length.
        if (count < min_count || aux::count_chars(word) < min_letters) continue;
        code_counts_.push_back({word, count});
        code_total_ += count;
        // A code word that is already known still counts in code_counts_ and so still weighs in
        // training, but it is not listed as a code word.
        if (!is_known(word)) code_words_.push_back(word);
    }
}

double language_words::rate(const std::string& lower, double unseen) const {
    const auto it = rates_.find(lower);
    // `unseen` is a floor: a listed word rarer than it is rated as `unseen`.
    return it == rates_.end() ? unseen : std::max(it->second, unseen);
}

std::vector<word_count> language_words::training_words(double type_share) const {
    std::map<std::string, double> weights;
    // Without code counts the dictionary takes the whole mass, whatever share was set. With share
    // 0.1, type_share 0.5 and 1000 known words, each known word gets 0.00045. The frequency part
    // adds up to 0.45 and the code words to 0.1, for a total of 1.
    const double code_share = code_total_ > 0 ? code_share_ : 0;
    const double dictionary_share = 1 - code_share;
    if (!known_.empty()) {
        const double each = dictionary_share * type_share / static_cast<double>(known_.size());
        for (const std::string& word : known_) weights[word] += each;
    }
    if (frequent_total_ > 0) {
        for (const word_count& entry : frequent_) {
            weights[entry.word] += dictionary_share * (1 - type_share) * entry.count / frequent_total_;
        }
    }
    for (const word_count& entry : code_counts_) weights[entry.word] += code_share * entry.count / code_total_;
    std::vector<word_count> words;
    words.reserve(weights.size());
    // The map is ordered, so the result comes out sorted by word.
    for (const auto& [word, weight] : weights) words.push_back({word, weight});
    return words;
}

}  // namespace velmora_tool::model_build
