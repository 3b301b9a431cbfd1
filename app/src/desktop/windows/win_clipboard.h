#pragma once
// The system clipboard.

#include "desktop/clipboard.h"

#include <windows.h>

namespace sysutil {

class win_clipboard final : public clipboard {
public:
    // `owner` becomes the clipboard's owner when content is put there. Without one the system
    // owns nothing to ask about delayed rendering, which is fine for plain blocks of bytes.
    explicit win_clipboard(HWND owner = nullptr) : owner_(owner) {}

    std::optional<std::u16string> text() override;
    bool set_text(const std::u16string& text) override;
    bool clear() override;
    clipboard_snapshot save() override;
    bool restore(const clipboard_snapshot& snapshot) override;

private:
    HWND owner_;
};

// Whether a format's content is a global memory block that can be copied as bytes. Bitmaps,
// palettes, metafiles and the private and GDI-object ranges hold handles the bytes cannot carry.
bool is_byte_clipboard_format(UINT format) noexcept;

}  // namespace sysutil
