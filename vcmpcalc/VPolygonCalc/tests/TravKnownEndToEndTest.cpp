// The known points of the traverses as a surveyor types them in the real program: a point not
// given shows empty cells, and no direction is worked out from it until it is given.

#include "TravCommandTest.h"
#include "VCmdIds.h"
#include "VTextCodec.h"

#include <cmath>
#include <string>

#include <gtest/gtest.h>

using namespace vcadtest;

namespace {

class TravKnownEndToEnd : public TravCommandTest {
protected:
    TravKnownEndToEnd() : TravCommandTest(QStringLiteral(VPOLYGONCALC_PLUGIN), QStringLiteral("VPolygonCalc.so")) {}
    void BeforeStart() override { answer = IDYES; }
};

CString Cell(VEditList* g, int row, int column)
{
    CString t;
    g->GetItemText(row, column, t);
    return t;
}

} // namespace

// A backsight (or foresight) typed by position while its station is not given: the station's X
// and Y cells stay empty, the orientation row shows no 方向角 (it would be the direction from the
// origin), 計算 names the station; once the station is typed the direction from it appears.
TEST_F(TravKnownEndToEnd, AStationNotGivenShowsNothingAndOrientsNothing)
{
    const struct {
        int id;
        int orient, station; // known-point rows
        int named;           // the station 計算 names first
    } cases[] = {{20202, 0, 1, 1}, {20203, 2, 3, 1}, {20205, 0, 1, 1}, {20207, 0, 1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        VCadOpsTrav* cmd = Start(c.id);
        ASSERT_NE(cmd, nullptr);
        VTravDlg& dlg = cmd->GetDlg();
        VEditList* known = dlg.GetKnownList();
        Go(known, c.orient, 1);
        Cells({"E", "30", "40"});
        EXPECT_EQ(Cell(known, c.station, 2), CString());
        EXPECT_EQ(Cell(known, c.station, 3), CString());
        EXPECT_EQ(Cell(known, c.orient, 4), CString());
        if (c.id == 20203) { // the start station, not typed either
            EXPECT_EQ(Cell(known, 1, 2), CString());
            EXPECT_EQ(Cell(known, 1, 3), CString());
        }
        Go(dlg.GetObsList(), 0, 1);
        Cells({"P1", "90", "10", "P2", "120", "10", "P3", "120", "10"});
        Press(&dlg, TRAVDLG_BTN_CALC);
        ASSERT_FALSE(boxes.empty());
        const CString label = dlg.Desc().known[c.named].label;
        EXPECT_EQ(std::string(boxes.back().text.GetString()).rfind(std::string(label.GetString()) + "の座標が", 0), 0u)
            << VCp932ToUtf8(boxes.back().text);
        EXPECT_FALSE(dlg.Elm().IsCalc());
        boxes.clear();
        QApplication::processEvents();
        const std::string shot = "TravKnownEndToEnd_" + std::to_string(c.id);
        EXPECT_TRUE(frame->grab().save(VTestShotPath(shot.c_str())));

        Go(known, c.station, 1);
        Cells({"S", "10", "10"});
        EXPECT_EQ(Cell(known, c.station, 2), Man().ZRndText(10.0, 0));
        const double dir = std::atan2(40.0 - 10.0, 30.0 - 10.0); // east over north, in the first quadrant
        EXPECT_EQ(Cell(known, c.orient, 4), Man().ARndText(dir, 0));
        Press(&dlg, TRAVDLG_BTN_CANCEL);
        Flush(view);
        boxes.clear();
    }
}
