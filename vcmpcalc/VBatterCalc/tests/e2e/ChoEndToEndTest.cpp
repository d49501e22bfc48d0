// 丁張計算 through the real program: calculations 1 and 3 started from their commands, their grids
// filled, the three computations pressed, the monitors drawing the plan, profile and correction
// figures; a backsight with no zenith said and nothing computed; 確定 entering the points with
// their heights and storing the record; saved, reopened and its printed figure rebuilt.

#include "ChoCmd.h"
#include "ChoList.h"
#include "MainFrm.h"
#include "VCBuff.h"
#include "VCCdb.h"
#include "VCadApp.h"
#include "VCadCalcGrp.h"
#include "VCadDoc.h"
#include "VCadPage.h"
#include "VCadRnd.h"
#include "VCadTestFolders.h"
#include "VCadTestProgram.h"
#include "VCadView.h"
#include "VCadZahyo.h"
#include "VCmdIds.h"
#include "VPoint.h"
#include "VRecordDC.h"
#include "VSurvCompCalcEntry.h"
#include "VSurvCompHtmlReaders.h"
#include "VSurvCompOutputs.h"
#include "VTestWindows.h"
#include "VTextCodec.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

using namespace vcadtest;

namespace {

constexpr double kPi = 3.14159265358979323846;
double Deg(double d) { return d * kPi / 180.0; }

class ChoEndToEnd : public ProgramTest {
protected:
    ChoEndToEnd() : ProgramTest(QStringLiteral(VBATTERCALC_PLUGIN), QStringLiteral("VBatterCalc.so")) {}
    void SetUp() override
    {
        answer = IDYES;
        ProgramTest::SetUp();
        for (int kind : {VCADRND_DIST, VCADRND_COORD, VCADRND_HEIGHT}) Man().GetRnd()->disp[kind].SetRound(3, 5, 1);
    }
    VCCdb* Cdb() const { return frame->GetCadData()->GetPage(frame->GetCadData()->curPage)->cdb.get(); }
    VCadOpsCho* Open(UINT id, VGdbRec* rec = nullptr)
    {
        if (rec) {
            view->CmdRun(id, VSURVCOMP_ENTRY_EDIT, reinterpret_cast<LPARAM>(rec), 0);
            Flush(view);
        } else if (!StartFromMenu(static_cast<int>(id))) {
            return nullptr;
        }
        return dynamic_cast<VCadOpsCho*>(Running());
    }
    void Button(CmdChoDlg& dlg, UINT id)
    {
        auto* button = dynamic_cast<QAbstractButton*>(dlg.GetDlgItem(static_cast<int>(id)));
        // ターゲット計算 shows a picture of its own beside its text.
        if (id == CHODLG_BTN_TARGET) {
            EXPECT_FALSE(button->icon().isNull());
        }
        button->click();
        Flush(view);
    }
    // Rows of a grid typed cell by cell from column `from` on; empty texts are skipped.
    static void Type(CmdChoList* grid, int row, int from, std::initializer_list<const char*> texts)
    {
        int c = from;
        for (const char* t : texts) {
            if (*t) {
                EXPECT_EQ(grid->SetItemText(row, c, t), 1) << row << "," << c << " " << t;
            }
            ++c;
        }
    }
    // Each text typed with keys into its own cell from column on, an empty text skipping its cell.
    static void Keys(CmdChoList* grid, int row, int column, std::initializer_list<const char*> texts)
    {
        for (const char* text : texts) {
            if (*text) {
                grid->setFocus();
                grid->SetCurPos(row, column);
                Cells({text});
            }
            ++column;
        }
    }
    static bool Red(CmdChoList* grid, int row, int column)
    {
        COLORREF c = 0;
        return grid->GetItemFontColor(row, column, &c) && c == GetCCBListFontCol(0);
    }
    // The parts whose results show in the stale colour: the extension point's position, the
    // sighting, the correction. A part with some cells red and some not fails.
    static VCmdCalcParts RedParts(CmdChoDlg& dlg)
    {
        const int ext = static_cast<int>(dlg.Elm().m_Pt.size()) - 1;
        const struct {
            VCmdCalcParts part;
            int grid, row, from, to;
        } kCells[] = {{CHO_PART_EXT, CHOLIST_POINTS, ext, CHOCOL_X, CHOCOL_Y},
                      {CHO_PART_DIR, CHOLIST_SIGHT, 0, 0, 2},
                      {CHO_PART_TARGET, CHOLIST_HOSEI, 0, 0, 2}};
        VCmdCalcParts red = 0;
        for (const auto& k : kCells) {
            int n = 0;
            for (int c = k.from; c <= k.to; ++c) n += Red(dlg.List(k.grid), k.row, c) ? 1 : 0;
            if (n == k.to - k.from + 1) red |= k.part;
            EXPECT_TRUE(n == 0 || n == k.to - k.from + 1) << "part " << k.part << ": " << n << " cells red";
        }
        return red;
    }
    // The three computations in their order.
    void PressAll(CmdChoDlg& dlg)
    {
        for (UINT b : {static_cast<UINT>(VCMDCALC_BTN_CALC), CHODLG_BTN_DIRECTION, CHODLG_BTN_TARGET}) Button(dlg, b);
    }
    // 丁張計算1 typed with keys as the site gives it, every computation possible.
    void TypeCalculation1(CmdChoDlg& dlg)
    {
        Keys(dlg.List(CHOLIST_POINTS), 0, CHOCOL_NAME, {"P1", "0", "0", "10"});
        Keys(dlg.List(CHOLIST_POINTS), 1, CHOCOL_NAME, {"P2", "0", "100", "20"});
        Keys(dlg.List(CHOLIST_POINTS), 2, CHOCOL_NAME, {"E1", "", "", "15"});
        Keys(dlg.List(CHOLIST_SETUP), CHO_REF_A, CHOCOL_NAME, {"A1", "50", "0", "58.3095"});
        Keys(dlg.List(CHOLIST_SETUP), CHO_REF_B, CHOCOL_NAME, {"B1", "50", "100", "58.3095"});
        Keys(dlg.List(CHOLIST_SETUP), CHO_REF_I, CHOCOL_NAME, {"I1"});
        Keys(dlg.List(CHOLIST_LEVEL), 0, 0, {"1", "1.5", "95"});
        Keys(dlg.List(CHOLIST_TARGET), 0, 0, {"1.5", "300", "84", "79"});
    }
    static CString Text(CmdChoList* grid, int row, int column)
    {
        CString t;
        grid->GetItemText(row, column, t);
        return t;
    }
    VGdbRec* Stored(int type) const
    {
        VCBlk* blk = VCadGetCalcBlk(VCadGetCalcGrp(Cdb()));
        for (VGdbRec* r = blk ? blk->TopData() : nullptr; r; r = blk->NextData(r))
            if (r->IsOKRec() && r->TypeNo() == type) return r;
        return nullptr;
    }
    // The pixels a monitor pane paints on its black ground.
    static int Inked(VCadOpsCho* cmd, UINT pane, const char* shotName = nullptr)
    {
        QImage shot(300, 200, QImage::Format_RGB32);
        shot.fill(Qt::black);
        {
            VRecordDC dc(&shot);
            cmd->OnMoniWndPaint(pane, &dc, CRect(0, 0, 300, 200));
        }
        if (shotName) shot.save(VTestShotPath(shotName));
        int n = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                if (shot.pixel(x, y) != qRgb(0, 0, 0)) ++n;
        return n;
    }
    void ExpectPoint(const char* name, double x, double y, const double* h, double tol = 1e-9)
    {
        table.Init(Cdb());
        const int i = table.NameToIdx(name);
        ASSERT_GE(i, 0) << name;
        EXPECT_NEAR(table.GetPt(i)->pt.x, x, tol) << name;
        EXPECT_NEAR(table.GetPt(i)->pt.y, y, tol) << name;
        if (h) {
            ASSERT_NE(table.GetH(i), nullptr) << name;
            EXPECT_NEAR(*table.GetH(i), *h, 1e-6) << name;
        }
    }
    VCadZahyo table;
};

} // namespace

TEST_F(ChoEndToEnd, Calculation1ComputedConfirmedSavedAndReopened)
{
    VCadOpsCho* cmd = Open(VCMD_CALC_CHO1);
    ASSERT_NE(cmd, nullptr);
    CmdChoDlg& dlg = cmd->Dlg();
    ChoData& e = dlg.Elm();
    EXPECT_EQ(e.GetID(), 246u);
    EXPECT_EQ(cmd->GetStatusText(), CString("[丁張計算1] "));
    CmdChoList* points = dlg.List(CHOLIST_POINTS);
    ASSERT_NE(points, nullptr);
    Type(points, 0, CHOCOL_NAME, {"P1", "0", "0", "10"});
    Type(points, 1, CHOCOL_NAME, {"P2", "0", "100", "20"});
    Type(points, 2, CHOCOL_NAME, {"E1", "", "", "15"});
    // The extension point's position is computed, not typed.
    EXPECT_EQ(points->GetItemEditMode(2, CHOCOL_X), 0);
    Button(dlg, VCMDCALC_BTN_CALC);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(Text(points, 2, CHOCOL_X), CString("0.000"));
    EXPECT_EQ(Text(points, 2, CHOCOL_Y), CString("50.000"));

    Type(dlg.List(CHOLIST_SETUP), CHO_REF_A, CHOCOL_NAME, {"A1", "50", "0", "58.3095"});
    Type(dlg.List(CHOLIST_SETUP), CHO_REF_B, CHOCOL_NAME, {"B1", "50", "100", "58.3095"});
    Type(dlg.List(CHOLIST_SETUP), CHO_REF_I, CHOCOL_NAME, {"I1"});
    Button(dlg, CHODLG_ID_LEFT);
    EXPECT_NE(e.m_InFlag & CHO_LEFT, 0);
    Type(dlg.List(CHOLIST_LEVEL), 0, 0, {"1", "1.5"});
    // A new calculation's zenith at A is 0: no collimation height follows, and nothing is computed.
    Button(dlg, CHODLG_BTN_DIRECTION);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.Find("鉛直角"), -1) << boxes[0].text.GetString();
    EXPECT_FALSE(e.m_RefPt[CHO_REF_I].IsCalc());
    EXPECT_EQ(e.m_ExtFlag & CHO_CALC, 0);
    boxes.clear();

    Type(dlg.List(CHOLIST_LEVEL), 0, 2, {"95"});
    EXPECT_NEAR(e.m_VAngA, Deg(95), 1e-12);
    Button(dlg, CHODLG_BTN_DIRECTION);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(Text(dlg.List(CHOLIST_SETUP), CHO_REF_I, CHOCOL_X), CString("80.000"));
    EXPECT_EQ(Text(dlg.List(CHOLIST_SETUP), CHO_REF_I, CHOCOL_Y), CString("50.000"));
    EXPECT_EQ(Text(dlg.List(CHOLIST_SIGHT), 0, 2), CString("80.000"));
    EXPECT_NEAR(e.m_ExtHAng, Deg(300.9638), Deg(1e-4));
    EXPECT_NEAR(e.m_ExtVAng, Deg(83.6530), Deg(1e-4));

    Type(dlg.List(CHOLIST_TARGET), 0, 0, {"1.5", "300", "84", "79"});
    Button(dlg, CHODLG_BTN_TARGET);
    EXPECT_TRUE(boxes.empty());
    // The given distances are rounded to 0.1 mm; over the 2 m correction that moves its angle by
    // 0.0002°.
    EXPECT_NEAR(e.m_HoseiAng, Deg(222.4659), Deg(5e-4));
    EXPECT_EQ(Text(dlg.List(CHOLIST_HOSEI), 0, 1), CString("1.957"));
    EXPECT_EQ(Text(dlg.List(CHOLIST_HOSEI), 0, 2), CString("0.641"));

    // The plan figure in 343, the profile in 341 and the correction in 342, each with its title.
    for (UINT pane : {VDOCMGR_PANEL_CMD2, VDOCMGR_PANEL_CMD3, VDOCMGR_PANEL_CMD4}) {
        SCOPED_TRACE(pane);
        EXPECT_EQ(cmd->GetCmdPanelType(pane), VCMDCALC_PANEL_MONI);
        EXPECT_NE(cmd->GetMoniFigure(pane, nullptr), nullptr);
        EXPECT_GT(Inked(cmd, pane,
                        pane == VDOCMGR_PANEL_CMD2   ? "ChoEndToEnd_judan"
                        : pane == VDOCMGR_PANEL_CMD3 ? "ChoEndToEnd_hosei"
                                                     : "ChoEndToEnd_plan"),
                  50);
    }
    EXPECT_NE(cmd->GetPanelTitle(VDOCMGR_PANEL_CMD2).Find("縦断図"), -1);
    EXPECT_NE(cmd->GetPanelTitle(VDOCMGR_PANEL_CMD3).Find("補正図"), -1);
    QApplication::processEvents();
    EXPECT_TRUE(frame->grab().save(VTestShotPath("ChoEndToEnd_cho1")));

    VSetDlgItemText(&dlg, VCMDCALC_ID_NAME, "No.12 左法尻");
    Button(dlg, VCMDCALC_BTN_OK);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(view->GetCmdEventNum(), 0);
    const double h1 = 10, h2 = 20, he = 15;
    ExpectPoint("P1", 0, 0, &h1);
    ExpectPoint("P2", 0, 100, &h2);
    ExpectPoint("E1", 0, 50, &he);
    ExpectPoint("A1", 50, 0, nullptr);
    ExpectPoint("B1", 50, 100, nullptr);
    // The distances are given to 0.1 mm: the instrument stands within that of (80, 50).
    ExpectPoint("I1", 80, 50, nullptr, 1e-4);

    QTemporaryDir dir;
    frame->GetCadData()->path = Cp(dir.filePath("cho.vcd"));
    ASSERT_EQ(frame->OnFileSave(), 1);
    frame->OpenByExtension(Cp(dir.filePath("cho.vcd")));
    Flush(view);
    VGdbRec* rec = Stored(246);
    ASSERT_NE(rec, nullptr);
    cmd = Open(VCMD_CALC_CHO1, rec);
    ASSERT_NE(cmd, nullptr);
    EXPECT_EQ(VGetDlgItemText(&cmd->Dlg(), VCMDCALC_ID_NAME), CString("No.12 左法尻"));
    EXPECT_EQ(Text(cmd->Dlg().List(CHOLIST_SETUP), CHO_REF_I, CHOCOL_X), CString("80.000"));
    EXPECT_NEAR(cmd->Dlg().Elm().m_HoseiDist, 1.9573, 1e-4);
    EXPECT_TRUE(dynamic_cast<QAbstractButton*>(cmd->Dlg().GetDlgItem(CHODLG_ID_LEFT))->isChecked());

    // The reports of the reopened calculation.
    VSurvCompElm& elm = cmd->Dlg().CalcElm();
    const QString csv = dir.filePath("cho.csv");
    ASSERT_EQ(elm.OutputCSV(Cp(csv), 0), 1);
    QFile f(csv);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const std::string bytes = f.readAll().toStdString();
    EXPECT_NE(bytes.find("80.000"), std::string::npos);
    const QString page = dir.filePath("cho.html");
    ASSERT_EQ(elm.OutputHtml(Cp(page), CString(), 0), 1);
    const VSurvCompHtmlReaders readers;
    if (readers.Found()) {
        QFile h(page);
        ASSERT_TRUE(h.open(QIODevice::ReadOnly));
        const auto read = readers.Read(dir.filePath("copy.html"), h.readAll().toStdString());
        EXPECT_EQ(read.lintExit, 0) << read.lintErrors;
        EXPECT_NE(read.utf8.find(u8"No.12 左法尻"), std::string::npos);
    }
    Button(cmd->Dlg(), VCMDCALC_BTN_CANCEL);
    EXPECT_TRUE(boxes.empty());

    // The printed figure of the stored record (operation 30).
    VCBuff figures;
    VSurvCompEntryPrintElmPrm prm;
    prm.rec = rec;
    prm.out = &figures;
    EXPECT_EQ(VChoCmdEntry(&Man(), 1, VSURVCOMP_ENTRY_PRINTELM, reinterpret_cast<LPARAM>(&prm)), nullptr);
    EXPECT_EQ(figures.GetNum(), 1);
    figures.Clear(1);
}

// Calculation 3: the plan point laid off from the station, the extension point down the gradient,
// an instrument typed instead of fixed from B.
TEST_F(ChoEndToEnd, Calculation3LaysOffComputesAndConfirms)
{
    VCadOpsCho* cmd = Open(VCMD_CALC_CHO3);
    ASSERT_NE(cmd, nullptr);
    CmdChoDlg& dlg = cmd->Dlg();
    ChoData& e = dlg.Elm();
    EXPECT_EQ(e.GetID(), 248u);
    CmdChoList* points = dlg.List(CHOLIST_POINTS);
    ASSERT_NE(points, nullptr);
    ASSERT_NE(dlg.List(CHOLIST_DIR), nullptr);
    EXPECT_EQ(dlg.List(CHOLIST_DIR)->GetColNum(), 2);
    Type(points, 0, CHOCOL_NAME, {"S0", "0", "0"});
    Type(points, 1, CHOCOL_NAME, {"K1", "", "", "10", "5"});
    Type(points, 2, CHOCOL_NAME, {"E3", "", "", "9"});
    Type(dlg.List(CHOLIST_DIR), 0, 0, {"0", "-0.5"});
    Button(dlg, VCMDCALC_BTN_CALC);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(Text(points, 1, CHOCOL_Y), CString("5.000"));
    EXPECT_EQ(Text(points, 2, CHOCOL_X), CString("0.000"));
    EXPECT_EQ(Text(points, 2, CHOCOL_Y), CString("7.000"));
    // A new gradient takes the laid-off points away until computed again.
    Type(dlg.List(CHOLIST_DIR), 0, 1, {"-0.25"});
    EXPECT_FALSE(e.Ext().IsCalc());
    Type(dlg.List(CHOLIST_DIR), 0, 1, {"-0.5"});
    Button(dlg, VCMDCALC_BTN_CALC);
    ASSERT_TRUE(e.Ext().IsCalc());

    Type(dlg.List(CHOLIST_SETUP), CHO_REF_A, CHOCOL_NAME, {"A3", "20", "7"});
    Type(dlg.List(CHOLIST_SETUP), CHO_REF_I, CHOCOL_NAME, {"I3", "10", "7"});
    Type(dlg.List(CHOLIST_LEVEL), 0, 0, {"0", "1.5", "90"});
    Button(dlg, CHODLG_BTN_DIRECTION);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(Text(dlg.List(CHOLIST_SETUP), CHO_REF_I, CHOCOL_X), CString("10.000"));
    EXPECT_EQ(Text(dlg.List(CHOLIST_SIGHT), 0, 2), CString("10.000"));
    // Backsight on A at (20, 7) from (10, 7); E at (0, 7) lies straight behind.
    EXPECT_NEAR(e.m_ExtHAng, Deg(180), 1e-9);
    Type(dlg.List(CHOLIST_TARGET), 0, 0, {"1.5", "180", "90", "9"});
    Button(dlg, CHODLG_BTN_TARGET);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(Text(dlg.List(CHOLIST_HOSEI), 0, 1), CString("1.000"));
    for (UINT pane : {VDOCMGR_PANEL_CMD2, VDOCMGR_PANEL_CMD3, VDOCMGR_PANEL_CMD4}) {
        SCOPED_TRACE(pane);
        EXPECT_GT(Inked(cmd, pane), 50);
    }
    QApplication::processEvents();
    EXPECT_TRUE(frame->grab().save(VTestShotPath("ChoEndToEnd_cho3")));

    Button(dlg, VCMDCALC_BTN_OK);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(view->GetCmdEventNum(), 0);
    const double h1 = 10, he = 9;
    ExpectPoint("S0", 0, 0, nullptr);
    ExpectPoint("K1", 0, 5, &h1);
    ExpectPoint("E3", 0, 7, &he);
    ExpectPoint("I3", 10, 7, nullptr);
    table.Init(Cdb());
    // B was never given: no point is entered for it.
    EXPECT_EQ(table.NameToIdx("B3"), -1);
    VGdbRec* rec = Stored(248);
    ASSERT_NE(rec, nullptr);
    cmd = Open(VCMD_CALC_CHO3, rec);
    ASSERT_NE(cmd, nullptr);
    EXPECT_NEAR(cmd->Dlg().Elm().m_SlopeX, -0.5, 1e-15);
    EXPECT_EQ(Text(cmd->Dlg().List(CHOLIST_POINTS), 2, CHOCOL_Y), CString("7.000"));
    Button(cmd->Dlg(), VCMDCALC_BTN_CANCEL);
}

// Calculation 2: both plan points laid off across the direction at the station, the extension
// point between them; 確定 with no set-up enters the slope line's points only.
TEST_F(ChoEndToEnd, Calculation2LaysOffBothPlanPoints)
{
    VCadOpsCho* cmd = Open(VCMD_CALC_CHO2);
    ASSERT_NE(cmd, nullptr);
    CmdChoDlg& dlg = cmd->Dlg();
    EXPECT_EQ(dlg.Elm().GetID(), 247u);
    CmdChoList* points = dlg.List(CHOLIST_POINTS);
    ASSERT_NE(points, nullptr);
    EXPECT_EQ(dlg.List(CHOLIST_DIR)->GetColNum(), 1);
    Type(points, 0, CHOCOL_NAME, {"S2", "0", "0"});
    Type(points, 1, CHOCOL_NAME, {"K1", "", "", "10", "5"});
    Type(points, 2, CHOCOL_NAME, {"K2", "", "", "12", "9"});
    Type(points, 3, CHOCOL_NAME, {"E2", "", "", "11"});
    Button(dlg, VCMDCALC_BTN_CALC);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(Text(points, 2, CHOCOL_Y), CString("9.000"));
    EXPECT_EQ(Text(points, 3, CHOCOL_Y), CString("7.000"));
    Button(dlg, VCMDCALC_BTN_OK);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(view->GetCmdEventNum(), 0);
    const double h1 = 10, h2 = 12, he = 11;
    ExpectPoint("K1", 0, 5, &h1);
    ExpectPoint("K2", 0, 9, &h2);
    ExpectPoint("E2", 0, 7, &he);
    table.Init(Cdb());
    EXPECT_EQ(table.GetNum(), 4);
    EXPECT_NE(Stored(247), nullptr);
}

// The plan points computed, then a point typed anew without 計算: the CSV button and 確定 hand on
// the extension point the plan now gives.
TEST_F(ChoEndToEnd, OutputsAfterAnEditGiveTheEditedPlansExtension)
{
    VCadOpsCho* cmd = Open(VCMD_CALC_CHO1);
    ASSERT_NE(cmd, nullptr);
    CmdChoDlg& dlg = cmd->Dlg();
    CmdChoList* points = dlg.List(CHOLIST_POINTS);
    Type(points, 0, CHOCOL_NAME, {"P1", "0", "0", "10"});
    Type(points, 1, CHOCOL_NAME, {"P2", "0", "100", "20"});
    Type(points, 2, CHOCOL_NAME, {"E1", "", "", "15"});
    QTemporaryDir dir;
    VSurvCompExpectOutputsFollowEdit(
        dlg,
        [&] {
            points->setFocus();
            points->SetCurPos(1, CHOCOL_Y);
            Cells({"120"});
        },
        dir.path());
    Flush(view);
    EXPECT_EQ(view->GetCmdEventNum(), 0);
    for (const auto& b : boxes) ADD_FAILURE() << VCp932ToUtf8(b.text);
}

// Calculations 2 and 3 typed with keys and computed with every button the user has, then one
// input typed anew without 計算, and calculation 1 with the other side picked: the CSV button and
// 確定 hand on the points the changed inputs give, which land where they are worked out here.
TEST_F(ChoEndToEnd, OutputsAfterAnEditOrAPickGiveTheChangedInputsPoints)
{
    // Each text typed with keys into its own cell from column on, an empty text skipping its cell.
    auto keys = [](CmdChoList* grid, int row, int column, std::initializer_list<const char*> texts) {
        for (const char* text : texts) {
            if (*text) {
                grid->setFocus();
                grid->SetCurPos(row, column);
                Cells({text});
            }
            ++column;
        }
    };
    QTemporaryDir dir;
    {
        SCOPED_TRACE("丁張計算2");
        VCadOpsCho* cmd = Open(VCMD_CALC_CHO2);
        ASSERT_NE(cmd, nullptr);
        CmdChoDlg& dlg = cmd->Dlg();
        CmdChoList* points = dlg.List(CHOLIST_POINTS);
        keys(points, 0, CHOCOL_NAME, {"S2", "0", "0"});
        keys(points, 1, CHOCOL_NAME, {"K1", "", "", "10", "5"});
        keys(points, 2, CHOCOL_NAME, {"K2", "", "", "12", "9"});
        keys(points, 3, CHOCOL_NAME, {"E2", "", "", "11"});
        // E2 at 11.5 between K1 (0, 5, 10) and K2 (0, 9, 12): three quarters of the way.
        VSurvCompExpectOutputsFollowEdit(
            dlg, [&] { keys(points, 3, CHOCOL_VALUE, {"11.5"}); }, dir.path());
        Flush(view);
        EXPECT_EQ(view->GetCmdEventNum(), 0);
        const double he = 11.5;
        ExpectPoint("E2", 0, 8, &he);
    }
    {
        SCOPED_TRACE("丁張計算3");
        VCadOpsCho* cmd = Open(VCMD_CALC_CHO3);
        ASSERT_NE(cmd, nullptr);
        CmdChoDlg& dlg = cmd->Dlg();
        CmdChoList* points = dlg.List(CHOLIST_POINTS);
        keys(points, 0, CHOCOL_NAME, {"S0", "0", "0"});
        keys(points, 1, CHOCOL_NAME, {"K3", "", "", "10", "5"});
        keys(points, 2, CHOCOL_NAME, {"E3", "", "", "9"});
        keys(dlg.List(CHOLIST_DIR), 0, 0, {"0", "-0.5"});
        keys(dlg.List(CHOLIST_SETUP), CHO_REF_A, CHOCOL_NAME, {"A3", "20", "7"});
        keys(dlg.List(CHOLIST_SETUP), CHO_REF_I, CHOCOL_NAME, {"I3", "10", "7"});
        keys(dlg.List(CHOLIST_LEVEL), 0, 0, {"0", "1.5", "90"});
        Button(dlg, VCMDCALC_BTN_CALC);
        Button(dlg, CHODLG_BTN_DIRECTION);
        keys(dlg.List(CHOLIST_TARGET), 0, 0, {"1.5", "180", "90", "9"});
        Button(dlg, CHODLG_BTN_TARGET);
        EXPECT_TRUE(boxes.empty());
        // Down a gradient of 1 in 4 from K3 (0, 5, 10), 1 m lower lies 4 m on.
        VSurvCompExpectOutputsFollowEdit(
            dlg, [&] { keys(dlg.List(CHOLIST_DIR), 0, 1, {"-0.25"}); }, dir.path());
        Flush(view);
        EXPECT_EQ(view->GetCmdEventNum(), 0);
        const double he = 9;
        ExpectPoint("E3", 0, 9, &he);
    }
    {
        SCOPED_TRACE("丁張計算1, 右 picked");
        VCadOpsCho* cmd = Open(VCMD_CALC_CHO1);
        ASSERT_NE(cmd, nullptr);
        CmdChoDlg& dlg = cmd->Dlg();
        CmdChoList* points = dlg.List(CHOLIST_POINTS);
        keys(points, 0, CHOCOL_NAME, {"P5", "0", "0", "10"});
        keys(points, 1, CHOCOL_NAME, {"P6", "0", "100", "20"});
        keys(points, 2, CHOCOL_NAME, {"E5", "", "", "15"});
        keys(dlg.List(CHOLIST_SETUP), CHO_REF_A, CHOCOL_NAME, {"A5", "50", "0", "58.3095"});
        keys(dlg.List(CHOLIST_SETUP), CHO_REF_B, CHOCOL_NAME, {"B5", "50", "100", "58.3095"});
        keys(dlg.List(CHOLIST_SETUP), CHO_REF_I, CHOCOL_NAME, {"I5"});
        auto* left = dynamic_cast<QAbstractButton*>(dlg.GetDlgItem(CHODLG_ID_LEFT));
        auto* right = dynamic_cast<QAbstractButton*>(dlg.GetDlgItem(CHODLG_ID_RIGHT));
        ASSERT_TRUE(left && right);
        QTest::mouseClick(left, Qt::LeftButton, {}, QPoint(4, left->height() / 2));
        keys(dlg.List(CHOLIST_LEVEL), 0, 0, {"1", "1.5", "95"});
        Button(dlg, VCMDCALC_BTN_CALC);
        Button(dlg, CHODLG_BTN_DIRECTION);
        EXPECT_TRUE(boxes.empty());
        // On the other side of A5-B5, 30 m off it as on the left: the instrument mirrored.
        VSurvCompExpectOutputsFollowEdit(
            dlg, [&] { QTest::mouseClick(right, Qt::LeftButton, {}, QPoint(4, right->height() / 2)); }, dir.path());
        Flush(view);
        EXPECT_EQ(view->GetCmdEventNum(), 0);
        ExpectPoint("I5", 20, 50, nullptr, 1e-4);
    }
    for (const auto& b : boxes) ADD_FAILURE() << VCp932ToUtf8(b.text);
}

// Computed, then the second plan point laid off onto the first without 計算: CSV and 確定 say why
// the extension point cannot be found, CSV asks for no file and writes none, 確定 stores nothing
// and the command stays open.
TEST_F(ChoEndToEnd, OutputsAfterAnEditThatCannotBeComputedSayWhyAndHandOnNothing)
{
    VCadOpsCho* cmd = Open(VCMD_CALC_CHO2);
    ASSERT_NE(cmd, nullptr);
    CmdChoDlg& dlg = cmd->Dlg();
    CmdChoList* points = dlg.List(CHOLIST_POINTS);
    auto key = [&](int row, int column, const char* text) {
        points->setFocus();
        points->SetCurPos(row, column);
        Cells({text});
    };
    key(0, CHOCOL_NAME, "S2");
    key(0, CHOCOL_X, "0");
    key(0, CHOCOL_Y, "0");
    key(1, CHOCOL_NAME, "K1");
    key(1, CHOCOL_VALUE, "10");
    key(1, CHOCOL_WIDTH, "5");
    key(2, CHOCOL_NAME, "K2");
    key(2, CHOCOL_VALUE, "12");
    key(2, CHOCOL_WIDTH, "9");
    key(3, CHOCOL_NAME, "E2");
    key(3, CHOCOL_VALUE, "11");
    Button(dlg, VCMDCALC_BTN_CALC);
    ASSERT_TRUE(boxes.empty());
    key(2, CHOCOL_WIDTH, "5");
    QTemporaryDir dir;
    int asked = 0;
    EXPECT_TRUE(VSurvCompCsvByButton(dlg, dir.filePath("none.csv"), &asked).empty());
    EXPECT_EQ(asked, 0);
    ASSERT_EQ(boxes.size(), 1u);
    const CString why = boxes[0].text;
    EXPECT_NE(why.Find("同じ位置"), -1) << VCp932ToUtf8(why);
    boxes.clear();
    Button(dlg, VCMDCALC_BTN_OK);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, why);
    boxes.clear();
    EXPECT_EQ(Stored(247), nullptr);
    EXPECT_EQ(view->GetCmdEventNum(), 1);
    Button(dlg, VCMDCALC_BTN_CANCEL);
    EXPECT_EQ(view->GetCmdEventNum(), 0);
    boxes.clear();
}

// The sighting and correction grids hold results: the edit menu offers no cut or paste on them and
// a cut leaves them as they are, while the level grid takes both. The right-button menu holds 取消
// and 確定 only, the three computations being the panel's buttons.
TEST_F(ChoEndToEnd, ResultGridsTakeNoCutOrPasteAndTheRightMenuNoComputation)
{
    VCadOpsCho* cmd = Open(VCMD_CALC_CHO1);
    ASSERT_NE(cmd, nullptr);
    CmdChoDlg& dlg = cmd->Dlg();
    dlg.Elm().m_HoseiDist = 2.5;
    for (int index : {CHOLIST_SIGHT, CHOLIST_HOSEI, CHOLIST_LEVEL}) {
        SCOPED_TRACE(index);
        dlg.SetActiveGrid(dlg.List(index));
        dlg.List(index)->SetCurPos(0, 1);
        for (UINT id : {VCMD_EDIT_CUT, VCMD_EDIT_PASTE, VCMD_EDIT_COPY}) {
            CCmdUI ui(id);
            ui.m_bEnabled = FALSE;
            cmd->OnUpdateViewCommand(&ui);
            EXPECT_EQ(ui.m_bEnabled != FALSE, id == VCMD_EDIT_COPY || index == CHOLIST_LEVEL) << id;
        }
    }
    dlg.SetActiveGrid(dlg.List(CHOLIST_HOSEI));
    cmd->OnViewCommand(VCMD_EDIT_CUT);
    EXPECT_EQ(dlg.Elm().m_HoseiDist, 2.5);
    EXPECT_EQ(cmd->GetRButtonMouseMoveCmdTitle(0), CString("取消"));
    EXPECT_EQ(cmd->GetRButtonMouseMoveCmdTitle(1), CString("確定"));
    EXPECT_EQ(cmd->GetRButtonMouseMoveCmdID(3), 0u);
    EXPECT_EQ(cmd->GetRButtonMouseMoveCmdTitle(3), CString());
}

// A name typed into a point grid takes the stored points it names into the rows of the typed
// row's kind, from that row on and round again: typed positions with their coordinates, the
// computed extension point the name alone. An instrument name another point bears is asked about
// and, accepted, puts the instrument on that point.
TEST_F(ChoEndToEnd, NamesFillTheRowsOfTheirKindRoundAgain)
{
    VCBlk* stored = VCadGetZahyoBlk(VCadGetCalcGrp(Cdb()));
    ASSERT_NE(stored, nullptr);
    const struct {
        unsigned int no;
        const char* name;
        VPt at;
    } kStored[] = {{1, "K1", {1, 2}}, {2, "K2", {3, 4}}, {3, "K3", {5, 6}}, {4, "M1", {7, 8}}};
    for (const auto& s : kStored)
        stored->AddData(VCadCreateZahyo(s.no, s.name, VCadGetCalcMatNo(Cdb()), &s.at, nullptr, nullptr, nullptr));
    VCadOpsCho* cmd = Open(VCMD_CALC_CHO1);
    ASSERT_NE(cmd, nullptr);
    CmdChoDlg& dlg = cmd->Dlg();
    ChoData& e = dlg.Elm();
    CmdChoList* points = dlg.List(CHOLIST_POINTS);
    CmdChoList* setup = dlg.List(CHOLIST_SETUP);

    // From plan point 2 on: K1 there, K2 round again on plan point 1; the extension point keeps
    // its empty name.
    EXPECT_EQ(points->SetItemText(1, CHOCOL_NAME, "K*"), 1);
    EXPECT_EQ(Text(points, 1, CHOCOL_NAME), CString("K1"));
    EXPECT_EQ(Text(points, 0, CHOCOL_NAME), CString("K2"));
    EXPECT_EQ(Text(points, 2, CHOCOL_NAME), CString());
    EXPECT_EQ(e.m_Pt[0].PtNo, 2);
    EXPECT_EQ(Text(points, 0, CHOCOL_X), CString("3.000"));
    EXPECT_EQ(Text(points, 1, CHOCOL_Y), CString("2.000"));
    EXPECT_TRUE(e.m_Pt[0].IsData());
    // The extension point takes the new name alone, its position still to be computed.
    EXPECT_EQ(points->SetItemText(2, CHOCOL_NAME, "E1"), 1);
    EXPECT_EQ(Text(points, 2, CHOCOL_NAME), CString("E1"));
    EXPECT_FALSE(e.Ext().IsPresent());

    // From B on: K1 into B, K2 round again into A; the instrument is no such row.
    EXPECT_EQ(setup->SetItemText(CHO_REF_B, CHOCOL_NAME, "K*"), 1);
    EXPECT_EQ(Text(setup, CHO_REF_B, CHOCOL_NAME), CString("K1"));
    EXPECT_EQ(Text(setup, CHO_REF_A, CHOCOL_NAME), CString("K2"));
    EXPECT_EQ(Text(setup, CHO_REF_A, CHOCOL_X), CString("3.000"));
    EXPECT_EQ(Text(setup, CHO_REF_I, CHOCOL_NAME), CString());

    // The instrument: a name M1 bears is asked about; refused, nothing is taken.
    answer = IDNO;
    boxes.clear();
    EXPECT_EQ(setup->SetItemText(CHO_REF_I, CHOCOL_NAME, "M1"), 0);
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(Text(setup, CHO_REF_I, CHOCOL_NAME), CString());
    // Accepted, the instrument stands on M1.
    answer = IDYES;
    boxes.clear();
    EXPECT_EQ(setup->SetItemText(CHO_REF_I, CHOCOL_NAME, "M1"), 1);
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(Text(setup, CHO_REF_I, CHOCOL_NAME), CString("M1"));
    EXPECT_EQ(Text(setup, CHO_REF_I, CHOCOL_X), CString("7.000"));
    EXPECT_TRUE(e.m_RefPt[CHO_REF_I].IsData());
}

// Each computing button makes current what it computed and nothing else: the extension point, then
// the sighting, then the correction lose the stale colour in turn as their buttons are pressed,
// the others keeping it; typing the target again afterwards reddens the correction alone, which
// ターゲット計算 clears.
TEST_F(ChoEndToEnd, EachButtonClearsTheMarksOfWhatItComputed)
{
    VCadOpsCho* cmd = Open(VCMD_CALC_CHO1);
    ASSERT_NE(cmd, nullptr);
    CmdChoDlg& dlg = cmd->Dlg();
    // A panel just opened shows nothing stale.
    EXPECT_EQ(RedParts(dlg), 0u);
    TypeCalculation1(dlg);
    const VCmdCalcParts all = CHO_PART_EXT | CHO_PART_DIR | CHO_PART_TARGET;
    EXPECT_EQ(RedParts(dlg), all);
    Button(dlg, VCMDCALC_BTN_CALC);
    EXPECT_EQ(RedParts(dlg), CHO_PART_DIR | CHO_PART_TARGET);
    Button(dlg, CHODLG_BTN_DIRECTION);
    EXPECT_EQ(RedParts(dlg), CHO_PART_TARGET);
    Button(dlg, CHODLG_BTN_TARGET);
    EXPECT_EQ(RedParts(dlg), 0u);
    EXPECT_TRUE(boxes.empty());
    Keys(dlg.List(CHOLIST_TARGET), 0, 3, {"79.5"});
    EXPECT_EQ(RedParts(dlg), CHO_PART_TARGET);
    Button(dlg, CHODLG_BTN_TARGET);
    EXPECT_EQ(RedParts(dlg), 0u);
    // A button that fails leaves its part as it was: the vertical angle at A typed 0 stops the
    // direction with its message, and the sighting keeps the stale colour.
    Keys(dlg.List(CHOLIST_LEVEL), 0, 2, {"0"});
    EXPECT_EQ(RedParts(dlg), CHO_PART_DIR | CHO_PART_TARGET);
    Button(dlg, CHODLG_BTN_DIRECTION);
    EXPECT_EQ(boxes.size(), 1u);
    boxes.clear();
    EXPECT_EQ(RedParts(dlg), CHO_PART_DIR | CHO_PART_TARGET);
}

// Every input marks what is computed from it and nothing else: the slope line feeds all three
// computations; the backsight, A, B, the instrument and its side the direction and the
// correction; the target the correction only. A name that brings no position changes no result,
// and a click on the side already chosen changes nothing. In 丁張計算3 the gradient feeds all
// three, the backsight not the extension point.
TEST_F(ChoEndToEnd, AnEditMarksOnlyWhatIsComputedFromIt)
{
    const VCmdCalcParts all = CHO_PART_EXT | CHO_PART_DIR | CHO_PART_TARGET;
    const VCmdCalcParts dir = CHO_PART_DIR | CHO_PART_TARGET;
    VCadOpsCho* cmd = Open(VCMD_CALC_CHO1);
    ASSERT_NE(cmd, nullptr);
    CmdChoDlg& dlg = cmd->Dlg();
    TypeCalculation1(dlg);
    auto computeAll = [&] {
        PressAll(dlg);
        EXPECT_TRUE(boxes.empty());
        boxes.clear();
        return RedParts(dlg);
    };
    ASSERT_EQ(computeAll(), 0u);
    auto* left = dynamic_cast<QAbstractButton*>(dlg.GetDlgItem(CHODLG_ID_LEFT));
    auto* right = dynamic_cast<QAbstractButton*>(dlg.GetDlgItem(CHODLG_ID_RIGHT));
    ASSERT_TRUE(left && right);
    auto click = [](QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(4, b->height() / 2)); };
    // Each edit types the value the cell holds, so every computation still goes through.
    const struct {
        const char* what;
        std::function<void()> edit;
        VCmdCalcParts red;
    } kEdits[] = {
        {"計画点1 X", [&] { Keys(dlg.List(CHOLIST_POINTS), 0, CHOCOL_X, {"0"}); }, all},
        {"計画点2 Y", [&] { Keys(dlg.List(CHOLIST_POINTS), 1, CHOCOL_Y, {"100"}); }, all},
        {"計画点2 高さ", [&] { Keys(dlg.List(CHOLIST_POINTS), 1, CHOCOL_VALUE, {"20"}); }, all},
        {"引伸し点 高さ", [&] { Keys(dlg.List(CHOLIST_POINTS), 2, CHOCOL_VALUE, {"15"}); }, all},
        {"引伸し点 測点名", [&] { Keys(dlg.List(CHOLIST_POINTS), 2, CHOCOL_NAME, {"E2"}); }, 0},
        {"Ａ点の地盤高", [&] { Keys(dlg.List(CHOLIST_LEVEL), 0, 0, {"1"}); }, dir},
        {"プリズム高さ", [&] { Keys(dlg.List(CHOLIST_LEVEL), 0, 1, {"1.5"}); }, dir},
        {"鉛直角", [&] { Keys(dlg.List(CHOLIST_LEVEL), 0, 2, {"95"}); }, dir},
        {"A点 X", [&] { Keys(dlg.List(CHOLIST_SETUP), CHO_REF_A, CHOCOL_X, {"50"}); }, dir},
        {"B点 距離", [&] { Keys(dlg.List(CHOLIST_SETUP), CHO_REF_B, CHOCOL_VALUE, {"58.3095"}); }, dir},
        {"A点 測点名", [&] { Keys(dlg.List(CHOLIST_SETUP), CHO_REF_A, CHOCOL_NAME, {"A2"}); }, 0},
        {"左", [&] { click(left); }, dir},
        {"左 again", [&] { click(left); }, 0},
        {"右", [&] { click(right); }, dir},
        {"プリズム高", [&] { Keys(dlg.List(CHOLIST_TARGET), 0, 0, {"1.5"}); }, CHO_PART_TARGET},
        {"水平角", [&] { Keys(dlg.List(CHOLIST_TARGET), 0, 1, {"300"}); }, CHO_PART_TARGET},
        {"鉛直角 (target)", [&] { Keys(dlg.List(CHOLIST_TARGET), 0, 2, {"84"}); }, CHO_PART_TARGET},
        {"斜距離", [&] { Keys(dlg.List(CHOLIST_TARGET), 0, 3, {"79"}); }, CHO_PART_TARGET},
    };
    for (const auto& e : kEdits) {
        SCOPED_TRACE(e.what);
        e.edit();
        EXPECT_EQ(RedParts(dlg), e.red);
        EXPECT_EQ(computeAll(), 0u);
    }
    Button(dlg, VCMDCALC_BTN_CANCEL);
    // The question whether to throw the typed rows away.
    ASSERT_EQ(boxes.size(), 1u);
    boxes.clear();

    cmd = Open(VCMD_CALC_CHO3);
    ASSERT_NE(cmd, nullptr);
    CmdChoDlg& three = cmd->Dlg();
    Keys(three.List(CHOLIST_POINTS), 0, CHOCOL_NAME, {"S0", "0", "0"});
    Keys(three.List(CHOLIST_POINTS), 1, CHOCOL_NAME, {"K3", "", "", "10", "5"});
    Keys(three.List(CHOLIST_POINTS), 2, CHOCOL_NAME, {"E3", "", "", "9"});
    Keys(three.List(CHOLIST_DIR), 0, 0, {"0", "-0.5"});
    Keys(three.List(CHOLIST_SETUP), CHO_REF_A, CHOCOL_NAME, {"A3", "20", "7"});
    Keys(three.List(CHOLIST_SETUP), CHO_REF_I, CHOCOL_NAME, {"I3", "10", "7"});
    Keys(three.List(CHOLIST_LEVEL), 0, 0, {"0", "1.5", "90"});
    Keys(three.List(CHOLIST_TARGET), 0, 0, {"1.5", "180", "90", "9"});
    PressAll(three);
    ASSERT_TRUE(boxes.empty());
    ASSERT_EQ(RedParts(three), 0u);
    Keys(three.List(CHOLIST_DIR), 0, 1, {"-0.5"});
    EXPECT_EQ(RedParts(three), all);
    // The plan point laid off is a result of the extension part too.
    EXPECT_TRUE(Red(three.List(CHOLIST_POINTS), 1, CHOCOL_X));
    PressAll(three);
    EXPECT_EQ(RedParts(three), 0u);
    Keys(three.List(CHOLIST_LEVEL), 0, 1, {"1.5"});
    EXPECT_EQ(RedParts(three), dir);
    Button(three, VCMDCALC_BTN_CANCEL);
}

// A result computed from one still stale stays stale: the instrument's A moved, ターゲット計算
// alone leaves the correction red (it was computed from the instrument point as it stood), and
// only the direction and then the target make both current.
TEST_F(ChoEndToEnd, AResultComputedFromAStaleOneStaysStale)
{
    VCadOpsCho* cmd = Open(VCMD_CALC_CHO1);
    ASSERT_NE(cmd, nullptr);
    CmdChoDlg& dlg = cmd->Dlg();
    TypeCalculation1(dlg);
    PressAll(dlg);
    ASSERT_TRUE(boxes.empty());
    Keys(dlg.List(CHOLIST_SETUP), CHO_REF_A, CHOCOL_X, {"50.5"});
    EXPECT_EQ(RedParts(dlg), CHO_PART_DIR | CHO_PART_TARGET);
    Button(dlg, CHODLG_BTN_TARGET);
    EXPECT_EQ(RedParts(dlg), CHO_PART_DIR | CHO_PART_TARGET);
    Button(dlg, CHODLG_BTN_DIRECTION);
    EXPECT_EQ(RedParts(dlg), CHO_PART_TARGET);
    Button(dlg, CHODLG_BTN_TARGET);
    EXPECT_EQ(RedParts(dlg), 0u);
    EXPECT_TRUE(boxes.empty());
}

// 引伸し点の座標計算 after the target was typed anew does not make the correction current: the CSV
// that follows computes it again, giving what ターゲット計算 gives, not the correction of the old
// target.
TEST_F(ChoEndToEnd, TheExtensionButtonLeavesTheCorrectionForTheOutputsToCompute)
{
    VCadOpsCho* cmd = Open(VCMD_CALC_CHO1);
    ASSERT_NE(cmd, nullptr);
    CmdChoDlg& dlg = cmd->Dlg();
    ChoData& e = dlg.Elm();
    TypeCalculation1(dlg);
    PressAll(dlg);
    ASSERT_TRUE(boxes.empty());
    const double before = e.m_HoseiDist;
    Keys(dlg.List(CHOLIST_TARGET), 0, 3, {"78"});
    Button(dlg, VCMDCALC_BTN_CALC);
    EXPECT_EQ(RedParts(dlg), CHO_PART_TARGET);
    EXPECT_TRUE(dlg.IsStale());
    QTemporaryDir dir;
    const std::string csv = VSurvCompCsvByButton(dlg, dir.filePath("cho.csv"));
    EXPECT_FALSE(csv.empty());
    const double byCsv = e.m_HoseiDist;
    EXPECT_GT(std::fabs(byCsv - before), 0.5);
    Button(dlg, CHODLG_BTN_TARGET);
    EXPECT_NEAR(e.m_HoseiDist, byCsv, 1e-12);
    CString shown;
    shown.Format("%.3f", byCsv);
    EXPECT_NE(csv.find(shown.GetString()), std::string::npos) << csv;
    EXPECT_TRUE(boxes.empty());
}
