// 斜距離計算 and 斜面積計算 through the real program: points found in the point table by a pattern,
// typed and picked; chains and rings closed by UP marks set with a double click and the column's
// menu; lengths and areas checked against our own; the unit and mode combos changed; confirmed into
// the point table, saved and reopened.

#include "AreaProgramTest.h"
#include "SlopeDlg.h"
#include "VCadData.h"
#include "VCmdIds.h"
#include "VTextCodec.h"

#include <QComboBox>
#include <QMenu>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace vcadtest;

namespace {

struct P3 {
    double x, y, h;
    bool hasH;
};

// The length of a chain as a surveyor works it out: plane distances, or through the heights where
// both ends have one and they differ.
double ChainLength(const std::vector<P3>& pts, bool slope)
{
    double sum = 0.0;
    for (size_t i = 1; i < pts.size(); ++i) {
        const double d = std::hypot(pts[i].x - pts[i - 1].x, pts[i].y - pts[i - 1].y);
        const bool both = slope && pts[i].hasH && pts[i - 1].hasH && pts[i].h != pts[i - 1].h;
        sum += both ? std::hypot(d, pts[i].h - pts[i - 1].h) : d;
    }
    return sum;
}

// Chooses the entry of the pop-up menu that opens next; the texts it offered into *items.
void PickFromMenu(const char* pick, std::vector<std::string>* items)
{
    QTimer::singleShot(0, [=] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return;
        QAction* chosen = nullptr;
        for (QAction* a : menu->actions()) {
            const std::string text = VFromQString(a->text()).GetString();
            items->push_back(text);
            if (text == pick) chosen = a;
        }
        if (chosen) {
            menu->setActiveAction(chosen);
            QTest::keyClick(menu, Qt::Key_Return);
        } else {
            menu->close();
        }
    });
}

class SlopeEndToEnd : public VAreaProgramTest {
protected:
    SlopeEndToEnd() : VAreaProgramTest({VCADRND_AREA, VCADRND_DIST}) {}
    int PointIdx(const char* name)
    {
        table.Init(Cdb());
        return table.NameToIdx(name);
    }
    // The cursor to the row's name cell, the row opened as the user opens it: Return at the end of
    // the row above.
    static void GoTo(CmdCalcBaseList* grid, int row)
    {
        grid->setFocus();
        if (row >= grid->GetCnt()) {
            grid->SetCurPos(row - 1, grid->GetColNum() - 1);
            QTest::keyClick(Focus(), Qt::Key_Return);
        }
        grid->SetCurPos(row, SLOPECOL_NAME);
    }
};

} // namespace

// Two chains: three stored points found by a pattern (one without a height) and two typed rows.
// The shown lengths follow the UP marks, the sign, the unit and the mode exactly as our own sums;
// 確定 enters the typed points and takes a height away where the row has none; all of it reopens.
TEST_F(SlopeEndToEnd, DistanceChainsUnitsModesConfirmedAndReopened)
{
    const double h0 = 0.0, h1 = 12.0;
    AddPoint(1, "K1", VPt{0, 0}, &h0);
    AddPoint(2, "K2", VPt{3, 4}, &h1);
    AddPoint(3, "K3", VPt{3, 10}, nullptr);
    CmdSDistDlg* dlg = Open<CmdSDistDlg>(VCMD_CALC_SDIST);
    ASSERT_NE(dlg, nullptr);
    SDistData& e = dlg->Elm();
    auto* mode = VGetDlgItemAs<QComboBox>(dlg, SLOPEDLG_ID_MODE);
    auto* unit = VGetDlgItemAs<QComboBox>(dlg, SLOPEDLG_ID_UNIT);
    ASSERT_TRUE(mode && unit);
    // A new calculation: slope distances in metres, and a total of 0.
    EXPECT_EQ(mode->currentIndex(), 1);
    EXPECT_EQ(unit->count(), 9);
    EXPECT_EQ(unit->currentIndex(), 0);
    EXPECT_EQ(VGetDlgItemText(dlg, SDISTDLG_ID_TOTAL), CString("0.000"));

    CmdSDistList* grid = dlg->List();
    grid->setFocus();
    grid->SetCurPos(0, SLOPECOL_NAME);
    Cells({"K*"});
    ASSERT_EQ(e.GetRecNum(), 3);
    EXPECT_EQ(Text(grid, 1, SLOPECOL_H), CString("12.000"));
    EXPECT_TRUE(Text(grid, 2, SLOPECOL_H).IsEmpty());
    // The second chain typed, as the user enters it row by row.
    const char* typed[][4] = {{"N1", "100", "0", "5"}, {"N2", "100", "20", "5"}};
    for (int r = 0; r < 2; ++r) {
        GoTo(grid, 3 + r);
        Cells({typed[r][0], typed[r][1], typed[r][2], typed[r][3]});
    }
    ASSERT_GE(e.GetRecNum(), 5);
    grid->LDblClick(2, SLOPECOL_UP);
    // The last positioned row ends its chain, but its sign needs an UP mark of its own.
    grid->LDblClick(4, 7);
    EXPECT_FALSE(e.Rec(4)->Flag & SDISTREC_MINUS);
    grid->LDblClick(4, SLOPECOL_UP);
    grid->LDblClick(4, 7);
    EXPECT_TRUE(e.Rec(4)->Flag & SDISTREC_MINUS);
    EXPECT_TRUE(Red(grid, 4, 7));
    Button(*dlg, VCMDCALC_BTN_CALC);
    EXPECT_FALSE(Red(grid, 4, 7));

    const std::vector<P3> first = {{0, 0, 0, true}, {3, 4, 12, true}, {3, 10, 0, false}};
    const std::vector<P3> second = {{100, 0, 5, true}, {100, 20, 5, true}};
    double a = ChainLength(first, true), b = ChainLength(second, true);
    EXPECT_EQ(Text(grid, 1, 6), CString("13.000"));
    EXPECT_EQ(Text(grid, 2, SLOPECOL_UP), CString("○"));
    EXPECT_EQ(Text(grid, 2, 7), Fixed(a));
    EXPECT_TRUE(Text(grid, 3, 6).IsEmpty()); // a chain starts
    EXPECT_EQ(Text(grid, 4, 7), Fixed(-b));
    EXPECT_EQ(VGetDlgItemText(dlg, SDISTDLG_ID_TOTAL), Fixed(a - b));

    // Another unit shows the same results converted, without computing again.
    unit->setCurrentIndex(3); // feet
    EXPECT_EQ(e.DistType, 3);
    EXPECT_EQ(Text(grid, 2, 7), Fixed(a / 0.3048));
    EXPECT_EQ(VGetDlgItemText(dlg, SDISTDLG_ID_TOTAL), Fixed((a - b) / 0.3048));
    // Another mode computes at once.
    mode->setCurrentIndex(0);
    a = ChainLength(first, false);
    b = ChainLength(second, false);
    EXPECT_EQ(e.DistMode, 0);
    EXPECT_TRUE(e.CalcFlag & 0x01);
    EXPECT_EQ(VGetDlgItemText(dlg, SDISTDLG_ID_TOTAL), Fixed((a - b) / 0.3048));
    unit->setCurrentIndex(0);
    mode->setCurrentIndex(1);

    // The UP column's menu on two selected rows: "×" joins the chains; the sign menu on a row
    // without an UP mark changes nothing.
    std::vector<std::string> items;
    grid->SetSelect(2, -1);
    PickFromMenu("×", &items);
    grid->RClick(2, SLOPECOL_UP);
    EXPECT_EQ(items, (std::vector<std::string>{"○", "×"}));
    EXPECT_FALSE(e.Rec(2)->Flag & SDISTREC_UP);
    EXPECT_TRUE(Red(grid, 4, 7));
    items.clear();
    PickFromMenu("○", &items);
    grid->RClick(2, SLOPECOL_UP);
    EXPECT_TRUE(e.Rec(2)->Flag & SDISTREC_UP);
    items.clear();
    grid->ResetSelect(-1, -1);
    grid->SetSelect(3, -1);
    PickFromMenu("－", &items);
    grid->RClick(3, 7);
    EXPECT_EQ(items, (std::vector<std::string>{"＋", "－"}));
    EXPECT_FALSE(e.Rec(3)->Flag & SDISTREC_MINUS);
    grid->ResetSelect(-1, -1);

    // K2's height cleared in its row: 確定 takes it from the point too.
    grid->InitCol(1, SLOPECOL_H);
    EXPECT_FALSE(e.Rec(1)->Flag & SDISTREC_HEIGHT);
    VSetDlgItemText(dlg, VCMDCALC_ID_NAME, "外周");
    Button(*dlg, VCMDCALC_BTN_OK);
    EXPECT_EQ(view->GetCmdEventNum(), 0);
    ASSERT_GE(PointIdx("N2"), 0);
    EXPECT_EQ(table.GetPt(PointIdx("N2"))->pt.y, 20.0);
    ASSERT_NE(table.GetH(PointIdx("N2")), nullptr);
    EXPECT_EQ(*table.GetH(PointIdx("N2")), 5.0);
    EXPECT_EQ(table.GetH(PointIdx("K2")), nullptr);
    // 確定 computed from the rows as they stand: K1 to K2 is now a plane distance.
    VGdbRec* rec = Stored(268);
    ASSERT_NE(rec, nullptr);

    QTemporaryDir dir;
    dlg = SaveAndReopen<CmdSDistDlg>(VCMD_CALC_SDIST, 268, dir.filePath("sdist.vcd"));
    ASSERT_NE(dlg, nullptr);
    a = ChainLength({{0, 0, 0, false}, {3, 4, 12, false}, {3, 10, 0, false}}, true);
    b = ChainLength(second, true);
    EXPECT_EQ(VGetDlgItemText(dlg, VCMDCALC_ID_NAME), CString("外周"));
    EXPECT_EQ(VGetDlgItemText(dlg, SDISTDLG_ID_TOTAL), Fixed(a - b));
    EXPECT_EQ(VGetDlgItemAs<QComboBox>(dlg, SLOPEDLG_ID_MODE)->currentIndex(), 1);
    EXPECT_EQ(dlg->Elm().Rec(3)->PtName, CString("N1"));
    EXPECT_NE(dlg->Elm().Rec(3)->PtNo, 0);
    Shot("SlopeEndToEnd_sdist");
    Button(*dlg, VCMDCALC_BTN_CANCEL);
    EXPECT_TRUE(boxes.empty());
}

// A square ring on a plane rising 1 in 2 and a small ring taken off: plane and slope areas, the
// unit converted, a SHIFT+click taking a stored point with its height and a CTRL+click keeping
// the row's; confirmed and reopened.
TEST_F(SlopeEndToEnd, SlopeAreaRingsUnitsAndPicks)
{
    const double h = 5.0;
    AddPoint(7, "S4", VPt{0, 10}, &h);
    CmdSMenDlg* dlg = Open<CmdSMenDlg>(VCMD_CALC_SMEN);
    ASSERT_NE(dlg, nullptr);
    SMenData& e = dlg->Elm();
    auto* mode = VGetDlgItemAs<QComboBox>(dlg, SLOPEDLG_ID_MODE);
    auto* unit = VGetDlgItemAs<QComboBox>(dlg, SLOPEDLG_ID_UNIT);
    ASSERT_TRUE(mode && unit);
    EXPECT_EQ(mode->currentIndex(), 1);
    EXPECT_EQ(unit->count(), 11);
    EXPECT_EQ(VGetDlgItemText(dlg, AREADLG_ID_TOTAL), CString("0.000"));
    CmdSMenList* grid = dlg->List();
    // Heights 0.5·Y: the slope area of the square is 100·√1.25.
    const char* rows[][4] = {{"S1", "0", "0", "0"}, {"S2", "10", "0", "0"}, {"S3", "10", "10", "5"}};
    for (int r = 0; r < 3; ++r) {
        GoTo(grid, r);
        Cells({rows[r][0], rows[r][1], rows[r][2], rows[r][3]});
    }
    // The fourth corner taken from the point table, height and all.
    GoTo(grid, 3);
    dlg->SetRowFromZahyo(VPt{}, VPt{});
    ASSERT_GE(e.GetRecNum(), 4);
    EXPECT_EQ(e.Rec(3)->PtName, CString("S4"));
    EXPECT_TRUE(e.Rec(3)->Flag & SMENREC_HEIGHT);
    EXPECT_EQ(e.Rec(3)->H, 5.0);
    grid->LDblClick(3, SLOPECOL_UP);
    // A second ring of a triangle, subtracted; its corner clicked keeps the height typed before.
    const char* tri[][4] = {{"T1", "20", "0", "0"}, {"T2", "24", "0", "0"}};
    for (int r = 0; r < 2; ++r) {
        GoTo(grid, 4 + r);
        Cells({tri[r][0], tri[r][1], tri[r][2], tri[r][3]});
    }
    grid->SetItemText(6, SLOPECOL_H, "0");
    GoTo(grid, 6);
    dlg->SetRowFromClick(VPt{20, 3});
    EXPECT_TRUE(e.Rec(6)->Flag & SMENREC_HEIGHT);
    EXPECT_EQ(e.Rec(6)->X, 20.0);
    grid->LDblClick(6, SLOPECOL_UP);
    grid->LDblClick(6, 6);
    Button(*dlg, VCMDCALC_BTN_CALC);
    const double square = 100.0 * std::sqrt(1.25), triangle = 6.0;
    EXPECT_EQ(Text(grid, 3, 6), Fixed(square));
    EXPECT_EQ(Text(grid, 6, 6), Fixed(-triangle));
    EXPECT_EQ(VGetDlgItemText(dlg, AREADLG_ID_TOTAL), Fixed(square - triangle));
    unit->setCurrentIndex(8); // 坪
    EXPECT_EQ(VGetDlgItemText(dlg, AREADLG_ID_TOTAL), Fixed((square - triangle) * 0.3025));
    unit->setCurrentIndex(0);
    mode->setCurrentIndex(0);
    EXPECT_EQ(VGetDlgItemText(dlg, AREADLG_ID_TOTAL), Fixed(100.0 - triangle));
    // The plain click selects the row nearest to it.
    dlg->SelectNearestRow(VPt{23.5, 0.2});
    EXPECT_EQ(grid->GetCurRec(), 5);

    Button(*dlg, VCMDCALC_BTN_OK);
    EXPECT_EQ(view->GetCmdEventNum(), 0);
    ASSERT_GE(PointIdx("S3"), 0);
    EXPECT_EQ(*table.GetH(PointIdx("S3")), 5.0);
    VGdbRec* rec = Stored(267);
    ASSERT_NE(rec, nullptr);
    dlg = Open<CmdSMenDlg>(VCMD_CALC_SMEN, rec);
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(VGetDlgItemAs<QComboBox>(dlg, SLOPEDLG_ID_MODE)->currentIndex(), 0);
    EXPECT_EQ(VGetDlgItemText(dlg, AREADLG_ID_TOTAL), Fixed(100.0 - triangle));
    Shot("SlopeEndToEnd_smen");
    Button(*dlg, VCMDCALC_BTN_CANCEL);
    EXPECT_TRUE(boxes.empty());
}
