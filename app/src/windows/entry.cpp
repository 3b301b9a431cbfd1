// The program's entry function.
#include "constants/version.h"
#include "lib/core_api.h"
#include "windows/velmora_window.h"

#include <windows.h>

#include <string>

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE /*previous*/, PWSTR /*command_line*/, int /*show*/) {
    // The classifier comes first: without a usable model there is nothing to run, and
    // core_init ends the process with its reason.
    core_init();

    const std::wstring banner = L"Velmora Switcher " + std::wstring(switcher::constants::version_text_wide) + L"\n";
    OutputDebugStringW(banner.c_str());

    switcher::VelmoraWindow window;
    if (!window.create(instance)) {
        OutputDebugStringW(L"Velmora Switcher: the main window could not be created\n");
        return 1;
    }
    switcher::close_on_console_interrupt(window.handle());
    const int code = switcher::run_message_loop();
    OutputDebugStringW(L"Velmora Switcher: stopped\n");
    return code;
}
