// Save and open of a drawing as the user waits for them: the document's own save to a path (the
// file written beside the target and put in place) and an open in a fresh process, for pages of
// 100,000 and 1,000,000 line records and of 1,000,000 records half of them texts. Baselines in the
// same run, taken in turn with them: the same bytes written in one go, made durable and put in place,
// and read in one go by the child. "doc_bench --open <path> open-first|read-first" is the child: it
// opens the drawing, reads its bytes plainly before or after, and prints its figures.

#include "CString.h"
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
#include "VPaper.h"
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
#include <unistd.h>
#include <vector>

namespace {
double Seconds(std::chrono::steady_clock::time_point from)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

long RssKiB()
{
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

VCadPage* MakePage(int records, bool halfTexts)
{
    auto* p = new VCadPage;
    p->name = "bench";
    p->cdb = std::make_unique<VCCdb>();
    p->attr = std::make_unique<VGdbAttr>();
    p->draw = std::make_unique<VCadDraw>();
    p->srch = std::make_unique<VCadSrch>();
    p->sw = std::make_unique<VCadSw>();
    p->paper = std::make_unique<VPaper>("A1", 10, 10, 10, 10);
    VCGrp* grp = nullptr;
    for (int i = 0; i < records; ++i) {
        if (i % 100000 == 0) {
            grp = VCGrpClone();
            p->cdb->AddData(grp);
        }
        VShape* s = nullptr;
        const double x = (i % 1000) * 0.8, y = (i / 1000) * 0.5;
        if (halfTexts && i % 2 == 1) {
            auto* t = new VString;
            t->text = "測点No.12+3.45";
            t->p1 = VPt{x, y};
            t->p2 = VPt{x + 1, y};
            s = t;
        } else {
            s = new VLine(x, y, x + 0.7, y + 0.4);
        }
        VCElmAttr a;
        a.pen = static_cast<BYTE>(i % 4);
        grp->AddData(VCElmClone(s, &a));
    }
    return p;
}

// The file's bytes read in one go into memory of their own, as an open must at least do.
double RawRead(const char* path)
{
    const auto t0 = std::chrono::steady_clock::now();
    std::vector<char> raw;
    if (std::FILE* in = std::fopen(path, "rb")) {
        std::fseek(in, 0, SEEK_END);
        raw.resize(static_cast<size_t>(std::ftell(in)));
        std::fseek(in, 0, SEEK_SET);
        if (std::fread(raw.data(), 1, raw.size(), in) != raw.size()) std::printf("raw read short\n");
        std::fclose(in);
    }
    return Seconds(t0);
}

// The child: the open and the plain read of the same file, in the order asked ("open-first" or
// not), then the record count and memory. It prints one line the parent reads:
// "<open s> <raw read s> <records> <bytes a record> <close s>".
int Open(const char* path, bool openFirst)
{
    double rawRead = openFirst ? 0.0 : RawRead(path);
    const long before = RssKiB();
    auto t0 = std::chrono::steady_clock::now();
    int count = 0;
    int ok = 0;
    double load = 0, perRecord = 0;
    {
        VCadDoc doc;
        ok = doc.Read(CString(path));
        load = Seconds(t0);
        const long after = RssKiB();
        for (int i = 0; i < doc.GetPageNum(); ++i)
            if (VCadPage* p = doc.GetPage(i); p && p->cdb)
                for (VGdbRec* g = p->cdb->TopData(); g; g = p->cdb->NextData(g))
                    count += static_cast<VGdbTbl*>(g)->GetDataNum();
        perRecord = count ? (after - before) * 1024.0 / count : 0.0;
        if (openFirst) rawRead = RawRead(path);
        t0 = std::chrono::steady_clock::now();
    }
    std::printf("%.6f %.6f %d %.1f %.6f\n", load, rawRead, ok == 1 ? count : -1, perRecord, Seconds(t0));
    return ok == 1 ? 0 : 1;
}

// The same bytes as the save writes, written in one go beside the target, made durable and put in
// its place: the floor of a save that keeps the old drawing until the new one is whole.
double RawDurableWrite(const std::string& path, const std::vector<char>& raw)
{
    const std::string temp = path + ".raw";
    const auto t0 = std::chrono::steady_clock::now();
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const ssize_t put = fd >= 0 ? ::write(fd, raw.data(), raw.size()) : -1;
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
    if (std::rename(temp.c_str(), (path + ".copy").c_str()) != 0) std::printf("raw rename failed\n");
    const double t = Seconds(t0);
    if (put != static_cast<ssize_t>(raw.size())) std::printf("raw write short\n");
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

// Several rounds, each a save and its floor and then an open and its floor, the two sides of each
// ratio taken one right after the other and their order turned round each round: on a shared
// machine the speed moves from one second to the next, and a floor taken once beside five saves
// read as a ratio of 0.4 in one run. The ratio printed is the median of the rounds' own ratios.
constexpr int kRounds = 7;

int Run(const char* self, const std::string& dir, int records, bool halfTexts)
{
    const std::string path = dir + (halfTexts ? "/texts.vcd" : "/lines.vcd");
    std::printf("%d records%s\n", records, halfTexts ? ", half of them texts" : " (lines)");
    VCadDoc doc;
    doc.AddPage(MakePage(records, halfTexts));
    doc.curPage = 0;
    if (doc.Write(CString(path.c_str())) != 1) {
        std::printf("  save FAILED\n");
        return 1;
    }
    const std::vector<char> raw = Slurp(path);
    std::vector<double> save, write, saveRatio, open, read, openRatio, memory, close;
    int status = 0, count = 0;
    for (int round = 0; round < kRounds; ++round) {
        const bool floorFirst = round % 2 == 1;
        double floor = floorFirst ? RawDurableWrite(path, raw) : 0.0;
        const auto t0 = std::chrono::steady_clock::now();
        if (doc.Write(CString(path.c_str())) != 1) status = 1;
        const double s = Seconds(t0);
        if (!floorFirst) floor = RawDurableWrite(path, raw);
        save.push_back(s);
        write.push_back(floor);
        saveRatio.push_back(s / floor);

        QProcess child;
        child.start(QString::fromLocal8Bit(self), {QStringLiteral("--open"), QString::fromStdString(path),
                                                    floorFirst ? QStringLiteral("read-first") : QStringLiteral("open-first")});
        child.waitForFinished(-1);
        double o = 0, r = 0, perRecord = 0, c = 0;
        if (child.exitCode() != 0 ||
            std::sscanf(child.readAllStandardOutput().constData(), "%lf %lf %d %lf %lf", &o, &r, &count, &perRecord,
                        &c) != 5) {
            std::printf("  open FAILED\n");
            return 1;
        }
        open.push_back(o);
        read.push_back(r);
        openRatio.push_back(o / r);
        memory.push_back(perRecord);
        close.push_back(c);
    }
    ::unlink((path + ".copy").c_str());
    std::printf("  save to a path       %s s, %.1f MB; raw durable write %s s\n", Spread(save, "%.3f").c_str(),
                raw.size() / 1e6, Spread(write, "%.3f").c_str());
    std::printf("  save ratio           %s (aim 1.5), %d rounds in turn\n", Spread(saveRatio, "%.2f").c_str(), kRounds);
    std::printf("  open (in the child)  %s s, %d records; raw read %s s\n", Spread(open, "%.3f").c_str(), count,
                Spread(read, "%.3f").c_str());
    std::printf("  open ratio           %s (aim 2), %d rounds in turn\n", Spread(openRatio, "%.2f").c_str(), kRounds);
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
    QTemporaryDir dir;
    const std::string path = dir.path().toStdString();
    int status = 0;
    status |= Run(argv[0], path, 100000, false);
    status |= Run(argv[0], path, 1000000, false);
    status |= Run(argv[0], path, 1000000, true);
    return status;
}
