// End to end through the real program, in-process: each azimuth traverse started from its command
// id, its rows typed and its known points picked on the drawing, computed and confirmed; the
// points registered, the calculation reopened (operation 1), its figure built again (operation
// 30), its CSV and HTML written through the dialog's buttons and its two-form report printed to a
// PDF; the 3D viewer's operation gives nothing.

#include "TravCommandTest.h"
#include "VCBuff.h"
#include "VCadZahyo.h"
#include "VChooser.h"
#include "VCmdCalcPrintJkn.h"
#include "VCmdIds.h"
#include "VGdbTbl.h"
#include "VPoint.h"
#include "VRect.h"
#include "VSurvCompHtmlReaders.h"
#include "VSurvCompSheetPdf.h"
#include "VSurvCompWork.h"
#include "VTestTool.h"
#include "VTestWindows.h"

#include <QAbstractButton>
#include <QFile>

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

using namespace vcadtest;

namespace {

constexpr double kPi = 3.14159265358979323846;

class TravHAEndToEnd : public TravCommandTest {
protected:
    TravHAEndToEnd() : TravCommandTest(QStringLiteral(VPOLYGONCALCHA_PLUGIN), QStringLiteral("VPolygonCalcHA.so")) {}
    void BeforeStart() override { answer = IDYES; }
};

} // namespace

TEST_F(TravHAEndToEnd, ClosedTraverse)
{
    VCadOpsTrav* cmd = Start(VCMD_CALC_TRAVHA_CLOSED);
    ASSERT_NE(cmd, nullptr);
    VTravDlg& dlg = cmd->GetDlg();
    ASSERT_TRUE(dlg.isVisible());
    Go(dlg.GetKnownList(), 0, 1);
    Cells({"K1", "0", "0"});
    Go(dlg.GetObsList(), 0, 1);
    Cells({"K1", "0", "100", "90", "P1", "90", "100", "90", "P2", "180", "100", "90", "P3", "270", "100.04", "90"});
    Press(&dlg, TRAVDLG_BTN_CALC);
    ASSERT_TRUE(dlg.Elm().IsCalc());
    EXPECT_NEAR(dlg.Elm().Rec(2)->y, 100.02, 1e-9);
    EXPECT_NEAR(dlg.Elm().precision, 10001, 1e-6);

    // 補正処理しない: the result is no longer current, and the azimuths are used as observed.
    auto* box = dynamic_cast<QAbstractButton*>(dlg.GetDlgItem(TRAVDLG_ID_NOCORR));
    ASSERT_NE(box, nullptr);
    box->click();
    EXPECT_FALSE(dlg.Elm().IsCalc());
    EXPECT_TRUE(dlg.Elm().flags & TRAV_FLAG_NOCORR);
    Press(&dlg, TRAVDLG_BTN_CALC);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(dlg.Elm().Rec(i)->dirAngle, dlg.Elm().Rec(i)->hAngle);
    QApplication::processEvents();
    EXPECT_TRUE(frame->grab().save(VTestShotPath("TravHAEndToEnd_closed")));
    FinishAndReopen(cmd, VCMD_CALC_TRAVHA_CLOSED, 272, "方位角閉合トラバース計算書", {"P2", "100.020", "1/10001"});
    EXPECT_NEAR(Table("P2").y, 100.02, 1e-9);
    for (const auto& b : boxes) ADD_FAILURE() << VCp932ToUtf8(b.text);
}

TEST_F(TravHAEndToEnd, ConnectingTraverseFromPickedPoints)
{
    // Two stored points to pick: the start and the end of the path.
    VCadOpsTrav* cmd = Start(VCMD_CALC_TRAVHA_RADIAL);
    ASSERT_NE(cmd, nullptr);
    Go(cmd->GetDlg().GetKnownList(), 0, 1);
    Cells({"S", "0", "0"});
    Go(cmd->GetDlg().GetObsList(), 0, 1);
    Cells({"E", "45", "141.42", "90"});
    Press(&cmd->GetDlg(), TRAVDLG_BTN_CALC);
    Press(&cmd->GetDlg(), TRAVDLG_BTN_OK);
    Flush(view);
    const VPt e = Table("E");

    cmd = Start(VCMD_CALC_TRAVHA_LINK);
    ASSERT_NE(cmd, nullptr);
    VTravDlg& dlg = cmd->GetDlg();
    Go(dlg.GetKnownList(), 0, 1);
    ClickAt(dlg.Elm(), VPt{0, 0}, Qt::ShiftModifier);
    ClickAt(dlg.Elm(), e, Qt::ShiftModifier);
    EXPECT_EQ(dlg.Elm().known[0].name, CString("S"));
    EXPECT_EQ(dlg.Elm().known[1].name, CString("E"));
    Go(dlg.GetObsList(), 0, 1);
    Cells({"Q0", "90", "100", "90", "Q1", "0", "100.01", "90", "Q2", "0", "5", "90"});
    Press(&dlg, TRAVDLG_BTN_CALC);
    ASSERT_TRUE(dlg.Elm().IsCalc());
    EXPECT_NEAR(dlg.Elm().Rec(2)->x, e.x, 1e-9);
    EXPECT_NEAR(dlg.Elm().Rec(1)->y, 100, 0.01);
    FinishAndReopen(cmd, VCMD_CALC_TRAVHA_LINK, 273, "方位角結合トラバース計算書", {"Q1", "角結合差"});
    EXPECT_NEAR(Table("Q2").x, e.x, 1e-9);
    for (const auto& b : boxes) ADD_FAILURE() << VCp932ToUtf8(b.text);
}

TEST_F(TravHAEndToEnd, OpenTraverseWithSideShot)
{
    VCadOpsTrav* cmd = Start(VCMD_CALC_TRAVHA_OPEN);
    ASSERT_NE(cmd, nullptr);
    VTravDlg& dlg = cmd->GetDlg();
    Go(dlg.GetKnownList(), 0, 1);
    Cells({"O", "0", "0"});
    Go(dlg.GetObsList(), 0, 1);
    Cells({"A", "", "0", "100", "90"});
    Go(dlg.GetObsList(), 1, 2);
    Cells({"B", "90", "50", "90"});
    Go(dlg.GetObsList(), 2, 1);
    Cells({"C", "", "90", "10", "90"});
    Press(&dlg, TRAVDLG_BTN_CALC);
    ASSERT_TRUE(dlg.Elm().IsCalc());
    ASSERT_GE(dlg.Elm().GetNum(), 3);
    EXPECT_TRUE(dlg.Elm().Rec(1)->flags & TRAVOBS_SIDE);
    EXPECT_NEAR(dlg.Elm().Rec(1)->y, 50, 1e-9);
    EXPECT_NEAR(dlg.Elm().Rec(2)->x, 100, 1e-9);
    EXPECT_NEAR(dlg.Elm().Rec(2)->y, 10, 1e-9);
    // The side shot's name moved under 開放点: every station after it moves, the result is stale.
    Go(dlg.GetObsList(), 1, 1);
    Cells({"B"});
    EXPECT_FALSE(dlg.Elm().IsCalc());
    EXPECT_FALSE(dlg.Elm().Rec(1)->flags & TRAVOBS_SIDE);
    Press(&dlg, TRAVDLG_BTN_CALC);
    EXPECT_NEAR(dlg.Elm().Rec(2)->y, 60, 1e-9);
    QApplication::processEvents();
    EXPECT_TRUE(frame->grab().save(VTestShotPath("TravHAEndToEnd_open")));
    FinishAndReopen(cmd, VCMD_CALC_TRAVHA_OPEN, 274, "方位角開放トラバース計算書", {"開放", "60.000"});
    EXPECT_NEAR(Table("C").y, 60, 1e-9);
    for (const auto& b : boxes) ADD_FAILURE() << VCp932ToUtf8(b.text);
}

TEST_F(TravHAEndToEnd, RadialTraverse)
{
    VCadOpsTrav* cmd = Start(VCMD_CALC_TRAVHA_RADIAL);
    ASSERT_NE(cmd, nullptr);
    VTravDlg& dlg = cmd->GetDlg();
    Go(dlg.GetKnownList(), 0, 1);
    Cells({"R0", "0", "0"});
    Go(dlg.GetObsList(), 0, 1);
    Cells({"R1", "0", "100", "90", "R2", "90", "50", "90"});
    Press(&dlg, TRAVDLG_BTN_CALC);
    ASSERT_TRUE(dlg.Elm().IsCalc());
    VTravObsList* obs = dlg.GetObsList();
    CString t;
    const char* want[2][3] = {{"100.000", "0.000", "100.000"}, {"0.000", "50.000", "50.000"}};
    for (int row = 0; row < 2; ++row)
        for (int col = 5; col <= 7; ++col) {
            obs->GetItemText(row, col, t);
            EXPECT_EQ(t, CString(want[row][col - 5])) << row << " " << col;
        }
    Press(&dlg, TRAVDLG_BTN_OK);
    Flush(view);

    // A stored point taken into a row by SHIFT+click is named there, not observed: 計算 computes
    // nothing and says that a row needs its sight until one is typed.
    cmd = Start(VCMD_CALC_TRAVHA_RADIAL);
    ASSERT_NE(cmd, nullptr);
    VTravDlg& second = cmd->GetDlg();
    Go(second.GetKnownList(), 0, 1);
    Cells({"R0"});
    Go(second.GetObsList(), 0, 1);
    ClickAt(second.Elm(), VPt{100, 0}, Qt::ShiftModifier);
    ASSERT_GE(second.Elm().GetNum(), 1);
    EXPECT_EQ(second.Elm().Rec(0)->name, CString("R1"));
    EXPECT_FALSE(second.Elm().Rec(0)->flags & TRAVOBS_INPUT);
    Press(&second, TRAVDLG_BTN_CALC);
    EXPECT_FALSE(second.Elm().Rec(0)->flags & TRAVOBS_CALC);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, second.Elm().StatusText(VTRAV_NONE));
    boxes.clear();
    Go(second.GetObsList(), 0, 2);
    Cells({"0", "100.5", "90"});
    Press(&second, TRAVDLG_BTN_CALC);
    EXPECT_NEAR(second.Elm().Rec(0)->x, 100.5, 1e-9);
    FinishAndReopen(cmd, VCMD_CALC_TRAVHA_RADIAL, 275, "方位角放射トラバース計算書", {"R1", "100.500"});
    EXPECT_NEAR(Table("R1").x, 100.5, 1e-9);
    // The first radial's R1, observed anew here, moves only after the question (answered yes).
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, CString("点名( R1 )はすでに存在しています。よろしいですか。"));
}

TEST_F(TravHAEndToEnd, FreeStationRadialTraverse)
{
    VCadOpsTrav* cmd = Start(VCMD_CALC_TRAVHA_FREE);
    ASSERT_NE(cmd, nullptr);
    VTravDlg& dlg = cmd->GetDlg();
    Go(dlg.GetKnownList(), 0, 1);
    Cells({"FA", "0", "0", "70.71067811865476"});
    Go(dlg.GetKnownList(), 1, 1);
    Cells({"FB", "100", "0", "10"});
    Go(dlg.GetKnownList(), 2, 1);
    Cells({"S1"});
    Go(dlg.GetObsList(), 0, 1);
    Cells({"P1", "90", "10", "90"});
    // Circles that do not meet: 計算 says there is no station and computes nothing.
    Press(&dlg, TRAVDLG_BTN_CALC);
    EXPECT_FALSE(dlg.Elm().IsCalc());
    ASSERT_EQ(boxes.size(), 1u);
    boxes.clear();
    Go(dlg.GetKnownList(), 1, 4);
    Cells({"70.71067811865476"});
    Press(&dlg, TRAVDLG_BTN_CALC);
    ASSERT_TRUE(dlg.Elm().IsCalc());
    EXPECT_NEAR(dlg.Elm().known[2].x, 50, 1e-6);
    EXPECT_NEAR(dlg.Elm().known[2].y, 50, 1e-6);
    EXPECT_NEAR(dlg.Elm().Rec(0)->y, 60, 1e-6);
    // 左: the station moves across A→B at once, the results turn stale.
    Press(&dlg, TRAVDLG_ID_CCW);
    EXPECT_FALSE(dlg.Elm().IsCalc());
    EXPECT_NEAR(dlg.Elm().known[2].y, -50, 1e-6);
    Press(&dlg, TRAVDLG_BTN_CALC);
    QApplication::processEvents();
    EXPECT_TRUE(frame->grab().save(VTestShotPath("TravHAEndToEnd_free")));
    FinishAndReopen(cmd, VCMD_CALC_TRAVHA_FREE, 276, "方位角放射(任意点)トラバース計算書", {"S1", "-40.000"});
    EXPECT_NEAR(Table("S1").y, -50, 1e-6);
    EXPECT_NEAR(Table("P1").y, -40, 1e-6);
    for (const auto& b : boxes) ADD_FAILURE() << VCp932ToUtf8(b.text);
}

// A closed square of 100 m legs and a connecting traverse that ends on its end point, typed:
// both close exactly and print "1/∞".
TEST_F(TravHAEndToEnd, TypedExactClosuresPrintInfinitePrecision)
{
    ExpectExactClosure(VCMD_CALC_TRAVHA_CLOSED, [](VTravDlg& d) {
        Go(d.GetKnownList(), 0, 1);
        Cells({"K1", "0", "0"});
        Go(d.GetObsList(), 0, 1);
        Cells({"K1", "0", "100", "90", "P1", "90", "100", "90", "P2", "180", "100", "90", "P3", "270", "100", "90"});
    });
    ExpectExactClosure(VCMD_CALC_TRAVHA_LINK, [](VTravDlg& d) {
        Go(d.GetKnownList(), 0, 1);
        Cells({"S", "0", "0"});
        Go(d.GetKnownList(), 1, 1);
        Cells({"E", "100", "100"});
        Go(d.GetObsList(), 0, 1);
        Cells({"Q0", "90", "100", "90", "Q1", "0", "100", "90", "Q2", "0", "5", "90"});
    });
}
