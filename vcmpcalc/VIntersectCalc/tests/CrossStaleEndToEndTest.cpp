// Each intersection typed, computed, then one input typed anew without 計算: the CSV button and
// 確定 hand on the intersection of the inputs as they now stand.

#include "CrossEndToEndUtil.h"
#include "CrossLineDlg.h"
#include "VSurvCompOutputs.h"

#include <functional>

using namespace crosse2e;

namespace {

struct StaleCase {
    const char* what;
    int command;
    std::function<void(VCmdCalcPanelDlg&)> type;  // the inputs, ready for 計算
    std::function<void(VCmdCalcPanelDlg&)> edit;  // one input typed anew
    const char* point;                            // the intersection looked at
    VPt before, after;
};

VCrossList* Grid(VCmdCalcPanelDlg& dlg, int i) { return dynamic_cast<VCrossList*>(dlg.GetGrid(i)); }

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
        EXPECT_NE(csv.find(std::string(",") + want.GetString()), std::string::npos) << VCp932ToUtf8(CString(csv.c_str()));

        c.edit(dlg);
        csv = VSurvCompCsvByButton(dlg, dir.filePath("after.csv"));
        want.Format("%s,%.3f,%.3f", c.point, c.after.x, c.after.y);
        EXPECT_NE(csv.find(std::string(",") + want.GetString()), std::string::npos) << VCp932ToUtf8(CString(csv.c_str()));
        c.edit(dlg);
        p.Press(dlg, VCMDCALC_BTN_OK);
        EXPECT_EQ(p.view->GetCmdEventNum(), 0);
        const VPoint* at = p.Point(c.point);
        ASSERT_NE(at, nullptr);
        EXPECT_NEAR(at->pt.x, c.after.x, 1e-9);
        EXPECT_NEAR(at->pt.y, c.after.y, 1e-9);
        for (const auto& b : boxes) ADD_FAILURE() << VCp932ToUtf8(b.text);
        boxes.clear();
    }
}
