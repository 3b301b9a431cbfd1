#include "layouts/layout_classifier.h"

#include "lib/core_api.h"
#include "util/thread_pool.h"
#include "util/replace_file.h"
#include "util/text_conversion.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>

namespace switcher {
namespace {

std::string make_pair_key(std::string_view first, std::string_view second) {
    const bool first_is_lesser = first < second;
    const std::string_view greater = first_is_lesser ? second : first;
    const std::string_view lesser = first_is_lesser ? first : second;
    std::string key;
    key.reserve(greater.size() + 1 + lesser.size());
    key.append(greater).append(1, '-').append(lesser);
    return key;
}

ClassifierVerdict verdict_for_core_answer(std::uint8_t answer, const CandidatePair& candidates) {
    switch (answer) {
    case CORE_PICK_FIRST:
        return {verdict_kind::decided, candidates.first.language};
    case CORE_PICK_SECOND:
        return {verdict_kind::decided, candidates.second.language};
    case CORE_PICK_CONFLICT:
        return {verdict_kind::conflict, {}};
    default:
        return {verdict_kind::undecided, {}};
    }
}

// Characters, not code units: a character outside the BMP is a surrogate pair.
bool has_at_least_two_characters(std::u16string_view word) {
    std::size_t characters = 0;
    for (const char16_t unit : word) {
        const bool continues_a_pair = (static_cast<unsigned>(unit) & 0xFC00u) == 0xDC00u;
        if (!continues_a_pair && ++characters >= 2) return true;
    }
    return false;
}

bool read_file(const std::filesystem::path& file, std::string& bytes) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

}  // namespace

std::shared_ptr<LayoutClassifier> LayoutClassifier::create(std::filesystem::path data_folder,
                                                           std::shared_ptr<ThreadPool> task_pool) {
    return std::shared_ptr<LayoutClassifier>(new LayoutClassifier(std::move(data_folder), std::move(task_pool)));
}

LayoutClassifier::LayoutClassifier(std::filesystem::path data_folder, std::shared_ptr<ThreadPool> task_pool)
    : data_folder_(std::move(data_folder)), task_pool_(std::move(task_pool)) {}

std::filesystem::path LayoutClassifier::word_list_path(const std::string& key) const {
    return data_folder_ / sysutil::from_utf8(key + ".txt");
}

void LayoutClassifier::load() {
    const std::lock_guard guard(file_lock_);
    std::error_code error;
    std::filesystem::create_directories(data_folder_, error);
    for (const std::string& name : supported_pairs()) {
        const std::optional<std::string> key = normalize_pair_key(name);
        if (!key) continue;
        const std::filesystem::path file = word_list_path(*key);
        const std::filesystem::file_status status = std::filesystem::status(file, error);
        if (std::filesystem::is_regular_file(status)) {
            std::string bytes;
            if (read_file(file, bytes)) parse_word_list(bytes, user_words_[*key]);
        } else if (status.type() == std::filesystem::file_type::not_found) {
            // Only a list that is really absent is started afresh: one we merely failed to look
            // at may still hold the user's words.
            user_words_[*key].clear();
            sysutil::replace_file_contents(file, format_word_list({}));
        }
    }
}

void LayoutClassifier::save() {
    task_pool_->enqueue(make_save_task());
}

std::function<void()> LayoutClassifier::make_save_task() {
    const std::uint64_t generation = ++last_save_scheduled_;
    return [self = shared_from_this(), words = user_words_, generation] { self->write_word_lists(words, generation); };
}

void LayoutClassifier::write_word_lists(const word_map& words, std::uint64_t generation) {
    const std::lock_guard guard(file_lock_);
    // The pool may run two saves in either order; an older copy must not overwrite a newer one.
    if (generation <= last_save_written_) return;
    last_save_written_ = generation;
    std::error_code error;
    std::filesystem::create_directories(data_folder_, error);
    if (error) return;
    for (const auto& [key, key_words] : words) {
        // Each list is replaced whole or not at all, so an interrupted save keeps the old one.
        sysutil::replace_file_contents(word_list_path(key), format_word_list(key_words));
    }
}

ClassifierVerdict LayoutClassifier::classify(const CandidatePair& candidates) {
    std::string key = make_pair_key(candidates.first.language, candidates.second.language);
    auto found = user_words_.find(key);
    if (found == user_words_.end()) found = user_words_.try_emplace(std::move(key)).first;
    const word_set& words = found->second;

    // The first remembered word, in set order, that is one of the two texts decides; the second
    // text wins a tie.
    const std::u16string_view first_text = trim_word(candidates.first.text);
    const std::u16string_view second_text = trim_word(candidates.second.text);
    const auto first_word = words.find(first_text);
    const auto second_word = words.find(second_text);
    if (second_word != words.end() && (first_word == words.end() || !(*first_word < *second_word))) {
        return {verdict_kind::decided, candidates.second.language};
    }
    if (first_word != words.end()) return {verdict_kind::decided, candidates.first.language};

    const std::string first_utf8 = sysutil::to_utf8(candidates.first.text);
    const std::string second_utf8 = sysutil::to_utf8(candidates.second.text);
    const char* const lang1 = candidates.first.language.c_str();
    const char* const lang2 = candidates.second.language.c_str();
    const std::array<CandidateText, 2> items = {CandidateText{first_utf8.c_str(), lang1, lang2},
                                                CandidateText{second_utf8.c_str(), lang1, lang2}};
    return verdict_for_core_answer(core_pick_candidate(items.data(), 2), candidates);
}

bool LayoutClassifier::remembers(const CandidatePair& candidates) {
    const auto found = user_words_.find(make_pair_key(candidates.first.language, candidates.second.language));
    if (found == user_words_.end()) return false;
    return found->second.contains(trim_word(candidates.first.text)) || found->second.contains(trim_word(candidates.second.text));
}

void LayoutClassifier::learn(const LanguagePair& pair, std::u16string_view chosen, std::u16string_view alternative) {
    word_set& words = user_words_[pair_key(pair)];
    const std::u16string_view kept = trim_word(chosen);
    const std::u16string_view rejected = trim_word(alternative);

    // Whichever of the two comes first in set order is the one met first; the rejected word wins
    // a tie.
    const auto kept_word = words.find(kept);
    const auto rejected_word = words.find(rejected);
    if (rejected_word != words.end() && (kept_word == words.end() || !(*kept_word < *rejected_word))) {
        words.erase(rejected_word);
        save();
        return;
    }
    if (kept_word != words.end()) return;
    if (is_learnable_word(kept, pair) && is_learnable_word(rejected, pair)) words.emplace(kept);
    save();
}

std::set<std::string> LayoutClassifier::supported_pairs() {
    // The capacity passed is one byte short of the buffer, so the list always ends in a zero.
    std::array<char, 128> buffer{};
    std::int32_t length = static_cast<std::int32_t>(buffer.size() - 1);
    core_language_pairs(buffer.data(), &length);
    const auto written = static_cast<std::size_t>(std::max<std::int32_t>(length, 0));
    std::string_view list(buffer.data(), std::min(written, buffer.size() - 1));
    list = list.substr(0, list.find('\0'));

    std::set<std::string> names;
    while (!list.empty()) {
        const std::size_t end = list.find('\x01');
        const std::string_view name = list.substr(0, end);
        if (!name.empty()) names.emplace(name);
        list.remove_prefix(end == std::string_view::npos ? list.size() : end + 1);
    }
    return names;
}

std::string LayoutClassifier::pair_key(const LanguagePair& pair) {
    return make_pair_key(pair.first, pair.second);
}

std::optional<std::string> LayoutClassifier::normalize_pair_key(std::string_view name) {
    const std::size_t dash = name.find('-');
    if (dash == std::string_view::npos || name.find('-', dash + 1) != std::string_view::npos) return std::nullopt;
    return make_pair_key(name.substr(0, dash), name.substr(dash + 1));
}

bool LayoutClassifier::is_mixed_token(std::u16string_view word) {
    return core_is_mixed_token(sysutil::to_utf8(word).c_str());
}

bool LayoutClassifier::allows_capital_fix(std::u16string_view word, const LanguagePair& pair) {
    const std::string utf8 = sysutil::to_utf8(word);
    const WordQuery query{utf8.c_str(), pair.first.c_str(), pair.second.c_str()};
    return core_allows_capital_fix(&query);
}

bool LayoutClassifier::is_known_word(std::u16string_view word, const LanguagePair& pair) {
    const std::string utf8 = sysutil::to_utf8(word);
    const WordQuery query{utf8.c_str(), pair.first.c_str(), pair.second.c_str()};
    return core_is_known_word(&query);
}

word_evidence LayoutClassifier::judge_word(std::u16string_view word, const LanguagePair& pair) {
    const std::string utf8 = sysutil::to_utf8(word);
    const WordQuery query{utf8.c_str(), pair.first.c_str(), pair.second.c_str()};
    word_evidence evidence;
    evidence.kind = static_cast<evidence_kind>(core_judge_word(&query, &evidence.score));
    return evidence;
}

bool LayoutClassifier::is_learnable_word(std::u16string_view word, const LanguagePair& pair) {
    return has_at_least_two_characters(word) && !is_mixed_token(word) && !is_known_word(word, pair);
}

}  // namespace switcher
