/*
 * Answers layout queries from the list given at construction. The sort order is computed once.
 * Membership and switch distance are linear scans. A caller's list is overwritten only when it
 * differs from the fixed one.
 */
#include "simulation/fixed_layout_service.h"

#include <utility>

namespace switcher {

fixed_layout_service::fixed_layout_service(layout_list layouts) : layouts_(std::move(layouts)) {
    for (std::size_t i = 0; i < layouts_.size(); ++i) {
        sort_order_.emplace(sort_key_of_language(libkeyboard::language_id_of(layouts_[i]->hkl())), static_cast<std::int32_t>(i));
    }
}

bool fixed_layout_service::copy_layouts_if_changed(layout_list& into) const {
    if (into == layouts_) {
        return false;
    }
    into = layouts_;
    return true;
}

int fixed_layout_service::switch_distance(libkeyboard::hkl_t from, libkeyboard::hkl_t to) const {
    if (from == to) {
        return 0;
    }
    int from_index = -1;
    int to_index = -1;
    for (std::size_t i = 0; i < layouts_.size(); ++i) {
        // Should an HKL appear twice, the later position is the one kept.
        if (layouts_[i]->hkl() == from) from_index = static_cast<int>(i);
        if (layouts_[i]->hkl() == to) to_index = static_cast<int>(i);
    }
    if (from_index < 0 || to_index < 0) {
        return 1;
    }
    const int count = static_cast<int>(layouts_.size());
    // Wraps the index difference into [0, count). With 3 layouts, going from index 2 to index 0
    // gives ((0 - 2) % 3 + 3) % 3 = 1 step.
    return ((to_index - from_index) % count + count) % count;
}

bool fixed_layout_service::is_installed(libkeyboard::hkl_t hkl) const {
    for (const auto& layout : layouts_) {
        if (layout->hkl() == hkl) return true;
    }
    return false;
}

}  // namespace switcher
