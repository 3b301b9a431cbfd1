#pragma once
// The program's face: opens the dashboard, the Single Shift offer, the update offer and the
// two-Shift notice with one configuration and the texts of the user's interface language. Each
// window it returns belongs to the caller, who keeps it while its native window lives.

#include "ui/dashboard_controller.h"
#include "ui/ui_config.h"
#include "ui/ui_strings.h"
#include "ui/update_offer_controller.h"
#include "ui/windows/dashboard_window.h"
#include "ui/windows/notice_window.h"
#include "ui/windows/prompt_window.h"

#include <functional>
#include <memory>
#include <string>

namespace switcher {

class gui {
public:
    gui(ui_config config, ui_language language);

    std::unique_ptr<dashboard_window> open_dashboard(dashboard_flags flags,
                                                     dashboard_controller::action_callable on_action) const;
    // The Single Shift offer; `on_answer` gets the user's answer once.
    std::unique_ptr<prompt_window> open_singleshift_offer(std::function<void(bool)> on_answer) const;
    // The offer of `offered_version`; an empty `install_url` means the configured update page.
    std::unique_ptr<prompt_window> open_update_prompt(const std::string& offered_version, const std::string& install_url,
                                                      std::function<void(UpdateResult)> on_result) const;
    std::unique_ptr<notice_window> open_notice(bool enabled) const;

    const ui_config& config() const noexcept { return config_; }
    const ui_strings& strings() const noexcept { return strings_; }

private:
    ui_config config_;
    const ui_strings& strings_;
};

// The language of the user's Windows interface.
ui_language user_interface_language();

}  // namespace switcher
