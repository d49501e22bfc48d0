#pragma once
// The editable grid of the system's dialogs. It stores no cell data: values, limits, colours and
// permissions come from a derived class through the hooks below, and every change to the rows is
// reported through hooks so that the derived class moves its own data. Cells are edited in place
// (VLEdit, VLCombo), driven from the keyboard like a spreadsheet and exchanged with other programs
// as tab-separated clipboard text.

#include "CDC.h"
#include "CObject.h"
#include "CPoint.h"
#include "CRect.h"
#include "CString.h"
#include "CWnd.h"
#include "VTypes.h"

#include <QTableView>
#include <functional>
#include <memory>

class VLEdit;
class VLCombo;

// Column header formats of AddItem.
constexpr int LVCFMT_LEFT = 0x0000;
constexpr int LVCFMT_RIGHT = 0x0001;
constexpr int LVCFMT_CENTER = 0x0002;

// Jobs bracketed by VListJobStart / VListJobEnd.
enum : int {
    VLIST_JOB_CLEAR = 1,
    VLIST_JOB_COPY = 2,
    VLIST_JOB_PASTE = 3,
    VLIST_JOB_DELETE = 4,
    VLIST_JOB_INSERT = 5,
};

class VEditList : public QTableView, public CObject, public CWnd {
    Q_OBJECT
    V_DECLARE_DYNAMIC(VEditList)
public:
    explicit VEditList(QWidget* parent = nullptr);
    ~VEditList() override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

    // ---- rows and columns
    void SetMaxCnt(int count, int maximum);
    void SetCnt(int count);
    int GetCnt() const;
    int GetMax() const;
    void SetMax(int maximum);
    void AddItem(const CString& title, int width, int format);
    void ChgItemTitle(int column, const CString& title);
    void SetHeight(int height);
    void ReDraw(int row, int column);
    void ReDrawRec(int row);
    void ReDrawCol(int column);
    // The cell's rectangle in screen coordinates; 0 when the row is not visible.
    int GetRect(int row, int column, CRect& rect);

    // ---- selection and cursor
    void SetSingleSelect(int single);
    int GetSelectCnt() const;
    int GetSelect(int n, int* rows) const;
    int IsSelect(int row, int column) const;
    void SetSelect(int row, int column);
    void ResetSelect(int row, int column);
    void SetCurPos(int row, int column);
    void SetCurPos(int row);
    void SetCurTop();
    void SetCurLast();
    void GetCurPos(int* row, int* column) const;
    int GetCurRec() const;
    int GetCurCol() const;

    // 1 once the user's typing or pasting has stored a cell, until ResetTyped.
    int IsTyped() const;
    void ResetTyped();

    // Whatever an open in-cell edit box holds goes into its cell now, as leaving the cell would put
    // it: a command that reads the cells does not wait for the focus to move. 1 when a box was
    // open.
    int TakeEditor();
    // An entry picked in the cell's drop-down goes into the cell at once; the list stays open.
    void TakeComboPick(int row, int column, int entry);

    // ---- column widths
    // Widens every column the user has not sized to what its title and the texts of its rows
    // need; a column is never narrowed.
    void FitColumnsToContents();
    // 1 when the user dragged the column's width.
    int IsColumnUserSized(int column) const;
    void SetColumnUserSized(int column, int sized);

    // ---- row and clipboard jobs
    void InsertRec(int count);
    void DeleteRec();
    void Delete();
    void Cut();
    void Copy();
    void Paste();

    // ---- hooks, in this order; the bodies are the grid's defaults
    virtual int GetBackColor(int index, COLORREF* colour);
    virtual int GetItemDrawMode(int row, int column);
    virtual int GetItemEditMode(int row, int column);
    virtual int GetImmAssociateContextMode(int row, int column);
    virtual int GetItemPosMode(int row, int column);
    virtual int GetItemFontColor(int row, int column, COLORREF* colour);
    virtual int GetItemBackColor(int row, int column, COLORREF* colour);
    virtual void GetItemTextMinMax(int row, int column, int& maxLength);
    // 1 when a text cell holds a number that its owner parses: typing and pasting take only what a
    // number can hold (digits, one leading sign, one point).
    virtual int IsItemTextNumber(int row, int column);
    // 1 when a text cell holds a station that its owner reads (a number, or whole stations, "+"
    // and the distance beyond them): typing and pasting take only that form, as a number cell's.
    virtual int IsItemTextStation(int row, int column);
    // A pasted text that a number cell cannot take; the cell keeps its value. By default the
    // grid says so under the cell (ShowRefusal).
    virtual void ItemTextRefused(int row, int column, const CString& text);
    // A typed text that is not a number in the cell's form (or an empty one over a value): the
    // cell keeps its value and the edit box the text, for correction.
    virtual void ItemTypedRefused(int row, int column, const CString& text);
    // 1 when a number text cell may take a well-formed number; 0 refuses it (the owner says why,
    // with ShowRefusal).
    virtual int IsItemTextAllowed(int row, int column, const CString& text);
    // Why the cell refused an entry, whole, in a note just under the cell (on the grid's window,
    // so that a short grid or a narrow pane never cuts it) and on the status bar. The note goes
    // with the refusal: when the text is changed, the box is closed (Escape) or a value taken, the
    // cursor leaves the cell, the focus leaves the grid (another control, another tab, a dialog),
    // or the cell moves on the window (a scrolled form, a resized pane).
    void ShowRefusal(int row, int column, const CString& message);
    void HideRefusal();
    // The cell's box closed on a text it refused, the cell back at its value: the focus went on
    // past the grid, and a text left in a box no one sees could only be taken for entered. The
    // reason stays on the status bar until the grid is next used.
    void DropRefusedEdit();
    // The reason the note shows; empty while none is shown.
    CString GetRefusal() const;
    // The note itself (null before the first refusal), for tests.
    QWidget* RefusalNote() const;
    virtual int SetItemText(int row, int column, const CString& text);
    virtual void GetItemText(int row, int column, CString& text);
    virtual void GetItemIntMinMax(int row, int column, int& minimum, int& maximum);
    virtual int SetItemInt(int row, int column, int value);
    virtual void GetItemInt(int row, int column, int& value);
    virtual void GetItemDblMinMax(int row, int column, double& minimum, double& maximum, int& digits, int& round);
    virtual int SetItemDbl(int row, int column, const double& value);
    virtual void GetItemDbl(int row, int column, double& value);
    virtual void GetItemAngMinMax(int row, int column, int& display, int& round);
    virtual int SetItemAng(int row, int column, const double& radians);
    virtual void GetItemAng(int row, int column, double& radians);
    virtual void UserDraw(int row, int column, CDC& dc, const CRect& rect);
    virtual int GetItemSelModeNum(int row, int column);
    virtual int GetItemSelModeWidth0(int row, int column);
    virtual int GetItemSelModeWidth(int row, int column);
    virtual int SetItemSelIdx(int row, int column, int entry);
    virtual void GetItemSelIdx(int row, int column, int& entry);
    virtual void GetItemSelModeString(int row, int column, int entry, CString& text);
    virtual void ItemSelUserDraw(int row, int column, int entry, CDC& dc, const CRect& rect);
    virtual void ChgItemFocus(int row, int column);
    virtual void TClick(int column);
    virtual void LClick(int row, int column);
    virtual void LDblClick(int row, int column);
    virtual void RClick(int row, int column);
    virtual void RDblClick(int row, int column);
    virtual void ReturnClick(int row, int column);
    virtual void ChgSelect(int row, int selected);
    virtual void InitRec(int row);
    virtual void InitCol(int row, int column);
    virtual void MoveRec(int to, int from);
    virtual int AddRec(int count);
    virtual int InsRec(int row, int count);
    virtual int DelRec(int row, int count);
    virtual int IsInsert();
    virtual int IsDelete();
    virtual int IsClipboard();
    virtual int IsMove();
    virtual void SetClipboardData();
    virtual void GetClipboardData();
    virtual void GetClipboardItem(int row, int column, CString& text);
    virtual void SetClipboardItem(int row, int column, const CString& text);
    virtual void VListJobStart(int job);
    virtual void VListJobEnd(int job);

    // Paints one row, cell by cell, then the cursor frame.
    virtual void DrawItem(CDC& dc, int row);

    // Where the keyboard is in the grid, in the grid's coordinates: the cursor's cell, or without
    // a cursor the column titles and the first row, which is what a pane scrolled to the grid
    // needs to show of it.
    QRect KeyboardPlace() const;

    // The in-cell editors, for tests and for derived classes that look at them (null before use).
    VLEdit* GetEditBox() const;
    VLCombo* GetComboBox(int ownerDrawn) const;

protected:
    friend class VLEdit;
    friend class VLCombo;

    int ShowEdit(int row, int column);
    void HideEdit();
    int ShowCombo(int row, int column);
    void HideCombo();
    int GetItemAllText(int row, int column, CString& text);
    int SetEditReturn();
    int SetEditTab(int direction);
    int SetComboReturn();
    int SetComboTab(int back);
    void SetNextPos(int add);
    void SetBackPos();
    int SrchPos(const CPoint& point, int& row, int& column);
    int IsPosInArea(int row);
    // The pointer's position in client coordinates.
    void GetCurPos(CPoint* point) const;
    int GetRecBuffSize();
    void SetImmAssociateContext(int row, int column);
    void ResetImmAssociateContext();

    // ---- Qt's side
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    // The rows scroll on until the last one stands at the foot of what the pane shows of the
    // grid, also where that is above the foot of the grid itself; the columns likewise to its
    // right edge.
    void updateGeometries() override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    struct Record;
    std::unique_ptr<Record> m_p;

    // Rows of the list itself; no hook is called.
    void AppendRow();
    void RemoveLastRow();
    void EnsureOneRow();
    // The cell's rectangle in client coordinates, also for rows off the page.
    CRect CellRect(int row, int column) const;
    int TopRow() const;
    int PageRows() const;
    int RowHeight() const;
    bool IsFixedFirst(int column);
    bool CellAt(const QPoint& point, int* row, int* column);
    void SelectBlock(int row, int column, bool addToDrag);
    void MoveDialogFocus(bool next);
    void FocusGrid();
    void KeepSelMove(bool shift, const std::function<void()>& move);
    void OpenEditorForTyping(QEvent* typed);
    void DragStep(const QPoint& point);
    void DragScrollTimeout();
    // PageUp, PageDown, Home and End.
    void PageKey(int key, bool ctrl);
    // The cell scrolled into the grid's view, and into that of every scroll area around the grid.
    void ScrollCellIntoView(int row, int column);
    // What the scroll areas around the grid (a pane smaller than its form) show of its view, in
    // the view's coordinates: the whole view where nothing around it scrolls.
    QRect SightRect() const;
    // The rows that the scroll areas around the grid (a pane smaller than its form) show whole,
    // as slots from the top row of the grid's view; false when they show not one.
    bool SightSlots(int* first, int* last) const;
    // The first row in sight and how many are, the grid's own page where none is.
    void SightRows(int* top, int* count) const;
    void DrawGridLines(CDC& dc);
    void PasteText(const CString& text);
    // false when the cell refused the text (the owner was not asked); result: the owner's answer.
    bool CommitEditText(int* result);
    void SelectFont(CDC& dc);
};
