/*
 * Builds the tool's command line as a tree of CLI11 subcommands and runs the one verb the user
 * named. run declares each verb through an add_*_verb helper that binds its options to a record on
 * run's own stack, so every record outlives the parse. read_command_line then parses, and run
 * tests the verbs' parsed() flags in a fixed order and hands the filled record to that verb's run_
 * function. The "model" and "kbd" groups each need exactly one sub-verb.
 */
#include "cli.h"

#include "classifier/language_pair.h"
#include "command_line.h"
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

// The top-level usage, also given to the version, help and model verbs; it goes to out for
// "velmora help" and to err when no verb is named.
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

// Every verb's options are declared here, the only file of the tool (with command_line.cpp) that
// compiles the option parser; each verb's file holds its options record and what it does.

const CLI::Validator& language_pair() {
    // A function-local static built on the first call. CLI11 takes an empty returned string as
    // acceptance and any other string as the error message, which here quotes the refused text.
    static const CLI::Validator validator(
        [](const std::string& text) {
            return core::parse_language_pair(text) ? std::string()
                                                   : "'" + text + "' is no language pair (expected two codes joined by '-')";
        },
        "PAIR", "language pair");
    return validator;
}

// set_usage captures only the pointer from fix_usage.c_str(), so that string must stay alive while
// the app can print help. --pair is required but, unlike pick's, not checked as a pair here.
CLI::App& add_fix_verb(CLI::App& parent, fix_options& options) {
    CLI::App& verb = add_verb(parent, "fix", fix_usage.c_str());
    // Like every option declared on a verb from add_verb, this one falls under the Throw default,
    // so giving --pair twice is a parse error.
    verb.add_option("--pair", options.pair)->required();
    verb.add_option("--active", options.active);
    verb.add_option("--model", options.model);
    verb.add_option("--layouts", options.layouts);
    return verb;
}

CLI::App& add_eval_verb(CLI::App& parent, eval_options& options) {
    CLI::App& verb = add_verb(parent, "eval", eval_usage);
    verb.add_option("--pair", options.pair)->required();
    verb.add_option("--lang", options.lang)->required();
    verb.add_option("FILE", options.file)->required();
    // Read by add_count_option, so "--show 010" means ten, not eight.
    add_count_option(verb, "--show", options.show);
    verb.add_option("--model", options.model);
    verb.add_option("--layouts", options.layouts);
    return verb;
}

CLI::App& add_pick_verb(CLI::App& parent, pick_options& options) {
    CLI::App& verb = add_verb(parent, "pick", pick_usage);
    const auto last_counts = CLI::MultiOptionPolicy::TakeLast;
    // TakeLast overrides add_verb's Throw default, so with "--pair A --pair B" the second value is
    // kept, and the pair check runs at parse time.
    verb.add_option("--pair", options.pair)->required()->check(language_pair())->multi_option_policy(last_counts);
    verb.add_option("--model", options.model)->multi_option_policy(last_counts);
    // Two words or none; "--" before them lets a word start with "-".
    verb.add_option("WORDS", options.words)->expected(2);
    return verb;
}

CLI::App& add_kbd_verb(CLI::App& parent, kbd_options& options) {
    CLI::App& kbd = add_verb(parent, "kbd", kbd_usage);
    kbd.require_subcommand(1);
    CLI::App& dump_verb = add_verb(kbd, "dump", kbd_usage);
    dump_verb.add_option("FILE", options.layout)->required();
    // Runs once dump's arguments are parsed. run only tests kbd_verb.parsed(), so options.action
    // is what tells run_kbd which sub-verb to carry out.
    dump_verb.callback([&options] { options.action = kbd_action::dump; });
    CLI::App& translate_verb = add_verb(kbd, "translate", kbd_usage);
    const auto last_counts = CLI::MultiOptionPolicy::TakeLast;
    translate_verb.add_option("--from", options.from)->required()->check(non_empty())->multi_option_policy(last_counts);
    translate_verb.add_option("--to", options.to)->required()->check(non_empty())->multi_option_policy(last_counts);
    translate_verb.add_option("TEXT", options.text)->required();
    translate_verb.callback([&options] { options.action = kbd_action::translate; });
    return kbd;
}

CLI::App& add_model_info_verb(CLI::App& model, model_info_options& options) {
    CLI::App& verb = add_verb(model, "info", model_info_usage);
    verb.add_option("FILE", options.file);
    return verb;
}

CLI::App& add_model_build_verb(CLI::App& model, model_build_options& options) {
    CLI::App& verb = add_verb(model, "build", model_build_usage);
    const auto last_counts = CLI::MultiOptionPolicy::TakeLast;
    // --recipe and -o/--output must be given; --data and --layouts may be left out but are refused
    // if empty. Each keeps its last value when repeated.
    verb.add_option("--recipe", options.recipe)->required()->check(non_empty())->multi_option_policy(last_counts);
    verb.add_option("-o,--output", options.output)->required()->check(non_empty())->multi_option_policy(last_counts);
    verb.add_option("--data", options.data)->check(non_empty())->multi_option_policy(last_counts);
    verb.add_option("--layouts", options.layouts)->check(non_empty())->multi_option_policy(last_counts);
    return verb;
}

}  // namespace

int run(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err) {
    CLI::App tool("", "velmora");
    set_usage(tool, usage_text);
    // CLI11 throws CallForVersion for --version during parsing; read_command_line catches it,
    // prints this text and returns 0.
    tool.set_version_flag("--version", std::string(switcher::constants::version_text));
    // One verb at most: a plain argument that is also a verb's name ("pick ... help") stays plain.
    tool.require_subcommand(0, 1);
    // Options are "--name" everywhere: on Windows the parser would otherwise take a path that
    // starts with "/" (as Unix paths do under Wine) for an option. Set before the verbs, which
    // inherit it.
    tool.allow_windows_style_options(false);
    // "version" and "help" are verbs as well as flags, so "velmora version" and "velmora help"
    // print the same text as --version and --help.
    const CLI::App& version = add_verb(tool, "version", usage_text);
    const CLI::App& help = add_verb(tool, "help", usage_text);
    fix_options fix;
    const CLI::App& fix_verb = add_fix_verb(tool, fix);
    eval_options eval;
    const CLI::App& eval_verb = add_eval_verb(tool, eval);
    pick_options pick;
    const CLI::App& pick_verb = add_pick_verb(tool, pick);
    kbd_options kbd;
    const CLI::App& kbd_verb = add_kbd_verb(tool, kbd);
    CLI::App& model = add_verb(tool, "model", usage_text);
    // "velmora model" alone is a parse error: info or build must follow.
    model.require_subcommand(1);
    model_info_options model_info;
    const CLI::App& model_info_verb = add_model_info_verb(model, model_info);
    model_build_options model_build;
    const CLI::App& model_build_verb = add_model_build_verb(model, model_build);

    // A value means parsing already ended the command, either with help or version printed (0) or
    // with a usage error reported (usage_error_code).
    if (const auto code = read_command_line(tool, args, out, err)) return *code;
    if (version.parsed()) {
        out << switcher::constants::version_text << '\n';
        return 0;
    }
    if (help.parsed()) {
        out << usage_text;
        return 0;
    }
    // require_subcommand(0, 1) allows at most one verb, so at most one of these tests is true; the
    // model sub-verbs are tested on themselves, not on the model group.
    if (fix_verb.parsed()) return run_fix(fix, in, out, err);
    if (eval_verb.parsed()) return run_eval(eval, out, err);
    if (pick_verb.parsed()) return run_pick(pick, in, out, err);
    if (kbd_verb.parsed()) return run_kbd(kbd, out, err);
    if (model_info_verb.parsed()) return run_model_info(model_info, out, err);
    if (model_build_verb.parsed()) return run_model_build(model_build, out, err);
    // Reached only when no verb was named, as with empty args: the usage goes to err and the exit
    // code is 2.
    err << usage_text;
    return usage_error_code;
}

}  // namespace velmora_tool
