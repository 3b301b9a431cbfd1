/*
 * Draws the dashboard card as a Win32 window and routes it through its dashboard_controller in
 * both directions. Button clicks become named calls on the controller via report. The controller's
 * pushes arrive through call, which fills controls and stores the accent, flavor and page URLs
 * that paint and the link buttons read later. Sizes are in device-independent units converted by
 * scale. The about box's controls sit below the base height and become visible only when
 * show_about grows the window.
 */
#include "ui/windows/dashboard_window.h"

#include <utility>

namespace switcher {

namespace {

// Identifiers count up from 101 (101 to 108), so on_command can tell each button apart; the static
// texts get 0 and report nothing.
enum control_id : int {
    id_autoswitch = 101,
    id_singleshift,
    id_help,
    id_close,
    id_version,
    id_about,
    id_licence,
    id_contact,
};

constexpr int card_width = 740;
constexpr int header_height = 72;
// The card is 320 tall without the about box and 416 with it (320 + 96); height_dips picks between
// them.
constexpr int height_without_about = 320;
constexpr int about_height = 96;

}  // namespace

dashboard_window::dashboard_window(const ui_config& config, const ui_strings& strings, dashboard_flags flags,
                                   dashboard_controller::action_callable on_action)
    : ui_window(config, strings), controller_(config, flags, std::move(on_action)) {}

std::unique_ptr<dashboard_window> dashboard_window::open(const ui_config& config, const ui_strings& strings,
                                                         dashboard_flags flags,
                                                         dashboard_controller::action_callable on_action) {
    std::unique_ptr<dashboard_window> window(new dashboard_window(config, strings, flags, std::move(on_action)));
    if (!window->create_window(wide(strings.dashboard_name).c_str(), card_width, height_without_about, false)) return nullptr;
    // on_load runs only after create_window succeeds, because its pushes come back through call
    // into this window's controls.
    window->controller_.handle("on_load", {}, *window);
    window->centre_on_work_area();
    window->raise();
    SetFocus(window->autoswitch_);
    return window;
}

int dashboard_window::height_dips() const noexcept { return height_without_about + (about_shown_ ? about_height : 0); }

void dashboard_window::layout() {
    // Controls are created only on the first call, while autoswitch_ is still null; later calls
    // only reposition them and resize the window. show_about(false) starts the card with the about
    // box hidden.
    if (autoswitch_ == nullptr) {
        autoswitch_ = add_control(L"BUTTON", strings_.autoswitch_label, BS_AUTOCHECKBOX | WS_TABSTOP, id_autoswitch);
        singleshift_ = add_control(L"BUTTON", strings_.singleshift_label, BS_AUTOCHECKBOX | WS_TABSTOP, id_singleshift);
        help_ = add_control(L"BUTTON", strings_.help_label, BS_PUSHBUTTON | WS_TABSTOP, id_help);
        const char* lines[3] = {strings_.instruction_double_shift, strings_.instruction_single_shift,
                                strings_.instruction_both_shifts};
        for (int i = 0; i < 3; ++i) instructions_[i] = add_control(L"STATIC", lines[i], SS_LEFT, 0);
        version_ = add_control(L"BUTTON", "", BS_PUSHBUTTON | WS_TABSTOP, id_version);
        about_ = add_control(L"BUTTON", strings_.about_link, BS_PUSHBUTTON | WS_TABSTOP, id_about);
        close_ = add_control(L"BUTTON", strings_.close_label, BS_PUSHBUTTON | WS_TABSTOP, id_close);
        licence_text_ = add_control(L"STATIC", "", SS_LEFT, 0);
        licence_link_ = add_control(L"BUTTON", strings_.licence_link, BS_PUSHBUTTON | WS_TABSTOP, id_licence);
        contact_ = add_control(L"BUTTON", strings_.contact_link, BS_PUSHBUTTON | WS_TABSTOP, id_contact);
        show_about(false);
    }
    // Right-aligned close: 740 - 24 - 120 = 596 from the left, so it ends 24 inside the card's
    // edge.
    place(close_, card_width - 24 - 120, 20, 120, 32);
    place(autoswitch_, 24, header_height + 24, 220, 40);
    place(singleshift_, 264, header_height + 24, 220, 40);
    place(help_, 504, header_height + 24, 212, 40);
    // The gesture lines start 88 below the header and step by 28, with tops at 160, 188 and 216.
    for (int i = 0; i < 3; ++i) place(instructions_[i], 24, header_height + 88 + i * 28, 692, 24);
    // The footer buttons' top is at 320 - 52 = 268, just below the rule that paint draws at 256.
    place(version_, 24, height_without_about - 52, 180, 32);
    place(about_, 220, height_without_about - 52, 180, 32);
    // These start below 320, outside the base height; only the extra 96 added by show_about
    // reveals them, with the lowest ending at 372 + 32 = 404.
    place(licence_text_, 24, height_without_about + 8, 692, 40);
    place(licence_link_, 24, height_without_about + 52, 300, 32);
    place(contact_, 340, height_without_about + 52, 300, 32);
    SetWindowPos(window_, nullptr, 0, 0, scale(card_width), scale(height_dips()),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void dashboard_window::show_about(bool shown) {
    // The flag is set before resizing because height_dips reads it; the window is then repainted.
    about_shown_ = shown;
    for (HWND control : {licence_text_, licence_link_, contact_}) ShowWindow(control, shown ? SW_SHOW : SW_HIDE);
    SetWindowPos(window_, nullptr, 0, 0, scale(card_width), scale(height_dips()),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(window_, nullptr, TRUE);
}

void dashboard_window::paint(HDC dc) {
    // accent_ comes from API.set_accent_color; a value that cannot be read paints the default gold
    // band.
    const rgb_colour accent = parse_colour(accent_);
    RECT header{0, 0, scale(card_width), scale(header_height)};
    const HBRUSH band = CreateSolidBrush(RGB(accent.red, accent.green, accent.blue));
    FillRect(dc, &header, band);
    DeleteObject(band);

    SetBkMode(dc, TRANSPARENT);
    const HGDIOBJ old_font = SelectObject(dc, title_font());
    SetTextColor(dc, dark_title_on(accent_) ? RGB(0, 0, 0) : RGB(255, 255, 255));
    const std::wstring title = wide(title_text(flavor_));
    // The title box stops at 740 - 160 = 580, short of the close button at 596.
    RECT title_box{scale(24), 0, scale(card_width - 160), scale(header_height)};
    DrawTextW(dc, title.c_str(), static_cast<int>(title.size()), &title_box, DT_SINGLELINE | DT_VCENTER | DT_LEFT);

    // A thin rule between the gestures and the footer.
    const HPEN rule = CreatePen(PS_SOLID, 1, RGB(200, 200, 200));
    const HGDIOBJ old_pen = SelectObject(dc, rule);
    // The rule lies at 320 - 64 = 256, between the last gesture line and the footer buttons.
    MoveToEx(dc, scale(24), scale(height_without_about - 64), nullptr);
    LineTo(dc, scale(card_width - 24), scale(height_without_about - 64));
    SelectObject(dc, old_pen);
    DeleteObject(rule);
    // The font is restored last, after the pen, leaving the device context as it was received.
    SelectObject(dc, old_font);
}

void dashboard_window::call(std::string_view function, const script_arguments& arguments) {
    // text(i) yields an empty string when argument i is missing or holds a flag, so a short call
    // clears the field instead of failing.
    const auto text = [&](std::size_t i) {
        return i < arguments.size() && std::holds_alternative<std::string>(arguments[i]) ? std::get<std::string>(arguments[i])
                                                                                          : std::string();
    };
    // check reads argument 0: a missing or non-flag argument unchecks the box.
    const auto check = [&](HWND box) { SendMessageW(box, BM_SETCHECK, is_true(arguments, 0) ? BST_CHECKED : BST_UNCHECKED, 0); };
    if (function == "API.set_version") {
        // flavor_ is kept because paint also uses it for the header title, not only the version
        // label.
        flavor_ = text(1);
        const std::string label = version_label(text(0), flavor_);
        SetWindowTextW(version_, wide(label).c_str());
        // The about box: the product, its version, and the licence sentence.
        SetWindowTextW(licence_text_, wide(std::string(strings_.dashboard_name) + "  " + label + "\n" +
                                           strings_.licence_before + strings_.licence_link + strings_.licence_after)
                                          .c_str());
    } else if (function == "API.set_autoswitching_enabled") {
        check(autoswitch_);
    } else if (function == "API.set_singleshift_enabled") {
        check(singleshift_);
    } else if (function == "API.set_accent_color") {
        accent_ = text(0);
    } else if (function == "API.set_update_url") {
        update_url_ = text(0);
    } else if (function == "API.set_eula_url") {
        eula_url_ = text(0);
    } else if (function == "API.set_contact_url") {
        contact_url_ = text(0);
    } else if (function == "API.set_features_url") {
        features_url_ = text(0);
    }
    // Every call, known or not, invalidates the whole window so paint picks up a new accent or
    // flavor.
    InvalidateRect(window_, nullptr, TRUE);
}

void dashboard_window::reflect_autoswitch(bool enabled) {
    // Goes straight to call rather than through the controller, so the toggle follows without an
    // action being handed on; a window that no longer lives is skipped.
    if (alive()) call("API.set_autoswitching_enabled", {enabled});
}

void dashboard_window::report(const char* name, const script_arguments& arguments) { controller_.handle(name, arguments, *this); }

void dashboard_window::on_command(int id, int code) {
    // The checkboxes are auto checkboxes, which flip their own state before notifying, so checked
    // reads the new value.
    if (code != BN_CLICKED) return;
    const auto checked = [](HWND box) { return SendMessageW(box, BM_GETCHECK, 0, 0) == BST_CHECKED; };
    switch (id) {
        case id_autoswitch:
            report("did_toggle_autoswitch", {checked(autoswitch_)});
            break;
        case id_singleshift:
            report("did_toggle_singleshift", {checked(singleshift_)});
            break;
        case id_help:
            open_link(features_url_);
            break;
        case id_version:
            open_link(update_url_);
            // The page opens first and the event goes to the controller after it.
            report("report_analytics_event", {std::string("Click"), std::string("Version Label")});
            break;
        case id_about:
            show_about(!about_shown_);
            break;
        case id_licence:
            open_link(eula_url_);
            report("report_analytics_event", {std::string("Open Link"), std::string("EULA")});
            break;
        case id_contact:
            open_link(contact_url_);
            report("report_analytics_event", {std::string("Feedback"), std::string()});
            break;
        case id_close:
        // The close button and IDCANCEL share one way out.
        case IDCANCEL:
            close();
            break;
        default:
            break;
    }
}

void dashboard_window::close() {
    // The alive check stops a second close, so on_dismiss reaches the controller at most once per
    // window.
    if (!alive()) return;
    report("on_dismiss", {});
    // A short fade where the system animates windows; DestroyWindow follows either way.
    AnimateWindow(window_, 150, AW_HIDE | AW_BLEND);
    DestroyWindow(window_);
}

LRESULT dashboard_window::on_message(UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case WM_COMMAND:
            on_command(LOWORD(wparam), HIWORD(wparam));
            return 0;
        case WM_LBUTTONUP:
            // The title opens the product's site.
            if (static_cast<short>(HIWORD(lparam)) < scale(header_height)) {
                open_link(config_.site_url);
                report("report_analytics_event", {std::string("Click"), std::string("App Bar")});
            }
            return 0;
        default:
            return on_default(message, wparam, lparam);
    }
}

}  // namespace switcher
