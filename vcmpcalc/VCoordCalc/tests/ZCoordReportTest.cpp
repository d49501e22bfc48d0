// The CSV and HTML reports of the affine and Helmert transforms and their printed sheets: the
// lines and cells the reports give, the empty cells of a fit that fails, quoting, the HTML as
// libxml2 reads it, and the sheets through Qt's printer into PDFs for a person to look at.

#include "../../../VSurvComp/tests/VSurvCompDocFixture.h"
#include "../../../VSurvComp/tests/VSurvCompHtmlReaders.h"
#include "../../../VSurvComp/tests/VSurvCompSheetPdf.h"

#include "CMemFile.h"
#include "VCBuff.h"
#include "VCElm.h"
#include "VCmdCalcPrintJkn.h"
#include "VRect.h"
#include "VString.h"
#include "VTextCodec.h"
#include "ZCoordTestData.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sstream>

using namespace zcoordtest;

namespace {

std::string Csv(ZPairData& e)
{
    CMemFile f;
    EXPECT_EQ(e.OutputCSV(&f), 1);
    const std::vector<BYTE>& b = f.Bytes();
    return std::string(reinterpret_cast<const char*>(b.data()), b.size());
}

std::string Html(ZPairData& e)
{
    CMemFile f;
    EXPECT_EQ(e.OutputHtml(&f, CString()), 1);
    const std::vector<BYTE>& b = f.Bytes();
    return std::string(reinterpret_cast<const char*>(b.data()), b.size());
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> out;
    std::string line;
    std::istringstream in(text);
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        out.push_back(line);
    }
    return out;
}

std::string U(ZPairData&, const CString& t) { return t.GetString(); }

} // namespace

TEST(ZCoordReport, AffineCsvRefitsTheParameters)
{
    VSurvCompDoc d;
    ZAffineData e;
    ASSERT_EQ(e.Init(&d.man, nullptr), 1);
    AffineExample(e);
    e.m_PairList.Get(0)->name[0] = "A,1";
    ASSERT_EQ(e.Compute(nullptr), 1);
    const std::vector<std::string> l = Lines(Csv(e));
    ASSERT_EQ(l.size(), 12u);
    EXPECT_EQ(l[0], "アフィン変換");
    EXPECT_EQ(l[1], "");
    EXPECT_EQ(l[2], "変換係数(a),変換係数(b),変換定数(x0),変換係数(c),変換係数(d),変換定数(y0),計算式(x),計算式(y)");
    EXPECT_EQ(l[3], "1.0000000000000,-0.1000000000000,10.00000000,0.1000000000000,1.0000000000000,20.00000000,"
                    "x=aX+bY+x0,y=cX+dY+y0");
    EXPECT_EQ(l[5], "元測点名,元X座標,元Y座標,先測点名,先X座標,先Y座標,ＤＸ,ＤＹ,ＤＬ");
    const std::string z0 = U(e, e.ZText(0)), d0 = U(e, e.DText(0));
    // A name holding the separator is quoted.
    EXPECT_EQ(l[6], "\"A,1\"," + z0 + "," + z0 + ",B1," + U(e, e.ZText(10)) + "," + U(e, e.ZText(20)) + "," + d0 + "," +
                        d0 + "," + d0);
    EXPECT_EQ(l[9], "");
    EXPECT_EQ(l[10], "元測点名,元X座標,元Y座標,先測点名,先X座標,先Y座標");
    EXPECT_EQ(l[11], "P1," + U(e, e.ZText(50)) + "," + U(e, e.ZText(50)) + ",Q1," + U(e, e.ZText(55)) + "," +
                         U(e, e.ZText(75)));

    // Without a fit the parameters and residuals are empty; a point not computed has its source only.
    e.m_PairList.Get(2)->flags = 0;
    e.m_PtList.Get(0)->flags = ZPTPAIR_GIVEN;
    const std::vector<std::string> f = Lines(Csv(e));
    EXPECT_EQ(f[3], ",,,,,,x=aX+bY+x0,y=cX+dY+y0");
    EXPECT_EQ(f[6], "\"A,1\"," + z0 + "," + z0 + ",B1," + U(e, e.ZText(10)) + "," + U(e, e.ZText(20)));
    EXPECT_EQ(f[10], "P1," + U(e, e.ZText(50)) + "," + U(e, e.ZText(50)));
}

TEST(ZCoordReport, HelmertCsvAndHtmlHeadings)
{
    VSurvCompDoc d;
    ZHelmertData e;
    ASSERT_EQ(e.Init(&d.man, nullptr), 1);
    e.m_Name = "現場A";
    HelmertExample(e);
    e.Pair(1)->flags = 0; // left out, and the HTML numbers skip it
    ASSERT_EQ(e.Compute(nullptr), 1);
    e.m_IsFixRatio = 1;
    e.m_Ratio = 1.5;
    const std::vector<std::string> l = Lines(Csv(e));
    EXPECT_EQ(l[0], "現場A");
    EXPECT_EQ(l[2], "変換前重心X,変換前重心Y,変換後重心X,変換後重心Y,回転角,距離比率,平均二乗誤差X,平均二乗誤差Y");
    EXPECT_NE(l[3].find(",1.000000,"), std::string::npos) << l[3];
    EXPECT_EQ(l[5], "元測点名,元X座標,元Y座標,先測点名,先X座標,先Y座標,重み,ＥＸ,ＥＹ,ＥＬ");
    EXPECT_EQ(l[6].rfind("A1,", 0), 0u);
    EXPECT_EQ(l[7].rfind("A3,", 0), 0u);

    const std::string page = Html(e);
    EXPECT_NE(page.find("回転角度"), std::string::npos);
    EXPECT_NE(page.find("width = \"" + std::to_string(6 * 120 + 2 * 140) + "\""), std::string::npos);
    EXPECT_NE(page.find(">3<"), std::string::npos); // row 3, after the row left out
    EXPECT_EQ(page.find(">2<"), std::string::npos);

    VSurvCompHtmlReaders readers;
    ASSERT_TRUE(readers.Found()) << VSurvCompHtmlReaders::Missing();
    QTemporaryDir dir;
    e.m_PairList.Get(0)->name[0] = "<A&1>";
    const VSurvCompHtmlReaders::Reading r = readers.Read(dir.filePath("h.html"), Html(e));
    EXPECT_EQ(r.lintExit, 0) << r.lintErrors;
    EXPECT_EQ(r.convExit, 0) << r.convErrors;
    EXPECT_NE(r.utf8.find("&lt;A&amp;1&gt;"), std::string::npos);
}

// The sheets: the parameter rows, the common points with their residuals and the points to
// transform, laid out on pages and printed into PDFs beside the tests.
TEST(ZCoordReport, SheetsPrintThroughQtsPrinter)
{
    VSurvCompDoc d;
    ZAffineData a;
    ZHelmertData h;
    AffineExample(a);
    HelmertExample(h);
    QDir().mkpath("screenshots");
    for (ZPairData* e : std::initializer_list<ZPairData*>{&a, &h}) {
        SCOPED_TRACE(e->GetID());
        ASSERT_EQ(e->Init(&d.man, nullptr), 1);
        ASSERT_EQ(e->Compute(nullptr), 1);
        VCmdCalcPrintListJkn jkn = *d.man.GetCalcPrintListJkn();
        ASSERT_EQ(e->InitListForm(nullptr), 1);
        ASSERT_EQ(e->GetListFormNum(), 4);
        EXPECT_EQ(e->GetListFormColNum(2), 10);
        EXPECT_EQ(e->GetListFormColNum(3), 7);
        e->HeightToListFormColSize(&jkn, jkn.rowHeight);
        // At the default row height the base widths of the point forms halve before widening.
        EXPECT_GE(e->GetListFormColSize(2, 3), 10.0 * jkn.rowHeight / 4.0 - 1e-9);
        const double paperW = 297.0, paperH = 210.0; // A4 landscape
        VCBuff pages;
        ASSERT_EQ(e->CreateVGdbRecPrintList(VRect(0, 0, paperW, paperH), &pages, &jkn), 1);
        ASSERT_GE(pages.GetNum(), 1);
        std::string all;
        for (int p = 0; p < pages.GetNum(); ++p) {
            const auto* page = static_cast<const VGdbTbl*>(pages.Get(p));
            for (const VGdbRec* r = page->TopData(); r; r = page->NextData(r))
                if (const auto* s = dynamic_cast<const VString*>(static_cast<const VCElm*>(r)->GetVShape()))
                    all += std::string(s->text.GetString()) + "|";
        }
        EXPECT_NE(all.find(e->GetID() == 269 ? "アフィン変換計算書" : "ヘルマート変換計算書"), std::string::npos);
        EXPECT_NE(all.find("|B3|"), std::string::npos);
        EXPECT_NE(all.find("|Q1|"), std::string::npos);
        EXPECT_NE(all.find(e->GetID() == 269 ? "a=1.0000000000000" : "|重心変換前|"), std::string::npos) << all;

        const QString path = QDir("screenshots").absoluteFilePath(QString("VCoordCalc_sheet_%1.pdf").arg(e->GetID()));
        EXPECT_EQ(VSurvCompPagesToPdf(d.man.GetDraw(-1), pages, path, QPageSize::A4, QPageLayout::Landscape, paperH),
                  1);
        pages.Clear(1);
    }
}
