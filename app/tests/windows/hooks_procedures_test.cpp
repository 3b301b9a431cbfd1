/*
 * Tests the low-level keyboard and mouse hook procedures, and the foreground event procedure, by
 * calling them directly with hand-built structures. An installed event handler sorts each event
 * into seen by its type and answers with seen.answer. Tests that need a focused window share one
 * window for the whole suite and give it the focus again. One test sends real F24 keys through
 * installed hooks, and the last tests check windows_hook installation, restore and unhook.
 */
#include "hooks/event_handler.h"
#include "hooks/own_input_marker.h"
#include "hooks/windows/hook_procedures.h"
#include "hooks/windows/windows_hook.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <memory>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

#include <windows.h>

namespace {

using switcher::transition_kind;

// Everything the event handler was given, by kind.
struct seen_events {
    std::vector<switcher::KeyEvent> keys;
    std::vector<switcher::MouseEvent> clicks;
    int app_changes = 0;
    int others = 0;
    // What the handler returns; false swallows a key.
    bool answer = true;
};

// A top-level window of ours with an edit control holding the focus.
class own_window {
public:
    // The STATIC class serves as the frame, so no window class needs to be registered.
    own_window() {
        frame_ = CreateWindowExW(0, L"STATIC", L"velmora hook test", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 100,
                                 nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
        edit_ = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE, 0, 0, 200, 30, frame_, nullptr,
                                GetModuleHandleW(nullptr), nullptr);
        focus();
    }
    void focus() const {
        SetForegroundWindow(frame_);
        SetFocus(edit_);
    }
    ~own_window() { DestroyWindow(frame_); }
    own_window(const own_window&) = delete;
    own_window& operator=(const own_window&) = delete;

    HWND frame() const { return frame_; }
    HWND edit() const { return edit_; }

private:
    HWND frame_ = nullptr;
    HWND edit_ = nullptr;
};

class HookProcedures : public testing::Test {
protected:
    void SetUp() override {
        // dynamic_cast checks KeyEvent and MouseEvent before active_app_changed, and anything else
        // only counts as other.
        hooks::install_event_handler([this](const switcher::Event* event) {
            if (const auto* key = dynamic_cast<const switcher::KeyEvent*>(event))
                seen.keys.push_back(*key);
            else if (const auto* click = dynamic_cast<const switcher::MouseEvent*>(event))
                seen.clicks.push_back(*click);
            else if (dynamic_cast<const hooks::active_app_changed*>(event))
                ++seen.app_changes;
            else
                ++seen.others;
            return seen.answer;
        });
    }
    // The handler captures this, so it is replaced with an empty one before the fixture is
    // destroyed.
    void TearDown() override { hooks::install_event_handler({}); }

    // Showing a window and making it the foreground one takes Wine's display driver a while, so
    // the suite shares one; each test that needs it gives it the focus again.
    static void SetUpTestSuite() { shared_window = new own_window; }
    static void TearDownTestSuite() {
        delete shared_window;
        shared_window = nullptr;
    }
    static const own_window& focused_window() {
        shared_window->focus();
        return *shared_window;
    }

    static inline own_window* shared_window = nullptr;
    seen_events seen;
};

// flags and extra default to 0, which is how an ordinary, non-injected key looks. The procedure's
// return value is passed back, where 0 lets the key through.
LRESULT call_keyboard(WPARAM message, DWORD vk, DWORD scan, DWORD flags = 0, ULONG_PTR extra = 0) {
    KBDLLHOOKSTRUCT info{};
    info.vkCode = vk;
    info.scanCode = scan;
    info.flags = flags;
    info.dwExtraInfo = extra;
    return hooks::keyboard_hook_proc(HC_ACTION, message, reinterpret_cast<LPARAM>(&info));
}

LRESULT call_mouse(WPARAM message, LONG x, LONG y) {
    MSLLHOOKSTRUCT info{};
    info.pt = {x, y};
    return hooks::mouse_hook_proc(HC_ACTION, message, reinterpret_cast<LPARAM>(&info));
}

// Checks each field the procedure fills from the foreground window: the focused edit control, the
// current process, a non-zero layout, and a time no earlier than the call.
TEST_F(HookProcedures, AKeyBecomesAKeyEventForTheFocusedWindow) {
    const own_window& window = focused_window();
    ASSERT_EQ(GetForegroundWindow(), window.frame());
    const auto before = switcher::Event::clock::now();
    EXPECT_EQ(call_keyboard(WM_KEYDOWN, 'A', 0x1E), 0);
    ASSERT_EQ(seen.keys.size(), 1u);
    const switcher::KeyEvent& key = seen.keys.front();
    EXPECT_EQ(key.vk_code, static_cast<std::uint32_t>('A'));
    EXPECT_EQ(key.scan_code, 0x1Eu);
    EXPECT_EQ(key.transition, transition_kind::down);
    EXPECT_NE(key.layout, 0u);
    EXPECT_EQ(key.windows, (switcher::window_set{reinterpret_cast<switcher::window_handle>(window.edit())}));
    EXPECT_EQ(key.process_id, GetCurrentProcessId());
    EXPECT_EQ(key.modifiers & 0x01u, 0u);
    EXPECT_GE(key.time, before);
}

// WM_SYSKEYDOWN and WM_SYSKEYUP map to down and up just like WM_KEYDOWN and WM_KEYUP.
TEST_F(HookProcedures, TransitionFollowsTheMessage) {
    focused_window();
    call_keyboard(WM_KEYUP, 'A', 0x1E);
    call_keyboard(WM_SYSKEYDOWN, VK_LMENU, 0x38);
    call_keyboard(WM_SYSKEYUP, VK_LMENU, 0x38);
    ASSERT_EQ(seen.keys.size(), 3u);
    EXPECT_EQ(seen.keys[0].transition, transition_kind::up);
    EXPECT_EQ(seen.keys[1].transition, transition_kind::down);
    EXPECT_EQ(seen.keys[2].transition, transition_kind::up);
}

// A return of 1 stops the key from going further.
TEST_F(HookProcedures, TheHandlersNoSwallowsTheKey) {
    focused_window();
    seen.answer = false;
    EXPECT_EQ(call_keyboard(WM_KEYDOWN, 'A', 0x1E), 1);
}

// Keys with the own marker, keys flagged LLKHF_INJECTED, and calls with a negative code are all
// passed on without reaching the handler, even though the handler would swallow them.
TEST_F(HookProcedures, OwnAndInjectedInputIsNotSeen) {
    seen.answer = false;
    EXPECT_EQ(call_keyboard(WM_KEYDOWN, 'A', 0x1E, 0, hooks::own_input_marker), 0);
    EXPECT_EQ(call_keyboard(WM_KEYDOWN, 'A', 0x1E, LLKHF_INJECTED), 0);
    EXPECT_EQ(hooks::keyboard_hook_proc(-1, WM_KEYDOWN, 0), 0);
    EXPECT_TRUE(seen.keys.empty());
}

// A handler that throws, or no handler at all, lets keys and clicks through.
TEST_F(HookProcedures, AFailingOrMissingHandlerLetsTheKeyThrough) {
    hooks::install_event_handler([](const switcher::Event*) -> bool { throw std::runtime_error("broken"); });
    EXPECT_EQ(call_keyboard(WM_KEYDOWN, 'A', 0x1E), 0);
    hooks::install_event_handler({});
    EXPECT_EQ(call_keyboard(WM_KEYDOWN, 'A', 0x1E), 0);
    EXPECT_EQ(call_mouse(WM_LBUTTONDOWN, 1, 1), 0);
}

// Moves, the wheel, the middle button and the X buttons make no event. Left and right button
// presses pass their coordinates through unchanged, including negative x. Clicks come with process
// id 0 and no windows.
TEST_F(HookProcedures, OnlyLeftAndRightButtonsMakeMouseEvents) {
    seen.answer = false;  // ignored: clicks are never swallowed
    for (const WPARAM message : {WM_MOUSEMOVE, WM_MOUSEWHEEL, WM_MBUTTONDOWN, WM_MBUTTONUP, WM_XBUTTONDOWN})
        EXPECT_EQ(call_mouse(message, 5, 5), 0);
    EXPECT_TRUE(seen.clicks.empty());

    const struct {
        WPARAM message;
        transition_kind transition;
    } buttons[] = {{WM_LBUTTONDOWN, transition_kind::down}, {WM_LBUTTONUP, transition_kind::up},
                   {WM_RBUTTONDOWN, transition_kind::down}, {WM_RBUTTONUP, transition_kind::up}};
    for (const auto& button : buttons)
        EXPECT_EQ(call_mouse(button.message, -1920, 40), 0);
    ASSERT_EQ(seen.clicks.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(seen.clicks[i].transition, buttons[i].transition);
        EXPECT_EQ(seen.clicks[i].x, -1920);
        EXPECT_EQ(seen.clicks[i].y, 40);
        EXPECT_EQ(seen.clicks[i].process_id, 0u);
        EXPECT_TRUE(seen.clicks[i].windows.empty());
    }
}

// Only EVENT_SYSTEM_FOREGROUND becomes active_app_changed; a focus event makes no event of any
// kind.
TEST_F(HookProcedures, ForegroundChangeBecomesActiveAppChanged) {
    hooks::foreground_event_proc(nullptr, EVENT_SYSTEM_FOREGROUND, nullptr, 0, 0, 0, 0);
    hooks::foreground_event_proc(nullptr, EVENT_OBJECT_FOCUS, nullptr, 0, 0, 0, 0);
    EXPECT_EQ(seen.app_changes, 1);
    EXPECT_EQ(seen.others, 0);
}

TEST_F(HookProcedures, FocusWindowsIsTheFocusedControlOfOurOwnWindow) {
    const own_window& window = focused_window();
    EXPECT_EQ(hooks::focus_windows(), (switcher::window_set{reinterpret_cast<switcher::window_handle>(window.edit())}));
}

// Counts what reaches the chain after the program's hook.
int witnessed_keys = 0;
// Counts only F24 and always passes the call on.
LRESULT CALLBACK witness_proc(int code, WPARAM message, LPARAM data) {
    if (code == HC_ACTION) {
        const auto& info = *reinterpret_cast<const KBDLLHOOKSTRUCT*>(data);
        if (info.vkCode == VK_F24)
            ++witnessed_keys;
    }
    return CallNextHookEx(nullptr, code, message, data);
}

// A down and an up of F24 with the same dwExtraInfo; SendInput must accept both.
void send_f24(ULONG_PTR extra) {
    INPUT inputs[2]{};
    for (INPUT& input : inputs) {
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = VK_F24;
        input.ki.dwExtraInfo = extra;
    }
    inputs[1].ki.dwFlags = KEYEVENTF_KEYUP;
    EXPECT_EQ(SendInput(2, inputs, sizeof(INPUT)), 2u);
}

// Two unmarked and two marked F24 transitions, four in all, must all reach the witness, even
// though our handler answers false.
TEST_F(HookProcedures, InjectedKeysPassTheInstalledHookUnseen) {
    focused_window();
    // Low-level hooks run newest first: the witness, installed first, sees what ours passes on.
    const hooks::windows_hook witness(WH_KEYBOARD_LL, witness_proc, GetModuleHandleW(nullptr), 0);
    ASSERT_NE(witness.handle(), nullptr);
    const auto keyboard = hooks::install_keyboard_hook(GetModuleHandleW(nullptr));
    ASSERT_NE(keyboard->handle(), nullptr);
    hooks::set_keyboard_hook(keyboard);
    seen.answer = false;  // would swallow anything it saw

    // From another thread: this one must pump messages for the low-level hooks to run. On a
    // loaded machine Wine may let a round of keys go by before the hooks are called (no hook
    // sees them at all), so a round that the witness missed entirely is sent again; a hook that
    // swallowed keys leaves the witness short in every round.
    for (int round = 0; round < 3; ++round) {
        witnessed_keys = 0;
        std::thread sender([] {
            send_f24(0);
            send_f24(hooks::own_input_marker);
        });
        const DWORD deadline = GetTickCount() + 5000;
        while (witnessed_keys < 4 && GetTickCount() < deadline) {
            MSG message;
            while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
                DispatchMessageW(&message);
            Sleep(1);
        }
        sender.join();
        // A round in which the witness saw anything is final; only a round it missed entirely is
        // sent again.
        if (witnessed_keys != 0)
            break;
    }
    // Removes our hook before checking, so nothing later runs through it.
    hooks::set_keyboard_hook(nullptr);
    EXPECT_EQ(witnessed_keys, 4);
    // Only our F24s count: the display is shared, and a real key typed meanwhile is real input.
    EXPECT_TRUE(std::none_of(seen.keys.begin(), seen.keys.end(),
                             [](const switcher::KeyEvent& key) { return key.vk_code == VK_F24; }));
}

LRESULT CALLBACK pass_on(int code, WPARAM message, LPARAM data) { return CallNextHookEx(nullptr, code, message, data); }

// restore installs a new hook and removes the old one, so unhooking the old handle fails. unhook
// clears the handle, a second unhook is harmless, and restore installs the hook again afterwards.
TEST(WindowsHook, RestoreReplacesTheHandleAndUnhookClearsIt) {
    hooks::windows_hook hook(WH_KEYBOARD_LL, pass_on, GetModuleHandleW(nullptr), 0);
    const HHOOK first = hook.handle();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(hook.restore());
    EXPECT_NE(hook.handle(), nullptr);
    EXPECT_NE(hook.handle(), first);
    EXPECT_FALSE(UnhookWindowsHookEx(first));  // the old one is gone
    hook.unhook();
    EXPECT_EQ(hook.handle(), nullptr);
    hook.unhook();
    EXPECT_TRUE(hook.restore());
    EXPECT_NE(hook.handle(), nullptr);
}

TEST(WindowsHook, AFailedInstallationLeavesNoHandleAndRestoreReportsIt) {
    // 12345 is no hook type the system accepts, so installation fails.
    hooks::windows_hook hook(12345, pass_on, GetModuleHandleW(nullptr), 0);
    EXPECT_EQ(hook.handle(), nullptr);
    EXPECT_FALSE(hook.restore());
    EXPECT_EQ(hook.handle(), nullptr);
}

// The returned handle converts to true once installed and to false after reset.
TEST(ForegroundHook, InstallsAndReleases) {
    auto hook = hooks::install_foreground_hook();
    EXPECT_TRUE(hook);
    hook.reset();
    EXPECT_FALSE(hook);
}

}  // namespace
