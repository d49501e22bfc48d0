// A numbered range of point names typed into a calculation grid, in the real program started
// in-process with the calculation plug-ins: 「P1~Pn」 into 座標法面積計算's 点名 over a drawing of
// the n points P1 to Pn (every point of the range found in the table, a row and a corner of the
// figure each), and 「Q1~Qn」 into 閉合トラバース's 測点名 (n new names, each looked up in the
// table), each at sizes a decade apart. Beside each, in the same run, plain code doing the same
// work: the names looked up in a hash map of the table and their rows pushed. Prints processor
// seconds, the ratio to the plain code and the growth over each decade (a fill linear in its
// names grows about 10x); "--points=N" sets the largest size (100,000 by default).

#include "VBenchProgram.h"

#include "CmdCalcBaseList.h"
#include "VBenchCalcGrid.h"
#include "VCadCalcGrp.h"
#include "VCadView.h"
#include "VCmdCalcCmd.h"
#include "VCmdCalcPanelDlg.h"
#include "VGdbTbl.h"

#include <QAction>
#include <QApplication>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <string>
#include <time.h>
#include <unordered_map>
#include <vector>

namespace {

int g_points = 100000;
constexpr int kAreaCalc = 20252;
constexpr int kTraverse = 20202;

double Cpu()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// Seconds of one typed range into the grid's first row's name cell, the command quit after.
double TypeRange(CMainFrame* frame, int id, int grid, const char* prefix, int n, int* rows)
{
    VCmdCalcCmd* cmd = VBenchStartCalc(frame, id);
    if (!cmd) return -1;
    CmdCalcBaseList* g = cmd->GetPanel().GetGrid(grid);
    const CString range = VBenchPointName(prefix, 1) + "~" + VBenchPointName(prefix, n);
    const double t0 = Cpu();
    g->SetItemText(0, 1, range);
    const double s = Cpu() - t0;
    *rows = g->GetCnt();
    frame->GetActiveView()->CmdQuit(-1);
    for (int i = 0; i < 4; ++i) QApplication::processEvents();
    return s;
}

// The same work by plain code: each name of the range looked up in a hash map of the table, its
// row pushed with the point's position, the figure's box grown by it.
double Plain(int n, bool found)
{
    std::unordered_map<std::string, std::pair<double, double>> table;
    table.reserve(static_cast<size_t>(n));
    for (int i = 1; i <= n; ++i) table.emplace("P" + std::to_string(i), std::make_pair(i * 1.5, i * 0.5));
    const double t0 = Cpu();
    struct Row {
        std::string name;
        double x, y;
    };
    std::vector<Row> rows;
    double x0 = 1e300, x1 = -1e300;
    for (int i = 1; i <= n; ++i) {
        std::string name = (found ? "P" : "Q") + std::to_string(i);
        const auto it = table.find(name);
        const double x = it != table.end() ? it->second.first : 0.0;
        const double y = it != table.end() ? it->second.second : 0.0;
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        rows.push_back({std::move(name), x, y});
    }
    benchmark::DoNotOptimize(rows.data());
    benchmark::DoNotOptimize(x0 + x1);
    return Cpu() - t0;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<char*> args = VBenchTakeCount(argc, argv, "--points=", &g_points, 1000);
    int n = static_cast<int>(args.size());
    const VBenchSettings settings;
    QApplication qt(n, args.data());
    std::setlocale(LC_NUMERIC, "C");
    const VBenchProgram program(
        {{QStringLiteral(ALVANE_BIN_DIR "/VAreaCalc.so"), QStringLiteral("VAreaCalc.so")},
         {QStringLiteral(ALVANE_BIN_DIR "/VPolygonCalc.so"), QStringLiteral("VPolygonCalc.so")}});
    if (!program.frame) {
        std::printf("the program did not start\n");
        return 1;
    }
    std::vector<int> sizes;
    for (int s = g_points; s >= 1000 && sizes.size() < 3; s /= 10) sizes.insert(sizes.begin(), s);
    struct Family {
        const char* what;
        int id, grid;
        const char* prefix;
        bool found;
    } families[] = {
        {"area by coordinates (20252), name P1~Pn, n points found", kAreaCalc, 0, "P", true},
        {"closed traverse (20202), name Q1~Qn, n new names", kTraverse, 1, "Q", false},
    };
    double last[2] = {0, 0};
    int filled = 0;
    for (int size : sizes) {
        VBenchFillPoints(program.frame, filled + 1, size);
        filled = size;
        for (int k = 0; k < 2; ++k) {
            const Family& f = families[k];
            // The best of three of each: on a shared machine other programs only ever add to a
            // run's time, and one run a size read a decade as 9 times in one pass and 18 in the next.
            int rows = 0;
            double s = HUGE_VAL, plain = HUGE_VAL;
            for (int run = 0; run < 3; ++run) {
                s = std::min(s, TypeRange(program.frame, f.id, f.grid, f.prefix, size, &rows));
                plain = std::min(plain, Plain(size, f.found));
            }
            std::printf("%s, n=%d: %.3f s (%d rows), plain %.4f s, ratio %.0f", f.what, size, s, rows, plain,
                        plain > 0 ? s / plain : 0.0);
            if (last[k] > 0) std::printf(", growth %.1fx%s", s / last[k], s / last[k] > 15 ? " OVER" : "");
            std::printf("\n");
            last[k] = s;
        }
    }
    return 0;
}
