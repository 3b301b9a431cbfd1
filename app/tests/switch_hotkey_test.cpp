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
    std::optional<std::u16string> language_hotkey;  // nullopt: the value is missing
    std::optional<std::u16string> hotkey;
    std::u16string effective;
    key_chord chord;
};

class SwitchHotkey : public testing::TestWithParam<hotkey_case> {};

TEST_P(SwitchHotkey, PicksTheChordOfTheEffectiveText) {
    const auto& param = GetParam();
    recording_settings settings;
    if (param.language_hotkey) {
        settings.toggle_values[u"Language Hotkey"] = *param.language_hotkey;
    }
    if (param.hotkey) {
        settings.toggle_values[u"Hotkey"] = *param.hotkey;
    }
    EXPECT_EQ(switcher::effective_switch_hotkey(settings), param.effective);
    EXPECT_EQ(switcher::switch_key_chord(settings), param.chord);
    EXPECT_TRUE(settings.toggle_writes.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, SwitchHotkey,
    testing::Values(hotkey_case{"AltShift", u"1", u"3", u"1", alt_shift_keys},
                    hotkey_case{"CtrlShift", u"2", u"1", u"2", {switcher::vk_lshift, switcher::vk_lcontrol}},
                    hotkey_case{"NoHotkey", u"3", u"1", u"3", {}},
                    hotkey_case{"GraveAccent", u"4", u"1", u"4", {switcher::vk_oem_3}},
                    hotkey_case{"UnknownText", u"5", u"2", u"5", alt_shift_keys},
                    hotkey_case{"EmptyLanguageHotkeyUsesHotkey", u"", u"2", u"2",
                                {switcher::vk_lshift, switcher::vk_lcontrol}},
                    hotkey_case{"BothEmpty", u"", u"", u"", alt_shift_keys},
                    hotkey_case{"MissingReadsAsAltShift", std::nullopt, u"3", u"1", alt_shift_keys},
                    hotkey_case{"MissingLanguageHotkeyWithEmptyHotkey", u"", std::nullopt, u"1", alt_shift_keys}),
    [](const testing::TestParamInfo<hotkey_case>& test) { return std::string(test.param.name); });

TEST(SwitchHotkey, ChordsAreFreshCopies) {
    recording_settings settings;
    settings.toggle_values[u"Language Hotkey"] = u"1";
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
    settings.toggle_values = {{u"Hotkey", u"2"}, {u"Language Hotkey", u"3"}};
    switcher::toggle_hotkey_guard guard(settings);
    guard.arm(u"1");
    EXPECT_FALSE(guard.restored());
    EXPECT_EQ(settings.toggle_writes, (toggle_writes{{u"Hotkey", u"1"}, {u"Language Hotkey", u"1"}}));

    guard.restore();
    guard.restore();
    EXPECT_TRUE(guard.restored());
    EXPECT_EQ(settings.toggle_writes, (toggle_writes{{u"Hotkey", u"1"},
                                                     {u"Language Hotkey", u"1"},
                                                     {u"Hotkey", u"2"},
                                                     {u"Language Hotkey", u"3"}}));
}

TEST(ToggleHotkeyGuard, DestructionRestoresWhatIsPending) {
    recording_settings settings;
    settings.toggle_values = {{u"Language Hotkey", u"3"}};  // "Hotkey" missing: it comes back as "1"
    {
        switcher::toggle_hotkey_guard guard(settings);
        guard.arm(u"4");
    }
    EXPECT_EQ(settings.toggle_values[u"Hotkey"], u"1");
    EXPECT_EQ(settings.toggle_values[u"Language Hotkey"], u"3");
    EXPECT_EQ(settings.toggle_writes.size(), 4u);
}

TEST(ToggleHotkeyGuard, ArmingAgainKeepsTheUsersTexts) {
    recording_settings settings;
    settings.toggle_values = {{u"Hotkey", u"3"}, {u"Language Hotkey", u"3"}};
    switcher::toggle_hotkey_guard guard(settings);
    guard.arm(u"1");
    guard.arm(u"2");
    EXPECT_EQ(settings.toggle_values[u"Language Hotkey"], u"2");
    guard.restore();
    EXPECT_EQ(settings.toggle_values[u"Hotkey"], u"3");
    EXPECT_EQ(settings.toggle_values[u"Language Hotkey"], u"3");
}

}  // namespace
