#pragma once
// Typing into a window with the program's whole typing pipeline watching: the event routine, the
// correction engine and the actions, on a simulated desktop. `velmora fix` and `velmora eval` type
// text key by key through it and read what the window ends up holding.
//
// The window takes a new layout at once. Each word of a text is typed in a layout the caller
// chooses (set_layout), as when the user switches with something the program does not watch: the
// program then no longer expects the layout it switched to, and judges every word on its own.
// The user's word lists are empty and stay so; nothing typed is stored.

#include "libkeyboard/input_source.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace switcher {
class LayoutClassifier;
class ThreadPool;
class desktop_simulation;
class typing_pipeline;
}  // namespace switcher

namespace velmora_tool {

// The two layouts automatic correction works between, in the pair's order: `first` types the
// pair's first language ("ru" of "ru-en").
struct layout_pair {
    libkeyboard::input_source_ptr first;
    libkeyboard::input_source_ptr second;
};

class pipeline_typist {
public:
    // The pair's layouts are read from `layout_folder` and installed in the pair's order. Throws
    // when a layout cannot be read. Typists are independent of each other: one per thread.
    pipeline_typist(const std::filesystem::path& layout_folder, const layout_pair& pair);
    ~pipeline_typist();
    pipeline_typist(const pipeline_typist&) = delete;
    pipeline_typist& operator=(const pipeline_typist&) = delete;

    // An empty window with the pair's first layout, and a pipeline that has seen nothing.
    void reset();

    // The layout the window types with from the next key on. A layout of the pair's languages
    // (from any source) stands for the installed one.
    void set_layout(const libkeyboard::input_source_ptr& layout);
    libkeyboard::input_source_ptr layout() const;

    // One press of a key (scan-code KeyStroke, Shift or AltGr held as its shift state says).
    void press(libkeyboard::KeyStroke scan_key);

    // Text that reaches the window without keys the program sees (pasted, or a character no
    // layout types); the program's word ends there, as on a click.
    void insert(std::u16string_view text);

    // What the window holds now.
    const std::u16string& window() const;

    // One word in a fresh window: its keys typed with `active` on, then a space. Returns the
    // window's text without that space, which is the word the program leaves.
    std::u16string decide(const libkeyboard::key_strokes& word_keys, const libkeyboard::input_source_ptr& active);

private:
    libkeyboard::input_source_ptr installed(const libkeyboard::input_source_ptr& layout) const;

    std::filesystem::path word_lists_;
    std::unique_ptr<switcher::desktop_simulation> simulation_;
    std::shared_ptr<switcher::ThreadPool> pool_;
    std::shared_ptr<switcher::LayoutClassifier> classifier_;
    std::unique_ptr<switcher::typing_pipeline> pipeline_;
    std::uintptr_t window_ = 0;
    libkeyboard::key_strokes one_key_;
};

}  // namespace velmora_tool
