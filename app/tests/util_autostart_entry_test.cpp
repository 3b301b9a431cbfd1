#include "util/autostart_entry.h"

#include <gtest/gtest.h>

namespace {

TEST(AutostartEntry, NamedAfterTheFileAndHoldsTheQuotedPath)
{
    struct Case {
        const char16_t* path;
        const char16_t* name;
    };
    const Case cases[] = {
        {u"D:\\Apps\\tool.exe", u"tool.exe"},
        {u"C:\\Program Files\\Velmora\\Velmora Switcher.exe", u"Velmora Switcher.exe"},
        {u"C:/mixed\\sep/arated/app.exe", u"app.exe"},
        {u"bare.exe", u"bare.exe"},
    };
    for (const auto& c : cases) {
        const auto enabled = sysutil::make_autostart_entry(c.path, true);
        EXPECT_EQ(enabled.value_name, c.name);
        EXPECT_EQ(enabled.data, u"\"" + std::u16string(c.path) + u"\"");
        const auto disabled = sysutil::make_autostart_entry(c.path, false);
        EXPECT_EQ(disabled.value_name, c.name);
        EXPECT_EQ(disabled.data, u"");
    }
}

}  // namespace
