/*
 * Counts each word at most once until next_word or clear; evidence for the field's language
 * lengthens the run, and evidence for another language restarts it at one.
 */
#include "typing/field_context.h"

namespace typing {

void field_context::keep_word(std::string_view word_language, bool evidence) {
    if (word_counted) return;
    word_counted = true;
    if (!evidence) return;
    if (language == word_language) {
        ++kept;
        return;
    }
    language.assign(word_language);
    kept = 1;
}

int field_context::support(std::string_view word_language) const { return language == word_language ? kept : 0; }

void field_context::clear() {
    language.clear();
    kept = 0;
    word_counted = false;
}

}  // namespace typing
