#pragma once
// The clipboard of the simulated desktop: an in-memory clipboard whose target windows answer a
// copy late. A copy that reached the target shows on the clipboard only once the copy delay has
// passed on the virtual clock, as with an application that is slow to put its selection there;
// until then readers see what was there before.

#include "desktop/clipboard.h"
#include "desktop/memory_clipboard.h"

#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace switcher {

class virtual_clock;

class simulated_clipboard final : public sysutil::clipboard {
public:
    explicit simulated_clipboard(std::shared_ptr<const virtual_clock> clock);

    // How long after the copy chord the copied text appears; 0 by default.
    void set_copy_delay(std::chrono::milliseconds delay);
    // A target window copied `text` now. A later copy replaces one still on its way.
    void copy_from_target(std::u16string text);

    std::optional<std::u16string> text() override;
    bool set_text(const std::u16string& text) override;
    bool clear() override;
    sysutil::clipboard_snapshot save() override;
    bool restore(const sysutil::clipboard_snapshot& snapshot) override;

    // What is on it now, with nothing to wait for: the in-memory clipboard itself (making it
    // unavailable, adding formats).
    sysutil::memory_clipboard& contents();

private:
    // Puts a copy that has become due on the clipboard.
    void settle();

    std::shared_ptr<const virtual_clock> clock_;
    std::mutex lock_;
    std::chrono::milliseconds copy_delay_{0};
    std::optional<std::u16string> copy_in_flight_;
    std::chrono::milliseconds copy_due_{0};
    sysutil::memory_clipboard board_;
};

}  // namespace switcher
