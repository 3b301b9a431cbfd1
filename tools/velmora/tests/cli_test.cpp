#include "cli.h"
#include "constants/version.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

struct Result {
    int code;
    std::string out;
    std::string err;
};

Result run(std::vector<std::string> args) {
    std::istringstream in;
    std::ostringstream out, err;
    const int code = velmora_tool::run(args, in, out, err);
    return {code, out.str(), err.str()};
}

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
