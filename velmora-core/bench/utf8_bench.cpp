#include "util/utf8.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// A word-sized text, which is what the core validates on every entry-point call.
void BM_ValidateWord(benchmark::State& state) {
    const std::string word = "приветствие";
    for (auto _ : state) benchmark::DoNotOptimize(aux::is_valid_utf8(word));
}
BENCHMARK(BM_ValidateWord);

// A long mixed text, as in a model's strings or a word list.
void BM_ValidateText(benchmark::State& state) {
    std::string text;
    while (text.size() < 64 * 1024) text += "hello мир λόγος 123 ";
    for (auto _ : state) benchmark::DoNotOptimize(aux::is_valid_utf8(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ValidateText);

}  // namespace
