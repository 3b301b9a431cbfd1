// The layout tables' rules on small synthetic KBDTABLES images, in both pointer widths: decoding,
// the column and table rules of the character lookups, dead keys, scan codes, and damaged tables.
#include "libkeyboard/kbd_tables_decoder.h"
#include "libkeyboard/layout_error.h"

#include "support/layout_fixtures.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using namespace libkeyboard;
using layout_fixtures::build_image;
using layout_fixtures::synthetic_layout;
using layout_fixtures::synthetic_source;

using layout_fixtures::vk_home;
using layout_fixtures::vk_numpad7;
using layout_fixtures::vk_oem_7;
constexpr std::uint8_t vk_none = 0xFF;
constexpr std::uint8_t vk_right = 0x27;
constexpr std::uint8_t vk_pause = 0x13;

// Columns of the AltGr table: base, Shift, Ctrl, AltGr, Shift+AltGr. Q sits in the two-column
// table first and again, with its AltGr character, in the wide one. The ' key is dead with and
// without AltGr; AltGr gives ~, which composes with n.
synthetic_layout altgr_layout() {
    synthetic_layout layout;
    layout.mod_numbers = std::vector<std::uint8_t>{0, 1, 2, shift_invalid, shift_invalid, shift_invalid, 3, 4};
    layout.tables = {
        {2,
         {{'Q', caplok, {u'q', u'Q'}},
          {'E', caplok, {u'e', u'E'}},
          {'N', caplok, {u'n', u'N'}},
          {'1', 0, {u'1', u'!'}},
          {' ', 0, {u' ', u' '}}},
         std::nullopt},
        {5,
         {{'Q', caplok, {u'q', u'Q', wch_none, u'@', wch_none}},
          {vk_oem_7, 0, {wch_dead, wch_dead, wch_none, wch_dead, wch_none}},
          {vk_none, 0, {u'\'', u'"', wch_none, u'~', wch_none}},
          {'Z', 0, {u'z', u'Z', wch_none, wch_none, wch_dead}}},  // dead key in the last row
         std::nullopt},
    };
    layout.dead_keys = {{u'\'', u'e', u'é', 0}, {u'"', u'e', u'ë', 0}, {u'~', u'n', u'ñ', 0}, {u'\'', u' ', u'\'', 0}};
    layout.scan_to_vk = {0xFF, 0x1B, '1', 'Q', 'E', 'N', vk_oem_7, ' ', static_cast<std::uint16_t>(vk_home | 0x0800 | 0x0400)};
    layout.scan_to_vk_e0 = {{0x4D, vk_right | 0x0100}, {0x60, 'Z'}, {0x61, 'Z' | 0x0100}};
    layout.scan_to_vk_e1 = {{0x1D, vk_pause}, {0x60, 'E'}, {0x62, 'Q'}};
    return layout;
}

class LibkeyboardTables : public ::testing::TestWithParam<pointer_width> {
protected:
    input_source_ptr source(const synthetic_layout& layout = altgr_layout()) const {
        return synthetic_source(layout, GetParam());
    }
};

TEST_P(LibkeyboardTables, DecodingGivesBackWhatTheImageHolds) {
    const auto layout = altgr_layout();
    const auto image = build_image(layout, GetParam());
    const layout_tables tables = decode_kbd_tables(image.view(), image.tables, GetParam());

    EXPECT_TRUE(tables.has_modifiers);
    EXPECT_EQ(tables.mod_numbers, *layout.mod_numbers);
    ASSERT_EQ(tables.modifier_bits.size(), layout.modifier_keys.size());
    for (std::size_t i = 0; i < tables.modifier_bits.size(); ++i) {
        EXPECT_EQ(tables.modifier_bits[i].virtual_key, layout.modifier_keys[i].virtual_key);
        EXPECT_EQ(tables.modifier_bits[i].bits, layout.modifier_keys[i].bits);
    }
    ASSERT_EQ(tables.char_tables.size(), layout.tables.size());
    for (std::size_t t = 0; t < layout.tables.size(); ++t) {
        const auto& decoded = tables.char_tables[t];
        ASSERT_EQ(decoded.columns, layout.tables[t].columns);
        ASSERT_EQ(decoded.rows.size(), layout.tables[t].rows.size());
        for (std::size_t r = 0; r < decoded.rows.size(); ++r) {
            EXPECT_EQ(decoded.rows[r].virtual_key, layout.tables[t].rows[r].virtual_key);
            EXPECT_EQ(decoded.rows[r].attributes, layout.tables[t].rows[r].attributes);
            for (std::size_t c = 0; c < decoded.columns; ++c) EXPECT_EQ(decoded.at(r, c), layout.tables[t].rows[r].chars[c]);
        }
    }
    ASSERT_EQ(tables.dead_keys.size(), layout.dead_keys.size());
    for (std::size_t i = 0; i < tables.dead_keys.size(); ++i) {
        EXPECT_EQ(tables.dead_keys[i].accent, layout.dead_keys[i].accent);
        EXPECT_EQ(tables.dead_keys[i].base, layout.dead_keys[i].base);
        EXPECT_EQ(tables.dead_keys[i].composed, layout.dead_keys[i].composed);
    }
    EXPECT_EQ(tables.dead_chars, (std::vector<char16_t>{u'"', u'\'', u'~'}));
    EXPECT_EQ(tables.scan_to_vk, layout.scan_to_vk);
    ASSERT_EQ(tables.scan_to_vk_e0.size(), 3u);
    EXPECT_EQ(tables.scan_to_vk_e0[2].scan_code, 0x61);
    EXPECT_EQ(tables.scan_to_vk_e0[2].virtual_key, 'Z' | 0x0100);
    ASSERT_EQ(tables.scan_to_vk_e1.size(), 3u);
    EXPECT_EQ(detect_pointer_width(image.view(), image.tables), GetParam());
}

struct char_case {
    KeyStroke key;
    std::optional<char16_t> expected;
    const char* why;
};

TEST_P(LibkeyboardTables, CharForKeyFollowsColumnsCapsLockAndTableOrder) {
    const auto keys = source();
    const char_case cases[] = {
        {{'Q', 0, 0}, u'q', "found in the first table"},
        {{'Q', kbd_altgr, 0}, u'@', "the two-column table lacks AltGr: the next table has it"},
        {{'Q', kbd_ctrl, 0}, std::nullopt, "WCH_NONE types nothing"},
        {{'Q', 8, 0}, std::nullopt, "modifier bits beyond wMaxModBits"},
        {{'Q', kbd_alt, 0}, std::nullopt, "a combination without a column"},
        {{'Q', 0, keystroke_caps_lock}, u'Q', "Caps Lock shifts a CAPLOK row"},
        {{'Q', kbd_shift, keystroke_caps_lock}, u'q', "Caps Lock and Shift cancel"},
        {{'Q', kbd_altgr | kbd_shift, keystroke_caps_lock}, u'@', "Caps Lock turns Shift+AltGr into AltGr"},
        {{'1', 0, keystroke_caps_lock}, u'1', "Caps Lock leaves other rows alone"},
        {{vk_oem_7, 0, 0}, u'\'', "a dead key gives its own character"},
        {{vk_oem_7, kbd_altgr, 0}, u'~', "an AltGr dead key gives its own character"},
        {{'Z', kbd_altgr | kbd_shift, 0}, std::nullopt, "a dead key in the last row has no character"},
        {{'X', 0, 0}, std::nullopt, "a key no table has"},
        {{'Q' + 0x100, 0, 0}, std::nullopt, "codes above a byte match no row"},
    };
    for (const auto& c : cases) EXPECT_EQ(keys->char_for_key(c.key), c.expected) << c.why;
}

TEST_P(LibkeyboardTables, KeyForCharTakesTheFirstPlaceAndTheSmallestModifiers) {
    const auto keys = source();
    EXPECT_EQ(keys->key_for_char(u'Q'), (KeyStroke{'Q', kbd_shift, 0}));
    EXPECT_EQ(keys->key_for_char(u'@'), (KeyStroke{'Q', kbd_altgr, 0}));
    EXPECT_EQ(keys->key_for_char(u'"'), (KeyStroke{vk_oem_7, kbd_shift, 0}));  // the dead key types it
    EXPECT_EQ(keys->key_for_char(u'~'), (KeyStroke{vk_oem_7, kbd_altgr, 0}));
    EXPECT_EQ(keys->key_for_char(u'x'), std::nullopt);
    EXPECT_EQ(keys->key_for_char(static_cast<char16_t>(wch_none)), std::nullopt);
    EXPECT_EQ(keys->key_for_char(static_cast<char16_t>(wch_dead)), std::nullopt);
}

TEST_P(LibkeyboardTables, DeadKeysAreTheKeysWhoseCharacterLookupHitsWchDead) {
    const auto keys = source();
    EXPECT_TRUE(keys->is_dead_key({vk_oem_7, 0, 0}));
    EXPECT_TRUE(keys->is_dead_key({vk_oem_7, kbd_shift, 0}));
    // AltGr is column 3 here, not column 6: a lookup by the raw bits would miss this dead key.
    EXPECT_TRUE(keys->is_dead_key({vk_oem_7, kbd_altgr, 0}));
    EXPECT_FALSE(keys->is_dead_key({vk_oem_7, kbd_ctrl, 0}));
    EXPECT_FALSE(keys->is_dead_key({'Q', 0, 0}));
    EXPECT_FALSE(keys->is_dead_key({vk_none, kbd_shift, 0}));
    EXPECT_TRUE(keys->is_dead_char(u'~'));
    EXPECT_TRUE(keys->is_dead_char(u'\''));
    EXPECT_FALSE(keys->is_dead_char(u'e'));
}

TEST_P(LibkeyboardTables, ComposedCharactersAreTypedAsDeadKeyAndBase) {
    const auto keys = source();
    const key_strokes n_tilde{{vk_oem_7, kbd_altgr, 0}, {'N', 0, 0}};
    EXPECT_EQ(keys->keys_for_text(u"ñ"), n_tilde);
    EXPECT_EQ(keys->text_for_keys(n_tilde), u"ñ");
    EXPECT_EQ(keys->decompose(u'ñ'), (std::vector<char16_t>{u'~', u'n'}));
    EXPECT_EQ(keys->decompose(u'q'), (std::vector<char16_t>{u'q'}));
    // Without a composition the accent stays and the key's character follows it.
    EXPECT_EQ(keys->text_for_keys({{vk_oem_7, 0, 0}, {'Q', 0, 0}}), u"'q");
    // The dead key composes with the key after it, and the composed character with nothing more.
    EXPECT_EQ(keys->text_for_keys({{vk_oem_7, kbd_shift, 0}, {'E', 0, 0}, {'Q', 0, 0}}), u"ëq");
    // A key that types nothing empties the whole text.
    EXPECT_EQ(keys->text_for_keys({{'Q', 0, 0}, {'Q', kbd_ctrl, 0}}), u"");
    EXPECT_EQ(keys->keys_for_text(u"qx"), key_strokes{});
}

TEST_P(LibkeyboardTables, ComposeTakesOneOrTwoCharacters) {
    const auto keys = source();
    EXPECT_EQ(keys->compose({}), std::nullopt);
    EXPECT_EQ(keys->compose({u'x'}), u'x');
    EXPECT_EQ(keys->compose({u'\'', u'e'}), u'é');
    EXPECT_EQ(keys->compose({u'e', u'\''}), std::nullopt);
    EXPECT_EQ(keys->compose({u'\'', u'e', u'e'}), std::nullopt);
}

TEST_P(LibkeyboardTables, ScanCodesComeFromTheBaseTableThenE0ThenE1) {
    const auto keys = source();
    EXPECT_EQ(keys->scan_key_for_key({'Q', kbd_shift, 2}), (KeyStroke{3, kbd_shift, 2}));
    EXPECT_EQ(keys->scan_key_for_key({vk_right, 0, 0}), (KeyStroke{0x4D, 0, 0}));  // E0 prefix dropped
    EXPECT_EQ(keys->scan_key_for_key({'Z', 0, 0}), (KeyStroke{0x60, 0, 0}));       // first E0 entry
    EXPECT_EQ(keys->scan_key_for_key({vk_pause, 0, 0}), (KeyStroke{0x1D, 0, 0}));  // E1
    EXPECT_EQ(keys->scan_key_for_key({'E', 0, 0}), (KeyStroke{4, 0, 0}));          // base table before E1
    EXPECT_EQ(keys->scan_key_for_key({'Y', 0, 0}), std::nullopt);

    EXPECT_EQ(keys->key_for_scan_key({3, kbd_altgr, 3}), (KeyStroke{'Q', kbd_altgr, 3}));
    EXPECT_EQ(keys->key_for_scan_key({8, 0, 0}), (KeyStroke{vk_numpad7, 0, 0}));
    EXPECT_EQ(keys->key_for_scan_key({8, 0, keystroke_keypad_navigation}), (KeyStroke{vk_home, 0, 1}));
    EXPECT_EQ(keys->key_for_scan_key({0x60, 0, 0}), (KeyStroke{'Z', 0, 0}));  // E0 before E1
    EXPECT_EQ(keys->key_for_scan_key({0x62, 0, 0}), (KeyStroke{'Q', 0, 0}));
    EXPECT_EQ(keys->key_for_scan_key({0x63, 0, 0}), std::nullopt);
    EXPECT_EQ(keys->key_for_scan_key({0x160, 0, 0}), std::nullopt);
    EXPECT_EQ(keys->char_for_scan_key({3, kbd_altgr, 0}), u'@');
    EXPECT_EQ(keys->scan_key_for_char(u'@'), (KeyStroke{3, kbd_altgr, 0}));
    EXPECT_EQ(keys->text_for_scan_keys({{3, 0, 0}, {0x63, 0, 0}}), u"");
}

TEST_P(LibkeyboardTables, WithoutModifiersNoKeyHasAColumn) {
    auto layout = altgr_layout();
    layout.mod_numbers.reset();
    const auto keys = source(layout);
    EXPECT_EQ(keys->char_for_key({'Q', 0, 0}), std::nullopt);
    EXPECT_EQ(keys->key_for_char(u'@'), (KeyStroke{'Q', 0, 0}));
}

// ---- Text to keys on tables shaped unlike ours ------------------------------------------------

constexpr std::uint8_t vk_oem_1 = 0xBA;
constexpr std::uint8_t vk_oem_2 = 0xBF;
constexpr std::uint8_t vk_oem_4 = 0xDB;
constexpr std::uint8_t vk_oem_minus = 0xBD;
constexpr std::uint8_t vk_numpad1 = 0x61;
constexpr std::uint8_t vk_subtract = 0x6D;
constexpr std::uint8_t vk_divide = 0x6F;
constexpr std::uint16_t keypad_mark = 0x0800 | 0x0400;  // KBDNUMPAD | KBDSPECIAL
constexpr std::uint16_t extended = 0x0100;              // KBDEXT

// Scan codes 0x00..0x4F of a 101-key keyboard, with only the keys these tests use.
std::vector<std::uint16_t> scan_codes(std::initializer_list<std::pair<std::uint8_t, std::uint16_t>> keys) {
    std::vector<std::uint16_t> table(0x50, vk_none);
    for (const auto& [scan, vk] : keys) table.at(scan) = vk;
    return table;
}

// A US-like layout that lists its keypad keys before the main keys (valid, if unusual), with a
// key that has no scan code at all ahead of the X key.
synthetic_layout keypad_first_layout() {
    synthetic_layout layout;
    layout.mod_numbers = std::vector<std::uint8_t>{0, 1};
    layout.tables = {
        {2,
         {{vk_numpad1, 0, {u'1', u'1'}},
          {vk_subtract, 0, {u'-', u'-'}},
          {vk_divide, 0, {u'/', u'/'}},
          {0xE8, 0, {u'x', u'X'}}},
         std::nullopt},
        {2,
         {{'1', 0, {u'1', u'!'}},
          {vk_oem_minus, 0, {u'-', u'_'}},
          {vk_oem_2, 0, {u'/', u'?'}},
          {'X', caplok, {u'x', u'X'}},
          {'Q', caplok, {u'q', u'Q'}}},
         std::nullopt},
    };
    layout.scan_to_vk = scan_codes({{0x02, '1'}, {0x0C, vk_oem_minus}, {0x10, 'Q'}, {0x2D, 'X'}, {0x35, vk_oem_2},
                                    {0x4A, vk_subtract}, {0x4F, static_cast<std::uint16_t>(0x23 | keypad_mark)}});
    layout.scan_to_vk_e0 = {{0x35, static_cast<std::uint16_t>(vk_divide | extended)}};
    return layout;
}

// German-like: the US minus key types ß, the keypad and the digit row as everywhere.
synthetic_layout sharp_s_layout() {
    synthetic_layout layout;
    layout.mod_numbers = std::vector<std::uint8_t>{0, 1};
    layout.tables = {{2,
                      {{'1', 0, {u'1', u'!'}},
                       {vk_oem_4, 0, {u'ß', u'?'}},
                       {vk_oem_minus, 0, {u'-', u'_'}},
                       {'X', caplok, {u'x', u'X'}},
                       {'Q', caplok, {u'q', u'Q'}},
                       {vk_numpad1, 0, {u'1', u'1'}},
                       {vk_subtract, 0, {u'-', u'-'}}},
                      std::nullopt}};
    layout.scan_to_vk = scan_codes({{0x02, '1'}, {0x0C, vk_oem_4}, {0x10, 'Q'}, {0x2D, 'X'}, {0x35, vk_oem_minus},
                                    {0x4A, vk_subtract}, {0x4F, static_cast<std::uint16_t>(0x23 | keypad_mark)}});
    return layout;
}

struct key_choice_case {
    char16_t c;
    std::optional<KeyStroke> expected;
    const char* why;
};

TEST_P(LibkeyboardTables, TextToKeysTakesMainBlockKeysThatHaveAScanCode) {
    const auto keys = source(keypad_first_layout());
    const key_choice_case cases[] = {
        {u'-', KeyStroke{vk_oem_minus, 0, 0}, "the main-block key before the keypad's, though listed later"},
        {u'1', KeyStroke{'1', 0, 0}, "the digit row before the keypad digit"},
        {u'/', KeyStroke{vk_oem_2, 0, 0}, "the E0 key's scan code alone is another key"},
        {u'x', KeyStroke{'X', 0, 0}, "a key without a scan code cannot be pressed"},
        {u'!', KeyStroke{'1', kbd_shift, 0}, "the only key"},
    };
    for (const auto& c : cases) EXPECT_EQ(keys->key_for_char(c.c), c.expected) << c.why;
    // The keypad digit has a scan code: the navigation key's, read without the navigation flag.
    EXPECT_EQ(keys->scan_key_for_key({vk_numpad1, 0, keystroke_keypad_navigation}), (KeyStroke{0x4F, 0, 0}));

    const auto german = source(sharp_s_layout());
    EXPECT_EQ(german->translate_text(u"-", keys.get()), u"ß");
    EXPECT_EQ(german->translate_text(u"qx1-1", keys.get()), u"qx1ß1");
    EXPECT_EQ(german->translate_text(u"x1!", keys.get()), u"x1!");
}

// Greek-like: the Q key types ";" and the tonos dead key's own character is ";" too, so the
// accent of έ is on two keys and only one of them composes.
synthetic_layout semicolon_tonos_layout() {
    synthetic_layout layout;
    layout.mod_numbers = std::vector<std::uint8_t>{0, 1};
    layout.tables = {{2,
                      {{'Q', 0, {u';', u':'}},
                       {'E', caplok, {u'ε', u'Ε'}},
                       {' ', 0, {u' ', u' '}},
                       {vk_oem_1, 0, {wch_dead, wch_none}},
                       {vk_none, 0, {u';', wch_none}}},
                      std::nullopt}};
    layout.dead_keys = {{u';', u'ε', u'έ', 0}, {u';', u'Ε', u'Έ', 0}, {u';', u' ', u';', 0}};
    layout.scan_to_vk = scan_codes({{0x10, 'Q'}, {0x12, 'E'}, {0x27, vk_oem_1}, {0x39, ' '}});
    return layout;
}

// US-like, on the same scan codes.
synthetic_layout plain_layout() {
    synthetic_layout layout;
    layout.mod_numbers = std::vector<std::uint8_t>{0, 1};
    layout.tables = {{2,
                      {{'Q', caplok, {u'q', u'Q'}},
                       {'E', caplok, {u'e', u'E'}},
                       {'W', caplok, {u'w', u'W'}},
                       {'2', 0, {u'2', u'@'}},
                       {' ', 0, {u' ', u' '}},
                       {vk_oem_1, 0, {u';', u':'}}},
                      std::nullopt}};
    layout.scan_to_vk = scan_codes({{0x03, '2'}, {0x10, 'Q'}, {0x11, 'W'}, {0x12, 'E'}, {0x27, vk_oem_1}, {0x39, ' '}});
    return layout;
}

TEST_P(LibkeyboardTables, AccentsAreTypedAndComposedOnlyWithDeadKeys) {
    const auto greek = source(semicolon_tonos_layout());
    const auto us = source(plain_layout());
    const key_strokes dead_e{{vk_oem_1, 0, 0}, {'E', 0, 0}};
    EXPECT_EQ(greek->keys_for_text(u"έ"), dead_e);
    EXPECT_EQ(greek->text_for_keys(dead_e), u"έ");
    EXPECT_EQ(greek->key_for_char(u';'), (KeyStroke{'Q', 0, 0}));  // a plain ";" needs no dead key
    EXPECT_EQ(greek->keys_for_text(u";ε"), (key_strokes{{'Q', 0, 0}, {'E', 0, 0}}));

    struct case_ {
        const input_source* from;
        const input_source* to;
        const char16_t* text;
        const char16_t* expected;
    } cases[] = {
        {greek.get(), us.get(), u"έΈ", u";e;E"},
        {greek.get(), us.get(), u";ε", u"qe"},
        {us.get(), greek.get(), u"qe", u";ε"},   // Q is no dead key: nothing composes after it
        {us.get(), greek.get(), u";e", u"έ"},
        {us.get(), greek.get(), u";E;q", u"Έ;;"},  // the dead key before a key it does not compose with
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.to->translate_text(c.text, c.from), c.expected);
    }
    // Typed keys render the same way: the word in progress composes only after the dead key.
    EXPECT_EQ(greek->text_for_scan_keys({{0x10, 0, 0}, {0x12, 0, 0}, {0x27, 0, 0}, {0x12, 0, 0}}), u";εέ");
}

// "@" on AltGr+Q and on Shift+2, the AltGr key listed first; the target has no AltGr at all.
TEST_P(LibkeyboardTables, ACharacterOnAnAltGrKeyAndAnotherGoesThroughTheOneTheTargetHas) {
    synthetic_layout layout;
    layout.mod_numbers = std::vector<std::uint8_t>{0, 1, 2, shift_invalid, shift_invalid, shift_invalid, 3};
    layout.tables = {{4, {{'Q', caplok, {u'q', u'Q', wch_none, u'@'}}}, std::nullopt},
                     {2, {{'2', 0, {u'2', u'@'}}, {'E', caplok, {u'e', u'E'}}}, std::nullopt}};
    layout.scan_to_vk = scan_codes({{0x03, '2'}, {0x10, 'Q'}, {0x12, 'E'}});
    const auto altgr = source(layout);
    const auto us = source(plain_layout());
    EXPECT_EQ(altgr->key_for_char(u'@'), (KeyStroke{'Q', kbd_altgr, 0}));  // first in table order
    EXPECT_EQ(altgr->scan_key_choices(u'@'), (std::vector<key_strokes>{{{0x10, kbd_altgr, 0}}, {{0x03, kbd_shift, 0}}}));
    EXPECT_EQ(us->translate_text(u"e@q", altgr.get()), u"e@q");
    EXPECT_EQ(altgr->translate_text(u"e@q", us.get()), u"e@q");
}

// Dead keys typed one after the other: psili (᾿) then oxia (΄) leave the state "psili and oxia",
// which composes ἄ with α.
TEST_P(LibkeyboardTables, ChainsOfDeadKeysComposeAndAreTypedBack) {
    constexpr char16_t psili = 0x1FBF, oxia = 0x0384, psili_oxia = 0x1FCE, alpha = 0x03B1;
    synthetic_layout layout;
    layout.mod_numbers = std::vector<std::uint8_t>{0, 1};
    layout.tables = {{2,
                      {{'A', caplok, {alpha, 0x0391}},
                       {vk_oem_4, 0, {wch_dead, wch_none}},
                       {vk_none, 0, {psili, wch_none}},
                       {vk_oem_1, 0, {wch_dead, wch_none}},
                       {vk_none, 0, {oxia, wch_none}}},
                      std::nullopt}};
    layout.dead_keys = {{psili, oxia, psili_oxia, dkf_dead}, {psili_oxia, alpha, u'ἄ', 0}, {oxia, alpha, u'ά', 0},
                        {psili, alpha, u'ἀ', 0}};
    layout.scan_to_vk = scan_codes({{0x1A, vk_oem_4}, {0x1E, 'A'}, {0x27, vk_oem_1}});
    const auto polytonic = source(layout);
    const key_strokes chain{{vk_oem_4, 0, 0}, {vk_oem_1, 0, 0}, {'A', 0, 0}};
    EXPECT_EQ(polytonic->text_for_keys(chain), u"ἄ");
    EXPECT_EQ(polytonic->keys_for_text(u"ἄά"),
              (key_strokes{{vk_oem_4, 0, 0}, {vk_oem_1, 0, 0}, {'A', 0, 0}, {vk_oem_1, 0, 0}, {'A', 0, 0}}));
    EXPECT_EQ(polytonic->keys_for_text(u"ἀ"), (key_strokes{{vk_oem_4, 0, 0}, {'A', 0, 0}}));
    // The state between the keys is no character of its own: nothing types it alone.
    EXPECT_EQ(polytonic->decompose(u'ἄ'), (std::vector<char16_t>{psili_oxia, alpha}));
    EXPECT_EQ(polytonic->keys_for_text(std::u16string(1, psili_oxia)), key_strokes{});
}

// A hostile table: thousands of keys typing one character and thousands of dead-key entries that
// chain into themselves. Text to keys still answers (a hang would time the test out), with the
// first good key.
TEST_P(LibkeyboardTables, TextToKeysStaysBoundedOnHostileTables) {
    auto layout = semicolon_tonos_layout();
    for (int i = 0; i < 4000; ++i) layout.tables[0].rows.push_back({'Q', 0, {u';', u':'}});
    for (int i = 0; i < 20000; ++i) layout.dead_keys.push_back({u'ε', u';', u';', dkf_dead});
    layout.dead_keys.push_back({u';', u'ε', u'ε', dkf_dead});
    const auto keys = source(layout);
    EXPECT_EQ(keys->key_for_char(u';'), (KeyStroke{'Q', 0, 0}));
    EXPECT_EQ(keys->keys_for_text(u"έ;"), (key_strokes{{vk_oem_1, 0, 0}, {'E', 0, 0}, {'Q', 0, 0}}));
    EXPECT_EQ(keys->keys_for_text(u"ἄ"), key_strokes{});
}

// A modifier map that gives unmodified keys no column is damaged; one that merely leaves a column
// unreached types nothing from that column instead of typing its characters without modifiers.
TEST_P(LibkeyboardTables, AModifierMapThatReachesNoColumnIsDamaged) {
    for (const auto& numbers : {std::vector<std::uint8_t>{shift_invalid}, std::vector<std::uint8_t>{7, 0},
                                std::vector<std::uint8_t>{shift_invalid, shift_invalid, shift_invalid, shift_invalid}}) {
        auto layout = altgr_layout();
        layout.mod_numbers = numbers;
        const auto image = build_image(layout, GetParam());
        try {
            make_input_source(image.dll(), 0x04090409, "xx", GetParam());
            FAIL() << "loaded with ModNumber[0] = " << int{numbers.front()};
        } catch (const layout_error& e) {
            EXPECT_EQ(e.error_code(), error_invalid_data);
            EXPECT_NE(std::string(e.what()).find("modifier map"), std::string::npos) << e.what();
        }
    }
    auto layout = altgr_layout();
    layout.mod_numbers = std::vector<std::uint8_t>{0};  // wMaxModBits 0: Shift reaches nothing
    const auto keys = source(layout);
    EXPECT_EQ(keys->key_for_char(u'q'), (KeyStroke{'Q', 0, 0}));
    EXPECT_EQ(keys->key_for_char(u'Q'), std::nullopt);
    EXPECT_EQ(keys->keys_for_text(u"qQ"), key_strokes{});
}

TEST(LibkeyboardTables64, A64BitPointerAddressesByItsLowHalf) {
    const auto image = build_image(altgr_layout(), pointer_width::bits64);
    auto& bytes = *image.bytes;
    const auto offset = static_cast<std::size_t>(image.tables - image.base);
    bytes[offset + 12] = std::byte{0x01};  // upper half of pVkToWcharTable
    const auto tables = decode_kbd_tables(image.view(), image.tables, pointer_width::bits64);
    EXPECT_EQ(tables.char_tables.size(), 2u);

    for (int i = 8; i < 12; ++i) bytes[offset + i] = std::byte{0};  // low half gone, upper half still set
    EXPECT_THROW(decode_kbd_tables(image.view(), image.tables, pointer_width::bits64), layout_error);
}

// Damaged tables fail to load with a clear error, never a crash (the sanitized build checks the
// "never" part).
TEST_P(LibkeyboardTables, RowsNarrowerThanTheirCharactersAreRejected) {
    auto layout = altgr_layout();
    layout.tables[1].row_size = 8;
    const auto image = build_image(layout, GetParam());
    try {
        decode_kbd_tables(image.view(), image.tables, GetParam());
        FAIL() << "decoded";
    } catch (const layout_error& e) {
        EXPECT_EQ(e.error_code(), error_invalid_data);
        EXPECT_NE(std::string(e.what()).find("cannot hold"), std::string::npos) << e.what();
    }
}

TEST_P(LibkeyboardTables, EndlessTableListsAreRejected) {
    auto layout = altgr_layout();
    layout.tables.assign(max_char_tables + 1, layout.tables[0]);
    const auto image = build_image(layout, GetParam());
    EXPECT_THROW(decode_kbd_tables(image.view(), image.tables, GetParam()), layout_error);
    layout.tables.resize(max_char_tables);
    const auto largest = build_image(layout, GetParam());
    EXPECT_EQ(decode_kbd_tables(largest.view(), largest.tables, GetParam()).char_tables.size(), max_char_tables);
}

// Every cut of the image is either rejected or, when it removes nothing the tables use, decodes to
// the same tables.
TEST_P(LibkeyboardTables, EveryTruncationIsRejectedOrHarmless) {
    const auto image = build_image(altgr_layout(), GetParam());
    for (std::size_t length = 0; length < image.bytes->size(); ++length) {
        const image_view cut(image.base, std::span<const std::byte>(*image.bytes).first(length));
        try {
            const auto tables = decode_kbd_tables(cut, image.tables, GetParam());
            EXPECT_EQ(tables.scan_to_vk_e1.size(), 3u) << "cut at " << length;
        } catch (const layout_error&) {
        }
    }
}

// True for the bytes of a synthetic image (KBDTABLES first, slack last) that no decoded table comes
// from: in KBDTABLES the three key-name tables, the padding after bMaxVSCtoVK and what follows
// pVSCtoVK_E1 (locale flags, ligatures, type); and the slack after the last structure.
bool unread_byte(std::size_t offset, std::size_t image_size, pointer_width width) {
    const std::size_t ps = pointer_size(width);
    return (offset >= 3 * ps && offset < 6 * ps) || (offset > 7 * ps && offset < 8 * ps) ||
           (offset >= 10 * ps && offset < 16 * ps) || offset >= image_size - 8;
}

// Each byte of the image set to 0xFF in turn: the tables are refused as damaged, with the
// decoder's error, or they decode to a loaded source (what it answers depends on the byte); a byte
// the decoder never reads changes no answer.
TEST_P(LibkeyboardTables, CorruptedBytesAreRejectedOrDecodeToUsableTables) {
    const auto original = build_image(altgr_layout(), GetParam());
    const std::u16string text = u"qñé@ ";
    const std::u16string intact = layout_fixtures::answers_of(*make_input_source(original.dll(), 0x04090409, "xx", GetParam()), text);
    for (std::size_t i = 0; i < original.bytes->size(); ++i) {
        auto image = original;
        image.bytes = std::make_shared<std::vector<std::byte>>(*original.bytes);
        (*image.bytes)[i] = std::byte{0xFF};
        const bool unread = unread_byte(i, image.bytes->size(), GetParam());
        input_source_ptr keys;
        try {
            keys = make_input_source(image.dll(), 0x04090409, "xx", GetParam());
        } catch (const layout_error& e) {
            EXPECT_FALSE(unread) << "byte " << i << " is never read, yet: " << e.what();
            EXPECT_EQ(e.error_code(), error_invalid_data) << "byte " << i << ": " << e.what();
            EXPECT_STRNE(e.what(), "");
            continue;
        }
        ASSERT_NE(keys, nullptr);
        EXPECT_TRUE(keys->is_loaded()) << "byte " << i;
        const std::u16string answers = layout_fixtures::answers_of(*keys, text);
        if (unread) {
            EXPECT_EQ(answers, intact) << "byte " << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Widths, LibkeyboardTables, ::testing::ValuesIn(layout_fixtures::both_widths),
                         layout_fixtures::width_test_name);

}  // namespace
