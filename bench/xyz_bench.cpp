// Coloured XYZ point clouds: a generated file of five million points read by the reader of the
// image commands (two passes, count then store), beside a plain fgets/strtok/atof reader doing
// the same two passes. Prints points per second of processor time, the ratio, and the bytes the
// reader keeps per point.

#include "VTextCodec.h"
#include "XYZColData.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kPoints = 5000000;

// Owns the generated text file: the constructor writes it and the destructor deletes it. If it
// cannot be opened, the path is still set and the benchmarks report the error.
struct CloudFile {
    std::string path;
    CloudFile()
    {
        // /dev/shm is held in memory on Linux, which keeps disk speed out of the readings. The
        // process id in the name keeps parallel runs apart.
        const char* dir = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
        path = std::string(dir) + "/xyz_bench_" + std::to_string(getpid()) + ".txt";
        FILE* f = std::fopen(path.c_str(), "wb");
        unsigned seed = 20261217;
        for (int i = 0; f && i < kPoints; ++i) {
            // The fixed start value and unsigned wrap-around give the same points on every run.
            // The shift by 8 leaves 24 bits, which divided by 16777216 lie in [0, 1), so x runs
            // from -35000 to just under -33000.
            seed = seed * 1664525u + 1013904223u;
            const double x = -35000 + (seed >> 8) / 16777216.0 * 2000;
            seed = seed * 1664525u + 1013904223u;
            const double y = 12000 + (seed >> 8) / 16777216.0 * 2000;
            std::fprintf(f, "%.3f,%.3f,%.3f,%u,%u,%u,%u\n", x, y, 20 + (seed & 1023) / 100.0, seed & 7,
                         (seed >> 3) & 255, (seed >> 11) & 255, (seed >> 19) & 255);
        }
        if (f) std::fclose(f);
    }
    ~CloudFile() { std::remove(path.c_str()); }
};

// Written on the first call and removed when statics are destroyed at normal exit.
const CloudFile& File()
{
    static const CloudFile f;
    return f;
}

// Best processor time of each reader in seconds; 0 means that no run has finished yet.
double g_reader = 0, g_plain = 0;

double CpuSeconds(std::clock_t t0) { return static_cast<double>(std::clock() - t0) / CLOCKS_PER_SEC; }
void Keep(double* best, double s)
{
    if (*best == 0 || s < *best) *best = s;
}

void BM_XYZColDataRead(benchmark::State& state)
{
    const CString path = VPathFromNative(File().path);
    for (auto _ : state) {
        XYZColData d;
        const std::clock_t t0 = std::clock();
        if (!d.Read(path) || d.GetCount() != static_cast<unsigned>(kPoints)) {
            state.SkipWithError("the generated cloud did not read");
            return;
        }
        // Taken before d is destroyed, so freeing the points is not in this figure, though the
        // library's own timing includes it.
        Keep(&g_reader, CpuSeconds(t0));
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
}

// The obvious reader: a line at a time, tokens by strtok, numbers by atof and atoi.
void BM_PlainRead(benchmark::State& state)
{
    for (auto _ : state) {
        const std::clock_t t0 = std::clock();
        FILE* f = std::fopen(File().path.c_str(), "r");
        if (!f) {
            state.SkipWithError("no file");
            return;
        }
        char line[256];
        long n = 0;
        // strtok writes terminators into the buffer, so the second pass has to read the lines from
        // the file again. Blank lines are not counted.
        while (std::fgets(line, sizeof line, f))
            if (std::strtok(line, ", \t\r\n")) ++n;
        std::rewind(f);
        std::vector<XYZColRec> recs;
        recs.reserve(static_cast<size_t>(n));
        while (std::fgets(line, sizeof line, f)) {
            char* t[7] = {};
            int k = 0;
            // Missing trailing fields stay null and are stored as 0: "1,2,3" gives k = 3 and
            // leaves t[3] to t[6] null, while "1,2" is skipped below.
            for (char* p = std::strtok(line, ", \t\r\n"); p && k < 7; p = std::strtok(nullptr, ", \t\r\n")) t[k++] = p;
            if (k < 3) continue;
            XYZColRec r;
            r.X = static_cast<float>(std::atof(t[0]));
            r.Y = static_cast<float>(std::atof(t[1]));
            r.Z = static_cast<float>(std::atof(t[2]));
            r.Val = t[3] ? static_cast<BYTE>(std::atoi(t[3])) : 0;
            r.ColR = t[4] ? static_cast<BYTE>(std::atoi(t[4])) : 0;
            r.ColG = t[5] ? static_cast<BYTE>(std::atoi(t[5])) : 0;
            r.ColB = t[6] ? static_cast<BYTE>(std::atoi(t[6])) : 0;
            recs.push_back(r);
        }
        std::fclose(f);
        Keep(&g_plain, CpuSeconds(t0));
        benchmark::DoNotOptimize(recs.data());
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
}

BENCHMARK(BM_XYZColDataRead)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // Generates the file now; otherwise the first benchmark to ask for it would have the writing
    // inside its timed loop.
    File();
    benchmark::RunSpecifiedBenchmarks();
    // Both times are needed, so a filter that runs one benchmark drops this line. A ratio above 1
    // means the XYZ reader is faster: 0.5 s against 1.5 s prints 3.00.
    if (g_reader > 0 && g_plain > 0)
        std::printf("XYZ reader: %.0f points/s, plain fgets/atof reader: %.0f points/s, ratio %.2f; %zu bytes kept per "
                    "point\n",
                    kPoints / g_reader, kPoints / g_plain, g_plain / g_reader, sizeof(XYZColRec));
    benchmark::Shutdown();
    return 0;
}
