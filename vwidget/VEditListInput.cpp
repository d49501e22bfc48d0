// The grid's keyboard and mouse: spreadsheet keys, typing into a cell, clicks, block selection by
// dragging with automatic scrolling.

#include "VEditList.h"

#include "VEditListRecord.h"
#include "VLCombo.h"
#include "VLEdit.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

namespace {

// The time between two scroll steps of one row while a drag is held outside the grid.
constexpr int kScrollPauseMs = 300;
constexpr int kScrollEarlyMs = 100;

} // namespace

// Finds the cell under a viewport point by testing the rows on screen and two more, for rows shown
// only in part. With top row 10, a page of 8 and 100 rows, it tests rows 10 to 20. An empty grid
// gives a last row of -1 and so no hit. On a miss, row and column keep the caller's values.
bool VEditList::CellAt(const QPoint& point, int* row, int* column)
{
    const Record& p = *m_p;
    const int top = TopRow();
    const int last = std::min(p.rows - 1, top + PageRows() + 2);
    for (int r = top; r <= last; ++r) {
        for (int c = 0; c < p.columns; ++c) {
            const CRect rect = CellRect(r, c);
            if (rect.PtInRect(CPoint(point.x(), point.y()))) {
                *row = r;
                *column = c;
                return true;
            }
        }
    }
    return false;
}

int VEditList::SrchPos(const CPoint& point, int& row, int& column)
{
    return CellAt(QPoint(point.x, point.y), &row, &column) ? 1 : 0;
}

// The draw mode of cell (0, 0) decides for the whole first column. Where this is true, clicks and
// drags in that column select whole rows, passed as column -1.
bool VEditList::IsFixedFirst(int column) { return column == 0 && GetItemDrawMode(0, 0) == 0; }

// Selects the rectangle between the cursor and the given cell, whichever corner each is. From a
// cursor at (5, 3), the cell (2, 4) gives rows 2 to 5 and columns 3 to 4. With addToDrag the rows
// are noted in dragRows, so that the next drag step can take them back.
void VEditList::SelectBlock(int row, int column, bool addToDrag)
{
    Record& p = *m_p;
    const int r0 = std::min(row, p.curRow), r1 = std::max(row, p.curRow);
    const int c0 = std::min(column, p.curCol), c1 = std::max(column, p.curCol);
    for (int r = r0; r <= r1; ++r) {
        for (int c = c0; c <= c1; ++c) SetSelect(r, c);
        if (addToDrag) p.dragRows.Add(r);
    }
}

// Bit 1 of keepSel is set only while the move runs, and the mask leaves the other bits alone.
// Clearing it afterwards keeps a later move without Shift from inheriting it.
void VEditList::KeepSelMove(bool shift, const std::function<void()>& move)
{
    if (shift) m_p->keepSel |= 1;
    move();
    m_p->keepSel &= static_cast<BYTE>(~1);
}

// ShowEdit has just filled the box with the cell's text. It is emptied here so that typing
// replaces the value, and the event that opened the box is passed on, so that its first character
// is not lost.
void VEditList::OpenEditorForTyping(QEvent* typed)
{
    VLEdit* edit = m_p->edit.data();
    if (!edit) return;
    edit->SetLastAccepted(CString(), 0, 0);
    edit->SetEditText(QString());
    if (typed) QCoreApplication::sendEvent(edit, typed);
}

bool VEditList::event(QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) {
            // Tab is taken here because QWidget's event handling would otherwise use it to change
            // the focus before keyPressEvent saw it.
            keyPressEvent(k);
            return true;
        }
    }
    if (e->type() == QEvent::ShortcutOverride) {
        // The grid's own keys come before any shortcut of the dialog or window.
        auto* k = static_cast<QKeyEvent*>(e);
        const int key = k->key();
        const bool ctrl = k->modifiers() & Qt::ControlModifier;
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Delete || key == Qt::Key_Insert ||
            (ctrl &&
             (key == Qt::Key_C || key == Qt::Key_V || key == Qt::Key_X || key == Qt::Key_A || key == Qt::Key_L))) {
            // Accepting the override makes Qt send the key to the grid as an ordinary key press
            // instead of firing the shortcut.
            e->accept();
            return true;
        }
    }
    return QTableView::event(e);
}

// Page keys go first to the edge of the rows in sight, and scroll only when the cursor is already
// there. With rows 20 to 29 in sight and the cursor on 25, Page Up goes to 20; pressed again, it
// scrolls by a page and goes to the new top row.
void VEditList::PageKey(int key, bool ctrl)
{
    Record& p = *m_p;
    if (p.rows <= 0) return;
    // A page is what the pane shows of the grid: a grid taller than its pane pages through the
    // rows in sight, and the pane stays put.
    int top = 0, page = 1;
    SightRows(&top, &page);
    if (key == Qt::Key_PageUp) {
        int target = 0;
        // With nothing to scroll, the cursor goes straight to the first row, and with Page Down to
        // the last.
        if (verticalScrollBar()->maximum() > 0) {
            if (p.curRow == top) {
                verticalScrollBar()->setValue(verticalScrollBar()->value() - page);
                // The scroll bar keeps its value within its range and may have moved less than a
                // page, so the rows in sight are read again.
                SightRows(&top, &page);
            }
            target = top;
        }
        SetCurPos(std::min(target, p.rows - 1), p.curCol);
        return;
    }
    if (key == Qt::Key_PageDown) {
        int target = p.rows - 1;
        if (verticalScrollBar()->maximum() > 0) {
            if (p.curRow == top + page - 1) {
                verticalScrollBar()->setValue(verticalScrollBar()->value() + page);
                SightRows(&top, &page);
            }
            target = top + page - 1;
        }
        // The page can reach past the last row when few rows are left.
        SetCurPos(std::min(target, p.rows - 1), p.curCol);
        return;
    }
    // Home and End: the first or last cell that is drawn, on the cursor's row or (Ctrl) the
    // first or last row.
    const int row = ctrl ? (key == Qt::Key_End ? p.rows - 1 : 0) : p.curRow;
    // Without a cursor, plain Home and End have no row to work on; with Ctrl they still do, as the
    // row is then the first or last.
    if (row < 0) return;
    const bool end = key == Qt::Key_End;
    int column = end ? p.columns - 1 : 0;
    for (int i = 0; i < p.columns; ++i) {
        const int c = end ? p.columns - 1 - i : i;
        // Cells of draw mode 0 are skipped. In a grid whose column 0 has that mode, Home goes to
        // column 1. If the whole row has it, the outermost column is taken.
        if (GetItemDrawMode(row, c) != 0) {
            column = c;
            break;
        }
    }
    SetCurPos(row, column);
}

// Handles keys in layers: fixed keys first, then Ctrl, Alt, F2, Space and last any printable
// character. The order matters, as Ctrl with a letter must return before the typing branch could
// open the edit box.
void VEditList::keyPressEvent(QKeyEvent* e)
{
    Record& p = *m_p;
    const int key = e->key();
    const bool shift = e->modifiers() & Qt::ShiftModifier;
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    const bool alt = e->modifiers() & Qt::AltModifier;
    e->accept();
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The owner hears of Return for the cell it was pressed on, before the cursor moves.
        // SetNextPos reads the cursor afresh, so it starts from wherever ReturnClick left it.
        ReturnClick(p.curRow, p.curCol);
        SetNextPos(1);
        if (p.endFlag) MoveDialogFocus(true);
        return;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: {
        // Shift+Tab may arrive as Backtab or as Tab with Shift, and both go back.
        const bool back = key == Qt::Key_Backtab || shift;
        if (p.edit && p.edit->isVisible()) {
            SetEditTab(back ? 1 : 0);
        } else if (p.combo && p.combo->isVisible()) {
            // The pick must be stored before the cursor leaves the cell.
            HideCombo();
            setFocus(Qt::OtherFocusReason);
            if (back)
                SetBackPos();
            else
                SetNextPos(0);
        } else if (parentWidget()) {
            if (back) {
                SetBackPos();
                // Only at the first or last position does Tab leave the grid; elsewhere it walks
                // through the editable cells.
                if (p.endFlag) MoveDialogFocus(false);
            } else {
                SetNextPos(0);
                if (p.endFlag) MoveDialogFocus(true);
            }
        }
        return;
    }
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_End:
    case Qt::Key_Home: PageKey(key, ctrl); return;
    // Left and Right use the same search as Tab, so they pass over cells that cannot be edited and
    // run on into the neighbouring row. They do not act on endFlag, so the focus stays in the
    // grid.
    case Qt::Key_Left: KeepSelMove(shift, [this] { SetBackPos(); }); return;
    case Qt::Key_Right: KeepSelMove(shift, [this] { SetNextPos(0); }); return;
    case Qt::Key_Up:
        KeepSelMove(shift, [this] {
            // On the first row, or without a cursor, Up does nothing.
            if (m_p->curRow > 0) SetCurPos(m_p->curRow - 1, m_p->curCol);
        });
        return;
    case Qt::Key_Down:
        KeepSelMove(shift, [this] {
            if (m_p->curRow >= 0 && m_p->curRow + 1 < m_p->rows) SetCurPos(m_p->curRow + 1, m_p->curCol);
        });
        return;
    // Shift+Insert, Ctrl+Insert and Shift+Delete are the older clipboard keys, next to Ctrl+V,
    // Ctrl+C and Ctrl+X below.
    case Qt::Key_Insert:
        if (shift)
            Paste();
        else if (ctrl)
            Copy();
        return;
    case Qt::Key_Delete:
        if (shift)
            Cut();
        else
            Delete();
        return;
    case Qt::Key_Escape: HideRefusal(); return;
    default: break;
    }
    if (ctrl) {
        switch (key) {
        case Qt::Key_C: Copy(); break;
        case Qt::Key_V: Paste(); break;
        case Qt::Key_X: Cut(); break;
        case Qt::Key_A:
            // A grid limited to one row ignores Ctrl+A.
            if (!p.single) SetSelect(-1, -1);
            break;
        case Qt::Key_L:
            if (IsDelete()) DeleteRec();
            break;
        default: break;
        }
        return;
    }
    if (alt) {
        // Ignoring the event passes it to the parent, so Alt combinations stay available to the
        // dialog.
        e->ignore();
        return;
    }
    if (key == Qt::Key_F2) {
        if (!hasFocus()) return;
        // F2 edits the existing text: the selection is dropped and the caret goes to the end, so
        // that typing adds to the value. A cell without an edit box gets its drop-down instead.
        if (ShowEdit(p.curRow, p.curCol)) {
            p.edit->deselect();
            p.edit->end(false);
        } else {
            ShowCombo(p.curRow, p.curCol);
        }
        return;
    }
    // Space has its own branch because it also opens a drop-down, which other characters do not.
    // In an edit cell it becomes the first character of the new text.
    if (key == Qt::Key_Space) {
        if (!hasFocus()) return;
        if (ShowEdit(p.curRow, p.curCol))
            OpenEditorForTyping(e);
        else
            ShowCombo(p.curRow, p.curCol);
        return;
    }
    const QString text = e->text();
    // Modifier keys carry no text, and control characters are not printable, so neither opens the
    // box.
    if (!text.isEmpty() && text.at(0).isPrint()) {
        if (hasFocus() && ShowEdit(p.curRow, p.curCol)) OpenEditorForTyping(e);
        return;
    }
    // The grid wants every key, so that Escape and the like never close its dialog by themselves.
}

// Releases stop here, so that the dialog does not see the end of a key press the grid has used.
void VEditList::keyReleaseEvent(QKeyEvent* e) { e->accept(); }

void VEditList::inputMethodEvent(QInputMethodEvent* e)
{
    // Japanese typed on a cell opens its edit box, which then takes the composition.
    const bool typing = !e->commitString().isEmpty() || !e->preeditString().isEmpty();
    // An event with neither committed nor composed text, such as a cancelled composition, does not
    // open the box.
    if (typing && hasFocus() && ShowEdit(m_p->curRow, m_p->curCol)) {
        OpenEditorForTyping(e);
        return;
    }
    e->accept();
}

// Starts a selection and records its kind in drag: 1 extends with Shift, 2 toggles with Ctrl, 3
// starts anew on another cell, and 4, or 5 in a single-row grid, is a press on the cursor's own
// cell. The last two can still become an edit on release or a block if the pointer moves. 0 means
// no drag.
void VEditList::mousePressEvent(QMouseEvent* e)
{
    Record& p = *m_p;
    const QPoint pos = e->position().toPoint();
    if (e->button() == Qt::RightButton) {
        // The right button only closes the editors here; its selection and RClick follow on
        // release.
        HideEdit();
        HideCombo();
        return;
    }
    if (e->button() != Qt::LeftButton) return;
    // Read before HideEdit and setFocus below can give the grid the focus. The release handler
    // needs to know whether this click was the one that brought it.
    p.focusedAtPress = hasFocus() ? 1 : 0;
    VEditListShared::lastPointerY = pos.y();
    p.dragRows.Clear();
    p.drag = 0;
    p.dragRow = p.dragCol = -1;
    // The editors close while the cursor is still on their cell, because their values are stored
    // there.
    HideEdit();
    HideCombo();
    int row = -1, column = -1;
    if (!CellAt(pos, &row, &column)) return;
    // A cell of edit mode -1 answers a single press as a double click and leaves cursor and
    // selection alone.
    if (GetItemEditMode(row, column) == -1) {
        LDblClick(row, column);
        return;
    }
    const bool shift = e->modifiers() & Qt::ShiftModifier;
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    const bool hasCursor = p.curRow >= 0 && p.curRow < p.rows;
    // In a single-row grid, Shift and Ctrl work only within the cursor's row; elsewhere the press
    // counts as a plain click.
    const bool allowed = hasCursor && (!p.single || row == p.curRow);
    const bool onCursor = row == p.curRow && column == p.curCol;
    if (shift && allowed) {
        if (IsFixedFirst(p.curCol) && IsFixedFirst(column)) {
            const int step = row >= p.curRow ? 1 : -1;
            // Whole rows are selected from the one next to the cursor up to the clicked one, in
            // either direction. From row 5, a click on row 3 selects 4 and 3; a click on row 5
            // itself selects nothing more.
            for (int r = p.curRow + step; r != row + step; r += step) SetSelect(r, -1);
        } else {
            SelectBlock(row, column, false);
        }
        p.drag = 1;
    } else if (ctrl && allowed) {
        if (!onCursor) {
            const int target = IsFixedFirst(column) ? -1 : column;
            if (IsSelect(row, target)) {
                ResetSelect(row, target);
            } else {
                SetSelect(row, target);
                const int old = p.curRow;
                p.curRow = row;
                p.curCol = column;
                // A column of -1 redraws the whole row, both where the cursor was and where it is
                // now.
                ReDraw(old, -1);
                ReDraw(row, -1);
            }
        }
        ChgItemFocus(p.curRow, p.curCol);
        p.drag = 2;
    } else {
        if (onCursor) {
            p.drag = p.single ? 5 : 4;
        } else {
            p.drag = 3;
            // The old row is noted first, because ResetSelect can drop the cursor.
            const int old = p.curRow;
            ResetSelect(-1, -1);
            p.curRow = row;
            p.curCol = column;
            SetSelect(row, IsFixedFirst(column) ? -1 : column);
            if (old >= 0) ReDraw(old, -1);
        }
        ChgItemFocus(p.curRow, p.curCol);
    }
    setFocus(Qt::MouseFocusReason);
    SetImmAssociateContext(p.curRow, p.curCol);
}

// One step of a drag, called for pointer moves and by the timer. It finds the cell under the
// pointer or, outside the pane, scrolls one row and takes the cell at the edge. Then it replaces
// the block of the step before with a new one from the cursor to that cell.
void VEditList::DragStep(const QPoint& point)
{
    Record& p = *m_p;
    if (p.drag == 0) return;
    p.lastDragPoint = point;
    int row = -1, column = -1;
    // The viewport test is needed because CellAt also tries rows just below the page, and a hit
    // there would keep the grid from scrolling.
    bool found = viewport()->rect().contains(point) && CellAt(point, &row, &column);
    if (!found) {
        const int h = RowHeight();
        const int top = 0;
        const int visible = std::max(0, std::min(p.rows - TopRow(), PageRows()));
        const int bottom = visible * h;
        const int half = p.rows > 0 ? h / 2 : 5;
        const int y = point.y();
        int searchY = y;
        bool scrolled = false;
        QScrollBar* bar = verticalScrollBar();
        // The grid scrolls only while the pointer rests or moves further out, not on its way back.
        // Equality has to count, since the timer repeats the step with an unchanged point.
        if (y < top && y <= VEditListShared::lastPointerY) {
            if (bar->value() > bar->minimum()) {
                bar->setValue(bar->value() - 1);
                scrolled = true;
            }
            searchY = top + half;
        } else if (y > bottom && y >= VEditListShared::lastPointerY) {
            if (bar->value() < bar->maximum()) {
                bar->setValue(bar->value() + 1);
                scrolled = true;
            }
            // The rows are counted again after the scroll. With 8 rows of height 20 in sight, the
            // search is made at y 150, the middle of the last one.
            const int shown = std::max(0, std::min(p.rows - TopRow(), PageRows()));
            searchY = shown * h - half;
        }
        // The inner maximum keeps the upper bound from falling below 1 in a very narrow pane, as
        // std::clamp needs ordered bounds.
        const int searchX = std::clamp(point.x(), 1, std::max(1, viewport()->width() - 2));
        if (scrolled) {
            viewport()->repaint();
            // The pause paces the scrolling while the pointer stays outside; it runs on a timer so
            // that the dialog keeps painting meanwhile.
            p.dragScroll.start(kScrollPauseMs);
        }
        VEditListShared::lastPointerY = y;
        found = CellAt(QPoint(searchX, searchY), &row, &column);
    } else {
        VEditListShared::lastPointerY = point.y();
    }
    if (!found) return;
    // A single-row grid keeps the drag on the cursor's row, so only the column can change.
    if (p.single) row = p.curRow;
    // Leaving the cell turns a press on the cursor into a new block. The old selection goes, and
    // with drag at 3 the release no longer opens an editor. The cursor is saved and put back
    // because ResetSelect can drop it.
    if ((p.drag == 4 || p.drag == 5) && (row != p.curRow || column != p.curCol)) {
        p.drag = 3;
        const int cr = p.curRow, cc = p.curCol;
        ResetSelect(-1, -1);
        p.curRow = cr;
        p.curCol = cc;
        SetSelect(cr, IsFixedFirst(cc) ? -1 : cc);
        ChgItemFocus(cr, cc);
        SetImmAssociateContext(cr, cc);
    }
    // Moves within one cell change nothing. The press sets both fields to -1, so the first step
    // always passes.
    if (row == p.dragRow && column == p.dragCol) return;
    const int cr = p.curRow, cc = p.curCol;
    // Taking back the last step's rows lets the block shrink. With the cursor on row 2, a drag to
    // row 6 and back to 4 clears rows 2 to 6 and then selects 2 to 4.
    for (int i = 0; i < p.dragRows.GetNum(); ++i) ResetSelect(static_cast<int>(p.dragRows.Get(i)), -1);
    p.dragRows.Clear();
    // Deselecting the last selected row drops the cursor; a drag keeps it.
    p.curRow = cr;
    p.curCol = cc;
    if (cr < 0) return;
    if (IsFixedFirst(cc) && IsFixedFirst(column)) {
        // The cursor's own row is included, since the step above may just have deselected it.
        for (int r = std::min(row, cr); r <= std::max(row, cr); ++r) {
            SetSelect(r, -1);
            p.dragRows.Add(r);
        }
    } else {
        SelectBlock(row, column, true);
    }
    p.dragRow = row;
    p.dragCol = column;
}

// Repeats the step at the last known point, so that scrolling goes on while the pointer rests
// outside. DragStep starts the timer again only when it has scrolled.
void VEditList::DragScrollTimeout()
{
    if (m_p->drag != 0) DragStep(m_p->lastDragPoint);
}

void VEditList::mouseMoveEvent(QMouseEvent* e)
{
    Record& p = *m_p;
    if (p.drag == 0 || !(e->buttons() & Qt::LeftButton)) return;
    // In the first 200 ms of a 300 ms pause, a move stops the timer and steps at once. In the last
    // 100 ms it only updates the point, which the timeout then uses.
    if (p.dragScroll.isActive()) {
        // Within the pause a move ends it early only while more than 100 ms of it remain.
        if (p.dragScroll.remainingTime() <= kScrollEarlyMs) {
            p.lastDragPoint = e->position().toPoint();
            return;
        }
        p.dragScroll.stop();
    }
    DragStep(e->position().toPoint());
}

void VEditList::mouseReleaseEvent(QMouseEvent* e)
{
    Record& p = *m_p;
    const QPoint pos = e->position().toPoint();
    if (e->button() == Qt::RightButton) {
        if (!hasFocus()) setFocus(Qt::MouseFocusReason);
        int row = -1, column = -1;
        if (!CellAt(pos, &row, &column)) return;
        // Cells with a negative edit mode report the click but take neither cursor nor selection.
        if (GetItemEditMode(row, column) < 0) {
            RClick(row, column);
            return;
        }
        // A right click on a row with a selection keeps it, so that RClick can act on all of it.
        // Elsewhere the clicked cell becomes the selection. The index is in range because CellAt
        // found the row.
        if (!p.selected[static_cast<size_t>(row)]) {
            ResetSelect(-1, -1);
            SetSelect(row, column);
        }
        const int old = p.curRow;
        p.curRow = row;
        p.curCol = column;
        ChgItemFocus(row, column);
        ReDraw(old, -1);
        ReDraw(row, -1);
        RClick(row, column);
        SetImmAssociateContext(row, column);
        return;
    }
    if (e->button() != Qt::LeftButton || p.drag == 0) return;
    int row = -1, column = -1;
    // A click opens the editor only if the grid already had the focus, the press was on the
    // cursor's cell, and the pointer was let go there without dragging away. The first click on a
    // cell therefore just moves the cursor.
    if (CellAt(pos, &row, &column) && p.focusedAtPress && (p.drag == 4 || p.drag == 5) && row == p.curRow &&
        column == p.curCol) {
        if (!ShowEdit(row, column)) ShowCombo(row, column);
    }
    // The drag state is cleared before LClick, so that whatever the owner does there finds no drag
    // in progress.
    p.drag = 0;
    p.dragRow = p.dragCol = -1;
    p.dragRows.Clear();
    p.dragScroll.stop();
    LClick(p.curRow, p.curCol);
}

void VEditList::mouseDoubleClickEvent(QMouseEvent* e)
{
    Record& p = *m_p;
    const QPoint pos = e->position().toPoint();
    int row = -1, column = -1;
    if (e->button() == Qt::LeftButton) {
        // Qt sends this event in place of the second press. With drag at 0, the release that
        // follows does nothing.
        p.drag = 0;
        p.dragRow = p.dragCol = -1;
        p.dragRows.Clear();
        p.dragScroll.stop();
        // The first click of the pair may already have opened an editor.
        HideEdit();
        HideCombo();
        // Cells of edit mode -1 are left out, as mousePressEvent has already called LDblClick for
        // them.
        if (CellAt(pos, &row, &column) && GetItemEditMode(row, column) >= 0) LDblClick(row, column);
    } else if (e->button() == Qt::RightButton) {
        if (CellAt(pos, &row, &column) && GetItemEditMode(row, column) >= 0) RDblClick(row, column);
    }
}

void VEditList::focusInEvent(QFocusEvent* e)
{
    // QFrame's handler is called by name to pass by the item view's own focus handling, which
    // works on its current index and not on this grid's cursor.
    QFrame::focusInEvent(e);
    // Reached by Tab: the cursor's cell comes into view, in the grid and in the form around it,
    // and no further.
    const Record& p = *m_p;
    if ((e->reason() == Qt::TabFocusReason || e->reason() == Qt::BacktabFocusReason) && p.curRow >= 0 &&
        p.curRow < p.rows)
        ScrollCellIntoView(p.curRow, p.curCol);
    // The input method is set for the cursor's cell whenever the focus arrives, and focusOutEvent
    // undoes it.
    SetImmAssociateContext(m_p->curRow, m_p->curCol);
    viewport()->update();
}

void VEditList::focusOutEvent(QFocusEvent* e)
{
    QFrame::focusOutEvent(e);
    // The focus went on past the grid and its boxes (another control, a tab, a dialog): the
    // refusal is over, and its note would lie over whatever comes there.
    QWidget* to = QApplication::focusWidget();
    // A popup takes the focus only for a while, so the note stays. It also stays when the focus
    // goes to the grid's own edit box or list.
    if (e->reason() != Qt::PopupFocusReason && !(to && (to == this || isAncestorOf(to)))) HideRefusal();
    ResetImmAssociateContext();
    viewport()->update();
}
