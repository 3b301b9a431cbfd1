#pragma once
// The build recipe of a classifier model: where the word data lies, which layout types each
// language, the language pairs, and the knobs of the feature computation. Read from
// data/model/recipe.json; every path in it is relative to the recipe's folder or to the data
// folder, so the same recipe builds the same model on any machine that holds the same data.

#include "libkeyboard/key_stroke.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace velmora_tool::model_build {

// A recipe that cannot be used; what() names the fault.
class recipe_error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A language of the recipe: "ru": {} types it with its standard layout in our layout table
// (data/layouts/layouts.csv); "ru": {"layout": "kbdru.dll", "hkl": "04190419"} names another.
struct language_spec {
    std::string code;         // ISO 639 name, e.g. "ru"
    std::string layout_file;  // layout DLL that types the language, e.g. "kbdru.dll"
    libkeyboard::hkl_t hkl = 0;
};

struct pair_spec {
    std::uint32_t id = 0;  // KbmFeature::lang of the pair's features
    std::string first;
    std::string second;

    std::string name() const { return first + "-" + second; }
};

// Which words are known for a pair, and how a word that is real in both renderings is settled.
struct known_settings {
    // The most frequent words of the frequency list that join the dictionary forms; 0 for none.
    std::uint32_t frequency_words = 0;
    // Frequency (per million words) of a word the frequency list does not hold.
    double unseen_rate = 0.05;
    // A word real in both renderings stays known on one side when its frequency is at least
    // this many times the other's; otherwise both are marked ambiguous.
    double dominance = 10.0;
    // Shortest word start (in characters) that may be marked known as a start key, and the
    // number of words of its language that must share it; 0 characters: no start keys.
    std::uint32_t start_min_chars = 0;
    std::uint32_t start_min_words = 1;
    // A start whose keys type a known word of the other language of at least this many letters,
    // seen at least `start_compound_rate` times per million words, with more behind it, may begin
    // a compound there ("netc" is "net" and the start of "com"): it is no start key, and its
    // words keep their whole-word keys. 0 letters: no such test.
    std::uint32_t start_compound_letters = 0;
    double start_compound_rate = 0;
    // Marks typed right after a word ("." ","): every whole-word key also comes with each mark
    // behind it, since a word followed by one is judged with the mark inside.
    std::vector<std::string> trailing_marks;
    // Those of the trailing marks that also give a known word a start key with the mark behind
    // it, where those keys begin no word of the other language: a word and the mark are judged
    // on the mark, before the word ends.
    std::vector<std::string> open_trailing_marks;
    // Marks typed right before a word ("(" and quotes): every whole-word and start key also
    // comes as a start key behind each of them.
    std::vector<std::string> leading_marks;
    // Words the word lists leave out because they are not plain letters (z.B., e.g.), by language.
    std::map<std::string, std::vector<std::string>> extra_words;
    // Share of a word's occurrences followed by one given mark, for weighing a word against a
    // word of the other language whose rendering is it plus a mark (it. -> шею).
    double mark_share = 0.02;
    // Words of at most this many letters that are real in both renderings are marked ambiguous
    // whatever their frequencies; 0 settles them by frequency like longer words.
    std::uint32_t short_ambiguous_letters = 0;
};

// Character n-gram weights: log-likelihood ratios of real words against the other language
// typed with this language's layout, scaled and rounded.
struct ngram_settings {
    std::vector<std::uint32_t> inner_orders{2, 3};
    std::vector<std::uint32_t> start_orders{1, 2, 3};
    std::vector<std::uint32_t> end_orders{1, 2, 3};
    double scale = 1.0;         // weight = round(scale * ln ratio)
    double smoothing = 0.5;     // added to every count
    double min_count = 3.0;     // an n-gram seen less on both sides gets no feature
    double type_share = 0.5;    // share of the training mass given to every form once, the rest by frequency
    std::int32_t min_weight = -20;
    // 0: the n-grams only weigh against a rendering, as letters untypical of real words of its
    // language; what speaks for one comes from the known words and word starts.
    std::int32_t max_weight = 5;
    // Weights nearer 0 than this are left out: weak evidence would otherwise add up to a
    // verdict where no n-gram is telling (a name such as "Tom" against "Τομ").
    std::int32_t min_abs_weight = 1;
    // Marks typed right after a word, with their share of words: the n-grams learn them too,
    // since a word followed by a comma or a full stop is judged with the mark inside.
    std::map<std::string, double> trailing_marks;
    // Marks typed right before a word, likewise: "(word", "/usr", "*ptr". Behind one, a word has
    // no start n-grams of its own in a probe, so the n-grams learn the mark with the word start.
    std::map<std::string, double> leading_marks;
    // Weight of a dead key's own character in a probe; 0 for none. See model_build_dead_keys.h.
    std::int32_t dead_key_weight = 0;
    // Languages whose words are letters only, and the weights (0 or below) of a capital right
    // after a small letter and of a code symbol beside a letter in them. See
    // model_build_code_shapes.h.
    std::vector<std::string> plain_word_languages;
    std::int32_t inner_capital_weight = 0;
    std::string code_symbols;               // UTF-8; weighed on either side of a letter
    std::string code_symbols_after_letter;  // UTF-8; weighed only right after a letter (digits: "МЕ100" but "10мс")
    // UTF-8; weighed only between two letters: a space there is one a dead key took ("^X" typed
    // with the German layout is "ё Ч" with the Russian one), while a space between a word and a
    // dash ("ты -") is ordinary typing.
    std::string code_symbols_between_letters;
    // UTF-8; weighed only right before a letter that a mark of the other language types with
    // this layout: "2008]" typed with the Russian layout is "2008ъ", "1." is "1ю".
    std::string code_symbols_before_mark_letters;
    std::int32_t code_symbol_weight = 0;
};

// Tokens left to the words around them: see model_build_context_markers.h.
struct context_settings {
    std::string symbols;  // characters that mark a token (digits, code symbols), UTF-8
    // Marks of running text (".,;:" ...), UTF-8: a symbol that one of them types in the other
    // layout marks nothing.
    std::string word_marks;
    // Up to this many digits after one letter make a token of its own (v2, G10); 0 for none.
    std::uint32_t letter_digits = 0;
    // Marks before one letter that make a token of its own ("-" for -c, "%" for %Z).
    std::vector<std::string> letter_marks;
    // Up to this many digits before one letter make a token of its own (3D, 4K, 10x: a number
    // and its unit, "3Δ" in Greek text), alone or before one of `digit_letter_marks`; 0 for none.
    std::uint32_t digit_letters = 0;
    std::vector<std::string> digit_letter_marks;
    // Pairs ("ru-en") whose short capital runs are left open. A run left open is taken along
    // when the next word is corrected, so a pair whose texts mix in many foreign capitals may
    // do better without.
    std::vector<std::string> capital_run_pairs;
    // Marks after a run of capitals that still leave it open (NT, "NT," "NT.").
    std::vector<std::string> capital_run_marks;
    // The plural ending after two capitals that makes a word of its own (IDs); empty for none.
    std::string plural_mark;
    // The most capitals before it: 2 (IDs) or 3 (CPUs).
    std::uint32_t plural_capitals = 2;
};

// Words of program code typed in running text: see language_words::add_code_words.
struct code_word_settings {
    // The languages whose text holds them, with the share of the n-gram training mass they take
    // there (from 0 to below 1).
    std::map<std::string, double> shares;
    double min_count = 1;
    std::uint32_t min_letters = 3;
};

struct recipe {
    std::filesystem::path folder;  // the recipe's own folder
    std::string version;           // model version text, four dot-separated numbers
    std::string forms_pattern;     // relative to the data folder; "{lang}" stands for the language code
    std::string frequency_pattern;
    std::string code_words_name;  // relative to the data folder; empty for none
    std::map<std::string, language_spec> languages;  // by code
    std::vector<pair_spec> pairs;                     // in id order
    known_settings known;
    ngram_settings ngrams;
    context_settings context;
    code_word_settings code_words;
    std::filesystem::path appex_file;  // absolute (resolved against folder)
    int compression_level = 19;

    std::filesystem::path forms_file(const std::filesystem::path& data_dir, const std::string& lang) const;
    std::filesystem::path frequency_file(const std::filesystem::path& data_dir, const std::string& lang) const;
};

// Reads `path`: a recipe.json file, or a folder holding one. Raises recipe_error.
recipe read_recipe(const std::filesystem::path& path);

// The recipe from JSON text; `folder` resolves its relative paths. Raises recipe_error.
recipe parse_recipe(const std::string& json_text, const std::filesystem::path& folder);

}  // namespace velmora_tool::model_build
