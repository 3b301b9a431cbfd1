#include "util/guid.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>

namespace {

TEST(Guid, FormatsFieldsInOrderUpperCaseAndPadded)
{
    const sysutil::guid value{0x00ABCDEF, 0x0012, 0xF00D, {0x0A, 0xB1, 0x00, 0x01, 0x02, 0x03, 0xFE, 0x0F}};
    EXPECT_EQ(sysutil::format_guid(value), "00ABCDEF-0012-F00D-0AB1-00010203FE0F");
    EXPECT_EQ(sysutil::format_guid(sysutil::guid{}), "00000000-0000-0000-0000-000000000000");
}

TEST(Guid, NewGuidsAreDistinctAndWellShaped)
{
    std::set<std::string> seen;
    for (int i = 0; i < 100; ++i) {
        const auto value = sysutil::create_guid();
        ASSERT_TRUE(value.has_value());
        const std::string text = sysutil::format_guid(*value);
        ASSERT_EQ(text.size(), 36u);
        for (std::size_t k = 0; k < text.size(); ++k) {
            if (k == 8 || k == 13 || k == 18 || k == 23)
                ASSERT_EQ(text[k], '-') << text;
            else
                ASSERT_TRUE(std::isxdigit(static_cast<unsigned char>(text[k])) && !std::islower(text[k])) << text;
        }
        seen.insert(text);
    }
    EXPECT_EQ(seen.size(), 100u);
}

}  // namespace
