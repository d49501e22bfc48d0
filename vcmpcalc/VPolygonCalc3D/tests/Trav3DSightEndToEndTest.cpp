// End to end through the real program, in-process: the 3D radial survey, open traverse and
// free-station radial survey started from their command ids, rows typed and stored points picked
// on the drawing, computed, their CSV, HTML and printed sheets written, confirmed, reopened and
// their figures built again; then the main program's 3D command writes the three calculations
// into the viewer's file, which the viewer's own reader reads back.

#include "TravCommandTest.h"
#include "V3DScene.h"
#include "VCad3DLaunch.h"
#include "VCmdIds.h"
#include "VTestWindows.h"

#include <cmath>

using namespace vcadtest;

namespace {

class Trav3DSightEndToEnd : public TravCommandTest {
protected:
    Trav3DSightEndToEnd() : TravCommandTest(QStringLiteral(VPOLYGONCALC3D_PLUGIN), QStringLiteral("VPolygonCalc3D.so"))
    {}
    // Names typed that a stored point already has are confirmed.
    void BeforeStart() override { answer = IDYES; }
};

// The elements of a kind in a group of the viewer's scene (5 lines, 8 texts).
int CountOf(const V3DGrp& g, int type)
{
    int n = 0;
    for (int i = 0; i < g.GetCount(); ++i)
        if (g.GetElm(i) && g.GetElm(i)->GetType() == type) ++n;
    return n;
}

} // namespace

TEST_F(Trav3DSightEndToEnd, RadialOpenAndFreeStationToTheViewer)
{
    // The radial survey from S1 on a typed direction: two points 100 m off, the instrument 0.3 m
    // above the target.
    VCadOpsTrav* cmd = Start(VCMD_CALC_TRAV3D_RADIAL);
    ASSERT_NE(cmd, nullptr);
    VTravDlg& radial = cmd->GetDlg();
    ASSERT_TRUE(radial.isVisible());
    Go(radial.GetKnownList(), 0, 5);
    Cells({"0"});
    Go(radial.GetKnownList(), 1, 1);
    Cells({"S1", "0", "0", "10"});
    Go(radial.GetObsList(), 0, 1);
    Cells({"R1", "0", "100", "90", "1.5", "1.2", "R2", "90", "100", "90"});
    Press(&radial, TRAVDLG_BTN_CALC);
    ASSERT_TRUE(radial.Elm().IsCalc());
    EXPECT_NEAR(radial.Elm().Rec(1)->y, 100, 1e-9);
    EXPECT_NEAR(radial.Elm().Rec(1)->height, 10.3, 1e-9);
    // R1's instrument height carries on to R2: editing it leaves no result current.
    Go(radial.GetObsList(), 0, 5);
    Cells({"1.6"});
    EXPECT_FALSE(radial.Elm().IsCalc());
    Go(radial.GetObsList(), 0, 5);
    Cells({"1.5"});
    Press(&radial, TRAVDLG_BTN_CALC);
    ASSERT_TRUE(radial.Elm().IsCalc());
    FinishAndReopen(cmd, VCMD_CALC_TRAV3D_RADIAL, 285, "３次元放射トラバース計算書", {"R2", "100.000", "10.300"}, 1);
    EXPECT_NEAR(Height("R2"), 10.3, 1e-9);

    // The open traverse from O1, its backsight picked on R2: P1 straight back, the side shot Q1
    // from P1, then P2 straight on.
    cmd = Start(VCMD_CALC_TRAV3D_OPEN);
    ASSERT_NE(cmd, nullptr);
    VTravDlg& open = cmd->GetDlg();
    Go(open.GetKnownList(), 1, 1);
    Cells({"O1", "0", "0", "20"});
    Go(open.GetKnownList(), 0, 1);
    ClickAt(open.Elm(), VPt{0, 100}, Qt::ShiftModifier);
    EXPECT_EQ(open.Elm().known[0].name, CString("R2"));
    EXPECT_NEAR(open.Elm().known[0].angle, std::acos(0.0), 1e-12);
    Go(open.GetObsList(), 0, 1);
    Cells({"P1"});
    Go(open.GetObsList(), 0, 3);
    Cells({"180", "100", "90", "1.5", "1.2"});
    Go(open.GetObsList(), 1, 2);
    Cells({"Q1"});
    Go(open.GetObsList(), 1, 3);
    Cells({"90", "50", "90"});
    if (open.GetObsList()->GetCnt() < 3) open.GetObsList()->AddRec(1);
    Go(open.GetObsList(), 2, 1);
    Cells({"P2"});
    Go(open.GetObsList(), 2, 3);
    Cells({"180", "100", "90"});
    Press(&open, TRAVDLG_BTN_CALC);
    ASSERT_TRUE(open.Elm().IsCalc());
    ASSERT_GE(open.Elm().GetNum(), 3);
    EXPECT_NEAR(open.Elm().Rec(1)->x, -50, 1e-9);
    EXPECT_NEAR(open.Elm().Rec(1)->y, -100, 1e-9);
    EXPECT_NEAR(open.Elm().Rec(2)->y, -200, 1e-9);
    EXPECT_NEAR(open.Elm().Rec(2)->height, 20.6, 1e-9);
    // Turning a station into a side shot moves every station after it: nothing stays computed.
    Go(open.GetObsList(), 0, 2);
    Cells({"P1"});
    EXPECT_FALSE(open.Elm().IsCalc());
    Go(open.GetObsList(), 0, 1);
    Cells({"P1"});
    Press(&open, TRAVDLG_BTN_CALC);
    ASSERT_TRUE(open.Elm().IsCalc());
    // A name cleared leaves nothing to commit under it: the calculation is no longer current.
    Go(open.GetObsList(), 2, 1);
    open.GetObsList()->InitCol(2, 1);
    EXPECT_TRUE(open.Elm().Rec(2)->name.IsEmpty());
    EXPECT_FALSE(open.Elm().IsCalc());
    Go(open.GetObsList(), 2, 1);
    Cells({"P2"});
    Press(&open, TRAVDLG_BTN_CALC);
    QApplication::processEvents();
    EXPECT_TRUE(frame->grab().save(VTestShotPath("Trav3DSightEndToEnd_open")));
    FinishAndReopen(cmd, VCMD_CALC_TRAV3D_OPEN, 284, "３次元開放トラバース計算書", {"開放", "放射", "Q1", "-200.000"},
                    1);
    EXPECT_NEAR(Height("P2"), 20.6, 1e-9);

    // The free station K1 fixed by 100 m to R1 and to R2. Its height alone locates nothing.
    cmd = Start(VCMD_CALC_TRAV3D_FREE);
    ASSERT_NE(cmd, nullptr);
    VTravDlg& free = cmd->GetDlg();
    Go(free.GetKnownList(), 2, 1);
    Cells({"K1", "5"});
    EXPECT_NEAR(free.Elm().known[2].height, 5, 1e-12);
    EXPECT_FALSE(free.Elm().known[2].flags & TRAVPT_GIVEN);
    Go(free.GetObsList(), 0, 1);
    Cells({"P3", "270", "100", "90", "1.4", "1.0"});
    Press(&free, TRAVDLG_BTN_CALC);
    EXPECT_FALSE(free.Elm().IsCalc());
    ASSERT_EQ(boxes.size(), 1u);
    boxes.clear();
    Go(free.GetKnownList(), 0, 1);
    ClickAt(free.Elm(), VPt{100, 0}, Qt::ShiftModifier);
    ClickAt(free.Elm(), VPt{0, 100}, Qt::ShiftModifier);
    EXPECT_EQ(free.Elm().known[1].name, CString("R2"));
    Go(free.GetKnownList(), 0, 5);
    Cells({"100"});
    Go(free.GetKnownList(), 1, 5);
    Cells({"100"});
    EXPECT_TRUE(free.Elm().known[2].flags & TRAVPT_GIVEN);
    // A stored point SHIFT+clicked into a sight row is named and placed there, not yet observed.
    Go(free.GetObsList(), 1, 1);
    ClickAt(free.Elm(), VPt{-50, -100}, Qt::ShiftModifier);
    ASSERT_GE(free.Elm().GetNum(), 2);
    EXPECT_EQ(free.Elm().Rec(1)->name, CString("Q1"));
    EXPECT_FALSE(free.Elm().Rec(1)->flags & TRAVOBS_INPUT);
    Press(&free, TRAVDLG_BTN_CALC);
    ASSERT_TRUE(free.Elm().IsCalc()) << (boxes.empty() ? "" : VCp932ToUtf8(boxes[0].text));
    EXPECT_NEAR(free.Elm().known[2].x, 0, 1e-9);
    EXPECT_NEAR(free.Elm().known[2].y, 0, 1e-9);
    EXPECT_NEAR(free.Elm().Rec(0)->y, -100, 1e-9);
    EXPECT_NEAR(free.Elm().Rec(0)->height, 5.4, 1e-9);
    EXPECT_FALSE(free.Elm().Rec(1)->flags & TRAVOBS_CALC);
    QApplication::processEvents();
    EXPECT_TRUE(frame->grab().save(VTestShotPath("Trav3DSightEndToEnd_free")));
    FinishAndReopen(cmd, VCMD_CALC_TRAV3D_FREE, 286, "３次元放射(任意点)トラバース計算書", {"K1", "P3", "5.400"}, 1);
    EXPECT_NEAR(Height("K1"), 5, 1e-9);
    EXPECT_NEAR(Height("P3"), 5.4, 1e-9);

    // The main program's 3D command: one group for each calculation, read by the viewer.
    CString path;
    ASSERT_EQ(VCad3DWriteHandOver(&view->m_docMgr, &frame->GetOpsList(VCADFRAME_CMN), CString(), &path), VCAD3D_DATA);
    V3DScene scene;
    ASSERT_EQ(scene.Read3DFile(path, nullptr), 1);
    QFile::remove(QString::fromLocal8Bit(path.GetString()));
    ASSERT_EQ(scene.m_Root.GetCount(), 3);
    const int lines[] = {3, 4, 3}, texts[] = {3, 5, 4};
    for (int g = 0; g < 3; ++g) {
        auto* grp = dynamic_cast<V3DGrp*>(scene.m_Root.GetElm(g));
        ASSERT_NE(grp, nullptr);
        EXPECT_EQ(CountOf(*grp, 5), lines[g]) << g;
        EXPECT_EQ(CountOf(*grp, 8), texts[g]) << g;
    }
    EXPECT_NEAR(scene.m_Min[2], 5.0, 1e-6);
    EXPECT_NEAR(scene.m_Max[2], 20.6, 1e-6);
    for (const auto& b : boxes) ADD_FAILURE() << VCp932ToUtf8(b.text);
}

// The free station's height edited after 計算: 確定 computes again and enters the station and its
// sights at the new height; it never stores the calculation without its points.
TEST_F(Trav3DSightEndToEnd, FreeStationHeightEditedAfterComputingIsEnteredOnConfirm)
{
    VCadOpsTrav* cmd = Start(VCMD_CALC_TRAV3D_FREE);
    ASSERT_NE(cmd, nullptr);
    VTravDlg& free = cmd->GetDlg();
    Go(free.GetKnownList(), 0, 1);
    Cells({"R1", "100", "0"});
    Go(free.GetKnownList(), 1, 1);
    Cells({"R2", "0", "100"});
    Go(free.GetKnownList(), 0, 5);
    Cells({"100"});
    Go(free.GetKnownList(), 1, 5);
    Cells({"100"});
    Go(free.GetKnownList(), 2, 1);
    Cells({"K1", "5"});
    Go(free.GetObsList(), 0, 1);
    Cells({"P3", "270", "100", "90", "1.4", "1.0"});
    Press(&free, TRAVDLG_BTN_CALC);
    ASSERT_TRUE(free.Elm().IsCalc()) << (boxes.empty() ? "" : VCp932ToUtf8(boxes[0].text));
    ASSERT_NEAR(free.Elm().Rec(0)->height, 5.4, 1e-9);

    Go(free.GetKnownList(), 2, 1);
    Cells({"K1", "6"});
    EXPECT_NEAR(free.Elm().known[2].height, 6, 1e-12);
    EXPECT_TRUE(free.IsStale());
    boxes.clear();
    Press(&free, TRAVDLG_BTN_OK);
    Flush(view);
    for (const auto& b : boxes) ADD_FAILURE() << VCp932ToUtf8(b.text);
    EXPECT_EQ(view->GetCmdEventNum(), 0);
    EXPECT_EQ(Stored(286).size(), 1u);
    EXPECT_NEAR(Height("K1"), 6, 1e-9);
    EXPECT_NEAR(Height("P3"), 6.4, 1e-9);
}
