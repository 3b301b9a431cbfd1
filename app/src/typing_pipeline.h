#pragma once
// The typing pipeline wired together: the typing model, the event handler that runs the event
// routine on it, and the action sink that carries actions out and hands them back to the handler.
// Start-up installs its handler as the process-wide one; the simulated desktop drives one directly.

#include "actions/services.h"
#include "hooks/event_handler.h"
#include "typing/event_routine.h"
#include "typing/smarttype_state.h"

namespace switcher {

class typing_pipeline {
public:
    // `services.classifier` must be set.
    explicit typing_pipeline(services services);
    typing_pipeline(const typing_pipeline&) = delete;
    typing_pipeline& operator=(const typing_pipeline&) = delete;

    // The event handler: true lets a keystroke pass.
    bool handle(const Event* event) { return handler_(event); }
    const hooks::event_handler& handler() const noexcept { return handler_; }
    const typing::action_sink& sink() const noexcept { return sink_; }

    typing::smarttype_state& state() noexcept { return state_; }
    // Start-up fills in what exists only later (the hooks, the main window) before the first event.
    switcher::services& pipeline_services() noexcept { return services_; }

private:
    switcher::services services_;
    typing::smarttype_state state_;
    hooks::event_handler handler_;
    typing::action_sink sink_;
};

}  // namespace switcher
