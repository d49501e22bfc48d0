/*
 * Shows a one-line text popup near the cursor that takes neither focus nor mouse input. Create
 * supplies the font, Show measures a changed text and stores the popup's size, and PlaceAndShow
 * positions it from the cursor and the monitor edges. Painting reads the same record, so it draws
 * the text of the latest Show.
 */
#include "VCanvasOPHint.h"

#include "CDC.h"
#include "VString.h"
#include "VSysMetrics.h"
#include "VWidgetMonitor.h"
#include "VWinMsg.h"

#include <QPaintEvent>

#include <cmath>

VCanvasOPHint::VCanvasOPHint(QWidget* parent)
    : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

VCanvasOPHint::~VCanvasOPHint() = default;

BOOL VCanvasOPHint::Create(int fontHeight)
{
    m_rec.fontHeight = fontHeight;
    m_rec.font = std::make_unique<CFont>();
    m_rec.font->CreateFont(fontHeight, 0, 0, 0, FW_DONTCARE, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0, "ＭＳ ゴシック");
    hide();
    return TRUE;
}

void VCanvasOPHint::Show(const CString& text)
{
    // An empty text takes this branch even when nothing changed and leaves the popup hidden. A
    // repeat of the current text skips the measuring and only moves the popup.
    if (text.IsEmpty() || text != m_rec.text) {
        m_rec.text = text;
        hide();
        VString s;
        s.text = text;
        s.prm.height = m_rec.fontHeight;
        s.prm.width = m_rec.fontHeight;
        m_rec.width = static_cast<int>(s.GetDx(-1)) + 7;
        m_rec.height = static_cast<int>(s.GetDy(-1)) + 6;
        if (!text.IsEmpty()) PlaceAndShow();
    } else {
        PlaceAndShow();
    }
}

void VCanvasOPHint::PlaceAndShow()
{
    POINT cur;
    GetCursorPos(&cur);
    const int c = GetSystemMetrics(SM_CYCURSOR);
    int x = cur.x;
    // With a cursor height of 32 this is 3 * 8 + 2 = 26 pixels below the hot spot.
    int y = cur.y + 3 * (c / 4) + 2;
    int right = GetSystemMetrics(SM_CXFULLSCREEN);
    int bottom = GetSystemMetrics(SM_CYFULLSCREEN);
    // A one-pixel probe at the intended spot picks the monitor; if none is found, the full-screen
    // metrics remain the limits.
    RECT probe = CRect(cur.x, y, cur.x + 1, y + 1);
    RECT monitor;
    if (VWidgetGetRectPlacedMonitorRect(probe, &monitor)) {
        right = monitor.right;
        bottom = monitor.top; // the lower edge
    }
    // For example, at x 1850 with width 120 and right edge 1920 the popup moves to 1797.
    if (x + m_rec.width > right) x = right - m_rec.width - 3;
    if (y + m_rec.height > bottom) {
        GetCursorPos(&cur);
        y = cur.y - c / 2;
    }
    setGeometry(x, y, std::max(1, m_rec.width - 2), std::max(1, m_rec.height));
    update();
    show();
}

void VCanvasOPHint::paintEvent(QPaintEvent*)
{
    VPainterDC dc(this);
    const CRect client(0, 0, width(), height());
    dc.FillSolidRect(&client, m_rec.backColour);
    if (m_rec.text.IsEmpty()) return;
    dc.SetBkMode(TRANSPARENT);
    dc.SelectStockObject(NULL_BRUSH);
    if (m_rec.font) dc.SelectObject(m_rec.font.get());
    const CSize extent = dc.GetTextExtent(m_rec.text);
    dc.TextOut(client.left + 3, (client.top + client.bottom - extent.cy) / 2, m_rec.text);
    CPen shadow(PS_SOLID, 2, RGB(192, 192, 192));
    dc.SelectObject(&shadow);
    dc.MoveTo(client.left, client.bottom);
    dc.LineTo(client.right, client.bottom);
    dc.MoveTo(client.right, client.bottom);
    dc.LineTo(client.right, client.top);
}
