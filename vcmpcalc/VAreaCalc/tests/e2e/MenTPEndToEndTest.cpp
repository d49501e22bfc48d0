// 三角多角計算 through the real program: base points typed and picked, triangles typed as the
// field book gives them, each apex and area checked against Heron's formula and two circles of our
// own over random networks; a triangle that cannot stand stops the ones after it; confirmed into
// the point table, saved and reopened.

#include "AreaProgramTest.h"
#include "MenTPDlg.h"
#include "VCmdIds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using namespace vcadtest;

namespace {

// Heron's formula, or -1 where the sides make no triangle.
double Heron(double a, double b, double c)
{
    const double s = (a + b + c) / 2.0;
    const double p = s * (s - a) * (s - b) * (s - c);
    return p < 0.0 ? -1.0 : std::sqrt(p);
}

class MenTPEndToEnd : public VAreaProgramTest {
protected:
    MenTPEndToEnd() : VAreaProgramTest({VCADRND_AREA, VCADRND_DIST, VCADRND_COORD}) {}
    CmdMenTPDlg* Open(VGdbRec* rec = nullptr) { return VAreaProgramTest::Open<CmdMenTPDlg>(VCMD_CALC_MENTP, rec); }
    // A triangle row typed as the surveyor enters it, from 区分 to 測点名.
    static void TypeRow(CmdMenTPList* grid, int row, std::initializer_list<const char*> cells)
    {
        grid->setFocus();
        if (row >= grid->GetCnt()) {
            grid->SetCurPos(row - 1, MENTPCOL_COUNT - 1);
            QTest::keyClick(Focus(), Qt::Key_Return);
        }
        grid->SetCurPos(row, MENTPCOL_LABEL);
        Cells(cells);
    }
};

} // namespace

// The field book's network: base (0, 0)-(0, 10), a 6-8-10 triangle and a 5-5-8 one on its apex;
// a third that cannot stand stops the fourth and turns the others red; coincident base points are
// said so; 確定 enters every named point of the network; it all reopens.
TEST_F(MenTPEndToEnd, NetworkTypedComputedConfirmedAndReopened)
{
    CmdMenTPDlg* dlg = Open();
    ASSERT_NE(dlg, nullptr);
    TRIPolyData& e = dlg->Elm();
    CmdMenTPList0* base = dlg->BaseList();
    CmdMenTPList* grid = dlg->List();
    ASSERT_TRUE(base && grid);
    EXPECT_EQ(base->GetCnt(), 2);
    EXPECT_EQ(dlg->GetActiveGrid(), base);
    base->setFocus();
    base->SetCurPos(0, 1);
    Cells({"B1", "0", "0", "B2", "0", "10"});
    EXPECT_EQ(e.PtName2, CString("B2"));
    EXPECT_EQ(e.Y2, 10.0);
    TypeRow(grid, 0, {"T1", "", "", "6", "8", "A1"});
    TypeRow(grid, 1, {"T2", "", "", "5", "5", "A2"});
    Button(*dlg, VCMDCALC_BTN_CALC);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(Text(grid, 0, MENTPCOL_BASE), CString("10.000"));
    EXPECT_EQ(Text(grid, 0, MENTPCOL_AREA), CString("24.000"));
    EXPECT_EQ(Text(grid, 0, MENTPCOL_HEIGHT), CString("4.800"));
    EXPECT_EQ(Text(grid, 0, MENTPCOL_X), CString("-4.800"));
    EXPECT_EQ(Text(grid, 0, MENTPCOL_Y), CString("3.600"));
    // The second stands on the first apex (point 3) and the second base point: its base is 8.
    EXPECT_EQ(Text(grid, 1, 0), CString("4"));
    EXPECT_EQ(Text(grid, 1, MENTPCOL_BASE), CString("8.000"));
    EXPECT_EQ(Text(grid, 1, MENTPCOL_AREA), Fixed(Heron(5, 5, 8)));
    EXPECT_EQ(VGetDlgItemText(dlg, AREADLG_ID_TOTAL), CString("36.000"));
    EXPECT_FALSE(Red(grid, 0, MENTPCOL_AREA));

    // A third that cannot stand: it and the fourth stay without results, the others turn red.
    TypeRow(grid, 2, {"T3", "1", "", "1", "1", "A3"});
    TypeRow(grid, 3, {"T4", "", "", "3", "3", "A4"});
    Button(*dlg, VCMDCALC_BTN_CALC);
    EXPECT_TRUE(Text(grid, 2, MENTPCOL_AREA).IsEmpty());
    EXPECT_TRUE(Text(grid, 3, MENTPCOL_AREA).IsEmpty());
    EXPECT_TRUE(Red(grid, 0, MENTPCOL_AREA));
    EXPECT_EQ(VGetDlgItemText(dlg, AREADLG_ID_TOTAL), CString("36.000"));
    EXPECT_TRUE(boxes.empty());
    // Point 5 is the apex of a later row: not a base, the default stands instead.
    grid->SetItemText(1, MENTPCOL_PNO2, "5");
    grid->DelRec(2, 2);
    Button(*dlg, VCMDCALC_BTN_CALC);
    EXPECT_EQ(VGetDlgItemText(dlg, AREADLG_ID_TOTAL), CString("36.000"));
    EXPECT_FALSE(Red(grid, 1, MENTPCOL_AREA));

    // A base point moved turns the results red until 計算.
    base->SetItemText(1, 3, "10.5");
    EXPECT_TRUE(Red(grid, 0, MENTPCOL_AREA));
    base->SetItemText(1, 3, "10");
    // Both base points on one spot: said so, and nothing computed.
    base->SetItemText(1, 2, "0");
    base->SetItemText(1, 3, "0");
    Button(*dlg, VCMDCALC_BTN_CALC);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.Find("同じ位置"), -1);
    EXPECT_TRUE(Text(grid, 0, MENTPCOL_AREA).IsEmpty());
    EXPECT_EQ(VGetDlgItemText(dlg, AREADLG_ID_TOTAL), CString("0.000"));
    boxes.clear();
    base->SetItemText(1, 3, "10");

    // The second base point clicked in the view (CTRL+click): its position, no name, the cursor
    // kept on the row; then named.
    base->setFocus();
    base->SetCurPos(1, 1);
    dlg->SetRowFromClick(VPt{0, 10});
    EXPECT_TRUE(e.PtName2.IsEmpty());
    EXPECT_EQ(e.Y2, 10.0);
    EXPECT_EQ(base->GetCurRec(), 1);
    Cells({"B2"});
    VSetDlgItemText(dlg, VCMDCALC_ID_NAME, "網1");
    Confirm(*dlg, {"B1", "B2", "A1", "A2"});
    const int a1 = table.NameToIdx("A1");
    ASSERT_GE(a1, 0);
    EXPECT_NEAR(table.GetPt(a1)->pt.x, -4.8, 1e-9);
    EXPECT_NEAR(table.GetPt(a1)->pt.y, 3.6, 1e-9);

    QTemporaryDir dir;
    dlg = SaveAndReopen<CmdMenTPDlg>(VCMD_CALC_MENTP, 290, dir.filePath("tri.vcd"));
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(VGetDlgItemText(dlg, AREADLG_ID_TOTAL), CString("36.000"));
    EXPECT_EQ(VGetDlgItemText(dlg, VCMDCALC_ID_NAME), CString("網1"));
    EXPECT_EQ(Text(dlg->List(), 1, MENTPCOL_NAME), CString("A2"));
    EXPECT_NE(dlg->Elm().Rec(0)->PtNo, 0);
    // A plain click selects the triangle whose apex is nearest.
    dlg->SelectNearestRow(VPt{-4, 3});
    EXPECT_EQ(dlg->List()->GetCurRec(), 0);
    Shot("MenTPEndToEnd_panel");
    Button(*dlg, VCMDCALC_BTN_CANCEL);
    EXPECT_TRUE(boxes.empty());
}

// Random triangles typed into the grids: each computed apex lies at the typed distances from its
// base points, on the side the signs choose, and the area is Heron's; sides that make no triangle
// are left uncomputed exactly when Heron's radicand is negative.
TEST_F(MenTPEndToEnd, RandomTrianglesAgreeWithHeronAndTwoCircles)
{
    std::mt19937 rng(290);
    std::uniform_int_distribution<int> coord(-500000, 500000); // millimetres
    std::uniform_int_distribution<int> side(1, 400000);
    CmdMenTPDlg* dlg = Open();
    ASSERT_NE(dlg, nullptr);
    TRIPolyData& e = dlg->Elm();
    // The worked example first: a negative side puts the apex on the other side.
    const struct {
        const char* side1;
        double x, y;
    } examples[] = {{"6", -4.8, 3.6}, {"-6", 4.8, 3.6}};
    dlg->BaseList()->SetItemText(1, 3, "10");
    dlg->List()->SetItemText(0, MENTPCOL_SIDE2, "8");
    for (const auto& ex : examples) {
        dlg->List()->SetItemText(0, MENTPCOL_SIDE1, ex.side1);
        Button(*dlg, VCMDCALC_BTN_CALC);
        EXPECT_NEAR(e.Rec(0)->X, ex.x, 1e-9) << ex.side1;
        EXPECT_NEAR(e.Rec(0)->Y, ex.y, 1e-9) << ex.side1;
        EXPECT_NEAR(e.Rec(0)->Menseki, 24.0, 1e-9);
    }
    int computed = 0;
    for (int trial = 0; trial < 300; ++trial) {
        SCOPED_TRACE(trial);
        const double x1 = coord(rng) / 1000.0, y1 = coord(rng) / 1000.0;
        const double x2 = coord(rng) / 1000.0, y2 = coord(rng) / 1000.0;
        const double base = std::hypot(x2 - x1, y2 - y1);
        if (base < 0.01) continue;
        double s1 = side(rng) / 1000.0, s2 = side(rng) / 1000.0;
        const bool neg = trial % 3 == 0;
        if (neg) s1 = -s1;
        CString t;
        const double xy[] = {x1, y1, x2, y2};
        for (int k = 0; k < 4; ++k) {
            t.Format("%.3f", xy[k]);
            dlg->BaseList()->SetItemText(k / 2, 2 + k % 2, t);
        }
        t.Format("%.3f", s1);
        dlg->List()->SetItemText(0, MENTPCOL_SIDE1, t);
        t.Format("%.3f", s2);
        dlg->List()->SetItemText(0, MENTPCOL_SIDE2, t);
        Button(*dlg, VCMDCALC_BTN_CALC);
        const TRIPolyRec* r = e.Rec(0);
        const double area = Heron(std::fabs(s1), base, s2);
        if (area < 0.0 || !std::isfinite(area)) {
            EXPECT_FALSE(r->IsCalc());
            continue;
        }
        ASSERT_TRUE(r->IsCalc());
        ++computed;
        EXPECT_NEAR(r->Menseki, area, 1e-6 * std::max(1.0, area));
        EXPECT_NEAR(r->Height, 2 * area / base, 1e-6);
        // The apex is on both circles, and the shoelace area of the triangle is Heron's.
        const double tol = 1e-6 * std::max({1.0, base, s2});
        if (area > 1e-3 * base * base) {
            EXPECT_NEAR(std::hypot(r->X - x1, r->Y - y1), std::fabs(s1), tol);
            EXPECT_NEAR(std::hypot(r->X - x2, r->Y - y2), s2, tol);
            const double cross = (x2 - x1) * (r->Y - y1) - (y2 - y1) * (r->X - x1);
            EXPECT_NEAR(std::fabs(cross) / 2, area, 1e-5 * std::max(1.0, area));
            // Plain sides put the apex to the right of base point 1 → 2 (X north, Y east).
            EXPECT_EQ(cross > 0, !neg);
        }
    }
    // Both outcomes were tried.
    EXPECT_GT(computed, 50);
    EXPECT_LT(computed, 290);
    EXPECT_TRUE(boxes.empty());
    Button(*dlg, VCMDCALC_BTN_CANCEL);
}
