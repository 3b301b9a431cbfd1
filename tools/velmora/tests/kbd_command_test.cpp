#include "cli_run.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using cli_test::layout;

struct TranslateCase {
    const char* from;
    const char* to;
    const char* text;
    const char* expected;
};

TEST(KbdCommand, TranslatesThroughThePhysicalKeys) {
    const TranslateCase cases[] = {
        {"kbdus.dll", "kbdru.dll", "ghbdtn", "привет\n"},
        {"kbdru.dll", "kbdus.dll", "Привет, мир", "Ghbdtn? vbh\n"},
        {"wow64/kbdus.dll", "kbdhe.dll", "kalhmera", "καλημερα\n"},
        {"kbdus.dll", "kbdgr.dll", "zahl", "yahl\n"},
        {"kbdusx.dll", "kbdus.dll", "é", "'e\n"},  // dead key + E in US-International
    };
    for (const auto& c : cases) {
        const auto result = cli_test::run({"kbd", "translate", "--from", layout(c.from), "--to", layout(c.to), c.text});
        EXPECT_EQ(result.code, 0) << c.text << ": " << result.err;
        EXPECT_EQ(result.out, c.expected) << c.from << " -> " << c.to;
    }
}

TEST(KbdCommand, TextTheSourceLayoutCannotTypeIsAnError) {
    const auto result = cli_test::run({"kbd", "translate", "--from", layout("kbdus.dll"), "--to", layout("kbdru.dll"), "привет"});
    EXPECT_EQ(result.code, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find("cannot type"), std::string::npos);
}

// The message names the layout that lacks a character: US cannot type the German "@" (AltGr+Q).
TEST(KbdCommand, TheCannotTypeMessageNamesTheLayoutThatLacksTheCharacter) {
    struct {
        const char* from;
        const char* to;
        const char* text;
        const char* blamed;
    } cases[] = {
        {"kbdus.dll", "kbdru.dll", "привет", "the --from layout"},
        {"kbdgr.dll", "kbdus.dll", "a@b", "the --to layout"},
    };
    for (const auto& c : cases) {
        const auto result = cli_test::run({"kbd", "translate", "--from", layout(c.from), "--to", layout(c.to), c.text});
        EXPECT_EQ(result.code, 1) << c.text;
        EXPECT_NE(result.err.find(std::string(c.blamed) + " cannot type"), std::string::npos) << c.text << ": " << result.err;
    }
}

// A key sent with the E0 prefix is not its plain twin (the keypad's / beside the main /), and a
// keypad digit is sent by its navigation key's scan code.
TEST(KbdCommand, DumpShowsExtendedAndKeypadScanCodes) {
    const auto result = cli_test::run({"kbd", "dump", layout("kbdus.dll")});
    ASSERT_EQ(result.code, 0) << result.err;
    for (const char* line : {"vk 0xBF scan 0x35 ", "vk 0x6F scan 0xE035 ", "vk 0x67 scan 0x47 ", "vk 0x6E scan 0x53 ",
                             "vk 0x03 scan 0xE046 "}) {
        EXPECT_NE(result.out.find(line), std::string::npos) << line << "\n" << result.out;
    }
    EXPECT_EQ(result.out.find("scan ----"), std::string::npos) << result.out;
}

TEST(KbdCommand, DumpShowsKeysColumnsAndCompositions) {
    const auto result = cli_test::run({"kbd", "dump", layout("wow64/kbdusx.dll")});
    ASSERT_EQ(result.code, 0) << result.err;
    EXPECT_NE(result.out.find("pointers: 64-bit"), std::string::npos);
    EXPECT_NE(result.out.find("columns: 0=base 1=shift 2=ctrl 3=altgr"), std::string::npos);
    EXPECT_NE(result.out.find("vk 0x45 scan 0x12 caps | e E - é É"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("' + e = é\n"), std::string::npos);
}

TEST(KbdCommand, AFileThatIsNoLayoutIsReportedNotCrashedOn) {
    const auto missing = cli_test::run({"kbd", "dump", layout("nonexistent.dll")});
    EXPECT_EQ(missing.code, 1);
    EXPECT_NE(missing.err.find("velmora: "), std::string::npos);
    // A text file is no PE image.
    const auto not_pe = cli_test::run({"kbd", "dump", std::string(VELMORA_TEST_SOURCE_DIR) + "/README.md"});
    EXPECT_EQ(not_pe.code, 1);
    EXPECT_EQ(cli_test::run({"kbd", "translate", "--from", layout("kbdus.dll")}).code, 2);
}

}  // namespace
