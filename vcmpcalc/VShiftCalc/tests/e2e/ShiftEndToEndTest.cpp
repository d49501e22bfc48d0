// End to end through the real program, in-process: the point calculations started from their
// command ids; base points picked with CTRL+click (a position) and SHIFT+click (a stored point),
// rows typed, computed and confirmed; the points in the point table and the calculation in the
// calc-work list; reopened through the plug-in (operation 1), its figure rebuilt (operation 30).

#include "ShiftCmd.h"
#include "VCadZahyo.h"
#include "VCmdIds.h"
#include "VPoint.h"
#include "VSurvCompCalcProgramTest.h"
#include "VSurvCompEndToEnd.h"
#include "VSurvCompOutputs.h"
#include "VSurvCompWork.h"
#include "VTestWindows.h"
#include "VTextCodec.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDockWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace vcadtest;

namespace {

class ShiftEndToEnd : public VSurvCompCalcProgramTest {
protected:
    ShiftEndToEnd() : VSurvCompCalcProgramTest(QStringLiteral(VSHIFTCALC_PLUGIN), QStringLiteral("VShiftCalc.so")) {}

    VShiftDlg* Open(UINT id, VGdbRec* rec, VCmdCalcCmd** cmd)
    {
        *cmd = OpenCalc(id, rec);
        return *cmd ? dynamic_cast<VShiftDlg*>(&(*cmd)->GetPanel()) : nullptr;
    }
    const VPoint* Point(const char* name)
    {
        table.Init(Cdb());
        const int idx = table.NameToIdx(name);
        return idx >= 0 ? table.GetPt(idx) : nullptr;
    }
    void ExpectPoint(const char* name, double x, double y)
    {
        const VPoint* p = Point(name);
        ASSERT_NE(p, nullptr) << name;
        EXPECT_NEAR(p->pt.x, x, 1e-4) << name;
        EXPECT_NEAR(p->pt.y, y, 1e-4) << name;
    }

private:
    VCadZahyo table;
};

void TypeAt(CmdCalcBaseList* grid, int row, int column, std::initializer_list<const char*> texts)
{
    grid->setFocus();
    grid->SetCurPos(row, column);
    Cells(texts);
}

} // namespace

// 等分割点 on an arc, then 平行移動点 on the points it registered; both reopened.
TEST_F(ShiftEndToEnd, DivisionThenParallelFromCommandIds)
{
    VCmdCalcCmd* cmd = nullptr;
    VShiftDlg* dlg = Open(VCMD_CALC_DIVPT, nullptr, &cmd);
    ASSERT_NE(dlg, nullptr);
    auto& div = static_cast<DivPtData&>(dlg->Elm());
    VShiftBaseList* base = dlg->BaseList();
    ASSERT_NE(base, nullptr);
    // The base points by CTRL+click, each moving the cursor on to the other, then named.
    base->setFocus();
    base->SetCurPos(0, 1);
    Pick(cmd, VPt{0, 0}, VK_CONTROL);
    EXPECT_EQ(base->GetCurRec(), 1);
    Pick(cmd, VPt{0, 100}, VK_CONTROL);
    EXPECT_EQ(div.Base[1].y, 100.0);
    TypeAt(base, 0, 1, {"A"});
    TypeAt(base, 1, 1, {"B"});
    // The radius column starts locked; its heading unlocks it.
    base->TClick(4);
    TypeAt(base, 0, 4, {"100"});
    EXPECT_TRUE(div.Base[0].HasRadius());
    // A count of 1 is refused with a message and the cell keeps 2.
    boxes.clear();
    TypeAt(base, 0, 5, {"1"});
    EXPECT_EQ(div.DivNum[0], 2);
    EXPECT_EQ(boxes.size(), 1u);
    boxes.clear();
    TypeAt(base, 0, 5, {"3"});
    EXPECT_EQ(div.DivNum[0], 3);
    Button(*dlg, VCMDCALC_BTN_CALC);
    EXPECT_TRUE(boxes.empty());
    ASSERT_EQ(div.Rows.size(), 2u);
    VShiftRowList* rows = dlg->RowList();
    EXPECT_EQ(rows->GetCnt(), 2);
    TypeAt(rows, 0, 1, {"D1", "D2"});
    EXPECT_EQ(div.Rows[1].Name, CString("D2"));
    // A plain click near the second point selects its row.
    Pick(cmd, VPt{11.8, 67.3});
    EXPECT_EQ(rows->GetCurRec(), 1);
    QApplication::processEvents();
    EXPECT_TRUE(frame->grab().save(VTestShotPath("ShiftEndToEnd_divpt")));
    Button(*dlg, VCMDCALC_BTN_OK);
    EXPECT_EQ(view->GetCmdEventNum(), 0);
    EXPECT_TRUE(boxes.empty());
    ExpectPoint("A", 0, 0);
    ExpectPoint("B", 0, 100);
    ExpectPoint("D1", 11.8782, 32.6352);
    ExpectPoint("D2", 11.8782, 67.3648);
    VGdbRec* divRec = Stored(VSHIFT_ID_DIVPT);
    ASSERT_NE(divRec, nullptr);
    EXPECT_EQ(frame->GetCalcWork()->GetNum(), 1);

    // 平行移動点: the base points are the stored A and B, taken by SHIFT+click.
    dlg = Open(VCMD_CALC_PMOVE, nullptr, &cmd);
    ASSERT_NE(dlg, nullptr);
    auto& pm = static_cast<PMoveData&>(dlg->Elm());
    base = dlg->BaseList();
    base->setFocus();
    base->SetCurPos(0, 1);
    Pick(cmd, VPt{0, 0}, VK_SHIFT);
    Pick(cmd, VPt{0, 100}, VK_SHIFT);
    EXPECT_EQ(pm.Base[0].name, CString("A"));
    EXPECT_EQ(pm.Base[1].name, CString("B"));
    rows = dlg->RowList();
    TypeAt(rows, 0, 1, {"5", "P1"});
    TypeAt(rows, 0, 5, {"P2"});
    TypeAt(rows, 1, 1, {"-5", "P3"});
    Button(*dlg, VCMDCALC_BTN_CALC);
    EXPECT_TRUE(pm.IsCalc());
    // A distance typed after 計算: 確定 computes again before the points are entered.
    TypeAt(rows, 1, 1, {"-10"});
    EXPECT_FALSE(pm.RowDone(1));
    QApplication::processEvents();
    EXPECT_TRUE(frame->grab().save(VTestShotPath("ShiftEndToEnd_pmove")));
    Button(*dlg, VCMDCALC_BTN_OK);
    EXPECT_EQ(view->GetCmdEventNum(), 0);
    ExpectPoint("P1", -5, 0);
    ExpectPoint("P2", -5, 100);
    ExpectPoint("P3", 10, 0);
    VGdbRec* pmRec = Stored(VSHIFT_ID_PMOVE);
    ASSERT_NE(pmRec, nullptr);
    EXPECT_EQ(frame->GetCalcWork()->GetNum(), 2);

    // Reopened: the stored rows; a radius that cannot join the base points is refused at 計算 and
    // leaves nothing computed.
    dlg = Open(VCMD_CALC_PMOVE, pmRec, &cmd);
    ASSERT_NE(dlg, nullptr);
    auto& back = static_cast<PMoveData&>(dlg->Elm());
    ASSERT_GE(back.Rows.size(), 2u);
    EXPECT_EQ(back.Rows[0].PtName[1], CString("P2"));
    EXPECT_TRUE(back.IsCalc());
    dlg->BaseList()->TClick(4);
    TypeAt(dlg->BaseList(), 0, 4, {"10"});
    EXPECT_FALSE(back.IsCalc());
    boxes.clear();
    Button(*dlg, VCMDCALC_BTN_CALC);
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_FALSE(back.IsCalc());
    answer = IDYES;
    boxes.clear();
    Button(*dlg, VCMDCALC_BTN_CANCEL);
    EXPECT_EQ(view->GetCmdEventNum(), 0);
    dlg = Open(VCMD_CALC_DIVPT, divRec, &cmd);
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(static_cast<DivPtData&>(dlg->Elm()).Rows.size(), 2u);
    EXPECT_EQ(dlg->RowList()->GetCnt(), 2);
    Button(*dlg, VCMDCALC_BTN_CANCEL);
    EXPECT_GT(VSurvCompRebuiltFigure(&Man(), &frame->GetOpsList(VCADFRAME_CMN), VCMD_CALC_DIVPT, divRec), 0);
}

// The other three from their command ids: typed, computed and confirmed.
TEST_F(ShiftEndToEnd, DirectionFootAndOffsetCommands)
{
    VCmdCalcCmd* cmd = nullptr;
    // １点方向と距離 in its own pane: the station typed, then a second row by CTRL+click.
    VShiftDlg* dlg = Open(VCMD_CALC_ATOD, nullptr, &cmd);
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(dlg->BaseList(), nullptr);
    EXPECT_EQ(cmd->GetCmdPanelType(VDOCMGR_PANEL_CMD2), VCMDCALC_PANEL_USER);
    VShiftRowList* rows = dlg->RowList();
    TypeAt(rows, 0, 1, {"S1", "100", "200", "90", "10", "N1"});
    rows->setFocus();
    rows->SetCurPos(1, 1);
    Pick(cmd, VPt{0, 0}, VK_CONTROL);
    EXPECT_EQ(rows->GetCurRec(), 2);
    TypeAt(rows, 1, 4, {"0", "10", "N2"});
    Button(*dlg, VCMDCALC_BTN_CALC);
    auto& a = static_cast<AtoDData&>(dlg->Elm());
    ASSERT_TRUE(a.RowDone(0));
    // 行挿入 and 行削除 from the menu reach the row grid and keep the element's rows in step.
    rows->setFocus();
    rows->SetCurPos(0, 1);
    frame->OnMenuCommand(VCMD_ROW_INSERT);
    Flush(view);
    ASSERT_GE(a.Rows.size(), 3u);
    EXPECT_TRUE(a.Rows[0].Name.IsEmpty());
    EXPECT_EQ(a.Rows[1].Name, CString("S1"));
    EXPECT_EQ(rows->GetCnt(), static_cast<int>(a.Rows.size()));
    // The cursor stays with the row it was on; back to the new one to delete it.
    EXPECT_EQ(rows->GetCurRec(), 1);
    rows->SetCurPos(0, 1);
    frame->OnMenuCommand(VCMD_ROW_DELETE);
    Flush(view);
    EXPECT_EQ(a.Rows[0].Name, CString("S1"));
    EXPECT_EQ(a.Rows[1].NewName, CString("N2"));
    EXPECT_EQ(rows->GetCnt(), static_cast<int>(a.Rows.size()));
    Button(*dlg, VCMDCALC_BTN_CALC);
    ASSERT_TRUE(a.RowDone(0));
    QApplication::processEvents();
    // The second pane is opened to the panel's height, so the panel has a size to show.
    EXPECT_GT(dlg->height(), 200);
    EXPECT_EQ(VFromQString(frame->GetPane(VDOCMGR_PANEL_CMD2)->windowTitle()), CString("１点方向と距離"));
    EXPECT_TRUE(frame->grab().save(VTestShotPath("ShiftEndToEnd_atod")));
    Button(*dlg, VCMDCALC_BTN_OK);
    EXPECT_EQ(view->GetCmdEventNum(), 0);
    ExpectPoint("S1", 100, 200);
    ExpectPoint("N1", 100, 210);
    ExpectPoint("N2", 10, 0);

    // 垂線: a base running north; the point S1 found by its name.
    dlg = Open(VCMD_CALC_VERT, nullptr, &cmd);
    ASSERT_NE(dlg, nullptr);
    TypeAt(dlg->BaseList(), 0, 1, {"B1", "0", "0"});
    TypeAt(dlg->BaseList(), 1, 1, {"B2", "10", "0"});
    TypeAt(dlg->RowList(), 0, 1, {"S1"});
    TypeAt(dlg->RowList(), 0, 4, {"F1"});
    Button(*dlg, VCMDCALC_BTN_CALC);
    auto& v = static_cast<VertData&>(dlg->Elm());
    ASSERT_TRUE(v.RowDone(0));
    EXPECT_NEAR(v.Rows[0].Distance, 200, 1e-9);
    Button(*dlg, VCMDCALC_BTN_OK);
    ExpectPoint("F1", 100, 0);

    // 垂直移動点: 30 along and 5 across from B1 towards B2.
    dlg = Open(VCMD_CALC_VMOVE, nullptr, &cmd);
    ASSERT_NE(dlg, nullptr);
    TypeAt(dlg->BaseList(), 0, 1, {"B1"});
    TypeAt(dlg->BaseList(), 1, 1, {"B2"});
    TypeAt(dlg->RowList(), 0, 1, {"3", "5", "F2"});
    TypeAt(dlg->RowList(), 0, 6, {"Q2"});
    Button(*dlg, VCMDCALC_BTN_CALC);
    EXPECT_TRUE(boxes.empty());
    Button(*dlg, VCMDCALC_BTN_OK);
    ExpectPoint("F2", 3, 0);
    ExpectPoint("Q2", 3, 5);
    EXPECT_EQ(frame->GetCalcWork()->GetNum(), 3);
}

// The direction-and-distance and the shifted-point commands typed and computed, then one value
// typed anew without 計算: the CSV button and 確定 hand on the points the rows now give.
TEST_F(ShiftEndToEnd, OutputsAfterAnEditGiveTheEditedRowsPoints)
{
    struct StaleCase {
        UINT id;
        void (*type)(VShiftDlg&);
        void (*edit)(VShiftDlg&);
    };
    const StaleCase cases[] = {
        {VCMD_CALC_ATOD,
         [](VShiftDlg& d) {
             TypeAt(d.RowList(), 0, 1, {"S1", "100", "200", "90", "10", "N1"});
         },
         [](VShiftDlg& d) { TypeAt(d.RowList(), 0, 5, {"12"}); }},
        {VCMD_CALC_VMOVE,
         [](VShiftDlg& d) {
             TypeAt(d.BaseList(), 0, 1, {"B1", "0", "0"});
             TypeAt(d.BaseList(), 1, 1, {"B2", "10", "0"});
             TypeAt(d.RowList(), 0, 1, {"3", "5", "F2"});
             TypeAt(d.RowList(), 0, 6, {"Q2"});
         },
         [](VShiftDlg& d) { TypeAt(d.RowList(), 0, 1, {"4"}); }},
    };
    QTemporaryDir dir;
    for (const StaleCase& c : cases) {
        SCOPED_TRACE(c.id);
        VCmdCalcCmd* cmd = nullptr;
        VShiftDlg* dlg = Open(c.id, nullptr, &cmd);
        ASSERT_NE(dlg, nullptr);
        c.type(*dlg);
        VSurvCompExpectOutputsFollowEdit(
            *dlg, [&] { c.edit(*dlg); }, dir.path());
        Flush(view);
        EXPECT_EQ(view->GetCmdEventNum(), 0);
    }
    for (const auto& b : boxes) ADD_FAILURE() << VCp932ToUtf8(b.text);
}

// 平行移動点, 垂線 and 等分割点 typed and computed, then one input typed anew without 計算: the
// CSV button and 確定 hand on the points the changed inputs give, which land where they are worked
// out here.
TEST_F(ShiftEndToEnd, OutputsAfterAnEditGiveTheEditedBasesPoints)
{
    struct Expected {
        const char* name;
        double x, y;
    };
    struct StaleCase {
        UINT id;
        void (*type)(VShiftDlg&);
        void (*edit)(VShiftDlg&);
        std::vector<Expected> points;
    };
    const StaleCase cases[] = {
        // 5 to the left of A1 (0, 0) to B1 (0, 100), then 8.
        {VCMD_CALC_PMOVE,
         [](VShiftDlg& d) {
             TypeAt(d.BaseList(), 0, 1, {"A1", "0", "0"});
             TypeAt(d.BaseList(), 1, 1, {"B1", "0", "100"});
             TypeAt(d.RowList(), 0, 1, {"5", "P1"});
             TypeAt(d.RowList(), 0, 5, {"P2"});
         },
         [](VShiftDlg& d) { TypeAt(d.RowList(), 0, 1, {"8"}); },
         {{"P1", -8, 0}, {"P2", -8, 100}}},
        // The foot of S1 on the base A2 (0, 0) to B2 (10, 0), S1 moved from X 4 to 6.
        {VCMD_CALC_VERT,
         [](VShiftDlg& d) {
             TypeAt(d.BaseList(), 0, 1, {"A2", "0", "0"});
             TypeAt(d.BaseList(), 1, 1, {"B2", "10", "0"});
             TypeAt(d.RowList(), 0, 1, {"S1", "4", "7", "F1"});
         },
         [](VShiftDlg& d) { TypeAt(d.RowList(), 0, 2, {"6"}); },
         {{"F1", 6, 0}, {"S1", 6, 7}}},
        // A3 (0, 0) to B3 (0, 100) in four, then B3 moved to Y 200.
        {VCMD_CALC_DIVPT,
         [](VShiftDlg& d) {
             TypeAt(d.BaseList(), 0, 1, {"A3", "0", "0"});
             TypeAt(d.BaseList(), 1, 1, {"B3", "0", "100"});
             TypeAt(d.BaseList(), 0, 5, {"4"});
             dynamic_cast<QAbstractButton*>(d.GetDlgItem(VCMDCALC_BTN_CALC))->click();
             TypeAt(d.RowList(), 0, 1, {"D1", "D2", "D3"});
         },
         [](VShiftDlg& d) { TypeAt(d.BaseList(), 1, 3, {"200"}); },
         {{"D1", 0, 50}, {"D2", 0, 100}, {"D3", 0, 150}}},
    };
    QTemporaryDir dir;
    for (const StaleCase& c : cases) {
        SCOPED_TRACE(c.id);
        VCmdCalcCmd* cmd = nullptr;
        VShiftDlg* dlg = Open(c.id, nullptr, &cmd);
        ASSERT_NE(dlg, nullptr);
        c.type(*dlg);
        VSurvCompExpectOutputsFollowEdit(
            *dlg, [&] { c.edit(*dlg); }, dir.path());
        Flush(view);
        EXPECT_EQ(view->GetCmdEventNum(), 0);
        for (const Expected& p : c.points) ExpectPoint(p.name, p.x, p.y);
    }
    for (const auto& b : boxes) ADD_FAILURE() << VCp932ToUtf8(b.text);
}

// Computed, then base point 2 typed onto base point 1 without 計算: CSV and 確定 say why nothing
// can be computed, CSV asks for no file and writes none, 確定 stores nothing and the command
// stays open.
TEST_F(ShiftEndToEnd, OutputsAfterAnEditThatCannotBeComputedSayWhyAndHandOnNothing)
{
    struct Case {
        UINT id;
        unsigned int type;
        void (*rows)(VShiftDlg&);
    };
    const Case cases[] = {
        {VCMD_CALC_PMOVE, VSHIFT_ID_PMOVE,
         [](VShiftDlg& d) {
             TypeAt(d.RowList(), 0, 1, {"5", "P1"});
         }},
        {VCMD_CALC_VERT, VSHIFT_ID_VERT,
         [](VShiftDlg& d) {
             TypeAt(d.RowList(), 0, 1, {"S1", "4", "7", "F1"});
         }},
        {VCMD_CALC_VMOVE, VSHIFT_ID_VMOVE,
         [](VShiftDlg& d) {
             TypeAt(d.RowList(), 0, 1, {"3", "5", "F2"});
         }},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        VCmdCalcCmd* cmd = nullptr;
        VShiftDlg* dlg = Open(c.id, nullptr, &cmd);
        ASSERT_NE(dlg, nullptr);
        TypeAt(dlg->BaseList(), 0, 1, {"A1", "0", "0"});
        TypeAt(dlg->BaseList(), 1, 1, {"B1", "10", "0"});
        c.rows(*dlg);
        Button(*dlg, VCMDCALC_BTN_CALC);
        ASSERT_TRUE(boxes.empty());
        TypeAt(dlg->BaseList(), 1, 2, {"0"});
        int asked = 0;
        EXPECT_TRUE(VSurvCompCsvByButton(*dlg, dir.filePath("none.csv"), &asked).empty());
        EXPECT_EQ(asked, 0);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, CString("測点1と測点2が同じ位置です。座標を確認して下さい。"));
        boxes.clear();
        Button(*dlg, VCMDCALC_BTN_OK);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, CString("測点1と測点2が同じ位置です。座標を確認して下さい。"));
        boxes.clear();
        EXPECT_EQ(Stored(c.type), nullptr);
        EXPECT_EQ(view->GetCmdEventNum(), 1);
        answer = IDYES;
        Button(*dlg, VCMDCALC_BTN_CANCEL);
        boxes.clear();
        EXPECT_EQ(view->GetCmdEventNum(), 0);
    }
}
