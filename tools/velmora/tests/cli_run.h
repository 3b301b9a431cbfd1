#pragma once
// Runs the tool in-process, as the user would run it, and keeps what it printed.

#include "cli.h"

#include <sstream>
#include <string>
#include <vector>

namespace cli_test {

struct Result {
    int code;
    std::string out;
    std::string err;
};

inline Result run(const std::vector<std::string>& args, const std::string& input = {}) {
    std::istringstream in(input);
    std::ostringstream out, err;
    const int code = velmora_tool::run(args, in, out, err);
    return {code, out.str(), err.str()};
}

// A layout DLL of the build (data/layouts), by file name.
inline std::string layout(const std::string& name) { return std::string(VELMORA_TEST_LAYOUTS) + "/" + name; }

}  // namespace cli_test
