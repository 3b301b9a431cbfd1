#include "layouts/windows/win32_system_settings.h"

#include "util/windows/toggle_value.h"
#include "util/windows/wide_text.h"

#include <windows.h>

namespace sysutil::windows {

namespace {

constexpr const wchar_t* desktop_key = L"Control Panel\\Desktop";
constexpr const wchar_t* hooks_timeout_value = L"LowLevelHooksTimeout";

class win32_system_settings final : public switcher::system_settings {
public:
    std::u16string read_toggle_value(const std::u16string& name) override {
        return std::u16string(as_utf16(sysutil::read_toggle_value(std::wstring(as_wide(name)))));
    }

    void write_toggle_value(const std::u16string& name, const std::u16string& text) override {
        sysutil::write_toggle_value(std::wstring(as_wide(name)), std::wstring(as_wide(text)));
    }

    std::optional<switcher::sticky_keys> get_sticky_keys() override {
        STICKYKEYS keys{sizeof(STICKYKEYS), 0};
        if (!SystemParametersInfoW(SPI_GETSTICKYKEYS, sizeof(STICKYKEYS), &keys, 0)) {
            return std::nullopt;
        }
        return switcher::sticky_keys{keys.cbSize, keys.dwFlags};
    }

    bool set_sticky_keys(const switcher::sticky_keys& keys) override {
        STICKYKEYS record{keys.size, keys.flags};
        // No SPIF_UPDATEINIFILE: the change lasts for this session only, and no broadcast.
        return SystemParametersInfoW(SPI_SETSTICKYKEYS, sizeof(STICKYKEYS), &record, 0) != FALSE;
    }

    std::optional<std::uint32_t> read_hooks_timeout() override {
        DWORD value = 0;
        DWORD bytes = sizeof(value);
        if (RegGetValueW(HKEY_CURRENT_USER, desktop_key, hooks_timeout_value, RRF_RT_REG_DWORD, nullptr, &value,
                         &bytes) != ERROR_SUCCESS) {
            return std::nullopt;
        }
        return value;
    }

    void write_hooks_timeout(std::uint32_t milliseconds) override {
        const DWORD value = milliseconds;
        RegSetKeyValueW(HKEY_CURRENT_USER, desktop_key, hooks_timeout_value, REG_DWORD, &value, sizeof(value));
    }
};

static_assert(sizeof(STICKYKEYS) == 8);

}  // namespace

std::shared_ptr<switcher::system_settings> make_system_settings() {
    return std::make_shared<win32_system_settings>();
}

}  // namespace sysutil::windows
