// End to end through the real program, in-process: the Helmert and the affine transforms started
// from their menu ids, common points and points to transform typed into the grids and clicked in
// the drawing, computed and confirmed; the points in the point table and the calculations in the
// calc-work list; reopened through the plug-in (operation 1), their figure built again (operation
// 30), and their CSV, HTML and printed sheet written for a person to look at.

#include "../../../VSurvComp/tests/VSurvCompHtmlReaders.h"

#include "MainFrm.h"
#include "VCBuff.h"
#include "VCCdb.h"
#include "VCMat.h"
#include "VCadApp.h"
#include "VCadCalcGrp.h"
#include "VCadDoc.h"
#include "VCadPage.h"
#include "VCadTestFolders.h"
#include "VCadTestProgram.h"
#include "VCadView.h"
#include "VCadZahyo.h"
#include "VPoint.h"
#include "VSurvCompCalcEntry.h"
#include "VSurvCompWork.h"
#include "VTestWindows.h"
#include "ZCoordCmd.h"
#include "ZCoordTestUi.h"
#include "ZHelmertData.h"
#include "ZMat3Data.h"
#include "ZMatData.h"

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

VCadOpsZPair* Running(VCanvas* view)
{
    return view->GetCmdEventNum() > 0 ? dynamic_cast<VCadOpsZPair*>(view->GetCmdEvent(0)) : nullptr;
}

class ZCoordEndToEnd : public ::testing::Test, protected VCadTestFolders {
protected:
    std::unique_ptr<CVCadApp> app;
    CMainFrame* frame = nullptr;
    CVCadView* view = nullptr;

    void SetUp() override
    {
        ASSERT_TRUE(IsValid());
        answer = IDYES;
        ASSERT_TRUE(CopyLists(ALVANE_BIN_DIR));
        ASSERT_TRUE(QFile::copy(QStringLiteral(VCOORDCALC_PLUGIN), prog + "/VCoordCalc.so"));
        app = std::make_unique<CVCadApp>();
        app->SetProgramFolder(Cp(prog));
        ASSERT_TRUE(app->InitInstance(QStringList{QStringLiteral("AlvaneCAD")}));
        QApplication::processEvents();
        frame = app->GetMainFrame();
        frame->resize(1400, 860);
        QApplication::setActiveWindow(frame);
        view = frame->GetActiveView();
    }
    VCCdb* Cdb() const { return frame->GetCadData()->GetPage(frame->GetCadData()->curPage)->cdb.get(); }
    VCadOpsZPair* Start(int id)
    {
        QAction* item = MenuAction(frame, id);
        if (!item) return nullptr;
        item->trigger();
        Flush(view);
        return Running(view);
    }
    // A left click in the view at the survey position, with CTRL latched as its key is.
    void CtrlClick(const VPt& user)
    {
        VPt paper = user;
        VMatrixUP(paper, VCadGetCalcMat(Cdb())->GetVGMat());
        double x = paper.x, y = paper.y;
        view->PCMat().ConvXY(&x, &y);
        const QPoint at(static_cast<int>(x + 0.5), static_cast<int>(y + 0.5));
        view->SetLockKey(VK_CONTROL);
        // The view takes the mouse as the pointer comes in, as it does under a real pointer.
        QTest::mouseMove(view->viewport(), at);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        view->UnLockKey(VK_CONTROL);
        Flush(view);
    }
    // The outputs of the element for a person to look at, and read back as others read them.
    void Reports(ZPairData& e, const char* stem)
    {
        QString base = VTestShotPath(stem);
        base.chop(4); // beside the screenshots, as .csv and .html
        const QString csv = base + ".csv", html = base + ".html";
        ASSERT_EQ(e.OutputCSV(Cp(csv), 0), 1);
        ASSERT_EQ(e.OutputHtml(Cp(html), CString(), 0), 1);
        EXPECT_NE(ReadAll(csv).find("\r\n"), std::string::npos);
        VSurvCompHtmlReaders readers;
        if (readers.Found()) {
            const auto r = readers.Read(html, ReadAll(html));
            EXPECT_EQ(r.lintExit, 0) << r.lintErrors;
        }
    }
};

} // namespace

TEST_F(ZCoordEndToEnd, HelmertFromMenuToReopenedFigure)
{
    VCadOpsZPair* cmd = Start(20270);
    ASSERT_NE(cmd, nullptr);
    EXPECT_TRUE(boxes.empty());
    CmdZPairDlg& dlg = cmd->GetDlg();
    ASSERT_TRUE(dlg.isVisible());
    CmdZPairList* pair = dlg.GetPairList();
    CmdZPairList* pts = dlg.GetPtList();
    const char* rows[4][7] = {{"A1", "0", "0", "B1", "1000", "2000", "1"},
                              {"A2", "100", "0", "B2", "1080", "2060", "1"},
                              {"A3", "100", "100", "B3", "1020", "2140", "1"},
                              {"A4", "0", "100", "B4", "940", "2080", "1"}};
    for (int r = 0; r < 4; ++r) {
        Go(pair, r, 1);
        Cells({rows[r][0], rows[r][1], rows[r][2], rows[r][3], rows[r][4], rows[r][5], rows[r][6]});
    }
    Go(pts, 0, 1);
    Cells({"P1", "50", "0", "Q1"});
    // The second point to transform is clicked in the drawing, then named.
    Go(pts, 1, 1);
    CtrlClick(VPt{50, 100});
    ZHelmertData& e = static_cast<ZHelmertData&>(dlg.Elm());
    ASSERT_EQ(e.m_PtList.GetNum() >= 2, true);
    const ZPtPairRec* clicked = e.m_PtList.Get(1);
    EXPECT_TRUE(clicked->InUse());
    EXPECT_NEAR(clicked->X[0], 50.0, 2.0);
    EXPECT_NEAR(clicked->Y[0], 100.0, 2.0);
    ASSERT_EQ(pts->SetItemText(1, 4, "Q2"), 1);

    Press(&dlg, VCMDCALC_BTN_CALC);
    ASSERT_TRUE(e.IsCalc());
    EXPECT_NEAR(e.m_PtList.Get(0)->X[1], 1040.0, 1e-9);
    QApplication::processEvents();
    EXPECT_TRUE(frame->grab().save(VTestShotPath("ZCoordEndToEnd_helmert")));
    Reports(e, "ZCoordEndToEnd_helmert");
    Press(&dlg, VCMDCALC_BTN_OK);
    Flush(view);
    EXPECT_EQ(view->GetCmdEventNum(), 0);
    EXPECT_TRUE(boxes.empty());

    VCadZahyo table;
    table.Init(Cdb());
    for (const char* name : {"A1", "B4", "P1", "Q1", "Q2"}) EXPECT_GE(table.NameToIdx(name), 0) << name;
    const VPoint* q1 = table.GetPt(table.NameToIdx("Q1"));
    ASSERT_NE(q1, nullptr);
    EXPECT_NEAR(q1->pt.x, 1040.0, 1e-9);
    EXPECT_NEAR(q1->pt.y, 2030.0, 1e-9);
    ASSERT_EQ(frame->GetCalcWork()->GetNum(), 1);
    VGdbRec* rec = const_cast<VGdbRec*>(frame->GetCalcWork()->GetRec(0)); // the record the list shows
    EXPECT_EQ(rec->GetTypeNo(0), 270);

    // Operation 1: reopened from the calc-work list's route.
    view->CmdRun(20270, VSURVCOMP_ENTRY_EDIT, reinterpret_cast<LPARAM>(rec), 0);
    Flush(view);
    cmd = Running(view);
    ASSERT_NE(cmd, nullptr);
    EXPECT_EQ(cmd->GetRec(), rec);
    ZPairData& again = cmd->GetDlg().Elm();
    EXPECT_EQ(again.m_PairList.GetNum() >= 4, true);
    EXPECT_TRUE(again.IsCalc());
    Press(&cmd->GetDlg(), VCMDCALC_BTN_CANCEL);
    Flush(view);
    EXPECT_EQ(view->GetCmdEventNum(), 0);

    // Operation 30: the printable figure built again by the plug-in.
    VCBuff figures;
    VSurvCompEntryPrintElmPrm prm;
    prm.rec = rec;
    prm.out = &figures;
    ASSERT_TRUE(VSurvCompCallCalcEntry(&view->m_docMgr, &frame->GetOpsList(VCADFRAME_CMN), 20270,
                                       VSURVCOMP_ENTRY_PRINTELM, reinterpret_cast<LPARAM>(&prm)));
    ASSERT_EQ(figures.GetNum(), 1);
    EXPECT_GT(static_cast<VGdbTbl*>(figures.Get(0))->GetDataNum(), 0);
    figures.Clear(1);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(ZCoordEndToEnd, AffineFromMenu)
{
    VCadOpsZPair* cmd = Start(20269);
    ASSERT_NE(cmd, nullptr);
    CmdZPairDlg& dlg = cmd->GetDlg();
    const char* rows[3][6] = {{"A1", "0", "0", "B1", "10", "20"},
                              {"A2", "100", "0", "B2", "110", "30"},
                              {"A3", "0", "100", "B3", "0", "120"}};
    for (int r = 0; r < 3; ++r) {
        Go(dlg.GetPairList(), r, 1);
        Cells({rows[r][0], rows[r][1], rows[r][2], rows[r][3], rows[r][4], rows[r][5]});
    }
    Go(dlg.GetPtList(), 0, 1);
    Cells({"P1", "50", "50", "Q1"});
    Press(&dlg, VCMDCALC_BTN_CALC);
    ASSERT_TRUE(dlg.Elm().IsCalc());
    QApplication::processEvents();
    EXPECT_TRUE(frame->grab().save(VTestShotPath("ZCoordEndToEnd_affine")));
    Reports(dlg.Elm(), "ZCoordEndToEnd_affine");
    Press(&dlg, VCMDCALC_BTN_OK);
    Flush(view);
    EXPECT_EQ(view->GetCmdEventNum(), 0);
    VCadZahyo table;
    table.Init(Cdb());
    const int q1 = table.NameToIdx("Q1");
    ASSERT_GE(q1, 0);
    EXPECT_NEAR(table.GetPt(q1)->pt.x, 55.0, 1e-9);
    EXPECT_NEAR(table.GetPt(q1)->pt.y, 75.0, 1e-9);
    ASSERT_EQ(frame->GetCalcWork()->GetNum(), 1);
    EXPECT_EQ(frame->GetCalcWork()->GetRec(0)->GetTypeNo(0), 269);
    EXPECT_TRUE(boxes.empty());
}
