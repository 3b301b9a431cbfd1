#pragma once
// The offer of a newer version: it shows the version and where to get it, and reports the user's
// choice once: installing (the download page opens in the browser) or skipping this version.

#include "ui/script_call.h"
#include "ui/ui_config.h"

#include <functional>
#include <string>
#include <string_view>

namespace switcher {

enum class UpdateResult { accepted = 0, declined = 1 };

class update_offer_controller {
public:
    // An empty `install_url` means the configuration's update page.
    update_offer_controller(ui_config config, std::string offered_version, std::string install_url,
                            std::function<void(UpdateResult)> on_result);

    // "on_load" pushes the offered version with the flavor, then the install page; "on_accept" and
    // "on_decline" report once. All without arguments.
    call_result handle(std::string_view name, const script_arguments& arguments, script_view& view);

    const std::string& install_url() const noexcept { return install_url_; }
    const std::string& offered_version() const noexcept { return offered_version_; }
    const ui_config& config() const noexcept { return config_; }

private:
    void report(UpdateResult result);

    ui_config config_;
    std::string offered_version_;
    std::string install_url_;
    std::function<void(UpdateResult)> on_result_;
    bool reported_ = false;
};

// "Velmora Switcher – 2026.10.01.1" style line ending: " – " + version, or " " + flavor + " – " +
// version when there is a flavor.
std::string offered_version_suffix(const std::string& version, const std::string& flavor);

}  // namespace switcher
