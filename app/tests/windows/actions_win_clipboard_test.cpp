/*
 * Tests win_clipboard on the real system clipboard. The raw helpers put and read blocks directly
 * through the Win32 API, so what the class saves, clears, restores and reads is checked
 * independently of the class itself. The tests share the process's clipboard, so each one that
 * depends on its content empties it or sets it first. The last test checks which format numbers
 * is_byte_clipboard_format treats as plain bytes.
 */
#include "desktop/windows/win_clipboard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using bytes = std::vector<std::uint8_t>;

// The caller must have the clipboard open. The block is moveable because SetClipboardData needs
// GMEM_MOVEABLE memory, and after a successful call the system owns it. A failing ASSERT returns
// from this function only, not from the test.
void put_raw(UINT format, const bytes& content) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, content.size());
    ASSERT_NE(block, nullptr);
    std::memcpy(GlobalLock(block), content.data(), content.size());
    GlobalUnlock(block);
    ASSERT_NE(SetClipboardData(format, block), nullptr) << format;
}

// The content of `format` as the clipboard gives it; nullopt when it is not there.
std::optional<bytes> read_raw(UINT format) {
    // Opens the clipboard with no owner window; nullopt also comes back when the clipboard cannot
    // be opened. The copy takes the whole GlobalSize, which can be larger than what was put.
    if (!OpenClipboard(nullptr))
        return std::nullopt;
    std::optional<bytes> content;
    if (const HANDLE data = GetClipboardData(format)) {
        const auto* first = static_cast<const std::uint8_t*>(GlobalLock(data));
        if (first)
            content = bytes(first, first + GlobalSize(data));
        GlobalUnlock(data);
    }
    CloseClipboard();
    return content;
}

// Compares a prefix only, since read_raw may return a block longer than the bytes written.
bool starts_with(const std::optional<bytes>& content, const bytes& prefix) {
    return content && content->size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), content->begin());
}

// A 2x1 picture, 24 bits per pixel, rows padded to 4 bytes.
bytes small_dib() {
    // Each row holds 2 pixels × 3 bytes = 6 bytes, padded to 8, which gives biSizeImage 8 and a
    // block of sizeof header + 8 bytes.
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = 2;
    header.biHeight = 1;
    header.biPlanes = 1;
    header.biBitCount = 24;
    header.biCompression = BI_RGB;
    header.biSizeImage = 8;
    bytes dib(sizeof header + 8);
    std::memcpy(dib.data(), &header, sizeof header);
    const std::uint8_t pixels[8] = {0x10, 0x20, 0x30, 0x40, 0x50, 0x60, 0, 0};
    std::memcpy(dib.data() + sizeof header, pixels, sizeof pixels);
    return dib;
}

// Includes the terminating null, so L"abc" gives 4 units, that is 8 bytes with Windows' 2-byte
// wchar_t.
bytes text_bytes(const std::wstring& text) {
    const auto* first = reinterpret_cast<const std::uint8_t*>(text.c_str());
    return bytes(first, first + (text.size() + 1) * sizeof(wchar_t));
}

TEST(WinClipboard, SnapshotBringsBackTextPictureAndPrivateFormat) {
    // Registering the same name again returns the same number, so the next test reaches this
    // format too.
    const UINT custom = RegisterClipboardFormatW(L"Velmora Test Rich Content");
    ASSERT_NE(custom, 0u);
    // The last two units are a surrogate pair, which text() must return as the single code point
    // U+1F600.
    const bytes text = text_bytes(L"копия \xD83D\xDE00");
    const bytes dib = small_dib();
    const bytes rich{'<', 'b', '>', 0, 1, 2, 0xFF};

    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    put_raw(CF_UNICODETEXT, text);
    put_raw(CF_DIB, dib);
    put_raw(custom, rich);
    CloseClipboard();

    sysutil::win_clipboard board;
    const sysutil::clipboard_snapshot saved = board.save();
    ASSERT_TRUE(saved.captured);
    // Handle formats may be left out of the snapshot, but every item it keeps must be a byte
    // format.
    for (const auto& item : saved.items)
        EXPECT_TRUE(sysutil::is_byte_clipboard_format(item.format)) << item.format;

    ASSERT_TRUE(board.clear());
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_UNICODETEXT));
    EXPECT_FALSE(IsClipboardFormatAvailable(custom));

    ASSERT_TRUE(board.restore(saved));
    EXPECT_TRUE(starts_with(read_raw(CF_UNICODETEXT), text));
    EXPECT_TRUE(starts_with(read_raw(CF_DIB), dib));
    EXPECT_TRUE(starts_with(read_raw(custom), rich));
    EXPECT_EQ(board.text(), u"копия \U0001F600");
}

// set_text must replace every format, so the private one put before disappears. After clear,
// text() is nullopt.
TEST(WinClipboard, TextRoundTripsAndReplacesEverything) {
    sysutil::win_clipboard board;
    const UINT custom = RegisterClipboardFormatW(L"Velmora Test Rich Content");
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    put_raw(custom, {1, 2, 3});
    CloseClipboard();

    ASSERT_TRUE(board.set_text(u"привет"));
    EXPECT_EQ(board.text(), u"привет");
    EXPECT_FALSE(IsClipboardFormatAvailable(custom));
    ASSERT_TRUE(board.clear());
    EXPECT_EQ(board.text(), std::nullopt);
}

TEST(WinClipboard, TextWithoutTerminatorIsReadOnlyToTheBlockEnd) {
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    const std::wstring unterminated = L"abc";
    // 6 bytes are the three units of "abc" without their terminator.
    put_raw(CF_UNICODETEXT, bytes(reinterpret_cast<const std::uint8_t*>(unterminated.data()),
                                  reinterpret_cast<const std::uint8_t*>(unterminated.data()) + 6));
    CloseClipboard();
    sysutil::win_clipboard board;
    const auto text = board.text();
    ASSERT_TRUE(text);
    // The system may terminate the block itself (over its last unit); nothing beyond it is read.
    EXPECT_TRUE(std::u16string_view(u"abc").starts_with(*text)) << text->size();
}

// A default-constructed snapshot is refused, and the user's text stays where it was.
TEST(WinClipboard, ASnapshotNotTakenIsNeverRestored) {
    sysutil::win_clipboard board;
    ASSERT_TRUE(board.set_text(u"the user's text"));
    EXPECT_FALSE(board.restore(sysutil::clipboard_snapshot{}));
    EXPECT_EQ(board.text(), u"the user's text");
}

// The private range and the GDI object range count as handles. Registered formats such as 0xC000
// count as bytes.
TEST(WinClipboard, HandleFormatsAreNotCopiedAsBytes) {
    const std::initializer_list<UINT> handle_formats{CF_BITMAP,    CF_METAFILEPICT,     CF_PALETTE,
                                                     CF_ENHMETAFILE, CF_OWNERDISPLAY,   CF_DSPBITMAP,
                                                     CF_PRIVATEFIRST + 5, CF_GDIOBJFIRST, CF_GDIOBJLAST};
    for (const UINT format : handle_formats)
        EXPECT_FALSE(sysutil::is_byte_clipboard_format(format)) << format;
    const std::initializer_list<UINT> byte_formats{CF_TEXT, CF_DIB,    CF_DIBV5, CF_UNICODETEXT,
                                                   CF_HDROP, CF_LOCALE, 0xC000};
    for (const UINT format : byte_formats)
        EXPECT_TRUE(sysutil::is_byte_clipboard_format(format)) << format;
}

}  // namespace
