// Render pass throughput: pages of 10,000, 100,000 and 1,000,000 mixed element records (half of them in
// blocks of 500 that each cover one tile of the sheet, half loose in the groups) drawn by the
// page renderer into a 1920 x 1080 image, at full extent and zoomed in on a 1/400 part of the
// sheet, reported as milliseconds per frame. The zoomed frame shows what culling by the cached
// boxes saves; a page of 100,000 plain lines gives the figure other CAD programs are compared by.
// Ten thousand readable texts are drawn beside QPainter drawing the same strings at the same places
// and size. The mixed and line frames of each size are also drawn in turn, for a ratio taken under
// one load, and the first frames of new views once more with the curves, then the texts, switched
// off: what the new view would take were they free. The closing lines give each figure beside its
// baseline of the same run.

#include "CDC.h"
#include "VArc.h"
#include "VBenchGui.h"
#include "VCCdb.h"
#include "VCElm.h"
#include "VCadChildIndex.h"
#include "VCadDraw.h"
#include "VCadSw.h"
#include "VCircle.h"
#include "VEllipse.h"
#include "VGdbAttr.h"
#include "VGdbTbl.h"
#include "VLine.h"
#include "VMatrix.h"
#include "VPoint.h"
#include "VPoly.h"
#include "VRect.h"
#include "VShape.h"
#include "VString.h"
#include "VTextCodec.h"

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <malloc.h>
#include <map>
#include <memory>
#include <random>

namespace {

constexpr int kW = 1920, kH = 1080;

// The best milliseconds a frame of each case took, for the closing lines.
std::map<std::string, double>& Best()
{
    static std::map<std::string, double> best;
    return best;
}

template <typename F> void Timed(const std::string& name, F frame)
{
    const auto t0 = std::chrono::steady_clock::now();
    frame();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    auto it = Best().find(name);
    if (it == Best().end() || ms < it->second) Best()[name] = ms;
}

std::string Key(const char* what, long long records, double zoom)
{
    return std::string(what) + "/" + std::to_string(records) + "/" + std::to_string(static_cast<int>(zoom));
}
constexpr int kBlock = 500;
// Frames timed at least for each figure, as the figures were first taken.
constexpr int kBestOf = 5;

VShape* MixedShape(std::mt19937& rng, double px, double py, int i)
{
    std::uniform_real_distribution<double> r(1, 25), d(-25, 25), a(0, 6.283);
    switch (i % 10) {
    case 0:
    case 1:
    case 2: return new VLine(px, py, px + d(rng), py + d(rng));
    case 3: {
        auto* p = new VPoly;
        for (int k = 0; k < 8; ++k) p->AddPt(px + d(rng), py + d(rng));
        return p;
    }
    case 4: {
        auto* p = new VPoly;
        p->AddPt(px, py);
        p->AddPt(px + 12, py);
        p->AddPt(px + 12, py + 9);
        p->SetHalf(0, VPt{px + 6, py - 4});
        p->closed = 1;
        return p;
    }
    case 5: return new VCircle(px, py, r(rng));
    case 6: {
        const double s = a(rng);
        return new VArc(VPt{px, py}, r(rng), s, s + 2.0, 1);
    }
    case 7: return new VRect(px, py, px + r(rng), py + r(rng));
    case 8: return new VEllipse(VPt{px, py}, r(rng), r(rng) / 2, a(rng));
    default:
        if (i % 100 == 9) {
            auto* t = new VString;
            t->text = "No.12";
            t->p1 = VPt{px, py};
            t->p2 = VPt{px + 10, py + 2};
            t->prm.height = 3;
            t->prm.width = 3;
            return t;
        }
        return new VPoint(px, py);
    }
}

struct Sheet {
    std::unique_ptr<VCCdb> root = std::make_unique<VCCdb>();
    VGdbAttr attr;
    VCadSw sw;
    VCadDraw draw;

    // linesOnly: plain lines only, the figure other CAD programs are compared by.
    Sheet(int records, bool linesOnly)
    {
        draw.SetVGdbAttr(&attr);
        draw.SetVCadSw(&sw);
        std::mt19937 rng(20240601);
        std::uniform_real_distribution<double> ux(0, kW), uy(0, kH);
        VCElmAttr a;
        VCGrp* grp = nullptr;
        const int tilesX = 48, tilesY = 27; // 40 x 40 mm tiles
        int made = 0, block = 0;
        while (made < records) {
            if (made % 100000 == 0) {
                grp = VCGrpClone();
                root->AddData(grp);
            }
            // Blocks of 500 records in one tile, then as many loose records over the whole sheet.
            VCBlk* blk = VCBlkClone();
            grp->AddData(blk);
            const double tx = (block % tilesX) * 40.0, ty = ((block / tilesX) % tilesY) * 40.0;
            ++block;
            std::uniform_real_distribution<double> bx(tx, tx + 40), by(ty, ty + 40);
            for (int k = 0; k < kBlock && made < records; ++k, ++made) {
                a.color = static_cast<BYTE>(made % 3);
                blk->AddData(VCElmClone(MixedShape(rng, bx(rng), by(rng), linesOnly ? 0 : made), &a));
            }
            for (int k = 0; k < kBlock && made < records; ++k, ++made) {
                a.color = static_cast<BYTE>(made % 3);
                grp->AddData(VCElmClone(MixedShape(rng, ux(rng), uy(rng), linesOnly ? 0 : made), &a));
            }
        }
    }
};

Sheet& SheetOf(int records, bool linesOnly)
{
    static std::map<std::pair<int, bool>, std::unique_ptr<Sheet>> sheets;
    auto& s = sheets[{records, linesOnly}];
    if (!s) s = std::make_unique<Sheet>(records, linesOnly);
    return *s;
}

// One frame: the sheet area seen at zoom (1: the whole sheet), into a 1920 x 1080 image, moved
// by shift pixels (a pan).
void Frame(Sheet& sheet, QImage& image, double zoom, double shift = 0)
{
    const double scale = zoom;
    const double cx = kW / 2.0, cy = kH / 2.0;
    VMatrix pc;
    pc.Move(-cx, -cy);
    pc.Scale(scale, -scale);
    pc.Move(kW / 2.0 + shift, kH / 2.0 + shift);
    const double hw = kW / 2.0 / scale, hh = kH / 2.0 / scale;
    image.fill(Qt::white);
    VPainterDC dc(&image);
    sheet.draw.Begin(&dc, pc);
    sheet.draw.SetArea(VRect(cx - hw, cy - hh, cx + hw, cy + hh));
    sheet.draw.Draw(sheet.root.get());
    sheet.draw.End();
}

// The heap a sheet's first two frames keep (the curves keep their runs when a view is drawn
// again), per record.
std::map<std::pair<int, bool>, double>& KeptBytes()
{
    static std::map<std::pair<int, bool>, double> kept;
    return kept;
}

void FirstFrame(Sheet& sheet, int records, bool linesOnly, QImage& image, double zoom)
{
    const bool first = !KeptBytes().count({records, linesOnly});
    const size_t before = mallinfo2().uordblks;
    Frame(sheet, image, zoom);
    Frame(sheet, image, zoom);
    if (first) KeptBytes()[{records, linesOnly}] = (static_cast<double>(mallinfo2().uordblks) - before) / records;
}

void BM_Render(benchmark::State& state)
{
    const int records = static_cast<int>(state.range(0));
    const double zoom = static_cast<double>(state.range(1));
    const bool linesOnly = state.range(2) != 0;
    // 1: with the grids of large groups; 0: the plain walk of every child.
    const int was = VCadChildIndexEnable(static_cast<int>(state.range(3)));
    Sheet& sheet = SheetOf(records, linesOnly);
    QImage image(kW, kH, QImage::Format_RGB32);
    FirstFrame(sheet, records, linesOnly, image, zoom); // boxes computed once, as a loaded page has them
    const std::string key = Key(linesOnly ? "lines" : "mixed", records, zoom);
    for (auto _ : state) {
        if (state.range(3))
            Timed(key, [&] { Frame(sheet, image, zoom); });
        else
            Frame(sheet, image, zoom);
        benchmark::DoNotOptimize(image.constBits());
    }
    // Every figure is the best of at least five frames, however few the minimum time took: a
    // frame of a million mixed records takes half a second.
    if (state.range(3))
        for (auto frames = state.iterations(); frames < kBestOf; ++frames) {
            Timed(key, [&] { Frame(sheet, image, zoom); });
            benchmark::DoNotOptimize(image.constBits());
        }
    state.counters["records"] = records;
    state.counters["zoom"] = zoom;
    state.counters["lines_only"] = linesOnly ? 1 : 0;
    VCadChildIndexEnable(was);
}
// The mixed frame and the line frame of the same size drawn in turn, frame by frame: on a shared
// machine whose speed moves from one minute to the next, both sides of the ratio are then taken
// under the same load. With newViews every frame is panned by a fraction of a pixel not seen
// before, as the first frame after a pan or zoom is: no curve finds the run it kept.
void BM_RenderInTurn(benchmark::State& state)
{
    const int records = static_cast<int>(state.range(0));
    const bool newViews = state.range(1) != 0;
    const int was = VCadChildIndexEnable(1);
    Sheet& mixed = SheetOf(records, false);
    Sheet& lines = SheetOf(records, true);
    QImage image(kW, kH, QImage::Format_RGB32);
    FirstFrame(mixed, records, false, image, 1);
    FirstFrame(lines, records, true, image, 1);
    const std::string mixedKey = Key(newViews ? "mixed-new-view" : "mixed-in-turn", records, 1);
    const std::string linesKey = Key(newViews ? "lines-new-view" : "lines-in-turn", records, 1);
    double shift = 0;
    const auto both = [&] {
        if (newViews) shift += 0.0137;
        Timed(mixedKey, [&] { Frame(mixed, image, 1, shift); });
        Timed(linesKey, [&] { Frame(lines, image, 1, shift); });
        benchmark::DoNotOptimize(image.constBits());
    };
    for (auto _ : state) both();
    for (auto frames = state.iterations(); frames < kBestOf; ++frames) both();
    state.counters["records"] = records;
    VCadChildIndexEnable(was);
}
// The first frames of new views as BM_RenderInTurn draws them, with some kinds of record switched
// off by the page's own shape switches (still walked and tested, no longer drawn): how near the
// aim the new view could come were those kinds free. 1: circles, arcs and ellipses; 2: texts.
void BM_RenderInTurnWithout(benchmark::State& state)
{
    const int records = static_cast<int>(state.range(0));
    const bool curves = state.range(1) == 1;
    const int was = VCadChildIndexEnable(1);
    Sheet& mixed = SheetOf(records, false);
    Sheet& lines = SheetOf(records, true);
    QImage image(kW, kH, QImage::Format_RGB32);
    FirstFrame(mixed, records, false, image, 1);
    FirstFrame(lines, records, true, image, 1);
    const VCadSw all = mixed.sw;
    if (curves) {
        for (const int kind : {VShapeIDCircle, VShapeIDArc, VShapeIDEllipse})
            mixed.sw.SetDrawSw(VCADSWID_SHAPE, kind, VCADSW_OFF);
    } else {
        mixed.sw.SetDrawSw(VCADSWID_SHAPE, VShapeIDString, VCADSW_OFF);
    }
    const char* what = curves ? "no-curves" : "no-texts";
    const std::string mixedKey = Key((std::string("mixed-") + what).c_str(), records, 1);
    const std::string linesKey = Key((std::string("lines-") + what).c_str(), records, 1);
    double shift = 0;
    const auto both = [&] {
        shift += 0.0137;
        Timed(mixedKey, [&] { Frame(mixed, image, 1, shift); });
        Timed(linesKey, [&] { Frame(lines, image, 1, shift); });
        benchmark::DoNotOptimize(image.constBits());
    };
    for (auto _ : state) both();
    for (auto frames = state.iterations(); frames < kBestOf; ++frames) both();
    mixed.sw = all;
    state.counters["records"] = records;
    VCadChildIndexEnable(was);
}
// The first frames of new views of the mixed page alone, with one kind of record drawn and the
// rest switched off by the page's shape switches (0: none drawn, the walk alone; -1: every kind):
// what each kind costs a new view. The page's first frames are drawn once, by whichever case
// comes first.
void BM_NewViewKind(benchmark::State& state)
{
    const int records = static_cast<int>(state.range(0));
    const int kind = static_cast<int>(state.range(1));
    const int was = VCadChildIndexEnable(1);
    Sheet& mixed = SheetOf(records, false);
    QImage image(kW, kH, QImage::Format_RGB32);
    if (!KeptBytes().count({records, false})) FirstFrame(mixed, records, false, image, 1);
    const VCadSw all = mixed.sw;
    if (kind >= 0) {
        for (const int k : {VShapeIDPoint, VShapeIDLine, VShapeIDCircle, VShapeIDArc, VShapeIDRect, VShapeIDPoly,
                            VShapeIDEllipse, VShapeIDString})
            if (k != kind) mixed.sw.SetDrawSw(VCADSWID_SHAPE, k, VCADSW_OFF);
    }
    const std::string key = Key(("kind" + std::to_string(kind)).c_str(), records, 1);
    double shift = 0;
    const auto one = [&] {
        shift += 0.0137;
        Timed(key, [&] { Frame(mixed, image, 1, shift); });
        benchmark::DoNotOptimize(image.constBits());
    };
    for (auto _ : state) one();
    for (auto frames = state.iterations(); frames < kBestOf; ++frames) one();
    mixed.sw = all;
    VCadChildIndexEnable(was);
}
// The first frame after an edit: one line of the sheet moves (its shape changes and its box is
// reset, as every edit command does), then the frame is drawn.
void BM_RenderAfterEdit(benchmark::State& state)
{
    const int records = static_cast<int>(state.range(0));
    const double zoom = static_cast<double>(state.range(1));
    Sheet& sheet = SheetOf(records, true);
    QImage image(kW, kH, QImage::Format_RGB32);
    Frame(sheet, image, zoom);
    auto* grp = static_cast<VGdbTbl*>(sheet.root->TopData());
    VCElm* line = nullptr;
    for (VGdbRec* r = grp->TopData(); r && !line; r = grp->NextData(r)) line = dynamic_cast<VCElm*>(r);
    auto* shape = static_cast<VLine*>(line->GetVShape());
    double dx = 0.5;
    for (auto _ : state) {
        shape->start.x += dx;
        shape->end.x += dx;
        dx = -dx;
        line->InitRect(1);
        Frame(sheet, image, zoom);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["records"] = records;
    state.counters["zoom"] = zoom;
}

// The baseline: the same lines drawn by a plain loop into the same image, each transformed to the
// device and stepped pixel by pixel in its colour (Bresenham, every pixel tested against the
// image), with nothing of the drawing's bookkeeping.
void BM_PlainLines(benchmark::State& state)
{
    const int records = static_cast<int>(state.range(0));
    const double zoom = static_cast<double>(state.range(1));
    Sheet& sheet = SheetOf(records, true);
    struct Seg {
        VPt a, b;
        BYTE color;
    };
    std::vector<Seg> segs;
    std::function<void(const VGdbRec*)> collect = [&](const VGdbRec* r) {
        if (const auto* e = dynamic_cast<const VCElm*>(r)) {
            if (const auto* l = dynamic_cast<const VLine*>(e->GetVShape()))
                segs.push_back(Seg{l->start, l->end, e->ElmAttr()->color});
            return;
        }
        if (const auto* t = dynamic_cast<const VGdbTbl*>(r))
            for (const VGdbRec* c = t->TopData(); c; c = t->NextData(c)) collect(c);
    };
    collect(sheet.root.get());
    const std::uint32_t colors[3] = {0xFF000000u, 0xFFFF0000u, 0xFF008000u};
    QImage image(kW, kH, QImage::Format_RGB32);
    const double cx = kW / 2.0, cy = kH / 2.0;
    for (auto _ : state) {
        image.fill(Qt::white);
        auto* bits = reinterpret_cast<std::uint32_t*>(image.bits());
        const int stride = image.bytesPerLine() / 4;
        for (const Seg& g : segs) {
            const std::uint32_t c = colors[g.color % 3];
            int x0 = static_cast<int>(std::lround((g.a.x - cx) * zoom + kW / 2.0));
            int y0 = static_cast<int>(std::lround(-(g.a.y - cy) * zoom + kH / 2.0));
            const int x1 = static_cast<int>(std::lround((g.b.x - cx) * zoom + kW / 2.0));
            const int y1 = static_cast<int>(std::lround(-(g.b.y - cy) * zoom + kH / 2.0));
            const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
            const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
            int err = dx + dy;
            while (x0 != x1 || y0 != y1) {
                if (x0 >= 0 && x0 < kW && y0 >= 0 && y0 < kH) bits[y0 * stride + x0] = c;
                const int e2 = 2 * err;
                if (e2 >= dy) {
                    err += dy;
                    x0 += sx;
                }
                if (e2 <= dx) {
                    err += dx;
                    y0 += sy;
                }
            }
        }
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["records"] = records;
    state.counters["zoom"] = zoom;
}

// Readable point names, 12 units high (12 pixels at zoom 1), one line each, horizontal.
struct TextPage {
    std::unique_ptr<VCCdb> root = std::make_unique<VCCdb>();
    VGdbAttr attr;
    VCadSw sw;
    VCadDraw draw;
    std::vector<std::pair<QPointF, QString>> plain;
    explicit TextPage(int n)
    {
        draw.SetVGdbAttr(&attr);
        draw.SetVCadSw(&sw);
        std::mt19937 rng(6310);
        std::uniform_real_distribution<double> ux(0, kW - 100), uy(20, kH);
        VCGrp* grp = VCGrpClone();
        root->AddData(grp);
        VCElmAttr a;
        for (int i = 0; i < n; ++i) {
            auto* t = new VString;
            t->text.Format("No.%d 測点", i);
            t->p1 = VPt{ux(rng), uy(rng)};
            t->p2 = VPt{t->p1.x + 10, t->p1.y};
            t->prm.height = t->prm.width = 12;
            grp->AddData(VCElmClone(t, &a));
            // The device point of the text's start: the frame turns y over about the sheet's middle.
            plain.emplace_back(QPointF(t->p1.x, kH - t->p1.y), VToQString(t->text));
        }
    }
};

TextPage& TheTexts(int n)
{
    static std::map<int, std::unique_ptr<TextPage>> pages;
    auto& p = pages[n];
    if (!p) p = std::make_unique<TextPage>(n);
    return *p;
}

void BM_RenderTexts(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    TextPage& page = TheTexts(n);
    QImage image(kW, kH, QImage::Format_RGB32);
    auto frame = [&] {
        image.fill(Qt::white);
        VMatrix pc;
        pc.Move(-kW / 2.0, -kH / 2.0);
        pc.Scale(1, -1);
        pc.Move(kW / 2.0, kH / 2.0);
        VPainterDC dc(&image);
        page.draw.Begin(&dc, pc);
        page.draw.SetArea(VRect(0, 0, kW, kH));
        page.draw.Draw(page.root.get());
        page.draw.End();
    };
    frame();
    for (auto _ : state) {
        Timed(Key("texts", n, 1), frame);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["texts"] = n;
}

// The baseline: QPainter's drawText of the same strings at the same places, 12 pixels high.
void BM_QPainterTexts(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    TextPage& page = TheTexts(n);
    QImage image(kW, kH, QImage::Format_RGB32);
    QFont font;
    font.setPixelSize(12);
    for (auto _ : state) {
        Timed(Key("qpainter", n, 1), [&] {
            image.fill(Qt::white);
            QPainter p(&image);
            p.setFont(font);
            p.setPen(Qt::black);
            for (const auto& [at, text] : page.plain) p.drawText(at, text);
        });
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["texts"] = n;
}

BENCHMARK(BM_QPainterTexts)->Arg(10000)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_RenderTexts)->Arg(10000)->Unit(benchmark::kMillisecond)->MinTime(1.0);

BENCHMARK(BM_PlainLines)
    ->Args({10000, 1})
    ->Args({100000, 1})
    ->Args({1000000, 1})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);
BENCHMARK(BM_RenderInTurn)
    ->Args({10000, 0})
    ->Args({100000, 0})
    ->Args({1000000, 0})
    ->Args({10000, 1})
    ->Args({100000, 1})
    ->Args({1000000, 1})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);
BENCHMARK(BM_RenderInTurnWithout)
    ->Args({10000, 1})
    ->Args({100000, 1})
    ->Args({1000000, 1})
    ->Args({100000, 2})
    ->Args({1000000, 2})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);
BENCHMARK(BM_NewViewKind)
    ->ArgsProduct({{1000000},
                   {-1, 0, VShapeIDPoint, VShapeIDLine, VShapeIDCircle, VShapeIDArc, VShapeIDRect, VShapeIDPoly,
                    VShapeIDEllipse, VShapeIDString}})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);
BENCHMARK(BM_RenderAfterEdit)
    ->Args({100000, 20})
    ->Args({1000000, 1})
    ->Args({1000000, 20})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);
BENCHMARK(BM_Render)
    ->Args({10000, 1, 1, 1})
    ->Args({10000, 1, 0, 1})
    ->Args({10000, 20, 0, 1})
    ->Args({1000000, 1, 1, 1})
    ->Args({1000000, 20, 1, 1})
    ->Args({100000, 1, 0, 1})
    ->Args({100000, 20, 0, 1})
    ->Args({100000, 20, 0, 0})
    ->Args({1000000, 1, 0, 1})
    ->Args({1000000, 20, 0, 1})
    ->Args({1000000, 20, 0, 0})
    ->Args({100000, 1, 1, 1})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);

void PrintFigures()
{
    const auto& b = Best();
    auto at = [&b](const std::string& k) {
        const auto it = b.find(k);
        return it == b.end() ? 0.0 : it->second;
    };
    for (long long n : {10000LL, 100000LL, 1000000LL}) {
        const double lines = at(Key("lines", n, 1)), mixed = at(Key("mixed", n, 1)), zoomed = at(Key("mixed", n, 20));
        if (lines > 0 && mixed > 0)
            std::printf("full-extent redraw of %lld mixed records: %.1f ms, the %lld-line frame %.1f ms, ratio %.2f "
                        "(goal 4); zoomed in 20 times %.1f ms (goal 20)\n",
                        n, mixed, n, lines, mixed / lines, zoomed);
        const double mixedInTurn = at(Key("mixed-in-turn", n, 1)), linesInTurn = at(Key("lines-in-turn", n, 1));
        if (mixedInTurn > 0 && linesInTurn > 0)
            std::printf("the same, the two frames drawn in turn: %.1f ms and %.1f ms, ratio %.2f (goal 4)\n",
                        mixedInTurn, linesInTurn, mixedInTurn / linesInTurn);
        const double mixedNew = at(Key("mixed-new-view", n, 1)), linesNew = at(Key("lines-new-view", n, 1));
        if (mixedNew > 0 && linesNew > 0)
            std::printf("the first frames of new views of %lld records, in turn: %.1f ms and %.1f ms, ratio %.2f "
                        "(aim 4)\n",
                        n, mixedNew, linesNew, mixedNew / linesNew);
        const struct {
            const char* key;
            const char* shown;
        } without[] = {{"no-curves", "circles, arcs and ellipses"}, {"no-texts", "texts"}};
        for (const auto& w : without) {
            const double m = at(Key((std::string("mixed-") + w.key).c_str(), n, 1));
            const double l = at(Key((std::string("lines-") + w.key).c_str(), n, 1));
            if (m > 0 && l > 0)
                std::printf("the same without their %s, in turn: %.1f ms and %.1f ms, ratio %.2f (what the new view "
                            "would take were they free)\n",
                            w.shown, m, l, m / l);
        }
        const auto kept = KeptBytes().find({static_cast<int>(n), false});
        if (kept != KeptBytes().end())
            std::printf("the heap two frames of %lld mixed records keep: %.0f bytes a record\n", n, kept->second);
    }
    // Each kind alone, less the walk with every kind switched off.
    const double walk = at(Key("kind0", 1000000, 1));
    if (walk > 0) {
        std::printf("the first frame of a new view of 1000000 mixed records, each kind alone less the walk (%.1f ms):",
                    walk);
        const struct {
            int kind;
            const char* name;
        } kinds[] = {{VShapeIDPoly, "polylines"},  {VShapeIDEllipse, "ellipses"}, {VShapeIDString, "texts"},
                     {VShapeIDCircle, "circles"},  {VShapeIDArc, "arcs"},         {VShapeIDLine, "lines"},
                     {VShapeIDRect, "rectangles"}, {VShapeIDPoint, "points"}};
        for (const auto& k : kinds) {
            const double alone = at(Key(("kind" + std::to_string(k.kind)).c_str(), 1000000, 1));
            if (alone > 0) std::printf(" %s %.1f", k.name, alone - walk);
        }
        std::printf(" ms; every kind %.1f ms\n", at(Key("kind-1", 1000000, 1)));
    }
    const double texts = at(Key("texts", 10000, 1)), plain = at(Key("qpainter", 10000, 1));
    if (texts > 0 && plain > 0)
        std::printf("10,000 texts: %.1f ms, QPainter drawText of the same strings %.1f ms, ratio %.2f (goal 2)\n",
                    texts, plain, texts / plain);
}

} // namespace

int main(int argc, char** argv)
{
    const int r = VBenchRunWithGui(argc, argv);
    PrintFigures();
    return r;
}
