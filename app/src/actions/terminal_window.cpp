#include "actions/terminal_window.h"

#include <algorithm>
#include <array>
#include <cwctype>
#include <string>
#include <string_view>

namespace switcher {

namespace {

constexpr std::array<std::u16string_view, 10> terminal_classes{
    u"ConsoleWindowClass",             // the system console host
    u"CASCADIA_HOSTING_WINDOW_CLASS",  // Windows Terminal
    u"PseudoConsoleWindow",            // the hidden window of a pseudo console
    u"mintty",                         // Git Bash, Cygwin, MSYS2
    u"PuTTY",
    u"KiTTY",
    u"VirtualConsoleClass",            // ConEmu and Cmder
    u"Alacritty",
    u"org.wezfurlong.wezterm",
    u"TMobaXtermForm",
};

constexpr std::array<std::u16string_view, 25> terminal_programs{
    u"WindowsTerminal.exe", u"OpenConsole.exe", u"conhost.exe",  u"cmd.exe",       u"powershell.exe",
    u"pwsh.exe",            u"wsl.exe",         u"bash.exe",     u"mintty.exe",    u"putty.exe",
    u"kitty.exe",           u"kitty_portable.exe", u"alacritty.exe", u"wezterm-gui.exe", u"wezterm.exe",
    u"ConEmu.exe",          u"ConEmu64.exe",    u"ConEmuC.exe",  u"ConEmuC64.exe", u"Cmder.exe",
    u"Hyper.exe",           u"Tabby.exe",       u"Terminus.exe", u"MobaXterm.exe", u"FluentTerminal.App.exe",
};

// Window classes and file names compare without regard to case, as the system compares them.
bool equal_ignoring_case(std::u16string_view a, std::u16string_view b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char16_t x, char16_t y) {
        return std::towlower(static_cast<std::wint_t>(x)) == std::towlower(static_cast<std::wint_t>(y));
    });
}

template <std::size_t N>
bool listed(const std::array<std::u16string_view, N>& names, std::u16string_view name)
{
    return std::any_of(names.begin(), names.end(), [name](std::u16string_view known) { return equal_ignoring_case(known, name); });
}

std::u16string_view file_name_of(std::u16string_view path)
{
    const auto separator = path.find_last_of(u"\\/");
    return separator == std::u16string_view::npos ? path : path.substr(separator + 1);
}

}  // namespace

bool is_terminal_window(sysutil::desktop& desktop, window_handle window)
{
    if (window == 0)
        return false;
    std::u16string class_name;
    desktop.window_class(window, class_name);
    if (listed(terminal_classes, class_name))
        return true;
    const std::u16string path = desktop.process_image_path(desktop.window_process(window));
    return !path.empty() && listed(terminal_programs, file_name_of(path));
}

}  // namespace switcher
