#pragma once
// A desktop for the typing pipeline without Windows: target windows holding text, a keyboard the
// user types on, and the system behaviour the pipeline depends on, modelled after Windows:
//
// - every user key becomes the KeyEvent the low-level hook would build (virtual key, scan code,
//   the target's layout, transition, the modifier bits as they stood before the key, the target's
//   process and window, the virtual time) and goes to the event handler; when the handler lets it
//   pass the target applies it;
// - synthesized input is queued by its builder's send() and delivered only after the outermost
//   handler call (or timer callable) returns, as SendInput from inside a hook callback is. Each
//   input is first offered to the hook as injected input carrying the own-input marker (the hook's
//   rule skips it), then applied to the target like a real key;
// - the switch chord of the system's hotkey setting moves the target to the next installed layout
//   per press; the target picks the new layout up only after the pickup delay;
// - Sleep inside an action passes virtual time without firing timers; advance() runs the message
//   loop: timers fire, and what they send is delivered.
//
// What a target does with a key: a character key types its layout's character (a dead key's accent
// composes with the next character through the layout, or both are typed when they do not
// compose); Enter types '\n' (one unit, where a Win32 EDIT control would hold "\r\n"), Tab '\t';
// Backspace and Delete erase the selection or one unit; Left, Right, Home and End move the caret;
// Ctrl+A selects all, Ctrl+C copies the selection (it reaches the clipboard after its copy
// delay), Ctrl+X cuts, Ctrl+V pastes; any other Ctrl, Alt or Windows-key combination types
// nothing. Ctrl+Alt is AltGr.
//
// Unlike the real hook, an exception from the handler is not swallowed: it reaches the caller, so
// tests see the failure. Without a handler every key passes.
//
// Main thread only. Per user key the desktop itself allocates nothing, apart from the target's text
// growing and a dead key composing; synthesized batches are queued as they come.

#include "desktop/desktop.h"
#include "desktop/timers.h"
#include "hooks/event_handler.h"
#include "hooks/events.h"
#include "layouts/layout_service.h"
#include "layouts/switch_hotkey.h"
#include "libkeyboard/input_source_cache.h"
#include "simulation/fixed_layout_service.h"
#include "simulation/memory_system_settings.h"
#include "simulation/simulated_clipboard.h"
#include "simulation/simulated_window.h"

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace switcher {

class virtual_clock;

// One synthesized input as a builder collected it.
struct synthesized_input {
    enum class kind : std::uint8_t { key_down, key_up, unicode_down, unicode_up, scan_down, scan_up };
    kind what;
    std::uint16_t code;  // virtual key, UTF-16 unit or scan code
};

class simulated_desktop final : public sysutil::desktop {
public:
    // `layouts`: the installed layouts in the system's order (the switch chord cycles through them),
    // all from `sources`, which answers for any other layout asked for.
    simulated_desktop(layout_list layouts, std::shared_ptr<libkeyboard::input_source_cache> sources);
    simulated_desktop(const simulated_desktop&) = delete;
    simulated_desktop& operator=(const simulated_desktop&) = delete;
    ~simulated_desktop() override;

    // ---- sysutil::desktop
    std::u16string process_image_path(std::uint32_t process_id) override;
    std::uint32_t window_process(window_handle window) override;
    void window_title(window_handle window, std::u16string& out) override;
    void window_class(window_handle window, std::u16string& out) override;
    window_handle foreground_window() override;
    bool is_key_down(std::uint32_t vk) override;
    std::unique_ptr<sysutil::input_builder> new_input_builder() override;
    void sleep(std::chrono::milliseconds duration) override;
    memory_system_settings& settings() override { return settings_; }
    bool focus_is_password_field() override;
    fixed_layout_service& layout_service() override { return layout_service_; }
    libkeyboard::input_source_ptr input_source(libkeyboard::hkl_t hkl) override { return sources_->get(hkl); }
    sysutil::timer_registry& timers() override { return timers_; }
    simulated_clipboard& clipboard() override { return *clipboard_; }

    // ---- Set-up
    // Where hook events go (a pipeline's handler()).
    void set_event_handler(hooks::event_handler handler);
    // Opens a window and brings it to the foreground; returns its handle.
    window_handle open_window(window_options options = {});
    // Brings a window to the foreground; the handler gets the foreground-change event.
    void focus(window_handle window);
    simulated_window& window(window_handle window);
    // Null when no window is open.
    simulated_window* foreground() noexcept { return foreground_; }
    // How long a target takes to pick up the layout the switch chord gave it; 0 by default.
    void set_pickup_delay(std::chrono::milliseconds delay) { pickup_delay_ = delay; }
    // Virtual time that passes (timers firing) after every user key event; 0 by default.
    void set_key_interval(std::chrono::milliseconds interval) { key_interval_ = interval; }
    // The next synthesized batches, one entry each, are refused (true) or taken (false), as
    // SendInput refuses input for an elevated window or a secure desktop: a refused batch changes
    // nothing and its send() answers false. Batches after the list are taken.
    void refuse_next_batches(std::vector<bool> refused) { refusals_.assign(refused.begin(), refused.end()); }

    // ---- The user. Key functions return the hook's answer (true: the key passed).
    bool key_down(std::uint16_t vk);
    bool key_up(std::uint16_t vk);
    void press(std::uint16_t vk);
    // Down in order, up in reverse order (Ctrl+A, Left Alt + Left Shift, ...).
    void press_chord(std::initializer_list<std::uint16_t> keys);
    // Types `text` with the keys that type it in the foreground window's layout at each character
    // (Shift or AltGr held where the character needs them); '\n' is Enter, '\t' Tab, '\b'
    // Backspace. Throws std::invalid_argument for a character the layout cannot type. Caps Lock
    // is not compensated: with it on, letters come out in the other case.
    void type(std::u16string_view text);
    // The keys that type `text` in `layout`, whatever layout the target has on: what a user does
    // who believes `layout` is active.
    void type_as(std::u16string_view text, const libkeyboard::input_source& layout);
    // Presses scan-code keystrokes (code = scan code), holding Shift or AltGr as each one's
    // shift state says. Allocation-free; the benchmark types through it.
    void type_keys(const libkeyboard::key_strokes& keys);
    // A left click in the foreground window; with a position, the caret goes there.
    void click(std::optional<std::size_t> caret = std::nullopt);
    // Selects [from, to) in the foreground window.
    void select(std::size_t from, std::size_t to);
    // Lets `span` of virtual time pass with the message loop running: due timers fire, and what
    // they send is delivered.
    void advance(std::chrono::milliseconds span);

    // ---- What a test reads. The foreground window's text and current layout (after any due
    // pickup); empty / null without a window.
    const std::u16string& text();
    libkeyboard::input_source_ptr layout();
    bool caps_lock() const noexcept { return caps_lock_; }
    const layout_list& layouts() const noexcept { return layouts_; }
    virtual_clock& clock() noexcept { return *clock_; }
    // Events handed to the handler, and synthesized inputs offered to the hook (each skipped).
    std::size_t events_handled() const noexcept { return events_handled_; }
    std::size_t inputs_synthesized() const noexcept { return inputs_synthesized_; }

private:
    class busy_scope;
    class batch_builder;

    // Takes a batch from a builder's send().
    // False when the batch was refused (refuse_next_batches).
    bool submit(std::vector<synthesized_input> batch);
    bool user_key(std::uint16_t vk, std::uint16_t scan, transition_kind transition);
    bool call_handler(const Event& event);
    void deliver_pending();
    void deliver(const synthesized_input& input);
    void apply_key(std::uint16_t vk, std::uint16_t scan, transition_kind transition);
    void apply_character_key(simulated_window& target, std::uint16_t vk, std::uint16_t scan);
    void apply_shortcut(simulated_window& target, std::uint16_t vk);
    void switch_target_layout(simulated_window& target);
    libkeyboard::input_source_ptr current_layout(simulated_window& target);
    const libkeyboard::input_source* foreground_layout();
    std::uint16_t scan_code_of(std::uint16_t vk);
    std::uint16_t virtual_key_of(std::uint16_t scan);
    std::uint32_t modifier_bits() const noexcept;
    const key_chord& switch_chord();
    bool held(std::uint32_t vk) const noexcept { return held_[vk & 0xFFu]; }
    void after_user_event();

    layout_list layouts_;
    std::shared_ptr<libkeyboard::input_source_cache> sources_;
    fixed_layout_service layout_service_;
    sysutil::timer_registry timers_;
    std::shared_ptr<virtual_clock> clock_;
    std::shared_ptr<simulated_clipboard> clipboard_;
    memory_system_settings settings_;
    hooks::event_handler handler_;

    std::deque<simulated_window> windows_;
    simulated_window* foreground_ = nullptr;
    std::chrono::milliseconds pickup_delay_{0};
    std::chrono::milliseconds key_interval_{0};

    std::array<bool, 256> held_{};
    bool caps_lock_ = false;

    key_chord chord_;
    std::optional<std::uint64_t> chord_generation_;
    // Every key of the chord went down with no other key in between: releasing one switches.
    bool chord_armed_ = false;

    // Handler calls and timer callables under way; input is delivered when it drops to 0.
    int busy_ = 0;
    bool delivering_ = false;
    std::deque<std::vector<synthesized_input>> queue_;
    std::deque<bool> refusals_;

    std::size_t events_handled_ = 0;
    std::size_t inputs_synthesized_ = 0;
};

}  // namespace switcher
