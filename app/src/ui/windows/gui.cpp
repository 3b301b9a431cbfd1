/*
 * Opens each window with the one configuration and the text table of the chosen language, and
 * wires each prompt to a controller. Each prompt controller is held by a shared_ptr captured in
 * the handler lambda, so it lives as long as the prompt keeps that handler. strings_ refers to a
 * static table, so keeping the reference stays valid for the whole run.
 */
#include "ui/windows/gui.h"

#include "ui/yes_no_controller.h"

#include <utility>

#include <windows.h>

namespace switcher {

gui::gui(ui_config config, ui_language language) : config_(std::move(config)), strings_(strings_for(language)) {}

std::unique_ptr<dashboard_window> gui::open_dashboard(dashboard_flags flags,
                                                      dashboard_controller::action_callable on_action) const {
    return dashboard_window::open(config_, strings_, flags, std::move(on_action));
}

std::unique_ptr<prompt_window> gui::open_singleshift_offer(std::function<void(bool)> on_answer) const {
    auto controller = std::make_shared<yes_no_controller>(std::move(on_answer));
    prompt_texts texts{strings_.offer_title,
                       std::string(strings_.singleshift_before) + strings_.singleshift_bold + strings_.singleshift_after,
                       strings_.singleshift_accept, strings_.singleshift_decline};
    return prompt_window::open(config_, strings_, std::move(texts),
                               [controller](std::string_view name, const script_arguments& arguments, script_view& view) {
                                   return controller->handle(name, arguments, view);
                               });
}

std::unique_ptr<prompt_window> gui::open_update_prompt(const std::string& offered_version, const std::string& install_url,
                                                       std::function<void(UpdateResult)> on_result) const {
    auto controller =
        std::make_shared<update_offer_controller>(config_, offered_version, install_url, std::move(on_result));
    prompt_texts texts{strings_.update_title,
                       std::string(strings_.update_available) + offered_version_suffix(offered_version, config_.flavor) +
                           "\n\n" + strings_.update_body,
                       strings_.update_accept, strings_.update_decline};
    // Read from the controller, so an empty install_url has already become the configured update
    // page before the prompt gets its link.
    const std::string link = controller->install_url();
    return prompt_window::open(config_, strings_, std::move(texts),
                               [controller](std::string_view name, const script_arguments& arguments, script_view& view) {
                                   return controller->handle(name, arguments, view);
                               },
                               link);
}

std::unique_ptr<notice_window> gui::open_notice(bool enabled) const { return notice_window::open(config_, strings_, enabled); }

ui_language user_interface_language() { return ui_language_for(GetUserDefaultUILanguage()); }

}  // namespace switcher
