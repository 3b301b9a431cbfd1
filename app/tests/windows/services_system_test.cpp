#include "util/error.h"
#include "util/executable_path.h"
#include "util/text_conversion.h"
#include "util/windows/foreground_thread.h"
#include "util/windows/process_image.h"
#include "util/windows/program_paths.h"
#include "util/windows/wide_text.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cwctype>
#include <filesystem>
#include <string>

namespace {

std::wstring lower(std::wstring text)
{
    for (auto& c : text)
        c = static_cast<wchar_t>(std::towlower(c));
    return text;
}

TEST(SystemServices, RoamingFolderExists)
{
    const std::filesystem::path folder = sysutil::roaming_app_data_path();
    EXPECT_FALSE(folder.empty());
    EXPECT_TRUE(folder.is_absolute()) << folder;
    EXPECT_TRUE(std::filesystem::is_directory(folder)) << folder;
}

TEST(SystemServices, ExecutablePathNamesThisExecutable)
{
    const std::filesystem::path self = sysutil::executable_path();
    EXPECT_EQ(lower(self.filename().wstring()), L"velmora_app_tests.exe");
    EXPECT_TRUE(std::filesystem::is_regular_file(self)) << self;
}

TEST(SystemServices, ProcessImageOfThisProcessIsThisExecutable)
{
    const std::wstring image = sysutil::process_image_path(GetCurrentProcessId());
    EXPECT_EQ(lower(image), lower(sysutil::executable_path().wstring()));
}

TEST(SystemServices, ProcessImageOfNoProcessRaisesWin32Error)
{
    try {
        sysutil::process_image_path(0xFFFFFFF0u);  // process ids are multiples of 4
        FAIL() << "no error raised";
    } catch (const sysutil::hresult_error& error) {
        EXPECT_EQ(static_cast<std::uint32_t>(error.code()) & 0xFFFF0000u, 0x80070000u) << error.what();
        EXPECT_NE(error.line(), 0);
    }
}

TEST(SystemServices, ForegroundInputThreadIsAThreadOrNone)
{
    // Which window is in front depends on the session; the answer must be that window's thread.
    const DWORD thread = sysutil::foreground_input_thread();
    const HWND foreground = GetForegroundWindow();
    if (!foreground)
        EXPECT_EQ(thread, 0u);
    else
        EXPECT_NE(thread, 0u);
}

TEST(SystemServices, TextRoundTripsThroughUtf8)
{
    const std::u16string text = u"Velmora \x0432\x0435\x043B\x044C\x043C\x043E\x0440\x0430 \U0001F600 \x03B1";
    const std::string utf8 = sysutil::to_utf8(text);
    EXPECT_EQ(utf8, "Velmora \xD0\xB2\xD0\xB5\xD0\xBB\xD1\x8C\xD0\xBC\xD0\xBE\xD1\x80\xD0\xB0 "
                    "\xF0\x9F\x98\x80 \xCE\xB1");
    EXPECT_EQ(sysutil::from_utf8(utf8), text);

    // The system's own conversion agrees on well-formed text.
    wchar_t system[64];
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), system, 64);
    EXPECT_EQ(std::u16string(sysutil::as_utf16(system), static_cast<std::size_t>(length)), text);
}

}  // namespace
