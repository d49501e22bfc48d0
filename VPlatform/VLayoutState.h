#pragma once
// A stored layout of a main window's bars and panes (the bytes of QMainWindow::saveState) read
// without Qt's reader: Qt takes any well-formed state and indexes its tables with what the bytes
// say, and a state naming panes the window no longer has leaves places for them in its layout.
// The frame restores a stored layout only once this reading says it fits the window as it is.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

// A pane or bar a layout names, as it was when the layout was stored (floating: panes only).
struct VLayoutStateItem {
    QString name;
    bool visible = false;
    bool floating = false;
};

// What a stored layout holds, in the order it names them.
struct VLayoutStateNames {
    std::vector<VLayoutStateItem> panes;
    std::vector<VLayoutStateItem> bars;
};

// Reads the whole state of the given version: true when it holds the panes' and the bars'
// sections, every byte belongs to a section Qt writes and every count, area, corner, orientation
// and length lies in its range; out (may be null) then holds the named panes and bars. False for
// truncated, garbled or foreign bytes.
bool VReadLayoutState(const QByteArray& state, VLayoutStateNames* out, int version = 0);

// True when the state reads whole (VReadLayoutState) and names each of its panes and bars once,
// every one of them among those the window has now.
bool VLayoutStateFits(const QByteArray& state, const QStringList& panes, const QStringList& bars, int version = 0);
