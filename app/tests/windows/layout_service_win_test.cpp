#include "layouts/win_layout_service.h"
#include "layouts/windows/win32_layout_service_system.h"
#include "system_settings_registry_backup.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using velmora_test::registry_value_backup;

constexpr const wchar_t* sort_order_key = L"Software\\Microsoft\\CTF\\SortOrder\\Language";

// Works on a sort-order key of its own making and removes it again; a prefix that has one already
// is left alone.
class LayoutServiceWin : public testing::Test {
protected:
    void SetUp() override {
        if (key_existed_) {
            GTEST_SKIP() << "the prefix has a sort order of its own";
        }
    }

    ~LayoutServiceWin() override {
        backups_.clear();
        if (!key_existed_) {
            RegDeleteKeyW(HKEY_CURRENT_USER, sort_order_key);
        }
    }

    void write_position(const wchar_t* name, const std::wstring& language) {
        backups_.push_back(std::make_unique<registry_value_backup>(HKEY_CURRENT_USER, sort_order_key, name));
        velmora_test::set_string_value(HKEY_CURRENT_USER, sort_order_key, name, language);
    }

    bool key_existed_ = velmora_test::registry_key_exists(HKEY_CURRENT_USER, sort_order_key);
    std::vector<std::unique_ptr<registry_value_backup>> backups_;
};

// Waits for a condition the watcher thread brings about; the deadline only guards against a hang.
template <typename Predicate>
bool eventually(Predicate done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// The Win32 watch with the watcher's waits counted: a wait entered is the watcher back at rest.
class counting_watch final : public switcher::change_watch {
public:
    counting_watch(std::unique_ptr<switcher::change_watch> inner, std::atomic<int>& waits) : inner_(std::move(inner)), waits_(waits) {}

    void wait(std::chrono::milliseconds timeout) override {
        ++waits_;
        inner_->wait(timeout);
    }
    void signal() override { inner_->signal(); }

private:
    std::unique_ptr<switcher::change_watch> inner_;
    std::atomic<int>& waits_;
};

// The Win32 system with its sort-order reads and the watcher's waits counted.
class counting_system final : public switcher::layout_service_system {
public:
    switcher::sort_order_map read_sort_order() override {
        ++sort_order_reads;
        return inner_->read_sort_order();
    }
    std::vector<libkeyboard::hkl_t> read_layout_list() override { return inner_->read_layout_list(); }
    std::unique_ptr<switcher::change_watch> make_change_watch() override {
        return std::make_unique<counting_watch>(inner_->make_change_watch(), waits);
    }

    std::atomic<int> sort_order_reads{0};
    std::atomic<int> waits{0};

private:
    std::shared_ptr<switcher::layout_service_system> inner_ = sysutil::windows::make_layout_service_system();
};

TEST_F(LayoutServiceWin, SortOrderMapsLanguagesToDecimalPositions) {
    write_position(L"0", L"00000409");
    write_position(L"1", L"00000419");
    write_position(L"second", L"00000407");  // not a number: position 0
    const auto order = sysutil::windows::read_ctf_sort_order();
    EXPECT_EQ(order, (switcher::sort_order_map{{u"00000409", 0}, {u"00000419", 1}, {u"00000407", 0}}));
}

TEST_F(LayoutServiceWin, MissingSortOrderKeyGivesAnEmptyMap) {
    EXPECT_TRUE(sysutil::windows::read_ctf_sort_order().empty());
}

TEST_F(LayoutServiceWin, ServiceListsTheSystemLayoutsAndFollowsSortOrderChanges) {
    write_position(L"0", L"00000409");
    switcher::CWinLayoutService service(sysutil::windows::make_layout_service_system());

    const int count = GetKeyboardLayoutList(0, nullptr);
    std::vector<HKL> system_layouts(static_cast<std::size_t>(count));
    GetKeyboardLayoutList(count, system_layouts.data());
    const auto layouts = service.layouts();
    ASSERT_EQ(layouts.size(), system_layouts.size());
    for (std::size_t i = 0; i < layouts.size(); ++i) {
        const auto hkl = static_cast<libkeyboard::hkl_t>(reinterpret_cast<std::uintptr_t>(system_layouts[i]));
        EXPECT_EQ(layouts[i]->hkl(), hkl);
        EXPECT_TRUE(service.is_installed(hkl));
    }
    EXPECT_EQ(service.sort_order(), (switcher::sort_order_map{{u"00000409", 0}}));

    // No refresh(): the registry notification alone wakes the watcher.
    write_position(L"1", L"00000419");
    ASSERT_TRUE(eventually([&] { return service.sort_order().size() == 2; }));
    EXPECT_EQ(service.switch_distance(0x04190419, 0x04090409), 1);
}

// A wake-up that left an event set would end the next wait at once: the watcher would re-read
// without being asked, every pass from then on, and would never come to rest in its wait.
TEST_F(LayoutServiceWin, WatcherRereadsOncePerWakeAndThenStaysIdle) {
    write_position(L"0", L"00000409");  // a key to watch, whose closing could signal the event
    auto system = std::make_shared<counting_system>();
    {
        switcher::CWinLayoutService service(system);
        // Construction reads; the first wait arms the notification and returns, and the watcher
        // reads once more; then it waits.
        ASSERT_TRUE(eventually([&] { return system->waits.load() >= 2; }));
        EXPECT_EQ(system->sort_order_reads.load(), 2);
        service.refresh();
        ASSERT_TRUE(eventually([&] { return system->waits.load() >= 3; }));
        // Destruction wakes the watcher once more and it leaves without reading.
    }
    EXPECT_EQ(system->sort_order_reads.load(), 3);
    EXPECT_EQ(system->waits.load(), 3);
}

TEST_F(LayoutServiceWin, DestructionEndsTheFiveMinuteWait) {
    write_position(L"0", L"00000409");
    // Destroyed at once, the wake-up tends to come before the watcher has armed its notification;
    // it must not be lost there, or the join waits out the five minutes.
    for (int round = 0; round < 5; ++round) {
        switcher::CWinLayoutService service(sysutil::windows::make_layout_service_system());
    }
    auto system = std::make_shared<counting_system>();
    auto service = std::make_unique<switcher::CWinLayoutService>(system);
    ASSERT_TRUE(eventually([&] { return system->waits.load() >= 2; }));  // inside its five-minute wait
    service.reset();
    EXPECT_EQ(system->waits.load(), 2);
}

}  // namespace
