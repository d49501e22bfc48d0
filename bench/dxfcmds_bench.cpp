// The DXF import and export of 10,000 and 100,000 LINE and TEXT entities (and of a page of as
// many records), each beside the library's own read or write of the same file, which the
// conversion adds to: the ratio shows what the conversion costs on top. Peak memory is printed
// at the end.

#include "VBenchDxfFiles.h"
#include "VCCdb.h"
#include "VCElm.h"
#include "VDxfLine.h"
#include "VDxfObject.h"
#include "VDxfReadConv.h"
#include "VDxfText.h"
#include "VDxfWriteConv.h"
#include "VGdbAttr.h"
#include "VGdbTbl.h"
#include "VLine.h"
#include "VString.h"

#include "VTextCodec.h"

#include <benchmark/benchmark.h>

#include <QFileInfo>
#include <QTemporaryDir>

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

} // namespace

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
