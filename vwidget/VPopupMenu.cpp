/*
 * Shows a modal grid of owner-drawn cells and returns the item the user clicks. DoModal builds a
 * VPopupDlg on the stack, whose OnInitDialog sizes it and creates the VPopupList, then runs a
 * local event loop until OnOK or OnCancel quits it. Drawing goes from the list through the dialog
 * to the menu's DrawData, DrawSelData and DrawDragData. The answer goes through m_result, which
 * points to a local of DoModal: it brings in the item to mark, is set to -1, and holds an item
 * again only after a click on one.
 */
#include "VPopupMenu.h"

#include "VSetInstance.h"
#include "VWidgetMonitor.h"

#include <QEventLoop>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QWheelEvent>

V_IMPLEMENT_DYNAMIC(VPopupList, CObject)
V_IMPLEMENT_DYNAMIC(VPopupDlg, CObject)

namespace {

// After a line scrolled by the pointer the list pauses 300 ms. A move in the first 200 ms ends the
// pause at once; in the last 100 ms it only notes the position for the timer.
constexpr int kScrollPauseMs = 300;
constexpr int kScrollEarlyMs = 100;

// Rounds up: 10 items at 3 per line need (10 + 2) / 3 = 4 lines. No items give 0, as does a
// divisor of 0 or less.
int CeilDiv(int a, int b) { return b > 0 ? (a + b - 1) / b : 0; }

} // namespace

// ---------------------------------------------------------------- VPopupMenu

VPopupMenu::~VPopupMenu() = default;

// Under R2_NOTXORPEN a second identical drawing restores the pixels. SetSel relies on this to take
// the mark off the old item, so a change here must keep the drawing reversible.
void VPopupMenu::DrawSelData(CDC& dc, const CRect& rect, int)
{
    const int saved = dc.SaveDC();
    dc.SetROP2(R2_NOTXORPEN);
    CBrush brush(RGB(255, 200, 100));
    dc.SelectStockObject(NULL_PEN);
    dc.SelectObject(&brush);
    dc.Rectangle(&rect);
    CPen pen(PS_SOLID, 1, RGB(255, 0, 0));
    dc.SelectObject(&pen);
    dc.SelectStockObject(NULL_BRUSH);
    CRect inner = rect;
    inner.DeflateRect(1, 1);
    dc.Rectangle(&inner);
    dc.RestoreDC(saved);
}

// Reversible in the same way, for Hover: one DrawDrug removes the old mark, the next sets the new
// one.
void VPopupMenu::DrawDragData(CDC& dc, const CRect& rect, int)
{
    const int saved = dc.SaveDC();
    dc.SetROP2(R2_NOTXORPEN);
    CPen pen(PS_SOLID, 1, RGB(0, 0, 255));
    CBrush brush(RGB(255, 215, 115));
    dc.SelectObject(&pen);
    dc.SelectObject(&brush);
    dc.Rectangle(&rect);
    dc.RestoreDC(saved);
}

void VPopupMenu::DrawData(CDC&, const CRect&, int) {}

// Returns 1 and stores the item when one was clicked; returns 0 and leaves *selection alone on a
// dismissal. perLine counts columns, or rows when columnOrder is set: 10 items at 4 per line in
// column order make 4 rows and 3 columns. A perLine of 0 counts as 1.
int VPopupMenu::DoModal(int* selection, int columnOrder, int perLine, int cellWidth, int cellHeight, int count,
                        BYTE mode, const CRect& anchor, CWnd* parent)
{
    if (!selection) return 0;
    int result = *selection;
    VPopupDlg host(parent ? parent->GetWidget() : nullptr);
    host.m_owner = this;
    host.m_columnOrder = columnOrder;
    host.m_placement = mode;
    host.m_anchor = anchor;
    host.m_placement2 = 2;
    host.m_count = std::max(0, count);
    host.m_ending = 0;
    host.m_result = &result;
    host.m_cellWidth = std::max(1, cellWidth);
    host.m_cellHeight = std::max(1, cellHeight);
    const int p = perLine ? perLine : 1;
    if (columnOrder) {
        host.m_rows = p;
        host.m_columns = CeilDiv(host.m_count, p);
    } else {
        host.m_columns = p;
        host.m_rows = CeilDiv(host.m_count, p);
    }
    {
        VSetInstance module(VWidgetGetInstance());
        host.setCursor(Qt::ArrowCursor);
        host.OnInitDialog();
    }
    QEventLoop loop;
    // End quits through this pointer, so it is set before the popup shows. m_ending is tested
    // before exec because quitting a loop that is not yet running has no effect, and exec would
    // then wait on.
    host.m_loop = &loop;
    m_popup = &host;
    host.show();
    host.activateWindow();
    // The loop also ends when the application quits: the popup then closes as dismissed and the
    // quit goes on to the application's own loop.
    if (!host.m_ending) loop.exec();
    m_popup = nullptr;
    host.m_loop = nullptr;
    host.hide();
    if (result == -1) return 0;
    *selection = result;
    return 1;
}

int VPopupMenu::DoModal(int* selection, int columnOrder, int perLine, int cellWidth, int cellHeight, int count,
                        const CPoint& point, CWnd* parent)
{
    const CRect anchor(point.x, point.y, point.x, point.y);
    return DoModal(selection, columnOrder, perLine, cellWidth, cellHeight, count, 1, anchor, parent);
}

// ---------------------------------------------------------------- VPopupDlg

VPopupDlg::VPopupDlg(QWidget* parent) : QDialog(parent, Qt::Popup | Qt::FramelessWindowHint), CWnd(this) {}

VPopupDlg::~VPopupDlg() = default;

void VPopupDlg::DrawData(CDC& dc, const CRect& rect, int item)
{
    if (m_owner) m_owner->DrawData(dc, rect, item);
}

void VPopupDlg::DrawSelData(CDC& dc, const CRect& rect, int item)
{
    if (m_owner) m_owner->DrawSelData(dc, rect, item);
}

void VPopupDlg::DrawDragData(CDC& dc, const CRect& rect, int item)
{
    if (m_owner) m_owner->DrawDragData(dc, rect, item);
}

int VPopupDlg::OnInitDialog()
{
    const int w = m_columns * m_cellWidth, h = m_rows * m_cellHeight;
    const CPoint at = VWidgetAutoPos(m_placement, m_anchor, w, h);
    CRect r(at.x, at.y, at.x + w, at.y + h);
    RECT monitor;
    if (VWidgetGetRectPlacedMonitorRect(r, &monitor)) {
        // The monitor rectangle holds its lower edge in top and its upper edge in bottom.
        r.left = std::max(r.left, monitor.left);
        r.right = std::min(r.right, monitor.right);
        r.top = std::min(r.top, monitor.top + 20);
        r.bottom = std::max(r.bottom, monitor.bottom - 20);
    }
    setGeometry(r.left, r.top, std::max(1, r.Width()), std::max(1, r.Height()));
    // Made without a parent; CreateList gives it the dialog as Qt parent, which then deletes it.
    m_grid = new VPopupList;
    // The grid is what fits after the cut to the monitor, not what DoModal asked for: 5 columns of
    // 40 cut to 130 pixels become 130 / 40 = 3. CreateList then works out the lines from the item
    // count.
    m_grid->SetGrid(m_count, std::max(1, r.Width() / m_cellWidth), std::max(1, r.Height() / m_cellHeight));
    const CRect client(1, 1, std::max(2, r.Width() - 1), std::max(2, r.Height() - 1));
    m_grid->CreateList(this, client, 0, this);
    return 1;
}

void VPopupDlg::End()
{
    if (m_loop) m_loop->quit();
}

void VPopupDlg::OnOK()
{
    // The list's mouse handler sets m_ending before it calls this; an accept from elsewhere while
    // the popup is open does nothing. QDialog::accept is named in full because the virtual accept
    // leads back here.
    if (!m_ending) return;
    QDialog::accept();
    End();
}

void VPopupDlg::OnCancel()
{
    // Set before the dialog closes, so that closeEvent does not cancel a second time.
    m_ending = 1;
    QDialog::reject();
    End();
}

void VPopupDlg::accept() { OnOK(); }
void VPopupDlg::reject() { OnCancel(); }

void VPopupDlg::keyPressEvent(QKeyEvent* e)
{
    // Return does not end the popup; Escape dismisses it.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void VPopupDlg::closeEvent(QCloseEvent* e)
{
    // Clicking outside the popup closes it: a dismissal.
    if (!m_ending) OnCancel();
    QDialog::closeEvent(e);
}

// ---------------------------------------------------------------- VPopupList

struct VPopupList::Record {
    int count = 0;
    // Lines in the whole grid once CreateList has run, shown or not; rows is how many show at
    // once.
    int lines = 1;
    int columns = 0;
    int cellW = 1;
    int rows = 0;
    int cellH = 1;
    // Highest value first may take, lines - rows; 0 when everything fits.
    int range = 0;
    int first = 0;
    int sel = -1;
    int hover = -1;
    int shown = 0;
    int lastY = 0;
    QTimer pause;
    QPoint lastPos;
};

VPopupList::VPopupList() : VCellArea(nullptr), CWnd(this), m_p(std::make_unique<Record>())
{
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
    m_p->pause.setSingleShot(true);
    // A pointer held still sends no moves, so the timer repeats Hover at the last position and
    // keeps the list scrolling.
    connect(&m_p->pause, &QTimer::timeout, this, [this] { Hover(m_p->lastPos); });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (value != m_p->first) {
            m_p->first = value;
            InvalidateCells();
        }
    });
}

VPopupList::~VPopupList() { m_p->pause.stop(); }

void VPopupList::SetGrid(int count, int columns, int rows)
{
    m_p->count = count;
    m_p->columns = std::max(1, columns);
    m_p->rows = std::max(1, rows);
}

int VPopupList::GetFirstLine() const { return m_p->first; }
int VPopupList::GetLines() const { return m_p->lines; }
int VPopupList::GetColumns() const { return m_p->columns; }
int VPopupList::GetRows() const { return m_p->rows; }
bool VPopupList::IsBarShown() const { return m_p->shown != 0; }
int VPopupList::GetSel() const { return m_p->sel; }

BOOL VPopupList::CreateList(VPopupDlg* host, const CRect& rect, UINT, CWnd* parent)
{
    Record& p = *m_p;
    m_host = host;
    setParent(parent ? parent->GetWidget() : nullptr);
    setGeometry(rect.left, rect.top, rect.Width(), rect.Height());
    const int W = rect.Width(), H = rect.Height();
    p.shown = 1;
    int s = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    // 10 items in 3 columns need 4 lines; with 2 rows showing, range is 2. When all lines fit, the
    // bar is dropped and its width goes to the cells.
    p.lines = std::max(p.rows, CeilDiv(p.count, p.columns));
    if (p.rows < p.lines) {
        p.range = p.lines - p.rows;
    } else {
        p.range = 0;
        p.shown = 0;
        s = 0;
    }
    // The cells shrink to make room for the border and the bar: 3 columns of 40 leave 118 pixels
    // inside the border, so 118 / 3 = 39, or (118 - 17) / 3 = 33 with a bar of 17. List and dialog
    // are then resized to whole cells.
    p.cellW = std::max(1, (W - s) / p.columns);
    p.cellH = std::max(1, H / p.rows);
    if (!p.shown || p.first >= p.range) p.first = 0;
    QScrollBar* bar = verticalScrollBar();
    bar->blockSignals(true);
    bar->setRange(0, p.range);
    bar->setPageStep(p.rows);
    bar->setSingleStep(1);
    bar->setValue(p.first);
    bar->blockSignals(false);
    setVerticalScrollBarPolicy(p.shown ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    if (host && host->m_result) {
        // SetSel needs the columns, lines and range set above, and must read the result before it
        // becomes -1.
        SetSel(*host->m_result);
        *host->m_result = -1; // a dismissal reports no item
    }
    const int width = p.columns * p.cellW + s, height = p.rows * p.cellH;
    setGeometry(1, 1, width, height);
    if (host) host->resize(width + 2, height + 2);
    show();
    InvalidateCells();
    return TRUE;
}

// Turns an item into its cell, counted row by row. In column order with 4 lines and 3 columns,
// item 5 is (5 % 4) * 3 + 5 / 4 = cell 4, the middle of the second row. MasuToIdx undoes it: 4 / 3
// + (4 % 3) * 4 = 5.
int VPopupList::IdxToMasu(int item) const
{
    const Record& p = *m_p;
    if (!m_host || !m_host->m_columnOrder) return item;
    return (item % p.lines) * p.columns + item / p.lines;
}

// May give an item past the last one, which Draw paints as an empty cell: with 10 items in that
// grid, cell 8 gives 2 + 2 * 4 = 10.
int VPopupList::MasuToIdx(int cell) const
{
    const Record& p = *m_p;
    if (!m_host || !m_host->m_columnOrder) return cell;
    return cell / p.columns + (cell % p.columns) * p.lines;
}

// Returns 0 for a negative item or one scrolled off above. An item below the last visible row
// still gets a rectangle, so DrawSel tests the row itself and Draw the clip box.
int VPopupList::GetRect(int item, CRect* out) const
{
    const Record& p = *m_p;
    const int m = IdxToMasu(item);
    if (m < 0) return 0;
    const int v = m / p.columns - p.first;
    if (v < 0) return 0;
    const int x = (m % p.columns) * p.cellW, y = v * p.cellH;
    if (out) *out = CRect(x, y, x + p.cellW, y + p.cellH);
    return 1;
}

void VPopupList::DrawSel(int item)
{
    CRect r;
    if (GetRect(item, &r)) InvalidateCells(&r);
}

void VPopupList::SetFirstLine(int line)
{
    Record& p = *m_p;
    p.first = std::clamp(line, 0, p.range);
    QScrollBar* bar = verticalScrollBar();
    bar->blockSignals(true);
    bar->setValue(p.first);
    bar->blockSignals(false);
    InvalidateCells();
}

// Drawing the old selection again removes its mark. An item out of view scrolls the list instead
// of being drawn here: with 3 columns, 2 rows, a range of 2 and first at 0, cell 10 lies beyond 3
// * 2 = 6, so the first line becomes min(10 / 3, 2) = 2.
void VPopupList::SetSel(int item)
{
    Record& p = *m_p;
    if (item < 0 || item >= p.count) return;
    WindowDC dc(this);
    DrawSel(dc);
    p.sel = item;
    const int m = IdxToMasu(item);
    if (m < p.columns * p.first || m >= p.columns * (p.rows + p.first))
        SetFirstLine(std::min(m / p.columns, p.range));
    else
        DrawSel(dc);
}

// Gives -1 both outside the list and on an empty cell. With cells of 39 by 20, 3 columns and first
// at 2, the point (50, 25) is cell 1 + 3 * (1 + 2) = 10.
int VPopupList::PosToIdx(const CPoint& point) const
{
    const Record& p = *m_p;
    if (!ClientRect().PtInRect(point)) return -1;
    const int m = point.x / p.cellW + p.columns * (point.y / p.cellH + p.first);
    const int item = MasuToIdx(m);
    return item >= 0 && item < p.count ? item : -1;
}

void VPopupList::Draw(CDC& dc, int item)
{
    CRect cell;
    if (!GetRect(item, &cell)) return;
    RECT clip;
    dc.GetClipBox(&clip);
    CRect meet;
    if (!meet.IntersectRect(cell, clip) || meet.IsRectEmpty()) return;
    if (item < 0 || item >= m_p->count) {
        const int saved = dc.SaveDC();
        CPen pen(PS_SOLID, 1, RGB(200, 200, 200));
        CBrush brush(RGB(230, 240, 250));
        dc.SelectObject(&pen);
        dc.SelectObject(&brush);
        dc.Rectangle(&cell);
        dc.RestoreDC(saved);
        return;
    }
    DrawData(dc, cell, item);
}

void VPopupList::DrawSel(CDC& dc)
{
    const Record& p = *m_p;
    if (p.sel < 0) return;
    CRect cell;
    if (!GetRect(p.sel, &cell)) return;
    const int v = IdxToMasu(p.sel) / p.columns - p.first;
    if (v >= p.rows) return;
    RECT clip;
    dc.GetClipBox(&clip);
    CRect meet;
    if (!meet.IntersectRect(cell, clip) || meet.IsRectEmpty()) return;
    DrawSelData(dc, cell, p.sel);
}

void VPopupList::DrawDrug()
{
    const Record& p = *m_p;
    if (p.hover < 0 || p.hover >= p.count) return;
    CRect cell;
    if (!GetRect(p.hover, &cell)) return;
    WindowDC dc(this);
    DrawDragData(dc, cell, p.hover);
}

void VPopupList::PaintCells(CDC& dc)
{
    const Record& p = *m_p;
    const int saved = dc.SaveDC();
    for (int i = 0; i < p.rows; ++i)
        for (int j = 0; j < p.columns; ++j) Draw(dc, MasuToIdx(j + p.columns * (i + p.first)));
    // The selection comes last because DrawData paints each cell opaque and would cover it.
    DrawSel(dc);
    dc.RestoreDC(saved);
}

void VPopupList::DrawData(CDC& dc, const CRect& rect, int item)
{
    const int saved = dc.SaveDC();
    dc.SetROP2(R2_COPYPEN);
    CPen pen(PS_SOLID, 1, RGB(200, 200, 200));
    dc.SelectObject(&pen);
    dc.SelectStockObject(WHITE_BRUSH);
    dc.Rectangle(&rect);
    dc.RestoreDC(saved);
    CRect inner = rect;
    inner.DeflateRect(1, 1);
    if (m_host) m_host->DrawData(dc, inner, item);
}

void VPopupList::DrawSelData(CDC& dc, const CRect& rect, int item)
{
    if (m_host) m_host->DrawSelData(dc, rect, item);
}

void VPopupList::DrawDragData(CDC& dc, const CRect& rect, int item)
{
    if (m_host) m_host->DrawDragData(dc, rect, item);
}

void VPopupList::LDblClick(int) {}
void VPopupList::LClick(int) {}
void VPopupList::RDblClick(int) {}
void VPopupList::RClick(int) {}

// Off the items, a pointer above or below the list scrolls it by one line unless it is on its way
// back. The comparisons with lastY include equality, so a pointer held still scrolls on each time
// the pause ends.
void VPopupList::Hover(const QPoint& point)
{
    Record& p = *m_p;
    p.lastPos = point;
    const int h = PosToIdx(CPoint(point.x(), point.y()));
    if (h != p.hover) {
        DrawDrug();
        p.hover = h;
        DrawDrug();
    }
    if (p.hover == -1) {
        const int y = point.y();
        int line = p.first;
        if (y < 0 && y <= p.lastY)
            line = p.first - 1;
        else if (y > viewport()->height() && y >= p.lastY)
            line = p.first + 1;
        if (line != p.first && line >= 0 && line <= p.range) {
            SetFirstLine(line);
            UpdateCells();
            p.pause.start(kScrollPauseMs);
        }
    }
    p.lastY = point.y();
}

void VPopupList::mouseMoveEvent(QMouseEvent* e)
{
    Record& p = *m_p;
    if (e->buttons() & Qt::LeftButton) return;
    if (p.pause.isActive()) {
        if (p.pause.remainingTime() <= kScrollEarlyMs) {
            p.lastPos = e->position().toPoint();
            return;
        }
        p.pause.stop();
    }
    Hover(e->position().toPoint());
}

// A right click dismisses the popup: the result is still the -1 from CreateList. A left click
// picks an item, or dismisses when it falls outside the dialog.
void VPopupList::mousePressEvent(QMouseEvent* e)
{
    if (!m_host) return;
    const QPoint pos = e->position().toPoint();
    if (e->button() == Qt::RightButton) {
        m_host->m_ending = 1;
        m_host->OnCancel();
        return;
    }
    if (e->button() != Qt::LeftButton) return;
    const int item = PosToIdx(CPoint(pos.x(), pos.y()));
    if (item >= 0) {
        if (m_host->m_result) *m_host->m_result = item;
    } else if (m_host->rect().contains(viewport()->mapTo(m_host, pos))) {
        return; // an empty cell: the popup stays
    } else if (m_host->m_result) {
        *m_host->m_result = -1;
    }
    m_host->m_ending = 1;
    m_host->OnOK();
}

void VPopupList::wheelEvent(QWheelEvent* e)
{
    Record& p = *m_p;
    const int delta = e->angleDelta().y();
    const int pos = verticalScrollBar()->value();
    const int target = delta < 0 ? pos + 1 : delta > 0 ? pos - 1 : pos;
    if (target >= 0 && target <= p.range && target != p.first) {
        SetFirstLine(target);
        // PaintCells does not draw the hover mark. Forgetting the item keeps the next Hover from
        // removing a mark that is already gone, which would draw it instead.
        p.hover = -1;
    }
    e->accept();
}

void VPopupList::keyPressEvent(QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down: e->accept(); return; // wanted, but they move nothing
    // An ignored key goes on to the parent dialog, which is how Escape reaches it.
    default: e->ignore(); return;
    }
}
