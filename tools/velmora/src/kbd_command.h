#pragma once
// velmora kbd: what a keyboard-layout DLL types, read with the program's own layout reader.

#include <iosfwd>
#include <string>

namespace velmora_tool {

extern const char* const kbd_usage;

// "dump FILE.dll" or "translate --from FILE.dll --to FILE.dll TEXT".
enum class kbd_action { dump, translate };

struct kbd_options {
    kbd_action action = kbd_action::dump;
    std::string layout;  // dump
    std::string from, to, text;  // translate
};


int run_kbd(const kbd_options& options, std::ostream& out, std::ostream& err);

}  // namespace velmora_tool
