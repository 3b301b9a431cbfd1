#include "desktop/clipboard.h"
#include "desktop/memory_clipboard.h"
#include "desktop/utf16_units.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using sysutil::clipboard_item;

// "a", U+1F600, "я" in the program's wide form for this build.
std::wstring mixed_text() {
    std::wstring text = L"a";
    if constexpr (sizeof(wchar_t) == 2)
        text += L"\xD83D\xDE00";
    else
        text.push_back(static_cast<wchar_t>(0x1F600));
    return text + L"я";
}

TEST(UnicodeTextBytes, AreUtf16LittleEndianWithTheTerminator) {
    const std::vector<std::uint8_t> expected{'a', 0, 0x3D, 0xD8, 0x00, 0xDE, 0x4F, 0x04, 0, 0};
    EXPECT_EQ(sysutil::unicode_text_bytes(mixed_text()), expected);
    EXPECT_EQ(sysutil::text_of_unicode_bytes(expected), mixed_text());
}

TEST(UnicodeTextBytes, ReadingStopsAtTheFirstNulOrTheEnd) {
    EXPECT_EQ(sysutil::text_of_unicode_bytes({'h', 0, 'i', 0, 0, 0, 'x', 0}), L"hi");
    // No terminator and an odd trailing byte: the whole units are read, nothing beyond.
    EXPECT_EQ(sysutil::text_of_unicode_bytes({'h', 0, 'i', 0, 'x'}), L"hi");
}

TEST(Utf16Units, AnUnpairedSurrogateReadsAsReplacement) {
    const std::wstring text = sysutil::from_utf16_units(u"a\xD800" u"b");
    if constexpr (sizeof(wchar_t) == 4) {
        EXPECT_EQ(text, L"a\xFFFD" L"b");
    }
    EXPECT_EQ(sysutil::to_utf16_units(sysutil::from_utf16_units(u"x\xD83D\xDE00")), u"x\xD83D\xDE00");
}

TEST(MemoryClipboard, SnapshotBringsBackEveryFormatInOrder) {
    sysutil::memory_clipboard board;
    const std::vector<clipboard_item> copied{
        {sysutil::clipboard_format_unicode_text, sysutil::unicode_text_bytes(L"picture")},
        {sysutil::clipboard_format_dib, {40, 0, 0, 0, 1, 2, 3}},
        {0xC123, {'<', 'b', '>'}},
    };
    for (const auto& item : copied)
        board.add(item);

    const sysutil::clipboard_snapshot saved = board.save();
    ASSERT_TRUE(saved.captured);
    ASSERT_TRUE(board.set_text(L"converted"));
    EXPECT_EQ(board.text(), L"converted");
    EXPECT_EQ(board.items().size(), 1u);

    ASSERT_TRUE(board.restore(saved));
    EXPECT_EQ(board.items(), copied);
    EXPECT_EQ(board.text(), L"picture");
}

TEST(MemoryClipboard, AnEmptySnapshotLeavesItEmpty) {
    sysutil::memory_clipboard board;
    const auto saved = board.save();
    board.set_text(L"converted");
    ASSERT_TRUE(board.restore(saved));
    EXPECT_TRUE(board.items().empty());
    EXPECT_EQ(board.text(), std::nullopt);
}

TEST(MemoryClipboard, ASnapshotThatCouldNotBeTakenIsNeverRestored) {
    sysutil::memory_clipboard board;
    board.set_text(L"the user's text");
    board.set_available(false);
    const auto saved = board.save();
    EXPECT_FALSE(saved.captured);
    EXPECT_EQ(board.text(), std::nullopt);
    EXPECT_FALSE(board.set_text(L"x"));
    board.set_available(true);
    EXPECT_FALSE(board.restore(saved));
    EXPECT_EQ(board.text(), L"the user's text");
}

}  // namespace
