#pragma once
// Everything the typing pipeline asks of the desktop around it, behind one interface: which
// process and windows the user types into, what the keys physically are, where synthesized input
// goes, how the program waits inside an action, and the system settings behind layout switching.
// The program runs on the Win32 desktop; native tests and the `velmora` tool run the same pipeline
// on a simulated one.
//
// Main thread only, like the pipeline itself.

#include "actions/input_builder.h"
#include "hooks/window_set.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

namespace switcher {
class system_settings;
}

namespace typing {

class desktop {
public:
    virtual ~desktop() = default;

    // The full path of a process's executable; empty when the process cannot be asked.
    virtual std::wstring process_image_path(std::uint32_t process_id) = 0;
    // The process owning a window; 0 when there is none.
    virtual std::uint32_t window_process(switcher::window_handle window) = 0;
    // A window's title and class name, each cut at 255 characters, written over `out` (empty when
    // it has none). Asked on every keystroke: `out` is the caller's buffer, kept between calls so
    // that nothing is allocated.
    virtual void window_title(switcher::window_handle window, std::wstring& out) = 0;
    virtual void window_class(switcher::window_handle window, std::wstring& out) = 0;
    // The window the user works in now; 0 when there is none.
    virtual switcher::window_handle foreground_window() = 0;
    // Whether a key is physically down at this moment (not as the typing model remembers it).
    virtual bool is_key_down(std::uint32_t vk) = 0;
    // A builder for one batch of synthesized keys; its send() delivers them to the target.
    virtual std::unique_ptr<sysutil::input_builder> new_input_builder() = 0;
    // Blocks the main thread inside an action (the pauses between the batches of a correction).
    virtual void sleep(std::chrono::milliseconds duration) = 0;
    // The layout-switch hotkey and the other settings the pipeline reads.
    virtual switcher::system_settings& settings() = 0;
    // Whether the control with the keyboard focus is a password field. Asked on every keystroke,
    // so it must not block: a desktop that cannot tell answers false.
    virtual bool focus_is_password_field() { return false; }
};

// The desktop the pipeline works on: the Win32 one in the program; natively, until another is
// installed, an empty one (no windows, no keys held, synthesized input dropped).
desktop& current_desktop();
void install_desktop(std::shared_ptr<desktop> replacement);
std::shared_ptr<desktop> default_desktop();

}  // namespace typing
