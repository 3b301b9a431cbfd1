#include "util/windows/autostart.h"

#include "util/windows/handles.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

namespace {

constexpr const wchar_t* run_key = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr const wchar_t* value_name = L"velmora services autostart test.exe";
const std::wstring executable = std::wstring(L"C:\\Program Files\\Velmora Test\\") + value_name;

struct RegistryValue {
    bool present = false;
    DWORD type = 0;
    std::vector<BYTE> bytes;
};

RegistryValue read_run_value()
{
    RegistryValue value;
    sysutil::windows::unique_registry_key key;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, run_key, 0, KEY_QUERY_VALUE, key.put()) != ERROR_SUCCESS)
        return value;
    DWORD size = 0;
    if (RegQueryValueExW(key.get(), value_name, nullptr, &value.type, nullptr, &size) != ERROR_SUCCESS)
        return value;
    value.present = true;
    value.bytes.resize(size);
    if (size > 0) {
        EXPECT_EQ(RegQueryValueExW(key.get(), value_name, nullptr, &value.type, value.bytes.data(), &size),
                  ERROR_SUCCESS);
    }
    value.bytes.resize(size);
    return value;
}

class AutostartTest : public ::testing::Test {
protected:
    void SetUp() override { RegDeleteKeyValueW(HKEY_CURRENT_USER, run_key, value_name); }
    void TearDown() override { RegDeleteKeyValueW(HKEY_CURRENT_USER, run_key, value_name); }
};

TEST_F(AutostartTest, EnableWritesTheQuotedPath)
{
    sysutil::set_autostart(executable, true);
    const RegistryValue value = read_run_value();
    ASSERT_TRUE(value.present);
    EXPECT_EQ(value.type, static_cast<DWORD>(REG_SZ));
    const std::wstring expected = L"\"" + executable + L"\"";
    ASSERT_EQ(value.bytes.size(), (expected.size() + 1) * sizeof(wchar_t));
    EXPECT_EQ(std::wstring(reinterpret_cast<const wchar_t*>(value.bytes.data()), expected.size() + 1),
              expected + L'\0');

    // The same through the reader the rest of the program uses for strings.
    wchar_t text[512];
    DWORD size = sizeof text;
    ASSERT_EQ(RegGetValueW(HKEY_CURRENT_USER, run_key, value_name, RRF_RT_REG_SZ, nullptr, text, &size), ERROR_SUCCESS);
    EXPECT_EQ(std::wstring(text), expected);
}

TEST_F(AutostartTest, DisableKeepsTheValueWithNoData)
{
    sysutil::set_autostart(executable, true);
    sysutil::set_autostart(executable, false);
    const RegistryValue value = read_run_value();
    ASSERT_TRUE(value.present);
    EXPECT_EQ(value.type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(value.bytes.size(), 0u);

    // Disabling before anything was enabled leaves the same empty value.
    RegDeleteKeyValueW(HKEY_CURRENT_USER, run_key, value_name);
    sysutil::set_autostart(executable, false);
    EXPECT_TRUE(read_run_value().present);
}

}  // namespace
