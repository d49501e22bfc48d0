// 三斜法面積計算 through the real program: triangles typed cell by cell, points found by name and
// pattern, picked from the point table and clicked; base, height and area as the document rounds
// them; automatic point names; 確定 enters the named points; saved, reopened and its reports read
// back.

#include "AreaProgramTest.h"
#include "MenSDlg.h"
#include "VCmdIds.h"
#include "VSurvCompExpectReports.h"

#include <gtest/gtest.h>

using namespace vcadtest;

namespace {

class MenSEndToEnd : public VAreaProgramTest {
protected:
    MenSEndToEnd() : VAreaProgramTest({VCADRND_AREA, VCADRND_AREA2, VCADRND_DIST, VCADRND_COORD}) {}
    CmdMenSDlg* Open(VGdbRec* rec = nullptr) { return VAreaProgramTest::Open<CmdMenSDlg>(VCMD_CALC_MENS, rec); }
};

} // namespace

// The worked triangle typed, the foot beyond the base, the second triangle from the point table by
// SHIFT+click and a CTRL+click on the apex's X cell, a name not in the table created on 確定.
TEST_F(MenSEndToEnd, TrianglesTypedPickedComputedConfirmedAndReopened)
{
    AddPoint(3, "K1", VPt{0, 10});
    CmdMenSDlg* dlg = Open();
    ASSERT_NE(dlg, nullptr);
    MenSData& e = dlg->Elm();
    CmdMenSList* grid = dlg->List();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->GetColNum(), MENSCOL_COUNT);
    EXPECT_EQ(grid->GetCurCol(), 1);
    grid->setFocus();
    Cells({"P1", "0", "0", "P2", "10", "0", "A1", "3", "4"});
    Button(*dlg, VCMDCALC_BTN_CALC);
    EXPECT_EQ(Text(grid, 0, MENSCOL_BASE), CString("10.000"));
    EXPECT_EQ(Text(grid, 0, MENSCOL_HEIGHT), CString("4.000"));
    EXPECT_EQ(VGetDlgItemText(dlg, AREADLG_ID_TOTAL), CString("20.000"));
    grid->SetItemText(0, 8, "15");
    EXPECT_TRUE(Text(grid, 0, MENSCOL_HEIGHT).IsEmpty());
    Button(*dlg, VCMDCALC_BTN_CALC);
    EXPECT_EQ(Text(grid, 0, MENSCOL_HEIGHT), CString("4.000"));

    // Second row: base point 1 by name, base point 2 from the table (SHIFT), the apex clicked with
    // the cursor on its X: the cursor goes on to a new third row.
    ASSERT_EQ(grid->SetItemText(1, 1, "P1"), 1);
    grid->SetItemText(1, 2, "0");
    grid->setFocus();
    grid->SetCurPos(1, 5);
    dlg->SetRowFromZahyo(VPt{}, VPt{});
    EXPECT_EQ(e.Rec(1)->name[1], CString("K1"));
    EXPECT_EQ(e.Rec(1)->y[1], 10.0);
    EXPECT_EQ(grid->GetCurCol(), 7);
    grid->SetCurPos(1, 8);
    dlg->SetRowFromClick(VPt{-3, 5});
    EXPECT_EQ(e.Rec(1)->x[2], -3.0);
    EXPECT_EQ(grid->GetCurRec(), 2);
    EXPECT_EQ(grid->GetCurCol(), 1);
    EXPECT_EQ(grid->GetCnt(), 3);
    grid->SetItemText(1, 7, "新点");
    EXPECT_EQ(e.Rec(1)->x[2], -3.0);
    // 確定 computes first: the second triangle (base 10, height 3) counts.
    VSetDlgItemText(dlg, VCMDCALC_ID_NAME, "12-3");
    Confirm(*dlg, {"P1", "P2", "A1", "K1", "新点"});
    const int fresh = table.NameToIdx("新点");
    ASSERT_GE(fresh, 0);
    EXPECT_NEAR(table.GetPt(fresh)->pt.x, -3.0, 1e-9);
    EXPECT_NEAR(table.GetPt(table.NameToIdx("A1"))->pt.x, 15.0, 1e-9);

    QTemporaryDir dir;
    dlg = SaveAndReopen<CmdMenSDlg>(VCMD_CALC_MENS, 271, dir.filePath("mens.vcd"));
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(VGetDlgItemText(dlg, VCMDCALC_ID_NAME), CString("12-3"));
    EXPECT_EQ(VGetDlgItemText(dlg, AREADLG_ID_TOTAL), CString("35.000"));
    EXPECT_EQ(Text(dlg->List(), 1, MENSCOL_HEIGHT), CString("3.000"));
    EXPECT_NE(dlg->Elm().Rec(1)->ptNo[2], 0);
    dlg->SelectNearestRow(VPt{-2.9, 5.1});
    EXPECT_EQ(dlg->List()->GetCurRec(), 1);

    VSurvCompExpectReports(dlg->CalcElm(), &Man(), dir, "mens", "MenSEndToEnd_sheet",
                           {{"2,10.000,3.000,30.000\r\n,,倍面積,70.000\r\n"}, {"35.000"}, {"12-3", "70.000", "(2)"}});
    Shot("MenSEndToEnd_panel");
    Button(*dlg, VCMDCALC_BTN_CANCEL);
    EXPECT_TRUE(boxes.empty());
}

// A pattern typed in the apex column matching four points fills the apex, then the next row's
// three points; with the name step 1 a new row starts at the name after the apex above, and Enter
// on an empty base point 2 proposes the name after base point 1 above, coordinates and all.
TEST_F(MenSEndToEnd, PatternsAndAutomaticNames)
{
    for (unsigned int i = 1; i <= 4; ++i) {
        CString name;
        name.Format("Q%u", i);
        AddPoint(i, name, VPt{double(i), 2.0 * i});
    }
    Man().GetCalcJkn()->ptNameStep = 1;
    CmdMenSDlg* dlg = Open();
    ASSERT_NE(dlg, nullptr);
    MenSData& e = dlg->Elm();
    CmdMenSList* grid = dlg->List();
    ASSERT_EQ(grid->SetItemText(0, 7, "Q*"), 1);
    ASSERT_EQ(e.GetRecNum(), 2);
    EXPECT_EQ(grid->GetCnt(), 2);
    EXPECT_EQ(e.Rec(0)->name[2], CString("Q1"));
    EXPECT_EQ(e.Rec(1)->name[0], CString("Q2"));
    EXPECT_EQ(e.Rec(1)->name[2], CString("Q4"));
    EXPECT_EQ(e.Rec(1)->y[2], 8.0);
    EXPECT_EQ(grid->SetItemText(1, 1, "Z*"), 0);
    EXPECT_EQ(e.Rec(1)->name[0], CString("Q2"));
    // The apex above is Q4: a new row's base point 1 is Q5, a name the table lacks.
    grid->AddRec(1);
    ASSERT_EQ(e.GetRecNum(), 3);
    EXPECT_EQ(e.Rec(2)->name[0], CString("Q5"));
    EXPECT_EQ(e.Rec(2)->ptNo[0], 0);
    grid->ReturnClick(2, 4);
    EXPECT_EQ(e.Rec(2)->name[1], CString("Q3"));
    EXPECT_EQ(e.Rec(2)->x[1], 3.0);
    EXPECT_EQ(e.Rec(2)->y[1], 6.0);
    Man().GetCalcJkn()->ptNameStep = 0;
    Button(*dlg, VCMDCALC_BTN_CANCEL);
    boxes.clear();
}

// Base points on one spot: said so, the row left without values, the others computed.
TEST_F(MenSEndToEnd, CoincidentBasePointsAreSaid)
{
    CmdMenSDlg* dlg = Open();
    ASSERT_NE(dlg, nullptr);
    CmdMenSList* grid = dlg->List();
    TypeRows(grid, {{"", "0", "0", "", "10", "0", "", "3", "4"}, {"", "2", "2", "", "2", "2", "", "5", "6"}});
    Button(*dlg, VCMDCALC_BTN_CALC);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.Find("2 行目"), -1);
    EXPECT_NE(boxes[0].text.Find("同じ位置"), -1);
    EXPECT_TRUE(Text(grid, 1, MENSCOL_HEIGHT).IsEmpty());
    EXPECT_EQ(Text(grid, 0, MENSCOL_HEIGHT), CString("4.000"));
    EXPECT_EQ(VGetDlgItemText(dlg, AREADLG_ID_TOTAL), CString("20.000"));
    boxes.clear();
    Button(*dlg, VCMDCALC_BTN_CANCEL);
    boxes.clear();
}
