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
    EXPECT_EQ(us->char_for_key({'A', 0, 0}), u'a');
    EXPECT_EQ(us->char_for_key({'A', kbd_shift, 0}), u'A');
    EXPECT_EQ(us->char_for_key({'A', 0, keystroke_caps_lock}), u'A');
    EXPECT_EQ(us->char_for_key({'A', kbd_shift, keystroke_caps_lock}), u'a');
    EXPECT_EQ(us->char_for_key({'1', 0, keystroke_caps_lock}), u'1');
    EXPECT_EQ(us->char_for_key({'2', kbd_ctrl, 0}), std::nullopt);           // WCH_NONE
    EXPECT_EQ(us->char_for_key({'2', kbd_ctrl | kbd_shift, 0}), u'\0');       // a real NUL
    EXPECT_EQ(us->key_for_char(u'A'), (KeyStroke{'A', kbd_shift, 0}));
}

TEST_P(LibkeyboardLayouts, RussianTypesWhatTheSameKeysTypeInUs) {
    const auto us = layout("kbdus.dll", 0x04090409);
    const auto ru = layout("kbdru.dll", 0x04190419);
    const auto de = layout("kbdgr.dll", 0x04070407);
    EXPECT_EQ(ru->translate_text(u"ghbdtn", us.get()), u"привет");
    EXPECT_EQ(us->translate_text(u"привет", ru.get()), u"ghbdtn");
    EXPECT_EQ(ru->translate_text(u"Ghbdtn? ", us.get()), u"Привет, ");
    EXPECT_EQ(de->translate_text(u"zyx", us.get()), u"yzx");                 // QWERTZ
    EXPECT_EQ(ru->translate_text(u"ghbdtn", nullptr), u"ghbdtn");
    EXPECT_EQ(ru->translate_text(u"gh€", us.get()), u"");                    // US cannot type €
}

// Text from one layout to another through the physical keys, with layouts made unlike ours: the
// keypad listed first, a tonos dead key that shares ";" with the Q key, accents on AltGr and on
// Shift, layouts that move the keys (Dvorak) or the punctuation (Russian Typewriter), accent keys
// that are not dead (German (IBM)).
TEST_P(LibkeyboardLayouts, TranslatesBetweenLayoutsMadeUnlikeOurs) {
    struct translate_case {
        const char* from;
        const char* to;
        const char16_t* text;
        const char16_t* expected;
    };
    const translate_case cases[] = {
        // Main-block keys, not the keypad's, carry the text; digits have main-block keys too.
        {"kbdus_keypad_first.dll", "kbdgr.dll", u"-", u"ß"},
        {"kbdus_keypad_first.dll", "kbdgr.dll", u"abc123", u"abc123"},
        {"kbdus_keypad_first.dll", "kbdru.dll", u"ghbdtn-/.", u"привет-.ю"},
        // The accent goes through the dead key, and nothing composes after Q.
        {"kbdhe_semicolon_tonos.dll", "kbdus.dll", u"καλημέρα", u"kalhm;era"},
        {"kbdus.dll", "kbdhe_semicolon_tonos.dll", u"kalhmqera", u"καλημ;ερα"},
        {"kbdus.dll", "kbdhe_semicolon_tonos.dll", u"kalhm;era", u"καλημέρα"},
        {"kbdhe.dll", "kbdus.dll", u"καλημέρα;", u"kalhm;eraq"},
        // ΅ is on AltGr+; and on Shift+W: US has no AltGr, so Shift+W it is.
        {"kbdhe.dll", "kbdus.dll", u"\x0390", u"Wi"},
        {"kbdhe.dll", "kbdus.dll", u"\x0385", u"W "},
        // Dvorak moves the keys, not the characters.
        {"kbdus.dll", "kbddv.dll", u"hello", u"d.nnr"},
        {"kbddv.dll", "kbdus.dll", u"hello", u"jdpps"},
        {"kbdru.dll", "kbddv.dll", u"привет", u"idxeyb"},
        {"kbddv.dll", "kbdru.dll", u"idxeyb", u"привет"},
        // The typewriter's digits are on Shift, its punctuation on the digit row.
        {"kbdus.dll", "kbdru1.dll", u"abc123", u"фис№-/"},
        {"kbdru1.dll", "kbdus.dll", u"привет, 2", u"ghbdtn6 @"},
        {"kbdru1.dll", "kbdru.dll", u"ёж.", u"\\ж7"},
        // German (IBM) types its accents at once; German composes them with the next key.
        {"kbdgr.dll", "kbdgr1.dll", u"é", u"´e"},
        {"kbdgr1.dll", "kbdgr.dll", u"´e", u"é"},
        // Polytonic Greek stacks dead keys: breathing, accent, letter.
        {"kbdus.dll", "kbdhept.dll", u"[;a{]v'h", u"ἄὣῃ"},
        {"kbdhept.dll", "kbdus.dll", u"ἄὧ ῥ", u"[;a{}v {r"},
        {"kbdhept.dll", "kbdhe.dll", u"ἄ", u"[ά"},
        {"kbdhept.dll", "kbdus.dll", u"᾿", u"[ "},
        // The phonetic layout has its letters where the Latin ones sound alike.
        {"kbdus.dll", "kbdruph.dll", u"priwet", u"привет"},
        {"kbdruph.dll", "kbdru.dll", u"привет", u"зкшцуе"},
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
    EXPECT_EQ(usx->keys_for_text(u"é"), acute_e);  // dead key + E, though AltGr+E types é too
    EXPECT_EQ(usx->text_for_keys(acute_e), u"é");
    EXPECT_EQ(usx->char_for_key({'E', kbd_altgr, 0}), u'é');
    EXPECT_EQ(usx->text_for_keys({{vk_oem_7, 0, 0}, {'B', 0, 0}}), u"'b");
    EXPECT_EQ(usx->text_for_keys({{vk_oem_7, kbd_shift, 0}, {' ', 0, 0}}), u"\"");
    EXPECT_TRUE(usx->is_dead_key({vk_oem_7, 0, 0}));
    EXPECT_TRUE(usx->is_dead_key({'6', kbd_shift, 0}));
    EXPECT_FALSE(usx->is_dead_key({'6', 0, 0}));
    EXPECT_FALSE(usx->is_dead_key({vk_oem_7, kbd_altgr, 0}));
    EXPECT_TRUE(usx->is_dead_char(u'^'));
    EXPECT_FALSE(usx->is_dead_char(u'é'));
    EXPECT_EQ(usx->compose({u'é'}), u'é');
    EXPECT_EQ(usx->compose({u'\'', u'e'}), u'é');
    EXPECT_EQ(usx->compose({u'\'', u'e', u'e'}), std::nullopt);
    EXPECT_EQ(usx->decompose(u'ñ'), (std::vector<char16_t>{u'~', u'n'}));
    // AltGr on a key of the two-column table: that table has no such column, and no later one has the key.
    EXPECT_EQ(usx->char_for_key({'B', kbd_altgr, 0}), std::nullopt);
    EXPECT_EQ(usx->scan_keys_for_text(u"é"), (key_strokes{{0x28, 0, 0}, {0x12, 0, 0}}));
    EXPECT_EQ(usx->text_for_scan_keys({{0x28, 0, 0}, {0x12, kbd_shift, 0}}), u"É");
}

// Greek has a dead key on AltGr: AltGr is modifier bits 6 but column 3 of its table, so the dead
// key test must go through the same columns as the character lookup.
TEST_P(LibkeyboardLayouts, GreekAltGrDeadKey) {
    constexpr std::uint32_t vk_oem_1 = 0xBA;
    const auto el = layout("kbdhe.dll", 0x04080408);
    EXPECT_TRUE(el->is_dead_key({vk_oem_1, kbd_altgr, 0}));
    EXPECT_EQ(el->char_for_key({vk_oem_1, kbd_altgr, 0}), u'\x0385');
    EXPECT_EQ(el->text_for_keys({{vk_oem_1, kbd_altgr, 0}, {'I', 0, 0}}), u"\x0390");  // ΐ
    EXPECT_EQ(el->keys_for_text(u"\x0390"), (key_strokes{{vk_oem_1, kbd_altgr, 0}, {'I', 0, 0}}));
    EXPECT_FALSE(el->is_dead_key({'W', 0, 0}));
    EXPECT_TRUE(el->is_dead_key({'W', kbd_shift, 0}));
}

TEST_P(LibkeyboardLayouts, KeypadScanCodesAreDigitsUnlessNavigationIsAskedFor) {
    const auto us = layout("kbdus.dll");
    EXPECT_EQ(us->key_for_scan_key({0x47, 0, 0}), (KeyStroke{vk_numpad7, 0, 0}));
    EXPECT_EQ(us->key_for_scan_key({0x47, 0, keystroke_keypad_navigation}), (KeyStroke{vk_home, 0, 1}));
    EXPECT_EQ(us->char_for_scan_key({0x47, 0, 0}), u'7');
    EXPECT_EQ(us->char_for_scan_key({0x47, 0, keystroke_keypad_navigation}), std::nullopt);
    EXPECT_EQ(us->key_for_scan_key({0x1E, kbd_shift, keystroke_caps_lock}), (KeyStroke{'A', kbd_shift, 2}));
    EXPECT_EQ(us->scan_key_for_char(u'7'), (KeyStroke{0x08, 0, 0}));
}

// Everything a layout can type comes back from the keys keys_for_text chooses for it, by virtual
// key and by scan code.
TEST_P(LibkeyboardLayouts, EveryTypeableCharacterRoundTrips) {
    for (const auto& fixture : all_layouts) {
        const auto keys = layout(fixture.file, fixture.hkl);
        std::set<char16_t> typeable;
        for (std::uint32_t vk = 1; vk < 0x100; ++vk) {
            for (std::uint32_t bits = 0; bits < 8; ++bits) {
                for (std::uint32_t flags : {0u, keystroke_caps_lock}) {
                    if (const auto c = keys->char_for_key({vk, bits, flags})) typeable.insert(*c);
                }
            }
        }
        EXPECT_GT(typeable.size(), 60u) << fixture.file;
        for (const char16_t c : typeable) {
            const std::u16string text(1, c);
            const auto typed = keys->keys_for_text(text);
            ASSERT_FALSE(typed.empty()) << fixture.file << " U+" << std::hex << static_cast<unsigned>(c);
            EXPECT_EQ(keys->text_for_keys(typed), text) << fixture.file << " U+" << std::hex << static_cast<unsigned>(c);
            // Ctrl+Break (U+0003) is typed by the E0 46 key; a scan-code KeyStroke keeps no E0
            // prefix, and 46 alone is Scroll Lock, so that one has no way back by scan code.
            const auto scan_keys = keys->scan_keys_for_text(text);
            if (c != u'\x03') {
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
