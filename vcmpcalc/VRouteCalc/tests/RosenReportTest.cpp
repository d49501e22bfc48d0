// The route's CSV as a spreadsheet reads it, its HTML page through a real parser, and its two
// drawn forms.

#include "RosenTestData.h"

#include "CMemFile.h"
#include "VArc.h"
#include "VCElm.h"
#include "VCadCalcGrp.h"
#include "VClo.h"
#include "VClothoid.h"
#include "VCmdCalcOutputHtml.h"
#include "VGdbTbl.h"
#include "VLine.h"
#include "VPoly.h"
#include "VSurvCompHtmlReaders.h"
#include "VTextCodec.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace rosentest;

namespace {

std::string Csv(RosenData& d)
{
    CMemFile f;
    EXPECT_EQ(d.OutputCSV(&f), 1);
    return std::string(f.Bytes().begin(), f.Bytes().end());
}

std::string Html(RosenData& d, const CString& image = CString())
{
    CMemFile f;
    EXPECT_EQ(d.OutputHtml(&f, image), 1);
    return std::string(f.Bytes().begin(), f.Bytes().end());
}

size_t Count(const std::string& s, const std::string& what)
{
    size_t n = 0;
    for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + 1)) ++n;
    return n;
}

// BP, a 30 m straight, a left circle of R 100 over 20 m and the end row; stakes 7.5 right, 10 left.
void Route(RosenData& d)
{
    d.title = "本線";
    d.m_RightWidth = 7.5;
    d.m_LeftWidth = 10;
    d.m_CalcPitch = 20;
    Bp(d, 0, 0, 0);
    Row(d, 1, ROSEN_KIND_LINE, 30);
    Row(d, 2, ROSEN_KIND_ARC, 20, 100, 100, true);
    d.ElmAt(3)->m_Name = "EP";
}

} // namespace

TEST(RosenReport, NewRouteCsv)
{
    Bound b;
    EXPECT_EQ(Csv(b.d), std::string("路線座標計算\r\n\r\n"
                                    "測点間隔,計算間隔,左幅杭,右幅杭\r\n"
                                    "20.000,20.000,0.000,0.000\r\n\r\n"
                                    "測点名,測点,線種,長さ,X座標,Y座標,接線方向角,向き,半径,パラメータA\r\n\r\n"
                                    "測点名,測点,幅,距離,X座標,Y座標,方向角\r\n"));
}

TEST(RosenReport, ComputedRouteCsv)
{
    Bound b;
    Route(b.d);
    ASSERT_EQ(b.d.Calc(), ROSEN_OK);
    ASSERT_EQ(b.d.MakePoints(-1), ROSEN_OK);
    const std::string csv = Csv(b.d);
    EXPECT_NE(csv.find("\r\nBP,№,直線,30.000,0.000,0.000,0.0000\r\n"), std::string::npos) << csv;
    EXPECT_NE(csv.find("\r\n,№1+10,円,20.000,30.000,0.000,0.0000,左,100.000\r\n"), std::string::npos) << csv;
    // The end row ends the element block.
    EXPECT_NE(csv.find("\r\nEP,№2+10,,,"), std::string::npos) << csv;
    // A centre point carries 幅 0; a stake its station with the width suffix and 距離, 方向角 0.
    EXPECT_NE(csv.find("\r\nBP,№0,0.000,0.000,0.000,0.000,0.0000\r\n"), std::string::npos) << csv;
    EXPECT_NE(csv.find("\r\nBPR7.5,№0R7.5,7.500,0.000,0.000,7.500,0.0000\r\n"), std::string::npos) << csv;
    EXPECT_NE(csv.find("\r\nBPL10,№0L10,-10.000,0.000,0.000,-10.000,0.0000\r\n"), std::string::npos) << csv;
    EXPECT_NE(csv.find("\r\nBP№1,№1,0.000,20.000,20.000,0.000,0.0000\r\n"), std::string::npos) << csv;

    // A comma in a name keeps its line's fields.
    b.d.Elm(1)->m_Name = "B,P";
    EXPECT_NE(Csv(b.d).find("\r\n\"B,P\",№,直線"), std::string::npos);
}

TEST(RosenReport, HtmlCellsAndParser)
{
    Bound b;
    Route(b.d);
    Row(b.d, 3, ROSEN_KIND_CLOIN, 20, 0, 60);
    b.d.ElmAt(4)->m_Name = "EP";
    b.d.Elm(3)->m_Name.Empty();
    ASSERT_EQ(b.d.Calc(), ROSEN_OK);
    ASSERT_EQ(b.d.MakePoints(-1), ROSEN_OK);
    b.d.title = "<b>本線</b> & \"1\"";
    const std::string html = Html(b.d, "/tmp/work/route001n.jpeg");
    EXPECT_EQ(html.find("<b>"), std::string::npos);
    CString w;
    w.Format("<TABLE width = \"%u\"", 5 * VCOutputHtmlGetWidth(6));
    EXPECT_EQ(Count(html, Text(w)), 1u);
    EXPECT_EQ(Count(html, "src = \"route001n.jpeg\""), 1u);
    // The entry clothoid typed "LA" has a grey 半径 cell; the row's 入力 shows its mode.
    EXPECT_NE(html.find(">LA<"), std::string::npos);
    const size_t clo = html.find("Clo(in)");
    ASSERT_NE(clo, std::string::npos);
    const size_t rowEnd = html.find("</TR>", clo);
    EXPECT_EQ(Count(html.substr(clo, rowEnd - clo), "#e6e6e6"), 1u);

    const VSurvCompHtmlReaders readers;
    if (!readers.Found()) GTEST_SKIP() << readers.Missing();
    QTemporaryDir dir;
    const auto read = readers.Read(dir.filePath("route.html"), html);
    EXPECT_EQ(read.lintExit, 0);
    EXPECT_EQ(read.lintErrors, "");
    EXPECT_EQ(read.convExit, 0) << read.convErrors;
    EXPECT_NE(read.utf8.find(VCp932ToUtf8("パラメータA")), std::string::npos);
}

// The calc work's children: a never computed route has its points only; a computed one its
// stake lines and, element by element, its centre line; 単路線 draws its element alone.
TEST(RosenFigure, ChildrenOfTheCalcWork)
{
    Bound b;
    Route(b.d);
    std::unique_ptr<VGdbRec> fig(b.d.CreateVGdbRec());
    ASSERT_NE(fig, nullptr);
    auto* work = dynamic_cast<VCParts*>(fig.get());
    EXPECT_EQ(work->GetDataNum(), 0);

    ASSERT_EQ(b.d.Calc(), ROSEN_OK);
    ASSERT_EQ(b.d.MakePoints(-1), ROSEN_OK);
    b.d.SetVGdbRecCalcVShape(fig.get());
    int lines = 0, arcs = 0, polys = 0;
    for (int i = 0; i < work->GetDataNum(); ++i) {
        const auto* e = dynamic_cast<const VCElm*>(work->GetData(i));
        if (!e) continue;
        if (dynamic_cast<const VLine*>(e->GetVShape())) ++lines;
        if (dynamic_cast<const VArc*>(e->GetVShape())) ++arcs;
        if (dynamic_cast<const VPoly*>(e->GetVShape())) ++polys;
    }
    EXPECT_EQ(lines, 1);
    EXPECT_EQ(arcs, 1);
    EXPECT_EQ(polys, 2);

    b.d.m_SelElm = 2;
    b.d.m_PtList.clear();
    b.d.SetVGdbRecCalcVShape(fig.get());
    ASSERT_EQ(work->GetDataNum(), 1);
    const auto* only = dynamic_cast<const VCElm*>(work->GetData(0));
    ASSERT_NE(only, nullptr);
    const auto* arc = dynamic_cast<const VArc*>(only->GetVShape());
    ASSERT_NE(arc, nullptr);
    EXPECT_NEAR(arc->start.x, 30, 1e-9);
    EXPECT_EQ(VSurvCompElmGetNo(only), 2);
}

// A clothoid of the figure lies where the chain put its end, in the figure's own turn.
TEST(RosenFigure, ClothoidShapeEndsAtTheNextRow)
{
    for (bool left : {false, true}) {
        Bound b;
        Bp(b.d, 0, 0, 0.3);
        Row(b.d, 1, ROSEN_KIND_CLOIN, 60, 0, 80, left);
        Row(b.d, 2, ROSEN_KIND_CLOOUT, 60, 0, 80, left);
        b.d.ElmAt(3);
        ASSERT_EQ(b.d.Calc(), ROSEN_OK);
        std::unique_ptr<VGdbRec> fig(b.d.CreateVGdbRec());
        auto* work = dynamic_cast<VCParts*>(fig.get());
        int found = 0;
        for (int i = 0; i < work->GetDataNum(); ++i) {
            const auto* e = dynamic_cast<const VCElm*>(work->GetData(i));
            const auto* c = e ? dynamic_cast<const VClothoid*>(e->GetVShape()) : nullptr;
            if (!c) continue;
            VPt end;
            c->GetEPos(&end);
            const RosenElmRec& next = *b.d.Elm(found + 2);
            EXPECT_NEAR(end.x, next.m_X, 1e-6);
            EXPECT_NEAR(end.y, next.m_Y, 1e-6);
            ++found;
        }
        EXPECT_EQ(found, 2);
    }
}

TEST(RosenFigure, StationTextDistances)
{
    EXPECT_DOUBLE_EQ(VCloKyoriL(20, "3+12.5", nullptr, nullptr), 72.5);
    EXPECT_DOUBLE_EQ(VCloKyoriL(20, "4", nullptr, nullptr), 80);
    EXPECT_DOUBLE_EQ(VCloKyoriL(20, "", nullptr, nullptr), 0);
}

// The printable figure is in drawing orientation: x east, y north.
TEST(RosenFigure, PrintableFigureTurnsToDrawing)
{
    Bound b;
    Route(b.d);
    ASSERT_EQ(b.d.Calc(), ROSEN_OK);
    std::unique_ptr<VGdbRec> fig(b.d.CreateVGdbRecPrintElm(nullptr, 0));
    auto* work = dynamic_cast<VCParts*>(fig.get());
    ASSERT_NE(work, nullptr);
    bool line = false;
    for (int i = 0; i < work->GetDataNum(); ++i) {
        const auto* e = dynamic_cast<const VCElm*>(work->GetData(i));
        if (const auto* l = e ? dynamic_cast<const VLine*>(e->GetVShape()) : nullptr) {
            EXPECT_NEAR(l->end.x, 0, 1e-9);
            EXPECT_NEAR(l->end.y, 30, 1e-9);
            line = true;
        }
    }
    EXPECT_TRUE(line);
}
