// Save and open of a drawing as the user waits for them: the document's own save to a path (the
// file written beside the target and put in place) and an open in a fresh process, for pages of
// 100,000 and 1,000,000 line records and of 1,000,000 records half of them texts. Baselines in the
// same run: the same bytes written in one go and made durable, and read in one go by the child.
// "doc_bench --open <path>" is the child: it opens the drawing and prints its figures.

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

// The child: open, count, report.
int Open(const char* path)
{
    const long before = RssKiB();
    auto t0 = std::chrono::steady_clock::now();
    int count = 0;
    int ok = 0;
    {
        VCadDoc doc;
        ok = doc.Read(CString(path));
        const double load = Seconds(t0);
        const long after = RssKiB();
        for (int i = 0; i < doc.GetPageNum(); ++i)
            if (VCadPage* p = doc.GetPage(i); p && p->cdb)
                for (VGdbRec* g = p->cdb->TopData(); g; g = p->cdb->NextData(g))
                    count += static_cast<VGdbTbl*>(g)->GetDataNum();
        std::vector<char> raw;
        t0 = std::chrono::steady_clock::now();
        if (std::FILE* in = std::fopen(path, "rb")) {
            std::fseek(in, 0, SEEK_END);
            raw.resize(static_cast<size_t>(std::ftell(in)));
            std::fseek(in, 0, SEEK_SET);
            if (std::fread(raw.data(), 1, raw.size(), in) != raw.size()) std::printf("raw read short\n");
            std::fclose(in);
        }
        const double rawRead = Seconds(t0);
        std::printf("  open (in the child)  %.3f s, %s, %d records; raw read %.3f s (ratio %.1f)\n", load,
                    ok == 1 ? "ok" : "FAILED", count, rawRead, load / rawRead);
        std::printf("  memory after open    %.0f bytes/record\n", count ? (after - before) * 1024.0 / count : 0.0);
        std::fflush(stdout);
        t0 = std::chrono::steady_clock::now();
    }
    std::printf("  close                %.3f s\n", Seconds(t0));
    return ok == 1 ? 0 : 1;
}

int Run(const char* self, const std::string& dir, int records, bool halfTexts)
{
    const std::string path = dir + (halfTexts ? "/texts.vcd" : "/lines.vcd");
    std::printf("%d records%s\n", records, halfTexts ? ", half of them texts" : " (lines)");
    VCadDoc doc;
    doc.AddPage(MakePage(records, halfTexts));
    doc.curPage = 0;
    auto t0 = std::chrono::steady_clock::now();
    const int saved = doc.Write(CString(path.c_str()));
    const double save = Seconds(t0);

    std::vector<char> raw;
    if (std::FILE* in = std::fopen(path.c_str(), "rb")) {
        std::fseek(in, 0, SEEK_END);
        raw.resize(static_cast<size_t>(std::ftell(in)));
        std::fseek(in, 0, SEEK_SET);
        if (std::fread(raw.data(), 1, raw.size(), in) != raw.size()) std::printf("raw read short\n");
        std::fclose(in);
    }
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
    ::unlink(copy.c_str());
    std::printf("  save to a path       %.3f s, %s, %.1f MB; raw durable write %.3f s (ratio %.1f)\n", save,
                saved == 1 ? "ok" : "FAILED", raw.size() / 1e6, rawWrite, save / rawWrite);
    std::fflush(stdout);

    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    t0 = std::chrono::steady_clock::now();
    child.start(QString::fromLocal8Bit(self), {QStringLiteral("--open"), QString::fromStdString(path)});
    child.waitForFinished(-1);
    std::printf("  fresh process, start to exit %.3f s\n", Seconds(t0));
    return saved == 1 && child.exitCode() == 0 ? 0 : 1;
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc > 2 && std::strcmp(argv[1], "--open") == 0) return Open(argv[2]);
    QTemporaryDir dir;
    const std::string path = dir.path().toStdString();
    int status = 0;
    status |= Run(argv[0], path, 100000, false);
    status |= Run(argv[0], path, 1000000, false);
    status |= Run(argv[0], path, 1000000, true);
    return status;
}
