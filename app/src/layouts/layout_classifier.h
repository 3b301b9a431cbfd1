#pragma once
// The program's side of the classification core: turns UTF-16 words and language names into the
// core's UTF-8 records and its answers into verdicts, and keeps the user's own word lists. A word
// the user kept after rejecting a correction is remembered per language pair and decides between
// the two renderings of those keystrokes before the core is asked.
//
// Threads: everything but the save tasks runs on the main thread, which alone touches the word
// map. A save hands a copy of the map to the task pool; the file lock keeps the writers (and
// `load`) apart.

#include "layouts/candidate.h"
#include "layouts/classifier_verdict.h"
#include "layouts/language_pair.h"
#include "layouts/word_list.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace switcher {

class ThreadPool;

class LayoutClassifier : public std::enable_shared_from_this<LayoutClassifier> {
public:
    // `data_folder` holds one word-list file per language pair (pair key + ".txt"); it is created
    // when missing. Save tasks run on `task_pool`.
    static std::shared_ptr<LayoutClassifier> create(std::filesystem::path data_folder,
                                                     std::shared_ptr<ThreadPool> task_pool);

    LayoutClassifier(const LayoutClassifier&) = delete;
    LayoutClassifier& operator=(const LayoutClassifier&) = delete;

    // Reads the word lists of every pair the model supports; a missing list is created empty.
    // Unreadable files are skipped.
    void load();

    // Writes every word list in the background from a copy of the current words. The newest
    // copy is the one left on disk whatever order the pool runs the saves in. Throws when the
    // pool has been stopped.
    void save();

    // Which candidate the user meant: the pair's remembered words first, then the core.
    ClassifierVerdict classify(const CandidatePair& candidates);

    // Remembers that `chosen` is a right word for `pair`, where `alternative` is the same keys in
    // the pair's other layout; a remembered `alternative` is forgotten instead, so two rejections
    // in opposite directions cancel out. Schedules a save unless `chosen` was already known.
    void learn(const LanguagePair& pair, std::u16string_view chosen, std::u16string_view alternative);

    // Whether one of the two texts is a word the user kept after rejecting a correction: then
    // the user's word decides, whatever the model knows of either text.
    bool remembers(const CandidatePair& candidates);

    // The names ("ru-en", ...) of the pairs the model judges.
    static std::set<std::string> supported_pairs();

    // The canonical name of a pair: the greater name (byte-wise), "-", the lesser one.
    static std::string pair_key(const LanguagePair& pair);

    // The canonical form of a name "a-b"; nothing unless it has exactly two parts.
    static std::optional<std::string> normalize_pair_key(std::string_view name);

    // Whether the token looks like a password, code or identifier rather than a mistyped word.
    static bool is_mixed_token(std::u16string_view word);

    // Whether the second capital of a word typed like "HEllo " may be lowered.
    static bool allows_capital_fix(std::u16string_view word, const LanguagePair& pair);

    // Whether the model knows the word (as a word or by a word start) for the pair.
    static bool is_known_word(std::u16string_view word, const LanguagePair& pair);

    // What the model finds in one rendering on its own, judged as `classify` weighs it.
    static word_evidence judge_word(std::u16string_view word, const LanguagePair& pair);

    // Whether the word may be remembered for the pair: at least two characters, not a mixed
    // token, and not already known to the model.
    static bool is_learnable_word(std::u16string_view word, const LanguagePair& pair);

private:
    using word_map = std::map<std::string, word_set>;

    LayoutClassifier(std::filesystem::path data_folder, std::shared_ptr<ThreadPool> task_pool);

    std::filesystem::path word_list_path(const std::string& key) const;

    // The background half of `save`: writes a copy of the current words when run. Tests run it
    // themselves to see what a late task does.
    std::function<void()> make_save_task();
    void write_word_lists(const word_map& words, std::uint64_t generation);

    friend class LayoutClassifierTestPeer;

    std::filesystem::path data_folder_;
    word_map user_words_;
    std::mutex file_lock_;
    std::shared_ptr<ThreadPool> task_pool_;
    // Saves are numbered on the main thread; a save task writes only when its number is newer
    // than the last one written (read and written under the file lock).
    std::uint64_t last_save_scheduled_ = 0;
    std::uint64_t last_save_written_ = 0;
};

}  // namespace switcher
