#include "util/windows/autostart.h"

#include "util/autostart_entry.h"
#include "util/error.h"
#include "util/failure_log.h"
#include "util/windows/wide_text.h"

#include <windows.h>

namespace sysutil {

namespace {
constexpr const wchar_t* run_key = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
}

void set_autostart(const std::filesystem::path& executable, bool enable) noexcept
{
    try {
        const autostart_entry entry = make_autostart_entry(as_utf16(executable.native()), enable);
        if (enable) {
            const auto bytes = static_cast<DWORD>((entry.data.size() + 1) * sizeof(char16_t));
            SYSUTIL_THROW_IF_WIN32_ERROR(RegSetKeyValueW(HKEY_CURRENT_USER, run_key, as_wide(entry.value_name.c_str()),
                                                         REG_SZ, entry.data.c_str(), bytes));
        } else {
            SYSUTIL_THROW_IF_WIN32_ERROR(
                RegSetKeyValueW(HKEY_CURRENT_USER, run_key, as_wide(entry.value_name.c_str()), REG_SZ, nullptr, 0));
        }
    } catch (...) {
        SYSUTIL_LOG_CAUGHT_EXCEPTION();
    }
}

}  // namespace sysutil
