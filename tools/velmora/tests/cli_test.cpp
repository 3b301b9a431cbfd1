#include "cli_run.h"
#include "constants/version.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using cli_test::Result;
using cli_test::run;

TEST(VelmoraCli, VersionPrintsTheVersionTextAlone) {
    for (const auto& args : {std::vector<std::string>{"--version"}, {"version"}}) {
        const Result r = run(args);
        EXPECT_EQ(r.code, 0);
        EXPECT_EQ(r.out, std::string(switcher::constants::version_text) + "\n");
        EXPECT_EQ(r.err, "");
    }
}

TEST(VelmoraCli, BadCommandLinesExitWithTwoAndExplain) {
    for (const auto& args : {std::vector<std::string>{}, {"frobnicate"}, {"--versio"}, {"model"}, {"model", "frobnicate"}}) {
        const Result r = run(args);
        EXPECT_EQ(r.code, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find("usage: velmora"), std::string::npos);
    }
}

}  // namespace
