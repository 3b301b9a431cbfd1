#include "hooks/event_handler.h"

#include <utility>

namespace hooks {

namespace {
event_handler& installed_handler()
{
    static event_handler handler;
    return handler;
}
}  // namespace

void install_event_handler(event_handler handler) { installed_handler() = std::move(handler); }

bool call_event_handler(const switcher::Event& event) { return installed_handler()(&event); }

}  // namespace hooks
