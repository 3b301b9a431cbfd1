#include "prefs/prefs.h"

#include "support/scratch_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

using test_support::read_bytes;
using test_support::ScratchFolder;

TEST(PrefsFile, WrittenFileReadsBackByteForByte)
{
    ScratchFolder folder;
    const std::string first = (folder / "appconfig.json").string();
    const std::string second = (folder / "copy.json").string();

    switcher::Prefs prefs(first);
    prefs.auto_enabled();
    prefs.set_singleshift_enabled(false);
    prefs.ai_enabled();
    prefs.set_last_version("2026.09.24.1 \xD0\xB2\xD0\xB5\xD1\x80\xD1\x81\xD0\xB8\xD1\x8F");
    ASSERT_EQ(prefs.install_id().size(), 36u);  // saves
    prefs.set_update_declined("2026.09.24.1", "2026.10.01.1");
    prefs.save();
    const std::string bytes = read_bytes(first);

    // The same bytes a text-mode stream makes of the serialized document.
    const std::string text_mode = (folder / "text-mode.json").string();
    {
        std::ofstream out(text_mode);
        out << prefs.document().dump(2, ' ', false);
    }
    EXPECT_EQ(read_bytes(text_mode), bytes);

    switcher::Prefs reread(first);
    reread.load();
    EXPECT_EQ(reread.document(), prefs.document());

    // Loaded from a copy, which is then removed, and saved again: the save alone makes the bytes.
    std::filesystem::copy_file(first, second);
    switcher::Prefs copy(second);
    copy.load();
    std::filesystem::remove(second);
    copy.save();
    EXPECT_EQ(read_bytes(second), bytes);
    EXPECT_FALSE(copy.singleshift_enabled());
}

TEST(PrefsFile, FolderNamesNoCodePageCanSpellKeepTheSettings)
{
    // A Greek user name on a Russian system: no single ANSI code page spells this path.
    ScratchFolder folder;
    const std::filesystem::path profile = folder.path() / L"\u0393\u03b9\u03ce\u03c1\u03b3\u03bf\u03c2 \u0418\u0432\u0430\u043d";
    std::filesystem::create_directories(profile);
    const std::filesystem::path file = profile / L"appconfig.json";

    switcher::Prefs prefs(file);
    prefs.set_auto_enabled(false);
    prefs.save();
    ASSERT_TRUE(std::filesystem::exists(file));

    switcher::Prefs reread(file);
    reread.load();
    EXPECT_FALSE(reread.auto_enabled());
}

}  // namespace
