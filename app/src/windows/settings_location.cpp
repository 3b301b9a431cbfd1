#include "windows/settings_location.h"

#include "util/windows/program_paths.h"

#include <windows.h>

#include <climits>
#include <system_error>

namespace switcher {

namespace {

std::string ansi_text(const std::wstring& text)
{
    if (text.empty() || text.size() > INT_MAX)
        return {};
    const int size = static_cast<int>(text.size());
    const int length = WideCharToMultiByte(CP_ACP, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    if (length <= 0)
        return {};
    std::string narrow(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_ACP, 0, text.data(), size, narrow.data(), length, nullptr, nullptr);
    return narrow;
}

}  // namespace

settings_location locate_settings()
{
    settings_location location;
    location.folder = sysutil::roaming_app_data_path() / L"Velmora" / L"Switcher";
    location.user_rules = location.folder / L"UserRules";
    location.prefs_file = ansi_text((location.folder / L"appconfig.json").native());
    return location;
}

bool make_settings_folder(const std::filesystem::path& folder) noexcept
{
    try {
        std::error_code error;
        if (std::filesystem::create_directories(folder, error))
            return true;
        if (error)
            return false;
        return std::filesystem::is_directory(folder, error);
    } catch (...) {
        return false;
    }
}

}  // namespace switcher
