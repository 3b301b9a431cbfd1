/*
 * Maps the prompt's named calls to one boolean answer, and passes only the first answer on to the
 * callback.
 */
#include "ui/yes_no_controller.h"

namespace switcher {

call_result yes_no_controller::handle(std::string_view name, const script_arguments& arguments, script_view& /*view*/) {
    // Any call with arguments is left unhandled, even one with a known name.
    if (!arguments.empty()) return call_result::not_handled;
    if (name == "on_load") return call_result::handled;
    if (name == "on_accept") {
        answer(true);
        return call_result::handled;
    }
    if (name == "on_decline") {
        answer(false);
        return call_result::handled;
    }
    return call_result::not_handled;
}

void yes_no_controller::answer(bool value) {
    if (answered_) return;
    answered_ = true;
    if (on_answer_) on_answer_(value);
}

}  // namespace switcher
