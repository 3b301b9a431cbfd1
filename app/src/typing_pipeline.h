#pragma once
// The typing pipeline wired together on one desktop: the typing model, the event handler that
// runs the event routine on it, and the action sink that carries actions out and hands them back
// to the handler. Start-up makes its handler the one the hooks call; a simulated desktop drives
// one directly.

#include "actions/services.h"
#include "desktop/desktop.h"
#include "hooks/event_handler.h"
#include "typing/event_routine.h"
#include "typing/smarttype_state.h"

namespace switcher {

class typing_pipeline {
public:
    // `services.classifier` must be set; `desktop` must outlive the pipeline.
    typing_pipeline(services services, sysutil::desktop& desktop);
    typing_pipeline(const typing_pipeline&) = delete;
    typing_pipeline& operator=(const typing_pipeline&) = delete;

    // The event handler: true lets a keystroke pass.
    bool handle(const Event* event) { return handler_(event); }
    const hooks::event_handler& handler() const noexcept { return handler_; }
    const typing::action_sink& sink() const noexcept { return sink_; }

    typing::smarttype_state& state() noexcept { return state_; }
    sysutil::desktop& desktop() noexcept { return context_.desktop; }
    // Start-up fills in what exists only later (the hooks, the main window) before the first event.
    switcher::services& pipeline_services() noexcept { return services_; }

private:
    switcher::services services_;
    typing::smarttype_state state_;
    typing::routine_context context_;
    hooks::event_handler handler_;
    typing::action_sink sink_;
};

}  // namespace switcher
