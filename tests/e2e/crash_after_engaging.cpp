// A program that changes the system settings the way Velmora Switcher does for its run, arms the
// same emergency handlers, and then dies of an access violation: the end-to-end test checks that
// the settings came back anyway. Before it faults it writes what "Language Hotkey" read while
// engaged to the file named on the command line.
//
//   crash_after_engaging.exe OUTPUT_FILE
#include "layouts/windows/win32_system_settings.h"
#include "velmora_app.h"
#include "windows/emergency_restore.h"

#include <windows.h>
#include <shellapi.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    int count = 0;
    LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (arguments == nullptr || count != 2) return 2;

    const auto settings = sysutil::windows::make_system_settings();
    const auto app = std::make_shared<switcher::VelmoraApp>(settings);
    app->start();
    switcher::record_emergency_targets(nullptr, nullptr, app.get());
    switcher::register_emergency_handlers();

    const std::u16string engaged = settings->read_toggle_value(u"Language Hotkey");
    {
        const std::filesystem::path output(arguments[1]);
        std::ofstream out(output);
        out << std::string(engaged.begin(), engaged.end()) << "\n";
    }
    volatile int* nowhere = nullptr;
    *nowhere = 1;
    return 0;
}
