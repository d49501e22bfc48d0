// Each compass traverse typed and computed in the real program, then one input changed without
// 計算 (an elevation angle, a known point, a slope distance, a row deleted, a reference distance):
// the CSV button and 確定 hand on what the edited rows give, and 確定 enters every point where the
// edited rows put it.

#include "TravCommandTest.h"
#include "VCmdIds.h"

#include <cmath>

#include <gtest/gtest.h>

using namespace vcadtest;

namespace {

class TravCPStaleEndToEnd : public TravCommandTest {
protected:
    TravCPStaleEndToEnd() : TravCommandTest(QStringLiteral(VPOLYGONCALCCP_PLUGIN), QStringLiteral("VPolygonCalcCP.so"))
    {}
    void BeforeStart() override { answer = IDYES; }
};

} // namespace

TEST_F(TravCPStaleEndToEnd, OutputsAfterAnEditGiveTheEditedRows)
{
    ExpectOutputsFollowEdits({
        {"閉合",
         VCMD_CALC_TRAVCP_CLOSED,
         [](VTravDlg& d) {
             Go(d.GetKnownList(), 0, 1);
             Cells({"K", "0", "0"});
             Go(d.GetObsList(), 0, 1);
             Cells({"P1", "90", "0", "100", "P2", "0", "0", "100", "P3", "270", "0", "100", "K", "180", "0", "100.2"});
         },
         [](VTravDlg& d) {
             Go(d.GetObsList(), 1, 3);
             Cells({"5"});
         },
         {}},
        {"結合",
         VCMD_CALC_TRAVCP_LINK,
         [](VTravDlg& d) {
             Go(d.GetKnownList(), 0, 1);
             Cells({"S", "0", "0"});
             Go(d.GetKnownList(), 1, 1);
             Cells({"EK", "200.3", "0.4"});
             Go(d.GetObsList(), 0, 1);
             Cells({"S", "0", "0", "100", "T1", "0", "0", "100", "E", "0", "0", "100"});
         },
         [](VTravDlg& d) {
             Go(d.GetKnownList(), 1, 3);
             Cells({"0.6"});
         },
         {}},
        // C's sight lengthened to 20 m: C 20 m east of the station A, 100 m north of O.
        {"開放",
         VCMD_CALC_TRAVCP_OPEN,
         [](VTravDlg& d) {
             Go(d.GetKnownList(), 0, 1);
             Cells({"O", "0", "0"});
             Go(d.GetObsList(), 0, 1);
             Cells({"A", "", "0", "0", "100"});
             Go(d.GetObsList(), 1, 2);
             Cells({"B", "90", "30", "10"});
             Go(d.GetObsList(), 2, 1);
             Cells({"C", "", "90", "0", "10"});
         },
         [](VTravDlg& d) {
             Go(d.GetObsList(), 2, 5);
             Cells({"20"});
         },
         {"C", 100, 20}},
        // R1's row deleted: R2, still 50 m east, is the only point.
        {"放射",
         VCMD_CALC_TRAVCP_RADIAL,
         [](VTravDlg& d) {
             Go(d.GetKnownList(), 0, 1);
             Cells({"R0", "0", "0"});
             Go(d.GetObsList(), 0, 1);
             Cells({"R1", "0", "0", "100", "R2", "90", "0", "50"});
         },
         [](VTravDlg& d) {
             if (d.Elm().GetNum() == 0 || d.Elm().Rec(0)->name != CString("R1")) return;
             Go(d.GetObsList(), 0, 1);
             d.GetObsList()->SetSelect(0, -1);
             d.OnListCommand(VCMD_ROW_DELETE);
         },
         {"R2", 0, 50}},
        // B's distance 70 m: the station where the circles of 60 m about A and 70 m about B meet.
        {"放射(任意点)",
         VCMD_CALC_TRAVCP_FREE,
         [](VTravDlg& d) {
             Go(d.GetKnownList(), 0, 1);
             Cells({"FA", "0", "0", "60"});
             Go(d.GetKnownList(), 1, 1);
             Cells({"FB", "100", "0", "60"});
             Go(d.GetKnownList(), 2, 1);
             Cells({"S1"});
             Go(d.GetObsList(), 0, 1);
             Cells({"F1", "90", "30", "100"});
         },
         [](VTravDlg& d) {
             Go(d.GetKnownList(), 1, 4);
             Cells({"70"});
         },
         {"S1", (60 * 60 - 70 * 70 + 100 * 100) / 200.0,
          std::sqrt(60 * 60 - std::pow((60 * 60 - 70 * 70 + 100 * 100) / 200.0, 2))}},
    });
}
