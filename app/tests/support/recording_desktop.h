#pragma once
// A desktop for tests of the actions: windows with a class, a title and a process path, keys held
// down, a record of every batch sent and every pause taken, in the order they happened, timers on
// a manual clock, a clipboard in memory and a fixed list of layouts.

#include "desktop/desktop.h"
#include "desktop/memory_clipboard.h"
#include "desktop/timers.h"
#include "simulation/fixed_layout_service.h"
#include "support/actions_manual_timer_clock.h"
#include "support/recording_input_builder.h"
#include "velmora_app_fake_settings.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace velmora_test {

class recording_desktop final : public sysutil::desktop {
public:
    struct window {
        std::u16string class_name;
        std::u16string title;
        std::uint32_t process_id = 0;
    };

    // A batch sent or a pause taken; exactly one of the two is set.
    struct step {
        std::optional<recorded_inputs> batch;
        std::optional<std::chrono::milliseconds> pause;
    };

    std::map<switcher::window_handle, window> windows;
    std::map<std::uint32_t, std::u16string> process_paths;
    switcher::window_handle foreground = 0;
    std::set<std::uint32_t> keys_down;
    // Toggle values set here are what the switch hotkey functions read ("1" when absent).
    recording_settings system_settings;
    std::vector<step> steps;
    // Called with every batch as it is sent, after it was recorded: lets a test play the target
    // application (answer a copy chord, read a paste).
    std::function<void(const recorded_inputs&)> on_send;
    // Nothing fires until the test advances the clock over the registry.
    std::shared_ptr<manual_timer_clock> clock = std::make_shared<manual_timer_clock>();
    sysutil::timer_registry timer_registry{clock};
    std::shared_ptr<sysutil::memory_clipboard> board = std::make_shared<sysutil::memory_clipboard>();

    // The installed layouts; input_source() answers with them (null for any other layout).
    void set_layouts(switcher::layout_list layouts) { layout_list_ = std::make_unique<switcher::fixed_layout_service>(std::move(layouts)); }

    // Adds a window with its process and makes it the foreground window.
    void show_window(switcher::window_handle handle, std::u16string class_name, std::u16string title,
                     std::u16string process_path, std::uint32_t process_id = 4242)
    {
        windows[handle] = {std::move(class_name), std::move(title), process_id};
        process_paths[process_id] = std::move(process_path);
        foreground = handle;
    }

    std::vector<recorded_inputs> batches() const
    {
        std::vector<recorded_inputs> sent;
        for (const auto& s : steps)
            if (s.batch)
                sent.push_back(*s.batch);
        return sent;
    }

    std::vector<std::chrono::milliseconds> pauses() const
    {
        std::vector<std::chrono::milliseconds> taken;
        for (const auto& s : steps)
            if (s.pause)
                taken.push_back(*s.pause);
        return taken;
    }

    std::u16string process_image_path(std::uint32_t process_id) override
    {
        const auto found = process_paths.find(process_id);
        return found == process_paths.end() ? std::u16string{} : found->second;
    }
    std::uint32_t window_process(switcher::window_handle handle) override
    {
        const auto found = windows.find(handle);
        return found == windows.end() ? 0 : found->second.process_id;
    }
    void window_title(switcher::window_handle handle, std::u16string& out) override
    {
        const auto found = windows.find(handle);
        out = found == windows.end() ? std::u16string{} : found->second.title;
    }
    void window_class(switcher::window_handle handle, std::u16string& out) override
    {
        const auto found = windows.find(handle);
        out = found == windows.end() ? std::u16string{} : found->second.class_name;
    }
    switcher::window_handle foreground_window() override { return foreground; }
    bool is_key_down(std::uint32_t vk) override { return keys_down.count(vk) != 0; }
    std::unique_ptr<sysutil::input_builder> new_input_builder() override { return std::make_unique<builder>(*this); }
    void sleep(std::chrono::milliseconds duration) override { steps.push_back({std::nullopt, duration}); }
    switcher::system_settings& settings() override { return system_settings; }
    switcher::ILayoutService& layout_service() override { return *layout_list_; }
    libkeyboard::input_source_ptr input_source(libkeyboard::hkl_t hkl) override
    {
        for (const auto& layout : layout_list_->layouts())
            if (layout->hkl() == hkl)
                return layout;
        return nullptr;
    }
    sysutil::timer_registry& timers() override { return timer_registry; }
    sysutil::clipboard& clipboard() override { return *board; }

private:
    std::unique_ptr<switcher::fixed_layout_service> layout_list_ =
        std::make_unique<switcher::fixed_layout_service>(switcher::layout_list{});

    class builder final : public sysutil::input_builder {
    public:
        explicit builder(recording_desktop& desktop) : desktop_(desktop) {}

        bool send() override
        {
            if (pending_.empty())
                return true;
            recorded_inputs batch = std::move(pending_);
            pending_.clear();
            desktop_.steps.push_back({batch, std::nullopt});
            if (desktop_.on_send)
                desktop_.on_send(batch);
            return true;
        }
        void key_down(std::uint16_t vk) override { pending_.push_back({input_kind::key_down, vk}); }
        void key_up(std::uint16_t vk) override { pending_.push_back({input_kind::key_up, vk}); }
        void unicode_down(char16_t unit) override { pending_.push_back({input_kind::unicode_down, unit}); }
        void unicode_up(char16_t unit) override { pending_.push_back({input_kind::unicode_up, unit}); }
        void scan_down(std::uint16_t scan) override { pending_.push_back({input_kind::scan_down, scan}); }
        void scan_up(std::uint16_t scan) override { pending_.push_back({input_kind::scan_up, scan}); }

    private:
        recording_desktop& desktop_;
        recorded_inputs pending_;
    };
};

}  // namespace velmora_test
