#pragma once
// The velmora command line, as a function over streams so tests and fuzzers run it in-process.

#include <iosfwd>
#include <string>
#include <vector>

namespace velmora_tool {

// Runs one command. `args` are the UTF-8 arguments after the program name. Normal output goes
// to `out`, messages to `err`. Returns the process exit code: 0 success, 1 failure of the
// command, 2 a command line that could not be understood.
int run(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace velmora_tool
