// Element drawing throughput: 100,000 mixed elements drawn through a device matrix into a
// 1920 x 1080 back buffer, reported as elements per second. The mix is a dense sheet: lines,
// polylines with and without arcs, circles, arcs, rectangles, tilted ellipses, point marks and a
// few texts, each from a few to 150 pixels across.

#include "CDC.h"
#include "VArc.h"
#include "VBenchGui.h"
#include "VCircle.h"
#include "VEllipse.h"
#include "VLine.h"
#include "VMatrix.h"
#include "VPoint.h"
#include "VPoly.h"
#include "VRect.h"
#include "VShapeDraw.h"
#include "VString.h"

#include <QGuiApplication>
#include <QImage>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

namespace {

constexpr int kElements = 100000;

// The index alone picks the kind, so the shares are exact: 30,000 lines, 10,000 of each kind in
// slots 3 to 8, and in the last slot 1,000 texts and 9,000 points. The random draws set place,
// size and angle only.
std::vector<std::unique_ptr<VShape>> MixedElements()
{
    // A fixed seed repeats the sheet from run to run, so that times of the same build compare.
    // Adding or removing a draw shifts the elements after it.
    std::mt19937 rng(20240501);
    std::uniform_real_distribution<double> x(0, 1920), y(0, 1080), r(2, 150), d(-150, 150), a(0, 6.283);
    std::vector<std::unique_ptr<VShape>> v;
    v.reserve(kElements);
    for (int i = 0; i < kElements; ++i) {
        const double px = x(rng), py = y(rng);
        switch (i % 10) {
        case 0:
        case 1:
        case 2: v.emplace_back(new VLine(px, py, px + d(rng), py + d(rng))); break;
        case 3: {
            auto* p = new VPoly;
            // Taking 75 from a range of 2 to 150 scatters the vertices from -73 to +75 about px,
            // py.
            for (int k = 0; k < 12; ++k) p->AddPt(px + r(rng) - 75, py + r(rng) - 75);
            v.emplace_back(p);
            break;
        }
        case 4: {
            auto* p = new VPoly;
            p->AddPt(px, py);
            p->AddPt(px + 80, py);
            p->AddPt(px + 80, py + 60);
            // The half point lies 25 off the middle of the first edge, which is 80 long; the other
            // edges stay straight.
            p->SetHalf(0, VPt{px + 40, py - 25});
            p->closed = 1;
            v.emplace_back(p);
            break;
        }
        case 5: v.emplace_back(new VCircle(px, py, r(rng))); break;
        case 6: {
            const double rr = r(rng), s = a(rng);
            // The end angle may pass a full turn: a start of 6 ends at 8.
            v.emplace_back(new VArc(VPt{px, py}, rr, s, s + 2.0, 1));
            break;
        }
        case 7: v.emplace_back(new VRect(px, py, px + r(rng), py + r(rng))); break;
        case 8: v.emplace_back(new VEllipse(VPt{px, py}, r(rng), r(rng) / 2, a(rng))); break;
        default:
            // Only indices ending in 9 get here, so 9 and 109 become texts while 19 to 99 become
            // points.
            if (i % 100 == 9) {
                auto* t = new VString;
                t->text = "No.12";
                t->p1 = VPt{px, py};
                t->p2 = VPt{px + 100, py + 20};
                t->prm.height = 3;
                t->prm.width = 3;
                v.emplace_back(t);
            } else {
                v.emplace_back(new VPoint(px, py));
            }
            break;
        }
    }
    return v;
}

void BM_DrawMixedElements(benchmark::State& state)
{
    // Static, because the library may call this function several times while it settles the
    // iteration count; the elements are built once, outside the timed loop.
    static const auto elements = MixedElements();
    QImage image(1920, 1080, QImage::Format_RGB32);
    // Paper millimetres with y up onto the screen, as the view maps a sheet.
    VMatrix toDevice;
    // The flip must come before the shift: y = 100 becomes -100, then 980. Shifted first, it would
    // end at -1180, off the image.
    toDevice.Scale(1.0, -1.0);
    toDevice.Move(0, 1080);
    CFont font;
    font.CreateFont(12, 6, 0, 0, FW_NORMAL, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0, "ＭＳ ゴシック");
    for (auto _ : state) {
        image.fill(Qt::white);
        // A new device context each pass starts without the selections below, so they are made
        // again. The font is declared outside the loop and so outlives each context.
        VPainterDC dc(&image);
        dc.SelectStockObject(NULL_BRUSH);
        dc.SelectObject(&font);
        dc.SetBkMode(TRANSPARENT);
        for (const auto& e : elements) VShapeDraw(e.get(), &dc, &toDevice, nullptr);
        benchmark::DoNotOptimize(image.constBits());
    }
    // The total over all passes is divided by the measured time: 20 passes in 2 s give 1,000,000 a
    // second. Clearing the image and setting up the context count in that time.
    state.counters["elements/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kElements, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DrawMixedElements)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char** argv) { return VBenchRunWithGui(argc, argv); }
