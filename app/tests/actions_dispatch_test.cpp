/*
 * Drives switcher::action_dispatch against a recording desktop with a manual clock, an in-memory
 * clipboard and two fixture layouts, and checks the exact key batches and pauses each action
 * produces. Corrections erase, press the switch chord and type, lifting held modifiers around each
 * batch. Selection conversion empties the clipboard, sends the copy chord, polls for the copied
 * text on timers, pastes the converted text and later puts the saved clipboard back. Other cases
 * cover terminals, hook restoring and settings toggles. Throughout, the handler must get each
 * action once, after its immediate steps, and an empty handler must throw.
 */
#include "actions/action_dispatch.h"
#include "desktop/clipboard.h"
#include "desktop/memory_clipboard.h"
#include "actions/terminal_window.h"
#include "desktop/timers.h"
#include "hooks/virtual_keys.h"
#include "layouts/layout_service.h"
#include "prefs/prefs.h"
#include "simulation/fixed_layout_service.h"
#include "support/actions_manual_timer_clock.h"
#include "support/layout_fixtures.h"
#include "support/recording_desktop.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

namespace vk = switcher::vk;
using std::chrono::milliseconds;
using velmora_test::down;
using velmora_test::recorded_inputs;
using velmora_test::unicode_down;
using velmora_test::unicode_up;
using velmora_test::up;

// The same handles are given to the fixture layouts in SetUp and to the actions' from and to
// fields.
constexpr libkeyboard::hkl_t english_hkl = 0x04090409;
constexpr libkeyboard::hkl_t russian_hkl = 0x04190419;

// Something the user had copied that is not text: a few bytes standing for a DIB picture.
const sysutil::clipboard_item picture{sysutil::clipboard_format_dib, {40, 0, 0, 0, 1, 0, 1, 0, 1, 0, 32, 0}};

// Each UTF-16 unit becomes a Unicode key down followed by its key up, the way the dispatcher types
// text.
recorded_inputs typed(std::u16string_view text) {
    recorded_inputs inputs;
    for (const char16_t unit : text) {
        inputs.push_back(unicode_down(unit));
        inputs.push_back(unicode_up(unit));
    }
    return inputs;
}

recorded_inputs concat(std::initializer_list<recorded_inputs> parts) {
    recorded_inputs all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

using velmora_test::repeat;

// Lets play_selection tell which chord a sent batch carries.
bool contains(const recorded_inputs& batch, const velmora_test::recorded_input& input) {
    return std::find(batch.begin(), batch.end(), input) != batch.end();
}

// The system's default switch hotkey "1": Left Alt + Left Shift.
const recorded_inputs alt_shift_chord{down(vk::lmenu), down(vk::lshift), up(vk::lshift), up(vk::lmenu)};
// Ctrl+C, sent to make the application copy its selection.
const recorded_inputs copy_chord{down(vk::lcontrol), down(vk::key_c), up(vk::key_c), up(vk::lcontrol)};
// Ctrl+V, sent to paste the converted text.
const recorded_inputs paste_chord{down(vk::lcontrol), down(vk::key_v), up(vk::key_v), up(vk::lcontrol)};

// Counts how often the restore action re-installed it.
class counting_hook final : public hooks::hook_owner {
public:
    int restores = 0;
    // Counts each call and reports success, so the test can see which hooks were restored.
    bool restore() override {
        ++restores;
        return true;
    }
};

class ActionDispatch : public testing::Test {
protected:
    void SetUp() override {
        // The ASSERTs below stop a test early if a fixture layout could not be loaded.
        english = layout_fixtures::fixture_source("kbdus.dll", libkeyboard::pointer_width::bits32, english_hkl, "en");
        russian = layout_fixtures::fixture_source("kbdru.dll", libkeyboard::pointer_width::bits32, russian_hkl, "ru");
        ASSERT_TRUE(english->is_loaded());
        ASSERT_TRUE(russian->is_loaded());
        desktop->set_layouts({english, russian});
        // An ordinary foreground window, so a selection conversion is not skipped as a terminal.
        desktop->show_window(0x1001, u"Notepad", u"notes.txt - Notepad", u"C:\\Windows\\System32\\notepad.exe");
    }

    void TearDown() override {
        // Runs whatever is still armed, so no callable outlives the test's clock and clipboard.
        advance(milliseconds{10'000});
    }

    // Runs every timer on the desktop's registry that falls due within the span.
    void advance(milliseconds span) { clock->advance(span, desktop->timer_registry); }

    // Dispatches with a handler that records what it was given.
    void dispatch(const switcher::Action& action) {
        // keys_down tells the dispatcher which held keys to lift around its batches.
        switcher::action_dispatch(&action, record_handler(), services, *desktop, keys_down);
    }

    hooks::event_handler record_handler() {
        // Records the event pointer and returns true, so tests can compare it with the dispatched
        // action.
        return [this](const switcher::Event* event) {
            handled.push_back(event);
            return true;
        };
    }

    // Plays the application with the selection: it answers the copy chord after `answer_after`
    // with `selection` (nothing: it never answers), and reads the clipboard at the paste chord.
    void play_selection(std::optional<std::u16string> selection, milliseconds answer_after) {
        // Called for every batch sent. The copy chord schedules the selection's arrival on the
        // board after answer_after, and the paste chord records what the board holds at that
        // moment ("<nothing>" when empty).
        desktop->on_send = [this, selection, answer_after](const recorded_inputs& batch) {
            if (contains(batch, down(vk::key_c)) && selection) {
                desktop->timer_registry.run_after(answer_after, [this, selection] { board->set_text(*selection); });
            }
            if (contains(batch, down(vk::key_v)))
                pasted.push_back(board->text().value_or(u"<nothing>"));
        };
    }

    switcher::change_selection_layout selection_action() const {
        switcher::change_selection_layout action;
        // English is current; both layouts are candidates for converting each word.
        action.layouts = {english, russian};
        action.current = english;
        return action;
    }

    libkeyboard::input_source_ptr english;
    libkeyboard::input_source_ptr russian;
    std::shared_ptr<velmora_test::recording_desktop> desktop = std::make_shared<velmora_test::recording_desktop>();
    // References into the desktop's own members, so the fixture and the desktop share one
    // clipboard and one clock.
    std::shared_ptr<sysutil::memory_clipboard>& board = desktop->board;
    std::shared_ptr<velmora_test::manual_timer_clock>& clock = desktop->clock;
    // Default services: no prefs, no hooks, no notice callback.
    switcher::services services;
    // The keys the typing model holds as the action is carried out.
    sysutil::key_state_map keys_down;
    std::vector<const switcher::Event*> handled;
    std::vector<std::u16string> pasted;
};

TEST_F(ActionDispatch, CorrectionErasesSwitchesAndTypesWithTheHeldShiftLiftedAroundEachBatch) {
    keys_down[vk::lshift] = true;
    // key_c is held too, but only the Shift is expected to be lifted.
    keys_down[vk::key_c] = true;  // not a modifier: stays down
    switcher::fix_mistyped_layout_action action;
    // "ghbdtn " is 7 units, which gives the 7 backspace presses expected below.
    action.erase_text = u"ghbdtn ";
    action.type_text = u"привет ";
    action.from = english_hkl;
    action.to = russian_hkl;

    dispatch(action);

    const recorded_inputs lift{up(vk::lshift)};
    const recorded_inputs press_again{down(vk::lshift)};
    // Three batches (erase, switch, type), each wrapped by lifting and pressing again only the
    // held Shift.
    const std::vector<recorded_inputs> expected{
        concat({lift, repeat({down(vk::back), up(vk::back)}, 7), press_again}),
        concat({lift, alt_shift_chord, press_again}),
        concat({lift, typed(u"привет "), press_again}),
    };
    EXPECT_EQ(desktop->batches(), expected);
    // Steps are: erase batch, 10 ms pause, chord batch, typing batch, 10 ms pause; there is no
    // wait between the chord and the typing.
    ASSERT_EQ(desktop->steps.size(), 5u);
    EXPECT_EQ(desktop->steps[1].pause, milliseconds{10});
    EXPECT_TRUE(desktop->steps[2].batch);
    EXPECT_TRUE(desktop->steps[3].batch);
    EXPECT_EQ(desktop->steps[4].pause, milliseconds{10});
    // The handler gets the action itself, exactly once.
    EXPECT_EQ(handled, std::vector<const switcher::Event*>{&action});
}

TEST_F(ActionDispatch, WordWithTheCtrlShiftHotkeyWaitsBeforeTypingTheNewText) {
    // A Word window, with the language hotkey setting at "2" so that the chord sent is Shift +
    // Ctrl, as steps[2] shows.
    desktop->show_window(0x2002, u"OpusApp", u"Document1 - Word",
                         u"C:\\Program Files\\Microsoft Office\\root\\Office16\\WINWORD.EXE");
    desktop->system_settings.toggle_values[u"Language Hotkey"] = u"2";
    switcher::change_last_word_layout action;
    action.erase_text = u"ghbdtn";
    action.type_text = u"привет";
    action.from = english_hkl;
    action.to = russian_hkl;

    dispatch(action);

    // The 430 ms pause sits between the chord and the typing, in steps[3].
    EXPECT_EQ(desktop->pauses(), (std::vector<milliseconds>{milliseconds{10}, milliseconds{430}, milliseconds{10}}));
    ASSERT_EQ(desktop->steps.size(), 6u);
    EXPECT_EQ(desktop->steps[2].batch, (recorded_inputs{down(vk::lshift), down(vk::lcontrol), up(vk::lcontrol), up(vk::lshift)}));
    EXPECT_EQ(desktop->steps[3].pause, milliseconds{430});
    EXPECT_EQ(desktop->steps[4].batch, typed(u"привет"));
}

// The typing logic's own keys go out as given, in one batch: the held Shift is not lifted around
// them, and the handler does not get them back (the hook sees the keys themselves).
TEST_F(ActionDispatch, SentKeysGoAsGivenInOneBatchAndNotBackToTheHandler) {
    keys_down[vk::lshift] = true;
    switcher::send_keys_action keys;
    // The action records each key exactly as listed, including the Shift up and down around the
    // Unicode character.
    keys.key_up(vk::lshift);
    keys.press_unicode(u'Ж');
    keys.key_down(vk::lshift);
    keys.press(vk::return_key);

    dispatch(keys);

    const recorded_inputs sent{up(vk::lshift),   unicode_down(u'Ж'),     unicode_up(u'Ж'),
                               down(vk::lshift), down(vk::return_key), up(vk::return_key)};
    EXPECT_EQ(desktop->batches(), std::vector<recorded_inputs>{sent});
    EXPECT_TRUE(handled.empty());

    switcher::send_keys_action full;
    // Filling the action to capacity works; one key more throws length_error.
    for (std::size_t i = 0; i < switcher::send_keys_action::capacity; ++i)
        full.key_up(vk::lshift);
    EXPECT_THROW(full.key_up(vk::lshift), std::length_error);
}

TEST_F(ActionDispatch, SwitchLayoutPressesTheChordAndWaitsOnlyWhenTheLayoutsDiffer) {
    keys_down[vk::rcontrol] = true;
    switcher::switch_layout_action same;
    // Equal layouts send nothing at all, but the handler is still called, which is why handled
    // ends at 2.
    same.from = same.to = russian_hkl;
    dispatch(same);
    EXPECT_TRUE(desktop->steps.empty());

    switcher::switch_layout_action other;
    other.from = russian_hkl;
    other.to = english_hkl;
    dispatch(other);
    // The held Right Ctrl is lifted around the chord, and a 100 ms pause follows the switch.
    EXPECT_EQ(desktop->batches(), std::vector<recorded_inputs>{concat({{up(vk::rcontrol)}, alt_shift_chord, {down(vk::rcontrol)}})});
    EXPECT_EQ(desktop->pauses(), std::vector<milliseconds>{milliseconds{100}});
    EXPECT_EQ(handled.size(), 2u);
}

TEST_F(ActionDispatch, SelectionIsFoundWhenTheApplicationAnswersLateAndEverythingCopiedBeforeComesBack) {
    // A picture and text are on the clipboard; both must come back, in order, after the
    // conversion.
    board->add(picture);
    board->add({sysutil::clipboard_format_unicode_text, sysutil::unicode_text_bytes(u"the user's own text")});
    const auto before = board->items();
    play_selection(u"ghbdtn", milliseconds{100});

    dispatch(selection_action());
    // At dispatch only the copy chord has gone out, and the board was emptied first so the copy
    // can be recognised.
    EXPECT_EQ(desktop->batches(), std::vector<recorded_inputs>{copy_chord});
    EXPECT_EQ(board->text(), std::nullopt) << "emptied before the copy";

    // Tries at 30, 60 and 90 ms find nothing; the fourth, at 120 ms, finds the copy.
    advance(milliseconds{119});
    EXPECT_TRUE(pasted.empty());
    advance(milliseconds{1});
    // The last batch is the paste followed by the switch chord, because every word went to
    // Russian.
    EXPECT_EQ(pasted, std::vector<std::u16string>{u"привет"});
    EXPECT_EQ(desktop->batches().back(), concat({paste_chord, alt_shift_chord}));

    // The saved items come back 300 ms after the paste: at 299 ms the converted text is still
    // there, at 300 ms the original items are.
    advance(milliseconds{299});
    EXPECT_EQ(board->text(), u"привет") << "still there while the target reads the paste";
    advance(milliseconds{1});
    EXPECT_EQ(board->items(), before);
}

struct mixed_selection_case {
    const char* name;
    std::u16string selection;
    std::u16string pasted;
    bool switches;

    friend void PrintTo(const mixed_selection_case& c, std::ostream* out) { *out << c.name; }
};

class MixedSelection : public ActionDispatch, public testing::WithParamInterface<mixed_selection_case> {};

TEST_P(MixedSelection, SwitchesAfterThePasteOnlyWhenEveryWordWentToOneLayout) {
    const auto& param = GetParam();
    // The application answers after 10 ms, so the first try at 30 ms already finds the text.
    play_selection(param.selection, milliseconds{10});
    dispatch(selection_action());
    advance(milliseconds{30});

    EXPECT_EQ(pasted, std::vector<std::u16string>{param.pasted});
    EXPECT_EQ(desktop->batches().back(), param.switches ? concat({paste_chord, alt_shift_chord}) : paste_chord);
}

// The two spaces in the first case survive. In the second case the words go to opposite layouts,
// so there is no switch. In the third the untypable "€€" is kept as it is and does not prevent the
// switch.
INSTANTIATE_TEST_SUITE_P(
    Words, MixedSelection,
    testing::Values(mixed_selection_case{"all_to_russian", u"ghbdtn  vbh", u"привет  мир", true},
                    mixed_selection_case{"to_both_layouts", u"ghbdtn мир", u"привет vbh", false},
                    mixed_selection_case{"untypable_word_kept", u"ghbdtn €€", u"привет €€", true}),
    [](const testing::TestParamInfo<mixed_selection_case>& test) { return std::string(test.param.name); });

struct unconverted_case {
    const char* name;
    std::optional<std::u16string> answer;  // nothing: the application never puts anything there
    milliseconds settled;                // when the last try has happened

    friend void PrintTo(const unconverted_case& c, std::ostream* out) { *out << c.name; }
};

class UnconvertedSelection : public ActionDispatch, public testing::WithParamInterface<unconverted_case> {};

// Nothing is pasted, and the clipboard comes back 300 ms after the last try.
TEST_P(UnconvertedSelection, PastesNothingAndPutsTheClipboardBack) {
    board->add(picture);
    const auto before = board->items();
    play_selection(GetParam().answer, milliseconds{10});
    dispatch(selection_action());

    advance(GetParam().settled + milliseconds{299});
    EXPECT_NE(board->items(), before) << "not before 300 ms";
    advance(milliseconds{1});
    EXPECT_EQ(desktop->batches(), std::vector<recorded_inputs>{copy_chord});
    EXPECT_EQ(board->items(), before);
}

// With no answer, tries run every 30 ms, so the last comes at 240 ms, the eighth. An empty answer
// or one ending in a line break is given up at the first try, at 30 ms.
INSTANTIATE_TEST_SUITE_P(
    Copies, UnconvertedSelection,
    testing::Values(unconverted_case{"no_answer", std::nullopt, milliseconds{240}},
                    unconverted_case{"empty", u"", milliseconds{30}},
                    unconverted_case{"ends_with_line_break", u"ghbdtn\r\n", milliseconds{30}}),
    [](const testing::TestParamInfo<unconverted_case>& test) { return std::string(test.param.name); });

// The save happens while the board is unavailable, so no snapshot is captured. The board becomes
// available only at the copy, which lets the conversion proceed.
TEST_F(ActionDispatch, ClipboardThatCouldNotBeSavedIsEmptiedAfterTheConversionRatherThanLeftConverted) {
    board->set_text(u"unreadable");
    board->set_available(false);
    desktop->on_send = [this](const recorded_inputs& batch) {
        if (contains(batch, down(vk::key_c))) {
            board->set_available(true);
            board->set_text(u"ghbdtn");
        }
    };
    dispatch(selection_action());
    advance(milliseconds{30});
    EXPECT_EQ(board->text(), u"привет");
    advance(milliseconds{300});
    // With nothing captured to restore, the board is emptied instead of keeping the converted
    // text.
    EXPECT_TRUE(board->items().empty());
}

TEST_F(ActionDispatch, RefusedTimerGivesTheClipboardBackAtOnce) {
    board->add(picture);
    const auto before = board->items();
    // The first timer request fails; dispatch then restores the clipboard at once and leaves
    // nothing pending.
    clock->refuse_next = 1;
    dispatch(selection_action());
    EXPECT_EQ(board->items(), before);
    EXPECT_EQ(desktop->timer_registry.pending(), 0u);
}

struct terminal_case {
    const char* name;
    std::u16string class_name;
    std::u16string path;

    friend void PrintTo(const terminal_case& c, std::ostream* out) { *out << c.name; }
};

class SelectionInTerminal : public ActionDispatch, public testing::WithParamInterface<terminal_case> {};

TEST_P(SelectionInTerminal, SendsNothingAndLeavesTheClipboardAlone) {
    // A terminal in front: nothing is sent, no timer is armed and the clipboard is untouched, but
    // the handler still gets the action once.
    desktop->show_window(0x3003, GetParam().class_name, u"terminal", GetParam().path, 77);
    board->add(picture);
    const auto before = board->items();
    play_selection(u"ghbdtn", milliseconds{10});

    dispatch(selection_action());
    EXPECT_EQ(board->items(), before);
    EXPECT_EQ(desktop->timer_registry.pending(), 0u);
    advance(milliseconds{1000});
    EXPECT_TRUE(desktop->steps.empty());
    EXPECT_EQ(board->items(), before);
    EXPECT_EQ(handled.size(), 1u);
}

// Terminals are recognised either by window class or by program path.
INSTANTIATE_TEST_SUITE_P(
    Terminals, SelectionInTerminal,
    testing::Values(terminal_case{"console_by_class", u"ConsoleWindowClass", u""},
                    terminal_case{"windows_terminal_by_class", u"CASCADIA_HOSTING_WINDOW_CLASS", u""},
                    terminal_case{"mintty_by_class", u"mintty", u"C:\\Program Files\\Git\\usr\\bin\\mintty.exe"},
                    terminal_case{"alacritty_by_program", u"Window Class", u"C:\\Program Files\\Alacritty\\ALACRITTY.EXE"},
                    terminal_case{"powershell_by_program", u"", u"C:\\Windows\\System32\\WindowsPowerShell\\v1.0\\powershell.exe"}),
    [](const testing::TestParamInfo<terminal_case>& test) { return std::string(test.param.name); });

TEST(TerminalWindow, OrdinaryWindowsAreNotTerminals) {
    velmora_test::recording_desktop desktop;
    // A title naming cmd.exe, a class with an extra suffix and a folder named cmd.exe are not
    // terminals; window 0 was never shown.
    desktop.show_window(1, u"Notepad", u"cmd.exe - Notepad", u"C:\\Windows\\notepad.exe", 1);
    desktop.show_window(2, u"ConsoleWindowClassic", u"", u"C:\\tools\\notcmd.exe", 2);
    desktop.show_window(3, u"Chrome_WidgetWin_1", u"", u"C:\\cmd.exe\\code.exe", 3);
    for (const switcher::window_handle window : {0u, 1u, 2u, 3u})
        EXPECT_FALSE(switcher::is_terminal_window(desktop, window)) << window;
}

struct hook_case {
    std::uint8_t bits;
    int keyboard_restores;
    int mouse_restores;
};

class RestoreHooks : public ActionDispatch, public testing::WithParamInterface<hook_case> {};

// The cases show bit 0x01 marking the keyboard hook and 0x10 the mouse hook.
TEST_P(RestoreHooks, ReinstallsTheMarkedHooks) {
    auto keyboard = std::make_shared<counting_hook>();
    auto mouse = std::make_shared<counting_hook>();
    services.keyboard_hook = keyboard;
    services.mouse_hook = mouse;
    hooks::restore_hook_action action;
    action.hooks = GetParam().bits;
    dispatch(action);
    EXPECT_EQ(keyboard->restores, GetParam().keyboard_restores);
    EXPECT_EQ(mouse->restores, GetParam().mouse_restores);

    // With the mouse hook null, the keyboard hook is still restored, so its count doubles.
    services.mouse_hook = nullptr;  // no mouse hook while a debugger is attached
    dispatch(action);
    EXPECT_EQ(keyboard->restores, 2 * GetParam().keyboard_restores);
}

INSTANTIATE_TEST_SUITE_P(Bits, RestoreHooks,
                         testing::Values(hook_case{0x00, 0, 0}, hook_case{0x01, 1, 0}, hook_case{0x10, 0, 1},
                                         hook_case{0x11, 1, 1}));

TEST_F(ActionDispatch, ToggleSettingsStoresSavesAndNotifiesOnlyWhatItCarries) {
    test_support::ScratchFolder folder;
    const std::string file = (folder / "appconfig.json").string();
    // Prefs backed by a file in a scratch folder, so what dispatch saves can be read back.
    services.prefs = std::make_shared<switcher::Prefs>(file);
    services.prefs->set_singleshift_enabled(false);
    services.prefs->set_ai_enabled(false);
    std::vector<bool> notices;
    services.show_autoswitch_notice = [&notices](bool enabled) { notices.push_back(enabled); };

    switcher::ToggleSettingsAction action;
    // Only auto_switch is carried; notify asks for the notice, which gets false.
    action.auto_switch = false;
    action.notify = true;
    dispatch(action);

    // A fresh Prefs loaded from the file shows what was saved: the carried flag and the two flags
    // set before dispatch.
    switcher::Prefs stored(file);
    stored.load();
    EXPECT_FALSE(stored.auto_enabled());
    EXPECT_FALSE(stored.singleshift_enabled());
    EXPECT_FALSE(stored.ai_enabled());
    EXPECT_EQ(notices, std::vector<bool>{false});

    // Without a value nothing changes, but the document is still saved.
    services.prefs->set_ai_enabled(true);
    // An empty action still saves, so the in-memory ai flag reaches the file, and no further
    // notice is shown.
    dispatch(switcher::ToggleSettingsAction{});
    switcher::Prefs resaved(file);
    resaved.load();
    EXPECT_TRUE(resaved.ai_enabled());
    EXPECT_EQ(notices.size(), 1u);
}

// Every kind of action, including one the dispatcher has no branch for.
std::vector<std::function<std::unique_ptr<switcher::Action>()>> every_action_kind() {
    return {
        [] {
            auto a = std::make_unique<switcher::fix_mistyped_layout_action>();
            a->erase_text = u"ghbdtn";
            a->type_text = u"привет";
            a->from = english_hkl;
            a->to = russian_hkl;
            return std::unique_ptr<switcher::Action>(std::move(a));
        },
        [] {
            auto a = std::make_unique<switcher::change_last_word_layout>();
            a->erase_text = u"ghbdtn";
            a->type_text = u"привет";
            return std::unique_ptr<switcher::Action>(std::move(a));
        },
        [] { return std::unique_ptr<switcher::Action>(std::make_unique<switcher::change_selection_layout>()); },
        [] {
            auto a = std::make_unique<switcher::switch_layout_action>();
            a->from = english_hkl;
            a->to = russian_hkl;
            return std::unique_ptr<switcher::Action>(std::move(a));
        },
        [] { return std::unique_ptr<switcher::Action>(std::make_unique<hooks::restore_hook_action>()); },
        [] { return std::unique_ptr<switcher::Action>(std::make_unique<switcher::ToggleSettingsAction>()); },
        [] { return std::unique_ptr<switcher::Action>(std::make_unique<typing::word_finished_event>()); },
    };
}

TEST_F(ActionDispatch, HandlerGetsEveryActionAfterItWasCarriedOut) {
    for (const auto& make : every_action_kind()) {
        const auto action = make();
        const auto& made = *action;
        desktop->steps.clear();
        std::vector<std::size_t> steps_seen;
        // Checks that the handler gets the same pointer and notes how many steps existed when it
        // was called.
        const hooks::event_handler handler = [&](const switcher::Event* event) {
            EXPECT_EQ(event, action.get());
            steps_seen.push_back(desktop->steps.size());
            return true;
        };
        switcher::action_dispatch(action.get(), handler, services, *desktop, keys_down);
        // One call, made when every immediate step was already recorded, so the handler runs after
        // the action was carried out.
        EXPECT_EQ(steps_seen, std::vector<std::size_t>{desktop->steps.size()}) << typeid(made).name();
        advance(milliseconds{1000});
    }
}

TEST_F(ActionDispatch, EmptyHandlerIsAProgrammingError) {
    for (const auto& make : every_action_kind()) {
        const auto action = make();
        const auto& made = *action;
        // Every kind throws bad_function_call, even the ones that send nothing.
        EXPECT_THROW(switcher::action_dispatch(action.get(), hooks::event_handler{}, services, *desktop, keys_down),
                     std::bad_function_call)
            << typeid(made).name();
        // Drains the timers, so nothing armed in this iteration runs during the next one.
        advance(milliseconds{1000});
    }
}

struct conversion_case {
    const char* name;
    std::u16string text;
    std::u16string converted;
    std::optional<libkeyboard::hkl_t> target;

    friend void PrintTo(const conversion_case& c, std::ostream* out) { *out << c.name; }
};

class ConvertSelection : public testing::TestWithParam<conversion_case> {};

TEST_P(ConvertSelection, RendersEachWordInTheLayoutAfterTheOneThatTypesIt) {
    const auto english = layout_fixtures::fixture_source("kbdus.dll", libkeyboard::pointer_width::bits32, english_hkl, "en");
    const auto russian = layout_fixtures::fixture_source("kbdru.dll", libkeyboard::pointer_width::bits32, russian_hkl, "ru");
    // A pure conversion: no desktop or clipboard is involved, only the text and the two layouts.
    const auto result = switcher::convert_selection(GetParam().text, {english, russian});
    EXPECT_EQ(result.text, GetParam().converted);
    EXPECT_EQ(result.target ? std::optional{result.target->hkl()} : std::nullopt, GetParam().target);
}

// White space is kept exactly. A capital letter keeps its case in the other layout. Words going
// both ways, or nothing typable, give no target layout.
INSTANTIATE_TEST_SUITE_P(
    Texts, ConvertSelection,
    testing::Values(conversion_case{"empty", u"", u"", std::nullopt},
                    conversion_case{"white_space_kept", u" \tghbdtn\n vbh ", u" \tпривет\n мир ", russian_hkl},
                    conversion_case{"russian_to_english", u"руддщ", u"hello", english_hkl},
                    conversion_case{"both_ways_no_target", u"Ghbdtn Руддщ", u"Привет Hello", std::nullopt},
                    conversion_case{"nothing_typable", u"€ ∑", u"€ ∑", std::nullopt}),
    [](const testing::TestParamInfo<conversion_case>& test) { return std::string(test.param.name); });

}  // namespace
