#pragma once
// The interface between a window's controller and its view. The view reports what the user did as
// named calls ("on_load", "did_toggle_autoswitch", ...) with their arguments; the controller answers
// them and pushes values back to the view as named calls ("API.set_version", ...). Names and
// arguments are the same whatever draws the window.

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace switcher {

// One argument: a flag or UTF-8 text.
using script_value = std::variant<bool, std::string>;
using script_arguments = std::vector<script_value>;

// Where a controller pushes values: the view.
class script_view {
public:
    virtual ~script_view() = default;
    virtual void call(std::string_view function, const script_arguments& arguments) = 0;
};

// A call whose name or argument count a controller does not know is "not handled".
enum class call_result { handled, not_handled };

inline bool is_true(const script_arguments& arguments, std::size_t index) {
    return index < arguments.size() && std::holds_alternative<bool>(arguments[index]) &&
           std::get<bool>(arguments[index]);
}

}  // namespace switcher
