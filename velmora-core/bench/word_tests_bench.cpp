// The word tests and lower-casing run on every word end while the user types.
#include "util/unicode_text.h"
#include "util/word_tests.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

// Ten words built once: some carry trailing spaces, and they mix scripts, case and digits so that
// each test meets both matching and non-matching input.
const std::vector<std::string>& typical_words() {
    static const std::vector<std::string> words = {
        "hello ", "ghbdtn", "привет ", "руддщ", "λόγος", "ΟΔΟΣ ", "Straße", "RiverSide7", "f123dc", "а123вс",
    };
    return words;
}

// One iteration tests every word, and items processed counts words, so the reported rate is per
// word.
void BM_WordReady(benchmark::State& state) {
    for (auto _ : state) {
        for (const std::string& word : typical_words()) benchmark::DoNotOptimize(aux::word_ready(word));
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * typical_words().size()));
}
BENCHMARK(BM_WordReady);

void BM_IsMixedToken(benchmark::State& state) {
    for (auto _ : state) {
        for (const std::string& word : typical_words()) {
            // Trimming is inside the timed loop, so its cost is included in the is_mixed_token
            // figure.
            benchmark::DoNotOptimize(aux::is_mixed_token(aux::trim_white_space(word)));
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * typical_words().size()));
}
BENCHMARK(BM_IsMixedToken);

// Both plate tests run on each word, yet each word is counted as one item.
void BM_IsPlate(benchmark::State& state) {
    for (auto _ : state) {
        for (const std::string& word : typical_words()) {
            benchmark::DoNotOptimize(aux::is_plate_cyrillic(word));
            benchmark::DoNotOptimize(aux::is_plate_latin(word));
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * typical_words().size()));
}
BENCHMARK(BM_IsPlate);

// Into a reused buffer, as the classifier lower-cases every probe.
void BM_ToLower(benchmark::State& state) {
    // One buffer is reused across all words and iterations; append_lower_utf8 appends, so it must
    // be cleared before each word.
    std::string buffer;
    for (auto _ : state) {
        for (const std::string& word : typical_words()) {
            buffer.clear();
            aux::append_lower_utf8(word, buffer);
            // Passing the data pointer keeps the lower-casing from being optimized away.
            benchmark::DoNotOptimize(buffer.data());
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * typical_words().size()));
}
BENCHMARK(BM_ToLower);

}  // namespace
