#include "desktop/windows/win_input_builder.h"

#include "hooks/own_input_marker.h"

#include <algorithm>
#include <array>

namespace sysutil {

namespace {
constexpr std::array<std::uint16_t, 13> extended_keys{VK_PAUSE,  VK_END,    VK_HOME,    VK_LEFT,     VK_UP,
                                                      VK_RIGHT,  VK_DOWN,   VK_INSERT,  VK_DELETE,   VK_NUMLOCK,
                                                      VK_RSHIFT, VK_RCONTROL, VK_RMENU};

WORD scan_code_of(std::uint16_t vk) { return static_cast<WORD>(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC)); }

DWORD extended_flag(std::uint16_t vk) { return is_extended_key(vk) ? KEYEVENTF_EXTENDEDKEY : 0; }
}  // namespace

bool is_extended_key(std::uint16_t vk) noexcept
{
    return std::find(extended_keys.begin(), extended_keys.end(), vk) != extended_keys.end();
}

void win_input_builder::add(WORD vk, WORD scan, DWORD flags)
{
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = vk;
    input.ki.wScan = scan;
    input.ki.dwFlags = flags;
    input.ki.time = 0;
    input.ki.dwExtraInfo = hooks::own_input_marker;
    inputs_.push_back(input);
}

bool win_input_builder::send()
{
    if (inputs_.empty())
        return true;
    const UINT count = static_cast<UINT>(inputs_.size());
    const UINT inserted = SendInput(count, inputs_.data(), sizeof(INPUT));
    inputs_.clear();
    return inserted == count;
}

void win_input_builder::key_down(std::uint16_t vk) { add(vk, scan_code_of(vk), extended_flag(vk)); }

void win_input_builder::key_up(std::uint16_t vk) { add(vk, scan_code_of(vk), KEYEVENTF_KEYUP | extended_flag(vk)); }

void win_input_builder::unicode_down(char16_t unit) { add(0, static_cast<WORD>(unit), KEYEVENTF_UNICODE); }

void win_input_builder::unicode_up(char16_t unit)
{
    add(0, static_cast<WORD>(unit), KEYEVENTF_UNICODE | KEYEVENTF_KEYUP);
}

void win_input_builder::scan_down(std::uint16_t scan) { add(0, scan, KEYEVENTF_SCANCODE); }

void win_input_builder::scan_up(std::uint16_t scan) { add(0, scan, KEYEVENTF_SCANCODE | KEYEVENTF_KEYUP); }

}  // namespace sysutil
