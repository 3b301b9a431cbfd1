/*
 * Measures the correction engine over a text: the file's lines are read, split over typist runs,
 * and each line's words are typed twice through a pipeline_typist, once with the language's own
 * layout active and once with the pair's other layout active. The words the window holds
 * afterwards are matched one to one with the words meant, and each counted word goes into a bucket
 * by its letter count. Each run fills its own evaluation record. The records are merged in run
 * order and printed as a table, optional examples and a closing JSON line.
 */
#include "eval_command.h"

#include "model_option.h"
#include "pair_layouts.h"
#include "typed_text.h"
#include "util/text_conversion.h"
#include "util/utf8.h"
#include "pipeline_typist.h"
#include "typist_runs.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <utf8proc.h>

#include <algorithm>
#include <cstdint>
#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <tuple>

namespace velmora_tool {

// Given to add_verb in cli.cpp, so it is printed for "eval --help" and after an eval command line
// that fails to parse.
const char* const eval_usage =
    "usage: velmora eval --pair PAIR --lang LANG FILE [--show N] [--model FILE] [--layouts DIR]\n"
    "\n"
    "FILE is running text in LANG, one of the pair's languages (UTF-8). Every line is typed\n"
    "twice, key by key through the correction engine, ending with Enter: with LANG's layout\n"
    "active, and with the same keys while the pair's other layout is active (a user who forgot\n"
    "to switch). Each word starts in the layout under test, whatever the program switched to.\n"
    "\n"
    "A word is a run of characters between spaces and tabs, punctuation included, that holds a\n"
    "letter; its length is its number of letters. Counted per length (1-2, 3-4, 5+ letters):\n"
    "  false corrections  typed in the right layout, and the program left something else\n"
    "  missed             typed in the wrong layout, and not restored exactly to the word\n"
    "Words LANG's layout has no keys for, or whose keys type nothing in the other layout, are\n"
    "skipped and counted apart.\n"
    "\n"
    "  --show N   list the N most frequent examples of each kind of error\n"
    "The last line of the output is one JSON object with the figures.\n";

namespace {

using libkeyboard::input_source;
using libkeyboard::input_source_ptr;

// Indexed by bucket_of's result: 0 for 1-2 letters, 1 for 3-4, 2 for 5 or more.
constexpr std::array<const char*, 3> bucket_names = {"1-2", "3-4", "5+"};

struct counts {
    std::size_t words = 0;
    std::size_t false_corrections = 0;
    std::size_t missed = 0;
};

// One record per typist run, filled only by that run and merged afterwards with add.
struct evaluation {
    std::size_t lines = 0;
    std::size_t invalid_lines = 0;
    std::size_t unaligned_lines = 0;  // a line whose words could not be matched one to one
    std::size_t not_typeable = 0;     // words LANG's layout has no keys for
    std::size_t not_rendered = 0;     // words whose keys type nothing in the other layout
    std::array<counts, 3> buckets;
    // (meant word, what was typed, what the program left) -> how often
    std::map<std::tuple<std::string, std::string, std::string>, std::size_t> false_correction_examples;
    // Here the second element is what the keys type in the other layout, which print_examples
    // shows after "typed".
    std::map<std::tuple<std::string, std::string, std::string>, std::size_t> miss_examples;
    // (meant line, what the window held) for lines out of step, in the order met
    std::vector<std::pair<std::string, std::string>> unaligned_examples;

    // Adds the counts and examples of lines evaluated after this one's.
    void add(const evaluation& later) {
        // Counts and maps give the same result in any merge order; only unaligned_examples, a
        // vector, keeps the order in which records are added.
        lines += later.lines;
        invalid_lines += later.invalid_lines;
        unaligned_lines += later.unaligned_lines;
        not_typeable += later.not_typeable;
        not_rendered += later.not_rendered;
        for (std::size_t i = 0; i < buckets.size(); ++i) {
            buckets[i].words += later.buckets[i].words;
            buckets[i].false_corrections += later.buckets[i].false_corrections;
            buckets[i].missed += later.buckets[i].missed;
        }
        for (const auto& [example, count] : later.false_correction_examples) false_correction_examples[example] += count;
        for (const auto& [example, count] : later.miss_examples) miss_examples[example] += count;
        unaligned_examples.insert(unaligned_examples.end(), later.unaligned_examples.begin(), later.unaligned_examples.end());
    }

    // Words skipped as not typeable, not rendered or without letters sit in no bucket, so they are
    // not in these totals.
    counts total() const {
        counts all;
        for (const counts& bucket : buckets) {
            all.words += bucket.words;
            all.false_corrections += bucket.false_corrections;
            all.missed += bucket.missed;
        }
        return all;
    }
};

// Counts UTF-16 code units in the categories Lu through Lo (Lu, Ll, Lt, Lm, Lo): "don't" has 4
// letters and "x2" has 1; a code outside the BMP arrives as two surrogates and counts as none.
std::size_t letters(std::u16string_view word) {
    return static_cast<std::size_t>(std::count_if(word.begin(), word.end(), [](char16_t c) {
        // A surrogate is no letter: a word's letters are those of the BMP.
        const auto category = utf8proc_category(static_cast<utf8proc_int32_t>(c));
        return category >= UTF8PROC_CATEGORY_LU && category <= UTF8PROC_CATEGORY_LO;
    }));
}

// 1 or 2 letters give 0, 3 or 4 give 1, 5 or more give 2; words with no letters are skipped before
// this is called.
std::size_t bucket_of(std::size_t letter_count) { return letter_count <= 2 ? 0 : letter_count <= 4 ? 1 : 2; }

// Keeps the non-white-space tokens, so punctuation stays attached to its word as the usage text
// describes.
std::vector<std::u16string> words_of(std::u16string_view text) {
    std::vector<std::u16string> words;
    for (const text_token& token : split_tokens(text)) {
        if (!token.white_space) words.emplace_back(token.text);
    }
    return words;
}

// The line typed once, every word with `window_layout` on at its start, the keys those of LANG's
// layout; the words of what the window holds afterwards.
std::vector<std::u16string> type_line(pipeline_typist& decider, const std::vector<text_token>& tokens,
                                      const input_source& lang_layout, const input_source_ptr& window_layout) {
    // Clears what the previous typing left, so neither the other typing of this line nor earlier
    // lines affect this one.
    decider.reset();
    decider.set_layout(window_layout);
    for (const text_token& token : tokens) {
        if (!token.white_space && window_layout->text_for_scan_keys(lang_layout.scan_keys_for_text(std::u16string(token.text))).empty() &&
            !lang_layout.scan_keys_for_text(std::u16string(token.text)).empty()) {
            // Keys that type nothing in the window's layout ("«" is AltGr+[ with the Greek
            // layout) leave the user no choice but to type the mark some other way: it is put
            // in as it is, so the words after it stay in step.
            decider.insert(token.text);
            continue;
        }
        // Separators are typed in whatever layout the engine has switched to, while each word is
        // forced back to window_layout at its start, so a switch made by the engine lasts only
        // until the next word.
        type_token(decider, token.text, lang_layout, token.white_space ? decider.layout() : window_layout);
    }
    // Enter ends the line so that the engine decides on the last word too; one trailing CR or LF
    // it leaves is then dropped before the words are split.
    press_enter(decider);
    std::u16string text = decider.window();
    if (!text.empty() && (text.back() == u'\r' || text.back() == u'\n')) text.pop_back();
    return words_of(text);
}

}  // namespace

// Counting every word of a line out of step as wrong made one space lost in a long line (a dead
// key of the Greek layout swallows the space after it) weigh as much as twenty mistakes.
std::vector<std::u16string> left_for_each_word(const std::vector<std::u16string>& meant, const std::vector<std::u16string>& left) {
    // Equal counts are taken as aligned word for word without checking the words.
    if (left.size() == meant.size()) return left;
    const std::size_t n = meant.size();
    const std::size_t m = left.size();
    // common[i][j]: the longest common sequence of meant[i..] and left[j..].
    std::vector<std::vector<std::uint16_t>> common(n + 1, std::vector<std::uint16_t>(m + 1, 0));
    for (std::size_t i = n; i-- > 0;) {
        for (std::size_t j = m; j-- > 0;) {
            // On a match the length extends the one after both words; otherwise it is the better
            // of skipping a meant word or skipping a held one.
            common[i][j] = meant[i] == left[j] ? static_cast<std::uint16_t>(common[i + 1][j + 1] + 1)
                                               : std::max(common[i + 1][j], common[i][j + 1]);
        }
    }
    std::vector<std::u16string> result(n, u"(line out of step)");
    // Walks the table forward. On a tie it skips the meant word, which keeps its "(line out of
    // step)". Example: meant {the, big, dog, ran} with left {the, bigdog, ran} gives {the, out of
    // step, out of step, ran}.
    for (std::size_t i = 0, j = 0; i < n && j < m;) {
        if (meant[i] == left[j]) {
            result[i] = left[j];
            ++i;
            ++j;
        } else if (common[i + 1][j] >= common[i][j + 1]) {
            ++i;
        } else {
            ++j;
        }
    }
    return result;
}

namespace {

void evaluate_line(std::u16string_view line, pipeline_typist& decider, const input_source_ptr& lang_layout,
                   const input_source_ptr& other_layout, evaluation& result) {
    const std::vector<text_token> tokens = split_tokens(line);
    const std::vector<std::u16string> meant = words_of(line);
    // A line with no words, blank or white space only, is still counted in lines by the caller but
    // adds nothing else.
    if (meant.empty()) return;
    const std::vector<std::u16string> right_words = type_line(decider, tokens, *lang_layout, lang_layout);
    // Both typings press the keys of LANG's layout; only the layout active at each word's start
    // differs.
    const std::vector<std::u16string> wrong_words = type_line(decider, tokens, *lang_layout, other_layout);
    // Separators are the same keys in every layout, so the words line up unless a correction
    // took a separator with it. Each typing is judged on its own: a slip in the wrong-layout run
    // says nothing of the right-layout one.
    const bool right_aligned = right_words.size() == meant.size();
    const bool wrong_aligned = wrong_words.size() == meant.size();
    // A line is counted once even if both typings are out of step. The example shows the typing
    // that is out of step, the right-layout one when both are, with its words joined by spaces.
    if (!right_aligned || !wrong_aligned) {
        ++result.unaligned_lines;
        std::u16string held;
        for (const std::u16string& word : right_aligned ? wrong_words : right_words) held += word + u' ';
        result.unaligned_examples.emplace_back(sysutil::to_utf8(line), sysutil::to_utf8(held));
    }
    const std::vector<std::u16string> right = left_for_each_word(meant, right_words);
    const std::vector<std::u16string> wrong = left_for_each_word(meant, wrong_words);

    for (std::size_t i = 0; i < meant.size(); ++i) {
        const std::u16string& word = meant[i];
        const std::size_t letter_count = letters(word);
        // Words without letters, such as "123" or a lone dash, are skipped without being counted
        // anywhere.
        if (letter_count == 0) continue;
        const libkeyboard::key_strokes keys = lang_layout->scan_keys_for_text(word);
        if (keys.empty()) {
            ++result.not_typeable;
            continue;
        }
        // What the user would see typing the word with the other layout active; it becomes the
        // "typed" element of a miss example.
        const std::u16string typed_wrong = other_layout->text_for_scan_keys(keys);
        if (typed_wrong.empty()) {
            ++result.not_rendered;
            continue;
        }
        counts& bucket = result.buckets[bucket_of(letter_count)];
        ++bucket.words;
        const std::string meant_utf8 = sysutil::to_utf8(word);
        const std::u16string& right_word = right[i];
        const std::u16string& wrong_word = wrong[i];
        // A word can count both as a false correction and as a miss, since the two typings are
        // judged apart.
        if (right_word != word) {
            ++bucket.false_corrections;
            ++result.false_correction_examples[{meant_utf8, meant_utf8, sysutil::to_utf8(right_word)}];
        }
        if (wrong_word != word) {
            ++bucket.missed;
            ++result.miss_examples[{meant_utf8, sysutil::to_utf8(typed_wrong), sysutil::to_utf8(wrong_word)}];
        }
    }
}

// An empty bucket gives 0 rather than a division by zero.
double rate(std::size_t part, std::size_t whole) { return whole == 0 ? 0.0 : static_cast<double>(part) / static_cast<double>(whole); }

// Three decimals of a percentage: 3 of 400 gives "0.750%".
std::string percent(std::size_t part, std::size_t whole) { return fmt::format("{:.3f}%", 100.0 * rate(part, whole)); }

void print_examples(std::ostream& out, const char* title,
                    const std::map<std::tuple<std::string, std::string, std::string>, std::size_t>& examples,
                    std::size_t limit) {
    std::vector<std::pair<std::size_t, const std::tuple<std::string, std::string, std::string>*>> sorted;
    for (const auto& [example, count] : examples) sorted.emplace_back(count, &example);
    // Orders by count, highest first; stable_sort keeps the map's ordering by triple among equal
    // counts, so the listing does not change between runs.
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    // The count of different examples covers all of them, not only the first limit shown.
    out << title << " (" << examples.size() << " different):\n";
    for (std::size_t i = 0; i < sorted.size() && i < limit; ++i) {
        const auto& [meant, typed, left] = *sorted[i].second;
        out << fmt::format("  {:>6}  {}", sorted[i].first, meant);
        if (typed != meant) out << "  typed " << typed;
        out << "  ->  " << left << '\n';
    }
}

// ordered_json keeps the keys in the order written here in the dumped output.
nlohmann::ordered_json counts_json(const counts& c) {
    return {{"words", c.words},
            {"false_corrections", c.false_corrections},
            {"missed", c.missed},
            {"fc_rate", rate(c.false_corrections, c.words)},
            {"miss_rate", rate(c.missed, c.words)}};
}

void report(std::ostream& out, const evaluation& result, const std::string& pair, const std::string& lang,
            const std::string& other_lang, const std::string& file, std::size_t show) {
    const counts all = result.total();
    out << fmt::format("velmora eval: pair {}, text in {} ({}), {} lines\n", pair, lang, file, result.lines);
    out << fmt::format("words: {} counted; skipped {} without keys in the {} layout, {} whose keys type nothing in the {} layout\n",
                       all.words, result.not_typeable, lang, result.not_rendered, other_lang);
    if (result.unaligned_lines != 0) {
        out << fmt::format("lines out of step in either typing (words not held in order counted as wrong): {}\n", result.unaligned_lines);
    }
    if (result.invalid_lines != 0) out << fmt::format("lines skipped as not UTF-8: {}\n", result.invalid_lines);
    out << fmt::format("\n{:<8} {:>8}  {:>18}  {:>18}\n", "letters", "words", "false corrections", "missed");
    const auto row = [&](const char* name, const counts& c) {
        out << fmt::format("{:<8} {:>8}  {:>7} {:>10}  {:>7} {:>10}\n", name, c.words, c.false_corrections,
                           percent(c.false_corrections, c.words), c.missed, percent(c.missed, c.words));
    };
    for (std::size_t i = 0; i < bucket_names.size(); ++i) row(bucket_names[i], result.buckets[i]);
    row("all", all);
    // With --show 0, the default, no examples are listed.
    if (show != 0) {
        out << '\n';
        print_examples(out, ("false corrections, typed in " + lang).c_str(), result.false_correction_examples, show);
        print_examples(out, ("misses, typed with " + other_lang + " active").c_str(), result.miss_examples, show);
        out << "lines out of step (" << result.unaligned_examples.size() << "):\n";
        for (std::size_t i = 0; i < result.unaligned_examples.size() && i < show; ++i) {
            out << "  " << result.unaligned_examples[i].first << "\n  ->  " << result.unaligned_examples[i].second << '\n';
        }
    }

    // Written last so that the final output line is the JSON object the usage text promises;
    // skipped adds the two kinds of skipped words.
    nlohmann::ordered_json summary = {{"pair", pair}, {"lang", lang}};
    summary.update(counts_json(all));
    summary["lines"] = result.lines;
    summary["skipped"] = result.not_typeable + result.not_rendered;
    summary["unaligned_lines"] = result.unaligned_lines;
    nlohmann::ordered_json buckets = nlohmann::ordered_json::object();
    for (std::size_t i = 0; i < bucket_names.size(); ++i) buckets[bucket_names[i]] = counts_json(result.buckets[i]);
    summary["buckets"] = std::move(buckets);
    out << summary.dump() << '\n';
}

}  // namespace

int run_eval(const eval_options& options, std::ostream& out, std::ostream& err) {
    const std::size_t show = options.show;
    const std::string& pair_name = options.pair;
    const std::string& lang = options.lang;
    std::string error;
    const std::filesystem::path folder = layouts_folder(options.layouts);
    const auto pair = load_pair_layouts(folder, pair_name, error);
    if (!pair) {
        err << "velmora: " << error << '\n';
        return 1;
    }
    // Exit code 2, the usage error code, because the command line named a language outside the
    // pair; load and file failures return 1.
    if (lang != pair->first->language() && lang != pair->second->language()) {
        err << "velmora: --lang " << lang << " is not a language of the pair " << pair_name << '\n';
        return 2;
    }
    // If both layouts report the same language, the first is taken as LANG's layout.
    const bool lang_is_first = lang == pair->first->language();
    const input_source_ptr& lang_layout = lang_is_first ? pair->first : pair->second;
    const input_source_ptr& other_layout = lang_is_first ? pair->second : pair->first;

    const std::string& file_name = options.file;
    // Building the path from a u8string makes the name be read as UTF-8 rather than in the narrow
    // native encoding. Binary mode keeps CR, which the loop below strips from CRLF line ends.
    std::ifstream file(std::filesystem::path(std::u8string(file_name.begin(), file_name.end())), std::ios::binary);
    if (!file) {
        err << "velmora: " << file_name << ": cannot open\n";
        return 1;
    }
    // The model is installed only after the file has opened, and before any typing starts.
    if (!install_model_option(options.model, err)) return 1;

    std::vector<std::string> lines;
    // All lines are read before the runs start, so each run can index its own range of lines.
    for (std::string line; std::getline(file, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
    }
    // getline stopping at end of file sets only eofbit and failbit; badbit means the read itself
    // failed.
    if (file.bad()) {
        err << "velmora: " << file_name << ": cannot read\n";
        return 1;
    }

    // One record per run; each run writes only runs[run], so the runs share no counters.
    std::vector<evaluation> runs(typist_run_count(lines.size()));
    for_each_typist_run(folder, *pair, lines.size(),
                        [&](pipeline_typist& decider, std::size_t run, std::size_t first, std::size_t last) {
                            evaluation& part = runs[run];
                            for (std::size_t i = first; i < last; ++i) {
                                ++part.lines;
                                // Such a line still counts in lines but is not typed.
                                if (!aux::is_valid_utf8(lines[i])) {
                                    ++part.invalid_lines;
                                    continue;
                                }
                                evaluate_line(sysutil::from_utf8(lines[i]), decider, lang_layout, other_layout, part);
                            }
                        });
    evaluation result;
    // Merged in run index order, so unaligned examples follow that order.
    for (const evaluation& part : runs) result.add(part);
    report(out, result, pair_name, lang, other_layout->language(), file_name, show);
    return 0;
}

}  // namespace velmora_tool
