#include "desktop/windows/win_clipboard.h"

#include "util/windows/wide_text.h"

#include <cstring>
#include <cwchar>

namespace sysutil {

namespace {

// Open for as long as the object lives; a failed open leaves it closed.
class open_clipboard {
public:
    explicit open_clipboard(HWND owner) : open_(OpenClipboard(owner) != FALSE) {}
    ~open_clipboard()
    {
        if (open_)
            CloseClipboard();
    }
    open_clipboard(const open_clipboard&) = delete;
    open_clipboard& operator=(const open_clipboard&) = delete;
    explicit operator bool() const noexcept { return open_; }

private:
    bool open_;
};

// A movable block holding `size` bytes from `data`; null when it cannot be had.
HGLOBAL global_copy(const void* data, std::size_t size)
{
    // A zero-sized block would be discarded memory; one byte keeps it a valid block.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size == 0 ? 1 : size);
    if (!block)
        return nullptr;
    void* target = GlobalLock(block);
    if (!target) {
        GlobalFree(block);
        return nullptr;
    }
    if (size != 0)
        std::memcpy(target, data, size);
    GlobalUnlock(block);
    return block;
}

// Hands `block` to the clipboard, which then owns it; frees it when refused.
bool put_block(UINT format, HGLOBAL block)
{
    if (SetClipboardData(format, block))
        return true;
    GlobalFree(block);
    return false;
}

}  // namespace

bool is_byte_clipboard_format(UINT format) noexcept
{
    switch (format) {
    case CF_BITMAP:
    case CF_METAFILEPICT:
    case CF_PALETTE:
    case CF_ENHMETAFILE:
    case CF_OWNERDISPLAY:
    case CF_DSPBITMAP:
    case CF_DSPMETAFILEPICT:
    case CF_DSPENHMETAFILE:
        return false;
    default:
        break;
    }
    if (format >= CF_PRIVATEFIRST && format <= CF_PRIVATELAST)
        return false;
    if (format >= CF_GDIOBJFIRST && format <= CF_GDIOBJLAST)
        return false;
    return true;
}

std::optional<std::u16string> win_clipboard::text()
{
    if (!IsClipboardFormatAvailable(CF_UNICODETEXT))
        return std::nullopt;
    open_clipboard open(owner_);
    if (!open)
        return std::nullopt;
    const HANDLE data = GetClipboardData(CF_UNICODETEXT);
    if (!data)
        return std::nullopt;
    std::u16string text;
    if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
        // A block without its terminating NUL must not be read past its end.
        const std::size_t capacity = GlobalSize(data) / sizeof(wchar_t);
        text.assign(sysutil::as_utf16(chars), wcsnlen(chars, capacity));
        GlobalUnlock(data);
    }
    return text;
}

bool win_clipboard::set_text(const std::u16string& text)
{
    HGLOBAL block = global_copy(text.c_str(), (text.size() + 1) * sizeof(char16_t));
    if (!block)
        return false;
    open_clipboard open(owner_);
    if (!open) {
        GlobalFree(block);
        return false;
    }
    EmptyClipboard();
    return put_block(CF_UNICODETEXT, block);
}

bool win_clipboard::clear()
{
    open_clipboard open(owner_);
    if (!open)
        return false;
    return EmptyClipboard() != FALSE;
}

clipboard_snapshot win_clipboard::save()
{
    clipboard_snapshot snapshot;
    open_clipboard open(owner_);
    if (!open)
        return snapshot;
    snapshot.captured = true;
    for (UINT format = EnumClipboardFormats(0); format != 0; format = EnumClipboardFormats(format)) {
        if (!is_byte_clipboard_format(format))
            continue;
        // Asks a delayed-rendering owner to render; a format it cannot give is left out.
        const HANDLE data = GetClipboardData(format);
        if (!data)
            continue;
        const SIZE_T size = GlobalSize(data);
        const void* bytes = size ? GlobalLock(data) : nullptr;
        if (!bytes)
            continue;
        const auto* first = static_cast<const std::uint8_t*>(bytes);
        snapshot.items.push_back(clipboard_item{format, std::vector<std::uint8_t>(first, first + size)});
        GlobalUnlock(data);
    }
    return snapshot;
}

bool win_clipboard::restore(const clipboard_snapshot& snapshot)
{
    if (!snapshot.captured)
        return false;
    open_clipboard open(owner_);
    if (!open)
        return false;
    EmptyClipboard();
    bool all_put = true;
    for (const clipboard_item& item : snapshot.items) {
        HGLOBAL block = global_copy(item.bytes.data(), item.bytes.size());
        all_put = (block && put_block(item.format, block)) && all_put;
    }
    return all_put;
}

}  // namespace sysutil
