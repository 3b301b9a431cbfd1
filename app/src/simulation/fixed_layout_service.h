#pragma once
// A layout service over a fixed list of layouts that answers at once: no watcher thread and no
// registry. The switch hotkey cycles through the layouts in list order, and the sort order says
// the same. The simulated desktop's service.

#include "layouts/layout_service.h"

namespace switcher {

class fixed_layout_service final : public ILayoutService {
public:
    explicit fixed_layout_service(layout_list layouts);

    layout_list layouts() const override { return layouts_; }
    bool copy_layouts_if_changed(layout_list& into) const override;
    // Forward steps in list order; 1 when either layout is 0 or not in the list.
    int switch_distance(libkeyboard::hkl_t from, libkeyboard::hkl_t to) const override;
    // Each layout's language identifier ("%08x") at its list position.
    sort_order_map sort_order() const override { return sort_order_; }
    bool is_installed(libkeyboard::hkl_t hkl) const override;
    void refresh() override {}

private:
    layout_list layouts_;
    sort_order_map sort_order_;
};

}  // namespace switcher
