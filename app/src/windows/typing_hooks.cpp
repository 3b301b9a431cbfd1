/*
 * Builds the typing pipeline over a Win32 desktop and wires the global hooks into it. The
 * constructor installs the pipeline's event handler and feeds it the stored toggles; install()
 * then adds the keyboard, mouse and foreground hooks, publishing the input hooks both to the hooks
 * module and to the pipeline's services. uninstall() reverses this, from any failed step and from
 * the destructor.
 */
#include "windows/typing_hooks.h"

#include "actions/actions.h"
#include "hooks/event_handler.h"
#include "layouts/layout_classifier.h"
#include "prefs/prefs.h"

#include <cstdint>
#include <utility>

namespace switcher {

namespace {

services pipeline_services(std::shared_ptr<LayoutClassifier> classifier, std::shared_ptr<Prefs> prefs,
                           std::function<void(bool)> show_autoswitch_notice)
{
    services built;
    built.classifier = std::move(classifier);
    built.prefs = std::move(prefs);
    built.show_autoswitch_notice = std::move(show_autoswitch_notice);
    return built;
}

}  // namespace

typing_hooks::typing_hooks(std::shared_ptr<LayoutClassifier> classifier, std::shared_ptr<Prefs> prefs,
                           std::function<void(bool)> show_autoswitch_notice)
{
    // A second reference, because prefs is moved into the services before the stored settings are
    // read.
    const std::shared_ptr<Prefs> stored = prefs;
    desktop_ = std::make_unique<sysutil::windows::win32_desktop>();
    pipeline_ = std::make_unique<typing_pipeline>(
        pipeline_services(std::move(classifier), std::move(prefs), std::move(show_autoswitch_notice)), *desktop_);
    hooks::install_event_handler(pipeline_->handler());
    try {
        // The typing model starts with the user's stored settings; the order of the reads is the
        // order in which missing entries get their defaults.
        if (stored) {
            ToggleSettingsAction settings;
            settings.auto_switch = stored->auto_enabled();
            settings.single_shift = stored->singleshift_enabled();
            settings.ai = stored->ai_enabled();
            pipeline_->handle(&settings);
        }
    } catch (...) {
        // A throwing constructor runs no destructor, so this removes the event handler that would
        // otherwise still point at the pipeline being destroyed.
        uninstall();
        throw;
    }
}

void typing_hooks::install(HWND main_window, HINSTANCE module)
{
    // Set before any hook, so the main window is in the services even when a hook fails to
    // install.
    pipeline_->pipeline_services().main_window = reinterpret_cast<window_handle>(main_window);
    try {
        keyboard_ = hooks::install_keyboard_hook(module);
        hooks::set_keyboard_hook(keyboard_);
        pipeline_->pipeline_services().keyboard_hook = keyboard_;
        mouse_ = hooks::install_mouse_hook(module);
        hooks::set_mouse_hook(mouse_);
        pipeline_->pipeline_services().mouse_hook = mouse_;
        foreground_ = hooks::install_foreground_hook();
    } catch (...) {
        // Removes the hooks installed before the failing one; a member never set is skipped by
        // uninstall's null checks.
        uninstall();
        throw;
    }
}

typing_hooks::~typing_hooks() { uninstall(); }

void typing_hooks::uninstall() noexcept
{
    foreground_.reset();
    if (keyboard_)
        keyboard_->unhook();
    if (mouse_)
        mouse_->unhook();
    // The hooks module's pointers are cleared whether or not these hooks were ever installed.
    hooks::set_keyboard_hook(nullptr);
    hooks::set_mouse_hook(nullptr);
    // A hook message already queued must not reach the pipeline that is about to go.
    hooks::install_event_handler(nullptr);
}

}  // namespace switcher
