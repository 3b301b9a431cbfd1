#pragma once
// velmora kbd: what a keyboard-layout DLL types, read with the program's own layout reader.

#include <iosfwd>
#include <string>

namespace CLI {
class App;
}

namespace velmora_tool {

extern const char* const kbd_usage;

// "dump FILE.dll" or "translate --from FILE.dll --to FILE.dll TEXT".
enum class kbd_action { dump, translate };

struct kbd_options {
    kbd_action action = kbd_action::dump;
    std::string layout;  // dump
    std::string from, to, text;  // translate
};

// Adds the verb "kbd" and its two actions to `parent`, the command line read into `options`.
CLI::App& add_kbd_verb(CLI::App& parent, kbd_options& options);

int run_kbd(const kbd_options& options, std::ostream& out, std::ostream& err);

}  // namespace velmora_tool
