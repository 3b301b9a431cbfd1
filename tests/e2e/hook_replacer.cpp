// The loop every end-to-end test of the program relies on, shown on its own: a low-level
// keyboard hook sees the user's keys, and when the word "ghbdtn" ends with a space it erases
// the word and types "привет " through SendInput. Its own keystrokes come back through the
// hook marked as injected with our marker, and are let through untouched.
//
//   hook_replacer.exe READY_FILE
// writes READY_FILE once the hook is installed, then runs until it is closed or killed.
#include <windows.h>
#include <shellapi.h>

#include <string>
#include <vector>

namespace {

constexpr ULONG_PTR marker = 0x56454C4D;  // "VELM"
HHOOK hook = nullptr;
std::wstring word;

void add_key(std::vector<INPUT>& inputs, WORD vk, WORD scan, DWORD flags) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = vk;
    input.ki.wScan = scan;
    input.ki.dwFlags = flags;
    input.ki.dwExtraInfo = marker;
    inputs.push_back(input);
}

void replace_word(std::size_t erase, const std::wstring& text) {
    std::vector<INPUT> inputs;
    for (std::size_t i = 0; i < erase; ++i) {
        add_key(inputs, VK_BACK, 0, 0);
        add_key(inputs, VK_BACK, 0, KEYEVENTF_KEYUP);
    }
    for (const wchar_t ch : text) {
        add_key(inputs, 0, ch, KEYEVENTF_UNICODE);
        add_key(inputs, 0, ch, KEYEVENTF_UNICODE | KEYEVENTF_KEYUP);
    }
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

LRESULT CALLBACK keyboard_hook(int code, WPARAM message, LPARAM lparam) {
    if (code == HC_ACTION) {
        const auto* key = reinterpret_cast<const KBDLLHOOKSTRUCT*>(lparam);
        const bool ours = (key->flags & LLKHF_INJECTED) != 0 && key->dwExtraInfo == marker;
        if (!ours && (message == WM_KEYDOWN || message == WM_SYSKEYDOWN)) {
            if (key->vkCode >= 'A' && key->vkCode <= 'Z') {
                word += static_cast<wchar_t>(key->vkCode - 'A' + 'a');
            } else if (key->vkCode == VK_SPACE && word == L"ghbdtn") {
                replace_word(word.size(), L"привет ");
                word.clear();
                return 1;  // the space is typed as part of the replacement
            } else {
                word.clear();
            }
        }
    }
    return CallNextHookEx(hook, code, message, lparam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    int argc = 0;
    LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (argv == nullptr || argc < 2) return 2;

    hook = SetWindowsHookExW(WH_KEYBOARD_LL, keyboard_hook, instance, 0);
    if (hook == nullptr) return 1;
    const HANDLE ready = CreateFileW(argv[1], GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (ready == INVALID_HANDLE_VALUE) return 1;
    CloseHandle(ready);

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    UnhookWindowsHookEx(hook);
    return 0;
}
