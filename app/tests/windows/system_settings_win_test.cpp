#include "layouts/switch_hotkey.h"
#include "layouts/windows/win32_system_settings.h"
#include "system_settings_registry_backup.h"
#include "util/windows/toggle_value.h"
#include "velmora_app.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <string>

namespace {

using velmora_test::registry_value_backup;

constexpr const wchar_t* toggle_key = L"Keyboard Layout\\Toggle";
constexpr const wchar_t* desktop_key = L"Control Panel\\Desktop";

class SystemSettingsWin : public testing::Test {
protected:
    registry_value_backup hotkey_{HKEY_CURRENT_USER, toggle_key, L"Hotkey"};
    registry_value_backup language_hotkey_{HKEY_CURRENT_USER, toggle_key, L"Language Hotkey"};
    registry_value_backup hooks_timeout_{HKEY_CURRENT_USER, desktop_key, L"LowLevelHooksTimeout"};
};

TEST_F(SystemSettingsWin, ToggleValuesRoundTrip) {
    const std::wstring long_text(300, L'7');  // longer than any first buffer
    for (const std::wstring& text : {std::wstring(L"3"), std::wstring(L"2"), std::wstring(), long_text}) {
        sysutil::write_toggle_value(L"Language Hotkey", text);
        EXPECT_EQ(sysutil::read_toggle_value(L"Language Hotkey"), text);
    }
}

TEST_F(SystemSettingsWin, UnreadableToggleValuesReadAsAltShift) {
    RegDeleteKeyValueW(HKEY_CURRENT_USER, toggle_key, L"Hotkey");
    EXPECT_EQ(sysutil::read_toggle_value(L"Hotkey"), L"1");

    velmora_test::set_dword_value(HKEY_CURRENT_USER, toggle_key, L"Hotkey", 3);
    EXPECT_EQ(sysutil::read_toggle_value(L"Hotkey"), L"1");

    EXPECT_EQ(sysutil::read_toggle_value(L"No Such Hotkey Value"), L"1");
}

TEST_F(SystemSettingsWin, MissingToggleKeyReadsAsAltShiftAndWritingCreatesIt) {
    RegDeleteKeyValueW(HKEY_CURRENT_USER, toggle_key, L"Hotkey");
    RegDeleteKeyValueW(HKEY_CURRENT_USER, toggle_key, L"Language Hotkey");
    HKEY toggle = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, toggle_key, 0, KEY_READ, &toggle) == ERROR_SUCCESS) {
        DWORD values = 0;
        DWORD subkeys = 0;
        RegQueryInfoKeyW(toggle, nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, &values, nullptr, nullptr,
                         nullptr, nullptr);
        RegCloseKey(toggle);
        if (values != 0 || subkeys != 0) {
            GTEST_SKIP() << "the toggle key holds other entries; not deleting it";
        }
        ASSERT_EQ(RegDeleteKeyW(HKEY_CURRENT_USER, toggle_key), ERROR_SUCCESS);
    }
    ASSERT_FALSE(velmora_test::registry_key_exists(HKEY_CURRENT_USER, toggle_key));
    EXPECT_EQ(sysutil::read_toggle_value(L"Language Hotkey"), L"1");

    sysutil::write_toggle_value(L"Language Hotkey", L"3");
    EXPECT_EQ(sysutil::read_toggle_value(L"Language Hotkey"), L"3");
}

TEST_F(SystemSettingsWin, ExpandableToggleValuesAreExpanded) {
    ASSERT_TRUE(SetEnvironmentVariableW(L"VELMORA_TEST_HOTKEY", L"4"));
    velmora_test::set_string_value(HKEY_CURRENT_USER, toggle_key, L"Hotkey", L"%VELMORA_TEST_HOTKEY%", REG_EXPAND_SZ);
    EXPECT_EQ(sysutil::read_toggle_value(L"Hotkey"), L"4");
    SetEnvironmentVariableW(L"VELMORA_TEST_HOTKEY", nullptr);
}

TEST_F(SystemSettingsWin, HooksTimeoutThroughTheSeam) {
    const auto settings = sysutil::windows::make_system_settings();
    RegDeleteKeyValueW(HKEY_CURRENT_USER, desktop_key, L"LowLevelHooksTimeout");
    EXPECT_EQ(settings->read_hooks_timeout(), std::nullopt);
    settings->write_hooks_timeout(4321);
    EXPECT_EQ(settings->read_hooks_timeout(), std::optional<std::uint32_t>(4321));
    EXPECT_EQ(velmora_test::read_dword_value(HKEY_CURRENT_USER, desktop_key, L"LowLevelHooksTimeout"),
              std::optional<DWORD>(4321));
}

TEST_F(SystemSettingsWin, VelmoraAppReplacesNoHotkeyForItsRunAndRaisesTheHookTimeout) {
    sysutil::write_toggle_value(L"Hotkey", L"2");
    sysutil::write_toggle_value(L"Language Hotkey", L"3");
    velmora_test::set_dword_value(HKEY_CURRENT_USER, desktop_key, L"LowLevelHooksTimeout", 1000);
    const auto settings = sysutil::windows::make_system_settings();
    const auto sticky_before = settings->get_sticky_keys();
    {
        switcher::VelmoraApp app(settings);
        app.start();
        EXPECT_EQ(sysutil::read_toggle_value(L"Hotkey"), L"1");
        EXPECT_EQ(sysutil::read_toggle_value(L"Language Hotkey"), L"1");
        EXPECT_EQ(switcher::switch_key_chord(*settings), (switcher::key_chord{switcher::vk_lmenu, switcher::vk_lshift}));
        EXPECT_EQ(velmora_test::read_dword_value(HKEY_CURRENT_USER, desktop_key, L"LowLevelHooksTimeout"),
                  std::optional<DWORD>(3000));

        app.stop();
        EXPECT_EQ(sysutil::read_toggle_value(L"Hotkey"), L"2");
        EXPECT_EQ(sysutil::read_toggle_value(L"Language Hotkey"), L"3");
        EXPECT_FALSE(app.sticky_keys_restore_pending());
    }
    EXPECT_EQ(velmora_test::read_dword_value(HKEY_CURRENT_USER, desktop_key, L"LowLevelHooksTimeout"),
              std::optional<DWORD>(3000));
    EXPECT_EQ(settings->get_sticky_keys(), sticky_before);
}

}  // namespace
