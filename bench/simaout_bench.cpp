// SIMA output of parcels (VCadWriteSIMA_KK) over a point table of 100,000 points: one parcel of
// 100,000 vertices, and 20,000 parcels of 5 vertices, each vertex a point of the table and a few
// not in it. Beside each, in the same run, a plain parse of the bytes the writer made (lines split
// into fields, numbers converted), the cost any reader of the file pays. Prints processor seconds
// of both and their ratio, and beside them the program's own import of the same file; "--points=N" sets the table's size (the parcels scale with it).

#include "../VSurvComp/tests/VSurvCompTestUtil.h"
#include "VBenchPlainParse.h"

#include "CMemFile.h"
#include "VBenchSimaArea.h"
#include "VBuffer.h"
#include "VCZWorkData.h"
#include "VCadSIMA.h"
#include "VCadZahyo.h"
#include "VGBuff.h"
#include "VRound.h"
#include "VShape.h"
#include "VSurvCompElm.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

double Cpu(std::clock_t t0) { return static_cast<double>(std::clock() - t0) / CLOCKS_PER_SEC; }

double X(int i) { return -35000.0 + (i % 1000) * 1.25; }
double Y(int i) { return 12000.0 + (i / 1000) * 1.75; }

// What every reader does with the file at least.
size_t PlainParse(const std::vector<BYTE>& bytes)
{
    return VBenchPlainParse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

struct Figures {
    double write = 1e9, parse = 1e9, read = 1e9;
    size_t bytes = 0;
};

VSurvCompElm* MakeArea(unsigned int) { return new BenchArea; }

// The program's own import of the file, parcels made into areas: the other baseline.
double ReadBack(const std::vector<BYTE>& bytes)
{
    CMemFile in(bytes.data(), static_cast<UINT>(bytes.size()));
    VCZWorkData list;
    VGBuff shapes;
    VBuffer elements;
    const std::clock_t t0 = std::clock();
    const int ok = VCadReadSIMA2(&in, &list, &shapes, &elements, 0);
    const double t = Cpu(t0);
    shapes.Clear(1);
    for (int i = 0; i < elements.GetNum(); ++i) delete reinterpret_cast<VSurvCompElm*>(elements.Get(i));
    if (ok != 1) std::exit(1);
    return t;
}

Figures Run(VCadZahyo* table, VBuffer* parcels)
{
    Figures f;
    VRound xy(3, 5, 1);
    for (int round = 0; round < 3; ++round) {
        CMemFile out;
        std::clock_t t0 = std::clock();
        if (VCadWriteSIMA_KK(&out, "bench", table, parcels, &xy, &xy) != 1) {
            std::fprintf(stderr, "the write failed\n");
            std::exit(1);
        }
        f.write = std::min(f.write, Cpu(t0));
        f.bytes = out.Bytes().size();
        t0 = std::clock();
        const size_t lines = PlainParse(out.Bytes());
        f.parse = std::min(f.parse, Cpu(t0));
        f.read = std::min(f.read, ReadBack(out.Bytes()));
        if (!lines) std::exit(1);
    }
    return f;
}

void Print(const char* what, const Figures& f)
{
    std::printf("SIMA output, %s: write %.3f s of processor time, plain parse of its %zu bytes %.3f s, ratio %.2f; "
                "the program's import of the file %.3f s, ratio %.2f\n",
                what, f.write, f.bytes, f.parse, f.parse > 0 ? f.write / f.parse : 0.0, f.read,
                f.read > 0 ? f.write / f.read : 0.0);
}

} // namespace

int main(int argc, char** argv)
{
    int points = 100000;
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--points=", 9) == 0) points = std::max(10, std::atoi(argv[i] + 9));

    VCadSetSIMAAreaMaker(MakeArea);
    CalcPage page;
    for (int i = 0; i < points; ++i) {
        const std::string name = "P" + std::to_string(i + 1);
        page.Add(static_cast<unsigned>(i + 1), name.c_str(), X(i), Y(i));
    }
    VCadZahyo table;
    table.Init(page.cdb.get());

    // One parcel through every point, a vertex in a hundred not in the table.
    std::vector<std::unique_ptr<BenchArea>> owned;
    VBuffer one;
    owned.push_back(std::make_unique<BenchArea>());
    for (int i = 0; i < points; ++i) {
        const bool extra = i % 100 == 99;
        const std::string name = extra ? "Q" + std::to_string(i) : "P" + std::to_string(i + 1);
        owned.back()->rows.push_back(VSimaAreaRow{0, CString(name), X(i), Y(i) + (extra ? 0.5 : 0), 0.0, 0x01});
    }
    one.Add(reinterpret_cast<LONGLONG>(static_cast<VSurvCompElm*>(owned.back().get())));
    char what[96];
    std::snprintf(what, sizeof what, "one parcel of %d vertices over %d points", points, points);
    Print(what, Run(&table, &one));

    // Parcels of 5 vertices sharing their corners, as a block of lots does.
    VBuffer many;
    const int lots = points / 5;
    for (int k = 0; k < lots; ++k) {
        owned.push_back(std::make_unique<BenchArea>());
        for (int j = 0; j < 5; ++j) {
            const int i = (k * 5 + j) % points;
            const std::string name = "P" + std::to_string(i + 1);
            owned.back()->rows.push_back(VSimaAreaRow{0, CString(name), X(i), Y(i), 0.0, 0x01});
        }
        many.Add(reinterpret_cast<LONGLONG>(static_cast<VSurvCompElm*>(owned.back().get())));
    }
    std::snprintf(what, sizeof what, "%d parcels of 5 vertices over %d points", lots, points);
    Print(what, Run(&table, &many));
    return 0;
}
