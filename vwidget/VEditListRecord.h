#pragma once
// The grid's own record and the flags that every grid of the library shares; seen only by the
// grid's sources.

#include "VBuffer.h"
#include "VEditList.h"

#include <QAbstractTableModel>
#include <QElapsedTimer>
#include <QLabel>
#include <QPoint>
#include <QPointer>
#include <QTimer>
#include <vector>

// The model only gives the table view its row and column counts and the header texts: the cells
// themselves are asked of the hooks when painted.
class VEditListModel : public QAbstractTableModel {
public:
    explicit VEditListModel(QObject* parent) : QAbstractTableModel(parent) {}
    int rowCount(const QModelIndex& parent = QModelIndex()) const override { return parent.isValid() ? 0 : rows; }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(titles.size());
    }
    QVariant data(const QModelIndex&, int) const override { return QVariant(); }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex&) const override { return Qt::ItemIsEnabled; }

    void InsertRow();
    // n rows at the end, told to the view at once.
    void InsertRows(int n);
    void RemoveRow();
    void InsertColumn(const CString& title, int format);
    void SetTitle(int column, const CString& title);

    int rows = 0;
    std::vector<CString> titles;
    std::vector<int> formats;
};

struct VEditList::Record {
    VEditListModel* model = nullptr; // owned by the view
    int columns = 0;
    int rows = 0;
    int maxRows = 0;
    int curRow = -1, curCol = -1;
    int single = 0;
    int fontHeight = -100;
    QPointer<VLEdit> edit;
    QPointer<VLCombo> combo;
    QPointer<VLCombo> comboOwnerDrawn;
    // Why the last entry was refused, under its cell.
    QPointer<QLabel> note;
    // While the note shows: the grid and the widgets it sits in, whose moving (a scrolled form, a
    // resized pane) would leave the note pointing at another place.
    std::vector<QPointer<QWidget>> noteWatched;
    // Where the cursor stood when the note came: the refused cell, or where a paste started.
    int noteRow = -1, noteCol = -1;
    // The reason of a refused text whose box closed as the focus left the grid, while the status
    // bar still tells it.
    CString droppedReason;
    int rowHeight = 0; // 0 until SetHeight: the font's
    int drag = 0;
    int dragRow = -1, dragCol = -1;
    VBuffer dragRows;
    int focusedAtPress = 0;
    int endFlag = 0;
    // Set when the user's typing or pasting stored a cell, until the owner clears it.
    int typed = 0;
    // Per column: the user dragged its width, which fitting then leaves alone.
    std::vector<char> userSized;
    bool imeDetached = false;
    BYTE keepSel = 0;
    COLORREF background = 0xFAF0E6;
    std::vector<char> selected;
    std::vector<std::vector<char>> marked;
    // The pause of automatic scrolling while dragging outside the rows.
    QTimer dragScroll;
    QElapsedTimer dragScrollClock;
    QPoint lastDragPoint;
};

// Shared by every grid (the user-interface thread only).
struct VEditListShared {
    // Cleared by the edit box's own keys, so that the focus loss they cause commits nothing.
    static int commitOnFocusLoss;
    // Cleared by the edit box's focus loss, so that a commit caused by leaving does not advance.
    static int advanceAfterCommit;
    // The pointer's height at the last left press or drag step.
    static int lastPointerY;
};
