#include "util/executable_path.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(ExecutablePath, NamesThisTestProgramByItsFullPath)
{
    const std::filesystem::path path = sysutil::executable_path();
    EXPECT_TRUE(path.is_absolute()) << path.string();
    EXPECT_EQ(path.stem(), "velmora_app_modules_tests") << path.string();
    EXPECT_TRUE(std::filesystem::is_regular_file(path)) << path.string();
}

}  // namespace
