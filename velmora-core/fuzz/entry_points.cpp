// Every entry point of the core on arbitrary bytes, with a small model installed: no crash, no
// answer outside its documented range, and nothing written past the caller's capacity.
#include "lib/core_api.h"
#include "lib/model_install.h"

#include "../tests/support/small_model.h"

#include <array>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

bool is_bool_byte(bool value) {
    unsigned char byte;
    std::memcpy(&byte, &value, 1);
    return byte <= 1;
}

void check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (core::install_stored_model(model_support::small_model().stored())) std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const std::uint8_t controls = data[0];
    const auto capacity = static_cast<std::int32_t>(data[1]) - 8;  // -8 .. 247
    std::string_view rest(reinterpret_cast<const char*>(data + 2), size - 2);

    // Four NUL-terminated texts: two candidates, two language codes. Missing pieces are empty.
    std::array<std::string, 4> texts;
    for (std::string& text : texts) {
        const std::size_t end = std::min(rest.find('\0'), rest.size());
        text.assign(rest.substr(0, end));
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    // The language codes usually name a model pair, so the classifier is reached past the checks.
    static const char* const pairs[][2] = {{"ru", "en"}, {"en", "el"}, {"de", "ru"}};
    const char* lang1 = (controls & 0x10) != 0 ? texts[2].c_str() : pairs[controls % 3][0];
    const char* lang2 = (controls & 0x10) != 0 ? texts[3].c_str() : pairs[controls % 3][1];

    const CandidateText items[3] = {
        {texts[0].c_str(), lang1, lang2}, {texts[1].c_str(), lang1, lang2}, {texts[2].c_str(), lang1, lang2}};
    const std::int32_t count = (controls >> 5) & 3;
    const unsigned picked = core_pick_candidate(items, count == 3 ? 2 : count);
    check(picked == 0 || picked == 1 || picked == 64 || picked == 255);

    check(core_app_behavior(texts[0].c_str(), texts[1].c_str()) <= 15);
    check(is_bool_byte(core_word_ready(texts[0].c_str())));
    check(is_bool_byte(core_is_mixed_token(texts[1].c_str())));

    const WordQuery query{texts[0].c_str(), lang1, lang2};
    check(is_bool_byte(core_is_known_word(&query)));
    check(is_bool_byte(core_allows_capital_fix(&query)));
    std::int32_t score = 1;
    const unsigned judged = core_judge_word(&query, &score);
    check(judged <= CORE_WORD_AMBIGUOUS && (judged != CORE_WORD_UNJUDGED || score == 0));

    std::array<char, 256> buffer;
    buffer.fill('#');
    std::int32_t length = capacity;
    check(core_language_pairs(buffer.data(), &length));
    check(length >= 0 && length <= std::max(capacity, 0) && buffer[static_cast<std::size_t>(length)] == '#');
    // Whole names only: the text ends at the end of the full list or just before a separator.
    static const std::string full = [] {
        std::array<char, 128> all{};
        std::int32_t all_length = 128;
        core_language_pairs(all.data(), &all_length);
        return std::string(all.data(), static_cast<std::size_t>(all_length));
    }();
    const std::string written(buffer.data(), static_cast<std::size_t>(length));
    check(full.compare(0, written.size(), written) == 0);
    check(written.size() == full.size() || full[written.size()] == '\x01' || written.empty());
    return 0;
}
