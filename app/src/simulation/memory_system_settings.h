#pragma once
// The system settings of a simulated desktop, kept in memory. A toggle value never written reads
// "1" (Left Alt + Left Shift switches layouts), as an unreadable registry value does on Windows.

#include "layouts/system_settings.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace switcher {

class memory_system_settings final : public system_settings {
public:
    std::u16string read_toggle_value(const std::u16string& name) override;
    void write_toggle_value(const std::u16string& name, const std::u16string& text) override;
    std::optional<sticky_keys> get_sticky_keys() override { return sticky_keys_; }
    bool set_sticky_keys(const sticky_keys& keys) override;
    std::optional<std::uint32_t> read_hooks_timeout() override { return hooks_timeout_; }
    void write_hooks_timeout(std::uint32_t milliseconds) override { hooks_timeout_ = milliseconds; }

    // Counts the writes of toggle values, so a reader can keep what it derived from them (the
    // switch chord) until they change.
    std::uint64_t toggle_generation() const noexcept { return toggle_generation_; }

private:
    std::map<std::u16string, std::u16string> toggle_values_;
    std::uint64_t toggle_generation_ = 0;
    std::optional<sticky_keys> sticky_keys_ = sticky_keys{};
    std::optional<std::uint32_t> hooks_timeout_;
};

}  // namespace switcher
