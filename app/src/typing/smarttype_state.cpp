#include "typing/smarttype_state.h"

#include "typing/char_classes.h"

#include <utility>

namespace typing {

bool smarttype_state::is_held(std::uint32_t vk) const {
    const auto found = held.keys_down.find(vk);
    return found != held.keys_down.end() && found->second;
}

void smarttype_state::reset_word() {
    correction.fixed_text.clear();
    correction.word_autofixed = false;
    correction.switched_layout.reset();
    // A token corrected once stays as corrected, but only until its word ends.
    correction.token_fixed = false;
    field.next_word();
}

void smarttype_state::remember_word(std::u16string text) {
    if (history.size() >= history_limit) {
        // Reuse the oldest entry's buffer for the newest word.
        std::u16string oldest = std::move(history.front());
        history.pop_front();
        oldest.assign(text);
        history.push_back(std::move(oldest));
        return;
    }
    history.push_back(std::move(text));
}

void held_phrase::hold_back_word(std::u16string_view text) {
    pending_phrase.append(text);
    // Beyond the limit the oldest words stay as typed: a later correction converts only the
    // words still held.
    while (pending_phrase.size() > limit) {
        std::size_t cut = 0;
        while (cut < pending_phrase.size() && !is_white_space(pending_phrase[cut])) ++cut;
        while (cut < pending_phrase.size() && is_white_space(pending_phrase[cut])) ++cut;
        if (cut == 0 || cut >= pending_phrase.size()) {
            pending_phrase.clear();
            return;
        }
        pending_phrase.erase(0, cut);
    }
}

}  // namespace typing
