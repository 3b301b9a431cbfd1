#pragma once
// The clipboard behind one interface: the Win32 clipboard in the program, an in-memory one in
// native builds and tests. Converting a selection borrows the clipboard to copy and paste, so
// besides text it can save whatever the user had copied (pictures and formatted content
// included) and put it all back.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sysutil {

// The system's format numbers.
inline constexpr std::uint32_t clipboard_format_unicode_text = 13;  // CF_UNICODETEXT
inline constexpr std::uint32_t clipboard_format_dib = 8;            // CF_DIB

// One format's content as bytes: CF_UNICODETEXT is UTF-16 with its terminating NUL.
struct clipboard_item {
    std::uint32_t format = 0;
    std::vector<std::uint8_t> bytes;

    friend bool operator==(const clipboard_item&, const clipboard_item&) = default;
};

struct clipboard_snapshot {
    // False when the clipboard could not be opened: nothing is known of what it held, and
    // restoring such a snapshot would only destroy it, so restore refuses.
    bool captured = false;
    // The formats that can be carried as bytes, in the order the clipboard listed them.
    std::vector<clipboard_item> items;
};

class clipboard {
public:
    virtual ~clipboard() = default;

    // The CF_UNICODETEXT content up to its first NUL; nothing when there is none or the clipboard
    // cannot be opened.
    virtual std::optional<std::u16string> text() = 0;
    // Replaces the whole content with `text`; false when the clipboard could not be opened or the
    // memory not allocated.
    virtual bool set_text(const std::u16string& text) = 0;
    // Empties it; false when it could not be opened.
    virtual bool clear() = 0;
    // Every format whose content is a block of bytes (text, HTML, rich text, files, DIB pictures,
    // registered formats). Formats held as GDI objects or metafile handles are left out: a DIB
    // rendering of a bitmap is offered alongside it and carries the picture.
    virtual clipboard_snapshot save() = 0;
    // Empties the clipboard and puts back the snapshot's formats in their order; an empty
    // captured snapshot leaves the clipboard empty. False, touching nothing, for a snapshot that
    // was not captured or when the clipboard could not be opened; false too when some format
    // could not be put back (the others are).
    virtual bool restore(const clipboard_snapshot& snapshot) = 0;
};

// CF_UNICODETEXT bytes (UTF-16LE with a terminating NUL) and back, for clipboards kept as bytes.
std::vector<std::uint8_t> unicode_text_bytes(const std::u16string& text);
std::u16string text_of_unicode_bytes(const std::vector<std::uint8_t>& bytes);

}  // namespace sysutil
