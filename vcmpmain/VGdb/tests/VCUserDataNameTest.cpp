#include "VGdbRec.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

// Every text comes back as it was given, across the table's blocks (thousands of names, some
// of them Shift-JIS and some with a NUL inside), and equal texts give equal names.
TEST(VCUserDataName, TextsComeBackAndEqualTextsMeetAcrossThreads)
{
    const auto textOf = [](int t, int i) {
        std::string s = "名前" + std::to_string(i % 3000);
        if (i % 7 == 0) s += std::string(1, '\0') + std::to_string(t);
        return s;
    };
    std::vector<std::thread> threads;
    std::vector<int> bad(4, 0);
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 6000; ++i) {
                const std::string s = textOf(t, i);
                const VCUserDataName a{CString(s)};
                const VCUserDataName b{CString(s)};
                if (a.Text().str() != s || !(a == b) || !(a == CString(s))) ++bad[t];
            }
        });
    }
    for (std::thread& th : threads) th.join();
    for (int t = 0; t < 4; ++t) EXPECT_EQ(bad[t], 0) << t;
    EXPECT_TRUE(VCUserDataName().IsEmpty());
    EXPECT_TRUE(VCUserDataName("").IsEmpty());
    EXPECT_FALSE(VCUserDataName("A") == VCUserDataName("B"));
}

// The entry keeps its ownership of a large block in its name's word: renaming, copying a name in
// and moving the entry must neither lose the block nor free it twice (the sanitizers watch).
TEST(VCUserDataName, RenamingAnEntryKeepsItsBlock)
{
    const char bytes[] = "twenty bytes of data";
    VCUserData e;
    e.Assign(bytes, sizeof bytes);
    e.name = "first";
    const VCUserDataName other("second");
    e.name = other;
    VCUserData moved(std::move(e));
    moved.name = CString("third");
    ASSERT_NE(moved.Bytes(), nullptr);
    EXPECT_EQ(std::memcmp(moved.Bytes(), bytes, sizeof bytes), 0);
    EXPECT_STREQ(moved.name.GetString(), "third");
    EXPECT_EQ(e.Bytes(), nullptr);
    VCUserData small;
    small.name = "small";
    small.Assign(bytes, 4);
    small = std::move(moved);
    EXPECT_EQ(std::memcmp(small.Bytes(), bytes, sizeof bytes), 0);
    EXPECT_STREQ(small.name.GetString(), "third");
}
