// End to end through the real program, in-process: both 3D traverses started from their command
// ids, rows typed into the grids, computed and confirmed; points registered with their heights;
// the calculation reopened (operation 1), its figure built again (operation 30) and both written
// into the 3D viewer's file (operation 40).

#include "TravCommandTest.h"
#include "V3DFileSave.h"
#include "VCBuff.h"
#include "VCCdb.h"
#include "VCadApp.h"
#include "VCadCalcGrp.h"
#include "VCadDoc.h"
#include "VCadPage.h"
#include "VCadTestProgram.h"
#include "VCadView.h"
#include "VCadZahyo.h"
#include "VCmdIds.h"
#include "VGdbTbl.h"
#include "VMessageBox.h"
#include "VPoint.h"
#include "VSurvCompCalcEntry.h"
#include "VSurvCompWork.h"
#include "VTestWindows.h"

#include <QFile>
#include <QFileInfo>

#include <vector>

#include <gtest/gtest.h>

using namespace vcadtest;

namespace {

class Trav3DEndToEnd : public TravCommandTest {
protected:
    Trav3DEndToEnd() : TravCommandTest(QStringLiteral(VPOLYGONCALC3D_PLUGIN), QStringLiteral("VPolygonCalc3D.so")) {}
};

} // namespace

TEST_F(Trav3DEndToEnd, ClosedAndConnectingFromCommandToViewerFile)
{
    // The closed loop: a 100 m square rising with the instrument 0.3 m above the target.
    VCadOpsTrav* cmd = Start(VCMD_CALC_TRAV3D_CLOSED);
    ASSERT_NE(cmd, nullptr);
    VTravDlg& dlg = cmd->GetDlg();
    ASSERT_TRUE(dlg.isVisible());
    VTravKnownList* known = dlg.GetKnownList();
    VTravObsList* obs = dlg.GetObsList();
    known->setFocus();
    known->SetCurPos(0, 5);
    Cells({"0"});
    known->setFocus();
    known->SetCurPos(1, 1);
    Cells({"A1", "0", "0", "10", "0"});
    obs->setFocus();
    obs->SetCurPos(0, 1);
    Cells({"A1",  "90", "100", "90",  "1.5", "1.2", "A2",  "90", "100", "90",     "1.5",
           "1.2", "A3", "90",  "100", "90",  "1.5", "1.2", "A4", "90",  "100.04", "90"});
    // Emptying a zenith angle leaves a horizontal sight, not one straight up.
    obs->setFocus();
    obs->SetCurPos(1, 4);
    obs->InitCol(1, 4);
    EXPECT_NEAR(dlg.Elm().Rec(1)->zenith, 1.5707963267948966, 1e-12);
    vcadtest::Press(&dlg, TRAVDLG_BTN_CALC);
    ASSERT_TRUE(dlg.Elm().IsCalc());
    EXPECT_TRUE(boxes.empty());
    EXPECT_NEAR(dlg.Elm().Rec(2)->height, 10.6 - 0.6, 1e-9);
    QApplication::processEvents();
    EXPECT_TRUE(frame->grab().save(VTestShotPath("Trav3DEndToEnd_computed")));
    vcadtest::Press(&dlg, TRAVDLG_BTN_OK);
    Flush(view);
    EXPECT_EQ(view->GetCmdEventNum(), 0);

    VCadZahyo table;
    table.Init(Cdb());
    const int a3 = table.NameToIdx("A3");
    ASSERT_GE(a3, 0);
    EXPECT_NEAR(table.GetPt(a3)->pt.x, 100.02, 1e-9);
    ASSERT_NE(table.GetH(a3), nullptr);
    EXPECT_NEAR(*table.GetH(a3), 10.0, 1e-9);
    const std::vector<VGdbRec*> closed = Stored(282);
    ASSERT_EQ(closed.size(), 1u);

    // The connecting traverse: A1 to A3 along two legs, closing on A4's direction.
    cmd = Start(VCMD_CALC_TRAV3D_LINK);
    ASSERT_NE(cmd, nullptr);
    VTravDlg& link = cmd->GetDlg();
    known = link.GetKnownList();
    obs = link.GetObsList();
    known->setFocus();
    known->SetCurPos(0, 5);
    Cells({"180"});
    // A stored point's name typed for the start station brings its height along.
    known->setFocus();
    known->SetCurPos(1, 1);
    Cells({"A3"});
    EXPECT_NEAR(link.Elm().known[1].x, 100.02, 1e-9);
    EXPECT_NEAR(link.Elm().known[1].height, 10.0, 1e-9);
    known->setFocus();
    known->SetCurPos(1, 1);
    Cells({"S1", "0", "0", "10", "0"});
    known->setFocus();
    known->SetCurPos(2, 5);
    Cells({"0"});
    known->setFocus();
    known->SetCurPos(3, 1);
    Cells({"E1", "200.05", "0", "12", "0"});
    obs->setFocus();
    obs->SetCurPos(0, 1);
    Cells({"S1", "180", "100", "89", "1.5", "1.5", "Q1", "180", "100", "90", "1.5", "1.5", "E1", "180"});
    vcadtest::Press(&link, TRAVDLG_BTN_CALC);
    ASSERT_TRUE(link.Elm().IsCalc()) << (boxes.empty() ? "" : boxes[0].text.GetString());
    EXPECT_DOUBLE_EQ(link.Elm().Rec(2)->x, 200.05);
    EXPECT_DOUBLE_EQ(link.Elm().Rec(2)->height, 12.0);
    vcadtest::Press(&link, TRAVDLG_BTN_OK);
    Flush(view);
    const std::vector<VGdbRec*> linked = Stored(283);
    ASSERT_EQ(linked.size(), 1u);
    EXPECT_EQ(frame->GetCalcWork()->GetNum(), 2);

    // Operation 1 reopens the stored loop as computed.
    view->CmdRun(VCMD_CALC_TRAV3D_CLOSED, VSURVCOMP_ENTRY_EDIT, reinterpret_cast<LPARAM>(closed[0]), 0);
    Flush(view);
    cmd = dynamic_cast<VCadOpsTrav*>(Running());
    ASSERT_NE(cmd, nullptr);
    EXPECT_EQ(cmd->GetDlg().Elm().Rec(2)->name, CString("A3"));
    EXPECT_TRUE(cmd->GetDlg().Elm().IsCalc());
    vcadtest::Press(&cmd->GetDlg(), TRAVDLG_BTN_CANCEL);
    Flush(view);

    // Operation 30: the figure built again from the stored record.
    ExpectFigure(VCMD_CALC_TRAV3D_CLOSED, closed[0]);

    // Operation 40: both traverses into one viewer file.
    const QString path = root.filePath("view.3d");
    {
        V3DFileSave out;
        ASSERT_EQ(out.FileOpen(Cp(path)), 1);
        VSurvCompEntry3DPrm a{closed[0], &out, 0};
        ASSERT_TRUE(Call(VCMD_CALC_TRAV3D_CLOSED, VSURVCOMP_ENTRY_3D, &a));
        EXPECT_EQ(a.written, 1);
        VSurvCompEntry3DPrm b{linked[0], &out, 0};
        ASSERT_TRUE(Call(VCMD_CALC_TRAV3D_LINK, VSURVCOMP_ENTRY_3D, &b));
        EXPECT_EQ(b.written, 1);
        out.FileClose();
    }
    // A record whose block has another version is not written, and says so.
    {
        VCParts odd;
        std::vector<BYTE> block(closed[0]->GetUserDataPtr("計算DATA"),
                                closed[0]->GetUserDataPtr("計算DATA") + closed[0]->GetUserDataSize("計算DATA"));
        block[0] = 2;
        odd.SetUserData("計算DATA", block.data(), static_cast<DWORD>(block.size()));
        V3DFileSave out;
        ASSERT_EQ(out.FileOpen(Cp(root.filePath("odd.3d"))), 1);
        VSurvCompEntry3DPrm c{&odd, &out, 0};
        Call(VCMD_CALC_TRAV3D_CLOSED, VSURVCOMP_ENTRY_3D, &c);
        EXPECT_EQ(c.written, 0);
        out.FileClose();
        EXPECT_EQ(QFileInfo(root.filePath("odd.3d")).size(), 0);
    }
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    EXPECT_EQ(text.count("GS,"), 2);
    EXPECT_EQ(text.count("GE\r\n"), 2);
    EXPECT_TRUE(text.contains(",100.020,100.000,10.000,")); // A3 as adjusted
    EXPECT_TRUE(text.contains("SS,Q1,"));
    EXPECT_TRUE(text.contains(",200.050,0.000,12.000,"));
    EXPECT_TRUE(boxes.empty());
}

// A level closed square of 100 m legs and a level connecting traverse straight on to its end
// point, typed: both close exactly and print "1/∞".
TEST_F(Trav3DEndToEnd, TypedExactClosuresPrintInfinitePrecision)
{
    ExpectExactClosure(VCMD_CALC_TRAV3D_CLOSED, [](VTravDlg& d) {
        Go(d.GetKnownList(), 0, 5);
        Cells({"0"});
        Go(d.GetKnownList(), 1, 1);
        Cells({"A1", "0", "0", "10", "0"});
        Go(d.GetObsList(), 0, 1);
        Cells({"A1", "90", "100", "90", "1.5", "1.5", "A2", "90", "100", "90", "A3", "90", "100", "90", "A4", "90",
               "100", "90"});
    });
    ExpectExactClosure(VCMD_CALC_TRAV3D_LINK, [](VTravDlg& d) {
        Go(d.GetKnownList(), 0, 5);
        Cells({"180"});
        Go(d.GetKnownList(), 1, 1);
        Cells({"S1", "0", "0", "10", "0"});
        Go(d.GetKnownList(), 2, 5);
        Cells({"0"});
        Go(d.GetKnownList(), 3, 1);
        Cells({"E1", "200", "0", "10", "0"});
        Go(d.GetObsList(), 0, 1);
        Cells({"S1", "180", "100", "90", "1.5", "1.5", "Q1", "180", "100", "90", "1.5", "1.5", "E1", "180"});
    });
}
