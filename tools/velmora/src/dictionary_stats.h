#pragma once
// Figures of a dictionary image for inspection: its units and the number of keys it holds.

#include <cstddef>
#include <cstdint>
#include <span>

namespace velmora_tool {

struct dictionary_stats {
    std::uint32_t declared_units = 0;  // the count written at the head of the image
    std::size_t units = 0;             // the units the image really holds
    std::uint64_t keys = 0;            // keys reachable from the root
    bool damaged = false;              // the graph has a cycle, which no built image has
};

// Counts keys by walking the graph once: the number of keys below a node is memoised, so shared
// suffixes are not walked again. Never fails: a damaged image (cycles, transitions out of range)
// still gives figures, and an image under 4 bytes has no units and no keys.
dictionary_stats count_dictionary(std::span<const std::uint8_t> image);

}  // namespace velmora_tool
