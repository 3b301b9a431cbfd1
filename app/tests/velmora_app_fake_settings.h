#pragma once
// A system_settings that keeps the values in memory and records every write, for the tests of
// the hotkey functions and of VelmoraApp. Thread-safe, so racing restores can share one.

#include "layouts/system_settings.h"

#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace velmora_test {

class recording_settings final : public switcher::system_settings {
public:
    using toggle_write = std::pair<std::u16string, std::u16string>;

    // Values that are present; a missing one reads as "1" like an unreadable registry value.
    std::map<std::u16string, std::u16string> toggle_values;
    // Every write to a toggle value. The Win32 write announces each one with SPI_SETLANGTOGGLE,
    // so this is also the list of announcements.
    std::vector<toggle_write> toggle_writes;

    // nullopt: the system does not answer.
    std::optional<switcher::sticky_keys> sticky{switcher::sticky_keys{8, 0x1FE}};
    std::vector<switcher::sticky_keys> sticky_writes;
    // Outcomes of the next writes, in order; once used up, writes succeed.
    std::deque<bool> sticky_write_results;

    std::optional<std::uint32_t> hooks_timeout;
    std::vector<std::uint32_t> hooks_timeout_writes;

    std::u16string read_toggle_value(const std::u16string& name) override {
        std::lock_guard lock(mutex_);
        const auto found = toggle_values.find(name);
        return found == toggle_values.end() ? u"1" : found->second;
    }

    void write_toggle_value(const std::u16string& name, const std::u16string& text) override {
        std::lock_guard lock(mutex_);
        toggle_values[name] = text;
        toggle_writes.emplace_back(name, text);
    }

    std::optional<switcher::sticky_keys> get_sticky_keys() override {
        std::lock_guard lock(mutex_);
        return sticky;
    }

    bool set_sticky_keys(const switcher::sticky_keys& keys) override {
        std::lock_guard lock(mutex_);
        sticky_writes.push_back(keys);
        bool succeeded = true;
        if (!sticky_write_results.empty()) {
            succeeded = sticky_write_results.front();
            sticky_write_results.pop_front();
        }
        if (succeeded) {
            sticky = keys;
        }
        return succeeded;
    }

    std::optional<std::uint32_t> read_hooks_timeout() override {
        std::lock_guard lock(mutex_);
        return hooks_timeout;
    }

    void write_hooks_timeout(std::uint32_t milliseconds) override {
        std::lock_guard lock(mutex_);
        hooks_timeout = milliseconds;
        hooks_timeout_writes.push_back(milliseconds);
    }

private:
    std::mutex mutex_;
};

}  // namespace velmora_test
