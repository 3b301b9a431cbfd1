#pragma once
// The minimal acyclic automaton of a sorted key set, the intermediate form between the
// builder's input and the packed double array. Two nodes are one node exactly when the same
// suffixes with the same values lead out of them, so shared word endings are stored once.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace dawg_lite::detail {

struct dawg_arc {
    std::uint8_t label = 0;  // 1..255
    std::uint32_t target = 0;
};

struct dawg_node {
    std::uint32_t first_arc = 0;  // the node's arcs are arcs[first_arc, first_arc + arc_count), by label
    std::uint32_t arc_count = 0;
    bool ends_key = false;
    std::uint32_t value = 0;  // meaningful when ends_key
};

struct minimal_dawg {
    std::vector<dawg_node> nodes;
    std::vector<dawg_arc> arcs;
    std::uint32_t root = 0;
};

// `entries` must be sorted by key bytes (unsigned), without duplicates, keys non-empty and
// free of NUL bytes; the builder checks all of that before calling.
minimal_dawg build_minimal_dawg(const std::vector<std::pair<std::string, std::uint32_t>>& entries);

}  // namespace dawg_lite::detail
