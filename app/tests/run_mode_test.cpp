#include "run_mode.h"

#include <gtest/gtest.h>

namespace {

using switcher::run_mode;
using switcher::run_mode_of;

struct mode_case {
    std::vector<std::u16string> tokens;
    run_mode expected;
};

class RunMode : public testing::TestWithParam<mode_case> {};

TEST_P(RunMode, FirstExactSwitchInAnyCaseWins) { EXPECT_EQ(run_mode_of(GetParam().tokens), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(
    Tokens, RunMode,
    testing::Values(mode_case{{u"VelmoraSwitcher.exe"}, run_mode::normal},
                    mode_case{{u"VelmoraSwitcher.exe", u"--install"}, run_mode::install},
                    mode_case{{u"VelmoraSwitcher.exe", u"--INSTALL"}, run_mode::install},
                    mode_case{{u"VelmoraSwitcher.exe", u"--ReMoVe"}, run_mode::remove},
                    mode_case{{u"VelmoraSwitcher.exe", u"--install=1", u"-install", u"/install"}, run_mode::normal},
                    mode_case{{u"VelmoraSwitcher.exe", u"--remove", u"--install"}, run_mode::remove},
                    mode_case{{u"VelmoraSwitcher.exe", u"--install", u"--remove"}, run_mode::install},
                    // The program's own name is a token like any other.
                    mode_case{{u"--remove"}, run_mode::remove}, mode_case{{}, run_mode::normal}));

}  // namespace
