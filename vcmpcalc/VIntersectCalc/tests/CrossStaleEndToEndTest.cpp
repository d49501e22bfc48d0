// Each intersection typed, computed, then one input changed without 計算 (a cell, the turn side of
// a clothoid): the CSV button and 確定 hand on the intersection of the inputs as they now stand,
// found here independently of the plug-in.

#include "CrossEndToEndUtil.h"
#include "CrossLineDlg.h"
#include "CrossTestUtil.h"
#include "VSurvCompOutputs.h"

#include <QTest>

#include <cmath>
#include <functional>

using namespace crosse2e;

namespace {

struct StaleCase {
    const char* what;
    int command;
    std::function<void(VCmdCalcPanelDlg&)> type; // the inputs, ready for 計算
    std::function<void(VCmdCalcPanelDlg&)> edit; // one input typed anew
    const char* point;                           // the intersection looked at
    VPt before, after;
    double tol = 1e-9; // of the stored point against the one found here
};

VCrossList* Grid(VCmdCalcPanelDlg& dlg, int i) { return dynamic_cast<VCrossList*>(dlg.GetGrid(i)); }

// A control clicked with the mouse, as the user does.
void Click(VCmdCalcPanelDlg& d, int id)
{
    QTest::mouseClick(dynamic_cast<QAbstractButton*>(d.GetDlgItem(id)), Qt::LeftButton);
}

// The clothoid from (0, 0) heading north (+X), turning right (+Y) with parameter a, where it meets
// the line X = 97.528769 (its point at L = 100 for a = 100).
VPt ClothoidMeetsLine(double a)
{
    auto at = [a](double l) { return crosstest::FresnelPoint(VPt{0, 0}, a, 0, 1, l); };
    return at(crosstest::Bisect([&](double l) { return at(l).x - 97.528769; }, 50, 150));
}

// The same clothoid with parameter 100 turning to sign, where it meets the circle of radius r
// about its start.
VPt ClothoidMeetsCircle(double r, double sign)
{
    auto at = [sign](double l) { return crosstest::FresnelPoint(VPt{0, 0}, 100, 0, sign, l); };
    return at(crosstest::Bisect([&](double l) { return std::hypot(at(l).x, at(l).y) - r; }, 50, 150));
}

const StaleCase kCases[] = {
    {"円と円", 20243,
     [](VCmdCalcPanelDlg& d) {
         TypeAt(Grid(d, 0), 0, 1, {"K1", "0", "0", "5"});
         TypeAt(Grid(d, 0), 1, 1, {"K2", "6", "0", "5"});
         TypeAt(Grid(d, 0), 2, 1, {"P1"});
         TypeAt(Grid(d, 0), 3, 1, {"P2"});
     },
     [](VCmdCalcPanelDlg& d) { TypeAt(Grid(d, 0), 1, 2, {"8"}); }, "P2", VPt{3, 4}, VPt{4, 3}},
    {"直線と直線", 20241,
     [](VCmdCalcPanelDlg& d) {
         TypeAt(Grid(d, 0), 1, 1, {"L1", "0", "0", "0"});
         TypeAt(Grid(d, 0), 2, 1, {"I2", "5", "5"});
         TypeAt(Grid(d, 0), 3, 1, {"L2", "5", "-5"});
         TypeAt(Grid(d, 0), 4, 1, {"X"});
     },
     [](VCmdCalcPanelDlg& d) { TypeAt(Grid(d, 0), 2, 2, {"7"}); }, "X", VPt{5, 0}, VPt{6, 0}},
    // The circle about (5, 0) of radius 5 and the line north through (-5, 3), moved to Y 4.
    {"円と直線", 20242,
     [](VCmdCalcPanelDlg& d) {
         TypeAt(Grid(d, 0), 0, 1, {"OC", "5", "0", "5"});
         TypeAt(Grid(d, 0), 2, 1, {"BL", "-5", "3"});
         TypeAt(Grid(d, 0), 2, 5, {"0"});
         TypeAt(Grid(d, 0), 3, 1, {"M1"});
         TypeAt(Grid(d, 0), 4, 1, {"M2"});
     },
     [](VCmdCalcPanelDlg& d) { TypeAt(Grid(d, 0), 2, 3, {"4"}); }, "M1", VPt{9, 3}, VPt{8, 4}},
    // The clothoid's parameter typed anew.
    {"クロソイドと直線", 20244,
     [](VCmdCalcPanelDlg& d) {
         TypeAt(Grid(d, 0), 0, 1, {"IPA", "50", "0"});
         TypeAt(Grid(d, 0), 1, 1, {"KA", "0", "0", "100"});
         TypeAt(Grid(d, 0), 2, 1, {"IPB", "97.528769", "10"});
         TypeAt(Grid(d, 0), 3, 1, {"LN", "97.528769", "0"});
         TypeAt(Grid(d, 0), 4, 1, {"XL"});
     },
     [](VCmdCalcPanelDlg& d) { TypeAt(Grid(d, 0), 1, 4, {"120"}); }, "XL", ClothoidMeetsLine(100),
     ClothoidMeetsLine(120), 1e-6},
    // The clothoid turned left: the crossing on the circle is mirrored.
    {"クロソイドと円", 20245,
     [](VCmdCalcPanelDlg& d) {
         TypeAt(Grid(d, 0), 0, 1, {"IP", "50", "0"});
         TypeAt(Grid(d, 0), 1, 1, {"KA1", "0", "0", "100"});
         TypeAt(Grid(d, 0), 2, 1, {"O1", "0", "0", "98.893294"});
         TypeAt(Grid(d, 0), 3, 1, {"XO"});
     },
     [](VCmdCalcPanelDlg& d) { Click(d, CROSSDLG_ID_LEFT); }, "XO", ClothoidMeetsCircle(98.893294, 1),
     ClothoidMeetsCircle(98.893294, -1), 1e-6},
    // The same turn set from code, without the click the frame watches for.
    {"クロソイドと円(コードから)", 20245,
     [](VCmdCalcPanelDlg& d) {
         TypeAt(Grid(d, 0), 0, 1, {"IQ", "50", "0"});
         TypeAt(Grid(d, 0), 1, 1, {"KA2", "0", "0", "100"});
         TypeAt(Grid(d, 0), 2, 1, {"O2", "0", "0", "98.893294"});
         TypeAt(Grid(d, 0), 3, 1, {"XQ"});
     },
     [](VCmdCalcPanelDlg& d) { dynamic_cast<QAbstractButton*>(d.GetDlgItem(CROSSDLG_ID_LEFT))->click(); }, "XQ",
     ClothoidMeetsCircle(98.893294, 1), ClothoidMeetsCircle(98.893294, -1), 1e-6},
    // The base line along Y = 0, a line from (5, -5) through the IP (5, 5), its IP moved to X 7.
    {"直線連続", 20259,
     [](VCmdCalcPanelDlg& d) {
         TypeAt(Grid(d, 0), 0, 1, {"BI", "10", "0"});
         TypeAt(Grid(d, 0), 1, 1, {"B", "0", "0"});
         TypeAt(Grid(d, 1), 0, 1, {"I1"});
         TypeAt(Grid(d, 1), 0, 2, {"5", "5"});
         TypeAt(Grid(d, 1), 1, 1, {"S1"});
         TypeAt(Grid(d, 1), 1, 2, {"5", "-5", "", "X1"});
     },
     [](VCmdCalcPanelDlg& d) { TypeAt(Grid(d, 1), 0, 2, {"7"}); }, "X1", VPt{5, 0}, VPt{6, 0}},
    // The base circle about (0, 0) of radius 5 and the line Y = 3, the circle moved to X 1.
    {"円と直線連続", 20260,
     [](VCmdCalcPanelDlg& d) {
         TypeAt(Grid(d, 0), 0, 1, {"OB", "0", "0", "5"});
         TypeAt(Grid(d, 1), 0, 1, {"J1"});
         TypeAt(Grid(d, 1), 0, 2, {"10", "3"});
         TypeAt(Grid(d, 1), 1, 1, {"T1"});
         TypeAt(Grid(d, 1), 1, 2, {"-10", "3", "", "N1", "", "N2"});
     },
     [](VCmdCalcPanelDlg& d) { TypeAt(Grid(d, 0), 0, 2, {"1"}); }, "N1", VPt{4, 3}, VPt{5, 3}},
    // The base circle about (0, 0) and one about (6, 0), both of radius 5, the second moved to X 8.
    {"円と円連続", 20261,
     [](VCmdCalcPanelDlg& d) {
         TypeAt(Grid(d, 0), 0, 1, {"BC", "0", "0", "5"});
         TypeAt(Grid(d, 1), 0, 1, {"C1"});
         TypeAt(Grid(d, 1), 0, 2, {"6", "0", "5"});
         TypeAt(Grid(d, 1), 1, 1, {"Q1", "", "Q2"});
     },
     [](VCmdCalcPanelDlg& d) { TypeAt(Grid(d, 1), 0, 2, {"8"}); }, "Q2", VPt{3, 4}, VPt{4, 3}},
};

} // namespace

TEST_F(CrossEndToEnd, OutputsAfterAnEditGiveTheEditedInputsIntersection)
{
    Program p = Prog();
    ASSERT_NE(p.frame, nullptr);
    QTemporaryDir dir;
    for (const StaleCase& c : kCases) {
        SCOPED_TRACE(c.what);
        VCmdCalcCmd* cmd = p.Start(c.command);
        ASSERT_NE(cmd, nullptr);
        VCmdCalcPanelDlg& dlg = cmd->GetPanel();
        c.type(dlg);
        p.Press(dlg, VCMDCALC_BTN_CALC);
        ASSERT_TRUE(boxes.empty()) << VCp932ToUtf8(boxes[0].text);
        std::string csv = VSurvCompCsvByButton(dlg, dir.filePath("before.csv"));
        CString want;
        want.Format("%s,%.3f,%.3f", c.point, c.before.x, c.before.y);
        EXPECT_NE(csv.find(std::string(",") + want.GetString()), std::string::npos)
            << VCp932ToUtf8(CString(csv.c_str()));

        c.edit(dlg);
        csv = VSurvCompCsvByButton(dlg, dir.filePath("after.csv"));
        want.Format("%s,%.3f,%.3f", c.point, c.after.x, c.after.y);
        EXPECT_NE(csv.find(std::string(",") + want.GetString()), std::string::npos)
            << VCp932ToUtf8(CString(csv.c_str()));
        c.edit(dlg);
        p.Press(dlg, VCMDCALC_BTN_OK);
        EXPECT_EQ(p.view->GetCmdEventNum(), 0);
        const VPoint* at = p.Point(c.point);
        ASSERT_NE(at, nullptr);
        EXPECT_NEAR(at->pt.x, c.after.x, c.tol);
        EXPECT_NEAR(at->pt.y, c.after.y, c.tol);
        for (const auto& b : boxes) ADD_FAILURE() << VCp932ToUtf8(b.text);
        boxes.clear();
    }
}

// Circles moved apart after 計算, so that they no longer meet: CSV and 確定 say so, write and store
// nothing, and the command stays for the correction.
TEST_F(CrossEndToEnd, OutputsAfterAnEditThatFailsWriteAndStoreNothing)
{
    Program p = Prog();
    ASSERT_NE(p.frame, nullptr);
    QTemporaryDir dir;
    VCmdCalcCmd* cmd = p.Start(20243);
    ASSERT_NE(cmd, nullptr);
    VCmdCalcPanelDlg& dlg = cmd->GetPanel();
    TypeAt(Grid(dlg, 0), 0, 1, {"K1", "0", "0", "5"});
    TypeAt(Grid(dlg, 0), 1, 1, {"K2", "6", "0", "5"});
    TypeAt(Grid(dlg, 0), 2, 1, {"P1"});
    TypeAt(Grid(dlg, 0), 3, 1, {"P2"});
    p.Press(dlg, VCMDCALC_BTN_CALC);
    ASSERT_FALSE(VSurvCompCsvByButton(dlg, dir.filePath("before.csv")).empty());
    TypeAt(Grid(dlg, 0), 1, 2, {"20"});
    ASSERT_TRUE(boxes.empty()) << VCp932ToUtf8(boxes[0].text);
    int asked = 0;
    EXPECT_TRUE(VSurvCompCsvByButton(dlg, dir.filePath("after.csv"), &asked).empty());
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(boxes.size(), 1u);
    boxes.clear();
    p.Press(dlg, VCMDCALC_BTN_OK);
    EXPECT_EQ(boxes.size(), 1u);
    boxes.clear();
    EXPECT_EQ(p.view->GetCmdEventNum(), 1);
    EXPECT_EQ(p.Stored(243), nullptr);
    EXPECT_EQ(p.Point("P1"), nullptr);
    EXPECT_EQ(p.Point("K2"), nullptr);
    answer = IDYES;
    p.Press(dlg, VCMDCALC_BTN_CANCEL);
    boxes.clear();
}
