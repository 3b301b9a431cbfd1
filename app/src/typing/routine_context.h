#pragma once
// What the event routine works with besides the typing model: the desktop it reads and types on,
// and the buffers it keeps between events so that an ordinary keystroke allocates nothing once
// they have grown. One per pipeline; main thread only, like the pipeline.

#include "desktop/desktop.h"
#include "typing/app_rules.h"

#include <string>

namespace typing {

// The renderings of the word in progress: as typed, and in the other layout of the pair.
struct word_renderings {
    std::u16string current;
    std::u16string other;
    std::string utf8;
};

struct routine_context {
    explicit routine_context(sysutil::desktop& on) : desktop(on) {}

    sysutil::desktop& desktop;
    // The word in progress rendered for the word-end check.
    std::u16string word_text;
    // The correction engine's; nothing it calls renders into them again.
    word_renderings renderings;
    // What the last key's target was and what the application rules said of it.
    app_target target;
};

}  // namespace typing
