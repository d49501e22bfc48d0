// 法面面積計算 through the real program: triangles typed cell by cell, a base point taken from the
// point table with its elevation and an apex clicked, the slope sides, heights and total shown;
// base points on one spot said so; 確定 enters the points with their elevations; saved, reopened
// and its reports read back.

#include "AreaProgramTest.h"
#include "MenSDlg.h"
#include "VCBuff.h"
#include "VCmdIds.h"
#include "VSurvCompExpectReports.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace vcadtest;

namespace {

class MenSZEndToEnd : public VAreaProgramTest {
protected:
    MenSZEndToEnd() : VAreaProgramTest({VCADRND_AREA, VCADRND_DIST, VCADRND_COORD, VCADRND_HEIGHT}) {}
    CmdMenSZDlg* Open(VGdbRec* rec = nullptr) { return VAreaProgramTest::Open<CmdMenSZDlg>(VCMD_CALC_MENSZ, rec); }
    using VAreaProgramTest::AddPoint;
    void AddPoint(unsigned int no, const char* name, VPt at, double h) { VAreaProgramTest::AddPoint(no, name, at, &h); }
};

} // namespace

TEST_F(MenSZEndToEnd, FacesTypedPickedComputedConfirmedAndReopened)
{
    AddPoint(5, "K2", VPt{4, 0}, 2.0);
    CmdMenSZDlg* dlg = Open();
    ASSERT_NE(dlg, nullptr);
    MenSZData& e = dlg->Elm();
    CmdMenSZList* grid = dlg->List();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->GetColNum(), MENSZCOL_COUNT);
    EXPECT_EQ(grid->GetCurRec(), 0);
    EXPECT_EQ(grid->GetCurCol(), MENSZCOL_LABEL);
    // The worked example typed as the field book gives it, then the apex raised.
    grid->setFocus();
    Cells({"F1", "P1", "0", "0", "0", "P2", "4", "0", "0", "Q1", "0", "3", "0"});
    Button(*dlg, VCMDCALC_BTN_CALC);
    EXPECT_EQ(Text(grid, 0, MENSZCOL_SIDEA), CString("4.000"));
    EXPECT_EQ(Text(grid, 0, MENSZCOL_SIDEA + 1), CString("3.000"));
    EXPECT_EQ(Text(grid, 0, MENSZCOL_SIDEA + 2), CString("5.000"));
    EXPECT_EQ(Text(grid, 0, MENSZCOL_HEIGHT), CString("3.000"));
    EXPECT_EQ(VGetDlgItemText(dlg, AREADLG_ID_TOTAL), CString("6.000"));
    grid->SetItemText(0, 13, "4");
    // An edited elevation takes the row's results away until 計算.
    EXPECT_TRUE(Text(grid, 0, MENSZCOL_HEIGHT).IsEmpty());
    Button(*dlg, VCMDCALC_BTN_CALC);
    EXPECT_EQ(Text(grid, 0, MENSZCOL_SIDEA + 2), Fixed(std::sqrt(41.0)));
    EXPECT_EQ(Text(grid, 0, MENSZCOL_HEIGHT), CString("5.000"));
    EXPECT_EQ(VGetDlgItemText(dlg, AREADLG_ID_TOTAL), CString("10.000"));

    // The second face: base point 1 typed by name from the first row, base point 2 from the point
    // table by a SHIFT+click (its elevation with it), the apex by a CTRL+click keeping the typed
    // elevation.
    ASSERT_EQ(grid->SetItemText(1, MENSZCOL_LABEL, "F2"), 1);
    ASSERT_EQ(e.GetRecNum(), 2);
    ASSERT_EQ(grid->GetCnt(), 2);
    grid->SetItemText(1, 2, "P1");
    grid->SetItemText(1, 13, "1");
    grid->setFocus();
    grid->SetCurPos(1, 6);
    dlg->SetRowFromZahyo(VPt{}, VPt{});
    EXPECT_EQ(e.Rec(1)->PtName[1], CString("K2"));
    EXPECT_EQ(e.Rec(1)->H[1], 2.0);
    EXPECT_EQ(grid->GetCurCol(), 10);
    dlg->SetRowFromClick(VPt{4, -3});
    EXPECT_EQ(e.Rec(1)->X[2], 4.0);
    EXPECT_EQ(e.Rec(1)->Y[2], -3.0);
    EXPECT_EQ(e.Rec(1)->H[2], 1.0);
    // From the apex the cursor goes to base point 1 of a new row.
    EXPECT_EQ(grid->GetCurRec(), 2);
    EXPECT_EQ(grid->GetCurCol(), 2);
    EXPECT_EQ(grid->GetCnt(), 3);
    grid->SetItemText(1, 10, "Q2");
    // 確定 computes before it stores: the second face's area counts.
    VSetDlgItemText(dlg, VCMDCALC_ID_NAME, "北法面");
    // P1 (0, 0, 0), K2 (4, 0, 2), apex (4, -3, 1): sides √20, √26, √10.
    const double a = std::sqrt(20.0), b = std::sqrt(26.0), c = std::sqrt(10.0), s = (a + b + c) / 2.0;
    const double second = std::sqrt(s * (s - a) * (s - b) * (s - c));
    Confirm(*dlg, {"P1", "P2", "Q1", "K2", "Q2"});
    const int q1 = table.NameToIdx("Q1");
    ASSERT_GE(q1, 0);
    ASSERT_NE(table.GetH(q1), nullptr);
    EXPECT_EQ(*table.GetH(q1), 4.0);
    EXPECT_NEAR(table.GetPt(q1)->pt.y, 3.0, 1e-9);

    QTemporaryDir dir;
    dlg = SaveAndReopen<CmdMenSZDlg>(VCMD_CALC_MENSZ, 291, dir.filePath("face.vcd"));
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(VGetDlgItemText(dlg, VCMDCALC_ID_NAME), CString("北法面"));
    EXPECT_EQ(VGetDlgItemText(dlg, AREADLG_ID_TOTAL), Fixed(10.0 + std::round(second * 1000.0) / 1000.0));
    EXPECT_EQ(Text(dlg->List(), 1, 6), CString("K2"));
    EXPECT_NE(dlg->Elm().Rec(0)->PtNo[0], 0);
    // A plain click selects the face with the nearest point.
    dlg->SelectNearestRow(VPt{3.9, -2.8});
    EXPECT_EQ(dlg->List()->GetCurRec(), 1);

    // The reports of the reopened calculation.
    VSurvCompExpectReports(dlg->CalcElm(), &Man(), dir, "face", "MenSZEndToEnd_sheet",
                           {{"F1,4.000,5.000,6.403,4.000,5.000,10.000\r\n"}, {"6.403"}, {"F2", "6.403"}});
    Shot("MenSZEndToEnd_panel");
    Button(*dlg, VCMDCALC_BTN_CANCEL);
    EXPECT_TRUE(boxes.empty());
}

// Base points on one spot leave side A without length: the row is said to have no height, gets no
// result, and the rows after it are still computed.
TEST_F(MenSZEndToEnd, CoincidentBasePointsAreSaid)
{
    CmdMenSZDlg* dlg = Open();
    ASSERT_NE(dlg, nullptr);
    CmdMenSZList* grid = dlg->List();
    TypeRows(grid, {{"A", "", "2", "2", "1", "", "2", "2", "1", "", "5", "6", "1"},
                    {"B", "", "0", "0", "0", "", "4", "0", "0", "", "0", "3", "0"}});
    Button(*dlg, VCMDCALC_BTN_CALC);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.Find("1 行目"), -1);
    EXPECT_NE(boxes[0].text.Find("辺Aが0"), -1);
    EXPECT_TRUE(Text(grid, 0, MENSZCOL_HEIGHT).IsEmpty());
    EXPECT_EQ(Text(grid, 1, MENSZCOL_HEIGHT), CString("3.000"));
    EXPECT_EQ(VGetDlgItemText(dlg, AREADLG_ID_TOTAL), CString("6.000"));
    boxes.clear();
    Button(*dlg, VCMDCALC_BTN_CANCEL);
}

// A point-name pattern fills the slots from the cell typed into, base point 1 of the next row after
// an apex, each with its stored position and elevation (0 for none); a pattern matching nothing is
// refused and changes nothing.
TEST_F(MenSZEndToEnd, PatternFillsSlotsAcrossRows)
{
    for (unsigned int i = 1; i <= 4; ++i) {
        CString name;
        name.Format("K%u", i);
        AddPoint(i, name, VPt{10.0 * i, 1.0}, i);
    }
    AddPoint(9, "K9", VPt{0, 0});
    CmdMenSZDlg* dlg = Open();
    ASSERT_NE(dlg, nullptr);
    MenSZData& e = dlg->Elm();
    CmdMenSZList* grid = dlg->List();
    ASSERT_EQ(grid->SetItemText(0, 6, "K*"), 1);
    // K1, K2 into row 1; K3, K4 and K9 into row 2.
    ASSERT_EQ(e.GetRecNum(), 2);
    EXPECT_EQ(grid->GetCnt(), 2);
    EXPECT_EQ(e.Rec(0)->PtName[1], CString("K1"));
    EXPECT_EQ(e.Rec(0)->H[2], 2.0);
    EXPECT_EQ(e.Rec(1)->PtName[0], CString("K3"));
    EXPECT_EQ(e.Rec(1)->X[1], 40.0);
    EXPECT_EQ(e.Rec(1)->PtName[2], CString("K9"));
    EXPECT_EQ(e.Rec(1)->H[2], 0.0);
    EXPECT_EQ(Text(grid, 1, 4), CString("1.000"));
    EXPECT_EQ(grid->SetItemText(1, 10, "Z*"), 0);
    EXPECT_EQ(e.Rec(1)->PtName[2], CString("K9"));
    // A name not in the table is kept as typed, the slot's values untouched.
    ASSERT_EQ(grid->SetItemText(0, 2, "新点"), 1);
    EXPECT_EQ(e.Rec(0)->PtName[0], CString("新点"));
    EXPECT_EQ(e.Rec(0)->PtNo[0], 0);
    Button(*dlg, VCMDCALC_BTN_CANCEL);
    boxes.clear();
}

// With the point numbering on, a new row takes the label and base point 1 stepped on from the
// row above, and Enter in an empty label takes the next label without touching a base point 1
// the user typed.
TEST_F(MenSZEndToEnd, NumberingProposesLabelsAndBasePointsAndKeepsTypedOnes)
{
    Man().GetCalcJkn()->ptNameStep = 1;
    CmdMenSZDlg* dlg = Open();
    ASSERT_NE(dlg, nullptr);
    MenSZData& e = dlg->Elm();
    CmdMenSZList* grid = dlg->List();
    ASSERT_EQ(grid->SetItemText(0, MENSZCOL_LABEL, "L1"), 1);
    ASSERT_EQ(grid->SetItemText(0, MENSZCOL_POINT0 + 8, "A1"), 1);
    grid->AddRec(1);
    ASSERT_EQ(e.GetRecNum(), 2);
    EXPECT_EQ(e.Rec(1)->Name, CString("L2"));
    EXPECT_EQ(e.Rec(1)->PtName[0], CString("A2"));
    grid->InitCol(1, MENSZCOL_LABEL);
    ASSERT_EQ(grid->SetItemText(1, MENSZCOL_POINT0, "X9"), 1);
    grid->ReturnClick(1, MENSZCOL_LABEL);
    EXPECT_EQ(e.Rec(1)->Name, CString("L2"));
    EXPECT_EQ(e.Rec(1)->PtName[0], CString("X9"));
    Man().GetCalcJkn()->ptNameStep = 0;
    Button(*dlg, VCMDCALC_BTN_CANCEL);
    boxes.clear();
}

// A stored slope face asked for its printed figure (operation 30) gives one; a bare element for a
// record (operation 31) is the slope face's.
TEST_F(MenSZEndToEnd, EntryPrintsTheStoredFigure)
{
    MenSZData e;
    ASSERT_EQ(e.Init(&Man(), nullptr), 1);
    MenSZRec* r = e.AddRec();
    r->X[1] = 4;
    r->Y[2] = 3;
    r->Flag = MENSZREC_DATA;
    e.Compute();
    std::unique_ptr<VCParts> stored(VCadCreateCalcWork(291));
    ASSERT_EQ(e.SetVGdbRecCalcData(stored.get()), 1);
    VCBuff figures;
    VSurvCompEntryPrintElmPrm prm;
    prm.rec = stored.get();
    prm.out = &figures;
    EXPECT_EQ(VAreaCmdEntry(&Man(), 10, VSURVCOMP_ENTRY_PRINTELM, reinterpret_cast<LPARAM>(&prm)), nullptr);
    EXPECT_EQ(figures.GetNum(), 1);
    figures.Clear(1);
    VSurvCompEntryElmPrm bare;
    EXPECT_EQ(VAreaCmdEntry(&Man(), 10, VSURVCOMP_ENTRY_CREATEELM, reinterpret_cast<LPARAM>(&bare)), nullptr);
    ASSERT_NE(bare.elm, nullptr);
    EXPECT_EQ(bare.elm->GetID(), 291u);
    delete bare.elm;
}
