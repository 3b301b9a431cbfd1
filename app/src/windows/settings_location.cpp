/*
 * Names the settings paths under roaming application data and creates the settings folder.
 */
#include "windows/settings_location.h"

#include "util/windows/program_paths.h"

#include <windows.h>

#include <system_error>

namespace switcher {

settings_location locate_settings()
{
    settings_location location;
    location.folder = sysutil::roaming_app_data_path() / L"Velmora" / L"Switcher";
    location.user_rules = location.folder / L"UserRules";
    location.prefs_file = location.folder / L"appconfig.json";
    return location;
}

bool make_settings_folder(const std::filesystem::path& folder) noexcept
{
    try {
        std::error_code error;
        // False here means either an error or that nothing needed creating; the error code tells
        // the two apart.
        if (std::filesystem::create_directories(folder, error))
            return true;
        if (error)
            return false;
        // The path already existed: it is accepted only as a directory, so a file of that name
        // fails.
        return std::filesystem::is_directory(folder, error);
    } catch (...) {
        return false;
    }
}

}  // namespace switcher
