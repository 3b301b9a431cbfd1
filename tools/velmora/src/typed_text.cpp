#include "typed_text.h"

namespace velmora_tool {

namespace {

constexpr libkeyboard::KeyStroke enter_key{0x1C, 0, 0};

}  // namespace

std::vector<text_token> split_tokens(std::u16string_view line) {
    std::vector<text_token> tokens;
    std::size_t start = 0;
    while (start < line.size()) {
        const bool blank = is_blank(line[start]);
        std::size_t end = start + 1;
        while (end < line.size() && is_blank(line[end]) == blank) ++end;
        tokens.push_back({line.substr(start, end - start), blank});
        start = end;
    }
    return tokens;
}

bool can_type(const libkeyboard::input_source& layout, std::u16string_view text) {
    return text.empty() || !layout.scan_keys_for_text(std::u16string(text)).empty();
}

void type_token(pipeline_typist& decider, std::u16string_view text, const libkeyboard::input_source& key_layout,
                const libkeyboard::input_source_ptr& window_layout) {
    decider.set_layout(window_layout);
    std::u16string one(1, u'\0');
    for (const char16_t c : text) {
        one[0] = c;
        const libkeyboard::key_strokes keys = key_layout.scan_keys_for_text(one);
        if (keys.empty()) {
            decider.insert(one);
            continue;
        }
        for (const auto key : keys) decider.press(key);
    }
}

void press_enter(pipeline_typist& decider) { decider.press(enter_key); }

}  // namespace velmora_tool
