#pragma once
// The program's hidden top-level window. It owns the tray icon and its menu, receives the timer,
// power and session messages that drive the program's periodic work, and its message loop is the
// main thread's. Closing it (the tray menu's exit, WM_CLOSE, or Ctrl+C when the program has a
// console) ends the loop and so the program.

#include "actions/actions.h"
#include "ui/windows/gui.h"
#include "updates/update_offers.h"
#include "windows/tray_icon.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <windows.h>

namespace switcher {

class ILayoutService;

class Prefs;
class Updater;
class VelmoraApp;

// What started an update check. Every trigger is throttled alike; the mode only says why.
enum class UpdateCheckMode { startup, periodic, resume };

class VelmoraWindow : public std::enable_shared_from_this<VelmoraWindow> {
public:
    using action_sink = std::function<void(const Action*)>;

    // Only stores its arguments; create() makes the native window. Any may be null (tests): without
    // preferences correction counts as on, without an updater no update check runs, without an
    // application object nothing is changed in the system, without a gui no window of the
    // program's face opens. The window must be owned by a shared_ptr (update answers reach it
    // through a weak reference).
    VelmoraWindow(std::shared_ptr<Prefs> prefs, std::shared_ptr<Updater> updater, std::shared_ptr<VelmoraApp> app,
                  std::shared_ptr<gui> face = nullptr);
    ~VelmoraWindow();
    VelmoraWindow(const VelmoraWindow&) = delete;
    VelmoraWindow& operator=(const VelmoraWindow&) = delete;

    // Where settings changed from the tray go (the typing pipeline's action sink). Set before
    // create(); calling an empty sink is a programming error.
    void set_action_sink(action_sink sink) { sink_ = std::move(sink); }
    // The layouts the typing pipeline works with, read again after the machine resumes; null
    // (nothing to refresh) while there is no pipeline.
    void set_layout_service(ILayoutService* service) { layouts_ = service; }

    // Creates the hidden window; its creation starts the application object and the two timers.
    // Returns false (with GetLastError set) when Windows refuses.
    bool create(HINSTANCE instance);
    HWND handle() const noexcept { return window_; }

    // Redraws the tray icon when the foreground layout, the correction flag or the icon size
    // changed since the last drawing; the first call adds the icon. True when nothing had to be
    // drawn or the drawing reached the notification area.
    bool update_tray_icon();
    // Draws the first two characters of `text` on the icon and adds or modifies it.
    bool draw_tray_icon(const std::wstring& text);
    // Takes the icon out of the notification area; true when the shell took it away.
    bool remove_tray_icon();
    // The two-Shift gesture: the tray icon follows at once and a notice says what happened (one
    // notice at a time; a second toggle while it shows changes its text).
    void show_autoswitch_notice(bool enabled);
    // Opens the settings card, or brings the open one to the front (a left click on the icon).
    void on_tray_click();
    // Offers Single Shift; `on_answer` gets the answer once.
    void show_singleshift_offer(std::function<void(bool)> on_answer);

    // Asks the update service (after a model refresh) unless it was asked less than 4 hours ago.
    void check_for_update(UpdateCheckMode mode);
    // Runs the update framework's feed check when its interval has passed since the last one.
    static void check_update_feed_if_due();
    // Any thread: the newest answer about a newer version (from the service or the feed). A
    // version makes the main thread show the offer.
    void receive_update_answer(std::optional<std::string> offered);
    // Opens the offer for the pending version unless the user skipped it or one is open.
    void show_update_window();

private:
    static LRESULT CALLBACK window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
    LRESULT on_message(UINT message, WPARAM wparam, LPARAM lparam);
    void on_create();
    void on_destroy();
    LRESULT on_tray_message(LPARAM lparam);
    void show_tray_menu();
    void prepare_tray_menu(HMENU menu);
    void toggle_auto_correction();
    void on_resume();
    void stop_app() noexcept;
    bool auto_enabled() const;

    std::shared_ptr<Prefs> prefs_;
    std::shared_ptr<Updater> updater_;
    std::shared_ptr<VelmoraApp> app_;
    std::shared_ptr<gui> gui_;
    std::unique_ptr<dashboard_window> dashboard_;
    std::unique_ptr<notice_window> notice_;
    std::unique_ptr<prompt_window> offer_;
    std::unique_ptr<prompt_window> update_offer_;
    update_offers updates_;
    action_sink sink_;
    ILayoutService* layouts_ = nullptr;
    HWND window_ = nullptr;
    // The window that update answers are posted to from worker threads.
    std::atomic<HWND> answer_target_{nullptr};
    std::unique_ptr<sysutil::windows::tray_icon> tray_;
    UINT_PTR icon_timer_ = 0;
    UINT_PTR check_timer_ = 0;
    std::optional<std::uint32_t> drawn_layout_;
    bool drawn_auto_ = false;
    int drawn_size_ = 0;
};

// Pumps the calling thread's messages until WM_QUIT; a failed get is skipped. Returns the quit
// message's exit code.
int run_message_loop();

// Routes Ctrl+C, Ctrl+Break and console close to WM_CLOSE on `window`, so the program ends
// through its normal shutdown. Harmless when the process has no console.
void close_on_console_interrupt(HWND window);

// What the console handler does, exposed for tests: true when the event was handled.
bool handle_console_event(DWORD event);

}  // namespace switcher
