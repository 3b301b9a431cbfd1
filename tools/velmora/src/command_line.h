#pragma once
// How the tool reads its command line: every verb is a CLI11 subcommand with the verb's own
// usage text, shown for --help and after a command line the verb cannot understand.

#include <CLI/CLI.hpp>

#include <cstddef>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace velmora_tool {

// The exit code of a command line that could not be understood.
inline constexpr int usage_error_code = 2;

// Makes `usage` what --help prints for `app` and what follows the reason of a usage error.
void set_usage(CLI::App& app, const char* usage);

// Adds the verb `name` to `parent`, with its usage text. Options are declared on what it returns;
// one given twice is refused unless it is declared with CLI::MultiOptionPolicy::TakeLast.
CLI::App& add_verb(CLI::App& parent, const std::string& name, const char* usage);

// Refuses an empty value ("--recipe ''").
const CLI::Validator& non_empty();

// `name N`, N a whole decimal number ("010" is ten: CLI11's own conversion would read it as octal).
CLI::Option* add_count_option(CLI::App& verb, const std::string& name, std::size_t& count);

// Reads `args`, the arguments after the program name, into `tool` and its verbs. nullopt when a
// verb is to run; else the exit code the tool ends with: 0 after --help or --version printed on
// `out`, usage_error_code after the reason and the usage of the verb named were written to `err`.
std::optional<int> read_command_line(CLI::App& tool, const std::vector<std::string>& args, std::ostream& out,
                                     std::ostream& err);

}  // namespace velmora_tool
