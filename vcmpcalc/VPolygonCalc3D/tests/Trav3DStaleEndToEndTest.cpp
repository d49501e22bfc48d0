// Each 3D traverse typed and computed in the real program, then one input changed without 計算 (a
// slope distance, a known height, an instrument or target height, a free station's height): the
// CSV button and 確定 hand on what the edited rows give, and 確定 enters every point at the plan
// position and height the edited rows put it.

#include "TravCommandTest.h"
#include "VCmdIds.h"

#include <gtest/gtest.h>

using namespace vcadtest;

namespace {

class Trav3DStaleEndToEnd : public TravCommandTest {
protected:
    Trav3DStaleEndToEnd() : TravCommandTest(QStringLiteral(VPOLYGONCALC3D_PLUGIN), QStringLiteral("VPolygonCalc3D.so"))
    {}
    // Names typed that a stored point already has are confirmed.
    void BeforeStart() override { answer = IDYES; }
};

} // namespace

TEST_F(Trav3DStaleEndToEnd, OutputsAfterAnEditGiveTheEditedRows)
{
    ExpectOutputsFollowEdits({
        {"閉合",
         VCMD_CALC_TRAV3D_CLOSED,
         [](VTravDlg& d) {
             Go(d.GetKnownList(), 0, 5);
             Cells({"0"});
             Go(d.GetKnownList(), 1, 1);
             Cells({"A1", "0", "0", "10", "0"});
             Go(d.GetObsList(), 0, 1);
             Cells({"A1",  "90", "100", "90",  "1.5", "1.2", "A2",  "90", "100", "90",     "1.5",
                    "1.2", "A3", "90",  "100", "90",  "1.5", "1.2", "A4", "90",  "100.04", "90"});
         },
         [](VTravDlg& d) {
             Go(d.GetObsList(), 1, 3);
             Cells({"100.02"});
         },
         {}},
        // The end station 0.5 m higher: the height closure is spread anew.
        {"結合",
         VCMD_CALC_TRAV3D_LINK,
         [](VTravDlg& d) {
             Go(d.GetKnownList(), 0, 5);
             Cells({"180"});
             Go(d.GetKnownList(), 1, 1);
             Cells({"S1", "0", "0", "10", "0"});
             Go(d.GetKnownList(), 2, 5);
             Cells({"0"});
             Go(d.GetKnownList(), 3, 1);
             Cells({"E1", "200.05", "0", "12", "0"});
             Go(d.GetObsList(), 0, 1);
             Cells({"S1", "180", "100", "89", "1.5", "1.5", "Q1", "180", "100", "90", "1.5", "1.5", "E1", "180"});
         },
         [](VTravDlg& d) {
             Go(d.GetKnownList(), 3, 4);
             Cells({"12.5"});
         },
         {}},
        // From O1 (height 20) looking at BS to the north: P1 100 m south, P2 100 m further; the
        // instrument raised to 1.6 lifts both by 0.1 m, P2 carrying the height on.
        {"開放",
         VCMD_CALC_TRAV3D_OPEN,
         [](VTravDlg& d) {
             Go(d.GetKnownList(), 1, 1);
             Cells({"O1", "0", "0", "20"});
             Go(d.GetKnownList(), 0, 1);
             Cells({"BS", "100", "0"});
             Go(d.GetObsList(), 0, 1);
             Cells({"P1"});
             Go(d.GetObsList(), 0, 3);
             Cells({"180", "100", "90", "1.5", "1.2"});
             Go(d.GetObsList(), 1, 1);
             Cells({"P2"});
             Go(d.GetObsList(), 1, 3);
             Cells({"180", "100", "90"});
         },
         [](VTravDlg& d) {
             Go(d.GetObsList(), 0, 6);
             Cells({"1.6"});
         },
         {"P2", -200, 0},
         20 + 2 * (1.6 - 1.2)},
        // From S2 (height 10), R2 100 m east: its target lowered to 1.0 puts it at 10 + 1.5 - 1.0.
        {"放射",
         VCMD_CALC_TRAV3D_RADIAL,
         [](VTravDlg& d) {
             Go(d.GetKnownList(), 0, 5);
             Cells({"0"});
             Go(d.GetKnownList(), 1, 1);
             Cells({"S2", "0", "0", "10"});
             Go(d.GetObsList(), 0, 1);
             Cells({"R1", "0", "100", "90", "1.5", "1.2", "R2", "90", "100", "90"});
         },
         [](VTravDlg& d) {
             Go(d.GetObsList(), 1, 6);
             Cells({"1.0"});
         },
         {"R2", 0, 100},
         10.5},
        // The free station's height typed anew: the station and its sight go in at the new height,
        // never the calculation alone.
        {"放射(任意点)",
         VCMD_CALC_TRAV3D_FREE,
         [](VTravDlg& d) {
             Go(d.GetKnownList(), 0, 1);
             Cells({"F1", "100", "0"});
             Go(d.GetKnownList(), 1, 1);
             Cells({"F2", "0", "100"});
             Go(d.GetKnownList(), 0, 5);
             Cells({"100"});
             Go(d.GetKnownList(), 1, 5);
             Cells({"100"});
             Go(d.GetKnownList(), 2, 1);
             Cells({"K1", "5"});
             Go(d.GetObsList(), 0, 1);
             Cells({"P3", "270", "100", "90", "1.4", "1.0"});
         },
         [](VTravDlg& d) {
             Go(d.GetKnownList(), 2, 4);
             Cells({"6"});
         },
         {"P3", 0, -100},
         6.4},
    });
}
