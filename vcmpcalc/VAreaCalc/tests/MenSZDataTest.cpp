// 法面面積計算 without its dialog: slope sides through the elevations against a three-dimensional
// cross product, the row that cannot carry a height, the stored block byte for byte and refused
// when damaged, the CSV line by line and the two figures with a shared side.

#include "MenSZData.h"

#include "VSurvCompBlockBytes.h"
#include "VSurvDataTestUtil.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <random>

using namespace vsurvdatatest;

namespace {

using Pt3 = std::array<double, 3>;

MenSZRec* Tri(MenSZData& e, const char* name, const Pt3& p1, const Pt3& p2, const Pt3& a, const char* n1 = "",
              const char* n2 = "", const char* n3 = "")
{
    MenSZRec* r = e.AddRec();
    r->Name = name;
    const Pt3* p[3] = {&p1, &p2, &a};
    const char* n[3] = {n1, n2, n3};
    for (int j = 0; j < 3; ++j) {
        r->X[j] = (*p[j])[0];
        r->Y[j] = (*p[j])[1];
        r->H[j] = (*p[j])[2];
        r->PtName[j] = n[j];
    }
    r->Flag = MENSZREC_DATA;
    return r;
}

double Len(const Pt3& a, const Pt3& b)
{
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

// Half the length of the cross product of the two edges from p1.
double CrossArea(const Pt3& p1, const Pt3& p2, const Pt3& a)
{
    const double u[3] = {p2[0] - p1[0], p2[1] - p1[1], p2[2] - p1[2]};
    const double v[3] = {a[0] - p1[0], a[1] - p1[1], a[2] - p1[2]};
    const double c[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
    return 0.5 * std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]);
}

std::vector<unsigned char> Written(MenSZData& e)
{
    std::unique_ptr<VCParts> r(VCPartsClone());
    EXPECT_EQ(e.SetVGdbRecCalcData(r.get()), 1);
    EXPECT_EQ(r->GetName(), e.Name);
    return VSurvCompCalcBlock(r.get());
}

} // namespace

TEST(MenSZCalc, SlopeSidesAreaAndHeight)
{
    struct Case {
        Pt3 p1, p2, a;
        double A, B, C, area, height;
    };
    const Case cases[] = {
        // Level: the plane 3-4-5 triangle.
        {{0, 0, 0}, {4, 0, 0}, {0, 3, 0}, 4, 3, 5, 6, 3},
        // The apex raised 4: B = 5, C = √41, the face leans back and grows.
        {{0, 0, 0}, {4, 0, 0}, {0, 3, 4}, 4, 5, std::sqrt(41.0), 10, 5},
        // A base point straight above the other: side A is the height difference alone.
        {{1, 1, 0}, {1, 1, 2}, {3, 1, 0}, 2, 2, std::sqrt(8.0), 2, 2},
        // Every elevation equal but not zero: still the plane triangle.
        {{0, 0, 7}, {4, 0, 7}, {0, 3, 7}, 4, 3, 5, 6, 3},
    };
    MenSZData e;
    for (const Case& c : cases) Tri(e, "t", c.p1, c.p2, c.a);
    EXPECT_EQ(e.Compute(), -1);
    double total = 0.0;
    for (int i = 0; i < e.GetRecNum(); ++i) {
        SCOPED_TRACE(i);
        const MenSZRec& r = *e.Rec(i);
        const Case& c = cases[i];
        ASSERT_TRUE(r.IsCalc());
        EXPECT_NEAR(r.Side[0], c.A, 1e-12);
        EXPECT_NEAR(r.Side[1], c.B, 1e-12);
        EXPECT_NEAR(r.Side[2], c.C, 1e-12);
        EXPECT_NEAR(r.Menseki, c.area, 1e-9);
        EXPECT_NEAR(r.Height, c.height, 1e-9);
        total += c.area;
    }
    EXPECT_NEAR(e.Menseki, total, 1e-9);

    // Random faces against the cross product; the height is the apex's distance from the line of
    // side A in space.
    std::mt19937 rng(66);
    std::uniform_real_distribution<double> xy(-500.0, 500.0), h(0.0, 80.0);
    MenSZData r;
    std::vector<std::array<Pt3, 3>> faces;
    for (int i = 0; i < 300; ++i) {
        faces.push_back({Pt3{xy(rng), xy(rng), h(rng)}, Pt3{xy(rng), xy(rng), h(rng)}, Pt3{xy(rng), xy(rng), h(rng)}});
        Tri(r, "", faces.back()[0], faces.back()[1], faces.back()[2]);
    }
    r.Compute();
    for (size_t i = 0; i < faces.size(); ++i) {
        const MenSZRec& x = *r.Rec(static_cast<int>(i));
        const auto& f = faces[i];
        const double area = CrossArea(f[0], f[1], f[2]);
        if (!x.IsCalc()) {
            // Only a face flat enough for rounding to drive Heron's product below zero.
            EXPECT_LT(area, 1e-3 * Len(f[0], f[1]) * Len(f[0], f[2])) << i;
            continue;
        }
        EXPECT_NEAR(x.Side[0], Len(f[0], f[1]), 1e-9);
        EXPECT_NEAR(x.Side[1], Len(f[2], f[0]), 1e-9);
        EXPECT_NEAR(x.Side[2], Len(f[2], f[1]), 1e-9);
        EXPECT_NEAR(x.Menseki, area, 1e-6 * (1.0 + area)) << i;
        EXPECT_NEAR(x.Height, 2.0 * area / Len(f[0], f[1]), 1e-6) << i;
    }
}

// Rows without data are skipped, a straight line of three points gives area 0, base points on one
// spot give no height: that row stays uncomputed and is the one reported, the rows after it are
// computed; an edit clears only the result bit.
TEST(MenSZCalc, RowsThatCannotCarryAHeight)
{
    VSurvCompDoc d;
    FixRounding(d.man);
    MenSZData e;
    ASSERT_EQ(e.Init(&d.man, nullptr), 1);
    Tri(e, "a", {0, 0, 0}, {4, 0, 0}, {0, 3, 0});
    e.AddRec();
    Tri(e, "line", {0, 0, 0}, {2, 0, 0}, {4, 0, 0});
    MenSZRec* same = Tri(e, "same", {5, 5, 1}, {5, 5, 1}, {8, 9, 1});
    same->Menseki = 99.0;
    Tri(e, "b", {0, 0, 0}, {0, 0.333, 0}, {0.333, 0, 0});
    EXPECT_EQ(e.Compute(), 3);
    EXPECT_FALSE(e.Rec(1)->IsCalc());
    EXPECT_TRUE(e.Rec(2)->IsCalc());
    EXPECT_EQ(e.Rec(2)->Menseki, 0.0);
    EXPECT_FALSE(same->IsCalc());
    EXPECT_EQ(same->Side[0], 0.0);
    EXPECT_NEAR(same->Side[1], 5.0, 1e-12);
    EXPECT_EQ(same->Menseki, 99.0);
    EXPECT_TRUE(std::isfinite(same->Height));
    ASSERT_TRUE(e.Rec(4)->IsCalc());
    // The total adds the rounded areas: 6 + 0 + 0.06 (0.0554445 rounded to 2 places).
    EXPECT_NEAR(e.Menseki, 6.06, 1e-9);
    e.Rec(4)->Flag &= static_cast<BYTE>(~MENSZREC_CALC);
    e.ReCalcTotal();
    EXPECT_NEAR(e.Menseki, 6.0, 1e-9);
}

TEST(MenSZRecord, TheTableStatesEachStoredPositionOnce) { EXPECT_TRUE(VMenSZFields().Complete()); }

TEST(MenSZRecord, ByteForByteAndBack)
{
    MenSZData empty;
    EXPECT_EQ(Written(empty), VSurvCompBytes().I(1).D(0).I(0).b);
    MenSZData none;
    Tri(none, "x", {1, 1, 1}, {2, 2, 2}, {3, 1, 0});
    ASSERT_EQ(none.GetVGdbRecCalcData(VSurvCompBlockRec(Written(empty)).get()), 1);
    EXPECT_EQ(none.GetRecNum(), 0);

    MenSZData e;
    e.Name = "北法面";
    MenSZRec* r = Tri(e, "一", {10, 20, 1.5}, {14, 20, 1.5}, {10, 23, 5.5}, "P1", "P2", "頂");
    r->PtNo[0] = 3;
    r->PtNo[2] = 7;
    e.AddRec();
    e.Compute();
    VSurvCompBytes want;
    want.I(1).D(e.Menseki).I(2);
    for (int i = 0; i < 2; ++i) {
        const MenSZRec& x = *e.Rec(i);
        want.S(x.Name.GetString());
        for (int j = 0; j < 3; ++j)
            want.I(x.PtNo[j]).S(x.PtName[j].GetString()).D(x.X[j]).D(x.Y[j]).D(x.H[j]).D(x.Side[j]);
        want.D(x.Height).D(x.Menseki).B(x.Flag);
    }
    const std::vector<unsigned char> bytes = Written(e);
    EXPECT_EQ(bytes, want.b);
    EXPECT_EQ(e.Rec(0)->Flag, MENSZREC_DATA | MENSZREC_CALC);

    // Read into a bound element: the total comes from the rounded areas, whatever was stored.
    std::vector<unsigned char> wrongTotal = bytes;
    const double stored = 123.0;
    std::memcpy(&wrongTotal[4], &stored, 8);
    VSurvCompDoc d;
    FixRounding(d.man);
    MenSZData back;
    ASSERT_EQ(back.Init(&d.man, nullptr), 1);
    ASSERT_EQ(back.GetVGdbRecCalcData(VSurvCompBlockRec(wrongTotal, "北法面").get()), 1);
    EXPECT_EQ(back.Name, CString("北法面"));
    EXPECT_NEAR(back.Menseki, 10.0, 1e-9);
    EXPECT_EQ(Written(back), bytes);
    EXPECT_EQ(back.IsPtName("頂"), 1);
    EXPECT_EQ(back.IsPtName(""), 0);
    EXPECT_EQ(back.IsPtName("P3"), 0);

    // Damaged blocks change nothing but the name.
    std::vector<std::vector<unsigned char>> bad;
    bad.push_back(VSurvCompBytes().I(2).D(0).I(0).b);
    bad.push_back(VSurvCompBytes().I(1).D(0).b);
    bad.push_back(VSurvCompBytes().I(1).D(0).I(3).b);
    bad.push_back(VSurvCompBytes().I(1).D(0).I(-1).b);
    bad.push_back(std::vector<unsigned char>(bytes.begin(), bytes.end() - 1));
    std::vector<unsigned char> longName = bytes;
    longName[16] = 0x7f;
    bad.push_back(longName);
    bad.push_back({});
    for (size_t i = 0; i < bad.size(); ++i) {
        MenSZData k;
        Tri(k, "keep", {0, 0, 0}, {1, 0, 0}, {0, 1, 0});
        k.Menseki = 4.0;
        EXPECT_EQ(k.GetVGdbRecCalcData(VSurvCompBlockRec(bad[i], "新").get()), 0) << i;
        ASSERT_EQ(k.GetRecNum(), 1) << i;
        EXPECT_EQ(k.Rec(0)->Name, CString("keep"));
        EXPECT_EQ(k.Menseki, 4.0);
        EXPECT_EQ(k.Name, CString("新"));
    }
}

// The CSV: the total, then a line per row, uncomputed and empty rows as empty lines; a name with
// the separator stays one field.
TEST(MenSZReport, CsvLines)
{
    VSurvCompDoc d;
    FixRounding(d.man);
    MenSZData e;
    ASSERT_EQ(e.Init(&d.man, nullptr), 1);
    Tri(e, "A,1", {0, 0, 0}, {4, 0, 0}, {0, 3, 4});
    e.AddRec();
    Tri(e, "B", {1, 1, 0}, {1, 1, 0}, {2, 2, 0});
    Tri(e, "C", {0, 0, 0}, {4, 0, 0}, {0, 3, 0});
    e.Compute();
    EXPECT_EQ(Csv(e), std::string("法面面積計算\r\n\r\n面積,16.00\r\n\r\n区分,辺A,辺B,辺C,底辺,高さ,面積\r\n"
                                  "\"A,1\",4.000,5.000,6.403,4.000,5.000,10.00\r\n"
                                  "\r\n\r\n"
                                  "C,4.000,3.000,5.000,4.000,3.000,6.00\r\n"));
    e.Name = "斜面";
    EXPECT_EQ(Csv(e).rfind("斜面\r\n\r\n面積,16.00\r\n", 0), 0u);
}

// Two triangles on one base: the stored figure draws the shared side twice, each copy tagged with
// its row, with both labels; the printed one draws the side, its length and its end points once.
// An uncomputed row keeps its edges and points but loses its lengths, and its label in print.
TEST(MenSZFigure, SharedSideOnceInPrint)
{
    VSurvCompDoc d;
    FixRounding(d.man);
    MenSZData e;
    ASSERT_EQ(e.Init(&d.man, nullptr), 1);
    e.Name = "面";
    Tri(e, "上", {0, 0, 0}, {4, 0, 0}, {0, 3, 0}, "P1", "P2", "Q1");
    Tri(e, "下", {0, 0, 0}, {4, 0, 0}, {4, -3, 0}, "P1", "P2", "Q2");
    e.Compute();
    std::unique_ptr<VCParts> w(VCadCreateCalcWork(291));
    ASSERT_EQ(e.SetVGdbRecCalcVShape(w.get()), 1);
    const auto stored = Children(w.get());
    auto n = CountByType(stored);
    EXPECT_EQ(n[100], 6);
    EXPECT_EQ(n[103], 6);
    EXPECT_EQ(n[110], 2);
    EXPECT_EQ(n[111], 1);
    for (const Child& c : stored) EXPECT_TRUE(c.type == 111 || c.tag >= 0) << c.type;
    std::unique_ptr<VGdbRec> p(e.CreateVGdbRecPrintElm(nullptr, 0));
    ASSERT_TRUE(p);
    const auto printed = Children(p.get());
    auto m = CountByType(printed);
    EXPECT_EQ(m[107], 5);
    EXPECT_EQ(m[103], 5);
    EXPECT_EQ(m[102], 4);
    EXPECT_EQ(m[110], 2);
    EXPECT_EQ(m[100], 0);
    // Printed with mode bit 0 clear the figure lies on (Y, X): Q2 at (4, -3) stands at x = -3, y = 4.
    bool found = false;
    for (const Child& c : printed)
        if (const VString* s = c.type == 101 ? TextOf(c) : nullptr; s && s->text == CString("Q2")) {
            found = true;
            EXPECT_DOUBLE_EQ(s->p1.x, -3.0);
            EXPECT_DOUBLE_EQ(s->p1.y, 4.0);
        }
    EXPECT_TRUE(found);

    e.Rec(1)->Flag &= static_cast<BYTE>(~MENSZREC_CALC);
    std::unique_ptr<VCParts> w2(VCadCreateCalcWork(291));
    e.SetVGdbRecCalcVShape(w2.get());
    auto n2 = CountByType(Children(w2.get()));
    EXPECT_EQ(n2[103], 3);
    EXPECT_EQ(n2[110], 2);
    EXPECT_EQ(n2[100], 6);
    std::unique_ptr<VGdbRec> p2(e.CreateVGdbRecPrintElm(nullptr, 0x81));
    auto m2 = CountByType(Children(p2.get()));
    EXPECT_EQ(m2[110], 1);
    EXPECT_EQ(m2[107], 5);
}
