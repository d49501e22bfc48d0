// The report image of a closed traverse of many stations, fitted into its 400 x 300 pixels: the
// layout with every label moved clear of the station marks and the legs, against the figure it
// is laid out from (the baseline, measured in the same run). Milliseconds per run.

#include "../VSurvComp/tests/VSurvCompDocFixture.h"
#include "VBenchGui.h"

#include "TravData.h"
#include "VGdbRec.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// A loop of n stations round a wavy circle, observed as a surveyor types it: angle and distance.
void Loop(TravCData& e, int n)
{
    const double pi = std::acos(-1.0);
    std::vector<VPt> p;
    for (int k = 0; k < n; ++k) {
        const double a = 2 * pi * k / n;
        p.push_back(VPt{1000 + 500 * std::cos(a) * (1 + 0.1 * (k % 3)), 2000 + 500 * std::sin(a)});
    }
    const auto dir = [](const VPt& a, const VPt& b) { return std::atan2(b.y - a.y, b.x - a.x); };
    e.known[0].name = "BS";
    e.known[0].x = p[n - 1].x;
    e.known[0].y = p[n - 1].y;
    e.known[0].angle = dir(p[0], p[n - 1]);
    e.known[0].flags = TRAVPT_X | TRAVPT_Y;
    e.known[1].name = "P0";
    e.known[1].x = p[0].x;
    e.known[1].y = p[0].y;
    e.known[1].flags = TRAVPT_X | TRAVPT_Y;
    double sum = 0;
    for (int i = 0; i < n; ++i) {
        const VPt& back = p[(i + n - 1) % n];
        const VPt& ahead = p[(i + 1) % n];
        double a = dir(p[i], ahead) - dir(p[i], back);
        while (a < 0) a += 2 * pi;
        sum += a;
        auto* r = new TravObsRec;
        r->name.Format("P%d", i);
        r->hAngle = a;
        r->dist = std::hypot(ahead.x - p[i].x, ahead.y - p[i].y);
        r->flags = TRAVOBS_INPUT;
        e.AddRec(r);
    }
    // The turn follows from the angles' sum, as the closed traverse reads it.
    if (std::fabs(sum - (n - 2) * pi) < 1e-6)
        e.flags |= TRAV_FLAG_CCW;
    else
        e.flags &= static_cast<BYTE>(~TRAV_FLAG_CCW);
}

void Run(benchmark::State& state, bool layout)
{
    VSurvCompDoc doc;
    TravCData e;
    Loop(e, static_cast<int>(state.range(0)));
    if (!e.Init(&doc.man, nullptr) || e.ReCalc() != VTRAV_OK) {
        state.SkipWithError("the traverse does not compute");
        return;
    }
    for (auto _ : state) {
        std::unique_ptr<VGdbRec> fig(layout ? e.CreateImageLayout(400, 300) : e.CreateImageFigure());
        benchmark::DoNotOptimize(fig.get());
    }
}

void BM_ImageFigure(benchmark::State& state) { Run(state, false); }
void BM_ImageLayout(benchmark::State& state) { Run(state, true); }

BENCHMARK(BM_ImageFigure)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImageLayout)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return VBenchRunWithGui<QApplication>(argc, argv); }
