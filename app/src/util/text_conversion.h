#pragma once
// Conversion between the program's texts and UTF-8, the encoding of the core's interface and of
// our own files. The program holds text as UTF-16 in char16_t, the units Windows counts and sends:
// a character outside the BMP is a surrogate pair on every platform, so the native tests run the
// same paths as the program.
//
// Neither direction ever fails: ill-formed input (an unpaired surrogate, a stray continuation
// byte, an overlong or truncated sequence, a value beyond U+10FFFF) comes out as U+FFFD, one per
// maximal ill-formed subpart, the way the system's own conversion treats it.

#include <string>
#include <string_view>

namespace sysutil {

// UTF-8 form of `text`; empty for empty input.
std::string to_utf8(std::u16string_view text);

// The same, written over `out`, whose capacity is kept: the keystroke path converts into one
// buffer without allocating.
void assign_utf8(std::string& out, std::u16string_view text);

// UTF-16 form of the UTF-8 `text`; empty for empty input.
std::u16string from_utf8(std::string_view text);

}  // namespace sysutil
