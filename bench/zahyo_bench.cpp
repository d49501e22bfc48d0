// Point management over a point table of 100,000 points: opening the command (the table indexed,
// the panel and its grid made and painted) and scrolling the grid from the first row to the last
// a page at a time, each page painted. The grid keeps no row of its own, so both should stay far
// below what a person notices. Milliseconds per run. And a grid's name range looked up name by
// name over the table, beside one walk of it.

#include "../VSurvComp/tests/VSurvCompDocFixture.h"
#include "VBenchGui.h"

#include "VCadZahyo.h"
#include "VSurvCompCalcEntry.h"
#include "VSurvCompGetPtName.h"
#include "ZCoordCmd.h"
#include "ZahyoCmd.h"

#include <QApplication>
#include <QScrollBar>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

constexpr int kPoints = 100000;

struct Doc {
    VSurvCompDoc doc;
    explicit Doc(int points = kPoints)
    {
        for (int i = 0; i < points; ++i) {
            const VPt p{1.0 * i, 2.0 * i};
            const CString name("P" + std::to_string(i + 1));
            doc.zahyo->AddData(
                VCadCreateZahyo(static_cast<unsigned>(i + 1), name, doc.matNo, &p, nullptr, nullptr, nullptr));
        }
    }
};

std::unique_ptr<VCadOpsZahyo> Open(Doc& d)
{
    std::unique_ptr<VCadOpsZahyo> cmd(
        static_cast<VCadOpsZahyo*>(VCoordCalcCmdEntry(&d.doc.man, ZCOORD_CMD_ZAHYO, VSURVCOMP_ENTRY_NEW, 0)));
    cmd->Begin();
    cmd->GetCmdPanelAttachUserWnd(VDOCMGR_PANEL_CMD1);
    cmd->Dlg().resize(560, 700);
    cmd->Dlg().show();
    cmd->Dlg().GetList()->repaint();
    return cmd;
}

void BM_Open100000(benchmark::State& state)
{
    Doc d;
    for (auto _ : state) {
        auto cmd = Open(d);
        state.PauseTiming();
        if (cmd->Dlg().GetList()->GetCnt() != kPoints) state.SkipWithError("rows missing");
        cmd->End();
        cmd.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Open100000)->Unit(benchmark::kMillisecond)->Iterations(3);

// A page painted, by the number of points: the time per page does not grow with the table.
void BM_ScrollPage(benchmark::State& state)
{
    Doc d(static_cast<int>(state.range(0)));
    auto cmd = Open(d);
    QScrollBar* bar = cmd->Dlg().GetList()->verticalScrollBar();
    int v = bar->minimum();
    for (auto _ : state) {
        v = v + bar->pageStep() < bar->maximum() ? v + bar->pageStep() : bar->minimum();
        bar->setValue(v);
        benchmark::DoNotOptimize(cmd->Dlg().GetList()->viewport()->grab());
    }
    cmd->End();
}
BENCHMARK(BM_ScrollPage)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(200);

void BM_Scroll100000(benchmark::State& state)
{
    Doc d;
    auto cmd = Open(d);
    QScrollBar* bar = cmd->Dlg().GetList()->verticalScrollBar();
    int pages = 0;
    for (auto _ : state) {
        bar->setValue(bar->minimum());
        pages = 0;
        for (int v = bar->minimum(); v < bar->maximum(); v += bar->pageStep(), ++pages) {
            bar->setValue(v);
            // Rendered into an image, so that every page is really painted.
            benchmark::DoNotOptimize(cmd->Dlg().GetList()->viewport()->grab());
        }
    }
    state.counters["pages"] = pages;
    cmd->End();
}
BENCHMARK(BM_Scroll100000)->Unit(benchmark::kMillisecond)->Iterations(2);

// A grid's numbered range "P1~Pn" over a table of n points, each name looked up in turn as the
// grids fill their rows, beside one walk of the table reading every name (the least any look-up
// of all of them costs): both should grow ten times a decade. The table is made again each run,
// as a grid's is, so that its name index is built in the time.
void BM_NameRange(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    Doc d(n);
    const CString range("P1~P" + std::to_string(n));
    for (auto _ : state) {
        VCadZahyo table;
        table.Init(d.doc.cdb());
        VSurvCompGetPtName search;
        search.Init(&table);
        search.SrchPtName(range, 0);
        if (search.GetNum() != n || search.GetPtNo(n - 1) != static_cast<UINT>(n)) state.SkipWithError("names missing");
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_NameRange)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_TableWalk(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    Doc d(n);
    for (auto _ : state) {
        VCadZahyo table;
        table.Init(d.doc.cdb());
        size_t bytes = 0;
        for (int i = 0; i < table.GetNum(); ++i) bytes += static_cast<size_t>(table.GetName(i).GetLength());
        benchmark::DoNotOptimize(bytes);
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_TableWalk)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return VBenchRunWithGui<QApplication>(argc, argv); }
