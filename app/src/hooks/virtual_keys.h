#pragma once
// Virtual-key codes the typing pipeline names, with the values of the system's VK_ constants, so
// that portable code can speak of keys without <windows.h>.

#include <cstdint>

namespace switcher::vk {

inline constexpr std::uint16_t back = 0x08;
inline constexpr std::uint16_t tab = 0x09;
inline constexpr std::uint16_t return_key = 0x0D;
inline constexpr std::uint16_t shift = 0x10;
inline constexpr std::uint16_t control = 0x11;
inline constexpr std::uint16_t menu = 0x12;
inline constexpr std::uint16_t pause = 0x13;
inline constexpr std::uint16_t capital = 0x14;
inline constexpr std::uint16_t escape = 0x1B;
inline constexpr std::uint16_t space = 0x20;
inline constexpr std::uint16_t prior = 0x21;
inline constexpr std::uint16_t next = 0x22;
inline constexpr std::uint16_t end = 0x23;
inline constexpr std::uint16_t home = 0x24;
inline constexpr std::uint16_t left = 0x25;
inline constexpr std::uint16_t up = 0x26;
inline constexpr std::uint16_t right = 0x27;
inline constexpr std::uint16_t down = 0x28;
inline constexpr std::uint16_t print = 0x2A;
inline constexpr std::uint16_t insert = 0x2D;
inline constexpr std::uint16_t delete_key = 0x2E;
inline constexpr std::uint16_t key_c = 0x43;
inline constexpr std::uint16_t key_v = 0x56;
inline constexpr std::uint16_t lwin = 0x5B;
inline constexpr std::uint16_t rwin = 0x5C;
inline constexpr std::uint16_t numlock = 0x90;
inline constexpr std::uint16_t scroll = 0x91;
inline constexpr std::uint16_t lshift = 0xA0;
inline constexpr std::uint16_t rshift = 0xA1;
inline constexpr std::uint16_t lcontrol = 0xA2;
inline constexpr std::uint16_t rcontrol = 0xA3;
inline constexpr std::uint16_t lmenu = 0xA4;
inline constexpr std::uint16_t rmenu = 0xA5;
inline constexpr std::uint16_t oem_3 = 0xC0;  // the grave-accent key on US keyboards

}  // namespace switcher::vk
