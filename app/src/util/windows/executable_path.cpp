#include "util/executable_path.h"

#include <windows.h>

#include <string>

namespace sysutil {

std::filesystem::path executable_path()
{
    // A path longer than the buffer comes back cut off; the buffer grows until the whole one fits.
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return {};
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

}  // namespace sysutil
