/*
 * Tests that win_input_builder records each operation as one keyboard INPUT carrying
 * hooks::own_input_marker, sets the extended flag for exactly thirteen virtual keys, and sends
 * surrogate pairs as separate units. It also checks that send hands the batch to the system and
 * empties the list. The F24 key used in the sending test does nothing in the focused window.
 */
#include "actions/key_sequences.h"
#include "desktop/windows/win_input_builder.h"
#include "hooks/own_input_marker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <vector>

namespace {

// operation is applied to a fresh builder; the remaining fields are the INPUT it must leave.
// PrintTo makes gtest show the case name rather than the bytes of the std::function.
struct record_case {
    const char* name;
    std::function<void(sysutil::win_input_builder&)> operation;
    WORD vk;
    WORD scan;  // for virtual keys: 0xFFFF means the system's scan code of vk
    DWORD flags;

    friend void PrintTo(const record_case& c, std::ostream* out) { *out << c.name; }
};

// A sentinel for scan: the expected scan code is then computed from vk at test time.
constexpr WORD system_scan = 0xFFFF;

class WinInputBuilderRecord : public testing::TestWithParam<record_case> {};

TEST_P(WinInputBuilderRecord, IsOneMarkedKeyboardInput) {
    const auto& param = GetParam();
    sysutil::win_input_builder builder;
    param.operation(builder);
    ASSERT_EQ(builder.inputs().size(), 1u);
    const INPUT& input = builder.inputs().front();
    EXPECT_EQ(input.type, static_cast<DWORD>(INPUT_KEYBOARD));
    EXPECT_EQ(input.ki.wVk, param.vk);
    // MapVirtualKeyW depends on the current keyboard layout, so the expected scan code is taken
    // from the system and not written into the table.
    const WORD scan = param.scan == system_scan ? static_cast<WORD>(MapVirtualKeyW(param.vk, MAPVK_VK_TO_VSC))
                                                 : param.scan;
    EXPECT_EQ(input.ki.wScan, scan);
    EXPECT_EQ(input.ki.dwFlags, param.flags);
    EXPECT_EQ(input.ki.time, 0u);
    // The marker is what the hook procedures use to pass over the program's own input (see
    // OwnAndInjectedInputIsNotSeen).
    EXPECT_EQ(input.ki.dwExtraInfo, static_cast<ULONG_PTR>(hooks::own_input_marker));
}

// Unicode and scan-code entries carry vk 0 and put the unit or the scan code in wScan. A lone
// surrogate half such as 0xD83D is recorded unchanged.
INSTANTIATE_TEST_SUITE_P(
    Operations, WinInputBuilderRecord,
    testing::Values(
        record_case{"BackspaceDown", [](auto& b) { b.key_down(VK_BACK); }, VK_BACK, system_scan, 0},
        record_case{"BackspaceUp", [](auto& b) { b.key_up(VK_BACK); }, VK_BACK, system_scan, KEYEVENTF_KEYUP},
        record_case{"LeftShiftDown", [](auto& b) { b.key_down(VK_LSHIFT); }, VK_LSHIFT, system_scan, 0},
        record_case{"RightShiftDown", [](auto& b) { b.key_down(VK_RSHIFT); }, VK_RSHIFT, system_scan,
                    KEYEVENTF_EXTENDEDKEY},
        record_case{"RightAltUp", [](auto& b) { b.key_up(VK_RMENU); }, VK_RMENU, system_scan,
                    KEYEVENTF_KEYUP | KEYEVENTF_EXTENDEDKEY},
        record_case{"PageUpIsNotExtended", [](auto& b) { b.key_down(VK_PRIOR); }, VK_PRIOR, system_scan, 0},
        record_case{"UnicodeDown", [](auto& b) { b.unicode_down(u'я'); }, 0, 0x044F, KEYEVENTF_UNICODE},
        record_case{"UnicodeUp", [](auto& b) { b.unicode_up(char16_t{0xD83D}); }, 0, 0xD83D,
                    KEYEVENTF_UNICODE | KEYEVENTF_KEYUP},
        record_case{"ScanDown", [](auto& b) { b.scan_down(0x1E); }, 0, 0x1E, KEYEVENTF_SCANCODE},
        record_case{"ScanUp", [](auto& b) { b.scan_up(0x1E); }, 0, 0x1E, KEYEVENTF_SCANCODE | KEYEVENTF_KEYUP}),
    [](const auto& test) { return std::string(test.param.name); });

// Tries every virtual key from 0 to 0xFF, both down and up. Page Up is left out of the list,
// matching PageUpIsNotExtended.
TEST(WinInputBuilder, ExtendedKeysAreExactlyTheThirteen) {
    const std::vector<WORD> extended{VK_PAUSE,  VK_END,      VK_HOME,  VK_LEFT,   VK_UP,     VK_RIGHT,  VK_DOWN,
                                     VK_INSERT, VK_DELETE,   VK_NUMLOCK, VK_RSHIFT, VK_RCONTROL, VK_RMENU};
    for (WORD vk = 0; vk < 0x100; ++vk) {
        const bool expected = std::find(extended.begin(), extended.end(), vk) != extended.end();
        sysutil::win_input_builder builder;
        builder.key_down(vk);
        builder.key_up(vk);
        EXPECT_EQ((builder.inputs()[0].ki.dwFlags & KEYEVENTF_EXTENDEDKEY) != 0, expected) << vk;
        EXPECT_EQ((builder.inputs()[1].ki.dwFlags & KEYEVENTF_EXTENDEDKEY) != 0, expected) << vk;
    }
}

// U+1F600 is two UTF-16 units, each sent as a down and an up. Indices 0 and 2 carry the high and
// the low unit.
TEST(WinInputBuilder, AnEmojiIsFourInputs) {
    sysutil::win_input_builder builder;
    sysutil::type_text_keys(builder, u"\U0001F600");
    ASSERT_EQ(builder.inputs().size(), 4u);
    EXPECT_EQ(builder.inputs()[0].ki.wScan, 0xD83D);
    EXPECT_EQ(builder.inputs()[2].ki.wScan, 0xDE00);
}

// With nothing recorded, send reports success and leaves the last error untouched.
TEST(WinInputBuilder, AnEmptySendSucceedsWithoutTheSystem) {
    sysutil::win_input_builder builder(16);
    SetLastError(ERROR_SUCCESS);
    EXPECT_TRUE(builder.send());
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
}

// press records a down and an up. After send the list is empty, ready for a new batch.
TEST(WinInputBuilder, SendHandsOverTheBatchAndStartsAnew) {
    // F24 exists on no keyboard, so whatever window has the focus ignores it.
    sysutil::win_input_builder builder;
    sysutil::press(builder, VK_F24);
    EXPECT_TRUE(builder.send());
    EXPECT_TRUE(builder.inputs().empty());
}

}  // namespace
