// One word decided as the program decides it while the user types: every key of the word and
// the space after it through the typing pipeline on a simulated desktop, with the model built
// into the program.
#include "lib/core_api.h"
#include "pair_layouts.h"
#include "util/text_conversion.h"
#include "pipeline_typist.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace {

struct typed_word {
    libkeyboard::key_strokes keys;
    libkeyboard::input_source_ptr active;
};

struct fixture {
    velmora_tool::layout_pair pair;
    std::vector<typed_word> words;
};

const fixture& ru_en() {
    static const fixture f = [] {
        core_init();
        std::string error;
        const auto pair = velmora_tool::load_pair_layouts(VELMORA_BENCH_LAYOUTS, "ru-en", error);
        if (!pair) {
            std::cerr << error << '\n';
            std::abort();
        }
        fixture made{*pair, {}};
        // Words of typical length, typed in the right and in the wrong layout.
        const std::pair<const char16_t*, bool> words[] = {
            {u"привет", true}, {u"ghbdtn", false}, {u"hello", false}, {u"руддщ", true},
            {u"компьютер", true}, {u"rjvgm.nth", false}, {u"world", false}, {u"после", true},
        };
        for (const auto& [text, russian] : words) {
            const auto& layout = russian ? pair->first : pair->second;
            made.words.push_back({layout->scan_keys_for_text(text), layout});
        }
        return made;
    }();
    return f;
}

void BM_DecideWord(benchmark::State& state) {
    const fixture& f = ru_en();
    velmora_tool::pipeline_typist decider(VELMORA_BENCH_LAYOUTS, f.pair);
    std::size_t i = 0;
    for (auto _ : state) {
        const typed_word& word = f.words[i++ % f.words.size()];
        benchmark::DoNotOptimize(decider.decide(word.keys, word.active));
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(BM_DecideWord)->Unit(benchmark::kMicrosecond);

}  // namespace
