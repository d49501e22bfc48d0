// End to end through the real program, in-process: 杭計算(円) started from its command id, the
// curve typed, an extra station added in its window, computed and confirmed; the stakes in the
// point table; reopened (operation 1), an input changed and handed over by 転送 to 逆計算(単点),
// which opens with the recomputed stakes in order; the figure rebuilt (operation 30); CSV, HTML
// and the printed figure and list forms as files read by independent readers.
// 杭計算(直線) and 杭計算(クロソイド) the same way, handed over to 逆計算(連続).

#include "CCmdUI.h"
#include "KuiCmd.h"
#include "MainFrm.h"
#include "VCBuff.h"
#include "VCCdb.h"
#include "VCEx.h"
#include "VCMat.h"
#include "VCadApp.h"
#include "VCadCalcGrp.h"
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
#include "VMatrix.h"
#include "VMessageBox.h"
#include "VPoint.h"
#include "VRect.h"
#include "VSurvCompCalcEntry.h"
#include "VSurvCompEndToEnd.h"
#include "VSurvCompHtmlReaders.h"
#include "VSurvCompOutputs.h"
#include "VTestWindows.h"
#include "VTextCodec.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDockWidget>
#include <QFile>
#include <QProcess>
#include <QTabBar>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

using namespace vcadtest;

namespace {

std::vector<std::pair<QString, QString>> Plugins()
{
    std::vector<std::pair<QString, QString>> p{{QStringLiteral(VSTAKECALC_PLUGIN), QStringLiteral("VStakeCalc.so")}};
#ifdef VPOLYGONCALC_PLUGIN
    p.push_back({QStringLiteral(VPOLYGONCALC_PLUGIN), QStringLiteral("VPolygonCalc.so")});
#endif
    return p;
}

class KuiEndToEnd : public ProgramTest {
protected:
    KuiEndToEnd() : ProgramTest(Plugins()) {}
    void SetUp() override
    {
        answer = IDYES;
        ProgramTest::SetUp();
    }

    VCCdb* Cdb() const { return frame->GetCadData()->GetPage(frame->GetCadData()->curPage)->cdb.get(); }
    VCadOpsKuiA* Open(VGdbRec* rec)
    {
        if (rec) {
            view->CmdRun(VCMD_CALC_KUIA, VSURVCOMP_ENTRY_EDIT, reinterpret_cast<LPARAM>(rec), 0);
            Flush(view);
        } else {
            StartFromMenu(static_cast<int>(VCMD_CALC_KUIA));
        }
        return dynamic_cast<VCadOpsKuiA*>(Running());
    }
    void Button(VCmdCalcPanelDlg& dlg, UINT id)
    {
        dynamic_cast<QAbstractButton*>(dlg.GetDlgItem(static_cast<int>(id)))->click();
        Flush(view);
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
    VCadOpsKuiL* OpenLine(VGdbRec* rec)
    {
        if (rec) {
            view->CmdRun(VCMD_CALC_KUIL, VSURVCOMP_ENTRY_EDIT, reinterpret_cast<LPARAM>(rec), 0);
            Flush(view);
        } else {
            StartFromMenu(static_cast<int>(VCMD_CALC_KUIL));
        }
        return dynamic_cast<VCadOpsKuiL*>(Running());
    }
    VCadOpsKuiC* OpenClothoid(VGdbRec* rec)
    {
        if (rec) {
            view->CmdRun(VCMD_CALC_KUIC, VSURVCOMP_ENTRY_EDIT, reinterpret_cast<LPARAM>(rec), 0);
            Flush(view);
        } else {
            StartFromMenu(static_cast<int>(VCMD_CALC_KUIC));
        }
        return dynamic_cast<VCadOpsKuiC*>(Running());
    }
    VGdbRec* Stored(unsigned int type = KUI_ID_CIRCLE) const
    {
        VCBlk* blk = VCadGetCalcBlk(VCadGetCalcGrp(Cdb()));
        for (VGdbRec* r = blk ? blk->TopData() : nullptr; r; r = blk->NextData(r))
            if (r->IsOKRec() && r->TypeNo() == static_cast<int>(type)) return r;
        return nullptr;
    }
    const VPoint* Point(const char* name)
    {
        table.Init(Cdb());
        const int idx = table.NameToIdx(name);
        return idx >= 0 ? table.GetPt(idx) : nullptr;
    }
    int RebuiltFigure(VGdbRec* rec)
    {
        return VSurvCompRebuiltFigure(&Man(), &frame->GetOpsList(VCADFRAME_CMN), VCMD_CALC_KUIA, rec);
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

std::string Utf8(const char* cp932) { return VCp932ToUtf8(CString(cp932)); }

std::string FileText(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
}

} // namespace

TEST_F(KuiEndToEnd, CurveFromCommandToHandOverAndReopenedFigure)
{
    VCadOpsKuiA* cmd = Open(nullptr);
    ASSERT_NE(cmd, nullptr);
    EXPECT_TRUE(boxes.empty());
    CmdKuiADlg& dlg = cmd->GetDlg();
    KuiAData& e = dlg.Elm();
    TypeAt(dlg.List(KUILIST_PARAM), 0, 0, {"20", "20", "10", "10", "100"});
    EXPECT_DOUBLE_EQ(e.radius, 100.0);
    TypeAt(dlg.List(KUILIST_BASE), KUI_FIX_START, 1, {"BC", "3+5", "0", "0", "0"});
    EXPECT_TRUE(e.IsAngle());
    TypeAt(dlg.List(KUILIST_BASE), KUI_FIX_END, 1, {"EC", "13"});
    // The extra stations typed in their own window: one named, one by its station alone.
    ASSERT_TRUE(cmd->GetExtraDlg().IsCreated());
    VKuiList* extra = cmd->GetExtraDlg().GetList();
    ASSERT_NE(extra, nullptr);
    TypeAt(extra, 0, 1, {"P1", "4+10"});
    TypeAt(extra, 1, 2, {"12+5.5"});
    // Return on the last row opens an empty one, which takes no part.
    ASSERT_EQ(e.extras.size(), 3u);
    EXPECT_FALSE(e.extras[2].IsGiven());
    EXPECT_EQ(e.extras[0].name, CString("P1"));
    EXPECT_TRUE(e.extras[1].IsGiven());

    Button(dlg, VCMDCALC_BTN_CALC);
    EXPECT_TRUE(boxes.empty());
    ASSERT_TRUE(e.IsCalc());
    // 65 .. 260: 3+5, 4 .. 12, 13, and the two extra stations, each with two width stakes.
    EXPECT_EQ(e.rows.size(), 3u * 13u);
    EXPECT_EQ(dlg.List(KUILIST_STAKES)->GetCnt(), static_cast<int>(e.rows.size()));
    EXPECT_EQ(e.rows[3].name, CString("BC№4"));
    EXPECT_EQ(e.rows[6].name, CString("P1"));
    EXPECT_EQ(e.rows[7].name, CString("P1R10"));
    EXPECT_EQ(e.rows[e.rows.size() - 6].name, CString("BC№12+5.5"));
    EXPECT_NEAR(e.rows[3].x, 14.9438, 5e-5);
    QApplication::processEvents();
    EXPECT_TRUE(frame->grab().save(VTestShotPath("KuiEndToEnd_curve")));

    Button(dlg, VCMDCALC_BTN_OK);
    EXPECT_EQ(view->GetCmdEventNum(), 0);
    EXPECT_TRUE(boxes.empty());
    const VPoint* bc4 = Point("BC№4");
    ASSERT_NE(bc4, nullptr);
    EXPECT_NEAR(bc4->pt.x, 14.9438, 5e-5);
    EXPECT_NEAR(bc4->pt.y, 1.1229, 5e-5);
    const VPoint* l10 = Point("BC№4L10");
    ASSERT_NE(l10, nullptr);
    EXPECT_NEAR(l10->pt.y, -8.7648, 5e-5);
    EXPECT_NE(Point("P1"), nullptr);
    EXPECT_NE(Point("EC"), nullptr);
    VGdbRec* rec = Stored();
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(frame->GetCalcWork()->GetNum(), 1);

    // Reopened: the stakes and the extra stations as stored.
    cmd = Open(rec);
    ASSERT_NE(cmd, nullptr);
    KuiAData& r = cmd->GetDlg().Elm();
    EXPECT_TRUE(r.IsCalc());
    EXPECT_EQ(r.rows.size(), 39u);
    ASSERT_EQ(r.extras.size(), 3u);
    EXPECT_EQ(cmd->GetExtraDlg().GetList()->GetCnt(), 3);

    // The reports of the reopened calculation.
    QTemporaryDir dir;
    const QString csv = dir.filePath("kui.csv");
    ASSERT_EQ(r.OutputCSV(Cp(csv), 0), 1);
    const std::string csvText = FileText(csv);
    EXPECT_EQ(csvText.rfind(std::string("杭計算(円)") + "\r\n\r\n", 0), 0u) << csvText;
    for (const char* line :
         {"\r\n\r\n曲線方向,右\r\n\r\n測点間隔,計算間隔,左幅杭,右幅杭,半径\r\n20.000,20.000,10.000,10.000,100.000\r\n",
          "始点,BC,№3+5,0.000,0.000,", "終点,EC,№13,", "測点名,測点,幅,距離,X座標,Y座標,方向角\r\n",
          "BC№4,№4,0.000,15.000,14.944,1.123,", "BC№4R10,№4R10,10.000,0.000,13.449,11.011,", "BC№12,№12,",
          "BC№12+5.5,№12+5.5,"}) {
        EXPECT_NE(csvText.find(line), std::string::npos) << VCp932ToUtf8(line) << "\n" << VCp932ToUtf8(csvText.c_str());
    }
    const VSurvCompHtmlReaders readers;
    const QString image = VTestShotPath("KuiEndToEnd_html");
    ASSERT_EQ(r.OutputImage(Cp(image), 0, 0, 0), 1);
    const QString page = dir.filePath("kui.html");
    ASSERT_EQ(r.OutputHtml(Cp(page), Cp(image), 0), 1);
    if (readers.Found()) {
        const auto read = readers.Read(dir.filePath("kui2.html"), FileText(page));
        EXPECT_EQ(read.lintExit, 0) << read.lintErrors;
        EXPECT_NE(read.utf8.find(Utf8("杭計算(円)")), std::string::npos);
        EXPECT_NE(read.utf8.find("12+5.5"), std::string::npos);
        EXPECT_NE(read.utf8.find("4L10"), std::string::npos);
        EXPECT_NE(read.utf8.find("KuiEndToEnd_html.png"), std::string::npos);
    }
    const std::string sheet =
        VSurvCompSheetPdfText(r, &view->m_docMgr, VTestShotPath("KuiEndToEnd_sheet").replace(".png", ".pdf"));
    EXPECT_NE(sheet.find(Utf8("杭計算(円)")), std::string::npos) << sheet;
    EXPECT_NE(sheet.find(Utf8("№12+5.5")), std::string::npos) << sheet;
    EXPECT_NE(sheet.find(Utf8("№12 ")), std::string::npos) << sheet;
    EXPECT_NE(sheet.find("14.944"), std::string::npos) << sheet;
    const std::string fig =
        VSurvCompFigurePdfText(r, &view->m_docMgr, 0, VTestShotPath("KuiEndToEnd_fig").replace(".png", ".pdf"));
    EXPECT_NE(fig.find(Utf8("BC№12+5.5")), std::string::npos) << fig;

    // An input changed, then 転送: the stakes are computed for the new widths before they go.
    TypeAt(cmd->GetDlg().List(KUILIST_PARAM), 0, 3, {"5"});
    EXPECT_FALSE(r.IsCalc());
#ifdef VPOLYGONCALC_PLUGIN
    cmd->GetDlg().TransferTo(VCMD_CALC_INVERSE_SINGLE);
    Flush(view);
    EXPECT_TRUE(boxes.empty());
    auto* inv = dynamic_cast<VCmdCalcCmd*>(Running());
    ASSERT_NE(inv, nullptr);
    EXPECT_EQ(inv->GetPanel().CalcElm().GetID(), 207u);
    const QString got = dir.filePath("inv.csv");
    ASSERT_EQ(inv->GetPanel().CalcElm().OutputCSV(Cp(got), 0), 1);
    const std::string handed = FileText(got);
    size_t at = 0;
    for (const char* name : {"BC,", "BCR5,", "BCL10,", "BC№4,", "BC№4R5,", "P1,", "BC№12+5.5R5,", "ECL10,"}) {
        const size_t next = handed.find(name, at);
        ASSERT_NE(next, std::string::npos) << VCp932ToUtf8(name) << "\n" << VCp932ToUtf8(handed.c_str());
        at = next;
    }
    EXPECT_EQ(handed.find("R10,"), std::string::npos);
    // BC№4 lies 15 m along the curve of radius 100 turning right about (0, 100); its right stake
    // 5 m towards the centre, as the edited width puts it.
    CString right;
    right.Format("\r\nBC№4R5,%.3f,%.3f", 95 * std::sin(0.15), 100 - 95 * std::cos(0.15));
    EXPECT_NE(handed.find(right.GetString()), std::string::npos) << VCp932ToUtf8(handed.c_str());
    view->CmdQuit(-1);
    Flush(view);
    // The stake calculation was confirmed with its new widths.
    KuiAData back;
    back.Init(&Man(), nullptr);
    ASSERT_EQ(back.GetVGdbRecCalcData(rec), 1);
    EXPECT_DOUBLE_EQ(back.rightWidth, 5.0);
    EXPECT_TRUE(back.IsCalc());
    EXPECT_NE(Point("BC№4R5"), nullptr);
#else
    Button(cmd->GetDlg(), VCMDCALC_BTN_CANCEL);
#endif
    EXPECT_GT(RebuiltFigure(rec), 0);
    EXPECT_TRUE(boxes.empty());
}

// Picks in the view fill the fixed points (the end's row gives the IP's), the turn side comes from
// its radio buttons, a plain click selects the nearest stake, and the stake grid's rows are
// results: cut and paste leave them alone.
TEST_F(KuiEndToEnd, PicksTurnSideAndNearestStake)
{
    VCadOpsKuiA* cmd = Open(nullptr);
    ASSERT_NE(cmd, nullptr);
    CmdKuiADlg& dlg = cmd->GetDlg();
    KuiAData& e = dlg.Elm();
    VKuiList* base = dlg.List(KUILIST_BASE);
    TypeAt(base, KUI_FIX_START, 1, {"BC", "0", "0", "0", "45"});
    EXPECT_TRUE(e.IsAngle());
    TypeAt(base, KUI_FIX_END, 1, {"EC", "5"});
    base->setFocus();
    base->SetCurPos(KUI_FIX_END, 1);
    Pick(cmd, VPt{100, 0}, VK_CONTROL);
    EXPECT_DOUBLE_EQ(e.fix[KUI_FIX_IP].x, 100.0);
    EXPECT_FALSE(e.IsAngle());
    EXPECT_EQ(base->GetCurRec(), KUI_FIX_START);
    Button(dlg, VCMDCALC_BTN_CALC);
    ASSERT_TRUE(e.IsCalc());
    // Heading north, turning right: the stakes run east of the tangent.
    EXPECT_GT(e.rows[3].y, 0.0);
    dynamic_cast<QAbstractButton*>(dlg.GetDlgItem(KUIDLG_ID_LEFT))->click();
    EXPECT_TRUE(e.IsLeft());
    EXPECT_FALSE(e.IsCalc());
    Button(dlg, VCMDCALC_BTN_CALC);
    ASSERT_TRUE(e.IsCalc());
    EXPECT_LT(e.rows[3].y, 0.0);
    // A plain click next to the fourth stake selects its row.
    Pick(cmd, VPt{e.rows[3].x + 0.1, e.rows[3].y});
    EXPECT_EQ(dlg.List(KUILIST_STAKES)->GetCurRec(), 3);
    const CString name = e.rows[3].name;
    EXPECT_EQ(dlg.OnListCommand(57635), 1);
    EXPECT_EQ(dlg.OnListCommand(57637), 1);
    EXPECT_EQ(e.rows[3].name, name);
    // Cutting or pasting into results changes nothing, so the results stay current.
    EXPECT_TRUE(e.IsCalc());
    EXPECT_FALSE(dlg.IsStale());
    // The stake grid active: cut and paste are off, copy on.
    CCmdUI cut, copy;
    cut.m_nID = VCMD_EDIT_CUT;
    copy.m_nID = VCMD_EDIT_COPY;
    cmd->OnUpdateViewCommand(&cut);
    cmd->OnUpdateViewCommand(&copy);
    EXPECT_FALSE(cut.m_bEnabled);
    EXPECT_TRUE(copy.m_bEnabled);
    // With the keyboard on the extra stations, 行挿入 and 行削除 act there.
    VKuiList* extra = cmd->GetExtraDlg().GetList();
    TypeAt(extra, 0, 2, {"1+5"});
    const size_t rows = e.extras.size();
    extra->setFocus();
    extra->SetCurPos(0, 1);
    cmd->OnViewCommand(VCMD_ROW_INSERT);
    EXPECT_EQ(e.extras.size(), rows + 1);
    EXPECT_FALSE(e.extras[0].IsGiven());
    EXPECT_EQ(e.extras[1].station, CString("1+5"));
    extra->SetCurPos(0, 1);
    cmd->OnViewCommand(VCMD_ROW_DELETE);
    EXPECT_EQ(e.extras.size(), rows);
    EXPECT_EQ(e.extras[0].station, CString("1+5"));
    // A zero calculation interval is refused with a message.
    TypeAt(dlg.List(KUILIST_PARAM), 0, 1, {"0"});
    boxes.clear();
    Button(dlg, VCMDCALC_BTN_CALC);
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_FALSE(e.IsCalc());
    boxes.clear();
    Button(dlg, VCMDCALC_BTN_CANCEL);
    EXPECT_EQ(view->GetCmdEventNum(), 0);
    EXPECT_EQ(Stored(), nullptr);
}

// The entry answers commands 1 (the line), 2 (the circle) and 3 (the clothoid) with operations 0,
// 1, 30 and 31, and nothing for another command.
TEST_F(KuiEndToEnd, EntryServesTheThreeStakeCommands)
{
    EXPECT_EQ(VKuiCmdEntry(&Man(), 4, VSURVCOMP_ENTRY_NEW, 0), nullptr);
    EXPECT_EQ(VKuiCmdEntry(&Man(), 0, VSURVCOMP_ENTRY_NEW, 0), nullptr);
    const struct {
        UINT command;
        unsigned int id;
    } kinds[] = {{1, KUI_ID_LINE}, {2, KUI_ID_CIRCLE}, {3, KUI_ID_CLOTHOID}};
    for (const auto& k : kinds) {
        VSurvCompEntryElmPrm slot;
        EXPECT_EQ(VKuiCmdEntry(&Man(), k.command, VSURVCOMP_ENTRY_CREATEELM, reinterpret_cast<LPARAM>(&slot)), nullptr);
        ASSERT_NE(slot.elm, nullptr);
        std::unique_ptr<VSurvCompElm> own(slot.elm);
        EXPECT_EQ(slot.elm->GetID(), k.id);
        // A damaged stored record is not opened for editing.
        std::unique_ptr<VCParts> bad(VCPartsClone());
        const unsigned char block[] = {3, 0, 0, 0, 1};
        bad->SetUserData(VCALC_KEY_DATA, block, sizeof block);
        boxes.clear();
        EXPECT_EQ(VKuiCmdEntry(&Man(), k.command, VSURVCOMP_ENTRY_EDIT, reinterpret_cast<LPARAM>(bad.get())), nullptr);
        EXPECT_FALSE(boxes.empty());
    }
}

// 杭計算(直線) from its command id: the intervals typed, the start typed and the IP picked with
// CTRL+click, an extra station, 計算 and 確定; the stakes in the point table; reopened, an input
// changed and handed over by 転送 to 逆計算(連続), which opens with the recomputed stakes in order.
// Tabbed together, the stake panel, the extra stations and the figure are told apart by their
// captions: the panel has the calculation's name, the others their role after it.
TEST_F(KuiEndToEnd, TabbedPanesAreTitledByTheirRole)
{
    VCadOpsKuiL* cmd = OpenLine(nullptr);
    ASSERT_NE(cmd, nullptr);
    QDockWidget* form = frame->GetPane(VDOCMGR_PANEL_CMD1);
    QDockWidget* extra = frame->GetPane(VDOCMGR_PANEL_CMD3);
    QDockWidget* figure = frame->GetPane(VDOCMGR_PANEL_CMD4);
    ASSERT_TRUE(form && extra && figure);
    EXPECT_EQ(VFromQString(form->windowTitle()), CString("杭計算(直線)"));
    EXPECT_EQ(VFromQString(extra->windowTitle()), CString("杭計算(直線) - 追加測点"));
    EXPECT_EQ(VFromQString(figure->windowTitle()), CString("杭計算(直線) - 計算図"));
    frame->tabifyDockWidget(form, extra);
    frame->tabifyDockWidget(form, figure);
    form->raise();
    QApplication::processEvents();
    QStringList tabs;
    for (QTabBar* bar : frame->findChildren<QTabBar*>()) {
        QStringList texts;
        for (int i = 0; i < bar->count(); ++i) texts << bar->tabText(i);
        if (texts.contains(form->windowTitle())) tabs = texts;
    }
    tabs.sort();
    QStringList want{form->windowTitle(), extra->windowTitle(), figure->windowTitle()};
    want.sort();
    EXPECT_EQ(tabs, want);
    EXPECT_TRUE(frame->grab().save(VTestShotPath("KuiEndToEnd_tabbedPanes")));
    Button(cmd->GetDlg(), VCMDCALC_BTN_CANCEL);
}

TEST_F(KuiEndToEnd, LineFromCommandToHandOver)
{
    VCadOpsKuiL* cmd = OpenLine(nullptr);
    ASSERT_NE(cmd, nullptr);
    EXPECT_TRUE(boxes.empty());
    CmdKuiLDlg& dlg = cmd->GetDlg();
    KuiLData& e = dlg.Elm();
    // The line has no turn side and no radius.
    EXPECT_EQ(dlg.GetDlgItem(KUIDLG_ID_LEFT), nullptr);
    EXPECT_EQ(dlg.List(KUILIST_PARAM)->GetColNum(), 4);
    TypeAt(dlg.List(KUILIST_PARAM), 0, 0, {"20", "20", "10", "10"});
    VKuiList* base = dlg.List(KUILIST_BASE);
    TypeAt(base, KUI_FIX_START, 1, {"A", "0", "0", "0"});
    TypeAt(base, KUI_FIX_END, 1, {"B", "5"});
    base->setFocus();
    base->SetCurPos(KUI_FIX_END, 1);
    Pick(cmd, VPt{60, 80}, VK_CONTROL);
    EXPECT_DOUBLE_EQ(e.fix[KUI_FIX_IP].x, 60.0);
    EXPECT_FALSE(e.IsAngle());
    VKuiList* extra = cmd->GetExtraDlg().GetList();
    ASSERT_NE(extra, nullptr);
    TypeAt(extra, 0, 1, {"P1", "1+10"});

    Button(dlg, VCMDCALC_BTN_CALC);
    EXPECT_TRUE(boxes.empty());
    ASSERT_TRUE(e.IsCalc());
    ASSERT_EQ(e.rows.size(), 21u);
    EXPECT_EQ(e.rows[3].name, CString("A№1"));
    EXPECT_EQ(e.rows[6].name, CString("P1"));
    EXPECT_EQ(e.rows[9].name, CString("A№2"));
    // Along (0.6, 0.8): 40 from the start, and its right stake 10 to the east-south.
    EXPECT_NEAR(e.rows[9].x, 24.0, 1e-9);
    EXPECT_NEAR(e.rows[9].y, 32.0, 1e-9);
    EXPECT_NEAR(e.rows[10].x, 24.0 - 8.0, 1e-9);
    EXPECT_NEAR(e.rows[10].y, 32.0 + 6.0, 1e-9);
    QApplication::processEvents();
    EXPECT_TRUE(frame->grab().save(VTestShotPath("KuiEndToEnd_line")));

    Button(dlg, VCMDCALC_BTN_OK);
    EXPECT_EQ(view->GetCmdEventNum(), 0);
    EXPECT_TRUE(boxes.empty());
    const VPoint* b = Point("B");
    ASSERT_NE(b, nullptr);
    EXPECT_NEAR(b->pt.x, 60.0, 1e-6);
    EXPECT_NEAR(b->pt.y, 80.0, 1e-6);
    ASSERT_NE(Point("A№2R10"), nullptr);
    VGdbRec* rec = Stored(KUI_ID_LINE);
    ASSERT_NE(rec, nullptr);

    cmd = OpenLine(rec);
    ASSERT_NE(cmd, nullptr);
    KuiLData& r = cmd->GetDlg().Elm();
    EXPECT_TRUE(r.IsCalc());
    EXPECT_EQ(r.rows.size(), 21u);
    ASSERT_EQ(cmd->GetExtraDlg().GetList()->GetCnt(), static_cast<int>(r.extras.size()));
    QTemporaryDir dir;
    const QString csv = dir.filePath("line.csv");
    ASSERT_EQ(r.OutputCSV(Cp(csv), 0), 1);
    const std::string csvText = FileText(csv);
    for (const char* line :
         {"杭計算(直線)\r\n\r\n測点間隔,計算間隔,左幅杭,右幅杭\r\n20.000,20.000,10.000,10.000\r\n",
          "\r\nIP,,,60.000,80.000\r\n", "\r\n終点,B,№5,60.000,80.000,", "\r\nA№2R10,№2R10,10.000,"}) {
        EXPECT_NE(csvText.find(line), std::string::npos) << VCp932ToUtf8(line) << "\n" << VCp932ToUtf8(csvText.c_str());
    }
    const VSurvCompHtmlReaders readers;
    const QString page = dir.filePath("line.html");
    ASSERT_EQ(r.OutputHtml(Cp(page), CString(), 0), 1);
    if (readers.Found()) {
        const auto read = readers.Read(dir.filePath("line2.html"), FileText(page));
        EXPECT_EQ(read.lintExit, 0) << read.lintErrors;
        EXPECT_NE(read.utf8.find("2R10"), std::string::npos);
    }
    const std::string sheet =
        VSurvCompSheetPdfText(r, &view->m_docMgr, VTestShotPath("KuiEndToEnd_linesheet").replace(".png", ".pdf"));
    EXPECT_NE(sheet.find(Utf8("杭計算(直線)")), std::string::npos) << sheet;

    TypeAt(cmd->GetDlg().List(KUILIST_PARAM), 0, 2, {"5"});
    EXPECT_FALSE(r.IsCalc());
#ifdef VPOLYGONCALC_PLUGIN
    cmd->GetDlg().TransferTo(VCMD_CALC_INVERSE_SERIES);
    Flush(view);
    EXPECT_TRUE(boxes.empty());
    auto* inv = dynamic_cast<VCmdCalcCmd*>(Running());
    ASSERT_NE(inv, nullptr);
    EXPECT_EQ(inv->GetPanel().CalcElm().GetID(), 208u);
    const QString got = dir.filePath("inv.csv");
    ASSERT_EQ(inv->GetPanel().CalcElm().OutputCSV(Cp(got), 0), 1);
    const std::string handed = FileText(got);
    size_t at = 0;
    for (const char* name : {"A,", "AR10,", "AL5,", "A№1,", "P1L5,", "A№4L5,", "B,", "BL5,"}) {
        const size_t next = handed.find(name, at);
        ASSERT_NE(next, std::string::npos) << VCp932ToUtf8(name) << "\n" << VCp932ToUtf8(handed.c_str());
        at = next;
    }
    EXPECT_EQ(handed.find("L10,"), std::string::npos);
    // The left stake at 40 m where the edited width puts it, 5 m off the line along (0.6, 0.8).
    EXPECT_NE(handed.find("\r\nA№2L5,28.000,29.000"), std::string::npos) << VCp932ToUtf8(handed.c_str());
    view->CmdQuit(-1);
    Flush(view);
#else
    Button(cmd->GetDlg(), VCMDCALC_BTN_CANCEL);
#endif
    EXPECT_TRUE(boxes.empty());
}

// 杭計算(クロソイド) from its command id: the intervals and the curve typed in their own grids, the
// start typed with its direction and the turn side picked; 計算 gives the key stakes in their rows,
// 確定 enters them as points, reopened, and 転送 to 逆計算(連続) hands over the stakes in order.
TEST_F(KuiEndToEnd, ClothoidFromCommandToHandOver)
{
    VCadOpsKuiC* cmd = OpenClothoid(nullptr);
    ASSERT_NE(cmd, nullptr);
    EXPECT_TRUE(boxes.empty());
    CmdKuiCDlg& dlg = cmd->GetDlg();
    KuiCData& e = dlg.Elm();
    ASSERT_NE(dlg.List(KUILIST_CURVE), nullptr);
    EXPECT_EQ(dlg.List(KUILIST_BASE)->GetCnt(), 5);
    TypeAt(dlg.List(KUILIST_PARAM), 0, 0, {"20", "20", "10", "10"});
    TypeAt(dlg.List(KUILIST_CURVE), 0, 0, {"60", "60", "100", "60"});
    EXPECT_NEAR(e.angle, 60.0 * 3.14159265358979323846 / 180.0, 1e-12);
    EXPECT_DOUBLE_EQ(e.a2, 60.0);
    TypeAt(dlg.List(KUILIST_BASE), KUI_FIX_START, 1, {"KA1", "0", "0", "0", "0"});
    EXPECT_TRUE(e.IsAngle());
    // The computed rows take no typing.
    EXPECT_EQ(dlg.List(KUILIST_BASE)->GetItemEditMode(KUI_FIX_END2, 1), 0);
    TypeAt(cmd->GetExtraDlg().GetList(), 0, 1, {"P1", "3+10"});
    dynamic_cast<QAbstractButton*>(dlg.GetDlgItem(KUIDLG_ID_LEFT))->click();
    EXPECT_TRUE(e.IsLeft());

    Button(dlg, VCMDCALC_BTN_CALC);
    EXPECT_TRUE(boxes.empty());
    ASSERT_TRUE(e.IsCalc());
    const KuiFixPt& ka2 = e.fix[KUI_FIX_END2];
    EXPECT_TRUE(ka2.flags & VERT_FIX_DONE);
    EXPECT_NEAR(ka2.x, 114.0405, 5e-5);
    EXPECT_NEAR(ka2.y, -65.8413, 5e-5);
    CString text;
    dlg.List(KUILIST_BASE)->GetItemText(KUI_FIX_END, 1, text);
    EXPECT_EQ(text, CString("KE1"));
    dlg.List(KUILIST_BASE)->GetItemText(KUI_FIX_START, 0, text);
    EXPECT_EQ(text, CString("始点1"));
    QApplication::processEvents();
    EXPECT_TRUE(frame->grab().save(VTestShotPath("KuiEndToEnd_clothoid")));

    Button(dlg, VCMDCALC_BTN_OK);
    EXPECT_EQ(view->GetCmdEventNum(), 0);
    EXPECT_TRUE(boxes.empty());
    const VPoint* ke2 = Point("KE2");
    ASSERT_NE(ke2, nullptr);
    EXPECT_NEAR(ke2->pt.x, 94.2325, 5e-5);
    EXPECT_NEAR(ke2->pt.y, -35.8428, 5e-5);
    EXPECT_NE(Point("P1"), nullptr);
    VGdbRec* rec = Stored(KUI_ID_CLOTHOID);
    ASSERT_NE(rec, nullptr);

    cmd = OpenClothoid(rec);
    ASSERT_NE(cmd, nullptr);
    KuiCData& r = cmd->GetDlg().Elm();
    EXPECT_TRUE(r.IsCalc());
    EXPECT_DOUBLE_EQ(r.a1, 60.0);
    QTemporaryDir out;
    const QString csv = out.filePath("clo.csv");
    ASSERT_EQ(r.OutputCSV(Cp(csv), 0), 1);
    const std::string csvText = FileText(csv);
    EXPECT_NE(csvText.find("\r\nKE1,№1+16,0.000,36.000,35.884,-2.155,"), std::string::npos)
        << VCp932ToUtf8(csvText.c_str());
    const VSurvCompHtmlReaders readers;
    const QString page = out.filePath("clo.html");
    ASSERT_EQ(r.OutputHtml(Cp(page), CString(), 0), 1);
    if (readers.Found()) {
        const auto read = readers.Read(out.filePath("clo2.html"), FileText(page));
        EXPECT_EQ(read.lintExit, 0) << read.lintErrors;
        EXPECT_NE(read.utf8.find("114.041"), std::string::npos);
    }
    TypeAt(cmd->GetDlg().List(KUILIST_PARAM), 0, 2, {"5"});
    EXPECT_FALSE(r.IsCalc());
#ifdef VPOLYGONCALC_PLUGIN
    cmd->GetDlg().TransferTo(VCMD_CALC_INVERSE_SERIES);
    Flush(view);
    EXPECT_TRUE(boxes.empty());
    auto* inv = dynamic_cast<VCmdCalcCmd*>(Running());
    ASSERT_NE(inv, nullptr);
    EXPECT_EQ(inv->GetPanel().CalcElm().GetID(), 208u);
    QTemporaryDir dir;
    const QString got = dir.filePath("inv.csv");
    ASSERT_EQ(inv->GetPanel().CalcElm().OutputCSV(Cp(got), 0), 1);
    const std::string handed = FileText(got);
    size_t at = 0;
    for (const char* name : {"KA1,", "KA1L5,", "KE1,", "P1,", "KE2L5,", "KA2,", "KA2L5,"}) {
        const size_t next = handed.find(name, at);
        ASSERT_NE(next, std::string::npos) << VCp932ToUtf8(name) << "\n" << VCp932ToUtf8(handed.c_str());
        at = next;
    }
    view->CmdQuit(-1);
    Flush(view);
#else
    Button(cmd->GetDlg(), VCMDCALC_BTN_CANCEL);
#endif
    EXPECT_TRUE(boxes.empty());
}

// The line's, the circle's and the clothoid's stakes computed, then a width typed anew without
// 計算: the CSV button and 確定 hand on the stakes of the widths as they now stand.
TEST_F(KuiEndToEnd, OutputsAfterAnEditGiveTheEditedWidthsStakes)
{
    QTemporaryDir dir;
    {
        VCadOpsKuiL* cmd = OpenLine(nullptr);
        ASSERT_NE(cmd, nullptr);
        CmdKuiLDlg& dlg = cmd->GetDlg();
        TypeAt(dlg.List(KUILIST_PARAM), 0, 0, {"20", "20", "10", "10"});
        TypeAt(dlg.List(KUILIST_BASE), KUI_FIX_START, 1, {"A", "0", "0", "0"});
        TypeAt(dlg.List(KUILIST_BASE), KUI_FIX_END, 1, {"B", "5"});
        TypeAt(dlg.List(KUILIST_BASE), KUI_FIX_IP, 1, {"IPL", "60", "80"});
        VSurvCompExpectOutputsFollowEdit(
            dlg, [&] { TypeAt(dlg.List(KUILIST_PARAM), 0, 2, {"5"}); }, dir.path());
        Flush(view);
        EXPECT_EQ(view->GetCmdEventNum(), 0);
        // Along (0.6, 0.8) from A: the left stake 5 m off at 40 m, as the edited width puts it.
        const VPoint* left = Point("A№2L5");
        ASSERT_NE(left, nullptr);
        EXPECT_NEAR(left->pt.x, 24.0 + 4.0, 1e-9);
        EXPECT_NEAR(left->pt.y, 32.0 - 3.0, 1e-9);
    }
    {
        VCadOpsKuiA* cmd = Open(nullptr);
        ASSERT_NE(cmd, nullptr);
        CmdKuiADlg& dlg = cmd->GetDlg();
        TypeAt(dlg.List(KUILIST_PARAM), 0, 0, {"20", "20", "10", "10", "100"});
        TypeAt(dlg.List(KUILIST_BASE), KUI_FIX_START, 1, {"BC", "3+5", "0", "0", "0"});
        TypeAt(dlg.List(KUILIST_BASE), KUI_FIX_END, 1, {"EC", "13"});
        VSurvCompExpectOutputsFollowEdit(
            dlg, [&] { TypeAt(dlg.List(KUILIST_PARAM), 0, 3, {"5"}); }, dir.path());
        Flush(view);
        EXPECT_EQ(view->GetCmdEventNum(), 0);
    }
    {
        VCadOpsKuiC* cmd = OpenClothoid(nullptr);
        ASSERT_NE(cmd, nullptr);
        CmdKuiCDlg& dlg = cmd->GetDlg();
        TypeAt(dlg.List(KUILIST_PARAM), 0, 0, {"20", "20", "10", "10"});
        TypeAt(dlg.List(KUILIST_CURVE), 0, 0, {"60", "60", "100", "60"});
        TypeAt(dlg.List(KUILIST_BASE), KUI_FIX_START, 1, {"KA1", "0", "0", "0", "0"});
        VSurvCompExpectOutputsFollowEdit(
            dlg, [&] { TypeAt(dlg.List(KUILIST_PARAM), 0, 2, {"5"}); }, dir.path());
        Flush(view);
        EXPECT_EQ(view->GetCmdEventNum(), 0);
    }
    for (const auto& b : boxes) ADD_FAILURE() << VCp932ToUtf8(b.text);
}

// An extra station typed into its own window after 計算: the CSV button and 確定 hand on the stakes
// with the station where it now is, 25 m along the line from A.
TEST_F(KuiEndToEnd, OutputsAfterAnExtraStationIsMovedGiveTheMovedStake)
{
    QTemporaryDir dir;
    VCadOpsKuiL* cmd = OpenLine(nullptr);
    ASSERT_NE(cmd, nullptr);
    CmdKuiLDlg& dlg = cmd->GetDlg();
    TypeAt(dlg.List(KUILIST_PARAM), 0, 0, {"20", "20", "10", "10"});
    TypeAt(dlg.List(KUILIST_BASE), KUI_FIX_START, 1, {"A", "0", "0", "0"});
    TypeAt(dlg.List(KUILIST_BASE), KUI_FIX_END, 1, {"B", "5"});
    TypeAt(dlg.List(KUILIST_BASE), KUI_FIX_IP, 1, {"IPL", "60", "80"});
    VKuiList* extra = cmd->GetExtraDlg().GetList();
    ASSERT_NE(extra, nullptr);
    TypeAt(extra, 0, 1, {"P1", "1+10"});
    VSurvCompExpectOutputsFollowEdit(
        dlg, [&] { TypeAt(extra, 0, 2, {"1+5"}); }, dir.path());
    Flush(view);
    EXPECT_EQ(view->GetCmdEventNum(), 0);
    const VPoint* p1 = Point("P1");
    ASSERT_NE(p1, nullptr);
    EXPECT_NEAR(p1->pt.x, 0.6 * 25, 1e-9);
    EXPECT_NEAR(p1->pt.y, 0.8 * 25, 1e-9);
    for (const auto& b : boxes) ADD_FAILURE() << VCp932ToUtf8(b.text);
}

// The circle's turn set from code, without the click the frame watches for: the CSV button and
// 確定 still compute the stakes for the new side first.
TEST_F(KuiEndToEnd, TurnSetFromCodeStillComputesBeforeOutputs)
{
    QTemporaryDir dir;
    VCadOpsKuiA* cmd = Open(nullptr);
    ASSERT_NE(cmd, nullptr);
    CmdKuiADlg& dlg = cmd->GetDlg();
    TypeAt(dlg.List(KUILIST_PARAM), 0, 0, {"20", "20", "10", "10", "100"});
    TypeAt(dlg.List(KUILIST_BASE), KUI_FIX_START, 1, {"BC", "3+5", "0", "0", "0"});
    TypeAt(dlg.List(KUILIST_BASE), KUI_FIX_END, 1, {"EC", "13"});
    VSurvCompExpectOutputsFollowEdit(
        dlg, [&] { dynamic_cast<QAbstractButton*>(dlg.GetDlgItem(KUIDLG_ID_LEFT))->click(); }, dir.path());
    Flush(view);
    EXPECT_EQ(view->GetCmdEventNum(), 0);
    for (const auto& b : boxes) ADD_FAILURE() << VCp932ToUtf8(b.text);
}
