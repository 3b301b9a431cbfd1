// The event routine on every keystroke: the time the typing pipeline's handler takes for one key
// event, and how many heap allocations it makes, with the model built into the program. The keys
// go through the simulated desktop as the user types "hello " in the English layout, a right word:
// it is judged (from its third letter on, and at the space) but never corrected, so nothing sleeps.
//
// allocs/event counts operator new calls inside the handler for the measured events.
#include "hooks/virtual_keys.h"
#include "layouts/layout_classifier.h"
#include "lib/core_api.h"
#include "simulation/desktop_simulation.h"
#include "simulation/simulated_desktop.h"
#include "util/thread_pool.h"
#include "typing_pipeline.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <new>
#include <random>
#include <string>
#include <system_error>

namespace {
std::atomic<std::size_t> allocation_count{0};

void* counted_allocation(std::size_t size)
{
    allocation_count.fetch_add(1, std::memory_order_relaxed);
    if (void* block = std::malloc(size == 0 ? 1 : size))
        return block;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) { return counted_allocation(size); }
void* operator new[](std::size_t size) { return counted_allocation(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    allocation_count.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    allocation_count.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size == 0 ? 1 : size);
}
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }

namespace {

namespace vk = switcher::vk;

// Which key events of the word a benchmark times.
using event_filter = std::function<bool(const switcher::KeyEvent&)>;

class session {
public:
    session()
    {
        core_init();
        std::random_device random;
        folder_ = std::filesystem::temp_directory_path() / ("velmora-bench-" + std::to_string(random()));
        std::filesystem::create_directories(folder_);
        classifier_ = switcher::LayoutClassifier::create(folder_, pool_);
        switcher::services services;
        services.classifier = classifier_;
        pipeline_ = std::make_unique<switcher::typing_pipeline>(services, simulation_.desktop());
        desktop().open_window({.image_path = u"C:\\Windows\\notepad.exe", .title = u"Untitled - Notepad"});
        desktop().set_event_handler([this](const switcher::Event* event) { return handle(event); });
        word_ = simulation_.layout("en")->scan_keys_for_text(u"hello ");
    }
    ~session()
    {
        pool_->stop();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    switcher::simulated_desktop& desktop() { return simulation_.desktop(); }

    // Types the word once; the events `filter` picks are timed and their allocations counted.
    void type_word(const event_filter& filter)
    {
        filter_ = &filter;
        desktop().type_keys(word_);
        filter_ = nullptr;
        // Keep the window's text from growing without end; not part of any key.
        if (desktop().text().size() > 4096)
            desktop().foreground()->field.set_text({});
    }

    std::chrono::nanoseconds measured_time{0};
    std::size_t measured_events = 0;
    std::size_t measured_allocations = 0;

private:
    bool handle(const switcher::Event* event)
    {
        const auto* key = dynamic_cast<const switcher::KeyEvent*>(event);
        if (!filter_ || !key || !(*filter_)(*key))
            return pipeline_->handle(event);
        const std::size_t allocations_before = allocation_count.load(std::memory_order_relaxed);
        const auto start = std::chrono::steady_clock::now();
        const bool passed = pipeline_->handle(event);
        measured_time += std::chrono::steady_clock::now() - start;
        measured_allocations += allocation_count.load(std::memory_order_relaxed) - allocations_before;
        ++measured_events;
        return passed;
    }

    switcher::desktop_simulation simulation_{VELMORA_BENCH_LAYOUTS, {"en", "ru"}};
    std::filesystem::path folder_;
    std::shared_ptr<switcher::ThreadPool> pool_ = std::make_shared<switcher::ThreadPool>(1);
    std::shared_ptr<switcher::LayoutClassifier> classifier_;
    std::unique_ptr<switcher::typing_pipeline> pipeline_;
    libkeyboard::key_strokes word_;
    const event_filter* filter_ = nullptr;
};

session& shared_session()
{
    static session s;
    return s;
}

bool is_letter(const switcher::KeyEvent& key) { return key.vk_code >= 'A' && key.vk_code <= 'Z'; }

void time_events(benchmark::State& state, const event_filter& filter)
{
    session& s = shared_session();
    std::size_t allocations = 0;
    std::size_t events = 0;
    for (auto _ : state) {
        s.measured_time = {};
        s.measured_events = 0;
        s.measured_allocations = 0;
        s.type_word(filter);
        const double per_event = std::chrono::duration<double>(s.measured_time).count() /
                                 static_cast<double>(s.measured_events == 0 ? 1 : s.measured_events);
        state.SetIterationTime(per_event);
        allocations += s.measured_allocations;
        events += s.measured_events;
    }
    state.counters["allocs/event"] = static_cast<double>(allocations) / static_cast<double>(events == 0 ? 1 : events);
}

// A letter inside the word going down: the word is rendered and recorded, nothing is judged.
// The ordinary key.
void BM_LetterKeyDownInsideWord(benchmark::State& state)
{
    time_events(state, [](const switcher::KeyEvent& key) {
        return is_letter(key) && key.vk_code != 'H' && key.transition == switcher::transition_kind::down;
    });
}
BENCHMARK(BM_LetterKeyDownInsideWord)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The first letter after the space going down: it ends the previous word, whose word-finished
// event goes through the action sink (which hands a copy of the typing state to the dispatcher).
void BM_FirstLetterKeyDown(benchmark::State& state)
{
    time_events(state, [](const switcher::KeyEvent& key) {
        return key.vk_code == 'H' && key.transition == switcher::transition_kind::down;
    });
}
BENCHMARK(BM_FirstLetterKeyDown)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The first two letters going up: too short to judge.
void BM_LetterKeyUpShortWord(benchmark::State& state)
{
    time_events(state, [](const switcher::KeyEvent& key) {
        return (key.vk_code == 'H' || key.vk_code == 'E') && key.transition == switcher::transition_kind::up;
    });
}
BENCHMARK(BM_LetterKeyUpShortWord)->UseManualTime()->Unit(benchmark::kMicrosecond);

// "hel", "hell", "hello" going up: each is a word the classifier judges while it is typed.
void BM_LetterKeyUpJudged(benchmark::State& state)
{
    time_events(state, [](const switcher::KeyEvent& key) {
        return (key.vk_code == 'u' || key.vk_code == 'O') && key.transition == switcher::transition_kind::up;
    });
}
BENCHMARK(BM_LetterKeyUpJudged)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The space going up: the finished word is judged (and kept).
void BM_WordEndKeyUp(benchmark::State& state)
{
    time_events(state, [](const switcher::KeyEvent& key) {
        return key.vk_code == vk::space && key.transition == switcher::transition_kind::up;
    });
}
BENCHMARK(BM_WordEndKeyUp)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The whole word through the desktop, handler included, per key event: what the desktop adds.
void BM_DesktopWholeWordPerEvent(benchmark::State& state)
{
    session& s = shared_session();
    const event_filter none = [](const switcher::KeyEvent&) { return false; };
    for (auto _ : state)
        s.type_word(none);
    // "hello " is 12 key events.
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * 12);
}
BENCHMARK(BM_DesktopWholeWordPerEvent)->Unit(benchmark::kMicrosecond);

}  // namespace
