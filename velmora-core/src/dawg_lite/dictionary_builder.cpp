/*
 * Checks every (key, value) pair, sorts them and rejects duplicate keys, then builds a minimal
 * DAWG, packs it into a double array and writes the unit count and units as little-endian 32-bit
 * words, the image DawgDictionary::load reads.
 */
#include "dawg_lite/dictionary_builder.h"

#include "dawg_lite/double_array_packer.h"
#include "dawg_lite/minimal_dawg.h"
#include "dawg_lite/unit.h"

#include <algorithm>
#include <stdexcept>

namespace dawg_lite {

namespace {

// Rejects what lookups or the unit layout cannot hold: an empty key, a NUL byte (a walk never
// follows one) or a value above value_mask.
void check_entry(const std::string& key, std::uint32_t value) {
    if (key.empty()) throw std::invalid_argument("dictionary key is empty");
    if (key.find('\0') != std::string::npos) throw std::invalid_argument("dictionary key contains a NUL byte");
    if (value > unit::value_mask) throw std::invalid_argument("dictionary value does not fit in 31 bits");
}

void append_u32_le(std::vector<std::uint8_t>& out, std::uint32_t v) {
    // Least significant byte first, the order the loader's read_u32_le expects.
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

}  // namespace

std::vector<std::uint8_t> build_dictionary_image(std::vector<std::pair<std::string, std::uint32_t>> entries) {
    for (const auto& [key, value] : entries) check_entry(key, value);

    // std::string orders bytes as unsigned, which is the order the automaton is built in; sorting
    // by key alone leaves the output independent of the input order.
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // Sorting puts equal keys side by side, so one adjacent scan finds any duplicate, even one
    // with a different value.
    const auto duplicate =
        std::adjacent_find(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first == b.first; });
    if (duplicate != entries.end()) throw std::invalid_argument("dictionary key occurs twice");

    const std::vector<std::uint32_t> units = detail::pack_double_array(detail::build_minimal_dawg(entries));

    std::vector<std::uint8_t> image;
    image.reserve(4 + 4 * units.size());
    // The head count is the packed size, so declared and loaded counts agree for images built
    // here.
    append_u32_le(image, static_cast<std::uint32_t>(units.size()));
    for (const std::uint32_t u : units) append_u32_le(image, u);
    return image;
}

}  // namespace dawg_lite
