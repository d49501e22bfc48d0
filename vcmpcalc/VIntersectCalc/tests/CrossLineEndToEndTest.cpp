// The line intersections end to end through the real program: each started from its command id,
// rows typed with key events, others filled by CTRL+click and SHIFT+click, computed and confirmed;
// the points in the point table and the calculation in the calc-work list; the drawing saved and
// opened again, the calculation reopened through the plug-in (operation 1), any edit turning its
// results red, its figure rebuilt (operation 30); CSV, HTML through xmllint and the printed report
// as a PDF read by pdftotext.

#include "CrossEndToEndUtil.h"

#include <QTest>

#include <algorithm>
#include <cmath>

using namespace crosse2e;

namespace {

// The drawing saved under its path and opened again as the user opens a file.
void SaveAndReopen(Program& p, const QString& path)
{
    p.frame->GetCadData()->path = Cp(path);
    ASSERT_EQ(p.frame->OnFileSave(), 1);
    p.frame->OpenByExtension(Cp(path));
    Flush(p.view);
}

bool IsRed(VCrossList* grid, int row, int column)
{
    COLORREF c = 0;
    return grid->GetItemFontColor(row, column, &c) == 1 && c == GetCCBListFontCol(0);
}

// The reports of a reopened calculation: its CSV holds want, its HTML passes xmllint, its printed
// report read from the PDF holds its title and printed.
void Reports(Program& p, VCrossData& e, const char* shot, const std::string& want, const char* printed)
{
    QTemporaryDir dir;
    const QString csv = dir.filePath("r.csv");
    ASSERT_EQ(e.OutputCSV(Cp(csv), 0), 1);
    QFile f(csv);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const std::string bytes = f.readAll().toStdString();
    EXPECT_NE(bytes.find(want), std::string::npos) << bytes;
    const VSurvCompHtmlReaders readers;
    if (readers.Found()) {
        CMemFile m;
        ASSERT_EQ(e.OutputHtml(&m, CString()), 1);
        const auto read = readers.Read(dir.filePath("r.html"), std::string(m.Bytes().begin(), m.Bytes().end()));
        EXPECT_EQ(read.lintExit, 0) << read.lintErrors;
    }
    const std::string pdf = SheetPdf(e, &p.view->m_docMgr, VTestShotPath(shot).replace(".png", ".pdf"));
    EXPECT_NE(pdf.find(VCp932ToUtf8(e.GetPrintListTitle())), std::string::npos) << pdf;
    EXPECT_NE(pdf.find(printed), std::string::npos) << pdf;
}

} // namespace

// 交点計算(直線) from 20241, then 交点計算(円と直線) from 20242 on its stored intersection.
TEST_F(CrossEndToEnd, LineLineFromCommandToReopenedFigure)
{
    Program p = Prog();
    ASSERT_NE(p.frame, nullptr);
    VCmdCalcCmd* cmd = nullptr;
    auto* dlg = p.Open<CmdCrossLLDlg>(20241, nullptr, &cmd);
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(dlg->Data().GetCalcName(), CString("交点計算(直線)"));
    VCrossList* grid = dlg->List(0);
    // Line 1 typed with its direction; line 2's IP typed, its base point by a CTRL+click.
    TypeAt(grid, 1, 1, {"L1", "0", "0", "0"});
    EXPECT_TRUE(dlg->Data().IsByDir(CROSSLL_ROW_LINE1));
    CString text;
    grid->GetItemText(CROSSLL_ROW_IP1, 2, text);
    EXPECT_TRUE(text.IsEmpty());
    TypeAt(grid, 2, 1, {"I2", "5", "5"});
    FocusAt(grid, 3, 1);
    p.Click(cmd, VPt{5, -5}, VK_CONTROL);
    EXPECT_EQ(dlg->Data().rows[CROSSLL_ROW_LINE2].y, -5.0);
    EXPECT_EQ(grid->GetCurRec(), 0); // on to the next input row
    TypeAt(grid, 3, 1, {"L2"});
    TypeAt(grid, 4, 1, {"X"});
    p.Press(*dlg, VCMDCALC_BTN_CALC);
    EXPECT_TRUE(boxes.empty());
    ASSERT_TRUE(dlg->Data().IsFound(CROSSLL_ROW_CROSS));
    EXPECT_NEAR(dlg->Data().rows[CROSSLL_ROW_CROSS].x, 5, 1e-12);
    EXPECT_NEAR(dlg->Data().rows[CROSSLL_ROW_CROSS].y, 0, 1e-12);
    EXPECT_NEAR(dlg->Data().rows[CROSSLL_ROW_LINE2].angle, crosstest::kPi / 2, 1e-12);
    EXPECT_FALSE(IsRed(grid, CROSSLL_ROW_CROSS, 2));
    // A plain click by the intersection selects its row.
    p.Click(cmd, VPt{5.2, 0.1});
    EXPECT_EQ(grid->GetCurRec(), CROSSLL_ROW_CROSS);
    EXPECT_TRUE(p.Shot("CrossEndToEnd_lineLine", VPt{-4, -8}, VPt{9, 8}));
    p.Press(*dlg, VCMDCALC_BTN_OK);
    EXPECT_EQ(p.view->GetCmdEventNum(), 0);
    ASSERT_NE(p.Point("X"), nullptr);
    EXPECT_NEAR(p.Point("X")->pt.x, 5, 1e-12);
    EXPECT_NE(p.Point("L1"), nullptr);
    EXPECT_NE(p.Point("I2"), nullptr);
    EXPECT_NE(p.Point("L2"), nullptr);
    ASSERT_NE(p.Stored(241), nullptr);
    EXPECT_EQ(p.frame->GetCalcWork()->GetNum(), 1);

    // The circle about the stored intersection by SHIFT+click; 確定 without 計算 computes first.
    auto* lc = p.Open<CmdCrossLCDlg>(20242, nullptr, &cmd);
    ASSERT_NE(lc, nullptr);
    VCrossList* g2 = lc->List(0);
    FocusAt(g2, 0, 1);
    p.Click(cmd, VPt{5.1, 0.2}, VK_SHIFT);
    EXPECT_EQ(lc->Data().rows[CROSSLC_ROW_CIRCLE].name, CString("X"));
    EXPECT_EQ(g2->GetCurRec(), 1);
    TypeAt(g2, 0, 4, {"5"});
    TypeAt(g2, 2, 1, {"B", "-5", "3"});
    TypeAt(g2, 2, 5, {"0"});
    EXPECT_TRUE(lc->Data().IsByDir(CROSSLC_ROW_LINE));
    TypeAt(g2, 3, 1, {"P1"});
    TypeAt(g2, 4, 1, {"P2"});
    EXPECT_TRUE(p.Shot("CrossEndToEnd_circleLine", VPt{-7, -7}, VPt{12, 8}));
    p.Press(*lc, VCMDCALC_BTN_OK);
    EXPECT_EQ(p.view->GetCmdEventNum(), 0);
    ASSERT_NE(p.Point("P1"), nullptr);
    EXPECT_NEAR(p.Point("P1")->pt.x, 9, 1e-9);
    EXPECT_NEAR(p.Point("P2")->pt.x, 1, 1e-9);
    EXPECT_EQ(p.frame->GetCalcWork()->GetNum(), 2);

    // Saved and opened again: the calculation reopens valid, an edit turns it red until 計算.
    QTemporaryDir dir;
    SaveAndReopen(p, dir.filePath("lines.vcd"));
    VGdbRec* rec = p.Stored(241);
    ASSERT_NE(rec, nullptr);
    dlg = p.Open<CmdCrossLLDlg>(20241, rec, &cmd);
    ASSERT_NE(dlg, nullptr);
    EXPECT_TRUE(dlg->Data().IsFound(CROSSLL_ROW_CROSS));
    EXPECT_EQ(dlg->Data().rows[CROSSLL_ROW_LINE2].name, CString("L2"));
    Reports(p, dlg->Data(), "CrossEndToEnd_llSheet", "交点,X,5.000,0.000\r\n", "5.000");
    grid = dlg->List(0);
    TypeAt(grid, 2, 2, {"6"});
    EXPECT_FALSE(dlg->Data().IsFound(CROSSLL_ROW_CROSS));
    EXPECT_TRUE(IsRed(grid, CROSSLL_ROW_CROSS, 2));
    p.Press(*dlg, VCMDCALC_BTN_CALC);
    EXPECT_FALSE(IsRed(grid, CROSSLL_ROW_CROSS, 2));
    // Rows typed since the calculation was opened: 取消 asks first, and yes drops them.
    answer = IDYES;
    p.Press(*dlg, VCMDCALC_BTN_CANCEL);
    answer = IDOK;
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, CString("入力したデータは保存されません。取消してよろしいですか。"));
    boxes.clear();
    EXPECT_GT(RebuiltFigure(p, 20241, rec), 0);

    VGdbRec* lcRec = p.Stored(242);
    ASSERT_NE(lcRec, nullptr);
    lc = p.Open<CmdCrossLCDlg>(20242, lcRec, &cmd);
    ASSERT_NE(lc, nullptr);
    Reports(p, lc->Data(), "CrossEndToEnd_lcSheet", "交点1,P1,9.000,3.000,,,14.000\r\n", "14.000");
    p.Press(*lc, VCMDCALC_BTN_CANCEL);
    EXPECT_GT(RebuiltFigure(p, 20242, lcRec), 0);
    EXPECT_TRUE(boxes.empty());
}

// Delete clears only what was typed: the computed intersection's cells keep their values, while a
// cleared input leaves the results behind in red until 計算.
TEST_F(CrossEndToEnd, DeleteClearsInputsNotResults)
{
    Program p = Prog();
    ASSERT_NE(p.frame, nullptr);
    VCmdCalcCmd* cmd = nullptr;
    auto* dlg = p.Open<CmdCrossLLDlg>(20241, nullptr, &cmd);
    ASSERT_NE(dlg, nullptr);
    VCrossList* grid = dlg->List(0);
    TypeAt(grid, 1, 1, {"L1", "0", "0", "0"});
    TypeAt(grid, 2, 1, {"I2", "5", "5"});
    TypeAt(grid, 3, 1, {"L2", "5", "-5"});
    p.Press(*dlg, VCMDCALC_BTN_CALC);
    ASSERT_TRUE(dlg->Data().IsFound(CROSSLL_ROW_CROSS));
    FocusAt(grid, CROSSLL_ROW_CROSS, 2);
    QTest::keyClick(grid, Qt::Key_Delete);
    EXPECT_NEAR(dlg->Data().rows[CROSSLL_ROW_CROSS].x, 5, 1e-12);
    EXPECT_TRUE(dlg->Data().IsFound(CROSSLL_ROW_CROSS));
    FocusAt(grid, CROSSLL_ROW_LINE2, 3);
    QTest::keyClick(grid, Qt::Key_Delete);
    EXPECT_EQ(dlg->Data().rows[CROSSLL_ROW_LINE2].y, 0.0);
    EXPECT_FALSE(dlg->Data().IsFound(CROSSLL_ROW_CROSS));
    EXPECT_TRUE(IsRed(grid, CROSSLL_ROW_CROSS, 2));
    answer = IDYES;
    p.Press(*dlg, VCMDCALC_BTN_CANCEL);
    boxes.clear();
}

// 交点計算(円と直線)連続 from 20260: a base circle and two lines, one by CTRL+click; an edit of a line
// after 計算 turns the results red, and 確定 computes again before it registers the points.
TEST_F(CrossEndToEnd, ChainedCircleLinesFromCommandToReopenedFigure)
{
    Program p = Prog();
    ASSERT_NE(p.frame, nullptr);
    VCmdCalcCmd* cmd = nullptr;
    auto* dlg = p.Open<CmdCrossLC2Dlg>(20260, nullptr, &cmd);
    ASSERT_NE(dlg, nullptr);
    VCrossList* base = dlg->List(0);
    VCrossList* list = dlg->List(1);
    TypeAt(base, 0, 1, {"O", "0", "0", "5"});
    FocusAt(list, 0, 1);
    p.Click(cmd, VPt{10, 3}, VK_CONTROL);
    EXPECT_EQ(dlg->Data().rows.At(0)->x, 10.0);
    EXPECT_EQ(list->GetCurRec(), 1);
    // The first line by its direction; Return runs on through the result rows, each made as the
    // cursor reaches it.
    TypeAt(list, 1, 1, {"S1"});
    TypeAt(list, 1, 2, {"-10", "3", "0", "P1", "", "P2", ""});
    EXPECT_TRUE(dlg->Data().IsByDir(0));
    EXPECT_EQ(dlg->Data().rows.At(3)->name, CString("P2"));
    EXPECT_EQ(list->GetCurRec(), 4);
    // The second line's IP by a CTRL+click on a result row: the pick goes on to the next IP row.
    FocusAt(list, 3, 1);
    p.Click(cmd, VPt{0, 10}, VK_CONTROL);
    EXPECT_EQ(dlg->Data().rows.At(4)->y, 10.0);
    TypeAt(list, 5, 1, {"S2"});
    TypeAt(list, 5, 2, {"0", "-10", "", "P3", "", "P4"});
    EXPECT_EQ(dlg->Data().rows.At(7)->name, CString("P4"));
    EXPECT_EQ(list->GetCnt(), dlg->Data().rows.Size());
    p.Press(*dlg, VCMDCALC_BTN_CALC);
    EXPECT_TRUE(boxes.empty());
    ASSERT_TRUE(dlg->Data().IsCalc());
    EXPECT_NEAR(dlg->Data().rows.At(2)->x, 4, 1e-12);
    EXPECT_NEAR(dlg->Data().rows.At(2)->value, 14, 1e-12);
    EXPECT_NEAR(dlg->Data().rows.At(6)->y, 5, 1e-12);
    EXPECT_NEAR(dlg->Data().rows.At(7)->y, -5, 1e-12);
    EXPECT_FALSE(IsRed(list, 2, 2));
    EXPECT_TRUE(p.Shot("CrossEndToEnd_chainedCircleLines", VPt{-9, -9}, VPt{13, 9}));

    // The first line (by direction) moved: its results turn red; 確定 computes them anew.
    TypeAt(list, 1, 3, {"-3"});
    EXPECT_FALSE(dlg->Data().IsCalc());
    EXPECT_TRUE(IsRed(list, 2, 2));
    p.Press(*dlg, VCMDCALC_BTN_OK);
    EXPECT_EQ(p.view->GetCmdEventNum(), 0);
    ASSERT_NE(p.Point("P1"), nullptr);
    EXPECT_NEAR(p.Point("P1")->pt.y, -3, 1e-12);
    EXPECT_NEAR(p.Point("P1")->pt.x, 4, 1e-12);
    EXPECT_NE(p.Point("P4"), nullptr);
    EXPECT_NE(p.Point("O"), nullptr);
    EXPECT_NE(p.Point("S2"), nullptr);
    ASSERT_NE(p.Stored(260), nullptr);
    EXPECT_EQ(p.frame->GetCalcWork()->GetNum(), 1);

    // A second calculation takes the stored P3 as its circle's centre by SHIFT+click.
    dlg = p.Open<CmdCrossLC2Dlg>(20260, nullptr, &cmd);
    ASSERT_NE(dlg, nullptr);
    FocusAt(dlg->List(0), 0, 1);
    p.Click(cmd, VPt{0.1, 4.8}, VK_SHIFT);
    EXPECT_EQ(dlg->Data().circle.name, CString("P3"));
    EXPECT_NEAR(dlg->Data().circle.y, 5, 1e-12);
    p.Press(*dlg, VCMDCALC_BTN_CANCEL);

    QTemporaryDir dir;
    SaveAndReopen(p, dir.filePath("chain.vcd"));
    VGdbRec* rec = p.Stored(260);
    ASSERT_NE(rec, nullptr);
    dlg = p.Open<CmdCrossLC2Dlg>(20260, rec, &cmd);
    ASSERT_NE(dlg, nullptr);
    EXPECT_TRUE(dlg->Data().IsCalc());
    EXPECT_EQ(dlg->List(1)->GetCnt(), 8);
    EXPECT_FALSE(IsRed(dlg->List(1), 2, 2));
    Reports(p, dlg->Data(), "CrossEndToEnd_lc2Sheet", "交点,P1,4.000,-3.000,,14.000\r\n", "14.000");
    TypeAt(dlg->List(0), 0, 4, {"6"});
    EXPECT_TRUE(IsRed(dlg->List(1), 2, 2));
    // Rows typed since the calculation was opened: 取消 asks first, and yes drops them.
    answer = IDYES;
    p.Press(*dlg, VCMDCALC_BTN_CANCEL);
    answer = IDOK;
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, CString("入力したデータは保存されません。取消してよろしいですか。"));
    boxes.clear();
    EXPECT_GT(RebuiltFigure(p, 20260, rec), 0);
    EXPECT_TRUE(boxes.empty());
}

// 交点計算(直線)連続 from 20259: the base line by CTRL+clicks, the lines typed; a row inserted and
// deleted keeps the grid and the rows in step; a line without length is reported.
TEST_F(CrossEndToEnd, ChainedLinesFromCommandToReopenedFigure)
{
    Program p = Prog();
    ASSERT_NE(p.frame, nullptr);
    VCmdCalcCmd* cmd = nullptr;
    auto* dlg = p.Open<CmdCrossLL2Dlg>(20259, nullptr, &cmd);
    ASSERT_NE(dlg, nullptr);
    VCrossList* base = dlg->List(0);
    VCrossList* list = dlg->List(1);
    FocusAt(base, 0, 1);
    p.Click(cmd, VPt{10, 0}, VK_CONTROL);
    EXPECT_EQ(base->GetCurRec(), 1);
    p.Click(cmd, VPt{0, 0}, VK_CONTROL);
    TypeAt(base, 1, 1, {"B"});
    TypeAt(list, 0, 1, {"I1"});
    TypeAt(list, 0, 2, {"5", "5"});
    TypeAt(list, 1, 1, {"S1"});
    TypeAt(list, 1, 2, {"5", "-5", "", "X1"});
    EXPECT_EQ(dlg->Data().rows.At(2)->name, CString("X1"));
    p.Press(*dlg, VCMDCALC_BTN_CALC);
    EXPECT_TRUE(boxes.empty());
    ASSERT_TRUE(dlg->Data().IsSolved(2));
    EXPECT_NEAR(dlg->Data().rows.At(2)->x, 5, 1e-12);
    EXPECT_NEAR(dlg->Data().rows.At(2)->value, 5, 1e-12);

    // A row inserted at the top: every row moves one kind on, the results go stale.
    FocusAt(list, 0, 1);
    dlg->OnListCommand(VCMD_ROW_INSERT);
    EXPECT_EQ(dlg->Data().rows.Size(), list->GetCnt());
    EXPECT_EQ(dlg->Data().rows.At(1)->name, CString("I1"));
    EXPECT_FALSE(dlg->Data().IsCalc());
    FocusAt(list, 0, 1);
    list->SetSelect(0, -1);
    dlg->OnListCommand(VCMD_ROW_DELETE);
    EXPECT_EQ(dlg->Data().rows.Size(), list->GetCnt());
    EXPECT_EQ(dlg->Data().rows.At(2)->name, CString("X1"));
    // A second line whose base point is its IP: 計算 tells so.
    TypeAt(list, 2, 1, {"", "", "0", "0", "", "0", "0"});
    ASSERT_EQ(dlg->Data().rows.Size(), 5);
    p.Press(*dlg, VCMDCALC_BTN_CALC);
    ASSERT_EQ(boxes.size(), 1u);
    boxes.clear();
    EXPECT_TRUE(dlg->Data().IsSolved(2));
    EXPECT_TRUE(p.Shot("CrossEndToEnd_chainedLines", VPt{-3, -8}, VPt{12, 8}));
    // 確定 computes again first, and says again which line has no intersection.
    p.Press(*dlg, VCMDCALC_BTN_OK);
    EXPECT_EQ(boxes.size(), 1u);
    boxes.clear();
    EXPECT_EQ(p.view->GetCmdEventNum(), 0);
    ASSERT_NE(p.Point("X1"), nullptr);
    EXPECT_NEAR(p.Point("X1")->pt.x, 5, 1e-12);
    EXPECT_NE(p.Point("B"), nullptr);
    VGdbRec* rec = p.Stored(259);
    ASSERT_NE(rec, nullptr);

    QTemporaryDir dir;
    SaveAndReopen(p, dir.filePath("chain.vcd"));
    rec = p.Stored(259);
    ASSERT_NE(rec, nullptr);
    dlg = p.Open<CmdCrossLL2Dlg>(20259, rec, &cmd);
    ASSERT_NE(dlg, nullptr);
    EXPECT_TRUE(dlg->Data().IsSolved(2));
    Reports(p, dlg->Data(), "CrossEndToEnd_ll2Sheet", "交点,X1,5.000,0.000,,5.000\r\n", "5.000");
    p.Press(*dlg, VCMDCALC_BTN_CANCEL);
    EXPECT_GT(RebuiltFigure(p, 20259, rec), 0);
    EXPECT_TRUE(boxes.empty());

    // The block cut short: the calculation is not opened, the user is told, the record is kept.
    const BYTE* data = rec->GetUserDataPtr(VCALC_KEY_DATA);
    ASSERT_NE(data, nullptr);
    const std::vector<BYTE> cut(data, data + rec->GetUserDataSize(VCALC_KEY_DATA) - 3);
    rec->SetUserData(VCALC_KEY_DATA, cut.data(), static_cast<DWORD>(cut.size()));
    EXPECT_EQ(p.Open<CmdCrossLL2Dlg>(20259, rec, &cmd), nullptr);
    EXPECT_EQ(p.view->GetCmdEventNum(), 0);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, CString("計算データを読み込めません。データが壊れています。"));
    boxes.clear();
    ASSERT_EQ(rec->GetUserDataSize(VCALC_KEY_DATA), static_cast<DWORD>(cut.size()));
    EXPECT_TRUE(std::equal(cut.begin(), cut.end(), rec->GetUserDataPtr(VCALC_KEY_DATA)));
}
