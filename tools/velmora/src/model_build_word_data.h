#pragma once
// The words of one language as the model builder sees them: the word forms of its dictionary
// and its frequency list, lower-cased as the classifier lower-cases probes.

#include <cstddef>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace velmora_tool::model_build {

// Word data that cannot be read; what() names the file and the fault.
class data_error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct word_count {
    std::string word;
    double count = 0;
};

// A word list: one word per line (LF or CR LF), UTF-8. Empty lines and lines that are not valid
// UTF-8 are skipped and counted in `skipped`. Raises data_error when the file cannot be read.
std::vector<std::string> read_word_list(const std::filesystem::path& file, std::size_t& skipped);

// A frequency list: "word<TAB>count" lines; lines without a positive count are skipped and counted.
std::vector<word_count> read_frequency_list(const std::filesystem::path& file, std::size_t& skipped);

// Lower-case, as the classifier lower-cases a probe.
std::string lower_word(std::string_view word);

// Letters only, apart from an apostrophe inside the word: what a typist types as one word with no
// separator and no digit in it.
bool is_plain_word(std::string_view word);

class language_words {
public:
    // `frequency_words`: how many of the most frequent plain words join the dictionary forms.
    language_words(std::string code, const std::vector<std::string>& forms, const std::vector<word_count>& frequencies,
                   std::size_t frequency_words);

    const std::string& code() const noexcept { return code_; }

    // The known words: lower-cased plain forms and frequent words, sorted, unique.
    const std::vector<std::string>& known() const noexcept { return known_; }
    bool is_known(std::string_view lower) const;
    // Whether some known word or code word starts with `lower` (the word itself included).
    bool starts_some_word(std::string_view lower) const;

    // Words of program code that running text of this language holds although no dictionary
    // does ("execve", "pthread", "bpf"): identifiers and their parts as the word list `words`
    // counts them. Kept are plain words of at least `min_letters` letters seen at least
    // `min_count` times; they take `share` of the n-gram training mass. Those that are not known
    // words already are listed by code_words(): known for this language only where they stand
    // in no word's way, and never counted as real words against the other language.
    void add_code_words(const std::vector<word_count>& words, double min_count, std::size_t min_letters, double share);
    // Lower-cased, sorted, none of them a known word.
    const std::vector<std::string>& code_words() const noexcept { return code_words_; }

    // Occurrences per million words of running text; `unseen` for a word the list lacks.
    double rate(const std::string& lower, double unseen) const;

    // Forms written with two or more capitals (AT&T, NASA, MHz), as written, sorted.
    const std::vector<std::string>& capitalised() const noexcept { return capitalised_; }

    // Training words for the n-gram weights: every known word with weight
    // type_share / |known| plus its share of the frequency list, adding up to 1, of which the
    // code words take their share. Sorted by word.
    std::vector<word_count> training_words(double type_share) const;

private:
    std::string code_;
    std::vector<std::string> known_;
    std::vector<std::string> capitalised_;
    std::unordered_map<std::string, double> rates_;  // lower-cased word -> per million
    std::vector<word_count> frequent_;                // lower-cased plain words, summed, sorted by word
    double frequent_total_ = 0;
    std::vector<std::string> code_words_;
    std::vector<word_count> code_counts_;  // lower-cased code words, summed, sorted by word
    double code_total_ = 0;
    double code_share_ = 0;
};

}  // namespace velmora_tool::model_build
