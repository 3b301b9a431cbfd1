#include "typing/correction_engine.h"

#include "actions/key_sequences.h"
#include "hooks/virtual_keys.h"
#include "layouts/layout_classifier.h"
#include "layouts/layout_service.h"
#include "layouts/sort_order.h"
#include "lib/core_api.h"
#include "typing/char_classes.h"
#include "typing/desktop.h"
#include "typing/key_classes.h"
#include "typing/shift_gestures.h"
#include "util/text_conversion.h"

#include <algorithm>
#include <limits>

namespace typing {

namespace {

namespace vk = switcher::vk;
using libkeyboard::input_source_ptr;

// Longer renderings are not words.
constexpr std::size_t longest_judged_word = 30;
// Mixed tokens this long are judged as tokens even when not typed right after a Tab.
constexpr std::size_t token_length = 16;
// A text the model does not know is written only when the text typed scores at most minus this
// (three letter sequences typical of the other layout: a name or a rare word typed with the
// wrong layout on), and the text written at least minus the other: a few weak sequences at most,
// as in "её мо", which a dead key that swallowed the space makes of "t^vj" with the German layout.
constexpr std::int32_t unknown_target_evidence = 18;
constexpr std::int32_t unknown_target_doubt = 36;
// Once the word has ended it is judged whole: a text to write with no letter sequence against it
// at all needs only two against the text typed ("/προψ " for "/proc ", "μκνοδ " for "mknod ").
constexpr std::int32_t unknown_target_evidence_at_end = 12;

// The renderings of the word in progress, kept between keys so that a keystroke renders without
// allocating once the buffers have grown. Only the key routine uses them, on the main thread, and
// nothing it calls renders into them again.
struct renderings {
    std::wstring current;
    std::wstring other;
    std::string utf8;
};

renderings& scratch() {
    static renderings buffers;
    return buffers;
}

bool same_layout(const input_source_ptr& a, const input_source_ptr& b) {
    return a == b || (a && b && a->hkl() == b->hkl());
}

bool is_down(const switcher::KeyEvent& key) { return key.transition == switcher::transition_kind::down; }

bool same_focus(const smarttype_state& state, const switcher::KeyEvent& key) {
    if (state.process_id != key.process_id || state.windows.size() != key.windows.size()) return false;
    return std::all_of(state.windows.begin(), state.windows.end(), [&](auto window) { return key.windows.contains(window); });
}

bool has_letter(std::wstring_view text) {
    return std::any_of(text.begin(), text.end(), [](wchar_t c) { return is_letter(c); });
}

bool ends_line(std::wstring_view text) {
    return !text.empty() && (text.back() == L'\r' || text.back() == L'\n' || text.back() == L'\t');
}

bool is_token(const smarttype_state& state, const std::wstring& text) {
    return (state.after_tab || text.size() >= token_length) && switcher::LayoutClassifier::is_mixed_token(text);
}

struct correction {
    std::wstring erase;
    std::wstring type;
    input_source_ptr from;
    input_source_ptr to;
    bool fix = false;
};

// The capital fix's form of a word: "HEllo " becomes "Hello ".
std::wstring lower_second_capital(const std::wstring& word, const switcher::LanguagePair& pair) {
    if (word.size() < 3 || !is_upper(word[0]) || !is_upper(word[1]) || !is_lower(word[2])) return word;
    if (!switcher::LayoutClassifier::allows_capital_fix(word, pair)) return word;
    std::wstring fixed = word;
    for (std::size_t i = 1; i < fixed.size(); ++i) fixed[i] = to_lower(fixed[i]);
    // Only a slip of the Shift key is mended: "HEllo" becomes a word, "TZif" or "KReclaimable"
    // lowered is none and was meant as typed.
    if (!switcher::LayoutClassifier::is_known_word(fixed, pair)) return word;
    return fixed;
}

// Two letters or more, every one a capital.
bool is_capital_run(std::wstring_view text) {
    std::size_t letters = 0;
    for (const wchar_t c : text) {
        if (!is_letter(c)) continue;
        if (!is_upper(c)) return false;
        ++letters;
    }
    return letters >= 2;
}

// What a switch away from the current layout comes to, once the model has chosen the other one.
enum class switch_weighing { go, keep, hold };

// A correction needs evidence for the text it writes, not only against the text it replaces:
// the other rendering must be a known word (or word start) of its language. Names,
// transliterations, acronyms and abbreviations are no word of either language; turning them
// into a rendering that is none either is the worst mistake a switcher makes. A word that is a
// known word with both layouts ("Αν", "An") follows the field, or waits for the phrase at its
// end. Against several kept words of the current language only strong evidence switches.
switch_weighing weigh_switch(const smarttype_state& state, const switcher::LanguagePair& languages,
                             const std::wstring& current, const std::wstring& target,
                             const std::string& current_language, const std::string& target_language, bool word_end) {
    using switcher::evidence_kind;
    const switcher::word_evidence target_evidence = switcher::LayoutClassifier::judge_word(target, languages);
    const switcher::word_evidence current_evidence = switcher::LayoutClassifier::judge_word(current, languages);
    // Evidence for the target: a known word or word start; or, for a text the model knows too
    // little of (a rare word, a name typed with the wrong layout on), no letter sequence that
    // speaks against the target while several speak against the text typed.
    const bool target_known = target_evidence.kind == evidence_kind::known;
    const bool target_plausible = target_evidence.kind == evidence_kind::scored &&
                                  target_evidence.score >= -unknown_target_doubt &&
                                  current_evidence.kind == evidence_kind::scored &&
                                  current_evidence.score <= -(word_end && target_evidence.score == 0
                                                                  ? unknown_target_evidence_at_end
                                                                  : unknown_target_evidence);
    if (!target_known && !target_plausible) return switch_weighing::keep;
    const int for_current = state.field.support(current_language);
    const int for_target = state.field.support(target_language);
    // Acronyms and Roman numerals are written in capitals and are no word of either language
    // ("ΤΕΑΜ" is no English "TEAM" here, "III" no Russian "ШШШ"); a word typed in capitals with
    // the wrong layout on still shows the letter sequences of the other layout. So does an
    // acronym of the field's language typed with the wrong layout on, only less: "ICMP" among
    // English words typed with the Greek layout is "ΙΨΜΠ", one sequence no Greek word has. There
    // a known word of the field's language with any evidence against the text typed switches; a
    // run with none ("ΝΑΤΟ", "III") stays, whatever the field.
    const bool field_acronym = target_known && current_evidence.score < 0 && for_target >= field_context::several;
    if (is_capital_run(current) && current_evidence.score > -field_context::strong_evidence && !field_acronym) {
        return switch_weighing::keep;
    }
    if (current_evidence.kind == evidence_kind::known) {
        if (for_target >= field_context::several) return switch_weighing::go;
        if (!word_end || for_current >= field_context::several) return switch_weighing::keep;
        return switch_weighing::hold;
    }
    if (for_current >= field_context::several && current_evidence.score > -field_context::strong_evidence) {
        return switch_weighing::keep;
    }
    return switch_weighing::go;
}

// The ended word stays as `text` in `language`: it counts for the field when the model knows it
// there and not its other rendering.
void keep_in_field(smarttype_state& state, const switcher::LanguagePair& languages, const std::wstring& text,
                   const std::wstring& other_text, const std::string& language) {
    if (state.field.word_counted) return;
    using switcher::evidence_kind;
    const bool evidence = switcher::LayoutClassifier::judge_word(text, languages).kind == evidence_kind::known &&
                          switcher::LayoutClassifier::judge_word(other_text, languages).kind != evidence_kind::known;
    state.field.keep_word(language, evidence);
}

// Steps 4 to 7 of the key routine: focus, expected layout, whether correction is on, the pair.
// Nothing when the routine goes on; else its answer.
std::optional<bool> prepare(smarttype_state& state, const switcher::KeyEvent& key, input_source_ptr& other) {
    if (!same_focus(state, key)) {
        state.field.clear();
        state.correction_undone = false;
        state.manual_switch = false;
        state.expected_layout.reset();
        state.reset_word();
    }
    state.process_id = key.process_id;
    state.windows = key.windows;

    if (state.expected_layout) {
        const libkeyboard::hkl_t expected = state.expected_layout->hkl();
        const bool same_language = key.layout != 0 && expected != 0 &&
                                   libkeyboard::language_id_of(key.layout) == libkeyboard::language_id_of(expected);
        if (key.layout == expected || same_language || is_shortcut(key)) {
            state.expected_layout.reset();
        } else if (is_down(key) && type_in_expected_layout(state, key)) {
            return false;
        }
    }

    if (!state.auto_enabled || state.app_excluded) {
        state.reset_word();
        return true;
    }

    const auto service = switcher::get_layout_service();
    auto& pair = state.language_pair;
    if (!(pair.first && pair.second && service->is_installed(pair.first->hkl()) && service->is_installed(pair.second->hkl()))) {
        pair = choose_language_pair(switcher::LayoutClassifier::supported_pairs()).value_or(language_pair{});
    }
    if (state.switched_layout && !same_layout(state.switched_layout, state.current_layout)) {
        state.current_layout = state.switched_layout;
    } else if (state.expected_layout && !same_layout(state.expected_layout, state.current_layout)) {
        // The window has not picked up the layout the program switched to, and its keys are
        // being typed in that layout for it: the word on screen is that layout's. Judging it by
        // the window's old layout would correct it a second time and switch on past it.
        state.current_layout = state.expected_layout;
    }
    if (!pair.first || !pair.second || !state.current_layout) {
        state.reset_word();
        return true;
    }
    const bool current_is_first = same_layout(pair.first, state.current_layout);
    if (!current_is_first && !same_layout(pair.second, state.current_layout)) {
        state.reset_word();
        return true;
    }
    other = current_is_first ? pair.second : pair.first;
    return std::nullopt;
}

}  // namespace

input_source_ptr next_layout(const std::vector<input_source_ptr>& layouts, const input_source_ptr& layout) {
    if (!layout) return nullptr;
    for (std::size_t i = 0; i < layouts.size(); ++i) {
        if (same_layout(layouts[i], layout)) return layouts[(i + 1) % layouts.size()];
    }
    return nullptr;
}

bool handle_key(smarttype_state& state, const switcher::KeyEvent& key, const action_sink& sink,
                switcher::LayoutClassifier& classifier) {
    const bool down = is_down(key);
    const std::uint32_t code = key.vk_code;

    // The Left Ctrl the system sends around a layout switch must not end a tap that switched.
    if (state.shift_gesture.state == shift_gesture::tapped_switched && code == vk::lcontrol) return true;

    if (!down) {
        if (code == vk::tab) {
            state.after_tab = true;
        } else if (code == vk::return_key || code == vk::space || code == vk::left || code == vk::right || code == vk::up ||
                   code == vk::down) {
            state.after_tab = false;
        }
    }

    if (const auto answer = shift_gesture_steps(state, key, sink)) return *answer;

    input_source_ptr other;
    if (const auto answer = prepare(state, key, other)) return *answer;

    const language_pair pair = state.language_pair;
    renderings& text = scratch();
    state.current_layout->render_scan_keys(state.word_keys, text.current);
    other->render_scan_keys(state.word_keys, text.other);
    const std::wstring& t_cur = text.current;
    const std::wstring& t_other = text.other;
    const switcher::LanguagePair languages{pair.first->language(), pair.second->language()};

    if (state.word_autofixed && !state.correction_undone && code != vk::back) state.fixed_text = t_cur;
    state.correction_watch.observe(t_cur);

    if (code == vk::back && down) {
        const bool learnable = switcher::LayoutClassifier::is_learnable_word(state.fixed_text, languages);
        if (t_cur.empty() && state.word_autofixed) {
            if (learnable) {
                // The user erased the whole correction: put the layout back and watch whether
                // the replaced word is typed again.
                state.correction_watch.set_phase(correction_watch::retyping);
                state.correction_undone = true;
                state.manual_switch = false;
                state.word_autofixed = false;
                switch_to_layout(state, sink, other);
            } else {
                state.correction_watch.set_phase(correction_watch::idle);
            }
        } else if (!learnable) {
            state.correction_watch.set_phase(correction_watch::idle);
        }
    }

    const auto typed = state.current_layout->char_for_scan_key(keystroke_of(key));
    const bool line_key = code == vk::return_key || code == vk::tab;
    const bool trigger = down ? line_key : !line_key;
    if (!typed || !trigger || code == vk::back) return true;

    // A word was judged on the white space that ended it; separators typed after that space
    // ("ты -") are no part of it and do not judge it again.
    if (t_cur.size() > 1 && std::any_of(t_cur.begin(), t_cur.end() - 1, is_white_space)) return true;

    const wchar_t last = t_cur.empty() ? L'\0' : t_cur.back();
    const bool punct_end = !t_cur.empty() && is_punctuation(last) && last != L'-' && last != L'_' && last != L'+';
    const bool word_end = (!t_cur.empty() && is_separator(last)) || punct_end;
    if (word_end) state.correction_watch.maybe_ready();

    if (state.correction_undone &&
        (std::wstring_view(state.fixed_text).starts_with(t_other) || std::wstring_view(t_other).starts_with(state.fixed_text)))
        return true;
    sysutil::assign_utf8(text.utf8, t_cur);
    if (!core_word_ready(text.utf8.c_str())) return true;
    if (t_cur.size() > longest_judged_word) return true;
    if (state.token_fixed || state.manual_switch) return true;

    const bool current_is_first = same_layout(pair.first, state.current_layout);
    const std::wstring& t1 = current_is_first ? t_cur : t_other;
    const std::wstring& t2 = current_is_first ? t_other : t_cur;
    const std::string current_language = state.current_layout->language();
    correction fix;
    const auto decide_for_first = [&] { fix.from = pair.second, fix.erase = t2, fix.to = pair.first, fix.type = t1; };
    const auto decide_for_second = [&] { fix.from = pair.first, fix.erase = t1, fix.to = pair.second, fix.type = t2; };

    if (is_token(state, t1) && code != vk::tab) {
        if (current_language != languages.first) {
            state.pending_phrase.clear();
            decide_for_first();
            fix.fix = true;
            state.token_fixed = true;
        }
    } else if (is_token(state, t2) && code != vk::tab) {
        if (current_language != languages.second) {
            state.pending_phrase.clear();
            decide_for_second();
            fix.fix = true;
            state.token_fixed = true;
        }
    } else {
        const switcher::CandidatePair candidates{{languages.first, t1}, {languages.second, t2}};
        const auto verdict = classifier.classify(candidates);
        const std::string& other_language = current_is_first ? languages.second : languages.first;
        if (verdict.kind == switcher::verdict_kind::conflict && word_end &&
            state.field.support(other_language) >= field_context::several && t1 != t2) {
            // A word of both languages in a field written in the other one is that one's.
            if (current_is_first) {
                decide_for_second();
            } else {
                decide_for_first();
            }
            fix.fix = true;
            state.undecided_word = false;
        } else if (verdict.kind == switcher::verdict_kind::conflict && word_end &&
                   state.field.support(current_language) >= field_context::several) {
            // And in a field written in this one, it stays, without waiting for the phrase.
            state.undecided_word = false;
        } else if (verdict.kind == switcher::verdict_kind::conflict) {
            state.undecided_word = true;
            state.phrase_open = true;
        } else if (verdict.kind == switcher::verdict_kind::decided) {
            // Keys that type the same text with both layouts ("-", "1"), or no letter with the
            // layout on (")" is "=" with the German layout), tell nothing of the layout the user
            // meant: a verdict on them switches nothing. Marks alone are what the user meant to
            // type: a Greek question mark after a space is no English "q", a comma after a
            // quote the keyboard has no key for no Russian "б".
            const bool telling = t1 != t2 && has_letter(t_cur);
            fix.fix = verdict.language != current_language && telling;
            if (verdict.language == languages.first) {
                decide_for_first();
            } else if (verdict.language == languages.second) {
                decide_for_second();
            }
            if (fix.fix && !classifier.remembers(candidates)) {
                const switch_weighing weighing = weigh_switch(state, languages, t_cur, fix.type, current_language,
                                                              verdict.language, word_end);
                fix.fix = weighing == switch_weighing::go;
                if (weighing == switch_weighing::hold) {
                    state.undecided_word = true;
                    state.phrase_open = true;
                }
            }
        }
    }

    if (word_end && !switcher::LayoutClassifier::is_mixed_token(t1) && !switcher::LayoutClassifier::is_mixed_token(t2)) {
        const std::wstring fixed = lower_second_capital(fix.type, languages);
        if (fixed != fix.type && !state.undecided_word && !punct_end) {
            // A word in the right layout keeps it; a word going to the other layout still
            // switches there.
            if (!fix.fix) fix.from = fix.to = state.current_layout;
            fix.fix = true;
            fix.type = fixed;
        }
    }
    if (!fix.fix || !fix.from || !fix.to) {
        if (word_end) keep_in_field(state, languages, t_cur, t_other, current_language);
        return true;
    }
    if (word_end && fix.from == fix.to) {
        keep_in_field(state, languages, t_cur, t_other, current_language);
    } else if (word_end) {
        // A switch wrote a known word of the other language for a text that is none of this one.
        state.field.keep_word(fix.to->language(), true);
    }

    if (down && !fix.erase.empty() && !fix.type.empty()) {
        // Enter and Tab have not reached the window yet: they are typed again after the text.
        fix.erase.pop_back();
        fix.type.pop_back();
    }

    if (!state.pending_phrase.empty()) {
        const std::wstring phrase = fix.to->translate_text(state.pending_phrase, fix.from.get());
        if (!phrase.empty()) {
            fix.erase.insert(0, state.pending_phrase);
            fix.type.insert(0, phrase);
            state.pending_phrase = state.phrase_open ? phrase : std::wstring();
        } else {
            // Words the other layout cannot type stay as they are.
            state.pending_phrase.clear();
        }
    }

    if (!state.word_keys.empty() && !fix.erase.empty()) {
        // A dead key waiting for its base has put nothing on the screen yet.
        const auto dead = fix.from->key_for_scan_key(state.word_keys.back());
        if (dead && fix.from->is_dead_key(*dead)) fix.erase.pop_back();
    }

    switcher::fix_mistyped_layout_action action;
    action.erase_text = std::move(fix.erase);
    action.type_text = std::move(fix.type);
    action.from = fix.from->hkl();
    action.to = fix.to->hkl();
    sink(&action);
    if (!action.delivered) {
        // The system refused the keys: the word stands as typed, and the key that ended it goes
        // through as the user pressed it.
        state.pending_phrase.clear();
        return true;
    }
    state.switched_layout = fix.to;
    state.expected_layout = fix.to;

    if (line_key) {
        const auto builder = current_desktop().new_input_builder();
        sysutil::press(*builder, static_cast<std::uint16_t>(code));
        builder->send();
        return false;
    }
    return true;
}

void switch_to_layout(smarttype_state& state, const action_sink& sink, const input_source_ptr& to) {
    switcher::switch_layout_action change;
    change.from = state.current_layout->hkl();
    change.to = to->hkl();
    sink(&change);
    state.current_layout = to;
    state.switched_layout = to;
    state.expected_layout = to;
}

bool type_in_expected_layout(smarttype_state& state, const switcher::KeyEvent& key) {
    const std::uint32_t code = key.vk_code;
    if (code == vk::back || code == vk::return_key || code == vk::tab || is_navigation_key(code)) return false;
    const libkeyboard::KeyStroke stroke = keystroke_of(key);
    const auto expected = state.expected_layout->char_for_scan_key(stroke);
    if (!expected || is_control(*expected)) return false;
    const auto actual = libkeyboard::get_input_source(key.layout)->char_for_scan_key(stroke);
    if (actual && *actual == *expected) return false;

    const bool left_shift = state.is_held(vk::lshift);
    const bool right_shift = state.is_held(vk::rshift);
    const auto builder = current_desktop().new_input_builder();
    if (left_shift) builder->key_up(vk::lshift);
    if (right_shift) builder->key_up(vk::rshift);
    sysutil::press_unicode(*builder, static_cast<char16_t>(*expected));
    if (left_shift) builder->key_down(vk::lshift);
    if (right_shift) builder->key_down(vk::rshift);
    builder->send();
    return true;
}

std::optional<language_pair> choose_language_pair(const std::set<std::string>& names) {
    const auto service = switcher::get_layout_service();
    const auto layouts = service->layouts();
    const auto order = service->sort_order();
    const auto position = [&](const input_source_ptr& layout) -> std::int64_t {
        const auto found = order.find(switcher::sort_key_of_language(libkeyboard::language_id_of(layout->hkl())));
        return found == order.end() ? 0 : found->second;
    };
    std::optional<language_pair> best;
    std::int64_t best_rank = std::numeric_limits<std::int64_t>::max();
    for (std::size_t i = 0; i < layouts.size(); ++i) {
        for (std::size_t j = i; j < layouts.size(); ++j) {
            const std::string a = layouts[i]->language();
            const std::string b = layouts[j]->language();
            if (!names.contains(b + "-" + a) && !names.contains(a + "-" + b)) continue;
            const std::int64_t rank = position(layouts[i]) + position(layouts[j]);
            if (rank < best_rank) {
                best_rank = rank;
                best = language_pair{layouts[i], layouts[j]};
            }
        }
    }
    return best;
}

void click_step(smarttype_state& state, const switcher::MouseEvent& click) {
    if (click.transition != switcher::transition_kind::down) return;
    state.undecided_word = false;
    state.phrase_open = false;
    state.pending_phrase.clear();
    state.correction_undone = false;
    state.manual_switch = false;
    state.expected_layout.reset();
    state.reset_word();
    state.field.clear();
    state.shift_gesture.state = shift_gesture::idle;
    state.after_tab = true;
    state.correction_watch.maybe_ready();
}

void correction_feedback_step(smarttype_state& state, const switcher::fix_mistyped_layout_action& fix) {
    state.word_autofixed = true;
    state.correction_undone = false;
    state.manual_switch = false;
    state.fixed_text.assign(trim(fix.type_text));
    state.correction_watch.set_phase(correction_watch::watching);
    state.correction_watch.replaced.assign(trim(fix.erase_text));
    state.current_layout = libkeyboard::get_input_source(fix.to);
}

void word_end_step(smarttype_state& state) {
    if (!state.history.empty()) {
        const std::wstring& last = state.history.back();
        if (state.phrase_open && !has_letter(last)) state.undecided_word = true;
        if (ends_line(last)) state.undecided_word = false;
    }
    if (state.undecided_word) {
        if (!state.history.empty()) {
            std::wstring_view last = state.history.back();
            if (last.ends_with(L'-')) last.remove_suffix(1);
            state.hold_back_word(last);
        }
    } else {
        state.phrase_open = false;
        state.pending_phrase.clear();
    }
    state.undecided_word = false;
    state.correction_undone = false;
    state.manual_switch = false;
    state.reset_word();
    state.correction_watch.maybe_ready();
}

void learning_step(smarttype_state& state, switcher::LayoutClassifier& classifier) {
    if (!state.auto_enabled || state.app_excluded || state.correction_watch.phase != correction_watch::ready) return;
    const auto& pair = state.language_pair;
    if (!pair.first || !pair.second || !state.current_layout) return;
    const input_source_ptr other = same_layout(pair.first, state.current_layout) ? pair.second : pair.first;
    const std::wstring& retyped = state.correction_watch.retyped;
    const std::wstring alternative = other->translate_text(retyped, state.current_layout.get());
    classifier.learn({other->language(), state.current_layout->language()}, retyped, alternative);
    state.correction_watch.set_phase(correction_watch::idle);
}

}  // namespace typing
