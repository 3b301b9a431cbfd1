#pragma once
// Where the program keeps its files for the user: the settings folder in the roaming
// application data, the preferences file in it and the folder of the user's word lists.

#include <filesystem>

namespace switcher {

struct settings_location {
    std::filesystem::path folder;
    std::filesystem::path user_rules;
    std::filesystem::path prefs_file;
};

// Names the paths without touching the disk. Raises hresult_error when the roaming folder cannot
// be found.
settings_location locate_settings();

// Creates the settings folder with any missing parents. False when it cannot be created or the
// path names something that is not a directory. Never throws.
bool make_settings_folder(const std::filesystem::path& folder) noexcept;

}  // namespace switcher
