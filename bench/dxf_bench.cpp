// Reading and writing a DXF file of 100,000 LINE and TEXT entities, with ezdxf and GDAL reading
// and writing the same file beside it, and reading files of lines and MTEXT as GDAL and ezdxf
// write them (Debian's python3-ezdxf and gdal-bin, each run once as a
// subprocess when installed), and reading as many entities as ezdxf writes them: AutoCAD 2013 in
// UTF-8, R12 and R2000 in code page 1252 (the Japanese as \U+ escapes) and R2000 in code page 932.
// Each read is also timed as a whole process, as GDAL's ogrinfo is: "dxf_bench --read <path>" is
// the child that reads the file and ends. All sides count processor time.

#include "VBenchDxfFiles.h"
#include "VDxfLine.h"
#include "VDxfObject.h"
#include "VDxfText.h"

#include "CMemFile.h"
#include "VTextCodec.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <QStandardPaths>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>

#include <sys/resource.h>
#include <unistd.h>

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

QString Utf8Path() { return VBenchDxfUtf8File(TheFile().dir.path(), kEntities); }

// The files read, the program's own first, then the same entities as other programs write them.
struct ReadCase {
    const char* label;
    const char* version; // of ezdxf's file; null for the first two
    const char* codePage;
    bool accented = false;
    double best = 0;
    long faults = -1; // the fewest page faults of one read after the first
};

long PageFaults()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_minflt;
}

double g_bestWrite = 0;

ReadCase g_reads[] = {
    {"R2000, the program's own", nullptr, nullptr},
    {"R2013, UTF-8", nullptr, nullptr},
    {"R12 by ezdxf, ANSI_1252 with \\U+ escapes", "R12", "ANSI_1252"},
    {"R2000 by ezdxf, ANSI_1252 with \\U+ escapes", "R2000", "ANSI_1252"},
    {"R2000 by ezdxf, ANSI_932", "R2000", "ANSI_932"},
    {"R2000 by ezdxf, ANSI_1252 with accented letters in every text", "R2000", "ANSI_1252", true},
    // Every other entity an MTEXT with format codes, as GDAL and ezdxf write them.
    {"MTEXT by GDAL's ogr2ogr, R2004 with UTF-8 under a code page 1252 header", nullptr, nullptr},
    {"MTEXT by ezdxf, R2018 with font, height and symbol codes", nullptr, nullptr},
    {"GDAL's MTEXT file as the same entities in UTF-8", nullptr, nullptr},
};
constexpr int kGdalMText = 6, kEzdxfMText = 7, kGdalTwin = 8;
constexpr int kReads = static_cast<int>(sizeof(g_reads) / sizeof(g_reads[0]));

QString ReadPath(int i)
{
    if (i == 0) return TheFile().path;
    if (i == 1) return Utf8Path();
    if (i == kGdalMText) return VBenchDxfGdalMTextFile(TheFile().dir.path(), kEntities);
    if (i == kEzdxfMText) return VBenchDxfEzdxfMTextFile(TheFile().dir.path(), kEntities);
    if (i == kGdalTwin) return VBenchDxfGdalMTextTwinFile(TheFile().dir.path(), kEntities);
    return VBenchDxfEzdxfFile(TheFile().dir.path(), kEntities, g_reads[i].version, g_reads[i].codePage,
                              g_reads[i].accented);
}

void BM_DxfRead(benchmark::State& state)
{
    ReadCase& c = g_reads[state.range(0)];
    const QString file = ReadPath(static_cast<int>(state.range(0)));
    if (file.isEmpty()) {
        state.SkipWithError("ezdxf or GDAL did not write the file");
        return;
    }
    const CString path = VFromQString(file);
    bool first = true;
    for (auto _ : state) {
        const std::clock_t t0 = std::clock();
        const long f0 = PageFaults();
        {
            VDxfObject doc;
            if (doc.Read(path, nullptr) != 1 || doc.Count != kEntities) {
                state.SkipWithError("the file did not read back");
                return;
            }
        }
        const double s = static_cast<double>(std::clock() - t0) / CLOCKS_PER_SEC;
        if (c.best == 0 || s < c.best) c.best = s;
        // Each read after the first should find the memory the one before let go.
        const long f = PageFaults() - f0;
        if (!first && (c.faults < 0 || f < c.faults)) c.faults = f;
        first = false;
    }
    state.SetBytesProcessed(state.iterations() * QFileInfo(file).size());
    state.SetLabel(c.label);
}

void BM_DxfWrite(benchmark::State& state)
{
    const File& f = TheFile();
    VDxfObject doc;
    Fill(doc);
    const CString path = VFromQString(f.dir.filePath("written.dxf"));
    for (auto _ : state) {
        const std::clock_t t0 = std::clock();
        if (doc.Write(path, nullptr) != 1) {
            state.SkipWithError("the file could not be written");
            return;
        }
        const double s = static_cast<double>(std::clock() - t0) / CLOCKS_PER_SEC;
        if (g_bestWrite == 0 || s < g_bestWrite) g_bestWrite = s;
    }
    state.SetBytesProcessed(state.iterations() * f.bytes);
}

struct EzdxfTimes {
    double read = 0;
    double write = 0;
};

// Processor seconds ezdxf takes to read the file and to write what it read, best of two each;
// zeros when ezdxf is not there. Both sides count processor time, so a busy machine keeps the
// ratio fair.
EzdxfTimes EzdxfSeconds(const QString& path, const QString& out)
{
    QProcess p;
    p.start("/usr/bin/python3",
            {"-c",
             "import sys, time, ezdxf\n"
             "best_r = best_w = None\n"
             "for _ in range(2):\n"
             "    t = time.process_time(); doc = ezdxf.readfile(sys.argv[1])\n"
             "    d = time.process_time() - t; best_r = d if best_r is None or d < best_r else best_r\n"
             "    t = time.process_time(); doc.saveas(sys.argv[2])\n"
             "    d = time.process_time() - t; best_w = d if best_w is None or d < best_w else best_w\n"
             "print(best_r, best_w)\n",
             path, out});
    EzdxfTimes t;
    if (!p.waitForStarted(10000) || !p.waitForFinished(600000)) return t;
    if (p.exitCode() != 0) {
        std::fprintf(stderr, "ezdxf: %s\n", p.readAllStandardError().constData());
        return t;
    }
    const QList<QByteArray> parts = p.readAllStandardOutput().trimmed().split(' ');
    if (parts.size() == 2) {
        t.read = parts[0].toDouble();
        t.write = parts[1].toDouble();
    }
    return t;
}

// Processor seconds of the children that ended so far.
double ChildSeconds()
{
    rusage u{};
    getrusage(RUSAGE_CHILDREN, &u);
    return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Processor seconds of one run of a tool, or 0 when it is missing or fails.
double ToolSeconds(const QString& tool, const QStringList& args)
{
    if (tool.isEmpty()) return 0;
    const double before = ChildSeconds();
    QProcess p;
    p.setStandardOutputFile(QProcess::nullDevice());
    p.start(tool, args);
    if (!p.waitForStarted(10000) || !p.waitForFinished(600000) || p.exitCode() != 0) return 0;
    return ChildSeconds() - before;
}

struct GdalTimes {
    double read = 0;
    double write = 0;
};

// GDAL reads the file with ogrinfo, listing every feature to nowhere, and converts it with
// ogr2ogr; the write is the conversion less a read. Best of two each.
GdalTimes GdalSeconds(const QString& path, const QString& out)
{
    const QString ogrinfo = QStandardPaths::findExecutable("ogrinfo");
    const QString ogr2ogr = QStandardPaths::findExecutable("ogr2ogr");
    GdalTimes t;
    double convert = 0;
    for (int i = 0; i < 2; ++i) {
        const double r = ToolSeconds(ogrinfo, {"-ro", "-al", "-q", path});
        const double c = ToolSeconds(ogr2ogr, {"-overwrite", "-f", "DXF", out, path});
        if (r > 0 && (t.read == 0 || r < t.read)) t.read = r;
        if (c > 0 && (convert == 0 || c < convert)) convert = c;
    }
    if (t.read > 0 && convert > t.read) t.write = convert - t.read;
    return t;
}

} // namespace

// 200,000 blocks whose ENDBLK is lost, beside the same blocks closed: a damaged file must read in
// about the time of a sound one.
std::string Blocks(bool closed)
{
    const std::string piece = std::string("0\r\nBLOCK\r\n2\r\nB\r\n0\r\nPOLYLINE\r\n0\r\nVERTEX\r\n10\r\n1\r\n") +
                              (closed ? "0\r\nSEQEND\r\n0\r\nENDBLK\r\n" : "");
    std::string s = "0\r\nSECTION\r\n2\r\nBLOCKS\r\n";
    s.reserve(s.size() + piece.size() * 200000 + 32);
    for (int i = 0; i < 200000; ++i) s += piece;
    return s + "0\r\nENDSEC\r\n0\r\nEOF\r\n";
}

void BM_DxfReadBlocks(benchmark::State& state)
{
    const std::string text = Blocks(state.range(0) != 0);
    for (auto _ : state) {
        VDxfObject doc;
        CMemFile f(reinterpret_cast<const BYTE*>(text.data()), static_cast<UINT>(text.size()));
        if (doc.Read(&f, nullptr) != 1) {
            state.SkipWithError("the blocks did not read");
            return;
        }
    }
    state.SetLabel(state.range(0) ? "closed (baseline)" : "without ENDBLK");
}

BENCHMARK(BM_DxfRead)->DenseRange(0, kReads - 1)->Unit(benchmark::kMillisecond)->MinTime(0.2)->Repetitions(8)->ReportAggregatesOnly(true);
BENCHMARK(BM_DxfReadBlocks)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DxfWrite)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// Processor seconds of the whole process that reads the file (this program as its child), best of three.
double WholeProcessSeconds(const QString& self, const QString& path)
{
    double best = 0;
    for (int i = 0; i < 3; ++i) {
        const double s = ToolSeconds(self, {"--read", path});
        if (s > 0 && (best == 0 || s < best)) best = s;
    }
    return best;
}

void PrintRead(const char* what, const QString& path, double inProcess)
{
    const double mb = QFileInfo(path).size() / 1e6;
    const double whole = WholeProcessSeconds(QCoreApplication::applicationFilePath(), path);
    const double ez = EzdxfSeconds(path, QFileInfo(path).dir().filePath("ezdxf_read.dxf")).read;
    const GdalTimes gd = GdalSeconds(path, QFileInfo(path).dir().filePath("gdal_read.dxf"));
    std::printf("DxfRead of %d entities, %s (%.1f MB): VDxf %.3f s (%.1f MB/s)", kEntities, what, mb, inProcess,
                inProcess > 0 ? mb / inProcess : 0.0);
    if (ez > 0)
        std::printf(", ezdxf %.2f s, ratio of times ezdxf/VDxf %.1f (goal 50)", ez, ez / inProcess);
    else
        std::printf(", ezdxf not installed");
    std::printf("; whole process: VDxf %.3f s", whole);
    if (gd.read > 0 && whole > 0)
        std::printf(", GDAL ogrinfo %.2f s, ratio of times GDAL/VDxf %.1f (goal 5)\n", gd.read, gd.read / whole);
    else
        std::printf(", ogrinfo not installed\n");
}

int main(int argc, char** argv)
{
    // The child of the whole-process figures: reads the file as a reader program would, and ends.
    if (argc == 3 && std::strcmp(argv[1], "--read") == 0) {
        VDxfObject doc;
        const int ok = doc.Read(VPathFromNative(argv[2]), nullptr);
        std::printf("%d entities\n", doc.Count);
        return ok == 1 ? 0 : 1;
    }
    QCoreApplication app(argc, argv);
    // The reads' repetitions in random turns with one another: read one file after another, each
    // for a second, a spell of the busy machine fell on one file alone and moved its ratio to the
    // UTF-8 read from 1.1 to 2.1.
    std::vector<char*> args(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave);
    int n = static_cast<int>(args.size());
    benchmark::Initialize(&n, args.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const File& f = TheFile();
    for (int i = 0; i < kReads; ++i) {
        if (g_reads[i].best == 0) continue;
        PrintRead(g_reads[i].label, ReadPath(i), g_reads[i].best);
        if (g_reads[i].faults >= 0)
            std::printf("  page faults of a read after the first %.1f MB\n",
                        g_reads[i].faults * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1e6);
        // Files of other programs, of any version and code page, read about as fast as the UTF-8 one.
        // GDAL's, whose every text and layer name a code page 1252 header changes, holds MTEXT and
        // polylines where the UTF-8 file holds TEXT and LINE, so its goal is against the same
        // entities in UTF-8. The MTEXT files in UTF-8 have format codes besides: their ratios are
        // shown, with no goal.
        if (i >= 2 && g_reads[1].best > 0)
            std::printf("  ratio of times to the R2013 read of the same entities in UTF-8 %.2f%s\n",
                        g_reads[i].best / g_reads[1].best, i < kGdalMText ? " (goal 1.3)" : "");
        if (i == kGdalMText && g_reads[kGdalTwin].best > 0)
            std::printf("  ratio of times to the read of its own entities in UTF-8 %.2f (goal 1.3)\n",
                        g_reads[i].best / g_reads[kGdalTwin].best);
    }
    // The write figures only when the write ran: a filter that leaves it out leaves no time to
    // divide by.
    if (g_bestWrite <= 0) return 0;
    const QString ezOut = f.dir.filePath("ezdxf.dxf");
    const EzdxfTimes ez = EzdxfSeconds(f.path, ezOut);
    const double ezMb = QFileInfo(ezOut).size() / 1e6;
    const double mb = f.bytes / 1e6;
    auto rate = [mb](double seconds) { return seconds > 0 ? mb / seconds : 0.0; };
    std::printf("DxfWrite of the R2000 document: VDxf %.1f MB/s", rate(g_bestWrite));
    if (ez.write > 0)
        std::printf(", ezdxf %.1f MB/s (%.1f MB, what it read), ratio of times ezdxf/VDxf %.1f\n", ezMb / ez.write,
                    ezMb, ez.write / g_bestWrite);
    else
        std::printf("\n");
    const QString gdalOut = f.dir.filePath("gdal.dxf");
    const GdalTimes gd = GdalSeconds(f.path, gdalOut);
    if (gd.write > 0) {
        const double gdMb = QFileInfo(gdalOut).size() / 1e6;
        std::printf(
            "DxfWrite against GDAL (ogr2ogr less its read): GDAL %.1f MB/s (%.1f MB), ratio of times GDAL/VDxf %.1f\n",
            gdMb / gd.write, gdMb, gd.write / g_bestWrite);
    }
    return 0;
}
