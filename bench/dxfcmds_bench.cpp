// The DXF import and export of 10,000 and 100,000 LINE and TEXT entities (and of a page of as
// many records), each beside the library's own read or write of the same file, which the
// conversion adds to: the ratio shows what the conversion costs on top. A peer's spline of 22
// control points, imported and exported in 1 to 1,000 copies, beside as many polylines of its
// 22 points, and a drawing's own spline through 4,000 points beside one through 400: the
// counters give the points each copy went out with. Peak memory is printed at the end.

#include "VBenchDxfFiles.h"
#include "VCCdb.h"
#include "VCElm.h"
#include "VDxfLine.h"
#include "VDxfObject.h"
#include "VDxfReadConv.h"
#include "VDxfSpline.h"
#include "VDxfText.h"
#include "VDxfWriteConv.h"
#include "VGdbAttr.h"
#include "VGdbTbl.h"
#include "VLine.h"
#include "VPoly.h"
#include "VSpline.h"
#include "VString.h"

#include "VTextCodec.h"

#include <benchmark/benchmark.h>

#include <QFileInfo>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <memory>

#include <sys/resource.h>

namespace {

QTemporaryDir& Dir()
{
    static QTemporaryDir dir;
    return dir;
}

CString FileOf(int n) { return VFromQString(VBenchDxfOwnFile(Dir().path(), n)); }

struct Page {
    VGdbAttr attr;
    VCCdb root;
    explicit Page(int n)
    {
        VCGrp* g = VCGrpClone();
        root.AddData(g);
        VCElmAttr a;
        for (int i = 0; i < n; ++i) {
            if (i % 2 == 0) {
                g->AddData(VCElmClone(new VLine(i * 0.125, 1000.0 / (i + 1), i * 0.125 + 12.5, 996.75 / (i + 1)), &a));
            } else {
                auto* s = new VString;
                s->text.Format("No.%d 測点", i);
                s->p1 = {i * 0.5, i / 3.0};
                s->p2 = {i * 0.5 + 20, i / 3.0};
                s->prm.height = s->prm.width = 2.5;
                g->AddData(VCElmClone(s, &a));
            }
        }
    }
};

void BM_LibraryRead(benchmark::State& st)
{
    const CString path = FileOf(static_cast<int>(st.range(0)));
    for (auto _ : st) {
        VDxfObject doc;
        benchmark::DoNotOptimize(doc.Read(path, nullptr));
    }
}

void BM_Import(benchmark::State& st)
{
    const CString path = FileOf(static_cast<int>(st.range(0)));
    for (auto _ : st) {
        VDxfObject doc;
        doc.Read(path, nullptr);
        VGdbAttr attr;
        VDxfReadConv conv(&attr, nullptr);
        std::unique_ptr<VCGrp> grp(VCGrpClone());
        conv.ConvertBlocks(doc);
        conv.ConvertEntities(grp.get(), 0, nullptr, doc);
        conv.FreeBlocks(doc);
        benchmark::DoNotOptimize(grp->GetDataNum());
    }
}

void BM_LibraryWrite(benchmark::State& st)
{
    VDxfObject doc;
    doc.Read(FileOf(static_cast<int>(st.range(0))), nullptr);
    const CString out = VFromQString(Dir().filePath("lib.dxf"));
    for (auto _ : st) benchmark::DoNotOptimize(doc.Write(out, nullptr));
}

void BM_Export(benchmark::State& st)
{
    Page page(static_cast<int>(st.range(0)));
    const CString out = VFromQString(Dir().filePath("out.dxf"));
    for (auto _ : st) {
        VDxfObject doc;
        VDxfWriteConv conv(&page.attr, nullptr, &doc, nullptr);
        conv.CreateDxfTables(VRect(0, 0, 420, 297), &page.root);
        conv.ConvertRecords();
        benchmark::DoNotOptimize(doc.Write(out, nullptr));
    }
}

// A peer's spline: 22 control points along 5 m of a curve, in millimetres.
void PeerSpline(VDxfObject* doc)
{
    auto* s = new VDxfSpline;
    s->Degree = 3;
    for (int i = 0; i < 22; ++i) {
        s->AddX(i * 240.0), s->AddY(200.0 * std::sin(i * 0.7)), s->AddZ(0);
    }
    for (int k = 0; k < 4; ++k) s->AddNot(0);
    for (int k = 1; k < 22 - 3; ++k) s->AddNot(k);
    for (int k = 0; k < 4; ++k) s->AddNot(22 - 3);
    if (!doc->AddData(s)) delete s;
}

// The elements the import makes of the peer's spline, each copied n times into a page.
struct SplinePage {
    VGdbAttr attr;
    VCCdb root;
    explicit SplinePage(int n, bool asPolylines)
    {
        VDxfObject doc;
        PeerSpline(&doc);
        std::unique_ptr<VCGrp> read(VCGrpClone());
        VDxfReadConv conv(&attr, nullptr);
        conv.ConvertEntities(read.get(), 0, nullptr, doc);
        VCGrp* g = VCGrpClone();
        root.AddData(g);
        VCElmAttr a;
        const auto* s = static_cast<const VDxfSpline*>(doc.TopData());
        for (int i = 0; i < n; ++i) {
            if (asPolylines) {
                auto* p = new VPoly;
                for (int k = 0; k < s->PtCnt(); ++k) p->AddPt(s->X(k), s->Y(k) + i);
                g->AddData(VCElmClone(p, &a));
            } else {
                g->AddData(static_cast<VCElm*>(read->TopData())->Clone());
            }
        }
    }
};

// The points of the document's first spline: control and fit points.
void CountPoints(benchmark::State& st, const VDxfObject& doc)
{
    for (VDxfRec* r = doc.TopData(); r; r = doc.NextData(r))
        if (r->GetID() == VDXF_SPLINE) {
            st.counters["control"] = static_cast<const VDxfSpline*>(r)->PtCnt();
            st.counters["fit"] = static_cast<const VDxfSpline*>(r)->FPtCnt();
            return;
        }
}

void ExportPage(benchmark::State& st, VGdbAttr* attr, const VCCdb& root, const char* name)
{
    const CString out = VFromQString(Dir().filePath(name));
    for (auto _ : st) {
        VDxfObject doc;
        VDxfWriteConv conv(attr, nullptr, &doc, nullptr);
        conv.CreateDxfTables(VRect(0, 0, 420, 297), &root);
        conv.ConvertRecords();
        benchmark::DoNotOptimize(doc.Write(out, nullptr));
        st.PauseTiming();
        CountPoints(st, doc);
        st.ResumeTiming();
    }
}

void BM_PeerSplineImport(benchmark::State& st)
{
    for (auto _ : st) {
        SplinePage page(1, false);
        benchmark::DoNotOptimize(page.root.TopData());
    }
}

void BM_PeerSplineExport(benchmark::State& st)
{
    SplinePage page(static_cast<int>(st.range(0)), false);
    ExportPage(st, &page.attr, page.root, "splines.dxf");
}

void BM_PolylinesOfItsPointsExport(benchmark::State& st)
{
    SplinePage page(static_cast<int>(st.range(0)), true);
    ExportPage(st, &page.attr, page.root, "polylines.dxf");
}

// A drawing's own spline through n points along a wave.
void BM_LongSplineExport(benchmark::State& st)
{
    VGdbAttr attr;
    VCCdb root;
    VCGrp* g = VCGrpClone();
    root.AddData(g);
    auto* sp = new VSpline;
    for (int i = 0; i < st.range(0); ++i) sp->AddPt(i * 1.25, 40.0 * std::sin(i * 0.05), 0);
    sp->ResetDivPt(-1);
    VCElmAttr a;
    g->AddData(VCElmClone(sp, &a));
    ExportPage(st, &attr, root, "long.dxf");
}

} // namespace

BENCHMARK(BM_PeerSplineImport)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PeerSplineExport)->Arg(1)->Arg(10)->Arg(40)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PolylinesOfItsPointsExport)->Arg(1)->Arg(10)->Arg(40)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LongSplineExport)->Arg(400)->Arg(4000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LibraryRead)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Import)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LibraryWrite)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Export)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    std::printf("peak memory: %.1f MB\n", ru.ru_maxrss / 1024.0);
    return 0;
}
