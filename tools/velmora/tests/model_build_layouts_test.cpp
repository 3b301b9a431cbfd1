// The builder renders words character by character from a cache; the oracle is the layout's own
// translation of the whole text, dead keys and all.
#include "model_build_layouts.h"

#include "libkeyboard/layout_dll_file.h"
#include "util/text_conversion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace velmora_tool::model_build;

TEST(ModelBuildLayouts, RenderAsTheLayoutsTranslateWholeWords) {
    const recipe r = parse_recipe(R"({
      "version": "1.2.3.4", "data": {"forms": "f/{lang}", "frequencies": "q/{lang}"},
      "languages": {"en": {"layout": "kbdus.dll", "hkl": "04090409"}, "ru": {"layout": "kbdru.dll", "hkl": "04190419"},
                    "de": {"layout": "kbdgr.dll", "hkl": "04070407"}, "el": {"layout": "kbdhe.dll", "hkl": "04080408"}},
      "pairs": {"0": "ru-en"}, "appex": "a.json"})", "/nonexistent");
    const layout_set layouts(r, VELMORA_TEST_LAYOUTS);
    std::map<std::string, libkeyboard::input_source_ptr> sources;
    for (const auto& [code, language] : r.languages) {
        sources[code] = libkeyboard::load_input_source_file(std::string(VELMORA_TEST_LAYOUTS) + "/" + language.layout_file,
                                                            language.hkl, code);
    }
    const std::vector<std::string> words = {
        "привет", "ёлка", "съешь,", "жэхъбю.", "hello", "don't", "q;w[e]", "ABC", "straße", "Übermäßig", "schön!",
        "καλημέρα", "ΚΑΛΗΜΈΡΑ", "αϊτή", "ψυχή;", "ω", "", "a€b", "x\u00e0y", "mid-word", "a b"};
    for (const auto& [from, source] : sources) {
        for (const auto& [to, target] : sources) {
            for (const std::string& word : words) {
                const std::string expected =
                    sysutil::to_utf8(target->translate_text(sysutil::from_utf8(word), source.get()));
                EXPECT_EQ(layouts.render(word, from, to), expected) << word << ": " << from << " -> " << to;
                // Twice: the second answer comes from the cache.
                EXPECT_EQ(layouts.render(word, from, to), expected) << word << ": " << from << " -> " << to;
            }
        }
    }
}

}  // namespace
