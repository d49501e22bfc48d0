// Latitude/longitude to plane rectangular coordinates and back for 10k, 100k and 1M points spread
// over the nineteen zones, with PROJ's transverse Mercator on the same points beside it.

#include "VCalcKeiPrm.h"

#include <benchmark/benchmark.h>
#include <proj.h>

#include <cstdio>
#include <ctime>
#include <map>
#include <vector>

namespace {

// Zone z sits at index z here, while VCalcGetKeiPrm is given z + 1, so indexes 0 to 18 stand for
// zones 1 to 19.
constexpr int kZones = 19;
const double kDeg = 3.141592653589793 / 180;
// These sizes are both the benchmark arguments and the keys main looks up afterwards, so the two
// stay in step by sharing this array.
const int kSizes[] = {10000, 100000, 1000000};

// Each zone has its own block of the points, within ±2° of latitude and ±1.5° of longitude of its
// origin; the plane points the inverse runs on are spread the same way, about ±220 km by ±135 km.
struct Points {
    VCalcKeiPrm prm[kZones];
    // Zone z owns the half-open range start[z] to start[z + 1], which is why there is one entry
    // more than there are zones.
    std::vector<int> start; // the first point of each zone, and the end
    std::vector<double> lat, lon, x, y;

    explicit Points(int n) : start(kZones + 1), lat(n), lon(n), x(n), y(n)
    {
        // A fixed seed and wrapping unsigned arithmetic give the same points in every run, so
        // times can be compared between runs.
        unsigned seed = 20240601;
        for (int z = 0; z < kZones; ++z) {
            prm[z].datum = 1;
            // This scale factor has to equal the +k value in ProjZones, or the two libraries would
            // compute different projections.
            prm[z].m0 = 0.9999;
            VCalcGetKeiPrm(static_cast<BYTE>(z + 1), &prm[z]);
            // Multiplying before dividing spreads the remainder over the zones: 10,000 points
            // start at 0, 526, 1052, 1578 and 2105, so blocks hold 526 or 527. The product is
            // widened so that it cannot overflow an int for a large n.
            start[z] = static_cast<int>(static_cast<long long>(n) * z / kZones);
        }
        start[kZones] = n;
        for (int z = 0; z < kZones; ++z)
            for (int i = start[z]; i < start[z + 1]; ++i) {
                seed = seed * 1664525u + 1013904223u;
                // The upper 24 bits divided by 2^24 give a fraction from 0 up to but not including
                // 1. A fraction of 0.75 becomes 0.75 * 4 - 2 = 1 degree, then radians.
                const double dB = ((seed >> 8) / 16777216.0 * 4 - 2) * kDeg;
                seed = seed * 1664525u + 1013904223u;
                const double dL = ((seed >> 8) / 16777216.0 * 3 - 1.5) * kDeg;
                lat[i] = prm[z].B0 + dB;
                lon[i] = prm[z].L0 + dL;
                // Plane points are scaled straight from the angles, not projected, so x[i], y[i]
                // is only near the image of lat[i], lon[i]. An offset of 2 degrees of latitude
                // gives x = 222000.
                x[i] = dB / kDeg * 111000;
                y[i] = dL / kDeg * 90000;
            }
    }
};

const Points& Data(int n)
{
    // Each set is built once per size and kept until exit. Map nodes do not move on insertion, so
    // references handed out earlier stay valid when another size is added.
    static std::map<int, Points> sets;
    auto it = sets.find(n);
    if (it == sets.end()) it = sets.emplace(n, Points(n)).first;
    return it->second;
}

// Best processor times, by what was timed and the number of points.
std::map<std::pair<int, int>, double> g_best;
enum Timed { kVMathRoundTrip, kProjRoundTrip, kVMathFwd, kVMathInv, kProjFwd, kProjInv };

// Processor time since t0: the ratio stays fair on a machine that is busy with other work.
double CpuSeconds(std::clock_t t0) { return static_cast<double>(std::clock() - t0) / CLOCKS_PER_SEC; }

void Keep(Timed what, int n, double seconds)
{
    // A missing entry is created as 0, which means no time yet. A pass too short for the clock
    // also reads 0 and is replaced by the next one.
    double& best = g_best[{what, n}];
    if (best == 0 || seconds < best) best = seconds;
}

// PROJ's transverse Mercator for each zone (null where PROJ could not make one), freed with it.
struct ProjZones {
    PJ_CONTEXT* ctx = proj_context_create();
    // Starting from null lets Ok and the destructor test every slot.
    PJ* pj[kZones] = {};
    explicit ProjZones(const Points& d)
    {
        for (int z = 0; z < kZones; ++z) {
            char def[256];
            // Seventeen significant digits carry a double through text unchanged. The origins are
            // held in radians and the definition takes degrees, hence the division.
            std::snprintf(def, sizeof def, "+proj=tmerc +lat_0=%.17g +lon_0=%.17g +k=0.9999 +x_0=0 +y_0=0 +ellps=GRS80",
                          d.prm[z].B0 / kDeg, d.prm[z].L0 / kDeg);
            pj[z] = proj_create(ctx, def);
        }
    }
    ~ProjZones()
    {
        for (PJ* p : pj)
            if (p) proj_destroy(p);
        // The projections were made in this context, so it goes last.
        proj_context_destroy(ctx);
    }
    bool Ok() const
    {
        for (PJ* p : pj)
            if (!p) return false;
        return true;
    }
};

void BM_VMathRoundTrip(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const Points& d = Data(n);
    double sink = 0;
    for (auto _ : state) {
        const std::clock_t t0 = std::clock();
        for (int z = 0; z < kZones; ++z)
            for (int i = d.start[z]; i < d.start[z + 1]; ++i) {
                double x, y, B, L;
                VCalcBLtoXY(d.prm[z], d.lat[i], d.lon[i], &x, &y, nullptr, nullptr);
                // The inverse takes the forward's own output, so one item is a full round trip.
                VCalcXYtoBL(d.prm[z], x, y, &B, &L, nullptr, nullptr);
                sink += B + L;
            }
        // The clock is read while the arguments are evaluated, before Keep searches the map, so
        // that search is not in the recorded time.
        Keep(kVMathRoundTrip, n, CpuSeconds(t0));
        benchmark::DoNotOptimize(sink);
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_ProjRoundTrip(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const Points& d = Data(n);
    // Creating the projections is costly and stays ahead of the timed loop.
    ProjZones proj(d);
    if (!proj.Ok()) {
        state.SkipWithError("PROJ could not make the transverse Mercator projection");
        return;
    }
    double sink = 0;
    for (auto _ : state) {
        const std::clock_t t0 = std::clock();
        for (int z = 0; z < kZones; ++z)
            for (int i = d.start[z]; i < d.start[z + 1]; ++i) {
                // PROJ takes longitude first, in radians, where VCalcBLtoXY takes latitude first.
                const PJ_COORD xy = proj_trans(proj.pj[z], PJ_FWD, proj_coord(d.lon[i], d.lat[i], 0, 0));
                const PJ_COORD bl = proj_trans(proj.pj[z], PJ_INV, xy);
                sink += bl.lp.phi + bl.lp.lam;
            }
        Keep(kProjRoundTrip, n, CpuSeconds(t0));
        benchmark::DoNotOptimize(sink);
    }
    state.SetItemsProcessed(state.iterations() * n);
}

// One way point by point, forward on the geographic points or inverse on the plane ones.
using Convert = int (*)(const VCalcKeiPrm&, const double&, const double&, double*, double*, double*, double*);

// The member pointers choose which two arrays of Points feed the conversion, so both directions
// share one loop and differ only in the function called.
void VMathOneWay(benchmark::State& state, Convert convert, const std::vector<double> Points::*first,
                 const std::vector<double> Points::*second, Timed what)
{
    const int n = static_cast<int>(state.range(0));
    const Points& d = Data(n);
    const std::vector<double>& u = d.*first;
    const std::vector<double>& v = d.*second;
    double sink = 0;
    for (auto _ : state) {
        const std::clock_t t0 = std::clock();
        for (int z = 0; z < kZones; ++z)
            for (int i = d.start[z]; i < d.start[z + 1]; ++i) {
                double a, b;
                convert(d.prm[z], u[i], v[i], &a, &b, nullptr, nullptr);
                sink += a + b;
            }
        Keep(what, n, CpuSeconds(t0));
        benchmark::DoNotOptimize(sink);
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_VMathForward(benchmark::State& state)
{
    VMathOneWay(state, VCalcBLtoXY, &Points::lat, &Points::lon, kVMathFwd);
}
void BM_VMathInverse(benchmark::State& state) { VMathOneWay(state, VCalcXYtoBL, &Points::x, &Points::y, kVMathInv); }

// PROJ's array call one way, zone by zone, forward on the geographic points or inverse on the
// plane ones; the copy into its arrays is outside the time.
void ProjOneWay(benchmark::State& state, PJ_DIRECTION direction, Timed what)
{
    const int n = static_cast<int>(state.range(0));
    const Points& d = Data(n);
    ProjZones proj(d);
    if (!proj.Ok()) {
        state.SkipWithError("PROJ could not make the transverse Mercator projection");
        return;
    }
    std::vector<double> u(n), v(n);
    double sink = 0;
    for (auto _ : state) {
        // The array call overwrites its input, so each pass needs fresh copies; without them the
        // second pass would convert the first one's results.
        state.PauseTiming();
        // The first array holds the east-west coordinate: longitude going forward, y going back.
        u = direction == PJ_FWD ? d.lon : d.y;
        v = direction == PJ_FWD ? d.lat : d.x;
        state.ResumeTiming();
        const std::clock_t t0 = std::clock();
        for (int z = 0; z < kZones; ++z) {
            const int first = d.start[z];
            const size_t count = static_cast<size_t>(d.start[z + 1] - first);
            // The stride is one double because each coordinate has its own array; height and time
            // are left out with null pointers and zero counts.
            proj_trans_generic(proj.pj[z], direction, u.data() + first, sizeof(double), count, v.data() + first,
                               sizeof(double), count, nullptr, 0, 0, nullptr, 0, 0);
        }
        Keep(what, n, CpuSeconds(t0));
        // Two samples are enough to use the results, as the library call has already written the
        // whole arrays.
        sink += u[n / 2] + v[n / 3];
        benchmark::DoNotOptimize(sink);
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_ProjForward(benchmark::State& state) { ProjOneWay(state, PJ_FWD, kProjFwd); }
void BM_ProjInverse(benchmark::State& state) { ProjOneWay(state, PJ_INV, kProjInv); }

void Sizes(benchmark::internal::Benchmark* b)
{
    for (int n : kSizes) b->Arg(n);
}

void PrintRatio(const char* what, Timed vmath, Timed proj, int n)
{
    // A benchmark that was filtered out or skipped leaves 0 here, so nothing is printed and
    // nothing is divided by zero.
    const double v = g_best[{vmath, n}], p = g_best[{proj, n}];
    if (v > 0 && p > 0)
        std::printf("%s, %d points over %d zones (processor time): VMath %.2f ms, PROJ %.2f ms, PROJ/VMath %.2f\n",
                    what, n, kZones, v * 1e3, p * 1e3, p / v);
}

} // namespace

// The argument must stay equal to the count main uses as its key, or the round-trip summary is not
// printed.
BENCHMARK(BM_VMathRoundTrip)->Unit(benchmark::kMillisecond)->Arg(1000000)->MinTime(1.0);
BENCHMARK(BM_ProjRoundTrip)->Unit(benchmark::kMillisecond)->Arg(1000000)->MinTime(1.0);
BENCHMARK(BM_VMathForward)->Unit(benchmark::kMillisecond)->Apply(Sizes);
BENCHMARK(BM_VMathInverse)->Unit(benchmark::kMillisecond)->Apply(Sizes);
BENCHMARK(BM_ProjForward)->Unit(benchmark::kMillisecond)->Apply(Sizes);
BENCHMARK(BM_ProjInverse)->Unit(benchmark::kMillisecond)->Apply(Sizes);

int main(int argc, char** argv)
{
    // The library takes its own flags out of argv here, before the run that fills g_best.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // This ratio is the other way up from PrintRatio's: 50 ms for VMath and 100 ms for PROJ print
    // 0.50 here and 2.00 there.
    const double v = g_best[{kVMathRoundTrip, 1000000}], p = g_best[{kProjRoundTrip, 1000000}];
    if (v > 0 && p > 0)
        std::printf(
            "LatLonRoundTrip of %d points (processor time): VMath %.1f ms, PROJ %.1f ms, ratio VMath/PROJ %.2f\n",
            1000000, v * 1e3, p * 1e3, v / p);
    for (int n : kSizes) PrintRatio("lat/long to plane", kVMathFwd, kProjFwd, n);
    for (int n : kSizes) PrintRatio("plane to lat/long", kVMathInv, kProjInv, n);
    return 0;
}
