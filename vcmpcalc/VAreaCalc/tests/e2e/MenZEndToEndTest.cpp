// 座標法面積計算 through the real program: corners typed and picked, rings split by a blank row,
// the area checked against a shoelace sum of our own, confirmed into the point table, saved and
// reopened.

#include "AreaProgramTest.h"
#include "MenZDlg.h"
#include "VCmdIds.h"
#include "VSurvCompExpectReports.h"
#include "VSurvCompOutputs.h"
#include "VTextCodec.h"

#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

using namespace vcadtest;

namespace {

struct XY {
    double x;
    double y;
};

// Twice the signed area by the shoelace formula, halved.
double Shoelace(const std::vector<XY>& ring)
{
    double twice = 0.0;
    for (size_t i = 0; i < ring.size(); ++i) {
        const XY& a = ring[i];
        const XY& b = ring[(i + 1) % ring.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return twice / 2.0;
}

class MenZEndToEnd : public VAreaProgramTest {
protected:
    MenZEndToEnd() : VAreaProgramTest({VCADRND_AREA}) {}
    CmdMenZDlg* Open(VGdbRec* rec, UINT id = VCMD_CALC_MENZ) { return VAreaProgramTest::Open<CmdMenZDlg>(id, rec); }
    const VPoint* Point(const char* name)
    {
        table.Init(Cdb());
        const int idx = table.NameToIdx(name);
        return idx >= 0 ? table.GetPt(idx) : nullptr;
    }
};

// Two squares, the second running the other way: the total is their difference; the blank row
// between them keeps the first ring's area; 確定 enters the corners; all of it survives a reopen.
TEST_F(MenZEndToEnd, RingsTypedComputedConfirmedAndReopened)
{
    CmdMenZDlg* dlg = Open(nullptr);
    ASSERT_NE(dlg, nullptr);
    CmdMenZList* grid = dlg->List();
    ASSERT_NE(grid, nullptr);
    const char* rows[][3] = {{"P1", "0", "0"},  {"P2", "10", "0"}, {"P3", "10", "10"}, {"P4", "0", "10"},
                             {"Q1", "20", "0"}, {"Q2", "20", "5"}, {"Q3", "25", "5"}};
    for (int r = 0; r < 7; ++r) {
        grid->setFocus();
        grid->SetCurPos(r, 1);
        Cells({rows[r][0], rows[r][1], rows[r][2]});
    }
    // The last corner clicked in the view with CTRL held, into the row Return opened.
    grid->setFocus();
    grid->SetCurPos(7, 1);
    auto* cmd = dynamic_cast<VCadOpsArea*>(Running());
    ASSERT_NE(cmd, nullptr);
    Pick(cmd, VPt{25, 0}, VK_CONTROL);
    MenZBase& e = dlg->Elm();
    ASSERT_EQ(e.GetRecNum(), 9);
    EXPECT_TRUE(e.Rec(7)->IsPoint());
    EXPECT_EQ(grid->GetCurRec(), 8);
    grid->SetCurPos(7, 1);
    Cells({"Q4"});
    // The blank row between the rings, as the user inserts it.
    grid->setFocus();
    grid->SetCurPos(4, 1);
    dlg->OnListCommand(VCMD_ROW_INSERT);
    ASSERT_EQ(e.GetRecNum(), 10);
    VSetDlgItemText(dlg, MENZDLG_ID_INFO, "地番 12-3");
    Button(*dlg, VCMDCALC_BTN_CALC);
    EXPECT_EQ(VGetDlgItemText(dlg, AREADLG_ID_TOTAL), CString("75.000"));
    EXPECT_EQ(std::fabs(e.Rec(4)->X), 100.0);
    CString text;
    grid->GetItemText(4, 2, text);
    EXPECT_TRUE(text.IsEmpty());
    // The same corners in the same sense add up.
    EXPECT_NEAR(std::fabs(e.Menseki), 75.0, 1e-9);
    EXPECT_EQ(e.Rec(4)->X * e.Menseki > 0, true);
    // A blank row given a name is a corner at 0, not at the ring area it kept.
    grid->SetCurPos(4, 1);
    Cells({"X1"});
    EXPECT_TRUE(e.Rec(4)->IsPoint());
    EXPECT_EQ(e.Rec(4)->X, 0.0);
    grid->InitCol(4, 1);
    e.Rec(4)->Flag = 0;
    Button(*dlg, VCMDCALC_BTN_OK);
    EXPECT_EQ(view->GetCmdEventNum(), 0);
    VGdbRec* rec = Stored(252);
    ASSERT_NE(rec, nullptr);
    const VPoint* p3 = Point("P3");
    ASSERT_NE(p3, nullptr);
    EXPECT_EQ(p3->pt.x, 10.0);
    EXPECT_EQ(p3->pt.y, 10.0);
    ASSERT_NE(Point("Q4"), nullptr);
    EXPECT_EQ(Point("Q4")->pt.x, 25.0);

    // A pattern typed as a name fills a row for every stored point it matches, with the point's
    // number and position; a pattern that matches nothing is refused.
    dlg = Open(nullptr);
    ASSERT_NE(dlg, nullptr);
    grid = dlg->List();
    EXPECT_EQ(grid->SetItemText(0, 1, "Z*"), 0);
    EXPECT_EQ(dlg->Elm().GetRecNum(), 0);
    grid->setFocus();
    grid->SetCurPos(0, 1);
    Cells({"P*"});
    ASSERT_EQ(dlg->Elm().GetRecNum(), 4);
    EXPECT_EQ(dlg->Elm().Rec(2)->PtName, CString("P3"));
    EXPECT_EQ(dlg->Elm().Rec(2)->X, 10.0);
    EXPECT_NE(dlg->Elm().Rec(2)->PtNo, 0);
    Button(*dlg, VCMDCALC_BTN_CALC);
    EXPECT_EQ(VGetDlgItemText(dlg, AREADLG_ID_TOTAL), CString("100.000"));
    Button(*dlg, VCMDCALC_BTN_CANCEL);
    boxes.clear();
    EXPECT_EQ(view->GetCmdEventNum(), 0);

    QTemporaryDir dir;
    dlg = SaveAndReopen<CmdMenZDlg>(VCMD_CALC_MENZ, 252, dir.filePath("menz.vcd"));
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(dlg->Elm().GetRecNum(), 10);
    EXPECT_EQ(VGetDlgItemText(dlg, AREADLG_ID_TOTAL), CString("75.000"));
    EXPECT_EQ(VGetDlgItemText(dlg, MENZDLG_ID_INFO), CString("地番 12-3"));
    EXPECT_EQ(dlg->Elm().Rec(0)->PtName, CString("P1"));
    EXPECT_NE(dlg->Elm().Rec(0)->PtNo, 0);
    // The reports of the reopened calculation: CSV, HTML read by xmllint, the printed list as PDF.
    VSurvCompExpectReports(dlg->CalcElm(), &Man(), dir, "menz", "MenZEndToEnd_sheet",
                           {{"P3", "75.000"}, {"75.000"}, {"Q4"}});
    Shot("MenZEndToEnd_panel");
    Button(*dlg, VCMDCALC_BTN_CANCEL);
    EXPECT_TRUE(boxes.empty());
}

// Random rings typed cell by cell as the grid takes them, against our own shoelace sums: every
// ring's area in its closing row with one sign convention, the total their signed sum.
TEST_F(MenZEndToEnd, AreaAgreesWithShoelaceOverRandomRings)
{
    std::mt19937 rng(66);
    std::uniform_int_distribution<int> coord(-10000000, 10000000); // thousandths, ±10 km
    std::uniform_int_distribution<int> corners(1, 9);
    for (int trial = 0; trial < 20; ++trial) {
        SCOPED_TRACE(trial);
        CmdMenZDlg* dlg = Open(nullptr);
        ASSERT_NE(dlg, nullptr);
        CmdMenZList* grid = dlg->List();
        std::vector<std::vector<XY>> rings(3);
        std::vector<int> closing;
        int row = 0;
        for (auto& ring : rings) {
            const int n = corners(rng);
            for (int k = 0; k < n; ++k) ring.push_back(XY{coord(rng) / 1000.0, coord(rng) / 1000.0});
            // In order of angle round their centre the corners make a ring that does not cross
            // itself (one that does has no area and is refused).
            XY c{0.0, 0.0};
            for (const XY& p : ring) c = XY{c.x + p.x / n, c.y + p.y / n};
            std::sort(ring.begin(), ring.end(), [&](const XY& a, const XY& b) {
                return std::atan2(a.y - c.y, a.x - c.x) < std::atan2(b.y - c.y, b.x - c.x);
            });
            for (int k = 0; k < n; ++k, ++row) {
                const XY p = ring[static_cast<size_t>(k)];
                CString x, y;
                x.Format("%.3f", p.x);
                y.Format("%.3f", p.y);
                grid->SetItemText(row, 2, x);
                grid->SetItemText(row, 3, y);
            }
            closing.push_back(row);
            grid->Need(row++); // the blank row closing the ring
        }
        Button(*dlg, VCMDCALC_BTN_CALC);
        const MenZBase& e = dlg->Elm();
        double sum = 0.0;
        double sense = 0.0;
        for (size_t k = 0; k < rings.size(); ++k) {
            const double a = rings[k].size() < 3 ? 0.0 : Shoelace(rings[k]);
            const double got = e.Rec(closing[k])->X;
            const double tol = 1e-9 * std::max(1.0, std::fabs(a));
            if (std::fabs(a) > 1.0) {
                if (sense == 0.0) sense = got / a > 0 ? 1.0 : -1.0;
                EXPECT_NEAR(got, sense * a, tol) << k;
            } else {
                EXPECT_NEAR(std::fabs(got), std::fabs(a), tol) << k;
            }
            sum += a;
        }
        if (sense == 0.0) sense = 1.0;
        EXPECT_NEAR(e.Menseki, sense * sum, 1e-9 * std::max(1.0, std::fabs(sum)));
        Button(*dlg, VCMDCALC_BTN_CANCEL);
        boxes.clear();
    }
}

// 座標法面積計算(R): a square whose first side is an arc of radius 10 on its chord of 10; the
// area differs from the square's by the small or the large circular segment, R²/2·(θ − sin θ),
// and MODE swaps between them.
TEST_F(MenZEndToEnd, ArcSidesAddTheirSegments)
{
    CmdMenZDlg* dlg = Open(nullptr, VCMD_CALC_MENZR);
    ASSERT_NE(dlg, nullptr);
    ASSERT_EQ(dlg->Elm().GetID(), 293u);
    CmdMenZList* grid = dlg->List();
    EXPECT_EQ(grid->GetColNum(), 6);
    const char* rows[][3] = {{"A1", "0", "0"}, {"A2", "10", "0"}, {"A3", "10", "10"}, {"A4", "0", "10"}};
    // Return on Y goes on to MODE here, so each next row is appended as the row command does.
    for (int r = 0; r < 4; ++r) {
        if (grid->GetCnt() <= r) grid->AddRec(1);
        grid->setFocus();
        grid->SetCurPos(r, 1);
        Cells({rows[r][0], rows[r][1], rows[r][2]});
    }
    ASSERT_EQ(dlg->Elm().GetRecNum(), 4);
    Button(*dlg, VCMDCALC_BTN_CALC);
    EXPECT_EQ(VGetDlgItemText(dlg, AREADLG_ID_TOTAL), CString("100.000"));
    const double square = dlg->Elm().Menseki;
    ASSERT_NEAR(std::fabs(square), 100.0, 1e-9);
    const double kPi = std::acos(-1.0);
    const double theta = 2.0 * std::asin(10.0 / 2.0 / 10.0);
    const double small = 100.0 / 2.0 * (theta - std::sin(theta));
    const double large = kPi * 100.0 - small;
    EXPECT_NEAR(small, 9.0586, 5e-5);
    EXPECT_NEAR(large, 305.1007, 5e-5);
    grid->setFocus();
    grid->SetCurPos(0, 5);
    Cells({"10"});
    CString text;
    grid->GetItemText(0, 4, text);
    EXPECT_EQ(text, CString("小円"));
    Button(*dlg, VCMDCALC_BTN_CALC);
    const MenZBase& e = dlg->Elm();
    EXPECT_NEAR(std::fabs(e.Menseki - square), small, 1e-6);
    grid->LDblClick(0, 4);
    grid->GetItemText(0, 4, text);
    EXPECT_EQ(text, CString("大円"));
    Button(*dlg, VCMDCALC_BTN_CALC);
    EXPECT_NEAR(std::fabs(e.Menseki - square), large, 1e-6);
    // The menu's choice for several rows: point rows change, a row without a corner does not.
    EXPECT_EQ(grid->SetLarge({0, 1, 9}, false), 1);
    grid->GetItemText(0, 4, text);
    EXPECT_EQ(text, CString("小円"));
    // The same through the real menu on MODE, for the two selected rows.
    grid->SetSelect(0, 4);
    grid->SetSelect(1, 4);
    std::vector<CString> items;
    ChooseFromNextMenu("大円", &items);
    grid->RClick(0, 4);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0], CString("小円"));
    EXPECT_TRUE(e.Rec(0)->Flag & MENZREC_LARGE);
    EXPECT_TRUE(e.Rec(1)->Flag & MENZREC_LARGE);
    EXPECT_EQ(grid->SetLarge({0, 1}, false), 1);
    // A cleared radius makes the side straight again.
    grid->InitCol(0, 5);
    Button(*dlg, VCMDCALC_BTN_CALC);
    EXPECT_NEAR(std::fabs(e.Menseki), 100.0, 1e-9);
    grid->SetItemText(0, 5, "10");
    grid->LDblClick(0, 4);
    Button(*dlg, VCMDCALC_BTN_OK);
    EXPECT_EQ(view->GetCmdEventNum(), 0);
    VGdbRec* rec = Stored(293);
    ASSERT_NE(rec, nullptr);
    dlg = Open(rec, VCMD_CALC_MENZR);
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(dlg->Elm().Rec(0)->R, 10.0);
    EXPECT_TRUE(dlg->Elm().Rec(0)->Flag & MENZREC_LARGE);
    EXPECT_NEAR(std::fabs(dlg->Elm().Menseki - square), large, 1e-6);
    Button(*dlg, VCMDCALC_BTN_CANCEL);
    EXPECT_TRUE(boxes.empty());
}

} // namespace

// A ring computed, then a corner typed anew without 計算: the CSV button and 確定 hand on the
// area of the ring as it now stands.
TEST_F(MenZEndToEnd, OutputsAfterAnEditGiveTheEditedRingsArea)
{
    CmdMenZDlg* dlg = Open(nullptr);
    ASSERT_NE(dlg, nullptr);
    CmdMenZList* grid = dlg->List();
    const char* rows[][3] = {{"P1", "0", "0"}, {"P2", "10", "0"}, {"P3", "10", "10"}, {"P4", "0", "10"}};
    for (int r = 0; r < 4; ++r) {
        grid->setFocus();
        grid->SetCurPos(r, 1);
        Cells({rows[r][0], rows[r][1], rows[r][2]});
    }
    QTemporaryDir dir;
    VSurvCompExpectOutputsFollowEdit(
        *dlg,
        [&] {
            grid->setFocus();
            grid->SetCurPos(2, 2);
            Cells({"20"});
        },
        dir.path());
    Flush(view);
    EXPECT_EQ(view->GetCmdEventNum(), 0);
    for (const auto& b : boxes) ADD_FAILURE() << VCp932ToUtf8(b.text);
}

// 確定 that would move a point stored by another calculation asks first, as naming one does
// elsewhere: いいえ keeps the point table as it was, stores nothing and leaves the panel open; はい
// moves the point and stores the area. The corners put back where they stand ask nothing.
TEST_F(MenZEndToEnd, CommitMovingAStoredPointAsksFirst)
{
    AddPoint(1, "A", {0, 0});
    AddPoint(2, "B", {10, 0});
    AddPoint(3, "C", {10, 10});
    CmdMenZDlg* dlg = Open(nullptr);
    ASSERT_NE(dlg, nullptr);
    CmdMenZList* grid = dlg->List();
    TypeRows(grid, {{"A"}, {"B"}, {"C"}});
    ASSERT_EQ(dlg->Elm().GetRecNum(), 3);
    ASSERT_EQ(dlg->Elm().Rec(2)->X, 10.0);
    // C's X typed 100 m off, as a slip of the hand would.
    grid->setFocus();
    grid->SetCurPos(2, 2);
    Cells({"110"});
    ASSERT_TRUE(boxes.empty());

    answer = IDNO;
    Button(*dlg, VCMDCALC_BTN_OK);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, CString("点名( C )はすでに存在しています。よろしいですか。"));
    EXPECT_EQ(boxes[0].caption, CString("同一点名確認"));
    EXPECT_EQ(boxes[0].type, static_cast<UINT>(MB_YESNO | MB_ICONERROR | MB_DEFBUTTON2));
    EXPECT_EQ(Stored(252), nullptr);
    ASSERT_NE(Point("C"), nullptr);
    EXPECT_EQ(Point("C")->pt.x, 10.0);
    EXPECT_GT(view->GetCmdEventNum(), 0);
    boxes.clear();

    answer = IDYES;
    Button(*dlg, VCMDCALC_BTN_OK);
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_NE(Stored(252), nullptr);
    ASSERT_NE(Point("C"), nullptr);
    ASSERT_NE(Point("B"), nullptr);
    EXPECT_EQ(Point("C")->pt.x, 110.0);
    EXPECT_EQ(Point("B")->pt.x, 10.0);
    EXPECT_EQ(view->GetCmdEventNum(), 0);
}

// The area box shows the last area stale after any edit of a corner, a name as much as a number,
// and plain again once computed.
TEST_F(MenZEndToEnd, AreaBoxShowsStaleAfterAnyEdit)
{
    CmdMenZDlg* dlg = Open(nullptr);
    ASSERT_NE(dlg, nullptr);
    CmdMenZList* grid = dlg->List();
    const char* rows[][3] = {{"P1", "0", "0"}, {"P2", "10", "0"}, {"P3", "10", "10"}};
    for (int r = 0; r < 3; ++r) {
        grid->setFocus();
        grid->SetCurPos(r, 1);
        Cells({rows[r][0], rows[r][1], rows[r][2]});
    }
    auto* box = qobject_cast<QLineEdit*>(dlg->GetDlgItem(AREADLG_ID_TOTAL));
    ASSERT_NE(box, nullptr);
    Button(*dlg, VCMDCALC_BTN_CALC);
    const QColor plain = box->palette().color(QPalette::Text);
    const COLORREF c = GetCCBListFontCol(0);
    const QColor stale(GetRValue(c), GetGValue(c), GetBValue(c));
    ASSERT_NE(plain, stale);
    const std::vector<std::pair<int, const char*>> edits = {{2, "5"}, {1, "P9"}};
    for (const auto& [column, text] : edits) {
        Button(*dlg, VCMDCALC_BTN_CALC);
        EXPECT_EQ(box->palette().color(QPalette::Text), plain) << text;
        grid->setFocus();
        grid->SetCurPos(1, column);
        Cells({text});
        EXPECT_EQ(box->palette().color(QPalette::Text), stale) << text;
    }
    Shot("MenZ_stale_area");
    Button(*dlg, VCMDCALC_BTN_CALC);
    EXPECT_EQ(box->palette().color(QPalette::Text), plain);
    Button(*dlg, VCMDCALC_BTN_CANCEL);
}

namespace {

// Corners typed in the wrong order: 計算 says which sides cross and shows no area; 確定 stores
// nothing and the command stays; in order again, 確定 stores the ring.
TEST_F(MenZEndToEnd, SelfCrossingRingIsRefusedUntilTheOrderIsRight)
{
    CmdMenZDlg* dlg = Open(nullptr);
    ASSERT_NE(dlg, nullptr);
    CmdMenZList* grid = dlg->List();
    grid->setFocus();
    grid->SetCurPos(0, 1);
    Cells({"A", "0", "0", "B", "10", "10", "C", "10", "0", "D", "0", "10"});
    boxes.clear();
    Button(*dlg, VCMDCALC_BTN_CALC);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, CString("辺 A-B と辺 C-D が交差しています。点の順序を確認して下さい。"));
    EXPECT_EQ(VGetDlgItemText(dlg, AREADLG_ID_TOTAL), CString("0.000"));
    boxes.clear();
    Button(*dlg, VCMDCALC_BTN_OK);
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(Stored(dlg->Elm().GetID()), nullptr);
    EXPECT_EQ(view->GetCmdEventNum(), 1);
    grid->setFocus();
    grid->SetCurPos(1, 1);
    Cells({"B", "10", "0", "C", "10", "10"});
    boxes.clear();
    Button(*dlg, VCMDCALC_BTN_CALC);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(VGetDlgItemText(dlg, AREADLG_ID_TOTAL), CString("100.000"));
    Confirm(*dlg, {"A", "B", "C", "D"});
}

// With the point numbering on, a pattern typed as a name fills the rows with the points it
// finds, and the rows it makes keep those points' names and positions (not the names the
// numbering would step to).
TEST_F(MenZEndToEnd, PatternRowsKeepTheFoundPointsWithNumberingOn)
{
    AddPoint(1, "Q1", VPt{1.0, 10.0});
    AddPoint(2, "Q5", VPt{5.0, 50.0});
    AddPoint(3, "Q9", VPt{9.0, 90.0});
    Man().GetCalcJkn()->ptNameStep = 1;
    CmdMenZDlg* dlg = Open(nullptr);
    ASSERT_NE(dlg, nullptr);
    CmdMenZList* grid = dlg->List();
    grid->setFocus();
    grid->SetCurPos(0, 1);
    Cells({"Q*"});
    MenZBase& e = dlg->Elm();
    ASSERT_GE(e.GetRecNum(), 3);
    EXPECT_EQ(grid->GetCnt(), e.GetRecNum());
    const char* const names[] = {"Q1", "Q5", "Q9"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(e.Rec(i)->PtName, CString(names[i])) << i;
        EXPECT_EQ(e.Rec(i)->Y, 10.0 * (4 * i + 1)) << i;
    }
    Man().GetCalcJkn()->ptNameStep = 0;
    Button(*dlg, VCMDCALC_BTN_CANCEL);
    boxes.clear();
}

// A range over a drawing's points fills a row and a corner for each point it finds, typed as a
// user types it, the figure holding every corner; a range over the limit fills nothing, says the
// limit and leaves the cell as it was, whatever the drawing holds of it.
TEST_F(MenZEndToEnd, RangesFillEveryRowUpToTheLimitAndRefuseOverIt)
{
    constexpr int kPoints = 2000;
    for (int i = 1; i <= kPoints; ++i) {
        CString name;
        name.Format("P%d", i);
        AddPoint(static_cast<unsigned int>(i), name.GetString(), VPt{double(i % 50), double(i / 50)});
    }
    CmdMenZDlg* dlg = Open(nullptr);
    ASSERT_NE(dlg, nullptr);
    CmdMenZList* grid = dlg->List();
    grid->setFocus();
    grid->SetCurPos(0, 1);
    boxes.clear();
    Cells({"P1~P100001"});
    MenZBase& e = dlg->Elm();
    EXPECT_EQ(e.GetRecNum(), 0);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, CString("点名の範囲「P1~P100001」は100000点を超えるため、入力できません。"
                                     "100000点以下の範囲に分けて入力して下さい。"));
    QTest::keyClick(Focus(), Qt::Key_Escape);
    boxes.clear();

    grid->SetCurPos(0, 1);
    Cells({"P1~P2000"});
    EXPECT_TRUE(boxes.empty());
    ASSERT_EQ(e.GetRecNum(), kPoints);
    EXPECT_EQ(grid->GetCnt(), e.GetRecNum());
    for (int i = 0; i < kPoints; i += 399) {
        const int no = i + 1;
        EXPECT_TRUE(e.Rec(i)->IsPoint()) << i;
        EXPECT_EQ(e.Rec(i)->X, double(no % 50)) << i;
        EXPECT_EQ(e.Rec(i)->Y, double(no / 50)) << i;
    }
    // Every corner is in the figure.
    const auto* figure = dynamic_cast<const VGdbTbl*>(dlg->GetWorkFigure());
    ASSERT_NE(figure, nullptr);
    int corners = 0;
    for (const VGdbRec* r = figure->TopData(); r; r = figure->NextData(r))
        corners += r->TypeNo() == VCALC_TYPE_ZAHYO ? 1 : 0;
    EXPECT_EQ(corners, kPoints);
    Button(*dlg, VCMDCALC_BTN_CANCEL);
    boxes.clear();
}

} // namespace
