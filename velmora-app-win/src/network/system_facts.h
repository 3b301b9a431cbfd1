#pragma once
// What the network functions need to know about the machine, one implementation per platform.

#include <filesystem>
#include <string>

namespace switcher::net {

// The model cache folder: roaming application data, "Velmora", "Switcher", "remote-config".
// Empty when the profile folder cannot be found (always in native builds).
std::filesystem::path remote_config_folder();

// "major.minor.build" of the running Windows as the system itself reports it, or "Unknown".
std::string windows_version_text();

}  // namespace switcher::net
