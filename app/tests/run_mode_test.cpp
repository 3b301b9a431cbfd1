#include "run_mode.h"

#include <gtest/gtest.h>

namespace {

using switcher::run_mode;
using switcher::run_mode_of;

struct mode_case {
    std::vector<std::wstring> tokens;
    run_mode expected;
};

class RunMode : public testing::TestWithParam<mode_case> {};

TEST_P(RunMode, FirstExactSwitchInAnyCaseWins) { EXPECT_EQ(run_mode_of(GetParam().tokens), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(
    Tokens, RunMode,
    testing::Values(mode_case{{L"VelmoraSwitcher.exe"}, run_mode::normal},
                    mode_case{{L"VelmoraSwitcher.exe", L"--install"}, run_mode::install},
                    mode_case{{L"VelmoraSwitcher.exe", L"--INSTALL"}, run_mode::install},
                    mode_case{{L"VelmoraSwitcher.exe", L"--ReMoVe"}, run_mode::remove},
                    mode_case{{L"VelmoraSwitcher.exe", L"--install=1", L"-install", L"/install"}, run_mode::normal},
                    mode_case{{L"VelmoraSwitcher.exe", L"--remove", L"--install"}, run_mode::remove},
                    mode_case{{L"VelmoraSwitcher.exe", L"--install", L"--remove"}, run_mode::install},
                    // The program's own name is a token like any other.
                    mode_case{{L"--remove"}, run_mode::remove}, mode_case{{}, run_mode::normal}));

}  // namespace
