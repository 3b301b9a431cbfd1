/*
 * Tests CWinLayoutService against a scripted system seam whose reads return whatever a shared
 * system_state holds, counting each read and recording every sleep and watch timeout. A fake watch
 * marks when the service's watcher thread is idle in its wait, so tests block on the shared
 * condition variable until a state appears instead of sleeping for fixed times. Table cases check
 * switch_distance over sort orders and installed-layout lists, two functions are checked for hex
 * and decimal parsing, and the remaining tests drive construction, refresh, merged refreshes, a
 * failing read and destruction.
 */
#include "layouts/layout_service.h"
#include "layouts/layout_service_system.h"
#include "layouts/sort_order.h"
#include "layouts/win_layout_service.h"
#include "support/standard_layouts.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <limits>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using libkeyboard::hkl_t;
using switcher::sort_order_map;

using velmora_test::english;
using velmora_test::german;
using velmora_test::russian;
// Its low word matches the "00000409" sort key, so the sort order puts it with english, while the
// installed-layout list treats it as a separate HKL.
constexpr hkl_t english_dvorak = 0xF0020409;
// No key of english_russian_german names its low word, so it serves as the unlisted language; the
// short key "40c" in one case does name it.
constexpr hkl_t french = 0x040C040C;

// Only the identity matters to the service.
class fake_source final : public libkeyboard::input_source {
public:
    // Every query answers empty or false; only hkl() carries information, and hkls_of reads it to
    // compare snapshots.
    explicit fake_source(hkl_t hkl) : hkl_(hkl) {}
    bool is_loaded() const override { return true; }
    bool reserved_query() const override { return false; }
    hkl_t hkl() const override { return hkl_; }
    std::string language() const override { return {}; }
    std::optional<libkeyboard::KeyStroke> key_for_char(char16_t) const override { return {}; }
    std::optional<libkeyboard::KeyStroke> scan_key_for_char(char16_t) const override { return {}; }
    std::optional<char16_t> char_for_scan_key(libkeyboard::KeyStroke) const override { return {}; }
    std::optional<char16_t> char_for_key(libkeyboard::KeyStroke) const override { return {}; }
    std::u16string text_for_scan_keys(const libkeyboard::key_strokes&) const override { return {}; }
    std::u16string text_for_keys(const libkeyboard::key_strokes&) const override { return {}; }
    libkeyboard::key_strokes keys_for_text(const std::u16string&) const override { return {}; }
    libkeyboard::key_strokes scan_keys_for_text(const std::u16string&) const override { return {}; }
    std::optional<char16_t> compose(const std::vector<char16_t>&) const override { return {}; }
    std::vector<char16_t> decompose(char16_t c) const override { return {c}; }
    bool is_dead_key(libkeyboard::KeyStroke) const override { return false; }
    bool is_dead_char(char16_t) const override { return false; }
    libkeyboard::key_strokes translate_keys(const libkeyboard::key_strokes&, const input_source*) const override {
        return {};
    }
    std::u16string translate_text(const std::u16string&, const input_source*) const override { return {}; }
    std::optional<libkeyboard::KeyStroke> scan_key_for_key(libkeyboard::KeyStroke) const override { return {}; }
    std::optional<libkeyboard::KeyStroke> key_for_scan_key(libkeyboard::KeyStroke) const override { return {}; }

private:
    hkl_t hkl_;
};

// What the scripted system shows and what the service did with it, shared with the watch the
// service owns. One lock and one condition variable, so tests can wait for any state.
struct system_state {
    // Guards every field below. The fake system methods, the fake watch and the tests all take it
    // before touching the state.
    std::mutex mutex;
    // Notified after every change, so wait_until re-checks its predicate, a closed sleep gate
    // re-checks when it opens, and a blocked watch wait sees a signal.
    std::condition_variable changed;

    sort_order_map order;
    std::vector<hkl_t> layouts;
    // One-shot: read_sort_order clears it before throwing, so only the next sort-order read fails.
    bool fail_next_read = false;
    // While false, sleep_for blocks, holding the watcher inside a refresh read until a test
    // reopens it and notifies.
    bool sleep_gate_open = true;

    int sort_order_reads = 0;
    int layout_list_reads = 0;
    // Counted before the gate is checked, so it rises even while sleep_for is still blocked.
    int sleeps_started = 0;
    std::vector<std::chrono::milliseconds> sleep_durations;
    std::vector<std::chrono::milliseconds> wait_timeouts;
    // True only while fake_watch::wait is blocked; tests take it as the sign that the watcher
    // finished its reads and went idle.
    bool watcher_waiting = false;
    // Set by signal and reset by the wait that consumes it, so a signal sent while no wait is
    // pending ends the next wait at once, and two signals before a wait end only one wait.
    bool signalled = false;

    // Waits (a generous deadline only guards against a hang) until `done` holds.
    template <typename Predicate>
    bool wait_until(Predicate done) {
        std::unique_lock lock(mutex);
        // The predicate runs under the lock, so it may read fields directly. The result is the
        // predicate's final value, so a timeout yields false and the surrounding ASSERT_TRUE fails
        // instead of hanging the test.
        return changed.wait_for(lock, std::chrono::seconds(30), [&] { return done(); });
    }
};

// The service's watcher blocks in wait between reads; signal, from refresh or from the service's
// destruction, ends that wait early.
class fake_watch final : public switcher::change_watch {
public:
    explicit fake_watch(std::shared_ptr<system_state> state) : state_(std::move(state)) {}

    void wait(std::chrono::milliseconds timeout) override {
        std::unique_lock lock(state_->mutex);
        // Recorded for every wait, so a test can check the timeout the service uses between reads.
        state_->wait_timeouts.push_back(timeout);
        state_->watcher_waiting = true;
        // Announced before blocking, so a test waiting for watcher_waiting wakes as soon as the
        // watcher is idle.
        state_->changed.notify_all();
        // wait_for releases the lock while blocked, which lets signal and the tests take it; it
        // returns either on a signal or when the timeout runs out.
        state_->changed.wait_for(lock, timeout, [this] { return state_->signalled; });
        // Consumed here so the next wait blocks again unless a new signal arrives.
        state_->signalled = false;
        state_->watcher_waiting = false;
        state_->changed.notify_all();
    }

    void signal() override {
        std::lock_guard lock(state_->mutex);
        state_->signalled = true;
        state_->changed.notify_all();
    }

private:
    std::shared_ptr<system_state> state_;
};

// Each read copies the current state under the lock and counts itself; the watches it makes share
// the same state object, so one lock covers the reads and the waits.
class fake_layout_service_system final : public switcher::layout_service_system {
public:
    fake_layout_service_system() : state(std::make_shared<system_state>()) {}

    sort_order_map read_sort_order() override {
        std::lock_guard lock(state->mutex);
        ++state->sort_order_reads;
        state->changed.notify_all();
        // Counted before throwing, so the failed read still shows in sort_order_reads, which the
        // failing-read test waits on.
        if (state->fail_next_read) {
            state->fail_next_read = false;
            throw std::runtime_error("registry unreadable");
        }
        // Returned by value, so later edits a test makes to state->order do not touch the
        // service's snapshot.
        return state->order;
    }

    std::vector<hkl_t> read_layout_list() override {
        std::lock_guard lock(state->mutex);
        ++state->layout_list_reads;
        state->changed.notify_all();
        return state->layouts;
    }

    // A new fake_source per call; only its HKL identifies it.
    libkeyboard::input_source_ptr input_source_of(hkl_t hkl) override { return std::make_shared<fake_source>(hkl); }

    std::unique_ptr<switcher::change_watch> make_change_watch() override {
        return std::make_unique<fake_watch>(state);
    }

    // Duration and count are recorded before the gate, so a test sees the sleep start even when
    // the gate is closed.
    void sleep_for(std::chrono::milliseconds duration) override {
        std::unique_lock lock(state->mutex);
        state->sleep_durations.push_back(duration);
        ++state->sleeps_started;
        state->changed.notify_all();
        // The predicate form waits until the gate is open, ignoring wakes meant for other
        // predicates.
        state->changed.wait(lock, [this] { return state->sleep_gate_open; });
    }

    std::shared_ptr<system_state> state;
};

// Reduces a snapshot to its HKLs, because the fake sources have no equality of their own to
// compare.
std::vector<hkl_t> hkls_of(const switcher::layout_list& list) {
    std::vector<hkl_t> hkls;
    for (const auto& source : list) {
        hkls.push_back(source->hkl());
    }
    return hkls;
}

// Keys are hex language identifiers matched against an HKL's low word; positions 0, 1 and 2 make
// the cycle english, russian, german, then back to english.
const sort_order_map english_russian_german{{u"00000409", 0}, {u"00000419", 1}, {u"00000407", 2}};

// `name` becomes the test-name suffix; `expected` is the number of forward switches from `from` to
// `to`.
struct distance_case {
    const char* name;
    sort_order_map order;
    std::vector<hkl_t> layouts;
    hkl_t from;
    hkl_t to;
    int expected;
};

// Construction reads both snapshots through the fake, so switch_distance works only from the state
// set before the service is made.
class SwitchDistance : public testing::TestWithParam<distance_case> {};

TEST_P(SwitchDistance, CountsForwardStepsThroughTheSwitchingOrder) {
    const auto& param = GetParam();
    auto system = std::make_shared<fake_layout_service_system>();
    system->state->order = param.order;
    system->state->layouts = param.layouts;
    switcher::CWinLayoutService service(system);
    EXPECT_EQ(service.switch_distance(param.from, param.to), param.expected);
}

// The fallback cases depend on this order, since without a sort order the list position decides.
const std::vector<hkl_t> three_layouts{english, russian, german};

// Worked readings of the table: english to german goes from position 0 to 2, two steps, while
// german to english wraps round the three positions in one step. A zero HKL on one side gives 1,
// on both sides 0. french is unlisted and counts as position 0, so french to german equals english
// to german, 2. Without a sort order, german at list index 2 reaches english at index 0 in one
// wrapped step, and with nothing installed the answer is 0.
INSTANTIATE_TEST_SUITE_P(
    Table, SwitchDistance,
    testing::Values(
        distance_case{"SameLayout", english_russian_german, three_layouts, russian, russian, 0},
        distance_case{"BothZero", english_russian_german, three_layouts, 0, 0, 0},
        distance_case{"FromZero", english_russian_german, three_layouts, 0, german, 1},
        distance_case{"ToZero", english_russian_german, three_layouts, german, 0, 1},
        distance_case{"EnglishToGerman", english_russian_german, three_layouts, english, german, 2},
        distance_case{"GermanToEnglish", english_russian_german, three_layouts, german, english, 1},
        distance_case{"RussianToEnglish", english_russian_german, three_layouts, russian, english, 2},
        distance_case{"EnglishToRussian", english_russian_german, three_layouts, english, russian, 1},
        distance_case{"UnlistedLanguageCountsAsFirst", english_russian_german, three_layouts, french, german, 2},
        distance_case{"ToUnlistedLanguage", english_russian_german, three_layouts, german, french, 1},
        // The order names languages, so two layouts of one language share a position.
        distance_case{"SameLanguageOtherLayout", english_russian_german, three_layouts, english, english_dvorak, 0},
        distance_case{"SecondLayoutOfALanguage", english_russian_german, three_layouts, english_dvorak, russian, 1},
        // Keys are compared by value: digits without padding or in lower case name the language.
        distance_case{"ShortAndLowerCaseKeys", {{u"409", 0}, {u"419", 1}, {u"40c", 2}}, {}, french, russian, 2},
        // Gaps in the positions: one turn of the cycle at most, never negative.
        distance_case{"PositionsWithGaps", {{u"00000409", 5}, {u"00000419", 0}}, {}, english, russian, 1},
        distance_case{"NegativePosition", {{u"00000409", -3}, {u"00000419", 0}}, {}, russian, english, 1},
        // No sort order: the installed-layout order, matched by whole HKL.
        distance_case{"ListLastToFirst", {}, three_layouts, german, english, 1},
        distance_case{"ListFirstToLast", {}, three_layouts, english, german, 2},
        distance_case{"ListMiddleToFirst", {}, three_layouts, russian, english, 2},
        distance_case{"ListUnknownCountsAsFirst", {}, three_layouts, french, russian, 1},
        distance_case{"ListSameLanguageIsAnotherLayout", {}, {english, english_dvorak, russian}, english,
                      english_dvorak, 1},
        distance_case{"NothingInstalled", {}, {}, english, russian, 0}),
    [](const testing::TestParamInfo<distance_case>& test) { return std::string(test.param.name); });

// A key that is no hex number makes switch_distance throw, yet construction accepted it and
// sort_order still holds both entries, so the error appears only when a distance needs the keys.
TEST(SwitchDistanceErrors, KeysThatAreNoHexNumberFailWithTheConversionErrorsAndLeaveTheSnapshot) {
    auto system = std::make_shared<fake_layout_service_system>();
    system->state->order = {{u"zz", 0}, {u"00000419", 1}};
    switcher::CWinLayoutService service(system);
    EXPECT_THROW(service.switch_distance(english, russian), std::invalid_argument);
    EXPECT_EQ(service.sort_order().size(), 2u);
    // Equal and zero HKLs are answered before any key is read.
    EXPECT_EQ(service.switch_distance(english, english), 0);
    // Answered without parsing the bad "zz" key, so no exception reaches this line.
    EXPECT_EQ(service.switch_distance(0, russian), 1);

    auto too_wide = std::make_shared<fake_layout_service_system>();
    too_wide->state->order = {{u"100000409", 0}};
    switcher::CWinLayoutService wide_service(too_wide);
    // Nine hex digits exceed 32 bits, so this key fails with out_of_range rather than
    // invalid_argument.
    EXPECT_THROW(wide_service.switch_distance(english, russian), std::out_of_range);
}

// Leading spaces and a 0x prefix are accepted and reading stops at the first non-hex character.
// Text with no digits throws invalid_argument, while values beyond 32 bits and negative text throw
// out_of_range.
TEST(SortOrderKeys, ReadAsBase16Within32Bits) {
    EXPECT_EQ(switcher::language_from_sort_key(u"00000409"), 0x409u);
    EXPECT_EQ(switcher::language_from_sort_key(u"  0x419"), 0x419u);
    EXPECT_EQ(switcher::language_from_sort_key(u"40cZ"), 0x40Cu);  // stops at the first non-digit
    EXPECT_EQ(switcher::language_from_sort_key(u"FFFFFFFF"), 0xFFFFFFFFu);
    EXPECT_THROW(switcher::language_from_sort_key(u"100000000"), std::out_of_range);
    EXPECT_THROW(switcher::language_from_sort_key(u"-1"), std::out_of_range);
    EXPECT_THROW(switcher::language_from_sort_key(u""), std::invalid_argument);
    EXPECT_THROW(switcher::language_from_sort_key(u"xyz"), std::invalid_argument);
}

// Reads an optional sign and decimal digits after leading blanks. Text with no number gives 0, and
// values outside int32 are clamped to the nearest limit instead of failing.
TEST(SortOrderNames, ReadAsDecimalNeverFailing) {
    constexpr auto max = std::numeric_limits<std::int32_t>::max();
    constexpr auto min = std::numeric_limits<std::int32_t>::min();
    const std::vector<std::pair<std::u16string, std::int32_t>> cases{
        {u"0", 0},   {u"12", 12}, {u" 4", 4},  {u"7a", 7},        {u"-3", -3},        {u"+2", 2},
        {u"", 0},    {u"x1", 0},  {u"-", 0},   {u"2147483647", max}, {u"2147483648", max},
        {u"-2147483648", min},    {u"99999999999999999999", max}, {u"-99999999999999999999", min}};
    for (const auto& [name, expected] : cases) {
        // The message narrows each char16_t to char, which prints correctly only because every
        // case is ASCII.
        EXPECT_EQ(switcher::sort_position_from_name(name), expected) << std::string(name.begin(), name.end());
    }
}

// The layout snapshot keeps the system's list order, german before english, even though the sort
// order ranks english first. A zero HKL is never reported as installed.
TEST(LayoutService, SnapshotsComeFromConstructionInSystemOrder) {
    auto system = std::make_shared<fake_layout_service_system>();
    system->state->order = english_russian_german;
    system->state->layouts = {german, english};
    switcher::CWinLayoutService service(system);
    EXPECT_EQ(hkls_of(service.layouts()), (std::vector<hkl_t>{german, english}));
    EXPECT_EQ(service.sort_order(), english_russian_german);
    EXPECT_TRUE(service.is_installed(english));
    EXPECT_TRUE(service.is_installed(german));
    EXPECT_FALSE(service.is_installed(russian));
    EXPECT_FALSE(service.is_installed(0));
}

TEST(LayoutService, NothingInstalledAnswersFalse) {
    switcher::CWinLayoutService service(std::make_shared<fake_layout_service_system>());
    EXPECT_TRUE(service.layouts().empty());
    EXPECT_FALSE(service.is_installed(english));
}

// After construction each snapshot has been read once. The test waits for the idle watcher before
// editing the state, so the refresh is what brings in the new order and list.
TEST(LayoutService, RefreshRereadsBothSnapshotsOnTheWatcher) {
    auto system = std::make_shared<fake_layout_service_system>();
    auto& state = *system->state;
    state.order = english_russian_german;
    state.layouts = {english, russian};
    switcher::CWinLayoutService service(system);
    ASSERT_TRUE(state.wait_until([&] { return state.watcher_waiting; }));
    {
        std::lock_guard lock(state.mutex);
        EXPECT_EQ(state.sort_order_reads, 1);
        EXPECT_EQ(state.layout_list_reads, 1);
        state.order = {{u"00000419", 0}, {u"00000409", 1}};
        state.layouts = {russian, english, german};
    }

    service.refresh();
    // The layout list is waited on because it is the last thing a refresh reads that the test can
    // count; after it, both snapshots hold the new values.
    ASSERT_TRUE(state.wait_until([&] { return state.layout_list_reads == 2 && state.watcher_waiting; }));
    EXPECT_EQ(hkls_of(service.layouts()), (std::vector<hkl_t>{russian, english, german}));
    // The new order gives russian position 0 and english position 1, so the one forward step from
    // english wraps round to russian.
    EXPECT_EQ(service.switch_distance(english, russian), 1);
    EXPECT_TRUE(service.is_installed(german));

    std::lock_guard lock(state.mutex);
    EXPECT_EQ(state.sort_order_reads, 2);
    // Exactly one 200 ms sleep, from the one refresh; the reads made during construction did not
    // sleep.
    EXPECT_EQ(state.sleep_durations, (std::vector<std::chrono::milliseconds>{std::chrono::milliseconds(200)}));
    ASSERT_FALSE(state.wait_timeouts.empty());
    // Every wait between reads uses a 300000 ms timeout.
    for (const auto timeout : state.wait_timeouts) {
        EXPECT_EQ(timeout, std::chrono::milliseconds(300'000));
    }
}

// Once the sort order is empty, distances come from the list german, russian, english: english at
// index 2 reaches german at index 0 in one wrapped step, and german reaches english in two.
TEST(LayoutService, DeletedSortOrderFallsBackToTheLayoutOrder) {
    auto system = std::make_shared<fake_layout_service_system>();
    auto& state = *system->state;
    state.order = english_russian_german;
    state.layouts = {german, russian, english};
    switcher::CWinLayoutService service(system);
    EXPECT_EQ(service.switch_distance(english, german), 2);

    {
        std::lock_guard lock(state.mutex);
        state.order.clear();  // what reading a deleted key gives
    }
    service.refresh();
    ASSERT_TRUE(state.wait_until([&] { return state.layout_list_reads == 2 && state.watcher_waiting; }));
    EXPECT_TRUE(service.sort_order().empty());
    EXPECT_EQ(service.switch_distance(english, german), 1);
    EXPECT_EQ(service.switch_distance(german, english), 2);
}

// The first refresh blocks in the gated sleep; two more arrive while it waits. Once the gate
// opens, exactly one further read runs, showing as a second sleep and a third sort-order read.
TEST(LayoutService, RefreshesArrivingDuringAReadMergeIntoOneMoreRead) {
    auto system = std::make_shared<fake_layout_service_system>();
    auto& state = *system->state;
    state.layouts = {english};
    switcher::CWinLayoutService service(system);
    {
        std::lock_guard lock(state.mutex);
        // Closed before the refresh, so the watcher stops inside sleep_for and the next refreshes
        // arrive during that read.
        state.sleep_gate_open = false;
    }
    service.refresh();
    // The watcher is now inside its read, between the two halves.
    ASSERT_TRUE(state.wait_until([&] { return state.sleeps_started == 1; }));
    {
        std::lock_guard lock(state.mutex);
        state.layouts = {english, russian};
    }
    service.refresh();
    service.refresh();
    {
        std::lock_guard lock(state.mutex);
        // Opened under the lock and notified, so the blocked sleep_for re-checks its predicate and
        // returns.
        state.sleep_gate_open = true;
        state.changed.notify_all();
    }
    ASSERT_TRUE(state.wait_until([&] { return state.sleeps_started == 2 && state.watcher_waiting; }));
    EXPECT_EQ(hkls_of(service.layouts()), (std::vector<hkl_t>{english, russian}));
    std::lock_guard lock(state.mutex);
    EXPECT_EQ(state.sort_order_reads, 3);  // construction, the gated read, one merged read
}

// The failing read leaves the old layout snapshot, english, in place although the system now lists
// russian. The next refresh reads both snapshots normally, which shows the watcher survived the
// exception.
TEST(LayoutService, FailedReadKeepsTheSnapshotsAndTheWatcherAlive) {
    auto system = std::make_shared<fake_layout_service_system>();
    auto& state = *system->state;
    state.layouts = {english};
    switcher::CWinLayoutService service(system);
    {
        std::lock_guard lock(state.mutex);
        state.fail_next_read = true;
        state.layouts = {russian};
    }
    service.refresh();
    // Waits on sort_order_reads, because the read that throws is the sort-order read.
    ASSERT_TRUE(state.wait_until([&] { return state.sort_order_reads == 2 && state.watcher_waiting; }));
    EXPECT_EQ(hkls_of(service.layouts()), (std::vector<hkl_t>{english}));

    service.refresh();
    ASSERT_TRUE(state.wait_until([&] { return state.layout_list_reads == 2 && state.watcher_waiting; }));
    EXPECT_EQ(hkls_of(service.layouts()), (std::vector<hkl_t>{russian}));
}

// Destroying the service must wake the watcher from its long wait and join it. Afterwards the
// watch is no longer waiting and each read count is still 1, so the wake on destruction starts no
// read.
TEST(LayoutService, DestructionWakesAndJoinsTheWatcherWithoutAnotherRead) {
    auto system = std::make_shared<fake_layout_service_system>();
    auto& state = *system->state;
    {
        switcher::CWinLayoutService service(system);
        // The watcher sits in its five-minute wait; only the wake event can end it in time.
        ASSERT_TRUE(state.wait_until([&] { return state.watcher_waiting; }));
    }
    std::lock_guard lock(state.mutex);
    EXPECT_FALSE(state.watcher_waiting);
    EXPECT_EQ(state.sort_order_reads, 1);
    EXPECT_EQ(state.layout_list_reads, 1);
}

}  // namespace
