/*
 * C entry points that hand the shared client, the content server and the program's version to the
 * refresh and update functions, turning any exception into the silent fixed answer.
 */
#include "network/core_network.h"

#include "constants/program_version.h"
#include "constants/server_addresses.h"
#include "network/remote_model.h"
#include "network/system_facts.h"
#include "network/update_service.h"

#include <string>

extern "C" void core_refresh_model(void) {
    using namespace switcher;
    try {
        // With an empty folder nothing is cached and prepare_folder fails, so the refresh ends
        // without installing.
        const net::model_cache cache(net::remote_config_folder());
        const std::string address = std::string(constants::content_server()) + std::string(net::remote_model_path);
        net::refresh_model(net::shared_http_client(), cache, address, constants::user_agent(),
                           constants::program_version());
    } catch (...) {
        // Silent by design: the installed model stays.
    }
}

extern "C" uint32_t core_check_update(uint32_t running_code, const char* install_id) {
    using namespace switcher;
    try {
        return net::check_update(net::shared_http_client(), constants::content_server(), running_code,
                                 install_id != nullptr ? install_id : "unknown", net::windows_version_text());
    } catch (...) {
        return 0;
    }
}
