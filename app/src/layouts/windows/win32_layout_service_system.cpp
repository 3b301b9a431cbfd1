#include "layouts/windows/win32_layout_service_system.h"

#include "util/windows/last_error.h"
#include "util/windows/handles.h"
#include "util/windows/wide_text.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace sysutil::windows {

namespace {

constexpr const wchar_t* sort_order_key = L"Software\\Microsoft\\CTF\\SortOrder\\Language";

// Sizes the enumeration works with; longer names or data end the enumeration like any failure.
constexpr DWORD name_capacity = 260;         // characters
constexpr DWORD data_capacity_bytes = 260;

// Two events where one would seem enough: arming a registry notification resets the event it is
// given, and closing a key whose notification is pending signals it. On a shared event the first
// would swallow a refresh() or the destructor's wake-up that came just before arming (a five-minute
// stall, at exit too), and the second would wake every following pass at once.
class registry_change_watch final : public switcher::change_watch {
public:
    registry_change_watch()
        : wake_event_(CreateEventW(nullptr, FALSE, FALSE, nullptr)),
          change_event_(CreateEventW(nullptr, FALSE, FALSE, nullptr)) {
        SYSUTIL_THROW_LAST_ERROR_IF(!wake_event_ || !change_event_);
    }

    void wait(std::chrono::milliseconds timeout) override {
        // A notification ends with the thread that armed it, so only the waiting thread arms. The
        // first call returns at once: the re-read that follows covers any change made between the
        // service's first reads and the arming.
        if (!armed_once_) {
            armed_once_ = true;
            arm();
            return;
        }
        const HANDLE events[] = {wake_event_.get(), change_event_.get()};
        WaitForMultipleObjects(2, events, FALSE, static_cast<DWORD>(timeout.count()));
        // The notification is armed again before the caller re-reads, so a change made during the
        // re-read wakes the next wait. Anything that arrived up to here is covered by that re-read.
        key_.reset();
        ResetEvent(change_event_.get());
        arm();
    }

    void signal() override { SetEvent(wake_event_.get()); }

private:
    // Without a key to watch (missing, or the notification refused) the wait is a poll that ends
    // at its timeout; retrying at once would spin for as long as the failure lasts.
    void arm() {
        HKEY key = nullptr;
        if (RegOpenKeyExW(HKEY_CURRENT_USER, sort_order_key, 0, KEY_NOTIFY, &key) != ERROR_SUCCESS) {
            return;
        }
        key_.reset(key);
        if (RegNotifyChangeKeyValue(key_.get(), TRUE, REG_NOTIFY_CHANGE_LAST_SET, change_event_.get(), TRUE) !=
            ERROR_SUCCESS) {
            key_.reset();
            ResetEvent(change_event_.get());
        }
    }

    unique_kernel_handle wake_event_;
    unique_kernel_handle change_event_;
    unique_registry_key key_;
    bool armed_once_ = false;
};

class win32_layout_service_system final : public switcher::layout_service_system {
public:
    switcher::sort_order_map read_sort_order() override { return read_ctf_sort_order(); }

    std::vector<libkeyboard::hkl_t> read_layout_list() override {
        const int count = GetKeyboardLayoutList(0, nullptr);
        if (count <= 0) {
            return {};
        }
        std::vector<HKL> handles(static_cast<std::size_t>(count));
        const int filled = GetKeyboardLayoutList(count, handles.data());
        if (filled <= 0) {
            return {};
        }
        // A layout removed between the two calls leaves fewer entries than counted.
        handles.resize(std::min(handles.size(), static_cast<std::size_t>(filled)));
        std::vector<libkeyboard::hkl_t> layouts;
        layouts.reserve(handles.size());
        for (const HKL handle : handles) {
            layouts.push_back(static_cast<libkeyboard::hkl_t>(reinterpret_cast<std::uintptr_t>(handle)));
        }
        return layouts;
    }

    std::unique_ptr<switcher::change_watch> make_change_watch() override {
        return std::make_unique<registry_change_watch>();
    }
};

}  // namespace

switcher::sort_order_map read_ctf_sort_order() {
    switcher::sort_order_map order;
    // Reading needs no write access; it is asked for as well where the key grants it, and a key
    // that refuses writing is still read.
    HKEY opened = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, sort_order_key, 0, KEY_READ | KEY_WRITE, &opened) != ERROR_SUCCESS &&
        RegOpenKeyExW(HKEY_CURRENT_USER, sort_order_key, 0, KEY_READ, &opened) != ERROR_SUCCESS) {
        return order;
    }
    const unique_registry_key key(opened);
    wchar_t name[name_capacity];
    wchar_t data[data_capacity_bytes / sizeof(wchar_t)];
    for (DWORD index = 0;; ++index) {
        DWORD name_length = name_capacity;
        DWORD data_bytes = data_capacity_bytes;
        if (RegEnumValueW(key.get(), index, name, &name_length, nullptr, nullptr, reinterpret_cast<BYTE*>(data),
                          &data_bytes) != ERROR_SUCCESS) {
            break;
        }
        std::u16string language(sysutil::as_utf16(data), data_bytes / sizeof(wchar_t));
        if (const auto nul = language.find(u'\0'); nul != std::u16string::npos) {
            language.resize(nul);
        }
        order[language] = switcher::sort_position_from_name(sysutil::as_utf16(std::wstring_view(name, name_length)));
    }
    return order;
}

std::shared_ptr<switcher::layout_service_system> make_layout_service_system() {
    return std::make_shared<win32_layout_service_system>();
}

}  // namespace sysutil::windows
