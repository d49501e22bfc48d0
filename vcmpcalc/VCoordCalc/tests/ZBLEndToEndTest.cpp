// End to end through the real program, in-process: BLXY変換 and XYBL変換 from their menu ids,
// latitudes, longitudes and coordinates typed into their grids, converted, their CSV, HTML and
// printed sheets written and read back, and confirmed into the point table.

#include "../../../VSurvComp/tests/VSurvCompHtmlReaders.h"
#include "ZCoordProgramTest.h"

#include "MainFrm.h"
#include "VCCdb.h"
#include "VCadTestProgram.h"
#include "VCadView.h"
#include "VCadZahyo.h"
#include "VPoint.h"
#include "VSurvCompWork.h"
#include "VTestWindows.h"
#include "VTextCodec.h"
#include "ZBLCmd.h"
#include "ZBLList.h"
#include "ZCoordSheetText.h"
#include "ZCoordTestUi.h"

#include <QApplication>

#include <gtest/gtest.h>

using namespace vcadtest;

namespace {

class ZBLEndToEnd : public ZCoordProgramTest {
protected:
    // The reports beside the screenshot of the name, read back: CSV text, HTML through xmllint,
    // the printed sheet through pdftotext.
    void Reports(ZBLBase& e, const char* shot, const char* csvHead, const char* inSheet)
    {
        QApplication::processEvents();
        EXPECT_TRUE(frame->grab().save(VTestShotPath(shot)));
        QString base = VTestShotPath(shot);
        base.chop(4);
        ASSERT_EQ(e.OutputCSV(Cp(base + ".csv"), 0), 1);
        ASSERT_EQ(e.OutputHtml(Cp(base + ".html"), CString(), 0), 1);
        const std::string csv = ReadAll(base + ".csv");
        EXPECT_NE(csv.find(csvHead), std::string::npos) << csv;
        EXPECT_NE(csv.find(inSheet), std::string::npos) << csv;
        VSurvCompHtmlReaders readers;
        ASSERT_TRUE(readers.Found()) << VSurvCompHtmlReaders::Missing();
        const auto html = readers.Read(base + ".html", ReadAll(base + ".html"));
        EXPECT_EQ(html.lintExit, 0) << html.lintErrors;
        EXPECT_NE(html.utf8.find(inSheet), std::string::npos);
        const std::string sheet = ZCoordSheetText(e, Man(), base + ".pdf");
        EXPECT_NE(sheet.find(VCp932ToUtf8(e.GetCalcName())), std::string::npos) << sheet;
        EXPECT_NE(sheet.find(inSheet), std::string::npos) << sheet;
    }
};

} // namespace

TEST_F(ZBLEndToEnd, LatLongToPlaneFromMenuIntoPointTable)
{
    auto* cmd = Start<VCadOpsZBL>(20217);
    ASSERT_NE(cmd, nullptr);
    EXPECT_TRUE(boxes.empty());
    CmdZBLDlg& dlg = cmd->GetDlg();
    ASSERT_TRUE(dlg.isVisible());
    Go(dlg.GetList(), 0, ZBLXY_COL_B);
    // Return after the last input cell (the height) opens the next row.
    Cells({"33.0100", "129.3100", "P1", "12.75"});
    Go(dlg.GetList(), 1, ZBLXY_COL_B);
    Cells({"32.5930", "129.2915", "P2"});
    Press(&dlg, VCMDCALC_BTN_CALC);
    auto& e = static_cast<ZBLXYData&>(dlg.Elm());
    ASSERT_GE(e.GetRecNum(), 2);
    ASSERT_TRUE(e.Rec(0)->Flag & ZBLREC_CALC);
    // One minute of latitude north of zone 1's origin is some 1.85 km; one of longitude east some 1.56 km.
    EXPECT_NEAR(e.Rec(0)->X, 1849.0, 5.0);
    EXPECT_NEAR(e.Rec(0)->Y, 1558.0, 5.0);
    Reports(e, "ZBLEndToEnd_blxy", "BLXY変換", "P2");
    // 確定 ends the command and its element with it.
    const double x1 = e.Rec(0)->X, y1 = e.Rec(0)->Y;

    Press(&dlg, VCMDCALC_BTN_OK);
    Flush(view);
    EXPECT_EQ(view->GetCmdEventNum(), 0);
    EXPECT_TRUE(boxes.empty());
    VCadZahyo table;
    table.Init(Cdb());
    const int p1 = table.NameToIdx("P1");
    ASSERT_GE(p1, 0);
    EXPECT_NEAR(table.GetPt(p1)->pt.x, x1, 1e-9);
    EXPECT_NEAR(table.GetPt(p1)->pt.y, y1, 1e-9);
    ASSERT_NE(table.GetH(p1), nullptr);
    EXPECT_DOUBLE_EQ(*table.GetH(p1), 12.75);
    const int p2 = table.NameToIdx("P2");
    ASSERT_GE(p2, 0);
    EXPECT_EQ(table.GetH(p2), nullptr);
    ASSERT_EQ(frame->GetCalcWork()->GetNum(), 1);
    EXPECT_EQ(frame->GetCalcWork()->GetRec(0)->GetTypeNo(0), 217);
}

TEST_F(ZBLEndToEnd, PlaneToLatLongFromMenuIntoPointTable)
{
    auto* cmd = Start<VCadOpsZBL>(20218);
    ASSERT_NE(cmd, nullptr);
    EXPECT_TRUE(boxes.empty());
    CmdZBLDlg& dlg = cmd->GetDlg();
    ASSERT_TRUE(dlg.isVisible());
    Go(dlg.GetList(), 0, ZXYBL_COL_NAME);
    Cells({"Q1", "1849.5", "1558.25"});
    Go(dlg.GetList(), 1, ZXYBL_COL_NAME);
    Cells({"Q2", "-100", "-200"});
    Press(&dlg, VCMDCALC_BTN_CALC);
    auto& e = static_cast<ZXYBLData&>(dlg.Elm());
    ASSERT_GE(e.GetRecNum(), 2);
    ASSERT_TRUE(e.Rec(0)->Flag & ZBLREC_CALC);
    EXPECT_DOUBLE_EQ(e.Rec(0)->X, 1849.5);
    EXPECT_NEAR(e.Rec(0)->B * 180.0 / 3.14159265358979323846, 33.0 + 1.0 / 60.0, 1e-3);
    Reports(e, "ZBLEndToEnd_xybl", "XYBL変換", "Q2");

    Press(&dlg, VCMDCALC_BTN_OK);
    Flush(view);
    EXPECT_EQ(view->GetCmdEventNum(), 0);
    EXPECT_TRUE(boxes.empty());
    VCadZahyo table;
    table.Init(Cdb());
    const int q1 = table.NameToIdx("Q1");
    ASSERT_GE(q1, 0);
    EXPECT_DOUBLE_EQ(table.GetPt(q1)->pt.y, 1558.25);
    EXPECT_GE(table.NameToIdx("Q2"), 0);
    ASSERT_EQ(frame->GetCalcWork()->GetNum(), 1);
    EXPECT_EQ(frame->GetCalcWork()->GetRec(0)->GetTypeNo(0), 218);
}
