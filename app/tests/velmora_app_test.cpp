/*
 * Tests VelmoraApp against the in-memory recording_settings, which records each write it gets, so
 * a test can compare the exact writes made by start(), stop(), restore_engaged_settings() and
 * destruction. Parameterised tables cover the language toggle values, the sticky keys flags and
 * the hooks timeout. Single tests cover repeated start and stop, a failed sticky keys write-back
 * that is retried later, and an emergency restore that leaves stop nothing to do. Tests clear the
 * recorded writes between start and stop so that the stop expectations hold only what stop wrote.
 * The last test races stop against restore_engaged_settings on two threads and requires exactly
 * one write-back.
 */
#include "layouts/switch_hotkey.h"
#include "velmora_app.h"
#include "velmora_app_fake_settings.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <condition_variable>
#include <mutex>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using switcher::sticky_keys;
using switcher::VelmoraApp;
using velmora_test::recording_settings;
using toggle_writes = std::vector<recording_settings::toggle_write>;
using toggle_map = std::map<std::u16string, std::u16string>;

constexpr std::uint32_t sticky_default = 0x1FE;  // available, shortcut with confirmation, off
// sticky_default with the 0x4 and 0x8 bits cleared (0x1FE & ~0xC = 0x1F2); the tables expect start
// to write this when the system reports sticky_default.
constexpr std::uint32_t sticky_disarmed = 0x1F2;

// Both toggles default to "1", so start leaves them alone. The timeout 5000 is at or above 3000,
// so start writes no timeout. The sticky keys come from the fake's own default {8, 0x1FE}.
std::shared_ptr<recording_settings> make_settings(toggle_map toggles = {{u"Hotkey", u"1"}, {u"Language Hotkey", u"1"}}) {
    auto settings = std::make_shared<recording_settings>();
    settings->toggle_values = std::move(toggles);
    settings->hooks_timeout = 5000;
    return settings;
}

// before is the starting toggle map; start_writes and stop_writes are the exact ordered writes
// expected, and an empty list means no write at all.
struct hotkey_run_case {
    const char* name;
    toggle_map before;
    toggle_writes start_writes;
    toggle_writes stop_writes;
};

class VelmoraAppHotkey : public testing::TestWithParam<hotkey_run_case> {};

// Checks that start writes the expected toggles and stop writes back the user's texts. Comparing
// toggle_values with before afterwards proves the run leaves the map exactly as it found it.
TEST_P(VelmoraAppHotkey, StartReplacesAMissingHotkeyAndStopPutsItBack) {
    const auto& param = GetParam();
    auto settings = make_settings(param.before);
    VelmoraApp app(settings);

    EXPECT_TRUE(app.start());
    EXPECT_EQ(settings->toggle_writes, param.start_writes);
    // Whatever the system had, the program can switch while it runs.
    EXPECT_FALSE(switcher::switch_key_chord(*settings).empty());

    // Dropping start's writes makes the next comparison hold stop's writes alone.
    settings->toggle_writes.clear();
    EXPECT_TRUE(app.stop());
    EXPECT_EQ(settings->toggle_writes, param.stop_writes);
    EXPECT_EQ(settings->toggle_values, param.before);
}

// Each case writes "Hotkey" first and "Language Hotkey" second, both at start and at stop. Only
// the cases whose Language Hotkey is "3" or an empty text get replaced; "2" and "4" are kept.
INSTANTIATE_TEST_SUITE_P(
    Table, VelmoraAppHotkey,
    testing::Values(
        hotkey_run_case{"LanguageHotkeyNone",
                        {{u"Hotkey", u"2"}, {u"Language Hotkey", u"3"}},
                        {{u"Hotkey", u"1"}, {u"Language Hotkey", u"1"}},
                        {{u"Hotkey", u"2"}, {u"Language Hotkey", u"3"}}},
        hotkey_run_case{"EmptyLanguageHotkeyAndHotkeyNone",
                        {{u"Hotkey", u"3"}, {u"Language Hotkey", u""}},
                        {{u"Hotkey", u"1"}, {u"Language Hotkey", u"1"}},
                        {{u"Hotkey", u"3"}, {u"Language Hotkey", u""}}},
        hotkey_run_case{"CtrlShiftIsLeftAlone", {{u"Hotkey", u"3"}, {u"Language Hotkey", u"2"}}, {}, {}},
        hotkey_run_case{"GraveAccentIsLeftAlone", {{u"Hotkey", u"1"}, {u"Language Hotkey", u"4"}}, {}, {}},
        // A missing "Language Hotkey" reads as "1", so "Hotkey" is not consulted.
        hotkey_run_case{"MissingLanguageHotkey", {{u"Hotkey", u"3"}}, {}, {}},
        hotkey_run_case{"NothingSet", {}, {}, {}}),
    [](const testing::TestParamInfo<hotkey_run_case>& test) { return std::string(test.param.name); });

// With Language Hotkey "2", start writes nothing (see CtrlShiftIsLeftAlone), so the left Shift
// plus left Ctrl chord comes straight from the user's own setting.
TEST(VelmoraApp, CtrlShiftChordWhileRunning) {
    auto settings = make_settings({{u"Hotkey", u"1"}, {u"Language Hotkey", u"2"}});
    VelmoraApp app(settings);
    app.start();
    EXPECT_EQ(switcher::switch_key_chord(*settings), (switcher::key_chord{switcher::vk_lshift, switcher::vk_lcontrol}));
}

// before is what get_sticky_keys reports, where nullopt means no answer. write_results queues the
// outcomes of the fake's next set_sticky_keys calls.
struct sticky_case {
    const char* name;
    std::optional<sticky_keys> before;
    std::vector<bool> write_results;
    std::vector<sticky_keys> start_writes;
    std::vector<sticky_keys> stop_writes;
};

class VelmoraAppStickyKeys : public testing::TestWithParam<sticky_case> {};

// After stop, no restore may be pending and the system must hold before again, whatever start did.
TEST_P(VelmoraAppStickyKeys, ShortcutIsDisarmedForTheRunOnly) {
    const auto& param = GetParam();
    auto settings = make_settings();
    settings->sticky = param.before;
    settings->sticky_write_results.assign(param.write_results.begin(), param.write_results.end());
    VelmoraApp app(settings);

    app.start();
    EXPECT_EQ(settings->sticky_writes, param.start_writes);
    settings->sticky_writes.clear();
    app.stop();
    EXPECT_EQ(settings->sticky_writes, param.stop_writes);
    EXPECT_FALSE(app.sticky_keys_restore_pending());
    EXPECT_EQ(settings->sticky, param.before);
}

// AlreadyOn has the 0x1 bit set and expects no write at all. ShortcutAlreadyOff is still written
// at start and at stop, with the same 0x2, because 0x2 & ~0xC = 0x2.
INSTANTIATE_TEST_SUITE_P(
    Table, VelmoraAppStickyKeys,
    testing::Values(
        sticky_case{"Off", sticky_keys{8, sticky_default}, {}, {{8, sticky_disarmed}}, {{8, sticky_default}}},
        sticky_case{"AlreadyOn", sticky_keys{8, sticky_default | 0x1}, {}, {}, {}},
        sticky_case{"ShortcutAlreadyOff", sticky_keys{8, 0x2}, {}, {{8, 0x2}}, {{8, 0x2}}},
        // Nothing was changed, so nothing is written back.
        sticky_case{"DisarmingRefused", sticky_keys{8, sticky_default}, {false}, {{8, sticky_disarmed}}, {}},
        // Without the user's settings nothing could be put back, so nothing is changed.
        sticky_case{"SystemDoesNotAnswer", std::nullopt, {}, {}, {}}),
    [](const testing::TestParamInfo<sticky_case>& test) { return std::string(test.param.name); });

// Queue {true, false}: start's disarming succeeds and stop's write-back fails, so a restore is
// pending. The destructor then makes a third write, which succeeds because the queue is used up.
// That gives the three writes checked below.
TEST(VelmoraApp, FailedStickyKeysWriteBackIsRetriedOnDestruction) {
    auto settings = make_settings();
    settings->sticky_write_results = {true, false};
    {
        VelmoraApp app(settings);
        app.start();
        app.stop();
        EXPECT_TRUE(app.sticky_keys_restore_pending());
        EXPECT_EQ(settings->sticky, (sticky_keys{8, sticky_disarmed}));
    }
    EXPECT_EQ(settings->sticky_writes,
              (std::vector<sticky_keys>{{8, sticky_disarmed}, {8, sticky_default}, {8, sticky_default}}));
    EXPECT_EQ(settings->sticky, (sticky_keys{8, sticky_default}));
}

// The second start must not take the disarmed copy left by the failed write-back for the user's
// settings. Otherwise the second stop would "restore" 0x1F2 instead of sticky_default.
TEST(VelmoraApp, RestartAfterFailedWriteBackKeepsTheUsersStickyKeys) {
    auto settings = make_settings();
    settings->sticky_write_results = {true, false};
    VelmoraApp app(settings);
    app.start();
    app.stop();  // the system keeps the disarmed copy
    app.start();
    app.stop();
    EXPECT_FALSE(app.sticky_keys_restore_pending());
    EXPECT_EQ(settings->sticky, (sticky_keys{8, sticky_default}));
}

struct timeout_case {
    const char* name;
    std::optional<std::uint32_t> before;
    std::vector<std::uint32_t> writes;
};

class VelmoraAppHooksTimeout : public testing::TestWithParam<timeout_case> {};

// A timeout below 3000, or one that cannot be read, is raised to exactly 3000 once. Values of 3000
// and above are not written. Neither stop nor destruction writes the timeout back.
TEST_P(VelmoraAppHooksTimeout, RaisedToAtLeast3000AndNeverPutBack) {
    const auto& param = GetParam();
    auto settings = make_settings();
    settings->hooks_timeout = param.before;
    {
        VelmoraApp app(settings);
        app.start();
        app.stop();
    }
    EXPECT_EQ(settings->hooks_timeout_writes, param.writes);
}

INSTANTIATE_TEST_SUITE_P(
    Table, VelmoraAppHooksTimeout,
    testing::Values(timeout_case{"Higher", 5000, {}}, timeout_case{"Enough", 3000, {}},
                    timeout_case{"Lower", 1000, {3000}}, timeout_case{"Unreadable", std::nullopt, {3000}}),
    [](const testing::TestParamInfo<timeout_case>& test) { return std::string(test.param.name); });

// The first start writes two toggles, one sticky keys value and one timeout (1000 raised to 3000);
// the second start adds nothing. Stop writes back two toggles and one sticky keys value, and a
// second stop adds nothing.
TEST(VelmoraApp, SecondStartAndSecondStopDoNothing) {
    auto settings = make_settings({{u"Hotkey", u"3"}, {u"Language Hotkey", u"3"}});
    settings->hooks_timeout = 1000;
    VelmoraApp app(settings);
    app.start();
    app.start();
    EXPECT_TRUE(app.started());
    EXPECT_TRUE(app.engaged());
    EXPECT_EQ(settings->toggle_writes.size(), 2u);
    EXPECT_EQ(settings->sticky_writes.size(), 1u);
    EXPECT_EQ(settings->hooks_timeout_writes.size(), 1u);

    app.stop();
    app.stop();
    EXPECT_FALSE(app.started());
    EXPECT_FALSE(app.engaged());
    EXPECT_EQ(settings->toggle_writes.size(), 4u);
    EXPECT_EQ(settings->sticky_writes.size(), 2u);
}

// The emergency restore puts the toggles and sticky keys back but leaves the app started.
// engaged() turns false, so a second restore and the later stop find nothing to write.
TEST(VelmoraApp, EmergencyRestoreLeavesStopNothingToPutBack) {
    auto settings = make_settings({{u"Hotkey", u"3"}, {u"Language Hotkey", u"3"}});
    VelmoraApp app(settings);
    app.start();
    app.restore_engaged_settings();
    EXPECT_TRUE(app.started());
    EXPECT_FALSE(app.engaged());
    EXPECT_EQ(settings->toggle_values[u"Language Hotkey"], u"3");
    EXPECT_EQ(settings->sticky, (sticky_keys{8, sticky_default}));

    const auto writes = settings->toggle_writes.size();
    const auto sticky_writes = settings->sticky_writes.size();
    app.restore_engaged_settings();
    app.stop();
    EXPECT_FALSE(app.started());
    EXPECT_EQ(settings->toggle_writes.size(), writes);
    EXPECT_EQ(settings->sticky_writes.size(), sticky_writes);
}

// Without stop, the destructor writes back both toggles and the sticky keys: 2+2 toggle writes and
// 1+1 sticky keys writes in all.
TEST(VelmoraApp, DestructionPutsBackWhatARunChanged) {
    auto settings = make_settings({{u"Hotkey", u"3"}, {u"Language Hotkey", u"3"}});
    {
        VelmoraApp app(settings);
        app.start();
    }
    EXPECT_EQ(settings->toggle_values, (toggle_map{{u"Hotkey", u"3"}, {u"Language Hotkey", u"3"}}));
    EXPECT_EQ(settings->sticky, (sticky_keys{8, sticky_default}));
    EXPECT_EQ(settings->toggle_writes.size(), 4u);
    EXPECT_EQ(settings->sticky_writes.size(), 2u);
}

// Lets two threads go at the same moment. Not std::latch: its atomic wait can miss the wake-up
// in the Windows build's runtime, and the test then hangs under Wine.
class start_gate {
public:
    // The second thread to arrive wakes the first. Because the predicate is checked under the
    // lock, the first thread also gets through if the notify comes before it starts to wait.
    void arrive_and_wait() {
        std::unique_lock lock(mutex_);
        if (++arrived_ == 2) {
            released_.notify_all();
        } else {
            released_.wait(lock, [this] { return arrived_ == 2; });
        }
    }

private:
    std::mutex mutex_;
    std::condition_variable released_;
    // Counts arrivals up to 2; a gate serves one release of exactly two threads.
    int arrived_ = 0;
};

// 300 rounds give the two threads many chances to interleave. Whichever wins, the toggles must be
// written back exactly once, in order, and the sticky keys once. ASSERT ends the test at the first
// failing round.
TEST(VelmoraApp, StopRacingTheEmergencyRestorePutsSettingsBackOnce) {
    for (int round = 0; round < 300; ++round) {
        auto settings = make_settings({{u"Hotkey", u"3"}, {u"Language Hotkey", u"3"}});
        VelmoraApp app(settings);
        app.start();
        settings->toggle_writes.clear();
        settings->sticky_writes.clear();

        start_gate go;
        std::thread main_thread([&] {
            go.arrive_and_wait();
            app.stop();
        });
        std::thread failing_thread([&] {
            go.arrive_and_wait();
            app.restore_engaged_settings();
        });
        main_thread.join();
        failing_thread.join();

        ASSERT_EQ(settings->toggle_writes, (toggle_writes{{u"Hotkey", u"3"}, {u"Language Hotkey", u"3"}}))
            << "round " << round;
        ASSERT_EQ(settings->sticky_writes, (std::vector<sticky_keys>{{8, sticky_default}})) << "round " << round;
        ASSERT_FALSE(app.started());
        ASSERT_FALSE(app.engaged());
    }
}

}  // namespace
