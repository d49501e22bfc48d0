// Save and open of a drawing as the user waits for them: the document's own save to a path (the
// file written beside the target and put in place) and an open in a fresh process, for pages of
// 100,000 and 1,000,000 records, lines alone and half of them texts, and of a million records of
// the element kinds in turn. Baselines in the same run, taken in turn with them: the same bytes
// written as the save writes them (each megabyte started towards the disk at once), made durable
// and put in place with its folder flushed, and read in one go by the child.
// "doc_bench --open <path> open-first|read-first" is the child: it opens the drawing, reads its
// bytes plainly before or after, and prints its figures; "doc_bench --make <path> <records>
// lines|texts|kinds" writes one such drawing, for a profiler.

#include "CString.h"
#include "VBenchPage.h"
#include "VCCdb.h"
#include "VCElm.h"
#include "VCadDoc.h"
#include "VCadDraw.h"
#include "VCadPage.h"
#include "VCadSrch.h"
#include "VCadSw.h"
#include "VGdbAttr.h"
#include "VGdbTbl.h"
#include "VLine.h"
#include "VMatrix.h"
#include "VPaper.h"
#include "VPoly.h"
#include "VShapeStream.h"
#include "VString.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {
double Seconds(std::chrono::steady_clock::time_point from)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

// Wall time and processor time (user and system) of one side of a ratio: on a shared machine the
// wall time moves with the load, the processor time much less.
struct Cost {
    double wall = 0, cpu = 0;
};

class CostMeter {
public:
    CostMeter() : m_t0(std::chrono::steady_clock::now()) { ::getrusage(RUSAGE_SELF, &m_u0); }
    Cost Taken() const
    {
        rusage u{};
        ::getrusage(RUSAGE_SELF, &u);
        Cost c;
        c.wall = Seconds(m_t0);
        c.cpu = CpuSeconds(u) - CpuSeconds(m_u0);
        return c;
    }

private:
    static double CpuSeconds(const rusage& u)
    {
        return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
    }
    std::chrono::steady_clock::time_point m_t0;
    rusage m_u0{};
};

long RssKiB()
{
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

// What a page holds: lines alone, every other record a text, or the element kinds in turn.
enum class Mix { Lines, HalfTexts, EveryKind };

// An element of every kind in turn, at x, y: the outline with six vertices, the text short.
VShape* KindAt(int i, double x, double y)
{
    const int kind = VShapeIDPoint + i % (VShapeIDClothoid - VShapeIDPoint + 1);
    if (kind == VShapeIDLine) return new VLine(x, y, x + 0.7, y + 0.4);
    if (kind == VShapeIDPoly) {
        auto* poly = new VPoly;
        for (int k = 0; k < 6; ++k) poly->AddPt(x + k * 0.1, y + (k % 2) * 0.1);
        return poly;
    }
    if (kind == VShapeIDString) {
        auto* t = new VString;
        t->text = "No.12";
        t->p1 = VPt{x, y};
        t->p2 = VPt{x + 1, y};
        return t;
    }
    VShape* s = VShapeCreate(kind);
    VMatrix m;
    m.Move(x, y);
    s->Matrix(m);
    return s;
}

VCadPage* MakePage(int records, Mix mix)
{
    return VBenchPage(records, [mix](int i, double x, double y) -> VShape* {
        if (mix == Mix::EveryKind) return KindAt(i, x, y);
        if (mix == Mix::HalfTexts && i % 2 == 1) {
            auto* t = new VString;
            t->text = "測点No.12+3.45";
            t->p1 = VPt{x, y};
            t->p2 = VPt{x + 1, y};
            return t;
        }
        return new VLine(x, y, x + 0.7, y + 0.4);
    });
}

// The file's bytes read in one go into memory of their own, as an open must at least do.
Cost RawRead(const char* path)
{
    Cost c;
    {
        const CostMeter meter;
        std::vector<char> raw;
        if (std::FILE* in = std::fopen(path, "rb")) {
            std::fseek(in, 0, SEEK_END);
            raw.resize(static_cast<size_t>(std::ftell(in)));
            std::fseek(in, 0, SEEK_SET);
            if (std::fread(raw.data(), 1, raw.size(), in) != raw.size()) std::printf("raw read short\n");
            std::fclose(in);
        }
        c = meter.Taken();
    }
    return c;
}

// The child: the open and the plain read of the same file, in the order asked ("open-first" or
// not), then the record count and memory. It prints one line the parent reads: "<open s>
// <raw read s> <records> <bytes a record> <close s> <open processor s> <raw read processor s>".
int Open(const char* path, bool openFirst)
{
    Cost rawRead = openFirst ? Cost{} : RawRead(path);
    const long before = RssKiB();
    Cost open;
    int count = 0;
    int ok = 0;
    double perRecord = 0;
    std::chrono::steady_clock::time_point closing;
    {
        const CostMeter meter;
        VCadDoc doc;
        ok = doc.Read(CString(path));
        open = meter.Taken();
        const long after = RssKiB();
        for (int i = 0; i < doc.GetPageNum(); ++i)
            if (VCadPage* p = doc.GetPage(i); p && p->cdb)
                for (VGdbRec* g = p->cdb->TopData(); g; g = p->cdb->NextData(g))
                    count += static_cast<VGdbTbl*>(g)->GetDataNum();
        perRecord = count ? (after - before) * 1024.0 / count : 0.0;
        if (openFirst) rawRead = RawRead(path);
        closing = std::chrono::steady_clock::now();
    }
    const double close = Seconds(closing);
    std::printf("%.6f %.6f %d %.1f %.6f %.6f %.6f\n", open.wall, rawRead.wall, ok == 1 ? count : -1, perRecord, close,
                open.cpu, rawRead.cpu);
    return ok == 1 ? 0 : 1;
}

// The same bytes as the save writes, written beside the target, made durable and put in its place:
// the floor of a save that keeps the old drawing until the new one is whole. As the save does, each
// megabyte is started towards the disk as soon as it is written, so that the final flush waits
// for the last of them only; and the folder is flushed after the rename, as the save flushes it,
// so that neither side leaves its rename for the other's flush to carry.
double RawDurableWrite(const std::string& path, const std::vector<char>& raw)
{
    constexpr size_t kPiece = 1024 * 1024;
    const std::string temp = path + ".raw";
    const auto t0 = std::chrono::steady_clock::now();
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    size_t put = 0;
    while (fd >= 0 && put < raw.size()) {
        const size_t n = std::min(kPiece, raw.size() - put);
        const ssize_t w = ::write(fd, raw.data() + put, n);
        if (w <= 0) break;
        ::sync_file_range(fd, static_cast<off_t>(put), w, SYNC_FILE_RANGE_WRITE);
        put += static_cast<size_t>(w);
    }
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
    if (std::rename(temp.c_str(), (path + ".copy").c_str()) != 0) std::printf("raw rename failed\n");
    const int folder = ::open(path.substr(0, path.rfind('/')).c_str(), O_RDONLY | O_DIRECTORY);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    const double t = Seconds(t0);
    if (put != raw.size()) std::printf("raw write short\n");
    return t;
}

std::vector<char> Slurp(const std::string& path)
{
    std::vector<char> raw;
    if (std::FILE* in = std::fopen(path.c_str(), "rb")) {
        std::fseek(in, 0, SEEK_END);
        raw.resize(static_cast<size_t>(std::ftell(in)));
        std::fseek(in, 0, SEEK_SET);
        if (std::fread(raw.data(), 1, raw.size(), in) != raw.size()) std::printf("raw read short\n");
        std::fclose(in);
    }
    return raw;
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n == 0 ? 0.0 : (n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2);
}

// "median (least to most)" of a figure over the rounds.
std::string Spread(const std::vector<double>& v, const char* format)
{
    char m[32], lo[32], hi[32];
    std::snprintf(m, sizeof m, format, Median(v));
    std::snprintf(lo, sizeof lo, format, *std::min_element(v.begin(), v.end()));
    std::snprintf(hi, sizeof hi, format, *std::max_element(v.begin(), v.end()));
    return std::string(m) + " (" + lo + " to " + hi + ")";
}

// The save and its floor are taken in pairs, one right after the other, the order turned round
// each pair, and the ratio printed is the median of the pairs' own ratios: on a shared machine the
// disk's speed moves from one second to the next (a flush carries whatever the other programs
// wrote since the last one), and a floor taken once beside five saves read as a ratio of 0.4 in
// one run. A pair first, not counted, so that from the first counted pair on each side replaces a
// file of its own of the same size, as a save of a drawing does. The opens take rounds of their
// own, each with its floor, in turn too.
constexpr int kSaveRounds = 15;
constexpr int kRounds = 7;

// One open in a fresh process, with its floor; false when it failed.
struct OpenRound {
    double open = 0, read = 0, perRecord = 0, close = 0, openCpu = 0, readCpu = 0;
    int count = 0;
};

bool OpenInChild(const char* self, const std::string& path, bool readFirst, OpenRound* r)
{
    QProcess child;
    child.start(QString::fromLocal8Bit(self),
                {QStringLiteral("--open"), QString::fromStdString(path),
                 readFirst ? QStringLiteral("read-first") : QStringLiteral("open-first")});
    child.waitForFinished(-1);
    return child.exitCode() == 0 &&
           std::sscanf(child.readAllStandardOutput().constData(), "%lf %lf %d %lf %lf %lf %lf", &r->open, &r->read,
                       &r->count, &r->perRecord, &r->close, &r->openCpu, &r->readCpu) == 7;
}

const char* MixName(Mix mix) { return mix == Mix::Lines ? "lines" : mix == Mix::HalfTexts ? "texts" : "kinds"; }

int Run(const char* self, const std::string& dir, int records, Mix mix)
{
    const std::string path = dir + "/" + MixName(mix) + ".vcd";
    std::printf("%d records%s\n", records,
                mix == Mix::Lines       ? " (lines)"
                : mix == Mix::HalfTexts ? ", half of them texts"
                                        : ", the element kinds in turn");
    VCadDoc doc;
    doc.AddPage(MakePage(records, mix));
    doc.curPage = 0;
    if (doc.Write(CString(path.c_str())) != 1) {
        std::printf("  save FAILED\n");
        return 1;
    }
    const std::vector<char> raw = Slurp(path);
    std::vector<double> save, write, saveRatio, open, read, openRatio, cpu, readCpu, cpuRatio;
    std::vector<double> memory, close;
    int status = 0, count = 0;
    for (int round = -1; round < kSaveRounds; ++round) {
        const bool floorFirst = round % 2 != 0;
        double floor = floorFirst ? RawDurableWrite(path, raw) : 0.0;
        const auto t0 = std::chrono::steady_clock::now();
        if (doc.Write(CString(path.c_str())) != 1) status = 1;
        const double s = Seconds(t0);
        if (!floorFirst) floor = RawDurableWrite(path, raw);
        if (round < 0) continue;
        save.push_back(s);
        write.push_back(floor);
        saveRatio.push_back(s / floor);
    }
    for (int round = 0; round < kRounds; ++round) {
        const bool readFirst = round % 2 == 1;
        OpenRound r;
        if (!OpenInChild(self, path, readFirst, &r)) {
            std::printf("  open FAILED\n");
            return 1;
        }
        count = r.count;
        open.push_back(r.open);
        read.push_back(r.read);
        openRatio.push_back(r.open / r.read);
        cpu.push_back(r.openCpu);
        readCpu.push_back(r.readCpu);
        cpuRatio.push_back(r.readCpu > 0 ? r.openCpu / r.readCpu : 0.0);
        memory.push_back(r.perRecord);
        close.push_back(r.close);
    }
    ::unlink((path + ".copy").c_str());
    std::printf("  save to a path       %s s, %.1f MB; raw durable write %s s\n", Spread(save, "%.3f").c_str(),
                raw.size() / 1e6, Spread(write, "%.3f").c_str());
    std::printf("  save ratio           %s (aim 1.5), %d pairs in turn, %d records of %s\n",
                Spread(saveRatio, "%.2f").c_str(), kSaveRounds, records, MixName(mix));
    std::printf("  open (in the child)  %s s, %d records; raw read %s s\n", Spread(open, "%.3f").c_str(), count,
                Spread(read, "%.3f").c_str());
    std::printf("  open ratio           %s (aim 2), %d rounds in turn, %d records of %s\n",
                Spread(openRatio, "%.2f").c_str(), kRounds, records, MixName(mix));
    std::printf("  open processor time  %s s; raw read %s s; ratio %s\n", Spread(cpu, "%.3f").c_str(),
                Spread(readCpu, "%.3f").c_str(), Spread(cpuRatio, "%.2f").c_str());
    std::printf("  memory after open    %.0f bytes/record\n", Median(memory));
    std::printf("  close                %s s\n", Spread(close, "%.3f").c_str());
    std::fflush(stdout);
    return status;
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc > 3 && std::strcmp(argv[1], "--open") == 0) return Open(argv[2], std::strcmp(argv[3], "open-first") == 0);
    if (argc > 4 && std::strcmp(argv[1], "--make") == 0) {
        VCadDoc doc;
        const Mix mix = std::strcmp(argv[4], "texts") == 0   ? Mix::HalfTexts
                        : std::strcmp(argv[4], "kinds") == 0 ? Mix::EveryKind
                                                             : Mix::Lines;
        doc.AddPage(MakePage(std::atoi(argv[3]), mix));
        doc.curPage = 0;
        return doc.Write(CString(argv[2])) == 1 ? 0 : 1;
    }
    QTemporaryDir dir;
    const std::string path = dir.path().toStdString();
    int status = 0;
    status |= Run(argv[0], path, 100000, Mix::Lines);
    status |= Run(argv[0], path, 100000, Mix::HalfTexts);
    status |= Run(argv[0], path, 1000000, Mix::Lines);
    status |= Run(argv[0], path, 1000000, Mix::HalfTexts);
    status |= Run(argv[0], path, 1000000, Mix::EveryKind);
    return status;
}
