/*
 * Tests the key sequences the switcher queues into a recording input builder. The cases cover
 * layout switches pressed as the configured system chord once per step, modifier lifting around a
 * body, the copy and paste chords, and typing or erasing text one UTF-16 unit at a time. A fake
 * layout service supplies the switching distance. The recording settings supply the hotkey text
 * under the "Language Hotkey" toggle, which switch_layout_keys reads on each call. Expectations
 * compare the builder's pending list with sequences built from the down, up and unicode helpers,
 * and the last suite checks the delay chosen from a program image path and the hotkey.
 */
#include "actions/key_sequences.h"
#include "hooks/virtual_keys.h"
#include "layouts/layout_service.h"
#include "support/recording_input_builder.h"
#include "support/standard_layouts.h"
#include "velmora_app_fake_settings.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <stdexcept>
#include <string>

namespace {

namespace vk = switcher::vk;
using libkeyboard::hkl_t;
using velmora_test::down;
using velmora_test::recorded_inputs;
using velmora_test::recording_input_builder;
using velmora_test::recording_settings;
using velmora_test::unicode_down;
using velmora_test::unicode_up;
using velmora_test::up;

using velmora_test::english;
using velmora_test::repeat;
using velmora_test::russian;

// Answers a fixed switching distance and counts how often it was asked.
class fixed_distance_service final : public switcher::ILayoutService {
public:
    // The number of chord repetitions the code under test should produce; the parameterised cases
    // set it per row.
    int distance = 1;
    // Mutable because switch_distance is const, so a test can count queries and prove the distance
    // was never asked for.
    mutable int distance_queries = 0;
    // When set, switch_distance throws instead of answering, so a test can check that the error
    // escapes with nothing queued.
    bool throw_on_distance = false;

    switcher::layout_list layouts() const override { return {}; }
    int switch_distance(hkl_t, hkl_t) const override {
        ++distance_queries;
        if (throw_on_distance)
            throw std::invalid_argument("sort order key");
        return distance;
    }
    switcher::sort_order_map sort_order() const override { return {}; }
    bool is_installed(hkl_t) const override { return true; }
    void refresh() override {}
};

// Writes the raw hotkey text that the code under test looks up; a later write to the same key
// replaces it, which the chord test relies on.
void use_hotkey(recording_settings& settings, const std::u16string& hotkey) {
    settings.toggle_values[u"Language Hotkey"] = hotkey;
}

// One parameter row: the hotkey text, the distance the fake answers, and the full input sequence
// expected for a switch from english to russian.
struct switch_case {
    const char* name;
    std::u16string hotkey;
    int distance;
    recorded_inputs expected;

    // Gives gtest a readable parameter name instead of a byte dump of the struct.
    friend void PrintTo(const switch_case& c, std::ostream* out) { *out << c.name; }
};

class SwitchLayoutKeys : public testing::TestWithParam<switch_case> {};

TEST_P(SwitchLayoutKeys, PressesTheSystemChordOncePerStep) {
    const auto& param = GetParam();
    recording_settings settings;
    use_hotkey(settings, param.hotkey);
    fixed_distance_service service;
    service.distance = param.distance;
    recording_input_builder builder;
    sysutil::switch_layout_keys(builder, english, russian, service, settings);
    EXPECT_EQ(builder.pending, param.expected);
}

// Each chord releases its keys in the reverse of the order it pressed them, so ctrl_shift presses
// Left Shift first and lets it go last.
const recorded_inputs ctrl_shift{down(vk::lshift), down(vk::lcontrol), up(vk::lcontrol), up(vk::lshift)};
const recorded_inputs alt_shift{down(vk::lmenu), down(vk::lshift), up(vk::lshift), up(vk::lmenu)};
const recorded_inputs grave{down(vk::oem_3), up(vk::oem_3)};

// Per the rows, hotkey text "1" gives Alt+Shift, "2" gives Ctrl+Shift, "4" gives the grave key,
// and "3" gives no keys even with a distance of 2; unrecognised text such as "7" falls back to
// Alt+Shift. The chord repeats once per distance step, so "4" with distance 3 gives three grave
// presses.
INSTANTIATE_TEST_SUITE_P(
    Hotkeys, SwitchLayoutKeys,
    testing::Values(switch_case{"AltShiftOneStep", u"1", 1, alt_shift},
                    switch_case{"CtrlShiftTwoSteps", u"2", 2, repeat(ctrl_shift, 2)},
                    switch_case{"GraveThreeSteps", u"4", 3, repeat(grave, 3)},
                    switch_case{"NoHotkeyTypesNothing", u"3", 2, {}},
                    switch_case{"UnknownTextMeansAltShift", u"7", 1, alt_shift}),
    [](const auto& test) { return std::string(test.param.name); });

// Switching to the layout that is already active must return before asking the service, so the
// query count stays at zero.
TEST(SwitchLayoutKeysSameLayout, TypesNothingAndAsksNothing) {
    recording_settings settings;
    use_hotkey(settings, u"2");
    fixed_distance_service service;
    recording_input_builder builder;
    sysutil::switch_layout_keys(builder, russian, russian, service, settings);
    EXPECT_TRUE(builder.pending.empty());
    EXPECT_EQ(service.distance_queries, 0);
}

// The hotkey changes between two switches that both use the default distance of 1; the second
// switch must press the grave key, so the chord is not kept from the first call.
TEST(SwitchLayoutKeysChord, IsReadAfreshAtEverySwitch) {
    recording_settings settings;
    use_hotkey(settings, u"2");
    fixed_distance_service service;
    recording_input_builder builder;
    sysutil::switch_layout_keys(builder, english, russian, service, settings);
    settings.toggle_values[u"Language Hotkey"] = u"4";
    sysutil::switch_layout_keys(builder, russian, english, service, settings);
    recorded_inputs expected = ctrl_shift;
    expected.insert(expected.end(), grave.begin(), grave.end());
    EXPECT_EQ(builder.pending, expected);
}

// The distance is asked for before any key is queued: the service's exception propagates and the
// builder stays empty, so no partial chord is left pending.
TEST(SwitchLayoutKeysChord, ADamagedSwitchingOrderReachesTheCaller) {
    recording_settings settings;
    use_hotkey(settings, u"1");
    fixed_distance_service service;
    service.throw_on_distance = true;
    recording_input_builder builder;
    EXPECT_THROW(sysutil::switch_layout_keys(builder, english, russian, service, settings), std::invalid_argument);
    EXPECT_TRUE(builder.pending.empty());
}

// Walks all 256 virtual key codes; only the two Windows keys and the codes from Left Shift through
// Right Alt may count as modifiers.
TEST(ModifierKeys, AreExactlyTheEightSidedModifiers) {
    for (std::uint32_t key = 0; key < 0x100; ++key) {
        const bool expected = key == vk::lwin || key == vk::rwin || (key >= vk::lshift && key <= vk::rmenu);
        EXPECT_EQ(sysutil::is_modifier_key(key), expected) << std::hex << key;
    }
}

// The map gives the held state: 'A' is held but is not a modifier, Left Win is released, and the
// generic Shift entry is held yet not lifted. Only Left Shift and Right Alt are released before
// the two backspaces and pressed again after them, Left Shift first both times, although the map
// literal lists Right Alt first.
TEST(StandardBatch, LiftsHeldModifiersInKeyOrderAndPressesThemAgain) {
    // Left Shift and Right Alt held, Left Win released, a letter held: only the held modifiers move.
    const sysutil::key_state_map keys_down{
        {vk::rmenu, true}, {'A', true}, {vk::lwin, false}, {vk::lshift, true}, {vk::shift, true}};
    recording_input_builder builder;
    sysutil::with_modifiers_lifted(keys_down, builder,
                                   [](sysutil::input_builder& b) { sysutil::erase_text_keys(b, u"ab"); });
    const recorded_inputs expected{up(vk::lshift), up(vk::rmenu),   down(vk::back), up(vk::back), down(vk::back),
                                   up(vk::back),   down(vk::lshift), down(vk::rmenu)};
    EXPECT_EQ(builder.pending, expected);
}

// An empty key map adds no lifts or re-presses, so only the copy chord of Left Ctrl plus C
// remains.
TEST(StandardBatch, WithNothingHeldHasOnlyTheBody) {
    recording_input_builder builder;
    sysutil::with_modifiers_lifted({}, builder, [](sysutil::input_builder& b) { sysutil::press_copy_chord(b); });
    EXPECT_EQ(builder.pending, (recorded_inputs{down(vk::lcontrol), down(vk::key_c), up(vk::key_c), up(vk::lcontrol)}));
}

TEST(PasteChord, IsLeftCtrlAndV) {
    recording_input_builder builder;
    sysutil::press_paste_chord(builder);
    EXPECT_EQ(builder.pending, (recorded_inputs{down(vk::lcontrol), down(vk::key_v), up(vk::key_v), up(vk::lcontrol)}));
}

// The emoji lies outside the BMP, so it is sent as its two surrogate units, each with its own
// unicode down and up, and is not merged into one code point.
TEST(TextKeys, TypeOneUnicodePairPerUtf16Unit) {
    recording_input_builder builder;
    const std::u16string text = u"я\U0001F600";
    sysutil::type_text_keys(builder, text);
    const recorded_inputs expected{unicode_down(u'я'),      unicode_up(u'я'),      unicode_down(char16_t{0xD83D}),
                                   unicode_up(char16_t{0xD83D}), unicode_down(char16_t{0xDE00}), unicode_up(char16_t{0xDE00})};
    EXPECT_EQ(builder.pending, expected);
}

// Erasing counts UTF-16 units, not characters: one letter plus a surrogate pair gives three
// backspaces.
TEST(TextKeys, EraseOneBackspacePerUtf16Unit) {
    const std::u16string text = u"a\U0001F600";
    recording_input_builder builder;
    sysutil::erase_text_keys(builder, text);
    EXPECT_EQ(builder.pending, repeat({down(vk::back), up(vk::back)}, 3));
}

// One row: the program image path, the hotkey text and the delay expected from word_switch_delay.
struct delay_case {
    const char* name;
    std::u16string image_path;
    std::u16string hotkey;
    std::chrono::milliseconds expected;

    friend void PrintTo(const delay_case& c, std::ostream* out) { *out << c.name; }
};

class WordSwitchDelay : public testing::TestWithParam<delay_case> {};

// Per the rows, the delay is 430 ms only with hotkey "2" and a path that holds an office14,
// office15 or office16 folder followed by the executable name seen in word16, matched regardless
// of case. Version 12, another executable, another hotkey or an empty path give zero.
TEST_P(WordSwitchDelay, WaitsOnlyForOldWordWithCtrlShift) {
    const auto& param = GetParam();
    recording_settings settings;
    use_hotkey(settings, param.hotkey);
    EXPECT_EQ(sysutil::word_switch_delay(param.image_path, settings), param.expected);
}

using std::chrono::milliseconds;
const std::u16string word16 = u"C:\\Program Files\\Microsoft Office\\root\\Office16\\WINWORD.EXE";

INSTANTIATE_TEST_SUITE_P(
    Programs, WordSwitchDelay,
    testing::Values(delay_case{"Word16CtrlShift", word16, u"2", milliseconds{430}},
                    delay_case{"Word16AltShift", word16, u"1", milliseconds{0}},
                    delay_case{"Word15LowerCase", u"c:\\office15\\winword.exe", u"2", milliseconds{430}},
                    delay_case{"Word14", u"D:\\MSO\\OFFICE14\\WinWord.exe", u"2", milliseconds{430}},
                    delay_case{"Word12", u"C:\\Office12\\WINWORD.EXE", u"2", milliseconds{0}},
                    delay_case{"Excel16", u"C:\\Office16\\EXCEL.EXE", u"2", milliseconds{0}},
                    delay_case{"ExactlyTheNeedle", u"office16\\winword", u"2", milliseconds{430}},
                    delay_case{"UnknownProcess", u"", u"2", milliseconds{0}}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
