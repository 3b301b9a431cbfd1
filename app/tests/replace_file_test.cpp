#include "util/replace_file.h"

#include "support/scratch_folder.h"
#include "support/replace_hook_guard.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

namespace {

using test_support::read_bytes;
using test_support::ReplaceHookGuard;
using test_support::ScratchFolder;
using test_support::write_bytes;

const std::string old_contents = std::string("\xEF\xBB\xBF", 3) + "old words\r\nkept\r\n";
const std::string new_contents("new\0bytes", 9);

TEST(ReplaceFileContents, WritesExactBytesAndLeavesNothingElse) {
    ScratchFolder folder;
    const auto target = folder / "list.txt";
    // Created, then replaced by something shorter (no tail of the old contents may survive),
    // then emptied.
    for (const std::string& bytes : {old_contents, new_contents, std::string()}) {
        ASSERT_TRUE(sysutil::replace_file_contents(target, bytes));
        EXPECT_EQ(read_bytes(target), bytes);
        EXPECT_EQ(folder.entries(), std::set<std::string>{"list.txt"});
    }
}

// What a crash just before the replace would leave: the complete new bytes beside the target,
// and the target itself untouched.
std::string seen_in_temporary;
std::string seen_in_target;
std::filesystem::path interrupted_target;

bool interrupt_before_replace(const std::filesystem::path& temporary) {
    seen_in_temporary = read_bytes(temporary);
    seen_in_target = read_bytes(interrupted_target);
    return false;
}

TEST(ReplaceFileContents, AnInterruptedReplaceKeepsThePreviousFile) {
    ScratchFolder folder;
    interrupted_target = folder / "list.txt";
    write_bytes(interrupted_target, old_contents);
    {
        const ReplaceHookGuard hook(interrupt_before_replace);
        EXPECT_FALSE(sysutil::replace_file_contents(interrupted_target, new_contents));
    }
    EXPECT_EQ(seen_in_temporary, new_contents);
    EXPECT_EQ(seen_in_target, old_contents);
    EXPECT_EQ(read_bytes(interrupted_target), old_contents);
    EXPECT_EQ(folder.entries(), std::set<std::string>{"list.txt"});
}

TEST(ReplaceFileContents, AFailedReplaceRemovesTheTemporaryFile) {
    ScratchFolder folder;
    // A folder cannot be replaced by a file.
    std::filesystem::create_directory(folder / "list.txt");
    EXPECT_FALSE(sysutil::replace_file_contents(folder / "list.txt", new_contents));
    EXPECT_TRUE(std::filesystem::is_directory(folder / "list.txt"));
    EXPECT_EQ(folder.entries(), std::set<std::string>{"list.txt"});

    // No folder to put the temporary file in.
    EXPECT_FALSE(sysutil::replace_file_contents(folder / "missing" / "list.txt", new_contents));
    EXPECT_EQ(folder.entries(), std::set<std::string>{"list.txt"});
}

}  // namespace
