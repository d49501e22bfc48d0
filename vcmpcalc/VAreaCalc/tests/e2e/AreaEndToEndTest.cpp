// End to end through the real program, in-process: each list-shaped area command started from its
// command id as the menu does; rows typed into the grid, a break row inserted between them,
// computed and confirmed; the calculation in the calc-work list with its sketch hidden in the
// drawing; the drawing saved and opened again, the calculation reopened through the plug-in
// (operation 1); CSV, HTML and the printed report as files read by independent readers.

#include "AreaProgramTest.h"
#include "VCadDocRect.h"
#include "VCmdIds.h"
#include "VGdbTbl.h"
#include "VRect.h"
#include "VSurvCompExpectReports.h"
#include "VSurvCompOutputs.h"
#include "VSurvCompWork.h"
#include "VTextCodec.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace vcadtest;

namespace {

std::string Utf8(const char* cp932) { return VCp932ToUtf8(CString(cp932)); }

// One command's run: the cells typed row by row (column, text), the row before which a break row
// is inserted, and what the reports and the totals then hold.
struct AreaRun {
    UINT id;
    unsigned int type;
    // Each row's editable cells in order, from 測点名 or 区分 on.
    std::vector<std::vector<const char*>> rows;
    int breakBefore;
    std::vector<const char*> totals; // the texts of the total edits after 計算
    int totalIds[2];
    const char* csvLine; // a line the CSV holds
    const char* printed; // a text the printed report holds
};

class AreaEndToEnd : public VAreaProgramTest {
protected:
    AreaEndToEnd() : VAreaProgramTest({VCADRND_AREA}) {}
    VCmdCalcPanelDlg* Open(UINT id, VGdbRec* rec) { return VAreaProgramTest::Open<VCmdCalcPanelDlg>(id, rec); }
};

TEST_F(AreaEndToEnd, EachCommandFromTypingToReopenedReports)
{
    const std::vector<AreaRun> runs = {
        {VCMD_CALC_DAN,
         AREA_ID_DAN,
         {{"A", "1", "0"}, {"B", "4", "3", "0"}, {"C", "6", "1", "0"}, {"D", "", "2", "0"}, {"E", "2", "2", "0"}},
         3,
         {"24.000", "0.000"},
         {AREADLG_ID_CUT, AREADLG_ID_FILL},
         ",,,計,20.000,,計,0.000\r\n",
         "24.000"},
        {VCMD_CALC_DORYO,
         AREA_ID_DORYO,
         {{"S0", "10", "2"}, {"S1", "20", "30", "0"}, {"S2", "", "5", "5"}, {"S3", "10", "15", "1"}},
         2,
         {"500.000", "50.000"},
         {AREADLG_ID_CUT, AREADLG_ID_FILL},
         "S3,10.000,15.000,10.000,100.000",
         "500.000"},
        {VCMD_CALC_MENH,
         AREA_ID_MENH,
         {{"T1", "3", "4", "5"}, {"T2", "1", "2", "5"}, {"T3", "4", "3", "5"}},
         2,
         {"12.000"},
         {AREADLG_ID_TOTAL, 0},
         "T1,3.000,4.000,5.000,5.000,2.400,6.000\r\n",
         "12.000"},
        {VCMD_CALC_ROKU,
         AREA_ID_ROKU,
         {{"R1", "2", "3", "2", "3", "6"}, {"R2", "4", "4", "2", "2", "3"}},
         1,
         {"64.000"},
         {AREADLG_ID_TOTAL, 0},
         ",,,,,計,36.000\r\n",
         "64.000"},
    };
    QTemporaryDir dir;
    int works = 0;
    for (const AreaRun& run : runs) {
        SCOPED_TRACE(run.id);
        VCmdCalcPanelDlg* dlg = Open(run.id, nullptr);
        ASSERT_NE(dlg, nullptr);
        CmdCalcBaseList* grid = dlg->GetGrid(0);
        ASSERT_NE(grid, nullptr);
        // Row by row as a surveyor types them: Return after the last cell opens the next row.
        for (size_t r = 0; r < run.rows.size(); ++r) {
            grid->setFocus();
            grid->SetCurPos(static_cast<int>(r), 1);
            for (const char* text : run.rows[r]) Cells({text});
        }
        ASSERT_EQ(grid->GetCnt(), static_cast<int>(run.rows.size()) + 1);
        // The break row, as the user inserts it.
        grid->setFocus();
        grid->SetCurPos(run.breakBefore, 1);
        dlg->OnListCommand(VCMD_ROW_INSERT);
        ASSERT_EQ(grid->GetCnt(), static_cast<int>(run.rows.size()) + 2);
        Button(*dlg, VCMDCALC_BTN_CALC);
        for (size_t i = 0; i < run.totals.size(); ++i)
            EXPECT_EQ(VGetDlgItemText(dlg, run.totalIds[i]), CString(run.totals[i]));
        CString sub;
        grid->GetItemText(run.breakBefore, grid->GetColNum() - 1, sub);
        EXPECT_FALSE(sub.IsEmpty());
        EXPECT_TRUE(boxes.empty());
        // The monitor fits the sketch it shows.
        VRect ext;
        ASSERT_NE(dlg->GetWorkFigure(), nullptr);
        EXPECT_EQ(VCadDocGetRect(dlg->GetWorkFigure(), &ext, Man().GetAttr(-1), nullptr), 1);
        Button(*dlg, VCMDCALC_BTN_OK);
        EXPECT_EQ(view->GetCmdEventNum(), 0);
        ++works;
        EXPECT_EQ(frame->GetCalcWork()->GetNum(), works);
        VGdbRec* rec = Stored(run.type);
        ASSERT_NE(rec, nullptr);
        // The fixed sketch: hidden in the drawing, shown in the monitor.
        EXPECT_TRUE(rec->GetFlag() & 1);
        EXPECT_GT(dynamic_cast<VGdbTbl*>(rec)->GetDataNum(), 0);
    }

    SaveAndReopen(dir.filePath("areas.vcd"));
    EXPECT_EQ(frame->GetCalcWork()->GetNum(), works);
    for (const AreaRun& run : runs) {
        SCOPED_TRACE(run.id);
        VGdbRec* rec = Stored(run.type);
        ASSERT_NE(rec, nullptr);
        VCmdCalcPanelDlg* dlg = Open(run.id, rec);
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->GetGrid(0)->GetCnt(), static_cast<int>(run.rows.size()) + 2);
        EXPECT_EQ(VGetDlgItemText(dlg, run.totalIds[0]), CString(run.totals[0]));
        VSurvCompElm& e = dlg->CalcElm();
        const std::string name = Utf8(e.GetCalcName());
        VSurvCompExpectReports(e, &Man(), dir, QString("r%1").arg(run.id), QString("AreaEndToEnd_%1").arg(run.id),
                               {{run.csvLine}, {name, run.totals[0]}, {name, run.printed}});
        Shot(QString("AreaEndToEnd_panel%1").arg(run.id));
        Button(*dlg, VCMDCALC_BTN_CANCEL);
    }
    EXPECT_TRUE(boxes.empty());
}

} // namespace

namespace {

// The grid as the user meets it: a numbered range typed as a name fills rows; a side typed after
// 計算 takes the row's results from view, a name does not; the first distance of a section is
// neither typed nor shown as an input; a cleared cell forgets its value.
TEST_F(AreaEndToEnd, GridTypingRangesAndResults)
{
    VCmdCalcPanelDlg* dlg = Open(VCMD_CALC_MENH, nullptr);
    ASSERT_NE(dlg, nullptr);
    auto& e = static_cast<MenHData&>(dlg->CalcElm());
    CmdCalcBaseList* grid = dlg->GetGrid(0);
    grid->setFocus();
    grid->SetCurPos(0, 1);
    Cells({"P1~3", "3", "4", "5"});
    ASSERT_EQ(e.rows.size(), 3u);
    EXPECT_EQ(grid->GetCnt(), 3);
    EXPECT_EQ(e.rows[2].name, CString("P3"));
    Button(*dlg, VCMDCALC_BTN_CALC);
    CString text;
    grid->GetItemText(0, 7, text);
    EXPECT_EQ(text, CString("6.000"));
    EXPECT_EQ(VGetDlgItemText(dlg, AREADLG_ID_TOTAL), CString("6.000"));
    grid->SetCurPos(0, 1);
    Cells({"Q"});
    EXPECT_TRUE(AreaIsDone(e.rows[0]));
    grid->SetCurPos(0, 2);
    Cells({"6"});
    EXPECT_FALSE(AreaIsDone(e.rows[0]));
    grid->GetItemText(0, 7, text);
    EXPECT_TRUE(text.IsEmpty());
    grid->InitCol(0, 2);
    EXPECT_EQ(e.rows[0].sideA, 0.0);
    EXPECT_FALSE(e.rows[0].flags & MenHRow::A);
    // The rounding rule changes while the command runs: the total follows without 計算.
    grid->SetCurPos(0, 2);
    Cells({"3"});
    Button(*dlg, VCMDCALC_BTN_CALC);
    Man().GetRnd()->disp[VCADRND_AREA].SetRound(1, 5, 1);
    dlg->OnRoundingChanged();
    EXPECT_EQ(VGetDlgItemText(dlg, AREADLG_ID_TOTAL), CString("6.0"));
    // Rows typed since the command opened: 取消 asks first (the fixture answers yes).
    Button(*dlg, VCMDCALC_BTN_CANCEL);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, CString("入力したデータは保存されません。取消してよろしいですか。"));
    boxes.clear();
    EXPECT_EQ(view->GetCmdEventNum(), 0);

    dlg = Open(VCMD_CALC_DAN, nullptr);
    ASSERT_NE(dlg, nullptr);
    grid = dlg->GetGrid(0);
    EXPECT_EQ(grid->GetItemEditMode(0, 2), 0);
    EXPECT_EQ(grid->GetItemEditMode(1, 2), 1);
    EXPECT_EQ(grid->GetItemEditMode(0, 4), 0);
    COLORREF colour = 0;
    ASSERT_EQ(grid->GetItemBackColor(0, 2, &colour), 1);
    EXPECT_EQ(colour, GetCCBListBrushCol(1));
    ASSERT_EQ(grid->GetItemBackColor(1, 5, &colour), 1);
    EXPECT_EQ(colour, GetCCBListBrushCol(2));
    Button(*dlg, VCMDCALC_BTN_CANCEL);

    // With names stepped, the row Return opens takes the next name after the row above.
    Man().GetCalcJkn()->ptNameStep = 1;
    dlg = Open(VCMD_CALC_ROKU, nullptr);
    ASSERT_NE(dlg, nullptr);
    grid = dlg->GetGrid(0);
    grid->setFocus();
    grid->SetCurPos(0, 1);
    Cells({"No.7", "1", "1", "1", "1", "1"});
    auto& roku = static_cast<RokuData&>(dlg->CalcElm());
    ASSERT_EQ(roku.rows.size(), 2u);
    EXPECT_EQ(roku.rows[1].name, CString("No.8"));
    // Rows typed since the command opened: 取消 asks first (the fixture answers yes).
    Button(*dlg, VCMDCALC_BTN_CANCEL);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, CString("入力したデータは保存されません。取消してよろしいですか。"));
    boxes.clear();
    Man().GetCalcJkn()->ptNameStep = 0;
    // Bare elements for stored records (operation 31), and no printed figure (operation 30).
    const std::pair<UINT, unsigned int> kinds[] = {
        {1, AREA_ID_MENH}, {3, AREA_ID_DAN}, {4, AREA_ID_ROKU}, {5, AREA_ID_DORYO}, {8, 271}, {9, 290}, {10, 291}};
    for (const auto& [id, type] : kinds) {
        VSurvCompEntryElmPrm bare;
        EXPECT_EQ(VAreaCmdEntry(&Man(), id, VSURVCOMP_ENTRY_CREATEELM, reinterpret_cast<LPARAM>(&bare)), nullptr);
        ASSERT_NE(bare.elm, nullptr) << id;
        EXPECT_EQ(bare.elm->GetID(), type);
        std::unique_ptr<VSurvCompElm> own(bare.elm);
        std::unique_ptr<VCParts> stored(VCadCreateCalcWork(type));
        ASSERT_EQ(own->SetVGdbRecCalcData(stored.get()), 1);
        VCBuff figures;
        VSurvCompEntryPrintElmPrm prm;
        prm.rec = stored.get();
        prm.out = &figures;
        EXPECT_EQ(VAreaCmdEntry(&Man(), id, VSURVCOMP_ENTRY_PRINTELM, reinterpret_cast<LPARAM>(&prm)), nullptr);
        EXPECT_EQ(figures.GetNum(), 0);
    }
    // The ids whose commands come later answer nothing.
    for (UINT id : {13u, 0u}) EXPECT_EQ(VAreaCmdEntry(&Man(), id, VSURVCOMP_ENTRY_NEW, 0), nullptr) << id;
    EXPECT_TRUE(boxes.empty());
}

} // namespace

namespace {

// Each list-shaped area typed and computed, then the second row's first value typed anew without
// 計算: the CSV button and 確定 hand on what the edited rows give.
TEST_F(AreaEndToEnd, OutputsAfterAnEditGiveTheEditedRows)
{
    struct StaleCase {
        UINT id;
        std::vector<std::vector<const char*>> rows;
        const char* edited; // the second row's first value typed anew
    };
    const std::vector<StaleCase> cases = {
        {VCMD_CALC_DAN, {{"A", "1", "0"}, {"B", "4", "3", "0"}, {"C", "6", "1", "0"}}, "2"},
        {VCMD_CALC_DORYO, {{"S0", "10", "2"}, {"S1", "20", "30", "0"}, {"S2", "", "5", "5"}}, "12"},
        {VCMD_CALC_MENH, {{"T1", "3", "4", "5"}, {"T2", "4", "3", "5"}}, "3.5"},
        {VCMD_CALC_ROKU, {{"R1", "2", "3", "2", "3", "6"}, {"R2", "4", "4", "2", "2", "3"}}, "2.5"},
    };
    QTemporaryDir dir;
    for (const StaleCase& c : cases) {
        SCOPED_TRACE(c.id);
        VCmdCalcPanelDlg* dlg = Open(c.id, nullptr);
        ASSERT_NE(dlg, nullptr);
        CmdCalcBaseList* grid = dlg->GetGrid(0);
        for (size_t r = 0; r < c.rows.size(); ++r) {
            grid->setFocus();
            grid->SetCurPos(static_cast<int>(r), 1);
            for (const char* text : c.rows[r]) Cells({text});
        }
        VSurvCompExpectOutputsFollowEdit(
            *dlg,
            [&] {
                grid->setFocus();
                grid->SetCurPos(1, 2);
                Cells({c.edited});
            },
            dir.path());
        Flush(view);
        EXPECT_EQ(view->GetCmdEventNum(), 0);
    }
    for (const auto& b : boxes) ADD_FAILURE() << VCp932ToUtf8(b.text);
}

// The flat triangle 1, 2, 3 typed as a surveyor types it in a new document: the typed sides are
// the numbers typed, so the triangle is computed with area 0, not refused as a rounding off.
TEST_F(AreaEndToEnd, HeronFlatTriangleTypedIsComputedWithAreaZero)
{
    VCmdCalcPanelDlg* dlg = Open(VCMD_CALC_MENH, nullptr);
    ASSERT_NE(dlg, nullptr);
    auto& e = static_cast<MenHData&>(dlg->CalcElm());
    CmdCalcBaseList* grid = dlg->GetGrid(0);
    grid->setFocus();
    grid->SetCurPos(0, 1);
    Cells({"F1", "1", "2", "3"});
    ASSERT_GE(e.rows.size(), 1u);
    EXPECT_EQ(e.rows[0].sideA, 1.0);
    EXPECT_EQ(e.rows[0].sideC, 3.0);
    Button(*dlg, VCMDCALC_BTN_CALC);
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(AreaIsDone(e.rows[0]));
    EXPECT_EQ(e.rows[0].area, 0.0);
    EXPECT_EQ(e.rows[0].base, 3.0);
    CString text;
    grid->GetItemText(0, 7, text);
    EXPECT_EQ(text, CString("0.000"));
    grid->GetItemText(0, 5, text);
    EXPECT_EQ(text, Man().DRndText(3.0, 0));
}

} // namespace
