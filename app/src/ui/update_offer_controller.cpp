/*
 * Drives the update offer. on_load pushes the offered version with the flavor, then the install
 * page, to the view. on_accept or on_decline becomes at most one report to the callback. An empty
 * install URL is replaced by the configured update page when the controller is built.
 */
#include "ui/update_offer_controller.h"

#include <utility>

namespace switcher {

update_offer_controller::update_offer_controller(ui_config config, std::string offered_version,
                                                 std::string install_url, std::function<void(UpdateResult)> on_result)
    : config_(std::move(config)),
      offered_version_(std::move(offered_version)),
      install_url_(install_url.empty() ? config_.update_url : std::move(install_url)),
      on_result_(std::move(on_result)) {}

call_result update_offer_controller::handle(std::string_view name, const script_arguments& arguments,
                                            script_view& view) {
    // Every known call takes no arguments, so any argument makes the call not handled, whatever
    // its name.
    if (!arguments.empty()) return call_result::not_handled;
    if (name == "on_load") {
        view.call("API.set_version", {offered_version_, config_.flavor});
        view.call("API.set_update_url", {install_url_});
        return call_result::handled;
    }
    if (name == "on_accept") {
        report(UpdateResult::accepted);
        return call_result::handled;
    }
    if (name == "on_decline") {
        report(UpdateResult::declined);
        return call_result::handled;
    }
    return call_result::not_handled;
}

void update_offer_controller::report(UpdateResult result) {
    // Latches on the first answer: a later accept or decline is dropped, and an empty callback is
    // skipped.
    if (reported_) return;
    reported_ = true;
    if (on_result_) on_result_(result);
}

std::string offered_version_suffix(const std::string& version, const std::string& flavor) {
    const std::string dash = "\xE2\x80\x93";  // en dash
    return flavor.empty() ? " " + dash + " " + version : " " + flavor + " " + dash + " " + version;
}

}  // namespace switcher
