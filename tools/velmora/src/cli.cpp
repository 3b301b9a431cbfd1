#include "cli.h"

#include "constants/version.h"
#include "eval_command.h"
#include "fix_command.h"
#include "kbd_command.h"
#include "model_build_command.h"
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
    "  fix           the text the program leaves: velmora fix --pair PAIR [--active LANG] (fix --help)\n"
    "  eval          false corrections and misses over a text: velmora eval --pair P --lang L FILE\n"
    "  pick          which of two renderings of the same keys the core picks (pick --help)\n"
    "  model info    what a model holds: velmora model info [FILE]\n"
    "  model build   build the model from a recipe: velmora model build --recipe DIR -o FILE\n"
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
    if (command == "fix") return run_fix(rest, in, out, err);
    if (command == "eval") return run_eval(rest, out, err);
    if (command == "pick") return run_pick(rest, in, out, err);
    if (command == "kbd") return run_kbd(rest, out, err);
    if (command == "model" && !rest.empty() && rest.front() == "info") {
        return run_model_info({rest.begin() + 1, rest.end()}, out, err);
    }
    if (command == "model" && !rest.empty() && rest.front() == "build") {
        return run_model_build({rest.begin() + 1, rest.end()}, out, err);
    }
    err << "velmora: unknown command '" << command << "'\n" << usage_text;
    return 2;
}

}  // namespace velmora_tool
