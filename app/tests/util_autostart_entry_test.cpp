#include "util/autostart_entry.h"

#include <gtest/gtest.h>

namespace {

TEST(AutostartEntry, NamedAfterTheFileAndHoldsTheQuotedPath)
{
    struct Case {
        const wchar_t* path;
        const wchar_t* name;
    };
    const Case cases[] = {
        {L"D:\\Apps\\tool.exe", L"tool.exe"},
        {L"C:\\Program Files\\Velmora\\Velmora Switcher.exe", L"Velmora Switcher.exe"},
        {L"C:/mixed\\sep/arated/app.exe", L"app.exe"},
        {L"bare.exe", L"bare.exe"},
    };
    for (const auto& c : cases) {
        const auto enabled = sysutil::make_autostart_entry(c.path, true);
        EXPECT_EQ(enabled.value_name, c.name);
        EXPECT_EQ(enabled.data, L"\"" + std::wstring(c.path) + L"\"");
        const auto disabled = sysutil::make_autostart_entry(c.path, false);
        EXPECT_EQ(disabled.value_name, c.name);
        EXPECT_EQ(disabled.data, L"");
    }
}

}  // namespace
