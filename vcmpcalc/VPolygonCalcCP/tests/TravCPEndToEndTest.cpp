// End to end through the real program, in-process: each compass traverse started from its command
// id, its rows and header texts typed, computed and confirmed; the points registered, the
// calculation reopened (operation 1), its figure built again (operation 30), its CSV and HTML
// written through the dialog's buttons and its printed list printed to a PDF; the 3D viewer's
// operation gives nothing. The header texts' histories come back in the next dialog.

#include "TravCommandTest.h"
#include "VCadTextRec.h"
#include "VCmdIds.h"
#include "VTestWindows.h"
#include "VTextCodec.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStringList>

#include <cmath>

#include <gtest/gtest.h>

using namespace vcadtest;

namespace {

class TravCPEndToEnd : public TravCommandTest {
protected:
    TravCPEndToEnd() : TravCommandTest(QStringLiteral(VPOLYGONCALCCP_PLUGIN), QStringLiteral("VPolygonCalcCP.so")) {}
    void BeforeStart() override { answer = IDYES; }

    static QComboBox* Box(VTravDlg& dlg, int id) { return VGetDlgItemAs<QComboBox>(&dlg, id); }
    // A header text typed into its box and the box left.
    static void Header(VTravDlg& dlg, int k, const char* text)
    {
        QComboBox* box = Box(dlg, TRAVDLG_ID_HEADER0 + k);
        ASSERT_NE(box, nullptr);
        QLineEdit* edit = box->lineEdit();
        ASSERT_NE(edit, nullptr);
        edit->setFocus();
        edit->clear();
        edit->insert(VToQString(CString(text)));
        Q_EMIT edit->editingFinished();
    }
    // The printed list as the print dialog lays it out on A3, put into a PDF and read back a line
    // at a time, each line's words joined by single spaces.
    QStringList PrintedLines(VTravData& e, const QString& file)
    {
        VCmdCalcPrintListJkn jkn = *Man().GetCalcPrintListJkn();
        e.InitListForm(nullptr);
        e.HeightToListFormColSize(&jkn, jkn.rowHeight);
        VCBuff pages;
        EXPECT_EQ(e.CreateVGdbRecPrintList(VRect(0, 0, 420, 297), &pages, &jkn), 1);
        const QString pdf = root.filePath(file);
        EXPECT_EQ(VSurvCompPagesToPdf(Man().GetDraw(-1), pages, pdf, QPageSize::A3, QPageLayout::Landscape, 297.0), 1);
        pages.Clear(1);
        QByteArray text;
        QStringList lines;
        if (!VTestTool("pdftotext", {"-layout", pdf, "-"}, &text)) return lines;
        for (const QString& l : QString::fromUtf8(text).split('\n'))
            lines << l.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts).join(' ');
        return lines;
    }
};

} // namespace

TEST_F(TravCPEndToEnd, ClosedTraverseWithHeaderTexts)
{
    VCadOpsTrav* cmd = Start(VCMD_CALC_TRAVCP_CLOSED);
    ASSERT_NE(cmd, nullptr);
    VTravDlg& dlg = cmd->GetDlg();
    ASSERT_TRUE(dlg.isVisible());
    // The one-row known-point grid starts on its row.
    EXPECT_EQ(dlg.GetKnownList()->GetCurRec(), 0);
    Go(dlg.GetKnownList(), 0, 1);
    Cells({"K", "0", "0"});
    Go(dlg.GetObsList(), 0, 1);
    Cells({"P1", "90", "0", "100", "P2", "0", "0", "100", "P3", "270", "0", "100", "K", "180", "0", "100.2"});
    Press(&dlg, TRAVDLG_BTN_CALC);
    ASSERT_TRUE(dlg.Elm().IsCalc());
    EXPECT_NEAR(dlg.Elm().Rec(0)->x, 0.05, 1e-9);
    EXPECT_NEAR(dlg.Elm().Rec(2)->x, 100.15, 1e-9);
    EXPECT_NEAR(dlg.Elm().precision, 2001, 1e-6);
    EXPECT_EQ(VGetDlgItemText(&dlg, TRAVDLG_ID_PRECISION), CString("2001.000"));
    const CString m2 = VGetDlgItemText(&dlg, TRAVDLG_ID_AREA);
    // The unit box shows the same area in hectares; the results stay current.
    QComboBox* unit = Box(dlg, TRAVDLG_ID_AREAUNIT);
    ASSERT_NE(unit, nullptr);
    unit->setCurrentIndex(1);
    EXPECT_TRUE(dlg.Elm().flags & TRAV_FLAG_HA);
    EXPECT_TRUE(dlg.Elm().IsCalc());
    EXPECT_NE(VGetDlgItemText(&dlg, TRAVDLG_ID_AREA), m2);
    EXPECT_NEAR(std::atof(VGetDlgItemText(&dlg, TRAVDLG_ID_AREA).GetString()), 1.001, 1e-4);
    Header(dlg, 0, "No12");
    Header(dlg, 1, "山林境界");
    Header(dlg, 2, "測量太郎");
    Header(dlg, 3, "コンパス");
    Header(dlg, 4, "令和八年");
    EXPECT_EQ(dlg.Elm().header[2], CString("測量太郎"));
    EXPECT_TRUE(dlg.Elm().IsCalc());
    QApplication::processEvents();
    EXPECT_TRUE(frame->grab().save(VTestShotPath("TravCPEndToEnd_closed")));
    FinishAndReopen(cmd, VCMD_CALC_TRAVCP_CLOSED, 277, "コンパス測量データリスト",
                    {"整理番号 No12", "山林境界", "測量太郎", "コンパス", "令和八年", "測量者", "測量法",
                     "閉合差 = 0.200 m", "観測精度 = 1/2001", "ha", "100.150"});
    EXPECT_NEAR(Table("P3").x, 100.15, 1e-9);

    // Edited again, the stored calculation brings its header texts and its unit back.
    std::vector<VGdbRec*> stored = Stored(277);
    ASSERT_EQ(stored.size(), 1u);
    view->CmdRun(VCMD_CALC_TRAVCP_CLOSED, VSURVCOMP_ENTRY_EDIT, reinterpret_cast<LPARAM>(stored[0]), 0);
    Flush(view);
    auto* edited = dynamic_cast<VCadOpsTrav*>(Running());
    ASSERT_NE(edited, nullptr);
    QComboBox* who = Box(edited->GetDlg(), TRAVDLG_ID_HEADER0 + 2);
    ASSERT_NE(who, nullptr);
    EXPECT_EQ(who->currentText(), VToQString(CString("測量太郎")));
    EXPECT_EQ(Box(edited->GetDlg(), TRAVDLG_ID_AREAUNIT)->currentIndex(), 1);
    EXPECT_TRUE(edited->GetDlg().Elm().IsCalc());
    Press(&edited->GetDlg(), TRAVDLG_BTN_CANCEL);
    Flush(view);

    // The histories live in the user registry once the dialog is gone, and the next dialog lists
    // the texts typed before.
    VCadTextRec kept(20);
    kept.Read("CmdTravCPCDlg", "Item2");
    ASSERT_GE(kept.GetNum(), 1);
    EXPECT_EQ(kept.GetText(0), CString("測量太郎"));
    cmd = Start(VCMD_CALC_TRAVCP_CLOSED);
    ASSERT_NE(cmd, nullptr);
    QComboBox* surveyor = Box(cmd->GetDlg(), TRAVDLG_ID_HEADER0 + 2);
    ASSERT_NE(surveyor, nullptr);
    EXPECT_GE(surveyor->findText(VToQString(CString("測量太郎"))), 0);
    EXPECT_EQ(cmd->GetDlg().Elm().header[2], CString());
    Press(&cmd->GetDlg(), TRAVDLG_BTN_CANCEL);
    Flush(view);
    for (const auto& b : boxes) ADD_FAILURE() << VCp932ToUtf8(b.text);
}

TEST_F(TravCPEndToEnd, ConnectingTraverse)
{
    VCadOpsTrav* cmd = Start(VCMD_CALC_TRAVCP_LINK);
    ASSERT_NE(cmd, nullptr);
    VTravDlg& dlg = cmd->GetDlg();
    // A click on the drawing fills the start point, wherever the known-point cursor stands.
    Go(dlg.GetKnownList(), 1, 1);
    ClickAt(dlg.Elm(), VPt{0, 0}, Qt::ControlModifier);
    EXPECT_EQ(dlg.Elm().known[0].flags & (TRAVPT_X | TRAVPT_Y), TRAVPT_X | TRAVPT_Y);
    EXPECT_EQ(dlg.Elm().known[1].flags, 0);
    EXPECT_EQ(dlg.GetKnownList()->GetCurRec(), 0);
    Go(dlg.GetKnownList(), 0, 1);
    Cells({"S", "0", "0"});
    Go(dlg.GetKnownList(), 1, 1);
    Cells({"EK", "200.3", "0.4"});
    Go(dlg.GetObsList(), 0, 1);
    Cells({"S", "0", "0", "100", "T1", "0", "0", "100", "E", "0", "0", "100"});
    Press(&dlg, TRAVDLG_BTN_CALC);
    ASSERT_TRUE(dlg.Elm().IsCalc());
    EXPECT_NEAR(dlg.Elm().Rec(1)->x, 100.15, 1e-9);
    EXPECT_NEAR(dlg.Elm().precision, 400, 1e-6);
    Header(dlg, 2, "測量次郎");
    FinishAndReopen(cmd, VCMD_CALC_TRAVCP_LINK, 278, "コンパス測量データリスト",
                    {"測量次郎", "T1", "100.150", "観測精度 = 1/400", "閉合差 = 0.500 m"});
    EXPECT_NEAR(Table("T1").y, 0.2, 1e-9);
    // The end point is a known one: 確定 enters the start and the stations only.
    VCadZahyo table;
    table.Init(Cdb());
    EXPECT_LT(table.NameToIdx("EK"), 0);
    EXPECT_GE(table.NameToIdx("S"), 0);
    for (const auto& b : boxes) ADD_FAILURE() << VCp932ToUtf8(b.text);
}

// Typed as a surveyor types it, the connecting list prints each row with the sight that reaches it
// from the row before: A first with no 視点 and no sight, then A to B, then B to C.
TEST_F(TravCPEndToEnd, ConnectingListPairsEachStationWithItsSight)
{
    VCadOpsTrav* cmd = Start(VCMD_CALC_TRAVCP_LINK);
    ASSERT_NE(cmd, nullptr);
    VTravDlg& dlg = cmd->GetDlg();
    Go(dlg.GetKnownList(), 0, 1);
    Cells({"A", "0", "0"});
    Go(dlg.GetKnownList(), 1, 1);
    Cells({"D", "100.03", "99.96"});
    Go(dlg.GetObsList(), 0, 1);
    Cells({"A", "0", "5", "100.5", "B", "90", "-3", "100.2", "C", "0", "0", "1"});
    Press(&dlg, TRAVDLG_BTN_CALC);
    ASSERT_TRUE(dlg.Elm().IsCalc());
    const QStringList lines = PrintedLines(dlg.Elm(), "link278.pdf");
    if (!lines.isEmpty()) {
        for (const char* row :
             {"A 0.000 0.000 0.000 0.000", "A B 0.000 5.000 100.500 100.118 8.759 100.118 0.000 100.074 -0.051",
              "B C 90.000 -3.000 100.200 100.063 -5.244 100.118 100.063 100.030 99.960"})
            EXPECT_TRUE(lines.contains(QString(row))) << row << "\n" << lines.join('\n').toStdString();
    }
    answer = IDYES;
    Press(&dlg, TRAVDLG_BTN_CANCEL);
    Flush(view);
    boxes.clear();
}

TEST_F(TravCPEndToEnd, OpenTraverseWithSideShot)
{
    VCadOpsTrav* cmd = Start(VCMD_CALC_TRAVCP_OPEN);
    ASSERT_NE(cmd, nullptr);
    VTravDlg& dlg = cmd->GetDlg();
    Go(dlg.GetKnownList(), 0, 1);
    Cells({"O", "0", "0"});
    Go(dlg.GetObsList(), 0, 1);
    Cells({"A", "", "0", "0", "100"});
    Go(dlg.GetObsList(), 1, 2);
    Cells({"B", "90", "30", "10"});
    Go(dlg.GetObsList(), 2, 1);
    Cells({"C", "", "90", "0", "10"});
    Press(&dlg, TRAVDLG_BTN_CALC);
    ASSERT_TRUE(dlg.Elm().IsCalc());
    EXPECT_TRUE(dlg.Elm().Rec(1)->flags & TRAVOBS_SIDE);
    EXPECT_NEAR(dlg.Elm().Rec(1)->y, 5 * std::sqrt(3.0), 1e-9);
    EXPECT_NEAR(dlg.Elm().Rec(1)->dh, 5, 1e-9);
    EXPECT_NEAR(dlg.Elm().Rec(2)->y, 10, 1e-9);
    // The side shot's name moved under 開放点: the result is stale.
    Go(dlg.GetObsList(), 1, 1);
    Cells({"B"});
    EXPECT_FALSE(dlg.Elm().IsCalc());
    Press(&dlg, TRAVDLG_BTN_CALC);
    EXPECT_NEAR(dlg.Elm().Rec(2)->y, 10 + 5 * std::sqrt(3.0), 1e-9);
    FinishAndReopen(cmd, VCMD_CALC_TRAVCP_OPEN, 279, "コンパス測量データリスト", {"視点", "高低差", "5.000"});
    EXPECT_NEAR(Table("C").x, 100, 1e-9);
    for (const auto& b : boxes) ADD_FAILURE() << VCp932ToUtf8(b.text);
}

TEST_F(TravCPEndToEnd, RadialTraverse)
{
    VCadOpsTrav* cmd = Start(VCMD_CALC_TRAVCP_RADIAL);
    ASSERT_NE(cmd, nullptr);
    VTravDlg& dlg = cmd->GetDlg();
    Go(dlg.GetKnownList(), 0, 1);
    Cells({"R0", "0", "0"});
    Go(dlg.GetObsList(), 0, 1);
    Cells({"R1", "0", "0", "100", "R2", "90", "0", "50"});
    Press(&dlg, TRAVDLG_BTN_CALC);
    ASSERT_TRUE(dlg.Elm().IsCalc());
    EXPECT_NEAR(dlg.Elm().Rec(1)->y, 50, 1e-9);
    Press(&dlg, TRAVDLG_BTN_OK);
    Flush(view);

    // A stored point taken into a row by SHIFT+click is named there, not observed.
    cmd = Start(VCMD_CALC_TRAVCP_RADIAL);
    ASSERT_NE(cmd, nullptr);
    VTravDlg& second = cmd->GetDlg();
    Go(second.GetKnownList(), 0, 1);
    Cells({"R0"});
    Go(second.GetObsList(), 0, 1);
    ClickAt(second.Elm(), VPt{100, 0}, Qt::ShiftModifier);
    ASSERT_GE(second.Elm().GetNum(), 1);
    EXPECT_EQ(second.Elm().Rec(0)->name, CString("R1"));
    EXPECT_FALSE(second.Elm().Rec(0)->flags & TRAVOBS_INPUT);
    // Nothing observed yet: 計算 says that a row needs its observation.
    Press(&second, TRAVDLG_BTN_CALC);
    EXPECT_FALSE(second.Elm().Rec(0)->flags & TRAVOBS_CALC);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, second.Elm().StatusText(VTRAV_NONE));
    boxes.clear();
    Go(second.GetObsList(), 0, 2);
    Cells({"0", "60", "201"});
    Press(&second, TRAVDLG_BTN_CALC);
    EXPECT_NEAR(second.Elm().Rec(0)->x, 100.5, 1e-9);
    FinishAndReopen(cmd, VCMD_CALC_TRAVCP_RADIAL, 287, "コンパス測量データリスト", {"R1", "100.500", "174.071"});
    EXPECT_NEAR(Table("R1").x, 100.5, 1e-9);
    // The first radial's R1, observed anew here, moves only after the question (answered yes).
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, CString("点名( R1 )はすでに存在しています。よろしいですか。"));
}

TEST_F(TravCPEndToEnd, FreeStationRadialTraverse)
{
    VCadOpsTrav* cmd = Start(VCMD_CALC_TRAVCP_FREE);
    ASSERT_NE(cmd, nullptr);
    VTravDlg& dlg = cmd->GetDlg();
    Go(dlg.GetKnownList(), 0, 1);
    Cells({"FA", "0", "0", "60"});
    Go(dlg.GetKnownList(), 1, 1);
    Cells({"FB", "0", "0", "60"});
    Go(dlg.GetKnownList(), 2, 1);
    Cells({"S1"});
    Go(dlg.GetObsList(), 0, 1);
    Cells({"P1", "90", "30", "100"});
    // References on one spot: 計算 says there is no station and computes nothing.
    Press(&dlg, TRAVDLG_BTN_CALC);
    EXPECT_FALSE(dlg.Elm().IsCalc());
    ASSERT_EQ(boxes.size(), 1u);
    boxes.clear();
    Go(dlg.GetKnownList(), 1, 2);
    Cells({"100"});
    Press(&dlg, TRAVDLG_BTN_CALC);
    ASSERT_TRUE(dlg.Elm().IsCalc());
    EXPECT_NEAR(dlg.Elm().known[2].x, 50, 1e-6);
    EXPECT_NEAR(dlg.Elm().known[2].y, 33.166247903554, 1e-6);
    EXPECT_NEAR(dlg.Elm().Rec(0)->y, 33.166247903554 + 86.602540378444, 1e-6);
    EXPECT_NEAR(dlg.Elm().Rec(0)->dh, 50, 1e-9);
    Press(&dlg, TRAVDLG_ID_CCW);
    EXPECT_FALSE(dlg.Elm().IsCalc());
    EXPECT_NEAR(dlg.Elm().known[2].y, -33.166247903554, 1e-6);
    Press(&dlg, TRAVDLG_BTN_CALC);
    QApplication::processEvents();
    EXPECT_TRUE(frame->grab().save(VTestShotPath("TravCPEndToEnd_free")));
    FinishAndReopen(cmd, VCMD_CALC_TRAVCP_FREE, 288, "コンパス測量データリスト", {});
    EXPECT_NEAR(Table("S1").y, -33.166247903554, 1e-6);
    EXPECT_NEAR(Table("P1").y, -33.166247903554 + 86.602540378444, 1e-6);
    for (const auto& b : boxes) ADD_FAILURE() << VCp932ToUtf8(b.text);
}

// A closed square of 100 m legs and a connecting traverse that ends on its end point, typed:
// both close exactly and print "1/∞".
TEST_F(TravCPEndToEnd, TypedExactClosuresPrintInfinitePrecision)
{
    ExpectExactClosure(VCMD_CALC_TRAVCP_CLOSED, [](VTravDlg& d) {
        Go(d.GetKnownList(), 0, 1);
        Cells({"K", "0", "0"});
        Go(d.GetObsList(), 0, 1);
        Cells({"P1", "90", "0", "100", "P2", "0", "0", "100", "P3", "270", "0", "100", "K", "180", "0", "100"});
    });
    ExpectExactClosure(VCMD_CALC_TRAVCP_LINK, [](VTravDlg& d) {
        Go(d.GetKnownList(), 0, 1);
        Cells({"S", "0", "0"});
        Go(d.GetKnownList(), 1, 1);
        Cells({"EK", "200", "0"});
        Go(d.GetObsList(), 0, 1);
        Cells({"S", "0", "0", "100", "T1", "0", "0", "100", "E", "0", "0", "100"});
    });
}
