/*
 * Simulates a Windows desktop for the typing pipeline. It models windows with text fields, a
 * layout per window, key state, a switch chord, a delayed clipboard and a virtual clock. User
 * actions become events passed to the installed hook handler, and only keys it passes change key
 * state and reach the foreground window's field. Input the program synthesizes through
 * batch_builder is queued, and delivered only when no handler call or timer callable is running.
 * Layout switches made by the chord can take effect after a pickup delay.
 */
#include "simulation/simulated_desktop.h"

#include "hooks/injected_input.h"
#include "hooks/virtual_keys.h"
#include "simulation/simulated_clipboard.h"
#include "simulation/virtual_clock.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace switcher {

namespace {

// The virtual key Windows reports for a KEYEVENTF_UNICODE input.
constexpr std::uint16_t vk_packet = 0xE7;

// The low-level hook reports the left or right key, never the generic one; so does the desktop.
std::uint16_t sided(std::uint16_t vk) noexcept
{
    switch (vk) {
    case vk::shift:
        return vk::lshift;
    case vk::control:
        return vk::lcontrol;
    case vk::menu:
        return vk::lmenu;
    default:
        return vk;
    }
}

// Used by apply_key after the chord check: a non-chord modifier only changes key state and disarms
// the chord, and never types.
bool is_modifier(std::uint16_t vk) noexcept
{
    switch (vk) {
    case vk::lshift:
    case vk::rshift:
    case vk::lcontrol:
    case vk::rcontrol:
    case vk::lmenu:
    case vk::rmenu:
    case vk::lwin:
    case vk::rwin:
    case vk::capital:
    case vk::numlock:
    case vk::scroll:
        return true;
    default:
        return false;
    }
}

// Scan codes of keys a layout's tables may leave out (the right-hand keys come with the E0 prefix,
// which the scan code alone does not carry).
std::uint16_t standard_scan_code(std::uint16_t vk) noexcept
{
    switch (vk) {
    case vk::lshift:
        return 0x2A;
    case vk::rshift:
        return 0x36;
    case vk::lcontrol:
    case vk::rcontrol:
        return 0x1D;
    case vk::lmenu:
    case vk::rmenu:
        return 0x38;
    case vk::lwin:
        return 0x5B;
    case vk::rwin:
        return 0x5C;
    case vk::pause:
        return 0x45;
    case vk::back:
        return 0x0E;
    case vk::tab:
        return 0x0F;
    case vk::return_key:
        return 0x1C;
    case vk::space:
        return 0x39;
    case vk::escape:
        return 0x01;
    case vk::capital:
        return 0x3A;
    // Any other key gets scan code 0 when the foreground layout does not know it either.
    default:
        return 0;
    }
}

// apply_character_key drops any such character the layout yields, so only printable units and the
// explicit newline and tab reach the field.
bool is_control_character(char16_t c) noexcept { return c < 0x20 || c == 0x7F; }

}  // namespace

// Marks a handler call or a timer callable under way: input sent meanwhile waits for its end.
class simulated_desktop::busy_scope {
public:
    // A counter rather than a flag, so nested scopes keep delivery held until the outermost one
    // ends.
    explicit busy_scope(simulated_desktop& desktop) : desktop_(desktop) { ++desktop_.busy_; }
    ~busy_scope() { --desktop_.busy_; }
    busy_scope(const busy_scope&) = delete;
    busy_scope& operator=(const busy_scope&) = delete;

private:
    simulated_desktop& desktop_;
};

class simulated_desktop::batch_builder final : public sysutil::input_builder {
public:
    explicit batch_builder(simulated_desktop& desktop) : desktop_(desktop) {}

    bool send() override
    {
        // An empty send succeeds without consuming an entry of the refusal list.
        if (inputs_.empty())
            return true;
        std::vector<synthesized_input> batch;
        // Swapping leaves the builder empty, so the same builder can collect and send another
        // batch.
        batch.swap(inputs_);
        return desktop_.submit(std::move(batch));
    }
    void key_down(std::uint16_t vk) override { add(synthesized_input::kind::key_down, vk); }
    void key_up(std::uint16_t vk) override { add(synthesized_input::kind::key_up, vk); }
    void unicode_down(char16_t unit) override { add(synthesized_input::kind::unicode_down, unit); }
    void unicode_up(char16_t unit) override { add(synthesized_input::kind::unicode_up, unit); }
    void scan_down(std::uint16_t scan) override { add(synthesized_input::kind::scan_down, scan); }
    void scan_up(std::uint16_t scan) override { add(synthesized_input::kind::scan_up, scan); }

private:
    void add(synthesized_input::kind what, std::uint16_t code) { inputs_.push_back({what, code}); }

    simulated_desktop& desktop_;
    std::vector<synthesized_input> inputs_;
};

simulated_desktop::simulated_desktop(layout_list layouts, std::shared_ptr<libkeyboard::input_source_cache> sources)
    : layouts_(std::move(layouts)),
      sources_(std::move(sources)),
      layout_service_(layouts_),
      timers_(nullptr),
      clock_(std::make_shared<virtual_clock>(timers_)),
      clipboard_(std::make_shared<simulated_clipboard>(clock_))
{
    // Checked only after all member initializers ran. A null cache throws before any window can
    // exist.
    if (!sources_)
        throw std::invalid_argument("simulated_desktop needs the sources of its layouts");
    // The clock was built referring to the timer queue before the queue had a backend; the queue
    // is pointed back at the clock here.
    timers_.set_backend(clock_);
}

simulated_desktop::~simulated_desktop() = default;

// ---- sysutil::desktop ------------------------------------------------------------------------

std::u16string simulated_desktop::process_image_path(std::uint32_t process_id)
{
    // An id of 0 finds nothing. open_window never assigns 0 anyway, because it replaces a 0 option
    // with a generated id.
    for (const auto& w : windows_) {
        if (w.process_id == process_id && process_id != 0)
            return w.image_path;
    }
    return {};
}

std::uint32_t simulated_desktop::window_process(window_handle window)
{
    for (const auto& w : windows_) {
        if (w.handle == window && window != 0)
            return w.process_id;
    }
    return 0;
}

void simulated_desktop::window_title(window_handle window, std::u16string& out)
{
    out.clear();
    for (const auto& w : windows_) {
        if (w.handle == window && window != 0) {
            // Titles longer than 255 UTF-16 units are cut to their first 255; an unknown handle
            // leaves the output empty.
            out.assign(w.title, 0, 255);
            return;
        }
    }
}

void simulated_desktop::window_class(window_handle window, std::u16string& out)
{
    out.clear();
    for (const auto& w : windows_) {
        if (w.handle == window && window != 0) {
            out.assign(w.class_name, 0, 255);
            return;
        }
    }
}

window_handle simulated_desktop::foreground_window() { return foreground_ ? foreground_->handle : 0; }

bool simulated_desktop::focus_is_password_field() { return foreground_ != nullptr && foreground_->password; }

bool simulated_desktop::is_key_down(std::uint32_t vk)
{
    // Generic Shift, Control and Alt read as down when either side is held. Any other code is
    // looked up directly, and codes beyond the key-state table read as up.
    switch (vk) {
    case vk::shift:
        return held(vk::lshift) || held(vk::rshift);
    case vk::control:
        return held(vk::lcontrol) || held(vk::rcontrol);
    case vk::menu:
        return held(vk::lmenu) || held(vk::rmenu);
    default:
        return vk < held_.size() && held(vk);
    }
}

std::unique_ptr<sysutil::input_builder> simulated_desktop::new_input_builder()
{
    return std::make_unique<batch_builder>(*this);
}

void simulated_desktop::sleep(std::chrono::milliseconds duration) { clock_->pass(duration); }

// ---- Set-up ---------------------------------------------------------------------------------

void simulated_desktop::set_event_handler(hooks::event_handler handler) { handler_ = std::move(handler); }

window_handle simulated_desktop::open_window(window_options options)
{
    // Handles and default process ids come from the window's ordinal. The first window gets handle
    // 0x10010 and process id 1004, the second 0x10020 and 1008, so neither is ever 0.
    const std::size_t number = windows_.size() + 1;
    simulated_window& w = windows_.emplace_back();
    w.handle = static_cast<window_handle>(0x10000 + 0x10 * number);
    w.process_id = options.process_id != 0 ? options.process_id : static_cast<std::uint32_t>(1000 + 4 * number);
    w.image_path = std::move(options.image_path);
    w.title = std::move(options.title);
    w.class_name = std::move(options.class_name);
    w.password = options.password;
    w.field.set_text(std::move(options.text));
    // Without a layout option the window starts in the first installed layout, or with none when
    // the list is empty.
    w.layout = options.layout ? std::move(options.layout) : (layouts_.empty() ? nullptr : layouts_.front());
    // Opening a window also focuses it, so the handler hears of an app change for every new
    // window.
    focus(w.handle);
    return w.handle;
}

void simulated_desktop::focus(window_handle handle)
{
    // An unknown handle throws std::invalid_argument before the foreground changes.
    foreground_ = &window(handle);
    const hooks::active_app_changed event;
    // The handler hears of the change before input queued meanwhile is delivered, so that input
    // goes to the new window.
    call_handler(event);
    deliver_pending();
}

simulated_window& simulated_desktop::window(window_handle handle)
{
    for (auto& w : windows_) {
        if (w.handle == handle)
            return w;
    }
    throw std::invalid_argument("no such simulated window");
}

// ---- The user -------------------------------------------------------------------------------

bool simulated_desktop::key_down(std::uint16_t vk)
{
    // Generic modifiers become their left keys. The scan code comes from the foreground layout,
    // with the standard table as fallback.
    vk = sided(vk);
    return user_key(vk, scan_code_of(vk), transition_kind::down);
}

bool simulated_desktop::key_up(std::uint16_t vk)
{
    vk = sided(vk);
    return user_key(vk, scan_code_of(vk), transition_kind::up);
}

void simulated_desktop::press(std::uint16_t vk)
{
    key_down(vk);
    key_up(vk);
}

void simulated_desktop::press_chord(std::initializer_list<std::uint16_t> keys)
{
    for (const std::uint16_t vk : keys)
        key_down(vk);
    // Keys are released in reverse order: for Ctrl, Shift, A the releases are A, then Shift, then
    // Ctrl.
    for (auto it = std::rbegin(keys); it != std::rend(keys); ++it)
        key_up(*it);
}

void simulated_desktop::type(std::u16string_view text)
{
    for (const char16_t c : text) {
        // Held here: a pickup on the way replaces the window's own reference.
        const libkeyboard::input_source_ptr current = layout();
        // The layout is looked up again for every character, so a switch made while typing applies
        // from the next character on. The switch may come from the handler or from a pickup coming
        // due.
        if (!current)
            throw std::invalid_argument("nothing to type into");
        type_as(std::u16string_view(&c, 1), *current);
    }
}

void simulated_desktop::type_as(std::u16string_view text, const libkeyboard::input_source& layout)
{
    for (const char16_t c : text) {
        // Newline, tab and backspace are pressed as their keys instead of being looked up in the
        // layout.
        switch (c) {
        case u'\n':
            press(vk::return_key);
            continue;
        case u'\t':
            press(vk::tab);
            continue;
        case u'\b':
            press(vk::back);
            continue;
        default:
            break;
        }
        const libkeyboard::key_strokes keys = layout.scan_keys_for_text(std::u16string(1, c));
        // A character the layout cannot produce stops typing with a throw. The characters before
        // it are already typed.
        if (keys.empty())
            throw std::invalid_argument("the layout cannot type a character of the text");
        type_keys(keys);
    }
}

void simulated_desktop::type_keys(const libkeyboard::key_strokes& keys)
{
    for (const libkeyboard::KeyStroke& key : keys) {
        const auto scan = static_cast<std::uint16_t>(key.code);
        const std::uint16_t vk = virtual_key_of(scan);
        // AltGr needs all of its bits. Shift is pressed only when neither Shift key is already
        // held, so typing under a user's held Shift neither presses nor releases it.
        const bool altgr = (key.shift_state & libkeyboard::kbd_altgr) == libkeyboard::kbd_altgr;
        const bool shift = (key.shift_state & libkeyboard::kbd_shift) != 0 && !held(vk::lshift) && !held(vk::rshift);
        // AltGr is reproduced as Left Control plus Right Alt, pressed around the key and released
        // in reverse order.
        if (altgr) {
            key_down(vk::lcontrol);
            key_down(vk::rmenu);
        }
        if (shift)
            key_down(vk::lshift);
        // The key itself goes to user_key with the layout's own scan code, bypassing the scan
        // lookup that key_down does.
        user_key(vk, scan, transition_kind::down);
        user_key(vk, scan, transition_kind::up);
        if (shift)
            key_up(vk::lshift);
        if (altgr) {
            key_up(vk::rmenu);
            key_up(vk::lcontrol);
        }
    }
}

void simulated_desktop::click(std::optional<std::size_t> caret)
{
    // Both the down and the up go to the handler, but its answer is ignored. The down always drops
    // a pending accent and moves the caret, even when the handler swallows the click.
    for (const transition_kind transition : {transition_kind::down, transition_kind::up}) {
        MouseEvent event;
        event.transition = transition;
        event.time = clock_->time_point();
        call_handler(event);
        if (transition == transition_kind::down && foreground_) {
            foreground_->pending_accent.reset();
            if (caret)
                foreground_->field.place_caret(*caret);
        }
        deliver_pending();
        after_user_event();
    }
}

void simulated_desktop::select(std::size_t from, std::size_t to)
{
    if (foreground_)
        foreground_->field.select(from, to);
}

void simulated_desktop::advance(std::chrono::milliseconds span)
{
    // Fires due callables one at a time, each inside a busy scope so that input they send is
    // queued. The queue is delivered after each one, and the loop ends once fire_next_due reports
    // nothing fired before `until`. The clock then rests at `until` even when no callable lay
    // there.
    const auto until = clock_->now() + span;
    for (;;) {
        bool fired = false;
        {
            busy_scope busy(*this);
            fired = clock_->fire_next_due(until);
        }
        deliver_pending();
        if (!fired)
            break;
    }
    clock_->pass_to(until);
}

// ---- What a test reads ----------------------------------------------------------------------

const std::u16string& simulated_desktop::text()
{
    // A static empty string gives a reference to return when no window has focus.
    static const std::u16string none;
    return foreground_ ? foreground_->field.text() : none;
}

libkeyboard::input_source_ptr simulated_desktop::layout()
{
    // Reading the layout can complete a pickup that has come due, changing the window's layout.
    return foreground_ ? current_layout(*foreground_) : nullptr;
}

// ---- Hook side ------------------------------------------------------------------------------

bool simulated_desktop::user_key(std::uint16_t vk, std::uint16_t scan, transition_kind transition)
{
    KeyEvent event;
    event.vk_code = vk;
    event.scan_code = scan;
    event.transition = transition;
    // As GetAsyncKeyState answers inside the hook: the key's own change is not in it yet.
    event.modifiers = modifier_bits();
    if (foreground_) {
        if (const libkeyboard::input_source_ptr layout = current_layout(*foreground_))
            event.layout = layout->hkl();
        event.process_id = foreground_->process_id;
        event.windows.insert(foreground_->handle);
    }
    event.time = clock_->time_point();

    const bool passed = call_handler(event);
    // A swallowed key never reaches the system's key state or the target.
    if (passed)
        apply_key(vk, scan, transition);
    // Input the handler synthesized was queued while it ran. It is delivered now, after the user's
    // key has reached the target.
    deliver_pending();
    // Lets key_interval_ of virtual time pass, firing callables due between user keystrokes; with
    // a zero interval nothing passes.
    after_user_event();
    return passed;
}

bool simulated_desktop::call_handler(const Event& event)
{
    // With no handler installed every event passes and nothing is counted.
    if (!handler_)
        return true;
    busy_scope busy(*this);
    ++events_handled_;
    return handler_(&event);
}

void simulated_desktop::after_user_event()
{
    if (key_interval_.count() > 0)
        advance(key_interval_);
}

bool simulated_desktop::submit(std::vector<synthesized_input> batch)
{
    // Each non-empty batch consumes one entry from the front of the refusal list, and a true entry
    // rejects that batch and drops its inputs. Once the list is empty, every batch is accepted.
    if (!refusals_.empty()) {
        const bool refused = refusals_.front();
        refusals_.pop_front();
        if (refused)
            return false;
    }
    queue_.push_back(std::move(batch));
    // Delivered at once unless a handler call or timer callable is under way; otherwise it waits
    // in the queue for their end.
    deliver_pending();
    return true;
}

void simulated_desktop::deliver_pending()
{
    // The flag stops re-entry. A batch submitted while this loop runs is only appended to the
    // queue and drained by the same loop, in order.
    if (busy_ > 0 || delivering_)
        return;
    delivering_ = true;
    // Clears the flag on every exit, including a throw from a handler or the field.
    struct reset_flag {
        bool& flag;
        ~reset_flag() { flag = false; }
    } reset{delivering_};
    while (!queue_.empty()) {
        // The batch is moved out before delivery, so batches queued during it go behind it.
        const std::vector<synthesized_input> batch = std::move(queue_.front());
        queue_.pop_front();
        for (const synthesized_input& input : batch)
            deliver(input);
    }
}

void simulated_desktop::deliver(const synthesized_input& input)
{
    using kind = synthesized_input::kind;
    const bool down = input.what == kind::key_down || input.what == kind::unicode_down || input.what == kind::scan_down;
    const transition_kind transition = down ? transition_kind::down : transition_kind::up;

    std::uint16_t vk = 0;
    std::uint16_t scan = 0;
    switch (input.what) {
    case kind::key_down:
    case kind::key_up:
        vk = sided(input.code);
        scan = scan_code_of(vk);
        break;
    case kind::unicode_down:
    case kind::unicode_up:
        // A unicode input carries the packet key, with the UTF-16 unit as its scan code.
        vk = vk_packet;
        scan = input.code;
        break;
    case kind::scan_down:
    case kind::scan_up:
        scan = input.code;
        // A scan input's virtual key comes from the foreground layout; it is 0 when no layout has
        // focus or the layout lacks the scan code.
        vk = virtual_key_of(scan);
        break;
    }

    // Counts every delivered input, including those the handler then swallows.
    ++inputs_synthesized_;
    // Everything the program synthesizes carries its marker and arrives flagged as injected.
    if (!hooks::is_injected_keystroke(hooks::own_input_marker, hooks::injected_keystroke_flag)) {
        KeyEvent event;
        event.vk_code = vk;
        event.scan_code = scan;
        event.transition = transition;
        event.modifiers = modifier_bits();
        if (foreground_) {
            if (const libkeyboard::input_source_ptr layout = current_layout(*foreground_))
                event.layout = layout->hkl();
            event.process_id = foreground_->process_id;
            event.windows.insert(foreground_->handle);
        }
        event.time = clock_->time_point();
        if (!call_handler(event))
            return;
    }

    if (vk == vk_packet) {
        // Not a key of any layout: the target receives the unit as a character on key-down.
        chord_armed_ = false;
        if (down && foreground_) {
            foreground_->pending_accent.reset();
            // The unit is inserted as is and the pending accent is dropped, not composed.
            foreground_->field.insert(static_cast<char16_t>(input.code));
        }
        return;
    }
    apply_key(vk, scan, transition);
}

// ---- Target side ----------------------------------------------------------------------------

void simulated_desktop::apply_key(std::uint16_t vk, std::uint16_t scan, transition_kind transition)
{
    // The chord switches layouts on the release of any of its keys, but only after all its keys
    // were down together. Any other key pressed in between disarms it.
    const key_chord& chord = switch_chord();
    const bool chord_key = std::find(chord.begin(), chord.end(), vk) != chord.end();

    if (transition == transition_kind::up) {
        // Key state is indexed by the low byte of the virtual key, so the table covers codes 0 to
        // 255.
        held_[vk & 0xFFu] = false;
        if (chord_key && chord_armed_) {
            chord_armed_ = false;
            if (foreground_)
                switch_target_layout(*foreground_);
        }
        return;
    }

    // Caps Lock toggles only on a fresh press, not on repeated downs while it is held.
    if (vk == vk::capital && !held(vk::capital))
        caps_lock_ = !caps_lock_;
    held_[vk & 0xFFu] = true;
    if (chord_key) {
        // For a chord of Left Alt and Left Shift: pressing Alt leaves the chord unarmed, adding
        // Shift arms it, and releasing either one switches.
        chord_armed_ = std::all_of(chord.begin(), chord.end(), [this](std::uint32_t k) { return held(k); });
        // The chord's keys do nothing else (the grave key of hotkey "4" types no accent).
        return;
    }
    chord_armed_ = false;
    // With no foreground window even character keys only change key state.
    if (is_modifier(vk) || !foreground_)
        return;
    apply_character_key(*foreground_, vk, scan);
}

void simulated_desktop::apply_character_key(simulated_window& target, std::uint16_t vk, std::uint16_t scan)
{
    // Ctrl and Alt together count as AltGr. Either one alone makes a shortcut, and only Ctrl
    // shortcuts do anything, so Alt alone types nothing. A held Windows key suppresses the key
    // entirely.
    const bool ctrl = held(vk::lcontrol) || held(vk::rcontrol);
    const bool alt = held(vk::lmenu) || held(vk::rmenu);
    if (held(vk::lwin) || held(vk::rwin))
        return;
    if (ctrl != alt) {
        if (ctrl)
            apply_shortcut(target, vk);
        return;
    }

    text_field& field = target.field;
    // Editing keys are handled before any layout lookup. Caret moves keep a pending accent;
    // Backspace and Delete drop it.
    switch (vk) {
    case vk::back:
        target.pending_accent.reset();
        field.erase_backward();
        return;
    case vk::delete_key:
        target.pending_accent.reset();
        field.erase_forward();
        return;
    case vk::left:
        field.caret_left();
        return;
    case vk::right:
        field.caret_right();
        return;
    case vk::home:
        field.place_caret(0);
        return;
    case vk::end:
        field.place_caret(field.text().size());
        return;
    case vk::return_key:
        field.insert(u'\n');
        return;
    case vk::tab:
        field.insert(u'\t');
        return;
    default:
        break;
    }

    const libkeyboard::input_source_ptr layout = current_layout(target);
    if (!layout)
        return;
    const bool shift = held(vk::lshift) || held(vk::rshift);
    // Here ctrl is true only together with alt, so it stands for AltGr in the stroke's shift
    // state.
    const libkeyboard::KeyStroke stroke{scan, (shift ? libkeyboard::kbd_shift : 0u) | (ctrl ? libkeyboard::kbd_altgr : 0u),
                                        caps_lock_ ? libkeyboard::keystroke_caps_lock : 0u};
    const std::optional<char16_t> c = layout->char_for_scan_key(stroke);
    if (!c || is_control_character(*c))
        return;

    const std::optional<libkeyboard::KeyStroke> key = layout->key_for_scan_key(stroke);
    // A dead key types nothing yet: its character waits as the window's pending accent.
    if (key && layout->is_dead_key(*key)) {
        // A second accent: the first one is typed as it is, the second waits.
        if (target.pending_accent)
            field.insert(*target.pending_accent);
        target.pending_accent = *c;
        return;
    }
    if (target.pending_accent) {
        const char16_t accent = *target.pending_accent;
        target.pending_accent.reset();
        // The accent and the next character become one unit when the layout's compose table has
        // the pair; otherwise both are typed, accent first.
        if (const std::optional<char16_t> composed = layout->compose({accent, *c})) {
            field.insert(*composed);
            return;
        }
        field.insert(accent);
    }
    field.insert(*c);
}

void simulated_desktop::apply_shortcut(simulated_window& target, std::uint16_t vk)
{
    text_field& field = target.field;
    switch (vk) {
    case 'A':
        field.select_all();
        return;
    case 'C':
        // Copies go through the delayed clipboard. With no selection nothing is copied and the
        // clipboard keeps its text.
        if (field.has_selection())
            clipboard_->copy_from_target(field.selected_text());
        return;
    case 'X':
        if (field.has_selection()) {
            clipboard_->copy_from_target(field.selected_text());
            // Cut queues the copy first and then applies Backspace to the field.
            field.erase_backward();
        }
        return;
    case 'V':
        // Paste reads through text(), which settles a due copy first. A copy whose delay has
        // passed is therefore pasted; an earlier one is not.
        if (const auto pasted = clipboard_->text())
            field.insert(*pasted);
        return;
    default:
        return;
    }
}

void simulated_desktop::switch_target_layout(simulated_window& target)
{
    if (layouts_.empty())
        return;
    // Cycling starts from a layout still waiting for pickup, so two quick switches move two steps
    // instead of repeating one.
    const libkeyboard::input_source_ptr from = target.incoming_layout ? target.incoming_layout : current_layout(target);
    auto at = std::find_if(layouts_.begin(), layouts_.end(),
                           [&](const libkeyboard::input_source_ptr& l) { return from && l->hkl() == from->hkl(); });
    // A layout outside the list goes to the first one, as the system's cycle starts over.
    const libkeyboard::input_source_ptr next = (at == layouts_.end() || ++at == layouts_.end()) ? layouts_.front() : *at;
    // Without a pickup delay the switch is immediate. Otherwise the window keeps its layout until
    // pickup_at, and current_layout swaps the new one in on its first call after that.
    if (pickup_delay_.count() <= 0) {
        target.layout = next;
        target.incoming_layout.reset();
        return;
    }
    target.incoming_layout = next;
    target.pickup_at = clock_->now() + pickup_delay_;
}

libkeyboard::input_source_ptr simulated_desktop::current_layout(simulated_window& target)
{
    // Using >= means a pickup due exactly now is taken.
    if (target.incoming_layout && clock_->now() >= target.pickup_at) {
        target.layout = std::move(target.incoming_layout);
        target.incoming_layout.reset();
    }
    return target.layout;
}

const libkeyboard::input_source* simulated_desktop::foreground_layout()
{
    if (!foreground_)
        return nullptr;
    // Called for its side effect: a due pickup is completed before the raw pointer is read.
    current_layout(*foreground_);
    return foreground_->layout.get();
}

std::uint16_t simulated_desktop::scan_code_of(std::uint16_t vk)
{
    if (const libkeyboard::input_source* layout = foreground_layout()) {
        // Asks the layout for the scan key of the virtual key with no shift state. Keys it lacks
        // fall back to the standard table, and to 0 after that.
        if (const auto key = layout->scan_key_for_key({vk, 0, 0}))
            return static_cast<std::uint16_t>(key->code);
    }
    return standard_scan_code(vk);
}

std::uint16_t simulated_desktop::virtual_key_of(std::uint16_t scan)
{
    if (const libkeyboard::input_source* layout = foreground_layout()) {
        if (const auto key = layout->key_for_scan_key({scan, 0, 0}))
            return static_cast<std::uint16_t>(key->code);
    }
    return 0;
}

std::uint32_t simulated_desktop::modifier_bits() const noexcept
{
    std::uint32_t bits = 0;
    // The two Shift keys keep separate bits, while Alt, Ctrl and Win each merge both sides into
    // one bit.
    if (held(vk::lshift))
        bits |= modifier_left_shift;
    if (held(vk::rshift))
        bits |= modifier_right_shift;
    if (held(vk::lmenu) || held(vk::rmenu))
        bits |= modifier_alt;
    if (held(vk::lcontrol) || held(vk::rcontrol))
        bits |= modifier_ctrl;
    if (caps_lock_)
        bits |= modifier_caps_lock;
    if (held(vk::lwin) || held(vk::rwin))
        bits |= modifier_win;
    return bits;
}

const key_chord& simulated_desktop::switch_chord()
{
    // Read again only after the setting was written: reading it builds a string per key.
    if (chord_generation_ != settings_.toggle_generation()) {
        chord_ = switch_key_chord(settings_);
        // Storing the generation after the read means the chord is rebuilt at most once per toggle
        // write.
        chord_generation_ = settings_.toggle_generation();
    }
    return chord_;
}

}  // namespace switcher
