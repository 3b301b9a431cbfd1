#include "actions/action_dispatch.h"

#include "actions/key_sequences.h"
#include "actions/terminal_window.h"
#include "desktop/clipboard.h"
#include "desktop/desktop.h"
#include "desktop/timers.h"
#include "layouts/layout_service.h"
#include "prefs/prefs.h"

#include <chrono>
#include <cwctype>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace switcher {

namespace {

using std::chrono::milliseconds;

// The target needs a moment to take each batch before the next one changes its layout or text.
constexpr milliseconds pause_between_batches{10};
constexpr milliseconds pause_after_switch{100};
// The copy is polled this often, this many times more after the first try: an application may
// take a while to put the selection on the clipboard.
constexpr milliseconds copy_poll_interval{30};
constexpr unsigned copy_poll_retries = 7;
// The paste is read by the target after the batch is delivered; the user's clipboard comes back
// only once it has surely been read.
constexpr milliseconds clipboard_restore_delay{300};

std::chrono::milliseconds foreground_switch_delay(sysutil::desktop& desktop)
{
    const std::u16string image = desktop.process_image_path(desktop.window_process(desktop.foreground_window()));
    return sysutil::word_switch_delay(image, desktop.settings());
}

template <typename Body>
std::unique_ptr<sysutil::input_builder> build_batch(sysutil::desktop& desktop, const sysutil::key_state_map& keys_down,
                                                    Body&& body)
{
    auto builder = desktop.new_input_builder();
    sysutil::with_modifiers_lifted(keys_down, *builder, std::forward<Body>(body));
    return builder;
}

void switch_layout(sysutil::desktop& desktop, const switch_layout_action& action, const sysutil::key_state_map& keys_down)
{
    if (action.from == action.to)
        return;
    auto batch = build_batch(desktop, keys_down, [&](sysutil::input_builder& builder) {
        sysutil::switch_layout_keys(builder, action.from, action.to, desktop.layout_service(), desktop.settings());
    });
    batch->send();
    desktop.sleep(pause_after_switch);
}

void restore_hooks(const hooks::restore_hook_action& action, const services& services)
{
    if ((action.hooks & hooks::restore_keyboard_hook) && services.keyboard_hook)
        services.keyboard_hook->restore();
    if ((action.hooks & hooks::restore_mouse_hook) && services.mouse_hook)
        services.mouse_hook->restore();
}

void apply_settings(const ToggleSettingsAction& action, const services& services)
{
    if (!services.prefs)
        return;
    Prefs& prefs = *services.prefs;
    if (action.auto_switch) {
        prefs.set_auto_enabled(*action.auto_switch);
        if (action.notify && services.show_autoswitch_notice)
            services.show_autoswitch_notice(*action.auto_switch);
    }
    if (action.single_shift)
        prefs.set_singleshift_enabled(*action.single_shift);
    if (action.ai)
        prefs.set_ai_enabled(*action.ai);
    prefs.save();
}

// What the user had on the clipboard before the selection was borrowed for the conversion.
struct saved_clipboard {
    sysutil::clipboard_snapshot snapshot;
    // Only kept when the snapshot could not be taken: then at least the text comes back.
    std::optional<std::u16string> text;

    static saved_clipboard take(sysutil::clipboard& board)
    {
        saved_clipboard saved{board.save(), std::nullopt};
        if (!saved.snapshot.captured)
            saved.text = board.text();
        return saved;
    }

    void put_back(sysutil::clipboard& board) const
    {
        if (snapshot.captured) {
            // A format that does not come back is reported, but the others are back: clearing
            // now would lose them too.
            board.restore(snapshot);
            return;
        }
        if (text)
            board.set_text(*text);
        else
            board.clear();
    }
};

// Everything the conversion needs once the gesture's dispatch has returned: it lives in the
// timer callables until the clipboard is back.
struct selection_conversion {
    // Outlives the conversion: it owns the timers that carry the job.
    sysutil::desktop& desktop;
    std::vector<libkeyboard::input_source_ptr> layouts;
    libkeyboard::input_source_ptr current;
    sysutil::key_state_map keys_down;
    saved_clipboard saved;
};

bool convertible(const std::optional<std::u16string>& copied)
{
    // A copy that ends with a line break took whole lines (or nothing was selected and the
    // application copied the current line): retyping it would move the text around.
    return copied && !copied->empty() && copied->back() != u'\n' && copied->back() != u'\r';
}

void paste_converted(const selection_conversion& job, const std::u16string& copied)
{
    sysutil::desktop& desktop = job.desktop;
    const converted_selection result = convert_selection(copied, job.layouts);
    desktop.clipboard().set_text(result.text);
    auto batch = build_batch(desktop, job.keys_down, [&](sysutil::input_builder& builder) {
        sysutil::press_paste_chord(builder);
        if (result.target && job.current) {
            sysutil::switch_layout_keys(builder, job.current->hkl(), result.target->hkl(), desktop.layout_service(),
                                        desktop.settings());
        }
    });
    batch->send();
}

// One look at the clipboard after the copy chord; true asks for another look.
bool take_copied_selection(const std::shared_ptr<const selection_conversion>& job, unsigned retries_left)
{
    sysutil::desktop& desktop = job->desktop;
    const std::optional<std::u16string> copied = desktop.clipboard().text();
    if (!copied && retries_left > 0)
        return true;
    // Armed before anything below can fail, so that the user's clipboard comes back regardless.
    desktop.timers().run_after(clipboard_restore_delay, [job] { job->saved.put_back(job->desktop.clipboard()); });
    if (convertible(copied))
        paste_converted(*job, *copied);
    return false;
}

void send_keys(sysutil::desktop& desktop, const send_keys_action& action)
{
    const auto builder = desktop.new_input_builder();
    for (const send_keys_action::step& step : action.steps()) {
        switch (step.kind) {
        case send_keys_action::step_kind::down: builder->key_down(step.code); break;
        case send_keys_action::step_kind::up: builder->key_up(step.code); break;
        case send_keys_action::step_kind::unicode: sysutil::press_unicode(*builder, static_cast<char16_t>(step.code)); break;
        }
    }
    builder->send();
}

void convert_selected_text(sysutil::desktop& desktop, const change_selection_layout& action,
                           const sysutil::key_state_map& keys_down)
{
    if (is_terminal_window(desktop, desktop.foreground_window()))
        return;

    sysutil::clipboard& board = desktop.clipboard();
    const auto job = std::make_shared<const selection_conversion>(
        selection_conversion{desktop, action.layouts, action.current, keys_down, saved_clipboard::take(board)});

    // Emptied first, so that whatever appears afterwards is the copy and not what was there.
    board.clear();
    build_batch(desktop, keys_down, [](sysutil::input_builder& builder) { sysutil::press_copy_chord(builder); })->send();

    auto& timers = desktop.timers();
    const std::size_t armed_before = timers.pending();
    sysutil::perform_after_retrying(timers, copy_poll_interval, copy_poll_retries,
                                    [job](unsigned retries_left) { return take_copied_selection(job, retries_left); });
    // A refused timer would leave the clipboard emptied for good: give it back now.
    if (timers.pending() == armed_before)
        job->saved.put_back(board);
}

bool is_space(char16_t c) { return std::iswspace(static_cast<std::wint_t>(c)) != 0; }

}  // namespace

void replace_text(sysutil::desktop& desktop, const word_replacement& action, const sysutil::key_state_map& keys_down)
{
    const milliseconds delay = foreground_switch_delay(desktop);
    // All three batches are built before the first is sent: a damaged switching order then fails
    // before anything is erased, instead of leaving the user's word erased and nothing typed.
    auto erase = build_batch(desktop, keys_down,
                             [&](sysutil::input_builder& builder) { sysutil::erase_text_keys(builder, action.erase_text); });
    auto switch_keys = build_batch(desktop, keys_down, [&](sysutil::input_builder& builder) {
        sysutil::switch_layout_keys(builder, action.from, action.to, desktop.layout_service(), desktop.settings());
    });
    auto type = build_batch(desktop, keys_down,
                            [&](sysutil::input_builder& builder) { sysutil::type_text_keys(builder, action.type_text); });

    // A refused batch ends the replacement: nothing more is sent after a refused erase, and after
    // a refused switch the erased text comes back instead of the other rendering, so the user's
    // word is never left erased.
    if (!erase->send()) {
        action.delivered = false;
        return;
    }
    desktop.sleep(pause_between_batches);
    if (!switch_keys->send()) {
        action.delivered = false;
        auto restore = build_batch(desktop, keys_down, [&](sysutil::input_builder& builder) {
            sysutil::type_text_keys(builder, action.erase_text);
        });
        restore->send();
        desktop.sleep(pause_between_batches);
        return;
    }
    if (delay.count() != 0)
        desktop.sleep(delay);
    if (!type->send())
        action.delivered = false;
    desktop.sleep(pause_between_batches);
}

converted_selection convert_selection(const std::u16string& text, const std::vector<libkeyboard::input_source_ptr>& layouts)
{
    converted_selection result;
    result.text.reserve(text.size());
    std::set<libkeyboard::input_source_ptr> targets;

    const auto convert_word = [&](const std::u16string& word) {
        // The last layout in the list that can type the word is taken as the one it was typed in.
        std::size_t source = layouts.size();
        for (std::size_t i = 0; i < layouts.size(); ++i) {
            if (layouts[i] && !layouts[i]->scan_keys_for_text(word).empty())
                source = i;
        }
        if (source == layouts.size()) {
            result.text += word;
            return;
        }
        const auto& target = layouts[(source + 1) % layouts.size()];
        std::u16string converted = target ? target->translate_text(word, layouts[source].get()) : std::u16string{};
        if (converted.empty()) {
            result.text += word;
            return;
        }
        result.text += converted;
        targets.insert(target);
    };

    std::size_t start = 0;
    while (start < text.size()) {
        const bool space = is_space(text[start]);
        std::size_t end = start + 1;
        while (end < text.size() && is_space(text[end]) == space)
            ++end;
        std::u16string run = text.substr(start, end - start);
        if (space)
            result.text += run;
        else
            convert_word(run);
        start = end;
    }

    if (targets.size() == 1)
        result.target = *targets.begin();
    return result;
}

void action_dispatch(const Action* action, const hooks::event_handler& handler, const services& services,
                     sysutil::desktop& desktop, const sysutil::key_state_map& keys_down)
{
    if (const auto* keys = dynamic_cast<const send_keys_action*>(action)) {
        send_keys(desktop, *keys);
        return;
    }
    if (const auto* fix = dynamic_cast<const fix_mistyped_layout_action*>(action)) {
        replace_text(desktop, *fix, keys_down);
        // The typing state learns only of corrections that reached the window.
        if (!fix->delivered)
            return;
    } else if (const auto* manual = dynamic_cast<const change_last_word_layout*>(action)) {
        replace_text(desktop, *manual, keys_down);
        if (!manual->delivered)
            return;
    }
    if (const auto* selection = dynamic_cast<const change_selection_layout*>(action))
        convert_selected_text(desktop, *selection, keys_down);
    else if (const auto* switching = dynamic_cast<const switch_layout_action*>(action))
        switch_layout(desktop, *switching, keys_down);
    else if (const auto* restore = dynamic_cast<const hooks::restore_hook_action*>(action))
        restore_hooks(*restore, services);
    else if (const auto* settings = dynamic_cast<const ToggleSettingsAction*>(action))
        apply_settings(*settings, services);
    handler(action);
}

}  // namespace switcher
