// The main/sub and two-point transform commands driven headless over a document with a point
// table: the parameter grid and its picks, the control-point grid of two rows, typing, 計算, red
// results after a change, and 確定 into the point table.

#include "../../../VSurvComp/tests/VSurvCompCmdFixture.h"

#include "VCMat.h"
#include "VMatrix.h"
#include "VTestWindows.h"
#include "ZCoordCmd.h"
#include "ZCoordTestData.h"
#include "ZMat3Data.h"
#include "ZMatData.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

const double kPi = std::acos(-1.0);

CString Cell(VEditList* g, int row, int column)
{
    CString t;
    g->GetItemText(row, column, t);
    return t;
}

COLORREF Font(VEditList* g, int row, int column)
{
    COLORREF c = 0;
    return g->GetItemFontColor(row, column, &c) ? c : COLORREF(0xFFFFFFFF);
}

// The stored points: K1 (100, 200), K2 (100, 300) due east of it, K3 (200, 200) due north of it.
struct MatFixture : VSurvCompCmdFixture<VCadOpsZPair> {
    explicit MatFixture(UINT command) : VSurvCompCmdFixture(VCoordCalcCmdEntry, QSize(900, 640))
    {
        AddPoint(1, "K1", 100, 200);
        AddPoint(2, "K2", 100, 300);
        AddPoint(3, "K3", 200, 200);
        Start(command, nullptr);
    }
    CmdZPairDlg& Dlg() const { return static_cast<CmdZPairDlg&>(cmd->GetDlg()); }
    ZPairData& Elm() const { return Dlg().Elm(); }
    VCalcGrid* Prm() const { return Dlg().GetPrmList(); }
    CmdZPairList* Pts() const { return Dlg().GetPtList(); }
    CmdZPairList* Base() const { return Dlg().GetPairList(); }
    // SHIFT+click on the stored point named, through its paper position.
    void Shift(const char* name)
    {
        VPt at;
        ASSERT_TRUE(PointAt(name, &at));
        VPt paper = at;
        VMatrixUP(paper, Elm().GetMat()->GetVGMat());
        Dlg().SetRowFromZahyo(paper, at);
    }
    void Type(VEditList* g, int row, int column, const char* text)
    {
        if (row >= g->GetCnt()) g->AddRec(row + 1 - g->GetCnt());
        EXPECT_EQ(g->SetItemText(row, column, text), 1) << row << "," << column << " " << text;
    }
};

} // namespace

// SHIFT+click with the parameter grid active: the origin, then the angle towards a point; then
// points picked into the point grid, 計算, a changed angle turning the results red, and 確定.
TEST(ZMatCmd, MainToSubFromPicks)
{
    MatFixture f(ZCOORD_CMD_ZMAT1);
    ASSERT_TRUE(f.cmd);
    EXPECT_EQ(f.cmd->GetCalcName(), CString("座標変換(主→副)"));
    EXPECT_EQ(f.cmd->GetLayoutKey(), CString("CmdZMat11"));
    ZMatData& e = static_cast<ZMatData&>(f.Elm());
    ASSERT_EQ(f.Dlg().GetActiveGrid(), f.Prm());
    f.Go(f.Prm(), 0, 0);
    f.Shift("K1");
    EXPECT_EQ(e.m_X0, 100.0);
    EXPECT_EQ(e.m_Y0, 200.0);
    EXPECT_EQ(f.Prm()->GetCurCol(), 2);
    f.Shift("K2");
    EXPECT_NEAR(e.m_Angle, kPi / 2, 1e-12); // due east
    EXPECT_EQ(f.Prm()->GetCurCol(), 0);
    // CTRL+click on the angle cell: the direction to the clicked position; the origin itself gives 0.
    f.Go(f.Prm(), 0, 2);
    f.Dlg().SetRowFromClick(VPt{100, 200});
    EXPECT_EQ(e.m_Angle, 0.0);
    f.Type(f.Prm(), 0, 2, "90");
    EXPECT_NEAR(e.m_Angle, kPi / 2, 1e-9) << Cell(f.Prm(), 0, 2).GetString();

    f.Go(f.Pts(), 0, 1);
    f.Shift("K2");
    f.Shift("K3");
    EXPECT_EQ(f.Pts()->GetCurRec(), 2);
    EXPECT_EQ(e.m_PtList.Get(1)->name[0], CString("K3"));
    f.Type(f.Pts(), 0, 4, "S1");
    f.Type(f.Pts(), 1, 4, "S2");
    f.Press(VCMDCALC_BTN_CALC);
    ASSERT_TRUE(e.IsCalc());
    // K2, due east of the origin, lies on the sub X axis; K3, due north, on its negative Y axis.
    EXPECT_EQ(Cell(f.Pts(), 0, 5), e.ZText(100));
    EXPECT_EQ(Cell(f.Pts(), 0, 6), e.ZText(0));
    EXPECT_EQ(Cell(f.Pts(), 1, 5), e.ZText(0));
    EXPECT_EQ(Cell(f.Pts(), 1, 6), e.ZText(-100));
    EXPECT_NE(Font(f.Pts(), 0, 5), GetCCBListFontCol(0));

    // A new angle keeps the targets, in red, until the next 計算; a new source X blanks its own row.
    f.Type(f.Prm(), 0, 2, "180");
    EXPECT_FALSE(e.IsCalc());
    EXPECT_EQ(Font(f.Pts(), 0, 5), GetCCBListFontCol(0));
    EXPECT_EQ(Cell(f.Pts(), 0, 5), e.ZText(100));
    f.Type(f.Pts(), 1, 2, "110");
    EXPECT_TRUE(Cell(f.Pts(), 1, 5).IsEmpty());

    // 確定 computes with the angle as it stands and enters both sides: K3, picked and then given a
    // new source X, moves only after the question (answered yes).
    f.Press(VCMDCALC_BTN_OK);
    ASSERT_EQ(f.boxes.size(), 1u);
    EXPECT_EQ(f.boxes[0].text, CString("点名( K3 )はすでに存在しています。よろしいですか。"));
    ASSERT_EQ(f.doc.calc->GetDataNum(), 1);
    VPt at;
    unsigned s1 = 0, s2 = 0;
    ASSERT_TRUE(f.PointAt("S1", &at, &s1));
    EXPECT_NEAR(at.x, 0.0, 1e-9);
    EXPECT_NEAR(at.y, -100.0, 1e-9);
    ASSERT_TRUE(f.PointAt("S2", &at, &s2));
    EXPECT_NEAR(at.x, -10.0, 1e-9);
    EXPECT_NEAR(at.y, 0.0, 1e-9);
    EXPECT_EQ(s1, 4u);
    EXPECT_EQ(s2, 5u);
    ZMat1Data back;
    ASSERT_EQ(back.GetVGdbRecCalcData(f.doc.calc->TopData()), 1);
    EXPECT_NEAR(back.m_Angle, kPi, 1e-9);
    EXPECT_TRUE(back.IsCalc());
}

// 副→主 reopened from its record: the rows come back, 計算 inverts 主→副, and a target named like
// its source ends at the target position.
TEST(ZMatCmd, SubToMainReopensAndInverts)
{
    VSurvCompDoc d;
    ZMat2Data e;
    ASSERT_EQ(e.Init(&d.man, nullptr), 1);
    e.m_X0 = 100;
    e.m_Y0 = 200;
    e.m_Angle = kPi / 2;
    zcoordtest::AddPt(e.m_PtList, "K1", 10, 0, "K1");
    std::unique_ptr<VGdbRec> rec(e.CreateVGdbRec());
    ASSERT_TRUE(rec);
    MatFixture f(ZCOORD_CMD_ZMAT2);
    VGdbRec* stored = rec.get();
    f.doc.calc->AddData(rec.release());
    f.Start(ZCOORD_CMD_ZMAT2, stored);
    ASSERT_TRUE(f.cmd);
    EXPECT_EQ(f.Pts()->GetCnt(), 1);
    EXPECT_EQ(Cell(f.Prm(), 0, 0), e.ZText(100));
    f.Press(VCMDCALC_BTN_CALC);
    EXPECT_EQ(Cell(f.Pts(), 0, 5), e.ZText(100));
    EXPECT_EQ(Cell(f.Pts(), 0, 6), e.ZText(210));
    f.Press(VCMDCALC_BTN_OK);
    ASSERT_EQ(f.doc.calc->GetDataNum(), 1); // rewritten in place
    VPt at;
    unsigned no = 0;
    ASSERT_TRUE(f.PointAt("K1", &at, &no));
    EXPECT_EQ(no, 1u);
    EXPECT_NEAR(at.x, 100.0, 1e-9);
    EXPECT_NEAR(at.y, 210.0, 1e-9);
}

// The control-point grid: two rows only; a pattern fills row R and then the other row, at most
// two; picks go on to the other row; coordinates typed into it turn the parameters red.
TEST(ZMatCmd, TwoPointControlRows)
{
    MatFixture f(ZCOORD_CMD_ZMAT3);
    ASSERT_TRUE(f.cmd);
    ZMat3Data& e = static_cast<ZMat3Data&>(f.Elm());
    CmdZPairList* base = f.Base();
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(base->GetCnt(), 2);
    EXPECT_EQ(base->GetMax(), 2);
    EXPECT_EQ(base->IsInsert(), 0);
    EXPECT_EQ(f.Dlg().GetActiveGrid(), base);
    EXPECT_EQ(Cell(base, 0, 2), e.ZText(0)); // shown whatever the row's flags
    EXPECT_EQ(f.Prm()->GetItemEditMode(0, 0), 0);

    f.Type(base, 1, 1, "K*");
    EXPECT_EQ(e.Base(1)->name[0], CString("K1"));
    EXPECT_EQ(e.Base(0)->name[0], CString("K2"));
    EXPECT_EQ(e.Base(0)->Y[0], 300.0);
    EXPECT_EQ(e.m_PairList.GetNum(), 2);

    // A pick on a target column moves on to column 1 of the other row.
    f.Go(base, 1, 4);
    f.Dlg().SetRowFromClick(VPt{1000, 2000});
    EXPECT_EQ(e.Base(1)->X[1], 1000.0);
    EXPECT_EQ(base->GetCurRec(), 0);
    EXPECT_EQ(base->GetCurCol(), 1);

    // (100, 300) and (100, 200) onto (1000, 2100) and (1000, 2000): a shift by (900, 1800).
    f.Type(base, 0, 5, "1000");
    f.Type(base, 0, 6, "2100");
    f.Type(base, 1, 6, "2000");
    f.Type(f.Pts(), 0, 1, "K3");
    f.Type(f.Pts(), 0, 4, "T3");
    f.Press(VCMDCALC_BTN_CALC);
    ASSERT_TRUE(e.IsCalc());
    EXPECT_TRUE(f.Dlg().grab().save(VTestShotPath("ZMatCmd_two_point")));
    EXPECT_NEAR(e.m_Scale, 1.0, 1e-12);
    EXPECT_NE(Font(f.Prm(), 0, 0), GetCCBListFontCol(0));
    EXPECT_EQ(Cell(f.Pts(), 0, 5), e.ZText(1100));
    EXPECT_EQ(Cell(f.Pts(), 0, 6), e.ZText(2000));
    f.Type(base, 0, 2, "101");
    EXPECT_FALSE(e.IsCalc());
    EXPECT_EQ(Font(f.Prm(), 0, 0), GetCCBListFontCol(0));
    EXPECT_EQ(Font(f.Pts(), 0, 5), GetCCBListFontCol(0));
    f.Type(base, 0, 2, "100");

    // 確定: the control points first (their targets in the plain attribute), then the rows.
    f.Press(VCMDCALC_BTN_OK);
    EXPECT_TRUE(f.boxes.empty());
    VPt at;
    unsigned t3 = 0;
    ASSERT_TRUE(f.PointAt("T3", &at, &t3));
    EXPECT_NEAR(at.x, 1100.0, 1e-9);
    EXPECT_NEAR(at.y, 2000.0, 1e-9);
    EXPECT_EQ(t3, 4u);
}

// Two control sources on one spot: 計算 says so, nothing is marked computed, and 確定 stores the
// record not computed and enters no point.
TEST(ZMatCmd, TwoPointCoincidentSources)
{
    MatFixture f(ZCOORD_CMD_ZMAT3);
    ASSERT_TRUE(f.cmd);
    f.Type(f.Base(), 0, 1, "K1");
    f.Type(f.Base(), 1, 1, "K1");
    f.Type(f.Base(), 0, 4, "T1");
    f.Type(f.Pts(), 0, 1, "K3");
    f.Type(f.Pts(), 0, 4, "T3");
    f.Press(VCMDCALC_BTN_CALC);
    ASSERT_EQ(f.boxes.size(), 1u);
    EXPECT_GE(f.boxes[0].text.Find("同じ位置"), 0);
    EXPECT_FALSE(f.Elm().IsCalc());
    EXPECT_TRUE(Cell(f.Pts(), 0, 5).IsEmpty());
    f.boxes.clear();
    // 確定 computes again, fails the same way and stores nothing.
    f.Press(VCMDCALC_BTN_OK);
    ASSERT_EQ(f.boxes.size(), 1u);
    EXPECT_GE(f.boxes[0].text.Find("同じ位置"), 0);
    EXPECT_EQ(f.doc.calc->GetDataNum(), 0);
    VPt at;
    EXPECT_FALSE(f.PointAt("T3", &at));
    EXPECT_FALSE(f.PointAt("T1", &at));
}
