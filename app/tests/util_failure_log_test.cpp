#include "util/failure_log.h"

#include "util/debug_output.h"

#include <gtest/gtest.h>

#include <functional>
#include <mutex>
#include <new>
#include <stdexcept>
#include <utility>
#include <string>
#include <vector>

namespace {

// Catches everything written to the debugger output while it lives.
class CapturedDebugOutput {
public:
    CapturedDebugOutput() { previous_ = sysutil::set_debug_output_sink(&capture); lines().clear(); }
    ~CapturedDebugOutput() { sysutil::set_debug_output_sink(previous_); }
    CapturedDebugOutput(const CapturedDebugOutput&) = delete;
    CapturedDebugOutput& operator=(const CapturedDebugOutput&) = delete;

    std::vector<std::string> take()
    {
        std::lock_guard lock(mutex());
        return std::exchange(lines(), {});
    }

private:
    static std::mutex& mutex() { static std::mutex m; return m; }
    static std::vector<std::string>& lines() { static std::vector<std::string> v; return v; }
    static void capture(std::string_view text) noexcept
    {
        std::lock_guard lock(mutex());
        lines().emplace_back(text);
    }

    sysutil::debug_output_sink previous_;
};

TEST(FailureLog, WritesOneLineWithCodeAndPlace)
{
    CapturedDebugOutput output;
    sysutil::log_failure("set_autostart: Привет", sysutil::hresult_from_win32(5), "autostart.cpp", 42);
    EXPECT_EQ(output.take(),
              std::vector<std::string>{"[failure] set_autostart: Привет (hr 0x80070005) at autostart.cpp:42\n"});
}

TEST(FailureLog, CaughtExceptionsAreLoggedByKind)
{
    struct Case {
        const char* name;
        std::function<void()> raise;
        std::string expected;  // with CATCH standing for the place where it was caught
    };
    const Case cases[] = {
        {"hresult_error keeps where it was raised", [] { sysutil::throw_win32_error(2, "paths.cpp", 7, "no file"); },
         "[failure] no file (hr 0x80070002) at paths.cpp:7\n"},
        {"hresult_error without a message", [] { sysutil::throw_hresult(sysutil::e_fail, "x.cpp", 1); },
         "[failure] error (hr 0x80004005) at x.cpp:1\n"},
        {"bad_alloc", [] { throw std::bad_alloc(); }, "[failure] out of memory (hr 0x8007000E) at CATCH\n"},
        {"std::exception", [] { throw std::runtime_error("broken"); }, "[failure] broken (hr 0x80004005) at CATCH\n"},
        {"anything else", [] { throw 42; }, "[failure] unknown exception (hr 0x8000FFFF) at CATCH\n"},
    };
    CapturedDebugOutput output;
    for (const auto& c : cases) {
        int catch_line = 0;
        try {
            c.raise();
        } catch (...) {
            catch_line = __LINE__ + 1;
            SYSUTIL_LOG_CAUGHT_EXCEPTION();
        }
        std::string expected = c.expected;
        if (const auto at = expected.find("CATCH"); at != std::string::npos)
            expected.replace(at, 5, std::string(__FILE__) + ":" + std::to_string(catch_line));
        EXPECT_EQ(output.take(), std::vector<std::string>{expected}) << c.name;
    }
}

TEST(FailureLog, NoExceptionInFlightIsStillALine)
{
    CapturedDebugOutput output;
    sysutil::log_caught_exception("here.cpp", 3);
    EXPECT_EQ(output.take(),
              std::vector<std::string>{"[failure] no exception in flight (hr 0x8000FFFF) at here.cpp:3\n"});
}

}  // namespace
