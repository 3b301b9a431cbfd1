/*
 * Builds the shipped window configuration by hanging four pages off the product site, and checks a
 * link target by exact string match against those pages and the site itself.
 */
#include "ui/ui_config.h"

#include "constants/server_addresses.h"

namespace switcher {

ui_config default_ui_config(const std::string& version) {
    ui_config config;
    // The product's web site (a build setting); the pages below hang off it.
    config.site_url = std::string(constants::product_site());
    config.update_url = config.site_url + "/update";
    config.eula_url = config.site_url + "/eula";
    config.contact_url = config.site_url + "/contact";
    config.features_url = config.site_url + "/#features";
    config.version = version;
    return config;
}

bool is_configured_page(const ui_config& config, const std::string& url) {
    // An empty URL is rejected before the loop, so it never matches a page that is still empty.
    if (url.empty()) return false;
    for (const std::string* page : {&config.update_url, &config.eula_url, &config.contact_url, &config.features_url,
                                    &config.site_url}) {
        if (url == *page) return true;
    }
    return false;
}

}  // namespace switcher
