#include "libkeyboard/windows/win32_layout_system.h"

#include "libkeyboard/image_view.h"
#include "libkeyboard/layout_error.h"
#include "libkeyboard/layout_file_name.h"
#include "libkeyboard/pe_image.h"
#include "util/text_conversion.h"
#include "util/windows/handles.h"
#include "util/windows/wide_text.h"

#include <windows.h>

#include <cstdint>
#include <string>

namespace libkeyboard::windows {
namespace {

constexpr wchar_t layouts_key[] = L"SYSTEM\\CurrentControlSet\\Control\\Keyboard Layouts\\";
// A "Layout File" is a file name; anything longer than a path can be is not one.
constexpr DWORD max_layout_file_bytes = 32768 * sizeof(wchar_t);

using descriptor_ptr32 = void* (*)();
using descriptor_ptr64 = std::uint64_t (*)();
using is_wow64_process_fn = BOOL(WINAPI*)(HANDLE, PBOOL);

// GetProcAddress gives a generic function pointer; the generic `void (*)()` in between keeps the
// conversion to the real signature free of cast-function-type warnings.
template <typename Function>
Function function_from(FARPROC proc) {
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(proc));
}

// HKLs are sign-extended pointer-sized values; 32-bit Windows hands them to us as 32 bits.
HKL to_hkl(hkl_t hkl) {
    return reinterpret_cast<HKL>(static_cast<std::intptr_t>(static_cast<std::int32_t>(hkl)));
}

bool process_runs_under_wow64() {
    const HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
    if (kernel == nullptr) return false;
    const auto is_wow64_process = function_from<is_wow64_process_fn>(GetProcAddress(kernel, "IsWow64Process"));
    BOOL wow64 = FALSE;
    return is_wow64_process != nullptr && is_wow64_process(GetCurrentProcess(), &wow64) && wow64;
}

// A loaded module as its tables address it: from its base for SizeOfImage bytes (from the headers
// the loader mapped; the first page always is).
image_view module_image(HMODULE module) {
    const auto base = reinterpret_cast<std::uintptr_t>(module);
    const auto* bytes = reinterpret_cast<const std::byte*>(module);
    constexpr std::size_t header_page = 0x1000;
    const pe_headers headers = read_pe_headers(image_view(base, std::span<const std::byte>(bytes, header_page)));
    if (headers.size_of_image < header_page) {
        throw layout_error(error_bad_exe_format, "the loaded module is smaller than its headers");
    }
    return image_view(base, std::span<const std::byte>(bytes, headers.size_of_image));
}

class win32_layout_system final : public layout_system {
public:
    win32_layout_system() : wow64_(process_runs_under_wow64()) {}

    std::string language_name(std::uint16_t language_id) override {
        wchar_t name[8] = {};
        if (GetLocaleInfoW(MAKELCID(language_id, SORT_DEFAULT), LOCALE_SISO639LANGNAME, name, 8) == 0) return {};
        return sysutil::to_utf8(sysutil::as_utf16(name));
    }

    std::optional<std::u16string> layout_name(hkl_t hkl) override {
        const HKL previous = ActivateKeyboardLayout(to_hkl(hkl), 0);
        if (previous == nullptr) return std::nullopt;
        wchar_t name[KL_NAMELENGTH] = {};
        const BOOL named = GetKeyboardLayoutNameW(name);
        ActivateKeyboardLayout(previous, 0);
        if (!named) return std::nullopt;
        return std::u16string(sysutil::as_utf16(name));
    }

    std::optional<std::u16string> layout_file(const std::u16string& klid) override {
        sysutil::windows::unique_registry_key key;
        const std::wstring path = layouts_key + std::wstring(sysutil::as_wide(klid));
        if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_QUERY_VALUE, key.put()) != ERROR_SUCCESS) {
            return std::nullopt;
        }
        std::u16string value;
        DWORD type = 0;
        DWORD size = 0;
        LSTATUS status = RegQueryValueExW(key.get(), L"Layout File", nullptr, &type, nullptr, &size);
        // The value may grow between the two calls; ask again with the size it has then.
        for (int attempt = 0; status == ERROR_SUCCESS && attempt < 3; ++attempt) {
            if ((type != REG_SZ && type != REG_EXPAND_SZ) || size > max_layout_file_bytes) return std::nullopt;
            value.assign(size / sizeof(char16_t) + 1, u'\0');
            DWORD read = static_cast<DWORD>(value.size() * sizeof(char16_t));
            status = RegQueryValueExW(key.get(), L"Layout File", nullptr, &type,
                                      reinterpret_cast<BYTE*>(value.data()), &read);
            if (status == ERROR_SUCCESS) {
                if ((type != REG_SZ && type != REG_EXPAND_SZ) || read % sizeof(char16_t) != 0 || read == 0) {
                    return std::nullopt;
                }
                value.resize(read / sizeof(char16_t));
                // Only a value the registry stored with its terminator counts as a string.
                if (value.back() != u'\0') return std::nullopt;
                while (!value.empty() && value.back() == u'\0') value.pop_back();
                return value;
            }
            if (status == ERROR_MORE_DATA) {
                size = read;
                status = ERROR_SUCCESS;
            }
        }
        return std::nullopt;
    }

    bool same_file(const std::u16string& first, const std::u16string& second) override {
        return same_layout_file(first, second);
    }

    layout_dll_load load_layout_dll(const std::u16string& name, pointer_width width) override {
        // The name stays UTF-16: a layout file the ANSI code page cannot spell still loads.
        const HMODULE module = LoadLibraryExW(sysutil::as_wide(name.c_str()), nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
        if (module == nullptr) return {std::nullopt, GetLastError()};
        // From here on every way out frees the DLL unless a source keeps it.
        std::shared_ptr<const void> owner(module, [](HMODULE m) { FreeLibrary(m); });

        const FARPROC descriptor = GetProcAddress(module, "KbdLayerDescriptor");
        if (descriptor == nullptr) return {std::nullopt, GetLastError()};
        std::uint64_t tables = 0;
        if (width == pointer_width::bits64) {
            tables = function_from<descriptor_ptr64>(descriptor)();
        } else {
            tables = reinterpret_cast<std::uintptr_t>(function_from<descriptor_ptr32>(descriptor)());
        }
        if (tables == 0) return {std::nullopt, GetLastError()};
        try {
            // A 64-bit pointer addresses by its low half.
            return {layout_dll{std::move(owner), module_image(module), tables & 0xFFFF'FFFFu}, 0};
        } catch (const layout_error& e) {
            return {std::nullopt, e.error_code()};
        }
    }

    bool runs_under_wow64() override { return wow64_; }

    void debug_output(const std::string& line) override { OutputDebugStringA(line.c_str()); }

private:
    bool wow64_;
};

}  // namespace

std::shared_ptr<layout_system> make_win32_layout_system() { return std::make_shared<win32_layout_system>(); }

}  // namespace libkeyboard::windows
