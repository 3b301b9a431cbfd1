// A word-list file is whatever the user's disk holds: any bytes must load without a crash, and
// what is read must survive a save and a second load unchanged.
#include "layouts/word_list.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    switcher::word_set words;
    switcher::parse_word_list(bytes, words);
    for (const std::u16string& word : words) {
        if (word.empty() || switcher::trim_word(word) != word) std::abort();
    }
    switcher::word_set read_back;
    switcher::parse_word_list(switcher::format_word_list(words), read_back);
    if (read_back != words) std::abort();
    return 0;
}
