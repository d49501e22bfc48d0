// The cursor keys in a calculation grid of many rows, in the real program started in-process and
// shown: 座標法面積計算 filled with 「P1~Pn」 over a drawing of the n points P1 to Pn, its 計算図
// monitor and the main view on the points, as a surveyor meets it after a SIMA import. Each of
// Prior, Next, Up, Down, Ctrl+Home and Ctrl+End is sent to the grid as the keyboard sends it, and
// timed from the key to the moment the grid has painted its change (the figure's mark and the main
// view paint in the same frame of the window), at 1,000, 10,000 and 100,000 rows. Beside each, in
// the same run, the same key at 1,000 rows: a key that redraws what the grid's size does not touch
// costs the same at every size, so the ratio to that figure is what the growth of the grid costs.
// Prints milliseconds (the median of the repeats, wall clock) and the ratio; "--points=N" sets the
// largest size (100,000 by default), "--repeat=N" the keys of each kind (5).

#include "VBenchProgram.h"

#include "CmdCalcBaseList.h"
#include "VBenchCalcGrid.h"
#include "VCadCalcGrp.h"
#include "VCadDocRect.h"
#include "VCadView.h"
#include "VCmdCalcCmd.h"
#include "VCmdCalcPanelDlg.h"
#include "VGdbTbl.h"

#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPointer>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <vector>

namespace {

int g_points = 100000;
int g_repeat = 5;
constexpr int kAreaCalc = 20252;

// Counts the paints of a widget.
class PaintCount : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint) ++paints;
        return false;
    }
};

// Everything the program has to do now, done: posted events, paints and timers that are due.
void Settle()
{
    for (int i = 0; i < 8; ++i) QApplication::processEvents(QEventLoop::AllEvents, 20);
}

struct Key {
    const char* name;
    int key;
    Qt::KeyboardModifiers mods;
};

// Milliseconds from the key to the grid's paint of its change, the median of the repeats; the
// cursor starts at row start each time, or once where it stands for a start below 0.
double TimeKey(CmdCalcBaseList* grid, PaintCount* paints, const Key& k, int start)
{
    std::vector<double> ms;
    for (int r = 0; r < (start < 0 ? 1 : g_repeat); ++r) {
        if (start >= 0) grid->SetCurPos(start, 1);
        Settle();
        const int before = paints->paints;
        const int row = grid->GetCurRec();
        QElapsedTimer clock;
        clock.start();
        QKeyEvent press(QEvent::KeyPress, k.key, k.mods);
        QApplication::sendEvent(grid, &press);
        QKeyEvent release(QEvent::KeyRelease, k.key, k.mods);
        QApplication::sendEvent(grid, &release);
        while (paints->paints == before && clock.elapsed() < 20000) QApplication::processEvents();
        ms.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
        if (grid->GetCurRec() == row) std::printf("  (%s did not move the cursor from %d)\n", k.name, row);
    }
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<char*> args = VBenchTakeCount(argc, argv, "--points=", &g_points, 1000);
    int n = static_cast<int>(args.size());
    std::vector<char*> rest = VBenchTakeCount(n, args.data(), "--repeat=", &g_repeat, 1);
    n = static_cast<int>(rest.size());
    const VBenchSettings settings;
    QApplication qt(n, rest.data());
    std::setlocale(LC_NUMERIC, "C");
    const VBenchProgram program({{QStringLiteral(ALVANE_BIN_DIR "/VAreaCalc.so"), QStringLiteral("VAreaCalc.so")}});
    if (!program.frame) {
        std::printf("the program did not start\n");
        return 1;
    }
    CMainFrame* frame = program.frame;
    frame->showNormal();
    frame->resize(1366, 768);
    Settle();
    const Key keys[] = {
        {"Next", Qt::Key_PageDown, Qt::NoModifier},      {"Prior", Qt::Key_PageUp, Qt::NoModifier},
        {"Down", Qt::Key_Down, Qt::NoModifier},          {"Up", Qt::Key_Up, Qt::NoModifier},
        {"Ctrl+Home", Qt::Key_Home, Qt::ControlModifier}, {"Ctrl+End", Qt::Key_End, Qt::ControlModifier},
    };
    std::vector<int> sizes;
    for (int s = g_points; s >= 1000 && sizes.size() < 3; s /= 10) sizes.insert(sizes.begin(), s);
    std::vector<double> floor;
    int filled = 0;
    for (int size : sizes) {
        VBenchFillPoints(frame, filled + 1, size);
        filled = size;
        VCmdCalcCmd* cmd = VBenchStartCalc(frame, kAreaCalc);
        if (!cmd) {
            std::printf("the calculation did not start\n");
            return 1;
        }
        CmdCalcBaseList* grid = cmd->GetPanel().GetGrid(0);
        QElapsedTimer fill;
        fill.start();
        grid->SetItemText(0, 1, VBenchPointName("P", 1) + "~" + VBenchPointName("P", size));
        const double typedMs = static_cast<double>(fill.nsecsElapsed()) / 1e6;
        Settle();
        const double filledMs = static_cast<double>(fill.nsecsElapsed()) / 1e6;
        // The view on the points, as an import leaves it.
        VRect box;
        CVCadView* view = frame->GetActiveView();
        if (VCadDocGetRect(cmd->GetPanel().GetWorkFigure(), &box, view->m_docMgr.GetAttr(-1), nullptr))
            VCadDocZoomTo(view, box);
        grid->setFocus();
        Settle();
        PaintCount paints;
        grid->viewport()->installEventFilter(&paints);
        QWidget* monitor = dynamic_cast<QWidget*>(cmd->OnMoniWndGetDrawWnd(VDOCMGR_PANEL_CMD4));
        std::printf("n=%d (%d rows, filled in %.0f ms and drawn by %.0f ms; figure in the view and in %s)\n", size,
                    grid->GetCnt(), typedMs, filledMs, monitor && monitor->isVisible() ? "the monitor" : "no monitor");
        // The first key after the fill, on the row the fill left the cursor at.
        std::printf("  first Down after the fill %.2f ms\n",
                    TimeKey(grid, &paints, {"Down", Qt::Key_Down, Qt::NoModifier}, -1));
        for (size_t i = 0; i < std::size(keys); ++i) {
            const Key& k = keys[i];
            const double ms = TimeKey(grid, &paints, k, grid->GetCnt() / 2);
            if (floor.size() <= i) floor.push_back(ms);
            std::printf("  %-9s %8.2f ms, at 1,000 rows %7.2f ms, ratio %.1f%s\n", k.name, ms, floor[i],
                        floor[i] > 0 ? ms / floor[i] : 0.0, size >= 100000 ? " (aim 50 ms)" : "");
        }
        grid->viewport()->removeEventFilter(&paints);
        frame->GetActiveView()->CmdQuit(-1);
        Settle();
    }
    return 0;
}
