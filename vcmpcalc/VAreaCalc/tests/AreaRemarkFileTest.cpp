// The remark file's lines: fields parted by commas, blanks, tabs and line ends, runs counting as
// one; lines without a field skipped; a line read whole however long; Shift-JIS names whose
// second byte looks like a separator in no way split.

#include "AreaRemarkFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::pair<std::string, std::string>> Lines(const std::string& bytes)
{
    std::vector<std::pair<std::string, std::string>> out;
    for (const VAreaRemarkLine& l : VAreaRemarkLines(bytes.data(), bytes.size()))
        out.emplace_back(l.name.GetString(), l.remark.GetString());
    return out;
}

using Expect = std::vector<std::pair<std::string, std::string>>;

} // namespace

TEST(AreaRemarkFile, SeparatorsRunsAndLineEnds)
{
    const struct {
        std::string bytes;
        Expect lines;
    } cases[] = {
        {"A12,第1区画,宅地\r\n", {{"A12", "第1区画\r\n宅地"}}},
        {"A12 第1区画\t宅地", {{"A12", "第1区画\r\n宅地"}}},
        {"  A12 ,, \t 第1区画 ,\t宅地 ,\r\n\r\n", {{"A12", "第1区画\r\n宅地"}}},
        {"A\nB,1\rC\n", {{"A", ""}, {"B", "1\r\nC"}}},
        {"\n\n , \t\r\n", {}},
        {"", {}},
        // Trail bytes 0x5C and 0x7C, and a full-width blank that parts nothing.
        {"表示,ソ十|\nＡ　Ｂ,x", {{"表示", "ソ十|"}, {"Ａ　Ｂ", "x"}}},
        // A zero byte ends a field as a separator would.
        {std::string("N1\0x", 4), {{"N1", "x"}}},
    };
    for (const auto& c : cases) EXPECT_EQ(Lines(c.bytes), c.lines) << c.bytes;
}

TEST(AreaRemarkFile, LongLineStaysOneRecord)
{
    const std::string remark(5000, 'r');
    const auto lines = Lines("LONG," + remark + "\r\nNEXT,2\r\n");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], (std::pair<std::string, std::string>("LONG", remark)));
    EXPECT_EQ(lines[1].first, "NEXT");
}
