#include "classifier/word_probe.h"

#include "util/unicode_text.h"

namespace core {

void make_probe(std::string_view word, bool closed, std::string& out) {
    out.clear();
    out.reserve(word.size() + 2);
    out.push_back(probe_start_marker);
    out.append(word);
    if (closed) out.push_back(probe_end_marker);
}

std::string_view strip_word_punctuation(std::string_view word, bool closed) noexcept {
    // A complete word may carry sentence punctuation; an open one only what a typist adds while
    // still inside it.
    const std::string_view trailing = closed ? std::string_view("!@$^&*()+/?*-") : std::string_view("()!_+=");
    while (!word.empty() && trailing.find(word.back()) != std::string_view::npos) word.remove_suffix(1);
    while (!word.empty() && (word.front() == '(' || word.front() == '-')) word.remove_prefix(1);
    return aux::trim_white_space(word);
}

}  // namespace core
