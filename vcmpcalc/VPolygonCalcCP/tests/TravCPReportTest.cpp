// The compass traverses' reports: the CSV as a spreadsheet reads it, the HTML through a real
// parser, the printed list's heading block, rows and result block, and the list drawn into a PDF
// read back with pdftotext; reports never change the element.

#include "TravCPTestData.h"
#include "TravListPdf.h"
#include "TravReportText.h"

#include "VCBuff.h"
#include "VCalcSheet.h"
#include "VCmdCalcPrintJkn.h"
#include "VRect.h"
#include "VSurvCompDocFixture.h"
#include "VSurvCompHtmlReaders.h"
#include "VSurvCompSheetPdf.h"
#include "VTestTool.h"
#include "VTextCodec.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

using namespace travcp;
using travreport::Csv;
using travreport::Html;

namespace {

// The closed traverse of our own: K (0, 0) and four sights of 100, the last 100.2.
void Loop(TravCCPData& e)
{
    e.name = "外周";
    e.known[0].name = "K";
    e.known[0].flags = TRAVPT_X | TRAVPT_Y;
    e.AddRec(Sight("P,1", 90, 100));
    e.AddRec(Sight("P2", 0, 100));
    e.AddRec(Sight("P3", 270, 100));
    e.AddRec(Sight("K", 180, 100.2));
}

QString PrintAndRead(VSurvCompDoc& d, VTravData& e, const char* file) { return travreport::PrintedText(d, e, file); }

bool Has(const QString& t, const char* s) { return t.contains(QString::fromStdString(VCp932ToUtf8(CString(s)))); }

// A record's cells as "column=text", in column order.
std::string Row(const std::vector<VCalcSheetCell>& cells)
{
    std::vector<std::pair<int, std::string>> sorted;
    for (const VCalcSheetCell& c : cells) sorted.emplace_back(c.col, Text(c.text));
    std::sort(sorted.begin(), sorted.end());
    std::string out;
    for (const auto& [col, text] : sorted) out += (out.empty() ? "" : " ") + std::to_string(col) + "=" + text;
    return out;
}

std::string Mm(double v)
{
    char b[32];
    std::snprintf(b, sizeof b, "%.3f", v);
    return b;
}

} // namespace

TEST(TravCPReport, ClosedCsvHtmlAndList)
{
    VSurvCompDoc d;
    TravCCPData e;
    Loop(e);
    ASSERT_EQ(e.Init(&d.man, nullptr), 1);
    ASSERT_EQ(e.ReCalc(), VTRAV_OK);
    e.AddRec(Sight("<b>&", 45, 10)); // typed after the computation
    e.AddRec(new TravObsRec);
    e.header[0] = "No7";
    e.header[2] = "測量太郎";
    e.header[3] = "コンパス測量";
    e.header[4] = "令和八年";
    const std::string csv = Csv(e);
    const auto has = [&csv](const char* line) { return csv.find(line) != std::string::npos; };
    EXPECT_EQ(csv.rfind("外周\r\n\r\n観測精度,1/2001.000\r\n\r\n", 0), 0u) << csv;
    EXPECT_TRUE(has("基準点,K,0.000,0.000\r\n")) << csv;
    EXPECT_TRUE(has("測点名,方位角,高低角,斜距離,距離,高低差,X座標,Y座標,補正X座標,補正Y座標\r\n")) << csv;
    EXPECT_TRUE(has("P3,270.000,0.000,100.000,100.000,0.000,100.000,0.000,100.150,0.000\r\n")) << csv;
    EXPECT_TRUE(has("K,180.000,0.000,100.200,100.200,0.000,-0.200,0.000,0.000,0.000\r\n")) << csv;
    EXPECT_TRUE(has("\"P,1\",90.000,")) << csv;
    // Typed after the computation: its observations only.
    EXPECT_TRUE(has("\r\n<b>&,45.000,0.000,10.000\r\n")) << csv;

    // A name is text, never markup.
    travreport::HtmlReads(e, {"観測精度", "1/2001.000", "高低角", "補正X座標", "100.150", "P,1", "&lt;b&gt;&amp;"},
                          {"<b>&"});

    // The list: the computed stations and the result block under seven heading rows.
    VCalcSheet s;
    ASSERT_EQ(e.CreateCalcSheet(&s, 0, 0), 1);
    ASSERT_EQ(s.FormNum(), 1);
    EXPECT_EQ(s.ColNum(0), 11);
    e.InitListForm(nullptr);
    EXPECT_EQ(e.GetListFormHeaderRecNum(0, 0), 7);
    ASSERT_EQ(s.forms[0].main.size(), 5u);
    EXPECT_EQ(s.forms[0].main.back(), -1);
    const auto& first = s.forms[0].records[0];
    EXPECT_EQ(Text(first[0].text), "K"); // 視点: the known point
    EXPECT_EQ(Text(first[1].text), "P,1");
    std::string result;
    for (const auto& c : s.forms[0].records.back()) result += Text(c.text) + "|";
    EXPECT_EQ(result.rfind("閉合差 = 0.200 m|水平距離合計 = 400.200 m|観測精度 = 1/2001|面積 = 10010.000", 0), 0u)
        << result;
    EXPECT_NE(result.find(" ㎡|"), std::string::npos);
    e.flags |= TRAV_FLAG_HA;
    ASSERT_EQ(e.CreateCalcSheet(&s, 0, 0), 1);
    EXPECT_EQ(Text(s.forms[0].records.back().back().text).rfind("面積 = 1.001", 0), 0u);
    EXPECT_EQ(Text(e.GetPrintListTitle()), "");

    const std::vector<TravObsRec> before = e.CopyRows();
    const QString t = PrintAndRead(d, e, "VPolygonCalcCP_list_277.pdf");
    for (const char* want :
         {"整理番号 No7", "測量太郎", "コンパス測量", "令和八年", "コンパス測量データリスト", "測量者", "測量法",
          "路線", "外周", "補正X座標", "100.150", "閉合差 = 0.200 m", "観測精度 = 1/2001", "ha"})
        EXPECT_TRUE(Has(t, want)) << want << "\n" << t.toStdString();
    const std::vector<TravObsRec> after = e.CopyRows();
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(after[i].x, before[i].x) << i;
    EXPECT_TRUE(e.IsCalc());
}

TEST(TravCPReport, PrecisionOfAnExactClosureAndWholeN)
{
    VSurvCompDoc d;
    TravJCPData e;
    ASSERT_EQ(e.Init(&d.man, nullptr), 1);
    e.precision = 812.5;
    e.flags |= TRAV_FLAG_CALC;
    VCalcSheet s;
    ASSERT_EQ(e.CreateCalcSheet(&s, 0, 0), 1);
    EXPECT_EQ(Text(s.forms[0].records.back()[2].text), "観測精度 = 1/813");
    e.precision = 0.0;
    ASSERT_EQ(e.CreateCalcSheet(&s, 0, 0), 1);
    EXPECT_EQ(Text(s.forms[0].records.back()[2].text), "観測精度 = 1/∞");
    EXPECT_NE(Csv(e).find("観測精度,1/∞"), std::string::npos);
    // The connecting traverse has no area.
    EXPECT_EQ(s.forms[0].records.back().size(), 3u);
}

TEST(TravCPReport, SightListsAndTheFreeStation)
{
    VSurvCompDoc d;
    TravOCPData open;
    ASSERT_EQ(open.Init(&d.man, nullptr), 1);
    open.name = "沢沿い";
    open.known[0] = Pt("O", 0, 0);
    open.AddRec(Sight("A", 0, 100));
    TravObsRec* b = Sight("B", 90, 10, 30);
    b->flags |= TRAVOBS_SIDE;
    open.AddRec(b);
    open.AddRec(Sight("C", 90, 10));
    ASSERT_EQ(open.ReCalc(), VTRAV_OK);
    const std::string csv = Csv(open);
    EXPECT_NE(csv.find("開放点,放射点,方位角,高低角,斜距離,距離,高低差,X座標,Y座標\r\n"), std::string::npos) << csv;
    EXPECT_NE(csv.find(",B,90.000,30.000,10.000,8.660,5.000,100.000,8.660\r\n"), std::string::npos) << csv;
    VCalcSheet s;
    ASSERT_EQ(open.CreateCalcSheet(&s, 0, 0), 1);
    ASSERT_EQ(s.forms[0].main.size(), 4u); // the known point, then three rows
    EXPECT_EQ(s.forms[0].main[0], -1);
    // C is observed from A: the side shot B does not move the station.
    EXPECT_EQ(Text(s.forms[0].records[3][0].text), "A");
    EXPECT_EQ(Text(open.GetPrintListTitle()), "コンパス測量データリスト");
    EXPECT_EQ(Text(open.GetPrintListName()), "沢沿い");
    const QString t = PrintAndRead(d, open, "VPolygonCalcCP_list_279.pdf");
    for (const char* want : {"コンパス測量データリスト", "沢沿い", "視点", "水平距離", "8.660"})
        EXPECT_TRUE(Has(t, want)) << want;

    // The free station's list is the title block only.
    TravRNCPData free;
    ASSERT_EQ(free.Init(&d.man, nullptr), 1);
    free.name = "任意点";
    ASSERT_EQ(free.CreateCalcSheet(&s, 0, 0), 1);
    ASSERT_EQ(s.FormNum(), 1);
    EXPECT_TRUE(s.forms[0].header.empty());
    EXPECT_TRUE(s.forms[0].main.empty());
    const QString ft = PrintAndRead(d, free, "VPolygonCalcCP_list_288.pdf");
    EXPECT_TRUE(Has(ft, "コンパス測量データリスト"));
    EXPECT_TRUE(Has(ft, "任意点"));
}

// The connecting list pairs each row with the sight that reaches it from the computed row before:
// the first row has no 視点 and no sight, each later one the sight of the row above, its own
// chained and corrected position after. The rows are worked out here from the sights: reduced,
// chained from A and the misclosure spread equally per leg.
TEST(TravCPReport, ConnectingListShowsTheSightFromTheRowBefore)
{
    VSurvCompDoc d;
    TravJCPData e;
    ASSERT_EQ(e.Init(&d.man, nullptr), 1);
    e.known[0] = Pt("A", 0, 0);
    e.known[1] = Pt("D", 100.03, 99.96);
    const struct {
        const char* name;
        double az, elev, slope;
    } sights[] = {{"A", 0, 5, 100.5}, {"B", 90, -3, 100.2}, {"C", 0, 0, 1}};
    for (const auto& t : sights) e.AddRec(Sight(t.name, t.az, t.slope, t.elev));
    ASSERT_EQ(e.ReCalc(), VTRAV_OK);

    const double deg = kPi / 180.0;
    double h[3], dh[3], cx[3], cy[3];
    for (int i = 0; i < 3; ++i) {
        h[i] = sights[i].slope * std::cos(sights[i].elev * deg);
        dh[i] = sights[i].slope * std::sin(sights[i].elev * deg);
        cx[i] = i == 0 ? 0.0 : cx[i - 1] + h[i - 1] * std::cos(sights[i - 1].az * deg);
        cy[i] = i == 0 ? 0.0 : cy[i - 1] + h[i - 1] * std::sin(sights[i - 1].az * deg);
    }
    const double ex = (100.03 - cx[2]) / 2.0, ey = (99.96 - cy[2]) / 2.0;
    const double x[3] = {0.0, cx[1] + ex, 100.03}, y[3] = {0.0, cy[1] + ey, 99.96};
    std::vector<std::string> want;
    for (int i = 0; i < 3; ++i) {
        std::string r = i == 0 ? "" : "0=" + std::string(sights[i - 1].name) + " ";
        r += "1=" + std::string(sights[i].name);
        if (i > 0) {
            const auto& p = sights[i - 1];
            r += " 2=" + Mm(p.az) + " 3=" + Mm(p.elev) + " 4=" + Mm(p.slope) + " 5=" + Mm(h[i - 1]) +
                 " 6=" + Mm(dh[i - 1]);
        }
        r += " 7=" + Mm(cx[i]) + " 8=" + Mm(cy[i]) + " 9=" + Mm(x[i]) + " 10=" + Mm(y[i]);
        want.push_back(r);
    }
    EXPECT_EQ(want[1], "0=A 1=B 2=0.000 3=5.000 4=100.500 5=100.118 6=8.759 7=100.118 8=0.000 9=100.074 10=-0.051");

    VCalcSheet s;
    ASSERT_EQ(e.CreateCalcSheet(&s, 0, 0), 1);
    ASSERT_EQ(s.forms[0].main.size(), 4u); // three rows and the result block
    for (int k = 0; k < 3; ++k) EXPECT_EQ(Row(s.forms[0].records[k]), want[k]) << k;
    const QString t = PrintAndRead(d, e, "VPolygonCalcCP_list_278.pdf");
    EXPECT_TRUE(Has(t, "100.118")) << t.toStdString();
}

// What the connecting list measures: both known points' names and positions, the title before the
// first row and every computed row's own sight, the last one's too, which no row prints.
TEST(TravCPReport, ConnectingListWidensForWhatItMeasures)
{
    VSurvCompDoc d;
    TravJCPData e;
    ASSERT_EQ(e.Init(&d.man, nullptr), 1);
    e.known[0] = Pt("A", 0, 0);
    e.known[1] = Pt("D", 100, 0);
    e.AddRec(Sight("A", 0, 100));
    e.AddRec(Sight("D", 0, 1234567.5)); // the end station's own sight
    ASSERT_EQ(e.ReCalc(), VTRAV_OK);
    const double h = 4.0;
    const auto widths = [&e, h] {
        VCalcSheet s;
        e.CreateCalcSheet(&s, 0, 0);
        return s.Widths(h)[0];
    };
    std::vector<double> w = widths();
    EXPECT_DOUBLE_EQ(w[4], 12 * h / 2); // "1234567.500" is 11 bytes, printed on no row
    EXPECT_DOUBLE_EQ(w[5], 12 * h / 2);
    EXPECT_DOUBLE_EQ(w[0], 20 * h / 4);
    e.name = "ＡＢＣＤＥＦＧＨＩＪ"; // 20 bytes
    e.known[1].name = "結合点";
    e.known[1].x = 123456789.0;
    w = widths();
    EXPECT_DOUBLE_EQ(w[0], 21 * h / 2);
    EXPECT_DOUBLE_EQ(w[1], 21 * h / 2);
    for (int c = 7; c <= 10; ++c) EXPECT_DOUBLE_EQ(w[c], 14 * h / 2) << c; // "123456789.000"
}

// The sight lists have the nine columns 視点 to Y座標.
TEST(TravCPReport, SightListsHaveNineColumns)
{
    VSurvCompDoc d;
    TravOCPData open;
    TravRCPData radial;
    for (VTravData* e : std::initializer_list<VTravData*>{&open, &radial}) {
        ASSERT_EQ(e->Init(&d.man, nullptr), 1);
        VCalcSheet s;
        ASSERT_EQ(e->CreateCalcSheet(&s, 0, 0), 1);
        EXPECT_EQ(s.forms[0].baseWidths, (std::vector<double>{20, 20, 19, 19, 19, 16, 16, 21, 21})) << e->GetID();
        std::string heads;
        for (const VCalcSheetCell& c : s.forms[0].header) heads += Text(c.text) + " ";
        EXPECT_EQ(heads, "視点 測点 方位角 高低角 斜距離 水平距離 高低差 X座標 Y座標 ") << e->GetID();
    }
}
