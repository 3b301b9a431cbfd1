#pragma once
// A clipboard kept in memory: the native builds' clipboard and the tests'. It can be made
// unavailable, like a clipboard another program holds open.

#include "desktop/clipboard.h"

#include <mutex>

namespace sysutil {

class memory_clipboard final : public clipboard {
public:
    std::optional<std::u16string> text() override;
    bool set_text(const std::u16string& text) override;
    bool clear() override;
    clipboard_snapshot save() override;
    bool restore(const clipboard_snapshot& snapshot) override;

    // Puts one more format on the clipboard, replacing that format's content if present.
    void add(clipboard_item item);
    // What it holds, in the order the formats were put there.
    std::vector<clipboard_item> items() const;
    // While false, every operation fails as if another program held the clipboard open.
    void set_available(bool available);

private:
    mutable std::mutex lock_;
    std::vector<clipboard_item> items_;
    bool available_ = true;
};

}  // namespace sysutil
