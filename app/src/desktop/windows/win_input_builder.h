#pragma once
// The input builder that types into the desktop: a batch of INPUT records handed to SendInput in
// one call, every record marked as the program's own.

#include "desktop/input_builder.h"

#include <cstddef>
#include <vector>

#include <windows.h>

namespace sysutil {

class win_input_builder final : public input_builder {
public:
    win_input_builder() = default;
    explicit win_input_builder(std::size_t capacity) { inputs_.reserve(capacity); }

    bool send() override;
    void key_down(std::uint16_t vk) override;
    void key_up(std::uint16_t vk) override;
    void unicode_down(char16_t unit) override;
    void unicode_up(char16_t unit) override;
    void scan_down(std::uint16_t scan) override;
    void scan_up(std::uint16_t scan) override;

    // The batch collected so far.
    const std::vector<INPUT>& inputs() const noexcept { return inputs_; }

private:
    void add(WORD vk, WORD scan, DWORD flags);

    std::vector<INPUT> inputs_;
};

// Keys whose scan code the system sends with the E0 prefix; without KEYEVENTF_EXTENDEDKEY the
// target would see the numeric keypad's twin (End as keypad 1) or the left-hand modifier.
bool is_extended_key(std::uint16_t vk) noexcept;

}  // namespace sysutil
