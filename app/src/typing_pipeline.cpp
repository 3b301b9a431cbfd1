/*
 * Wires the handler and the sink together through this: the handler runs the event routine with
 * the sink, and the sink dispatches actions and can call the handler again.
 */
#include "typing_pipeline.h"

#include "actions/action_dispatch.h"
#include "layouts/layout_classifier.h"

#include <stdexcept>
#include <utility>

namespace switcher {

typing_pipeline::typing_pipeline(switcher::services services, sysutil::desktop& desktop)
    : services_(std::move(services)), context_(desktop)
{
    // The handler dereferences the classifier on every event, so a missing one is rejected here.
    if (!services_.classifier)
        throw std::invalid_argument("typing_pipeline needs a classifier");
    handler_ = [this](const Event* event) {
        return typing::handle_event(state_, context_, event, sink_, *services_.classifier);
    };
    sink_ = [this](const Action* action) {
        action_dispatch(action, handler_, services_, context_.desktop, state_.held.keys_down);
    };
}

}  // namespace switcher
