/*
 * Implements the program's hidden main window. window_proc binds the object at WM_NCCREATE and
 * routes every later message to on_message. Creating the window starts the application object, the
 * tray icon and two timers: the icon timer redraws the tray picture from the foreground layout,
 * and the check timer and resume messages ask the updater and the update feed. Answers from worker
 * threads come back only as a message posted to answer_target_, so the offer opens on the window's
 * own thread. WM_DESTROY stops the application and posts WM_QUIT, which ends run_message_loop, and
 * console interrupts reach the window only as a posted WM_CLOSE.
 */
#include "windows/velmora_window.h"

#include "layouts/layout_service.h"
#include "libkeyboard/input_source.h"
#include "prefs/prefs.h"
#include "resource_ids.h"
#include "util/failure_log.h"
#include "util/windows/foreground_thread.h"
#include "util/windows/handles.h"
#include "constants/version.h"
#include "updates/appcast_checker.h"
#include "updates/updater.h"
#include "velmora_app.h"
#include "windows/tray_picture.h"
#include "ui/windows/ui_window.h"

#include <atomic>
#include <cstdint>
#include <ctime>
#include <utility>

namespace switcher {

namespace {

constexpr wchar_t window_class_name[] = L"VelmoraSwitcherWindow";
// Timer ids only have to differ from each other, because WM_TIMER compares wparam against each of
// them.
constexpr UINT_PTR icon_timer_id = 231;
constexpr UINT icon_timer_period_ms = 750;
constexpr UINT_PTR check_timer_id = 233;
// 30 * 60 * 1000 = 1,800,000 ms, so one tick every half hour; each tick is still subject to the
// throttle in updates_.begin_check.
constexpr UINT check_timer_period_ms = 30 * 60 * 1000;
// A private message in the WM_USER range; receive_update_answer posts it with wparam 1 when a
// version is pending.
constexpr UINT update_result_message = WM_USER + 101;

// The console handler runs on a thread of its own; it only ever posts to this window.
std::atomic<HWND> interrupt_target{nullptr};

// Returning FALSE leaves the event to the next registered handler, so events this program does not
// take keep their usual effect.
BOOL WINAPI console_handler(DWORD event) { return handle_console_event(event) ? TRUE : FALSE; }

// The layout of the window the user types into; this thread's own when the system cannot tell.
std::uint32_t foreground_layout() {
    // Asks for the layout of the foreground window's input thread; a null result falls back to the
    // calling thread's layout through GetKeyboardLayout(0).
    HKL layout = GetKeyboardLayout(static_cast<DWORD>(sysutil::foreground_input_thread()));
    if (layout == nullptr) layout = GetKeyboardLayout(0);
    // The HKL handle value itself serves as the layout id: it is compared by the redraw cache and
    // passed to get_input_source.
    return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(layout));
}

std::wstring upper_ascii(const std::string& text) {
    std::wstring upper;
    // Only a to z are raised, by subtracting 32 ('a' is 97, 'A' is 65), so "ru" becomes L"RU";
    // every other byte is widened unchanged.
    for (const char c : text) upper.push_back(static_cast<wchar_t>(c >= 'a' && c <= 'z' ? c - 32 : c));
    return upper;
}

}  // namespace

VelmoraWindow::VelmoraWindow(std::shared_ptr<Prefs> prefs, std::shared_ptr<Updater> updater,
                             std::shared_ptr<VelmoraApp> app, std::shared_ptr<gui> face)
    : prefs_(std::move(prefs)), updater_(std::move(updater)), app_(std::move(app)), gui_(std::move(face)) {}

VelmoraWindow::~VelmoraWindow() {
    // Cleared first so an update answer arriving from a worker thread during teardown posts
    // nothing. The gui windows and the tray icon go before the native window. When WM_DESTROY has
    // already run, window_ is null and DestroyWindow is skipped.
    answer_target_.store(nullptr);
    dashboard_.reset();
    notice_.reset();
    offer_.reset();
    update_offer_.reset();
    tray_.reset();
    if (window_ != nullptr) DestroyWindow(window_);
}

// Passes this as the creation parameter so window_proc can bind the object. WM_CREATE, and with it
// on_create, runs inside CreateWindowExW.
bool VelmoraWindow::create(HINSTANCE instance) {
    WNDCLASSEXW window_class{};
    window_class.cbSize = sizeof(window_class);
    window_class.lpfnWndProc = &VelmoraWindow::window_proc;
    window_class.hInstance = instance;
    window_class.lpszClassName = window_class_name;
    // A second window in the same process (tests) finds the class already registered.
    if (RegisterClassExW(&window_class) == 0 && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) return false;

    const HWND created = CreateWindowExW(WS_EX_APPWINDOW | WS_EX_WINDOWEDGE, window_class_name, L"",
                                         WS_OVERLAPPEDWINDOW | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, CW_USEDEFAULT,
                                         CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, instance, this);
    // WM_NCCREATE may already have stored the handle before creation was abandoned; clearing it
    // keeps the destructor from destroying a handle that does not exist.
    if (created == nullptr) window_ = nullptr;
    return created != nullptr;
}

LRESULT CALLBACK VelmoraWindow::window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    // WM_NCCREATE carries lpCreateParams. Storing the pointer in GWLP_USERDATA is how every later
    // message finds the object.
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lparam);
        auto* owner = static_cast<VelmoraWindow*>(create->lpCreateParams);
        owner->window_ = window;  // messages from here on are handled before CreateWindowExW returns
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(owner));
    }
    auto* self = reinterpret_cast<VelmoraWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    // Messages that arrive before the binding, or after on_destroy cleared it, get only default
    // handling.
    if (self == nullptr) return DefWindowProcW(window, message, wparam, lparam);
    // No exception may cross into the system's code that called us.
    try {
        return self->on_message(message, wparam, lparam);
    } catch (...) {
        SYSUTIL_LOG_CAUGHT_EXCEPTION();
        // After a caught failure the message still gets default handling, so the system receives
        // an ordinary result.
        return DefWindowProcW(window, message, wparam, lparam);
    }
}

LRESULT VelmoraWindow::on_message(UINT message, WPARAM wparam, LPARAM lparam) {
    // The tray's callback message and the taskbar-created message are values held by tray_, not
    // constants, so they are compared before the switch.
    if (tray_) {
        // A callback for another icon id is swallowed with 0.
        if (message == tray_->message()) return wparam == tray_->id() ? on_tray_message(lparam) : 0;
        if (message == tray_->taskbar_created_message()) {
            // Explorer restarted and forgot every icon: ours comes back now, not at the next
            // change of layout.
            tray_->forget();
            // Resetting the cached layout defeats the unchanged-state shortcut in
            // update_tray_icon, so the icon is drawn and added again.
            drawn_layout_.reset();
            update_tray_icon();
            return 0;
        }
    }
    switch (message) {
        case WM_CREATE:
            on_create();
            return 0;
        case WM_CLOSE:
            // WM_CLOSE from any source (tray exit, console interrupt) leads to WM_DESTROY and so
            // to on_destroy.
            DestroyWindow(window_);
            return 0;
        case WM_DESTROY:
            on_destroy();
            return 0;
        case WM_TIMER:
            if (wparam == icon_timer_id) update_tray_icon();
            if (wparam == check_timer_id) {
                // Each tick asks both the update service and the feed; each applies its own
                // throttle.
                check_for_update(UpdateCheckMode::periodic);
                check_update_feed_if_due();
            }
            return 0;
        case WM_DPICHANGED:
        case WM_DISPLAYCHANGE:
        case WM_SETTINGCHANGE:
            // The notification area's icon size may have changed with the scale factor.
            update_tray_icon();
            // break, not return, so DefWindowProcW still sees these broadcasts.
            break;
        case WM_QUERYENDSESSION:
            // TRUE lets the session end; the settings go back at WM_ENDSESSION.
            return TRUE;
        case WM_ENDSESSION:
            // The system ends the process without a shutdown of ours: the settings go back now.
            if (wparam != 0) stop_app();
            return 0;
        case WM_POWERBROADCAST:
            if (wparam == PBT_APMRESUMEAUTOMATIC || wparam == PBT_APMRESUMESUSPEND) on_resume();
            // TRUE for every power event, resume or not.
            return TRUE;
        case update_result_message:
            // Only wparam 1, a pending version, opens the offer, and it does so on the window's
            // thread.
            if (wparam == 1) show_update_window();
            return 0;
        case WM_COMMAND:
            if (LOWORD(wparam) == VELMORA_COMMAND_EXIT) {
                // Exit takes the same WM_CLOSE path as a console interrupt.
                PostMessageW(window_, WM_CLOSE, 0, 0);
                return 0;
            }
            if (LOWORD(wparam) == VELMORA_COMMAND_TOGGLE_AUTO) {
                toggle_auto_correction();
                return 0;
            }
            break;
        default:
            break;
    }
    return DefWindowProcW(window_, message, wparam, lparam);
}

void VelmoraWindow::on_create() {
    // Until this store, answers are kept by receive_update_answer but not posted.
    answer_target_.store(window_);
    tray_ = std::make_unique<sysutil::windows::tray_icon>(window_, VELMORA_TRAY_ICON_ID, L"Velmora Switcher");
    if (app_) app_->start();
    // SetTimer returns 0 on failure; the stored results let on_destroy kill only the timers that
    // were actually set.
    icon_timer_ = SetTimer(window_, icon_timer_id, icon_timer_period_ms, nullptr);
    check_timer_ = SetTimer(window_, check_timer_id, check_timer_period_ms, nullptr);
}

void VelmoraWindow::on_destroy() {
    // Cleared first, so worker threads stop posting to a window that is being torn down.
    answer_target_.store(nullptr);
    if (icon_timer_ != 0) KillTimer(window_, icon_timer_id);
    if (check_timer_ != 0) KillTimer(window_, check_timer_id);
    icon_timer_ = check_timer_ = 0;
    stop_app();
    HWND expected = window_;
    // compare_exchange clears the console target only while it still names this window, and leaves
    // another window's registration alone.
    interrupt_target.compare_exchange_strong(expected, nullptr);
    tray_.reset();
    // Clearing GWLP_USERDATA sends any later message for this handle to DefWindowProcW instead of
    // this object.
    SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    window_ = nullptr;
    // WM_QUIT with code 0 ends run_message_loop.
    PostQuitMessage(0);
}

void VelmoraWindow::stop_app() noexcept {
    try {
        // Both WM_ENDSESSION and WM_DESTROY come here; the started() check keeps the second call
        // from stopping the application again.
        if (app_ && app_->started()) app_->stop();
    } catch (...) {
        SYSUTIL_LOG_CAUGHT_EXCEPTION();
    }
}

bool VelmoraWindow::auto_enabled() const { return prefs_ ? prefs_->auto_enabled() : true; }

bool VelmoraWindow::update_tray_icon() {
    if (!tray_) return false;
    const std::uint32_t layout = foreground_layout();
    const bool enabled = auto_enabled();
    const int size = tray_icon_size(window_);
    // The 750 ms timer calls this constantly. With the same layout, correction flag and icon size,
    // nothing is redrawn and true is returned.
    if (drawn_layout_ == layout && drawn_auto_ == enabled && drawn_size_ == size) return true;
    drawn_layout_ = layout;
    drawn_auto_ = enabled;
    drawn_size_ = size;
    std::string language;
    try {
        // For example, a layout whose language is "ru" is drawn as "RU".
        language = libkeyboard::get_input_source(layout)->language();
    } catch (...) {
        // A layout whose tables cannot be read still gets its square, without letters.
        SYSUTIL_LOG_CAUGHT_EXCEPTION();
    }
    return draw_tray_icon(upper_ascii(language));
}

bool VelmoraWindow::draw_tray_icon(const std::wstring& text) {
    if (!tray_) return false;
    // An empty picture means the drawing failed.
    auto picture = draw_tray_picture(text, auto_enabled(), tray_icon_size(window_));
    if (!picture) {
        // Without GDI+ the plain picture of the resources still tells on from off.
        const HINSTANCE module = GetModuleHandleW(nullptr);
        const auto id = auto_enabled() ? VELMORA_ICON_AUTO_ON : VELMORA_ICON_AUTO_OFF;
        // LR_DEFAULTSIZE loads the icon at the system's default icon size.
        picture.reset(static_cast<HICON>(LoadImageW(module, MAKEINTRESOURCEW(id), IMAGE_ICON, 0, 0, LR_DEFAULTSIZE)));
    }
    return tray_->show(picture.get());
}

bool VelmoraWindow::remove_tray_icon() { return tray_ && tray_->remove(); }

void VelmoraWindow::show_autoswitch_notice(bool enabled) {
    update_tray_icon();
    if (dashboard_) dashboard_->reflect_autoswitch(enabled);
    if (!gui_) return;
    // A notice that is still alive is updated in place, so two quick toggles leave one notice
    // showing the latest state.
    if (notice_ && notice_->alive()) {
        notice_->set_state(enabled);
        return;
    }
    notice_ = gui_->open_notice(enabled);
}

void VelmoraWindow::show_singleshift_offer(std::function<void(bool)> on_answer) {
    if (!gui_) return;
    // Assigning releases any earlier offer object held here.
    offer_ = gui_->open_singleshift_offer(std::move(on_answer));
}

LRESULT VelmoraWindow::on_tray_message(LPARAM lparam) {
    // LOWORD of lparam carries the mouse message the shell reports for the icon.
    switch (LOWORD(lparam)) {
        case WM_RBUTTONUP:
            show_tray_menu();
            break;
        case WM_LBUTTONUP:
            on_tray_click();
            break;
        default:
            break;
    }
    return 0;
}

void VelmoraWindow::show_tray_menu() {
    // unique_menu releases the loaded menu when this function returns. The popup shown is its
    // first submenu.
    const sysutil::windows::unique_menu menu(LoadMenuW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(VELMORA_TRAY_MENU)));
    if (!menu) return;
    const HMENU popup = GetSubMenu(menu.get(), 0);
    if (popup == nullptr) return;
    prepare_tray_menu(popup);

    POINT cursor{};
    GetCursorPos(&cursor);
    // Without this the menu would not close when the user clicks elsewhere.
    SetForegroundWindow(window_);
    // A cursor outside every monitor has x pulled into the nearest monitor's work area; y is left
    // as it is.
    if (MonitorFromPoint(cursor, MONITOR_DEFAULTTONULL) == nullptr) {
        MONITORINFO monitor{};
        monitor.cbSize = sizeof(monitor);
        if (GetMonitorInfoW(MonitorFromPoint(cursor, MONITOR_DEFAULTTONEAREST), &monitor)) {
            if (cursor.x < monitor.rcWork.left) cursor.x = monitor.rcWork.left;
            if (cursor.x > monitor.rcWork.right) cursor.x = monitor.rcWork.right;
        }
    }
    TrackPopupMenu(popup, 0, cursor.x, cursor.y, 0, window_, nullptr);
    // Posting a harmless message after the menu closes is the usual companion of
    // SetForegroundWindow for tray menus, so the next click opens the menu again.
    PostMessageW(window_, WM_NULL, 0, 0);
}

void VelmoraWindow::prepare_tray_menu(HMENU menu) {
    CheckMenuItem(menu, VELMORA_COMMAND_TOGGLE_AUTO, MF_BYCOMMAND | (auto_enabled() ? MF_CHECKED : MF_UNCHECKED));
}

void VelmoraWindow::on_tray_click() {
    if (!gui_) return;
    // A live card is reused; a closed one is replaced by a new one reflecting the current flags.
    if (!dashboard_ || !dashboard_->alive()) {
        const dashboard_flags flags{auto_enabled(), prefs_ ? prefs_->singleshift_enabled() : true,
                                    prefs_ ? prefs_->ai_enabled() : true};
        dashboard_ = gui_->open_dashboard(flags, [this](const Action* action) {
            // Only a ToggleSettingsAction that carries auto_switch is stored and saved here. Every
            // action, of any kind, then goes on to sink_.
            const auto* settings = dynamic_cast<const ToggleSettingsAction*>(action);
            if (settings && settings->auto_switch && prefs_) {
                prefs_->set_auto_enabled(*settings->auto_switch);
                prefs_->save();
            }
            if (sink_) sink_(action);
            // The tray picture follows the toggle at once.
            update_tray_icon();
        });
    }
    if (dashboard_) dashboard_->raise();
}

void VelmoraWindow::toggle_auto_correction() {
    if (!prefs_) return;
    // The flag is flipped and saved before the sink hears about it.
    prefs_->set_auto_enabled(!prefs_->auto_enabled());
    prefs_->save();
    // All three flags are read back from prefs after the flip, so the sink gets the complete
    // state.
    ToggleSettingsAction settings;
    settings.auto_switch = prefs_->auto_enabled();
    settings.single_shift = prefs_->singleshift_enabled();
    settings.ai = prefs_->ai_enabled();
    if (sink_) sink_(&settings);
    // The picture and an open settings card follow at once.
    update_tray_icon();
    // auto_switch was set above, so dereferencing it is valid.
    if (dashboard_) dashboard_->reflect_autoswitch(*settings.auto_switch);
}

void VelmoraWindow::on_resume() {
    // Layouts may have been added or removed while the machine slept.
    try {
        // A failed refresh is only logged, so the update checks below still run.
        if (layouts_) layouts_->refresh();
    } catch (...) {
        SYSUTIL_LOG_CAUGHT_EXCEPTION();
    }
    check_for_update(UpdateCheckMode::resume);
    check_update_feed_if_due();
}

void VelmoraWindow::check_for_update(UpdateCheckMode) {
    if (!updater_) return;
    // begin_check decides from the current time whether to ask; false ends here without contacting
    // the updater.
    if (!updates_.begin_check(update_offers::clock::now())) return;
    // If the window is not owned by a shared_ptr, this weak pointer is empty and every answer is
    // dropped.
    std::weak_ptr<VelmoraWindow> self = weak_from_this();
    try {
        updater_->check_for_update([self](std::optional<std::string> offered) {
            // A check that ends after the window is gone has nobody to tell.
            if (const auto window = self.lock()) window->receive_update_answer(std::move(offered));
        });
    } catch (...) {
        SYSUTIL_LOG_CAUGHT_EXCEPTION();
    }
}

void VelmoraWindow::check_update_feed_if_due() {
    const std::time_t last = win_sparkle_get_last_check_time();
    const std::time_t interval = win_sparkle_get_update_check_interval();
    // A last time of 0 or less counts as never checked. For example, last 1000 and interval 3600
    // skip every call until the time reaches 4600.
    if (last > 0 && std::time(nullptr) < last + interval) return;
    win_sparkle_check_update_without_ui();
}

void VelmoraWindow::receive_update_answer(std::optional<std::string> offered) {
    const bool pending = offered.has_value();
    // The answer is stored whatever it holds; only a version leads to a post.
    updates_.set_pending(std::move(offered));
    const HWND target = answer_target_.load();
    // With no target (before WM_CREATE or after teardown), the version stays stored and nothing is
    // posted.
    if (pending && target != nullptr) PostMessageW(target, update_result_message, 1, 0);
}

void VelmoraWindow::show_update_window() {
    if (!prefs_ || !gui_) return;
    const std::string running(constants::version_text);
    const std::optional<std::string> offered = updates_.offer_to_open(*prefs_, running);
    // An empty result from offer_to_open means there is nothing to show, and nothing opens.
    if (!offered) return;
    std::weak_ptr<VelmoraWindow> self = weak_from_this();
    try {
        update_offer_ = gui_->open_update_prompt(
            *offered, std::string(), [self, prefs = prefs_, running, offered = *offered](UpdateResult result) {
                if (const auto window = self.lock()) {
                    window->updates_.finish(result, *prefs, running, offered);
                } else if (result == UpdateResult::declined) {
                    prefs->set_update_declined(running, offered);
                    prefs->save();
                }
            });
    } catch (...) {
        SYSUTIL_LOG_CAUGHT_EXCEPTION();
    }
    // No window came up: the next answer may try again.
    if (!update_offer_) updates_.finish(UpdateResult::accepted, *prefs_, running, *offered);
}

int run_message_loop() {
    MSG message;
    for (;;) {
        const BOOL result = GetMessageW(&message, nullptr, 0, 0);
        // GetMessageW returns 0 for WM_QUIT and -1 on failure.
        if (result == 0) break;
        if (result == -1) continue;
        // Tab, Enter and Esc move through the program's own windows like a dialog's.
        if (handle_dialog_navigation(message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    // The wParam of WM_QUIT is the exit code, 0 when it comes from on_destroy.
    return static_cast<int>(message.wParam);
}

void close_on_console_interrupt(HWND window) {
    // The target is stored before the handler is registered, so the first event already finds it.
    interrupt_target = window;
    SetConsoleCtrlHandler(&console_handler, TRUE);
}

bool handle_console_event(DWORD event) {
    switch (event) {
        case CTRL_C_EVENT:
        case CTRL_BREAK_EVENT:
        case CTRL_CLOSE_EVENT: {
            const HWND window = interrupt_target.load();
            // False, when there is no target or the post fails, leaves the event to the next
            // handler in the chain.
            return window != nullptr && PostMessageW(window, WM_CLOSE, 0, 0) != FALSE;
        }
        default:
            return false;
    }
}

}  // namespace switcher
