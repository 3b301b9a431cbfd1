#pragma once
// Lays a minimal DAWG out as a double array of units (layout in "dawg_lite/unit.h").
//
// A node is placed by choosing a base: its value goes to the unit at base (label 0 position)
// and the node reached by byte b to the unit at base XOR b, and every unit that stands for the
// node stores its own index XOR base as offset. A node shared by several parents keeps one
// base: each parent's unit for it just points there, as long as the offset has an encoding.
// No two placed nodes share a base, which is what makes "label matches" enough to prove a
// transition without a parent check.

#include "dawg_lite/minimal_dawg.h"

#include <cstdint>
#include <vector>

namespace dawg_lite::detail {

// Offsets of 2^21 and more only arise in arrays of millions of units. Tests reach them cheaply by
// leaving a stretch of empty units after the first few nodes, as if the array had grown that far
// in between; every placement after it follows the same rules as in a really large array.
struct pack_options {
    std::uint32_t nodes_before_gap = 0;
    std::uint32_t gap_blocks = 0;  // 256 units each; 0 = no gap
};

// The unit array, trailing unused units trimmed. Throws std::length_error when the array would
// outgrow what offsets can address (2^29 units).
std::vector<std::uint32_t> pack_double_array(const minimal_dawg& dawg, const pack_options& options = {});

}  // namespace dawg_lite::detail
