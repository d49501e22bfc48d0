// The calculation frame as a new calculation meets it: the test plug-in writes only its rows, its
// computation, its figure and its report tables, and the frame's command and panel do the rest
// (typing into the grid, 計算, the reports, 確定 with its points and undo job, the row commands).

#include "CMemFile.h"
#include "CmdCalcBaseList.h"
#include "VCBuff.h"
#include "VCElm.h"
#include "VCadZahyo.h"
#include "VCalcGrid.h"
#include "VCalcSheet.h"
#include "VChooser.h"
#include "VCmdCalcCmd.h"
#include "VCmdIds.h"
#include "VGdbTbl.h"
#include "VLEdit.h"
#include "VMessageBox.h"
#include "VPoint.h"
#include "VString.h"
#include "VSurvCompCalcEntry.h"
#include "VSurvCompDocFixture.h"
#include "VSurvCompEntryFixture.h"
#include "VTestWindows.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace {

struct FrameFixture {
    VSurvCompEntryDoc d;
    std::unique_ptr<VCmdCalcCmd> cmd;
    std::vector<VMessageBoxRequest> boxes;
    VMessageBoxHandler previous;
    VFileChooserHandler previousChooser;

    FrameFixture()
    {
        // Every file chooser is cancelled.
        previousChooser = VSetFileChooserHandler([](const VFileChooserRequest&, CString*) { return 0; });
        previous = VSetMessageBoxHandler([this](const VMessageBoxRequest& r) {
            boxes.push_back(r);
            return IDOK;
        });
        VCadOpsEvent* made = nullptr;
        VSurvCompCallCalcEntry(&d.man, &d.commands, VSURVCOMPTEST_CMDID, VSURVCOMP_ENTRY_NEW, 0, &made);
        cmd.reset(dynamic_cast<VCmdCalcCmd*>(made));
        if (!cmd) return;
        cmd->Begin();
        Panel().resize(560, 640);
        Panel().show();
    }
    ~FrameFixture()
    {
        if (cmd) cmd->End();
        cmd.reset();
        VSetMessageBoxHandler(previous);
        VSetFileChooserHandler(previousChooser);
    }
    VCmdCalcPanelDlg& Panel() const { return cmd->GetPanel(); }
    VSurvCompTestCalc& Elm() const { return static_cast<VSurvCompTestCalc&>(Panel().CalcElm()); }
    CmdCalcBaseList* Grid() const { return Panel().GetGrid(0); }
    void Press(UINT id) { dynamic_cast<QAbstractButton*>(Panel().GetDlgItem(static_cast<int>(id)))->click(); }
    void Row(int row, const char* name, const char* x, const char* y)
    {
        if (row >= Grid()->GetCnt()) Grid()->AddRec(row + 1 - Grid()->GetCnt());
        Grid()->SetItemText(row, 1, name);
        Grid()->SetItemText(row, 2, x);
        Grid()->SetItemText(row, 3, y);
    }
    std::string Csv() const
    {
        CMemFile f;
        EXPECT_EQ(Elm().OutputCSV(&f), 1);
        return std::string(f.Bytes().begin(), f.Bytes().end());
    }
};

} // namespace

TEST(VCmdCalcFrame, ComputeReportAndConfirmThroughTheFrame)
{
    FrameFixture f;
    ASSERT_TRUE(f.cmd);
    ASSERT_NE(f.Grid(), nullptr);
    f.Row(0, "A", "0", "0");
    f.Row(1, "B", "3", "4");
    f.Row(2, "C", "3", "10");
    EXPECT_EQ(f.Csv(),
              "試験計算\r\n\r\n点名,X座標,Y座標,累加距離\r\nA,0.000,0.000\r\nB,3.000,4.000\r\nC,3.000,10.000\r\n");
    f.Press(VCMDCALC_BTN_CALC);
    ASSERT_EQ(f.Elm().along.size(), 3u);
    EXPECT_NEAR(f.Elm().along[2], 11.0, 1e-12);
    VSetDlgItemText(&f.Panel(), VCMDCALC_ID_NAME, "鎖");
    f.Press(VCMDCALC_BTN_CSV); // the name goes into the element; the chooser is cancelled
    EXPECT_EQ(f.Csv(), "鎖\r\n\r\n点名,X座標,Y座標,累加距離\r\nA,0.000,0.000,0.000\r\nB,3.000,4.000,5.000\r\n"
                       "C,3.000,10.000,11.000\r\n");

    // The printed sheet is the plug-in's one form, widened for its names.
    VCalcSheet sheet;
    ASSERT_EQ(f.Elm().CreateCalcSheet(&sheet, 0, 0), 1);
    ASSERT_EQ(sheet.FormNum(), 1);
    EXPECT_EQ(sheet.forms[0].main, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(sheet.forms[0].records[2].back().text, CString("11.000"));
    EXPECT_TRUE(f.Panel().grab().save(VTestShotPath("VCmdCalcFrame_test_calc")));

    // 確定: the points into the table and the calculation into the calc block, as one undo step.
    VUndo* undo = f.d.calc->GetUndo();
    const int jobs = undo->GetUndoNum();
    f.Press(VCMDCALC_BTN_OK);
    EXPECT_TRUE(f.boxes.empty());
    ASSERT_EQ(f.d.work.GetNum(), 1);
    EXPECT_EQ(f.d.work.GetRec(0)->GetName(), CString("鎖"));
    VCadZahyo table;
    table.Init(f.d.cdb());
    ASSERT_GE(table.NameToIdx("C"), 0);
    EXPECT_NEAR(table.GetPt(table.NameToIdx("C"))->pt.y, 10.0, 1e-12);
    EXPECT_EQ(undo->GetUndoNum(), jobs + 1);
    undo->ExecuteUndo(nullptr);
    table.Init(f.d.cdb());
    EXPECT_LT(table.NameToIdx("C"), 0);
    EXPECT_FALSE(f.d.work.GetRec(0)->IsOKRec());
}

namespace {

// Types each text into the grid's cell under the cursor and presses Return.
void Type(CmdCalcBaseList* grid, int row, int column, std::initializer_list<const char*> texts)
{
    QApplication::setActiveWindow(grid->window());
    grid->setFocus();
    grid->SetCurPos(row, column);
    for (const char* t : texts) {
        for (const char* c = t; *c; ++c) QTest::keyClick(QApplication::focusWidget(), *c);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
}

// The CSV that the CSV button writes, read back; empty when nothing was written.
std::string CsvOfButton(FrameFixture& f, const QString& path, int* asked)
{
    QFile::remove(path);
    VFileChooserHandler before = VSetFileChooserHandler([&](const VFileChooserRequest&, CString* out) {
        ++*asked;
        *out = VPathFromNative(QFile::encodeName(path).toStdString());
        return 1;
    });
    f.Panel().RunButton(VCMDCALC_BTN_CSV);
    VSetFileChooserHandler(before);
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

} // namespace

// A value typed after 計算 is what the next CSV and 確定 give, also with the cell's editor still
// open; a computation that fails stops both, with its own message, and nothing is written.
TEST(VCmdCalcFrame, OutputsComputeAgainFromWhatThePanelShows)
{
    FrameFixture f;
    ASSERT_TRUE(f.cmd);
    f.Panel().activateWindow();
    Type(f.Grid(), 0, 1, {"A", "0", "0", "B", "3", "4", "C", "3", "10"});
    ASSERT_GE(f.Elm().pts.size(), 3u);
    EXPECT_TRUE(f.Panel().IsStale());
    f.Press(VCMDCALC_BTN_CALC);
    EXPECT_FALSE(f.Panel().IsStale());
    ASSERT_GE(f.Elm().along.size(), 3u);

    // C's Y typed anew and the editor left open: the CSV takes it and computes again.
    f.Grid()->setFocus();
    f.Grid()->SetCurPos(2, 3);
    QTest::keyClick(QApplication::focusWidget(), '2');
    QTest::keyClick(QApplication::focusWidget(), '2');
    ASSERT_NE(f.Grid()->GetEditBox(), nullptr);
    EXPECT_TRUE(f.Grid()->GetEditBox()->isVisible());
    EXPECT_TRUE(f.Panel().IsStale());
    QTemporaryDir dir;
    int asked = 0;
    const std::string csv = CsvOfButton(f, dir.filePath("a.csv"), &asked);
    EXPECT_EQ(asked, 1);
    EXPECT_NE(csv.find("C,3.000,22.000,23.000"), std::string::npos) << csv;
    EXPECT_FALSE(f.Panel().IsStale());

    // An input no computation takes: the calculation says so, no file is asked for or written.
    Type(f.Grid(), 1, 1, {"NG"});
    f.boxes.clear();
    asked = 0;
    EXPECT_EQ(CsvOfButton(f, dir.filePath("b.csv"), &asked), std::string());
    EXPECT_EQ(asked, 0);
    ASSERT_EQ(f.boxes.size(), 1u);
    EXPECT_EQ(f.boxes[0].text, CString("NGの点は計算できません。"));
    f.boxes.clear();
    f.Press(VCMDCALC_BTN_OK);
    ASSERT_EQ(f.boxes.size(), 1u);
    EXPECT_EQ(f.boxes[0].text, CString("NGの点は計算できません。"));
    EXPECT_EQ(f.d.work.GetNum(), 0);

    // Named right again: 確定 computes and stores what the grid shows.
    Type(f.Grid(), 1, 1, {"B"});
    f.boxes.clear();
    f.Press(VCMDCALC_BTN_OK);
    EXPECT_TRUE(f.boxes.empty());
    ASSERT_EQ(f.d.work.GetNum(), 1);
    VCadZahyo table;
    table.Init(f.d.cdb());
    ASSERT_GE(table.NameToIdx("C"), 0);
    EXPECT_NEAR(table.GetPt(table.NameToIdx("C"))->pt.y, 22.0, 1e-12);
}

// Nothing but the output buttons leaves the results as they are: a pick in the view, a row
// command and a rounding change make them stale as typing does.
TEST(VCmdCalcFrame, PicksRowCommandsAndRoundingMakeResultsStale)
{
    FrameFixture f;
    ASSERT_TRUE(f.cmd);
    f.Row(0, "A", "0", "0");
    f.Row(1, "B", "3", "4");
    f.Press(VCMDCALC_BTN_CALC);
    ASSERT_FALSE(f.Panel().IsStale());
    f.Press(VCMDCALC_BTN_HTML);
    EXPECT_FALSE(f.Panel().IsStale());
    f.Panel().SetRowFromClick(VPt{1.0, 2.0});
    EXPECT_TRUE(f.Panel().IsStale());
    f.Press(VCMDCALC_BTN_CALC);
    f.Grid()->SetCurPos(0, 1);
    f.Panel().OnListCommand(VCMD_ROW_DELETE);
    EXPECT_TRUE(f.Panel().IsStale());
    f.Press(VCMDCALC_BTN_CALC);
    f.cmd->OnCmdMessage(VCMD_MSG_ROUNDING, 0, 0);
    EXPECT_TRUE(f.Panel().IsStale());
}

// The row commands reach the grid that took the focus last, and the frame enables them only where
// that grid has rows to act on.
TEST(VCmdCalcFrame, RowCommandsActOnTheActiveGrid)
{
    FrameFixture f;
    ASSERT_TRUE(f.cmd);
    CCmdUI del(VCMD_ROW_DELETE);
    del.m_bEnabled = FALSE;
    f.cmd->OnUpdateViewCommand(&del);
    EXPECT_FALSE(del.m_bEnabled); // no rows: the base decides, and it does not enable
    f.Row(0, "A", "0", "0");
    f.Row(1, "B", "1", "0");
    f.Grid()->setFocus();
    f.Grid()->SetCurPos(0, 1);
    f.cmd->OnUpdateViewCommand(&del);
    EXPECT_TRUE(del.m_bEnabled);
    f.cmd->OnViewCommand(VCMD_ROW_DELETE);
    ASSERT_EQ(f.Elm().pts.size(), 1u);
    EXPECT_EQ(f.Elm().pts[0].name, CString("B"));
    f.cmd->OnViewCommand(VCMD_ROW_INSERT);
    EXPECT_EQ(f.Elm().pts.size(), 2u);
    EXPECT_EQ(f.Panel().OnListCommand(12345), 0);

    // A plain click picks the nearest row; a CTRL+click fills the current one.
    f.Panel().SelectNearestRow(VPt{0.9, 0.1});
    EXPECT_EQ(f.Grid()->GetCurRec(), 1);
}

// A panel's grids stand in grid order by the places they were added at, whatever the order of
// their controls in the template: the first in that order takes the row commands until another
// grid takes the focus, and the last fills the height left below it.
TEST(VCmdCalcFrame, GridsStandInTheirPlacesWhateverTheTemplateOrder)
{
    constexpr DWORD kGrid = VDS_TABSTOP | VDS_BORDER | VDS_REPORT;
    static const VDlgItem items[] = {
        {3002, VDlgKind::Custom, 7, 110, 200, 40, nullptr, kGrid},
        {3000, VDlgKind::Custom, 7, 10, 200, 40, nullptr, kGrid},
        {3001, VDlgKind::Custom, 7, 60, 200, 40, nullptr, kGrid},
    };
    static const VDlgTemplate tpl = VMakeDlgTemplate(220, 200, nullptr, "MS UI Gothic", 10, 0, items);
    struct Dlg : VCmdCalcPanelDlg {
        Dlg() : VCmdCalcPanelDlg(tpl, std::make_unique<VSurvCompTestCalc>()) {}
        QWidget* CreateCustomControl(const VDlgItem& item, QWidget* parent) override
        {
            auto* grid = AddGrid(new VCalcGrid(this, parent), item.id - 3000);
            grid->setObjectName(QString::number(item.id));
            return grid;
        }
        int OnCompute() override { return 1; }
    } dlg;
    ASSERT_TRUE(dlg.Create());
    ASSERT_EQ(dlg.GetGridNum(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(dlg.GetGrid(i)->objectName(), QString::number(3000 + i));
    EXPECT_EQ(dlg.GetActiveGrid(), dlg.GetGrid(0));
    const QRect last = dlg.GetGrid(2)->geometry(), middle = dlg.GetGrid(1)->geometry();
    EXPECT_EQ(last.top() + last.height() + last.left(), dlg.height());
    EXPECT_LT(middle.top() + middle.height(), last.top());
    dlg.DestroyWindow();
}

// In its pane the panel takes the pane's size, but never less than its template (the pane then
// scrolls over it), and the last grid fills the width and the height left below it.
TEST(VCmdCalcFrame, PanelAndGridsFollowThePane)
{
    FrameFixture f;
    ASSERT_TRUE(f.cmd);
    QWidget pane;
    f.Panel().setParent(&pane);
    pane.resize(900, 700);
    pane.show();
    const QSize least = f.Panel().minimumSize();
    EXPECT_GT(least.width(), 100);
    EXPECT_GT(least.height(), 100);
    for (const QSize asked : {QSize(900, 700), QSize(100, 80)}) {
        f.Panel().setGeometry(QRect(QPoint(0, 0), asked));
        QApplication::processEvents();
        const QSize size = asked.expandedTo(least);
        EXPECT_EQ(f.Panel().size(), size);
        const QRect g = f.Grid()->geometry();
        EXPECT_EQ(g.left() + g.width() + g.left(), size.width());
        EXPECT_EQ(g.top() + g.height() + g.left(), size.height());
    }
    // The panel belongs to its command, not to the stand-in pane.
    f.Panel().setParent(nullptr);
}

// A record that has no cells still takes its row, so the texts stay in the rows the frame lines
// were drawn for.
TEST(VCmdCalcFrame, SheetRecordWithoutCellsKeepsItsRow)
{
    struct Gap : VSurvCompTestCalc {
        int CreateCalcSheet(VCalcSheet* sheet, int form, int shapeOnly) override
        {
            const int ok = VSurvCompTestCalc::CreateCalcSheet(sheet, form, shapeOnly);
            if (!shapeOnly) sheet->forms[0].records[1].clear();
            return ok;
        }
    };
    VSurvCompDoc d;
    Gap e;
    e.pts = {{"A", 0, 0}, {"B", 3, 4}, {"C", 3, 10}};
    VCmdCalcPrintListJkn jkn = *d.man.GetCalcPrintListJkn();
    e.InitListForm(nullptr);
    e.HeightToListFormColSize(&jkn, jkn.rowHeight);
    VCBuff pages;
    ASSERT_EQ(e.CreateVGdbRecPrintList(VRect(0, 0, 297, 210), &pages, &jkn), 1);
    ASSERT_EQ(pages.GetNum(), 1);
    std::map<std::string, double> y;
    const auto* page = static_cast<const VGdbTbl*>(pages.Get(0));
    for (int k = 0; k < page->GetDataNum(); ++k)
        if (const auto* el = dynamic_cast<const VCElm*>(page->GetData(k)))
            if (const auto* s = dynamic_cast<const VString*>(el->GetVShape())) y[s->text.GetString()] = s->p1.y;
    ASSERT_TRUE(y.count("A") && y.count("C"));
    EXPECT_FALSE(y.count("B"));
    EXPECT_NEAR(y["A"] - y["C"], 2 * jkn.rowHeight, 1e-9);
}

// A cell for a column its form lacks is a builder's fault: the record keeps it, the sheet names it
// and is not printed, so the fault shows instead of losing the value.
TEST(VCmdCalcFrame, SheetCellOutsideItsFormFailsTheSheet)
{
    VCalcSheetCells cells;
    cells.Add(-1, VCALCSHEET_NUMBER, "12.5");
    cells.Add(0, VCALCSHEET_NUMBER, "");
    ASSERT_EQ(cells.v.size(), 1u);
    struct Astray : VSurvCompTestCalc {
        int col = 0;
        int CreateCalcSheet(VCalcSheet* sheet, int form, int shapeOnly) override
        {
            const int ok = VSurvCompTestCalc::CreateCalcSheet(sheet, form, shapeOnly);
            if (!shapeOnly) sheet->Add(0, 0, col, VCALCSHEET_NUMBER, "9.9");
            return ok;
        }
    };
    VSurvCompDoc d;
    Astray e;
    e.pts = {{"A", 0, 0}, {"B", 3, 4}};
    VCalcSheet shape;
    ASSERT_EQ(e.CreateCalcSheet(&shape, 0, 1), 1);
    const int cols = shape.ColNum(0);
    for (int col : {-1, cols, cols - 1}) {
        e.col = col;
        VCalcSheet sheet;
        ASSERT_EQ(e.CreateCalcSheet(&sheet, 0, 0), 1);
        const VCalcSheetCell* stray = sheet.Stray();
        VCmdCalcPrintListJkn jkn = *d.man.GetCalcPrintListJkn();
        e.InitListForm(nullptr);
        e.HeightToListFormColSize(&jkn, jkn.rowHeight);
        VCBuff pages;
        e.CreateVGdbRecPrintList(VRect(0, 0, 297, 210), &pages, &jkn);
        const bool inside = col == cols - 1;
        EXPECT_EQ(stray == nullptr, inside) << col;
        if (stray) {
            EXPECT_EQ(stray->col, col);
        }
        // Printed, the sheet's records are the table's rows; refused, only the title block is left.
        int texts = 0;
        for (int p = 0; p < pages.GetNum(); ++p)
            for (int k = 0; k < static_cast<const VGdbTbl*>(pages.Get(p))->GetDataNum(); ++k) ++texts;
        EXPECT_EQ(texts > 2, inside) << col << ": " << texts << " records";
        pages.Clear(1);
    }
}

// A text too wide for its column widens the whole group that holds the column, even one that is
// not side by side; a column of no group widens alone, a row label and a narrow text not at all.
TEST(VCmdCalcFrame, SheetCellsWidenTheirGroup)
{
    VCalcSheet sheet;
    sheet.unit = 0.5;
    sheet.forms.assign(1, VCalcSheetForm());
    sheet.forms[0].baseWidths = {10, 10, 10, 10};
    const std::vector<std::vector<int>> groups = {{0, 2}};
    const double h = 2.0; // base columns of 10 h-units: 10 wide; a text of b bytes needs b + 1
    sheet.AddInGroups(0, 0, 2, VCALCSHEET_NUMBER, "1234567890123", groups);      // 14: columns 0 and 2
    sheet.AddInGroups(0, 0, 3, VCALCSHEET_NAME, "abcdefghijk", groups);          // 12: column 3 alone
    sheet.AddInGroups(0, 1, 1, VCALCSHEET_ROW, "a very long row label", groups); // no widening
    sheet.AddInGroups(0, 1, 0, VCALCSHEET_NUMBER, "12345678", groups);           // fits: no change
    EXPECT_EQ(sheet.CellText(0, 1, 1), CString("a very long row label"));
    const std::vector<std::vector<double>> w = sheet.Widths(h);
    ASSERT_EQ(w.size(), 1u);
    const std::vector<double> want = {14, 10, 14, 12};
    for (size_t c = 0; c < want.size(); ++c) EXPECT_NEAR(w[0][c], want[c], 1e-9) << c;
}

// A text that does not fit its test column widens every column of its group, over forms, and only
// those; a text that fits, or an empty one, widens nothing.
TEST(VCmdCalcFrame, SheetGroupNeedWidensColumnsOfSeveralForms)
{
    VCalcSheet sheet;
    sheet.unit = 1.0;
    sheet.forms.resize(2);
    sheet.forms[0].baseWidths = {2, 3, 3};
    sheet.forms[1].baseWidths = {3, 1};
    const std::vector<VCalcSheetCol> group = {{0, 1}, {1, 0}, {1, 5}};
    sheet.AddFit(0, 0, 1, VCALCSHEET_NUMBER, "12345", group); // (5 + 1) / 2 rows
    sheet.Need(group, {1, 0}, "12");
    sheet.Need(group, {0, 2}, "");
    const std::vector<std::vector<double>> w = sheet.Widths(1.0);
    EXPECT_EQ(w, (std::vector<std::vector<double>>{{2, 3, 3}, {3, 1}}));
    sheet.AddFit(1, 0, 0, VCALCSHEET_NUMBER, "1234567", group);
    EXPECT_EQ(sheet.Widths(2.0), (std::vector<std::vector<double>>{{4, 8, 6}, {8, 2}}));
    EXPECT_EQ(sheet.CellText(1, 0, 0), CString("1234567"));
}
