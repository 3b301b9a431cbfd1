#pragma once
// velmora kbd: what a keyboard-layout DLL types, read with the program's own layout reader.

#include <iosfwd>
#include <string>
#include <vector>

namespace velmora_tool {

extern const char* const kbd_usage;

// `args` are the arguments after "kbd": "dump FILE.dll" or "translate --from FILE.dll --to FILE.dll TEXT".
int run_kbd(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace velmora_tool
