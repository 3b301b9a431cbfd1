#include "actions/clipboard.h"

#include "actions/utf16_units.h"

#include <mutex>
#include <utility>

namespace sysutil {

namespace {
struct installed_clipboard {
    std::mutex lock;
    std::shared_ptr<clipboard> board;
};

installed_clipboard& installed()
{
    static installed_clipboard slot;
    return slot;
}
}  // namespace

std::shared_ptr<clipboard> system_clipboard()
{
    auto& slot = installed();
    std::lock_guard lock(slot.lock);
    if (!slot.board)
        slot.board = default_clipboard();
    return slot.board;
}

void install_clipboard(std::shared_ptr<clipboard> board)
{
    auto& slot = installed();
    std::lock_guard lock(slot.lock);
    slot.board = std::move(board);
}

std::optional<std::wstring> clipboard_text() { return system_clipboard()->text(); }

void set_clipboard_text(const std::wstring& text) { system_clipboard()->set_text(text); }

clipboard_snapshot save_clipboard() { return system_clipboard()->save(); }

bool restore_clipboard(const clipboard_snapshot& snapshot) { return system_clipboard()->restore(snapshot); }

std::vector<std::uint8_t> unicode_text_bytes(const std::wstring& text)
{
    std::vector<std::uint8_t> bytes;
    bytes.reserve((text.size() + 1) * 2);
    const auto append = [&bytes](char16_t unit) {
        bytes.push_back(static_cast<std::uint8_t>(unit & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
    };
    for_each_utf16_unit(text, append);
    append(u'\0');
    return bytes;
}

std::wstring text_of_unicode_bytes(const std::vector<std::uint8_t>& bytes)
{
    std::u16string units;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto unit = static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8));
        if (unit == u'\0')
            break;
        units.push_back(unit);
    }
    return from_utf16_units(units);
}

}  // namespace sysutil
