#include "typing/correction_engine.h"

#include "actions/actions.h"
#include "hooks/virtual_keys.h"
#include "layouts/layout_classifier.h"
#include "layouts/layout_service.h"
#include "layouts/sort_order.h"
#include "lib/core_api.h"
#include "typing/char_classes.h"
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

bool same_layout(const input_source_ptr& a, const input_source_ptr& b) {
    return a == b || (a && b && a->hkl() == b->hkl());
}

bool is_down(const switcher::KeyEvent& key) { return key.transition == switcher::transition_kind::down; }

bool same_focus(const smarttype_state& state, const switcher::KeyEvent& key) {
    if (state.target.process_id != key.process_id || state.target.windows.size() != key.windows.size()) return false;
    return std::all_of(state.target.windows.begin(), state.target.windows.end(), [&](auto window) { return key.windows.contains(window); });
}

bool has_letter(std::u16string_view text) {
    return std::any_of(text.begin(), text.end(), [](char16_t c) { return is_letter(c); });
}

bool ends_line(std::u16string_view text) {
    return !text.empty() && (text.back() == u'\r' || text.back() == u'\n' || text.back() == u'\t');
}

bool is_token(const smarttype_state& state, const std::u16string& text) {
    return (state.after_tab || text.size() >= token_length) && switcher::LayoutClassifier::is_mixed_token(text);
}

struct correction {
    std::u16string erase;
    std::u16string type;
    input_source_ptr from;
    input_source_ptr to;
    bool fix = false;
};

// The capital fix's form of a word: "HEllo " becomes "Hello ".
std::u16string lower_second_capital(const std::u16string& word, const switcher::LanguagePair& pair) {
    if (word.size() < 3 || !is_upper(word[0]) || !is_upper(word[1]) || !is_lower(word[2])) return word;
    if (!switcher::LayoutClassifier::allows_capital_fix(word, pair)) return word;
    std::u16string fixed = word;
    for (std::size_t i = 1; i < fixed.size(); ++i) fixed[i] = to_lower(fixed[i]);
    // Only a slip of the Shift key is mended: "HEllo" becomes a word, "TZif" or "KReclaimable"
    // lowered is none and was meant as typed.
    if (!switcher::LayoutClassifier::is_known_word(fixed, pair)) return word;
    return fixed;
}

// Two letters or more, every one a capital.
bool is_capital_run(std::u16string_view text) {
    std::size_t letters = 0;
    for (const char16_t c : text) {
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
                             const std::u16string& current, const std::u16string& target,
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
void keep_in_field(smarttype_state& state, const switcher::LanguagePair& languages, const std::u16string& text,
                   const std::u16string& other_text, const std::string& language) {
    if (state.field.word_counted) return;
    using switcher::evidence_kind;
    const bool evidence = switcher::LayoutClassifier::judge_word(text, languages).kind == evidence_kind::known &&
                          switcher::LayoutClassifier::judge_word(other_text, languages).kind != evidence_kind::known;
    state.field.keep_word(language, evidence);
}

// The key routine's set-up: the focus, the layout the program expects the target to use, whether
// correction is on, the language pair and the other layout of it (`other`). Nothing when the
// routine goes on; else its answer.
std::optional<bool> prepare_pair(smarttype_state& state, sysutil::desktop& desk, const switcher::KeyEvent& key,
                                 const action_sink& sink, input_source_ptr& other) {
    if (!same_focus(state, key)) {
        state.field.clear();
        state.correction.correction_undone = false;
        state.correction.manual_switch = false;
        state.correction.expected_layout.reset();
        state.reset_word();
    }
    state.target.process_id = key.process_id;
    state.target.windows = key.windows;

    if (state.correction.expected_layout) {
        const libkeyboard::hkl_t expected = state.correction.expected_layout->hkl();
        const bool same_language = key.layout != 0 && expected != 0 &&
                                   libkeyboard::language_id_of(key.layout) == libkeyboard::language_id_of(expected);
        if (key.layout == expected || same_language || is_shortcut(key, desk.settings())) {
            state.correction.expected_layout.reset();
        } else if (is_down(key) && type_in_expected_layout(state, desk, key, sink)) {
            return false;
        }
    }

    if (!state.settings.auto_enabled || state.target.app_excluded) {
        state.reset_word();
        return true;
    }

    const switcher::ILayoutService& service = desk.layout_service();
    auto& pair = state.language_pair;
    if (!(pair.first && pair.second && service.is_installed(pair.first->hkl()) && service.is_installed(pair.second->hkl()))) {
        pair = choose_language_pair(service, switcher::LayoutClassifier::supported_pairs()).value_or(language_pair{});
    }
    if (state.correction.switched_layout && !same_layout(state.correction.switched_layout, state.current_layout)) {
        state.current_layout = state.correction.switched_layout;
    } else if (state.correction.expected_layout && !same_layout(state.correction.expected_layout, state.current_layout)) {
        // The window has not picked up the layout the program switched to, and its keys are
        // being typed in that layout for it: the word on screen is that layout's. Judging it by
        // the window's old layout would correct it a second time and switch on past it.
        state.current_layout = state.correction.expected_layout;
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

// Tab, and a mixed token typed right after it: such a token is judged as a token whatever its
// length (a password or a code pasted into a form field by hand).
void note_tab(smarttype_state& state, const switcher::KeyEvent& key) {
    if (is_down(key)) return;
    const std::uint32_t code = key.vk_code;
    if (code == vk::tab) {
        state.after_tab = true;
    } else if (code == vk::return_key || code == vk::space || code == vk::left || code == vk::right || code == vk::up ||
               code == vk::down) {
        state.after_tab = false;
    }
}

// The word in progress as the routine judges it: rendered with the layout it is typed in and
// with the other layout of the pair, and the same two in the pair's order.
struct word_views {
    const std::u16string& typed;
    const std::u16string& other;
    const std::u16string& first;
    const std::u16string& second;
};

// A correction followed up: while it stands, what the user types is the corrected word; erasing
// all of it with Backspace takes it back (the layout goes back, and the replaced word typed again
// is learned, see learning_step).
void follow_correction(smarttype_state& state, const switcher::KeyEvent& key, const word_views& word,
                       const switcher::LanguagePair& languages, const input_source_ptr& other, const action_sink& sink) {
    const bool backspace = key.vk_code == vk::back;
    if (state.correction.word_autofixed && !state.correction.correction_undone && !backspace) state.correction.fixed_text = word.typed;
    state.correction.watch.observe(word.typed);
    if (!backspace || !is_down(key)) return;
    const bool learnable = switcher::LayoutClassifier::is_learnable_word(state.correction.fixed_text, languages);
    if (word.typed.empty() && state.correction.word_autofixed) {
        if (learnable) {
            state.correction.watch.set_phase(correction_watch::retyping);
            state.correction.correction_undone = true;
            state.correction.manual_switch = false;
            state.correction.word_autofixed = false;
            switch_to_layout(state, sink, other);
        } else {
            state.correction.watch.set_phase(correction_watch::idle);
        }
    } else if (!learnable) {
        state.correction.watch.set_phase(correction_watch::idle);
    }
}

// How the word stands at the key that has it judged.
struct judging_moment {
    // It ended with a separator or a mark.
    bool word_end = false;
    // ... with a mark other than "-", "_" and "+".
    bool punct_end = false;
};

// Whether the key has the word judged: a character key as it comes up, Enter and Tab as they go
// down (before they reach the window), and only a word the model can judge, that the user has
// not taken back and retyped, and that no token rule or manual switch has settled already.
std::optional<judging_moment> judging_moment_of(smarttype_state& state, const switcher::KeyEvent& key,
                                                const word_views& word, std::string& utf8) {
    const std::uint32_t code = key.vk_code;
    const auto typed = state.current_layout->char_for_scan_key(keystroke_of(key));
    const bool line_key = code == vk::return_key || code == vk::tab;
    const bool trigger = is_down(key) ? line_key : !line_key;
    if (!typed || !trigger || code == vk::back) return std::nullopt;

    // A word was judged on the white space that ended it; separators typed after that space
    // ("ты -") are no part of it and do not judge it again.
    const std::u16string& text = word.typed;
    if (text.size() > 1 && std::any_of(text.begin(), text.end() - 1, is_white_space)) return std::nullopt;

    judging_moment moment;
    const char16_t last = text.empty() ? u'\0' : text.back();
    moment.punct_end = !text.empty() && is_punctuation(last) && last != u'-' && last != u'_' && last != u'+';
    moment.word_end = (!text.empty() && is_separator(last)) || moment.punct_end;
    if (moment.word_end) state.correction.watch.maybe_ready();

    if (state.correction.correction_undone &&
        (std::u16string_view(state.correction.fixed_text).starts_with(word.other) || std::u16string_view(word.other).starts_with(state.correction.fixed_text)))
        return std::nullopt;
    sysutil::assign_utf8(utf8, text);
    if (!core_word_ready(utf8.c_str())) return std::nullopt;
    if (text.size() > longest_judged_word) return std::nullopt;
    if (state.correction.token_fixed || state.correction.manual_switch) return std::nullopt;
    return moment;
}

// The model's choice between the two renderings, weighed against the field and the evidence for
// the text a switch would write; a mixed token goes to its layout without asking the model.
correction choose_rendering(smarttype_state& state, const switcher::KeyEvent& key, const word_views& word,
                            const judging_moment& moment, const language_pair& pair,
                            const switcher::LanguagePair& languages, const std::string& current_language,
                            switcher::LayoutClassifier& classifier) {
    const bool current_is_first = same_layout(pair.first, state.current_layout);
    correction fix;
    const auto decide_for_first = [&] { fix.from = pair.second, fix.erase = word.second, fix.to = pair.first, fix.type = word.first; };
    const auto decide_for_second = [&] { fix.from = pair.first, fix.erase = word.first, fix.to = pair.second, fix.type = word.second; };

    if (is_token(state, word.first) && key.vk_code != vk::tab) {
        if (current_language != languages.first) {
            state.phrase.pending_phrase.clear();
            decide_for_first();
            fix.fix = true;
            state.correction.token_fixed = true;
        }
        return fix;
    }
    if (is_token(state, word.second) && key.vk_code != vk::tab) {
        if (current_language != languages.second) {
            state.phrase.pending_phrase.clear();
            decide_for_second();
            fix.fix = true;
            state.correction.token_fixed = true;
        }
        return fix;
    }

    const switcher::CandidatePair candidates{{languages.first, word.first}, {languages.second, word.second}};
    const auto verdict = classifier.classify(candidates);
    const std::string& other_language = current_is_first ? languages.second : languages.first;
    if (verdict.kind == switcher::verdict_kind::conflict && moment.word_end &&
        state.field.support(other_language) >= field_context::several && word.first != word.second) {
        // A word of both languages in a field written in the other one is that one's.
        if (current_is_first) {
            decide_for_second();
        } else {
            decide_for_first();
        }
        fix.fix = true;
        state.phrase.undecided_word = false;
    } else if (verdict.kind == switcher::verdict_kind::conflict && moment.word_end &&
               state.field.support(current_language) >= field_context::several) {
        // And in a field written in this one, it stays, without waiting for the phrase.
        state.phrase.undecided_word = false;
    } else if (verdict.kind == switcher::verdict_kind::conflict) {
        state.phrase.undecided_word = true;
        state.phrase.phrase_open = true;
    } else if (verdict.kind == switcher::verdict_kind::decided) {
        // Keys that type the same text with both layouts ("-", "1"), or no letter with the
        // layout on (")" is "=" with the German layout), tell nothing of the layout the user
        // meant: a verdict on them switches nothing. Marks alone are what the user meant to
        // type: a Greek question mark after a space is no English "q", a comma after a
        // quote the keyboard has no key for no Russian "б".
        const bool telling = word.first != word.second && has_letter(word.typed);
        fix.fix = verdict.language != current_language && telling;
        if (verdict.language == languages.first) {
            decide_for_first();
        } else if (verdict.language == languages.second) {
            decide_for_second();
        }
        if (fix.fix && !classifier.remembers(candidates)) {
            const switch_weighing weighing = weigh_switch(state, languages, word.typed, fix.type, current_language,
                                                          verdict.language, moment.word_end);
            fix.fix = weighing == switch_weighing::go;
            if (weighing == switch_weighing::hold) {
                state.phrase.undecided_word = true;
                state.phrase.phrase_open = true;
            }
        }
    }
    return fix;
}

// A Shift held a letter too long ("HEllo "): the ended word is written with the second capital
// lowered, in the layout it is going to (its own, when it stays).
void mend_second_capital(const smarttype_state& state, const word_views& word, const judging_moment& moment,
                         const switcher::LanguagePair& languages, correction& fix) {
    if (!moment.word_end || switcher::LayoutClassifier::is_mixed_token(word.first) ||
        switcher::LayoutClassifier::is_mixed_token(word.second))
        return;
    const std::u16string fixed = lower_second_capital(fix.type, languages);
    if (fixed == fix.type || state.phrase.undecided_word || moment.punct_end) return;
    // A word in the right layout keeps it; a word going to the other layout still switches there.
    if (!fix.fix) fix.from = fix.to = state.current_layout;
    fix.fix = true;
    fix.type = fixed;
}

// The ended word counts for the field's language: the one it stays in, or the one a switch wrote
// a known word of for a text that is none of this one.
void count_in_field(smarttype_state& state, const word_views& word, const judging_moment& moment,
                    const switcher::LanguagePair& languages, const std::string& current_language, const correction& fix) {
    if (!moment.word_end) return;
    if (!fix.fix || !fix.from || !fix.to || fix.from == fix.to) {
        keep_in_field(state, languages, word.typed, word.other, current_language);
    } else {
        state.field.keep_word(fix.to->language(), true);
    }
}

// Erases the word (with the undecided words held back before it), switches and types the other
// rendering. False swallows the key: Enter or Tab typed again after the text.
bool carry_out(smarttype_state& state, const switcher::KeyEvent& key, correction fix, const action_sink& sink) {
    const std::uint32_t code = key.vk_code;
    const bool line_key = code == vk::return_key || code == vk::tab;
    if (is_down(key) && !fix.erase.empty() && !fix.type.empty()) {
        // Enter and Tab have not reached the window yet: they are typed again after the text.
        fix.erase.pop_back();
        fix.type.pop_back();
    }

    if (!state.phrase.pending_phrase.empty()) {
        const std::u16string phrase = fix.to->translate_text(state.phrase.pending_phrase, fix.from.get());
        if (!phrase.empty()) {
            fix.erase.insert(0, state.phrase.pending_phrase);
            fix.type.insert(0, phrase);
            state.phrase.pending_phrase = state.phrase.phrase_open ? phrase : std::u16string();
        } else {
            // Words the other layout cannot type stay as they are.
            state.phrase.pending_phrase.clear();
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
        state.phrase.pending_phrase.clear();
        return true;
    }
    state.correction.switched_layout = fix.to;
    state.correction.expected_layout = fix.to;

    if (line_key) {
        switcher::send_keys_action line;
        line.press(static_cast<std::uint16_t>(code));
        sink(&line);
        return false;
    }
    return true;
}

}  // namespace

input_source_ptr next_layout(const std::vector<input_source_ptr>& layouts, const input_source_ptr& layout) {
    if (!layout) return nullptr;
    for (std::size_t i = 0; i < layouts.size(); ++i) {
        if (same_layout(layouts[i], layout)) return layouts[(i + 1) % layouts.size()];
    }
    return nullptr;
}

bool handle_key(smarttype_state& state, routine_context& context, const switcher::KeyEvent& key,
                const action_sink& sink, switcher::LayoutClassifier& classifier) {
    // The Left Ctrl the system sends around a layout switch must not end a tap that switched.
    if (state.shift.taps.state == shift_tap_recognizer::tapped_switched && key.vk_code == vk::lcontrol) return true;
    note_tab(state, key);
    if (const auto answer = shift_gesture_steps(state, key, sink)) return *answer;

    input_source_ptr other;
    if (const auto answer = prepare_pair(state, context.desktop, key, sink, other)) return *answer;

    const language_pair pair = state.language_pair;
    word_renderings& text = context.renderings;
    state.current_layout->render_scan_keys(state.word_keys, text.current);
    other->render_scan_keys(state.word_keys, text.other);
    const bool current_is_first = same_layout(pair.first, state.current_layout);
    const word_views word{text.current, text.other, current_is_first ? text.current : text.other,
                          current_is_first ? text.other : text.current};
    const switcher::LanguagePair languages{pair.first->language(), pair.second->language()};

    follow_correction(state, key, word, languages, other, sink);
    const auto moment = judging_moment_of(state, key, word, text.utf8);
    if (!moment) return true;

    const std::string current_language = state.current_layout->language();
    correction fix = choose_rendering(state, key, word, *moment, pair, languages, current_language, classifier);
    mend_second_capital(state, word, *moment, languages, fix);
    count_in_field(state, word, *moment, languages, current_language, fix);
    if (!fix.fix || !fix.from || !fix.to) return true;
    return carry_out(state, key, std::move(fix), sink);
}

void switch_to_layout(smarttype_state& state, const action_sink& sink, const input_source_ptr& to) {
    switcher::switch_layout_action change;
    change.from = state.current_layout->hkl();
    change.to = to->hkl();
    sink(&change);
    state.current_layout = to;
    state.correction.switched_layout = to;
    state.correction.expected_layout = to;
}

bool type_in_expected_layout(smarttype_state& state, sysutil::desktop& desk, const switcher::KeyEvent& key,
                             const action_sink& sink) {
    const std::uint32_t code = key.vk_code;
    if (code == vk::back || code == vk::return_key || code == vk::tab || is_navigation_key(code)) return false;
    const libkeyboard::KeyStroke stroke = keystroke_of(key);
    const auto expected = state.correction.expected_layout->char_for_scan_key(stroke);
    if (!expected || is_control(*expected)) return false;
    const auto actual = desk.input_source(key.layout)->char_for_scan_key(stroke);
    if (actual && *actual == *expected) return false;

    const bool left_shift = state.is_held(vk::lshift);
    const bool right_shift = state.is_held(vk::rshift);
    switcher::send_keys_action typed;
    if (left_shift) typed.key_up(vk::lshift);
    if (right_shift) typed.key_up(vk::rshift);
    typed.press_unicode(static_cast<char16_t>(*expected));
    if (left_shift) typed.key_down(vk::lshift);
    if (right_shift) typed.key_down(vk::rshift);
    sink(&typed);
    return true;
}

std::optional<language_pair> choose_language_pair(const switcher::ILayoutService& service,
                                                  const std::set<std::string>& names) {
    const auto layouts = service.layouts();
    const auto order = service.sort_order();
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
    state.phrase.undecided_word = false;
    state.phrase.phrase_open = false;
    state.phrase.pending_phrase.clear();
    state.correction.correction_undone = false;
    state.correction.manual_switch = false;
    state.correction.expected_layout.reset();
    state.reset_word();
    state.field.clear();
    state.shift.taps.state = shift_tap_recognizer::idle;
    state.after_tab = true;
    state.correction.watch.maybe_ready();
}

void correction_feedback_step(smarttype_state& state, sysutil::desktop& desk,
                              const switcher::fix_mistyped_layout_action& fix) {
    state.correction.word_autofixed = true;
    state.correction.correction_undone = false;
    state.correction.manual_switch = false;
    state.correction.fixed_text.assign(trim(fix.type_text));
    state.correction.watch.set_phase(correction_watch::watching);
    state.correction.watch.replaced.assign(trim(fix.erase_text));
    state.current_layout = desk.input_source(fix.to);
}

void word_end_step(smarttype_state& state) {
    if (!state.history.empty()) {
        const std::u16string& last = state.history.back();
        if (state.phrase.phrase_open && !has_letter(last)) state.phrase.undecided_word = true;
        if (ends_line(last)) state.phrase.undecided_word = false;
    }
    if (state.phrase.undecided_word) {
        if (!state.history.empty()) {
            std::u16string_view last = state.history.back();
            if (last.ends_with(u'-')) last.remove_suffix(1);
            state.phrase.hold_back_word(last);
        }
    } else {
        state.phrase.phrase_open = false;
        state.phrase.pending_phrase.clear();
    }
    state.phrase.undecided_word = false;
    state.correction.correction_undone = false;
    state.correction.manual_switch = false;
    state.reset_word();
    state.correction.watch.maybe_ready();
}

void learning_step(smarttype_state& state, switcher::LayoutClassifier& classifier) {
    if (!state.settings.auto_enabled || state.target.app_excluded || state.correction.watch.phase != correction_watch::ready) return;
    const auto& pair = state.language_pair;
    if (!pair.first || !pair.second || !state.current_layout) return;
    const input_source_ptr other = same_layout(pair.first, state.current_layout) ? pair.second : pair.first;
    const std::u16string& retyped = state.correction.watch.retyped;
    const std::u16string alternative = other->translate_text(retyped, state.current_layout.get());
    classifier.learn({other->language(), state.current_layout->language()}, retyped, alternative);
    state.correction.watch.set_phase(correction_watch::idle);
}

}  // namespace typing
