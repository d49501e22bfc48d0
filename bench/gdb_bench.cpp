// Builds a page of 1,000,000 line and text element records, saves it to a file and loads it
// back, printing the times and the peak memory per record. Arguments: the number of records and
// how many go into one group (0: all into one group, the case where a list walk per record would
// show as quadratic time).

#include "CFile.h"
#include "VCCdb.h"
#include "VCElm.h"
#include "VGdbTbl.h"
#include "VLine.h"
#include "VString.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {
long PeakKiB()
{
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

long NowKiB()
{
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

// Starts a new peak from the present use.
void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

double Seconds(std::chrono::steady_clock::time_point from)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

void Fill(VCCdb& cdb, int records, int perGroup)
{
    VCGrp* grp = nullptr;
    for (int i = 0; i < records; ++i) {
        if (!grp || (perGroup > 0 && i % perGroup == 0)) {
            grp = VCGrpClone();
            cdb.AddData(grp);
        }
        VShape* s = nullptr;
        if (i % 2 == 0) {
            s = new VLine(i * 0.01, 0, i * 0.01 + 1, 1);
        } else {
            auto* t = new VString;
            t->text = "測点No.12+3.45";
            t->p1 = VPt{i * 0.01, 2};
            t->p2 = VPt{i * 0.01 + 1, 2};
            s = t;
        }
        VCElmAttr a;
        a.pen = static_cast<BYTE>(i % 4);
        grp->AddData(VCElmClone(s, &a));
    }
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int records = argc > 1 ? std::atoi(argv[1]) : 1000000;
    const int perGroup = argc > 2 ? std::atoi(argv[2]) : 10000;
    QTemporaryDir dir;
    const std::string path = (dir.path() + "/page.bin").toStdString();

    const long base = NowKiB();
    ResetPeak();
    auto t0 = std::chrono::steady_clock::now();
    auto cdb = std::make_unique<VCCdb>();
    Fill(*cdb, records, perGroup);
    const double build = Seconds(t0);
    const long builtPeak = PeakKiB();

    t0 = std::chrono::steady_clock::now();
    int saved = 0;
    ULONGLONG bytes = 0;
    {
        CFile f(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary);
        saved = cdb->Write(&f, nullptr);
        bytes = f.GetLength();
    }
    const double save = Seconds(t0);
    cdb.reset();

    const long beforeLoad = NowKiB();
    ResetPeak();
    t0 = std::chrono::steady_clock::now();
    auto back = std::make_unique<VCCdb>();
    int loaded = 0;
    {
        CFile f(path.c_str(), CFile::modeRead | CFile::typeBinary);
        loaded = back->Read(&f, nullptr);
    }
    const double load = Seconds(t0);
    const long loadPeak = PeakKiB();
    int count = 0;
    for (VGdbRec* g = back->TopData(); g; g = back->NextData(g)) count += static_cast<VGdbTbl*>(g)->GetDataNum();

    // Baselines in the same run: the same bytes read in one go, and written back in one go and
    // made durable, as a save that renames a finished file over the old one does.
    std::vector<char> raw(static_cast<size_t>(bytes));
    t0 = std::chrono::steady_clock::now();
    {
        std::FILE* in = std::fopen(path.c_str(), "rb");
        const size_t got = in ? std::fread(raw.data(), 1, raw.size(), in) : 0;
        if (in) std::fclose(in);
        if (got != raw.size()) std::printf("raw read short\n");
    }
    const double rawRead = Seconds(t0);
    const std::string copy = path + ".raw";
    t0 = std::chrono::steady_clock::now();
    {
        const int fd = ::open(copy.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const ssize_t put = fd >= 0 ? ::write(fd, raw.data(), raw.size()) : -1;
        if (fd >= 0) {
            ::fsync(fd);
            ::close(fd);
        }
        if (put != static_cast<ssize_t>(raw.size())) std::printf("raw write short\n");
    }
    const double rawWrite = Seconds(t0);

    std::printf("records          %d (loaded %d; %s)\n", records, count,
                perGroup > 0 ? (std::to_string(perGroup) + " a group").c_str() : "one group");
    std::printf("build            %.3f s\n", build);
    std::printf("save             %.3f s (%s, %.1f MB, %.1f bytes/record)\n", save, saved == 1 ? "ok" : "FAILED",
                bytes / 1e6, static_cast<double>(bytes) / records);
    std::printf("load             %.3f s (%s)\n", load, loaded == 1 ? "ok" : "FAILED");
    std::printf("raw write        %.3f s, durable (save / raw write %.1f)\n", rawWrite, save / rawWrite);
    std::printf("raw read         %.3f s (load / raw read %.1f)\n", rawRead, load / rawRead);
    std::printf("peak after build %.0f bytes/record\n", (builtPeak - base) * 1024.0 / records);
    // The first page's freed heap stays with the process, so the load is measured from the start.
    std::printf("peak during load %.0f bytes/record (%.0f above the freed page's memory)\n",
                (loadPeak - base) * 1024.0 / records, (loadPeak - beforeLoad) * 1024.0 / records);
    t0 = std::chrono::steady_clock::now();
    back.reset();
    std::printf("free             %.3f s\n", Seconds(t0));
    return saved == 1 && loaded == 1 && count == records ? 0 : 1;
}
