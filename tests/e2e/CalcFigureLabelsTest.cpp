// The report figure of a closed traverse typed into the real program as a surveyor types it: five
// stations A to E, oriented on E, their angles in degrees, minutes and seconds and their distances
// to the millimetre. The figure the HTML report shows (drawn with the document's own figure
// conditions) keeps every label clear of every leg and station circle by a gap the eye sees, and
// names each station once.

#include "CalcProgramTest.h"
#include "MainFrm.h"
#include "TravCmd.h"
#include "TravDlg.h"
#include "VCadView.h"
#include "VCalcFigureParts.h"
#include "VTestWindows.h"

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace vcadtest;

namespace {

using CalcFigureLabels = CalcProgramTest;

} // namespace

TEST_F(CalcFigureLabels, TypedPentagonsFigureKeepsItsLabelsClear)
{
    ASSERT_TRUE(StartFromMenu(20202));
    auto* cmd = dynamic_cast<VCadOpsTrav*>(Running());
    ASSERT_NE(cmd, nullptr);
    VTravDlg& dlg = cmd->GetDlg();
    VTravKnownList* known = dlg.GetKnownList();
    VTravObsList* obs = dlg.GetObsList();
    // The backsight is the loop's last station, E; the base point A.
    known->setFocus();
    known->SetCurPos(0, 1);
    Cells({"E", "100", "-10"});
    known->setFocus();
    known->SetCurPos(1, 1);
    Cells({"A", "0", "0", "0"});
    dynamic_cast<QAbstractButton*>(dlg.GetDlgItem(TRAVDLG_ID_CCW))->click();
    obs->setFocus();
    obs->SetCurPos(0, 1);
    Cells({"A", "108.1422", "92.195", "B", "109.2836", "94.340", "C", "107.2336", "92.195", "D", "112.0959", "94.868",
           "E", "102.4328", "100.499"});
    dynamic_cast<QAbstractButton*>(dlg.GetDlgItem(TRAVDLG_BTN_CALC))->click();
    ASSERT_TRUE(dlg.Elm().IsCalc());
    EXPECT_TRUE(boxes.empty());

    std::unique_ptr<VGdbRec> fig(dlg.Elm().CreateImageLayout(400, 300));
    ASSERT_TRUE(fig);
    VCalcFigureParts d;
    VReadCalcFigureParts(fig.get(), &d);
    ASSERT_GE(d.marks.size(), 5u); // the backsight's mark lies on E's
    ASSERT_GE(d.lines.size(), 5u);
    VExpectCalcFigureLabelsClear(d);
    for (const char* name : {"A", "B", "C", "D", "E"})
        EXPECT_EQ(d.Count(name), 1) << name << " labelled other than once";
    // Each leg's distance is written along it.
    for (const char* distance : {"92.195", "94.340", "94.868", "100.499"}) EXPECT_GE(d.Count(distance), 1) << distance;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pentagon.png"));
    ASSERT_EQ(dlg.Elm().OutputImage(Cp(path), 0, 0, 0), 1);
    EXPECT_TRUE(QImage(path).save(VTestShotPath("CalcFigureLabels_pentagon")));
    view->CmdQuit(-1);
    Flush(view);
}
