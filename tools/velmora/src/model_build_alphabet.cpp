#include "model_build_alphabet.h"

#include "util/code_points.h"
#include "util/unicode_text.h"

#include <utf8proc.h>

#include <map>

namespace velmora_tool::model_build {

std::string utf8_of(char32_t c) {
    utf8proc_uint8_t bytes[4];
    const auto length = utf8proc_encode_char(static_cast<utf8proc_int32_t>(c), bytes);
    return std::string(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(length));
}

alphabet alphabet_of(const language_words& words, const std::string& other, const layout_set& layouts) {
    std::map<char32_t, std::size_t> seen;
    for (const std::string& word : words.known()) {
        for (auto it = aux::code_point_iterator(word, 0); it.offset() < word.size(); ++it) {
            if (aux::is_lower_char(*it)) ++seen[*it];
        }
    }
    alphabet result;
    const std::size_t enough = words.known().size() / 1000 + 1;
    for (const auto& [c, count] : seen) {
        if (count < enough) continue;
        const auto upper = static_cast<char32_t>(utf8proc_toupper(static_cast<utf8proc_int32_t>(c)));
        if (upper == c) continue;
        const std::string lower_text = utf8_of(c);
        const std::string upper_text = utf8_of(upper);
        const std::string typed = layouts.render(upper_text, words.code(), other);
        if (typed.empty() || aux::code_point_iterator(typed, 0).bytes().size() != typed.size()) continue;
        result.lower.push_back(lower_text);
        result.upper.push_back(upper_text);
    }
    return result;
}

}  // namespace velmora_tool::model_build
