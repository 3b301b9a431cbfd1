#pragma once
// Keeps a registry value as a test found it and puts it back (or deletes it again) when the test
// ends, so tests can write the real HKCU of the test prefix freely.

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace velmora_test {

class registry_value_backup {
public:
    registry_value_backup(HKEY root, std::wstring key, std::wstring name)
        : root_(root), key_(std::move(key)), name_(std::move(name)) {
        DWORD type = 0;
        DWORD bytes = 0;
        if (RegGetValueW(root_, key_.c_str(), name_.c_str(), RRF_RT_ANY | RRF_NOEXPAND, &type, nullptr, &bytes) !=
            ERROR_SUCCESS) {
            return;
        }
        std::vector<BYTE> data(bytes + sizeof(wchar_t));
        if (RegGetValueW(root_, key_.c_str(), name_.c_str(), RRF_RT_ANY | RRF_NOEXPAND, &type, data.data(), &bytes) ==
            ERROR_SUCCESS) {
            data.resize(bytes);
            type_ = type;
            data_ = std::move(data);
        }
    }

    ~registry_value_backup() {
        if (data_) {
            RegSetKeyValueW(root_, key_.c_str(), name_.c_str(), type_, data_->data(), static_cast<DWORD>(data_->size()));
        } else {
            RegDeleteKeyValueW(root_, key_.c_str(), name_.c_str());
        }
    }

    registry_value_backup(const registry_value_backup&) = delete;
    registry_value_backup& operator=(const registry_value_backup&) = delete;

private:
    HKEY root_;
    std::wstring key_;
    std::wstring name_;
    DWORD type_ = 0;
    std::optional<std::vector<BYTE>> data_;
};

inline bool registry_key_exists(HKEY root, const wchar_t* key) {
    HKEY handle = nullptr;
    if (RegOpenKeyExW(root, key, 0, KEY_READ, &handle) != ERROR_SUCCESS) {
        return false;
    }
    RegCloseKey(handle);
    return true;
}

inline void set_string_value(HKEY root, const wchar_t* key, const wchar_t* name, const std::wstring& text,
                             DWORD type = REG_SZ) {
    RegSetKeyValueW(root, key, name, type, text.c_str(), static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
}

inline void set_dword_value(HKEY root, const wchar_t* key, const wchar_t* name, DWORD value) {
    RegSetKeyValueW(root, key, name, REG_DWORD, &value, sizeof(value));
}

inline std::optional<DWORD> read_dword_value(HKEY root, const wchar_t* key, const wchar_t* name) {
    DWORD value = 0;
    DWORD bytes = sizeof(value);
    if (RegGetValueW(root, key, name, RRF_RT_REG_DWORD, nullptr, &value, &bytes) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    return value;
}

}  // namespace velmora_test
