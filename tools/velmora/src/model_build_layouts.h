#pragma once
// The keyboard layouts of a recipe's languages, read from their layout DLLs, and the rendering
// of a word into another language's layout: what the same keys type there.

#include "model_build_recipe.h"

#include "libkeyboard/input_source.h"

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace velmora_tool::model_build {

class layout_set {
public:
    // Loads every language's layout DLL from `layouts_dir`. Raises libkeyboard::layout_error
    // when a file is missing or is not a usable layout DLL.
    layout_set(const recipe& r, const std::filesystem::path& layouts_dir);

    // The text (UTF-8) that the keys typing `text` with `from`'s layout type with `to`'s layout;
    // empty when `from`'s layout cannot type it or `to`'s types nothing for some key.
    std::string render(std::string_view text, const std::string& from, const std::string& to) const;

    // The characters (UTF-8, sorted) that `lang`'s layout shows for its dead keys: what a word
    // typed with that layout ends with while a dead key waits for the next one.
    std::vector<std::string> dead_chars(const std::string& lang) const;

private:
    // What one character types in the other layout. A word is rendered character by character
    // from these, which is what makes building a model fast; a character whose keys hit a dead
    // key of the other layout is composed with what follows, so words holding one are rendered
    // whole instead.
    struct rendered_char {
        std::u16string text;  // empty: the source layout cannot type the character
        bool standalone = true;
    };
    using char_cache = std::unordered_map<char16_t, rendered_char>;

    const rendered_char& render_char(char16_t c, const libkeyboard::input_source& from,
                                     const libkeyboard::input_source& to, char_cache& cache) const;

    std::map<std::string, libkeyboard::input_source_ptr> sources_;
    mutable std::map<std::pair<std::string, std::string>, char_cache> caches_;
};

}  // namespace velmora_tool::model_build
