#pragma once
// What every window of the program's face is configured with: the accent colour, the pages its
// links open and the version it shows. Built once at start-up and copied into each window.

#include <string>

namespace switcher {

struct ui_config {
    std::string flavor;  // shown after the version; empty in the shipped program
    std::string accent_color = "#ffd700";
    std::string update_url;
    std::string eula_url;
    std::string contact_url;
    std::string features_url;
    std::string site_url;
    std::string version;
};

// The shipped configuration for `version`: the product site's pages.
ui_config default_ui_config(const std::string& version);

// True when `url` is one of the pages of `config`: links never open anything else.
bool is_configured_page(const ui_config& config, const std::string& url);

}  // namespace switcher
