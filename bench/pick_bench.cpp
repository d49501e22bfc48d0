// Pick and snap on a page of 1,000,000 records at a zoom showing about 1,000 of them, reported
// as microseconds per call. The page is a lattice of short lines and small circles at 1 mm in
// ten groups, as a large survey drawing is kept in layers, once loose in the groups and once in
// blocks of 10 x 10 mm; the view shows a 32 x 32 mm window at 60 dots per millimetre and the
// cursor moves over it. After an edit, the first pick walks the groups and the second one builds
// their grids again; both are timed together. With the grids off, every record is walked: those
// picks and snaps are timed beside a plain walk testing the same boxes, and checked against the
// grids' answers on the same positions.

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
#include "VRect.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

#include <chrono>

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

// What a pick or a snap answered: the records, the point and its kind.
struct Answer {
    std::vector<const VGdbRec*> recs;
    double x = 0, y = 0;
    int kind = 0;
    bool operator==(const Answer& o) const { return recs == o.recs && x == o.x && y == o.y && kind == o.kind; }
};

Answer Recs(const VCBuff& b)
{
    Answer a;
    for (int k = 0; k < b.GetNum(); ++k) a.recs.push_back(b.Get(k));
    return a;
}

Answer Pick(const VCadSrch& srch, const Page& page, const VPt& p)
{
    VCBuff out;
    srch.Srch(View(), page.root.get(), &p, &out);
    return Recs(out);
}

Answer Snap(const VCadSrch& srch, const Page& page, const VPt& p)
{
    VPt out;
    VCadSnapRes res;
    srch.Snap(View(), page.root.get(), p, &p, nullptr, &out, nullptr, &res);
    Answer a = Recs(res.recs);
    a.x = out.x;
    a.y = out.y;
    a.kind = res.kind;
    return a;
}

VCadSrch SnapSearch()
{
    VCadSrch srch;
    srch.SetSnapType(0x0001 | 0x0002 | 0x0004 | 0x0080, 0);
    srch.SetPosAreaSize(10);
    return srch;
}

// The least a walk of every record does, the floor of the walk without the grids: each table
// entered (a block only where its box meets the search box), each element's box tested.
size_t PlainWalk(const VGdbRec* rec, const VGdbRect& box)
{
    const VGDBID id = rec->GetID();
    if (id == VGDBID_CDB || id == VGDBID_GRP || id == VGDBID_BLK) {
        if (id == VGDBID_BLK && !rec->GetRect().IsOK(box)) return 0;
        const auto* t = static_cast<const VGdbTbl*>(rec);
        size_t n = 0;
        for (const VGdbRec* c = t->TopData(); c; c = t->NextData(c)) n += PlainWalk(c, box);
        return n;
    }
    VGdbRect held;
    return rec->HeldBox(&held) ? box.Touches(held) : rec->GetRect().IsOK(box) != 0;
}

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Picks (or snaps) with the grids on (range 1) or off. Off, every record is walked: each call is
// timed beside the floor on the same position in turn, so that both sides meet the same load, and
// afterwards the grids answer the same positions, which must give the same records and points.
// The positions are the first 64 of the cursor's, whatever the speed, so that the records found
// a call mean the same in every run.
void PickOrSnap(benchmark::State& state, const VCadSrch& srch, Answer (*call)(const VCadSrch&, const Page&, const VPt&))
{
    const Page& page = ThePage(state.range(0) != 0);
    const bool grids = state.range(1) != 0;
    const int was = VCadChildIndexEnable(grids ? 1 : 0);
    const std::vector<VPt> at = Cursor();
    const double a = srch.GetPosAreaSizeP(View());
    std::vector<Answer> answers;
    double walk = 0, floor = 0;
    size_t i = 0, found = 0, hits = 0;
    for (auto _ : state) {
        const VPt& p = at[i++ % at.size()];
        if (grids) {
            found += call(srch, page, p).recs.size();
            continue;
        }
        const Clock::time_point t0 = Clock::now();
        answers.push_back(call(srch, page, p));
        const Clock::time_point t1 = Clock::now();
        state.PauseTiming();
        VGdbRect box;
        box.Set(VRect(p.x - a, p.y - a, p.x + a, p.y + a));
        const Clock::time_point t2 = Clock::now();
        hits += PlainWalk(page.root.get(), box);
        const Clock::time_point t3 = Clock::now();
        state.ResumeTiming();
        walk += Ms(t1 - t0);
        floor += Ms(t3 - t2);
        found += answers.back().recs.size();
    }
    const double calls = static_cast<double>(state.iterations());
    state.counters["found_per_call"] = static_cast<double>(found) / calls;
    if (!grids) {
        VCadChildIndexEnable(1);
        size_t same = 0;
        for (size_t k = 0; k < answers.size(); ++k) same += call(srch, page, at[k % at.size()]) == answers[k];
        state.counters["same_as_grids"] = static_cast<double>(same) / calls;
        state.counters["walk_ms"] = walk / calls;
        state.counters["floor_ms"] = floor / calls;
        state.counters["x_floor"] = floor > 0 ? walk / floor : 0.0;
        benchmark::DoNotOptimize(hits);
    }
    VCadChildIndexEnable(was);
}

void BM_Pick(benchmark::State& state) { PickOrSnap(state, VCadSrch(), Pick); }

void BM_Snap(benchmark::State& state) { PickOrSnap(state, SnapSearch(), Snap); }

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
// large groups; 0: the plain walk of every child, 64 calls.
BENCHMARK(BM_Pick)->Args({1, 1})->Args({0, 1})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Pick)->Args({1, 0})->Args({0, 0})->Iterations(64)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PickAfterEdit)
    ->Args({1, 0})
    ->Args({1, 1})
    ->Args({1, 2})
    ->Args({1, 3})
    ->Args({0, 0})
    ->Args({0, 2})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Snap)->Args({1, 1})->Args({0, 1})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Snap)->Args({1, 0})->Args({0, 0})->Iterations(64)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return VBenchRunWithGui(argc, argv, [] { ThePage(true); });
}
