#include "VCalcBLtoGeoidH.h"

#include "CFile.h"
#include "CString.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <sys/stat.h>

namespace {

const char* const kFixture = ALVANE_TEST_DATA "/geoid_small.xml";
const double kDeg = 3.141592653589793 / 180;

// Height at a latitude and longitude in degrees; NaN marks "no height".
double At(VCalcBLtoGeoidH& g, double latDeg, double lonDeg)
{
    double h = -1;
    const int ok = g.GetCalcBLtoGeoidH(latDeg * kDeg, lonDeg * kDeg, &h);
    if (!ok) {
        EXPECT_EQ(h, 0.0) << "a point without a height reports 0";
        return std::nan("");
    }
    return h;
}

double F(double v) { return static_cast<double>(static_cast<float>(v)); }
double Lat(double row) { return 20 + row / 60.0; }
double Lon(double column) { return 120 + column / 40.0; }

std::string WriteFile(const QTemporaryDir& dir, const char* name, const QByteArray& bytes)
{
    const QString path = dir.filePath(QString::fromLatin1(name));
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path.toStdString();
}

QByteArray ReadFile(const std::string& path)
{
    QFile f(QString::fromStdString(path));
    if (!f.open(QIODevice::ReadOnly)) return QByteArray();
    return f.readAll();
}

} // namespace

TEST(VCalcBLtoGeoidH, BeforeLoadingEveryPointHasNoData)
{
    VCalcBLtoGeoidH g;
    EXPECT_TRUE(std::isnan(At(g, 36, 140)));
    EXPECT_TRUE(std::isnan(At(g, 20, 120)));
    EXPECT_EQ(g.GetCalcBLtoGeoidH(36 * kDeg, 140 * kDeg, nullptr), 0);
}

TEST(VCalcBLtoGeoidH, MissingOrEmptyFileFails)
{
    QTemporaryDir dir;
    VCalcBLtoGeoidH g;
    EXPECT_EQ(g.Init(CString((dir.path().toStdString() + "/none.xml").c_str())), 0);
    EXPECT_EQ(g.Init(CString(dir.path().toStdString().c_str())), 0); // a folder
    EXPECT_EQ(g.Init(CString(WriteFile(dir, "empty.xml", QByteArray()).c_str())), 0);
    EXPECT_TRUE(std::isnan(At(g, 36, 140)));
}

TEST(VCalcBLtoGeoidH, NodesAndInterpolation)
{
    VCalcBLtoGeoidH g;
    ASSERT_EQ(g.Init(kFixture), 1);
    // On a node: the node's height.
    EXPECT_EQ(At(g, Lat(960), Lon(800)), F(36.0));
    EXPECT_EQ(At(g, Lat(962), Lon(802)), F(36.3));
    EXPECT_EQ(At(g, Lat(961), Lon(801)), F(36.15));
    // A node at sea (999) and a node no file gave.
    EXPECT_TRUE(std::isnan(At(g, Lat(961), Lon(802))));
    EXPECT_TRUE(std::isnan(At(g, Lat(960), Lon(799))));
    // On a row between two columns: in longitude only.
    EXPECT_EQ(At(g, Lat(960), Lon(800.5)), F(0.5 * F(36.0) + 0.5 * F(36.1)));
    // On a column between two rows: in latitude only.
    EXPECT_NEAR(At(g, Lat(960.25), Lon(800)), F(0.75 * F(36.0) + 0.25 * F(36.05)), 1e-6);
    // Inside a cell.
    const double u = 0.25, v = 0.5;
    const double want = (1 - u) * (1 - v) * F(36.0) + u * (1 - v) * F(36.1) + (1 - u) * v * F(36.05) + u * v * F(36.15);
    EXPECT_NEAR(At(g, Lat(960 + v), Lon(800 + u)), F(want), 1e-6);
    // A cell with one corner at sea gives no height.
    EXPECT_TRUE(std::isnan(At(g, Lat(961.5), Lon(801.5))));
    EXPECT_TRUE(std::isnan(At(g, Lat(961), Lon(801.5))));
}

TEST(VCalcBLtoGeoidH, EdgesOfTheGrid)
{
    VCalcBLtoGeoidH g;
    ASSERT_EQ(g.Init(kFixture), 1);
    // 50° N and 150° E exactly are outside; just below them the last row and column are read.
    EXPECT_TRUE(std::isnan(At(g, 50, Lon(1199))));
    EXPECT_TRUE(std::isnan(At(g, Lat(1799), 150)));
    EXPECT_EQ(At(g, 50 - 1e-9, Lon(1199)), F(20));
    EXPECT_EQ(At(g, 50 - 1e-9, 150 - 1e-9), F(21));
    EXPECT_EQ(At(g, Lat(1799), 150 - 1e-9), F(23));
    EXPECT_EQ(At(g, 20, 120), F(10));
    // Less than a step south of 20° the first cell extrapolates.
    EXPECT_NEAR(At(g, Lat(-0.5), Lon(0)), F(1.5 * F(10) - 0.5 * F(12)), 1e-6);
    // Far outside, and positions that are not numbers.
    EXPECT_TRUE(std::isnan(At(g, 10, 140)));
    EXPECT_TRUE(std::isnan(At(g, 36, 160)));
    EXPECT_TRUE(std::isnan(At(g, std::nan(""), 140)));
    EXPECT_TRUE(std::isnan(At(g, 36, HUGE_VAL)));
    EXPECT_TRUE(std::isnan(At(g, -1e300, 140)));
}

TEST(VCalcBLtoGeoidH, ReaderRules)
{
    QTemporaryDir dir;
    // A Z before any position is ignored; an id of fewer than five digits keeps the last position;
    // a height that is not a number stores nothing; a cut-off end loads what came before it.
    const QByteArray text = "<Z>5</Z>\n"
                            "<geoid_height id=\"09600800\"><Z>1.5</Z></geoid_height>\n"
                            "<geoid_height id=\"0961\">\n<Z>\r\n2.5\r\n</Z>\n"
                            "<GEOID_HEIGHT id=\"09600801\"><Z>abc</Z>\n"
                            "<geoid_height id=\"09600802\"><Z> </Z>\n"
                            "<geoid_height id=\"09610800\"><Z>1e99</Z>\n"
                            "<z>7</z><geoid_height id=\"09610801\"><Z>3.25";
    VCalcBLtoGeoidH g;
    ASSERT_EQ(g.Init(CString(WriteFile(dir, "rules.xml", text).c_str())), 1);
    EXPECT_EQ(At(g, Lat(960), Lon(800)), F(2.5));
    EXPECT_TRUE(std::isnan(At(g, Lat(960), Lon(801))));
    EXPECT_TRUE(std::isnan(At(g, Lat(960), Lon(802))));
    EXPECT_TRUE(std::isnan(At(g, Lat(961), Lon(800))));
    EXPECT_EQ(At(g, Lat(961), Lon(801)), F(3.25));
    // A second load overlays the first.
    ASSERT_EQ(g.Init(kFixture), 1);
    EXPECT_EQ(At(g, Lat(960), Lon(800)), F(36.0));
    EXPECT_EQ(At(g, Lat(961), Lon(801)), F(36.15));
}

TEST(VCalcBLtoGeoidH, DamagedFileLoadsNothingAndNeverCrashes)
{
    QTemporaryDir dir;
    QByteArray junk;
    unsigned seed = 7;
    for (int i = 0; i < 20000; ++i) {
        seed = seed * 1103515245u + 12345u;
        junk.append(static_cast<char>("<>Zg\"'0123456789 \r\n_geoid_height"[(seed >> 16) % 33]));
    }
    VCalcBLtoGeoidH g;
    EXPECT_EQ(g.Init(CString(WriteFile(dir, "junk.xml", junk).c_str())), 1);
    QByteArray bin(4096, '\0');
    for (int i = 0; i < bin.size(); ++i) bin[i] = static_cast<char>(i * 37);
    VCalcBLtoGeoidH g2;
    EXPECT_EQ(g2.Init(CString(WriteFile(dir, "bin.dat", bin).c_str())), 1);
    EXPECT_TRUE(std::isnan(At(g2, 36, 140)));
    // A file cut inside a tag keeps what came before.
    QByteArray cut = ReadFile(kFixture);
    cut.truncate(cut.indexOf("09600802") + 4);
    VCalcBLtoGeoidH g3;
    ASSERT_EQ(g3.Init(CString(WriteFile(dir, "cut.xml", cut).c_str())), 1);
    EXPECT_EQ(At(g3, Lat(960), Lon(801)), F(36.1));
    EXPECT_TRUE(std::isnan(At(g3, Lat(960), Lon(802))));
}

TEST(VCalcBLtoGeoidH, ReducedCopy)
{
    QTemporaryDir dir;
    const std::string src = WriteFile(dir, "src.xml",
                                      "<?xml?>\r\n  <geoid_height id=\"09600800\">\n\t<Z>36.0</Z>\r\n"
                                      "</geoid_height>\nx <g1>\n<zz>\n\n\rtail <Z>1</Z> more");
    const std::string dst = dir.filePath("dst.xml").toStdString();
    // Written as a save is, with what the user's mask leaves of 0666.
    const mode_t mask = ::umask(027);
    ASSERT_EQ(VCalcBLtoGeoidHSmatFile(CString(src.c_str()), CString(dst.c_str())), 1);
    ::umask(mask);
    struct stat st {};
    ASSERT_EQ(::stat(dst.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(ReadFile(dst), QByteArray("<geoid_height id=\"09600800\">\r\n<Z>36.0</Z>\r\n<g1>\r\n<Z>1</Z> more\r\n"));
    // The copy loads as the source does: the last Z of the position wins in both.
    VCalcBLtoGeoidH a, b;
    ASSERT_EQ(a.Init(CString(src.c_str())), 1);
    ASSERT_EQ(b.Init(CString(dst.c_str())), 1);
    EXPECT_EQ(At(a, Lat(960), Lon(800)), F(1));
    EXPECT_EQ(At(b, Lat(960), Lon(800)), F(1));
    // A source without kept lines writes nothing and still reads as done.
    const std::string none = WriteFile(dir, "none.xml", "abc\r\n<x>\r\n");
    const std::string dst2 = dir.filePath("dst2.xml").toStdString();
    EXPECT_EQ(VCalcBLtoGeoidHSmatFile(CString(none.c_str()), CString(dst2.c_str())), 1);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(dst2)));
    // A missing source and an unwritable target fail.
    EXPECT_EQ(VCalcBLtoGeoidHSmatFile(CString((dir.path().toStdString() + "/missing").c_str()), CString(dst.c_str())),
              0);
    EXPECT_EQ(
        VCalcBLtoGeoidHSmatFile(CString(src.c_str()), CString((dir.path().toStdString() + "/no/dir/x.xml").c_str())),
        0);
}

TEST(VCalcBLtoGeoidH, ReducedCopyOfTheFixtureReadsTheSame)
{
    QTemporaryDir dir;
    const std::string dst = dir.filePath("small.xml").toStdString();
    ASSERT_EQ(VCalcBLtoGeoidHSmatFile(kFixture, CString(dst.c_str())), 1);
    VCalcBLtoGeoidH a, b;
    ASSERT_EQ(a.Init(kFixture), 1);
    ASSERT_EQ(b.Init(CString(dst.c_str())), 1);
    for (double r : {0.0, 0.5, 960.0, 960.3, 961.0, 1799.5})
        for (double c : {0.0, 0.5, 800.0, 800.7, 801.0, 1199.5}) {
            const double ha = At(a, Lat(r), Lon(c)), hb = At(b, Lat(r), Lon(c));
            if (std::isnan(ha))
                EXPECT_TRUE(std::isnan(hb));
            else
                EXPECT_EQ(ha, hb);
        }
}
