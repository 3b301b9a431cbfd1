/*
 * Delays a target window's copy on the virtual clock. copy_from_target parks the text with a due
 * time. Every public accessor first calls settle(), which moves a due copy onto the in-memory
 * board. No timer does this, so a copy lands only when the clipboard is next used at or after its
 * due time.
 */
#include "simulation/simulated_clipboard.h"

#include "simulation/virtual_clock.h"

#include <utility>

namespace switcher {

simulated_clipboard::simulated_clipboard(std::shared_ptr<const virtual_clock> clock) : clock_(std::move(clock)) {}

void simulated_clipboard::set_copy_delay(std::chrono::milliseconds delay)
{
    std::lock_guard lock(lock_);
    copy_delay_ = delay;
}

void simulated_clipboard::copy_from_target(std::u16string text)
{
    {
        std::lock_guard lock(lock_);
        copy_in_flight_ = std::move(text);
        // With the default delay of 0 the copy is due at once, so the settle() below puts it on
        // the board within this call.
        copy_due_ = clock_->now() + copy_delay_;
    }
    settle();
}

void simulated_clipboard::settle()
{
    std::optional<std::u16string> arrived;
    {
        std::lock_guard lock(lock_);
        // Using < means a copy due exactly now is delivered. Before its due time, readers see the
        // board as it was and the copy stays parked.
        if (!copy_in_flight_ || clock_->now() < copy_due_)
            return;
        arrived = std::move(copy_in_flight_);
        copy_in_flight_.reset();
    }
    // The application writes whether or not anybody else holds the clipboard: a failed write
    // loses the copy, as it would there.
    board_.set_text(*arrived);
}

std::optional<std::u16string> simulated_clipboard::text()
{
    settle();
    return board_.text();
}

bool simulated_clipboard::set_text(const std::u16string& text)
{
    settle();
    return board_.set_text(text);
}

bool simulated_clipboard::clear()
{
    settle();
    return board_.clear();
}

sysutil::clipboard_snapshot simulated_clipboard::save()
{
    settle();
    return board_.save();
}

bool simulated_clipboard::restore(const sysutil::clipboard_snapshot& snapshot)
{
    settle();
    return board_.restore(snapshot);
}

sysutil::memory_clipboard& simulated_clipboard::contents()
{
    settle();
    return board_;
}

}  // namespace switcher
