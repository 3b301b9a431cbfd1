#include "model_build_model.h"

#include "model_build_appex.h"
#include "model_build_code_shapes.h"
#include "model_build_context_markers.h"
#include "model_build_dead_keys.h"
#include "model_build_feature_table.h"
#include "model_build_layouts.h"
#include "model_build_ngrams.h"
#include "model_build_word_data.h"

#include "model/logos_encoder.h"
#include "model/zstd_stream.h"
#include "util/code_points.h"
#include "util/unicode_text.h"

#include <map>
#include <memory>
#include <ostream>
#include <utility>
#include <vector>

namespace velmora_tool::model_build {

namespace {

// Training texts are counted per million words of each language.
constexpr double words_per_language = 1e6;

struct language_data {
    std::unique_ptr<language_words> words;
    std::vector<word_count> training;
};

// Whether `mark` types a mark (no letter) with both layouts of a language pair. A leading mark
// that types a letter in the other layout would teach that layout's n-grams a false word start.
bool stays_a_mark(const std::string& mark, const std::string& own, const std::string& other, const layout_set& layouts) {
    const std::string rendered = layouts.render(mark, own, other);
    if (rendered.empty()) return false;
    for (auto it = aux::code_point_iterator(rendered, 0); it.offset() < rendered.size(); ++it) {
        if (aux::is_upper_char(*it) || aux::is_lower_char(*it)) return false;
    }
    return true;
}

// Counts `own`'s words as real and as typed with `other`'s layout: each word alone, followed by
// each trailing mark and preceded by each leading mark, with their shares of the word's weight.
// A leading mark that types a letter in the other layout ("'" is "э" with the Russian one) is
// counted among the real words only: they do follow it ("'i'"), but as typed there it would
// teach that layout's n-grams a false word start.
void count_language(const language_data& own, const std::string& other, const layout_set& layouts,
                    const ngram_settings& settings, ngram_counter& real, ngram_counter& wrong) {
    const std::string& code = own.words->code();
    struct leading_mark {
        std::string mark;
        double share;
        bool real_only;
    };
    std::vector<leading_mark> leading;
    for (const auto& [mark, share] : settings.leading_marks) {
        leading.push_back({mark, share, !stays_a_mark(mark, code, other, layouts)});
    }
    const auto count = [&](const std::string& text, double weight, bool real_only = false) {
        if (weight <= 0) return;
        const std::string rendered = lower_word(layouts.render(text, code, other));
        if (rendered.empty()) return;  // not typable with this layout: no evidence either way
        real.add(text, weight);
        if (!real_only) wrong.add(rendered, weight);
    };
    for (const word_count& entry : own.training) {
        const double weight = entry.count * words_per_language;
        double marks_share = 0;
        for (const auto& [mark, share] : settings.trailing_marks) {
            count(entry.word + mark, weight * share);
            marks_share += share;
        }
        for (const leading_mark& lead : leading) {
            count(lead.mark + entry.word, weight * lead.share, lead.real_only);
            marks_share += lead.share;
        }
        count(entry.word, weight * (1 - marks_share));
    }
}

}  // namespace

built_model build_model(const recipe& r, const std::filesystem::path& data_dir, const std::filesystem::path& layouts_dir,
                        std::ostream* progress) {
    const auto say = [&](const std::string& line) {
        if (progress) *progress << line << '\n' << std::flush;
    };
    const layout_set layouts(r, layouts_dir);

    std::map<std::string, language_data> languages;
    built_model built;
    std::vector<word_count> code_words;
    if (!r.code_words.shares.empty()) {
        std::size_t skipped = 0;
        code_words = read_frequency_list(data_dir / r.code_words_name, skipped);
        say("code words: " + std::to_string(code_words.size()) + " entries" +
            (skipped ? ", " + std::to_string(skipped) + " bad lines skipped" : ""));
    }
    for (const auto& [code, spec] : r.languages) {
        std::size_t skipped = 0;
        const auto forms = read_word_list(r.forms_file(data_dir, code), skipped);
        const auto frequencies = read_frequency_list(r.frequency_file(data_dir, code), skipped);
        language_data data;
        data.words = std::make_unique<language_words>(code, forms, frequencies, r.known.frequency_words);
        if (const auto share = r.code_words.shares.find(code); share != r.code_words.shares.end()) {
            data.words->add_code_words(code_words, r.code_words.min_count, r.code_words.min_letters, share->second);
        }
        data.training = data.words->training_words(r.ngrams.type_share);
        say(code + ": " + std::to_string(forms.size()) + " forms, " + std::to_string(frequencies.size()) +
            " frequency entries, " + std::to_string(data.words->known().size()) + " known words, " +
            std::to_string(data.words->code_words().size()) + " code words" +
            (skipped ? ", " + std::to_string(skipped) + " bad lines skipped" : ""));
        built.report.known_per_language.emplace_back(code, data.words->known().size());
        languages.emplace(code, std::move(data));
    }

    feature_table table;
    for (const pair_spec& pair : r.pairs) {
        const language_data& first = languages.at(pair.first);
        const language_data& second = languages.at(pair.second);
        pair_report report;
        report.name = pair.name();
        report.known = add_known_words(pair, *first.words, *second.words, layouts, r.known, table);
        const context_marker_counts markers =
            add_context_markers(pair, *first.words, *second.words, layouts, r.context, table);

        ngram_counter real(r.ngrams), wrong(r.ngrams);
        count_language(first, pair.second, layouts, r.ngrams, real, wrong);
        count_language(second, pair.first, layouts, r.ngrams, real, wrong);
        const auto weights = ngram_weights(real, wrong, r.ngrams);
        for (const auto& [key, weight] : weights) table.add(key, pair.id, weight, {});
        report.ngram_keys = weights.size();
        report.dead_keys = add_dead_key_weights(pair, layouts, r.ngrams.dead_key_weight, table);
        const code_shape_counts shapes =
            add_code_shape_weights(pair, *first.words, *second.words, layouts, r.ngrams, table);
        report.inner_capital_keys = shapes.inner_capitals;
        report.symbol_neighbour_keys = shapes.symbol_neighbours;
        say(report.name + ": " + std::to_string(report.known.known_words) + " known words (" +
            std::to_string(report.known.code_words) + " of them code words), " +
            std::to_string(report.known.start_keys) + " known starts covering " +
            std::to_string(report.known.covered_words) + " words, " + std::to_string(report.known.settled_overlaps) +
            " overlaps settled, " + std::to_string(report.known.ambiguous_words) + " ambiguous, " +
            std::to_string(report.known.capital_keys) + " capital keys, " + std::to_string(report.ngram_keys) +
            " n-gram keys, " + std::to_string(report.dead_keys) + " dead-key characters, " + std::to_string(report.inner_capital_keys) + " inner-capital keys, " +
            std::to_string(report.symbol_neighbour_keys) + " symbol-neighbour keys, " +
            std::to_string(markers.symbols) + " context symbols, " + std::to_string(markers.capital_runs) +
            " capital-run keys, " + std::to_string(markers.letter_tokens) + " letter-token keys, " +
            std::to_string(markers.plurals) + " plural capital keys");
        built.report.pairs.push_back(std::move(report));
    }

    built.logos.version = r.version;
    built.logos.kbm = assemble_kbm(table, r.pairs);
    built.logos.appex = read_appex_rules(r.appex_file);
    built.report.keys = table.key_count();
    built.report.groups = built.logos.kbm->features.size();
    for (const auto& [id, features] : built.logos.kbm->features) built.report.features += features.size();
    built.decoded = core::encode_logos(built.logos);
    built.stored = core::compress_model(built.decoded, r.compression_level);
    if (built.stored.empty()) throw std::bad_alloc();
    return built;
}

}  // namespace velmora_tool::model_build
