#pragma once
// Comparing the "Layout File" names of two layouts.

#include <string_view>

namespace libkeyboard {

// Whether two layout file names name the same file, compared as Windows paths are: letters
// without regard to (ASCII) case, '/' and '\' alike. Nothing is resolved against the disk, so
// "kbdus.dll" and "C:\Windows\System32\kbdus.dll" count as different names.
bool same_layout_file(std::u16string_view first, std::u16string_view second);

}  // namespace libkeyboard
