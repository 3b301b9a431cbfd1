// Two modes, chosen by the first byte:
//  - reader: the next two bytes give an image length, that many bytes are the image, the rest
//    are query texts (each behind a length byte). Any image must load (from 4 bytes on) and answer
//    without reading outside its units, and substring_values must be the prefix_values of every
//    suffix in turn.
//  - builder: the rest, split at NUL bytes, are keys; their dictionary must answer like a
//    std::map of the same keys.
#include "dawg_lite/dictionary.h"
#include "dawg_lite/dictionary_builder.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using values = std::vector<std::uint32_t>;

void check(bool ok) {
    if (!ok) std::abort();
}

void check_queries(const dawg_lite::DawgDictionary& dictionary, std::string_view text) {
    const values prefix = dictionary.prefix_values(text);
    const values substring = dictionary.substring_values(text);
    values expected;
    for (std::size_t start = 0; start < text.size(); ++start) dictionary.append_prefix_values(text.substr(start), expected);
    check(substring == expected);
    check(text.empty() ? substring.empty() : std::equal(prefix.begin(), prefix.end(), substring.begin()));
}

void fuzz_reader(std::span<const std::uint8_t> data) {
    if (data.size() < 2) return;
    const std::size_t declared_size = data[0] | std::size_t{data[1]} << 8;
    data = data.subspan(2);
    const std::size_t image_size = declared_size % (data.size() + 1);
    const auto dictionary = dawg_lite::DawgDictionary::load(data.first(image_size));
    check(dictionary.has_value() == (image_size >= 4));
    if (!dictionary) return;
    check(dictionary->unit_count() == (image_size - 4) / 4);
    data = data.subspan(image_size);
    while (!data.empty()) {
        const std::size_t length = std::min<std::size_t>(data[0], data.size() - 1);
        check_queries(*dictionary, {reinterpret_cast<const char*>(data.data() + 1), length});
        data = data.subspan(1 + length);
    }
}

using key_map = std::map<std::string, std::uint32_t>;

// Every occurrence of every key, ordered by start and then by length: exactly the order in which
// substring_values reports them.
values oracle_substring_values(const key_map& keys, std::string_view text) {
    std::vector<std::tuple<std::size_t, std::size_t, std::uint32_t>> found;
    for (const auto& [key, value] : keys)
        for (std::size_t at = text.find(key); at != std::string_view::npos; at = text.find(key, at + 1))
            found.emplace_back(at, key.size(), value);
    std::sort(found.begin(), found.end());
    values out;
    for (const auto& hit : found) out.push_back(std::get<2>(hit));
    return out;
}

void fuzz_builder(std::span<const std::uint8_t> data) {
    const std::string_view input(reinterpret_cast<const char*>(data.data()), data.size());
    key_map keys;
    for (std::size_t start = 0; start < input.size();) {
        std::size_t end = input.find('\0', start);
        if (end == std::string_view::npos) end = input.size();
        if (end > start) keys.emplace(input.substr(start, end - start), static_cast<std::uint32_t>(start * 2654435761u) >> 1);
        start = end + 1;
    }
    const auto image = dawg_lite::build_dictionary_image({keys.begin(), keys.end()});
    const auto dictionary = dawg_lite::DawgDictionary::load(image);
    check(dictionary.has_value());
    for (const auto& [key, value] : keys) {
        const values prefix = dictionary->prefix_values(key);
        check(!prefix.empty() && prefix.back() == value);
    }
    // Every offset of the input, inside keys and across the NULs between them: nothing extra turns up.
    check(dictionary->substring_values(input) == oracle_substring_values(keys, input));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::span<const std::uint8_t> rest(data + 1, size - 1);
    if (data[0] % 2 == 0)
        fuzz_reader(rest);
    else
        fuzz_builder(rest);
    return 0;
}
