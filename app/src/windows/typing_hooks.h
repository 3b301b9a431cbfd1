#pragma once
// The typing pipeline connected to the desktop: while this object lives, the pipeline's handler
// is the process-wide event handler, and once install() has run the keyboard, mouse and
// foreground hooks feed it. The program keeps one for its whole run; test hosts build the same
// wiring. Two steps, because start-up hands the stored settings to the typing model before the
// main window exists and installs the hooks only after it.

#include "desktop/windows/win32_desktop.h"
#include "hooks/windows/windows_hook.h"
#include "typing_pipeline.h"
#include "util/windows/handles.h"

#include <functional>
#include <memory>

#include <windows.h>

namespace switcher {

class LayoutClassifier;
class Prefs;

class typing_hooks {
public:
    // Builds the pipeline, makes its handler the process-wide one and hands it the stored
    // settings (reading them stores the defaults of missing entries in `prefs`). Throws when the
    // pipeline cannot be built or the settings cannot be handed over; no handler stays installed
    // then. Main thread only.
    typing_hooks(std::shared_ptr<LayoutClassifier> classifier, std::shared_ptr<Prefs> prefs,
                 std::function<void(bool enabled)> show_autoswitch_notice);
    // Tells the pipeline the main window and installs the keyboard hook, the mouse hook (only
    // without a debugger) and the foreground hook. A hook the system refuses is left without a
    // handle; the first foreground change tries it again. Call once, on the thread that runs the
    // message loop: the hooks call back on the installing thread while it pumps messages. Throws
    // only when memory runs out; nothing stays installed then, the handler included.
    void install(HWND main_window, HINSTANCE module);
    // Removes the foreground hook, then the keyboard hook, then the mouse hook, and clears the
    // process-wide references, before the pipeline they reach goes away.
    ~typing_hooks();
    typing_hooks(const typing_hooks&) = delete;
    typing_hooks& operator=(const typing_hooks&) = delete;

    typing_pipeline& pipeline() noexcept { return *pipeline_; }
    // Null before install(); the mouse hook also while a debugger is attached.
    const std::shared_ptr<hooks::windows_hook>& keyboard_hook() const noexcept { return keyboard_; }
    const std::shared_ptr<hooks::windows_hook>& mouse_hook() const noexcept { return mouse_; }
    bool foreground_hook_installed() const noexcept { return static_cast<bool>(foreground_); }

private:
    void uninstall() noexcept;

    // Before the pipeline, which works on it.
    std::unique_ptr<sysutil::windows::win32_desktop> desktop_;
    std::unique_ptr<typing_pipeline> pipeline_;
    std::shared_ptr<hooks::windows_hook> keyboard_;
    std::shared_ptr<hooks::windows_hook> mouse_;
    sysutil::windows::unique_win_event_hook foreground_;
};

}  // namespace switcher
