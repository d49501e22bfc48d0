// Latitude/longitude to plane rectangular coordinates and back for one million points, with
// PROJ's transverse Mercator (proj_trans) on the same points beside it.

#include "VCalcKeiPrm.h"

#include <benchmark/benchmark.h>
#include <proj.h>

#include <algorithm>
#include <ctime>
#include <cstdio>
#include <vector>

namespace {

constexpr int kPoints = 1000000;
const double kDeg = 3.141592653589793 / 180;

struct Points {
    VCalcKeiPrm prm;
    std::vector<double> lat, lon;
    Points()
    {
        prm.datum = 1;
        prm.m0 = 0.9999;
        VCalcGetKeiPrm(9, &prm);
        lat.resize(kPoints);
        lon.resize(kPoints);
        unsigned seed = 20240601;
        for (int i = 0; i < kPoints; ++i) {
            seed = seed * 1664525u + 1013904223u;
            lat[i] = prm.B0 + ((seed >> 8) / 16777216.0 * 4 - 2) * kDeg;
            seed = seed * 1664525u + 1013904223u;
            lon[i] = prm.L0 + ((seed >> 8) / 16777216.0 * 3 - 1.5) * kDeg;
        }
    }
};

const Points& Data()
{
    static const Points p;
    return p;
}

double g_bestVMath = 0, g_bestProj = 0;
// One way at a time, each beside PROJ's array call on the same points.
double g_bestFwd = 0, g_bestInv = 0, g_bestProjFwd = 0, g_bestProjInv = 0;

// The plane points the inverse runs on, spread as the geographic ones are: about ±220 km by ±135 km.
double PlaneX(const Points& d, int i) { return (d.lat[i] - d.prm.B0) / kDeg * 111000; }
double PlaneY(const Points& d, int i) { return (d.lon[i] - d.prm.L0) / kDeg * 90000; }

// Processor time since t0: the ratio stays fair on a machine that is busy with other work.
double CpuSeconds(std::clock_t t0) { return static_cast<double>(std::clock() - t0) / CLOCKS_PER_SEC; }

void Keep(double* best, double seconds)
{
    if (*best == 0 || seconds < *best) *best = seconds;
}

void BM_VMathRoundTrip(benchmark::State& state)
{
    const Points& d = Data();
    double sink = 0;
    for (auto _ : state) {
        const std::clock_t t0 = std::clock();
        for (int i = 0; i < kPoints; ++i) {
            double x, y, B, L;
            VCalcBLtoXY(d.prm, d.lat[i], d.lon[i], &x, &y, nullptr, nullptr);
            VCalcXYtoBL(d.prm, x, y, &B, &L, nullptr, nullptr);
            sink += B + L;
        }
        Keep(&g_bestVMath, CpuSeconds(t0));
        benchmark::DoNotOptimize(sink);
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
}

void BM_ProjRoundTrip(benchmark::State& state)
{
    const Points& d = Data();
    PJ_CONTEXT* ctx = proj_context_create();
    char def[256];
    std::snprintf(def, sizeof def, "+proj=tmerc +lat_0=%.17g +lon_0=%.17g +k=0.9999 +x_0=0 +y_0=0 +ellps=GRS80",
                  d.prm.B0 / kDeg, d.prm.L0 / kDeg);
    PJ* pj = proj_create(ctx, def);
    if (!pj) {
        state.SkipWithError("PROJ could not make the transverse Mercator projection");
        proj_context_destroy(ctx);
        return;
    }
    double sink = 0;
    for (auto _ : state) {
        const std::clock_t t0 = std::clock();
        for (int i = 0; i < kPoints; ++i) {
            const PJ_COORD xy = proj_trans(pj, PJ_FWD, proj_coord(d.lon[i], d.lat[i], 0, 0));
            const PJ_COORD bl = proj_trans(pj, PJ_INV, xy);
            sink += bl.lp.phi + bl.lp.lam;
        }
        Keep(&g_bestProj, CpuSeconds(t0));
        benchmark::DoNotOptimize(sink);
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
    proj_destroy(pj);
    proj_context_destroy(ctx);
}

void BM_VMathForward(benchmark::State& state)
{
    const Points& d = Data();
    double sink = 0;
    for (auto _ : state) {
        const std::clock_t t0 = std::clock();
        for (int i = 0; i < kPoints; ++i) {
            double x, y;
            VCalcBLtoXY(d.prm, d.lat[i], d.lon[i], &x, &y, nullptr, nullptr);
            sink += x + y;
        }
        Keep(&g_bestFwd, CpuSeconds(t0));
        benchmark::DoNotOptimize(sink);
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
}

void BM_VMathInverse(benchmark::State& state)
{
    const Points& d = Data();
    double sink = 0;
    for (auto _ : state) {
        const std::clock_t t0 = std::clock();
        for (int i = 0; i < kPoints; ++i) {
            double B, L;
            VCalcXYtoBL(d.prm, PlaneX(d, i), PlaneY(d, i), &B, &L, nullptr, nullptr);
            sink += B + L;
        }
        Keep(&g_bestInv, CpuSeconds(t0));
        benchmark::DoNotOptimize(sink);
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
}

// PROJ's array call one way, forward on the geographic points or inverse on the plane ones; the
// copy into its arrays is outside the time.
void ProjOneWay(benchmark::State& state, PJ_DIRECTION direction, double* best)
{
    const Points& d = Data();
    PJ_CONTEXT* ctx = proj_context_create();
    char def[256];
    std::snprintf(def, sizeof def, "+proj=tmerc +lat_0=%.17g +lon_0=%.17g +k=0.9999 +x_0=0 +y_0=0 +ellps=GRS80",
                  d.prm.B0 / kDeg, d.prm.L0 / kDeg);
    PJ* pj = proj_create(ctx, def);
    if (!pj) {
        state.SkipWithError("PROJ could not make the transverse Mercator projection");
        proj_context_destroy(ctx);
        return;
    }
    std::vector<double> u(kPoints), v(kPoints);
    double sink = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < kPoints; ++i) {
            u[i] = direction == PJ_FWD ? d.lon[i] : PlaneY(d, i);
            v[i] = direction == PJ_FWD ? d.lat[i] : PlaneX(d, i);
        }
        state.ResumeTiming();
        const std::clock_t t0 = std::clock();
        proj_trans_generic(pj, direction, u.data(), sizeof(double), kPoints, v.data(), sizeof(double), kPoints,
                           nullptr, 0, 0, nullptr, 0, 0);
        Keep(best, CpuSeconds(t0));
        sink += u[kPoints / 2] + v[kPoints / 3];
        benchmark::DoNotOptimize(sink);
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
    proj_destroy(pj);
    proj_context_destroy(ctx);
}

void BM_ProjForward(benchmark::State& state) { ProjOneWay(state, PJ_FWD, &g_bestProjFwd); }
void BM_ProjInverse(benchmark::State& state) { ProjOneWay(state, PJ_INV, &g_bestProjInv); }

} // namespace

BENCHMARK(BM_VMathRoundTrip)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_ProjRoundTrip)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_VMathForward)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VMathInverse)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProjForward)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProjInverse)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (g_bestVMath > 0 && g_bestProj > 0)
        std::printf("LatLonRoundTrip of %d points (processor time): VMath %.1f ms, PROJ %.1f ms, ratio VMath/PROJ %.2f\n", kPoints,
                    g_bestVMath * 1e3, g_bestProj * 1e3, g_bestVMath / g_bestProj);
    if (g_bestFwd > 0 && g_bestProjFwd > 0)
        std::printf("lat/long to plane, %d points (processor time): VMath %.1f ms, PROJ %.1f ms, PROJ/VMath %.2f\n", kPoints,
                    g_bestFwd * 1e3, g_bestProjFwd * 1e3, g_bestProjFwd / g_bestFwd);
    if (g_bestInv > 0 && g_bestProjInv > 0)
        std::printf("plane to lat/long, %d points (processor time): VMath %.1f ms, PROJ %.1f ms, PROJ/VMath %.2f\n", kPoints,
                    g_bestInv * 1e3, g_bestProjInv * 1e3, g_bestProjInv / g_bestInv);
    return 0;
}
