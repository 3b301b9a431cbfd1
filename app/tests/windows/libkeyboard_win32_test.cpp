// The Win32 layout system against the test prefix, whose system32 and registry hold our layout
// DLLs (00000409 kbdus.dll, 00020409 kbdusx.dll, 00000419 kbdru.dll, 00000407 kbdgr.dll,
// 00000408 kbdhe.dll).
#include "libkeyboard/input_source_cache.h"
#include "libkeyboard/kbd_tables_decoder.h"
#include "libkeyboard/layout_error.h"
#include "libkeyboard/windows/win32_layout_system.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <vector>

namespace {

using namespace libkeyboard;

class LibkeyboardWin32 : public ::testing::Test {
protected:
    void SetUp() override {
        system = windows::make_win32_layout_system();
        // The test session installs our layouts into the prefix; without them nothing here means anything.
        ASSERT_TRUE(system->layout_file(u"00000409")) << "the prefix has no layouts of ours installed";
    }
    std::shared_ptr<layout_system> system;
};

TEST_F(LibkeyboardWin32, NamesLanguagesAndReadsTheLayoutFiles) {
    EXPECT_EQ(system->language_name(0x0409), "en");
    EXPECT_EQ(system->language_name(0x0419), "ru");
    EXPECT_EQ(system->language_name(0x0408), "el");
    EXPECT_EQ(system->layout_file(u"00000419"), u"kbdru.dll");
    EXPECT_EQ(system->layout_file(u"0000BEEF"), std::nullopt);
    EXPECT_TRUE(system->same_file(u"kbdus.dll", u"KBDUS.DLL"));
    EXPECT_FALSE(system->runs_under_wow64());  // the test prefix is 32-bit Windows
}

TEST_F(LibkeyboardWin32, LoadsTheDllAndReadsItsTablesInMemory) {
    const auto load = system->load_layout_dll(u"kbdru.dll", pointer_width::bits32);
    ASSERT_TRUE(load.dll) << "error " << load.error;
    const auto tables = decode_kbd_tables(load.dll->image, load.dll->kbd_tables, pointer_width::bits32);
    EXPECT_FALSE(tables.char_tables.empty());
    EXPECT_EQ(tables.scan_to_vk.size(), 0x80u);

    const auto missing = system->load_layout_dll(u"kbdnone.dll", pointer_width::bits32);
    EXPECT_FALSE(missing.dll);
    EXPECT_EQ(missing.error, static_cast<std::uint32_t>(ERROR_MOD_NOT_FOUND));
    // A DLL without the export: the error is the loader's, and the DLL is not kept.
    const auto not_a_layout = system->load_layout_dll(u"version.dll", pointer_width::bits32);
    EXPECT_FALSE(not_a_layout.dll);
    EXPECT_EQ(not_a_layout.error, static_cast<std::uint32_t>(ERROR_PROC_NOT_FOUND));
}

TEST_F(LibkeyboardWin32, ALayoutThatCannotBeActivatedHasNoName) {
    const HKL current = GetKeyboardLayout(0);
    const auto name = system->layout_name(static_cast<hkl_t>(reinterpret_cast<std::uintptr_t>(current)));
    ASSERT_TRUE(name);
    EXPECT_EQ(name->size(), 8u);
    EXPECT_EQ(system->layout_name(0x12345678), std::nullopt);
    EXPECT_EQ(GetKeyboardLayout(0), current);
}

// Under Wine only the current layout can be activated. A Russian source must still read the
// Russian DLL (the language's default), not the current layout's.
TEST_F(LibkeyboardWin32, EveryInstalledLayoutGetsItsOwnMap) {
    input_source_cache cache(system);
    const auto ru = cache.get(0x04190419);
    const auto us = cache.get(0x04090409);
    ASSERT_TRUE(ru->is_loaded());
    ASSERT_TRUE(us->is_loaded());
    EXPECT_EQ(ru->language(), "ru");
    EXPECT_EQ(ru->char_for_key({'F', 0, 0}), u'\x0430');
    EXPECT_EQ(ru->translate_text(u"ghbdtn", us.get()), u"\x043F\x0440\x0438\x0432\x0435\x0442");
    EXPECT_EQ(cache.get(0x04190419), ru);
}

// The layouts as the system lists them, through the program's own cache: the Russian one renders
// the keys of ghbdtn as привет.
TEST_F(LibkeyboardWin32, TheListedRussianLayoutRendersTheKeysOfGhbdtn) {
    const int count = GetKeyboardLayoutList(0, nullptr);
    std::vector<HKL> handles(static_cast<std::size_t>(count));
    handles.resize(static_cast<std::size_t>(GetKeyboardLayoutList(count, handles.data())));
    hkl_t russian = 0;
    for (const HKL handle : handles) {
        const auto hkl = static_cast<hkl_t>(reinterpret_cast<std::uintptr_t>(handle));
        if (language_id_of(hkl) == 0x0419) russian = hkl;
    }
    ASSERT_NE(russian, 0u) << "no Russian layout listed";
    const auto ru = get_input_source(russian);
    ASSERT_TRUE(ru->is_loaded());
    const key_strokes ghbdtn{{0x22, 0, 0}, {0x23, 0, 0}, {0x30, 0, 0}, {0x20, 0, 0}, {0x14, 0, 0}, {0x31, 0, 0}};
    EXPECT_EQ(ru->text_for_scan_keys(ghbdtn), u"\x043F\x0440\x0438\x0432\x0435\x0442");
}

}  // namespace
