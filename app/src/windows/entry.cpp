// The program's entry function: start-up in a fixed order, the message loop, and shutdown in the
// reverse order. Everything runs on this thread, which also receives the hook callbacks.
#include "constants/program_version.h"
#include "constants/server_addresses.h"
#include "constants/version.h"
#include "layouts/layout_classifier.h"
#include "layouts/windows/win32_system_settings.h"
#include "lib/core_api.h"
#include "prefs/prefs.h"
#include "run_mode.h"
#include "util/thread_pool.h"
#include "ui/ui_config.h"
#include "ui/windows/gui.h"
#include "updates/appcast_checker.h"
#include "updates/updater.h"
#include "util/executable_path.h"
#include "util/failure_log.h"
#include "util/windows/autostart.h"
#include "util/windows/wide_text.h"
#include "velmora_app.h"
#include "windows/emergency_restore.h"
#include "windows/gdiplus_session.h"
#include "windows/settings_location.h"
#include "windows/single_instance.h"
#include "windows/typing_hooks.h"
#include "windows/velmora_window.h"

#include <windows.h>
#include <ole2.h>
#include <shellapi.h>

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr std::size_t task_threads = 2;

void show_settings_folder_failure() {
    MessageBoxW(nullptr, L"Could not create directory for settings.", L"Velmora Switcher could not be launched.", MB_OK);
}

std::optional<switcher::settings_location> usable_settings_location() {
    try {
        auto location = switcher::locate_settings();
        if (switcher::make_settings_folder(location.folder)) return location;
    } catch (...) {
        SYSUTIL_LOG_CAUGHT_EXCEPTION();
    }
    return std::nullopt;
}

std::vector<std::u16string> command_line_tokens() {
    std::vector<std::u16string> tokens;
    int count = 0;
    LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (arguments == nullptr) return tokens;
    for (int i = 0; i < count; ++i) tokens.emplace_back(sysutil::as_utf16(arguments[i]));
    LocalFree(arguments);
    return tokens;
}

// Autostart for this executable; skipped when its own path cannot be read.
void set_own_autostart(bool enable) {
    const std::filesystem::path self = sysutil::executable_path();
    if (self.empty()) return;
    try {
        sysutil::set_autostart(self, enable);
    } catch (...) {
        SYSUTIL_LOG_CAUGHT_EXCEPTION();
    }
}

// Joins the workers however start-up or shutdown goes, before the objects their tasks use are
// released: declared after those objects, it is destroyed before them.
class pool_stopper {
public:
    explicit pool_stopper(switcher::ThreadPool& pool) : pool_(pool) {}
    ~pool_stopper() { stop(); }
    void stop() noexcept {
        try {
            pool_.stop();
        } catch (...) {
            SYSUTIL_LOG_CAUGHT_EXCEPTION();
        }
    }
    pool_stopper(const pool_stopper&) = delete;
    pool_stopper& operator=(const pool_stopper&) = delete;

private:
    switcher::ThreadPool& pool_;
};

// Answers of the update framework arrive on a worker thread, possibly before the main window
// exists; they reach the window once it is there, and nothing after it is gone.
class update_answer_relay {
public:
    void attach(const std::shared_ptr<switcher::VelmoraWindow>& window) {
        const std::lock_guard<std::mutex> hold(lock_);
        window_ = window;
    }
    void deliver(std::string offered) {
        std::shared_ptr<switcher::VelmoraWindow> window;
        {
            const std::lock_guard<std::mutex> hold(lock_);
            window = window_.lock();
        }
        if (window) window->receive_update_answer(std::move(offered));
    }

private:
    std::mutex lock_;
    std::weak_ptr<switcher::VelmoraWindow> window_;
};

// The update framework for the run of the program: configured at start-up, its checks stopped
// however the program ends.
class update_framework_session {
public:
    update_framework_session(std::shared_ptr<switcher::ThreadPool> pool, std::filesystem::path state_file,
                             std::shared_ptr<update_answer_relay> relay) {
        switcher::appcast_checker::settings host;
        host.pool = std::move(pool);
        host.state_file = std::move(state_file);
        host.running_version = switcher::constants::program_version();
        host.on_newer_version = [relay = std::move(relay)](std::string offered) { relay->deliver(std::move(offered)); };
        update_framework_attach(std::make_shared<switcher::appcast_checker>(std::move(host)));
        const std::string feed = std::string(switcher::constants::content_server()) + switcher::appcast_path;
        win_sparkle_set_appcast_url(feed.c_str());
        win_sparkle_set_automatic_check_for_updates(1);
        win_sparkle_set_update_check_interval(86400);
        win_sparkle_init();
    }
    ~update_framework_session() { win_sparkle_cleanup(); }
    update_framework_session(const update_framework_session&) = delete;
    update_framework_session& operator=(const update_framework_session&) = delete;
};

// OLE for the run of the program (drag and drop and the clipboard of the windows to come).
class ole_session {
public:
    ole_session() noexcept : initialized_(SUCCEEDED(OleInitialize(nullptr))) {}
    ~ole_session() {
        if (initialized_) OleUninitialize();
    }
    ole_session(const ole_session&) = delete;
    ole_session& operator=(const ole_session&) = delete;

private:
    bool initialized_;
};

// Without typing the program still runs (tray, settings); the failure goes to the log.
template <typename Step>
bool run_typing_step(Step&& step) {
    try {
        step();
        return true;
    } catch (...) {
        SYSUTIL_LOG_CAUGHT_EXCEPTION();
        return false;
    }
}

// Remove mode (the uninstaller): autostart off, the Single Shift choice and the running version
// forgotten, so that a later install starts like a first one. No window, no hooks.
int run_remove_mode(switcher::Prefs& prefs, pool_stopper& stop_pool) {
    set_own_autostart(false);
    prefs.clear_singleshift_choice();
    prefs.set_last_version("");
    prefs.save();
    stop_pool.stop();
    return 0;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE /*previous*/, PWSTR /*command_line*/, int /*show*/) {
    // The classifier comes first: without a usable model there is nothing to run, and core_init
    // ends the process with its reason.
    core_init();
    const ole_session ole;

    // A second start in the same session changes nothing: the first one already corrects.
    if (switcher::another_instance_runs()) return 0;

    const std::wstring banner = L"Velmora Switcher " + std::wstring(switcher::constants::version_text_wide) + L"\n";
    OutputDebugStringW(banner.c_str());

    const auto location = usable_settings_location();
    const switcher::run_mode mode = switcher::run_mode_of(command_line_tokens());
    if (!location) {
        show_settings_folder_failure();
        return 1;
    }

    const auto prefs = std::make_shared<switcher::Prefs>(location->prefs_file);
    prefs->load();
    // Asked before the typing model's first reads store the default: the offer goes to a user who
    // never answered it.
    const bool offer_single_shift = !prefs->singleshift_choice_stored();
    const auto pool = std::make_shared<switcher::ThreadPool>(task_threads);
    pool_stopper stop_pool(*pool);
    if (mode == switcher::run_mode::remove) return run_remove_mode(*prefs, stop_pool);
    const auto update_answers = std::make_shared<update_answer_relay>();
    const update_framework_session update_framework(pool, location->prefs_file.parent_path() / L"update-check.json",
                                                    update_answers);

    std::shared_ptr<switcher::LayoutClassifier> classifier;
    std::unique_ptr<switcher::typing_hooks> typing;
    std::shared_ptr<switcher::VelmoraWindow> window;
    run_typing_step([&] {
        classifier = switcher::LayoutClassifier::create(location->user_rules, pool);
        // Without the user's word lists the model still judges on its own.
        run_typing_step([&] { classifier->load(); });
        // The notice reaches the window once it exists; the gesture needs the hooks, which come
        // after the window.
        typing = std::make_unique<switcher::typing_hooks>(classifier, prefs, [&window](bool enabled) {
            if (window) window->show_autoswitch_notice(enabled);
        });
    });

    const switcher::gdiplus_session gdiplus;
    const auto app = std::make_shared<switcher::VelmoraApp>(sysutil::windows::make_system_settings());
    const auto face = std::make_shared<switcher::gui>(
        switcher::default_ui_config(std::string(switcher::constants::version_text)), switcher::user_interface_language());
    const auto updater = std::make_shared<switcher::Updater>(std::string(switcher::constants::version_text), prefs, pool);
    window = std::make_shared<switcher::VelmoraWindow>(prefs, updater, app, face);
    update_answers->attach(window);
    if (typing) {
        window->set_action_sink(typing->pipeline().sink());
        window->set_layout_service(&typing->pipeline().desktop().layout_service());
    }
    if (!window->create(instance)) {
        OutputDebugStringW(L"Velmora Switcher: the main window could not be created\n");
        return 1;
    }
    window->update_tray_icon();
    if (mode == switcher::run_mode::install) {
        set_own_autostart(true);
    } else {
        window->check_for_update(switcher::UpdateCheckMode::startup);
    }

    switcher::record_emergency_targets(nullptr, nullptr, app.get());
    switcher::register_emergency_handlers();
    switcher::mark_running();

    // The running version goes on disk together with the defaults the typing model's first read
    // stored.
    prefs->set_last_version(std::string(switcher::constants::version_text));
    prefs->save();

    if (typing && !run_typing_step([&] { typing->install(window->handle(), instance); })) {
        // The window's sink reaches into the pipeline: it goes first.
        window->set_action_sink(nullptr);
        window->set_layout_service(nullptr);
        typing.reset();
    }
    if (typing) switcher::record_emergency_targets(typing->keyboard_hook().get(), typing->mouse_hook().get(), app.get());
    app->start();

    const auto open_dashboard_after_install = [&] {
        if (mode == switcher::run_mode::install) window->on_tray_click();
    };
    if (offer_single_shift) {
        window->show_singleshift_offer([&, open_dashboard_after_install](bool answer) {
            prefs->set_singleshift_enabled(answer);
            prefs->save();
            switcher::ToggleSettingsAction settings;
            settings.auto_switch = prefs->auto_enabled();
            settings.single_shift = prefs->singleshift_enabled();
            settings.ai = prefs->ai_enabled();
            if (typing) typing->pipeline().handle(&settings);
            open_dashboard_after_install();
        });
    } else {
        open_dashboard_after_install();
    }

    switcher::close_on_console_interrupt(window->handle());
    // However the loop ended, the program ends normally.
    switcher::run_message_loop();

    // The hooks go first, while everything they reach still exists; then the system settings come
    // back (the window's destruction has done that already on a normal close), the icon goes and
    // the workers finish.
    switcher::record_emergency_targets(nullptr, nullptr, nullptr);
    typing.reset();
    app->stop();
    window->remove_tray_icon();
    stop_pool.stop();
    OutputDebugStringW(L"Velmora Switcher: stopped\n");
    return 0;
}
