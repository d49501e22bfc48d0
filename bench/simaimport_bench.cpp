// The SIMA import with parcels taken as coordinate-method area records (VCadImportSIMA, the real
// area records), for one long irregular parcel (a boundary of 10,000 / 100,000 corners at random
// radii, as a road's or a river's runs) whose every corner is a point of the file: each vertex is
// looked up in the point table by name, made a point, named and placed. Beside it, in the same
// run, a plain parse of the same file's lines (fields split, numbers converted), the least any
// reader pays. Prints processor seconds of both, their ratio, and how the import grows from 10,000
// to 100,000 corners (10 times is linear; it took 0.87 s and 88.6 s, a hundred times, while every
// vertex walked the table). "--corners=N" sets the larger size (the smaller is a tenth of it).

#include "../VSurvComp/tests/VSurvCompDocFixture.h"
#include "VBenchPlainParse.h"

#include "MenZSima.h"
#include "VCadSIMAImport.h"
#include "VCadZahyo.h"
#include "VGBuff.h"
#include "VMatrix.h"
#include "VSurvCompWork.h"
#include "VTextCodec.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace {

double Cpu(std::clock_t t0) { return static_cast<double>(std::clock() - t0) / CLOCKS_PER_SEC; }

// n points; lots == 0: one parcel through them all, at rising angles and random radii of 400 to
// 600 m (irregular, simple); else lots of 5 corners in a row of blocks, each sharing its first
// two corners with the lot before, as a subdivision's parcels share their boundaries.
std::string ParcelFile(int n, bool lots)
{
    std::string text = "G00,01,bench,\r\nA00,\r\n";
    unsigned seed = 20240611;
    char line[128];
    for (int i = 0; i < n; ++i) {
        seed = seed * 1664525u + 1013904223u;
        double x, y;
        if (lots) {
            x = -35000 + (i % 3) * 20.0 + (seed >> 8) / 16777216.0;
            y = 12000 + (i / 3) * 15.0;
        } else {
            const double r = 400 + (seed >> 8) / 16777216.0 * 200;
            const double a = 6.283185307179586 * i / n;
            x = -35000 + r * std::cos(a);
            y = 12000 + r * std::sin(a);
        }
        std::snprintf(line, sizeof line, "A01,%d,B%d,%.3f,%.3f,,\r\n", i + 1, i + 1, x, y);
        text += line;
    }
    text += "A99,\r\n";
    const auto corner = [&](int i) {
        std::snprintf(line, sizeof line, "B01,%d,B%d,\r\n", i + 1, i + 1);
        text += line;
    };
    if (!lots) {
        text += "D00,1,boundary,1,\r\n";
        for (int i = 0; i < n; ++i) corner(i);
        text += "D99,\r\n";
    }
    // Lot k: corners 3k, 3k+1 of one row of three and 3k+4, 3k+3 of the next, with 3k+2 between.
    for (int k = 0; lots && 3 * k + 5 < n; ++k) {
        std::snprintf(line, sizeof line, "D00,%d,lot%d,1,\r\n", k + 1, k + 1);
        text += line;
        for (const int i : {3 * k, 3 * k + 1, 3 * k + 2, 3 * k + 5, 3 * k + 3}) corner(i);
        text += "D99,\r\n";
    }
    return text + "A99,END\r\n";
}

// What every reader does with the file at least.
size_t PlainParse(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return VBenchPlainParse(bytes);
}

struct Figures {
    double import = 1e9, parse = 1e9;
};

Figures Run(int corners, bool lots)
{
    const char* dir = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    const std::string path = std::string(dir) + "/simaimport_bench_" + std::to_string(getpid()) + ".sim";
    {
        std::ofstream out(path, std::ios::binary);
        out << ParcelFile(corners, lots);
    }
    Figures f;
    VMatrix view;
    for (int round = 0; round < 3; ++round) {
        VSurvCompDoc d;
        VCadSIMAImportPrm prm;
        prm.asAreas = true;
        prm.viewMat = &view;
        VGBuff shapes;
        VCadSIMAImported got;
        std::clock_t t0 = std::clock();
        const int ok = VCadImportSIMA(VPathFromNative(path), &d.man, d.cdb(), d.calc, &d.work, prm, &shapes, &got);
        f.import = std::min(f.import, Cpu(t0));
        shapes.Clear(1);
        VCadZahyo table;
        table.Init(d.cdb());
        const int parcels = lots ? (corners - 6) / 3 + 1 : 1;
        // The last lot leaves out the middle corner of its second row.
        const int points = lots ? 3 * parcels + 2 : corners;
        if (ok != 1 || d.work.GetNum() != 1 + parcels || table.GetZhyoCnt() != points || !got.uncomputed.empty()) {
            std::fprintf(stderr, "the import of %d corners went wrong\n", corners);
            std::exit(1);
        }
        t0 = std::clock();
        const size_t lines = PlainParse(path);
        f.parse = std::min(f.parse, Cpu(t0));
        if (!lines) std::exit(1);
    }
    std::remove(path.c_str());
    return f;
}

} // namespace

int main(int argc, char** argv)
{
    int corners = 100000;
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--corners=", 10) == 0) corners = std::max(100, std::atoi(argv[i] + 10));
    QCoreApplication app(argc, argv);
    MenZInstallSimaArea();
    for (const bool lots : {false, true}) {
        const char* what = lots ? "lots of 5 corners sharing their sides" : "one parcel through every corner";
        const Figures small = Run(corners / 10, lots);
        const Figures large = Run(corners, lots);
        for (const auto& [n, f] : {std::make_pair(corners / 10, small), std::make_pair(corners, large)})
            std::printf("SIMA import of %d points, parcels as areas, %s: %.3f s of processor time, plain parse of "
                        "the file %.3f s, ratio %.1f\n",
                        n, what, f.import, f.parse, f.parse > 0 ? f.import / f.parse : 0.0);
        const double growth = small.import > 0 ? large.import / small.import : 0.0;
        std::printf("SIMA import, %s, from %d to %d points: %.1f times (the plain parse %.1f; 10 is linear)%s\n", what,
                    corners / 10, corners, growth, small.parse > 0 ? large.parse / small.parse : 0.0,
                    growth > 15 ? " OVER 15 a decade" : "");
    }
    return 0;
}
