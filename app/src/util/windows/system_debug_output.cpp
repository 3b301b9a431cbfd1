#include "util/debug_output.h"
#include "util/text_conversion.h"
#include "util/windows/wide_text.h"

#include <windows.h>

#include <algorithm>
#include <cstring>

namespace sysutil::detail {

void write_system_debug_output(std::string_view text) noexcept
{
    try {
        OutputDebugStringW(as_wide(from_utf8(text).c_str()));
        return;
    } catch (...) {
    }
    // Out of memory while converting: the narrow bytes, in pieces from the stack, still say something.
    char piece[256];
    while (!text.empty()) {
        const std::size_t n = std::min(text.size(), sizeof piece - 1);
        std::memcpy(piece, text.data(), n);
        piece[n] = '\0';
        OutputDebugStringA(piece);
        text.remove_prefix(n);
    }
}

}  // namespace sysutil::detail
