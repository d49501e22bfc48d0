// End to end through the real program, in-process: 座標変換(主→副) from its menu id, parameters and
// points typed and clicked, computed, its CSV, HTML and printed sheet written and read back, and
// confirmed into the point table; then 座標管理 from its menu id editing names, coordinates and
// heights of those points.

#include "../../../VSurvComp/tests/VSurvCompHtmlReaders.h"
#include "ZCoordProgramTest.h"

#include "MainFrm.h"
#include "VCCdb.h"
#include "VCMat.h"
#include "VCadCalcGrp.h"
#include "VCadDoc.h"
#include "VCadPage.h"
#include "VCadTestProgram.h"
#include "VCadView.h"
#include "VCadZahyo.h"
#include "VPoint.h"
#include "VSurvCompWork.h"
#include "VTestWindows.h"
#include "VTextCodec.h"
#include "ZCoordCmd.h"
#include "ZCoordSheetText.h"
#include "ZCoordTestUi.h"
#include "ZHelmertData.h"
#include "ZMat3Data.h"
#include "ZMatData.h"
#include "ZahyoCmd.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace vcadtest;

namespace {

class ZMatEndToEnd : public ZCoordProgramTest {
protected:
    // A CTRL+click at a point of the view's viewport; gives the survey position clicked.
    VPt CtrlClick(QPoint at)
    {
        VPt user = PaperOf(at);
        VMatrixPU(user, VCadGetCalcMat(Cdb())->GetVGMat());
        view->SetLockKey(VK_CONTROL);
        Click(at, Qt::LeftButton, Qt::ControlModifier);
        view->UnLockKey(VK_CONTROL);
        return user;
    }
};

} // namespace

TEST_F(ZMatEndToEnd, MainToSubFromMenuThenPointManagement)
{
    auto* cmd = Start<VCadOpsZPair>(20210);
    ASSERT_NE(cmd, nullptr);
    EXPECT_TRUE(boxes.empty());
    CmdZPairDlg& dlg = cmd->GetDlg();
    ASSERT_TRUE(dlg.isVisible());
    Go(dlg.GetPrmList(), 0, 0);
    Cells({"100", "200", "90"});
    auto& e = static_cast<ZMatData&>(dlg.Elm());
    EXPECT_NEAR(e.m_X0, 100.0, 1e-9);
    EXPECT_NEAR(e.m_Y0, 200.0, 1e-9);
    Go(dlg.GetPtList(), 0, 1);
    Cells({"P1", "100", "210", "S1"});
    Go(dlg.GetPtList(), 1, 1);
    Cells({"P2", "110", "200", "S2"});
    // A third point clicked in the drawing, then named.
    Go(dlg.GetPtList(), 2, 1);
    const VPt at = CtrlClick(QPoint(120, 150));
    ASSERT_GE(e.m_PtList.GetNum(), 3);
    const ZPtPairRec* clicked = e.m_PtList.Get(2);
    EXPECT_TRUE(clicked->InUse());
    EXPECT_NEAR(clicked->X[0], at.x, 1.0);
    EXPECT_NEAR(clicked->Y[0], at.y, 1.0);
    ASSERT_EQ(dlg.GetPtList()->SetItemText(2, 4, "S3"), 1);

    Press(&dlg, VCMDCALC_BTN_CALC);
    ASSERT_TRUE(e.IsCalc());
    EXPECT_NEAR(e.m_PtList.Get(0)->X[1], 10.0, 1e-9);
    EXPECT_NEAR(e.m_PtList.Get(0)->Y[1], 0.0, 1e-9);
    EXPECT_NEAR(e.m_PtList.Get(1)->X[1], 0.0, 1e-9);
    EXPECT_NEAR(e.m_PtList.Get(1)->Y[1], -10.0, 1e-9);
    QApplication::processEvents();
    EXPECT_TRUE(frame->grab().save(VTestShotPath("ZMatEndToEnd_main_sub")));

    // The reports as the framework writes them, beside the screenshot, and read back.
    QString base = VTestShotPath("ZMatEndToEnd_main_sub");
    base.chop(4);
    ASSERT_EQ(e.OutputCSV(Cp(base + ".csv"), 0), 1);
    ASSERT_EQ(e.OutputHtml(Cp(base + ".html"), CString(), 0), 1);
    const std::string csv = ReadAll(base + ".csv");
    EXPECT_EQ(csv.rfind("座標変換(主→副)\r\n\r\n原点X座標,原点Y座標,回転角\r\n", 0), 0u) << csv;
    EXPECT_NE(csv.find("P1," + std::string(e.ZText(100).GetString())), std::string::npos);
    VSurvCompHtmlReaders readers;
    ASSERT_TRUE(readers.Found()) << VSurvCompHtmlReaders::Missing();
    const auto html = readers.Read(base + ".html", ReadAll(base + ".html"));
    EXPECT_EQ(html.lintExit, 0) << html.lintErrors;
    EXPECT_NE(html.utf8.find("S2"), std::string::npos);
    const std::string sheet = ZCoordSheetText(e, Man(), base + ".pdf");
    EXPECT_NE(sheet.find(VCp932ToUtf8("座標変換(主→副)")), std::string::npos) << sheet;
    EXPECT_NE(sheet.find("S3"), std::string::npos) << sheet;

    Press(&dlg, VCMDCALC_BTN_OK);
    Flush(view);
    EXPECT_EQ(view->GetCmdEventNum(), 0);
    EXPECT_TRUE(boxes.empty());
    VCadZahyo table;
    table.Init(Cdb());
    for (const char* name : {"P1", "P2", "S1", "S2", "S3"}) EXPECT_GE(table.NameToIdx(name), 0) << name;
    const VPoint* s1 = table.GetPt(table.NameToIdx("S1"));
    ASSERT_NE(s1, nullptr);
    EXPECT_NEAR(s1->pt.x, 10.0, 1e-9);
    EXPECT_NEAR(s1->pt.y, 0.0, 1e-9);
    ASSERT_EQ(frame->GetCalcWork()->GetNum(), 1);
    EXPECT_EQ(frame->GetCalcWork()->GetRec(0)->GetTypeNo(0), 210);

    // 座標管理: the points just entered, a row each; a name, a coordinate and a height typed.
    auto* zahyo = Start<VCadOpsZahyo>(20201);
    ASSERT_NE(zahyo, nullptr);
    EXPECT_TRUE(boxes.empty());
    CmdZahyoList* grid = zahyo->Dlg().GetList();
    ASSERT_NE(grid, nullptr);
    ASSERT_TRUE(grid->isVisible());
    const int last = static_cast<int>(table.GetLastPtNo());
    EXPECT_EQ(grid->GetCnt(), last);
    const int s1row = static_cast<int>(table.GetPtNo(table.NameToIdx("S1"))) - 1;
    // The height column starts locked, as its title click unlocks it.
    grid->TClick(4);
    Go(grid, s1row, 1);
    Cells({"SUB1", "12.5", "", "33.25"});
    QApplication::processEvents();
    EXPECT_TRUE(frame->grab().save(VTestShotPath("ZMatEndToEnd_zahyo")));
    Press(&zahyo->Dlg(), ZAHYO_BTN_END);
    Flush(view);
    EXPECT_EQ(view->GetCmdEventNum(), 0);
    table.Init(Cdb());
    const int i = table.NameToIdx("SUB1");
    ASSERT_GE(i, 0);
    EXPECT_EQ(i, s1row);
    EXPECT_EQ(table.NameToIdx("S1"), -1);
    EXPECT_NEAR(table.GetPt(i)->pt.x, 12.5, 1e-9);
    EXPECT_NEAR(table.GetPt(i)->pt.y, 0.0, 1e-9);
    ASSERT_NE(table.GetH(i), nullptr);
    EXPECT_NEAR(*table.GetH(i), 33.25, 1e-9);
    EXPECT_TRUE(boxes.empty());
}
