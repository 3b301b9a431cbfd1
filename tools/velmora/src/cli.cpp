#include "cli.h"

#include "constants/version.h"
#include "kbd_command.h"
#include "model_info_command.h"
#include "pick_command.h"

#include <istream>
#include <ostream>

namespace velmora_tool {

namespace {

constexpr const char* usage_text =
    "usage: velmora COMMAND [ARGS...]\n"
    "\n"
    "  --version     print the program version\n"
    "  --help        print this text\n"
    "  pick          which of two renderings of the same keys the core picks (pick --help)\n"
    "  model info    what a model holds: velmora model info [FILE]\n"
    "  kbd           what a keyboard-layout DLL types: velmora kbd dump FILE.dll,\n"
    "                velmora kbd translate --from FILE.dll --to FILE.dll TEXT\n";

}  // namespace

int run(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err) {
    if (args.empty()) {
        err << usage_text;
        return 2;
    }
    const std::string& command = args.front();
    if (command == "--version" || command == "version") {
        out << switcher::constants::version_text << '\n';
        return 0;
    }
    if (command == "--help" || command == "-h" || command == "help") {
        out << usage_text;
        return 0;
    }
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    if (command == "pick") return run_pick(rest, in, out, err);
    if (command == "kbd") return run_kbd(rest, out, err);
    if (command == "model" && !rest.empty() && rest.front() == "info") {
        return run_model_info({rest.begin() + 1, rest.end()}, out, err);
    }
    err << "velmora: unknown command '" << command << "'\n" << usage_text;
    return 2;
}

}  // namespace velmora_tool
