// The calculation monitor of the real program, with rows typed as a surveyor types them: a figure
// of no point or of one (a lone point's name, a calculation's labels around nothing) is drawn at a
// readable size, its texts no taller than a quarter of the window and no smaller than a name can
// be read, where a fit to the window made them fill it; a figure of two points far apart is
// still fitted to the window.

#include "CalcCommandList.h"
#include "CmdCalcBaseList.h"
#include "VCadDocRect.h"
#include "VCadDraw.h"
#include "VCmdCalcPanelDlg.h"
#include "VCmdIds.h"
#include "VRecordDC.h"
#include "VSurvCompCalcProgramTest.h"
#include "VTestWindows.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace vcadtest;

namespace {

class CalcPreviewScale : public VSurvCompCalcProgramTest {
protected:
    CalcPreviewScale() : VSurvCompCalcProgramTest(ListedCalcPlugIns()) {}

    // Each row's cells from column 1 on, as typed; Down on the last row opens the next.
    void TypeRows(CmdCalcBaseList* grid, const std::vector<std::vector<const char*>>& rows)
    {
        for (size_t r = 0; r < rows.size(); ++r) {
            grid->setFocus();
            if (grid->GetCnt() <= static_cast<int>(r)) {
                grid->SetCurPos(static_cast<int>(r) - 1, 1);
                QTest::keyClick(Focus(), Qt::Key_Down);
            }
            grid->SetCurPos(static_cast<int>(r), 1);
            for (const char* text : rows[r]) Cells({text});
        }
    }
};

struct PreviewCase {
    UINT id;
    int grid; // the grid of the points
    // Two points' cells; the case runs with none, the first, and both.
    std::vector<std::vector<const char*>> rows;
};

} // namespace

TEST_F(CalcPreviewScale, FewPointsAreDrawnAtAReadableSizeAndMoreAreFitted)
{
    const PreviewCase cases[] = {
        {VCMD_CALC_VERTA, 2, {{"A1", "10", "20"}, {"A2", "60", "90"}}},
        {VCMD_CALC_BLXY, 0, {{"33.0100", "129.3000", "G1", "10"}, {"33.0200", "129.3100", "G2", "10"}}},
        {VCMD_CALC_MENZ, 0, {{"P1", "100", "100"}, {"P2", "150", "180"}}},
    };
    const bool x11 = QGuiApplication::platformName() == QLatin1String("xcb");
    for (const PreviewCase& c : cases) {
        for (size_t n = 0; n <= c.rows.size(); ++n) {
            const std::string what = std::to_string(c.id) + " with " + std::to_string(n) + " points";
            VCmdCalcCmd* cmd = OpenCalc(c.id, nullptr);
            ASSERT_NE(cmd, nullptr) << what;
            VCmdCalcPanelDlg& dlg = cmd->GetPanel();
            TypeRows(dlg.GetGrid(c.grid), {c.rows.begin(), c.rows.begin() + static_cast<long>(n)});
            Button(dlg, VCMDCALC_BTN_CALC);
            boxes.clear();

            CWnd* monitor = cmd->OnMoniWndGetDrawWnd(VDOCMGR_PANEL_CMD4);
            ASSERT_NE(monitor, nullptr) << what;
            const QSize size = monitor->GetWidget()->size();
            ASSERT_GT(size.height(), 50) << what;
            VRecordDC fitted(size.width(), size.height());
            cmd->OnMoniWndPaint(VDOCMGR_PANEL_CMD4, &fitted, CRect(0, 0, size.width(), size.height()));
            // The monitor keeps a picture of its figure, drawn as it fitted it: the figure drawn
            // again through that fit, as the monitor draws it, shows the texts' sizes.
            VRecordDC dc(size.width(), size.height());
            VCadDraw* draw = Man().GetDraw(-1);
            ASSERT_NE(draw, nullptr) << what;
            VCadSw* sw = draw->GetVCadSw();
            draw->SetVCadSw(nullptr);
            draw->Begin(&dc, cmd->GetMoniMat());
            draw->SetArea(VRect(-1e9, -1e9, 1e9, 1e9));
            draw->Draw(dlg.GetWorkFigure());
            draw->End();
            draw->SetVCadSw(sw);
            int texts = 0;
            for (const VDCCall& call : dc.Calls()) {
                if (call.name != "SelectFont" || call.args.empty()) continue;
                const double height = std::fabs(call.args[0]);
                if (n < 2) {
                    EXPECT_LE(height, size.height() / 4.0) << what;
                    EXPECT_GE(height, 6.0) << what;
                }
                ++texts;
            }
            if (n == 1) {
                EXPECT_GT(texts, 0) << what;
            }
            if (n == 2) {
                // The points' span takes most of the window across one of its sides.
                VRect ext;
                ASSERT_EQ(VCadDocGetRectNOStr(dlg.GetWorkFigure(), &ext, Man().GetAttr(-1), nullptr), 1) << what;
                const double scale = std::fabs(cmd->GetMoniMat().GetScaleX());
                const double across =
                    std::max((ext.x2 - ext.x1) * scale / size.width(), (ext.y2 - ext.y1) * scale / size.height());
                EXPECT_GT(across, 0.7) << what;
            }
            const std::string shot =
                "CalcPreviewScale_" + std::to_string(c.id) + "_" + std::to_string(n) + (x11 ? "_xcb" : "");
            EXPECT_TRUE(frame->grab().save(VTestShotPath(shot.c_str()))) << what;
            view->CmdQuit(-1);
            Flush(view);
        }
    }
}
