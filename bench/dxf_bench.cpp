// Reading and writing a DXF file of 100,000 LINE and TEXT entities, with ezdxf reading the same
// file beside it (Debian's python3-ezdxf, run once as a subprocess when it is installed).

#include "VDxfLine.h"
#include "VDxfObject.h"
#include "VDxfText.h"

#include "VTextCodec.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <memory>

namespace {

constexpr int kEntities = 100000;

void Fill(VDxfObject& doc)
{
    // As the export does, every table and entry takes a handle.
    for (VDxfRec* t : {static_cast<VDxfRec*>(&doc.Header), static_cast<VDxfRec*>(&doc.LTypeTbl),
                       static_cast<VDxfRec*>(&doc.LayerTbl), static_cast<VDxfRec*>(&doc.StyleTbl),
                       static_cast<VDxfRec*>(&doc.BlockTbl)})
        t->Handle = doc.NextHandle++;
    auto* layer = new VDxfLayer;
    layer->Handle = doc.NextHandle++;
    layer->Name = "0";
    layer->LType = "Continuous";
    doc.LayerTbl.AddData(layer);
    for (int i = 0; i < kEntities; ++i) {
        if (i % 2 == 0) {
            auto line = std::make_unique<VDxfLine>();
            line->Handle = doc.NextHandle++;
            line->Enti.Layer = "0";
            line->StartX = i * 0.125;
            line->StartY = 1000.0 / (i + 1);
            line->EndX = line->StartX + 12.345678;
            line->EndY = line->StartY - 3.25;
            doc.AddData(line.release());
        } else {
            auto text = std::make_unique<VDxfText>();
            text->Handle = doc.NextHandle++;
            text->Enti.Layer = "0";
            text->X = i * 0.5;
            text->Y = i / 3.0;
            text->Height = 2.5;
            text->Text.Format("No.%d 測点", i);
            doc.AddData(text.release());
        }
    }
}

struct File {
    QTemporaryDir dir;
    QString path;
    qint64 bytes = 0;
    File()
    {
        path = dir.filePath("bench.dxf");
        VDxfObject doc;
        Fill(doc);
        doc.Write(VFromQString(path), nullptr);
        bytes = QFileInfo(path).size();
    }
};

const File& TheFile()
{
    static const File f;
    return f;
}

double g_bestRead = 0;

void BM_DxfRead(benchmark::State& state)
{
    const File& f = TheFile();
    const CString path = VFromQString(f.path);
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        VDxfObject doc;
        if (doc.Read(path, nullptr) != 1 || doc.Count != kEntities) {
            state.SkipWithError("the file did not read back");
            return;
        }
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        if (g_bestRead == 0 || s < g_bestRead) g_bestRead = s;
    }
    state.SetBytesProcessed(state.iterations() * f.bytes);
}

void BM_DxfWrite(benchmark::State& state)
{
    const File& f = TheFile();
    VDxfObject doc;
    Fill(doc);
    const CString path = VFromQString(f.dir.filePath("written.dxf"));
    for (auto _ : state)
        if (doc.Write(path, nullptr) != 1) state.SkipWithError("the file could not be written");
    state.SetBytesProcessed(state.iterations() * f.bytes);
}

// Seconds ezdxf takes to read the file, best of two; 0 when ezdxf is not there.
double EzdxfReadSeconds(const QString& path)
{
    QProcess p;
    p.start("/usr/bin/python3", {"-c",
                                 "import sys, time, ezdxf\n"
                                 "best = None\n"
                                 "for _ in range(2):\n"
                                 "    t = time.perf_counter(); ezdxf.readfile(sys.argv[1])\n"
                                 "    d = time.perf_counter() - t; best = d if best is None or d < best else best\n"
                                 "print(best)\n",
                                 path});
    if (!p.waitForStarted(10000) || !p.waitForFinished(600000)) return 0;
    if (p.exitCode() != 0) {
        std::fprintf(stderr, "ezdxf: %s\n", p.readAllStandardError().constData());
        return 0;
    }
    return p.readAllStandardOutput().trimmed().toDouble();
}

} // namespace

BENCHMARK(BM_DxfRead)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_DxfWrite)->Unit(benchmark::kMillisecond)->MinTime(1.0);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const File& f = TheFile();
    const double ezdxf = EzdxfReadSeconds(f.path);
    if (g_bestRead > 0 && ezdxf > 0)
        std::printf("DxfRead of %d entities (%.1f MB): VDxf %.1f ms, ezdxf %.1f ms, ratio ezdxf/VDxf %.1f\n", kEntities,
                    f.bytes / 1e6, g_bestRead * 1e3, ezdxf * 1e3, ezdxf / g_bestRead);
    else if (g_bestRead > 0)
        std::printf("DxfRead of %d entities: VDxf %.1f ms; ezdxf not installed, no comparison\n", kEntities,
                    g_bestRead * 1e3);
    return 0;
}
