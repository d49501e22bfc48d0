// Pick and snap on a page of 1,000,000 records at a zoom showing about 1,000 of them, reported
// as microseconds per call. The page is a lattice of short lines and small circles at 1 mm in
// ten groups, as a large survey drawing is kept in layers, once loose in the groups and once in
// blocks of 10 x 10 mm; the view shows a 32 x 32 mm window at 60 dots per millimetre and the
// cursor moves over it. After an edit, the first pick walks the groups and the second one builds
// their grids again; both are timed together.

#include "VBenchGui.h"
#include "VCBuff.h"
#include "VCCdb.h"
#include "VCElm.h"
#include "VCadChildIndex.h"
#include "VCadDraw.h"
#include "VCadSnapRes.h"
#include "VCadSrch.h"
#include "VCircle.h"
#include "VGdbRec.h"
#include "VGdbTbl.h"
#include "VLine.h"
#include "VMatrix.h"
#include "VPt.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

namespace {

constexpr int kSide = 1000; // 1000 x 1000 records
constexpr int kGroups = 10;

constexpr int kTile = 10; // blocked pages: one block per 10 x 10 mm tile

// flat: every record directly in its group, as a layer of loose lines is kept; otherwise the
// records of each 10 x 10 mm tile sit in a block of their own, as drawn figures and imported
// drawings are kept, so that the cached block boxes prune the walk.
struct Page {
    std::unique_ptr<VCCdb> root = std::make_unique<VCCdb>();
    explicit Page(bool flat)
    {
        std::vector<VCGrp*> groups;
        for (int g = 0; g < kGroups; ++g) {
            groups.push_back(VCGrpClone());
            root->AddData(groups.back());
        }
        const int tiles = kSide / kTile;
        std::vector<VCBlk*> blocks;
        if (!flat)
            for (int t = 0; t < tiles * tiles; ++t) {
                blocks.push_back(VCBlkClone());
                groups[static_cast<size_t>(t % kGroups)]->AddData(blocks.back());
            }
        VCElmAttr attr;
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                VShape* s = (x + y) % 4 == 0 ? static_cast<VShape*>(new VCircle(x + 0.5, y + 0.5, 0.3))
                                             : static_cast<VShape*>(new VLine(x, y, x + 0.7, y + 0.4));
                VCElm* e = VCElmClone(s, &attr);
                if (flat)
                    groups[static_cast<size_t>((y * kSide + x) % kGroups)]->AddData(e);
                else
                    blocks[static_cast<size_t>((y / kTile) * tiles + x / kTile)]->AddData(e);
            }
        root->GetRect();
    }
};

Page& ThePage(bool flat)
{
    static Page flatPage(true), blockPage(false);
    return flat ? flatPage : blockPage;
}

// 60 dots per millimetre: a 1920-dot view shows 32 mm, about 1,000 lattice cells.
VMatrix View()
{
    VMatrix m;
    m.Scale(60.0);
    return m;
}

std::vector<VPt> Cursor()
{
    std::mt19937 rng(20240601);
    std::uniform_real_distribution<double> d(484.0, 516.0);
    std::vector<VPt> v(256);
    for (VPt& p : v) p = VPt{d(rng), d(rng)};
    return v;
}

void BM_Pick(benchmark::State& state)
{
    Page& page = ThePage(state.range(0) != 0);
    const int was = VCadChildIndexEnable(static_cast<int>(state.range(1)));
    VCadSrch srch;
    const VMatrix view = View();
    const std::vector<VPt> at = Cursor();
    size_t i = 0, found = 0;
    for (auto _ : state) {
        VCBuff out;
        found += static_cast<size_t>(srch.Srch(view, page.root.get(), &at[i++ % at.size()], &out));
        benchmark::DoNotOptimize(out.GetNum());
    }
    state.counters["found_per_call"] = static_cast<double>(found) / static_cast<double>(state.iterations());
    VCadChildIndexEnable(was);
}

void BM_Snap(benchmark::State& state)
{
    Page& page = ThePage(state.range(0) != 0);
    const int was = VCadChildIndexEnable(static_cast<int>(state.range(1)));
    VCadSrch srch;
    srch.SetSnapType(0x0001 | 0x0002 | 0x0004 | 0x0080, 0);
    srch.SetPosAreaSize(10);
    const VMatrix view = View();
    const std::vector<VPt> at = Cursor();
    size_t i = 0;
    for (auto _ : state) {
        VPt out;
        VCadSnapRes res;
        const VPt& p = at[i++ % at.size()];
        benchmark::DoNotOptimize(srch.Snap(view, page.root.get(), p, &p, nullptr, &out, nullptr, &res));
    }
    VCadChildIndexEnable(was);
}

// The first two picks after a change of the drawing: 0 moves one line (its shape changes and its
// box is reset, as every edit command does), 1 adds a line to a group, 2 selects a record (a flag
// change), 3 moves a line and selects it. An added line is deleted again by the next edit. The page's own layout: flat (1) or blocks (0).
void BM_PickAfterEdit(benchmark::State& state)
{
    Page& page = ThePage(state.range(0) != 0);
    const int edit = static_cast<int>(state.range(1));
    VCadSrch srch;
    const VMatrix view = View();
    const std::vector<VPt> at = Cursor();
    auto* grp = static_cast<VGdbTbl*>(page.root->TopData());
    // A line in the view, found as a pick finds it.
    VCElm* line = nullptr;
    for (size_t c = 0; c < at.size() && !line; ++c) {
        VCBuff out;
        srch.Srch(view, page.root.get(), &at[c], &out);
        for (int k = 0; k < out.GetNum() && !line; ++k)
            if (auto* e = dynamic_cast<VCElm*>(out.Get(k)))
                if (dynamic_cast<VLine*>(e->GetVShape())) line = e;
    }
    if (!line) {
        state.SkipWithError("no line under the cursor");
        return;
    }
    auto* shape = static_cast<VLine*>(line->GetVShape());
    VCElmAttr attr;
    size_t i = 0;
    double dx = 0.01;
    VCElm* added = nullptr;
    for (auto _ : state) {
        if (edit == 0 || edit == 3) {
            shape->start.x += dx;
            shape->end.x += dx;
            dx = -dx;
            line->InitRect(1);
        }
        if (edit == 1) {
            // Added, then deleted by the next edit, so that the page stays as the others see it.
            if (added) {
                added->DelData();
                added = nullptr;
            } else {
                added = VCElmClone(new VLine(700, 700, 700.5, 700.5), &attr);
                grp->AddData(added);
            }
        }
        if (edit == 2 || edit == 3) line->SetFlag(line->GetFlag() ^ VCDRAW_REC_HILITE1, 0);
        for (int k = 0; k < 2; ++k) {
            VCBuff out;
            benchmark::DoNotOptimize(srch.Srch(view, page.root.get(), &at[i++ % at.size()], &out));
        }
    }
    if (added) added->DelData();
}

// First argument 1: the flat page; 0: the page of blocks. Second argument 1: with the grids of
// large groups; 0: the plain walk of every child.
BENCHMARK(BM_Pick)->Args({1, 1})->Args({0, 1})->Args({1, 0})->Args({0, 0})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PickAfterEdit)
    ->Args({1, 0})
    ->Args({1, 1})
    ->Args({1, 2})
    ->Args({1, 3})
    ->Args({0, 0})
    ->Args({0, 2})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Snap)->Args({1, 1})->Args({0, 1})->Args({1, 0})->Args({0, 0})->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return VBenchRunWithGui(argc, argv, [] { ThePage(true); });
}
