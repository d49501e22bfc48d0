// End to end through the real program, in-process: each perpendicular-foot command started from
// its command id; the grids filled by typing, by CTRL+click (the clicked position) and by
// SHIFT+click (a stored point); computed and confirmed; the feet in the point table and the
// calculation in the calc-work list; 取消 leaves the drawing as it was; reopened through the
// plug-in (operation 1), its figure rebuilt (operation 30); CSV, HTML and the printed figure and
// list forms as files read by independent readers.

#include "CMemFile.h"
#include "MainFrm.h"
#include "VCBuff.h"
#include "VCCdb.h"
#include "VCEx.h"
#include "VCMat.h"
#include "VCadApp.h"
#include "VCadCalcGrp.h"
#include "VCadDoc.h"
#include "VCadDocRect.h"
#include "VCadDraw.h"
#include "VCadOpsList.h"
#include "VCadPage.h"
#include "VCadTestFolders.h"
#include "VCadTestProgram.h"
#include "VCadView.h"
#include "VCadZahyo.h"
#include "VCmdCalcPrintJkn.h"
#include "VCmdIds.h"
#include "VGdbTbl.h"
#include "VGeom.h"
#include "VMatrix.h"
#include "VMessageBox.h"
#include "VPoint.h"
#include "VRect.h"
#include "VSurvCompCalcEntry.h"
#include "VSurvCompEndToEnd.h"
#include "VSurvCompHtmlReaders.h"
#include "VSurvCompOutputs.h"
#include "VSurvCompWork.h"
#include "VTestWindows.h"
#include "VTextCodec.h"
#include "VWinMsg.h"
#include "VertCmd.h"
#include "VertFixNames.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace vcadtest;

namespace {

// The program with the plug-in in its folder; every question is answered Yes.
class VertEndToEnd : public ProgramTest {
protected:
    VertEndToEnd() : ProgramTest(QStringLiteral(VPERPCALC_PLUGIN), QStringLiteral("VPerpCalc.so")) {}
    void SetUp() override
    {
        answer = IDYES;
        ProgramTest::SetUp();
    }

    VCCdb* Cdb() const { return frame->GetCadData()->GetPage(frame->GetCadData()->curPage)->cdb.get(); }
    // The dialog of the command started from its menu item (rec null) or reopened on a stored
    // calculation, as the calc-work list does; null when none runs.
    VVertDlg* Open(UINT id, VGdbRec* rec, VCmdCalcCmd** cmd)
    {
        if (rec) {
            view->CmdRun(id, VSURVCOMP_ENTRY_EDIT, reinterpret_cast<LPARAM>(rec), 0);
            Flush(view);
        } else {
            StartFromMenu(static_cast<int>(id));
        }
        *cmd = dynamic_cast<VCmdCalcCmd*>(Running());
        return *cmd ? dynamic_cast<VVertDlg*>(&(*cmd)->GetPanel()) : nullptr;
    }
    // A click in the view at a survey position: CTRL or SHIFT held as the key lock holds them.
    void Pick(VCmdCalcCmd* cmd, const VPt& user, int key = 0)
    {
        VPt paper = user;
        if (VCMat* mat = VCadGetCalcMat(Cdb())) VMatrixUP(paper, mat->GetVGMat());
        if (key) view->SetLockKey(key);
        cmd->OnMouseEvent(WM_LBUTTONDOWN, 0, paper, user);
        if (key) view->UnLockKey(key);
    }
    void Button(VCmdCalcPanelDlg& dlg, UINT id)
    {
        dynamic_cast<QAbstractButton*>(dlg.GetDlgItem(static_cast<int>(id)))->click();
        Flush(view);
    }
    int StoredNum(unsigned int type) const
    {
        int n = 0;
        VCBlk* blk = VCadGetCalcBlk(VCadGetCalcGrp(Cdb()));
        for (VGdbRec* r = blk ? blk->TopData() : nullptr; r; r = blk->NextData(r))
            if (r->IsOKRec() && r->TypeNo() == static_cast<int>(type)) ++n;
        return n;
    }
    VGdbRec* Stored(unsigned int type) const
    {
        VCBlk* blk = VCadGetCalcBlk(VCadGetCalcGrp(Cdb()));
        for (VGdbRec* r = blk ? blk->TopData() : nullptr; r; r = blk->NextData(r))
            if (r->IsOKRec() && r->TypeNo() == static_cast<int>(type)) return r;
        return nullptr;
    }
    const VPoint* Point(const char* name, int* number = nullptr)
    {
        table.Init(Cdb());
        const int idx = table.NameToIdx(name);
        if (number && idx >= 0) *number = static_cast<int>(table.GetPtNo(idx));
        return idx >= 0 ? table.GetPt(idx) : nullptr;
    }
    int PointNum()
    {
        table.Init(Cdb());
        return table.GetNum();
    }
    // The stored calculation's figure, rebuilt by the plug-in as the calculation framework asks it.
    int RebuiltFigure(UINT id, VGdbRec* rec)
    {
        return VSurvCompRebuiltFigure(&Man(), &frame->GetOpsList(VCADFRAME_CMN), id, rec);
    }

private:
    VCadZahyo table;
};

// Types texts into a grid from a cell on.
void TypeAt(VVertList* grid, int row, int column, std::initializer_list<const char*> texts)
{
    grid->setFocus();
    grid->SetCurPos(row, column);
    Cells(texts);
}

std::string SheetPdf(VSurvCompElm& e, VDocMgr* man, const QString& path) { return VSurvCompSheetPdfText(e, man, path); }

std::string FigurePdf(VSurvCompElm& e, VDocMgr* man, BYTE mode, const QString& path)
{
    return VSurvCompFigurePdfText(e, man, mode, path);
}

std::string Utf8(const char* cp932) { return VCp932ToUtf8(CString(cp932)); }

} // namespace

TEST_F(VertEndToEnd, ClothoidFromCommandToReopenedFigure)
{
    VCmdCalcCmd* cmd = nullptr;
    VVertDlg* dlg = Open(VCMD_CALC_VERTC, nullptr, &cmd);
    ASSERT_NE(dlg, nullptr);
    EXPECT_TRUE(boxes.empty());
    VVertData& e = dlg->Elm();
    VVertList* base = dlg->List(VERTLIST_BASE);
    VVertList* pts = dlg->List(VERTLIST_POINTS);

    TypeAt(dlg->List(VERTLIST_PARAM), 0, 0, {"20", "100"});
    EXPECT_NEAR(e.param, 100.0, 1e-9);
    EXPECT_NEAR(e.interval, 20.0, 1e-9);
    // The IP north of the start by a CTRL+click; the start and the end station typed.
    base->setFocus();
    base->SetCurPos(0, 1);
    Pick(cmd, VPt{50, 0}, VK_CONTROL);
    EXPECT_EQ(e.fix[VERT_FIX_IP].x, 50.0);
    EXPECT_EQ(base->GetCurRec(), VERT_FIX_START);
    TypeAt(base, VERT_FIX_START, 1, {"BP", "0+0", "0", "0"});
    TypeAt(base, VERT_FIX_END, 2, {"5+0"});
    // The points: the first typed, the second by a CTRL+click on the curve, the third behind the
    // start (no foot).
    TypeAt(pts, 0, 1, {"P1", "48.67518", "12.00299"});
    pts->setFocus();
    pts->SetCurPos(1, 1);
    Pick(cmd, VPt{20, 0.1333}, VK_CONTROL);
    EXPECT_EQ(pts->GetCurRec(), 2);
    TypeAt(pts, 2, 1, {"P3", "-5", "1"});
    // Return at the end of the last row opens an empty one.
    ASSERT_GE(e.rows.size(), 3u);
    EXPECT_EQ(e.rows[2].name, CString("P3"));
    Button(*dlg, VCMDCALC_BTN_CALC);
    EXPECT_TRUE(boxes.empty());
    ASSERT_TRUE(e.IsCalc());
    ASSERT_TRUE(e.rows[0].IsDone());
    EXPECT_NEAR(e.rows[0].dist, 50.0, 5e-5);
    EXPECT_NEAR(e.rows[0].fx, 49.92193, 5e-6);
    EXPECT_NEAR(e.rows[0].fy, 2.08101, 5e-6);
    EXPECT_NEAR(e.rows[0].offset, 10.0, 5e-5);
    EXPECT_EQ(e.rows[0].station, CString("2+10"));
    EXPECT_TRUE(e.rows[1].IsDone());
    EXPECT_FALSE(e.rows[2].IsDone());
    EXPECT_TRUE(e.IsEndShown());
    CString text;
    pts->GetItemText(0, 6, text);
    EXPECT_EQ(text, CString("10.000"));
    // A plain click near the second point selects its row.
    Pick(cmd, VPt{19.9, 0.2});
    EXPECT_EQ(pts->GetCurRec(), 1);
    QApplication::processEvents();
    EXPECT_TRUE(frame->grab().save(VTestShotPath("VertEndToEnd_clothoid")));

    const int before = PointNum();
    Button(*dlg, VCMDCALC_BTN_OK);
    EXPECT_EQ(view->GetCmdEventNum(), 0);
    EXPECT_TRUE(boxes.empty());
    int p1No = 0, footNo = 0;
    ASSERT_NE(Point("P1", &p1No), nullptr);
    const VPoint* foot = Point("№2+10", &footNo);
    ASSERT_NE(foot, nullptr);
    EXPECT_NEAR(foot->pt.x, 49.92193, 5e-6);
    EXPECT_NE(Point("№0"), nullptr); // the start by its station
    EXPECT_NE(Point("№5"), nullptr); // the end
    EXPECT_GT(PointNum(), before);
    VGdbRec* rec = Stored(VERT_ID_CLOTHOID);
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(frame->GetCalcWork()->GetNum(), 1);

    // 取消 of a new calculation leaves the drawing as it was.
    const int points = PointNum();
    dlg = Open(VCMD_CALC_VERTC, nullptr, &cmd);
    ASSERT_NE(dlg, nullptr);
    TypeAt(dlg->List(VERTLIST_POINTS), 0, 1, {"Q", "1", "1"});
    Button(*dlg, VCMDCALC_BTN_CALC);
    Button(*dlg, VCMDCALC_BTN_CANCEL);
    EXPECT_EQ(view->GetCmdEventNum(), 0);
    EXPECT_EQ(PointNum(), points);
    EXPECT_EQ(StoredNum(VERT_ID_CLOTHOID), 1);
    EXPECT_EQ(frame->GetCalcWork()->GetNum(), 1);

    // Reopened: the stored rows; the row keeps the projected point's number, not the foot's. A
    // SHIFT+click takes the stored foot point into a new row, which lies on the curve.
    dlg = Open(VCMD_CALC_VERTC, rec, &cmd);
    ASSERT_NE(dlg, nullptr);
    VVertData& r = dlg->Elm();
    ASSERT_GE(r.rows.size(), 3u);
    EXPECT_EQ(r.rows[0].name, CString("P1"));
    EXPECT_EQ(r.rows[0].number, p1No);
    EXPECT_NE(r.rows[0].number, footNo);
    EXPECT_TRUE(r.IsCalc());
    dlg->List(VERTLIST_POINTS)->setFocus();
    dlg->List(VERTLIST_POINTS)->SetCurPos(3, 1);
    Pick(cmd, VPt{49.92193, 2.08101}, VK_SHIFT);
    ASSERT_GE(r.rows.size(), 4u);
    EXPECT_EQ(r.rows[3].name, CString("№2+10"));
    Button(*dlg, VCMDCALC_BTN_CALC);
    ASSERT_TRUE(r.rows[3].IsDone());
    EXPECT_NEAR(r.rows[3].offset, 0.0, 1e-6);

    // The end row: its computed direction on kind 2; a name another point bears is taken once the
    // user agrees; an edit of the parameter leaves the end's values red until 計算.
    VVertList* rbase = dlg->List(VERTLIST_BASE);
    COLORREF colour = 0;
    ASSERT_EQ(rbase->GetItemBackColor(VERT_FIX_END, 5, &colour), 1);
    EXPECT_EQ(colour, GetCCBListBrushCol(2));
    rbase->GetItemText(VERT_FIX_END, 5, text);
    EXPECT_FALSE(text.IsEmpty());
    boxes.clear();
    TypeAt(rbase, VERT_FIX_END, 1, {"P1"});
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(r.fix[VERT_FIX_END].name, CString("P1"));
    boxes.clear();
    TypeAt(dlg->List(VERTLIST_PARAM), 0, 1, {"100"});
    EXPECT_FALSE(r.IsCalc());
    ASSERT_EQ(rbase->GetItemFontColor(VERT_FIX_END, 3, &colour), 1);
    EXPECT_EQ(colour, GetCCBListFontCol(0));
    Button(*dlg, VCMDCALC_BTN_CALC);
    EXPECT_TRUE(r.IsCalc());
    EXPECT_EQ(rbase->GetItemFontColor(VERT_FIX_END, 3, &colour), 0);

    // The reports of the reopened calculation.
    QTemporaryDir dir;
    const QString csv = dir.filePath("clo.csv");
    ASSERT_EQ(r.OutputCSV(Cp(csv), 0), 1);
    QFile f(csv);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const std::string csvText = f.readAll().toStdString();
    EXPECT_NE(csvText.find("P1,48.675,12.003,50.000,№2+10,10.000,49.922,2.081\r\n"), std::string::npos) << csvText;
    const VSurvCompHtmlReaders readers;
    // The page with its figure image beside it, as the HTML button writes them.
    const QString image = VTestShotPath("VertEndToEnd_cloHtml");
    ASSERT_EQ(r.OutputImage(Cp(image), 0, 0, 0), 1);
    EXPECT_GT(QFile(image).size(), 0);
    const QString page = dir.filePath("clo.html");
    ASSERT_EQ(r.OutputHtml(Cp(page), Cp(image), 0), 1);
    if (readers.Found()) {
        QFile h(page);
        ASSERT_TRUE(h.open(QIODevice::ReadOnly));
        const auto read = readers.Read(dir.filePath("clo2.html"), h.readAll().toStdString());
        EXPECT_EQ(read.lintExit, 0) << read.lintErrors;
        EXPECT_NE(read.utf8.find("VertEndToEnd_cloHtml.png"), std::string::npos);
        EXPECT_NE(read.utf8.find(Utf8("垂線計算(クロソイド)")), std::string::npos);
        EXPECT_NE(read.utf8.find("2+10"), std::string::npos);
    }
    const std::string sheet =
        SheetPdf(r, &view->m_docMgr, VTestShotPath("VertEndToEnd_cloSheet").replace(".png", ".pdf"));
    EXPECT_NE(sheet.find(Utf8("垂線計算(クロソイド)")), std::string::npos) << sheet;
    EXPECT_NE(sheet.find("49.922"), std::string::npos) << sheet;
    for (BYTE mode : {BYTE(0), BYTE(0x81)}) {
        SCOPED_TRACE(mode);
        const std::string fig =
            FigurePdf(r, &view->m_docMgr, mode,
                      VTestShotPath(mode ? "VertEndToEnd_cloFig81" : "VertEndToEnd_cloFig0").replace(".png", ".pdf"));
        EXPECT_NE(fig.find(Utf8("№2+10")), std::string::npos) << fig;
    }
    // Rows typed since the calculation was opened: 取消 asks first, and yes drops them.
    answer = IDYES;
    Button(*dlg, VCMDCALC_BTN_CANCEL);
    answer = IDOK;
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, CString("入力したデータは保存されません。取消してよろしいですか。"));
    boxes.clear();

    // Operation 30: the figure of the stored record, rebuilt.
    EXPECT_GT(RebuiltFigure(VCMD_CALC_VERTC, rec), 0);
    EXPECT_TRUE(boxes.empty());
}

// The line and the circle from their command ids: the worked examples typed, computed and
// confirmed; the circle's turn side from its radio buttons.
TEST_F(VertEndToEnd, LineAndCircleExamples)
{
    VCmdCalcCmd* cmd = nullptr;
    VVertDlg* dlg = Open(VCMD_CALC_VERTL, nullptr, &cmd);
    ASSERT_NE(dlg, nullptr);
    TypeAt(dlg->List(VERTLIST_BASE), VERT_FIX_START, 1, {"S", "3+12.5", "0", "0", "45"});
    EXPECT_TRUE(dlg->Elm().IsAngle());
    TypeAt(dlg->List(VERTLIST_POINTS), 0, 1, {"A1", "10", "0"});
    TypeAt(dlg->List(VERTLIST_POINTS), 1, 1, {"A2", "0", "10"});
    Button(*dlg, VCMDCALC_BTN_CALC);
    VVertData& l = dlg->Elm();
    ASSERT_TRUE(l.IsCalc());
    EXPECT_NEAR(l.rows[0].offset, -7.0711, 5e-5);
    EXPECT_NEAR(l.rows[1].offset, 7.0711, 5e-5);
    EXPECT_NEAR(l.rows[1].fx, 5.0, 1e-9);
    EXPECT_EQ(l.rows[0].station, CString("3+19.571")); // 72.5 + 7.0711
    Button(*dlg, VCMDCALC_BTN_OK);
    EXPECT_NE(Point("№3+12.5"), nullptr);
    EXPECT_NE(Point("№3+19.571"), nullptr);
    EXPECT_EQ(Point("S"), nullptr); // the start is named by its station
    EXPECT_EQ(StoredNum(VERT_ID_LINE), 1);
    EXPECT_GT(RebuiltFigure(VCMD_CALC_VERTL, Stored(VERT_ID_LINE)), 0);

    dlg = Open(VCMD_CALC_VERTA, nullptr, &cmd);
    ASSERT_NE(dlg, nullptr);
    VVertData& a = dlg->Elm();
    TypeAt(dlg->List(VERTLIST_BASE), VERT_FIX_START, 1, {"BC", "", "0", "0", "0"});
    TypeAt(dlg->List(VERTLIST_POINTS), 0, 1, {"C1", "100", "100"});
    TypeAt(dlg->List(VERTLIST_POINTS), 1, 1, {"C2", "0", "50"});
    Button(*dlg, VCMDCALC_BTN_CALC);
    ASSERT_TRUE(a.IsCalc());
    EXPECT_NEAR(a.rows[0].dist, 157.0796, 5e-5);
    EXPECT_NEAR(a.rows[0].offset, 0.0, 1e-9);
    EXPECT_NEAR(a.rows[1].offset, 50.0, 1e-9);
    dynamic_cast<QAbstractButton*>(dlg->GetDlgItem(VERTDLG_ID_LEFT))->click();
    EXPECT_TRUE(a.IsLeft());
    EXPECT_FALSE(a.IsCalc());
    TypeAt(dlg->List(VERTLIST_POINTS), 1, 2, {"0", "-50"});
    Button(*dlg, VCMDCALC_BTN_CALC);
    EXPECT_NEAR(a.rows[1].offset, -50.0, 1e-9);
    // A radius of zero: a message, nothing computed.
    TypeAt(dlg->List(VERTLIST_PARAM), 0, 1, {"0"});
    Button(*dlg, VCMDCALC_BTN_CALC);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_FALSE(a.IsCalc());
    boxes.clear();
    // 確定 computes again, says why it cannot, and stores nothing.
    Button(*dlg, VCMDCALC_BTN_OK);
    EXPECT_EQ(Point("C1"), nullptr);
    EXPECT_EQ(StoredNum(VERT_ID_CIRCLE), 0);
    EXPECT_EQ(boxes.size(), 1u);
    boxes.clear();
}

// The plug-in's entry answers its three commands with operations 0, 1, 30 and 31 and nothing else.
TEST(VertEntry, AnswersItsCommandsOnly)
{
    for (UINT c : {0u, 4u, 5u}) EXPECT_EQ(VVertCmdEntry(nullptr, c, 0, 0), nullptr) << c;
    for (UINT c : {1u, 2u, 3u}) {
        SCOPED_TRACE(c);
        std::unique_ptr<VCadOpsEvent> cmd(VVertCmdEntry(nullptr, c, 0, 0));
        EXPECT_NE(dynamic_cast<VCmdCalcCmd*>(cmd.get()), nullptr);
        EXPECT_EQ(VVertCmdEntry(nullptr, c, 2, 0), nullptr);
        EXPECT_EQ(VVertCmdEntry(nullptr, c, 40, 0), nullptr);
    }
}

// The grids as a surveyor types into them: a typed direction blanks and shades the IP's
// coordinates, a coordinate typed into the IP brings them back; a wildcard fills the point rows
// with every stored point it matches, the grid growing with them; a stored record whose block
// does not read is not opened for editing and stays as it was.
TEST_F(VertEndToEnd, GridsAndUnreadableRecords)
{
    VCmdCalcCmd* cmd = nullptr;
    VVertDlg* dlg = Open(VCMD_CALC_VERTL, nullptr, &cmd);
    ASSERT_NE(dlg, nullptr);
    VVertList* base = dlg->List(VERTLIST_BASE);
    TypeAt(base, VERT_FIX_IP, 1, {"IP", "10", "0"});
    TypeAt(base, VERT_FIX_START, 5, {"90"});
    EXPECT_TRUE(dlg->Elm().IsAngle());
    CString text;
    base->GetItemText(VERT_FIX_IP, 3, text);
    EXPECT_TRUE(text.IsEmpty());
    COLORREF colour = 0;
    ASSERT_EQ(base->GetItemBackColor(VERT_FIX_IP, 3, &colour), 1);
    EXPECT_EQ(colour, GetCCBListBrushCol(1));
    TypeAt(base, VERT_FIX_IP, 3, {"20"});
    EXPECT_FALSE(dlg->Elm().IsAngle());
    base->GetItemText(VERT_FIX_IP, 3, text);
    EXPECT_EQ(text, CString("20.000"));
    // Five stored points, then K* typed into row 1 of the points.
    VVertList* pts = dlg->List(VERTLIST_POINTS);
    for (int i = 0; i < 5; ++i) {
        CString name;
        name.Format("K%d", i + 1);
        TypeAt(pts, i, 1, {name.GetString(), std::to_string(i).c_str(), "5"});
    }
    Button(*dlg, VCMDCALC_BTN_CALC);
    Button(*dlg, VCMDCALC_BTN_OK);
    ASSERT_NE(Point("K5"), nullptr);
    dlg = Open(VCMD_CALC_VERTL, nullptr, &cmd);
    ASSERT_NE(dlg, nullptr);
    pts = dlg->List(VERTLIST_POINTS);
    TypeAt(pts, 0, 1, {"A0", "1", "1", "A1", "2", "2", "A2", "3", "3", "A3", "4", "4"});
    ASSERT_EQ(dlg->Elm().rows[3].name, CString("A3"));
    TypeAt(pts, 2, 1, {"K*"});
    ASSERT_GE(dlg->Elm().rows.size(), 7u);
    EXPECT_GE(pts->GetCnt(), 7);
    EXPECT_EQ(dlg->Elm().rows[1].name, CString("A1"));
    EXPECT_EQ(dlg->Elm().rows[2].name, CString("K1"));
    EXPECT_EQ(dlg->Elm().rows[6].name, CString("K5"));
    EXPECT_EQ(dlg->Elm().rows[6].x, 4.0);
    EXPECT_TRUE(dlg->Elm().rows[6].IsGiven());
    QApplication::processEvents();
    EXPECT_TRUE(frame->grab().save(VTestShotPath("VertEndToEnd_line")));
    Button(*dlg, VCMDCALC_BTN_CANCEL);

    VGdbRec* rec = Stored(VERT_ID_LINE);
    ASSERT_NE(rec, nullptr);
    const DWORD size = rec->GetUserDataSize(VCALC_KEY_DATA);
    std::vector<BYTE> cut(rec->GetUserDataPtr(VCALC_KEY_DATA), rec->GetUserDataPtr(VCALC_KEY_DATA) + size - 3);
    rec->SetUserData(VCALC_KEY_DATA, cut.data(), static_cast<DWORD>(cut.size()));
    boxes.clear();
    EXPECT_EQ(Open(VCMD_CALC_VERTL, rec, &cmd), nullptr);
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(rec->GetUserDataSize(VCALC_KEY_DATA), size - 3);
}

// The line, the circle and the clothoid typed and computed, then a point typed anew without 計算:
// the CSV button and 確定 hand on the feet of the points as they now stand.
TEST_F(VertEndToEnd, OutputsAfterAnEditGiveTheEditedPointsFeet)
{
    struct StaleCase {
        UINT id;
        void (*type)(VVertDlg&);
    };
    const StaleCase cases[] = {
        {VCMD_CALC_VERTL,
         [](VVertDlg& d) {
             TypeAt(d.List(VERTLIST_BASE), VERT_FIX_START, 1, {"S", "3+12.5", "0", "0", "45"});
             TypeAt(d.List(VERTLIST_POINTS), 0, 1, {"A1", "10", "0"});
             TypeAt(d.List(VERTLIST_POINTS), 1, 1, {"A2", "0", "10"});
         }},
        {VCMD_CALC_VERTA,
         [](VVertDlg& d) {
             TypeAt(d.List(VERTLIST_BASE), VERT_FIX_START, 1, {"BC", "", "0", "0", "0"});
             TypeAt(d.List(VERTLIST_POINTS), 0, 1, {"C1", "100", "100"});
             TypeAt(d.List(VERTLIST_POINTS), 1, 1, {"C2", "0", "50"});
         }},
        {VCMD_CALC_VERTC,
         [](VVertDlg& d) {
             TypeAt(d.List(VERTLIST_PARAM), 0, 0, {"20", "100"});
             TypeAt(d.List(VERTLIST_BASE), VERT_FIX_IP, 1, {"IP", "50", "0"});
             TypeAt(d.List(VERTLIST_BASE), VERT_FIX_START, 1, {"BP", "0+0", "0", "0"});
             TypeAt(d.List(VERTLIST_BASE), VERT_FIX_END, 2, {"5+0"});
             TypeAt(d.List(VERTLIST_POINTS), 0, 1, {"Q1", "48.67518", "12.00299"});
             TypeAt(d.List(VERTLIST_POINTS), 1, 1, {"Q2", "20", "0.1333"});
         }},
    };
    QTemporaryDir dir;
    for (const StaleCase& c : cases) {
        SCOPED_TRACE(c.id);
        VCmdCalcCmd* cmd = nullptr;
        VVertDlg* dlg = Open(c.id, nullptr, &cmd);
        ASSERT_NE(dlg, nullptr);
        c.type(*dlg);
        VSurvCompExpectOutputsFollowEdit(
            *dlg, [&] { TypeAt(dlg->List(VERTLIST_POINTS), 1, 2, {"3"}); }, dir.path());
        Flush(view);
        EXPECT_EQ(view->GetCmdEventNum(), 0);
    }
    for (const auto& b : boxes) ADD_FAILURE() << VCp932ToUtf8(b.text);
}

// The circle's turn set from code, without the click the frame watches for: the CSV button and
// 確定 still compute the feet for the new side first.
TEST_F(VertEndToEnd, TurnSetFromCodeStillComputesBeforeOutputs)
{
    VCmdCalcCmd* cmd = nullptr;
    VVertDlg* dlg = Open(VCMD_CALC_VERTA, nullptr, &cmd);
    ASSERT_NE(dlg, nullptr);
    TypeAt(dlg->List(VERTLIST_BASE), VERT_FIX_START, 1, {"BC", "", "0", "0", "0"});
    TypeAt(dlg->List(VERTLIST_POINTS), 0, 1, {"C1", "100", "100"});
    TypeAt(dlg->List(VERTLIST_POINTS), 1, 1, {"C2", "0", "50"});
    QTemporaryDir dir;
    VSurvCompExpectOutputsFollowEdit(
        *dlg, [&] { dynamic_cast<QAbstractButton*>(dlg->GetDlgItem(VERTDLG_ID_LEFT))->click(); }, dir.path());
    Flush(view);
    EXPECT_EQ(view->GetCmdEventNum(), 0);
    for (const auto& b : boxes) ADD_FAILURE() << VCp932ToUtf8(b.text);
}

// With point names stepping on, Return in an empty name cell types the name after the row above:
// on the fixed points a stored start after the IP and the end's new point after the start, on the
// points the next point, as does a row Return opens; a cell that holds a name keeps it, and with no
// stepping nothing is typed.
TEST_F(VertEndToEnd, EmptyNameCellsTakeTheNameAfterTheRowAbove)
{
    VCBlk* stored = VCadGetZahyoBlk(VCadGetCalcGrp(Cdb()));
    ASSERT_NE(stored, nullptr);
    const VPt ip{50.0, 0.0}, start{0.0, 0.0};
    stored->AddData(VCadCreateZahyo(1, "BP1", VCadGetCalcMatNo(Cdb()), &ip, nullptr, nullptr, nullptr));
    stored->AddData(VCadCreateZahyo(2, "BP2", VCadGetCalcMatNo(Cdb()), &start, nullptr, nullptr, nullptr));
    Man().GetCalcJkn()->ptNameStep = 1;
    VCmdCalcCmd* cmd = nullptr;
    VVertDlg* dlg = Open(VCMD_CALC_VERTC, nullptr, &cmd);
    ASSERT_NE(dlg, nullptr);
    VVertData& e = dlg->Elm();
    ASSERT_EQ(e.fix.size(), 3u);
    VVertList* base = dlg->List(VERTLIST_BASE);
    TypeAt(base, VERT_FIX_IP, 1, {"BP1"});
    ASSERT_STREQ(e.fix[VERT_FIX_IP].name.GetString(), "BP1");
    TypeAt(base, VERT_FIX_START, 1, {""});
    EXPECT_STREQ(e.fix[VERT_FIX_START].name.GetString(), "BP2");
    EXPECT_EQ(e.fix[VERT_FIX_START].x, 0.0);
    TypeAt(base, VERT_FIX_END, 1, {""});
    EXPECT_STREQ(e.fix[VERT_FIX_END].name.GetString(), "BP3");
    TypeAt(base, VERT_FIX_START, 1, {""});
    EXPECT_STREQ(e.fix[VERT_FIX_START].name.GetString(), "BP2");

    VVertList* pts = dlg->List(VERTLIST_POINTS);
    TypeAt(pts, 0, 1, {"P7", "1", "2"});
    ASSERT_GE(e.rows.size(), 2u);
    EXPECT_STREQ(e.rows[1].name.GetString(), "P8");
    TypeAt(pts, 1, 1, {"", "3", "4", "", "5", "6"});
    ASSERT_GE(e.rows.size(), 3u);
    EXPECT_STREQ(e.rows[1].name.GetString(), "P8");
    EXPECT_STREQ(e.rows[2].name.GetString(), "P9");
    EXPECT_EQ(e.rows[2].x, 5.0);

    Man().GetCalcJkn()->ptNameStep = 0;
    TypeAt(pts, 3, 1, {"Q1", "7", "8", ""});
    ASSERT_GE(e.rows.size(), 4u);
    EXPECT_STREQ(e.rows[3].name.GetString(), "Q1");
    EXPECT_TRUE(e.rows.size() <= 4u || e.rows[4].name.IsEmpty());
    for (const auto& b : boxes) ADD_FAILURE() << VCp932ToUtf8(b.text);
    Button(*dlg, VCMDCALC_BTN_CANCEL);
}

// The start's direction is a number cell, as its field says: a text that is no number is refused
// and changes nothing; a number is taken.
TEST_F(VertEndToEnd, StartDirectionTakesNumbersOnly)
{
    VCmdCalcCmd* cmd = nullptr;
    VVertDlg* dlg = Open(VCMD_CALC_VERTL, nullptr, &cmd);
    ASSERT_NE(dlg, nullptr);
    VVertData& e = dlg->Elm();
    VVertList* base = dlg->List(VERTLIST_BASE);
    TypeAt(base, VERT_FIX_START, VERTFIX_COL_ANGLE, {"45a"});
    EXPECT_EQ(e.fix[VERT_FIX_START].angle, 0.0);
    EXPECT_EQ(e.fix[VERT_FIX_START].flags & VERT_FIX_ANGLE, 0);
    Cells({"45"});
    EXPECT_NEAR(e.fix[VERT_FIX_START].angle, VGetPi(0.25), 1e-12);
}
