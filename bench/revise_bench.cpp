// The editing aids that run inside the user's gestures: the grip search on a mouse move over a
// selection of 10,000 polylines (microseconds per move; the view searches the first selected
// record, and the whole selection is searched once per iteration as the worst case), and a fill
// inside one cell of a grid of 300 by 300 lines (milliseconds per fill). Each figure has a
// baseline measured in the same run: plain loops doing the distance work without the library.

#include "VBenchGui.h"
#include "VCCdb.h"
#include "VCElm.h"
#include "VCExChgPt.h"
#include "VCExGetInArea.h"
#include "VCadSrch.h"
#include "VGdbTbl.h"
#include "VLine.h"
#include "VPoly.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

struct Selection {
    std::unique_ptr<VCCdb> root = std::make_unique<VCCdb>();
    std::vector<VCElm*> recs;
    Selection()
    {
        VCGrp* g = VCGrpClone();
        root->AddData(g);
        VCElmAttr a;
        for (int i = 0; i < 10000; ++i) {
            auto* p = new VPoly();
            for (int k = 0; k < 20; ++k) p->AddPt(k * 5.0, i * 2.0 + (k % 2));
            VCElm* e = VCElmClone(p, &a);
            g->AddData(e);
            recs.push_back(e);
        }
    }
};

Selection& TheSelection()
{
    static Selection s;
    return s;
}

void BM_GripSearchPerMove(benchmark::State& state)
{
    Selection& s = TheSelection();
    double x = 0;
    for (auto _ : state) {
        VCExChgPtPrm prm;
        prm.m_pRec = s.recs.front();
        VPt at{x, 0.3};
        double d = 0.5;
        benchmark::DoNotOptimize(VCExSrchChgPt(&prm, &at, d));
        x = x > 95 ? 0 : x + 0.7;
    }
}
BENCHMARK(BM_GripSearchPerMove)->Unit(benchmark::kMicrosecond);

void BM_GripSearchWholeSelection(benchmark::State& state)
{
    Selection& s = TheSelection();
    for (auto _ : state) {
        int found = 0;
        for (VCElm* e : s.recs) {
            VCExChgPtPrm prm;
            prm.m_pRec = e;
            VPt at{12.0, 5.0};
            double d = 0.5;
            found += VCExSrchChgPt(&prm, &at, d);
        }
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_GripSearchWholeSelection)->Unit(benchmark::kMicrosecond);

// Baseline: the vertex and segment distances of the whole selection in a plain loop.
void BM_BaselineDistancesWholeSelection(benchmark::State& state)
{
    Selection& s = TheSelection();
    std::vector<std::vector<VPt>> pts;
    for (VCElm* e : s.recs) {
        const auto* p = static_cast<const VPoly*>(e->GetVShape());
        std::vector<VPt> v;
        for (int i = 0; i < p->GetPtNum(); ++i) v.push_back(*p->Pt(i));
        pts.push_back(std::move(v));
    }
    for (auto _ : state) {
        double best = 1e300;
        for (const auto& v : pts)
            for (size_t i = 0; i + 1 < v.size(); ++i) {
                const double dx = v[i + 1].x - v[i].x, dy = v[i + 1].y - v[i].y;
                const double t =
                    std::max(0.0, std::min(1.0, ((12.0 - v[i].x) * dx + (5.0 - v[i].y) * dy) / (dx * dx + dy * dy)));
                best = std::min(best, std::hypot(v[i].x + t * dx - 12.0, v[i].y + t * dy - 5.0));
                best = std::min(best, std::hypot(v[i].x - 12.0, v[i].y - 5.0));
            }
        benchmark::DoNotOptimize(best);
    }
}
BENCHMARK(BM_BaselineDistancesWholeSelection)->Unit(benchmark::kMicrosecond);

struct Grid {
    std::unique_ptr<VCCdb> root = std::make_unique<VCCdb>();
    VCGrp* grp = nullptr;
    Grid()
    {
        grp = VCGrpClone();
        root->AddData(grp);
        VCElmAttr a;
        for (int i = 0; i <= 300; ++i) {
            grp->AddData(VCElmClone(new VLine(0, i * 10.0, 3000, i * 10.0), &a));
            grp->AddData(VCElmClone(new VLine(i * 10.0, 0, i * 10.0, 3000), &a));
        }
    }
};

void BM_FillOneCellOf300x300(benchmark::State& state)
{
    static Grid g;
    VCadSrch srch;
    for (auto _ : state) {
        VPoly out;
        benchmark::DoNotOptimize(VCExGetInArea(g.grp, &srch, VPt{1503, 1504}, &out, 0.01, nullptr, nullptr, nullptr));
    }
}
BENCHMARK(BM_FillOneCellOf300x300)->Unit(benchmark::kMillisecond);

// Baseline: the nearest line on each side of the seed by a plain scan of all 602 lines.
void BM_BaselineNearestSidesScan(benchmark::State& state)
{
    std::vector<VLine> lines;
    for (int i = 0; i <= 300; ++i) {
        lines.emplace_back(0, i * 10.0, 3000, i * 10.0);
        lines.emplace_back(i * 10.0, 0, i * 10.0, 3000);
    }
    for (auto _ : state) {
        double l = -1e300, r = 1e300, b = -1e300, t = 1e300;
        for (const VLine& s : lines) {
            if (s.start.x == s.end.x) {
                if (s.start.x < 1503)
                    l = std::max(l, s.start.x);
                else
                    r = std::min(r, s.start.x);
            } else {
                if (s.start.y < 1504)
                    b = std::max(b, s.start.y);
                else
                    t = std::min(t, s.start.y);
            }
        }
        benchmark::DoNotOptimize(l + r + b + t);
    }
}
BENCHMARK(BM_BaselineNearestSidesScan)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return VBenchRunWithGui(argc, argv); }
