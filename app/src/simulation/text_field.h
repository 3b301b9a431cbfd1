#pragma once
// The text a simulated target window holds, with its caret and selection: what typing, erasing,
// pasting and the arrow keys change, and what a test reads back. Positions are UTF-16 units.

#include <cstddef>
#include <string>
#include <string_view>

namespace switcher {

class text_field {
public:
    // The caret after the last character, nothing selected.
    explicit text_field(std::u16string text = {});

    const std::u16string& text() const noexcept { return text_; }
    std::size_t caret() const noexcept { return caret_; }
    bool has_selection() const noexcept { return anchor_ != caret_; }
    std::u16string selected_text() const;

    // Selects [from, to) (either order; clamped to the text); the caret goes to `to`.
    void select(std::size_t from, std::size_t to);
    void select_all() { select(0, text_.size()); }
    // Moves the caret (clamped) and drops the selection.
    void place_caret(std::size_t at);
    // One unit left or right; with a selection, to its start or end instead.
    void caret_left();
    void caret_right();

    // Replaces the selection, or inserts at the caret; the caret ends after the new text.
    void insert(std::u16string_view text);
    void insert(char16_t unit) { insert(std::u16string_view(&unit, 1)); }
    // Backspace: the selection, or the unit before the caret.
    void erase_backward();
    // Delete: the selection, or the unit after the caret.
    void erase_forward();
    // Replaces everything; the caret goes to the end.
    void set_text(std::u16string text);

private:
    // Removes the selection if there is one; true when it did.
    bool erase_selection();

    std::u16string text_;
    std::size_t caret_ = 0;
    // The other end of the selection; equal to caret_ when nothing is selected.
    std::size_t anchor_ = 0;
};

}  // namespace switcher
