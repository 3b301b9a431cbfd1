#pragma once
// The events every part of the typing pipeline exchanges. Each is a plain structure whose only
// virtual function is the destructor: the kind of an event is its dynamic type (typeid or
// dynamic_cast), never a tag field, so adding a kind never touches the others.

#include "hooks/window_set.h"
#include "libkeyboard/key_stroke.h"

#include <chrono>
#include <cstdint>

namespace switcher {

class Event {
public:
    using clock = std::chrono::steady_clock;

    Event() : time(clock::now()) {}
    Event(const Event&) = default;
    Event(Event&&) = default;
    Event& operator=(const Event&) = default;
    Event& operator=(Event&&) = default;
    virtual ~Event() = default;

    // When the event was built. The hooks set it again as the very last step, so that the time a
    // hook remembers is as late as possible.
    clock::time_point time;
};

// An event the system reported about some target: a key or a mouse button.
class system_event : public Event {
public:
    // The process that owns the target window; 0 when no window yields one.
    std::uint32_t process_id = 0;
    // The target windows, in the order they were found.
    window_set windows;
};

enum class transition_kind : std::uint8_t { down = 1, up = 2 };

// KeyEvent::modifiers, each bit read when the event is built. Bit 0x01 is never set.
inline constexpr std::uint32_t modifier_left_shift = 0x02;
inline constexpr std::uint32_t modifier_right_shift = 0x04;
inline constexpr std::uint32_t modifier_alt = 0x08;
inline constexpr std::uint32_t modifier_ctrl = 0x10;
inline constexpr std::uint32_t modifier_caps_lock = 0x20;  // the toggle is on, not the key held
inline constexpr std::uint32_t modifier_win = 0x40;

class KeyEvent : public system_event {
public:
    std::uint32_t vk_code = 0;
    std::uint32_t scan_code = 0;
    // The layout of the thread the user types into.
    libkeyboard::hkl_t layout = 0;
    transition_kind transition = transition_kind::down;
    std::uint32_t modifiers = 0;
};

// A left or right button going down or up; process_id is 0 and windows empty.
class MouseEvent : public system_event {
public:
    std::int64_t x = 0;
    std::int64_t y = 0;
    transition_kind transition = transition_kind::down;
};

// Base of everything the program does; carried-out actions come back as events.
class Action : public Event {};

}  // namespace switcher

namespace hooks {

// The foreground window changed. Carries nothing: it only prompts the hook health check.
class active_app_changed : public switcher::Event {};

}  // namespace hooks
