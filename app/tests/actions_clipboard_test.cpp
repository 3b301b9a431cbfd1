/*
 * Checks the UTF-16 byte form used for Unicode clipboard text and the in-memory clipboard's
 * snapshots. A snapshot brings back every format in order, an empty one restores to empty, and one
 * taken while the board was unavailable is marked not captured and refused on restore.
 */
#include "desktop/clipboard.h"
#include "desktop/memory_clipboard.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using sysutil::clipboard_item;

// "a", U+1F600, "я".
std::u16string mixed_text() { return u"a\U0001F600я"; }

TEST(UnicodeTextBytes, AreUtf16LittleEndianWithTheTerminator) {
    // Each UTF-16 unit is written low byte first, the character outside the basic plane as two
    // units, and two zero bytes end the text.
    const std::vector<std::uint8_t> expected{'a', 0, 0x3D, 0xD8, 0x00, 0xDE, 0x4F, 0x04, 0, 0};
    EXPECT_EQ(sysutil::unicode_text_bytes(mixed_text()), expected);
    EXPECT_EQ(sysutil::text_of_unicode_bytes(expected), mixed_text());
}

TEST(UnicodeTextBytes, ReadingStopsAtTheFirstNulOrTheEnd) {
    // The zero unit ends the text, so the 'x' after it is never read.
    EXPECT_EQ(sysutil::text_of_unicode_bytes({'h', 0, 'i', 0, 0, 0, 'x', 0}), u"hi");
    // No terminator and an odd trailing byte: the whole units are read, nothing beyond.
    EXPECT_EQ(sysutil::text_of_unicode_bytes({'h', 0, 'i', 0, 'x'}), u"hi");
}

TEST(UnicodeTextBytes, EveryUnitComesBackAsItWent) {
    // A pair and an unpaired surrogate alike: what was copied is pasted unchanged.
    const std::u16string text = u"x\xD83D\xDE00" u"a\xD800" u"b";
    // Encoding and decoding do not check surrogate pairing, so the lone 0xD800 survives the round
    // trip.
    EXPECT_EQ(sysutil::text_of_unicode_bytes(sysutil::unicode_text_bytes(text)), text);
}

TEST(MemoryClipboard, SnapshotBringsBackEveryFormatInOrder) {
    sysutil::memory_clipboard board;
    const std::vector<clipboard_item> copied{
        {sysutil::clipboard_format_unicode_text, sysutil::unicode_text_bytes(u"picture")},
        {sysutil::clipboard_format_dib, {40, 0, 0, 0, 1, 2, 3}},
        {0xC123, {'<', 'b', '>'}},
    };
    // Items are added in this order; restore must reproduce the same order.
    for (const auto& item : copied)
        board.add(item);

    const sysutil::clipboard_snapshot saved = board.save();
    ASSERT_TRUE(saved.captured);
    // Setting text replaces every format with the single text item.
    ASSERT_TRUE(board.set_text(u"converted"));
    EXPECT_EQ(board.text(), u"converted");
    EXPECT_EQ(board.items().size(), 1u);

    ASSERT_TRUE(board.restore(saved));
    EXPECT_EQ(board.items(), copied);
    EXPECT_EQ(board.text(), u"picture");
}

TEST(MemoryClipboard, AnEmptySnapshotLeavesItEmpty) {
    sysutil::memory_clipboard board;
    const auto saved = board.save();
    board.set_text(u"converted");
    ASSERT_TRUE(board.restore(saved));
    EXPECT_TRUE(board.items().empty());
    EXPECT_EQ(board.text(), std::nullopt);
}

TEST(MemoryClipboard, ASnapshotThatCouldNotBeTakenIsNeverRestored) {
    sysutil::memory_clipboard board;
    board.set_text(u"the user's text");
    // An unavailable board takes no snapshot, reads no text and refuses writes.
    board.set_available(false);
    const auto saved = board.save();
    EXPECT_FALSE(saved.captured);
    EXPECT_EQ(board.text(), std::nullopt);
    EXPECT_FALSE(board.set_text(u"x"));
    board.set_available(true);
    // Restoring a snapshot that was never captured fails and leaves the user's text in place.
    EXPECT_FALSE(board.restore(saved));
    EXPECT_EQ(board.text(), u"the user's text");
}

}  // namespace
