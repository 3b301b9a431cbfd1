#include "cli.h"

#include "constants/version.h"

#include <istream>
#include <ostream>

namespace velmora_tool {

namespace {

constexpr const char* usage_text =
    "usage: velmora COMMAND [ARGS...]\n"
    "\n"
    "  --version     print the program version\n"
    "  --help        print this text\n";

}  // namespace

int run(const std::vector<std::string>& args, std::istream& /*in*/, std::ostream& out, std::ostream& err) {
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
    err << "velmora: unknown command '" << command << "'\n" << usage_text;
    return 2;
}

}  // namespace velmora_tool
