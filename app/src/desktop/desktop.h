#pragma once
// Everything the typing pipeline asks of the desktop around it, behind one object that start-up
// passes in: which process and windows the user types into, what the keys physically are, where
// synthesized input goes, how the program waits inside an action, the timers and the clipboard
// that actions use, the installed layouts and their character maps, and the system settings
// behind layout switching. The program runs on the Win32 desktop; native tests and the
// `velmora` tool run the same pipeline on simulated ones, several side by side if they like.
//
// Main thread only, like the pipeline itself (a desktop is never shared between pipelines that
// run on different threads).

#include "desktop/clipboard.h"
#include "desktop/input_builder.h"
#include "desktop/timers.h"
#include "hooks/window_set.h"
#include "libkeyboard/input_source.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

namespace switcher {
class ILayoutService;
class system_settings;
}  // namespace switcher

namespace sysutil {

class desktop {
public:
    virtual ~desktop() = default;

    // The full path of a process's executable; empty when the process cannot be asked.
    virtual std::u16string process_image_path(std::uint32_t process_id) = 0;
    // The process owning a window; 0 when there is none.
    virtual std::uint32_t window_process(switcher::window_handle window) = 0;
    // A window's title and class name, each cut at 255 characters, written over `out` (empty when
    // it has none). Asked on every keystroke: `out` is the caller's buffer, kept between calls so
    // that nothing is allocated.
    virtual void window_title(switcher::window_handle window, std::u16string& out) = 0;
    virtual void window_class(switcher::window_handle window, std::u16string& out) = 0;
    // The window the user works in now; 0 when there is none.
    virtual switcher::window_handle foreground_window() = 0;
    // Whether a key is physically down at this moment (not as the typing model remembers it).
    virtual bool is_key_down(std::uint32_t vk) = 0;
    // A builder for one batch of synthesized keys; its send() delivers them to the target.
    virtual std::unique_ptr<input_builder> new_input_builder() = 0;
    // Blocks the main thread inside an action (the pauses between the batches of a correction).
    virtual void sleep(std::chrono::milliseconds duration) = 0;
    // The layout-switch hotkey and the other settings the pipeline reads.
    virtual switcher::system_settings& settings() = 0;
    // Whether the control with the keyboard focus is a password field. Asked on every keystroke,
    // so it must not block: a desktop that cannot tell answers false.
    virtual bool focus_is_password_field() { return false; }
    // The installed layouts and the order the switch hotkey cycles through them.
    virtual switcher::ILayoutService& layout_service() = 0;
    // The character map of a layout, the same object for the same layout every time (the typing
    // model compares them); one that is not loaded when the layout cannot be read. Asked on every
    // keystroke: after the first request for a layout it must not block.
    virtual libkeyboard::input_source_ptr input_source(libkeyboard::hkl_t hkl) = 0;
    // One-shot delayed callables on the main thread.
    virtual timer_registry& timers() = 0;
    virtual ::sysutil::clipboard& clipboard() = 0;
};

}  // namespace sysutil
