#include "layouts/word_list.h"

#include "util/text_conversion.h"

namespace switcher {
namespace {

constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";
constexpr std::u16string_view space_class = u" \t\n\v\f\r";

}  // namespace

std::u16string_view trim_word(std::u16string_view word) noexcept {
    const std::size_t first = word.find_first_not_of(space_class);
    if (first == std::u16string_view::npos) return {};
    const std::size_t last = word.find_last_not_of(space_class);
    return word.substr(first, last - first + 1);
}

void parse_word_list(std::string_view file_bytes, word_set& words) {
    // The mark belongs to the file, not to its first word.
    if (file_bytes.starts_with(byte_order_mark)) file_bytes.remove_prefix(byte_order_mark.size());
    while (!file_bytes.empty()) {
        const std::size_t end = file_bytes.find('\n');
        const std::string_view line = file_bytes.substr(0, end);
        file_bytes.remove_prefix(end == std::string_view::npos ? file_bytes.size() : end + 1);
        const std::u16string wide = sysutil::from_utf8(line);
        const std::u16string_view word = trim_word(wide);
        if (!word.empty()) words.emplace(word);
    }
}

std::string format_word_list(const word_set& words) {
    std::string bytes(byte_order_mark);
    for (const std::u16string& word : words) {
        bytes += sysutil::to_utf8(word);
        bytes += "\r\n";
    }
    return bytes;
}

}  // namespace switcher
