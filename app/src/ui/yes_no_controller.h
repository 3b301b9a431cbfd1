#pragma once
// A question with two buttons (the Single Shift offer): "on_accept" and "on_decline" hand the
// answer on, once; whatever the user does afterwards, the first answer stands.

#include "ui/script_call.h"

#include <functional>
#include <string_view>
#include <utility>

namespace switcher {

class yes_no_controller {
public:
    explicit yes_no_controller(std::function<void(bool)> on_answer) : on_answer_(std::move(on_answer)) {}

    // "on_load", "on_accept", "on_decline", each without arguments.
    call_result handle(std::string_view name, const script_arguments& arguments, script_view& view);
    bool answered() const noexcept { return answered_; }

private:
    void answer(bool value);

    std::function<void(bool)> on_answer_;
    bool answered_ = false;
};

}  // namespace switcher
