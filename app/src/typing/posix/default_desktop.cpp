#include "typing/desktop.h"

#include "layouts/system_settings.h"

#include <map>

namespace typing {

namespace {

// Keeps whatever is written; a toggle value never written reads "1", as an unreadable registry
// value does on Windows.
class memory_settings final : public switcher::system_settings {
public:
    std::wstring read_toggle_value(const std::wstring& name) override
    {
        const auto found = toggle_values_.find(name);
        return found == toggle_values_.end() ? L"1" : found->second;
    }
    void write_toggle_value(const std::wstring& name, const std::wstring& text) override { toggle_values_[name] = text; }
    std::optional<switcher::sticky_keys> get_sticky_keys() override { return sticky_keys_; }
    bool set_sticky_keys(const switcher::sticky_keys& keys) override
    {
        sticky_keys_ = keys;
        return true;
    }
    std::optional<std::uint32_t> read_hooks_timeout() override { return hooks_timeout_; }
    void write_hooks_timeout(std::uint32_t milliseconds) override { hooks_timeout_ = milliseconds; }

private:
    std::map<std::wstring, std::wstring> toggle_values_;
    std::optional<switcher::sticky_keys> sticky_keys_;
    std::optional<std::uint32_t> hooks_timeout_;
};

// There is nobody to receive synthesized keys: every batch is dropped, and counts as delivered.
class dropping_input_builder final : public sysutil::input_builder {
public:
    bool send() override { return true; }
    void key_down(std::uint16_t) override {}
    void key_up(std::uint16_t) override {}
    void unicode_down(char16_t) override {}
    void unicode_up(char16_t) override {}
    void scan_down(std::uint16_t) override {}
    void scan_up(std::uint16_t) override {}
};

// A desktop without windows or keyboard, for native runs that install no other one.
class empty_desktop final : public desktop {
public:
    std::wstring process_image_path(std::uint32_t) override { return {}; }
    std::uint32_t window_process(switcher::window_handle) override { return 0; }
    void window_title(switcher::window_handle, std::wstring& out) override { out.clear(); }
    void window_class(switcher::window_handle, std::wstring& out) override { out.clear(); }
    switcher::window_handle foreground_window() override { return 0; }
    bool is_key_down(std::uint32_t) override { return false; }
    std::unique_ptr<sysutil::input_builder> new_input_builder() override
    {
        return std::make_unique<dropping_input_builder>();
    }
    void sleep(std::chrono::milliseconds) override {}
    switcher::system_settings& settings() override { return settings_; }

private:
    memory_settings settings_;
};

}  // namespace

std::shared_ptr<desktop> default_desktop() { return std::make_shared<empty_desktop>(); }

}  // namespace typing
