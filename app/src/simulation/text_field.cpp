/*
 * Keeps a UTF-16 string with an anchor and a caret, and clamps every position it is given to the
 * text's length. Insert, Backspace and Delete all call erase_selection first, so a selection is
 * removed or replaced before any single unit is touched.
 */
#include "simulation/text_field.h"

#include <algorithm>
#include <utility>

namespace switcher {

text_field::text_field(std::u16string text) { set_text(std::move(text)); }

std::u16string text_field::selected_text() const
{
    // minmax because the caret may sit before the anchor, as after select(5, 2).
    const auto [from, to] = std::minmax(anchor_, caret_);
    return text_.substr(from, to - from);
}

void text_field::select(std::size_t from, std::size_t to)
{
    anchor_ = std::min(from, text_.size());
    caret_ = std::min(to, text_.size());
}

void text_field::place_caret(std::size_t at) { anchor_ = caret_ = std::min(at, text_.size()); }

void text_field::caret_left()
{
    if (has_selection())
        place_caret(std::min(anchor_, caret_));
    else if (caret_ > 0)
        place_caret(caret_ - 1);
}

void text_field::caret_right()
{
    if (has_selection())
        place_caret(std::max(anchor_, caret_));
    else
        place_caret(caret_ + 1);
}

bool text_field::erase_selection()
{
    if (!has_selection())
        return false;
    const auto [from, to] = std::minmax(anchor_, caret_);
    text_.erase(from, to - from);
    anchor_ = caret_ = from;
    return true;
}

void text_field::insert(std::u16string_view text)
{
    erase_selection();
    // erase_selection has moved the caret to the selection's start, so new text replaces the
    // selection.
    text_.insert(caret_, text);
    caret_ += text.size();
    anchor_ = caret_;
}

void text_field::erase_backward()
{
    if (erase_selection() || caret_ == 0)
        return;
    text_.erase(caret_ - 1, 1);
    // With the caret at 3 in "abcd", this erases 'c' and leaves both caret and anchor at 2.
    anchor_ = --caret_;
}

void text_field::erase_forward()
{
    if (erase_selection() || caret_ >= text_.size())
        return;
    // The caret stays put, and the next unit slides under it.
    text_.erase(caret_, 1);
}

void text_field::set_text(std::u16string text)
{
    text_ = std::move(text);
    anchor_ = caret_ = text_.size();
}

}  // namespace switcher
