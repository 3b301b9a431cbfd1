#include "model_build_layouts.h"

#include "libkeyboard/layout_dll_file.h"
#include "util/text_conversion.h"

#include <algorithm>
#include <cstdint>

namespace velmora_tool::model_build {

layout_set::layout_set(const recipe& r, const std::filesystem::path& layouts_dir) {
    for (const auto& [code, language] : r.languages) {
        sources_.emplace(code, libkeyboard::load_input_source_file(layouts_dir / language.layout_file, language.hkl, code));
    }
}

const layout_set::rendered_char& layout_set::render_char(char16_t c, const libkeyboard::input_source& from,
                                                          const libkeyboard::input_source& to, char_cache& cache) const {
    const auto found = cache.find(c);
    if (found != cache.end()) return found->second;
    rendered_char rendered;
    const libkeyboard::key_strokes keys = from.scan_keys_for_text(std::u16string(1, c));
    if (!keys.empty()) {
        rendered.text = to.text_for_scan_keys(keys);
        for (const libkeyboard::KeyStroke key : keys) {
            const auto virtual_key = to.key_for_scan_key(key);
            if (virtual_key && to.is_dead_key(*virtual_key)) rendered.standalone = false;
        }
        if (rendered.text.empty()) rendered.standalone = false;
    }
    return cache.emplace(c, std::move(rendered)).first->second;
}

std::string layout_set::render(std::string_view text, const std::string& from, const std::string& to) const {
    const auto source = sources_.find(from);
    const auto target = sources_.find(to);
    if (source == sources_.end() || target == sources_.end()) return {};
    const std::u16string wide = sysutil::from_utf8(std::string(text));
    char_cache& cache = caches_[{from, to}];
    std::u16string typed;
    for (const char16_t c : wide) {
        const rendered_char& rendered = render_char(c, *source->second, *target->second, cache);
        if (rendered.text.empty() && rendered.standalone) return {};  // not typable with `from`
        if (!rendered.standalone) {
            typed = target->second->translate_text(wide, source->second.get());
            break;
        }
        typed += rendered.text;
    }
    return sysutil::to_utf8(typed);
}

std::vector<std::string> layout_set::dead_chars(const std::string& lang) const {
    std::vector<std::string> chars;
    const auto source = sources_.find(lang);
    if (source == sources_.end()) return chars;
    // Dead keys type characters of the Basic Multilingual Plane, which is all a UTF-16 layout holds.
    for (std::uint32_t c = 0x20; c < 0xD800; ++c) {
        if (source->second->is_dead_char(static_cast<char16_t>(c))) {
            chars.push_back(sysutil::to_utf8(std::u16string(1, static_cast<char16_t>(c))));
        }
    }
    std::sort(chars.begin(), chars.end());
    return chars;
}

}  // namespace velmora_tool::model_build
