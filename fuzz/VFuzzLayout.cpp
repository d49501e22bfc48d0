// The frame layout file (VCAD.FRM, .FRC files and the layouts kept in the settings) as the main
// frame restores it: Qt's saved state of the bars and panes, read by the frame's own reader and
// kept only when it fits the frame's bars and panes, then in a copy of the process (Qt's reader
// crashes on some damaged states), then over a frame with the program's bar and pane names,
// which is shown and laid out.

#include "VFuzzFrame.h"
#include "VFuzzTarget.h"
#include "VFuzzWidgets.h"
#include "VKeepFloatingOnScreen.h"
#include "VLayoutState.h"
#include "VProbe.h"

#include <QApplication>
#include <QDockWidget>
#include <QToolBar>

#include <memory>

namespace {

QMainWindow* Frame()
{
    static QMainWindow* frame = vfuzz::MakeFrame().release();
    return frame;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    vfuzz::InitWidgetApp();
    Frame();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    vfuzz::InitWidgetApp();
    QMainWindow* frame = Frame();
    const QByteArray state(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QStringList panes;
    for (const QDockWidget* pane : frame->findChildren<QDockWidget*>()) panes << pane->objectName();
    QStringList bars;
    for (const QToolBar* bar : frame->findChildren<QToolBar*>()) bars << bar->objectName();
    if (!VLayoutStateFits(state, panes, bars)) return 0;
    // As the program restores a layout: a copy of the process reads it into a frame of its own
    // that is never shown, and only a layout the copy survived reaches the real frame.
    const auto probe = [&state] { return vfuzz::MakeFrame()->restoreState(state); };
    if (VProbeInChild(probe, 5000) && frame->restoreState(state)) {
        VKeepFloatingOnScreen(*frame);
        frame->show();
        QApplication::processEvents();
        frame->hide();
    }
    return 0;
}
