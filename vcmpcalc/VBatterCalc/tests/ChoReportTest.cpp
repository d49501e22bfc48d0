// The reports of the three batter-board calculations: the CSV line by line, the HTML read by
// libxml2's parser, and the printed list and correction figure as PDFs read by pdftotext.

#include "ChoData.h"

#include "CMemFile.h"
#include "VCBuff.h"
#include "VCEx.h"
#include "VCadCalcGrp.h"
#include "VCadDraw.h"
#include "VCadRnd.h"
#include "VCalcSheet.h"
#include "VCmdCalcPrintJkn.h"
#include "VMatrix.h"
#include "VRect.h"
#include "VSurvCompDocFixture.h"
#include "VSurvCompHtmlReaders.h"
#include "VSurvCompReportFixture.h"
#include "VSurvCompSheetPdf.h"
#include "VTextCodec.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Lines(VSurvCompElm& e)
{
    CMemFile f;
    EXPECT_EQ(e.OutputCSV(&f), 1);
    const std::string all(f.Bytes().begin(), f.Bytes().end());
    std::vector<std::string> out;
    size_t at = 0;
    while (at < all.size()) {
        const size_t end = all.find("\r\n", at);
        EXPECT_NE(end, std::string::npos) << "every line ends in CR LF";
        if (end == std::string::npos) break;
        out.push_back(all.substr(at, end - at));
        at = end + 2;
    }
    return out;
}

std::string Html(VSurvCompElm& e, const CString& image = CString())
{
    CMemFile f;
    EXPECT_EQ(e.OutputHtml(&f, image), 1);
    return std::string(f.Bytes().begin(), f.Bytes().end());
}

std::unique_ptr<ChoData> Make(int calc)
{
    if (calc == 1) return std::make_unique<Cho1Data>();
    if (calc == 2) return std::make_unique<Cho2Data>();
    return std::make_unique<Cho3Data>();
}

} // namespace

// A fresh calculation: titled with its own name, its points with empty names and the texts of 0,
// the level data with the ground and prism heights of 1; calculation 3 has exactly 21 lines.
TEST(ChoReport, FreshCsvOfEachCalculation)
{
    VSurvCompDoc d;
    const std::vector<std::vector<std::string>> want = {
        {"丁張計算1", "", ",測点名,X座標,Y座標,高さ", "計画点1,,0.000,0.000,0.000", "計画点2,,0.000,0.000,0.000",
         "引伸し点,,0.000,0.000,0.000", "", "A点の地盤高,プリズム高さ,鉛直角"},
        {"丁張計算2", "", ",測点名,X座標,Y座標,高さ,幅", "測点,,0.000,0.000", "計画点1,,0.000,0.000,0.000,0.000",
         "計画点2,,0.000,0.000,0.000,0.000", "引伸し点,,0.000,0.000,0.000", "", "方向角"},
        {"丁張計算3", "", ",測点名,X座標,Y座標,高さ,幅", "測点,,0.000,0.000", "計画点1,,0.000,0.000,0.000,0.000",
         "引伸し点,,0.000,0.000,0.000", "", "方向角,計画点1からの法面勾配 X="},
    };
    for (int calc = 1; calc <= 3; ++calc) {
        SCOPED_TRACE(calc);
        std::unique_ptr<ChoData> e = Make(calc);
        ASSERT_EQ(e->Init(&d.man, nullptr), 1);
        const std::vector<std::string> lines = Lines(*e);
        const std::vector<std::string>& w = want[static_cast<size_t>(calc - 1)];
        ASSERT_GE(lines.size(), w.size());
        for (size_t i = 0; i < w.size(); ++i) EXPECT_EQ(lines[i], w[i]) << i;
        // Ground and prism heights of 1, then the sighting, target and correction tables.
        const size_t level = std::find(lines.begin(), lines.end(), "A点の地盤高,プリズム高さ,鉛直角") - lines.begin();
        ASSERT_LT(level + 1, lines.size());
        EXPECT_EQ(lines[level + 1].substr(0, 12), "1.000,1.000,");
        EXPECT_EQ(lines[level + 3], "引伸し点水平角,鉛直角,水平距離");
        EXPECT_EQ(lines[level + 6], "プリズム高さ,水平角,鉛直角,斜距離");
        EXPECT_EQ(lines[level + 9], "補正方向角,補正距離,補正高さ");
        std::string all;
        for (const std::string& l : lines) all += l + "|\n";
        EXPECT_EQ(lines.size(), calc == 1 ? 18u : calc == 2 ? 22u : 21u) << all;
    }
}

// Names that hold the separator or a quote are quoted; the HTML escapes what it writes.
TEST(ChoReport, NamesAreQuotedAndEscaped)
{
    VSurvCompDoc d;
    Cho3Data e;
    ASSERT_EQ(e.Init(&d.man, nullptr), 1);
    e.m_Name = "<b>法面</b> & \"1\"";
    e.m_Pt[0].Name = "No.1,左";
    e.m_SlopeX = -0.125;
    const std::vector<std::string> lines = Lines(e);
    ASSERT_GE(lines.size(), 9u);
    EXPECT_EQ(lines[0], "\"<b>法面</b> & \"\"1\"\"\"");
    EXPECT_EQ(lines[3], "測点,\"No.1,左\",0.000,0.000");
    EXPECT_EQ(lines[8].substr(lines[8].find(',')), ",-0.125");
    const std::string html = Html(e);
    EXPECT_EQ(html.find("<b>"), std::string::npos);
    EXPECT_NE(html.find("&lt;b&gt;"), std::string::npos);
}

// The gradient beyond plan point 1 is written in the coordinate rounding, in the CSV, the HTML and
// the sheet alike, not with as many decimals as it has.
TEST(ChoReport, GradientIsWrittenInTheCoordinateRounding)
{
    VSurvCompDoc d;
    Cho3Data e;
    ASSERT_EQ(e.Init(&d.man, nullptr), 1);
    e.m_SlopeX = -0.5;
    const std::vector<std::string> lines = Lines(e);
    ASSERT_GE(lines.size(), 9u);
    EXPECT_EQ(lines[8].substr(lines[8].find(',')), ",-0.500");
    EXPECT_NE(Html(e).find(">-0.500<"), std::string::npos);
}

// The HTML of each passes xmllint with its tables and the figure image by its file name; the
// printed list and the printed correction figure come out as PDFs holding their texts.
TEST(ChoReport, HtmlPassesXmllintAndPrintsAsPdf)
{
    const VSurvCompHtmlReaders readers;
    if (!readers.Found()) GTEST_SKIP() << readers.Missing();
    VSurvCompDoc d;
    QTemporaryDir dir;
    for (int calc = 1; calc <= 3; ++calc) {
        SCOPED_TRACE(calc);
        std::unique_ptr<ChoData> e = Make(calc);
        ASSERT_EQ(e->Init(&d.man, nullptr), 1);
        e->m_Name = "北法面";
        e->m_Pt[0].Name = "KP1";
        e->m_Pt[0].Flag = CHO_DATA;
        e->m_RefPt[CHO_REF_A].Name = "T-A";
        e->m_RefPt[CHO_REF_B].Name = "T-B";
        e->m_HoseiDist = 1.9573;
        // East of the target: the printed figure's texts run level.
        e->m_HoseiAng = 3.14159265358979323846 / 2;
        e->m_HoseiH = 0.6408;
        const std::string html = Html(*e, "/tmp/x/fig.png");
        const auto read = readers.Read(dir.filePath(QString("c%1.html").arg(calc)), html);
        EXPECT_EQ(read.lintExit, 0);
        EXPECT_EQ(read.lintErrors, "");
        for (const char* word : {"北法面", "KP1", "補正高さ", "0.641", "fig.png"})
            EXPECT_NE(read.utf8.find(VCp932ToUtf8(word)), std::string::npos) << word;
        EXPECT_EQ(read.utf8.find("T-A"), std::string::npos);
        EXPECT_EQ(Html(*e).find("<IMG"), std::string::npos);

        const std::string sheet = VSurvCompSheetPdfText(*e, &d.man, dir.filePath(QString("c%1.pdf").arg(calc)));
        for (const char* word : {"丁張計算", "北法面", "T-A", "A点→B点の器械点位置", "右", "補正距離", "1.957"})
            EXPECT_NE(sheet.find(VCp932ToUtf8(word)), std::string::npos) << word << sheet;

        std::unique_ptr<VGdbRec> fig(e->CreateVGdbRecPrintElm(nullptr, 0));
        VCBuff pages;
        ASSERT_NE(fig, nullptr);
        // Onto the middle of the sheet, in paper millimetres.
        VCExSetMatNo(fig.get(), -1);
        VMatrix onSheet;
        onSheet.Init();
        onSheet.Move(100.0, 150.0);
        VCExMovePtr(fig.get(), nullptr, &onSheet, nullptr);
        pages.Add(fig.release());
        const QString pdf = dir.filePath(QString("f%1.pdf").arg(calc));
        ASSERT_TRUE(VSurvCompPagesToPdf(d.man.GetDraw(-1), pages, pdf, QPageSize::A4, QPageLayout::Portrait, 297));
        pages.Clear(1);
        const std::string figText = VSurvCompPdfText(pdf);
        for (const char* word : {"1.957", "0.641", "90"})
            EXPECT_NE(figText.find(VCp932ToUtf8(word)), std::string::npos) << word << figText;
    }
}

namespace {

// Every cell, width and header of the printed sheet, one line each, for the fixture.
std::string SheetDump(const VCalcSheet& sheet)
{
    std::ostringstream out;
    out << "unit " << sheet.unit << "\n";
    const std::vector<std::vector<double>> widths = sheet.Widths(3.0);
    for (int f = 0; f < sheet.FormNum(); ++f) {
        const VCalcSheetForm& form = sheet.forms[static_cast<size_t>(f)];
        out << "form " << f << " base";
        for (double w : form.baseWidths) out << " " << w;
        out << " widened";
        for (double w : widths[static_cast<size_t>(f)]) out << " " << w;
        out << "\n";
        for (const VCalcSheetCell& c : form.header) out << " head " << c.col << " " << c.style << " " << c.text << "\n";
        for (size_t r = 0; r < form.records.size(); ++r)
            for (const VCalcSheetCell& c : form.records[r])
                out << " rec " << r << "/" << form.main[r] << " " << c.col << " " << c.style << " " << c.text << "\n";
    }
    return out.str();
}

} // namespace

// The CSV, the HTML and the printed sheet of each calculation with every shown value set and
// distance, coordinate and angle each in its own rounding, against the texts kept in the test's
// data folder (written anew from the current code with ALVANE_WRITE_BLOCK_FIXTURES set).
TEST(ChoReport, EveryReportAndSheetKeepsItsTexts)
{
    VSurvCompDoc d;
    d.man.GetRnd()->disp[VCADRND_DIST].SetRound(2, 5, 1);
    d.man.GetRnd()->disp[VCADRND_COORD].SetRound(4, 5, 1);
    std::string all;
    for (int calc = 1; calc <= 3; ++calc) {
        std::unique_ptr<ChoData> e = Make(calc);
        ASSERT_EQ(e->Init(&d.man, nullptr), 1);
        double v = 0.0;
        auto next = [&v] { return v += 1.234567; };
        e->m_Name = "北法面";
        int k = 0;
        for (ChoPt& p : e->m_Pt) {
            p.Name.Format("P%d", k);
            p.X = next();
            p.Y = next();
            p.H = next();
            p.W = next();
            // The first row not given: its cells stay empty on the sheet.
            p.Flag = k++ == 0 ? 0 : CHO_DATA;
        }
        e->m_DirAng = next();
        e->m_SlopeX = -next();
        for (ChoRefPt& p : e->m_RefPt) {
            p.Name.Format("R%d", k++);
            p.X = next();
            p.Y = next();
            p.Dist = next();
            p.Flag = CHO_DATA;
        }
        e->m_RefPt[CHO_REF_B].Flag = 0;
        e->m_InFlag = calc == 2 ? CHO_LEFT : 0;
        for (double* x :
             {&e->m_GroundHA, &e->m_PrismH, &e->m_VAngA, &e->m_ExtHAng, &e->m_ExtVAng, &e->m_ExtHDist, &e->m_TgtPrismH,
              &e->m_TgtHAng, &e->m_TgtVAng, &e->m_TgtSDist, &e->m_HoseiAng, &e->m_HoseiDist, &e->m_HoseiH})
            *x = next();
        all += "== calc " + std::to_string(calc) + " csv\n";
        CMemFile csv;
        ASSERT_EQ(e->OutputCSV(&csv), 1);
        all.append(csv.Bytes().begin(), csv.Bytes().end());
        all += "== html\n" + Html(*e, "fig.png");
        for (int shapeOnly = 0; shapeOnly <= 1; ++shapeOnly) {
            VCalcSheet sheet;
            ASSERT_EQ(e->CreateCalcSheet(&sheet, 1, shapeOnly), 1);
            all += "== sheet " + std::to_string(shapeOnly) + "\n" + SheetDump(sheet);
        }
    }
    // The CSV's own line ends are kept in the fixture.
    VSurvCompCheckFixture(ALVANE_TEST_DATA "/cho_reports.txt", all);
}
