// The program's entry function.
#include "constants/version.h"
#include "layouts/layout_classifier.h"
#include "lib/core_api.h"
#include "prefs.h"
#include "thread_pool.h"
#include "util/failure_log.h"
#include "windows/settings_location.h"
#include "windows/typing_hooks.h"
#include "windows/velmora_window.h"

#include <windows.h>

#include <memory>
#include <optional>
#include <string>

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

// Joins the workers however start-up or shutdown goes, before the objects their tasks use are
// released: declared after those objects, it is destroyed before them.
class pool_stopper {
public:
    explicit pool_stopper(switcher::ThreadPool& pool) : pool_(pool) {}
    ~pool_stopper() {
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

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE /*previous*/, PWSTR /*command_line*/, int /*show*/) {
    // The classifier comes first: without a usable model there is nothing to run, and
    // core_init ends the process with its reason.
    core_init();

    const std::wstring banner = L"Velmora Switcher " + std::wstring(switcher::constants::version_text_wide) + L"\n";
    OutputDebugStringW(banner.c_str());

    const auto location = usable_settings_location();
    if (!location) {
        show_settings_folder_failure();
        return 1;
    }

    const auto prefs = std::make_shared<switcher::Prefs>(location->prefs_file);
    prefs->load();
    const auto pool = std::make_shared<switcher::ThreadPool>(task_threads);
    std::shared_ptr<switcher::LayoutClassifier> classifier;
    std::unique_ptr<switcher::typing_hooks> typing;
    const pool_stopper stop_pool(*pool);

    run_typing_step([&] {
        classifier = switcher::LayoutClassifier::create(location->user_rules, pool);
        // Without the user's word lists the model still judges on its own.
        run_typing_step([&] { classifier->load(); });
        typing = std::make_unique<switcher::typing_hooks>(classifier, prefs, nullptr);
    });

    switcher::VelmoraWindow window;
    if (!window.create(instance)) {
        OutputDebugStringW(L"Velmora Switcher: the main window could not be created\n");
        return 1;
    }

    // The running version goes on disk together with the defaults the typing model's first read
    // stored.
    prefs->set_last_version(std::string(switcher::constants::version_text));
    prefs->save();

    if (typing && !run_typing_step([&] { typing->install(window.handle(), instance); })) typing.reset();

    switcher::close_on_console_interrupt(window.handle());
    // However the loop ended, the program ends normally.
    switcher::run_message_loop();

    // The hooks go first, while everything they reach still exists.
    typing.reset();
    OutputDebugStringW(L"Velmora Switcher: stopped\n");
    return 0;
}
