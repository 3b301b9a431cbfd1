/*
 * Builds a minimal acyclic automaton from sorted key/value entries in one pass, keeping only the
 * path of the latest key open. Each new key first freezes the part of the previous path that it
 * does not share. Each frozen node is hashed into an open-addressing table and is either merged
 * with an equal node already stored or appended to the flat node and arc arrays. Deeper nodes are
 * frozen before their parent, so a parent's arc targets are final when it is hashed and compared;
 * the root is frozen last, in finish.
 */
#include "dawg_lite/minimal_dawg.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <span>

namespace dawg_lite::detail {

namespace {

// Marks both an empty hash slot and an arc whose target node is not frozen yet.
constexpr std::uint32_t no_node = std::numeric_limits<std::uint32_t>::max();

std::uint64_t mix(std::uint64_t x) noexcept {
    x ^= x >> 30;
    x *= 0xBF58'476D'1CE4'E5B9ull;
    x ^= x >> 27;
    x *= 0x94D0'49BB'1331'11EBull;
    x ^= x >> 31;
    return x;
}

// Nodes that end no key all start from the same seed whatever their value; each arc then folds in
// its label and target in order, so the same arcs in another order hash differently.
std::uint64_t node_hash(bool ends_key, std::uint32_t value, std::span<const dawg_arc> arcs) noexcept {
    std::uint64_t h = mix(ends_key ? (std::uint64_t{1} << 32 | value) : 0);
    for (const dawg_arc& arc : arcs) h = mix(h ^ (std::uint64_t{arc.label} << 32 | arc.target));
    return h;
}

bool same_arcs(std::span<const dawg_arc> a, std::span<const dawg_arc> b) noexcept {
    // The four-iterator form also requires both spans to have the same number of arcs.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const dawg_arc& x, const dawg_arc& y) { return x.label == y.label && x.target == y.target; });
}

// A node still on the path of the last key: its last arc's target is not final yet.
struct open_node {
    std::vector<dawg_arc> arcs;
    bool ends_key = false;
    std::uint32_t value = 0;
};

// Builds the automaton key by key (keys in order): when a key leaves the previous key's path,
// the part of the path it leaves can no longer change and is replaced by its registered twin,
// or registered itself when it has none.
class dawg_builder {
public:
    explicit dawg_builder(std::size_t expected_nodes) {
        std::size_t capacity = 1024;
        while (capacity < expected_nodes * 2) capacity *= 2;
        table_.assign(capacity, no_node);
        // Depth 0 holds the root, which exists before any key is added.
        path_.resize(1);
    }

    void add(std::string_view key, std::uint32_t value, std::size_t common_prefix) {
        // Example: after "card", adding "care" with prefix 3 freezes the node after 'd' and stores
        // its id in the 'd' arc of path_[3]; 'e' is then added to path_[3] as a new arc after 'd',
        // since keys are sorted.
        close_path_down_to(common_prefix);
        for (std::size_t k = common_prefix; k < key.size(); ++k) {
            // The target stays no_node until the node below is frozen.
            path_[k].arcs.push_back({static_cast<std::uint8_t>(key[k]), no_node});
            open_next();
        }
        path_[depth_].ends_key = true;
        path_[depth_].value = value;
    }

    minimal_dawg finish() {
        close_path_down_to(0);
        dawg_.root = register_node(path_[0]);
        return std::move(dawg_);
    }

private:
    void open_next() {
        ++depth_;
        // Entries of path_ are reused and only ever added, so their arc vectors keep their
        // capacity from key to key.
        if (depth_ == path_.size()) path_.emplace_back();
        open_node& node = path_[depth_];
        node.arcs.clear();
        node.ends_key = false;
        node.value = 0;
    }

    void close_path_down_to(std::size_t depth) {
        // Deepest node first: each frozen node's id goes into its parent's last arc, the arc that
        // led to it.
        for (; depth_ > depth; --depth_) path_[depth_ - 1].arcs.back().target = register_node(path_[depth_]);
    }

    std::uint32_t register_node(const open_node& node) {
        const std::size_t mask = table_.size() - 1;
        std::size_t slot = static_cast<std::size_t>(node_hash(node.ends_key, node.value, node.arcs)) & mask;
        // Linear probing; a stored node equal in ends_key, value and arcs is returned instead of a
        // new one, which is how shared suffixes are stored once.
        for (; table_[slot] != no_node; slot = (slot + 1) & mask) {
            const dawg_node& twin = dawg_.nodes[table_[slot]];
            if (twin.ends_key == node.ends_key && twin.value == node.value &&
                same_arcs(std::span(dawg_.arcs).subspan(twin.first_arc, twin.arc_count), node.arcs))
                return table_[slot];
        }
        const auto id = static_cast<std::uint32_t>(dawg_.nodes.size());
        dawg_.nodes.push_back({static_cast<std::uint32_t>(dawg_.arcs.size()), static_cast<std::uint32_t>(node.arcs.size()),
                               node.ends_key, node.ends_key ? node.value : 0});
        dawg_.arcs.insert(dawg_.arcs.end(), node.arcs.begin(), node.arcs.end());
        table_[slot] = id;
        // Keeps the table at most half full, so probing always reaches an empty slot.
        if (dawg_.nodes.size() * 2 > table_.size()) grow_table();
        return id;
    }

    void grow_table() {
        std::vector<std::uint32_t> old(table_.size() * 2, no_node);
        // After the swap, table_ is the doubled, empty table and old holds the previous slots.
        old.swap(table_);
        const std::size_t mask = table_.size() - 1;
        for (const std::uint32_t id : old) {
            if (id == no_node) continue;
            const dawg_node& n = dawg_.nodes[id];
            // The hash is recomputed from the stored node, because slots keep only ids.
            std::size_t slot = static_cast<std::size_t>(
                                   node_hash(n.ends_key, n.value, std::span(dawg_.arcs).subspan(n.first_arc, n.arc_count))) &
                               mask;
            while (table_[slot] != no_node) slot = (slot + 1) & mask;
            table_[slot] = id;
        }
    }

    minimal_dawg dawg_;
    std::vector<std::uint32_t> table_;  // open addressing over node ids, for finding a node's twin
    std::vector<open_node> path_;       // path_[0] is the root; path_[depth_] the last key's end
    // Depth of the last key's end node, which equals that key's length.
    std::size_t depth_ = 0;
};

std::size_t common_prefix_length(std::string_view a, std::string_view b) noexcept {
    const auto [ia, ib] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    // Bytes are compared only for equality, so the signedness of char does not matter.
    return static_cast<std::size_t>(ia - a.begin());
}

}  // namespace

minimal_dawg build_minimal_dawg(const std::vector<std::pair<std::string, std::uint32_t>>& entries) {
    dawg_builder builder(entries.size());
    std::string_view previous;
    for (const auto& [key, value] : entries) {
        // previous views a string inside entries, which stays alive throughout; the first key is
        // compared with the empty view and shares nothing.
        builder.add(key, value, common_prefix_length(previous, key));
        previous = key;
    }
    // With no entries, the result holds just the root, with no arcs.
    return builder.finish();
}

}  // namespace dawg_lite::detail
