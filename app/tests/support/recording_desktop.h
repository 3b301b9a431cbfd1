#pragma once
// A desktop for tests of the actions: windows with a class, a title and a process path, keys held
// down, and a record of every batch sent and every pause taken, in the order they happened.
// Install it with typing::install_desktop and put back the previous one at the end.

#include "support/recording_input_builder.h"
#include "typing/desktop.h"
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

class recording_desktop final : public typing::desktop {
public:
    struct window {
        std::wstring class_name;
        std::wstring title;
        std::uint32_t process_id = 0;
    };

    // A batch sent or a pause taken; exactly one of the two is set.
    struct step {
        std::optional<recorded_inputs> batch;
        std::optional<std::chrono::milliseconds> pause;
    };

    std::map<switcher::window_handle, window> windows;
    std::map<std::uint32_t, std::wstring> process_paths;
    switcher::window_handle foreground = 0;
    std::set<std::uint32_t> keys_down;
    // Toggle values set here are what the switch hotkey functions read ("1" when absent).
    recording_settings system_settings;
    std::vector<step> steps;
    // Called with every batch as it is sent, after it was recorded: lets a test play the target
    // application (answer a copy chord, read a paste).
    std::function<void(const recorded_inputs&)> on_send;

    // Adds a window with its process and makes it the foreground window.
    void show_window(switcher::window_handle handle, std::wstring class_name, std::wstring title,
                     std::wstring process_path, std::uint32_t process_id = 4242)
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

    std::wstring process_image_path(std::uint32_t process_id) override
    {
        const auto found = process_paths.find(process_id);
        return found == process_paths.end() ? std::wstring{} : found->second;
    }
    std::uint32_t window_process(switcher::window_handle handle) override
    {
        const auto found = windows.find(handle);
        return found == windows.end() ? 0 : found->second.process_id;
    }
    void window_title(switcher::window_handle handle, std::wstring& out) override
    {
        const auto found = windows.find(handle);
        out = found == windows.end() ? std::wstring{} : found->second.title;
    }
    void window_class(switcher::window_handle handle, std::wstring& out) override
    {
        const auto found = windows.find(handle);
        out = found == windows.end() ? std::wstring{} : found->second.class_name;
    }
    switcher::window_handle foreground_window() override { return foreground; }
    bool is_key_down(std::uint32_t vk) override { return keys_down.count(vk) != 0; }
    std::unique_ptr<sysutil::input_builder> new_input_builder() override { return std::make_unique<builder>(*this); }
    void sleep(std::chrono::milliseconds duration) override { steps.push_back({std::nullopt, duration}); }
    switcher::system_settings& settings() override { return system_settings; }

private:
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
