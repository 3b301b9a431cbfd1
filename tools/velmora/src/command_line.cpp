/*
 * Shared pieces of the tool's CLI11 setup: each verb gets a fixed usage text and a rule against
 * repeated options, two reusable value checks, and one parse entry that turns CLI11's exceptions
 * into printed text and an exit code.
 */
#include "command_line.h"

#include <charconv>
#include <ostream>

namespace velmora_tool {

void set_usage(CLI::App& app, const char* usage) {
    // Replaces CLI11's generated help with the fixed text; only the pointer is captured, so the
    // text must outlive the app.
    app.formatter_fn([usage](const CLI::App*, const std::string&, CLI::AppFormatMode) { return std::string(usage); });
}

CLI::App& add_verb(CLI::App& parent, const std::string& name, const char* usage) {
    CLI::App& verb = *parent.add_subcommand(name);
    set_usage(verb, usage);
    // option_defaults affects options declared after this call, so every option added on the
    // returned verb inherits Throw unless it sets its own policy.
    verb.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::Throw);
    return verb;
}

const CLI::Validator& non_empty() {
    static const CLI::Validator validator(
        [](const std::string& value) { return value.empty() ? std::string("the value is empty") : std::string(); }, "",
        "non-empty");
    return validator;
}

CLI::Option* add_count_option(CLI::App& verb, const std::string& name, std::size_t& count) {
    return verb.add_option_function<std::string>(name, [&count, name](const std::string& text) {
        // Base 10 with no prefix. "12x" stops early, and "-3" or a value past size_t's range sets
        // an error; either way the text is refused.
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
        if (error != std::errc() || end != text.data() + text.size()) {
            throw CLI::ValidationError(name, "'" + text + "' is not a whole number");
        }
    });
}

std::optional<int> read_command_line(CLI::App& tool, const std::vector<std::string>& args, std::ostream& out,
                                     std::ostream& err) {
    // CLI11 takes the arguments last first.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    try {
        tool.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        // The usage of the verb named before --help (CLI11 hands help on to the verb parsed).
        out << tool.help();
        return 0;
    } catch (const CLI::CallForVersion& version) {
        out << version.what() << '\n';
        return 0;
    } catch (const CLI::ParseError& error) {
        err << "velmora: " << error.what() << '\n' << tool.help();
        return usage_error_code;
    }
    return std::nullopt;
}

}  // namespace velmora_tool
