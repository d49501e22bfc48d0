// Each azimuth traverse typed and computed in the real program, then one input changed without
// 計算 (補正処理しない ticked, a distance, a side shot made a station, an azimuth, the free
// station's side): the CSV button and 確定 hand on what the edited rows give, and 確定 enters every
// point where the edited rows put it.

#include "TravCommandTest.h"
#include "VCmdIds.h"

#include <QAbstractButton>
#include <QTest>

#include <cmath>

#include <gtest/gtest.h>

using namespace vcadtest;

namespace {

class TravHAStaleEndToEnd : public TravCommandTest {
protected:
    TravHAStaleEndToEnd() : TravCommandTest(QStringLiteral(VPOLYGONCALCHA_PLUGIN), QStringLiteral("VPolygonCalcHA.so"))
    {}
    void BeforeStart() override { answer = IDYES; }
};

// A check box or radio button clicked with the mouse, as the user does; left alone when it is
// already on, so that the edit may be made twice.
void TurnOn(VTravDlg& d, int id)
{
    auto* b = VGetDlgItemAs<QAbstractButton>(&d, id);
    ASSERT_NE(b, nullptr);
    if (!b->isChecked()) QTest::mouseClick(b, Qt::LeftButton);
    EXPECT_TRUE(b->isChecked());
}

} // namespace

TEST_F(TravHAStaleEndToEnd, OutputsAfterAnEditGiveTheEditedRows)
{
    const double r = 50 / std::sqrt(2.0);
    ExpectOutputsFollowEdits({
        // The first leg 0.3 m long, so that the last one misses K1 sideways: ticked, the azimuths
        // are used as observed and not turned onto K1.
        {"閉合",
         VCMD_CALC_TRAVHA_CLOSED,
         [](VTravDlg& d) {
             Go(d.GetKnownList(), 0, 1);
             Cells({"K1", "0", "0"});
             Go(d.GetObsList(), 0, 1);
             Cells({"K1", "0", "100.3", "90", "P1", "90", "100", "90", "P2", "180", "100", "90", "P3", "270", "100.04",
                    "90"});
         },
         [](VTravDlg& d) { TurnOn(d, TRAVDLG_ID_NOCORR); },
         {}},
        {"結合",
         VCMD_CALC_TRAVHA_LINK,
         [](VTravDlg& d) {
             Go(d.GetKnownList(), 0, 1);
             Cells({"S", "0", "0"});
             Go(d.GetKnownList(), 1, 1);
             Cells({"E", "100", "100"});
             Go(d.GetObsList(), 0, 1);
             Cells({"Q0", "90", "100", "90", "Q1", "0", "100.01", "90", "Q2", "0", "5", "90"});
         },
         [](VTravDlg& d) {
             Go(d.GetObsList(), 1, 3);
             Cells({"100.03"});
         },
         {}},
        // B, a side shot from A, made the next station: C 10 m east of B, not of A.
        {"開放",
         VCMD_CALC_TRAVHA_OPEN,
         [](VTravDlg& d) {
             Go(d.GetKnownList(), 0, 1);
             Cells({"O", "0", "0"});
             Go(d.GetObsList(), 0, 1);
             Cells({"A", "", "0", "100", "90"});
             Go(d.GetObsList(), 1, 2);
             Cells({"B", "90", "50", "90"});
             Go(d.GetObsList(), 2, 1);
             Cells({"C", "", "90", "10", "90"});
         },
         [](VTravDlg& d) {
             Go(d.GetObsList(), 1, 1);
             Cells({"B"});
         },
         {"C", 100, 60}},
        {"放射",
         VCMD_CALC_TRAVHA_RADIAL,
         [](VTravDlg& d) {
             Go(d.GetKnownList(), 0, 1);
             Cells({"R0", "0", "0"});
             Go(d.GetObsList(), 0, 1);
             Cells({"R1", "0", "100", "90", "R2", "90", "50", "90"});
         },
         [](VTravDlg& d) {
             Go(d.GetObsList(), 1, 2);
             Cells({"45"});
         },
         {"R2", r, r}},
        // The station 50√2 from A (0, 0) and B (100, 0): 左 puts it on the other side of AB.
        {"放射(任意点)",
         VCMD_CALC_TRAVHA_FREE,
         [](VTravDlg& d) {
             Go(d.GetKnownList(), 0, 1);
             Cells({"FA", "0", "0", "70.71067811865476"});
             Go(d.GetKnownList(), 1, 1);
             Cells({"FB", "100", "0", "70.71067811865476"});
             Go(d.GetKnownList(), 2, 1);
             Cells({"S1"});
             Go(d.GetObsList(), 0, 1);
             Cells({"F1", "90", "10", "90"});
         },
         [](VTravDlg& d) { TurnOn(d, TRAVDLG_ID_CCW); },
         {"S1", 50, -50}},
    });
}
