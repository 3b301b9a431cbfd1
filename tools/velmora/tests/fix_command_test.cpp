#include "cli_run.h"
#include "decider_test_model.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using cli_test::run;

struct FixCase {
    const char* active;  // nullptr: each word in the layout that types it
    const char* input;
    const char* expected;
};

TEST(VelmoraFix, LeavesWhatTheCorrectionEngineLeaves) {
    const cli_test::DeciderModelFile model;
    const FixCase cases[] = {
        {"en", "ghbdtn vbh\n", "привет мир\n"},
        {"ru", "руддщ цщкдв\n", "hello world\n"},
        // Words typed in the right layout stay.
        {"en", "hello world\n", "hello world\n"},
        {"ru", "привет мир\n", "привет мир\n"},
        // Corrected from the third key on; the rest of the word is typed in Russian, so the
        // question mark's key types the comma.
        {"en", "ghbdtn? vbh/\n", "привет, мир.\n"},
        // Separators, CR LF and a last line without its line end are kept.
        {"en", "  ghbdtn\tvbh  \r\nvbh", "  привет\tмир  \r\nмир"},
        // A word the model does not know is left alone, in either layout.
        {"en", "ljv\n", "ljv\n"},
        // An ambiguous word waits; the next corrected word converts it too.
        {"en", "yt vbh\n", "не мир\n"},
        {"en", "yt hello\n", "yt hello\n"},
        // The second capital of a known word is lowered when the word ends; the punctuation key
        // itself does not do it, the space after it does.
        {"en", "HEllo world\n", "Hello world\n"},
        {"en", "HEllo, world\n", "Hello, world\n"},
        {nullptr, "привет ghbdtn hello руддщ 42\n", "привет привет hello hello 42\n"},
        // A character neither layout types reaches the window as it is.
        {"en", "ghbdtn — vbh\n", "привет — мир\n"},
        {"en", "\n\n", "\n\n"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"fix", "--pair", "ru-en"};
        if (c.active != nullptr) args.insert(args.end(), {"--active", c.active});
        const auto result = run(model.with(args), c.input);
        EXPECT_EQ(result.code, 0) << c.input << ": " << result.err;
        EXPECT_EQ(result.out, c.expected) << "input: " << c.input;
    }
}

TEST(VelmoraFix, ALineThatIsNotUtf8IsLeftAsItIsAndReported) {
    const cli_test::DeciderModelFile model;
    const auto result = run(model.with({"fix", "--pair", "ru-en", "--active", "en"}), "ghbdtn\n\xff\xfe vbh\nvbh\n");
    EXPECT_EQ(result.code, 1);
    EXPECT_EQ(result.out, "привет\n\xff\xfe vbh\nмир\n");
    EXPECT_NE(result.err.find("line 2"), std::string::npos) << result.err;
}

TEST(VelmoraFix, RejectsWhatItCannotWorkWith) {
    const cli_test::DeciderModelFile model;
    EXPECT_EQ(run(model.with({"fix", "--active", "en"})).code, 2);                            // no pair
    EXPECT_EQ(run(model.with({"fix", "--pair", "ru-en", "--active", "de"})).code, 2);         // not in the pair
    EXPECT_EQ(run(model.with({"fix", "--pair", "ru-en", "ghbdtn"})).code, 2);                 // text as an argument
    EXPECT_EQ(run(model.with({"fix", "--pair", "ru-en", "--bogus", "x"})).code, 2);
    const auto no_layout = run(model.with({"fix", "--pair", "ru-xx"}), "a\n");
    EXPECT_EQ(no_layout.code, 1);
    EXPECT_NE(no_layout.err.find("'xx'"), std::string::npos) << no_layout.err;
    const auto no_folder = run({"fix", "--pair", "ru-en", "--model", model.path(), "--layouts", "/nonexistent"}, "a\n");
    EXPECT_EQ(no_folder.code, 1);
    EXPECT_NE(no_folder.err.find("kbdru.dll"), std::string::npos) << no_folder.err;
}

}  // namespace
