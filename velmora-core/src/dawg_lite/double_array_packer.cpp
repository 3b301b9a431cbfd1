#include "dawg_lite/double_array_packer.h"

#include "dawg_lite/unit.h"

#include <cstddef>
#include <limits>
#include <stdexcept>
#include <utility>

namespace dawg_lite::detail {

namespace {

constexpr std::uint32_t none = std::numeric_limits<std::uint32_t>::max();
constexpr std::uint32_t block_size = 256;
// Free units are only searched in the newest blocks: older holes are given up so that finding
// a base stays cheap; a handful of blocks already fills nearly every hole.
constexpr std::uint32_t open_block_count = 16;
// Indexes must stay below this so that index XOR base always fits the offset field.
constexpr std::uint32_t unit_limit = unit::offset_limit;

constexpr std::uint8_t occupied_flag = 1;
constexpr std::uint8_t used_base_flag = 2;

class packer {
public:
    packer(const minimal_dawg& dawg, const pack_options& options)
        : dawg_(dawg), options_(options), base_of_(dawg.nodes.size(), none) {}

    std::vector<std::uint32_t> run() {
        add_block();
        reserve(0);  // the root's unit: label 0, no value
        std::vector<std::pair<std::uint32_t, std::uint32_t>> pending{{0, dawg_.root}};  // (unit, node)
        while (!pending.empty()) {
            const auto [index, node] = pending.back();
            pending.pop_back();
            place(index, node, pending);
        }
        std::size_t used = units_.size();
        while (used > 1 && (state_[used - 1] & occupied_flag) == 0) --used;
        units_.resize(used);
        return std::move(units_);
    }

private:
    // Gives the node behind unit `index` its children, or points the unit at the node's
    // earlier placement. Children still to be placed are pushed onto `pending`.
    void place(std::uint32_t index, std::uint32_t node_id,
               std::vector<std::pair<std::uint32_t, std::uint32_t>>& pending) {
        const dawg_node& node = dawg_.nodes[node_id];
        if (!node.ends_key && node.arc_count == 0) return;  // only the root of an empty set

        const std::uint32_t earlier = base_of_[node_id];
        if (earlier != none && unit::is_encodable_offset(index ^ earlier)) {
            set_offset(index, index ^ earlier);
            return;
        }

        labels_.clear();
        if (node.ends_key) labels_.push_back(0);
        for (std::uint32_t a = 0; a < node.arc_count; ++a) labels_.push_back(dawg_.arcs[node.first_arc + a].label);

        const std::uint32_t base = find_base(index);
        state_[base] |= used_base_flag;
        base_of_[node_id] = base;
        set_offset(index, index ^ base);

        if (node.ends_key) {
            reserve(base);
            units_[base] = unit::make_leaf(node.value);
        }
        for (std::uint32_t a = 0; a < node.arc_count; ++a) {
            const dawg_arc& arc = dawg_.arcs[node.first_arc + a];
            const std::uint32_t child = base ^ arc.label;
            reserve(child);
            units_[child] = arc.label | (dawg_.nodes[arc.target].ends_key ? unit::has_value_bit : 0u);
        }
        // Reverse order so that children are laid out by ascending label, depth first.
        for (std::uint32_t a = node.arc_count; a-- > 0;) {
            const dawg_arc& arc = dawg_.arcs[node.first_arc + a];
            pending.emplace_back(base ^ arc.label, arc.target);
        }
        if (++placed_nodes_ == options_.nodes_before_gap && options_.gap_blocks > 0) skip_gap();
    }

    void skip_gap() {
        while (first_open_block_ < units_.size() / block_size) close_block(first_open_block_++);
        const std::size_t start = units_.size();
        if (unit_limit - start < std::size_t{options_.gap_blocks} * block_size)
            throw std::length_error("dictionary too large for its offset encoding");
        const std::size_t size = start + std::size_t{options_.gap_blocks} * block_size;
        units_.resize(size, 0);
        state_.resize(size, 0);
        next_free_.resize(size, none);
        prev_free_.resize(size, none);
        first_open_block_ = static_cast<std::uint32_t>(size / block_size);
    }

    void set_offset(std::uint32_t index, std::uint32_t offset) {
        const std::uint32_t u = units_[index];
        const auto encoded = unit::make_node(static_cast<std::uint8_t>(u & 0xFFu), unit::has_value(u), offset);
        // The base search only accepts encodable offsets; failing here means a packing bug, and
        // an image with a wrong offset would answer wrongly without any sign of damage.
        if (!encoded) throw std::length_error("dictionary offset cannot be encoded");
        units_[index] = *encoded;
    }

    // A base for labels_ whose offset from `index` has an encoding: the first that fits among
    // the open blocks' free units, else one in a new block.
    std::uint32_t find_base(std::uint32_t index) {
        if (free_head_ != none) {
            std::uint32_t u = free_head_;
            do {
                const std::uint32_t base = u ^ labels_[0];
                if (fits(base, index)) return base;
                u = next_free_[u];
            } while (u != free_head_);
        }
        const std::uint32_t block_start = add_block();
        // Same low byte as the index: the offset is then a multiple of 256, encodable at any distance.
        return block_start | (index & 0xFFu);
    }

    bool fits(std::uint32_t base, std::uint32_t index) const {
        if ((state_[base] & used_base_flag) != 0 || !unit::is_encodable_offset(index ^ base)) return false;
        for (const std::uint8_t label : labels_)
            if ((state_[base ^ label] & occupied_flag) != 0) return false;
        return true;
    }

    std::uint32_t add_block() {
        const auto start = static_cast<std::uint32_t>(units_.size());
        if (unit_limit - start < block_size) throw std::length_error("dictionary too large for its offset encoding");
        const std::size_t size = std::size_t{start} + block_size;
        units_.resize(size, 0);
        state_.resize(size, 0);
        next_free_.resize(size, none);
        prev_free_.resize(size, none);
        for (std::uint32_t u = start; u < start + block_size; ++u) link_free(u);
        if (start / block_size - first_open_block_ >= open_block_count) close_block(first_open_block_++);
        return start;
    }

    void close_block(std::uint32_t block) {
        const std::uint32_t start = block * block_size;
        for (std::uint32_t u = start; u < start + block_size; ++u)
            if ((state_[u] & occupied_flag) == 0) unlink_free(u);
    }

    void reserve(std::uint32_t u) {
        state_[u] |= occupied_flag;
        unlink_free(u);
    }

    // The free list is circular; new units go to its end so the search fills older holes first.
    void link_free(std::uint32_t u) {
        if (free_head_ == none) {
            next_free_[u] = prev_free_[u] = u;
            free_head_ = u;
            return;
        }
        const std::uint32_t tail = prev_free_[free_head_];
        next_free_[tail] = u;
        prev_free_[u] = tail;
        next_free_[u] = free_head_;
        prev_free_[free_head_] = u;
    }

    void unlink_free(std::uint32_t u) {
        if (next_free_[u] == none) return;  // not listed: already taken, or in a closed block
        if (next_free_[u] == u) {
            free_head_ = none;
        } else {
            next_free_[prev_free_[u]] = next_free_[u];
            prev_free_[next_free_[u]] = prev_free_[u];
            if (free_head_ == u) free_head_ = next_free_[u];
        }
        next_free_[u] = prev_free_[u] = none;
    }

    const minimal_dawg& dawg_;
    const pack_options options_;
    std::uint32_t placed_nodes_ = 0;
    std::vector<std::uint32_t> units_;
    std::vector<std::uint8_t> state_;
    std::vector<std::uint32_t> next_free_, prev_free_;
    std::uint32_t free_head_ = none;
    std::uint32_t first_open_block_ = 0;
    std::vector<std::uint32_t> base_of_;  // per DAWG node: the base of its latest placement
    std::vector<std::uint8_t> labels_;    // labels of the node being placed, ascending (0 = its value)
};

}  // namespace

std::vector<std::uint32_t> pack_double_array(const minimal_dawg& dawg, const pack_options& options) {
    return packer(dawg, options).run();
}

}  // namespace dawg_lite::detail
