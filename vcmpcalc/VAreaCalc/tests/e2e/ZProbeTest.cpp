/*
 * Times a point-name range typed into the coordinate-area grid, then two figure updates on the
 * filled dialog; the seconds are printed, not asserted.
 */
#include "AreaProgramTest.h"
#include "MenZDlg.h"
#include "VCmdIds.h"
#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
using namespace vcadtest;
class ZProbe : public VAreaProgramTest { protected: ZProbe() : VAreaProgramTest({VCADRND_AREA}) {} };
TEST_F(ZProbe, Range)
{
    // Text that is not a number becomes 0 through atoi, so no point is added and the range reads
    // P1~P0.
    const int n = std::getenv("PROBE_N") ? std::atoi(std::getenv("PROBE_N")) : 2000;
    // Integer division starts a new Y after 999 points, keeping positions distinct: P999 is at
    // (999, 0), P1000 at (0, 1).
    for (int i = 1; i <= n; ++i) { CString name; name.Format("P%d", i); AddPoint(i, name.GetString(), VPt{double(i % 1000), double(i / 1000)}); }
    auto* dlg = Open<CmdMenZDlg>(VCMD_CALC_MENZ);
    ASSERT_NE(dlg, nullptr);
    CmdCalcBaseList* grid = dlg->GetGrid(0);
    CString text; text.Format("P1~P%d", n);
    const auto t0 = std::chrono::steady_clock::now();
    grid->SetItemText(0, 1, text);
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    // The row count shows whether the range really expanded.
    std::printf("PROBE n=%d rows=%d seconds=%.3f\n", n, grid->GetCnt(), s);
    const auto t1 = std::chrono::steady_clock::now();
    dlg->UpdateCalcFigure(-1);
    std::printf("PROBE figure %.3f\n", std::chrono::duration<double>(std::chrono::steady_clock::now() - t1).count());
    const auto t2 = std::chrono::steady_clock::now();
    dlg->UpdateCalcFigure(5);
    std::printf("PROBE row %.3f\n", std::chrono::duration<double>(std::chrono::steady_clock::now() - t2).count());
}
