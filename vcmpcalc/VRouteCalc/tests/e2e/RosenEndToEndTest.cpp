// End to end through the real program, in-process: 路線座標計算 started from its command id, a
// route of straight, clothoid, arc, clothoid and straight typed into the grids, computed, laid
// out with stakes and confirmed; the points in the point table and the calculation in the
// calc-work list; reopened through the plug-in (operation 1), its figure built again (operation
// 30), and its CSV and HTML written by the calculation framework.

#include "MainFrm.h"
#include "RosenCmd.h"
#include "RosenTyping.h"
#include "VCBuff.h"
#include "VCCdb.h"
#include "VCadApp.h"
#include "VCadCalcGrp.h"
#include "VCadDoc.h"
#include "VCadOpsList.h"
#include "VCadPage.h"
#include "VCadTestFolders.h"
#include "VCadTestProgram.h"
#include "VCadView.h"
#include "VCadZahyo.h"
#include "VGdbTbl.h"
#include "VPoint.h"
#include "VSurvCompCalcEntry.h"
#include "VSurvCompHtmlReaders.h"
#include "VSurvCompWork.h"
#include "VTestWindows.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>

using namespace vcadtest;

namespace {

// Gives null both when no command runs and when the front one is of another type, so one null
// check in the test covers the two cases.
VCadOpsRosen* Running(VCanvas* view)
{
    return view->GetCmdEventNum() > 0 ? dynamic_cast<VCadOpsRosen*>(view->GetCmdEvent(0)) : nullptr;
}

class RosenEndToEnd : public ::testing::Test, protected VCadTestFolders {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps gtest from running the test body, so the application is
        // not started on a folder that lacks its lists or the plug-in.
        ASSERT_TRUE(IsValid());
        answer = IDOK;
        ASSERT_TRUE(CopyLists(ALVANE_BIN_DIR));
        ASSERT_TRUE(QFile::copy(QStringLiteral(VROUTECALC_PLUGIN), prog + "/VRouteCalc.so"));
    }
};

// The id must belong to a button of the dialog, as the cast is not checked. click() runs the
// connected handlers before it returns, so results can be tested on the next line.
void Press(CmdRosenDlg& dlg, UINT id) { dynamic_cast<QAbstractButton*>(dlg.GetDlgItem(static_cast<int>(id)))->click(); }

// Binary mode keeps the line ends and the encoded bytes as written. A file that cannot be opened
// gives an empty string, which the searches then report as text not found.
std::string ReadAll(const QString& path)
{
    std::ifstream in(path.toStdString(), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace

TEST_F(RosenEndToEnd, TypedRouteFromCommandToReportsAndReopenedFigure)
{
    // Declared first, so it is destroyed last, after the table and buffer below that work on its
    // document.
    auto app = std::make_unique<CVCadApp>();
    app->SetProgramFolder(Cp(prog));
    ASSERT_TRUE(app->InitInstance(QStringList{QStringLiteral("AlvaneCAD")}));
    QApplication::processEvents();
    CMainFrame* frame = app->GetMainFrame();
    frame->resize(1400, 900);
    QApplication::setActiveWindow(frame);
    CVCadView* view = frame->GetActiveView();

    QAction* item = MenuAction(frame, 20227);
    ASSERT_NE(item, nullptr);
    item->trigger();
    Flush(view);
    VCadOpsRosen* cmd = Running(view);
    ASSERT_NE(cmd, nullptr);
    CmdRosenDlg& dlg = cmd->GetDlg();
    ASSERT_TRUE(dlg.isVisible());

    rosentest::TypeRoute(dlg);
    CmdRosenList* list = dlg.GetList();
    Press(dlg, VCMDCALC_BTN_CALC);
    ASSERT_TRUE(dlg.Data().IsCalc());
    // The single-element button works on the current row: with the cursor in row 3, m_SelElm
    // becomes 3.
    rosentest::Go(list, 3, 1);
    Press(dlg, ROSENDLG_BTN_ONE);
    EXPECT_EQ(dlg.Data().m_SelElm, 3);
    Press(dlg, ROSENDLG_BTN_ALL);
    // Taken after the layout of all elements and compared again once the stored calculation is
    // reopened; the lower bound keeps that comparison from passing on two empty lists.
    const size_t points = dlg.Data().m_PtList.size();
    ASSERT_GT(points, 30u);
    QApplication::processEvents();
    EXPECT_TRUE(frame->grab().save(VTestShotPath("RosenEndToEnd_laidOut")));

    // CSV and HTML through the framework's writers.
    const QString csv = root.filePath("route.csv");
    const QString html = root.filePath("route.html");
    ASSERT_EQ(dlg.Data().OutputCSV(Cp(csv), 1), 1);
    ASSERT_EQ(dlg.Data().OutputHtml(Cp(html), CString(), 1), 1);
    EXPECT_NE(ReadAll(csv).find("BPR5"), std::string::npos);
    const VSurvCompHtmlReaders readers;
    if (readers.Found()) {
        const auto read = readers.Read(root.filePath("route2.html"), ReadAll(html));
        EXPECT_EQ(read.lintExit, 0);
        EXPECT_EQ(read.lintErrors, "");
    }

    Press(dlg, VCMDCALC_BTN_OK);
    Flush(view);
    EXPECT_EQ(view->GetCmdEventNum(), 0);
    EXPECT_TRUE(boxes.empty());
    VCCdb* cdb = frame->GetCadData()->GetPage(frame->GetCadData()->curPage)->cdb.get();
    VCadZahyo table;
    table.Init(cdb);
    EXPECT_GE(table.NameToIdx("BPR5"), 0);
    // Fatal because record 0 is fetched next; exactly one also shows that confirming stored the
    // route once.
    ASSERT_EQ(frame->GetCalcWork()->GetNum(), 1);
    // Still the list's own record, used for the reopening and again for the figure, so it has to
    // stay in the list until the last call.
    VGdbRec* rec = const_cast<VGdbRec*>(frame->GetCalcWork()->GetRec(0));

    view->CmdRun(20227, VSURVCOMP_ENTRY_EDIT, reinterpret_cast<LPARAM>(rec), 0);
    Flush(view);
    // The first command has ended, so cmd is fetched anew and the earlier dlg and list are not
    // used again.
    cmd = Running(view);
    ASSERT_NE(cmd, nullptr);
    EXPECT_EQ(cmd->GetDlg().Data().m_PtList.size(), points);
    ASSERT_NE(cmd->GetDlg().GetWorkFigure(), nullptr);
    Press(cmd->GetDlg(), VCMDCALC_BTN_CANCEL);
    Flush(view);

    // prm carries only the addresses of the record and this buffer, so both must outlive the call.
    VCBuff figures;
    VSurvCompEntryPrintElmPrm prm;
    prm.rec = rec;
    prm.out = &figures;
    ASSERT_TRUE(VSurvCompCallCalcEntry(&view->m_docMgr, &frame->GetOpsList(VCADFRAME_CMN), 20227,
                                       VSURVCOMP_ENTRY_PRINTELM, reinterpret_cast<LPARAM>(&prm)));
    ASSERT_EQ(figures.GetNum(), 1);
    EXPECT_GT(static_cast<VGdbTbl*>(figures.Get(0))->GetDataNum(), 0);
    figures.Clear(1);
}
