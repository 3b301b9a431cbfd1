/*
 * Reads two facts from Windows: the folder under the user's roaming application data that holds
 * the remote configuration, and the running Windows version as "major.minor.build" text.
 */
#include "network/system_facts.h"

#include <windows.h>
#include <shlobj.h>
#include <knownfolders.h>

#include <string>

namespace switcher::net {

std::filesystem::path remote_config_folder() {
    PWSTR roaming = nullptr;
    const HRESULT result = SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &roaming);
    // The shell allocates the path, and it is freed even when the call fails; an empty path tells
    // the caller there is no folder.
    if (FAILED(result) || roaming == nullptr) {
        CoTaskMemFree(roaming);
        return {};
    }
    std::filesystem::path folder;
    // Catching here keeps the free below reachable when building the path throws, and the folder
    // then stays empty.
    try {
        folder = std::filesystem::path(roaming) / L"Velmora" / L"Switcher" / L"remote-config";
    } catch (...) {
    }
    CoTaskMemFree(roaming);
    return folder;
}

std::string windows_version_text() {
    // GetVersionEx lies to programs without a manifest entry for each new Windows; the kernel's
    // own call does not.
    using rtl_get_version = LONG(WINAPI*)(OSVERSIONINFOW*);
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    if (ntdll == nullptr) return "Unknown";
    const auto get_version = reinterpret_cast<rtl_get_version>(
        reinterpret_cast<void*>(GetProcAddress(ntdll, "RtlGetVersion")));
    if (get_version == nullptr) return "Unknown";
    OSVERSIONINFOW info{};
    info.dwOSVersionInfoSize = sizeof info;
    // A nonzero status is a failure. For example, fields 10, 0 and 22631 become "10.0.22631".
    if (get_version(&info) != 0) return "Unknown";
    return std::to_string(info.dwMajorVersion) + "." + std::to_string(info.dwMinorVersion) + "." +
           std::to_string(info.dwBuildNumber);
}

}  // namespace switcher::net
