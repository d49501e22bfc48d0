// The coordinate-method areas: rings split by blank rows, signed areas against a shoelace sum
// written here, arc sides against the circular segment, and the CSV and HTML a surveyor signs.

#include "MenZData.h"
#include "MenZRData.h"
#include "VArc.h"
#include "VArcSegMenseki.h"
#include "VCmdCalcOutputHtml.h"
#include "VSurvCompHtmlReaders.h"
#include "VSurvDataTestUtil.h"
#include "VTextCodec.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cmath>
#include <fstream>
#include <random>

using namespace vsurvdatatest;

namespace {

struct P {
    const char* name;
    double x, y;
};

// Rows from points; a null name is a blank row.
template <class E> void Fill(E& e, std::initializer_list<P> pts)
{
    for (const P& p : pts) {
        MenZRRec* r = e.AddRec();
        if (!p.name) continue;
        r->PtName = p.name;
        r->X = p.x;
        r->Y = p.y;
        r->Flag = MENZREC_POINT;
    }
}

const P kBlank{nullptr, 0, 0};

double Shoelace(const std::vector<std::pair<double, double>>& v)
{
    double s = 0.0;
    const size_t n = v.size();
    for (size_t i = 0; i < n; ++i) {
        const auto& a = v[i];
        const auto& b = v[(i + 1) % n];
        s += a.first * b.second - b.first * a.second;
    }
    return -s / 2.0; // counter-clockwise on the map (X north, Y east): positive
}

// The expected page up to the corner table's header: the title, the record's name 地番7 and the
// six heads both records share.
void ExpectedHead(VCmdCalcOutputHtml& h, const char* title)
{
    h.SetHEAD(title);
    h.StartBODY("#ffffff", "#000000", "#0000ff", "#000099", "#ff0000");
    h.AddText(title, "", "center", "#000000", 2);
    h.AddSpace(1);
    h.AddText("地番7", "", "left", "#000000", 1);
    h.AddSpace(1);
    h.StartTable("95%", "1", "2", "2", "#ffffcc", "");
    h.StartTBODY();
    h.StartTableHeader();
    const std::pair<const char*, UINT> heads[] = {{"№", 1},     {"点名", 0},        {"X座標", 6},
                                                  {"Y座標", 6}, {"Xr+1 - Xr-1", 6}, {"Yr(Xr+1-Xr-1)", 6}};
    for (const auto& c : heads)
        h.AddTableHeader(c.first, "center", c.second ? VCOutputHtmlWidth(c.second) : CString(), "#00cccc", "#000000",
                         "bottom", 1);
    h.EndTableHeader();
}

} // namespace

// The square both ways round: +100 and -100 stored, the rows' terms in the CSV, and 倍面積 200,
// 面積 100 either way since a single ring is shown absolute.
TEST(MenZData, SquareBothOrders)
{
    VSurvCompDoc d;
    FixRounding(d.man);
    MenZData e;
    ASSERT_EQ(e.Init(&d.man, nullptr), 1);
    Fill(e, {{"A", 0, 0}, {"B", 0, 10}, {"C", 10, 10}, {"D", 10, 0}});
    e.ReCalcMen();
    EXPECT_DOUBLE_EQ(e.Menseki, 100.0);
    EXPECT_EQ(Csv(e), std::string("座標法面積計算\r\n\r\n"
                                  "点名,X座標,Y座標,Xr+1 - Xr-1,Yr(Xr+1-Xr-1)\r\n"
                                  "A,0.000,0.000,-10.000,0.000\r\n"
                                  "B,0.000,10.000,10.000,100.000\r\n"
                                  "C,10.000,10.000,10.000,100.000\r\n"
                                  "D,10.000,0.000,-10.000,0.000\r\n"
                                  ",,,倍面積,200.000\r\n"
                                  ",,,面積,100.00\r\n"));
    MenZData r;
    ASSERT_EQ(r.Init(&d.man, nullptr), 1);
    Fill(r, {{"D", 10, 0}, {"C", 10, 10}, {"B", 0, 10}, {"A", 0, 0}});
    r.ReCalcMen();
    EXPECT_DOUBLE_EQ(r.Menseki, -100.0);
    const std::string csv = Csv(r);
    EXPECT_NE(csv.find(",,,倍面積,200.000\r\n,,,面積,100.00\r\n"), std::string::npos) << csv;
}

// Blank rows: leading and doubled ones do nothing; a closing row keeps its ring's signed area.
TEST(MenZData, RingsAndBlankRows)
{
    MenZData e;
    Fill(e,
         {kBlank, {"A", 0, 0}, {"B", 0, 10}, {"C", 10, 0}, kBlank, kBlank, {"D", 20, 0}, {"E", 30, 0}, {"F", 20, 10}});
    e.ReCalcMen();
    EXPECT_EQ(e.IsPenUp(0), 0);
    EXPECT_EQ(e.IsPenUp(4), 1);
    EXPECT_EQ(e.IsPenUp(5), 0);
    EXPECT_EQ(e.IsPenUpOk(), 0);
    EXPECT_DOUBLE_EQ(e.Rec(4)->X, 50.0);
    EXPECT_DOUBLE_EQ(e.Menseki, 50.0 - 50.0);
    EXPECT_EQ(e.GetRings().size(), 2u);
    int i = 0;
    std::vector<std::string> names;
    while (MenZRec* r = e.GetMenRecNext(i)) names.push_back(r->PtName.GetString());
    EXPECT_EQ(names, (std::vector<std::string>{"A", "B", "C", "D", "E", "F"}));
    EXPECT_EQ(i, e.GetRecNum());
    EXPECT_EQ(e.GetMenRecNext(i), nullptr);
    EXPECT_EQ(e.IsPtName(""), 0);
    EXPECT_EQ(e.IsPtName("E"), 1);
    EXPECT_EQ(e.IsPtName("e"), 0);
}

// Rows point, point, point, blank, point, point, point: the outputs split the two rings as the
// stored total does, so the CSV shows each ring signed and the total that was computed.
TEST(MenZData, OneClosingRowSplitsTheOutputsAsTheTotal)
{
    VSurvCompDoc d;
    FixRounding(d.man);
    MenZData e;
    ASSERT_EQ(e.Init(&d.man, nullptr), 1);
    Fill(e, {{"A", 0, 0}, {"B", 0, 10}, {"C", 10, 0}, kBlank, {"D", 20, 0}, {"E", 30, 0}, {"F", 20, 20}});
    e.ReCalcMen();
    EXPECT_DOUBLE_EQ(e.Menseki, 50.0 - 100.0);
    const std::string csv = Csv(e);
    EXPECT_NE(csv.find(",,,面積,50.00\r\n"), std::string::npos) << csv;
    EXPECT_NE(csv.find(",,,面積,-100.00\r\n"), std::string::npos) << csv;
    EXPECT_NE(csv.find("\r\n\r\n,,,合計面積,50.00\r\n"), std::string::npos) << csv;
    // The HTML numbers every row and the total one past the last.
    const std::string html = Html(e);
    EXPECT_NE(html.find(">11<BR>"), std::string::npos);
    EXPECT_NE(html.find("合計面積"), std::string::npos);
}

// Plan areas of random rings against the shoelace formula written here, in both directions.
TEST(MenZData, RandomRingsMatchShoelace)
{
    std::mt19937 rng(20261217);
    std::uniform_real_distribution<double> u(-500.0, 500.0);
    for (int t = 0; t < 300; ++t) {
        const int n = 3 + t % 9;
        // A star-shaped ring: corners by angle about a centre, so it never crosses itself.
        const double cx = u(rng), cy = u(rng);
        std::vector<std::pair<double, double>> v;
        for (int k = 0; k < n; ++k) {
            const double a = 2.0 * M_PI * (k + 0.5 * std::uniform_real_distribution<double>(0, 1)(rng)) / n;
            const double r = 10.0 + std::fabs(u(rng));
            v.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
        }
        MenZData e;
        for (const auto& p : v) {
            MenZRRec* r = e.AddRec();
            r->X = p.first;
            r->Y = p.second;
            r->Flag = MENZREC_POINT;
        }
        e.ReCalcMen();
        const double want = Shoelace(v);
        ASSERT_NEAR(e.Menseki, want, 1e-9 * std::fabs(want)) << t;
        const VPoly poly = e.RingPoly(e.GetRings()[0], false, -1.0);
        ASSERT_NEAR(VPolyBaiMenseki(&poly), 2.0 * want, 2e-9 * std::fabs(want)) << t;
    }
}

// Arc sides: the segment r²(θ - sin θ)/2 between chord and arc, added when the arc bulges out of
// the ring and taken off when it bulges in; a side that turns left has its centre on the left and
// bulges to the right of its chord; the long arc gives the larger segment; a radius too short for
// its chord leaves the side straight.
TEST(MenZRData, ArcSegments)
{
    struct Case {
        double R;
        BYTE flag;
        double want; // the ring's signed area
    };
    // Square of side 10 run clockwise on the map (area -100); the arc replaces its northern side
    // from (10, 0) to (10, 10): a chord of 10, radius 10 gives θ = 60°.
    const double seg = 100.0 * (M_PI / 3.0 - std::sin(M_PI / 3.0)) / 2.0;
    const double longSeg = 100.0 * (5.0 * M_PI / 3.0 - std::sin(5.0 * M_PI / 3.0)) / 2.0;
    const Case cases[] = {
        {0.0, 0, -100.0},
        {10.0, 0, -100.0 + seg},  // turns left: bulges south, into the ring
        {-10.0, 0, -100.0 - seg}, // turns right: bulges north, out of it
        {-10.0, MENZREC_LARGE, -100.0 - longSeg},
        {4.0, 0, -100.0}, // cannot reach: straight
    };
    for (const Case& c : cases) {
        MenZRData e;
        Fill(e, {{"A", 0, 0}, {"B", 10, 0}, {"C", 10, 10}, {"D", 0, 10}});
        e.Rec(1)->R = c.R;
        e.Rec(1)->Flag |= c.flag;
        e.ReCalcMen();
        EXPECT_NEAR(e.Menseki, c.want, 1e-9) << c.R << " " << int(c.flag);
    }
    // R on the last corner bends the closing side back to the first corner.
    MenZRData e;
    Fill(e, {{"A", 0, 0}, {"B", 10, 0}, {"C", 10, 10}, {"D", 0, 10}});
    e.Rec(3)->R = 10.0;
    e.ReCalcMen();
    EXPECT_NEAR(e.Menseki, -100.0 + seg, 1e-9);
}

// An arc list of two rings, each closed by a blank row, the first with an arc side, as its whole
// CSV and HTML: the corner lines keep the five fields of the straight-sided record (the radius
// belongs to the side, on its arc line: name, formula, two empty fields, the doubled term), each
// ring shows its signed double area and area, and the total follows.
TEST(MenZRData, ArcListCsvAndHtmlWhole)
{
    VSurvCompDoc d;
    FixRounding(d.man);
    MenZRData e;
    ASSERT_EQ(e.Init(&d.man, nullptr), 1);
    e.Name = "地番7";
    Fill(e, {{"A", 0, 0},
             {"B", 10, 0},
             {"C", 10, 10},
             {"D", 0, 10},
             kBlank,
             {"E", 20, 0},
             {"F", 30, 0},
             {"G", 30, 10},
             kBlank});
    e.Rec(1)->R = -10.0;
    e.ReCalcMen();
    // The 60° arc of radius 10 over the side B-C, its segment on the inside of the ring.
    const double seg = 50.0 * (M_PI / 3.0 - std::sin(M_PI / 3.0));
    auto num = [](const char* form, double v) {
        CString t;
        t.Format(form, v);
        return std::string(t.GetString());
    };
    const CString r = d.man.ZRndText(-10.0), a = d.man.ARndText(M_PI / 3.0, 12);
    const std::string formula = std::string("(") + r.GetString() + "×" + r.GetString() + ")×(" + a.GetString() +
                                "×π／180-sin(" + a.GetString() + "))";
    const std::string twice = num("%.3f", -2.0 * seg), V = num("%.3f", -200.0 - 2.0 * seg),
                      half = num("%.2f", (-200.0 - 2.0 * seg) / 2.0), total = num("%.2f", 100.0 + seg + 50.0);
    EXPECT_EQ(Csv(e), "座標法面積計算(R)\r\n\r\n"
                      "地番7\r\n"
                      "点名,X座標,Y座標,Xr+1 - Xr-1,Yr(Xr+1-Xr-1)\r\n"
                      "A,0.000,0.000,10.000,0.000\r\n"
                      "B,10.000,0.000,10.000,0.000\r\n"
                      "C,10.000,10.000,-10.000,-100.000\r\n"
                      "D,0.000,10.000,-10.000,-100.000\r\n"
                      "B-C," +
                          formula + ",,," + twice +
                          "\r\n"
                          ",,,倍面積," +
                          V +
                          "\r\n"
                          ",,,面積," +
                          half +
                          "\r\n"
                          "E,20.000,0.000,0.000,0.000\r\n"
                          "F,30.000,0.000,10.000,0.000\r\n"
                          "G,30.000,10.000,-10.000,-100.000\r\n"
                          ",,,倍面積,-100.000\r\n"
                          ",,,面積,-50.00\r\n"
                          "\r\n,,,合計面積," +
                          total + "\r\n");

    VCmdCalcOutputHtml h;
    ExpectedHead(h, "座標法面積計算(R)");
    int no = 0;
    auto row = [&](std::initializer_list<std::string> cells) {
        h.StartTableRow();
        h.AddTableRow(CString(std::to_string(++no).c_str()), "right", "", "#ffffff", "#000000", "middle", 0);
        int c = 1;
        for (const std::string& t : cells) {
            if (t.rfind("<TD", 0) == 0)
                h.AddCString(t.c_str());
            else
                h.AddTableRow(t.c_str(), c == 1 ? "left" : "right", "", "#ffffff", "#000000", "middle", 0);
            ++c;
        }
        h.EndTableRow();
    };
    auto merged = [](const std::string& t) {
        return "<TD colspan='3' rowspan='1' bgcolor='#ffffff' align='right'>" + t + "<BR></TD>";
    };
    row({"A", "0.000", "0.000", "10.000", "0.000"});
    row({"B", "10.000", "0.000", "10.000", "0.000"});
    row({"C", "10.000", "10.000", "-10.000", "-100.000"});
    row({"D", "0.000", "10.000", "-10.000", "-100.000"});
    row({"B-C", merged(formula), twice});
    row({merged(""), "倍面積", V});
    row({merged(""), "面積", half});
    row({"E", "20.000", "0.000", "0.000", "0.000"});
    row({"F", "30.000", "0.000", "10.000", "0.000"});
    row({"G", "30.000", "10.000", "-10.000", "-100.000"});
    row({merged(""), "倍面積", "-100.000"});
    row({merged(""), "面積", "-50.00"});
    row({merged(""), "合計面積", total});
    h.EndTBODY();
    h.EndTable();
    h.AddImg("fig.png", "center", "", "", "0");
    h.EndBODY();
    CMemFile want;
    ASSERT_EQ(h.Write(&want), 1);
    EXPECT_EQ(Html(e, "/tmp/out/fig.png"), std::string(want.Bytes().begin(), want.Bytes().end()));
}

// Names with commas and quotes stay one field after iconv through a real CSV reader; the HTML
// parses and decodes as Shift_JIS with the name escaped.
TEST(MenZData, CsvAndHtmlThroughOutsideReaders)
{
    const VSurvCompHtmlReaders readers;
    const QString python = QStandardPaths::findExecutable("python3");
    if (!readers.Found() || python.isEmpty()) GTEST_SKIP() << readers.Missing();
    VSurvCompDoc d;
    FixRounding(d.man);
    MenZRData e;
    ASSERT_EQ(e.Init(&d.man, nullptr), 1);
    e.Name = "地番<1>, \"北\"";
    Fill(e, {{"A,1", 0, 0},
             {"B\"2", 10, 0},
             {"C", 10, 10},
             {"D", 0, 10},
             kBlank,
             {"E", 20, 0},
             {"F", 30, 0},
             {"G", 20, 10},
             kBlank});
    e.Rec(1)->R = -10.0;
    e.ReCalcMen();
    QTemporaryDir dir;
    const std::string csv = Csv(e);
    const QString csvPath = dir.filePath("m.csv");
    {
        std::ofstream out(csvPath.toStdString(), std::ios::binary);
        out << csv;
    }
    QProcess py;
    py.start("sh", {"-c", QString("iconv -f CP932 -t UTF-8 '%1' | %2 -c \"import csv,sys; "
                                  "rows=list(csv.reader(sys.stdin)); print(rows[2][0]); print(rows[4][0]); "
                                  "print(rows[5][0])\"")
                              .arg(csvPath, python)});
    ASSERT_TRUE(py.waitForFinished(30000));
    EXPECT_EQ(py.exitCode(), 0) << py.readAllStandardError().toStdString();
    EXPECT_EQ(py.readAllStandardOutput().toStdString(), VCp932ToUtf8("地番<1>, \"北\"") + "\nA,1\nB\"2\n");
    const auto read = readers.Read(dir.filePath("m.html"), Html(e, "fig.png"));
    EXPECT_EQ(read.lintExit, 0);
    EXPECT_EQ(read.lintErrors, "");
    EXPECT_EQ(read.convExit, 0) << read.convErrors;
    EXPECT_NE(read.utf8.find("&lt;1&gt;"), std::string::npos);
    EXPECT_NE(read.utf8.find(VCp932ToUtf8("合計面積")), std::string::npos);
    EXPECT_NE(read.utf8.find("colspan='3'"), std::string::npos);
}

// The HTML page step by step as the writer is driven for it: the name paragraph between two
// spaces, the six header cells, the corner rows, the double area and the area.
TEST(MenZData, HtmlPageAsTheWriterSteps)
{
    VSurvCompDoc d;
    FixRounding(d.man);
    MenZData e;
    ASSERT_EQ(e.Init(&d.man, nullptr), 1);
    e.Name = "地番7";
    Fill(e, {{"A", 0, 0}, {"B", 0, 10}, {"C", 10, 10}});
    e.ReCalcMen();
    VCmdCalcOutputHtml h;
    ExpectedHead(h, "座標法面積計算");
    auto cell = [&](const char* t, const char* align) {
        h.AddTableRow(t, align, "", "#ffffff", "#000000", "middle", 0);
    };
    const char* rows[][6] = {{"1", "A", "0.000", "0.000", "-10.000", "0.000"},
                             {"2", "B", "0.000", "10.000", "10.000", "100.000"},
                             {"3", "C", "10.000", "10.000", "0.000", "0.000"},
                             {"4", "", "", "", "倍面積", "100.000"},
                             {"5", "", "", "", "面積", "50.00"}};
    for (const auto& r : rows) {
        h.StartTableRow();
        for (int c = 0; c < 6; ++c) cell(r[c], c == 1 ? "left" : "right");
        h.EndTableRow();
    }
    h.EndTBODY();
    h.EndTable();
    h.AddImg("fig.png", "center", "", "", "0");
    h.EndBODY();
    CMemFile want;
    ASSERT_EQ(h.Write(&want), 1);
    EXPECT_EQ(Html(e, "/tmp/out/fig.png"), std::string(want.Bytes().begin(), want.Bytes().end()));
}

// Corners typed in the wrong order make the ring cross itself: no area is computed and the
// message names the crossing sides by their corners; in order again, the area comes back.
TEST(MenZData, SelfCrossingRingIsRefusedWithTheCrossingSides)
{
    MenZData e;
    Fill(e, {{"A", 0, 0}, {"B", 10, 10}, {"C", 10, 0}, {"D", 0, 10}});
    EXPECT_EQ(e.ReCalcMen(), 0);
    EXPECT_EQ(e.Menseki, 0.0);
    EXPECT_EQ(e.CrossText(), CString("辺 A-B と辺 C-D が交差しています。点の順序を確認して下さい。"));
    std::swap(e.Rec(1)->Y, e.Rec(2)->Y);
    std::swap(e.Rec(1)->PtName, e.Rec(2)->PtName);
    EXPECT_EQ(e.ReCalcMen(), 1);
    EXPECT_TRUE(e.CrossText().IsEmpty());
    EXPECT_DOUBLE_EQ(std::fabs(e.Menseki), 100.0);
    // The second of two rings: named by its place.
    MenZData two;
    Fill(two, {{"A", 0, 0},
               {"B", 0, 10},
               {"C", 10, 10},
               kBlank,
               {"P", 0, 0},
               {"Q", 10, 10},
               {"R", 10, 0},
               {"S", 0, 10},
               kBlank});
    EXPECT_EQ(two.ReCalcMen(), 0);
    EXPECT_EQ(two.CrossText(), CString("2番目の区画の辺 P-Q と辺 R-S が交差しています。点の順序を確認して下さい。"));
}

// A parcel of a hundred thousand corners: round a circle its area is the regular polygon's,
// and with two neighbouring corners swapped the message names the two sides that now cross.
TEST(MenZData, LargeRingAreaAndCrossing)
{
    const int n = 100000;
    const double r = 1000.0;
    std::vector<std::pair<double, double>> corners;
    for (int k = 0; k < n; ++k) corners.emplace_back(r * std::cos(2 * M_PI * k / n), r * std::sin(2 * M_PI * k / n));
    auto fill = [&](MenZData& e) {
        for (int k = 0; k < n; ++k) {
            MenZRRec* rec = e.AddRec();
            rec->PtName.Format("P%d", k + 1);
            rec->X = corners[static_cast<size_t>(k)].first;
            rec->Y = corners[static_cast<size_t>(k)].second;
            rec->Flag = MENZREC_POINT;
        }
    };
    MenZData round;
    fill(round);
    EXPECT_EQ(round.ReCalcMen(), 1);
    EXPECT_TRUE(round.CrossText().IsEmpty());
    EXPECT_NEAR(std::fabs(round.Menseki), n / 2.0 * r * r * std::sin(2 * M_PI / n), 1e-6);
    std::swap(corners[500], corners[501]);
    MenZData swapped;
    fill(swapped);
    EXPECT_EQ(swapped.ReCalcMen(), 0);
    EXPECT_EQ(swapped.Menseki, 0.0);
    EXPECT_EQ(swapped.CrossText(), CString("辺 P500-P501 と辺 P502-P503 が交差しています。点の順序を確認して下さい。"));
}

// An arc side that bulges across the far side of the parcel crosses it though its chord does not;
// bulging the other way it is a side like any other and the area takes its segment.
TEST(MenZRData, ArcSideBulgingAcrossTheParcel)
{
    const double seg = [] {
        const double R = 5.01, theta = 2 * std::asin(5.0 / R);
        return R * R * (theta - std::sin(theta)) / 2.0;
    }();
    for (double R : {-5.01, 5.01}) {
        MenZRData e;
        Fill(e, {{"P1", 0, 0}, {"P2", 0, 10}, {"P3", 3, 10}, {"P4", 3, 0}});
        e.Rec(0)->R = R;
        if (R < 0) {
            EXPECT_EQ(e.ReCalcMen(), 0);
            EXPECT_EQ(e.Menseki, 0.0);
            EXPECT_EQ(e.CrossText(), CString("辺 P1-P2 と辺 P3-P4 が交差しています。点の順序を確認して下さい。"));
        } else {
            EXPECT_EQ(e.ReCalcMen(), 1);
            EXPECT_TRUE(e.CrossText().IsEmpty());
            EXPECT_NEAR(std::fabs(e.Menseki), 30.0 + seg, 1e-9);
        }
    }
}
