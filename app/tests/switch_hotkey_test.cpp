#include "layouts/switch_hotkey.h"
#include "layouts/toggle_hotkey_guard.h"
#include "velmora_app_fake_settings.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using switcher::key_chord;
using velmora_test::recording_settings;
using toggle_writes = std::vector<recording_settings::toggle_write>;

const key_chord alt_shift_keys{switcher::vk_lmenu, switcher::vk_lshift};

struct hotkey_case {
    const char* name;
    std::optional<std::wstring> language_hotkey;  // nullopt: the value is missing
    std::optional<std::wstring> hotkey;
    std::wstring effective;
    key_chord chord;
};

class SwitchHotkey : public testing::TestWithParam<hotkey_case> {};

TEST_P(SwitchHotkey, PicksTheChordOfTheEffectiveText) {
    const auto& param = GetParam();
    recording_settings settings;
    if (param.language_hotkey) {
        settings.toggle_values[L"Language Hotkey"] = *param.language_hotkey;
    }
    if (param.hotkey) {
        settings.toggle_values[L"Hotkey"] = *param.hotkey;
    }
    EXPECT_EQ(switcher::effective_switch_hotkey(settings), param.effective);
    EXPECT_EQ(switcher::switch_key_chord(settings), param.chord);
    EXPECT_TRUE(settings.toggle_writes.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, SwitchHotkey,
    testing::Values(hotkey_case{"AltShift", L"1", L"3", L"1", alt_shift_keys},
                    hotkey_case{"CtrlShift", L"2", L"1", L"2", {switcher::vk_lshift, switcher::vk_lcontrol}},
                    hotkey_case{"NoHotkey", L"3", L"1", L"3", {}},
                    hotkey_case{"GraveAccent", L"4", L"1", L"4", {switcher::vk_oem_3}},
                    hotkey_case{"UnknownText", L"5", L"2", L"5", alt_shift_keys},
                    hotkey_case{"EmptyLanguageHotkeyUsesHotkey", L"", L"2", L"2",
                                {switcher::vk_lshift, switcher::vk_lcontrol}},
                    hotkey_case{"BothEmpty", L"", L"", L"", alt_shift_keys},
                    hotkey_case{"MissingReadsAsAltShift", std::nullopt, L"3", L"1", alt_shift_keys},
                    hotkey_case{"MissingLanguageHotkeyWithEmptyHotkey", L"", std::nullopt, L"1", alt_shift_keys}),
    [](const testing::TestParamInfo<hotkey_case>& test) { return std::string(test.param.name); });

TEST(SwitchHotkey, ChordsAreFreshCopies) {
    recording_settings settings;
    settings.toggle_values[L"Language Hotkey"] = L"1";
    key_chord first = switcher::switch_key_chord(settings);
    first.push_back(0x41);
    EXPECT_EQ(switcher::switch_key_chord(settings), alt_shift_keys);
}

TEST(ToggleHotkeyGuard, StartsRestoredAndRestoresNothing) {
    recording_settings settings;
    {
        switcher::toggle_hotkey_guard guard(settings);
        EXPECT_TRUE(guard.restored());
        guard.restore();
    }
    EXPECT_TRUE(settings.toggle_writes.empty());
}

TEST(ToggleHotkeyGuard, ArmWritesBothAndRestorePutsTheSavedTextsBackOnce) {
    recording_settings settings;
    settings.toggle_values = {{L"Hotkey", L"2"}, {L"Language Hotkey", L"3"}};
    switcher::toggle_hotkey_guard guard(settings);
    guard.arm(L"1");
    EXPECT_FALSE(guard.restored());
    EXPECT_EQ(settings.toggle_writes, (toggle_writes{{L"Hotkey", L"1"}, {L"Language Hotkey", L"1"}}));

    guard.restore();
    guard.restore();
    EXPECT_TRUE(guard.restored());
    EXPECT_EQ(settings.toggle_writes, (toggle_writes{{L"Hotkey", L"1"},
                                                     {L"Language Hotkey", L"1"},
                                                     {L"Hotkey", L"2"},
                                                     {L"Language Hotkey", L"3"}}));
}

TEST(ToggleHotkeyGuard, DestructionRestoresWhatIsPending) {
    recording_settings settings;
    settings.toggle_values = {{L"Language Hotkey", L"3"}};  // "Hotkey" missing: it comes back as "1"
    {
        switcher::toggle_hotkey_guard guard(settings);
        guard.arm(L"4");
    }
    EXPECT_EQ(settings.toggle_values[L"Hotkey"], L"1");
    EXPECT_EQ(settings.toggle_values[L"Language Hotkey"], L"3");
    EXPECT_EQ(settings.toggle_writes.size(), 4u);
}

TEST(ToggleHotkeyGuard, ArmingAgainKeepsTheUsersTexts) {
    recording_settings settings;
    settings.toggle_values = {{L"Hotkey", L"3"}, {L"Language Hotkey", L"3"}};
    switcher::toggle_hotkey_guard guard(settings);
    guard.arm(L"1");
    guard.arm(L"2");
    EXPECT_EQ(settings.toggle_values[L"Language Hotkey"], L"2");
    guard.restore();
    EXPECT_EQ(settings.toggle_values[L"Hotkey"], L"3");
    EXPECT_EQ(settings.toggle_values[L"Language Hotkey"], L"3");
}

}  // namespace
