// The reports of the 3D open traverse, radial survey and free-station radial survey: the CSV as a
// spreadsheet reads it (names holding a separator quoted), the HTML through a real parser (names
// escaped), the sight sheet's cells with the station in force, and the point size the 3D viewer
// gets from the figure conditions.

#include "Trav3DTestData.h"
#include "TravReportText.h"
#include "TravSheet.h"

#include "V3DFileSave.h"
#include "VCadDocRect.h"
#include "VCmdCalcPrintJkn.h"
#include "VRect.h"
#include "VSurvCompHtmlReaders.h"
#include "VTextCodec.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>

using namespace trav3d;
using travreport::Csv;
using travreport::Html;

namespace {

// S at height 10 oriented on a typed direction of 180 degrees: P1 straight ahead, the side shot
// Q1 from P1 at a right angle, P2 straight on, and a row named but never observed.
void OpenRun(VTravData& e)
{
    e.name = "開放<1>";
    e.known[0] = Pt("B", 0, 0, 0, kPi, 0);
    e.known[1] = Pt("S", 0, 0, 10, 0);
    e.AddRec(Obs("P1", kPi, 100, kPi / 2, 1.5, 1.2));
    auto* side = Obs("Q,1", kPi / 2, 50, kPi / 2);
    side->flags |= TRAVOBS_SIDE;
    e.AddRec(side);
    auto* named = new TravObsRec;
    named->name = "N";
    e.AddRec(named);
    e.AddRec(Obs("P2", kPi, 100, kPi / 2));
}

std::map<int, std::string> Cells(const VTravSheet& s, int k)
{
    std::map<int, std::string> m;
    for (const auto& c : s.Record(0, k)) m[c.col] = Text(c.text);
    return m;
}

} // namespace

TEST(Trav3DSightReport, OpenCsvHtmlAndSheet)
{
    VSurvCompDoc d;
    TravO3DData e;
    OpenRun(e);
    ASSERT_EQ(e.Init(&d.man, nullptr), 1);
    ASSERT_EQ(e.ReCalc(), VTRAV_OK);
    const std::string csv = Csv(e);
    const auto has = [&csv](const char* line) { return csv.find(line) != std::string::npos; };
    EXPECT_EQ(csv.rfind("開放<1>\r\n\r\n,測点名,X座標,Y座標,標高,方向角\r\n", 0), 0u) << csv;
    EXPECT_TRUE(has("後視点,B,,,,180.0000\r\n")) << csv;
    // Empty fields at a line's end are left off.
    EXPECT_TRUE(has("基準点,S,0.000,0.000,10.000\r\n")) << csv;
    EXPECT_TRUE(has("開放点,放射点,水平角,斜距離,鉛直角,器械高,目標高,X座標,Y座標,標高,距離,方向角\r\n")) << csv;
    EXPECT_TRUE(has("P1,,180.0000,100.000,90.0000,1.500,1.200,100.000,0.000,10.300,100.000,0.0000\r\n")) << csv;
    // A side shot under 放射点, its name holding a comma quoted; its heights carried, not shown.
    EXPECT_TRUE(has(",\"Q,1\",90.0000,50.000,90.0000,,,100.000,-50.000,10.600,50.000,270.0000\r\n")) << csv;
    EXPECT_TRUE(has("P2,,180.0000,100.000,90.0000,,,200.000,")) << csv;
    EXPECT_FALSE(has("N,")) << csv;

    VSurvCompHtmlReaders readers;
    if (readers.Found()) {
        QTemporaryDir dir;
        const auto r = readers.Read(dir.filePath("r.html"), Html(e));
        EXPECT_EQ(r.lintExit, 0) << r.lintErrors;
        EXPECT_EQ(r.convExit, 0) << r.convErrors;
        EXPECT_NE(r.utf8.find(VCp932ToUtf8(CString("開放&lt;1&gt;"))), std::string::npos);
        // The № counts the unobserved row too: P2 is row 4.
        EXPECT_NE(r.utf8.find(">4<"), std::string::npos);
    }

    // The sheet: the start row, then every computed sight from the station in force.
    VTravSheet s(e, 0);
    EXPECT_EQ(s.ColNum(0), 13);
    ASSERT_EQ(s.MainRecords(0).size(), 4u);
    auto start = Cells(s, 0);
    EXPECT_EQ(start[0], "開放");
    EXPECT_EQ(start[4], "180.0000");
    EXPECT_EQ(start[11], "10.000");
    EXPECT_EQ(start.count(3) + start.count(5) + start.count(6) + start.count(7) + start.count(8), 0u);
    auto q = Cells(s, 2);
    EXPECT_EQ(q[0], "放射");
    EXPECT_EQ(q[1], "P1");
    EXPECT_EQ(q[7], "-50.000"); // ΔY from P1, where it was observed
    EXPECT_EQ(q[8], "0.300");   // ΔZ: the heights carried, 1.5 - 1.2
    auto p2 = Cells(s, 3);
    EXPECT_EQ(p2[0], "開放");
    EXPECT_EQ(p2[1], "P1");
    EXPECT_EQ(p2[6], "100.000");
    EXPECT_EQ(p2[11], "10.600");
}

TEST(Trav3DSightReport, FreeStationCsvAndSheet)
{
    VSurvCompDoc d;
    TravRN3DData e;
    e.known[0] = Pt("A", 0, 0, 0, 30, TRAVPT_GIVEN);
    e.known[1] = Pt("B", 100, 0, 0, 70, TRAVPT_GIVEN);
    e.known[2] = Pt("K", 0, 0, 3, 0, 0);
    ASSERT_EQ(e.Init(&d.man, nullptr), 1);
    // Never located: the station row is its label and one empty field.
    std::string csv = Csv(e);
    EXPECT_EQ(csv.rfind("放射(任意点)トラバース３次元\r\n\r\nA点⇒B点,右\r\n", 0), 0u) << csv;
    EXPECT_NE(csv.find(",測点名,X座標,Y座標,標高,距離\r\n"), std::string::npos) << csv;
    EXPECT_NE(csv.find("\r\n器械点,\r\n"), std::string::npos) << csv;
    ASSERT_TRUE(e.PlaceStation());
    e.AddRec(Obs("P", 0, 10, kPi / 2, 1.4, 1.0));
    ASSERT_EQ(e.ReCalc(), VTRAV_OK);
    csv = Csv(e);
    EXPECT_NE(csv.find("Ａ点,A,0.000,0.000,,30.000\r\n"), std::string::npos) << csv;
    EXPECT_NE(csv.find("器械点,K,30.000,0.000,3.000\r\n"), std::string::npos) << csv;
    EXPECT_NE(csv.find("P,0.0000,10.000,90.0000,1.400,1.000,20.000,0.000,3.400,10.000,180.0000\r\n"), std::string::npos)
        << csv;

    VTravSheet s(e, 0);
    ASSERT_EQ(s.MainRecords(0).size(), 3u);
    auto a = Cells(s, 0);
    EXPECT_EQ(a[2], "A");
    EXPECT_EQ(a[4], "180.0000");
    EXPECT_EQ(a[5], "30.000");
    EXPECT_EQ(a[11], "3.000");
    auto p = Cells(s, 2);
    EXPECT_EQ(p[6], "-10.000");
    EXPECT_EQ(p[8], "0.400");
}

// The viewer's point size is five marks, whole; below one it is 1, never 0.
TEST(Trav3DSightReport, ViewerPointSize)
{
    VSurvCompDoc d;
    TravR3DData e;
    e.known[0] = Pt("B", 0, 0, 0, 0, 0);
    e.known[1] = Pt("S", 0, 0, 0, 0);
    e.AddRec(Obs("P", 0, 10, kPi / 2));
    ASSERT_EQ(e.Init(&d.man, nullptr), 1);
    ASSERT_EQ(e.ReCalc(), VTRAV_OK);
    QTemporaryDir dir;
    const QString path = dir.filePath("v.3d");
    for (const auto& c : {std::make_pair(0.1, ",1\r\n"), std::make_pair(2.0, ",10\r\n")}) {
        d.man.GetCalcPrintElmJkn(e.GetID())->plot.size = c.first;
        {
            V3DFileSave out;
            ASSERT_EQ(out.FileOpen(path.toLocal8Bit().constData()), 1);
            ASSERT_EQ(e.CreateV3DFileSave(&out), 1);
        }
        const std::string text = FileText(path);
        const size_t pt = text.find("PT, ,0.000,0.000,0.000,");
        ASSERT_NE(pt, std::string::npos) << text;
        const std::string line = text.substr(pt, text.find("\r\n", pt) + 2 - pt);
        EXPECT_EQ(line.substr(line.rfind(',')), c.second) << line;
    }
}

// The printed figure puts east to the right and north up unless asked for the plan's own axes: a
// point at X 100, Y 20 marks at (20, 100); the station and its backsight are marked as well.
TEST(Trav3DSightReport, PrintedFigureAxes)
{
    VSurvCompDoc d;
    TravR3DData e;
    e.known[0] = Pt("B", 0, 50, 0, 0);
    e.known[1] = Pt("S", 0, 0, 0, 0);
    e.AddRec(Obs("P", std::atan2(20.0, 100.0) - kPi / 2, std::hypot(100.0, 20.0), kPi / 2));
    ASSERT_EQ(e.Init(&d.man, nullptr), 1);
    e.known[0].angle = std::atan2(50.0, 0.0);
    ASSERT_EQ(e.ReCalc(), VTRAV_OK);
    ASSERT_NEAR(e.Rec(0)->x, 100, 1e-9);
    ASSERT_NEAR(e.Rec(0)->y, 20, 1e-9);
    const auto marks = [](VGdbRec* fig, double x, double y) {
        VRect r;
        auto* t = dynamic_cast<VGdbTbl*>(fig);
        for (VGdbRec* c = t ? t->TopData() : nullptr; c; c = t->NextData(c))
            if (c->TypeNo() == 102 && VCadDocGetRect(c, &r, nullptr, nullptr) &&
                std::fabs(0.5 * (r.x1 + r.x2) - x) < 2e-3 && std::fabs(0.5 * (r.y1 + r.y2) - y) < 2e-3)
                return true;
        return false;
    };
    // A mark is found by the centre of its drawn box, which its shape may leave a millimetre off.
    std::unique_ptr<VGdbRec> p0(e.CreateVGdbRecPrintElm(nullptr, 0));
    std::unique_ptr<VGdbRec> p1(e.CreateVGdbRecPrintElm(nullptr, 1));
    EXPECT_TRUE(marks(p0.get(), 20, 100));
    EXPECT_TRUE(marks(p1.get(), 100, 20));
    EXPECT_TRUE(marks(p0.get(), 50, 0)); // the backsight
    EXPECT_TRUE(marks(p0.get(), 0, 0));  // the station
}
