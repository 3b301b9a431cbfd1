#pragma once
// The dashboard's logic, apart from how it is drawn: what it pushes to its view when it loads, and
// what the user's toggles become. Each toggle is one settings action with only its own field set.

#include "actions/actions.h"
#include "ui/script_call.h"
#include "ui/ui_config.h"

#include <functional>
#include <string>
#include <string_view>

namespace switcher {

struct dashboard_flags {
    bool auto_switch = true;
    bool single_shift = true;
    bool ai = true;
};

class dashboard_controller {
public:
    using action_callable = std::function<void(const Action*)>;

    dashboard_controller(ui_config config, dashboard_flags flags, action_callable on_action);

    // "on_load" (0 arguments) pushes the version, the three flags, the accent colour and the four
    // pages, in that order; "on_dismiss" (0) does nothing; "did_toggle_autoswitch",
    // "did_toggle_singleshift", "did_toggle_ai" (1 flag) hand on one action; "report_analytics_event"
    // (2) is accepted and sends nothing anywhere. Anything else is not handled.
    call_result handle(std::string_view name, const script_arguments& arguments, script_view& view);

    const ui_config& config() const noexcept { return config_; }
    const dashboard_flags& flags() const noexcept { return flags_; }

private:
    ui_config config_;
    dashboard_flags flags_;
    action_callable on_action_;
};

// "v. 2026.09.24" for "2026.09.24.1": the first three parts, the last two with two digits, then a
// blank and the flavor when there is one.
std::string version_label(const std::string& version, const std::string& flavor);

// "Velmora  Switcher" (two blanks), then two blanks and the flavor in capitals when there is one.
std::string title_text(const std::string& flavor);

// The header's title is black on an accent colour whose brightness (r·299 + g·587 + b·114) / 1000
// is at least 186, white otherwise. Colours are "#rrggbb" or "#rgb"; anything else counts as dark.
bool dark_title_on(const std::string& accent_color);

// The accent colour's red, green and blue; a colour that cannot be read is the default gold.
struct rgb_colour {
    unsigned char red, green, blue;
};
rgb_colour parse_colour(const std::string& colour);

}  // namespace switcher
