#pragma once
// Conversion between the program's wide texts and UTF-8, the encoding of the core's interface and
// of our own files. A wide text is UTF-16 where wchar_t has 16 bits (Windows) and UTF-32 where it
// has 32 (native builds), so the same code serves the program and the native tests.
//
// Neither direction ever fails: ill-formed input (an unpaired surrogate, a stray continuation
// byte, an overlong or truncated sequence, a value beyond U+10FFFF) comes out as U+FFFD, one per
// maximal ill-formed subpart, the way the system's own conversion treats it.

#include <string>
#include <string_view>

namespace sysutil {

// UTF-8 form of `text`; empty for empty input.
std::string to_utf8(std::wstring_view text);

// The same, written over `out`, whose capacity is kept: the keystroke path converts into one
// buffer without allocating.
void assign_utf8(std::string& out, std::wstring_view text);

// Wide form of the UTF-8 `text`; empty for empty input.
std::wstring from_utf8(std::string_view text);

}  // namespace sysutil
