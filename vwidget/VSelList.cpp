/*
 * Shows a number of records as a grid of equal cells, one page of lines at a time, and turns
 * mouse, wheel and key input into a selection. Layout derives cell sizes and scroll range from the
 * count and the window, and GetRect and PosToIdx convert between records and pixels with those
 * values, so Layout has to run before either is meaningful. Input handlers change the selection
 * through SetSel or directly, then report it with LClick. The default highlights are drawn in an
 * inverting mode: drawing one a second time removes it, so state changes are bracketed by two
 * draws.
 */
#include "VSelList.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>

V_IMPLEMENT_DYNAMIC(VSelList, CObject)

namespace {

constexpr int kScrollPauseMs = 300;
constexpr int kScrollEarlyMs = 100;

// Rounds up, so a partly filled line counts: 10 records at 4 per line give 13 / 4 = 3. A divisor
// of zero or less gives 0.
int CeilDiv(int a, int b) { return b > 0 ? (a + b - 1) / b : 0; }

} // namespace

struct VSelList::Record {
    int count = 0;
    int columns = 0;
    int cellW = 1;
    // Pixels left over after dividing the width into whole cells; half of them go before the first
    // cell to centre the grid. hRem does the same for the height.
    int wRem = 0;
    int rows = 0;
    int cellH = 1;
    int hRem = 0;
    // Highest value first may take when scrolling: the lines that do not fit on the page, or 0
    // when all fit.
    int range = 0;
    // Index of the line at the start of the page, counted in lines and not in records.
    int first = 0;
    // Selected record, or -1 for none.
    int sel = -1;
    // Record highlighted while the left button is down, or -1 when the pointer is on no selectable
    // record. It becomes the selection only on release.
    int pressed = -1;
    int shown = 0;
    // Last pointer coordinate along the scrolling axis, which tells DragMove whether the pointer
    // is still heading outward.
    int lastDrag = 0;
    // 0 with no button held, 1 for a left press, 2 for a right press.
    BYTE press = 0;
    QTimer pause;
    QPoint lastPos;
};

VSelList::VSelList() : VCellArea(nullptr), CWnd(this), m_p(std::make_unique<Record>())
{
    setFrameShape(QFrame::Box);
    setLineWidth(1);
    setFocusPolicy(Qt::StrongFocus);
    m_p->pause.setSingleShot(true);
    // The list's child, by name, so that whether a drag still scrolls can be seen from outside.
    m_p->pause.setParent(this);
    m_p->pause.setObjectName(QStringLiteral("dragScroll"));
    // A pointer resting outside the window sends no move events, so the timer repeats the last
    // position to keep the list scrolling. The press test stops this once the left button is no
    // longer tracked.
    connect(&m_p->pause, &QTimer::timeout, this, [this] {
        if (m_p->press == 1) DragMove(m_p->lastPos);
    });
    // Handles bar movements that did not come from this class, which blocks the bar's signals when
    // it sets the value itself.
    auto follow = [this](int value) {
        if (value != m_p->first) {
            m_p->first = value;
            InvalidateCells();
        }
    };
    // Both bars are connected because IsVertList is virtual and an override cannot be reached from
    // the constructor.
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, follow);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, follow);
}

// The timer dies with m_p, before the Qt base class deletes its children, and so removes itself
// from the list's children in time to avoid a second deletion.
VSelList::~VSelList() { m_p->pause.stop(); }

// Sets up the grid shape and window only. Cell sizes remain at one pixel until SetRecCnt or
// ChgRecCnt runs Layout.
BOOL VSelList::CreateList(int columns, int rows, const CRect& rect, UINT id, CWnd* parent)
{
    m_p->columns = columns ? columns : 1;
    m_p->rows = rows ? rows : 1;
    m_id = id;
    setParent(parent ? parent->GetWidget() : nullptr);
    setGeometry(rect.left, rect.top, rect.Width(), rect.Height());
    show();
    return TRUE;
}

// The cells are recomputed through SetRecCnt, as a change of geometry alone does not run Layout.
// That may send the list back to its first line, so SetSel then brings the selected record into
// view again.
void VSelList::ListMoveWindow(const CRect& rect, int columns, int rows)
{
    m_p->columns = columns ? columns : 1;
    m_p->rows = rows ? rows : 1;
    const int keep = m_p->sel;
    setGeometry(rect.left, rect.top, rect.Width(), rect.Height());
    SetRecCnt(m_p->count);
    SetSel(keep);
}

int VSelList::PerLine() const
{
    return const_cast<VSelList*>(this)->IsVertList() ? std::max(1, m_p->rows) : std::max(1, m_p->columns);
}

int VSelList::PageLines() const
{
    return const_cast<VSelList*>(this)->IsVertList() ? std::max(1, m_p->columns) : std::max(1, m_p->rows);
}

// Example: 10 records in a vertical list of 4 rows make 3 lines. With 2 columns on the page,
// Layout sets the range to 3 - 2 = 1.
int VSelList::Lines() const { return CeilDiv(m_p->count, PerLine()); }

QScrollBar* VSelList::Bar() const
{
    return const_cast<VSelList*>(this)->IsVertList() ? horizontalScrollBar() : verticalScrollBar();
}

int VSelList::GetFirstLine() const { return m_p->first; }

// Recomputes cell size, range and bar from the count and window size. keepFirst leaves the first
// line alone; shownChanged receives whether the bar appeared or vanished, which alters the cell
// size and makes every drawn cell stale. It does not repaint, so that is left to the caller.
void VSelList::Layout(bool keepFirst, int* shownChanged)
{
    Record& p = *m_p;
    const bool vert = IsVertList() != 0;
    const int columns = std::max(1, p.columns), rows = std::max(1, p.rows);
    // This size ignores the scroll bars, so the result does not depend on whether one is showing
    // now; the bar's thickness is subtracted below through s.
    const QSize client = maximumViewportSize();
    const int W = client.width(), H = client.height();
    const int oldShown = p.shown;
    p.shown = 1;
    int s = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    const int lines = Lines();
    const int P = PageLines();
    if (lines > P) {
        p.range = lines - P;
    } else {
        p.range = 0;
        p.shown = 0;
        s = 0;
    }
    // A window narrower than its cells still has cells of one pixel, never of zero.
    if (vert) {
        // With W = 205 and 4 columns, cellW is 51 and wRem is 1. The bar lies along the bottom
        // here, so only the height gives up s.
        p.cellW = std::max(1, W / columns);
        p.wRem = W - p.cellW * columns;
        p.cellH = std::max(1, (H - s) / rows);
        p.hRem = H - p.cellH * rows - s;
    } else {
        p.cellW = std::max(1, (W - s) / columns);
        p.wRem = W - p.cellW * columns - s;
        p.cellH = std::max(1, H / rows);
        p.hRem = H - p.cellH * rows;
    }
    if (!keepFirst) {
        if (!p.shown) p.first = 0;
        // A first line at or beyond the end of the range goes back to 0 instead of being clamped.
        if (p.first >= p.range) p.first = 0;
    }
    if (shownChanged) *shownChanged = oldShown != p.shown;
    QScrollBar* bar = Bar();
    // With signals on, setRange could clamp the bar's old value and the follow handler would then
    // overwrite first before setValue runs.
    bar->blockSignals(true);
    bar->setRange(0, p.range);
    bar->setPageStep(P);
    bar->setSingleStep(1);
    bar->setValue(p.first);
    bar->blockSignals(false);
    const Qt::ScrollBarPolicy policy = p.shown ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
    if (vert) {
        setHorizontalScrollBarPolicy(policy);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    } else {
        setVerticalScrollBarPolicy(policy);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
}

void VSelList::SetRecCnt(int count)
{
    m_p->count = std::max(0, count);
    Layout(false, nullptr);
    InvalidateCells();
}

// Returns 1 when the caller must repaint everything, because the count was cut off at 0 or the bar
// came or went. On 0 the cells kept their places and only the changed ones need drawing.
int VSelList::ChgRecCnt(int delta)
{
    Record& p = *m_p;
    p.count += delta;
    int result = 0;
    if (p.count < 0) {
        p.count = 0;
        result = 1;
    }
    int changed = 0;
    Layout(true, &changed);
    return result || changed ? 1 : 0;
}

int VSelList::GetRecCnt() const { return m_p->count; }
int VSelList::GetWidthCnt() const { return m_p->columns; }
int VSelList::GetHeightCnt() const { return m_p->rows; }
int VSelList::GetSel() const { return m_p->sel; }

// A record below or beyond the page still gets a rectangle, outside the window; drawing code
// relies on the clip box to drop it.
int VSelList::GetRect(int record, int part, CRect* out) const
{
    const Record& p = *m_p;
    if (record < 0) return 0;
    const int L = PerLine();
    const int line = record / L, place = record % L;
    const int v = line - p.first;
    if (v < 0) return 0;
    int x, y;
    if (const_cast<VSelList*>(this)->IsVertList()) {
        x = v * p.cellW + p.wRem / 2;
        y = place * p.cellH + p.hRem / 2;
    } else {
        x = place * p.cellW + p.wRem / 2;
        y = v * p.cellH + p.hRem / 2;
    }
    // Right and bottom stop one pixel short of the next cell: a 50 pixel wide cell at x = 0 ends
    // at 49. DrawSel(int) adds that pixel back when it invalidates.
    CRect r(x, y, x + p.cellW - 1, y + p.cellH - 1);
    const int caption = const_cast<VSelList*>(this)->GetCaptionH();
    if (part == 1)
        r.bottom = r.top + caption;
    else if (part == 2)
        r.top += caption;
    if (out) *out = r;
    return 1;
}

// With 4 cells per line, first = 1 and 2 lines on a page, records 4 to 11 are on the page.
bool VSelList::OnPage(int record) const
{
    const int L = PerLine();
    return record >= m_p->first * L && record < (m_p->first + PageLines()) * L;
}

void VSelList::DrawSel(int record)
{
    CRect r;
    if (!GetRect(record, 0, &r)) return;
    r.right += 1;
    r.bottom += 1;
    InvalidateCells(&r);
}

// Clamps the line, so callers may pass a target past either end.
void VSelList::SetFirstLine(int line)
{
    Record& p = *m_p;
    line = std::clamp(line, 0, p.range);
    p.first = line;
    QScrollBar* bar = Bar();
    bar->blockSignals(true);
    bar->setValue(line);
    bar->blockSignals(false);
    InvalidateCells();
}

// A record that is out of range or refused by IsSelOk clears the selection. LClick is not called
// from here; input handlers do that themselves.
void VSelList::SetSel(int record)
{
    Record& p = *m_p;
    if (record >= 0 && record < p.count && IsSelOk(record)) {
        WindowDC dc(this);
        // Erases the old highlight by drawing it again, which works only while p.sel still holds
        // the old record.
        DrawSel(dc);
        p.sel = record;
        if (!OnPage(record)) {
            SetFirstLine(std::min(record / PerLine(), p.range));
        } else {
            DrawSel(dc);
        }
        return;
    }
    p.sel = -1;
    InvalidateCells();
}

// Starts from the clamped target, so with nothing selected +1 begins at record 0. Gives -1 for an
// empty list or when no selectable record is found.
int VSelList::NextSelIdx(int delta)
{
    const Record& p = *m_p;
    if (p.count == 0) return -1;
    const int i = std::clamp(p.sel + delta, 0, p.count - 1);
    for (int j = i; j < p.count; ++j)
        if (IsSelOk(j)) return j;
    return -1;
}

int VSelList::PosToIdx(const CPoint& point)
{
    const Record& p = *m_p;
    if (!ClientRect().PtInRect(point)) return -1;
    // Measured from the cells as they are drawn (centred in the window), so that a click near
    // a cell's edge never picks its neighbour.
    const int x = point.x - p.wRem / 2, y = point.y - p.hRem / 2;
    if (x < 0 || y < 0) return -1;
    const int c = x / p.cellW, r = y / p.cellH;
    if (c >= std::max(1, p.columns) || r >= std::max(1, p.rows)) return -1;
    // Inverse of GetRect. In a vertical list with 4 rows and first = 1, column 2 and row 3 give 3
    // + 4 * (2 + 1) = 15.
    const int i = IsVertList() ? r + p.rows * (c + p.first) : c + p.columns * (r + p.first);
    return i >= 0 && i < p.count && IsSelOk(i) ? i : -1;
}

// Unselectable records and positions past the last record get a plain filler cell, which is also
// how DelRec wipes the places it vacates.
void VSelList::Draw(CDC& dc, int record)
{
    CRect cell;
    if (!GetRect(record, 0, &cell)) return;
    RECT clip;
    dc.GetClipBox(&clip);
    CRect meet;
    if (!meet.IntersectRect(cell, clip) || meet.IsRectEmpty()) return;
    if (record >= 0 && record < m_p->count && IsSelOk(record)) {
        if (IsCaption()) {
            CRect r;
            if (GetRect(record, 1, &r)) DrawCaption(dc, r, record);
            if (GetRect(record, 2, &r)) DrawData(dc, r, record);
        } else {
            DrawData(dc, cell, record);
        }
        return;
    }
    const int saved = dc.SaveDC();
    dc.SetROP2(R2_COPYPEN);
    CPen pen(PS_SOLID, 1, RGB(200, 200, 200));
    CBrush brush(RGB(230, 240, 250));
    dc.SelectObject(&pen);
    dc.SelectObject(&brush);
    dc.Rectangle(&cell);
    dc.RestoreDC(saved);
}

// Toggles the highlight with the default DrawSelData, so it belongs on a freshly drawn cell or in
// a pair around a change of p.sel.
void VSelList::DrawSel(CDC& dc)
{
    const Record& p = *m_p;
    if (p.sel == -1 || !IsSelOk(p.sel)) return;
    CRect cell;
    if (!GetRect(p.sel, 0, &cell)) return;
    RECT clip;
    dc.GetClipBox(&clip);
    CRect meet;
    if (!meet.IntersectRect(cell, clip) || meet.IsRectEmpty()) return;
    DrawSelData(dc, cell, p.sel);
}

void VSelList::DrawDrug()
{
    const Record& p = *m_p;
    if (p.pressed < 0 || p.pressed >= p.count || !IsSelOk(p.pressed)) return;
    CRect cell;
    if (!GetRect(p.pressed, 0, &cell)) return;
    WindowDC dc(this);
    DrawDragData(dc, cell, p.pressed);
}

void VSelList::PaintCells(CDC& dc)
{
    const Record& p = *m_p;
    const int saved = dc.SaveDC();
    const int L = PerLine(), P = PageLines();
    // Covers the whole page, including places past the last record, so that a short list leaves no
    // unpainted cells.
    for (int v = 0; v < P; ++v)
        for (int k = 0; k < L; ++k) Draw(dc, (p.first + v) * L + k);
    DrawSel(dc);
    dc.RestoreDC(saved);
}

int VSelList::AddRec(int n)
{
    const int old = m_p->count;
    if (ChgRecCnt(n)) {
        InvalidateCells();
        return 1;
    }
    WindowDC dc(this);
    const int L = PerLine();
    // Existing cells are untouched, so the selection highlight needs no redraw; lines scrolled off
    // before the page are skipped.
    for (int i = old; i < old + n; ++i)
        if (i / L >= m_p->first) Draw(dc, i);
    return 1;
}

int VSelList::IntRec(int at, int n)
{
    Record& p = *m_p;
    const int before = p.count;
    at = std::clamp(at, 0, before);
    if (p.sel >= at && n > 0) {
        // The selection stays on its record, which moves up by the inserted count.
        int t = std::max(0, p.sel + n);
        // Selecting 5 and inserting 2 at 3 gives 7, then moves on past unselectable records.
        // IsSelOk is asked in the new numbering before the count grows, so an override must
        // already know the inserted records.
        const int after = before + n;
        while (t < after && !IsSelOk(t)) ++t;
        p.sel = before == 0 || t >= after ? -1 : t;
    }
    if (ChgRecCnt(n)) {
        InvalidateCells();
        return 1;
    }
    WindowDC dc(this);
    const int L = PerLine();
    for (int i = at; i < p.count; ++i) {
        if (i / L < p.first) continue;
        Draw(dc, i);
        CRect cell;
        // Draw has just painted over the cell, so one highlight pass puts the selection back.
        if (i == p.sel && IsSelOk(i) && GetRect(i, 0, &cell)) DrawSelData(dc, cell, i);
    }
    return 1;
}

int VSelList::DelRec(int at, int n)
{
    Record& p = *m_p;
    const int before = p.count;
    if (n <= 0 || at < 0 || at >= before) return 1;
    n = std::min(n, before - at);
    const int after = before - n;
    if (p.sel >= at) {
        // A record after the removed ones keeps its selection; a removed one hands it n back.
        int t = std::clamp(p.sel - n, 0, std::max(0, after - 1));
        while (t < after && !IsSelOk(t)) ++t;
        p.sel = after == 0 || t >= after ? -1 : t;
    }
    if (ChgRecCnt(-n)) {
        InvalidateCells();
        return 1;
    }
    WindowDC dc(this);
    const int L = PerLine();
    // Runs to the old count so that the places freed at the end are repainted as filler.
    for (int i = at; i < before; ++i) {
        if (i / L < p.first) continue;
        Draw(dc, i);
        CRect cell;
        if (i == p.sel && IsSelOk(i) && GetRect(i, 0, &cell)) DrawSelData(dc, cell, i);
    }
    return 1;
}

// ---------------------------------------------------------------- default drawing and notices

int VSelList::IsCaption() { return 1; }
int VSelList::GetCaptionH() { return 15; }
// Nonzero fills each column from top to bottom and scrolls sideways; zero fills each row from left
// to right and scrolls up and down.
int VSelList::IsVertList() { return 1; }
// An override returning 0 makes a record filler: the mouse does not hit it and SetSel refuses it.
int VSelList::IsSelOk(int) { return 1; }

void VSelList::DrawCaption(CDC& dc, const CRect& rect, int)
{
    const int saved = dc.SaveDC();
    dc.SetROP2(R2_COPYPEN);
    CPen pen(PS_SOLID, 1, RGB(0, 0, 128));
    CBrush brush(RGB(200, 200, 200));
    dc.SelectObject(&pen);
    dc.SelectObject(&brush);
    dc.Rectangle(&rect);
    // Restoring deselects the local pen and brush before they are destroyed at the end of the
    // function.
    dc.RestoreDC(saved);
}

void VSelList::DrawData(CDC& dc, const CRect& rect, int)
{
    const int saved = dc.SaveDC();
    dc.SetROP2(R2_COPYPEN);
    CPen pen(PS_SOLID, 1, RGB(200, 200, 200));
    dc.SelectObject(&pen);
    dc.SelectStockObject(WHITE_BRUSH);
    dc.Rectangle(&rect);
    dc.RestoreDC(saved);
}

void VSelList::DrawSelData(CDC& dc, const CRect& rect, int record)
{
    CRect area;
    if (!GetRect(record, 0, &area)) return;
    if (IsCaption()) area = CRect(area.left, area.top, area.right - 1, area.top + GetCaptionH());
    const int saved = dc.SaveDC();
    // Inverting mode: repeating the same call with the same rectangle restores the pixels
    // underneath. An override must keep that property, as SetSel erases by redrawing.
    dc.SetROP2(R2_NOTXORPEN);
    CBrush brush(RGB(255, 200, 100));
    dc.SelectStockObject(NULL_PEN);
    dc.SelectObject(&brush);
    dc.Rectangle(&area);
    CPen pen(PS_SOLID, 1, RGB(255, 0, 0));
    dc.SelectObject(&pen);
    dc.SelectStockObject(NULL_BRUSH);
    dc.Rectangle(&rect);
    dc.Rectangle(&area);
    dc.RestoreDC(saved);
}

void VSelList::DrawDragData(CDC& dc, const CRect& rect, int)
{
    const int saved = dc.SaveDC();
    dc.SetROP2(R2_NOTXORPEN);
    CBrush brush(RGB(255, 215, 115));
    dc.SelectStockObject(NULL_PEN);
    dc.SelectObject(&brush);
    dc.Rectangle(&rect);
    dc.RestoreDC(saved);
}

void VSelList::LDblClick(int) {}
// Receives the current selection, which is -1 when nothing is selected.
void VSelList::LClick(int) {}
void VSelList::RDblClick(int) {}
void VSelList::RClick(int) {}

// ---------------------------------------------------------------- mouse, wheel and keys

void VSelList::mousePressEvent(QMouseEvent* e)
{
    Record& p = *m_p;
    const QPoint pos = e->position().toPoint();
    if (e->button() == Qt::RightButton) {
        if (p.press == 0) setFocus(Qt::MouseFocusReason);
        p.press = 2;
        return;
    }
    if (e->button() != Qt::LeftButton || p.press != 0) return;
    setFocus(Qt::MouseFocusReason);
    p.press = 1;
    if (p.pressed != -1) return;
    p.pressed = PosToIdx(CPoint(pos.x(), pos.y()));
    DrawDrug();
    p.lastDrag = IsVertList() ? pos.x() : pos.y();
}

void VSelList::DragMove(const QPoint& pos)
{
    Record& p = *m_p;
    p.lastPos = pos;
    const int h = PosToIdx(CPoint(pos.x(), pos.y()));
    if (h != p.pressed) {
        // Drawn once for the old record to erase it and once for the new one; the assignment has
        // to sit between the two.
        DrawDrug();
        p.pressed = h;
        DrawDrug();
    }
    const bool vert = IsVertList() != 0;
    const int c = vert ? pos.x() : pos.y();
    if (p.pressed == -1) {
        const int farEdge = vert ? viewport()->width() : viewport()->height();
        int line = p.first;
        // Equality counts as outward movement, so the timer's repeated position goes on scrolling,
        // while a pointer returning towards the window does not.
        if (c < 0 && c <= p.lastDrag)
            line = p.first - 1;
        else if (c > farEdge && c >= p.lastDrag)
            line = p.first + 1;
        if (line != p.first && line >= 0 && line <= p.range) {
            SetFirstLine(line);
            UpdateCells();
            // The pause paces the scrolling while the pointer stays outside the window.
            p.pause.start(kScrollPauseMs);
        }
    }
    p.lastDrag = c;
}

void VSelList::mouseMoveEvent(QMouseEvent* e)
{
    Record& p = *m_p;
    if (p.press == 0 || !(e->buttons() & Qt::LeftButton)) return;
    if (p.pause.isActive()) {
        // Close to the timeout the position is only stored for the timer. With 80 ms left the move
        // waits; with 250 ms left the pause ends and the move acts at once, so moving the pointer
        // speeds up scrolling.
        if (p.pause.remainingTime() <= kScrollEarlyMs) {
            p.lastPos = e->position().toPoint();
            return;
        }
        p.pause.stop();
    }
    DragMove(e->position().toPoint());
}

void VSelList::mouseReleaseEvent(QMouseEvent* e)
{
    Record& p = *m_p;
    const QPoint pos = e->position().toPoint();
    if (e->button() == Qt::RightButton) {
        if (p.press != 2) return;
        RClick(PosToIdx(CPoint(pos.x(), pos.y())));
        p.press = 0;
        return;
    }
    if (e->button() != Qt::LeftButton || p.press != 1) return;
    p.pause.stop();
    if (p.pressed != -1) {
        // Erases the pressed highlight; this must precede the reset, since DrawDrug draws nothing
        // for -1.
        DrawDrug();
        const int pressed = p.pressed;
        p.pressed = -1;
        // If the list shrank during the press, this test keeps the old selection, which SetSel
        // would otherwise clear.
        if (pressed >= 0 && pressed < p.count) SetSel(pressed);
    }
    LClick(p.sel);
    // Cleared after LClick, so a left press arriving while the handler runs is ignored.
    p.press = 0;
}

// The first click has already set the selection, so the left button reports that. press stays 0
// here, and the release that follows is therefore ignored.
void VSelList::mouseDoubleClickEvent(QMouseEvent* e)
{
    const QPoint pos = e->position().toPoint();
    if (e->button() == Qt::LeftButton)
        LDblClick(m_p->sel);
    else if (e->button() == Qt::RightButton)
        RDblClick(PosToIdx(CPoint(pos.x(), pos.y())));
}

void VSelList::wheelEvent(QWheelEvent* e)
{
    Record& p = *m_p;
    const int delta = e->angleDelta().y();
    const int pos = Bar()->value();
    // One line per event, whatever the size of the delta.
    const int target = delta < 0 ? pos + 1 : delta > 0 ? pos - 1 : pos;
    if (target >= 0 && target <= p.range && target != p.first) SetFirstLine(target);
    e->accept();
}

void VSelList::ArrowTo(int t, bool checkOk)
{
    Record& p = *m_p;
    if (t < 0 || t >= p.count || (checkOk && !IsSelOk(t))) return;
    SetSel(t);
    LClick(p.sel);
}

void VSelList::keyPressEvent(QKeyEvent* e)
{
    Record& p = *m_p;
    const int s = p.sel;
    const bool vert = IsVertList() != 0;
    const int L = PerLine(), P = PageLines();
    // Moves by whole lines and skips unselectable records: with 4 rows, Left from 9 tries 5, then
    // 1. Running off the start leaves the selection alone.
    auto stepBack = [&](int step) {
        if (s < 0) return;
        int t = s - step;
        while (t >= 0 && !IsSelOk(t)) t -= step;
        ArrowTo(t, true);
    };
    auto stepForward = [&](int step) {
        if (s >= p.count) return;
        int t = s + step;
        while (t < p.count && !IsSelOk(t)) t += step;
        ArrowTo(t, false);
    };
    switch (e->key()) {
    case Qt::Key_Left:
        if (vert)
            stepBack(std::max(1, p.rows));
        else
            ArrowTo(NextSelIdx(-1), true);
        break;
    case Qt::Key_Up:
        if (vert)
            ArrowTo(NextSelIdx(-1), true);
        else
            stepBack(std::max(1, p.columns));
        break;
    case Qt::Key_Right:
        if (vert)
            stepForward(std::max(1, p.rows));
        else
            ArrowTo(NextSelIdx(+1), false);
        break;
    case Qt::Key_Down:
        if (vert)
            ArrowTo(NextSelIdx(+1), false);
        else
            stepForward(std::max(1, p.columns));
        break;
    case Qt::Key_Home: {
        if (s == 0) break;
        if (p.count > 0 && IsSelOk(0)) {
            WindowDC dc(this);
            DrawSel(dc);
            p.sel = 0;
            if (OnPage(0))
                DrawSel(dc);
            else
                SetFirstLine(0);
        } else {
            p.sel = -1;
            InvalidateCells();
        }
        LClick(p.sel);
        break;
    }
    case Qt::Key_End:
        // Also covers an empty list with no selection, where both sides are -1.
        if (s == p.count - 1) break;
        SetSel(p.count - 1);
        LClick(p.sel);
        break;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
        const bool down = e->key() == Qt::Key_PageDown;
        const int q = s % L;
        // PageUp aims at the page's first line and PageDown at its last, in the same place within
        // the line. With L = 4, P = 3, first = 2 and selection 9, down gives 17; if there are only
        // 15 records, it backs up one line to 13.
        auto find = [&] {
            if (!down) return p.first * L + q;
            int t = (p.first + P - 1) * L + q;
            for (int k = 0; (t < 0 || t >= p.count) && k < P - 1; ++k) t -= L;
            return t;
        };
        int t = find();
        if (t == s && p.shown) {
            // The selection is already at the page's edge, so the page turns and find runs again
            // with the new first line.
            SetFirstLine(Bar()->value() + (down ? P : -P));
            t = find();
        }
        if (t != s && t >= 0 && t < p.count && IsSelOk(t)) {
            p.sel = t;
            InvalidateCells();
            LClick(p.sel);
        }
        break;
    }
    // Keys not handled here are passed on to the parent widget.
    default: e->ignore(); return;
    }
    e->accept();
}
