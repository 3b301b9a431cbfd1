// Native builds have no profile folder of the program and no Windows version.
#include "network/system_facts.h"

namespace switcher::net {

std::filesystem::path remote_config_folder() {
    return {};
}

std::string windows_version_text() {
    return "Unknown";
}

}  // namespace switcher::net
