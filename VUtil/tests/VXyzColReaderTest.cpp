// The one reader of coloured point files that the image commands and the 3D viewer share: what
// each line gives, and what a file without points, with a preset count or a height filter gives.

#include "VXyzColReader.h"

#include "VTextCodec.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

struct Points : VXyzColSink {
    std::vector<VXyzColPoint> kept;
    bool Reserve(std::size_t) override { return true; }
    void Add(const VXyzColPoint& p) override { kept.push_back(p); }
};

CString Write(const QTemporaryDir& dir, const std::string& bytes)
{
    const std::string p = dir.filePath("pts.txt").toStdString();
    std::ofstream(p, std::ios::binary) << bytes;
    return VPathFromNative(p);
}

} // namespace

TEST(VXyzColReader, EachLineGivesItsPointOrNone)
{
    const struct {
        const char* line;
        bool point;
        float x, y, z;
        int val, r, g, b;
    } rows[] = {
        {"1.5,2.5,3.5", true, 1.5f, 2.5f, 3.5f, 0, 0, 0, 0},
        {" 10 , 20\t30,7,255,128,1", true, 10, 20, 30, 7, 255, 128, 1},
        {"-5e1 +6.25 .125 300 -1", true, -50, 6.25f, 0.125f, 300 & 0xFF, 255, 0, 0},
        {"1,,2,,,3", true, 1, 2, 3, 0, 0, 0, 0},
        {"1,2", false, 0, 0, 0, 0, 0, 0, 0},
        {",, \t", false, 0, 0, 0, 0, 0, 0, 0},
        // Text that is no number reads as 0, as atof reads it; "nan" and "inf" are no numbers.
        {"abc,nan,inf", true, 0, 0, 0, 0, 0, 0, 0},
        // Beyond a float, or a double, is no point; below any double is 0.
        {"1e39,0,0", false, 0, 0, 0, 0, 0, 0, 0},
        {"0,-1e400,0", false, 0, 0, 0, 0, 0, 0, 0},
        {"1e-400,1,2", true, 0, 1, 2, 0, 0, 0, 0},
        {"1,2,3,99999999999999999999", true, 1, 2, 3, 255, 0, 0, 0},
    };
    for (const auto& r : rows) {
        VXyzColPoint p;
        const std::string line = r.line;
        ASSERT_EQ(VXyzColParseLine(line.data(), line.data() + line.size(), &p), r.point) << r.line;
        if (!r.point) continue;
        EXPECT_FLOAT_EQ(p.x, r.x) << r.line;
        EXPECT_FLOAT_EQ(p.y, r.y) << r.line;
        EXPECT_FLOAT_EQ(p.z, r.z) << r.line;
        EXPECT_EQ((std::vector<int>{p.val, p.r, p.g, p.b}), (std::vector<int>{r.val, r.r, r.g, r.b})) << r.line;
    }
}

// LF, CR LF and a lone CR end lines; NUL padding holds nothing; a preset count caps the points
// that pass the filter, and one the file's size cannot hold fails with a message.
TEST(VXyzColReader, FilesCountsAndFilters)
{
    QTemporaryDir dir;
    Points a;
    ASSERT_EQ(VXyzColRead(Write(dir, "1,1,1\r2,2,2\r\n3,3,3\n4,4,4"), a), 1);
    ASSERT_EQ(a.kept.size(), 4u);
    EXPECT_EQ(a.kept[3].z, 4.0f);

    Points none;
    EXPECT_EQ(VXyzColRead(Write(dir, std::string(40, '\0') + "\r\n\t,\n"), none), 0);
    EXPECT_EQ(VXyzColRead(Write(dir, ""), none), 0);
    EXPECT_EQ(VXyzColRead(VPathFromNative(dir.filePath("missing.txt").toStdString()), none), 0);
    // Lines with values but no point read, with nothing in them.
    EXPECT_EQ(VXyzColRead(Write(dir, "1 2\n3\n"), none), 1);
    EXPECT_TRUE(none.kept.empty());

    std::string text;
    for (int i = 0; i < 20; ++i) text += std::to_string(i) + ",0," + std::to_string(i % 4) + "\n";
    VXyzColOptions o;
    o.heightFilter = 3;
    o.minH = 0.0f;
    o.maxH = 3.0f;
    o.count = 4;
    Points capped;
    ASSERT_EQ(VXyzColRead(Write(dir, text), capped, o), 1);
    ASSERT_EQ(capped.kept.size(), 4u);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(capped.kept[i].x, static_cast<float>(i % 2 ? 4 * (i / 2) + 2 : 4 * (i / 2) + 1));

    o.count = 1000;
    CString error;
    Points bad;
    EXPECT_EQ(VXyzColRead(Write(dir, text), bad, o, nullptr, &error), 0);
    EXPECT_FALSE(error.IsEmpty());
    EXPECT_TRUE(bad.kept.empty());
}
