#pragma once
// The field's own context: what the words typed and kept in the focused field say about the
// language being written there.
//
// How it works. When a word ends in a field, it counts for a language only when the model knows
// it as a word of that language and does not know its other rendering (a word that reads as a
// word in both layouts, a name or a number says nothing). The field remembers the language of the
// last such word and how many such words in a row were kept in it; a word with evidence for the
// other language starts the count again at one. A click or a change of focus starts a new field.
//
// The correction engine asks `support` before it switches away from the current layout:
//   - with `several` words of the current layout's language kept, it switches only when the
//     text typed carries strong evidence against it (a score of at most -`strong_evidence`),
//     not merely when the other rendering is a known word ("Sarvis" after a line of English is
//     a name, not Greek "Σαρωισ");
//   - a word that is a known word in both layouts ("Αν" and "An", "το" and "to") follows the
//     field when the field has `several` words of either language: converted in a field written
//     in the other language, left at once in one written in its own; otherwise it is held back
//     for the phrase.
// What it buys, on the tuning half of the everyday-text corpus (each line a fresh field): in
// English the name "Sarvis" after "Then we told" stays; in Greek typed with the English layout,
// "to" after two corrected Greek words becomes "το" without waiting for the phrase.
// Nothing of the text itself is kept: a language name and a count.

#include <cstdint>
#include <string>
#include <string_view>

namespace typing {

struct field_context {
    // Kept words of one language in a row that make the field that language's.
    static constexpr int several = 2;
    // The score a rendering must reach (or go below, negated) to be switched away from against
    // the field: two letter sequences typical of the other layout, not one.
    static constexpr std::int32_t strong_evidence = 12;

    std::string language;  // the language of the last word that had evidence
    int kept = 0;          // such words in a row, kept in `language`
    bool word_counted = false;  // the word in progress has been counted

    // A word ended and stays as `word_language`; `evidence` says whether it counts.
    void keep_word(std::string_view word_language, bool evidence);
    // Kept words in a row that speak for `word_language`.
    int support(std::string_view word_language) const;
    // A new field, or a new word in this one.
    void clear();
    void next_word() { word_counted = false; }
};

}  // namespace typing
