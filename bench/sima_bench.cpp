// A SIMA file of 1,000,000 coordinate rows (about 48 MB, as a site's point cloud exports it)
// imported through the program's own file import, the real frame started in-process: the reader,
// the coordinate list registered with its figure, the calc-work list, and the events that follow
// (the view and the calc-work preview painting what came in). Beside it, in the same run,
// a plain parse of the same lines into a vector of rows. Prints processor seconds of the import
// call beside the parse, and apart from them the paints that follow, which any drawing of a million
// named points costs however it came in; and the import's memory a point: the resident peak above
// where the import started (over the import and the paints) and what stays once they are done. "--points=N" sets the row count (100,000 is enough to profile).

#include "VBenchProgram.h"

#include "CString.h"
#include "MainFrm.h"
#include "VCadApp.h"
#include "VSlabPool.h"
#include "VTextCodec.h"

#include <QApplication>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

int g_points = 1000000;

long StatusKiB(const char* key)
{
    std::ifstream in("/proc/self/status");
    std::string line;
    const size_t n = std::strlen(key);
    while (std::getline(in, line))
        if (line.compare(0, n, key) == 0) return std::atol(line.c_str() + n);
    return 0;
}

// The resident high-water mark starts again from the present size.
void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

double CpuSeconds(std::clock_t t0) { return static_cast<double>(std::clock() - t0) / CLOCKS_PER_SEC; }

struct SimaFile {
    std::string path;
    SimaFile()
    {
        const char* dir = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
        path = std::string(dir) + "/sima_bench_" + std::to_string(getpid()) + ".sim";
        FILE* f = std::fopen(path.c_str(), "wb");
        if (!f) return;
        std::fprintf(f, "G00,01,bench site,\r\nZ00,座標ﾃﾞｰﾀ,\r\nA00,\r\n");
        unsigned seed = 20261218;
        for (int i = 0; i < g_points; ++i) {
            seed = seed * 1664525u + 1013904223u;
            const double x = -35000 + (seed >> 8) / 16777216.0 * 2000;
            seed = seed * 1664525u + 1013904223u;
            const double y = 12000 + (seed >> 8) / 16777216.0 * 2000;
            std::fprintf(f, "A01,%d,P%d,%.3f,%.3f,%.3f,\r\n", i + 1, i + 1, x, y, 20 + (seed & 4095) / 100.0);
        }
        std::fprintf(f, "A99,\r\nA99,END\r\n");
        std::fclose(f);
    }
    ~SimaFile() { std::remove(path.c_str()); }
};

const SimaFile& File()
{
    static const SimaFile f;
    return f;
}

double g_import = 0, g_events = 0, g_plain = 0;
double g_peak = 0, g_kept = 0, g_plainPeak = 0;
// What stays of the first import a point: in the record pools' slabs and in the general heap.
double g_slab = 0, g_heap = 0, g_mapped = 0;

// The smaller of a figure kept so far (0: none yet) and a new one.
double Best(double kept, double now) { return kept > 0 && kept < now ? kept : now; }

void BM_ImportSima(benchmark::State& state)
{
    VBenchProgram program;
    if (!program.frame) {
        state.SkipWithError("the program did not start");
        return;
    }
    program.frame->GetCadJkn()->flag2 = 0;
    const CString path = VPathFromNative(File().path);
    for (auto _ : state) {
        const long before = StatusKiB("VmRSS:");
        const double slabBefore = static_cast<double>(VSlabHeldBytes());
        const double heapBefore = static_cast<double>(mallinfo2().uordblks);
        const double mappedBefore = static_cast<double>(mallinfo2().hblkhd);
        ResetPeak();
        const std::clock_t t0 = std::clock();
        const int ok = program.frame->ImportSimaFile(path);
        g_import = Best(g_import, CpuSeconds(t0));
        // What the user waits for next: the view and the calc-work list brought up to date.
        const std::clock_t t1 = std::clock();
        for (int round = 0; round < 4; ++round) QApplication::processEvents();
        g_events = Best(g_events, CpuSeconds(t1));
        // The memory of the first import alone: a later one finds what the program before it freed.
        if (g_peak == 0) {
            g_peak = (StatusKiB("VmHWM:") - before) * 1024.0 / g_points;
            g_kept = (StatusKiB("VmRSS:") - before) * 1024.0 / g_points;
            g_slab = (static_cast<double>(VSlabHeldBytes()) - slabBefore) / g_points;
            g_heap = (static_cast<double>(mallinfo2().uordblks) - heapBefore) / g_points;
            g_mapped = (static_cast<double>(mallinfo2().hblkhd) - mappedBefore) / g_points;
        }
        if (!ok) state.SkipWithError("the import failed");
    }
    state.counters["peak_B_per_pt"] = g_peak;
    state.counters["kept_B_per_pt"] = g_kept;
    state.SetItemsProcessed(state.iterations() * g_points);
}

struct PlainRow {
    int no = 0;
    std::string name;
    double x = 0, y = 0, h = 0;
    bool hasH = false;
};

// The obvious reader: a line at a time, fields at the commas, numbers by strtol and strtod.
void BM_PlainParse(benchmark::State& state)
{
    for (auto _ : state) {
        const long before = StatusKiB("VmRSS:");
        ResetPeak();
        const std::clock_t t0 = std::clock();
        FILE* f = std::fopen(File().path.c_str(), "rb");
        if (!f) {
            state.SkipWithError("no file");
            return;
        }
        std::vector<PlainRow> rows;
        char line[512];
        while (std::fgets(line, sizeof line, f)) {
            if (std::strncmp(line, "A01,", 4) != 0) continue;
            char* field[6] = {};
            int k = 0;
            for (char* p = line + 4; k < 6 && p;) {
                field[k++] = p;
                p = std::strchr(p, ',');
                if (p) *p++ = '\0';
            }
            if (k < 4) continue;
            PlainRow r;
            r.no = static_cast<int>(std::strtol(field[0], nullptr, 10));
            r.name = field[1];
            r.x = std::strtod(field[2], nullptr);
            r.y = std::strtod(field[3], nullptr);
            if (k > 4 && *field[4]) {
                r.h = std::strtod(field[4], nullptr);
                r.hasH = true;
            }
            rows.push_back(std::move(r));
        }
        std::fclose(f);
        g_plain = Best(g_plain, CpuSeconds(t0));
        if (g_plainPeak == 0) g_plainPeak = (StatusKiB("VmHWM:") - before) * 1024.0 / g_points;
        if (rows.size() != static_cast<size_t>(g_points)) state.SkipWithError("rows missing");
        benchmark::DoNotOptimize(rows.data());
    }
    state.counters["peak_B_per_pt"] = g_plainPeak;
    state.SetItemsProcessed(state.iterations() * g_points);
}

// Each three times, the import into a program started afresh each time, and the best of each time
// kept: one import of a million points on the shared machine painted in 0.92 s in one pass and
// 1.68 s in another.
BENCHMARK(BM_PlainParse)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_ImportSima)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    std::vector<char*> args = VBenchTakeCount(argc, argv, "--points=", &g_points, 1);
    int n = static_cast<int>(args.size());
    const VBenchSettings settings;
    QApplication qt(n, args.data());
    std::setlocale(LC_NUMERIC, "C");
    benchmark::Initialize(&n, args.data());
    File();
    benchmark::RunSpecifiedBenchmarks();
    if (g_import > 0 && g_plain > 0)
        std::printf(
            "SIMA import of %d points: the import call %.3f s of processor time, plain parse %.3f s, ratio "
            "%.2f; then the view and the calc-work preview painting every point's mark and name "
            "%.3f s (goal 0.5; %.3f with the import, goal 3); %.0f bytes a point at the peak over both (goal "
            "300), %.0f "
            "kept (%.0f in the record pools' slabs, %.0f in the heap, %.0f in its large blocks); the plain parse peaks "
            "at %.0f\n",
            g_points, g_import, g_plain, g_import / g_plain, g_events, (g_import + g_events) / g_plain, g_peak, g_kept,
            g_slab, g_heap, g_mapped, g_plainPeak);
    benchmark::Shutdown();
    return 0;
}
