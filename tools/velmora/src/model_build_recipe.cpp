#include "model_build_recipe.h"

#include "libkeyboard/known_layouts.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <set>
#include <sstream>

namespace velmora_tool::model_build {

namespace {

using json = nlohmann::json;

[[noreturn]] void fail(const std::string& what) { throw recipe_error("recipe: " + what); }

const json& member(const json& object, const char* name) {
    const auto found = object.find(name);
    if (found == object.end()) fail(std::string("missing \"") + name + "\"");
    return *found;
}

std::string text_of(const json& object, const char* name) {
    const json& value = member(object, name);
    if (!value.is_string() || value.get<std::string>().empty()) fail(std::string("\"") + name + "\" must be a text");
    return value.get<std::string>();
}

template <class T>
void read_number(const json& object, const char* name, T& out) {
    const auto found = object.find(name);
    if (found == object.end()) return;  // the default stands
    if (!found->is_number()) fail(std::string("\"") + name + "\" must be a number");
    if constexpr (std::is_integral_v<T>) {
        if (!found->is_number_integer()) fail(std::string("\"") + name + "\" must be a whole number");
        if constexpr (std::is_unsigned_v<T>) {
            if (found->get<std::int64_t>() < 0) fail(std::string("\"") + name + "\" must not be negative");
        }
    }
    out = found->get<T>();
}

std::vector<std::uint32_t> orders_of(const json& object, const char* name, std::vector<std::uint32_t> fallback) {
    const auto found = object.find(name);
    if (found == object.end()) return fallback;
    if (!found->is_array()) fail(std::string("\"") + name + "\" must be a list of n-gram lengths");
    std::set<std::uint32_t> orders;
    for (const json& n : *found) {
        if (!n.is_number_integer() || n.get<std::int64_t>() < 1 || n.get<std::int64_t>() > 8) {
            fail(std::string("\"") + name + "\" holds lengths from 1 to 8");
        }
        orders.insert(n.get<std::uint32_t>());
    }
    return {orders.begin(), orders.end()};
}

bool is_model_version(const std::string& text) {
    int parts = 0;
    std::size_t digits = 0;
    for (const char c : text) {
        if (c == '.') {
            if (digits == 0) return false;
            ++parts;
            digits = 0;
        } else if (std::isdigit(static_cast<unsigned char>(c))) {
            ++digits;
        } else {
            return false;
        }
    }
    return digits > 0 && parts == 3;
}

libkeyboard::hkl_t parse_hkl(const std::string& text) {
    if (text.empty() || text.size() > 8 ||
        !std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isxdigit(c) != 0; })) {
        fail("\"hkl\" must be up to 8 hexadecimal digits, e.g. \"04190419\"");
    }
    return static_cast<libkeyboard::hkl_t>(std::stoul(text, nullptr, 16));
}

}  // namespace

std::filesystem::path recipe::forms_file(const std::filesystem::path& data_dir, const std::string& lang) const {
    std::string relative = forms_pattern;
    for (std::size_t at; (at = relative.find("{lang}")) != std::string::npos;) relative.replace(at, 6, lang);
    return data_dir / relative;
}

std::filesystem::path recipe::frequency_file(const std::filesystem::path& data_dir, const std::string& lang) const {
    std::string relative = frequency_pattern;
    for (std::size_t at; (at = relative.find("{lang}")) != std::string::npos;) relative.replace(at, 6, lang);
    return data_dir / relative;
}

recipe parse_recipe(const std::string& json_text, const std::filesystem::path& folder) {
    json doc;
    try {
        doc = json::parse(json_text);
    } catch (const json::exception& e) {
        fail(std::string("not JSON: ") + e.what());
    }
    if (!doc.is_object()) fail("the top level must be an object");

    recipe r;
    r.folder = folder;
    r.version = text_of(doc, "version");
    if (!is_model_version(r.version)) fail("\"version\" must be four dot-separated numbers");

    const json& data = member(doc, "data");
    if (!data.is_object()) fail("\"data\" must be an object");
    r.forms_pattern = text_of(data, "forms");
    r.frequency_pattern = text_of(data, "frequencies");
    if (data.contains("code_words")) r.code_words_name = text_of(data, "code_words");

    const json& languages = member(doc, "languages");
    if (!languages.is_object() || languages.empty()) fail("\"languages\" must be an object of languages");
    for (const auto& [code, spec] : languages.items()) {
        if (!spec.is_object()) fail("language \"" + code + "\" must be an object");
        language_spec language;
        language.code = code;
        if (spec.contains("layout") || spec.contains("hkl")) {
            language.layout_file = text_of(spec, "layout");
            language.hkl = parse_hkl(text_of(spec, "hkl"));
        } else if (const libkeyboard::layout_row* standard = libkeyboard::standard_layout(code)) {
            language.layout_file = standard->file;
            language.hkl = standard->hkl;
        } else {
            fail("language \"" + code + "\" has no standard layout; name its \"layout\" and \"hkl\"");
        }
        r.languages.emplace(code, std::move(language));
    }

    const json& pairs = member(doc, "pairs");
    if (!pairs.is_object() || pairs.empty()) fail("\"pairs\" must map pair ids to pairs such as \"ru-en\"");
    std::set<std::string> seen;
    for (const auto& [id_text, name] : pairs.items()) {
        pair_spec pair;
        try {
            std::size_t used = 0;
            const unsigned long id = std::stoul(id_text, &used);
            if (used != id_text.size() || id > 0xFFFF'FFFFul) throw std::invalid_argument(id_text);
            pair.id = static_cast<std::uint32_t>(id);
        } catch (const std::logic_error&) {
            fail("pair id \"" + id_text + "\" must be a number");
        }
        if (!name.is_string()) fail("pair " + id_text + " must be a text such as \"ru-en\"");
        const std::string text = name.get<std::string>();
        const auto dash = text.find('-');
        if (dash == std::string::npos || dash == 0 || dash + 1 == text.size() ||
            text.find('-', dash + 1) != std::string::npos) {
            fail("pair \"" + text + "\" must be two language codes joined by \"-\"");
        }
        pair.first = text.substr(0, dash);
        pair.second = text.substr(dash + 1);
        for (const std::string& lang : {pair.first, pair.second}) {
            if (!r.languages.count(lang)) fail("pair \"" + text + "\" names the unknown language \"" + lang + "\"");
        }
        if (pair.first == pair.second) fail("pair \"" + text + "\" needs two languages");
        const std::string key = std::min(pair.first, pair.second) + "-" + std::max(pair.first, pair.second);
        if (!seen.insert(key).second) fail("pair \"" + text + "\" is listed twice");
        r.pairs.push_back(std::move(pair));
    }
    std::sort(r.pairs.begin(), r.pairs.end(), [](const pair_spec& a, const pair_spec& b) { return a.id < b.id; });

    // A list of non-empty texts, the entry `what` of the section `section`.
    const auto texts_in = [&](const json& list, const std::string& section, const std::string& what) {
        std::vector<std::string> texts;
        const std::string problem = "\"" + section + "\": \"" + what + "\" must be a list of texts";
        if (!list.is_array()) fail(problem);
        for (const json& text : list) {
            if (!text.is_string() || text.get<std::string>().empty()) fail(problem);
            texts.push_back(text.get<std::string>());
        }
        return texts;
    };

    if (const auto known = doc.find("known"); known != doc.end()) {
        if (!known->is_object()) fail("\"known\" must be an object");
        read_number(*known, "frequency_words", r.known.frequency_words);
        read_number(*known, "unseen_rate", r.known.unseen_rate);
        read_number(*known, "dominance", r.known.dominance);
        read_number(*known, "start_min_chars", r.known.start_min_chars);
        read_number(*known, "start_min_words", r.known.start_min_words);
        read_number(*known, "start_compound_letters", r.known.start_compound_letters);
        read_number(*known, "start_compound_rate", r.known.start_compound_rate);
        read_number(*known, "mark_share", r.known.mark_share);
        read_number(*known, "short_ambiguous_letters", r.known.short_ambiguous_letters);
        const auto texts_of = [&](const json& list, const std::string& what) { return texts_in(list, "known", what); };
        if (const auto marks = known->find("trailing_marks"); marks != known->end()) {
            r.known.trailing_marks = texts_of(*marks, "trailing_marks");
        }
        if (const auto marks = known->find("leading_marks"); marks != known->end()) {
            r.known.leading_marks = texts_of(*marks, "leading_marks");
        }
        if (const auto marks = known->find("open_trailing_marks"); marks != known->end()) {
            r.known.open_trailing_marks = texts_of(*marks, "open_trailing_marks");
        }
        if (const auto extra = known->find("extra_words"); extra != known->end()) {
            if (!extra->is_object()) fail("\"known\": \"extra_words\" must map languages to words");
            for (const auto& [lang, words] : extra->items()) {
                if (!r.languages.count(lang)) fail("\"extra_words\" names the unknown language \"" + lang + "\"");
                r.known.extra_words[lang] = texts_of(words, "extra_words");
            }
        }
        if (!(r.known.mark_share > 0) || r.known.mark_share > 1) fail("\"mark_share\" must be above 0 and at most 1");
        if (!(r.known.unseen_rate > 0) || !(r.known.dominance >= 1)) {
            fail("\"unseen_rate\" must be above 0 and \"dominance\" at least 1");
        }
    }

    if (const auto ngrams = doc.find("ngrams"); ngrams != doc.end()) {
        if (!ngrams->is_object()) fail("\"ngrams\" must be an object");
        ngram_settings& n = r.ngrams;
        n.inner_orders = orders_of(*ngrams, "inner", n.inner_orders);
        n.start_orders = orders_of(*ngrams, "start", n.start_orders);
        n.end_orders = orders_of(*ngrams, "end", n.end_orders);
        read_number(*ngrams, "scale", n.scale);
        read_number(*ngrams, "smoothing", n.smoothing);
        read_number(*ngrams, "min_count", n.min_count);
        read_number(*ngrams, "type_share", n.type_share);
        read_number(*ngrams, "min_weight", n.min_weight);
        read_number(*ngrams, "max_weight", n.max_weight);
        read_number(*ngrams, "min_abs_weight", n.min_abs_weight);
        if (n.min_abs_weight < 1) fail("\"min_abs_weight\" must be at least 1");
        read_number(*ngrams, "dead_key_weight", n.dead_key_weight);
        if (n.dead_key_weight > 0) fail("\"dead_key_weight\" must be 0 or below");
        read_number(*ngrams, "inner_capital_weight", n.inner_capital_weight);
        read_number(*ngrams, "code_symbol_weight", n.code_symbol_weight);
        if (n.inner_capital_weight > 0 || n.code_symbol_weight > 0) {
            fail("\"inner_capital_weight\" and \"code_symbol_weight\" must be 0 or below");
        }
        for (auto [name, out] : {std::pair{"code_symbols", &n.code_symbols},
                                 std::pair{"code_symbols_after_letter", &n.code_symbols_after_letter},
                                 std::pair{"code_symbols_between_letters", &n.code_symbols_between_letters},
                                 std::pair{"code_symbols_before_mark_letters", &n.code_symbols_before_mark_letters}}) {
            if (const auto symbols = ngrams->find(name); symbols != ngrams->end()) {
                if (!symbols->is_string()) fail(std::string("\"ngrams\": \"") + name + "\" must be a text");
                *out = symbols->get<std::string>();
            }
        }
        if (const auto langs = ngrams->find("plain_word_languages"); langs != ngrams->end()) {
            n.plain_word_languages = texts_in(*langs, "ngrams", "plain_word_languages");
            for (const std::string& lang : n.plain_word_languages) {
                if (!r.languages.count(lang)) fail("\"plain_word_languages\" names the unknown language \"" + lang + "\"");
            }
        }
        if (!(n.scale > 0) || !(n.smoothing > 0) || n.type_share < 0 || n.type_share > 1 ||
            n.min_weight > -1 || n.max_weight < 0) {
            fail("\"ngrams\": scale and smoothing above 0, type_share from 0 to 1, min_weight below 0, max_weight 0 or above");
        }
        double total = 0;
        for (auto [name, out] : {std::pair{"trailing_marks", &n.trailing_marks}, std::pair{"leading_marks", &n.leading_marks}}) {
            const auto marks = ngrams->find(name);
            if (marks == ngrams->end()) continue;
            const std::string problem = std::string("\"") + name + "\" must map marks to shares of 0 or more";
            if (!marks->is_object()) fail(problem);
            for (const auto& [mark, share] : marks->items()) {
                if (mark.empty() || !share.is_number() || share.get<double>() < 0) fail(problem);
                (*out)[mark] = share.get<double>();
                total += share.get<double>();
            }
        }
        if (total >= 1) fail("\"trailing_marks\" and \"leading_marks\" shares must add up to less than 1");
    }

    if (const auto context = doc.find("context"); context != doc.end()) {
        if (!context->is_object()) fail("\"context\" must be an object");
        context_settings& c = r.context;
        if (const auto symbols = context->find("symbols"); symbols != context->end()) {
            if (!symbols->is_string()) fail("\"context\": \"symbols\" must be a text");
            c.symbols = symbols->get<std::string>();
        }
        if (const auto marks = context->find("word_marks"); marks != context->end()) {
            if (!marks->is_string()) fail("\"context\": \"word_marks\" must be a text");
            c.word_marks = marks->get<std::string>();
        }
        read_number(*context, "letter_digits", c.letter_digits);
        if (c.letter_digits > 3) fail("\"context\": \"letter_digits\" must be from 0 to 3");
        if (const auto marks = context->find("letter_marks"); marks != context->end()) {
            c.letter_marks = texts_in(*marks, "context", "letter_marks");
        }
        read_number(*context, "digit_letters", c.digit_letters);
        if (c.digit_letters > 3) fail("\"context\": \"digit_letters\" must be from 0 to 3");
        if (const auto marks = context->find("digit_letter_marks"); marks != context->end()) {
            c.digit_letter_marks = texts_in(*marks, "context", "digit_letter_marks");
        }
        if (const auto runs = context->find("capital_run_pairs"); runs != context->end()) {
            if (!runs->is_array()) fail("\"context\": \"capital_run_pairs\" must be a list of pairs");
            for (const auto& name : *runs) {
                const bool listed = name.is_string() && std::any_of(r.pairs.begin(), r.pairs.end(), [&](const pair_spec& p) {
                                        return p.name() == name.get<std::string>();
                                    });
                if (!listed) fail("\"context\": \"capital_run_pairs\" must name pairs of the recipe");
                c.capital_run_pairs.push_back(name.get<std::string>());
            }
        }
        if (const auto marks = context->find("capital_run_marks"); marks != context->end()) {
            c.capital_run_marks = texts_in(*marks, "context", "capital_run_marks");
        }
        if (const auto plural = context->find("plural_mark"); plural != context->end()) {
            if (!plural->is_string()) fail("\"context\": \"plural_mark\" must be a text");
            c.plural_mark = plural->get<std::string>();
        }
        read_number(*context, "plural_capitals", c.plural_capitals);
        if (c.plural_capitals < 2 || c.plural_capitals > 3) fail("\"context\": \"plural_capitals\" must be 2 or 3");
    }

    if (const auto code = doc.find("code_words"); code != doc.end()) {
        if (!code->is_object()) fail("\"code_words\" must be an object");
        code_word_settings& c = r.code_words;
        if (const auto shares = code->find("shares"); shares != code->end()) {
            const std::string problem = "\"code_words\": \"shares\" must map languages to shares from 0 to below 1";
            if (!shares->is_object()) fail(problem);
            for (const auto& [lang, share] : shares->items()) {
                if (!r.languages.count(lang)) fail("\"code_words\" names the unknown language \"" + lang + "\"");
                if (!share.is_number() || !(share.get<double>() >= 0 && share.get<double>() < 1)) fail(problem);
                c.shares[lang] = share.get<double>();
            }
        }
        read_number(*code, "min_count", c.min_count);
        read_number(*code, "min_letters", c.min_letters);
        if (!c.shares.empty() && r.code_words_name.empty()) {
            fail("\"code_words\" needs the word list \"code_words\" in \"data\"");
        }
    }

    r.appex_file = folder / text_of(doc, "appex");
    read_number(doc, "compression_level", r.compression_level);
    if (r.compression_level < 1 || r.compression_level > 22) fail("\"compression_level\" must be from 1 to 22");
    return r;
}

recipe read_recipe(const std::filesystem::path& path) {
    std::error_code ec;
    const std::filesystem::path file = std::filesystem::is_directory(path, ec) ? path / "recipe.json" : path;
    std::ifstream in(file, std::ios::binary);
    if (!in) throw recipe_error("cannot open " + file.string());
    std::ostringstream text;
    text << in.rdbuf();
    return parse_recipe(text.str(), file.parent_path());
}

}  // namespace velmora_tool::model_build
