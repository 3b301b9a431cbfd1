#include "util/windows/toggle_value.h"

#include <windows.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace sysutil {

namespace {

constexpr const wchar_t* toggle_key = L"Keyboard Layout\\Toggle";

// RegGetValueW refuses REG_EXPAND_SZ in its type filter unless told not to expand
// (ERROR_INVALID_PARAMETER), so the raw text is read and expanded here.
constexpr DWORD string_types = RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND;

std::optional<std::wstring> read_string_value(const std::wstring& name, DWORD& type) {
    std::vector<wchar_t> buffer(16);
    for (;;) {
        auto bytes = static_cast<DWORD>(buffer.size() * sizeof(wchar_t));
        const LSTATUS status =
            RegGetValueW(HKEY_CURRENT_USER, toggle_key, name.c_str(), string_types, &type, buffer.data(), &bytes);
        if (status == ERROR_MORE_DATA) {
            // The value may grow again before the next call, so keep growing until it fits.
            buffer.resize(std::max<std::size_t>(buffer.size() * 2, bytes / sizeof(wchar_t) + 1));
            continue;
        }
        if (status != ERROR_SUCCESS) {
            return std::nullopt;
        }
        // RegGetValueW guarantees a terminator; the text ends at the first NUL either way.
        const std::size_t length = std::min<std::size_t>(bytes / sizeof(wchar_t), buffer.size());
        std::wstring text(buffer.data(), length);
        if (const auto nul = text.find(L'\0'); nul != std::wstring::npos) {
            text.resize(nul);
        }
        return text;
    }
}

std::optional<std::wstring> expand_environment(const std::wstring& text) {
    std::vector<wchar_t> buffer(text.size() + 16);
    for (;;) {
        const DWORD needed = ExpandEnvironmentStringsW(text.c_str(), buffer.data(), static_cast<DWORD>(buffer.size()));
        if (needed == 0) {
            return std::nullopt;
        }
        if (needed <= buffer.size()) {
            return std::wstring(buffer.data(), needed - 1);  // the count includes the terminator
        }
        buffer.resize(needed);
    }
}

}  // namespace

std::wstring read_toggle_value(const std::wstring& name) noexcept {
    try {
        DWORD type = REG_NONE;
        auto text = read_string_value(name, type);
        if (text && type == REG_EXPAND_SZ) {
            text = expand_environment(*text);
        }
        return text ? *text : L"1";
    } catch (...) {
        return L"1";
    }
}

void write_toggle_value(const std::wstring& name, const std::wstring& text) noexcept {
    const auto bytes = static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t));
    if (RegSetKeyValueW(HKEY_CURRENT_USER, toggle_key, name.c_str(), REG_SZ, text.c_str(), bytes) != ERROR_SUCCESS) {
        return;
    }
    SystemParametersInfoW(SPI_SETLANGTOGGLE, 0, nullptr, SPIF_SENDCHANGE);
}

}  // namespace sysutil
