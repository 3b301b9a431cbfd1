#include "word_decider.h"

#include "layouts/layout_classifier.h"
#include "lib/core_api.h"
#include "util/text_conversion.h"
#include "util/unicode_text.h"

#include <utf8proc.h>

#include <algorithm>
#include <cwctype>
#include <limits>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace velmora_tool {

namespace {

using libkeyboard::input_source;
using libkeyboard::input_source_ptr;
using libkeyboard::KeyStroke;

constexpr std::uint32_t vk_back = 0x08;
constexpr std::uint32_t vk_tab = 0x09;
constexpr std::uint32_t vk_return = 0x0D;
constexpr std::uint32_t vk_space = 0x20;

// The space bar is the same key on every keyboard.
constexpr KeyStroke space_bar{0x39, 0, 0};

// The engine's words are longer than this only when they are not words.
constexpr std::size_t longest_judged_word = 30;

// Mixed tokens shorter than this are judged as tokens only right after a Tab.
constexpr std::size_t token_length = 16;

char32_t code_point(wchar_t c) { return static_cast<char32_t>(static_cast<std::make_unsigned_t<wchar_t>>(c)); }

utf8proc_category_t category(wchar_t c) {
    const char32_t point = code_point(c);
    if (point > 0x10FFFF) return UTF8PROC_CATEGORY_CN;
    return static_cast<utf8proc_category_t>(utf8proc_category(static_cast<utf8proc_int32_t>(point)));
}

bool is_ascii_space(wchar_t c) { return c == L' ' || (c >= L'\t' && c <= L'\r'); }

// A word ends at white space and at a hyphen.
bool is_separator(wchar_t c) { return c == L'-' || is_ascii_space(c); }

bool is_control(wchar_t c) { return code_point(c) < 0x20 || (code_point(c) >= 0x7F && code_point(c) < 0xA0); }

bool is_letter(wchar_t c) {
    switch (category(c)) {
    case UTF8PROC_CATEGORY_LU: case UTF8PROC_CATEGORY_LL: case UTF8PROC_CATEGORY_LT:
    case UTF8PROC_CATEGORY_LM: case UTF8PROC_CATEGORY_LO:
        return true;
    default:
        return false;
    }
}

// ASCII punctuation as the classic locale has it ($, +, < ... included), and beyond ASCII the
// Unicode punctuation classes (the program runs with Unicode character tables on Windows).
bool is_punctuation(wchar_t c) {
    if (code_point(c) < 0x80) return c > L' ' && c < 0x7F && !std::iswalnum(static_cast<wint_t>(c));
    switch (category(c)) {
    case UTF8PROC_CATEGORY_PC: case UTF8PROC_CATEGORY_PD: case UTF8PROC_CATEGORY_PS: case UTF8PROC_CATEGORY_PE:
    case UTF8PROC_CATEGORY_PI: case UTF8PROC_CATEGORY_PF: case UTF8PROC_CATEGORY_PO:
        return true;
    default:
        return false;
    }
}

wchar_t to_lower(wchar_t c) {
    const char32_t point = code_point(c);
    if (point > 0x10FFFF) return c;
    const auto lower = static_cast<char32_t>(utf8proc_tolower(static_cast<utf8proc_int32_t>(point)));
    // Where wchar_t is UTF-16 a letter must stay in one unit to keep the word's length.
    if (lower > static_cast<char32_t>(std::numeric_limits<std::make_unsigned_t<wchar_t>>::max())) return c;
    return static_cast<wchar_t>(lower);
}

bool same_layout(const input_source_ptr& a, const input_source* b) { return a && b && a->hkl() == b->hkl(); }

std::uint32_t virtual_key(const input_source& layout, KeyStroke scan_key) {
    const auto key = layout.key_for_scan_key(scan_key);
    return key ? key->code : 0;
}

}  // namespace

word_decider::word_decider(layout_pair pair) : pair_(std::move(pair)) {
    if (!pair_.first || !pair_.second || !pair_.first->is_loaded() || !pair_.second->is_loaded()) {
        throw std::invalid_argument("word_decider needs two loaded layouts");
    }
    lang1_ = pair_.first->language();
    lang2_ = pair_.second->language();
    reset();
}

void word_decider::reset() {
    window_.clear();
    window_layout_ = pair_.first;
    pending_dead_char_.reset();
    corrections_ = 0;
    current_layout_ = pair_.first;
    word_keys_.clear();
    last_history_.clear();
    has_history_ = false;
    after_tab_ = false;
    token_fixed_ = false;
    undecided_word_ = false;
    phrase_open_ = false;
    pending_phrase_.clear();
    reset_word();
}

void word_decider::set_layout(libkeyboard::input_source_ptr layout) {
    if (layout) window_layout_ = std::move(layout);
}

void word_decider::press(KeyStroke scan_key) {
    // Key-down: the typing model, then the engine; the window gets the character if it passes.
    const std::uint32_t down_vk = virtual_key(*window_layout_, scan_key);
    track_word_end(scan_key);
    record_key(scan_key, down_vk);
    if (handle_key(scan_key, down_vk, true)) type_into_window(scan_key);
    // Key-up: only the engine looks at it.
    current_layout_ = window_layout_;
    handle_key(scan_key, virtual_key(*window_layout_, scan_key), false);
}

void word_decider::insert(std::wstring_view text) {
    flush_dead_char();
    window_.append(text);
    // Nothing the program saw connects the next keys to the word before: it starts afresh.
    word_keys_.clear();
    has_history_ = false;
    last_history_.clear();
    undecided_word_ = false;
    phrase_open_ = false;
    pending_phrase_.clear();
    token_fixed_ = false;
    reset_word();
}

std::wstring word_decider::decide(const libkeyboard::key_strokes& word_keys, const input_source_ptr& active) {
    reset();
    set_layout(active);
    for (const KeyStroke key : word_keys) press(key);
    press(space_bar);
    std::wstring text = window_;
    if (!text.empty() && text.back() == L' ') text.pop_back();
    return text;
}

// A key that types a character after a separator starts the next word: the finished word goes
// to the history and its end is handled before the key is recorded.
void word_decider::track_word_end(KeyStroke key) {
    current_layout_ = window_layout_;
    const auto c = current_layout_->char_for_scan_key(key);
    if (!c || word_keys_.empty()) return;
    const std::wstring text = current_layout_->text_for_scan_keys(word_keys_);
    if (text.empty() || !is_separator(text.back()) || is_separator(*c) || is_control(*c)) return;
    last_history_ = text;
    has_history_ = true;
    // A hyphen ends a word but belongs to the next one too.
    const std::optional<KeyStroke> hyphen = text.back() == L'-' ? std::optional(word_keys_.back()) : std::nullopt;
    word_keys_.clear();
    if (hyphen) word_keys_.push_back(*hyphen);
    word_ended();
}

void word_decider::record_key(KeyStroke key, std::uint32_t vk) {
    const auto c = current_layout_->char_for_scan_key(key);
    if (!c) return;
    if (*c == L'\r' || *c == L'\n') {
        has_history_ = false;
        last_history_.clear();
    }
    if (vk == vk_back) {
        if (!word_keys_.empty()) word_keys_.pop_back();
    } else {
        word_keys_.push_back(key);
    }
}

// The phrase: a word left undecided joins the words held back; any other word ends the phrase.
void word_decider::word_ended() {
    if (has_history_) {
        const bool has_letter = std::any_of(last_history_.begin(), last_history_.end(), is_letter);
        if (!has_letter && phrase_open_) undecided_word_ = true;
        const wchar_t last = last_history_.empty() ? L'\0' : last_history_.back();
        if (last == L'\r' || last == L'\n' || last == L'\t') undecided_word_ = false;
    }
    if (undecided_word_) {
        if (has_history_) {
            std::wstring_view text = last_history_;
            if (!text.empty() && text.back() == L'-') text.remove_suffix(1);
            pending_phrase_.append(text);
        }
    } else {
        phrase_open_ = false;
        pending_phrase_.clear();
    }
    undecided_word_ = false;
    // A word corrected as a mixed token stops corrections until it ends, not for the rest of the
    // session.
    token_fixed_ = false;
    reset_word();
}

void word_decider::reset_word() {
    word_autofixed_ = false;
    switched_layout_.reset();
}

std::uint8_t word_decider::pick(const std::wstring& first, const std::wstring& second) const {
    const std::string first_utf8 = sysutil::to_utf8(first);
    const std::string second_utf8 = sysutil::to_utf8(second);
    const CandidateText items[2] = {{first_utf8.c_str(), lang1_.c_str(), lang2_.c_str()},
                                    {second_utf8.c_str(), lang1_.c_str(), lang2_.c_str()}};
    return core_pick_candidate(items, 2);
}

bool word_decider::handle_key(KeyStroke key, std::uint32_t vk, bool down) {
    if (!down) {
        if (vk == vk_tab) after_tab_ = true;
        if (vk == vk_return || vk == vk_space) after_tab_ = false;
    }
    if (switched_layout_ && !same_layout(switched_layout_, current_layout_.get())) current_layout_ = switched_layout_;
    const bool current_is_first = same_layout(pair_.first, current_layout_.get());
    if (!current_is_first && !same_layout(pair_.second, current_layout_.get())) {
        reset_word();
        return true;
    }

    const bool enter_or_tab = vk == vk_return || vk == vk_tab;
    const bool trigger = down ? enter_or_tab : !enter_or_tab;
    if (!trigger || vk == vk_back || !current_layout_->char_for_scan_key(key)) return true;

    // The current layout is one of the pair: its rendering is also t1 or t2.
    const std::wstring typed = current_layout_->text_for_scan_keys(word_keys_);
    const bool punct_end = !typed.empty() && is_punctuation(typed.back()) && typed.back() != L'-' &&
                           typed.back() != L'_' && typed.back() != L'+';
    const bool word_end = !typed.empty() && (is_separator(typed.back()) || punct_end);

    if (!core_word_ready(sysutil::to_utf8(typed).c_str())) return true;
    if (typed.size() > longest_judged_word || token_fixed_) return true;

    const std::wstring t1 = current_is_first ? typed : pair_.first->text_for_scan_keys(word_keys_);
    const std::wstring t2 = current_is_first ? pair_.second->text_for_scan_keys(word_keys_) : typed;
    const std::uint8_t verdict = pick(t1, t2);
    const auto is_token = [&](const std::wstring& t) {
        return (after_tab_ || t.size() >= token_length) && switcher::LayoutClassifier::is_mixed_token(t);
    };
    const std::string current_language = current_layout_->language();

    fix_action fix;
    bool fixing = false;
    const auto choose = [&](bool first_meant) {
        fix.erase = first_meant ? t2 : t1;
        fix.type = first_meant ? t1 : t2;
        fix.from = first_meant ? pair_.second : pair_.first;
        fix.to = first_meant ? pair_.first : pair_.second;
    };
    if (is_token(t1) && vk != vk_tab) {
        if (current_language != lang1_) {
            pending_phrase_.clear();
            choose(true);
            fixing = token_fixed_ = true;
        }
    } else if (is_token(t2) && vk != vk_tab) {
        if (current_language != lang2_) {
            pending_phrase_.clear();
            choose(false);
            fixing = token_fixed_ = true;
        }
    } else if (verdict == CORE_PICK_CONFLICT) {
        undecided_word_ = phrase_open_ = true;
    } else if (verdict == CORE_PICK_FIRST || verdict == CORE_PICK_SECOND) {
        const bool first_meant = verdict == CORE_PICK_FIRST;
        fixing = (first_meant ? lang1_ : lang2_) != current_language;
        choose(first_meant);
    }

    // "HEllo " typed in the right layout becomes "Hello ".
    if (word_end && !switcher::LayoutClassifier::is_mixed_token(t1) && !switcher::LayoutClassifier::is_mixed_token(t2)) {
        std::wstring fixed = fix.type;
        if (fixed.size() >= 3 && aux::is_upper_char(code_point(fixed[0])) && aux::is_upper_char(code_point(fixed[1])) &&
            aux::is_lower_char(code_point(fixed[2])) &&
            switcher::LayoutClassifier::allows_capital_fix(fixed, {lang1_, lang2_})) {
            std::transform(fixed.begin() + 1, fixed.end(), fixed.begin() + 1, to_lower);
        }
        if (fixed != fix.type && !undecided_word_ && !punct_end) {
            fixing = true;
            fix.type = std::move(fixed);
            fix.from = current_layout_;
            fix.to = current_layout_;
        }
    }
    if (!fixing) return true;

    // Enter and Tab are not in the window yet: they follow the corrected text.
    if (down && !fix.erase.empty() && !fix.type.empty()) {
        fix.erase.pop_back();
        fix.type.pop_back();
    }
    if (!pending_phrase_.empty()) {
        const std::wstring phrase = fix.to->translate_text(pending_phrase_, fix.from.get());
        // Words held back in a layout the keys cannot be found in stay as they are: erasing them
        // without retyping them would lose them.
        if (!phrase.empty()) {
            fix.erase.insert(0, pending_phrase_);
            fix.type.insert(0, phrase);
        }
        pending_phrase_ = phrase_open_ ? phrase : std::wstring();
    }
    // A dead key has put nothing into the window yet.
    if (!word_keys_.empty() && !fix.erase.empty()) {
        const auto last = fix.from->key_for_scan_key(word_keys_.back());
        if (last && fix.from->is_dead_key(*last)) fix.erase.pop_back();
    }
    apply(fix);
    switched_layout_ = fix.to;

    if (enter_or_tab) {
        type_into_window(key);
        return false;
    }
    return true;
}

void word_decider::apply(const fix_action& fix) {
    pending_dead_char_.reset();
    window_.erase(window_.size() - std::min(fix.erase.size(), window_.size()));
    window_.append(fix.type);
    window_layout_ = fix.to;
    ++corrections_;
    // The correction comes back to the engine as its own event.
    word_autofixed_ = true;
    current_layout_ = fix.to;
}

void word_decider::type_into_window(KeyStroke key) {
    const auto c = window_layout_->char_for_scan_key(key);
    if (!c) return;
    const auto vk = window_layout_->key_for_scan_key(key);
    if (vk && window_layout_->is_dead_key(*vk)) {
        flush_dead_char();
        pending_dead_char_ = *c;
        return;
    }
    if (pending_dead_char_) {
        const auto composed = window_layout_->compose({*pending_dead_char_, *c});
        if (composed) {
            pending_dead_char_.reset();
            window_.push_back(*composed);
            return;
        }
        flush_dead_char();
    }
    window_.push_back(*c);
}

void word_decider::flush_dead_char() {
    if (pending_dead_char_) window_.push_back(*pending_dead_char_);
    pending_dead_char_.reset();
}

}  // namespace velmora_tool
