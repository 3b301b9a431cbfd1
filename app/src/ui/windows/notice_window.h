#pragma once
// The short notice that both Shift keys turned automatic correction on or off: topmost at the
// bottom right of the work area, it takes no keyboard focus and closes itself 3 s after it appeared.
// A second toggle while it shows only changes its text.

#include "ui/windows/ui_window.h"

#include <memory>

namespace switcher {

class notice_window final : public ui_window {
public:
    static std::unique_ptr<notice_window> open(const ui_config& config, const ui_strings& strings, bool enabled);
    // The text follows the latest state.
    void set_state(bool enabled);

private:
    notice_window(const ui_config& config, const ui_strings& strings) : ui_window(config, strings) {}
    LRESULT on_message(UINT message, WPARAM wparam, LPARAM lparam) override;
    void layout() override {}
    void paint(HDC dc) override;

    bool enabled_ = true;
};

}  // namespace switcher
