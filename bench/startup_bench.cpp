// Start-up as the user waits for it: the program started in a fresh process until its frame is
// shown and painted, with an empty drawing and with a drawing of a million lines named on its
// command line, beside a bare Qt program showing a main window in the same run. Each round starts
// the three in turn, their order turned round each round, so that all three meet the same load.
// Prints the wall time to ready and the processor time the process took by then, medians with
// their ranges, and the ratios to the bare start. The bare program is startup_bare, which loads
// none of the program's libraries; "startup_bench --child=program <prog> [file]" is the program's
// child. Each prints one line, "<monotonic ns at ready> <processor s>".

#include "VBenchProgram.h"

#include "CString.h"
#include "MainFrm.h"
#include "VBenchPage.h"
#include "VCCdb.h"
#include "VCElm.h"
#include "VCadApp.h"
#include "VCadDoc.h"
#include "VCadDraw.h"
#include "VCadPage.h"
#include "VCadSrch.h"
#include "VCadSw.h"
#include "VGdbAttr.h"
#include "VGdbTbl.h"
#include "VLine.h"
#include "VMessageBox.h"
#include "VPaper.h"
#include "VTextCodec.h"

#include <QApplication>
#include <QCoreApplication>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

std::int64_t MonotonicNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

double ProcessorSeconds()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Ready: the window shown by the window system and its first paint done.
void WaitShown(QWidget* window)
{
    for (int i = 0; i < 20000 && !(window->windowHandle() && window->windowHandle()->isExposed()); ++i)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

void PrintReady() { std::printf("%lld %.6f\n", static_cast<long long>(MonotonicNs()), ProcessorSeconds()); }

int ProgramChild(int argc, char** argv, const char* prog, const char* file)
{
    QApplication qt(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    VSetMessageBoxHandler([](const VMessageBoxRequest&) { return IDOK; });
    int status = 0;
    {
        CVCadApp app;
        app.SetProgramFolder(VPathFromNative(prog));
        QStringList args{QStringLiteral("AlvaneCAD")};
        if (file) args << QString::fromLocal8Bit(file);
        if (!app.InitInstance(args) || !app.GetMainFrame()) {
            std::printf("start FAILED\n");
            return 1;
        }
        WaitShown(app.GetMainFrame());
        PrintReady();
        app.ExitInstance();
    }
    return status;
}

// A drawing of a million plain lines, saved by the document itself.
bool MakeDrawing(const std::string& path, int records)
{
    VCadPage* p = VBenchPage(records, [](int, double x, double y) { return new VLine(x, y, x + 0.7, y + 0.4); });
    VCadDoc doc;
    doc.AddPage(p);
    doc.curPage = 0;
    return doc.Write(CString(path.c_str())) == 1;
}

struct Start {
    double ready = 0, cpu = 0;
    bool ok = false;
};

Start RunChild(const char* program, const std::vector<std::string>& args)
{
    std::vector<char*> argv{const_cast<char*>(program)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    int out[2];
    Start s;
    if (pipe(out) != 0) return s;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    pid_t pid = 0;
    const std::int64_t t0 = MonotonicNs();
    const int spawned = posix_spawn(&pid, program, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string text;
    char buf[256];
    for (ssize_t n; spawned == 0 && (n = read(out[0], buf, sizeof buf)) > 0;) text.append(buf, static_cast<size_t>(n));
    close(out[0]);
    int status = 0;
    if (spawned == 0) waitpid(pid, &status, 0);
    long long at = 0;
    double cpu = 0;
    if (spawned == 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0 &&
        std::sscanf(text.c_str(), "%lld %lf", &at, &cpu) == 2) {
        s.ready = (at - t0) / 1e9;
        s.cpu = cpu;
        s.ok = true;
    }
    return s;
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

void PrintRow(const char* what, const std::vector<double>& v, const char* unit)
{
    std::printf("  %-36s %.3f %s (%.3f to %.3f)\n", what, Median(v), unit, *std::min_element(v.begin(), v.end()),
                *std::max_element(v.begin(), v.end()));
}

int Parent(const char* self, int rounds)
{
    VBenchSettings settings;
    VCadTestFolders folders;
    if (!folders.IsValid() || !folders.CopyLists(ALVANE_BIN_DIR) || !folders.CopyAttrFile(ALVANE_BIN_DIR)) {
        std::printf("startup_bench: the program folder could not be made\n");
        return 1;
    }
    const std::string prog = QFile::encodeName(folders.prog).toStdString();
    const std::string drawing = QFile::encodeName(folders.root.filePath("lines.vcd")).toStdString();
    if (!MakeDrawing(drawing, 1000000)) {
        std::printf("startup_bench: the drawing could not be saved\n");
        return 1;
    }
    const char* programs[] = {STARTUP_BARE, self, self};
    const std::vector<std::vector<std::string>> kinds = {
        {}, {"--child=program", prog}, {"--child=program", prog, drawing}};
    const char* names[] = {"bare Qt main window", "AlvaneCAD, empty drawing", "AlvaneCAD, a million lines"};
    std::vector<std::vector<double>> ready(3), cpu(3), readyRatio(3), cpuRatio(3);
    for (int r = 0; r < rounds; ++r) {
        Start got[3];
        for (int k = 0; k < 3; ++k) {
            const int kind = (r % 2 == 0) ? k : 2 - k;
            got[kind] = RunChild(programs[kind], kinds[static_cast<size_t>(kind)]);
            if (!got[kind].ok) {
                std::printf("startup_bench: %s did not start\n", names[kind]);
                return 1;
            }
        }
        for (int k = 0; k < 3; ++k) {
            ready[k].push_back(got[k].ready);
            cpu[k].push_back(got[k].cpu);
            readyRatio[k].push_back(got[k].ready / got[0].ready);
            cpuRatio[k].push_back(got[k].cpu / got[0].cpu);
        }
    }
    std::printf("start-up to the frame shown and painted, %d rounds in turn (median, range):\n", rounds);
    for (int k = 0; k < 3; ++k) {
        std::printf("%s\n", names[k]);
        PrintRow("ready", ready[k], "s");
        PrintRow("processor time", cpu[k], "s");
        if (k > 0) {
            // The start before the menus' pictures were drawn at once: 0.41 to 0.45 s ready and
            // 0.14 to 0.19 s of processor beside the bare window's 0.11 s and 0.03 s.
            PrintRow("ready, times the bare start", readyRatio[k], k == 1 ? "x (aim 4)" : "x");
            PrintRow("processor, times the bare start", cpuRatio[k], k == 1 ? "x (aim 6)" : "x");
        }
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc >= 3 && std::strcmp(argv[1], "--child=program") == 0)
        return ProgramChild(argc, argv, argv[2], argc >= 4 ? argv[3] : nullptr);
    int rounds = 7;
    VBenchTakeCount(argc, argv, "--rounds=", &rounds, 1);
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QCoreApplication qt(argc, argv);
    return Parent("/proc/self/exe", rounds);
}
