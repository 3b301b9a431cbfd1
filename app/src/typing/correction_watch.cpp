/*
 * Moves one correction through its phases: observe feeds it the word in progress, and maybe_ready
 * promotes it to ready for learning.
 */
#include "typing/correction_watch.h"

#include "typing/char_classes.h"

namespace typing {

void correction_watch::set_phase(int p) {
    phase = p;
    if (p == idle) {
        replaced.clear();
        retyped.clear();
    }
}

void correction_watch::observe(std::u16string_view text) {
    if (phase == watching) {
        // Only text that is longer and begins with the stored text replaces it, so a shorter or
        // different word leaves it unchanged.
        if (text.size() > replaced.size() && text.starts_with(replaced)) replaced.assign(trim(text));
    } else if (phase == retyping) {
        retyped.assign(trim(text));
    }
}

void correction_watch::maybe_ready() {
    if (!replaced.empty() && !retyped.empty() && std::u16string_view(retyped).starts_with(replaced)) set_phase(ready);
}

}  // namespace typing
