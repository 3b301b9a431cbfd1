// The character maps of the fixture layout DLLs, read from their files in both pointer widths.
#include "libkeyboard/layout_dll_file.h"
#include "libkeyboard/layout_error.h"

#include "support/layout_fixtures.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string_view>

namespace {

using namespace libkeyboard;
using layout_fixtures::fixture_source;

using layout_fixtures::vk_home;
using layout_fixtures::vk_numpad7;
using layout_fixtures::vk_oem_7;

struct fixture_layout {
    const char* file;
    hkl_t hkl;
};

const fixture_layout all_layouts[] = {
    {"kbdus.dll", 0x04090409}, {"kbdusx.dll", 0xF0020409}, {"kbdru.dll", 0x04190419},
    {"kbdgr.dll", 0x04070407}, {"kbdhe.dll", 0x04080408},
    {"kbddv.dll", 0xF0010409}, {"kbdru1.dll", 0xF0010419}, {"kbdgr1.dll", 0xF0010407}, {"kbdhept.dll", 0xF0060408},
    {"kbdruph.dll", 0xF0020419}, {"kbdus_keypad_first.dll", 0xF0030409}, {"kbdhe_semicolon_tonos.dll", 0xF0010408},
};

// A layout of all_layouts by file.
const fixture_layout& fixture(std::string_view file) {
    for (const auto& f : all_layouts) {
        if (file == f.file) return f;
    }
    throw std::invalid_argument(std::string(file));
}

class LibkeyboardLayouts : public ::testing::TestWithParam<pointer_width> {
protected:
    input_source_ptr layout(const char* file, hkl_t hkl = 0x04090409) const {
        return fixture_source(file, GetParam(), hkl);
    }
};

TEST_P(LibkeyboardLayouts, UsLetterWithShiftAndCapsLock) {
    const auto us = layout("kbdus.dll");
    ASSERT_TRUE(us->is_loaded());
    EXPECT_FALSE(us->reserved_query());
    EXPECT_EQ(us->char_for_key({'A', 0, 0}), L'a');
    EXPECT_EQ(us->char_for_key({'A', kbd_shift, 0}), L'A');
    EXPECT_EQ(us->char_for_key({'A', 0, keystroke_caps_lock}), L'A');
    EXPECT_EQ(us->char_for_key({'A', kbd_shift, keystroke_caps_lock}), L'a');
    EXPECT_EQ(us->char_for_key({'1', 0, keystroke_caps_lock}), L'1');
    EXPECT_EQ(us->char_for_key({'2', kbd_ctrl, 0}), std::nullopt);           // WCH_NONE
    EXPECT_EQ(us->char_for_key({'2', kbd_ctrl | kbd_shift, 0}), L'\0');       // a real NUL
    EXPECT_EQ(us->key_for_char(L'A'), (KeyStroke{'A', kbd_shift, 0}));
}

TEST_P(LibkeyboardLayouts, RussianTypesWhatTheSameKeysTypeInUs) {
    const auto us = layout("kbdus.dll", 0x04090409);
    const auto ru = layout("kbdru.dll", 0x04190419);
    const auto de = layout("kbdgr.dll", 0x04070407);
    EXPECT_EQ(ru->translate_text(L"ghbdtn", us.get()), L"привет");
    EXPECT_EQ(us->translate_text(L"привет", ru.get()), L"ghbdtn");
    EXPECT_EQ(ru->translate_text(L"Ghbdtn? ", us.get()), L"Привет, ");
    EXPECT_EQ(de->translate_text(L"zyx", us.get()), L"yzx");                 // QWERTZ
    EXPECT_EQ(ru->translate_text(L"ghbdtn", nullptr), L"ghbdtn");
    EXPECT_EQ(ru->translate_text(L"gh€", us.get()), L"");                    // US cannot type €
}

// Text from one layout to another through the physical keys, with layouts made unlike ours: the
// keypad listed first, a tonos dead key that shares ";" with the Q key, accents on AltGr and on
// Shift, layouts that move the keys (Dvorak) or the punctuation (Russian Typewriter), accent keys
// that are not dead (German (IBM)).
TEST_P(LibkeyboardLayouts, TranslatesBetweenLayoutsMadeUnlikeOurs) {
    struct translate_case {
        const char* from;
        const char* to;
        const wchar_t* text;
        const wchar_t* expected;
    };
    const translate_case cases[] = {
        // Main-block keys, not the keypad's, carry the text; digits have main-block keys too.
        {"kbdus_keypad_first.dll", "kbdgr.dll", L"-", L"ß"},
        {"kbdus_keypad_first.dll", "kbdgr.dll", L"abc123", L"abc123"},
        {"kbdus_keypad_first.dll", "kbdru.dll", L"ghbdtn-/.", L"привет-.ю"},
        // The accent goes through the dead key, and nothing composes after Q.
        {"kbdhe_semicolon_tonos.dll", "kbdus.dll", L"καλημέρα", L"kalhm;era"},
        {"kbdus.dll", "kbdhe_semicolon_tonos.dll", L"kalhmqera", L"καλημ;ερα"},
        {"kbdus.dll", "kbdhe_semicolon_tonos.dll", L"kalhm;era", L"καλημέρα"},
        {"kbdhe.dll", "kbdus.dll", L"καλημέρα;", L"kalhm;eraq"},
        // ΅ is on AltGr+; and on Shift+W: US has no AltGr, so Shift+W it is.
        {"kbdhe.dll", "kbdus.dll", L"\x0390", L"Wi"},
        {"kbdhe.dll", "kbdus.dll", L"\x0385", L"W "},
        // Dvorak moves the keys, not the characters.
        {"kbdus.dll", "kbddv.dll", L"hello", L"d.nnr"},
        {"kbddv.dll", "kbdus.dll", L"hello", L"jdpps"},
        {"kbdru.dll", "kbddv.dll", L"привет", L"idxeyb"},
        {"kbddv.dll", "kbdru.dll", L"idxeyb", L"привет"},
        // The typewriter's digits are on Shift, its punctuation on the digit row.
        {"kbdus.dll", "kbdru1.dll", L"abc123", L"фис№-/"},
        {"kbdru1.dll", "kbdus.dll", L"привет, 2", L"ghbdtn6 @"},
        {"kbdru1.dll", "kbdru.dll", L"ёж.", L"\\ж7"},
        // German (IBM) types its accents at once; German composes them with the next key.
        {"kbdgr.dll", "kbdgr1.dll", L"é", L"´e"},
        {"kbdgr1.dll", "kbdgr.dll", L"´e", L"é"},
        // Polytonic Greek stacks dead keys: breathing, accent, letter.
        {"kbdus.dll", "kbdhept.dll", L"[;a{]v'h", L"ἄὣῃ"},
        {"kbdhept.dll", "kbdus.dll", L"ἄὧ ῥ", L"[;a{}v {r"},
        {"kbdhept.dll", "kbdhe.dll", L"ἄ", L"[ά"},
        {"kbdhept.dll", "kbdus.dll", L"᾿", L"[ "},
        // The phonetic layout has its letters where the Latin ones sound alike.
        {"kbdus.dll", "kbdruph.dll", L"priwet", L"привет"},
        {"kbdruph.dll", "kbdru.dll", L"привет", L"зкшцуе"},
    };
    for (const auto& c : cases) {
        const auto& from = fixture(c.from);
        const auto& to = fixture(c.to);
        const auto source = layout(from.file, from.hkl);
        const auto target = layout(to.file, to.hkl);
        EXPECT_EQ(target->translate_text(c.text, source.get()), c.expected) << c.from << " -> " << c.to;
    }
}

TEST_P(LibkeyboardLayouts, TranslateKeysGoesThroughTheScanCodes) {
    const auto us = layout("kbdus.dll", 0x04090409);
    const auto de = layout("kbdgr.dll", 0x04070407);
    const key_strokes keys{{'Z', kbd_shift, 0}, {'Y', 0, keystroke_caps_lock}, {0xE8, 0, 0}};
    EXPECT_EQ(us->translate_keys(keys, us.get()), keys);
    EXPECT_EQ(us->translate_keys(keys, nullptr), keys);
    // 0xE8 has no scan code: it stays as it is.
    EXPECT_EQ(de->translate_keys(keys, us.get()),
              (key_strokes{{'Y', kbd_shift, 0}, {'Z', 0, keystroke_caps_lock}, {0xE8, 0, 0}}));
}

TEST_P(LibkeyboardLayouts, UsInternationalDeadKeys) {
    const auto usx = layout("kbdusx.dll", 0xF0020409);
    const key_strokes acute_e{{vk_oem_7, 0, 0}, {'E', 0, 0}};
    EXPECT_EQ(usx->keys_for_text(L"é"), acute_e);  // dead key + E, though AltGr+E types é too
    EXPECT_EQ(usx->text_for_keys(acute_e), L"é");
    EXPECT_EQ(usx->char_for_key({'E', kbd_altgr, 0}), L'é');
    EXPECT_EQ(usx->text_for_keys({{vk_oem_7, 0, 0}, {'B', 0, 0}}), L"'b");
    EXPECT_EQ(usx->text_for_keys({{vk_oem_7, kbd_shift, 0}, {' ', 0, 0}}), L"\"");
    EXPECT_TRUE(usx->is_dead_key({vk_oem_7, 0, 0}));
    EXPECT_TRUE(usx->is_dead_key({'6', kbd_shift, 0}));
    EXPECT_FALSE(usx->is_dead_key({'6', 0, 0}));
    EXPECT_FALSE(usx->is_dead_key({vk_oem_7, kbd_altgr, 0}));
    EXPECT_TRUE(usx->is_dead_char(L'^'));
    EXPECT_FALSE(usx->is_dead_char(L'é'));
    EXPECT_EQ(usx->compose({L'é'}), L'é');
    EXPECT_EQ(usx->compose({L'\'', L'e'}), L'é');
    EXPECT_EQ(usx->compose({L'\'', L'e', L'e'}), std::nullopt);
    EXPECT_EQ(usx->decompose(L'ñ'), (std::vector<wchar_t>{L'~', L'n'}));
    // AltGr on a key of the two-column table: that table has no such column, and no later one has the key.
    EXPECT_EQ(usx->char_for_key({'B', kbd_altgr, 0}), std::nullopt);
    EXPECT_EQ(usx->scan_keys_for_text(L"é"), (key_strokes{{0x28, 0, 0}, {0x12, 0, 0}}));
    EXPECT_EQ(usx->text_for_scan_keys({{0x28, 0, 0}, {0x12, kbd_shift, 0}}), L"É");
}

// Greek has a dead key on AltGr: AltGr is modifier bits 6 but column 3 of its table, so the dead
// key test must go through the same columns as the character lookup.
TEST_P(LibkeyboardLayouts, GreekAltGrDeadKey) {
    constexpr std::uint32_t vk_oem_1 = 0xBA;
    const auto el = layout("kbdhe.dll", 0x04080408);
    EXPECT_TRUE(el->is_dead_key({vk_oem_1, kbd_altgr, 0}));
    EXPECT_EQ(el->char_for_key({vk_oem_1, kbd_altgr, 0}), L'\x0385');
    EXPECT_EQ(el->text_for_keys({{vk_oem_1, kbd_altgr, 0}, {'I', 0, 0}}), L"\x0390");  // ΐ
    EXPECT_EQ(el->keys_for_text(L"\x0390"), (key_strokes{{vk_oem_1, kbd_altgr, 0}, {'I', 0, 0}}));
    EXPECT_FALSE(el->is_dead_key({'W', 0, 0}));
    EXPECT_TRUE(el->is_dead_key({'W', kbd_shift, 0}));
}

TEST_P(LibkeyboardLayouts, KeypadScanCodesAreDigitsUnlessNavigationIsAskedFor) {
    const auto us = layout("kbdus.dll");
    EXPECT_EQ(us->key_for_scan_key({0x47, 0, 0}), (KeyStroke{vk_numpad7, 0, 0}));
    EXPECT_EQ(us->key_for_scan_key({0x47, 0, keystroke_keypad_navigation}), (KeyStroke{vk_home, 0, 1}));
    EXPECT_EQ(us->char_for_scan_key({0x47, 0, 0}), L'7');
    EXPECT_EQ(us->char_for_scan_key({0x47, 0, keystroke_keypad_navigation}), std::nullopt);
    EXPECT_EQ(us->key_for_scan_key({0x1E, kbd_shift, keystroke_caps_lock}), (KeyStroke{'A', kbd_shift, 2}));
    EXPECT_EQ(us->scan_key_for_char(L'7'), (KeyStroke{0x08, 0, 0}));
}

// Everything a layout can type comes back from the keys keys_for_text chooses for it, by virtual
// key and by scan code.
TEST_P(LibkeyboardLayouts, EveryTypeableCharacterRoundTrips) {
    for (const auto& fixture : all_layouts) {
        const auto keys = layout(fixture.file, fixture.hkl);
        std::set<wchar_t> typeable;
        for (std::uint32_t vk = 1; vk < 0x100; ++vk) {
            for (std::uint32_t bits = 0; bits < 8; ++bits) {
                for (std::uint32_t flags : {0u, keystroke_caps_lock}) {
                    if (const auto c = keys->char_for_key({vk, bits, flags})) typeable.insert(*c);
                }
            }
        }
        EXPECT_GT(typeable.size(), 60u) << fixture.file;
        for (const wchar_t c : typeable) {
            const std::wstring text(1, c);
            const auto typed = keys->keys_for_text(text);
            ASSERT_FALSE(typed.empty()) << fixture.file << " U+" << std::hex << static_cast<unsigned>(c);
            EXPECT_EQ(keys->text_for_keys(typed), text) << fixture.file << " U+" << std::hex << static_cast<unsigned>(c);
            // Ctrl+Break (U+0003) is typed by the E0 46 key; a scan-code KeyStroke keeps no E0
            // prefix, and 46 alone is Scroll Lock, so that one has no way back by scan code.
            const auto scan_keys = keys->scan_keys_for_text(text);
            if (c != L'\x03') {
                EXPECT_EQ(keys->text_for_scan_keys(scan_keys), text)
                    << fixture.file << " U+" << std::hex << static_cast<unsigned>(c);
            }
        }
    }
}

// The two forms of each DLL hold the same layout, so they must answer alike; so must a width we
// detect and one we are told.
TEST(LibkeyboardLayoutWidths, BothFormsOfEveryLayoutAnswerAlike) {
    for (const auto& fixture : all_layouts) {
        const auto narrow = fixture_source(fixture.file, pointer_width::bits32, fixture.hkl);
        const auto wide = fixture_source(fixture.file, pointer_width::bits64, fixture.hkl);
        const auto detected = load_input_source_file(layout_fixtures::fixture_path(fixture.file, pointer_width::bits64),
                                                     fixture.hkl, "xx");
        for (std::uint32_t code = 0; code < 0x100; ++code) {
            for (std::uint32_t bits = 0; bits < 8; ++bits) {
                const KeyStroke key{code, bits, code & 3};
                ASSERT_EQ(narrow->char_for_key(key), wide->char_for_key(key)) << fixture.file << " " << code;
                ASSERT_EQ(narrow->is_dead_key(key), wide->is_dead_key(key)) << fixture.file << " " << code;
                ASSERT_EQ(narrow->key_for_scan_key(key), wide->key_for_scan_key(key)) << fixture.file << " " << code;
                ASSERT_EQ(wide->char_for_key(key), detected->char_for_key(key)) << fixture.file << " " << code;
            }
        }
    }
}

TEST(LibkeyboardLayoutWidths, AFileThatIsNoLayoutDllSaysWhy) {
    try {
        load_input_source_file(layout_fixtures::fixture_path("no-such-layout.dll", pointer_width::bits32), 1, "xx");
        FAIL() << "loaded";
    } catch (const layout_error& e) {
        EXPECT_EQ(e.error_code(), error_mod_not_found);
        EXPECT_NE(std::string(e.what()).find("no-such-layout.dll"), std::string::npos) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(Widths, LibkeyboardLayouts, ::testing::ValuesIn(layout_fixtures::both_widths),
                         layout_fixtures::width_test_name);

}  // namespace
