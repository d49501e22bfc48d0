/*
 * Runs a grid of rows and columns on top of a table view that only lays out and scrolls. The
 * grid's record holds row count, selection, cell marks and cursor; the model is told of each
 * change in size so that the view follows. Cell contents stay with the derived class and are
 * reached through hooks, whose plain defaults stand here. SetCurPos is the centre of control: it
 * settles the selection, closes an editor left open, scrolls, then calls the focus hook and sets
 * the input method. Refused input is explained in a note on the window, shared by the window's
 * grids.
 */
#include "VEditList.h"

#include "VEditListRecord.h"
#include "VInputRule.h"
#include "VLCombo.h"
#include "VLEdit.h"
#include "VTextCodec.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHeaderView>
#include <QInputMethod>
#include <QLabel>
#include <QMainWindow>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>

#include <algorithm>

V_IMPLEMENT_DYNAMIC(VEditList, CObject)

int VEditListShared::commitOnFocusLoss = 1;
int VEditListShared::advanceAfterCommit = 1;
int VEditListShared::lastPointerY = 0;

namespace {

// The refusal note of a window, and the grid it speaks for.
constexpr const char* kNoteName = "VEditListRefusal";
constexpr const char* kNoteOwner = "vEditListNoteOwner";

// The note carries the address of the grid it speaks for as a number. The address is only compared
// and never followed, so it does no harm if that grid is gone.
bool Owns(const QLabel* note, const VEditList* list)
{
    return note && note->property(kNoteOwner).value<quintptr>() == reinterpret_cast<quintptr>(list);
}

} // namespace

// ---------------------------------------------------------------- model

QVariant VEditListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= static_cast<int>(titles.size())) return QVariant();
    if (role == Qt::DisplayRole) return VToQString(titles[static_cast<size_t>(section)]);
    if (role == Qt::TextAlignmentRole) {
        // The low two bits hold the alignment, other format bits are ignored, and what is neither
        // right nor centred counts as left.
        const int f = formats[static_cast<size_t>(section)] & 3;
        const Qt::Alignment h = f == LVCFMT_RIGHT    ? Qt::AlignRight
                                : f == LVCFMT_CENTER ? Qt::AlignHCenter
                                                     : Qt::AlignLeft;
        return QVariant::fromValue(static_cast<int>(h | Qt::AlignVCenter));
    }
    return QVariant();
}

// The count has to change between the begin and end calls, because Qt's views take over the new
// size when the insertion ends. The new row always comes last; InsRec moves the contents to make
// it look inserted elsewhere.
void VEditListModel::InsertRow()
{
    beginInsertRows(QModelIndex(), rows, rows);
    ++rows;
    endInsertRows();
}

void VEditListModel::InsertRows(int n)
{
    if (n <= 0) return;
    // Both ends of the range are inside it: 3 rows added to 5 are the rows 5 to 7.
    beginInsertRows(QModelIndex(), rows, rows + n - 1);
    rows += n;
    endInsertRows();
}

void VEditListModel::RemoveRow()
{
    if (rows <= 0) return;
    beginRemoveRows(QModelIndex(), rows - 1, rows - 1);
    --rows;
    endRemoveRows();
}

void VEditListModel::InsertColumn(const CString& title, int format)
{
    const int n = static_cast<int>(titles.size());
    beginInsertColumns(QModelIndex(), n, n);
    titles.push_back(title);
    formats.push_back(format);
    endInsertColumns();
}

// The column is not checked here; ChgItemTitle does that before it calls.
void VEditListModel::SetTitle(int column, const CString& title)
{
    titles[static_cast<size_t>(column)] = title;
    Q_EMIT headerDataChanged(Qt::Horizontal, column, column);
}

// ---------------------------------------------------------------- construction

VEditList::VEditList(QWidget* parent) : QTableView(parent), CWnd(this), m_p(std::make_unique<Record>())
{
    m_p->model = new VEditListModel(this);
    setModel(m_p->model);
    // The grid keeps its own cursor, selection and editors; the view only lays out and scrolls.
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    setDragEnabled(false);
    setAutoScroll(false);
    setShowGrid(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    // A click gives the focus in the press handler itself, which must know whether it had it.
    setFocusPolicy(Qt::TabFocus);
    // Scrolling by whole rows makes the value of the vertical scroll bar the number of the top
    // row, which TopRow and ScrollCellIntoView rely on.
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    verticalHeader()->hide();
    // Without this the style's own minimum would hold back the small heights that SetHeight
    // accepts.
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setStretchLastSection(false);
    // Zero lets a column have no width at all, which is how one is hidden.
    horizontalHeader()->setMinimumSectionSize(0);
    setAttribute(Qt::WA_InputMethodEnabled, true);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        if (column >= 0 && column < m_p->columns) TClick(column);
    });
    // A width changed while a button is held is the user's drag; the program's own changes come
    // without one.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column, int, int) {
        if (QGuiApplication::mouseButtons() != Qt::NoButton) SetColumnUserSized(column, 1);
    });
    m_p->dragScroll.setSingleShot(true);
    // The grid's child, by name, so that whether a drag still scrolls can be seen from outside.
    m_p->dragScroll.setParent(this);
    m_p->dragScroll.setObjectName(QStringLiteral("dragScroll"));
    connect(&m_p->dragScroll, &QTimer::timeout, this, [this] { DragScrollTimeout(); });
}

VEditList::~VEditList()
{
    // The note sits on the window, which may outlive the grid.
    if (Owns(m_p->note.data(), this)) delete m_p->note.data();
    m_p->dragScroll.stop();
    m_p->dragRows.Clear();
}

VLEdit* VEditList::GetEditBox() const { return m_p->edit.data(); }
VLCombo* VEditList::GetComboBox(int ownerDrawn) const
{
    return ownerDrawn ? m_p->comboOwnerDrawn.data() : m_p->combo.data();
}

// ---------------------------------------------------------------- rows and columns

void VEditList::AppendRow()
{
    // Row count, selection flags and cell marks must stay the same length. All three are brought
    // up to date before the model tells the view, which may ask for the new row at once.
    Record& p = *m_p;
    p.selected.push_back(0);
    p.marked.emplace_back(static_cast<size_t>(p.columns), 0);
    ++p.rows;
    p.model->InsertRow();
}

void VEditList::RemoveLastRow()
{
    Record& p = *m_p;
    if (p.rows <= 0) return;
    --p.rows;
    p.selected.pop_back();
    p.marked.pop_back();
    p.model->RemoveRow();
    if (p.curRow >= p.rows) {
        // The cursor's row is gone; an open editor must not commit into it.
        p.curRow = p.curCol = -1;
    }
}

// A grid with a positive limit is never left without a row to type in. One without a limit (-1),
// or with a limit of 0, may be empty.
void VEditList::EnsureOneRow()
{
    Record& p = *m_p;
    if (p.maxRows != -1 && p.rows == 0 && p.maxRows > 0) {
        AppendRow();
        InitRec(0);
    }
}

void VEditList::SetMaxCnt(int count, int maximum)
{
    Record& p = *m_p;
    p.maxRows = maximum;
    if (count >= p.rows) {
        // Thousands of rows (a large point table) go to the view in one step, not row by row.
        int target = count;
        // The limit holds back growth but removes no row already there. With 5 rows, a count of 20
        // and a limit of 10 the target is 10; with 12 rows it stays 12 and nothing is added. Rows
        // added here get no InitRec call, unlike those of AddRec.
        if (maximum != -1) target = std::max(p.rows, std::min(count, GetMax()));
        const int add = target - p.rows;
        if (add > 0) {
            p.selected.resize(p.selected.size() + static_cast<size_t>(add), 0);
            p.marked.resize(p.marked.size() + static_cast<size_t>(add),
                            std::vector<char>(static_cast<size_t>(p.columns), 0));
            p.rows = target;
            p.model->InsertRows(add);
        }
    } else {
        while (p.rows > count) RemoveLastRow();
    }
    EnsureOneRow();
    // The colour is set first because the hook may leave it untouched, as the base one does.
    COLORREF colour = 0xFAF0E6;
    GetBackColor(0, &colour);
    p.background = colour;
    viewport()->update();
}

void VEditList::SetCnt(int count)
{
    if (count != m_p->rows) SetMaxCnt(count, m_p->maxRows);
}

int VEditList::GetCnt() const { return m_p->rows; }
// Without a limit this answers the present row count. AddRec and InsRec compare with it and so add
// nothing to such a grid, which grows through SetMaxCnt.
int VEditList::GetMax() const { return m_p->maxRows == -1 ? m_p->rows : m_p->maxRows; }
void VEditList::SetMax(int maximum) { m_p->maxRows = maximum; }

void VEditList::AddItem(const CString& title, int width, int format)
{
    Record& p = *m_p;
    const int column = p.columns;
    ++p.columns;
    // The marks of the existing rows are widened first, so that a row never has fewer marks than
    // the grid has columns. The width can be set only after the model has the column, since the
    // header has no section for it before.
    for (auto& row : p.marked) row.resize(static_cast<size_t>(p.columns), 0);
    p.model->InsertColumn(title, format);
    setColumnWidth(column, width);
}

int VEditList::IsColumnUserSized(int column) const
{
    // The flags are stored only once a column has been sized, so the list may be shorter than the
    // number of columns; a column beyond its end counts as not sized by the user.
    const auto& sized = m_p->userSized;
    return column >= 0 && static_cast<size_t>(column) < sized.size() && sized[static_cast<size_t>(column)] ? 1 : 0;
}

void VEditList::SetColumnUserSized(int column, int sized)
{
    if (column < 0 || column >= m_p->columns) return;
    auto& flags = m_p->userSized;
    if (flags.size() < static_cast<size_t>(m_p->columns)) flags.resize(static_cast<size_t>(m_p->columns), 0);
    flags[static_cast<size_t>(column)] = sized ? 1 : 0;
}

void VEditList::FitColumnsToContents()
{
    Record& p = *m_p;
    // The texts of a long list are alike; its first rows tell the width without measuring all.
    constexpr int kRowsMeasured = 1000;
    const QFontMetrics cells(font());
    const QFontMetrics titles(horizontalHeader()->font());
    const int titleMargin =
        2 * horizontalHeader()->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, horizontalHeader()) + 4;
    // A cell's text sits inside a two-pixel inset on either side of its one-pixel border.
    constexpr int kCellMargin = 8;
    const int rows = std::min(p.rows, kRowsMeasured);
    for (int c = 0; c < p.columns; ++c) {
        // A hidden column (width 0) stays hidden.
        if (IsColumnUserSized(c) || columnWidth(c) <= 0) continue;
        const CString& title = p.model->titles[static_cast<size_t>(c)];
        int need = 0;
        for (const QString& line : VToQString(title).split(QLatin1Char('\n')))
            need = std::max(need, titles.horizontalAdvance(line) + titleMargin);
        CString text;
        for (int r = 0; r < rows; ++r) {
            // Cells with a draw mode above 4 are left out, as their text does not tell the width
            // they need.
            if (GetItemDrawMode(r, c) > 4) continue;
            GetItemAllText(r, c, text);
            if (!text.IsEmpty()) need = std::max(need, cells.horizontalAdvance(VToQString(text)) + kCellMargin);
        }
        // Columns only grow here. One that is already wider than its contents keeps its width.
        if (need > columnWidth(c)) setColumnWidth(c, need);
    }
}

void VEditList::ChgItemTitle(int column, const CString& title)
{
    if (column < 0 || column >= m_p->columns) return;
    m_p->model->SetTitle(column, VCutText(title, 255));
    horizontalHeader()->viewport()->update();
}

void VEditList::SetHeight(int height)
{
    if (height < 1) return;
    m_p->rowHeight = height;
    verticalHeader()->setDefaultSectionSize(height);
    viewport()->update();
}

int VEditList::RowHeight() const
{
    const int h = verticalHeader()->defaultSectionSize();
    return h > 0 ? h : 1;
}

int VEditList::TopRow() const
{
    if (m_p->rows <= 0) return 0;
    const int top = verticalScrollBar()->value();
    return std::clamp(top, 0, m_p->rows - 1);
}

// Counts whole rows only: a height of 105 with rows of 20 gives 5, and the quarter row below is
// left out. At least 1 is answered, so that paging always moves.
int VEditList::PageRows() const { return std::max(1, viewport()->height() / RowHeight()); }

CRect VEditList::CellRect(int row, int column) const
{
    // The place is relative to the top row: with row 5 on top and a height of 20, row 7 lies at 40
    // to 60. Rows scrolled out above get negative values, and a column outside the grid gives a
    // rectangle of no width.
    const int h = RowHeight();
    const int y = (row - TopRow()) * h;
    int x = 0, w = 0;
    if (column >= 0 && column < m_p->columns) {
        x = columnViewportPosition(column);
        w = columnWidth(column);
    }
    return CRect(x, y, x + w, y + h);
}

int VEditList::IsPosInArea(int row)
{
    const int top = TopRow();
    return row >= top && row < top + PageRows() ? 1 : 0;
}

void VEditList::ReDraw(int row, int column)
{
    if (row < 0 || row >= m_p->rows) return;
    const int top = TopRow();
    // One row more than PageRows is let through, because the row cut off by the lower edge is on
    // screen too. IsPosInArea leaves that row out, as it asks for rows seen whole.
    if (row < top || row > top + PageRows()) return;
    CRect r = column == -1 ? CRect(0, CellRect(row, 0).top, viewport()->width(), CellRect(row, 0).bottom)
                           : CellRect(row, column);
    if (column != -1) r.InflateRect(1, 1);
    viewport()->update(QRect(r.left, r.top, r.Width() + 1, r.Height() + 1));
}

void VEditList::ReDrawRec(int row)
{
    const int top = TopRow();
    // Everything from the row down is painted again, as after an insertion or deletion all rows
    // below have moved. A row above the view starts the area at the top row, and two rows more
    // than a page cover the cut-off one at the bottom.
    const int from = std::max(row, top);
    const int y = (from - top) * RowHeight();
    const int bottom = (PageRows() + 2) * RowHeight();
    if (y > bottom) return;
    viewport()->update(QRect(0, y, viewport()->width(), bottom - y + 1));
}

void VEditList::ReDrawCol(int column)
{
    if (column < 0 || column >= m_p->columns) return;
    CRect r = CellRect(TopRow(), column);
    r.InflateRect(1, 1);
    viewport()->update(QRect(r.left, 0, r.Width() + 1, viewport()->height()));
}

int VEditList::GetRect(int row, int column, CRect& rect)
{
    if (row < 0 || row >= m_p->rows) return 0;
    const int top = TopRow();
    if (row < top || row > top + PageRows()) return 0;
    CRect r = CellRect(row, column);
    if (column <= 0) r.left = CellRect(row, 0).left;
    // The answer is in screen coordinates, unlike that of CellRect. For a row out of view the
    // result is 0 and the rectangle stays as the caller had it.
    const QPoint tl = viewport()->mapToGlobal(QPoint(r.left, r.top));
    rect = CRect(tl.x(), tl.y(), tl.x() + r.Width(), tl.y() + r.Height());
    return 1;
}

// ---------------------------------------------------------------- selection and cursor

void VEditList::SetSingleSelect(int single)
{
    Record& p = *m_p;
    if ((single != 0) == (p.single != 0)) return;
    // The cursor is noted first because ResetSelect for all rows also takes the cursor away;
    // SetCurPos then puts it back under the new rule.
    const int row = p.curRow, column = p.curCol;
    ResetSelect(-1, -1);
    p.single = single != 0;
    if (row >= 0) SetCurPos(row, column);
}

int VEditList::GetSelectCnt() const
{
    return static_cast<int>(std::count(m_p->selected.begin(), m_p->selected.end(), 1));
}

// Fills in the selected rows from top to bottom, at most n of them, so the array must have room
// for n. The result only says whether there was one; the number comes from GetSelectCnt.
int VEditList::GetSelect(int n, int* rows) const
{
    int k = 0;
    for (int r = 0; r < m_p->rows && k < n; ++r)
        if (m_p->selected[static_cast<size_t>(r)]) rows[k++] = r;
    return k > 0 ? 1 : 0;
}

int VEditList::IsSelect(int row, int column) const
{
    const Record& p = *m_p;
    if (row < 0 || row >= p.rows) return 0;
    // A column outside the grid, such as -1, asks about the row as a whole. A row counts as
    // selected as soon as one of its cells has been marked.
    if (column >= 0 && column < p.columns) return p.marked[static_cast<size_t>(row)][static_cast<size_t>(column)];
    return p.selected[static_cast<size_t>(row)];
}

void VEditList::SetSelect(int row, int column)
{
    Record& p = *m_p;
    const bool whole = column < 0 || column >= p.columns;
    if (row == -1) {
        // Selecting all rows is refused where only one may be selected, and has nothing to do in
        // an empty grid.
        if (p.single || p.rows == 0) return;
        for (int r = 0; r < p.rows; ++r) SetSelect(r, column);
        return;
    }
    if (row < 0 || row >= p.rows) return;
    if (p.single && p.curRow >= 0 && p.curRow != row) {
        // Clearing the only selected row makes ResetSelect drop the cursor as well. The column is
        // kept beforehand and the cursor set again on the new row, so that the caller still finds
        // one.
        const int keepColumn = p.curCol;
        ResetSelect(p.curRow, -1);
        p.curRow = row;
        p.curCol = keepColumn;
    }
    auto& marks = p.marked[static_cast<size_t>(row)];
    if (whole)
        std::fill(marks.begin(), marks.end(), 1);
    else
        marks[static_cast<size_t>(column)] = 1;
    p.selected[static_cast<size_t>(row)] = 1;
    ReDraw(row, -1);
    ChgSelect(row, 1);
}

void VEditList::ResetSelect(int row, int column)
{
    Record& p = *m_p;
    const bool whole = column < 0 || column >= p.columns;
    if (row == -1) {
        p.curRow = p.curCol = -1;
        for (int r = 0; r < p.rows; ++r) {
            if (!p.selected[static_cast<size_t>(r)]) continue;
            auto& marks = p.marked[static_cast<size_t>(r)];
            if (whole) {
                std::fill(marks.begin(), marks.end(), 0);
                p.selected[static_cast<size_t>(r)] = 0;
                ReDraw(r, -1);
                ChgSelect(r, 0);
            } else {
                // Taking away a single column's mark leaves the row selected, even when it was the
                // last mark in it. Only a reset of the whole row ends the selection and calls
                // ChgSelect.
                marks[static_cast<size_t>(column)] = 0;
            }
        }
        return;
    }
    if (row < 0 || row >= p.rows || !p.selected[static_cast<size_t>(row)]) return;
    auto& marks = p.marked[static_cast<size_t>(row)];
    if (!whole) {
        marks[static_cast<size_t>(column)] = 0;
        ReDraw(row, -1);
        return;
    }
    std::fill(marks.begin(), marks.end(), 0);
    p.selected[static_cast<size_t>(row)] = 0;
    // With the last selected row the cursor goes too; while another row is still selected it stays
    // where it is.
    if (GetSelectCnt() == 0) p.curRow = p.curCol = -1;
    ReDraw(row, -1);
    ChgSelect(row, 0);
}

void VEditList::SetCurPos(int row, int column)
{
    Record& p = *m_p;
    if ((p.keepSel & 1) && !p.single) {
        for (int r = 0; r < p.rows; ++r)
            if (p.selected[static_cast<size_t>(r)]) SetSelect(r, -1);
    } else {
        // This takes away the cursor along with the selection, so a row outside the grid, such as
        // -1, leaves the grid without either. In the keeping mode above, the selected rows are
        // marked over their full width instead.
        ResetSelect(-1, -1);
    }
    if (row < 0 || row >= p.rows) return;
    // A box left open on another cell (a refused text) must not take keys meant for this one.
    VLEdit* edit = p.edit.data();
    if (edit && edit->isVisible() && (row != p.curRow || column != p.curCol)) {
        // Hiding the box takes its focus, which would commit its text. The switch is shared by all
        // grids, so it is off only for this one call and must be put back at once.
        VEditListShared::commitOnFocusLoss = 0;
        HideEdit();
        VEditListShared::commitOnFocusLoss = 1;
    }
    // The refusal was the cursor's cell's, or that of a paste from it: the cursor moves on.
    if (row != p.noteRow || column != p.noteCol) HideRefusal();
    const int oldRow = p.curRow;
    p.curRow = row;
    p.curCol = column;
    SetSelect(row, column);
    if (oldRow >= 0 && oldRow != row) ReDraw(oldRow, -1);
    // The cell is brought into view before the hook runs, so that a derived class that opens
    // something at the cell finds it in its final place.
    ScrollCellIntoView(row, column);
    ChgItemFocus(row, column);
    SetImmAssociateContext(row, column);
}

QRect VEditList::SightRect() const
{
    QRect sight = viewport()->rect();
    for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
        auto* area = qobject_cast<QScrollArea*>(w);
        // Only a scroll area that holds the grid inside its scrolled widget can cut it off. Each
        // one found on the way up narrows the rectangle further, and it ends up empty if nothing
        // of the grid shows.
        if (!area || !area->widget() || !area->widget()->isAncestorOf(this)) continue;
        sight &= QRect(viewport()->mapFrom(area->viewport(), QPoint(0, 0)), area->viewport()->size());
    }
    return sight;
}

bool VEditList::SightSlots(int* first, int* last) const
{
    // Slots are counted from the top of the viewport, and only rows seen whole count. With a
    // height of 20 and a sight from 30 to 129, the first is (30 + 19) / 20 = 2 and the last is 130
    // / 20 - 1 = 5, which covers 40 to 119. If no whole row fits, the answer is false.
    const QRect sight = SightRect();
    const int h = RowHeight();
    if (sight.isEmpty()) return false;
    *first = (sight.top() + h - 1) / h;
    *last = (sight.bottom() + 1) / h - 1;
    return *last >= *first;
}

void VEditList::SightRows(int* top, int* count) const
{
    int first = 0, last = PageRows() - 1;
    // SightSlots may have written its values before it answers false, so the full page is set
    // again here.
    if (!SightSlots(&first, &last)) {
        first = 0;
        last = PageRows() - 1;
    }
    *top = TopRow() + first;
    *count = last - first + 1;
}

QRect VEditList::KeyboardPlace() const
{
    const Record& p = *m_p;
    const QPoint view = viewport()->mapTo(this, QPoint(0, 0));
    if (p.curRow >= 0 && p.curRow < p.rows) {
        const CRect cell = CellRect(p.curRow, p.curCol);
        return QRect(view + QPoint(cell.left, cell.top), QSize(cell.Width(), cell.Height()));
    }
    // Without a cursor the place is the strip from the grid's top edge through its first row,
    // header included, as far as the grid is that high.
    return QRect(0, 0, width(), std::min(height(), view.y() + RowHeight() + frameWidth()));
}

void VEditList::updateGeometries()
{
    QTableView::updateGeometries();
    int first = 0, last = 0;
    const int page = PageRows();
    // Qt's range lets the last row reach the bottom of the viewport, which a surrounding pane may
    // hide. With 100 rows and slot 9 as the last one seen, the range must go to 90, so that row 99
    // can stand in slot 9. The range is only ever raised here.
    if (m_p->rows > page - 1 && SightSlots(&first, &last) && last < page - 1) {
        QScrollBar* bar = verticalScrollBar();
        bar->setMaximum(std::max(bar->maximum(), m_p->rows - 1 - last));
    }
    // The columns the same way, to the right edge of what the pane shows.
    const QRect sight = SightRect();
    if (!sight.isEmpty() && sight.right() + 1 < viewport()->width()) {
        QScrollBar* bar = horizontalScrollBar();
        // With columns 1000 wide in all and 299 as the last pixel seen, the bar must reach 700 to
        // bring the right end to that edge.
        bar->setMaximum(std::max(bar->maximum(), horizontalHeader()->length() - sight.right() - 1));
    }
}

void VEditList::ScrollCellIntoView(int row, int column)
{
    Record& p = *m_p;
    // Qt puts off the layout after rows were added. Until it is done the scroll bar has its old
    // range and would cut off a value meant for a new row.
    executeDelayedItemsLayout();
    updateGeometries();
    // The grid scrolls within the part of it the pane shows, so that the pane itself stays where
    // it is, its buttons in view; only a grid the pane shows no row of leaves that to the pane.
    int first = 0, last = PageRows() - 1;
    if (!SightSlots(&first, &last)) {
        first = 0;
        last = PageRows() - 1;
    }
    const int slot = row - TopRow();
    if (slot < first || slot > last) {
        // Scrolls no further than needed. With row 10 on top and slots 0 to 4 in sight, row 17
        // gives 17 - 4 = 13 and lands in the last slot, while row 8 gives 8 and lands in the
        // first.
        verticalScrollBar()->setValue(slot < first ? row - first : row - last);
        viewport()->update();
    }
    if (column < 0 || column >= p.columns || columnWidth(column) <= 0) return;
    // Across, the column comes within what the pane shows of the grid too; one wider than that
    // shows from its left edge, where its text starts.
    QScrollBar* bar = horizontalScrollBar();
    const QRect sight = SightRect();
    const int left = sight.isEmpty() ? 0 : sight.left();
    const int right = sight.isEmpty() ? viewport()->width() : sight.right() + 1;
    // With 0 to 300 in sight, a column at 250 that is 100 wide moves by 50 to end at the right
    // edge. One at 100 that is 400 wide would need 200, but moves by just 100, which puts its left
    // edge at 0.
    const int x = columnViewportPosition(column), w = columnWidth(column);
    if (x < left)
        bar->setValue(bar->value() + x - left);
    else if (x + w > right)
        bar->setValue(bar->value() + std::min(x - left, x + w - right));
    // The pane around the grid may itself show only a part of it: it scrolls only for a cell the
    // grid could not bring into what it shows.
    const CRect cell = CellRect(row, column);
    for (QWidget* w2 = parentWidget(); w2; w2 = w2->parentWidget()) {
        auto* area = qobject_cast<QScrollArea*>(w2);
        if (!area || !area->widget() || !area->widget()->isAncestorOf(this)) continue;
        // The cell's place is worked out anew for each pane, so the scrolling of an inner one is
        // already counted when the next one outside it is asked.
        const QRect r(viewport()->mapTo(area->widget(), QPoint(cell.left, cell.top)),
                      QSize(cell.Width(), cell.Height()));
        const QRect shown(area->widget()->mapFrom(area->viewport(), QPoint(0, 0)), area->viewport()->size());
        if (shown.contains(r)) continue;
        area->ensureVisible(r.center().x(), r.center().y(), r.width() / 2 + 2, r.height() / 2 + 2);
    }
}

void VEditList::SetCurPos(int row) { SetCurPos(row, 0); }

void VEditList::SetCurTop()
{
    if (m_p->rows > 0) SetCurPos(0, m_p->curCol);
}

void VEditList::SetCurLast()
{
    if (m_p->rows > 0) SetCurPos(m_p->rows - 1, m_p->curCol);
}

void VEditList::GetCurPos(int* row, int* column) const
{
    if (row) *row = m_p->curRow;
    if (column) *column = m_p->curCol;
}

int VEditList::GetCurRec() const { return m_p->curRow; }
int VEditList::GetCurCol() const { return m_p->curCol; }

void VEditList::GetCurPos(CPoint* point) const
{
    // This overload gives the mouse pointer's place in the viewport and has nothing to do with the
    // cell cursor.
    const QPoint q = viewport()->mapFromGlobal(QCursor::pos());
    if (point) *point = CPoint(q.x(), q.y());
}

// ---------------------------------------------------------------- input method

void VEditList::SetImmAssociateContext(int row, int column)
{
    Record& p = *m_p;
    bool detach = false;
    // Without the focus or a valid row the input method stays attached. Mode 0 detaches it
    // outright; mode 2 does so only for cells of edit mode 1 drawn in modes 2 to 4. With the base
    // hooks the draw modes are 0 and 1, so it stays attached there.
    if (hasFocus() && row >= 0 && row < p.rows) {
        const int mode = GetImmAssociateContextMode(row, column);
        const int draw = mode == 2 ? GetItemDrawMode(row, column) : 0;
        detach = mode == 0 || (mode == 2 && GetItemEditMode(row, column) == 1 && draw >= 2 && draw <= 4);
    }
    if (detach == p.imeDetached) return;
    p.imeDetached = detach;
    setAttribute(Qt::WA_InputMethodEnabled, !detach);
    if (hasFocus()) QGuiApplication::inputMethod()->update(Qt::ImEnabled);
}

void VEditList::ResetImmAssociateContext()
{
    if (!m_p->imeDetached) return;
    m_p->imeDetached = false;
    setAttribute(Qt::WA_InputMethodEnabled, true);
}

QVariant VEditList::inputMethodQuery(Qt::InputMethodQuery query) const
{
    if (query == Qt::ImEnabled) return !m_p->imeDetached;
    return QTableView::inputMethodQuery(query);
}

// ---------------------------------------------------------------- row jobs

void VEditList::InsertRec(int count)
{
    Record& p = *m_p;
    if (!IsInsert() || count <= 0 || p.curRow < 0) return;
    VListJobStart(VLIST_JOB_INSERT);
    const int row = p.curRow, column = p.curCol;
    if (InsRec(row, count) > 0) {
        ReDrawRec(row);
        ResetSelect(-1, -1);
        // The new rows start at the cursor's old place, so after inserting one the cursor is on
        // the same contents as before. There is such a row, because at least one was added.
        SetCurPos(row + 1, column);
    }
    VListJobEnd(VLIST_JOB_INSERT);
}

void VEditList::DeleteRec()
{
    Record& p = *m_p;
    if (!IsDelete()) return;
    VListJobStart(VLIST_JOB_DELETE);
    std::vector<int> rows(static_cast<size_t>(p.rows));
    const int n = GetSelectCnt();
    if (n > 0) {
        GetSelect(n, rows.data());
        const int cursor = p.curRow, column = p.curCol;
        int adjusted = cursor;
        // Deleting from the bottom up keeps the remaining row numbers valid, which relies on the
        // ascending order of GetSelect. The cursor goes up by one for each deleted row at or above
        // it: with 2, 4 and 6 selected and the cursor on 4 it ends on 2. If that leads above the
        // first row, it is held at 0.
        for (int i = n - 1; i >= 0; --i) {
            DelRec(rows[static_cast<size_t>(i)], 1);
            if (rows[static_cast<size_t>(i)] <= cursor) --adjusted;
        }
        p.curRow = p.curCol = -1;
        if (p.rows > 0) {
            const int row = std::clamp(adjusted, 0, p.rows - 1);
            ReDrawRec(row);
            ResetSelect(-1, -1);
            SetCurPos(row, column);
        } else {
            viewport()->update();
        }
    }
    VListJobEnd(VLIST_JOB_DELETE);
}

void VEditList::Delete()
{
    Record& p = *m_p;
    VListJobStart(VLIST_JOB_CLEAR);
    for (int r = 0; r < p.rows; ++r) {
        if (!p.selected[static_cast<size_t>(r)]) continue;
        for (int c = 0; c < p.columns; ++c)
            if (p.marked[static_cast<size_t>(r)][static_cast<size_t>(c)]) InitCol(r, c);
        ReDraw(r, -1);
    }
    VListJobEnd(VLIST_JOB_CLEAR);
}

void VEditList::Copy()
{
    VListJobStart(VLIST_JOB_COPY);
    SetClipboardData();
    VListJobEnd(VLIST_JOB_COPY);
}

void VEditList::Cut()
{
    // Copying comes first, since the cells are empty afterwards. Both steps report their own job,
    // so a listener sees a copy followed by a clear.
    Copy();
    Delete();
}

void VEditList::Paste()
{
    if (m_p->curRow < 0 || !IsClipboard()) return;
    VListJobStart(VLIST_JOB_PASTE);
    GetClipboardData();
    VListJobEnd(VLIST_JOB_PASTE);
}

// ---------------------------------------------------------------- default hooks

int VEditList::GetBackColor(int, COLORREF*) { return 0; }
int VEditList::GetItemDrawMode(int, int column) { return column == 0 ? 0 : 1; }
int VEditList::GetItemEditMode(int, int) { return 1; }
int VEditList::GetImmAssociateContextMode(int, int) { return 2; }
int VEditList::GetItemPosMode(int, int) { return 1; }
int VEditList::GetItemFontColor(int, int, COLORREF*) { return 0; }
int VEditList::GetItemBackColor(int, int, COLORREF*) { return 0; }
void VEditList::GetItemTextMinMax(int, int, int& maxLength) { maxLength = -1; }
int VEditList::IsItemTextNumber(int, int) { return 0; }
int VEditList::IsItemTextStation(int, int) { return 0; }

void VEditList::ItemTextRefused(int row, int column, const CString& text)
{
    CString message;
    if (IsItemTextStation(row, column))
        message.Format("\"%s\" は測点（「12」か「12+5.5」の形）ではないため、貼り付けませんでした。", text.GetString());
    else
        message.Format("\"%s\" は数値ではないため、貼り付けませんでした。", text.GetString());
    ShowRefusal(row, column, message);
}

void VEditList::ItemTypedRefused(int row, int column, const CString& text)
{
    // An emptied box over a value is most often a slip: the value is cleared on purpose only.
    if (text.IsEmpty())
        ShowRefusal(row, column,
                    IsItemTextStation(row, column)
                        ? "測点が入力されていません。元の値のままです。測点を消すときは Delete キーを押してください。"
                        : "数値が入力されていません。元の値のままです。値を消すときは Delete キーを押してください。");
    else
        ShowRefusal(row, column, IsItemTextStation(row, column) ? VStationRefusedText(text) : VNumberRefusedText(text));
}

void VEditList::ShowRefusal(int row, int column, const CString& message)
{
    VShowStatusMessage(this, message);
    QWidget* host = window();
    // One note a window: a grid's refusal replaces that of another grid of the dialog.
    QPointer<QLabel>& note = m_p->note;
    // The remembered note is of use only while it sits on the window the grid is in now. Otherwise
    // the window is searched by name, which also finds a note made by another grid.
    if (!note || note->parentWidget() != host)
        note = host->findChild<QLabel*>(QString::fromLatin1(kNoteName), Qt::FindDirectChildrenOnly);
    if (!note) {
        note = new QLabel(host);
        note->setObjectName(QString::fromLatin1(kNoteName));
        note->setTextFormat(Qt::PlainText);
        note->setWordWrap(true);
        note->setMargin(3);
        note->setFrameShape(QFrame::Box);
        note->setAutoFillBackground(true);
        note->setForegroundRole(QPalette::ToolTipText);
        note->setBackgroundRole(QPalette::ToolTipBase);
        // The note may cover cells, and clicks on it have to reach them.
        note->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    note->setProperty(kNoteOwner, QVariant::fromValue(reinterpret_cast<quintptr>(this)));
    // Where the cursor stands: the cell refused, or the cell a paste started from.
    const bool cursor = m_p->curRow >= 0 && m_p->curRow < m_p->rows;
    // SetCurPos compares the new cell with these two, and the note stays for as long as the cursor
    // does not leave this cell.
    m_p->noteRow = cursor ? m_p->curRow : row;
    m_p->noteCol = cursor ? m_p->curCol : column;
    const QString text = VToQString(message);
    note->setText(text);
    const int room = std::max(80, host->width() - 8);
    const int natural = note->fontMetrics().horizontalAdvance(text) + 2 * (note->margin() + note->frameWidth()) + 4;
    // A text of 600 pixels in a window 400 wide gets 392 and wraps; the height is asked for that
    // width.
    const int width = std::min(room, natural);
    const int height = note->heightForWidth(width);
    const CRect cell = CellRect(row, column);
    QPoint at = viewport()->mapTo(host, QPoint(cell.left, cell.bottom + 1));
    // Below the cell where the window has room, else above it.
    if (at.y() + height > host->height() - 4) at.setY(viewport()->mapTo(host, QPoint(0, cell.top)).y() - height - 1);
    // The inner maximum keeps the upper limit from falling below the lower one, which std::clamp
    // does not allow.
    at.setX(std::clamp(at.x(), 4, std::max(4, host->width() - width - 4)));
    at.setY(std::max(0, at.y()));
    note->setGeometry(at.x(), at.y(), width, height);
    note->show();
    note->raise();
    // The note stays put on the window: whatever moves the cell ends the note's time.
    if (m_p->noteWatched.empty())
        for (QWidget* w = this; w && w != host; w = w->parentWidget()) {
            w->installEventFilter(this);
            m_p->noteWatched.emplace_back(w);
        }
}

bool VEditList::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type t = event->type();
    if ((t == QEvent::Move || t == QEvent::Resize || t == QEvent::Hide) && !m_p->noteWatched.empty()) {
        for (const QPointer<QWidget>& w : m_p->noteWatched)
            if (w == watched) {
                // A pane turned behind another tab is moved out of its window, not hidden, and
                // keeps the focus: a refused text left in its box would be found again there.
                const QRect onWindow(mapTo(window(), QPoint(0, 0)), size());
                if (t == QEvent::Hide || !window()->rect().intersects(onWindow))
                    DropRefusedEdit();
                else
                    HideRefusal();
                // Both calls above can empty the list being walked, so the loop must not take
                // another step.
                break;
            }
    }
    return QTableView::eventFilter(watched, event);
}

void VEditList::HideRefusal()
{
    if (!m_p->droppedReason.IsEmpty()) {
        VClearStatusMessage(this, m_p->droppedReason);
        m_p->droppedReason.Empty();
    }
    // The watching ends even if another grid has taken over the note meanwhile. Text and
    // visibility are touched only by the grid that owns it, as checked below.
    for (const QPointer<QWidget>& w : m_p->noteWatched)
        if (w) w->removeEventFilter(this);
    m_p->noteWatched.clear();
    QLabel* note = m_p->note.data();
    if (!Owns(note, this)) return;
    if (note->isVisible()) VClearStatusMessage(this, VFromQString(note->text()));
    note->hide();
}

void VEditList::DropRefusedEdit()
{
    Record& p = *m_p;
    VLEdit* edit = p.edit.data();
    // isHidden asks whether the box itself was hidden. A box on a pane that has gone out of sight
    // is not visible either, but it still holds the refused text and must be dropped.
    if (!edit || edit->isHidden()) return;
    const QLabel* note = p.note.data();
    // The reason is read before HideRefusal takes back the note and its message. It then goes to
    // the status line once more, and droppedReason is set last because HideRefusal would empty it;
    // the next HideRefusal clears that message.
    const CString reason = Owns(note, this) ? VFromQString(note->text()) : CString();
    edit->hide();
    edit->setEnabled(false);
    HideRefusal();
    if (p.curRow >= 0 && p.curRow < p.rows) ReDraw(p.curRow, p.curCol);
    if (!reason.IsEmpty() && VShowStatusMessage(this, reason)) p.droppedReason = reason;
}

CString VEditList::GetRefusal() const
{
    const QLabel* note = m_p->note.data();
    return Owns(m_p->note.data(), this) && note->isVisible() ? VFromQString(note->text()) : CString();
}

QWidget* VEditList::RefusalNote() const { return Owns(m_p->note.data(), this) ? m_p->note.data() : nullptr; }

int VEditList::IsItemTextAllowed(int, int, const CString&) { return 1; }
int VEditList::SetItemText(int, int, const CString&) { return 1; }
// The base getters leave the caller's variable as it is, so callers have to give it a value
// beforehand, as GetClipboardItem does.
void VEditList::GetItemText(int, int, CString&) {}
void VEditList::GetItemIntMinMax(int, int, int& minimum, int& maximum)
{
    minimum = 0;
    maximum = 10;
}
int VEditList::SetItemInt(int, int, int) { return 1; }
void VEditList::GetItemInt(int, int, int&) {}
void VEditList::GetItemDblMinMax(int, int, double& minimum, double& maximum, int& digits, int& round)
{
    minimum = 0;
    maximum = 10;
    digits = 2;
    round = -1;
}
int VEditList::SetItemDbl(int, int, const double&) { return 1; }
void VEditList::GetItemDbl(int, int, double&) {}
void VEditList::GetItemAngMinMax(int, int, int& display, int& round)
{
    display = 6;
    round = -1;
}
int VEditList::SetItemAng(int, int, const double&) { return 1; }
void VEditList::GetItemAng(int, int, double&) {}
void VEditList::UserDraw(int, int, CDC&, const CRect&) {}
int VEditList::GetItemSelModeNum(int, int) { return 0; }
int VEditList::GetItemSelModeWidth0(int, int) { return 0; }
int VEditList::GetItemSelModeWidth(int, int) { return 0; }
int VEditList::SetItemSelIdx(int, int, int) { return 1; }
void VEditList::GetItemSelIdx(int, int, int&) {}
void VEditList::GetItemSelModeString(int, int, int, CString&) {}
void VEditList::ItemSelUserDraw(int, int, int, CDC&, const CRect&) {}
void VEditList::ChgItemFocus(int, int) {}
void VEditList::TClick(int) {}
void VEditList::LClick(int, int) {}
void VEditList::LDblClick(int, int) {}
void VEditList::RClick(int, int) {}
void VEditList::RDblClick(int, int) {}
void VEditList::ReturnClick(int, int) {}
void VEditList::ChgSelect(int, int) {}
void VEditList::InitRec(int) {}
void VEditList::InitCol(int, int) {}
void VEditList::MoveRec(int, int) {}

// Stops at the limit and answers how many rows were really added, which may be fewer than asked
// for. InitRec runs for each one after it exists.
int VEditList::AddRec(int count)
{
    int added = 0;
    for (int i = 0; i < count; ++i) {
        if (m_p->rows >= GetMax()) break;
        AppendRow();
        InitRec(m_p->rows - 1);
        ++added;
    }
    return added;
}

int VEditList::InsRec(int row, int count)
{
    Record& p = *m_p;
    if (row < 0) row = 0;
    if (row < p.rows) {
        int added = 0;
        for (int i = 0; i < count; ++i) {
            if (p.rows >= GetMax()) break;
            AppendRow();
            ++added;
        }
        if (added == 0) return 0; // nothing inserted, nothing to move
        // Contents move from the bottom up so that none is overwritten before it has been moved;
        // the first argument is the place moved to. Two rows put in at 1 of 5 give the moves 4 to
        // 6, 3 to 5, 2 to 4 and 1 to 3, and then rows 1 and 2 are set up anew.
        for (int i = p.rows - 1 - added; i >= row; --i) MoveRec(i + added, i);
        for (int i = row; i < row + added; ++i) InitRec(i);
        return added;
    }
    if (count <= 0) return 0;
    return AddRec(count);
}

int VEditList::DelRec(int row, int count)
{
    Record& p = *m_p;
    if (row < 0 || row >= p.rows) return 0;
    count = std::min(count, p.rows - row);
    if (count <= 0) return 0;
    // Here the moves run from the top down for the same reason. Deleting 2 rows at 1 of 7 moves 3
    // to 1, 4 to 2, 5 to 3 and 6 to 4, and the two rows left over at the end are removed. A grid
    // emptied this way may get one fresh row from EnsureOneRow, which the result does not count.
    for (int k = 0; row + count + k < p.rows; ++k) MoveRec(row + k, row + count + k);
    for (int i = 0; i < count; ++i) RemoveLastRow();
    EnsureOneRow();
    return count;
}

int VEditList::IsInsert() { return 1; }
int VEditList::IsDelete() { return 1; }
int VEditList::IsClipboard() { return 1; }
int VEditList::IsMove() { return 1; }

void VEditList::GetClipboardItem(int row, int column, CString& text)
{
    // Emptied first, so that a cell without a text of its own does not pass on that of the cell
    // before.
    text.Empty();
    GetItemText(row, column, text);
}

void VEditList::SetClipboardItem(int row, int column, const CString& text) { SetItemText(row, column, text); }

int VEditList::IsTyped() const { return m_p->typed; }
void VEditList::ResetTyped() { m_p->typed = 0; }

void VEditList::VListJobStart(int) {}
void VEditList::VListJobEnd(int) {}

// Adds up 260 for each text column (draw mode 1), 30 for any other, and 256 on top. With the base
// draw modes, three columns give 256 + 30 + 260 + 260 = 806. The modes of row 0 stand for all
// rows, and the hook is asked for it even when the grid is empty.
int VEditList::GetRecBuffSize()
{
    int size = 256;
    for (int c = 0; c < m_p->columns; ++c) size += GetItemDrawMode(0, c) == 1 ? 260 : 30;
    return size;
}
