#pragma once
// The sink of synthesized keystrokes. A builder collects one batch of keyboard inputs and hands
// them to the system in one piece, so the target receives the batch without the user's keys in
// between. The Win32 builder sends through SendInput; tests record what would have been sent.

#include <cstdint>

namespace sysutil {

class input_builder {
public:
    virtual ~input_builder() = default;

    // Hands the collected inputs to the system and starts a new batch. True when every input was
    // taken (an empty batch counts as taken); false when the system took fewer (another desktop,
    // a more privileged target).
    virtual bool send() = 0;
    virtual void key_down(std::uint16_t vk) = 0;
    virtual void key_up(std::uint16_t vk) = 0;
    // One UTF-16 code unit; a character beyond the BMP is two calls of each.
    virtual void unicode_down(char16_t unit) = 0;
    virtual void unicode_up(char16_t unit) = 0;
    virtual void scan_down(std::uint16_t scan) = 0;
    virtual void scan_up(std::uint16_t scan) = 0;
};

}  // namespace sysutil
