// The core's entry points as the program calls them: start-up with the built-in model, and the
// per-word and per-window queries of the typing path.
#include "lib/core_api.h"
#include "lib/model_install.h"

#include "../tests/support/small_model.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>

namespace {

// Installed before each query benchmark (outside the timing), so the figures do not depend on
// which model an earlier benchmark left installed.
void install_small_model() {
    static const std::vector<std::uint8_t> stored = model_support::small_model().stored();
    if (core::install_stored_model(stored)) std::abort();
}

// Decompress, decode, build and install the model compiled into the program.
void BM_CoreInit(benchmark::State& state) {
    for (auto _ : state) core_init();
}
BENCHMARK(BM_CoreInit)->Unit(benchmark::kMicrosecond);

// Two renderings of one word, as the correction engine asks at every word end.
void BM_PickCandidate(benchmark::State& state) {
    install_small_model();
    static const std::array<std::array<const char*, 2>, 8> words = {{
        {"ghbdtn", "привет"}, {"hello", "руддщ"}, {"cgfcb,j", "спасибо"}, {"world", "цщкдв"},
        {"ntktdbpjh", "телевизор"}, {"ababa ", "фифиф "}, {"Gjckt", "После"}, {"rjvgm.nth", "компьютер"},
    }};
    std::size_t i = 0;
    for (auto _ : state) {
        const auto& pair = words[i++ % words.size()];
        const CandidateText items[2] = {{pair[0], "ru", "en"}, {pair[1], "ru", "en"}};
        benchmark::DoNotOptimize(core_pick_candidate(items, 2));
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(BM_PickCandidate);

// The flags of an application, asked on every focus change: a long path and window titles.
void BM_AppBehavior(benchmark::State& state) {
    install_small_model();
    const char* application = "C:\\Program Files (x86)\\Adobe\\Acrobat Reader DC\\Reader\\AcroRd32.exe";
    const char* titles =
        "Quarterly report 2024 (final, reviewed).pdf - Adobe Acrobat Reader DC (32-bit)\n"
        "Отчёт за квартал — Adobe Acrobat Reader DC";
    for (auto _ : state) benchmark::DoNotOptimize(core_app_behavior(application, titles));
}
BENCHMARK(BM_AppBehavior);

// The known-word question asked before a rejected correction is learned.
void BM_IsKnownWord(benchmark::State& state) {
    install_small_model();
    const WordQuery query{"приветствие", "ru", "en"};
    for (auto _ : state) benchmark::DoNotOptimize(core_is_known_word(&query));
}
BENCHMARK(BM_IsKnownWord);

}  // namespace
