/*
 * Benchmarks for the dawg_lite dictionary on 200,000 made-up probe keys: substring lookup,
 * building the image, and loading it. The keys are generated once from a fixed seed and shared
 * through function-local statics. The lookup benchmark also builds and loads its dictionary once,
 * on first use, outside the timed loop.
 */
#include "dawg_lite/dictionary.h"
#include "dawg_lite/dictionary_builder.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using entry_list = std::vector<std::pair<std::string, std::uint32_t>>;

// Pseudo-words from syllables, Russian and English, turned into probe keys the way the
// classifier's dictionary holds them: whole words "\x02w\x03", word starts "\x02w...", word
// endings "...w\x03" and bare fragments. Values are feature-group ids, a few of them very common.
entry_list realistic_probe_keys(std::size_t count) {
    static constexpr std::array<const char*, 24> ru = {"при", "вет", "ка", "ро", "ма", "ло", "ни", "то", "ста", "ны",
                                                       "ль", "ва", "ко", "ре", "ть", "ся", "ов", "да", "ми", "же",
                                                       "пе", "ще", "зы", "ю"};
    static constexpr std::array<const char*, 24> en = {"th", "er", "in", "on", "an", "re", "st", "ing", "ed", "ou",
                                                       "al", "le", "ch", "ea", "ti", "pro", "con", "ly", "ment", "s",
                                                       "ab", "ck", "qu", "y"};
    // A fixed seed gives the same keys, and so comparable figures, on every run.
    std::mt19937 rng(20240917);
    // Geometric with p = 0.02, so small ids are the most common and the mean is 49.
    std::geometric_distribution<std::uint32_t> group(0.02);
    std::set<std::string> seen;
    entry_list entries;
    entries.reserve(count);
    while (entries.size() < count) {
        const bool russian = rng() % 2 == 0;
        std::string word;
        // Gives 1 to 5 syllables.
        const std::size_t syllables = 1 + rng() % 4 + rng() % 2;
        for (std::size_t s = 0; s < syllables; ++s) word += russian ? ru[rng() % ru.size()] : en[rng() % en.size()];
        std::string key;
        // Out of eight draws: four give whole words, two give word starts, one gives an ending and
        // one a bare fragment.
        switch (rng() % 8) {
        case 0: case 1: case 2: case 3: key = "\x02" + word + "\x03"; break;
        case 4: case 5: key = "\x02" + word; break;
        case 6: key = word + "\x03"; break;
        default: key = word; break;
        }
        // Duplicate keys are skipped, and the loop runs until `count` distinct keys exist.
        if (!seen.insert(key).second) continue;
        // Capped at 606, so the long tail of the distribution stays within that range.
        entries.emplace_back(std::move(key), std::min<std::uint32_t>(group(rng), 606));
    }
    return entries;
}

const entry_list& probe_keys() {
    static const entry_list entries = realistic_probe_keys(200'000);
    return entries;
}

const dawg_lite::DawgDictionary& probe_dictionary() {
    static const dawg_lite::DawgDictionary dictionary = *dawg_lite::DawgDictionary::load(
        dawg_lite::build_dictionary_image(probe_keys()));
    return dictionary;
}

// What the classifier asks for every rendering of every finished word.
void BM_SubstringValuesOfProbe(benchmark::State& state, const char* probe_text) {
    const auto& dictionary = probe_dictionary();
    const std::string probe = probe_text;
    std::vector<std::uint32_t> out;
    out.reserve(64);
    for (auto _ : state) {
        // `clear` keeps the reserved capacity, so the loop times the lookup rather than the growth
        // of the vector.
        out.clear();
        dictionary.append_substring_values(probe, out);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK_CAPTURE(BM_SubstringValuesOfProbe, cyrillic, "\x02привет\x03");
// The c is written as \x63 because a hex escape takes every hex digit after it, so "\x02c" would
// be a single character.
BENCHMARK_CAPTURE(BM_SubstringValuesOfProbe, latin, "\x02\x63onstruction\x03");

void BM_BuildRealisticDictionary(benchmark::State& state) {
    const auto& entries = probe_keys();
    std::size_t image_bytes = 0;
    for (auto _ : state) {
        const auto image = dawg_lite::build_dictionary_image(entries);
        image_bytes = image.size();
        benchmark::DoNotOptimize(image.data());
    }
    // Counts 4-byte units after the image's first 4 bytes.
    const double units = static_cast<double>(image_bytes - 4) / 4;
    state.counters["keys"] = static_cast<double>(entries.size());
    state.counters["units"] = units;
    state.counters["units_per_key"] = units / static_cast<double>(entries.size());
}
// Building is slow, so it is timed only once.
BENCHMARK(BM_BuildRealisticDictionary)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_LoadDictionary(benchmark::State& state) {
    const auto image = dawg_lite::build_dictionary_image(probe_keys());
    for (auto _ : state) benchmark::DoNotOptimize(dawg_lite::DawgDictionary::load(image));
    // Throughput is the number of loads times the image size.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * image.size()));
}
BENCHMARK(BM_LoadDictionary)->Unit(benchmark::kMillisecond);

}  // namespace
