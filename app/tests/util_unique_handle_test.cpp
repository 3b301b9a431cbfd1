#include "util/unique_handle.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

std::vector<int> closed;

struct close_int {
    void operator()(int handle) const noexcept { closed.push_back(handle); }
};
// A kind of handle whose "none" is -1, like INVALID_HANDLE_VALUE.
struct close_int_minus_one_invalid {
    static int invalid() noexcept { return -1; }
    void operator()(int handle) const noexcept { closed.push_back(handle); }
};

using owned = sysutil::unique_handle<int, close_int>;
using owned_m1 = sysutil::unique_handle<int, close_int_minus_one_invalid>;

TEST(UniqueHandle, ClosesEachHandleExactlyOnce)
{
    closed.clear();
    {
        owned empty;
        EXPECT_FALSE(empty);
        owned a(7);
        EXPECT_TRUE(a);
        owned b(std::move(a));
        EXPECT_FALSE(a);
        EXPECT_EQ(b.get(), 7);
        owned c(8);
        c = std::move(b);  // 8 closed, 7 moves over
        EXPECT_EQ(closed, std::vector<int>{8});
        owned& same = c;
        c = std::move(same);  // self-move keeps the handle
        EXPECT_EQ(c.get(), 7);
        owned d(9);
        EXPECT_EQ(d.release(), 9);  // given up, never closed
        d.reset(10);
        *d.put() = 11;  // put() closes 10 first
        EXPECT_EQ(closed, (std::vector<int>{8, 10}));
    }
    // Leaving the scope closes 11 (d) and 7 (c); the empty ones close nothing.
    EXPECT_EQ(closed, (std::vector<int>{8, 10, 11, 7}));
}

TEST(UniqueHandle, DeleterNamesItsOwnInvalidValue)
{
    closed.clear();
    {
        owned_m1 none;
        EXPECT_EQ(none.get(), -1);
        EXPECT_FALSE(none);
        owned_m1 zero(0);  // 0 is a real handle of this kind
        EXPECT_TRUE(zero);
    }
    EXPECT_EQ(closed, std::vector<int>{0});
}

}  // namespace
