#include "util/error.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using sysutil::hresult;
using sysutil::hresult_error;

TEST(ErrorKit, Win32CodesFoldIntoHresults)
{
    struct Case {
        std::uint32_t code;
        std::uint32_t expected;
    };
    const Case cases[] = {
        {0, 0},                                // success stays success
        {5, 0x80070005},                       // ERROR_ACCESS_DENIED
        {87, 0x80070057},                      // ERROR_INVALID_PARAMETER = E_INVALIDARG
        {1168, 0x80070490},                    // ERROR_NOT_FOUND
        {0x12345, 0x80072345},                 // only the low 16 bits are kept
        {0x80004005, 0x80004005},              // already an HRESULT: unchanged
    };
    for (const auto& c : cases)
        EXPECT_EQ(static_cast<std::uint32_t>(sysutil::hresult_from_win32(c.code)), c.expected) << c.code;
    static_assert(sysutil::hresult_from_win32(5) == static_cast<hresult>(0x80070005u));
}

template <typename Raise>
hresult_error caught(Raise raise)
{
    try {
        raise();
    } catch (const hresult_error& error) {
        return error;
    }
    ADD_FAILURE() << "nothing was raised";
    return hresult_error(0, "", 0);
}

TEST(ErrorKit, RaisedErrorsCarryCodeAndPlace)
{
    const int line = __LINE__ + 1;
    const hresult_error error = caught([] { SYSUTIL_THROW_WIN32(2); });
    EXPECT_EQ(error.code(), static_cast<hresult>(0x80070002u));
    EXPECT_STREQ(error.file(), __FILE__);
    EXPECT_EQ(error.line(), line);
    EXPECT_EQ(std::string(error.what()), "hr 0x80070002 at " + std::string(__FILE__) + ":" + std::to_string(line));

    const hresult_error with_message = caught([] { SYSUTIL_THROW_HR_MSG(sysutil::e_invalidarg, "bad pid"); });
    EXPECT_EQ(with_message.code(), sysutil::e_invalidarg);
    EXPECT_EQ(with_message.message(), "bad pid");
    EXPECT_EQ(std::string(with_message.what()).rfind("bad pid (hr 0x80070057) at ", 0), 0u) << with_message.what();
}

TEST(ErrorKit, ResultCheckingMacros)
{
    EXPECT_NO_THROW(SYSUTIL_THROW_IF_WIN32_ERROR(0));
    EXPECT_NO_THROW(SYSUTIL_THROW_IF_FAILED(sysutil::s_ok));
    EXPECT_NO_THROW(SYSUTIL_THROW_IF_FAILED(1));  // S_FALSE is no failure
    EXPECT_EQ(caught([] { SYSUTIL_THROW_IF_WIN32_ERROR(5L); }).code(), static_cast<hresult>(0x80070005u));
    EXPECT_EQ(caught([] { SYSUTIL_THROW_IF_FAILED(sysutil::e_outofmemory); }).code(), sysutil::e_outofmemory);
    // A failure without a code must not read as success.
    EXPECT_EQ(caught([] { SYSUTIL_THROW_WIN32(0); }).code(), sysutil::e_fail);
}

}  // namespace
