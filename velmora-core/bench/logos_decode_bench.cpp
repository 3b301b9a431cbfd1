// Start-up cost of the model: decompressing and decoding a model shaped like the shipped one
// (section sizes and element counts alike, contents synthetic).
#include "model/logos_decoder.h"
#include "model/logos_encoder.h"
#include "model/zstd_stream.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// A linear congruential step per byte, keeping the top byte of the 32-bit state. The same seed
// gives the same bytes every run, so each section dictionary has a fixed size and fixed contents.
std::vector<std::uint8_t> pseudo_random_bytes(std::size_t size, std::uint32_t seed) {
    std::vector<std::uint8_t> out(size);
    for (std::uint8_t& b : out) {
        seed = seed * 1664525u + 1013904223u;
        b = static_cast<std::uint8_t>(seed >> 24);
    }
    return out;
}

// Built once, on first call, through a function-local static. Both benchmarks share it, and its
// construction falls outside the timed loops.
const core::Logos& shipped_sized_model() {
    static const core::Logos logos = [] {
        core::Logos l;
        l.version = "2025.01.04.1";
        core::KbmSection& kbm = l.kbm.emplace();
        kbm.dictionary = pseudo_random_bytes(829444, 1);
        for (std::uint32_t feature = 0; feature < 1700; ++feature) {
            // Features 0..1699 spread over 607 groups by feature % 607, so groups 0..485 get three
            // features and groups 486..606 get two. Their langs 0..2 match the three pair ids, and
            // their weights run from -20 to 5.
            kbm.features[feature % 607].push_back(
                core::KbmFeature{feature % 3, static_cast<std::int32_t>(feature % 26) - 20,
                                 core::ClassSet::of({feature % 3}), std::nullopt});
        }
        kbm.pairs = {{0, "ru-en"}, {1, "el-en"}, {2, "ru-de"}};
        core::AppexSection& appex = l.appex.emplace();
        appex.dictionary = pseudo_random_bytes(11268, 2);
        for (std::uint32_t group = 0; group < 29; ++group) appex.groups[group] = {0x1104, 0x2104};
        core::AutocorrectSection& autocorrect = l.autocorrect.emplace();
        autocorrect.dictionary = pseudo_random_bytes(1544196, 3);
        // 72614 entries keyed 0..72613, with texts "word0" through "word72613".
        for (std::uint32_t entry = 0; entry < 72614; ++entry) {
            autocorrect.entries[entry] = core::AutocorrectEntry{"word" + std::to_string(entry), true, {}, false};
        }
        return l;
    }();
    return logos;
}

void BM_DecodeShippedSizedModel(benchmark::State& state) {
    // Encoding happens once, before the loop, so only decode_logos is timed; DoNotOptimize keeps
    // each decoded record from being discarded.
    const std::vector<std::uint8_t> bytes = core::encode_logos(shipped_sized_model());
    for (auto _ : state) benchmark::DoNotOptimize(core::decode_logos(bytes));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_DecodeShippedSizedModel)->Unit(benchmark::kMillisecond);

void BM_DecompressShippedSizedModel(benchmark::State& state) {
    // Throughput here counts compressed bytes, while the decode benchmark counts encoded bytes, so
    // their byte rates are on different bases.
    const std::vector<std::uint8_t> stored = core::compress_model(core::encode_logos(shipped_sized_model()), 3);
    for (auto _ : state) benchmark::DoNotOptimize(core::decompress_model(stored));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * stored.size()));
}
BENCHMARK(BM_DecompressShippedSizedModel)->Unit(benchmark::kMillisecond);

}  // namespace
