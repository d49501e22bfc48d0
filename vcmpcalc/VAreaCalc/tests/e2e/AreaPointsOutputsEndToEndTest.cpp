// The area commands over points (chains, rings, triangles and networks) typed with keys, computed,
// then one input changed without 計算: the CSV button writes, and 確定 stores, what the changed
// inputs give. Each case names a result worked out here from the changed input, which the stored
// calculation's CSV must hold.

#include "AreaProgramTest.h"
#include "CMemFile.h"
#include "MenSDlg.h"
#include "MenTPDlg.h"
#include "MenZDlg.h"
#include "SlopeDlg.h"
#include "VCmdIds.h"
#include "VSurvCompOutputs.h"
#include "VTextCodec.h"

#include <QMenu>
#include <QTimer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

using namespace vcadtest;

namespace {

// Heron's formula.
double Heron(double a, double b, double c)
{
    const double s = (a + b + c) / 2.0;
    return std::sqrt(s * (s - a) * (s - b) * (s - c));
}

// Takes the entry of the pop-up menu that opens next.
void PickFromMenu(const char* pick)
{
    QTimer::singleShot(0, [=] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return;
        for (QAction* a : menu->actions())
            if (VFromQString(a->text()) == CString(pick)) {
                menu->setActiveAction(a);
                QTest::keyClick(menu, Qt::Key_Return);
                return;
            }
        menu->close();
    });
}

class AreaPointsOutputs : public VAreaProgramTest {
protected:
    AreaPointsOutputs() : VAreaProgramTest({VCADRND_AREA, VCADRND_DIST, VCADRND_COORD, VCADRND_HEIGHT}) {}

    // The texts typed from the row's cell on, the row opened first as the user opens it: Return at
    // the end of the row above.
    static void TypeRow(CmdCalcBaseList* grid, int row, int column, std::initializer_list<const char*> texts)
    {
        grid->setFocus();
        if (row >= grid->GetCnt()) {
            grid->SetCurPos(row - 1, grid->GetColNum() - 1);
            QTest::keyClick(Focus(), Qt::Key_Return);
        }
        grid->SetCurPos(row, column);
        Cells(texts);
    }
};

struct PointsCase {
    const char* what;
    UINT id;
    std::function<void(VCmdCalcPanelDlg&)> type;
    std::function<void(VCmdCalcPanelDlg&)> edit;
    // The CSV line of the changed inputs' result, worked out here: head, value, tail.
    const char* head;
    double value;
    const char* tail;
};

TEST_F(AreaPointsOutputs, OutputsAfterAnEditGiveTheEditedInputsResults)
{
    const double slopeChain = 13.0 + std::hypot(6.0, 8.0); // N1-N2 (3, 4, 12), N2-N3 (0, 6, 8)
    const double kPi = std::acos(-1.0);
    const double theta = 2.0 * std::asin(0.5);
    const double largeSegment = kPi * 100.0 - 100.0 / 2.0 * (theta - std::sin(theta));
    const PointsCase cases[] = {
        {"斜距離計算", VCMD_CALC_SDIST,
         [](VCmdCalcPanelDlg& d) {
             CmdCalcBaseList* g = d.GetGrid(0);
             TypeRow(g, 0, SLOPECOL_NAME, {"N1", "0", "0", "0"});
             TypeRow(g, 1, SLOPECOL_NAME, {"N2", "3", "4", "12"});
             TypeRow(g, 2, SLOPECOL_NAME, {"N3", "3", "10", "12"});
         },
         [](VCmdCalcPanelDlg& d) { TypeRow(d.GetGrid(0), 2, SLOPECOL_H, {"20"}); }, "斜距離,", slopeChain, ",m"},
        {"斜面積計算", VCMD_CALC_SMEN,
         [](VCmdCalcPanelDlg& d) {
             CmdCalcBaseList* g = d.GetGrid(0);
             TypeRow(g, 0, SLOPECOL_NAME, {"T1", "0", "0", "0"});
             TypeRow(g, 1, SLOPECOL_NAME, {"T2", "4", "0", "0"});
             TypeRow(g, 2, SLOPECOL_NAME, {"T3", "0", "3", "0"});
         },
         // The corner raised 4: the sides from T1 are (4, 0, 0) and (0, 3, 4), half their cross
         // product's length is 10.
         [](VCmdCalcPanelDlg& d) { TypeRow(d.GetGrid(0), 2, SLOPECOL_H, {"4"}); }, "斜面積,", 10.0, ",㎡"},
        {"三斜法面積計算", VCMD_CALC_MENS,
         [](VCmdCalcPanelDlg& d) {
             TypeRow(d.GetGrid(0), 0, 1, {"P1", "0", "0", "P2", "10", "0", "A1", "3", "4"});
         },
         [](VCmdCalcPanelDlg& d) { TypeRow(d.GetGrid(0), 0, 9, {"5"}); }, ",,面積,", 10.0 * 5.0 / 2.0, ""},
        // The apex renamed to the stored K9 (3, 8): its position comes with the name.
        {"三斜法面積計算, 点名", VCMD_CALC_MENS,
         [](VCmdCalcPanelDlg& d) {
             TypeRow(d.GetGrid(0), 0, 1, {"P7", "0", "0", "P8", "10", "0", "A7", "3", "4"});
         },
         [](VCmdCalcPanelDlg& d) { TypeRow(d.GetGrid(0), 0, 7, {"K9"}); }, ",,面積,", 10.0 * 8.0 / 2.0, ""},
        {"三角多角計算", VCMD_CALC_MENTP,
         [](VCmdCalcPanelDlg& d) {
             auto& tp = dynamic_cast<CmdMenTPDlg&>(d);
             tp.BaseList()->setFocus();
             tp.BaseList()->SetCurPos(0, 1);
             Cells({"B1", "0", "0", "B2", "0", "10"});
             TypeRow(tp.List(), 0, MENTPCOL_LABEL, {"T1", "", "", "6", "8", "A1"});
         },
         [](VCmdCalcPanelDlg& d) { TypeRow(dynamic_cast<CmdMenTPDlg&>(d).List(), 0, MENTPCOL_SIDE1, {"7"}); }, "面積,",
         Heron(10.0, 7.0, 8.0), ""},
        {"法面面積計算", VCMD_CALC_MENSZ,
         [](VCmdCalcPanelDlg& d) {
             TypeRow(d.GetGrid(0), 0, MENSZCOL_LABEL,
                     {"F1", "P1", "0", "0", "0", "P2", "4", "0", "0", "Q1", "0", "3", "0"});
         },
         // The apex raised 4: base 4, height 5.
         [](VCmdCalcPanelDlg& d) { TypeRow(d.GetGrid(0), 0, 13, {"4"}); }, "面積,", 4.0 * 5.0 / 2.0, ""},
        {"座標法面積計算(R)", VCMD_CALC_MENZR,
         [](VCmdCalcPanelDlg& d) {
             CmdCalcBaseList* g = d.GetGrid(0);
             const char* rows[][3] = {{"A1", "0", "0"}, {"A2", "10", "0"}, {"A3", "10", "10"}, {"A4", "0", "10"}};
             for (int r = 0; r < 4; ++r) {
                 if (g->GetCnt() <= r) g->AddRec(1);
                 g->setFocus();
                 g->SetCurPos(r, 1);
                 Cells({rows[r][0], rows[r][1], rows[r][2]});
             }
             g->setFocus();
             g->SetCurPos(0, 5);
             Cells({"10"});
         },
         // The first side's arc switched to the large one from the MODE menu.
         [](VCmdCalcPanelDlg& d) {
             CmdCalcBaseList* g = d.GetGrid(0);
             g->setFocus();
             g->SetCurPos(0, 4);
             PickFromMenu("大円");
             g->RClick(0, 4);
         },
         // The square less the large segment of the circle of radius 10 over the 10 m side.
         ",,,面積,", std::fabs(100.0 - largeSegment), ""},
    };
    AddPoint(9, "K9", VPt{3, 8});
    QTemporaryDir dir;
    for (const PointsCase& c : cases) {
        SCOPED_TRACE(c.what);
        VCmdCalcPanelDlg* dlg = Open<VCmdCalcPanelDlg>(c.id);
        ASSERT_NE(dlg, nullptr);
        c.type(*dlg);
        boxes.clear();
        std::string stored;
        VSurvCompExpectOutputsFollowEdit(
            *dlg, [&] { c.edit(*dlg); }, dir.path(), &stored);
        Flush(view);
        EXPECT_EQ(view->GetCmdEventNum(), 0);
        EXPECT_EQ(VSurvCompCsvLine(stored, c.head), std::string(c.head) + Fixed(c.value).GetString() + c.tail)
            << VCp932ToUtf8(CString(stored.c_str()));
        // The cases share corner names: a later case moving an earlier one's point is asked first
        // (and answered yes); nothing else is said.
        for (const auto& b : boxes)
            if (b.caption != CString("同一点名確認")) ADD_FAILURE() << VCp932ToUtf8(b.text);
        boxes.clear();
    }
}

} // namespace

namespace {

// Two triangles computed, then the second deleted from the menu without 計算: the CSV button
// writes, and 確定 stores, the area of the first alone.
TEST_F(AreaPointsOutputs, RowDeletedAfterCalcIsLeftOutOfWhatIsHandedOn)
{
    CmdMenSDlg* dlg = Open<CmdMenSDlg>(VCMD_CALC_MENS);
    ASSERT_NE(dlg, nullptr);
    CmdCalcBaseList* grid = dlg->List();
    TypeRow(grid, 0, 1, {"P1", "0", "0", "P2", "10", "0", "A1", "3", "4"});
    TypeRow(grid, 1, 1, {"P1", "0", "0", "P2", "10", "0", "A2", "5", "-3"});
    Button(*dlg, VCMDCALC_BTN_CALC);
    EXPECT_EQ(VGetDlgItemText(dlg, AREADLG_ID_TOTAL), Fixed(10.0 * 4.0 / 2.0 + 10.0 * 3.0 / 2.0));
    grid->setFocus();
    grid->SetCurPos(1, 1);
    frame->OnMenuCommand(VCMD_ROW_DELETE);
    Flush(view);
    ASSERT_EQ(dlg->Elm().GetRecNum(), 1);
    QTemporaryDir dir;
    const std::string area = std::string(",,面積,") + Fixed(10.0 * 4.0 / 2.0).GetString();
    EXPECT_EQ(VSurvCompCsvLine(VSurvCompCsvByButton(*dlg, dir.filePath("deleted.csv")), ",,面積,"), area);
    // Deleted again in a fresh run and confirmed straight away.
    Button(*dlg, VCMDCALC_BTN_CANCEL);
    boxes.clear();
    dlg = Open<CmdMenSDlg>(VCMD_CALC_MENS);
    ASSERT_NE(dlg, nullptr);
    grid = dlg->List();
    TypeRow(grid, 0, 1, {"P1", "0", "0", "P2", "10", "0", "A1", "3", "4"});
    TypeRow(grid, 1, 1, {"P1", "0", "0", "P2", "10", "0", "A2", "5", "-3"});
    Button(*dlg, VCMDCALC_BTN_CALC);
    grid->setFocus();
    grid->SetCurPos(1, 1);
    frame->OnMenuCommand(VCMD_ROW_DELETE);
    Flush(view);
    const unsigned int type = dlg->CalcElm().GetID();
    Confirm(*dlg, {"P1", "P2", "A1"});
    VGdbRec* rec = Stored(type);
    ASSERT_NE(rec, nullptr);
    MenSData back;
    ASSERT_EQ(back.GetVGdbRecCalcData(rec), 1);
    CMemFile csv;
    ASSERT_EQ(back.OutputCSV(&csv), 1);
    EXPECT_EQ(VSurvCompCsvLine(std::string(csv.Bytes().begin(), csv.Bytes().end()), ",,面積,"), area);
    EXPECT_TRUE(boxes.empty());
}

} // namespace
