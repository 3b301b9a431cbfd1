/*
 * Reads a dictionary image, a little-endian 32-bit count followed by 32-bit units, and counts the
 * keys reachable from unit 0 in one depth-first walk. A child is found by XOR-ing the node index
 * with its unit's offset and the label. Each finished node keeps its key count, so a node reached
 * again adds that count instead of being walked again.
 */
#include "dictionary_stats.h"

#include "dawg_lite/unit.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace velmora_tool {

namespace {

// Little-endian; the caller keeps at + 3 inside bytes.
std::uint32_t read_u32(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
           static_cast<std::uint32_t>(bytes[at + 2]) << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

// Clamps instead of wrapping: max - 1 plus 5 gives max.
std::uint64_t saturating_add(std::uint64_t a, std::uint64_t b) {
    return a > std::numeric_limits<std::uint64_t>::max() - b ? std::numeric_limits<std::uint64_t>::max() : a + b;
}

}  // namespace

dictionary_stats count_dictionary(std::span<const std::uint8_t> image) {
    namespace unit = dawg_lite::unit;
    dictionary_stats stats;
    if (image.size() < 4) return stats;
    stats.declared_units = read_u32(image, 0);
    // Trailing bytes short of a whole unit are dropped: an 11-byte image holds (11 - 4) / 4 = 1
    // unit. declared_units is only reported, never used to size the walk.
    std::vector<std::uint32_t> units((image.size() - 4) / 4);
    for (std::size_t i = 0; i < units.size(); ++i) units[i] = read_u32(image, 4 + 4 * i);
    stats.units = units.size();
    if (units.empty()) return stats;

    const auto child = [&](std::size_t node, unsigned label) -> std::size_t {
        const std::size_t next = node ^ unit::offset(units[node]) ^ label;
        // A child index out of range, or one whose unit carries another label, is no transition;
        // units.size() stands for "none".
        return next < units.size() && unit::label(units[next]) == label ? next : units.size();
    };

    // Iterative depth-first walk (a damaged image may be as deep as it is long). keys[i] is the
    // number of keys that pass through node i, counting the one ending there.
    enum : std::uint8_t { unseen, open, done };
    std::vector<std::uint8_t> state(units.size(), unseen);
    std::vector<std::uint64_t> keys(units.size(), 0);
    struct Frame {
        std::size_t node;
        unsigned next_label;
    };
    // The walk starts at the root with label 1, so label 0 is never tried as a transition.
    std::vector<Frame> stack{{0, 1}};
    state[0] = open;
    while (!stack.empty()) {
        Frame& frame = stack.back();
        if (frame.next_label <= 255) {
            // Tries one label per pass, and frame is fetched afresh on the next pass, because
            // push_back may reallocate the stack and leave the reference dangling.
            const std::size_t next = child(frame.node, frame.next_label++);
            if (next == units.size()) continue;
            if (state[next] == unseen) {
                state[next] = open;
                stack.push_back({next, 1});
            } else if (state[next] == done) {
                keys[frame.node] = saturating_add(keys[frame.node], keys[next]);
            } else {
                stats.damaged = true;  // a cycle: count nothing through it
            }
            continue;
        }
        const std::size_t node = frame.node;
        // A value on a node ends one key there; a value on the root is not counted.
        if (node != 0 && unit::has_value(units[node])) keys[node] = saturating_add(keys[node], 1);
        state[node] = done;
        stack.pop_back();
        // Hands the finished node's total to the node that first reached it.
        if (!stack.empty()) keys[stack.back().node] = saturating_add(keys[stack.back().node], keys[node]);
    }
    stats.keys = keys[0];
    return stats;
}

}  // namespace velmora_tool
