// The layout table generated from data/layouts/layouts.csv against what the program relies on:
// the standard layout of each language, HKLs that name their KLIDs, and a built DLL for every row.
#include "libkeyboard/directory_layout_system.h"
#include "libkeyboard/known_layouts.h"
#include "simulation/desktop_simulation.h"

#include "support/layout_fixtures.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

using namespace libkeyboard;

TEST(LayoutTable, GivesEachLanguageItsStandardLayout) {
    const struct {
        const char* language;
        const char* file;
        hkl_t hkl;
    } cases[] = {
        {"en", "kbdus.dll", 0x04090409},
        {"ru", "kbdru.dll", 0x04190419},
        {"de", "kbdgr.dll", 0x04070407},
        {"el", "kbdhe.dll", 0x04080408},
    };
    for (const auto& c : cases) {
        const layout_row* row = standard_layout(c.language);
        ASSERT_NE(row, nullptr) << c.language;
        EXPECT_EQ(row->file, c.file) << c.language;
        EXPECT_EQ(row->hkl, c.hkl) << c.language;
        EXPECT_EQ(switcher::standard_layout_hkl(c.language), c.hkl) << c.language;
        // The language name the directory system gives the layout's language identifier.
        directory_layout_system system(layout_fixtures::fixture_folder(pointer_width::bits32));
        EXPECT_EQ(system.language_name(static_cast<std::uint16_t>(c.hkl & 0xFFFF)), c.language);
    }
    EXPECT_EQ(standard_layout("fr"), nullptr);
    EXPECT_THROW(switcher::standard_layout_hkl("fr"), std::invalid_argument);
    EXPECT_EQ(directory_layout_system(".").language_name(0x040C), "");
}

// Windows finds a layout's DLL through the KLID its HKL names; a row whose HKL named another KLID
// would load another file than the table says.
TEST(LayoutTable, TheDirectorySystemFindsEveryRowByItsHkl) {
    directory_layout_system system(layout_fixtures::fixture_folder(pointer_width::bits32));
    for (const layout_row& row : layout_table::rows) {
        if (row.role == layout_role::fixture) {
            EXPECT_TRUE(row.klid.empty()) << row.file;
            EXPECT_EQ(row.hkl, 0u) << row.file;
            continue;
        }
        const std::u16string klid(row.klid);
        EXPECT_EQ(directory_layout_system::klid_of(row.hkl), klid) << row.file;
        EXPECT_EQ(system.layout_file(klid), std::u16string(row.file.begin(), row.file.end())) << row.file;
    }
}

TEST(LayoutTable, EveryRowsDllIsBuiltInBothWidths) {
    for (const pointer_width width : layout_fixtures::both_widths) {
        for (const layout_row& row : layout_table::rows) {
            const auto source = layout_fixtures::fixture_source(std::string(row.file), width, row.hkl != 0 ? row.hkl : 0xF001,
                                                                std::string(row.language));
            ASSERT_NE(source, nullptr) << row.file << " " << layout_fixtures::width_name(width);
            EXPECT_TRUE(source->is_loaded()) << row.file << " " << layout_fixtures::width_name(width);
        }
    }
}

}  // namespace
