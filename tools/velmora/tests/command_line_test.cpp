// The command line of every verb, read the same way: usage errors, --help, "--", repeated options.
#include "cli_run.h"
#include "command_line.h"
#include "decider_test_model.h"
#include "eval_command.h"
#include "fix_command.h"
#include "kbd_command.h"
#include "model_build_command.h"
#include "model_info_command.h"
#include "pick_command.h"
#include "support/small_model.h"
#include "temp_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using cli_test::run;

using cli_test::layout;

struct BadLine {
    std::vector<std::string> args;
    const char* named;  // what the reason must name
    const char* usage;  // the verb's usage that follows it
};

TEST(VelmoraCommandLine, UsageErrorsGiveTheReasonAndTheVerbsUsage) {
    const BadLine cases[] = {
        // An option the verb does not have.
        {{"fix", "--pair", "ru-en", "--bogus", "x"}, "--bogus", "usage: velmora fix"},
        {{"eval", "--pair", "ru-en", "--lang", "ru", "text", "--bogus", "x"}, "--bogus", "usage: velmora eval"},
        {{"pick", "--pair", "ru-en", "--fast", "a", "b"}, "--fast", "usage: velmora pick"},
        {{"kbd", "dump", "--bogus", "a.dll"}, "--bogus", "usage: velmora kbd"},
        {{"kbd", "translate", "--from", "a.dll", "--to", "b.dll", "--bogus", "text"}, "--bogus", "usage: velmora kbd"},
        {{"model", "info", "--bogus"}, "--bogus", "usage: velmora model info"},
        {{"model", "build", "--recipe", "x", "-o", "y", "--fast"}, "--fast", "usage: velmora model build"},
        {{"fix", "--pair", "ru-en", "--version"}, "--version", "usage: velmora fix"},
        // An option without its value.
        {{"fix", "--pair", "ru-en", "--active"}, "--active", "usage: velmora fix"},
        {{"eval", "--pair", "ru-en", "--lang", "ru", "text", "--show"}, "--show", "usage: velmora eval"},
        {{"pick", "--pair"}, "--pair", "usage: velmora pick"},
        {{"kbd", "translate", "--from", "a.dll", "text", "--to"}, "--to", "usage: velmora kbd"},
        {{"model", "build", "--recipe", "x", "-o"}, "--output", "usage: velmora model build"},
        // Given twice, where the verb takes one.
        {{"fix", "--pair", "ru-en", "--active", "en", "--active", "ru"}, "--active", "usage: velmora fix"},
        {{"eval", "--pair", "ru-en", "--lang", "ru", "--lang", "en", "text"}, "--lang", "usage: velmora eval"},
        {{"kbd", "dump", "a.dll", "b.dll"}, "b.dll", "usage: velmora kbd"},
        {{"kbd", "translate", "--from", "a.dll", "--to", "b.dll", "one", "two"}, "two", "usage: velmora kbd"},
        {{"model", "info", "a", "b"}, "b", "usage: velmora model info"},
        // A value the verb cannot take.
        {{"eval", "--pair", "ru-en", "--lang", "ru", "text", "--show", "0x10"}, "--show", "usage: velmora eval"},
        {{"pick", "--pair", "ruen", "a", "b"}, "'ruen' is no language pair", "usage: velmora pick"},
        {{"kbd", "translate", "--from", "", "--to", "b.dll", "text"}, "--from", "usage: velmora kbd"},
        {{"model", "build", "--recipe", "x", "-o", "y", "--data", ""}, "--data", "usage: velmora model build"},
        // Something required left out.
        {{"kbd"}, "subcommand", "usage: velmora kbd"},
        {{"eval", "--pair", "ru-en", "--lang", "ru"}, "FILE", "usage: velmora eval"},
        {{"pick", "--pair", "ru-en", "one"}, "WORDS", "usage: velmora pick"},
    };
    for (const BadLine& c : cases) {
        const auto r = run(c.args);
        const std::string line = testing::PrintToString(c.args);
        EXPECT_EQ(r.code, velmora_tool::usage_error_code) << line;
        EXPECT_EQ(r.out, "") << line;
        EXPECT_EQ(r.err.rfind("velmora: ", 0), 0u) << line << "\n" << r.err;
        const auto reason_end = r.err.find('\n');
        EXPECT_NE(r.err.substr(0, reason_end).find(c.named), std::string::npos) << line << "\n" << r.err;
        EXPECT_EQ(r.err.find(c.usage), reason_end + 1) << line << "\n" << r.err;
    }
}

TEST(VelmoraCommandLine, HelpPrintsTheUsageOfTheVerbNamed) {
    const struct {
        std::vector<std::string> args;
        const char* usage;
    } cases[] = {
        {{"fix", "--help"}, velmora_tool::fix_usage.c_str()},
        {{"eval", "-h"}, velmora_tool::eval_usage},
        {{"pick", "--pair", "ru-en", "--help"}, velmora_tool::pick_usage},
        {{"kbd", "--help"}, velmora_tool::kbd_usage},
        {{"kbd", "translate", "-h"}, velmora_tool::kbd_usage},
        {{"model", "info", "--help"}, velmora_tool::model_info_usage},
        {{"model", "build", "--recipe", "x", "-h"}, velmora_tool::model_build_usage},
    };
    for (const auto& c : cases) {
        const auto r = run(c.args);
        EXPECT_EQ(r.code, 0) << testing::PrintToString(c.args);
        EXPECT_EQ(r.out, c.usage) << testing::PrintToString(c.args);
        EXPECT_EQ(r.err, "");
    }
    for (const auto& args : {std::vector<std::string>{"--help"}, {"-h"}, {"help"}}) {
        const auto r = run(args);
        EXPECT_EQ(r.code, 0);
        EXPECT_EQ(r.out.rfind("usage: velmora COMMAND", 0), 0u) << r.out;
        EXPECT_EQ(r.err, "");
    }
}

// Command lines the verbs take as the user meant them: after "--" a plain argument may start with
// "-", a plain argument may be a verb's name, and where a verb takes the last of a repeated option
// it still does.
TEST(VelmoraCommandLine, PlainArgumentsAndRepeatedOptionsReachTheVerb) {
    const cli_test::TempFile small(model_support::small_model().stored());
    const cli_test::DeciderModelFile decider;
    const struct {
        std::vector<std::string> args;
        const char* input;
        int code;
        const char* out;  // what the output holds
        const char* err;  // what the error stream holds
    } cases[] = {
        // A pair the model lacks: each word is printed with no verdict to hide it.
        {{"pick", "--model", small.path(), "--pair", "xx-yy", "--", "--hello", "-x"}, "", 0, "255\nfirst\tPairAbsent\t0\t--hello\nsecond\tPairAbsent\t0\t-x\n", ""},
        {{"pick", "--model", small.path(), "--pair", "xx-yy", "help", "fix"}, "", 0, "255\nfirst\tPairAbsent\t0\thelp\nsecond\tPairAbsent\t0\tfix\n", ""},
        {decider.with({"fix", "--pair", "ru-en", "--active", "en", "--"}), "ghbdtn\n", 0, "привет\n", ""},
        {decider.with({"eval", "--pair", "ru-en", "--lang", "ru", "--", "-no-such-text"}), "", 1, "", "-no-such-text: cannot open"},
        {{"kbd", "translate", "--from", layout("kbdus.dll"), "--to", layout("kbdru.dll"), "--", "-ghbdtn"}, "", 0, "-привет\n", ""},
        {{"kbd", "dump", "--", "--no-such.dll"}, "", 1, "", "--no-such.dll"},
        {{"model", "info", "--", "--no-such-model"}, "", 1, "", "--no-such-model: cannot open"},
        {{"model", "info", "pick"}, "", 1, "", "pick: cannot open"},
        // The last of a repeated option counts.
        {{"pick", "--model", small.path(), "--pair", "xx-yy", "--pair", "ru-en", "ghbdtn", "привет"}, "", 0, "1\n", ""},
        {{"kbd", "translate", "--from", layout("kbdru.dll"), "--from", layout("kbdus.dll"), "--to", layout("kbdru.dll"), "ghbdtn"}, "", 0, "привет\n", ""},
        {{"model", "build", "--recipe", "/no-such-recipe/first", "--recipe", "/no-such-recipe/second", "-o", "/no-such-model"}, "", 1, "", "second"},
    };
    for (const auto& c : cases) {
        const auto r = run(c.args, c.input);
        const std::string line = testing::PrintToString(c.args);
        EXPECT_EQ(r.code, c.code) << line << "\n" << r.err;
        EXPECT_NE(r.out.find(c.out), std::string::npos) << line << "\n" << r.out;
        EXPECT_NE(r.err.find(c.err), std::string::npos) << line << "\n" << r.err;
    }
}

TEST(VelmoraCommandLine, ACountIsAWholeDecimalNumber) {
    const auto read = [](const std::string& value) {
        CLI::App app;
        std::size_t count = 0;
        velmora_tool::add_count_option(app, "--show", count);
        std::vector<std::string> args = {value, "--show"};  // CLI11 takes them last first
        app.parse(args);
        return count;
    };
    EXPECT_EQ(read("0"), 0u);
    EXPECT_EQ(read("25"), 25u);
    EXPECT_EQ(read("010"), 10u);  // not octal
    for (const char* bad : {"", "x", "5x", "0x10", "-1", "+1", " 5", "99999999999999999999999"}) {
        EXPECT_THROW(read(bad), CLI::ValidationError) << bad;
    }
}

}  // namespace
