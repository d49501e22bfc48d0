// End to end through the real program, in-process: each azimuth traverse started from its command
// id, its rows typed and its known points picked on the drawing, computed and confirmed; the
// points registered, the calculation reopened (operation 1), its figure built again (operation
// 30), its CSV and HTML written through the dialog's buttons and its two-form report printed to a
// PDF; the 3D viewer's operation gives nothing.

#include "TravProgramTest.h"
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

class TravHAEndToEnd : public TravProgramTest {
protected:
    TravHAEndToEnd() : TravProgramTest(QStringLiteral(VPOLYGONCALCHA_PLUGIN), QStringLiteral("VPolygonCalcHA.so")) {}
    void BeforeStart() override { answer = IDYES; }

    VPt Table(const char* name)
    {
        VCadZahyo table;
        table.Init(Cdb());
        const int i = table.NameToIdx(name);
        EXPECT_GE(i, 0) << name;
        return i >= 0 ? table.GetPt(i)->pt : VPt{};
    }
    static void Go(VEditList* g, int row, int column)
    {
        g->setFocus();
        g->SetCurPos(row, column);
    }

    // What every command is taken through once computed: CSV and HTML through its buttons, the
    // report printed to a PDF, 確定, then operations 1, 30 and 40 on the stored record.
    void FinishAndReopen(VCadOpsTrav* cmd, UINT id, unsigned int type, const char* sheetTitle,
                         std::initializer_list<const char*> sheetTexts)
    {
        VTravDlg& dlg = cmd->GetDlg();
        ASSERT_TRUE(dlg.Elm().IsCalc());
        const QString csv = root.filePath(QString("trav%1.csv").arg(type));
        const QString html = root.filePath(QString("trav%1.html").arg(type));
        CString chosen;
        VFileChooserHandler old = VSetFileChooserHandler([&](const VFileChooserRequest&, CString* out) {
            *out = chosen;
            return 1;
        });
        chosen = Cp(csv);
        Press(&dlg, TRAVDLG_BTN_CSV);
        chosen = Cp(html);
        Press(&dlg, TRAVDLG_BTN_HTML);
        VSetFileChooserHandler(old);
        QFile c(csv);
        ASSERT_TRUE(c.open(QIODevice::ReadOnly)) << type;
        EXPECT_TRUE(c.readAll().contains(QByteArray(CString(dlg.Elm().GetCalcName()).GetString())));
        QFile h(html);
        ASSERT_TRUE(h.open(QIODevice::ReadOnly)) << type;
        const QByteArray page = h.readAll();
        VSurvCompHtmlReaders readers;
        if (readers.Found()) {
            const auto r = readers.Read(root.filePath("check.html"), page.toStdString());
            EXPECT_EQ(r.lintExit, 0) << r.lintErrors;
        }

        // The two-form report as the print dialog lays it out, into a PDF read back.
        VTravData& e = dlg.Elm();
        VCmdCalcPrintListJkn jkn = *Man().GetCalcPrintListJkn();
        e.InitListForm(nullptr);
        e.HeightToListFormColSize(&jkn, jkn.rowHeight);
        VCBuff pages;
        ASSERT_EQ(e.CreateVGdbRecPrintList(VRect(0, 0, 420, 297), &pages, &jkn), 1);
        const QString pdf = root.filePath(QString("sheet%1.pdf").arg(type));
        ASSERT_EQ(VSurvCompPagesToPdf(Man().GetDraw(-1), pages, pdf, QPageSize::A3, QPageLayout::Landscape, 297.0), 1);
        pages.Clear(1);
        QByteArray text;
        if (VTestTool("pdftotext", {"-layout", pdf, "-"}, &text)) {
            const QString t = QString::fromUtf8(text);
            EXPECT_TRUE(t.contains(QString::fromStdString(VCp932ToUtf8(CString(sheetTitle))))) << sheetTitle;
            for (const char* s : sheetTexts)
                EXPECT_TRUE(t.contains(QString::fromStdString(VCp932ToUtf8(CString(s))))) << s << "\n" << text.constData();
        }

        const int rows = e.GetNum();
        const int works = frame->GetCalcWork()->GetNum();
        const size_t before = Stored(static_cast<int>(type)).size();
        Press(&dlg, TRAVDLG_BTN_OK);
        Flush(view);
        EXPECT_EQ(view->GetCmdEventNum(), 0);
        std::vector<VGdbRec*> stored = Stored(static_cast<int>(type));
        ASSERT_EQ(stored.size(), before + 1) << type;
        EXPECT_EQ(frame->GetCalcWork()->GetNum(), works + 1);
        // The one just stored.
        stored.erase(stored.begin(), stored.end() - 1);

        view->CmdRun(id, VSURVCOMP_ENTRY_EDIT, reinterpret_cast<LPARAM>(stored[0]), 0);
        Flush(view);
        auto* again = dynamic_cast<VCadOpsTrav*>(Running());
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(again->GetDlg().Elm().GetNum(), rows);
        EXPECT_TRUE(again->GetDlg().Elm().IsCalc());
        Press(&again->GetDlg(), TRAVDLG_BTN_CANCEL);
        Flush(view);

        VCBuff figures;
        VSurvCompEntryPrintElmPrm fig;
        fig.rec = stored[0];
        fig.out = &figures;
        ASSERT_TRUE(Call(id, VSURVCOMP_ENTRY_PRINTELM, &fig));
        ASSERT_EQ(figures.GetNum(), 1);
        EXPECT_GT(dynamic_cast<VGdbTbl*>(figures.Get(0))->GetDataNum(), 0);
        delete figures.Get(0);
        VSurvCompEntry3DPrm viewer{stored[0], nullptr, 0};
        Call(id, VSURVCOMP_ENTRY_3D, &viewer);
        EXPECT_EQ(viewer.written, 0);
    }
};

}  // namespace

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

    // A stored point taken into a row by SHIFT+click is named there, not observed: 計算 passes it
    // over until its sight is typed.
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
    Go(second.GetObsList(), 0, 2);
    Cells({"0", "100.5", "90"});
    Press(&second, TRAVDLG_BTN_CALC);
    EXPECT_NEAR(second.Elm().Rec(0)->x, 100.5, 1e-9);
    FinishAndReopen(cmd, VCMD_CALC_TRAVHA_RADIAL, 275, "方位角放射トラバース計算書", {"R1", "100.500"});
    EXPECT_NEAR(Table("R1").x, 100.5, 1e-9);
    for (const auto& b : boxes) ADD_FAILURE() << VCp932ToUtf8(b.text);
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
