/*
 * Serves the dashboard's script calls and formats what it shows. handle matches calls by name and
 * argument count. on_load pushes the version, flags, accent colour and links into the view. The
 * toggle calls update the stored flags and pass a ToggleSettingsAction to the callback. Unmatched
 * calls are reported as not handled. One parser reads colour strings of the form #rgb or #rrggbb
 * for both parse_colour and dark_title_on.
 */
#include "ui/dashboard_controller.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <utility>
#include <vector>

namespace switcher {

namespace {

std::optional<int> hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return std::nullopt;
}

std::optional<rgb_colour> read_colour(const std::string& colour) {
    if (colour.empty() || colour[0] != '#') return std::nullopt;
    std::vector<int> digits;
    for (std::size_t i = 1; i < colour.size(); ++i) {
        const auto digit = hex_digit(colour[i]);
        // Any character that is not a hex digit rejects the whole string.
        if (!digit) return std::nullopt;
        digits.push_back(*digit);
    }
    if (digits.size() == 3) {
        // The short form multiplies each digit by 17, so #f80 gives 255, 136, 0.
        return rgb_colour{static_cast<unsigned char>(digits[0] * 17), static_cast<unsigned char>(digits[1] * 17),
                          static_cast<unsigned char>(digits[2] * 17)};
    }
    if (digits.size() == 6) {
        return rgb_colour{static_cast<unsigned char>(digits[0] * 16 + digits[1]),
                          static_cast<unsigned char>(digits[2] * 16 + digits[3]),
                          static_cast<unsigned char>(digits[4] * 16 + digits[5])};
    }
    // Any other digit count, "#" alone included, is rejected.
    return std::nullopt;
}

// Pads on the left with zeros to two characters; longer parts stay whole.
std::string two_digits(const std::string& part) { return part.size() < 2 ? std::string(2 - part.size(), '0') + part : part; }

}  // namespace

dashboard_controller::dashboard_controller(ui_config config, dashboard_flags flags, action_callable on_action)
    : config_(std::move(config)), flags_(flags), on_action_(std::move(on_action)) {}

call_result dashboard_controller::handle(std::string_view name, const script_arguments& arguments, script_view& view) {
    const std::size_t count = arguments.size();
    if (name == "on_load" && count == 0) {
        view.call("API.set_version", {config_.version, config_.flavor});
        view.call("API.set_autoswitching_enabled", {flags_.auto_switch});
        view.call("API.set_singleshift_enabled", {flags_.single_shift});
        view.call("API.set_ai_enabled", {flags_.ai});
        view.call("API.set_accent_color", {config_.accent_color});
        view.call("API.set_update_url", {config_.update_url});
        view.call("API.set_eula_url", {config_.eula_url});
        view.call("API.set_contact_url", {config_.contact_url});
        view.call("API.set_features_url", {config_.features_url});
        return call_result::handled;
    }
    if (name == "on_dismiss" && count == 0) return call_result::handled;
    if (name == "report_analytics_event" && count == 2) return call_result::handled;
    // A toggle call takes exactly one argument; a toggle name with any other count is reported not
    // handled.
    if (count != 1) return call_result::not_handled;

    const bool value = is_true(arguments, 0);
    ToggleSettingsAction action;
    if (name == "did_toggle_autoswitch") {
        action.auto_switch = value;
        flags_.auto_switch = value;
    } else if (name == "did_toggle_singleshift") {
        action.single_shift = value;
        flags_.single_shift = value;
    } else if (name == "did_toggle_ai") {
        action.ai = value;
        flags_.ai = value;
    } else {
        return call_result::not_handled;
    }
    // The stored flag has already changed even when no callback is set.
    if (on_action_) on_action_(&action);
    return call_result::handled;
}

std::string version_label(const std::string& version, const std::string& flavor) {
    // Starts with one empty part so that a leading dot or an empty version still gives a first
    // part.
    std::vector<std::string> parts(1);
    for (const char c : version) {
        if (c == '.') {
            parts.emplace_back();
        } else {
            parts.back().push_back(c);
        }
    }
    // Missing parts become empty strings, so "2.5" gives "v. 2.05.00"; parts beyond the third are
    // ignored.
    parts.resize(std::max<std::size_t>(parts.size(), 3));
    std::string label = "v. " + parts[0] + "." + two_digits(parts[1]) + "." + two_digits(parts[2]);
    if (!flavor.empty()) label += " " + flavor;
    return label;
}

std::string title_text(const std::string& flavor) {
    std::string title = "Velmora  Switcher";
    if (!flavor.empty()) {
        // The flavour follows two spaces, in upper case, byte by byte.
        title += "  ";
        for (const char c : flavor) title.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
    }
    return title;
}

rgb_colour parse_colour(const std::string& colour) {
    // A string that does not parse falls back to a fixed colour.
    return read_colour(colour).value_or(rgb_colour{0xff, 0xd7, 0x00});
}

bool dark_title_on(const std::string& accent_color) {
    const auto colour = read_colour(accent_color);
    if (!colour) return false;
    // The weights sum to 1000, so the result stays in 0 to 255. #ffffff gives 255 and a dark
    // title, while #0000ff gives 29 and none.
    const int brightness = (colour->red * 299 + colour->green * 587 + colour->blue * 114) / 1000;
    return brightness >= 186;
}

}  // namespace switcher
