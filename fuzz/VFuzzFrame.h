/*
 * Builds an unshown main window whose toolbars and dock panes carry fixed object names, the keys
 * by which QMainWindow's saveState and restoreState match a layout to its parts.
 */
#pragma once
// A main frame with the program's bar and pane names, for the layout target and its seeds.

#include <QDockWidget>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>
#include <QToolBar>

#include <memory>

namespace vfuzz {

inline std::unique_ptr<QMainWindow> MakeFrame()
{
    // The frame becomes parent of every widget added below, so releasing it frees them all.
    auto frame = std::make_unique<QMainWindow>();
    frame->setCentralWidget(new QLabel(QStringLiteral("view")));
    frame->statusBar()->setObjectName(QStringLiteral("statusBar59393"));
    for (int id : {128, 129, 130, 131, 132, 133}) {
        auto* bar = frame->addToolBar(QStringLiteral("bar"));
        bar->setObjectName(QStringLiteral("toolbar%1").arg(id));
        bar->addAction(QStringLiteral("x"));
    }
    for (int id : {314, 315, 316, 317, 318, 319, 320, 321}) {
        auto* pane = new QDockWidget(QStringLiteral("pane"), frame.get());
        pane->setObjectName(QStringLiteral("pane%1").arg(id));
        pane->setWidget(new QLabel(QStringLiteral("pane")));
        // Panes 314 to 317 start on the right, 318 to 321 on the left.
        frame->addDockWidget(id < 318 ? Qt::RightDockWidgetArea : Qt::LeftDockWidgetArea, pane);
    }
    frame->resize(800, 600);
    return frame;
}

} // namespace vfuzz
