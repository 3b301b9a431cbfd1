#pragma once
// Follows one automatic correction: whether the user erased it and typed the replaced word again,
// which means the correction was wrong and the word is to be learned.

#include <string>
#include <string_view>

namespace typing {

struct correction_watch {
    enum : int {
        idle = 0,
        watching = 1,  // a correction was just made
        retyping = 2,  // the user erased it
        ready = 3,     // the user typed the replaced word again
    };

    int phase = idle;
    // The text the correction replaced, trimmed.
    std::u16string replaced;
    // What the user typed after erasing the correction, trimmed.
    std::u16string retyped;

    // Phase 0 also forgets both texts.
    void set_phase(int p);
    // The word in progress: while watching it may extend `replaced` (the word went on after the
    // correction); while retyping it is what the user typed instead.
    void observe(std::u16string_view text);
    // Ready once the retyped text starts with the replaced one.
    void maybe_ready();
};

}  // namespace typing
