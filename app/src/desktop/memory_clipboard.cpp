#include "desktop/memory_clipboard.h"

#include <algorithm>
#include <utility>

namespace sysutil {

std::optional<std::u16string> memory_clipboard::text()
{
    std::lock_guard lock(lock_);
    if (!available_)
        return std::nullopt;
    const auto found = std::find_if(items_.begin(), items_.end(), [](const clipboard_item& item) {
        return item.format == clipboard_format_unicode_text;
    });
    if (found == items_.end())
        return std::nullopt;
    return text_of_unicode_bytes(found->bytes);
}

bool memory_clipboard::set_text(const std::u16string& text)
{
    std::lock_guard lock(lock_);
    if (!available_)
        return false;
    items_.assign(1, clipboard_item{clipboard_format_unicode_text, unicode_text_bytes(text)});
    return true;
}

bool memory_clipboard::clear()
{
    std::lock_guard lock(lock_);
    if (!available_)
        return false;
    items_.clear();
    return true;
}

clipboard_snapshot memory_clipboard::save()
{
    std::lock_guard lock(lock_);
    if (!available_)
        return {};
    return clipboard_snapshot{true, items_};
}

bool memory_clipboard::restore(const clipboard_snapshot& snapshot)
{
    std::lock_guard lock(lock_);
    if (!available_ || !snapshot.captured)
        return false;
    items_ = snapshot.items;
    return true;
}

void memory_clipboard::add(clipboard_item item)
{
    std::lock_guard lock(lock_);
    const auto found = std::find_if(items_.begin(), items_.end(),
                                    [&](const clipboard_item& present) { return present.format == item.format; });
    if (found != items_.end())
        *found = std::move(item);
    else
        items_.push_back(std::move(item));
}

std::vector<clipboard_item> memory_clipboard::items() const
{
    std::lock_guard lock(lock_);
    return items_;
}

void memory_clipboard::set_available(bool available)
{
    std::lock_guard lock(lock_);
    available_ = available;
}

}  // namespace sysutil
