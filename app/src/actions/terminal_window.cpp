#include "actions/terminal_window.h"

#include <algorithm>
#include <array>
#include <cwctype>
#include <string>
#include <string_view>

namespace switcher {

namespace {

constexpr std::array<std::wstring_view, 10> terminal_classes{
    L"ConsoleWindowClass",             // the system console host
    L"CASCADIA_HOSTING_WINDOW_CLASS",  // Windows Terminal
    L"PseudoConsoleWindow",            // the hidden window of a pseudo console
    L"mintty",                         // Git Bash, Cygwin, MSYS2
    L"PuTTY",
    L"KiTTY",
    L"VirtualConsoleClass",            // ConEmu and Cmder
    L"Alacritty",
    L"org.wezfurlong.wezterm",
    L"TMobaXtermForm",
};

constexpr std::array<std::wstring_view, 25> terminal_programs{
    L"WindowsTerminal.exe", L"OpenConsole.exe", L"conhost.exe",  L"cmd.exe",       L"powershell.exe",
    L"pwsh.exe",            L"wsl.exe",         L"bash.exe",     L"mintty.exe",    L"putty.exe",
    L"kitty.exe",           L"kitty_portable.exe", L"alacritty.exe", L"wezterm-gui.exe", L"wezterm.exe",
    L"ConEmu.exe",          L"ConEmu64.exe",    L"ConEmuC.exe",  L"ConEmuC64.exe", L"Cmder.exe",
    L"Hyper.exe",           L"Tabby.exe",       L"Terminus.exe", L"MobaXterm.exe", L"FluentTerminal.App.exe",
};

// Window classes and file names compare without regard to case, as the system compares them.
bool equal_ignoring_case(std::wstring_view a, std::wstring_view b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](wchar_t x, wchar_t y) {
        return std::towlower(static_cast<std::wint_t>(x)) == std::towlower(static_cast<std::wint_t>(y));
    });
}

template <std::size_t N>
bool listed(const std::array<std::wstring_view, N>& names, std::wstring_view name)
{
    return std::any_of(names.begin(), names.end(), [name](std::wstring_view known) { return equal_ignoring_case(known, name); });
}

std::wstring_view file_name_of(std::wstring_view path)
{
    const auto separator = path.find_last_of(L"\\/");
    return separator == std::wstring_view::npos ? path : path.substr(separator + 1);
}

}  // namespace

bool is_terminal_window(sysutil::desktop& desktop, window_handle window)
{
    if (window == 0)
        return false;
    std::wstring class_name;
    desktop.window_class(window, class_name);
    if (listed(terminal_classes, class_name))
        return true;
    const std::wstring path = desktop.process_image_path(desktop.window_process(window));
    return !path.empty() && listed(terminal_programs, file_name_of(path));
}

}  // namespace switcher
