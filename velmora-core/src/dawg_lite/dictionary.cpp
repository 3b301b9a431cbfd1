#include "dawg_lite/dictionary.h"

#include "dawg_lite/unit.h"

#include <utility>

namespace dawg_lite {

namespace {

std::uint32_t read_u32_le(const std::uint8_t* p) noexcept {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// Walks from the root along `bytes`, appending the value of every key passed on the way.
// Every index is checked against the array: a damaged image only shortens the walk.
void walk_prefixes(const std::uint32_t* units, std::size_t count, std::string_view bytes,
                   std::vector<std::uint32_t>& out) {
    if (count == 0) return;
    std::size_t node = 0;
    std::uint32_t node_unit = units[0];
    for (const char c : bytes) {
        const auto byte = static_cast<std::uint8_t>(c);
        // Byte 0 is no label: the slot it would lead to is a node's value slot or an empty
        // unit (label 0), and stepping there would let a NUL be skipped inside a key.
        if (byte == 0) return;
        const std::size_t next = node ^ unit::offset(node_unit) ^ byte;
        if (next >= count) return;
        const std::uint32_t next_unit = units[next];
        if (unit::label(next_unit) != byte) return;
        node = next;
        node_unit = next_unit;
        if (unit::has_value(node_unit)) {
            const std::size_t value_index = node ^ unit::offset(node_unit);
            if (value_index < count) out.push_back(unit::value(units[value_index]));
        }
    }
}

}  // namespace

DawgDictionary::DawgDictionary(std::vector<std::uint32_t> units, std::uint32_t declared_unit_count) noexcept
    : units_(std::move(units)), declared_unit_count_(declared_unit_count) {}

std::optional<DawgDictionary> DawgDictionary::load(std::span<const std::uint8_t> image) {
    if (image.size() < 4) return std::nullopt;
    const std::uint32_t declared = read_u32_le(image.data());
    std::vector<std::uint32_t> units((image.size() - 4) / 4);
    for (std::size_t i = 0; i < units.size(); ++i) units[i] = read_u32_le(image.data() + 4 + 4 * i);
    return DawgDictionary(std::move(units), declared);
}

std::vector<std::uint32_t> DawgDictionary::prefix_values(std::string_view bytes) const {
    std::vector<std::uint32_t> out;
    append_prefix_values(bytes, out);
    return out;
}

std::vector<std::uint32_t> DawgDictionary::substring_values(std::string_view bytes) const {
    std::vector<std::uint32_t> out;
    append_substring_values(bytes, out);
    return out;
}

void DawgDictionary::append_prefix_values(std::string_view bytes, std::vector<std::uint32_t>& out) const {
    walk_prefixes(units_.data(), units_.size(), bytes, out);
}

void DawgDictionary::append_substring_values(std::string_view bytes, std::vector<std::uint32_t>& out) const {
    for (std::size_t start = 0; start < bytes.size(); ++start)
        walk_prefixes(units_.data(), units_.size(), bytes.substr(start), out);
}

std::uint32_t DawgDictionary::declared_unit_count() const noexcept { return declared_unit_count_; }

std::size_t DawgDictionary::unit_count() const noexcept { return units_.size(); }

}  // namespace dawg_lite
